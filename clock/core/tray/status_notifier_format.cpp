#include "clock/core/tray/status_notifier_format.h"

#include <QStringList>
#include <QtEndian>

namespace tikloom {

// The miniature comes premultiplied, once a second: it is taken straight
// from its own pixels, without a converted copy.
QByteArray StatusNotifierPixels(const QImage& picture) {
    const QImage premultiplied = picture.format() == QImage::Format_ARGB32_Premultiplied
                                     ? picture
                                     : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray pixels(qsizetype(premultiplied.width()) * premultiplied.height() *
                          qsizetype(sizeof(QRgb)),
                      Qt::Uninitialized);
    auto* to = reinterpret_cast<uchar*>(pixels.data());
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x, to += sizeof(QRgb)) {
            // Most pixels are the opaque dial or nothing at all.
            const uint alpha = qAlpha(line[x]);
            const QRgb straight = alpha == 0 || alpha == 255 ? line[x] : qUnpremultiply(line[x]);
            qToBigEndian<quint32>(straight, to); // QRgb is 0xAARRGGBB
        }
    }
    return pixels;
}

StatusNotifierTooltip StatusNotifierTooltipOf(const QString& lines) {
    const QStringList parts = lines.split(QLatin1Char('\n'));
    StatusNotifierTooltip tooltip{parts.value(0), parts.value(1)};
    if (parts.size() > 2)
        tooltip.Title += QLatin1Char(' ') + parts.at(2);
    // The user's other clocks, one a line, under the date.
    for (qsizetype i = 3; i < parts.size(); ++i)
        tooltip.Text += QLatin1Char('\n') + parts.at(i);
    return tooltip;
}

QString DBusMenuLabel(const QString& text) {
    QString label;
    label.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('_')) {
            label += QLatin1String("__");
        } else if (c == QLatin1Char('&') && i + 1 < text.size()) {
            ++i; // "&&" is a plain "&"; "&x" marks x
            if (text.at(i) != QLatin1Char('&'))
                label += QLatin1Char('_');
            label += text.at(i) == QLatin1Char('_') ? QStringLiteral("__") : QString(text.at(i));
        } else {
            label += c;
        }
    }
    return label;
}

} // namespace tikloom
