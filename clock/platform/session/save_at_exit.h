#pragma once
// A save that runs when the process ends other than the orderly way: Qt ends
// the clock through exit() when its X connection closes (a session that ends
// by closing the display, a server that died), and a toolkit's handler of the
// lost connection may end it through _exit() before that (GTK's, on GNOME),
// so the save also runs first thing at the loss. The save then runs with the
// event loop and the windows gone from use: it must touch only plain data and
// files. The orderly exit disarms it.

#include <functional>

namespace tikloom {

class SaveAtExit {
public:
    // After the application object exists.
    explicit SaveAtExit(std::function<void()> save);
    ~SaveAtExit();
    SaveAtExit(const SaveAtExit&) = delete;
    SaveAtExit& operator=(const SaveAtExit&) = delete;

    void Disarm();
};

} // namespace tikloom
