// XWayland names its outputs XWAYLAND0, XWAYLAND1, ...; Qt names screens
// after the outputs.

#include "clock/platform/window/clicks_beneath.h"

#include <QGuiApplication>
#include <QScreen>

namespace tikloom {

bool ClicksReachWindowsBeneath() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr || !screen->name().startsWith(QLatin1String("XWAYLAND"));
}

} // namespace tikloom
