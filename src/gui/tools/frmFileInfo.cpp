/*
 * Shows the header of the active document's record file and lets the user edit the instrument name
 * and each channel's display settings. DoDocChanged copies the TChanInfo of each channel the file
 * returns into FChanInfos. The channel group shows one copy at a time, chosen by FIdx, and
 * SaveChanInfo must run before FIdx moves so that the fields land in the copy they came from. Prev
 * and Next wrap around the list. accept saves the channel shown, writes the unit name and all
 * copies through WriteFileInfo, refreshes the views and closes. A refusal or an exception shows a
 * message and keeps the dialog open with its edits.
 */
#include "frmFileInfo.h"

#include "devices/uDevTree.h"
#include "docs/uAppHost.h"
#include "recdata/uRecFile.h"
#include "shell/uGuiUtils.h"
#include "uToolFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These are the entries of the line-width box. A box index maps to a width through this table in
// SaveChanInfo, and a width maps back to an index in ShowChanInfo.
constexpr int kLineWidths[] = {1, 2, 4, 8};

// "0x" and at least four upper-case hexadecimal digits.
QString HexWord(unsigned aValue) {
    // For example, 26 becomes "1A" and then "0x001A", and 0x12345 keeps all five digits because
    // rightJustified does not cut.
    return QStringLiteral("0x") + QString::number(aValue, 16).toUpper().rightJustified(4, u'0');
}

QString ScaledText(int32_t aValue, uint8_t aPoint) {
    // A range of 1000 reads as the recorder shows it, not as "1,000".
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // FloatingPointShortest prints the fewest digits that read back to the same double, so a value
    // shows as 0.1 rather than 0.10000000000000001.
    return loc.toString(ScaledValue(aValue, aPoint), 'g', QLocale::FloatingPointShortest);
}

// The read-only numbers of a channel, in the order of the dialog's rows.
std::vector<QString> ScaleTexts(const TChanInfo& c) {
    // The order must match kScaleNames and the label texts in RetranslateUi, because all three are
    // matched by index.
    return {ScaledText(c.Low, c.Low_point),
            ScaledText(c.Range, c.Range_point),
            ScaledText(c.AlmL, c.AlmL_point),
            ScaledText(c.AlmH, c.AlmH_point),
            ScaledText(c.AlmLL, c.AlmLL_point),
            ScaledText(c.AlmHH, c.AlmHH_point),
            ScaledText(c.AlmDBandL, c.AlmDBandL_point),
            ScaledText(c.AlmDBandH, c.AlmDBandH_point),
            ScaledText(c.AlmDBandLL, c.AlmDBandLL_point),
            ScaledText(c.AlmDBandHH, c.AlmDBandHH_point)};
}

// These are the object names of the ten scale fields, in the same order as ScaleTexts.
const char* const kScaleNames[] = {"ScaleL",       "ScaleH",      "AlarmL",      "AlarmH",
                                   "AlarmLL",      "AlarmHH",     "AlarmDBandL", "AlarmDBandH",
                                   "AlarmDBandLL", "AlarmDBandHH"};

// What cannot be edited looks it: the window's colour instead of a field's.
void SetEditable(QLineEdit* e, bool aEditable) {
    e->setReadOnly(!aEditable);
    // Starting from the parent's palette each time means a field made editable again gets its
    // normal Base colour back.
    QPalette pal = e->parentWidget()->palette();
    if (!aEditable)
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    e->setPalette(pal);
}

} // namespace

// Creates a label in column aCol and a read-only edit in column aCol + 1 of row aRow. The label
// comes back through aLabel, and the caller makes the edit editable where needed.
QLineEdit* TFileInfo::AddField(QWidget* aBox, QGridLayout* aGrid, int aRow, int aCol,
                               QLabel*& aLabel, const char* aName) {
    aLabel = new QLabel(aBox);
    auto* e = new QLineEdit(aBox);
    e->setObjectName(QLatin1String(aName));
    SetEditable(e, false);
    aGrid->addWidget(aLabel, aRow, aCol);
    aGrid->addWidget(e, aRow, aCol + 1);
    return e;
}

