// Windows has one tray, the shell's notification area, which Qt's tray icon
// uses directly: there is no StatusNotifier watcher to offer an item to.

#include "clock/platform/tray/status_notifier_item.h"

namespace tikloom {

struct StatusNotifierItem::Native {};

StatusNotifierItem::StatusNotifierItem() = default;
StatusNotifierItem::~StatusNotifierItem() = default;

bool StatusNotifierItem::Registered() const {
    return false;
}

bool StatusNotifierItem::Register(QMenu*) {
    return false;
}

bool StatusNotifierItem::BusSilent() const {
    return false;
}

void StatusNotifierItem::Show(const QImage&, const QString&) {}

void StatusNotifierItem::Remove() {}

} // namespace tikloom
