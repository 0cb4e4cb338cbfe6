#pragma once
// The clock's tray icon as a StatusNotifierItem at /StatusNotifierItem, and
// its menu as com.canonical.dbusmenu at /MenuBar: the answers to what a
// tray, or anyone on the session bus, asks of them, and the signals that
// tell the tray what changed. Messages in, messages out: the connection is
// the caller's, and so is the serial of each message sent.

#include "clock/core/dbus_menu_layout.h"
#include "clock/core/dbus_message.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace tikloom {

inline constexpr char kStatusNotifierItemPath[] = "/StatusNotifierItem";
inline constexpr char kDBusMenuPath[] = "/MenuBar";

// A picture as the protocol takes it (see StatusNotifierPixels).
struct StatusNotifierPicture {
    int Width = 0;
    int Height = 0;
    QByteArray Pixels;
};

// What a message asked of the clock.
struct StatusNotifierRequest {
    bool Activate = false; // a click on the icon
    bool ShowMenu = false; // by a tray that shows no menu itself, at MenuAt
    QPoint MenuAt;
    int ChosenEntry = -1; // the menu entry clicked, by its place
};

class StatusNotifierService {
public:
    explicit StatusNotifierService(bool rightToLeft = false);

    // The reply to `message` when it is a call that wants one, appended to
    // `replies`; what the call asked of the clock.
    StatusNotifierRequest Answer(const DBusMessage& message, QList<DBusMessage>& replies) const;

    // New pictures, tooltips and menus: a signal for each that changed is
    // appended to `announcements`.
    void SetPicture(StatusNotifierPicture picture, QList<DBusMessage>& announcements);
    // The tooltip's last line (the time) is also the picture's description,
    // what a screen reader says of the icon.
    void SetTooltip(const QString& title, const QString& text, QList<DBusMessage>& announcements);
    void SetMenu(QList<DBusMenuEntry> entries, QList<DBusMessage>& announcements);

private:
    struct Calls; // the objects' methods and properties

    bool rightToLeft_;
    StatusNotifierPicture picture_;
    QByteArray tooltipTitle_;
    QByteArray tooltipText_;
    QByteArray description_;
    QList<DBusMenuEntry> menu_;
    quint32 menuRevision_ = 1;
};

} // namespace tikloom