TFileInfo::TFileInfo(QWidget* parent) : TDocForm(parent) {
    setObjectName(QStringLiteral("FileInfo"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));

    FFileBox = new QGroupBox(this);
    auto* fileGrid = new QGridLayout(FFileBox);
    FFileName = AddField(FFileBox, fileGrid, 0, 0, FFileNameLabel, "FileName");
    // The file name is placed again in the grid so that it spans columns 1 to 3 of its row.
    fileGrid->addWidget(FFileName, 0, 1, 1, 3);
    FProduct = AddField(FFileBox, fileGrid, 1, 0, FProductLabel, "ProductName");
    FUnitName = AddField(FFileBox, fileGrid, 1, 2, FUnitNameLabel, "UnitName");
    // The unit name is the only editable field in the file group, and it is limited to 16
    // characters.
    SetEditable(FUnitName, true);
    FUnitName->setMaxLength(16);
    FUnitType = AddField(FFileBox, fileGrid, 2, 0, FUnitTypeLabel, "UnitType");
    FChanCount = AddField(FFileBox, fileGrid, 2, 2, FChanCountLabel, "ChanCount");
    FRecTime = AddField(FFileBox, fileGrid, 3, 0, FRecTimeLabel, "RecordTime");
    FInterval = AddField(FFileBox, fileGrid, 3, 2, FIntervalLabel, "RecordInterval");

    FChanBox = new QGroupBox(this);
    FChanBox->setObjectName(QStringLiteral("ChannelBox"));
    auto* chanGrid = new QGridLayout(FChanBox);
    FTag = AddField(FChanBox, chanGrid, 0, 0, FTagLabel, "TagName");
    SetEditable(FTag, true);
    FTag->setMaxLength(32);
    FUnit = AddField(FChanBox, chanGrid, 1, 0, FUnitLabel, "Unit");
    SetEditable(FUnit, true);
    FUnit->setMaxLength(32);
    FSignal = AddField(FChanBox, chanGrid, 2, 0, FSignalLabel, "Signal");
    FAxisLabel = new QLabel(FChanBox);
    FAxis = new QComboBox(FChanBox);
    FAxis->setObjectName(QStringLiteral("VertAxis"));
    chanGrid->addWidget(FAxisLabel, 3, 0);
    chanGrid->addWidget(FAxis, 3, 1);
    FColorLabel = new QLabel(FChanBox);
    FColor = new QPushButton(FChanBox);
    FColor->setObjectName(QStringLiteral("ColorBox"));
    FColor->setAutoDefault(false);
    chanGrid->addWidget(FColorLabel, 4, 0);
    chanGrid->addWidget(FColor, 4, 1);
    FWidthLabel = new QLabel(FChanBox);
    FWidth = new QComboBox(FChanBox);
    FWidth->setObjectName(QStringLiteral("LineWidth"));
    for (int w : kLineWidths)
        FWidth->addItem(QString::number(w));
    chanGrid->addWidget(FWidthLabel, 5, 0);
    chanGrid->addWidget(FWidth, 5, 1);
    FVisible = new QCheckBox(FChanBox);
    FVisible->setObjectName(QStringLiteral("Visible"));
    chanGrid->addWidget(FVisible, 6, 1);
    // The ten scale fields form two columns of five. For example, i = 7 lands in row 7 % 5 = 2,
    // with its label in column 2 + 2 * 1 = 4 and its edit in column 5.
    for (int i = 0; i < 10; ++i) {
        QLabel* label = nullptr;
        FScales.push_back(
            AddField(FChanBox, chanGrid, i % 5, 2 + 2 * (i / 5), label, kScaleNames[i]));
        FScaleLabels.push_back(label);
    }
    chanGrid->setColumnStretch(1, 2);
    chanGrid->setColumnStretch(3, 1);
    chanGrid->setColumnStretch(5, 1);

    FPrev = new QPushButton(this);
    FPrev->setObjectName(QStringLiteral("PrevChanButton"));
    FPrev->setAutoDefault(false);
    FNext = new QPushButton(this);
    FNext->setObjectName(QStringLiteral("NextChanButton"));
    FNext->setAutoDefault(false);
    FOk = new QPushButton(this);
    FOk->setObjectName(QStringLiteral("OkButton"));
    FOk->setDefault(true);
    FCancel = new QPushButton(this);
    FCancel->setObjectName(QStringLiteral("CancelButton"));
    FCancel->setAutoDefault(false);
    connect(FPrev, &QPushButton::clicked, this, &TFileInfo::PrevChan);
    connect(FNext, &QPushButton::clicked, this, &TFileInfo::NextChan);
    connect(FOk, &QPushButton::clicked, this, &TFileInfo::accept);
    connect(FCancel, &QPushButton::clicked, this, &TFileInfo::reject);
    connect(FColor, &QPushButton::clicked, this,
            [this] { SetChanColor(PickColor(FColorValue, this)); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FPrev);
    buttons->addWidget(FNext);
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FFileBox);
    layout->addWidget(FChanBox);
    layout->addLayout(buttons);
    // The width is fixed at 720 pixels, and the height comes from the layout.
    resize(720, sizeHint().height());
    RetranslateUi();
    DoDocChanged();
}

