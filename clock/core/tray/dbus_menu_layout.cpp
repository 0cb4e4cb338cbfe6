/*
 * Answers a dbusmenu tray's questions about a flat menu: which ids are items, each item's
 * properties among the names asked for, a layout's children, and the entry a click chooses.
 * DBusMenuNames is filled name by name before DBusMenuProperties reads it. Throughout, an item's
 * id is its entry's index plus one.
 */
#include "clock/core/tray/dbus_menu_layout.h"

#include <cstring>

namespace tikloom {

namespace {

// Every property name an item of the menu can have, each a bit of the names
// a tray asked for.
const char* const kPropertyNames[] = {"children-display", "type", "label", "enabled", "visible"};
// More names than there are: the list names them all, whatever it holds.
constexpr int kLongestNameList = 32;

// Bit i stands for kPropertyNames[i]; an unknown name gives 0, so it adds nothing and is never
// wanted.
unsigned NameBit(const char* name) {
    for (unsigned i = 0; i < std::size(kPropertyNames); ++i)
        if (std::strcmp(name, kPropertyNames[i]) == 0)
            return 1u << i;
    return 0;
}

} // namespace

bool DBusMenuNames::Add(const char* name) {
    // The first name clears all_, so a tray that lists names gets only those; past
    // kLongestNameList names all_ is set again and stays set, as count_ only grows.
    if (++count_ > kLongestNameList) {
        all_ = true;
        return false;
    }
    all_ = false;
    wanted_ |= NameBit(name);
    return true;
}

bool DBusMenuNames::Wants(const char* name) const {
    return all_ || (wanted_ & NameBit(name)) != 0;
}

bool IsDBusMenuItem(const QList<DBusMenuEntry>& entries, qint32 id) {
    // Id 0 is the menu and 1..size are the entries: with three entries, 3 is an item and 4 is not.
    return id >= 0 && id <= entries.size();
}

QList<DBusMenuProperty> DBusMenuProperties(const QList<DBusMenuEntry>& entries, qint32 id,
                                           const DBusMenuNames& names) {
    QList<DBusMenuProperty> all;
    if (id == 0) {
        all.append({"children-display", "submenu", true});
    } else {
        // at() needs id within 1..size here, the range IsDBusMenuItem allows besides 0.
        const DBusMenuEntry& entry = entries.at(id - 1);
        if (entry.Separator)
            all.append({"type", "separator", true});
        else
            all.append({"label", entry.Label.toUtf8(), true});
        if (!entry.Enabled)
            all.append({"enabled", {}, false});
        if (!entry.Visible)
            all.append({"visible", {}, false});
    }
    QList<DBusMenuProperty> asked;
    for (const DBusMenuProperty& property : all)
        if (names.Wants(property.Name))
            asked.append(property);
    return asked;
}

QList<qint32> DBusMenuChildren(const QList<DBusMenuEntry>& entries, qint32 id, qint32 depth) {
    QList<qint32> children;
    // Only the menu at id 0 with a depth other than 0 lists children, ids 1..size in order; depth
    // -1 lists them too.
    for (qint32 child = 1; id == 0 && depth != 0 && child <= entries.size(); ++child)
        children.append(child);
    return children;
}

qint32 DBusMenuChildDepth(qint32 depth) {
    return depth < 0 ? depth : depth - 1;
}

int ChosenDBusMenuEntry(const QList<DBusMenuEntry>& entries, qint32 id, const QByteArray& event) {
    if (event != "clicked" || id <= 0 || id > entries.size())
        return -1;
    const DBusMenuEntry& entry = entries.at(id - 1);
    // A separator, a disabled or a hidden entry chooses nothing, even when clicked.
    return !entry.Separator && entry.Enabled && entry.Visible ? id - 1 : -1;
}

} // namespace tikloom
