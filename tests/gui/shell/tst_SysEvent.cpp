// The event view: entry format, colours, level, trimming, copy and posting from threads.
#include "shell/frmSysEvent.h"
#include "units/uAppUtils.h"
#include "units/uPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTableView>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

class TSysEventTest : public QObject {
    Q_OBJECT
private:
    // Reads the display text of one cell; as the tests below use them, column 0 holds an unsigned
    // number, column 1 the id of the thread that logged, and column 2 the formatted text.
    static QString Cell(const TSysEvent& w, int row, int col) {
        return w.Model()->index(row, col).data().toString();
    }
    // Colour is taken from the foreground brush of column 0 only, so every column is assumed to
    // share one colour per row.
    static QColor Colour(const TSysEvent& w, int row) {
        return w.Model()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color();
    }

private slots:
    // The id 50 is 0x32, so the text column starts with the four hex digits "0032" before the
    // sender name and the message.
    void entryFromWriteAppLogIsFormatted() {
        TSysEvent w;
        WriteAppLog(50, "TGridView", lkInfo, "DataToGrid elapsed 12");
        // The entry arrives as a posted event, so the row only exists after the event queue has
        // been run.
        QCoreApplication::processEvents();
        QCOMPARE(w.Model()->rowCount(), 1);
        QCOMPARE(Cell(w, 0, 2), QString("0032 TGridView DataToGrid elapsed 12"));
        QCOMPARE(Cell(w, 0, 1), QString::number(CurrentThreadId()));
        bool ok = false;
        Cell(w, 0, 0).toUInt(&ok);
        QVERIFY(ok);
    }

    // Ids are written in upper-case hex, padded to at least four digits but never cut: 0x12345
    // keeps five digits and 0xAB becomes "00AB". An empty message still leaves the space after the
    // sender.
    void idKeepsAllItsHexDigits() {
        QCOMPARE(FormatEventText(0x12345, "Port1", "x"), QString("12345 Port1 x"));
        QCOMPARE(FormatEventText(0xab, "A", ""), QString("00AB A "));
    }

