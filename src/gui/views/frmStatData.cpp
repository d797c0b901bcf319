/*
 * Runs the statistics dialog over the document's file. The constructor lays out the moment fields,
 * the column check boxes with their limit edits, the result table and a row holding the progress
 * bar and buttons. It then calls DoDocChanged, which sizes the stored result to the channel count.
 * Statistic runs DoStatistic, which checks the step, the range and the limits, turns the range
 * into the row bounds FLo and FHi, and hands over to StatToView. StatToView pumps events from its
 * progress callback, so Cancel or closing can set FStop during a run, while FComputing keeps a
 * second run from starting.
 */
#include "frmStatData.h"

#include "devices/uDevTree.h"
#include "docs/uAppHost.h"
#include "recdata/uRecFile.h"
#include "shell/uGuiUtils.h"
#include "tools/frmFilterSet.h"
#include "tools/uMomentFields.h"
#include "tools/uToolFields.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

TStatData::TStatData(QWidget* parent) : TDocForm(parent) {
    setObjectName(QStringLiteral("StatData"));
    setFont(ProgramFontPt(QStringLiteral("Tahoma"), 9));
    auto* grid = new QGridLayout;
    FMoments = new TMomentFields(this, grid, 0);
    // The step is the active view's and is not edited here.
    FStep = new QLineEdit(QStringLiteral("1"), this);
    FStep->setObjectName(QStringLiteral("StepEdit"));
    // The edit stays hidden but still carries the step: DoDocChanged writes the moment fields'
    // preset into it and DoStatistic parses it back.
    FStep->hide();
    const auto box = [this](const char* aName) {
        auto* b = new QCheckBox(this);
        b->setObjectName(QLatin1String(aName));
        return b;
    };
    FMin = box("cMin");
    FMax = box("cMax");
    FAvg = box("cAvg");
    FLoLimitBox = box("cLoLimit");
    FHiLimitBox = box("cHiLimit");
    FLoVal = new QLineEdit(this);
    FLoVal->setObjectName(QStringLiteral("cLoVal"));
    FHiVal = new QLineEdit(this);
    FHiVal->setObjectName(QStringLiteral("cHiVal"));
    FTable = new QTreeWidget(this);
    FTable->setObjectName(QStringLiteral("StatTable"));
    FTable->setRootIsDecorated(false);
    FTable->setUniformRowHeights(true);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setMinimumSize(690, 260);
    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("ProgressBar"));
    FProgress->setRange(0, 100);
    FProgress->setValue(0);
    FStatistic = new QPushButton(this);
    FStatistic->setObjectName(QStringLiteral("StatisticButton"));
    FStatistic->setDefault(true);
    FCopy = new QPushButton(this);
    FCopy->setObjectName(QStringLiteral("CopyButton"));
    // Copy stays off until a run finishes whole; Cancel is on only while a run is under way.
    FCopy->setEnabled(false);
    FCancel = new QPushButton(this);
    FCancel->setObjectName(QStringLiteral("CancelButton"));
    FCancel->setEnabled(false);
    FOk = new QPushButton(this);
    FOk->setObjectName(QStringLiteral("OkButton"));
    // With auto-default off, focusing Copy, Cancel or OK does not take Enter away from Statistic.
    for (QPushButton* b : {FCopy, FCancel, FOk})
        b->setAutoDefault(false);
    connect(FStatistic, &QPushButton::clicked, this, &TStatData::DoStatistic);
    connect(FCopy, &QPushButton::clicked, this, &TStatData::DoCopy);
    // Cancel only raises FStop; the run sees it at its next progress call and ends without
    // touching the table.
    connect(FCancel, &QPushButton::clicked, this, [this] { FStop = true; });
    connect(FOk, &QPushButton::clicked, this, &TStatData::accept);

    auto* checks = new QGridLayout;
    checks->addWidget(FMin, 0, 0);
    checks->addWidget(FMax, 0, 1);
    checks->addWidget(FAvg, 0, 2);
    checks->addWidget(FLoLimitBox, 1, 0);
    checks->addWidget(FLoVal, 1, 1);
    checks->addWidget(FHiLimitBox, 2, 0);
    checks->addWidget(FHiVal, 2, 1);
    checks->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FProgress, 1);
    buttons->addWidget(FStatistic);
    buttons->addWidget(FCopy);
    buttons->addWidget(FCancel);
    buttons->addWidget(FOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(checks);
    layout->addWidget(FTable, 1);
    layout->addLayout(buttons);
    RetranslateUi();
    DoDocChanged();
}

