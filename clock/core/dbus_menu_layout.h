#pragma once
// A flat menu as the dbusmenu protocol describes it to a tray that shows it:
// item 0 is the menu itself and entry i of the list is item i + 1. An item
// says only what differs from the protocol's defaults (a plain, enabled,
// visible entry).

#include "clock/core/dbus_values.h"

#include <QList>
#include <QString>

namespace tikloom {

struct DBusMenuEntry {
    QString Label; // with "_" before the access key
    bool Separator = false;
    bool Enabled = true;
    bool Visible = true;
};

// The property names a tray asked for; none asks for all.
using DBusMenuNames = QList<QByteArray>;

bool IsDBusMenuItem(const QList<DBusMenuEntry>& entries, qint32 id);

// "(ia{sv}av)": item `id` with its children to `depth` levels (below 0:
// all of them). Only the menu itself has children, its entries.
void WriteDBusMenuNode(DBusWriter& out, const QList<DBusMenuEntry>& entries, qint32 id,
                       qint32 depth, const DBusMenuNames& names);

// "a{sv}": the properties of item `id` among `names`.
void WriteDBusMenuProperties(DBusWriter& out, const QList<DBusMenuEntry>& entries, qint32 id,
                             const DBusMenuNames& names);

// "v": one property of item `id`; false when the item has none of that name.
bool WriteDBusMenuProperty(DBusWriter& out, const QList<DBusMenuEntry>& entries, qint32 id,
                           const QByteArray& name);

// The entry an event on item `id` chooses: a click on an entry that can be
// chosen, by its place in the list; -1 for any other event.
int ChosenDBusMenuEntry(const QList<DBusMenuEntry>& entries, qint32 id, const QByteArray& event);

} // namespace tikloom
