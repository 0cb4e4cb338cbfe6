#pragma once
// The window section as the GUI thread last set it, for a save made from
// another thread (the stop signals' last resort, when the GUI thread is
// stuck): a copy under a lock.

#include "common/program_layout.h"

#include <QRect>
#include <mutex>

namespace tikloom {

class WindowSnapshot {
public:
    void Keep(const ProgramLayout& layout, const QRect& rect, int size, bool minimized);
    // Writes the copy into [Window], as the clock's own save does.
    void Save() const;

private:
    mutable std::mutex lock_;
    ProgramLayout layout_;
    QRect rect_;
    int size_ = 0;
    bool minimized_ = false;
    bool kept_ = false; // nothing is saved before the first Keep()
};

} // namespace tikloom
