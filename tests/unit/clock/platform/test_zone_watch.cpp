// The local zone is looked at again only when it may have changed: the ways
// a zone changes on a Linux system are each seen once.

#include "clock/platform/zone_watch.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

using namespace tikloom;

namespace {

void Write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile file(path);
    QVERIFY(file.open(mode));
    file.write(bytes);
}

} // namespace

class ZoneWatchTest : public QObject {
    Q_OBJECT

private slots:
    // Nothing else makes the zone looked at but the turn of a minute.
    void zoneChangesAreSeen() {
#ifdef Q_OS_WIN
        QSKIP("Windows looks at the zone at each new second");
#endif
        QTemporaryDir folder;
        const QString berlin = folder.filePath(QStringLiteral("Berlin"));
        const QString tokyo = folder.filePath(QStringLiteral("Tokyo"));
        const QString link = folder.filePath(QStringLiteral("localtime"));
        Write(berlin, "TZif Berlin", QIODevice::WriteOnly);
        Write(tokyo, "TZif Tokyo", QIODevice::WriteOnly);
        QVERIFY(QFile::link(berlin, link));
        const time_t now = 1797165000; // a minute's first second
        ZoneWatch zone(link.toLocal8Bit().constData());
        QVERIFY(zone.MayHaveChanged(now));
        QVERIFY(!zone.MayHaveChanged(now + 1));

        const auto seenOnce = [&](const char* what) {
            if (!zone.MayHaveChanged(now + 2))
                QFAIL(qPrintable(QStringLiteral("not seen: %1").arg(QLatin1String(what))));
            if (zone.MayHaveChanged(now + 3))
                QFAIL(qPrintable(QStringLiteral("seen again: %1").arg(QLatin1String(what))));
        };
        // The link replaced as a settings tool does: a new one renamed over it.
        QVERIFY(QFile::link(tokyo, link + QStringLiteral(".new")));
        QVERIFY(::rename(qPrintable(link + QStringLiteral(".new")), qPrintable(link)) == 0);
        seenOnce("link replaced");
        Write(tokyo, " changed", QIODevice::Append);
        seenOnce("zone file changed in place");
        // An update puts a new file under the zone's name; the watch follows.
        Write(tokyo + QStringLiteral(".new"), "TZif Tokyo 2", QIODevice::WriteOnly);
        QVERIFY(::rename(qPrintable(tokyo + QStringLiteral(".new")), qPrintable(tokyo)) == 0);
        seenOnce("zone file replaced");
        Write(tokyo, " again", QIODevice::Append);
        seenOnce("new zone file changed");
        QVERIFY(QFile::remove(link));
        seenOnce("link removed");
        Write(link, "TZif copy", QIODevice::WriteOnly);
        seenOnce("zone copied in");
        Write(berlin, " not the zone", QIODevice::Append);
        QVERIFY(!zone.MayHaveChanged(now + 4));

        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", "XYZ-3:30");
        seenOnce("TZ set");
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        QVERIFY(zone.MayHaveChanged(now + 5));
        QVERIFY(!zone.MayHaveChanged(now + 59));
        QVERIFY(zone.MayHaveChanged(now + 60)); // the next minute's first second
    }
};

QTEST_GUILESS_MAIN(ZoneWatchTest)
#include "test_zone_watch.moc"
