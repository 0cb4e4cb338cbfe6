#!/usr/bin/python3
"""A native Wayland window for the desktop tests, beneath the clock: GTK 3 on
its Wayland backend, maximised, one plain colour. (foot, the sway test's
window, stops with a floating-point fault on KWin's virtual output.)
Usage: wayland_window.py
"""
import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402


def main():
    window = Gtk.Window(title="tikloom-test-window")
    window.connect("destroy", Gtk.main_quit)
    window.maximize()
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
