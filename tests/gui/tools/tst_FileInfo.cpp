// The file information dialog: what it shows of the header, the channel walk with its
// working copies, what OK writes into the file (read back by a fresh load and by
// zybtool info), the data list's headers afterwards, and the refusals.
#include "../../core/recdata/RecFixture.h"
#include "../shell/uShellTestKit.h"
#include "../views/GridViewKit.h"
#include "tools/frmFileInfo.h"
#include "tools/uGridLines.h"
#include "tools/uToolFields.h"
#include "views/uGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

// Finds a named child of type T and ends the run with qFatal when it is missing, so a renamed
// widget fails with its name instead of a null dereference.
template <typename T>
T* Child(QWidget* w, const char* aName) {
    T* c = w->findChild<T*>(QLatin1String(aName));
    if (!c)
        qFatal("no child %s", aName);
    return c;
}

QString Text(QWidget* w, const char* aName) {
    return Child<QLineEdit>(w, aName)->text();
}

void Click(QWidget* w, const char* aName) {
    Child<QPushButton>(w, aName)->click();
}

// Three channels: T1 with Low 1234 at two decimals and width 3, T2, T3; 5 rows.
QString WriteInfoFile(const TTempDir& aDir, int aRows = 5) {
    std::vector<TChanInfo> chans;
    for (int c = 0; c < 3; ++c) {
        TChanInfo ci = recfix::Chan(QStringLiteral("T%1").arg(c + 1), 0, 0, 1000, 0, 1);
        // Channel 0 gets width 3, which the width list cannot show; the other channels get 2.
        ci.LineX = uint8_t(c == 0 ? 3 : 2);
        // c = 0 gives 0x000000FF, c = 1 gives 0x0000FF00 and c = 2 gives 0x00FF0000; the dialog
        // shows channel 0 as QColor(255, 0, 0), so the low byte holds red.
        ci.LineColor = 0x000000FFu << (8 * c);
        // Channel 0 gets 0x2A, which the dialog shows as "0x002A".
        ci.SType = uint16_t(0x2A + c);
        // The axis equals the channel index, so T3 shows axis entry 2.
        ci.Axis = uint8_t(c);
        chans.push_back(ci);
    }
    // Low 1234 at point 2 reads "12.34", and AlmHH -5 at point 1 reads "-0.5".
    chans[0].Low = 1234;
    chans[0].Low_point = 2;
    chans[0].AlmHH = -5;
    chans[0].AlmHH_point = 1;
    // Every row holds the codes 1, 2 and 3, one per channel.
    std::vector<std::vector<uint16_t>> rows(size_t(aRows), std::vector<uint16_t>{1, 2, 3});
    TUnitInfo unit = recfix::Unit(3, 5, 1);
    // Shown as "0xBEEF" in the UnitType field.
    unit.UnitType = 0xBEEF;
    const QDateTime t0(QDate(2024, 6, 1), QTime(9, 0, 0), Qt::UTC);
    const QString name = aDir.File(QStringLiteral("info.NHD"));
    // The end time is t0 plus 5 seconds per gap between rows: 5 rows end at t0 + 20 s, which the
    // dialog shows as an interval of "5s"; with 0 rows std::max keeps the end at t0.
    WriteWholeFile(name, recfix::FileBytes(unit,
                                           recfix::Rec(t0, t0.addSecs(5 * std::max(aRows - 1, 0)),
                                                       uint32_t(aRows)),
                                           chans, rows));
    return name;
}

