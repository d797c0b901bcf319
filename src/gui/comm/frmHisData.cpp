/*
 * Shows a dialog that lists a recorder's history files and downloads the ones the user marks.
 * SetDevice puts the device in history mode and makes this window its progress sink. The device's
 * notices come in through PostProgress as posted events and are handled in HandleProgress on this
 * window's thread. FFiles is the model: ShowFileList copies it from the device, check and range
 * edits change it, and ShowLine redraws one row from it. Download hands FFiles back to the device
 * and goes file by file: DownloadNextFile starts one file, kFileFinished asks for the next, and
 * the end of the list or zeHisEnd clears FDownloading. FFilling is set while code fills widgets,
 * so their change signals are not taken as user edits.
 */
#include "frmHisData.h"

#include "comm/uMbLinker.h"
#include "comm/uZybDevice.h"
#include "recdata/uRecTypes.h"
#include "shell/frmRecMgrMain.h"
#include "shell/uGuiUtils.h"
#include "shell/uRecView.h"
#include "uHisList.h"
#include "units/uAppUtils.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A recorder's notice, as it travels to the main thread.
constexpr QEvent::Type evHisProgress = QEvent::Type(QEvent::User + 11);

// The text is held by value, so the event still has it after the caller's string is gone.
class THisProgressEvent : public QEvent {
public:
    THisProgressEvent(int aMsg, int aVal, const QString& aText)
        : QEvent(evHisProgress), Msg(aMsg), Val(aVal), Text(aText) {}
    int Msg;
    int Val;
    QString Text;
};

const QString kIdent = QStringLiteral("THisData");

// Notices of the recorder beyond the progress bar's: its file list has arrived, a file
// is complete (the download's end is zeHisEnd).
constexpr int kListReceived = 4;
constexpr int kFileFinished = 72;

