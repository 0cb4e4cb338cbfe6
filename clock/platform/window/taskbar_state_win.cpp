// On Windows a tool window (Qt::Tool) never appears in the taskbar.

#include "clock/platform/window/taskbar_state.h"

namespace tikloom {

void KeepOutOfTaskbar(QWindow*) {}

} // namespace tikloom