// Runs zybtool from the build folder and waits up to 30000 ms; a timeout or a non-zero exit gives
// an empty string, which then fails the caller's contains check with the output printed.
QString Zybtool(const QStringList& aArgs) {
    QProcess tool;
    tool.start(BinDir() + QStringLiteral("/zybtool"), aArgs);
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

class TestFileInfo : public QObject {
    Q_OBJECT
private slots:
    void init() { FEnv = std::make_unique<TGridEnv>(); }
    void cleanup() { FEnv.reset(); }

    // Opens on channel index 0, whose box title counts from 1; Low is read-only while the tag name
    // can be edited.
    void showsTheHeaderAndTheFirstChannel() {
        const QString name = WriteInfoFile(FEnv->Dir);
        TRecDocMgr doc(name);
        doc.Data()->LoadFileInfo(true);
        TFileInfo d;
        d.SetDocMgr(&doc);
        d.show();
        GrabIfAsked(&d, QStringLiteral("fileinfo-dialog"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Set file info"));
        QCOMPARE(Text(&d, "FileName"), name);
        QCOMPARE(Text(&d, "ProductName"), QStringLiteral("PROD"));
        QCOMPARE(Text(&d, "UnitName"), QStringLiteral("UNIT"));
        QCOMPARE(Text(&d, "UnitType"), QStringLiteral("0xBEEF"));
        QCOMPARE(Text(&d, "ChanCount"), QStringLiteral("3"));
        QCOMPARE(Text(&d, "RecordTime"), doc.Data()->RecordRange());
        QCOMPARE(Text(&d, "RecordInterval"), QStringLiteral("5s"));
        QCOMPARE(Child<QGroupBox>(&d, "ChannelBox")->title(), QStringLiteral("Channel 1 info"));
        QCOMPARE(Text(&d, "TagName"), QStringLiteral("T1"));
        QCOMPARE(Text(&d, "Unit"), QStringLiteral("u"));
        QCOMPARE(Text(&d, "Signal"), QStringLiteral("0x002A"));
        QCOMPARE(Text(&d, "ScaleL"), QStringLiteral("12.34"));
        QCOMPARE(Text(&d, "ScaleH"), QStringLiteral("1000"));
        QCOMPARE(Text(&d, "AlarmHH"), QStringLiteral("-0.5"));
        QCOMPARE(d.ChanColor(), QColor(255, 0, 0));
        QVERIFY(Child<QCheckBox>(&d, "Visible")->isChecked());
        QCOMPARE(Child<QComboBox>(&d, "VertAxis")->currentIndex(), 0);
        // A stored width of 3 is none of 1, 2, 4, 8.
        QCOMPARE(Child<QComboBox>(&d, "LineWidth")->currentIndex(), -1);
        QVERIFY(Child<QLineEdit>(&d, "ScaleL")->isReadOnly());
        QVERIFY(!Child<QLineEdit>(&d, "TagName")->isReadOnly());
    }

    // Prev from the first channel wraps to index 2 and Next from the last wraps to 0. Edits to T2
    // live in a working copy that is shown again on return, and Cancel leaves the file's bytes and
    // the loaded channel name unchanged.
    void prevAndNextWrapAndKeepTheEditsUntilCancel() {
        const QString name = WriteInfoFile(FEnv->Dir);
        const QByteArray before = ReadWholeFile(name);
        TRecDocMgr doc(name);
        doc.Data()->LoadFileInfo(true);
        TFileInfo d;
        d.SetDocMgr(&doc);
        d.show();
        Click(&d, "PrevChanButton");
        QCOMPARE(d.ChanIndex(), 2); // from the first to the last
        QCOMPARE(Text(&d, "TagName"), QStringLiteral("T3"));
        QCOMPARE(Child<QComboBox>(&d, "VertAxis")->currentIndex(), 2);
        Click(&d, "NextChanButton");
        QCOMPARE(d.ChanIndex(), 0); // from the last to the first
        Click(&d, "NextChanButton");
        QCOMPARE(Text(&d, "TagName"), QStringLiteral("T2"));
        QCOMPARE(Child<QComboBox>(&d, "LineWidth")->currentText(), QStringLiteral("2"));
        Child<QLineEdit>(&d, "TagName")->setText(QStringLiteral("Flow A"));
        Child<QCheckBox>(&d, "Visible")->setChecked(false);
        Click(&d, "NextChanButton");
        QCOMPARE(Child<QGroupBox>(&d, "ChannelBox")->title(), QStringLiteral("Channel 3 info"));
        Click(&d, "PrevChanButton");
        QCOMPARE(Text(&d, "TagName"), QStringLiteral("Flow A"));
        QVERIFY(!Child<QCheckBox>(&d, "Visible")->isChecked());
        Click(&d, "CancelButton");
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(ReadWholeFile(name), before);
        QCOMPARE(doc.Data()->GetRecChan(1)->ChName(), QStringLiteral("T2"));
    }

    void okWritesTheHeaderAndTheDataListShowsIt() {
        const QString name = WriteInfoFile(FEnv->Dir);
        auto* doc = new TRecDocMgr(name);
        doc->Data()->LoadFileInfo(true);
        // The grid view is updated and made active so that the header rebuild after OK reaches a
        // view that is showing.
        auto* v = dynamic_cast<TGridView*>(doc->GetView(cvkGrid));
        v->UpdateView();
        doc->SetActiveView(v);
        // Taken before OK, so the comparison below proves that the headers changed.
        const QStringList oldHeaders = GridHeaders(*doc->Data());
        TFileInfo d;
        d.SetDocMgr(doc);
        d.show();
        Child<QLineEdit>(&d, "UnitName")->setText(QStringLiteral("Boiler 7"));
        Click(&d, "NextChanButton");
        // 20 characters of two bytes each: cut to 32 bytes, at a character boundary.
        Child<QLineEdit>(&d, "TagName")->setText(QString(20, QChar(0x6E29)));
        Child<QLineEdit>(&d, "Unit")->setText(QStringLiteral("m3/h"));
        // Entry 3 of the widths 1, 2, 4 and 8 stores 8.
        Child<QComboBox>(&d, "LineWidth")->setCurrentIndex(3);
        Child<QComboBox>(&d, "VertAxis")->setCurrentIndex(4);
        // 0x11, 0x22, 0x33 is stored as 0x00332211, with red in the low byte, as in WriteInfoFile.
        d.SetChanColor(QColor(0x11, 0x22, 0x33));
        Click(&d, "NextChanButton");
        Child<QCheckBox>(&d, "Visible")->setChecked(false);
        Click(&d, "OkButton");
        QCOMPARE(d.result(), int(QDialog::Accepted));

        // 16 characters of two bytes each make the 32 bytes the tag keeps.
        const QString tag = QString(16, QChar(0x6E29));
        // A separate read-only TRecFile reads the file itself, not the document's copy in memory.
        TRecFile fresh(name, faReadOnly);
        fresh.LoadFileInfo(false);
        QCOMPARE(fresh.DeviceName(), QStringLiteral("Boiler 7"));
        const TChanInfo& c1 = fresh.GetRecChan(1)->Info();
        QCOMPARE(fresh.GetRecChan(1)->ChName(), tag);
        QCOMPARE(fresh.GetRecChan(1)->ChUnit(), QStringLiteral("m3/h"));
        QCOMPARE(int(c1.LineX), 8);
        QCOMPARE(int(c1.Axis), 4);
        QCOMPARE(uint32_t(c1.LineColor), 0x00332211u);
        QVERIFY(!fresh.GetRecChan(2)->Visible());
        // Channel 1 was never touched: its width 3 stays although no entry showed it.
        QCOMPARE(int(fresh.GetRecChan(0)->Info().LineX), 3);

        // The data list rebuilt its headers from the new descriptions.
        const QStringList headers = GridHeaders(*doc->Data());
        QVERIFY(headers != oldHeaders);
        QStringList shown;
        // The model's horizontal headers must equal GridHeaders taken after the change, and must
        // contain the new tag and unit.
        for (int c = 0; c < v->Model()->columnCount(); ++c)
            shown << v->Model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, headers);
        QVERIFY(shown.join(QLatin1Char('|')).contains(tag));
        QVERIFY(shown.join(QLatin1Char('|')).contains(QStringLiteral("m3/h")));

        // In the tool's output, "Channel 1" is the line for channel index 1, which received the
        // new tag and unit.
        const QString info = Zybtool({QStringLiteral("info"), name});
        QVERIFY2(info.contains(QStringLiteral("Unit: Boiler 7\n")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("Channel 1: ") + tag + QStringLiteral(" | m3/h |")),
                 qPrintable(info));
        delete v;
    }

    // Each row gives one refusal reason: a file opened read-only, or one whose bytes another
    // program changed after it was loaded.
    void refusesReadOnlyAndChangedFilesWithNothingWritten_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only") << true;
        QTest::newRow("changed by another program") << false;
    }
    void refusesReadOnlyAndChangedFilesWithNothingWritten() {
        QFETCH(bool, readOnly);
        const QString name = WriteInfoFile(FEnv->Dir);
        TRecDocMgr doc(name, readOnly ? faReadOnly : faReadWrite);
        doc.Data()->LoadFileInfo(true);
        if (!readOnly) {
            QByteArray bytes = ReadWholeFile(name);
            // The change is made before `before` is taken, so the later comparison shows that OK
            // wrote nothing more.
            bytes[20] = 'X'; // the unit name, written by someone else
            WriteWholeFile(name, bytes);
        }
        const QByteArray before = ReadWholeFile(name);
        TFileInfo d;
        d.SetDocMgr(&doc);
        d.show();
        Child<QLineEdit>(&d, "TagName")->setText(QStringLiteral("new"));
        TBoxAnswerer boxes(QMessageBox::Ok);
        Click(&d, "OkButton");
        // The refusal text comes from EditRefusalText for the matching reason, the dialog stays
        // open, and the loaded channel 0 keeps its old name.
        QCOMPARE(boxes.Texts, QStringList{EditRefusalText(readOnly ? erReadOnly : erChanged)});
        QCOMPARE(boxes.Titles, QStringList{QStringLiteral("Set file info")});
        QVERIFY(d.isVisible());
        QCOMPARE(ReadWholeFile(name), before);
        QCOMPARE(doc.Data()->GetRecChan(0)->ChName(), QStringLiteral("T1"));
    }

    // A file with 0 rows.
    void anEmptyFileClosesTheDialogWithItsMessage() {
        const QString name = WriteInfoFile(FEnv->Dir, 0);
        TRecDocMgr doc(name);
        doc.Data()->LoadFileInfo(true);
        TFileInfo d;
        d.SetDocMgr(&doc);
        TBoxAnswerer boxes(QMessageBox::Ok);
        // exec() is used because the dialog shows "Empty data file!" and closes itself as it
        // starts, returning Rejected.
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(boxes.Texts, QStringList{QStringLiteral("Empty data file!")});
    }

private:
    std::unique_ptr<TGridEnv> FEnv;
};

QTEST_MAIN(TestFileInfo)
#include "tst_FileInfo.moc"