// Auto-default is off, so no button becomes the dialog's default and Enter in a field never
// presses one.
QPushButton* NewButton(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

THisData::THisData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HisData"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));

    lvFiles = new QTreeWidget(this);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setColumnCount(hcCount);
    lvFiles->setRootIsDecorated(false);
    lvFiles->setUniformRowHeights(true);
    lvFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFiles->setAllColumnsShowFocus(true);
    lvFiles->setMinimumSize(760, 200);
    lvFiles->header()->setStretchLastSection(true);
    lvFiles->header()->setSectionsMovable(false);

    gbRange = new QGroupBox(this);
    gbRange->setObjectName(QStringLiteral("gbRange"));
    lStartRead = new QLabel(gbRange);
    lEndRead = new QLabel(gbRange);
    dtStartDate = NewDateField(gbRange, "dtStartDate");
    dtStartTime = NewTimeField(gbRange, "dtStartTime");
    dtEndDate = NewDateField(gbRange, "dtEndDate");
    dtEndTime = NewTimeField(gbRange, "dtEndTime");
    btnToBegin = NewButton(gbRange, "btnToBegin");
    btnToBegin->setText(QStringLiteral("|<-"));
    btnToEnd = NewButton(gbRange, "btnToEnd");
    btnToEnd->setText(QStringLiteral("->|"));
    // The width is the text's width plus 24 pixels for the frame, so the arrow buttons stay narrow
    // in the grid.
    for (QPushButton* b : {btnToBegin, btnToEnd})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    auto* range = new QGridLayout(gbRange);
    range->addWidget(lStartRead, 0, 0);
    range->addWidget(dtStartDate, 0, 1);
    range->addWidget(dtStartTime, 0, 2);
    range->addWidget(btnToBegin, 0, 3);
    range->addWidget(lEndRead, 1, 0);
    range->addWidget(dtEndDate, 1, 1);
    range->addWidget(dtEndTime, 1, 2);
    range->addWidget(btnToEnd, 1, 3);
    range->setColumnStretch(4, 1);

    lSaveDir = new QLabel(this);
    edSaveDir = new QLineEdit(this);
    edSaveDir->setObjectName(QStringLiteral("edSaveDir"));
    // The folder changes only through the browse button, which goes through SetSaveDir and so also
    // stores it in the settings.
    edSaveDir->setReadOnly(true);
    btnBrowse = NewButton(this, "btnBrowse");
    btnBrowse->setText(QStringLiteral("..."));
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(btnBrowse->text()) + 24);
    lSaveDir->setBuddy(btnBrowse);

    lHint = new QLabel(this);
    lHint->setObjectName(QStringLiteral("lHint"));
    // Plain text, so error and device texts are never read as rich text.
    lHint->setTextFormat(Qt::PlainText);
    lHint->setMinimumWidth(400);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    // This is only the starting range; notice 0 later sets the maximum.
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);

    btnUpdate = NewButton(this, "btnUpdate");
    btnSelectAll = NewButton(this, "btnSelectAll");
    btnRename = NewButton(this, "btnRename");
    btnDownload = NewButton(this, "btnDownload");
    btnClose = NewButton(this, "btnClose");

    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(lSaveDir);
    saveRow->addWidget(edSaveDir, 1);
    saveRow->addWidget(btnBrowse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnRename);
    buttons->addWidget(btnDownload);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvFiles, 1);
    layout->addWidget(gbRange);
    layout->addLayout(saveRow);
    layout->addWidget(lHint);
    layout->addWidget(pbProgress);
    layout->addLayout(buttons);

    connect(btnUpdate, &QPushButton::clicked, this, &THisData::Update);
    connect(btnSelectAll, &QPushButton::clicked, this, &THisData::SelectAll);
    connect(btnRename, &QPushButton::clicked, this, &THisData::Rename);
    connect(btnDownload, &QPushButton::clicked, this, &THisData::Download);
    connect(btnClose, &QPushButton::clicked, this, &THisData::CloseByButton);
    connect(btnBrowse, &QPushButton::clicked, this, &THisData::BrowseSaveDir);
    connect(lvFiles, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* aItem, int) {
        ToggleChecked(lvFiles->indexOfTopLevelItem(aItem));
    });
    // A click on the check box itself marks the entry as a double-click does.
    connect(lvFiles, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* aItem, int aColumn) {
        const int i = lvFiles->indexOfTopLevelItem(aItem);
        // Only user clicks get through. Rows filled by code are skipped through FFilling, changes
        // in other columns are ignored, and itemChanged also fires for text updates, so only a
        // real change of the check state updates FFiles.
        if (FFilling || aColumn != hcIndex || i < 0 || size_t(i) >= FFiles.size())
            return;
        const bool checked = aItem->checkState(hcIndex) == Qt::Checked;
        if (checked != FFiles[size_t(i)].Checked) {
            FFiles[size_t(i)].Checked = checked;
            SetButtons();
        }
    });
    connect(lvFiles, &QTreeWidget::itemSelectionChanged, this, &THisData::SelectionChanged);
    // The casts give the brace list a single element type; without them the date and time pointers
    // cannot share one initializer list.
    for (QDateTimeEdit* e :
         {static_cast<QDateTimeEdit*>(dtStartDate), static_cast<QDateTimeEdit*>(dtStartTime)})
        connect(e, &QDateTimeEdit::dateTimeChanged, this, [this] { RangeEdited(true); });
    for (QDateTimeEdit* e :
         {static_cast<QDateTimeEdit*>(dtEndDate), static_cast<QDateTimeEdit*>(dtEndTime)})
        connect(e, &QDateTimeEdit::dateTimeChanged, this, [this] { RangeEdited(false); });
    connect(btnToBegin, &QPushButton::clicked, this, [this] {
        const int i = SelectedIndex();
        if (i < 0)
            return;
        // Resets the selected file's read start to the file's own start. ShowRange sets FFilling,
        // so moving the pickers does not loop back into RangeEdited.
        FFiles[size_t(i)].ReadBegin = FFiles[size_t(i)].FileBegin;
        ShowLine(i);
        ShowRange();
    });
    connect(btnToEnd, &QPushButton::clicked, this, [this] {
        const int i = SelectedIndex();
        if (i < 0)
            return;
        FFiles[size_t(i)].ReadEnd = FFiles[size_t(i)].FileEnd;
        ShowLine(i);
        ShowRange();
    });

    // The folder is stored with '/' and shown with native separators; SaveDir converts back.
    edSaveDir->setText(QDir::toNativeSeparators(ReadHisDir()));
    // Texts first, then button states with an empty list, then the range box, which stays disabled
    // without a selection.
    RetranslateUi();
    SetButtons();
    SelectionChanged();
}

THisData::~THisData() {
    if (FDevice) {
        // The recorder's last notices go to the window it had before; what is still on
        // its way here goes with this window.
        FDevice->SetProgress(FOldProgress);
        FDevice->SetActive(false);
        if (TModbusLinker* port = FDevice->Linker(); port && port->Active())
            port->SetActive(false);
        FDevice->SetHistMode(false);
        AppHost()->UpdateActions();
    }
    // Drops notices already queued for this window.
    QCoreApplication::removePostedEvents(this, evHisProgress);
}