    // Six kinds go in and four rows come out: debug and life entries are dropped at the default
    // level. Error and exception entries are red; warnings and info are black.
    void kindsGiveColourOrAreDropped() {
        TSysEvent w;
        WriteAppLog(1, "a", lkError, "error");
        WriteAppLog(2, "a", lkWarn, "warn");
        WriteAppLog(3, "a", lkDebug, "debug");
        WriteAppLog(4, "a", lkLife, "life");
        WriteAppLog(5, "a", lkExcept, "except");
        WriteAppLog(6, "a", lkInfo, "info");
        QCoreApplication::processEvents();
        QCOMPARE(w.Model()->rowCount(), 4);
        const QStringList expected = {"error", "warn", "except", "info"};
        const QList<QColor> colours = {Qt::red, Qt::black, Qt::red, Qt::black};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(Cell(w, i, 2).endsWith(expected[i]));
            QCOMPARE(Colour(w, i), colours[i]);
        }
    }

    // Append reports false while it only adds. The counts show that kEventTrimAt is 2000:
    // appending the 2000th entry trims the list to the newest 1000 (texts "1000" to "1999") and
    // returns true. The next append simply adds, giving 1001 rows.
    void trimsToNewestThousandAtTwoThousand() {
        TSysEventModel model;
        for (int i = 0; i < kEventTrimAt - 1; ++i)
            QVERIFY(!model.Append({lkInfo, uint32_t(i), 1, QString::number(i)}));
        QCOMPARE(model.rowCount(), 1999);
        QVERIFY(model.Append({lkInfo, 1999, 1, "1999"}));
        QCOMPARE(model.rowCount(), 1000);
        QCOMPARE(model.Items().first().Text, QString("1000"));
        QCOMPARE(model.Items().last().Text, QString("1999"));
        QVERIFY(!model.Append({lkInfo, 2000, 1, "2000"}));
        QCOMPARE(model.rowCount(), 1001);
        QCOMPARE(model.Items().last().Text, QString("2000"));
    }

    // 2000 posts cross the trim point once, leaving 1000 rows. The current index follows the
    // newest row, which is 999.
    void windowFollowsTheNewestLine() {
        TSysEvent w;
        for (int i = 0; i < 2000; ++i)
            w.PostEventItem(QString::number(i), lkInfo);
        QCoreApplication::processEvents();
        QCOMPARE(w.Model()->rowCount(), 1000);
        QCOMPARE(w.View()->currentIndex().row(), 999);
        QCOMPARE(Cell(w, 999, 2), QString("1999"));
    }

    void copyGivesSelectedLinesInListOrder() {
        TSysEvent w;
        for (int i = 0; i < 6; ++i)
            w.PostEventItem(QStringLiteral("line %1").arg(i), lkInfo);
        QCoreApplication::processEvents();
        QItemSelectionModel* sel = w.View()->selectionModel();
        // Selected out of order: the copy still follows the list.
        for (int row : {4, 0, 2})
            sel->select(w.Model()->index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Rows 0, 2 and 4 are selected, so copying gives three lines.
        w.CopyAction()->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text, w.SelectionText());
        // Every line, the last one included, ends in "\r\n", so splitting three lines gives four
        // parts, and the fourth is empty.
        const QStringList lines = text.split("\r\n");
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[3].isEmpty());
        for (int i = 0; i < 3; ++i) {
            const int row = i * 2;
            // A copied line is the three columns joined by single spaces.
            QCOMPARE(lines[i], Cell(w, row, 0) + " " + Cell(w, row, 1) + " " + Cell(w, row, 2));
        }
        // EventCopyText can be called directly on a list of entries: the two numbers and the text,
        // followed by "\r\n".
        QCOMPARE(EventCopyText({{lkInfo, 7, 9, "x y"}}), QString("7 9 x y\r\n"));
    }

    void selectAllSelectsEveryLine() {
        TSysEvent w;
        for (int i = 0; i < 5; ++i)
            w.PostEventItem("e", lkWarn);
        QCoreApplication::processEvents();
        w.SelectAllAction()->trigger();
        QCOMPARE(w.View()->selectionModel()->selectedRows().size(), 5);
    }

    // The worker's join guarantees that all 50 entries were written before the first count. A
    // count of 0 at that point shows that entries from another thread are only queued, not added
    // directly.
    void entriesFromAnotherThreadArriveByPosting() {
        TSysEvent w;
        uint32_t workerId = 0;
        std::thread worker([&] {
            workerId = CurrentThreadId();
            for (int i = 0; i < 50; ++i)
                WriteAppLog(0x100, "Port1", lkInfo, QString::number(i));
        });
        worker.join();
        // Nothing has touched the list yet: the entries wait in the window's queue.
        QCOMPARE(w.Model()->rowCount(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(w.Model()->rowCount(), 50);
        // The thread column holds the worker's id, not the id of the main thread that drains the
        // queue.
        QCOMPARE(Cell(w, 49, 1), QString::number(workerId));
        QCOMPARE(Cell(w, 49, 2), QString("0100 Port1 49"));
    }

    // Entries are kept while the window is hidden. A user entry is shown at the default level,
    // which is lkInfo.
    void hiddenWindowKeepsEntries() {
        TSysEvent w;
        QVERIFY(!w.isVisible());
        WriteAppLog(7, "x", lkUser, "while hidden");
        QCoreApplication::processEvents();
        w.show();
        QCOMPARE(w.Model()->rowCount(), 1);
        QVERIFY(Cell(w, 0, 2).endsWith("while hidden"));
        QCOMPARE(w.LogLevel(), lkInfo);
    }

    // Windows are created and destroyed while another thread keeps logging, so entries may be
    // posted to a window that is being deleted. The test passes if nothing crashes.
    void windowDiesWhileThreadsLog() {
        std::atomic<bool> stop{false};
        std::thread worker([&] {
            while (!stop)
                WriteAppLog(1, "w", lkInfo, "busy");
        });
        for (int round = 0; round < 20; ++round) {
            auto w = std::make_unique<TSysEvent>();
            QCoreApplication::processEvents();
            w.reset();
        }
        stop = true;
        worker.join();
        // A log entry after the window is gone goes nowhere and harms nothing.
        WriteAppLog(1, "w", lkInfo, "after");
        QCoreApplication::processEvents();
    }

    // The client rectangle runs from top 50 to right 100 + 900 - 1 = 999. The frame is expected to
    // sit 70 pixels below the client's top, at 120, with its right edge on 999.
    void placedBesideTheMainWindow() {
        TSysEvent w;
        w.show();
        const QRect client(100, 50, 900, 600);
        w.PlaceAtRightOf(client);
        QCOMPARE(w.frameGeometry().top(), 120);
        QCOMPARE(w.frameGeometry().right(), client.right());
    }
};

QTEST_MAIN(TSysEventTest)
#include "tst_SysEvent.moc"
