/*
 * The display settings dialog loads the view section of the application ini file and the shared
 * ruler and line settings (ZybCfg) into its widgets, checks the edits and writes everything back
 * when OK is pressed. Of the kRulerCount rulers and kLineCount lines, the fields show one of each
 * at a time. Picking another number first checks the fields, copies them into the ZybCfg entry of
 * the old number, then loads the new one. OK runs the same check, saves the ini file and ZybCfg,
 * and refreshes all views. Cancel reloads ZybCfg, dropping the ruler and line edits stored there
 * while switching.
 */
#include "frmViewSet.h"

#include "devices/uDevGuiUtils.h"
#include "shell/uRecView.h"
#include "units/uAppUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// LoadSettings finds the stored text in this list; text not in it gives index -1, which leaves the
// combo empty, and SaveSettings then writes an empty string.
const char* const kXAxisItems[] = {"hh:mm",          "hh:mm:ss",          "yy-MM-dd",
                                   "hh:mm yy-MM-dd", "hh:mm:ss yy-MM-dd", "dd/MM/yy",
                                   "hh:mm dd/MM/yy", "hh:mm:ss dd/MM/yy"};

// The index of the chosen entry is stored as TCfgLine.Style; LineToEdit shows entry 0 for a stored
// style past the end of this list.
const char* const kStyleItems[] = {"——————", "-----------", "...........", "_._._._._._",
                                   "_.._.._.._"};

TIniFile& Ini() {
    return AppIni();
}

// The user's locale is tried first so that its group separators are accepted; plain digits are the
// fallback. Surrounding spaces are ignored.
int ParseInt(const QString& aText, bool& aOk) {
    int v = QLocale().toInt(aText.trimmed(), &aOk);
    if (!aOk)
        v = aText.trimmed().toInt(&aOk);
    return v;
}

// A number that parses but lies outside lo..hi.
bool IntOutside(const QLineEdit* aEdit, int aLo, int aHi) {
    bool ok = false;
    const int v = ParseInt(aEdit->text(), ok);
    if (!ok) {
        // A number that is no int (too many digits, a fraction) is out of bounds too;
        // only text that is no number at all falls back.
        bool number = false;
        ParseFloat(aEdit->text(), number);
        return number;
    }
    return v < aLo || v > aHi;
}

// True only for text that parses but is not finite or exceeds kCfgValueLimit in magnitude; text
// that does not parse passes, and the SaveSettings/EditTo* paths then keep a default or the old
// value. aValue receives whatever was parsed.
bool FloatOutside(const QLineEdit* aEdit, double& aValue) {
    bool ok = false;
    aValue = ParseFloat(aEdit->text(), ok);
    return ok && !(std::isfinite(aValue) && std::fabs(aValue) <= kCfgValueLimit);
}

} // namespace

// A fixed 40×18 box whose background is painted from the palette's Window colour, so SetColor only
// has to change that colour.
TColorSwatch::TColorSwatch(QWidget* aParent) : QFrame(aParent) {
    setFrameShape(QFrame::Box);
    setFixedSize(40, 18);
    setAutoFillBackground(true);
    SetColor(0);
}

// Keeps the raw config colour for Color(); the palette gets it converted through BgrToColor.
void TColorSwatch::SetColor(TCfgColor aColor) {
    FColor = aColor;
    QPalette p = palette();
    p.setColor(QPalette::Window, BgrToColor(aColor));
    setPalette(p);
    update();
}

// A click opens the colour picker with the current colour; the swatch changes only when the picker
// returns true.
void TColorSwatch::mouseReleaseEvent(QMouseEvent* e) {
    TColor c = FColor;
    if (DevPickColor(this, c))
        SetColor(c);
    QFrame::mouseReleaseEvent(e);
}

// The shortest text that reads back to the same double, in the user's locale, so ParseFloat gets
// the value back on its first try.
QString FloatText(double aValue) {
    return QLocale().toString(aValue, 'g', QLocale::FloatingPointShortest);
}