// A null device only clears the pointer. Otherwise the old progress sink is kept for the
// destructor. A port that fails to open is logged and shown, but the window stays, and Update
// tries to open it again.
void THisData::SetDevice(TZybDevice* aDevice) {
    FDevice = aDevice;
    if (!FDevice)
        return;
    FDevice->ResetStates();
    FDevice->SetHistMode(true);
    FOldProgress = FDevice->Progress();
    FDevice->SetProgress(this);
    TModbusLinker* port = FDevice->Linker();
    if (!port)
        return;
    try {
        port->SetActive(true);
    } catch (const std::exception& e) {
        const QString reason = QString::fromUtf8(e.what());
        WriteAppLog(0x6901, kIdent, lkError, reason);
        lHint->setText(reason);
        AppMessageBox(reason, mbOK | mbIconError);
    }
    AppHost()->UpdateActions();
}

void THisData::PostProgress(int aMsg, int aVal, const QString& aText) {
    QCoreApplication::postEvent(this, new THisProgressEvent(aMsg, aVal, aText));
}

void THisData::HandleProgress(int aMsg, int aVal, const QString& aText) {
    switch (aMsg) {
    case 0:
        // The floor of 1 keeps the minimum and maximum from both being 0, which QProgressBar shows
        // as a busy bar.
        pbProgress->setMaximum(std::max(aVal, 1));
        break;
    case 1:
        // The value is clamped, so a count past the announced total leaves the bar full instead of
        // being ignored.
        pbProgress->setValue(std::clamp(aVal, pbProgress->minimum(), pbProgress->maximum()));
        break;
    case 2:
        lHint->setText(aText);
        break;
    case 3:
        // Value 1 shows the window if it is hidden; any other value closes a visible window as
        // accepted.
        if (aVal == 1) {
            if (!isVisible())
                ShowCentred();
        } else if (isVisible()) {
            done(QDialog::Accepted);
        }
        break;
    case kListReceived:
        ShowFileList();
        break;
    case kFileFinished:
        DownloadNextFile();
        break;
    case zeHisEnd:
        WriteAppLog(0x6902, kIdent, lkInfo, QStringLiteral("comm is end"));
        DownloadEnded();
        break;
    default:
        break;
    }
}

bool THisData::event(QEvent* e) {
    if (e->type() == evHisProgress) {
        const auto* p = static_cast<THisProgressEvent*>(e);
        HandleProgress(p->Msg, p->Val, p->Text);
        // Returning true keeps QDialog from handling the event as well.
        return true;
    }
    return QDialog::event(e);
}

void THisData::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The request waits one event-loop turn, until the window has finished showing.
    if (!FShownOnce) {
        FShownOnce = true;
        // The list is asked for once the window is up, so its answer has a place to go.
        QTimer::singleShot(0, this, &THisData::Update);
    }
}

