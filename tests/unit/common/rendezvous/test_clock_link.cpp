// Where the programs' rendezvous sockets lie, and how the clock reads the
// requests sent there.

#include "common/rendezvous/clock_link.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tikloom;

class ClockLinkTest : public QObject {
    Q_OBJECT

private slots:
    void runtimeFolderHoldsTheSockets() {
#ifdef Q_OS_WIN
        QSKIP("Windows names a pipe for each socket: no folder holds them");
#else
        QTemporaryDir runtime;
        // LocalServerPath uses XDG_RUNTIME_DIR as the folder and appends "<name>.socket".
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QCOMPARE(LocalServerPath(QStringLiteral("Tikloom")),
                 runtime.path() + QStringLiteral("/Tikloom.socket"));
#endif
    }

    void runtimeFolderOthersCanReachIsNotUsed() {
#ifdef Q_OS_WIN
        QSKIP("Windows names a pipe for each socket: no folder holds them");
#else
        QTemporaryDir runtime;
        QTemporaryDir temporary;
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const QString fallback = temporary.path() + QStringLiteral("/tikloom-%1").arg(getuid());
        // A runtime folder that group or others can enter is refused for each of these modes. The
        // private folder under TMPDIR named with the uid is used instead.
        for (const mode_t mode : {0777, 0755, 0710}) {
            QVERIFY(chmod(QFile::encodeName(runtime.path()).constData(), mode) == 0);
            QCOMPARE(LocalServerPath(QStringLiteral("Tikloom")),
                     fallback + QStringLiteral("/Tikloom.socket"));
        }
        // Back to 0700 so that the folder is private. Only as root can the test then hand it to
        // another uid.
        QVERIFY(chmod(QFile::encodeName(runtime.path()).constData(), 0700) == 0);
        if (geteuid() == 0) {
            // Private, but another user's.
            QVERIFY(chown(QFile::encodeName(runtime.path()).constData(), 65534, 65534) == 0);
            QCOMPARE(LocalServerPath(QStringLiteral("Tikloom")),
                     fallback + QStringLiteral("/Tikloom.socket"));
        }
        // Unset so that later slots do not pick up this runtime folder, which QTemporaryDir
        // removes.
        qunsetenv("XDG_RUNTIME_DIR");
#endif
    }

    void withoutRuntimeFolderAPrivateTemporaryFolder() {
#ifdef Q_OS_WIN
        QSKIP("Windows names a pipe for each socket: no folder holds them");
#else
        QTemporaryDir temporary;
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        // No runtime folder is set, so the call itself creates the uid-named folder under TMPDIR
        // that the checks below inspect.
        const QString path = LocalServerPath(QStringLiteral("Tikloom"));
        const QString folder = temporary.path() + QStringLiteral("/tikloom-%1").arg(getuid());
        QCOMPARE(path, folder + QStringLiteral("/Tikloom.socket"));
        const QFileInfo info(folder);
        QCOMPARE(info.ownerId(), getuid());
        QVERIFY(info.permissions().testFlag(QFile::WriteOwner));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // None of the group or other bits may be set.
        QCOMPARE(info.permissions() & others, QFile::Permissions());
#endif
    }

