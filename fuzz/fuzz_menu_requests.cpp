// The tray menu's answers to what any peer on the session bus may ask
// (sd-bus hands over values of the right types; these are any values of
// them): any item, any depth, any property names, any event. A layout lists
// only items of the menu, each to a depth that never wraps; the properties
// are the item's, among the names asked for; a click chooses only an entry
// that can be chosen.

#include "clock/core/tray/dbus_menu_layout.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <string>

using namespace tikloom;

namespace {

const char* const kNames[] = {"label", "type", "enabled", "visible", "children-display", "x", ""};
const char* const kEvents[] = {"clicked", "hovered", "opened", "closed"};

const QList<DBusMenuEntry>& Menu() {
    static const QList<DBusMenuEntry> menu{{QStringLiteral("_Restore")},
                                           {QString(), true},
                                           {QStringLiteral("E_xit")},
                                           {QStringLiteral("_Off"), false, false},
                                           {QStringLiteral("_Hidden"), false, true, false}};
    return menu;
}

qint32 SomeId(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegral<qint32>()
                               : input.ConsumeIntegralInRange<qint32>(-1, 6);
}

void CheckNode(FuzzedDataProvider& input, qint32 id, qint32 depth, const DBusMenuNames& names,
               int level) {
    if (!IsDBusMenuItem(Menu(), id) || level > 1)
        abort(); // only the menu itself has children
    for (const DBusMenuProperty& property : DBusMenuProperties(Menu(), id, names))
        if (!names.Wants(property.Name))
            abort();
    const QList<qint32> children = DBusMenuChildren(Menu(), id, depth);
    if (!children.isEmpty() && (id != 0 || depth == 0))
        abort();
    for (const qint32 child : children)
        CheckNode(input, child, DBusMenuChildDepth(depth), names, level + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    while (input.remaining_bytes() > 0) {
        DBusMenuNames names;
        const int count = input.ConsumeIntegralInRange(0, 40);
        for (int i = 0; i < count; ++i) {
            const std::string name = input.ConsumeBool()
                                         ? std::string(input.PickValueInArray(kNames))
                                         : input.ConsumeRandomLengthString(16);
            if (!names.Add(name.c_str()))
                break;
        }
        const qint32 id = SomeId(input);
        const qint32 depth = input.ConsumeIntegral<qint32>();
        if (IsDBusMenuItem(Menu(), id))
            CheckNode(input, id, depth, names, 0);
        const std::string event = input.ConsumeBool() ? std::string(input.PickValueInArray(kEvents))
                                                      : input.ConsumeRandomLengthString(12);
        const int chosen = ChosenDBusMenuEntry(Menu(), id, QByteArray::fromStdString(event));
        if (chosen != -1 && chosen != 0 && chosen != 2)
            abort(); // a separator, a disabled or hidden entry, or none at all
    }
    return 0;
}