// The locale parse runs first and the C locale second, so both the user's decimal separator and a
// point are accepted.
double ParseFloat(const QString& aText, bool& aOk) {
    const QString t = aText.trimmed();
    double v = QLocale().toDouble(t, &aOk);
    if (!aOk)
        v = QLocale::c().toDouble(t, &aOk);
    return v;
}

// Both numbers start at the first ruler and line before LoadSettings fills the fields from them.
TViewSet::TViewSet(QWidget* aParent) : QDialog(aParent) {
    BuildUi();
    FRulerNo = 0;
    FLineNo = 0;
    LoadSettings();
}

void TViewSet::BuildUi() {
    setWindowTitle(tr("Display Setting"));
    auto* main = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    main->addLayout(top);
    auto* gX = new QGroupBox(tr("X axis display mode"), this);
    auto* lX = new QVBoxLayout(gX);
    cbXAxis = new QComboBox(gX);
    for (const char* s : kXAxisItems)
        cbXAxis->addItem(QString::fromLatin1(s));
    lX->addWidget(cbXAxis);
    lX->addStretch();
    top->addWidget(gX);

    auto* gY = new QGroupBox(tr("Y axis display mode"), this);
    auto* lY = new QGridLayout(gY);
    rbPercent = new QRadioButton(tr("percent"), gY);
    rbValue = new QRadioButton(tr("value"), gY);
    auto* grpEU = new QButtonGroup(gY);
    grpEU->addButton(rbPercent);
    grpEU->addButton(rbValue);
    rbFix = new QRadioButton(tr("Fix range"), gY);
    rbAuto = new QRadioButton(tr("Auto range"), gY);
    auto* grpAuto = new QButtonGroup(gY);
    grpAuto->addButton(rbFix);
    grpAuto->addButton(rbAuto);
    edMin = new QLineEdit(gY);
    edMax = new QLineEdit(gY);
    lY->addWidget(rbPercent, 0, 0);
    lY->addWidget(rbValue, 0, 1);
    lY->addWidget(rbFix, 1, 0);
    lY->addWidget(rbAuto, 1, 1);
    lY->addWidget(edMin, 2, 0);
    lY->addWidget(edMax, 2, 1);
    ckBreakGap = new QCheckBox(tr("Breaks as gaps"), gY);
    lY->addWidget(ckBreakGap, 3, 0, 1, 2);
    // rbFix and rbAuto share one button group, so checking either toggles rbFix and updates the
    // range fields.
    connect(rbFix, &QRadioButton::toggled, this, [this] { UpdateRangeEnabled(); });
    top->addWidget(gY);

    auto* gG = new QGroupBox(tr("Grid display"), this);
    auto* lG = new QGridLayout(gG);
    // Grid spin boxes run from lo to 20: "Every" from 1, "Minor" from 0.
    auto spin = [gG](int lo) {
        auto* s = new QSpinBox(gG);
        s->setRange(lo, 20);
        return s;
    };
    spXEvery = spin(1);
    spXMinor = spin(0);
    spYEvery = spin(1);
    spYMinor = spin(0);
    lG->addWidget(new QLabel(tr("Every"), gG), 0, 1);
    lG->addWidget(new QLabel(tr("Minor"), gG), 0, 2);
    lG->addWidget(new QLabel(QStringLiteral("X"), gG), 1, 0);
    lG->addWidget(spXEvery, 1, 1);
    lG->addWidget(spXMinor, 1, 2);
    lG->addWidget(new QLabel(QStringLiteral("Y"), gG), 2, 0);
    lG->addWidget(spYEvery, 2, 1);
    lG->addWidget(spYMinor, 2, 2);
    swGrid = new TColorSwatch(gG);
    ckGridVisible = new QCheckBox(tr("Visible"), gG);
    swBack = new TColorSwatch(gG);
    lG->addWidget(new QLabel(tr("Color:"), gG), 3, 0);
    lG->addWidget(swGrid, 3, 1);
    lG->addWidget(ckGridVisible, 3, 2);
    lG->addWidget(new QLabel(tr("Background color:"), gG), 4, 0, 1, 2);
    lG->addWidget(swBack, 4, 2);
    top->addWidget(gG);

    tabs = new QTabWidget(this);
    main->addWidget(tabs);
    auto* pRuler = new QWidget(tabs);
    auto* lR = new QHBoxLayout(pRuler);
    auto* gRuler = new QGroupBox(pRuler);
    auto* fR = new QFormLayout(gRuler);
    cbRulerNo = new QComboBox(gRuler);
    for (int i = 1; i <= kRulerCount; ++i)
        cbRulerNo->addItem(QString::number(i));
    fR->addRow(tr("No."), cbRulerNo);
    ckEnable = new QCheckBox(tr("Enable"), gRuler);
    ckRight = new QCheckBox(tr("Right"), gRuler);
    fR->addRow(ckEnable, ckRight);
    edRulerMin = new QLineEdit(gRuler);
    edRulerMax = new QLineEdit(gRuler);
    fR->addRow(tr("Range Min."), edRulerMin);
    fR->addRow(tr("Range Max."), edRulerMax);
    ckInvert = new QCheckBox(tr("Invert"), gRuler);
    ckAutoScale = new QCheckBox(tr("Auto Scale"), gRuler);
    fR->addRow(ckInvert, ckAutoScale);
    edScaleNum = new QLineEdit(gRuler);
    edWidth = new QLineEdit(gRuler);
    // The bounds stand beside the fields, so that nobody learns them from an error.
    lScaleBounds = new QLabel(gRuler);
    lWidthBounds = new QLabel(gRuler);
    // The edit is capped at 70 pixels with its bounds label beside it, so that both share one form
    // row.
    auto boxed = [gRuler](QLineEdit* aEdit, QLabel* aBounds) {
        auto* w = new QWidget(gRuler);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        aEdit->setMaximumWidth(70);
        h->addWidget(aEdit);
        h->addWidget(aBounds);
        h->addStretch();
        return w;
    };
    fR->addRow(QString(), boxed(edScaleNum, lScaleBounds));
    fR->addRow(tr("Width"), boxed(edWidth, lWidthBounds));
    // With Auto Scale on, the division count is greyed out and FieldProblem skips its bounds
    // check.
    connect(ckAutoScale, &QCheckBox::toggled, edScaleNum, &QWidget::setDisabled);
    // The validators only restrain typing; text put in by RulerToEdit or left half-typed is
    // checked again by FieldProblem.
    edScaleNum->setValidator(new QIntValidator(kRulerScaleMin, kRulerScaleMax, edScaleNum));
    edWidth->setValidator(new QIntValidator(kRulerWidthMin, kRulerWidthMax, edWidth));
    lScaleBounds->setText(tr("divisions, %1 to %2").arg(kRulerScaleMin).arg(kRulerScaleMax));
    lWidthBounds->setText(tr("pixels, %1 to %2").arg(kRulerWidthMin).arg(kRulerWidthMax));
    lR->addWidget(gRuler);
    auto* gLine = new QGroupBox(pRuler);
    auto* fL = new QFormLayout(gLine);
    cbLineNo = new QComboBox(gLine);
    for (int i = 1; i <= kLineCount; ++i)
        cbLineNo->addItem(QString::number(i));
    fL->addRow(tr("No."), cbLineNo);
    ckLineVisible = new QCheckBox(tr("Visible"), gLine);
    fL->addRow(ckLineVisible);
    edLineValue = new QLineEdit(gLine);
    fL->addRow(tr("Value"), edLineValue);
    cbStyle = new QComboBox(gLine);
    for (const char* s : kStyleItems)
        cbStyle->addItem(QString::fromUtf8(s));
    fL->addRow(tr("Style"), cbStyle);
    swLineColor = new TColorSwatch(gLine);
    fL->addRow(tr("Color"), swLineColor);
    lR->addWidget(gLine);
    tabs->addTab(pRuler, tr("Auxiliary Ruler/Line"));
    // These are connected only after the combos are filled, so adding their items does not run
    // RulerNoChanged or LineNoChanged.
    connect(cbRulerNo, &QComboBox::currentIndexChanged, this, [this](int i) { RulerNoChanged(i); });
    connect(cbLineNo, &QComboBox::currentIndexChanged, this, [this](int i) { LineNoChanged(i); });

    auto* pColor = new QWidget(tabs);
    auto* lC = new QVBoxLayout(pColor);
    lC->addWidget(new QLabel(tr("Channels cycle using the 12 colors below."), pColor));
    auto* grid = new QGridLayout;
    lC->addLayout(grid);
    // Four colours per row, each as a label and swatch pair: for i = 5 the row is 1, the label
    // sits in column 2 and the swatch in column 3.
    for (int i = 0; i < kCfgPaletteSize; ++i) {
        swPalette[size_t(i)] = new TColorSwatch(pColor);
        grid->addWidget(new QLabel(tr("Color %1:").arg(i + 1), pColor), i / 4, (i % 4) * 2);
        grid->addWidget(swPalette[size_t(i)], i / 4, (i % 4) * 2 + 1);
    }
    tabs->addTab(pColor, tr("Default Color"));

    auto* buttons = new QHBoxLayout;
    main->addLayout(buttons);
    btDefault = new QPushButton(tr("Default"), this);
    btOk = new QPushButton(tr("OK"), this);
    btCancel = new QPushButton(tr("Cancel"), this);
    btOk->setDefault(true);
    buttons->addWidget(btDefault);
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    connect(btDefault, &QPushButton::clicked, this, [this] { SetDefaults(); });
    connect(btOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    // The dialog takes its layout's size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The editable fields get object names so that they can be found by name.
    const std::pair<QLineEdit*, const char*> names[] = {{edMin, "edMin"},
                                                        {edMax, "edMax"},
                                                        {edRulerMin, "edRulerMin"},
                                                        {edRulerMax, "edRulerMax"},
                                                        {edScaleNum, "edScaleNum"},
                                                        {edWidth, "edWidth"},
                                                        {edLineValue, "edLineValue"}};
    for (const auto& [edit, name] : names)
        edit->setObjectName(QLatin1String(name));
}

// The minimum and maximum can be edited only for a fixed range.
void TViewSet::UpdateRangeEnabled() {
    edMin->setEnabled(rbFix->isChecked());
    edMax->setEnabled(rbFix->isChecked());
}

// Reads the stored value straight from the ini file, defaulting to false, not from the check box
// of an open dialog.
bool TViewSet::BreakGaps() {
    return Ini().ReadBool(ViewSetSection(), QStringLiteral("BreakGap"), false);
}

// The defaults here match those of SetDefaults and the fallbacks of SaveSettings.
void TViewSet::LoadSettings() {
    const QString s = ViewSetSection();
    TIniFile& ini = Ini();
    cbXAxis->setCurrentIndex(
        cbXAxis->findText(ini.ReadString(s, QStringLiteral("X_Axis"), QStringLiteral("hh:mm:ss"))));
    // A missing key reads as the views read it: curves in engineering units.
    (ini.ReadBool(s, QStringLiteral("Y_EU"), true) ? rbValue : rbPercent)->setChecked(true);
    (ini.ReadBool(s, QStringLiteral("Y_Auto"), true) ? rbAuto : rbFix)->setChecked(true);
    // Called directly because setChecked emits toggled only when the state changes.
    UpdateRangeEnabled();
    edMin->setText(FloatText(ini.ReadFloat(s, QStringLiteral("Y_Min"), 0.0)));
    edMax->setText(FloatText(ini.ReadFloat(s, QStringLiteral("Y_Max"), 100.0)));
    spXEvery->setValue(ini.ReadInteger(s, QStringLiteral("X_Grid_Every"), 1));
    spXMinor->setValue(ini.ReadInteger(s, QStringLiteral("X_Grid_Minor"), 0));
    spYEvery->setValue(ini.ReadInteger(s, QStringLiteral("Y_Grid_Every"), 1));
    spYMinor->setValue(ini.ReadInteger(s, QStringLiteral("Y_Grid_Minor"), 0));
    swGrid->SetColor(TCfgColor(ini.ReadInteger(s, QStringLiteral("GridColor"), 0x008000)));
    ckGridVisible->setChecked(ini.ReadBool(s, QStringLiteral("GridVisible"), true));
    swBack->SetColor(TCfgColor(ini.ReadInteger(s, QStringLiteral("BackColor"), 0)));
    ckBreakGap->setChecked(BreakGaps());
    // The palette in use is written even when the dialog is then cancelled.
    std::array<TCfgColor, kCfgPaletteSize> colors{};
    for (int i = 0; i < kCfgPaletteSize; ++i)
        colors[size_t(i)] = ColorToRef(PaletteColor(i));
    // WritePalette stores the palette now in use, and ColorToShape shows it in the swatches.
    WritePalette(colors);
    ColorToShape(colors);
    {
        // Signals are blocked so that resetting the combos does not run the number-change
        // handlers, which would check the fields and copy them into a ruler or line.
        const QSignalBlocker b1(cbRulerNo), b2(cbLineNo);
        cbRulerNo->setCurrentIndex(0);
        cbLineNo->setCurrentIndex(0);
    }
    FRulerNo = 0;
    FLineNo = 0;
    RulerToEdit(ZybCfg().Rulers[0]);
    LineToEdit(ZybCfg().Lines[0]);
}

void TViewSet::SaveSettings() {
    const QString s = ViewSetSection();
    TIniFile& ini = Ini();
    // An empty combo writes an empty string, which LoadSettings can then not find in the list.
    ini.WriteString(s, QStringLiteral("X_Axis"),
                    cbXAxis->currentIndex() >= 0 ? cbXAxis->currentText() : QString());
    ini.WriteBool(s, QStringLiteral("Y_EU"), rbValue->isChecked());
    ini.WriteBool(s, QStringLiteral("Y_Auto"), rbAuto->isChecked());
    bool ok = false;
    double v = ParseFloat(edMin->text(), ok);
    // Unparsable limits are written as the load defaults, 0 and 100.
    ini.WriteFloat(s, QStringLiteral("Y_Min"), ok ? v : 0.0);
    v = ParseFloat(edMax->text(), ok);
    ini.WriteFloat(s, QStringLiteral("Y_Max"), ok ? v : 100.0);
    ini.WriteInteger(s, QStringLiteral("X_Grid_Every"), spXEvery->value());
    ini.WriteInteger(s, QStringLiteral("X_Grid_Minor"), spXMinor->value());
    ini.WriteInteger(s, QStringLiteral("Y_Grid_Every"), spYEvery->value());
    ini.WriteInteger(s, QStringLiteral("Y_Grid_Minor"), spYMinor->value());
    ini.WriteInteger(s, QStringLiteral("GridColor"), int(swGrid->Color()));
    ini.WriteBool(s, QStringLiteral("GridVisible"), ckGridVisible->isChecked());
    ini.WriteInteger(s, QStringLiteral("BackColor"), int(swBack->Color()));
    ini.WriteBool(s, QStringLiteral("BreakGap"), ckBreakGap->isChecked());
    const auto colors = ShapeToColor();
    // The palette in memory is updated as well as written, so views can use it without rereading
    // the file.
    for (int i = 0; i < kCfgPaletteSize; ++i)
        SetPaletteColor(i, ColorFromRef(colors[size_t(i)]));
    WritePalette(colors);
    // Only the ruler and line now shown are copied here; the others were copied when the user
    // switched away from them. ZybCfg is then saved as a whole.
    EditToRuler(ZybCfg().Rulers[size_t(FRulerNo)]);
    EditToLine(ZybCfg().Lines[size_t(FLineNo)]);
    ZybCfg().Save();
}

void TViewSet::RulerToEdit(const TCfgRuler& r) {
    ckEnable->setChecked(r.Enable);
    ckRight->setChecked(r.LocRight);
    ckInvert->setChecked(r.Invert);
    ckAutoScale->setChecked(r.AutoScale);
    // "%g" writes C-locale text, which ParseFloat reads back through its C-locale fallback.
    edRulerMin->setText(QString::asprintf("%g", r.Min));
    edRulerMax->setText(QString::asprintf("%g", r.Max));
    edScaleNum->setText(QString::number(r.ScaleNum));
    edWidth->setText(QString::number(r.Width));
}

// Check boxes are always copied; each numeric field is copied only when it parses, so an empty
// width field keeps the ruler's old width. There is no range check here; callers run FieldProblem
// first.
void TViewSet::EditToRuler(TCfgRuler& r) const {
    r.Enable = ckEnable->isChecked();
    r.LocRight = ckRight->isChecked();
    r.Invert = ckInvert->isChecked();
    r.AutoScale = ckAutoScale->isChecked();
    bool ok = false;
    double d = ParseFloat(edRulerMin->text(), ok);
    if (ok)
        r.Min = d;
    d = ParseFloat(edRulerMax->text(), ok);
    if (ok)
        r.Max = d;
    int i = ParseInt(edScaleNum->text(), ok);
    if (ok)
        r.ScaleNum = i;
    i = ParseInt(edWidth->text(), ok);
    if (ok)
        r.Width = i;
}

void TViewSet::LineToEdit(const TCfgLine& l) {
    ckLineVisible->setChecked(l.Visible);
    edLineValue->setText(FloatText(l.Value));
    // A stored style index past the end of the combo shows as the first style.
    cbStyle->setCurrentIndex(l.Style < cbStyle->count() ? l.Style : 0);
    swLineColor->SetColor(l.Color);
}

void TViewSet::EditToLine(TCfgLine& l) const {
    l.Visible = ckLineVisible->isChecked();
    bool ok = false;
    const double v = ParseFloat(edLineValue->text(), ok);
    if (ok)
        l.Value = v;
    // An empty combo (index -1) stores style 0.
    l.Style = uint8_t(std::max(cbStyle->currentIndex(), 0));
    l.Color = swLineColor->Color();
}

void TViewSet::ColorToShape(const std::array<TCfgColor, kCfgPaletteSize>& aColors) {
    for (int i = 0; i < kCfgPaletteSize; ++i)
        swPalette[size_t(i)]->SetColor(aColors[size_t(i)]);
}

std::array<TCfgColor, kCfgPaletteSize> TViewSet::ShapeToColor() const {
    std::array<TCfgColor, kCfgPaletteSize> c{};
    for (int i = 0; i < kCfgPaletteSize; ++i)
        c[size_t(i)] = swPalette[size_t(i)]->Color();
    return c;
}

// Nothing happens for the same number or one out of range. When the fields fail the check, the
// combo snaps back with signals blocked, so this handler is not reentered and the edits stay on
// screen. Otherwise the edits go into the old ruler's ZybCfg entry before the new one is shown.
void TViewSet::RulerNoChanged(int aIdx) {
    if (aIdx == FRulerNo || aIdx < 0 || aIdx >= kRulerCount)
        return;
    if (ReportProblem()) {
        const QSignalBlocker b(cbRulerNo);
        cbRulerNo->setCurrentIndex(FRulerNo);
        return;
    }
    EditToRuler(ZybCfg().Rulers[size_t(FRulerNo)]);
    FRulerNo = aIdx;
    RulerToEdit(ZybCfg().Rulers[size_t(FRulerNo)]);
}

// Same steps as RulerNoChanged, for the reference lines.
void TViewSet::LineNoChanged(int aIdx) {
    if (aIdx == FLineNo || aIdx < 0 || aIdx >= kLineCount)
        return;
    if (ReportProblem()) {
        const QSignalBlocker b(cbLineNo);
        cbLineNo->setCurrentIndex(FLineNo);
        return;
    }
    EditToLine(ZybCfg().Lines[size_t(FLineNo)]);
    FLineNo = aIdx;
    LineToEdit(ZybCfg().Lines[size_t(FLineNo)]);
}

// Only the widgets change here, and nothing reaches the ini file until OK. DefaultLines, however,
// changes ZybCfg in memory, and only CancelClick reloads it.
void TViewSet::SetDefaults() {
    cbXAxis->setCurrentIndex(cbXAxis->findText(QStringLiteral("hh:mm:ss")));
    rbValue->setChecked(true);
    rbAuto->setChecked(true);
    UpdateRangeEnabled();
    edMin->setText(QStringLiteral("0"));
    edMax->setText(QStringLiteral("100"));
    spXEvery->setValue(1);
    spXMinor->setValue(0);
    spYEvery->setValue(1);
    spYMinor->setValue(0);
    swGrid->SetColor(0x008000);
    ckGridVisible->setChecked(true);
    swBack->SetColor(0);
    ckBreakGap->setChecked(false);
    std::array<TCfgColor, kCfgPaletteSize> def{};
    for (int i = 0; i < kCfgPaletteSize; ++i)
        def[size_t(i)] = DefaultPaletteColor(i);
    ColorToShape(def);
    ZybCfg().DefaultLines();
}

// The checks run in a fixed order and the first failing field is returned with its message; null
// means every check passed. All fields are checked, so a bad Y limit also blocks switching rulers
// or lines.
QWidget* TViewSet::FieldProblem(QString& aMessage) const {
    double v = 0;
    const QString limit = QLocale().toString(qlonglong(kCfgValueLimit));
    for (QLineEdit* e : {edMin, edMax, edRulerMin, edRulerMax, edLineValue}) {
        if (!FloatOutside(e, v))
            continue;
        aMessage = tr("Enter a number between -%1 and %1.").arg(limit);
        return e;
    }
    bool okMin = false;
    bool okMax = false;
    const double lo = ParseFloat(edMin->text(), okMin);
    const double hi = ParseFloat(edMax->text(), okMax);
    // Unparsable ends count as the defaults 0 and 100: a minimum of "abc" with a maximum of "50"
    // passes (0 < 50), but with "-5" it fails.
    if (rbFix->isChecked() && (okMin ? lo : 0.0) >= (okMax ? hi : 100.0)) {
        aMessage = tr("The fixed range needs a minimum below its maximum.");
        return edMax;
    }
    const double rlo = ParseFloat(edRulerMin->text(), okMin);
    const double rhi = ParseFloat(edRulerMax->text(), okMax);
    // Only equal ends are refused, and only when both ends parse; reversed ends are accepted.
    if (okMin && okMax && rlo == rhi) {
        aMessage = tr("A ruler's range needs two different ends.");
        return edRulerMax;
    }
    if (!ckAutoScale->isChecked() && IntOutside(edScaleNum, kRulerScaleMin, kRulerScaleMax)) {
        aMessage =
            tr("A ruler has %1 to %2 scale divisions.").arg(kRulerScaleMin).arg(kRulerScaleMax);
        return edScaleNum;
    }
    if (IntOutside(edWidth, kRulerWidthMin, kRulerWidthMax)) {
        aMessage = tr("A ruler is %1 to %2 pixels wide.").arg(kRulerWidthMin).arg(kRulerWidthMax);
        return edWidth;
    }
    return nullptr;
}

// Returns true when a problem was shown. The tab holding the field is brought forward, and the
// field gets the focus with its text selected so that it can be retyped at once.
bool TViewSet::ReportProblem() {
    QString message;
    QWidget* field = FieldProblem(message);
    if (!field)
        return false;
    // The ruler and line fields are on the first page.
    if (field != edMin && field != edMax)
        tabs->setCurrentIndex(0);
    QMessageBox::warning(this, windowTitle(), message);
    field->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->selectAll();
    return true;
}

// Nothing is saved or closed while any field fails the check.
void TViewSet::OkClick() {
    if (ReportProblem())
        return;
    SaveSettings();
    UpdateAllViews();
    accept();
}

// Reloading ZybCfg drops the ruler and line edits that switching or Default stored in memory. The
// palette written by LoadSettings stays written.
void TViewSet::CancelClick() {
    reject();
    ZybCfg().Load();
}
