// The program as a process: one instance per user unless "-s", termination signals
// end it through the normal shut-down, the screenshot option, and the demo on its tree of
// simulated recorders.
#include "devices/uDevTree.h"
#include "recdata/uRecFile.h"
#include "recdata/uRecGen.h"
#include "shell/uSingleInstance.h"
#include "uTestSupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QtTest>

namespace {

// The key passed to InstanceLockFile. A running program is expected to create that lock file and
// to remove it when it ends.
const QString kKey = QStringLiteral("{13A61B39351D}");

QString ZybPath() {
    return BinDir() + QStringLiteral("/zyb");
}

// Polls every 50 ms through qWait, so events keep being handled while waiting. It returns false
// once more than ms milliseconds have passed.
bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// The log file written last in the program's data folder.
QString NewestLog() {
    // Returns an empty path when no log exists. When two files have the same time, the one found
    // first is kept.
    QString newest;
    QDateTime when;
    QDirIterator it(BinDir() + "/Data/Log", {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        if (newest.isEmpty() || fi.lastModified() > when) {
            newest = fi.filePath();
            when = fi.lastModified();
        }
    }
    return newest;
}

// Every log file of the program's data folder, as text.
QString AllLogs() {
    QString all;
    QDirIterator it(BinDir() + "/Data/Log", {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray bytes = ReadWholeFile(it.next());
        // A file of two bytes or fewer holds at most the byte-order mark and is skipped.
        if (bytes.size() > 2)
            all += QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                      (bytes.size() - 2) / 2);
    }
    return all;
}

int Count(const QString& haystack, const QString& needle) {
    return int(haystack.count(needle));
}

} // namespace

class TZybProcessTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(QFileInfo(ZybPath()).isExecutable(), qPrintable(ZybPath())); }

    void secondStartEndsAndSkipFlagStartsAnyway() {
        QProcess first;
        first.start(ZybPath(), {});
        QVERIFY(first.waitForStarted());
        // The second start is made only after the first holds the lock file, plus 300 ms more, so
        // the second cannot be the first to take the key.
        QVERIFY2(WaitFor([] { return QFileInfo::exists(InstanceLockFile(kKey)); }, 15000),
                 "the first instance never took the instance key");
        QTest::qWait(300);

        QProcess second;
        second.start(ZybPath(), {});
        QVERIFY(second.waitForFinished(15000));
        // The refused second start ends normally with exit code 0, and the first keeps running.
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        QProcess third;
        third.start(ZybPath(), {"-s"});
        QVERIFY(third.waitForStarted());
        // With "-s" the single-instance check is skipped, so the third instance is still running
        // after two seconds.
        QVERIFY(!third.waitForFinished(2000));

        // SIGTERM: the normal shut-down runs and the program says goodbye in its log.
        for (QProcess* p : {&first, &third}) {
            // On Unix, terminate sends SIGTERM. A normal exit with code 0 shows that the signal
            // led to the usual shut-down rather than a kill.
            p->terminate();
            QVERIFY(p->waitForFinished(15000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        const QByteArray bytes = ReadWholeFile(NewestLog());
        // The log starts with FF FE, the UTF-16 little-endian byte-order mark.
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        QVERIFY2(Count(text, "ZybMain main destroy") >= 1, qPrintable(text.right(400)));
        // Once both instances have ended, the lock file must be gone.
        QVERIFY(!QFileInfo::exists(InstanceLockFile(kKey)));
    }

    // `zyb FILE` while the program runs: the file, named relative to the folder the user
    // is in, goes to the running program, and the second start ends.
    void aLaterStartHandsItsFileToTheRunningProgram() {
        TTempDir dir;
        TRecGenOptions o;
        o.Chans = 2;
        o.Rows = 10;
        GenerateRecFile(dir.File("handed.NHD"), o);
        QProcess first;
        first.start(ZybPath(), {});
        QVERIFY(first.waitForStarted());
        QVERIFY2(WaitFor([] { return QFileInfo::exists(InstanceLockFile(kKey)); }, 15000),
                 "the first instance never took the instance key");
        QTest::qWait(300);

        QProcess second;
        // Starting in the temporary folder makes the relative name "handed.NHD" resolve there; the
        // running program logs the absolute path.
        second.setWorkingDirectory(dir.Path());
        second.start(ZybPath(), {"handed.NHD"});
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        const QString handed =
            "File handed over: " + QFileInfo(dir.File("handed.NHD")).absoluteFilePath();
        const bool seen = WaitFor([&] { return AllLogs().contains(handed); }, 10000);
        // The first instance is ended before the result is checked, so a failure does not leave it
        // running.
        first.terminate();
        QVERIFY(first.waitForFinished(15000));
        QVERIFY2(seen, qPrintable(handed));
        // "Open elapsed" in the log shows that the handed file was actually opened, not just
        // received.
        QVERIFY(AllLogs().contains("Open elapsed"));
    }

    void screenshotIsWrittenAndProgramQuits() {
        TTempDir dir;
        const QString png = dir.File("main.png");
        QProcess zyb;
        // The program is asked to save a screenshot after a 100 ms delay and then quit; it must
        // exit with code 0.
        zyb.start(ZybPath(), {"--screenshot", png, "--delay", "100"});
        QVERIFY(zyb.waitForFinished(30000));
        QCOMPARE(zyb.exitCode(), 0);
        QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 700 && image.height() >= 400);
        // Not a blank picture: the frame, the menu and the watermark differ in colour.
        QSet<QRgb> colours;
        // Every seventh pixel in each direction is sampled; more than five distinct colours rule
        // out a blank picture.
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() > 5);
    }

    void demoRecordsADeviceTreeOfSimulatedRecorders() {
        TTempDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Pointing XDG_DATA_HOME at a temporary folder makes the demo write its data under
        // home/ZYB/demo, away from the user's own data.
        env.insert("XDG_DATA_HOME", home.Path());
        QProcess zyb;
        zyb.setProcessEnvironment(env);
        const QString png = home.File("demo.png");
        zyb.start(ZybPath(), {"--demo", "--screenshot", png, "--delay", "5000"});
        QVERIFY(zyb.waitForFinished(60000));
        QCOMPARE(zyb.exitCode(), 0);
        QVERIFY(!QImage(png).isNull());

        const QString demo = home.Path() + "/ZYB/demo/";
        QSettings ini(demo + "zyb.ini", QSettings::IniFormat);
        // The demo's ini file must set ExeSet/Mode to "1".
        QCOMPARE(ini.value("ExeSet/Mode").toString(), QString("1"));
        TRecTree tree;
        tree.LoadFromFile(demo + "ZybTree.xml");
        // The saved tree has three ports with 2, 3 and 1 devices. The first two ports use TCP and
        // the third does not. Device 2 of port 1 is disabled.
        QCOMPARE(tree.Count(), 3);
        QCOMPARE(tree.Port(0)->Count(), 2);
        QCOMPARE(tree.Port(1)->Count(), 3);
        QCOMPARE(tree.Port(2)->Count(), 1);
        QVERIFY(tree.Port(0)->UseTcp() && tree.Port(1)->UseTcp() && !tree.Port(2)->UseTcp());
        QCOMPARE(tree.Port(1)->Device(2)->State(), dsDisabled);
        QSet<TColor> colours;
        for (int p = 0; p < tree.Count(); ++p)
            for (int d = 0; d < tree.Port(p)->Count(); ++d)
                colours.insert(tree.Port(p)->Device(d)->BackColor());
        // Six devices in all, each with its own background colour.
        QCOMPARE(colours.size(), 6);

        // Every enabled recorder recorded its run, over TCP and over the serial line.
        for (const char* folder : {"P1/D1", "P1/D2", "P2/D1", "P2/D2", "P3/D1"}) {
            const QDir dir(demo + "Data/" + folder);
            const QStringList files = dir.entryList({"*.nhd"}, QDir::Files);
            QCOMPARE(files.size(), 1);
            TRecFile f(dir.filePath(files[0]));
            f.LoadFileInfo(true);
            QVERIFY2(f.RowCount() >= 2, folder);
        }
        // The disabled device recorded nothing, so its folder does not exist.
        QVERIFY(!QFileInfo::exists(demo + "Data/P2/D3"));
    }
};

QTEST_MAIN(TZybProcessTest)
#include "tst_ZybProcess.moc"
