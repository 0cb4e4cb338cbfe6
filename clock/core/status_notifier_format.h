#pragma once
// The tray icon's picture and menu texts in the forms a StatusNotifier tray
// takes them over D-Bus: pixels as ARGB32 in network byte order, not
// premultiplied; menu labels with "_" before the access key.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tikloom {

// The pixels of `picture`, row after row, four bytes each: alpha, red, green,
// blue, each colour at full strength (not multiplied by the alpha).
QByteArray StatusNotifierPixels(const QImage& picture);

// A menu text with "&" before its access key ("E&xit") in the menu form
// ("E_xit"): "&&" is a plain "&", and a plain "_" is doubled.
QString DBusMenuLabel(const QString& text);

} // namespace tikloom
