#include "clock/platform/session/save_at_exit.h"

#include "clock/platform/session/display_loss.h"

#include <atomic>
#include <cstdlib>

namespace tikloom {

namespace {

// One save at a time; the handlers are registered once for the process. Exit
// handlers run in the reverse order of their registration, so the objects
// made before it (the settings read at start, Qt's own) still exist then.
// The save runs once: the display's loss may end the process through exit()
// after it.
std::function<void()> g_save;
std::atomic_flag g_saved = ATOMIC_FLAG_INIT;
bool g_registered = false;

extern "C" void RunSaveAtExit() {
    if (g_saved.test_and_set())
        return;
    std::function<void()> save = std::move(g_save);
    g_save = nullptr;
    if (save)
        save();
}

} // namespace

SaveAtExit::SaveAtExit(std::function<void()> save) {
    g_save = std::move(save);
    g_saved.clear();
    if (!g_registered)
        g_registered = std::atexit(RunSaveAtExit) == 0;
    RunAtDisplayLoss(RunSaveAtExit);
}

SaveAtExit::~SaveAtExit() {
    Disarm();
}

void SaveAtExit::Disarm() {
    g_save = nullptr;
}

} // namespace tikloom