    void aFolderAnotherUserMadeFirstIsNotUsed() {
#ifdef Q_OS_WIN
        QSKIP("Windows names a pipe for each socket: no folder holds them");
#else
        // Only root can chown to another user, so other users skip this slot.
        if (geteuid() != 0)
            QSKIP("needs to give a folder to another user");
        QTemporaryDir temporary;
        QTemporaryDir home;
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        qputenv("HOME", QFile::encodeName(home.path()));
        // Another user's open folder of the very name the clock would use.
        const QString squatted = temporary.path() + QStringLiteral("/tikloom-%1").arg(getuid());
        // The folder exists before the call, owned by another uid and open to all.
        QVERIFY(QDir().mkdir(squatted));
        QVERIFY(chown(QFile::encodeName(squatted).constData(), 65534, 65534) == 0);
        QVERIFY(chmod(QFile::encodeName(squatted).constData(), 0777) == 0);
        const QString path = LocalServerPath(QStringLiteral("Tikloom"));
        QVERIFY2(!path.startsWith(squatted), qPrintable(path));
        // Neither that folder nor anything inside it is used. The fallback is a hidden folder
        // under HOME.
        QCOMPARE(path, home.path() + QStringLiteral("/.tikloom-runtime/Tikloom.socket"));
#endif
    }
    void pipeNamesKeepUsersAndSessionsApart() {
#ifndef Q_OS_WIN
        QSKIP("only Windows names its sockets after the user and the session");
#else
        const QString clock = LocalServerPath(QStringLiteral("Tikloom"));
        // Two names must share everything from the first '-' on, so the user and session part is
        // the same for each program.
        const QString form = LocalServerPath(QStringLiteral("TTikloomCustomizer"));
        // "Tikloom-<security identifier>-<session>", the same at every call.
        QVERIFY2(clock.startsWith(QStringLiteral("Tikloom-S-1-")), qPrintable(clock));
        QCOMPARE(LocalServerPath(QStringLiteral("Tikloom")), clock);
        QCOMPARE(form.mid(form.indexOf(QLatin1Char('-'))),
                 clock.mid(clock.indexOf(QLatin1Char('-'))));
        // No path separators: the result is a bare pipe name, not a file path.
        QVERIFY(!clock.contains(QLatin1Char('\\')) && !clock.contains(QLatin1Char('/')));
        // The name is a pipe the user's own programs can listen on and reach.
        QLocalServer server;
        // With UserAccessOption the pipe is for the user's own access. A client of the same user
        // must then connect within two seconds.
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY2(server.listen(clock), qPrintable(server.errorString()));
        QLocalSocket client;
        client.connectToServer(clock);
        QVERIFY(client.waitForConnected(2000));
        QVERIFY(server.waitForNewConnection(2000));
#endif
    }

    // Requests arrive in pieces of any size; only whole, exact lines count.
    void requestsAreWholeExactLines() {
        ClockRequestReader reader;
        // Take keeps partial input across calls: "tog" yields nothing until "gle\n" completes the
        // line.
        QCOMPARE(reader.Take("tog"), QList<ClockRequest>());
        QCOMPARE(reader.Take("gle\nrel"), QList<ClockRequest>{ClockRequest::Toggle});
        QCOMPARE(reader.Take("oad\ntoggle\n"),
                 (QList<ClockRequest>{ClockRequest::Reload, ClockRequest::Toggle}));
        // Near misses: another line end, spaces, a case, an empty line.
        QCOMPARE(reader.Take("toggle\r\n reload\nTOGGLE\n\n"),
                 QList<ClockRequest>(4, ClockRequest::Unknown));
        // Unknown lines are still consumed and do not count toward the overlong limit.
        QVERIFY(!reader.Overlong());
    }

    void aLongLineWithoutEndIsOverlong() {
        ClockRequestReader reader;
        // A tail of exactly kLongestClockRequest bytes without a line end is still allowed, and
        // one more byte makes it overlong.
        reader.Take(QByteArray(kLongestClockRequest, 'x'));
        QVERIFY(!reader.Overlong());
        reader.Take("x");
        QVERIFY(reader.Overlong());
        // A line end takes the tail away: what follows is judged afresh.
        ClockRequestReader ended;
        // A line twice the limit that ends within the same call gives one Unknown, and the reader
        // is not left overlong.
        QCOMPARE(ended.Take(QByteArray(kLongestClockRequest * 2, 'x') + "\ntoggle\n"),
                 (QList<ClockRequest>{ClockRequest::Unknown, ClockRequest::Toggle}));
        QVERIFY(!ended.Overlong());
    }
};

QTEST_GUILESS_MAIN(ClockLinkTest)
#include "test_clock_link.moc"