// Application-modal and centred on the main form's frame; raise and activateWindow bring it to the
// front.
void THisData::ShowCentred() {
    setWindowModality(Qt::ApplicationModal);
    adjustSize();
    if (QWidget* main = MainForm())
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------- the list

void THisData::Update() {
    // Does nothing while a download runs. A closed port is opened first, and on failure the reason
    // is shown and no request is sent. Without a port the request goes out as it is.
    if (!FDevice || FDownloading)
        return;
    TModbusLinker* port = FDevice->Linker();
    if (port && !port->Active()) {
        try {
            port->SetActive(true);
        } catch (const std::exception& e) {
            const QString reason = QString::fromUtf8(e.what());
            lHint->setText(reason);
            AppMessageBox(reason, mbOK | mbIconError);
            return;
        }
    }
    FDevice->RequestFileList();
}

void THisData::ShowFileList() {
    if (!FDevice)
        return;
    FFiles = FDevice->Files();
    FFilling = true;
    // Clearing drops the selection, so the SelectionChanged below disables the range box until a
    // row is picked.
    lvFiles->clear();
    for (size_t i = 0; i < FFiles.size(); ++i) {
        auto* item = new QTreeWidgetItem(lvFiles, HisLineTexts(FFiles[i], int(i)));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(hcIndex, FFiles[i].Checked ? Qt::Checked : Qt::Unchecked);
    }
    FFilling = false;
    // The last column stretches to the width left over, so only the others are sized to their
    // contents.
    for (int c = 0; c < hcCount - 1; ++c)
        lvFiles->resizeColumnToContents(c);
    // The request's hint would otherwise still say the list is being read.
    lHint->setText(tr("History files found: %1").arg(FFiles.size()));
    SetButtons();
    SelectionChanged();
}

void THisData::ShowLine(int aIndex) {
    QTreeWidgetItem* item = lvFiles->topLevelItem(aIndex);
    // Both the tree row and the FFiles entry must exist before the row is rewritten.
    if (!item || aIndex < 0 || size_t(aIndex) >= FFiles.size())
        return;
    FFilling = true;
    const QStringList texts = HisLineTexts(FFiles[size_t(aIndex)], aIndex);
    for (int c = 0; c < hcCount; ++c)
        item->setText(c, texts[c]);
    item->setCheckState(hcIndex, FFiles[size_t(aIndex)].Checked ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
}

void THisData::ToggleChecked(int aIndex) {
    // Marks stay fixed during a download because the device already holds its copy of the list.
    if (FDownloading || aIndex < 0 || size_t(aIndex) >= FFiles.size())
        return;
    FFiles[size_t(aIndex)].Checked = !FFiles[size_t(aIndex)].Checked;
    ShowLine(aIndex);
    SetButtons();
}

void THisData::SelectAll() {
    if (FDownloading)
        return;
    for (size_t i = 0; i < FFiles.size(); ++i) {
        FFiles[i].Checked = true;
        ShowLine(int(i));
    }
    SetButtons();
}

int THisData::SelectedIndex() const {
    const QList<QTreeWidgetItem*> sel = lvFiles->selectedItems();
    if (sel.isEmpty())
        return -1;
    const int i = lvFiles->indexOfTopLevelItem(sel.first());
    // Returns -1 when nothing is selected or the row has no entry in FFiles, so callers can index
    // FFiles after a single test.
    return i >= 0 && size_t(i) < FFiles.size() ? i : -1;
}

void THisData::SelectionChanged() {
    gbRange->setEnabled(SelectedIndex() >= 0 && !FDownloading);
    ShowRange();
}

void THisData::ShowRange() {
    const int i = SelectedIndex();
    // Without a selection the pickers keep their last values.
    if (i < 0)
        return;
    const TDevFileInfo& f = FFiles[size_t(i)];
    FFilling = true;
    dtStartDate->setDate(f.ReadBegin.date());
    dtStartTime->setTime(f.ReadBegin.time());
    dtEndDate->setDate(f.ReadEnd.date());
    dtEndTime->setTime(f.ReadEnd.time());
    FFilling = false;
}

void THisData::RangeEdited(bool aStart) {
    if (FFilling)
        return;
    const int i = SelectedIndex();
    if (i < 0)
        return;
    const QDateTime picked =
        aStart ? PickerDateTime(dtStartDate, dtStartTime) : PickerDateTime(dtEndDate, dtEndTime);
    // SetHisReadTime may limit the time picked; the row and the pickers then show what was stored.
    SetHisReadTime(FFiles[size_t(i)], aStart, picked);
    ShowLine(i);
    // The pickers show the value taken, which may have been limited.
    ShowRange();
}

// ---------------------------------------------------------------- names and folder

void THisData::Rename() {
    if (FDownloading)
        return;
    QString name = QStringLiteral("HisData");
    // Asks again until the cleaned name is not empty; Cancel leaves everything unchanged.
    for (;;) {
        if (!InputQueryBox(windowTitle(), tr("Please input new name"), name))
            return;
        if (!CleanHistoryName(name).isEmpty())
            break;
    }
    const bool all =
        AppMessageBox(tr("Apply to all as prefix?"), mbYesNo | mbIconQuestion) == idYes;
    const int selected = SelectedIndex();
    // When RenameHisFiles reports a change, every row is redrawn, because a prefix applied to all
    // may have changed any of them.
    if (!RenameHisFiles(FFiles, name, all, selected))
        return;
    for (size_t i = 0; i < FFiles.size(); ++i)
        ShowLine(int(i));
}

void THisData::SetSaveDir(const QString& aFolder) {
    // cleanPath removes doubled and trailing separators before the folder is shown and stored.
    const QString folder = QDir::cleanPath(aFolder);
    edSaveDir->setText(QDir::toNativeSeparators(folder));
    WriteHisDir(folder);
}

QString THisData::SaveDir() const {
    return QDir::fromNativeSeparators(edSaveDir->text());
}

void THisData::BrowseSaveDir() {
    QString folder;
    if (BrowseFolder(this, tr("Save To"), SaveDir(), folder))
        SetSaveDir(folder);
}

// ---------------------------------------------------------------- download

void THisData::Download() {
    // A download needs a device, an idle window and a list; the button stays disabled until at
    // least one file is marked.
    if (!FDevice || FDownloading || FFiles.empty())
        return;
    // The merge window offers the folder the last download went to.
    WriteHisDir(SaveDir());
    FDownloading = true;
    SetButtons();
    gbRange->setEnabled(false);
    pbProgress->setValue(0);
    // The device gets the marks, read ranges and names as edited here; SetFid(-1) comes before the
    // first NextFileInfo.
    FDevice->SetFiles(FFiles);
    FDevice->SetFid(-1);
    DownloadNextFile();
}

void THisData::DownloadNextFile() {
    if (!FDevice || !FDownloading)
        return;
    QString target;
    try {
        TDevFileInfo next;
        // The end of the list resets the window here, without waiting for a zeHisEnd notice.
        if (!FDevice->NextFileInfo(next)) {
            lHint->setText(tr("Download is finished"));
            pbProgress->setValue(pbProgress->maximum());
            FDownloading = false;
            SetButtons();
            SelectionChanged();
            return;
        }
        const QString folder = SaveDir();
        target = HistoryTargetPath(folder, next.SaveFile);
        const QString problem = HisDirProblem(QFileInfo(target).absolutePath());
        if (!problem.isEmpty()) {
            FailDownload(problem);
            return;
        }
        // Refusing to overwrite stops the whole download: the zeHisEnd notice comes back through
        // HandleProgress and runs DownloadEnded.
        if (QFileInfo::exists(target) &&
            AppMessageBox(QDir::toNativeSeparators(target) + QLatin1Char('\n') +
                              tr("File is exist, overwrite it?"),
                          mbYesNo | mbIconQuestion) != idYes) {
            FDevice->ExecCmd(zeHisEnd);
            return;
        }
        FDevice->StartDownload(target);
    } catch (const std::exception& e) {
        const QString reason = QString::fromUtf8(e.what());
        WriteAppLog(0x6903, kIdent, lkExcept, QStringLiteral("NextFile except: ") + reason);
        // An empty target means the error came before the path was built, so the reason is shown
        // without a file name.
        FailDownload(
            target.isEmpty()
                ? reason
                : tr("Cannot write %1:\n%2").arg(QDir::toNativeSeparators(target), reason));
    }
}

// The hint, log entry and command come before the modal box, so the state is already settled while
// the box waits.
void THisData::FailDownload(const QString& aReason) {
    lHint->setText(aReason);
    WriteAppLog(0x6904, kIdent, lkError, aReason);
    // The end notice brings the buttons back.
    if (FDevice)
        FDevice->ExecCmd(zeHisEnd);
    AppMessageBox(aReason, mbOK | mbIconError);
}

void THisData::DownloadEnded() {
    FDownloading = false;
    SetButtons();
    SelectionChanged();
}

void THisData::SetButtons() {
    const bool idle = !FDownloading;
    const bool any = !FFiles.empty();
    btnUpdate->setEnabled(idle);
    // The list is disabled during a download, so no marks change under the device's copy.
    lvFiles->setEnabled(idle);
    btnSelectAll->setEnabled(idle && any);
    btnRename->setEnabled(idle && any);
    btnBrowse->setEnabled(idle);
    // Download needs at least one marked file, not only a non-empty list.
    btnDownload->setEnabled(idle && AnyHisFileChecked(FFiles));
}

void THisData::CloseByButton() {
    if (FDownloading) {
        if (AppMessageBox(tr("Do you want to stop downloading?"), mbYesNo | mbIconQuestion) !=
            idYes)
            return;
        if (FDevice)
            FDevice->ExecCmd(zeHisEnd);
        // The flag is cleared at once, because the end notice may arrive after the window has
        // closed.
        FDownloading = false;
    }
    reject();
}

// ---------------------------------------------------------------- texts

void THisData::RetranslateUi() {
    setWindowTitle(tr("History Data"));
    // Six header labels, one per column, in the column order of the rows.
    lvFiles->setHeaderLabels({tr("Index"), tr("Start Time"), tr("End Time"), tr("Start Read"),
                              tr("End Read"), tr("Save To")});
    gbRange->setTitle(tr("Read Range"));
    lStartRead->setText(tr("Start Read"));
    lEndRead->setText(tr("End Read"));
    lSaveDir->setText(tr("Save To"));
    btnUpdate->setText(tr("&Update"));
    btnSelectAll->setText(tr("Select All"));
    btnRename->setText(tr("&Rename"));
    btnDownload->setText(tr("&Download"));
    btnClose->setText(tr("&Close"));
}

void THisData::changeEvent(QEvent* e) {
    // Texts are set again when the program language changes at run time.
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(e);
}
