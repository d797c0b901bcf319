/*
 * Collects a source folder, a reference time, a range (all, before or after) and a destination
 * file, then runs TRecFileMerge over that folder. The defaults come from the history folder stored
 * in the application settings. When a reference file is given, its folder, a name derived from it
 * and its start time replace those defaults. Merge first checks the typed paths and drives the
 * window's progress bar through TBarProgress. If the merger throws, the partly written destination
 * is deleted and the error is logged and shown. Otherwise the window closes with OK.
 */
#include "frmMergeFile.h"

#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "recdata/uRecTypes.h"
#include "shell/uGuiUtils.h"
#include "shell/uRecView.h"
#include "units/uAppUtils.h"

#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The file name a merge is offered when there is no reference file to name it after.
const QString kMergedName = QStringLiteral("HisDataMerged.NHD");

// The merger's progress on the window's bar, drawn at once: the merge runs in the
// main thread and the bar would otherwise only show its end.
class TBarProgress : public TMergeProgress {
public:
    explicit TBarProgress(QProgressBar* aBar) : FBar(aBar) {}
    void SetPosition(int aPercent) override {
        // The percent is clamped to the bar's 0..100 range, so 130 shows as 100 and -5 as 0.
        FBar->setValue(std::clamp(aPercent, 0, 100));
        // repaint() instead of update() draws at once, because no event loop runs while the merge
        // holds the main thread.
        FBar->repaint();
    }

private:
    QProgressBar* FBar;
};

} // namespace

TRecFile* MergeReferenceFile(TActiveDocIntf* aDoc) {
    auto* doc = dynamic_cast<TRecDocMgr*>(aDoc);
    // Null both when aDoc is not a TRecDocMgr and when its IsReal() is true.
    return doc && !doc->IsReal() ? doc->Data() : nullptr;
}

QString DefaultMergeDest(const QString& aSrcDir) {
    if (aSrcDir.isEmpty())
        return kMergedName;
    // cleanPath drops a trailing separator, so "C:\Data\" gives "C:/Data/HisDataMerged.NHD", which
    // is then turned back into native separators.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(aSrcDir)) +
                                    QLatin1Char('/') + kMergedName);
}

QString MergedNameOf(const QString& aFileName) {
    const QFileInfo info(aFileName);
    // completeBaseName removes only the last suffix, so "D:/rec/a.b.nhd" becomes
    // "D:/rec/a.bMerged.NHD".
    return QDir::toNativeSeparators(info.path() + QLatin1Char('/') + info.completeBaseName() +
                                    QStringLiteral("Merged.NHD"));
}

