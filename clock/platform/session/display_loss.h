#pragma once
// A step to take when the connection to the display breaks, before the
// process ends. On X11 the breaking connection ends the process inside Xlib,
// in the process's one I/O error handler, and that handler is whoever set it
// last: Qt's ends with exit(), whose exit handlers run, but GTK's, set by the
// GTK platform theme Qt loads on GNOME, ends with _exit(), past them all.

namespace tikloom {

// `step` runs first at a broken connection, then the handler that was set
// before (which ends the process). Plain data and files only, as in an exit
// handler. Call it after the application object exists, whose platform
// theme sets its handler as it starts.
void RunAtDisplayLoss(void (*step)());

} // namespace tikloom