void TFileInfo::DoDocChanged() {
    // Edits to copies of a previous document are dropped, and the dialog starts again at the first
    // channel.
    FChanInfos.clear();
    FIdx = 0;
    const TRecFile* file = RecDoc();
    FOk->setEnabled(file != nullptr);
    if (!file)
        return;
    // Columns for which GetRecChan returns null are skipped, so FChanInfos can be shorter than
    // ColCount, and copy i then need not be column i.
    for (int c = 0; c < file->ColCount(); ++c)
        if (const TRecChan* ch = file->GetRecChan(c))
            FChanInfos.push_back(ch->Info());
    const TUnitInfo& unit = file->UnitInfo();
    FFileName->setText(file->FileName());
    FProduct->setText(file->ProductName().trimmed());
    FUnitName->setText(file->DeviceName().trimmed());
    FUnitType->setText(HexWord(unit.UnitType));
    FChanCount->setText(QString::number(file->ColCount()));
    FRecTime->setText(file->RecordRange());
    // The interval is shown in seconds, for example 10 becomes "10s".
    FInterval->setText(QStringLiteral("%1s").arg(unit.RecInterval.Get()));
    // Moving the cursor to the start makes long paths and time ranges show their beginning.
    for (QLineEdit* e : {FFileName, FRecTime})
        e->setCursorPosition(0);
    // Retranslating here rebuilds the title from the port and device of the new document.
    RetranslateUi();
    if (!FChanInfos.empty())
        ShowChanInfo(0);
}

void TFileInfo::showEvent(QShowEvent* e) {
    TDocForm::showEvent(e);
    const TRecFile* file = RecDoc();
    // A file with no columns, no rows or no channel copies cannot be edited.
    if (!file || file->ColCount() < 1 || file->RowCount() < 1 || FChanInfos.empty()) {
        // Queued: the dialog's own event loop must be running before it can end.
        QMetaObject::invokeMethod(
            this,
            [this] {
                DocMessageBox(tr("Empty data file!"), mbOK);
                reject();
            },
            Qt::QueuedConnection);
    }
}

void TFileInfo::SetChanColor(const QColor& aColor) {
    FColorValue = aColor;
    FColor->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(aColor.name()));
}

void TFileInfo::ShowChanInfo(int aIdx) {
    if (aIdx < 0 || aIdx >= int(FChanInfos.size()))
        return;
    FIdx = aIdx;
    const TChanInfo& c = FChanInfos[size_t(aIdx)];
    FChanBox->setTitle(tr("Channel %1 info").arg(aIdx + 1));
    FTag->setText(AnsiFieldToStr(c.ChanName, sizeof c.ChanName).trimmed());
    FUnit->setText(AnsiFieldToStr(c.UnitName, sizeof c.UnitName).trimmed());
    FSignal->setText(HexWord(c.SType));
    // Axis values above 4 are shown as Main, index 0.
    FAxis->setCurrentIndex(c.Axis <= 4 ? c.Axis : 0);
    FVisible->setChecked(c.Display != 0);
    SetChanColor(ColorFromRef(c.LineColor));
    // A stored width missing from kLineWidths leaves index -1, so the width box shows no
    // selection.
    int width = -1;
    for (int i = 0; i < 4; ++i)
        if (kLineWidths[i] == c.LineX)
            width = i;
    FWidth->setCurrentIndex(width);
    const std::vector<QString> scales = ScaleTexts(c);
    for (size_t i = 0; i < FScales.size(); ++i)
        FScales[i]->setText(scales[i]);
}

void TFileInfo::SaveChanInfo() {
    if (FIdx < 0 || FIdx >= int(FChanInfos.size()))
        return;
    TChanEdit edit;
    edit.Tag = FTag->text();
    edit.Unit = FUnit->text();
    edit.Color = ColorToRef(FColorValue);
    // No width chosen (a stored width the list lacks) keeps the stored one.
    edit.LineX = FWidth->currentIndex() >= 0 ? kLineWidths[FWidth->currentIndex()] : -1;
    edit.Visible = FVisible->isChecked();
    edit.Axis = FAxis->currentIndex();
    // ApplyChanEdit returns the updated copy, which replaces the one held for this channel.
    FChanInfos[size_t(FIdx)] = ApplyChanEdit(FChanInfos[size_t(FIdx)], edit);
}