void TStatData::SetRange(const QDateTime& aX1, const QDateTime& aX2) {
    FMoments->SetRange(aX1, aX2);
}

void TStatData::DoDocChanged() {
    RetranslateUi();
    const int n = RecDoc() ? RecDoc()->ColCount() : 0;
    // FStat keeps one zeroed entry per column even before any run; with no document both vectors
    // become empty.
    FStat.Data.assign(size_t(n), TStatValues{0, 0, 0, 0, 0});
    FStat.Nums.assign(size_t(n), 0);
    FStep->setText(QString::number(FMoments->Preset(DocMgr())));
    FStatistic->setEnabled(RecDoc() != nullptr);
    // With a document, Copy keeps whatever state the last run left it in.
    if (!RecDoc())
        FCopy->setEnabled(false);
}

void TStatData::DoStatistic() {
    TRecFile* file = RecDoc();
    // A click delivered by processEvents during a run lands here and is ignored while FComputing
    // is set.
    if (!file || FComputing)
        return;
    const int step = TFilterSet::ParseStep(FStep->text());
    if (step <= 0) {
        DocMessageBox(tr("Please enter an integer greater than zero"), mbOK);
        return;
    }
    QDateTime x1, x2;
    FMoments->GetRange(x1, x2);
    QString problem;
    // Check can report a problem either as text or by throwing; both cases end in the same message
    // box.
    try {
        problem = FMoments->Check(x1, x2);
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    }
    if (!problem.isEmpty()) {
        DocMessageBox(problem, mbOK);
        return;
    }
    // An unchecked box leaves its limit at the last accepted value. Limits are stored only after
    // both edits parse, so a bad upper value leaves the lower one unchanged too.
    double lo = FLoLimit;
    double hi = FHiLimit;
    if (FLoLimitBox->isChecked() && !ParseToolFloat(FLoVal->text(), lo)) {
        DocMessageBox(tr("Lower limit value input error!"), mbOK);
        return;
    }
    if (FHiLimitBox->isChecked() && !ParseToolFloat(FHiVal->text(), hi)) {
        DocMessageBox(tr("Upper limit value input error!"), mbOK);
        return;
    }
    FLoLimit = lo;
    FHiLimit = hi;
    // The row bounds are stored in members because StatToView reads them from there.
    FMoments->Rows(x1, x2, FLo, FHi);
    if (StatToView(step))
        FCopy->setEnabled(true);
}

