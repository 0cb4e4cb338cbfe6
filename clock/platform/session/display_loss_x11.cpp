// Xlib's I/O error handler for the whole process, set once the toolkits have
// set theirs, and chained to the one it replaces: the step, then their end.

#include "clock/platform/session/display_loss.h"

#include <X11/Xlib.h>

namespace tikloom {

namespace {

void (*g_step)() = nullptr;
XIOErrorHandler g_before = nullptr;

extern "C" int OnDisplayLoss(Display* display) {
    if (g_step != nullptr)
        g_step();
    // Xlib's default handler, when none was set, ends the process with exit().
    return g_before != nullptr ? g_before(display) : 0;
}

} // namespace

void RunAtDisplayLoss(void (*step)()) {
    g_step = step;
    const XIOErrorHandler before = XSetIOErrorHandler(OnDisplayLoss);
    if (before != OnDisplayLoss)
        g_before = before;
}

} // namespace tikloom
