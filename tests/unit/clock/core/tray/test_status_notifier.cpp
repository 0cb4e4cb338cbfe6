// The StatusNotifier tray icon's pure parts: the menu as dbusmenu describes
// it, and the forms the protocol takes pictures, tooltips and menu texts in.
// The item on a real bus: test_status_notifier_bus_x11.cpp.

#include "clock/core/tray/dbus_menu_layout.h"
#include "clock/core/tray/status_notifier_format.h"

#include <QtEndian>
#include <QtTest>
#include <climits>

using namespace tikloom;

namespace {

QList<DBusMenuEntry> TrayMenu() {
    DBusMenuEntry disabled{QStringLiteral("_Later"), false, false, true};
    DBusMenuEntry hidden{QStringLiteral("_Gone"), false, true, false};
    return {{QStringLiteral("_Restore")},
            {QString(), true},
            {QStringLiteral("E_xit")},
            disabled,
            hidden};
}

QStringList Names(const QList<DBusMenuProperty>& properties) {
    QStringList names;
    for (const DBusMenuProperty& property : properties)
        names.append(QString::fromLatin1(property.Name) + QLatin1Char('=') +
                     (property.IsText ? QString::fromUtf8(property.Text) : QStringLiteral("off")));
    return names;
}

} // namespace

class StatusNotifierTest : public QObject {
    Q_OBJECT

private slots:
    // --- The menu ------------------------------------------------------------

    void menuItemsAndTheirProperties() {
        const QList<DBusMenuEntry> menu = TrayMenu();
        QVERIFY(IsDBusMenuItem(menu, 0) && IsDBusMenuItem(menu, 5));
        QVERIFY(!IsDBusMenuItem(menu, 6) && !IsDBusMenuItem(menu, -1));
        QVERIFY(!IsDBusMenuItem(menu, INT_MIN) && !IsDBusMenuItem(menu, INT_MAX));
        const DBusMenuNames all;
        QCOMPARE(Names(DBusMenuProperties(menu, 0, all)), QStringList{"children-display=submenu"});
        QCOMPARE(Names(DBusMenuProperties(menu, 1, all)), QStringList{"label=_Restore"});
        QCOMPARE(Names(DBusMenuProperties(menu, 2, all)), QStringList{"type=separator"});
        QCOMPARE(Names(DBusMenuProperties(menu, 4, all)),
                 (QStringList{"label=_Later", "enabled=off"}));
        QCOMPARE(Names(DBusMenuProperties(menu, 5, all)),
                 (QStringList{"label=_Gone", "visible=off"}));
    }

    // Only the names asked for; a list too long to be a tray's means all.
    void propertyNamesChooseProperties() {
        const QList<DBusMenuEntry> menu = TrayMenu();
        DBusMenuNames enabledOnly;
        QVERIFY(enabledOnly.Add("enabled") && enabledOnly.Add("no-such-name"));
        QCOMPARE(Names(DBusMenuProperties(menu, 4, enabledOnly)), QStringList{"enabled=off"});
        QCOMPARE(Names(DBusMenuProperties(menu, 1, enabledOnly)), QStringList());
        DBusMenuNames unknownOnly;
        QVERIFY(unknownOnly.Add("icon-name"));
        QVERIFY(!unknownOnly.Wants("label"));
        DBusMenuNames many;
        int added = 0;
        while (many.Add("icon-name"))
            ++added;
        QVERIFY(added >= 5 && added < 100); // enough for every name there is, then all
        QVERIFY(many.Wants("label") && many.Wants("visible"));
        QCOMPARE(Names(DBusMenuProperties(menu, 1, many)), QStringList{"label=_Restore"});
    }

