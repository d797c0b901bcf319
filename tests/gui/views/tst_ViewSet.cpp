// The display settings dialog against a real settings file: defaults, what Cancel and
// OK write, switching rulers and lines, "Default", unparsable numbers, colour fields.
#include "devices/uDevGuiUtils.h"
#include "docs/uZybConfig.h"
#include "shell/uRecView.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"
#include "views/frmViewSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

// Each test writes its own settings file through Start and builds a fresh dialog on it; OnDisk
// reads the file back to see what the dialog wrote.
class TestViewSet : public QObject {
    Q_OBJECT
private:
    TTempDir* FDir = nullptr;

    QString Ini() const { return FDir->File("zyb.ini"); }
    // Frees the settings held so far, writes aIni as the whole settings file, then rebuilds the
    // settings and channel colours from it, so the dialog reads only this test's file.
    void Start(const QByteArray& aIni) {
        FreeZybCfg();
        DoneAppUtils();
        WriteWholeFile(Ini(), aIni);
        InitTestAppUtils(FDir->Path());
        CreateZybCfg();
        LoadChannelColors();
    }
    // A new QSettings on the file reads what is on disk, not what is held in memory; a missing key
    // gives an invalid QVariant.
    QVariant OnDisk(const QString& aKey) const {
        return QSettings(Ini(), QSettings::IniFormat).value(aKey);
    }

private slots:
    // Every test gets a new temporary folder, and the one from the test before is deleted.
    void init() {
        delete FDir;
        FDir = new TTempDir;
    }
    void cleanupTestCase() {
        FreeZybCfg();
        DoneAppUtils();
        delete FDir;
    }

    void freshFileShowsDefaultsAndCancelStillWritesThePalette() {
        Start(QByteArray());
        TViewSet d;
        QCOMPARE(d.windowTitle(), QString("Display Setting"));
        if (!qEnvironmentVariableIsEmpty("ZYB_GRAB_DIR"))
            d.grab().save(qEnvironmentVariable("ZYB_GRAB_DIR") + "/viewset.png");
        QCOMPARE(d.cbXAxis->currentText(), QString("hh:mm:ss"));
        // A missing Y_EU reads as the views draw it: values, not percent.
        QVERIFY(d.rbValue->isChecked());
        // Automatic scaling leaves Min disabled; choosing the fixed range enables it, as the next
        // checks show.
        QVERIFY(d.rbAuto->isChecked());
        QVERIFY(!d.edMin->isEnabled());
        QCOMPARE(d.edMin->text(), QString("0"));
        QCOMPARE(d.edMax->text(), QString("100"));
        QCOMPARE(d.spXEvery->value(), 1);
        QCOMPARE(d.spYMinor->value(), 0);
        QCOMPARE(d.swGrid->Color(), 0x008000u);
        QVERIFY(d.ckGridVisible->isChecked());
        QCOMPARE(d.swBack->Color(), 0u);
        QCOMPARE(d.swPalette[10]->Color(), 0xF0CAA6u);
        QCOMPARE(d.cbXAxis->count(), 8);
        QCOMPARE(d.cbStyle->count(), 5);
        d.rbFix->setChecked(true);
        QVERIFY(d.edMin->isEnabled());
        // Cancel rejects the dialog, yet all 12 palette colours are written out at their defaults,
        // while Y_EU is still not written.
        d.CancelClick();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(OnDisk(QStringLiteral("ViewSet/Color%1").arg(i)).toUInt(),
                     DefaultPaletteColor(i));
        QVERIFY(!OnDisk("ViewSet/Y_EU").isValid());
    }

