#pragma once
// Whether the window manager keeps the clock's window inside a frame of its
// own (a parent window other than the root): an offset from the place the
// clock asked for is then the frame's doing, not a place imposed.

class QWindow;

namespace tikloom {

bool WindowFramed(QWindow* window);

} // namespace tikloom
