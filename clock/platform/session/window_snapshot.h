#pragma once
// The clocks' sections as the GUI thread last set them, for a save made from
// another thread (the stop signals' last resort, when the GUI thread is
// stuck): a copy under a lock.

#include "clock/core/settings.h"
#include "common/program_layout.h"

#include <QVector>
#include <mutex>

namespace tikloom {

class WindowSnapshot {
public:
    void Keep(const ProgramLayout& layout, const QVector<ClockSettings>& clocks, bool minimized);
    // Writes the copy, as the clock's own save does.
    void Save() const;

private:
    mutable std::mutex lock_;
    ProgramLayout layout_;
    QVector<ClockSettings> clocks_;
    bool minimized_ = false;
    bool kept_ = false; // nothing is saved before the first Keep()
};

} // namespace tikloom
