#pragma once
// The tray icon's picture, tooltip and menu texts in the forms a
// StatusNotifier tray takes them over D-Bus: pixels as ARGB32 in network
// byte order, not premultiplied; a tooltip of a title and a text; menu
// labels with "_" before the access key.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tikloom {

// The pixels of `picture`, row after row, four bytes each: alpha, red, green,
// blue, each colour at full strength (not multiplied by the alpha).
QByteArray StatusNotifierPixels(const QImage& picture);

// The tray tooltip's lines ("Tikloom", the date, the time) as a
// StatusNotifier tooltip. Some trays show only its title, so the title
// carries the time ("Tikloom 14:05") and the text the date.
struct StatusNotifierTooltip {
    QString Title;
    QString Text;
};
StatusNotifierTooltip StatusNotifierTooltipOf(const QString& lines);

// A menu text with "&" before its access key ("E&xit") in the menu form
// ("E_xit"): "&&" is a plain "&", and a plain "_" is doubled.
QString DBusMenuLabel(const QString& text);

} // namespace tikloom