    void okWritesTheFieldsAndUnparsableNumbersFallBack() {
        // X_Axis=mm:ss is not one of the eight combo items, so the combo has no current item and
        // OK writes X_Axis empty.
        Start("[ViewSet]\nX_Axis=mm:ss\nY_EU=1\nY_Auto=0\nY_Min=5\nY_Max=50\n[Ruler1]\nMax=80\n");
        TViewSet d;
        QCOMPARE(d.cbXAxis->currentIndex(), -1); // not one of the items
        QVERIFY(d.rbValue->isChecked());
        QVERIFY(d.rbFix->isChecked());
        QCOMPARE(d.edMin->text(), QString("5"));
        QCOMPARE(d.edRulerMax->text(), QString("80"));
        // Unparsable numbers fall back: Y_Max "abc" is written as 100, the ruler's "abc" keeps its
        // previous 80, and width "x" is written as 50; numbers that do parse, such as -2.5 and
        // -7.25, are written as typed.
        d.edMax->setText("abc");
        d.edMin->setText("-2.5");
        d.edRulerMax->setText("abc");
        d.edWidth->setText("x");
        d.edRulerMin->setText("-7.25");
        d.ckEnable->setChecked(true);
        d.spXMinor->setValue(4);
        d.swBack->SetColor(0x112233);
        d.OkClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(OnDisk("ViewSet/X_Axis").toString(), QString());
        QCOMPARE(OnDisk("ViewSet/Y_Max").toDouble(), 100.0);
        QCOMPARE(OnDisk("ViewSet/Y_Min").toDouble(), -2.5);
        QCOMPARE(OnDisk("ViewSet/Y_EU").toInt(), 1);
        QCOMPARE(OnDisk("ViewSet/Y_Auto").toInt(), 0);
        QCOMPARE(OnDisk("ViewSet/X_Grid_Minor").toInt(), 4);
        QCOMPARE(OnDisk("ViewSet/BackColor").toInt(), 0x112233);
        QCOMPARE(OnDisk("Ruler1/Max").toDouble(), 80.0); // kept its previous maximum
        QCOMPARE(OnDisk("Ruler1/Min").toDouble(), -7.25);
        QCOMPARE(OnDisk("Ruler1/Width").toInt(), 50);
        QCOMPARE(OnDisk("Ruler1/Enable").toInt(), 1);
        // OK also updates the settings held in memory, not just the file.
        QVERIFY(ZybCfg().Rulers[0].Enable);
    }

    void switchingRulersKeepsEditsUntilCancel() {
        Start("[Ruler1]\nMin=1\nMax=2\n[Ruler2]\nMin=10\nMax=20\n");
        TViewSet d;
        d.edRulerMax->setText("3");
        // Switching rulers stores the edit of 3 in ruler 1's in-memory settings and loads ruler
        // 2's Max of 20; switching back shows the 3 again.
        d.cbRulerNo->setCurrentIndex(1);
        QCOMPARE(d.RulerNo(), 1);
        QCOMPARE(d.edRulerMax->text(), QString("20"));
        d.cbRulerNo->setCurrentIndex(0);
        QCOMPARE(d.edRulerMax->text(), QString("3")); // the edit made to ruler 1
        QCOMPARE(ZybCfg().Rulers[0].Max, 3.0);
        // Lines switch the same way.
        d.ckLineVisible->setChecked(true);
        d.edLineValue->setText("12.5");
        d.cbLineNo->setCurrentIndex(5);
        QVERIFY(!d.ckLineVisible->isChecked());
        QCOMPARE(ZybCfg().Lines[0].Value, 12.5);
        // Cancel reloads every field from the file, so the unsaved ruler and line edits are gone
        // from memory.
        d.CancelClick();
        QCOMPARE(ZybCfg().Rulers[0].Max, 2.0); // restored from the file
        QCOMPARE(ZybCfg().Lines[0].Value, 0.0);
    }

    void closeButtonNeitherSavesNorReloads() {
        Start("[Ruler1]\nMax=2\n");
        TViewSet d;
        d.show();
        d.edRulerMax->setText("9");
        // The switch to ruler 3 stores the edit of 9 in memory; closing the window neither writes
        // it nor reloads the file.
        d.cbRulerNo->setCurrentIndex(2);
        d.close();
        QCOMPARE(ZybCfg().Rulers[0].Max, 9.0);
        QCOMPARE(OnDisk("Ruler1/Max").toDouble(), 2.0);
    }

