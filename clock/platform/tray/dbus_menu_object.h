#pragma once
// The tray menu as com.canonical.dbusmenu, an sd-bus vtable: its layout, the
// properties of its items and the events a tray sends when an entry is
// picked. Any peer on the session bus may call it. Unix only.

#include "clock/core/tray/dbus_menu_layout.h"

#include <QList>
#include <cstdint>
#include <functional>

struct sd_bus_vtable;

namespace tikloom {

inline constexpr char kDBusMenuInterface[] = "com.canonical.dbusmenu";

struct DBusMenuObject {
    QList<DBusMenuEntry> Entries;
    bool RightToLeft = false;
    uint32_t Revision = 1; // of the layout: a new menu is a new revision
    // A click chose the entry at that place; called from inside sd-bus.
    std::function<void(int)> Chosen;
};

// The vtable; its userdata is a DBusMenuObject.
const sd_bus_vtable* DBusMenuVtable();

} // namespace tikloom
