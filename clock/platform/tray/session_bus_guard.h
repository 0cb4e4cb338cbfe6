#pragma once
// Qt's own users of the session D-Bus (the accessibility bridge, at the first
// window shown; the tray icon) wait without end on a bus that takes
// connections and never answers: the clock would never show, and its stuck
// GUI thread could not act on a stop signal. Probed for half a second before
// the clock starts, such a bus is hidden from the whole process, and they
// give up at once.

namespace tikloom {

void HideSilentSessionBus();

} // namespace tikloom