bool TStatData::StatToView(int aInterval) {
    TRecFile* file = RecDoc();
    if (!file || FComputing)
        return false;
    FProgress->setValue(0);
    // The flags and buttons change before the loop, so events processed inside it cannot start
    // another run.
    FComputing = true;
    FStop = false;
    FStatistic->setEnabled(false);
    FCancel->setEnabled(true);
    const int lo = FLo;
    const int hi = FHi;
    const auto progress = [this, lo, hi](int aRow) {
        // For example, with lo 100 and hi 300, row 150 gives 50 * 100 / 200 = 25 %. A range of one
        // row (hi == lo) shows 100.
        FProgress->setValue(hi > lo ? int(std::lround((aRow - lo) * 100.0 / (hi - lo))) : 100);
        QCoreApplication::processEvents();
        // A live recorder's document may go away meanwhile: its file is then not
        // touched again.
        return !FStop && RecDoc() != nullptr;
    };
    TStatResult result;
    const bool whole = CalcStatData(*file, lo, hi, aInterval, FLoLimit, FHiLimit, result, progress);
    FComputing = false;
    FCancel->setEnabled(false);
    FStatistic->setEnabled(RecDoc() != nullptr);
    // A stop or a document lost mid-run returns here, so FStat and the table keep the last whole
    // result.
    if (!whole || !RecDoc())
        return false;
    FStat = std::move(result);
    FProgress->setValue(100);
    // Columns are read after the run, so boxes toggled during it decide what is shown.
    const std::vector<TStatColumn> columns = Columns();
    const QStringList headers = Headers(columns);
    FTable->clear();
    FTable->setColumnCount(int(headers.size()));
    FTable->setHeaderLabels(headers);
    // Indexed by the column value itself, in the same order as the names in Headers; Index and
    // Channel have fixed widths ahead of them.
    const int widths[] = {90, 90, 90, 120, 120};
    FTable->setColumnWidth(0, 50);
    FTable->setColumnWidth(1, 100);
    for (size_t i = 0; i < columns.size(); ++i)
        FTable->setColumnWidth(int(i) + 2, widths[columns[i]]);
    QList<QTreeWidgetItem*> items;
    for (const QStringList& line : StatLines(*file, FStat, columns)) {
        auto* item = new QTreeWidgetItem(line);
        // Only the value columns are right-aligned; Index and Channel stay left.
        for (int c = 2; c < line.size(); ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    FTable->addTopLevelItems(items);
    return true;
}

std::vector<TStatColumn> TStatData::Columns() const {
    std::vector<TStatColumn> columns;
    // The order of this list fixes the order of the optional table columns.
    const std::pair<QCheckBox*, TStatColumn> boxes[] = {{FMin, scMin},
                                                        {FMax, scMax},
                                                        {FAvg, scAvg},
                                                        {FLoLimitBox, scLoLimit},
                                                        {FHiLimitBox, scHiLimit}};
    for (const auto& [box, column] : boxes)
        if (box->isChecked())
            columns.push_back(column);
    return columns;
}

QStringList TStatData::Headers(const std::vector<TStatColumn>& aColumns) const {
    const QString names[] = {tr("Min Value"), tr("Max Value"), tr("Avg Value"), tr("Lo Limit(s)"),
                             tr("Hi Limit(s)")};
    QStringList headers{tr("Index"), tr("Channel")};
    for (TStatColumn c : aColumns)
        headers << names[c];
    return headers;
}

QString TStatData::CopyText() const {
    QStringList headers;
    // The text is read back from the table as shown, so it follows the last whole run, not the
    // boxes as they stand now.
    const QTreeWidgetItem* head = FTable->headerItem();
    for (int c = 0; c < FTable->columnCount(); ++c)
        headers << head->text(c);
    std::vector<QStringList> lines;
    for (int i = 0; i < FTable->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = FTable->topLevelItem(i);
        QStringList line;
        for (int c = 0; c < FTable->columnCount(); ++c)
            line << item->text(c);
        lines.push_back(line);
    }
    return TableCopyText(headers, lines);
}

void TStatData::DoCopy() {
    QApplication::clipboard()->setText(CopyText());
}

void TStatData::reject() {
    // Closing the window during a long statistic stops it first.
    FStop = true;
    TDocForm::reject();
}

void TStatData::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TDocForm::changeEvent(e);
}

void TStatData::RetranslateUi() {
    QString caption = tr("Statistic Data");
    // Port and device names lead the caption only when the document has a device with a parent;
    // otherwise the bare title is used.
    if (const TRecDocMgr* doc = DocMgr())
        if (const TRecDevice* dev = doc->Device())
            if (const TRecNode* port = dev->Parent())
                caption = tr("%1 %2 %3").arg(port->Name(), dev->Name(), caption);
    setWindowTitle(caption);
    FMoments->Retranslate();
    FMin->setText(tr("Min Value"));
    FMax->setText(tr("Max Value"));
    FAvg->setText(tr("Avg Value"));
    FLoLimitBox->setText(tr("Lo Limit(s)"));
    FHiLimitBox->setText(tr("Hi Limit(s)"));
    FStatistic->setText(tr("&Statistic"));
    FCopy->setText(tr("&Copy"));
    FCancel->setText(tr("&Cancel"));
    FOk->setText(tr("&OK"));
    // A filled table keeps the headers of the run that filled it; only an empty one takes the
    // current boxes and language.
    if (FTable->topLevelItemCount() == 0)
        FTable->setHeaderLabels(Headers(Columns()));
}