    // Any depth a tray sends, the smallest int included, lists the entries
    // under the menu and nothing under an entry.
    void layoutDepths() {
        const QList<DBusMenuEntry> menu = TrayMenu();
        const QList<qint32> entries{1, 2, 3, 4, 5};
        for (const qint32 depth : {-1, INT_MIN, 1, 2, INT_MAX})
            QCOMPARE(DBusMenuChildren(menu, 0, depth), entries);
        QCOMPARE(DBusMenuChildren(menu, 0, 0), QList<qint32>());
        QCOMPARE(DBusMenuChildren(menu, 3, -1), QList<qint32>());
        QCOMPARE(DBusMenuChildDepth(INT_MIN), INT_MIN);
        QCOMPARE(DBusMenuChildDepth(-1), -1);
        QCOMPARE(DBusMenuChildDepth(1), 0);
        QCOMPARE(DBusMenuChildDepth(INT_MAX), INT_MAX - 1);
    }

    // Only a click on an entry that can be chosen chooses it.
    void clicksChooseEntries() {
        const QList<DBusMenuEntry> menu = TrayMenu();
        QCOMPARE(ChosenDBusMenuEntry(menu, 3, "clicked"), 2);
        QCOMPARE(ChosenDBusMenuEntry(menu, 1, "clicked"), 0);
        // The menu, the separator, a disabled and a hidden entry, no entry.
        for (const qint32 id : {0, 2, 4, 5, 6, -1, INT_MIN})
            QCOMPARE(ChosenDBusMenuEntry(menu, id, "clicked"), -1);
        QCOMPARE(ChosenDBusMenuEntry(menu, 1, "hovered"), -1);
    }

    // --- Pictures, tooltips, labels ------------------------------------------

    void picturesGoStraightAndInNetworkOrder() {
        QImage picture(4, 1, QImage::Format_ARGB32_Premultiplied);
        const QRgb pixels[] = {qRgba(0, 0, 0, 0), qRgba(10, 20, 30, 255),
                               qPremultiply(qRgba(200, 100, 50, 128)), qRgba(1, 1, 1, 1)};
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, 0, pixels[x]);
        const QByteArray bytes = StatusNotifierPixels(picture);
        QCOMPARE(bytes.size(), 16);
        const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x < 4; ++x)
            QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 4 * x), straight.pixel(x, 0));
        QCOMPARE(bytes.mid(4, 4), QByteArray("\xff\x0a\x14\x1e", 4));
    }

    // Trays that show only the title still show the time.
    void tooltipTitleCarriesTheTime() {
        const StatusNotifierTooltip tooltip =
            StatusNotifierTooltipOf(QStringLiteral("Tikloom\nSunday, 13 December 2026\n14:05"));
        QCOMPARE(tooltip.Title, QStringLiteral("Tikloom 14:05"));
        QCOMPARE(tooltip.Text, QStringLiteral("Sunday, 13 December 2026"));
        QCOMPARE(StatusNotifierTooltipOf(QStringLiteral("Tikloom")).Title,
                 QStringLiteral("Tikloom"));
        QCOMPARE(StatusNotifierTooltipOf(QStringLiteral("Tikloom\n\n9:41")).Title,
                 QStringLiteral("Tikloom 9:41"));
        // The user's other clocks go under the date.
        const StatusNotifierTooltip clocks = StatusNotifierTooltipOf(
            QStringLiteral("Tikloom\nSunday\n14:05\nLocal time 14:05\nTokyo 22:05"));
        QCOMPARE(clocks.Title, QStringLiteral("Tikloom 14:05"));
        QCOMPARE(clocks.Text, QStringLiteral("Sunday\nLocal time 14:05\nTokyo 22:05"));
    }

    void menuLabelsMarkAccessKeysWithUnderscores() {
        QCOMPARE(DBusMenuLabel(QStringLiteral("E&xit")), QStringLiteral("E_xit"));
        QCOMPARE(DBusMenuLabel(QStringLiteral("Save && go")), QStringLiteral("Save & go"));
        QCOMPARE(DBusMenuLabel(QStringLiteral("snake_case &me")),
                 QStringLiteral("snake__case _me"));
        QCOMPARE(DBusMenuLabel(QStringLiteral("&_x")), QStringLiteral("___x"));
        QCOMPARE(DBusMenuLabel(QStringLiteral("end&")), QStringLiteral("end&"));
    }
};

QTEST_GUILESS_MAIN(StatusNotifierTest)
#include "test_status_notifier.moc"
