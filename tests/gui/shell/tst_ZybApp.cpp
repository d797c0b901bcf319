// An exception that leaves an event handler is written to the log (id 0x9999, the
// receiver's class) and the program goes on; the event view does not see it.
#include "shell/uZybApp.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"

#include <QDirIterator>
#include <QTimer>
#include <QtTest>

namespace {

// Throws from event() when it receives a User event; every other event goes to the normal
// handling.
class TThrower : public QObject {
    Q_OBJECT
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw EZybError(QStringLiteral("boom 坏"));
        return QObject::event(e);
    }
};

// Reads the first .log file found under the folder and returns an empty string if there is none.
// It skips the two-byte byte-order mark and decodes the rest as UTF-16 in host byte order.
QString ReadLog(const QString& folder) {
    QDirIterator it(folder, {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
    if (!it.hasNext())
        return {};
    const QByteArray bytes = ReadWholeFile(it.next());
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

} // namespace

class TZybAppTest : public QObject {
    Q_OBJECT
private slots:
    void exceptionInAHandlerIsLoggedNotFatal() {
        TTempDir dir;
        TAppStartOptions o;
        o.ProgramDir = dir.Path();
        o.IniName = "zyb.ini";
        o.ChangeDir = false;
        // The program folder is a temporary directory, so the log is written where ReadLog looks.
        InitAppUtils(o);
        int hookCalls = 0;
        // The hook counts every log call made through it. The check at the end shows that the
        // exception is written without calling the hook, so the event view never sees it.
        SetOnAppLog([&hookCalls](int, const QString&, TLogKind, const QString&) { ++hookCalls; });

        TThrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        // Still alive and still dispatching.
        bool later = false;
        // A zero-delay timer firing proves the event loop still dispatches after the throw;
        // QTRY_VERIFY keeps running the loop until the timer has fired.
        QTimer::singleShot(0, [&later] { later = true; });
        QTRY_VERIFY(later);

        SetOnAppLog(nullptr);
        DoneAppUtils();
        // The log is read only after DoneAppUtils has run.
        const QString log = ReadLog(dir.Path());
        QVERIFY2(log.contains(" 9999 TThrower 捕获到异常：boom 坏\r\n"), qPrintable(log));
        QCOMPARE(hookCalls, 0);
    }
};

// The test needs its own main because TZybApplication must be the application object whose event
// dispatch catches the exception. QTEST_MAIN would create a plain application instead.
int main(int argc, char** argv) {
    TZybApplication app(argc, argv);
    TZybAppTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ZybApp.moc"
