/*
 * Builds the export dialog and runs each export on the GUI thread. DoExport checks the step and
 * the moment range. TMomentFields turns that range into rows FLo..FHi, which go to ExportExcel2.
 * ExportExcel2 asks for a file name, removes a plain file already at that name, and calls
 * ExportRecFile with a progress callback. That callback pumps the event loop, so Cancel, Escape or
 * the closing of the document can stop the export midway through FCancel and RecDoc(). FExporting
 * blocks a second export from starting inside that loop, and the chosen format is kept in the
 * application ini.
 */
#include "frmExportSet.h"

#include "docs/uAppHost.h"
#include "frmFilterSet.h"
#include "recdata/uRecFile.h"
#include "shell/uGuiUtils.h"
#include "uMomentFields.h"
#include "units/uAppUtils.h"
#include "units/uAsyncLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

TExportSet::TExportSet(QWidget* parent) : TDocForm(parent) {
    setObjectName(QStringLiteral("ExportSet"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    auto* grid = new QGridLayout;
    FMoments = new TMomentFields(this, grid, 0);
    FStepLabel = new QLabel(this);
    FStepUnit = new QLabel(this);
    FStep = new QLineEdit(QStringLiteral("1"), this);
    FStep->setObjectName(QStringLiteral("StepEdit"));
    FStep->setMaxLength(10);
    FFormatLabel = new QLabel(this);
    FFormat = new QComboBox(this);
    FFormat->setObjectName(QStringLiteral("FormatBox"));
    // These are three blank entries whose indices are the efXls, efXlsx and efCsv values.
    // SetFormat, Format and RetranslateUi all index the box by those values.
    for (int i = 0; i < 3; ++i)
        FFormat->addItem(QString());
    FVisibleOnly = new QCheckBox(this);
    FVisibleOnly->setObjectName(QStringLiteral("VisibleOnlyBox"));
    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("ProgressBar"));
    FProgress->setRange(0, 100);
    FProgress->setValue(0);
    FExport = new QPushButton(this);
    FExport->setObjectName(QStringLiteral("ExportButton"));
    FExport->setDefault(true);
    FCancelButton = new QPushButton(this);
    FCancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Cancel is not auto-default, so Enter keeps triggering Export even while Cancel has the
    // focus.
    FCancelButton->setAutoDefault(false);
    connect(FExport, &QPushButton::clicked, this, &TExportSet::DoExport);
    connect(FCancelButton, &QPushButton::clicked, this, &TExportSet::DoCancel);

    grid->addWidget(FStepLabel, 3, 0);
    grid->addWidget(FStep, 3, 1);
    grid->addWidget(FStepUnit, 3, 2);
    grid->addWidget(FFormatLabel, 4, 0);
    grid->addWidget(FFormat, 4, 1, 1, 3);
    grid->addWidget(FVisibleOnly, 5, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FExport);
    buttons->addWidget(FCancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(FProgress);
    layout->addLayout(buttons);
    RetranslateUi();
    const int stored =
        AppIni().ReadInteger(QStringLiteral("ExeSet"), QStringLiteral("ExportFormat"), efXls);
    // A stored value outside the enum, for example 7 from a hand-edited ini, falls back to efXls.
    SetFormat(stored >= efXls && stored <= efCsv ? TExportFormat(stored) : efXls);
    DoDocChanged();
}

TExportFormat TExportSet::Format() const {
    // An empty box reports -1; clamping it to 0 gives efXls rather than a value outside the enum.
    return TExportFormat(std::max(FFormat->currentIndex(), 0));
}

void TExportSet::SetFormat(TExportFormat aFormat) {
    FFormat->setCurrentIndex(int(aFormat));
}

void TExportSet::SetVisibleOnly(bool aOn) {
    FVisibleOnly->setChecked(aOn);
}

bool TExportSet::VisibleOnly() const {
    return FVisibleOnly->isChecked();
}

void TExportSet::SetRange(const QDateTime& aX1, const QDateTime& aX2) {
    FMoments->SetRange(aX1, aX2);
}

void TExportSet::DoDocChanged() {
    // Preset sets up the moment fields for the current document. The step it returns replaces
    // whatever the step edit held.
    const int step = FMoments->Preset(DocMgr());
    FStep->setText(QString::number(step));
    FExport->setEnabled(RecDoc() != nullptr && !FExporting);
}

void TExportSet::DoExport() {
    TRecFile* file = RecDoc();
    if (!file || FExporting)
        return;
    // ParseStep returns 0 for anything but a whole number above zero. For example, " 5 " gives 5,
    // while "0", "-3" and "2.5" all give 0.
    const int step = TFilterSet::ParseStep(FStep->text());
    if (step <= 0) {
        DocMessageBox(tr("Please enter an integer greater than zero"), mbOK);
        FStep->selectAll();
        FStep->setFocus();
        return;
    }
    QDateTime x1, x2;
    FMoments->GetRange(x1, x2);
    QString problem;
    // Check and RowCount may throw. The exception text then becomes the message shown, and nothing
    // is exported.
    try {
        problem = FMoments->Check(x1, x2);
        if (problem.isEmpty() && file->RowCount() <= 0)
            problem = tr("The file holds no data.");
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    }
    if (!problem.isEmpty()) {
        DocMessageBox(problem, mbOK);
        return;
    }
    // Rows turns the two moments into the first and last row indices that ExportExcel2 receives.
    FMoments->Rows(x1, x2, FLo, FHi);
    FInterval = step;
    // These clear a cancel left over from an earlier run and re-enable the button that DoCancel
    // disabled.
    FCancel = false;
    FCancelButton->setEnabled(true);
    ExportExcel2(FLo, FHi, FInterval);
}

QString TExportSet::AskName(const QString& aDir, const QString& aFilter) {
    if (FAskName)
        return FAskName(aDir, aFilter);
    return QFileDialog::getSaveFileName(this, windowTitle(), aDir, aFilter);
}

void TExportSet::ExportExcel2(int aLoRow, int aHiRow, int aInterval) {
    TRecFile* file = RecDoc();
    // The guard is repeated because ExportExcel2 is public and can be called without DoExport.
    if (!file || FExporting)
        return;
    const TExportFormat format = Format();
    // The format is saved before the name is asked for, so it is remembered even when the save
    // dialog is cancelled.
    AppIni().WriteInteger(QStringLiteral("ExeSet"), QStringLiteral("ExportFormat"), int(format));
    const QString filters[] = {tr("Excel file(*.xls)|*.xls"), tr("Excel workbook(*.xlsx)|*.xlsx"),
                               tr("CSV file(*.csv)|*.csv")};
    // Only the text before '|' goes to the dialog, for example "CSV file(*.csv)".
    const QString filter = filters[int(format)].section(QLatin1Char('|'), 0, 0);
    QString name = AskName(QDir(ProgramDir()).filePath(QStringLiteral("Data")), filter);
    if (name.isEmpty())
        return;
    name = WithExportExtension(name, format);
    const QFileInfo target(name);
    // Only a plain file is replaced; anything else there is not ours to remove.
    if (target.exists() && (!target.isFile() || !QFile::remove(name))) {
        DocMessageBox(tr("Export failed!"), mbOK);
        return;
    }
    QElapsedTimer timer;
    timer.start();
    TExportOptions opt;
    opt.Format = format;
    opt.LoRow = aLoRow;
    opt.HiRow = aHiRow;
    opt.Interval = aInterval;
    opt.VisibleOnly = FVisibleOnly->isChecked();
    opt.IndexHeader = tr("Index");
    opt.TimeHeader = tr("Time");
    FExporting = true;
    FExport->setEnabled(false);
    FProgress->setValue(0);
    // The callback maps a row to a percentage. Rows 100..300 at row 150 give lround(50 * 100.0 /
    // 200) = 25. A one-row range (aHiRow == aLoRow) shows 100 without dividing by zero. Returning
    // false stops the export.
    const auto progress = [this, aLoRow, aHiRow](int aRow) {
        FProgress->setValue(
            aHiRow > aLoRow ? int(std::lround((aRow - aLoRow) * 100.0 / (aHiRow - aLoRow))) : 100);
        // Pumping events here lets Cancel, Escape and document changes run while the export is
        // under way.
        QCoreApplication::processEvents();
        // A live recorder's document may go away meanwhile: its file is then not
        // touched again.
        return !FCancel && RecDoc() != nullptr;
    };
    // eeStopped stays the result when ExportRecFile throws.
    TExportEnd end = eeStopped;
    QString failure;
    try {
        end = ExportRecFile(*file, name, opt, progress);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // The busy state is cleared on every path, including an exception, before any message box
    // opens.
    FExporting = false;
    FExport->setEnabled(RecDoc() != nullptr);
    if (!failure.isEmpty()) {
        WriteAppLog(0x6101, QStringLiteral("TExportSet"), lkError, failure);
        DocMessageBox(tr("Export failed!") + QLatin1Char('\n') + failure, mbOK | mbIconError);
        return;
    }
    // A stopped export ends without a message, and the progress bar keeps its last value.
    if (end != eeDone)
        return;
    const qint64 elapsed = timer.elapsed();
    // With a step the last row written may lie before the end of the range.
    FProgress->setValue(100);
    DocMessageBox(tr("Data exported"), mbOK);
    // The elapsed time is logged in milliseconds.
    WriteAppLog(0, QStringLiteral("TExportSet"), lkInfo, QString::number(elapsed));
}

void TExportSet::DoCancel() {
    FCancel = true;
    FCancelButton->setEnabled(false);
    // Cancel also closes the dialog, whether or not an export is running.
    TDocForm::reject();
}

void TExportSet::reject() {
    // Escape or the window's close button during an export stop it as Cancel does.
    if (FExporting)
        FCancel = true;
    TDocForm::reject();
}

void TExportSet::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TDocForm::changeEvent(e);
}

void TExportSet::RetranslateUi() {
    setWindowTitle(tr("Excel Export"));
    FMoments->Retranslate();
    FStepLabel->setText(tr("The intervening time:"));
    FStepUnit->setText(tr("interval"));
    FFormatLabel->setText(tr("Format:"));
    FFormat->setItemText(efXls, tr("XML spreadsheet (*.xls)"));
    FFormat->setItemText(efXlsx, tr("Excel workbook (*.xlsx)"));
    FFormat->setItemText(efCsv, tr("CSV text, UTF-8 (*.csv)"));
    FVisibleOnly->setText(tr("Only the visible channels"));
    FExport->setText(tr("&Export"));
    FCancelButton->setText(tr("&Cancel"));
}