    void defaultThenOkWritesDefaultLinesButTheShownOne() {
        Start("[Line1]\nVisible=1\nValue=9\nStyle=2\nColor=1\n[Line3]\nVisible=1\nValue=33\n"
              "[Ruler2]\nEnable=1\nMax=500\n[ViewSet]\nGridVisible=0\nColor4=255\n");
        TViewSet d;
        QCOMPARE(d.swPalette[4]->Color(), 255u);
        d.cbLineNo->setCurrentIndex(2);
        QCOMPARE(d.edLineValue->text(), QString("33"));
        d.SetDefaults();
        QVERIFY(d.ckGridVisible->isChecked());
        QCOMPARE(d.swPalette[4]->Color(), DefaultPaletteColor(4));
        QCOMPARE(d.edLineValue->text(), QString("33")); // the fields are not reloaded
        d.OkClick();
        for (int i = 1; i <= 8; ++i) {
            const QString s = QStringLiteral("Line%1/").arg(i);
            if (i == 3) {
                QCOMPARE(OnDisk(s + "Visible").toInt(), 1);
                QCOMPARE(OnDisk(s + "Value").toDouble(), 33.0);
                continue;
            }
            QCOMPARE(OnDisk(s + "Visible").toInt(), 0);
            QCOMPARE(OnDisk(s + "Value").toDouble(), 0.0);
            QCOMPARE(OnDisk(s + "Style").toInt(), 0);
            QCOMPARE(OnDisk(s + "Color").toUInt(), DefaultPaletteColor(i - 1));
        }
        // Default leaves the rulers alone, so ruler 2 keeps Enable=1 and Max=500.
        QCOMPARE(OnDisk("Ruler2/Max").toDouble(), 500.0);
        QCOMPARE(OnDisk("Ruler2/Enable").toInt(), 1);
        QCOMPARE(OnDisk("ViewSet/Color4").toUInt(), DefaultPaletteColor(4));
        QCOMPARE(ColorToRef(PaletteColor(4)), DefaultPaletteColor(4)); // in memory at once
        QCOMPARE(OnDisk("ViewSet/GridVisible").toInt(), 1);
    }

    void defaultChoosesWhatAFreshFileDraws() {
        Start("[ViewSet]\nY_EU=0\n");
        TViewSet d;
        // Y_EU=0 shows percent; Default chooses values, what a fresh file draws, and OK writes
        // Y_EU=1.
        QVERIFY(d.rbPercent->isChecked());
        d.SetDefaults();
        QVERIFY(d.rbValue->isChecked());
        d.OkClick();
        QCOMPARE(OnDisk("ViewSet/Y_EU").toInt(), 1);
    }

