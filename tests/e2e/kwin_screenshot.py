#!/usr/bin/python3
"""The whole screen of a KWin session in device pixels, through KWin's
screenshot D-Bus interface (its permission checks off in the tests' KWin):
writes the raw premultiplied BGRA pixels to OUT and prints "WIDTH HEIGHT".

Usage: kwin_screenshot.py OUT
"""
import os
import sys

import dbus


def main():
    bus = dbus.SessionBus()
    shots = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                           "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    # The active screen: the tests' KWin has one.
    meta = shots.CaptureActiveScreen({"native-resolution": True, "include-cursor": False},
                                     dbus.types.UnixFd(write_end))
    os.close(write_end)
    with open(sys.argv[1], "wb") as out, os.fdopen(read_end, "rb") as pixels:
        while True:
            chunk = pixels.read(1 << 20)
            if not chunk:
                break
            out.write(chunk)
    if int(meta["stride"]) != 4 * int(meta["width"]):
        sys.exit("unexpected stride %d" % int(meta["stride"]))
    print(int(meta["width"]), int(meta["height"]))


if __name__ == "__main__":
    main()