TMergeFile::TMergeFile(QWidget* parent, TRecFile* aData) : QDialog(parent), FData(aData) {
    setObjectName(QStringLiteral("MergeFile"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));

    lSrcDir = new QLabel(this);
    cSrcDir = new QLineEdit(this);
    cSrcDir->setObjectName(QStringLiteral("cSrcDir"));
    cSrcDir->setMinimumWidth(360);
    btnBrowse = new QPushButton(QStringLiteral("..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setAutoDefault(false);
    // The browse button is only as wide as its "..." text plus 24 pixels of padding.
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(btnBrowse->text()) + 24);
    lReferTime = new QLabel(this);
    cReferDate = NewDateField(this, "cReferDate");
    cReferTime = NewTimeField(this, "cReferTime");
    cMergeAll = new QRadioButton(this);
    cMergeAll->setObjectName(QStringLiteral("cMergeAll"));
    // Checked by default to agree with FRange's initial mrAll.
    cMergeAll->setChecked(true);
    cMergeBefore = new QRadioButton(this);
    cMergeBefore->setObjectName(QStringLiteral("cMergeBefore"));
    cMergeAfter = new QRadioButton(this);
    cMergeAfter->setObjectName(QStringLiteral("cMergeAfter"));
    lDestFile = new QLabel(this);
    cDestFile = new QLineEdit(this);
    cDestFile->setObjectName(QStringLiteral("cDestFile"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    cMerge = new QPushButton(this);
    cMerge->setObjectName(QStringLiteral("cMerge"));
    cMerge->setDefault(true);
    cCancel = new QPushButton(this);
    cCancel->setObjectName(QStringLiteral("cCancel"));
    cCancel->setAutoDefault(false);
    lSrcDir->setBuddy(cSrcDir);
    lDestFile->setBuddy(cDestFile);

    auto* src = new QHBoxLayout;
    src->addWidget(cSrcDir, 1);
    src->addWidget(btnBrowse);
    auto* refer = new QHBoxLayout;
    refer->addWidget(cReferDate);
    refer->addWidget(cReferTime);
    refer->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cMerge);
    buttons->addWidget(cCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lSrcDir);
    layout->addLayout(src);
    layout->addWidget(lReferTime);
    layout->addLayout(refer);
    layout->addWidget(cMergeAll);
    layout->addWidget(cMergeBefore);
    layout->addWidget(cMergeAfter);
    layout->addWidget(lDestFile);
    layout->addWidget(cDestFile);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    connect(btnBrowse, &QPushButton::clicked, this, &TMergeFile::BrowseSrcDir);
    // These connect to clicked, not toggled, so setChecked inside SetRange does not call SetRange
    // again.
    connect(cMergeAll, &QRadioButton::clicked, this, [this] { SetRange(mrAll); });
    connect(cMergeBefore, &QRadioButton::clicked, this, [this] { SetRange(mrBefore); });
    connect(cMergeAfter, &QRadioButton::clicked, this, [this] { SetRange(mrAfter); });
    connect(cMerge, &QPushButton::clicked, this, &TMergeFile::Merge);
    connect(cCancel, &QPushButton::clicked, this, &TMergeFile::reject);

    // The folder the history download used last; empty when it has none.
    const QString hisDir =
        AppIni().ReadString(QStringLiteral("ExeSet"), QStringLiteral("HisDir"), QString());
    cSrcDir->setText(QDir::toNativeSeparators(hisDir));
    cDestFile->setText(DefaultMergeDest(hisDir));
    SetReferTime(NowLocal());
    // A reference file overrides both the stored folder and the default destination with its own
    // folder and derived name.
    if (FData) {
        cSrcDir->setText(QDir::toNativeSeparators(QFileInfo(FData->FileName()).absolutePath()));
        cDestFile->setText(MergedNameOf(QFileInfo(FData->FileName()).absoluteFilePath()));
        try {
            SetReferTime(FData->StartTime());
        } catch (const std::exception&) {
            // A header with an impossible start leaves the time at now; the merger
            // says what is wrong with the file.
        }
    }
    RetranslateUi();
}

QDateTime TMergeFile::ReferTime() const {
    return AsRecTime(PickerDateTime(cReferDate, cReferTime));
}

void TMergeFile::SetReferTime(const QDateTime& aTime) {
    cReferDate->setDate(aTime.date());
    cReferTime->setTime(aTime.time());
}

void TMergeFile::SetRange(TMergeRange aRange) {
    FRange = aRange;
    QRadioButton* button = aRange == mrBefore  ? cMergeBefore
                           : aRange == mrAfter ? cMergeAfter
                                               : cMergeAll;
    // The check is skipped when the button is already on, so clicking a checked button changes
    // nothing but the reference time.
    if (!button->isChecked())
        button->setChecked(true);
    // For "all", or without a reference file, the reference time is left as the user set it.
    if (!FData || aRange == mrAll)
        return;
    try {
        // "Before" takes the reference file's end time and "after" takes its start time.
        SetReferTime(aRange == mrBefore ? FData->EndTime() : FData->StartTime());
    } catch (const std::exception&) {
        // An impossible time in the header: the reference time stays as it is.
    }
}

void TMergeFile::BrowseSrcDir() {
    QString folder;
    // The field changes only when BrowseFolder returns true; a cancelled browse keeps the typed
    // folder.
    if (BrowseFolder(this, lSrcDir->text(), QDir::fromNativeSeparators(cSrcDir->text()), folder))
        cSrcDir->setText(QDir::toNativeSeparators(folder));
}

QString TMergeFile::InputProblem(const QString& aSrcDir, const QString& aDest) const {
    // The checks run in order and only the first failing one is reported: source folder,
    // destination name, destination already present, destination folder.
    if (aSrcDir.isEmpty() || !QFileInfo(aSrcDir).isDir())
        return tr("The source directory %1 does not exist!").arg(QDir::toNativeSeparators(aSrcDir));
    // The empty file-name test catches a destination that ends in a separator, such as "C:/out/".
    if (aDest.isEmpty() || QFileInfo(aDest).fileName().isEmpty())
        return tr("Please input the destation file name!");
    if (QFileInfo::exists(aDest))
        return tr("Destation file is found, please rename it again!");
    if (!QFileInfo(QFileInfo(aDest).absolutePath()).isDir())
        return tr("The folder of the destation file does not exist!");
    return QString();
}

void TMergeFile::Merge() {
    // Both inputs are trimmed and converted to forward separators before they are checked and
    // handed to the merger.
    const QString srcDir = QDir::fromNativeSeparators(cSrcDir->text().trimmed());
    const QString dest = QDir::fromNativeSeparators(cDestFile->text().trimmed());
    const QString problem = InputProblem(srcDir, dest);
    if (!problem.isEmpty()) {
        AppMessageBox(problem, mbOK | mbIconWarning);
        return;
    }
    // Lives on the stack for the whole merge call; the merger only reaches the bar through this
    // object.
    TBarProgress progress(ProgressBar1);
    bool merged = false;
    try {
        TRecFileMerge merger;
        merger.SetRange(FRange);
        merger.SetReferTime(ReferTime());
        // FData may be null here, which means a merge with no reference file.
        merged = merger.MergeSrcFiles(&progress, FData, srcDir, dest);
    } catch (const std::exception& e) {
        // A file that fails while it is read or written: what was begun of the
        // destination is not left behind as if it were a merge.
        QFile::remove(dest);
        const QString reason = QString::fromUtf8(e.what());
        WriteAppLog(0x0240, QStringLiteral("TMergeFile"), lkError, reason);
        AppMessageBox(tr("The merge failed:\n%1").arg(reason), mbOK | mbIconError);
        // The bar is reset so a retry starts from zero; the window stays open with its inputs.
        ProgressBar1->setValue(0);
        return;
    }
    // The notice is sent only when the merger reports success, but the window closes either way.
    if (merged)
        AppHost()->Notify(tr("Merged into %1").arg(QDir::toNativeSeparators(dest)));
    accept();
}

void TMergeFile::RetranslateUi() {
    setWindowTitle(tr("Merge History File"));
    lSrcDir->setText(tr("Source Directory"));
    lReferTime->setText(tr("Refer Time"));
    cMergeAll->setText(tr("Merge all history files"));
    cMergeBefore->setText(tr("Merge history files before Refer Time"));
    cMergeAfter->setText(tr("Merge history files after Refer Time"));
    lDestFile->setText(tr("Destation File Name"));
    cMerge->setText(tr("&Merge"));
    cCancel->setText(tr("&Cancel"));
}

void TMergeFile::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    // The base handler still runs for every event type, including language changes.
    QDialog::changeEvent(e);
}
