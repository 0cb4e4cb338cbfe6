#include "clock/platform/session/window_snapshot.h"

#include "clock/core/settings.h"

namespace tikloom {

void WindowSnapshot::Keep(const ProgramLayout& layout, const QRect& rect, int size,
                          bool minimized) {
    const std::lock_guard<std::mutex> hold(lock_);
    layout_ = layout;
    rect_ = rect;
    size_ = size;
    minimized_ = minimized;
    kept_ = true;
}

void WindowSnapshot::Save() const {
    ProgramLayout layout;
    QRect rect;
    int size = 0;
    bool minimized = false;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (!kept_)
            return;
        layout = layout_;
        rect = rect_;
        size = size_;
        minimized = minimized_;
    }
    MakeSettingsFolder(layout); // a failure shows as the failed write
    SaveWindowSettings(layout.SettingsFolder, rect, size, minimized);
}

} // namespace tikloom