void TFileInfo::PrevChan() {
    const int n = int(FChanInfos.size());
    if (n == 0)
        return;
    SaveChanInfo();
    // Adding n keeps the operand non-negative. With 5 channels at FIdx 0, (5 + 0 - 1) % 5 = 4
    // wraps to the last channel.
    ShowChanInfo((n + FIdx - 1) % n);
}

void TFileInfo::NextChan() {
    const int n = int(FChanInfos.size());
    if (n == 0)
        return;
    SaveChanInfo();
    // With 5 channels at FIdx 4, (5 + 4 + 1) % 5 = 0 wraps to the first channel.
    ShowChanInfo((n + FIdx + 1) % n);
}

void TFileInfo::accept() {
    TRecFile* file = RecDoc();
    if (!file || FChanInfos.empty())
        return;
    // Fields of the channel on screen are not yet in its copy until this call.
    SaveChanInfo();
    try {
        WriteFileInfo(*file, FUnitName->text(), FChanInfos);
    } catch (const EEditRefused& e) {
        // The dialog stays open, so the user can correct the refused value.
        DocMessageBox(EditRefusalText(e.Reason()), mbOK);
        return;
    } catch (const std::exception& e) {
        DocMessageBox(QString::fromUtf8(e.what()), mbOK);
        return;
    }
    // Views redraw with the new names, colours and widths before the dialog closes.
    UpdateAllViews();
    TDocForm::accept();
}

void TFileInfo::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TDocForm::changeEvent(e);
}

void TFileInfo::RetranslateUi() {
    QString caption = tr("Set file info");
    // When the device has a parent node, the title reads "<port> <device> Set file info";
    // otherwise it stays plain.
    if (const TRecDocMgr* doc = DocMgr())
        if (const TRecDevice* dev = doc->Device())
            if (const TRecNode* port = dev->Parent())
                caption = QStringLiteral("%1 %2 %3").arg(port->Name(), dev->Name(), caption);
    setWindowTitle(caption);
    FFileBox->setTitle(tr("File info"));
    // FIdx counts from 0, so the title shows FIdx + 1.
    FChanBox->setTitle(tr("Channel %1 info").arg(FIdx + 1));
    FFileNameLabel->setText(tr("File name:"));
    FProductLabel->setText(tr("Product name:"));
    FUnitNameLabel->setText(tr("Unit name:"));
    FUnitTypeLabel->setText(tr("Unit type:"));
    FChanCountLabel->setText(tr("Chan Count:"));
    FRecTimeLabel->setText(tr("Record time:"));
    FIntervalLabel->setText(tr("Record interval:"));
    FTagLabel->setText(tr("Tag name:"));
    FUnitLabel->setText(tr("Unit:"));
    FSignalLabel->setText(tr("Signal:"));
    FAxisLabel->setText(tr("Vert Axis:"));
    FColorLabel->setText(tr("Color:"));
    FWidthLabel->setText(tr("Line width:"));
    FVisible->setText(tr("Visible"));
    // The axis box is rebuilt because its items are translated texts. The chosen index is kept,
    // and -1, as on the first build, becomes 0.
    const int axis = FAxis->currentIndex();
    FAxis->clear();
    FAxis->addItems({tr("Main"), tr("Ruler1"), tr("Ruler2"), tr("Ruler3"), tr("Ruler4")});
    FAxis->setCurrentIndex(axis < 0 ? 0 : axis);
    const QString scaleTexts[] = {tr("Scale L:"),       tr("Scale H:"),       tr("Alarm L:"),
                                  tr("Alarm H:"),       tr("Alarm LL:"),      tr("Alarm HH:"),
                                  tr("Alarm DBand L:"), tr("Alarm DBand H:"), tr("Alarm DBand LL:"),
                                  tr("Alarm DBand HH:")};
    for (size_t i = 0; i < FScaleLabels.size(); ++i)
        FScaleLabels[i]->setText(scaleTexts[i]);
    FPrev->setText(tr("&Prev Chan"));
    FNext->setText(tr("&Next Chan"));
    FOk->setText(tr("&OK"));
    FCancel->setText(tr("&Cancel"));
}
