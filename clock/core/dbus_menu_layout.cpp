/*
 * Writes a flat menu in the dbusmenu wire formats through DBusWriter. ItemProperties builds each
 * item's property list. Item 0 gets only "children-display", and an entry gets a label or
 * separator type, plus a false flag for each of disabled or hidden. The layout, batch-property and
 * single-property writers all read that one list, so they agree. ChosenDBusMenuEntry maps a click
 * back to a list index.
 */
#include "clock/core/dbus_menu_layout.h"

namespace tikloom {

namespace {

const char kNodeSignature[] = "(ia{sv}av)";

// One property of a menu item: a text, or a flag that is off.
struct ItemProperty {
    const char* Name;
    QByteArray Text;
    bool IsText;
};

// id must lie between 0 and entries.size(), as IsDBusMenuItem checks; item id reads entries[id -
// 1].
QList<ItemProperty> ItemProperties(const QList<DBusMenuEntry>& entries, qint32 id) {
    if (id == 0)
        return {{"children-display", "submenu", true}};
    const DBusMenuEntry& entry = entries.at(id - 1);
    QList<ItemProperty> properties;
    if (entry.Separator)
        properties.append({"type", "separator", true});
    else
        properties.append({"label", entry.Label.toUtf8(), true});
    if (!entry.Enabled)
        properties.append({"enabled", {}, false});
    if (!entry.Visible)
        properties.append({"visible", {}, false});
    return properties;
}

// A text property is written as a variant "s". A flag is a variant "b" and is always false,
// because only flags that are off are listed.
void WriteValue(DBusWriter& out, const ItemProperty& property) {
    out.Variant(property.IsText ? "s" : "b");
    if (property.IsText)
        out.String(property.Text);
    else
        out.Bool(false);
}

} // namespace

bool IsDBusMenuItem(const QList<DBusMenuEntry>& entries, qint32 id) {
    return id >= 0 && id <= entries.size();
}

void WriteDBusMenuNode(DBusWriter& out, const QList<DBusMenuEntry>& entries, qint32 id,
                       qint32 depth, const DBusMenuNames& names) {
    out.BeginStruct();
    out.Int32(id);
    WriteDBusMenuProperties(out, entries, id, names);
    const DBusWriter::Array children = out.BeginArray(1);
    // Only item 0 writes children. Each level lowers depth by one, so depth 0 gives an empty array
    // and a negative depth never reaches 0 and lists every entry.
    for (qint32 child = 1; id == 0 && depth != 0 && child <= entries.size(); ++child) {
        out.Variant(kNodeSignature);
        WriteDBusMenuNode(out, entries, child, depth - 1, names);
    }
    out.EndArray(children);
}

void WriteDBusMenuProperties(DBusWriter& out, const QList<DBusMenuEntry>& entries, qint32 id,
                             const DBusMenuNames& names) {
    const DBusWriter::Array properties = out.BeginArray(8);
    for (const ItemProperty& property : ItemProperties(entries, id)) {
        // An empty names list lets every property through.
        if (!names.isEmpty() && !names.contains(QByteArray(property.Name)))
            continue;
        out.BeginStruct();
        out.String(property.Name);
        WriteValue(out, property);
    }
    out.EndArray(properties);
}

bool WriteDBusMenuProperty(DBusWriter& out, const QList<DBusMenuEntry>& entries, qint32 id,
                           const QByteArray& name) {
    for (const ItemProperty& property : ItemProperties(entries, id)) {
        if (name == property.Name) {
            WriteValue(out, property);
            return true;
        }
    }
    return false;
}

int ChosenDBusMenuEntry(const QList<DBusMenuEntry>& entries, qint32 id, const QByteArray& event) {
    // Only "clicked" events count, and only on entries: item 0 is the menu itself.
    if (event != "clicked" || id <= 0 || id > entries.size())
        return -1;
    const DBusMenuEntry& entry = entries.at(id - 1);
    // The item's list index: a click on item 3 gives 2. Separators and disabled or hidden entries
    // give -1.
    return !entry.Separator && entry.Enabled && entry.Visible ? id - 1 : -1;
}

} // namespace tikloom