    // Numbers that parse but make no sense are refused with a message naming the
    // bounds; the dialog stays open, nothing is written and the field has the focus.
    void fieldsOutOfBoundsAreRefused_data() {
        // field is the line edit's object name, text what goes into it, and message a part the
        // refusal box must contain.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("width 99999") << "edWidth"
                                     << "99999"
                                     << "20 to 200 pixels";
        QTest::newRow("width 5") << "edWidth"
                                 << "5"
                                 << "20 to 200 pixels";
        // 3000000000 is beyond a 32-bit int, so the width check has to refuse it rather than let
        // it wrap.
        QTest::newRow("width 3e9") << "edWidth"
                                   << "3000000000"
                                   << "20 to 200 pixels";
        QTest::newRow("divisions -3") << "edScaleNum"
                                      << "-3"
                                      << "1 to 50 scale divisions";
        QTest::newRow("divisions 0") << "edScaleNum"
                                     << "0"
                                     << "1 to 50 scale divisions";
        QTest::newRow("ruler max huge") << "edRulerMax"
                                        << "1e300"
                                        << "between -";
        QTest::newRow("ruler ends equal") << "edRulerMax"
                                          << "0"
                                          << "two different ends";
        QTest::newRow("line value") << "edLineValue"
                                    << "-5e12"
                                    << "between -";
        QTest::newRow("fixed max below min") << "edMax"
                                             << "-1"
                                             << "minimum below its maximum";
    }
    void fieldsOutOfBoundsAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Y_Auto=0 enables the fixed Min and Max fields, and ruler 1's width of 60 is checked
        // again afterwards to show that nothing reached memory.
        Start("[ViewSet]\nY_Auto=0\n[Ruler1]\nWidth=60\n");
        TViewSet d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The bounds are in sight beside their fields.
        QVERIFY(d.lWidthBounds->text().contains(QStringLiteral("20")));
        QVERIFY(d.lWidthBounds->text().contains(QStringLiteral("200")));
        QVERIFY(d.lScaleBounds->text().contains(QStringLiteral("50")));
        auto* edit = d.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setText(text);
        const QByteArray before = ReadWholeFile(Ini());
        QStringList shown;
        // OkClick shows a modal box and waits; this timer fires inside that wait, records the
        // box's text and accepts it, so exactly one box must have been shown.
        QTimer::singleShot(50, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->accept();
            }
        });
        d.OkClick();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(message), qPrintable(shown[0]));
        QVERIFY(d.isVisible());
        // A result of 0 means the dialog was neither accepted nor rejected; the file's bytes are
        // compared with the copy read before OK.
        QCOMPARE(d.result(), 0);
        QCOMPARE(ReadWholeFile(Ini()), before);
        QCOMPARE(ZybCfg().Rulers[0].Width, 60);
        // Switching to another ruler or line is refused alike, the selector stays.
        if (field != QLatin1String("edMax")) {
            QTimer::singleShot(50, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->accept();
            });
            QComboBox* selector = field == QLatin1String("edLineValue") ? d.cbLineNo : d.cbRulerNo;
            selector->setCurrentIndex(1);
            QCOMPARE(selector->currentIndex(), 0);
        }
        // Once mended, OK goes through.
        edit->setText(field == QLatin1String("edMax")         ? QStringLiteral("50")
                      : field == QLatin1String("edRulerMax")  ? QStringLiteral("100")
                      : field == QLatin1String("edLineValue") ? QStringLiteral("1")
                      : field == QLatin1String("edScaleNum")  ? QStringLiteral("10")
                                                              : QStringLiteral("200"));
        d.OkClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void swatchesTakeThePickedColour() {
        Start(QByteArray());
        TViewSet d;
        TColor answer = 0x123456;
        bool accept = true;
        // The hook answers in place of the colour picker: when accept is true it hands back answer
        // and reports success, and when it is false the swatch keeps its colour.
        SetDevColorHook([&](QWidget*, TColor& c) {
            if (accept)
                c = answer;
            return accept;
        });
        // A right click on a palette swatch also opens the picker and takes 0x123456.
        QTest::mouseClick(d.swPalette[0], Qt::RightButton);
        QCOMPARE(d.swPalette[0]->Color(), 0x123456u);
        accept = false;
        // The refused pick leaves the line swatch at the colour it had, 0x800080.
        QTest::mouseClick(d.swLineColor, Qt::LeftButton);
        QCOMPARE(d.swLineColor->Color(), 0x800080u);
        SetDevColorHook(nullptr);
        // Palette swatch changes reach the palette only on OK.
        QCOMPARE(ColorToRef(PaletteColor(0)), DefaultPaletteColor(0));
        d.CancelClick();
        // Cancel does not apply the swatch change either, so palette entry 0 is still its default.
        QCOMPARE(ColorToRef(PaletteColor(0)), DefaultPaletteColor(0));
    }
};

QTEST_MAIN(TestViewSet)
#include "tst_ViewSet.moc"
