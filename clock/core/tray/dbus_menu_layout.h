#pragma once
// A flat menu as the dbusmenu protocol describes it to a tray that shows it:
// item 0 is the menu itself and entry i of the list is item i + 1. An item
// says only what differs from the protocol's defaults (a plain, enabled,
// visible entry). What a tray asks (ids, depths, property names, events)
// comes from any peer on the bus: every value is taken as it comes.

#include <QByteArray>
#include <QList>
#include <QString>

namespace tikloom {

struct DBusMenuEntry {
    QString Label; // with "_" before the access key
    bool Separator = false;
    bool Enabled = true;
    bool Visible = true;
};

// One property of an item: a text, or a flag that is off.
struct DBusMenuProperty {
    const char* Name;
    QByteArray Text;
    bool IsText;
};

// The property names a tray asked for, kept as the ones an item can have:
// none asked, or a list longer than any a tray sends, means all of them.
class DBusMenuNames {
public:
    // Adds one name; false once the list is long enough to mean all, when
    // the caller reads no more of it.
    bool Add(const char* name);
    bool Wants(const char* name) const;

private:
    bool all_ = true;
    int count_ = 0;
    unsigned wanted_ = 0; // a bit per name the items know
};

bool IsDBusMenuItem(const QList<DBusMenuEntry>& entries, qint32 id);

// The properties of item `id` (an item of the menu) among `names`.
QList<DBusMenuProperty> DBusMenuProperties(const QList<DBusMenuEntry>& entries, qint32 id,
                                           const DBusMenuNames& names);

// The items a layout of item `id` to `depth` levels (below 0: all of them)
// lists as its children: only the menu itself has children, its entries.
QList<qint32> DBusMenuChildren(const QList<DBusMenuEntry>& entries, qint32 id, qint32 depth);

// The depth each child of a layout `depth` levels deep is described to:
// below 0 stays all levels.
qint32 DBusMenuChildDepth(qint32 depth);

// The entry an event on item `id` chooses: a click on an entry that can be
// chosen, by its place in the list; -1 for any other event.
int ChosenDBusMenuEntry(const QList<DBusMenuEntry>& entries, qint32 id, const QByteArray& event);

} // namespace tikloom
