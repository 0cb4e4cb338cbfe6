#include "clock/platform/session/window_snapshot.h"

#include "clock/core/settings.h"

namespace tikloom {

void WindowSnapshot::Keep(const ProgramLayout& layout, const QRect& rect, bool minimized) {
    const std::lock_guard<std::mutex> hold(lock_);
    layout_ = layout;
    rect_ = rect;
    minimized_ = minimized;
    kept_ = true;
}

void WindowSnapshot::Save() const {
    ProgramLayout layout;
    QRect rect;
    bool minimized = false;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (!kept_)
            return;
        layout = layout_;
        rect = rect_;
        minimized = minimized_;
    }
    MakeSettingsFolder(layout); // a failure shows as the failed write
    SaveWindowSettings(layout.SettingsFolder, rect, minimized);
}

} // namespace tikloom
