#!/usr/bin/python3
"""An X11 window for the full-screen tests: GTK 3, one plain colour, placed at
X,Y with the size W x H, and driven by commands on its input, a line each,
each answered with "ok" once the window manager has carried it out (as GTK
sees it), or "timeout":
  full      full screen, on the monitor the window is on
  normal    back from full screen
  iconify   minimised
  present   raised and activated (answered once the window is active)
Usage: full_screen_window.py TITLE X Y W H
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

ANSWER_WITHIN_MS = 5000


class Window:
    def __init__(self, title, x, y, width, height):
        self.window = Gtk.Window(title=title)
        self.window.connect("destroy", Gtk.main_quit)
        self.window.move(x, y)
        self.window.set_default_size(width, height)
        self.window.connect("window-state-event", lambda *_: self.check())
        self.window.connect("notify::is-active", lambda *_: self.check())
        self.window.show_all()
        self.waiting_for = None
        self.timeout = None
        GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, self.command)

    def state(self):
        gdk_window = self.window.get_window()
        return gdk_window.get_state() if gdk_window is not None else 0

    def reached(self, what):
        state = self.state()
        if what == "full":
            return bool(state & Gdk.WindowState.FULLSCREEN)
        if what == "normal":
            return not state & (Gdk.WindowState.FULLSCREEN | Gdk.WindowState.ICONIFIED)
        if what == "iconify":
            return bool(state & Gdk.WindowState.ICONIFIED)
        return self.window.is_active()

    def check(self):
        if self.waiting_for is not None and self.reached(self.waiting_for):
            self.answer("ok")

    def answer(self, text):
        self.waiting_for = None
        if self.timeout is not None:
            GLib.source_remove(self.timeout)
            self.timeout = None
        print(text, flush=True)

    def expire(self):
        self.timeout = None
        self.answer("timeout")
        return False

    def command(self, source, condition):
        line = source.readline()
        if not line:
            Gtk.main_quit()
            return False
        what = line.strip()
        actions = {
            "full": self.window.fullscreen,
            "normal": lambda: (self.window.deiconify(), self.window.unfullscreen()),
            "iconify": self.window.iconify,
            "present": self.window.present,
        }
        if what not in actions:
            print("error", flush=True)
            return True
        self.waiting_for = what
        self.timeout = GLib.timeout_add(ANSWER_WITHIN_MS, self.expire)
        actions[what]()
        self.check()
        return True


def main():
    title, x, y, width, height = sys.argv[1], *map(int, sys.argv[2:6])
    Window(title, x, y, width, height)
    Gtk.main()


if __name__ == "__main__":
    main()
