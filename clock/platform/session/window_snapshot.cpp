/*
 * Keep copies the GUI thread's latest sections in under the lock; Save copies them out under it
 * and writes only after releasing it, so a slow write never holds up Keep.
 */
#include "clock/platform/session/window_snapshot.h"

namespace tikloom {

void WindowSnapshot::Keep(const ProgramLayout& layout, const QVector<ClockSettings>& clocks,
                          bool minimized) {
    const std::lock_guard<std::mutex> hold(lock_);
    layout_ = layout;
    clocks_ = clocks;
    minimized_ = minimized;
    kept_ = true;
}

// Save is const yet takes the lock, which is why the mutex is mutable.
void WindowSnapshot::Save() const {
    ProgramLayout layout;
    QVector<ClockSettings> clocks;
    bool minimized = false;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (!kept_)
            return;
        layout = layout_;
        clocks = clocks_;
        minimized = minimized_;
    }
    MakeSettingsFolder(layout); // a failure shows as the failed write
    SaveClocks(layout.SettingsFolder, clocks, minimized);
}

} // namespace tikloom
