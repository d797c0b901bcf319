/*
 * Shows the rows of a record file in a read-only table with whole-row selection, backed by
 * TGridModel, whose window maps list lines to file rows and back. DataToGrid rebuilds the list
 * from the whole file, SetTimeRange limits it to the rows between two times, FilterData thins it
 * to every step-th row, and WriteRow grows it as live rows arrive. FLastSel holds the bottom line
 * of the latest selection so that SetRow can deselect it before selecting the new row; DataToGrid,
 * SetTimeRange and FilterData each reset it to -1. Copy, the selected time range and printing all
 * read lines through the same window.
 */
#include "frmGridView.h"

#include "devices/uDevTree.h"
#include "docs/uAppHost.h"
#include "recdata/uRecFile.h"
#include "shell/frmRecMgrMain.h"
#include "shell/frmSysEvent.h"
#include "shell/uLanguage.h"
#include "shell/uViewKinds.h"
#include "tools/frmFilterSet.h"
#include "tools/frmRangeSet.h"
#include "tools/uCrossTab.h"
#include "tools/uGridCopy.h"
#include "uGridModel.h"
#include "uViewLink.h"
#include "units/uAppUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

ZYB_REGISTER_VIEW(cvkGrid, TGridView)

namespace {

// The wait cursor for the life of the object, restored on every way out.
class TWaitCursor {
public:
    // The cursor is set on construction and restored on destruction, so DataToGrid restores it
    // even if the model throws; copying is deleted so that one object never restores the cursor
    // twice.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// A dialog shown modally, centred on the main window when there is one, and freed.
int RunModal(QDialog* aDialog) {
    if (TRecMgrMain* main = MainForm())
        return main->ShowModalDialog(aDialog);
    // Without a main window the unique_ptr owns the dialog, so it is deleted when exec returns or
    // throws.
    std::unique_ptr<QDialog> owned(aDialog);
    return aDialog->exec();
}

} // namespace

TGridView::TGridView(TRecDocMgr* aDocMgr, QWidget* parent) : TChildView(aDocMgr, parent) {
    SetKind(cvkGrid);
    setObjectName(QStringLiteral("GridView"));
    FModel = new TGridModel(this);
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("Grid"));
    FGrid->setModel(FModel);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FGrid->setShowGrid(true);
    FGrid->setWordWrap(false);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height of one font line plus 4 pixels keeps every line the same height.
    FGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FGrid->horizontalHeader()->setHighlightSections(false);
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGrid);

    connect(FGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& aSelected, const QItemSelection&) {
                // Only newly selected ranges are seen, so FLastSel becomes the bottom line of the
                // last range in the set; a pure deselection leaves it unchanged.
                for (const QItemSelectionRange& r : aSelected)
                    FLastSel = r.bottom();
            });
    BuildMenu();
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aPos) { FMenu->popup(FGrid->viewport()->mapToGlobal(aPos)); });
    RetranslateUi();
    AttachViewLink(this);
}

TGridView::~TGridView() = default;

void TGridView::BuildMenu() {
    FMenu = new QMenu(this);
    FFilterAction = new QAction(this);
    FFilterAction->setObjectName(QStringLiteral("FilterData"));
    connect(FFilterAction, &QAction::triggered, this, &TGridView::FilterData);
    TRecMgrMain* main = MainForm();
    // Puts the main window's own action for a command in the menu, so both menus run the same
    // handler; commands the main window has no action for are left out.
    auto shared = [&](TShellCmd aCmd) {
        if (main && main->Action(aCmd))
            FMenu->addAction(main->Action(aCmd));
    };
    if (main) {
        shared(cmEditCopy);
        shared(cmEditSelectAll);
    } else {
        // Without the main window (a view on its own) the list still copies and selects.
        FCopyAction = FMenu->addAction(QString(), this, &TGridView::Copy);
        FSelectAllAction = FMenu->addAction(QString(), this, &TGridView::SelectAll);
    }
    FMenu->addSeparator();
    shared(cmFileExport);
    FMenu->addAction(FFilterAction);
    shared(cmEditRangeSet);
    shared(cmViewSumData);
    shared(cmViewFileInfo);
    FMenu->addSeparator();
    AddViewLinkItem(FMenu);
}

void TGridView::RetranslateUi() {
    // Called from the constructor after BuildMenu, because FFilterAction must already exist.
    FFilterAction->setText(tr("Filter Data(&T)"));
    if (FCopyAction)
        FCopyAction->setText(tr("&Copy"));
    if (FSelectAllAction)
        FSelectAllAction->setText(tr("Select &All"));
}

void TGridView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    TChildView::changeEvent(e);
}

int TGridView::RowLo() const {
    return FModel->Window().RowLo();
}
int TGridView::RowHi() const {
    return FModel->Window().RowHi();
}

int TGridView::Row() const {
    const QModelIndex cur = FGrid->currentIndex();
    // With no focused line the view stands at the first row of its window.
    if (!cur.isValid())
        return RowLo();
    // The current list line is turned into its file row through the model's window.
    return FModel->Window().LineRow(cur.row());
}

void TGridView::SetRow(int aRow) {
    QItemSelectionModel* sel = FGrid->selectionModel();
    // Only the line recorded in FLastSel is deselected; the bounds check guards against a model
    // that has shrunk since that line was selected.
    if (FLastSel >= 0 && FLastSel < FModel->rowCount())
        sel->select(FModel->index(FLastSel, 0),
                    QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    const int line = FModel->Window().LineOfRow(aRow);
    // A negative line means aRow has no line in the current window; the Clear flag also drops the
    // whole selection, so nothing stays selected.
    if (line < 0) {
        sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        FLastSel = -1;
        return;
    }
    const QModelIndex idx = FModel->index(line, 0);
    sel->setCurrentIndex(idx, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    FGrid->scrollTo(idx);
    FLastSel = line;
}

void TGridView::SetColumnWidths() {
    QHeaderView* h = FGrid->horizontalHeader();
    for (int c = 0; c < FModel->columnCount(); ++c)
        h->resizeSection(c, c == 0 ? 60 : c == 1 ? 140 : 70);
}

void TGridView::DataToGrid(TRecFile* aFile) {
    QElapsedTimer timer;
    timer.start();
    {
        TWaitCursor wait;
        FLastSel = -1;
        FModel->SetInterval(Interval());
        FModel->ShowWholeFile(aFile);
        SetColumnWidths();
    }
    WriteAppLog(50, QStringLiteral("TGridView"), lkInfo,
                QStringLiteral("DataToGrid elapsed ") + QString::number(timer.elapsed()));
}

void TGridView::UpdateView() {
    TChildView::UpdateView();
    DataToGrid(RecDoc());
}

void TGridView::WriteRow(int aRow, const TDataRow& aData) {
    (void)aRow;
    (void)aData;
    // aRow and aData are not read: GrowLive extends the model's lines. In roll mode the current
    // index moves to the last line with NoUpdate, which leaves the selection alone while the list
    // scrolls to it.
    FModel->GrowLive();
    if (DocMgr() && DocMgr()->IsRoll() && FModel->rowCount() > 0) {
        const QModelIndex last = FModel->index(FModel->rowCount() - 1, 0);
        FGrid->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
        FGrid->scrollTo(last);
    }
}

void TGridView::SetTimeRange(const QDateTime& aX1, const QDateTime& aX2) {
    TRecFile* file = RecDoc();
    if (!file)
        return;
    FLastSel = -1;
    FModel->SetInterval(Interval());
    // Both times are turned into file rows, and the model shows that row range with the current
    // step.
    FModel->ShowRange(file->TimeToRow(aX1), file->TimeToRow(aX2));
}

QList<int> TGridView::SelectedLines() const {
    QList<int> lines;
    for (const QModelIndex& i : FGrid->selectionModel()->selectedRows())
        lines << i.row();
    // selectedRows need not come in list order; sorting puts the earliest line first for
    // GetSelectRange and GridCopyText.
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool TGridView::GetSelectRange(QDateTime& aX1, QDateTime& aX2) {
    if (!TChildView::GetSelectRange(aX1, aX2))
        return false;
    // With lines selected, the range becomes the times of the first and last selected lines; with
    // none, the base class's values are kept.
    const QList<int> lines = SelectedLines();
    if (!lines.isEmpty() && RecDoc()) {
        aX1 = RecDoc()->RowToTime(FModel->Window().LineRow(lines.first()));
        aX2 = RecDoc()->RowToTime(FModel->Window().LineRow(lines.last()));
    }
    return true;
}

QString TGridView::SelectionText() const {
    if (!RecDoc())
        return QString();
    return GridCopyText(*RecDoc(), FModel->Window(), SelectedLines(), InterfaceLocale());
}

void TGridView::Copy() {
    QApplication::clipboard()->setText(SelectionText());
}

void TGridView::SelectAll() {
    FGrid->selectAll();
}

void TGridView::FilterData() {
    auto* dlg = new TFilterSet(Interval(), this);
    // Read the step before the dialog is freed.
    int step = 0;
    // accepted is emitted inside exec, while dlg and the local step are both still alive, so
    // capturing step by reference is sound here.
    QObject::connect(dlg, &QDialog::accepted, this, [&step, dlg] { step = dlg->Interval(); });
    // Cancel or a step of zero or less leaves the list as it was.
    if (RunModal(dlg) != QDialog::Accepted || step <= 0)
        return;
    SetInterval(step);
    FLastSel = -1;
    FModel->ApplyFilter(step);
}

void TGridView::BeforePrint(TReportObject& aObject) {
    TRecFile* file = RecDoc();
    if (!file)
        return;
    // Objects are filled by name, and only when the pointer the object needs is set.
    if (aObject.Name == QLatin1String("ReportTitle") && aObject.Text)
        *aObject.Text = file->DeviceName() + tr(" Data Report");
    else if (aObject.Name == QLatin1String("PrintTime") && aObject.Text)
        *aObject.Text = tr("Print Time:") + ReportTimeText(QDateTime::currentDateTime());
    else if (aObject.Name == QLatin1String("CrossChannel") && aObject.Cross)
        FeedGridReport(*file, FModel->Window(), *aObject.Cross);
}

bool TGridView::PrepareReport() {
    try {
        // The template is loaded again on every print; if it cannot be read the user sees the
        // message and nothing is printed.
        FReport.LoadFromFile(FindReportTemplate(tr("RptTemplate.fr3")));
    } catch (const std::exception& e) {
        AppMessageBox(QString::fromUtf8(e.what()), mbOK | mbIconError);
        return false;
    }
    // The hook is set before Prepare, so the objects are filled during that pass.
    FReport.SetBeforePrint([this](TReportObject& aObject) { BeforePrint(aObject); });
    FReport.Prepare();
    return true;
}

QString TGridView::PreviewCaption() const {
    const QString own = tr("Print Preview");
    const TRecDevice* dev = DocMgr() ? DocMgr()->Device() : nullptr;
    const TRecNode* port = dev ? dev->Parent() : nullptr;
    if (!dev || !port)
        return own;
    // For example "<port> <device> Print Preview" when the device and its parent node both exist.
    return tr("%1 %2 %3").arg(port->Name(), dev->Name(), own);
}

void TGridView::Print(bool aPreview) {
    // Print and Print Preview both open the preview, from which the user prints.
    (void)aPreview;
    if (!RecDoc())
        return;
    // With too many rows, TRangeSet lets the user narrow the shown range first; the count is
    // checked again afterwards, and if it is still too high printing stops.
    if (TooManyToPrint(FModel->Window().PrintRowCount())) {
        if (RunModal(new TRangeSet(this, this)) != QDialog::Accepted)
            return;
        if (TooManyToPrint(FModel->Window().PrintRowCount())) {
            AppMessageBox(tr("Pages is too more!"), mbOK);
            return;
        }
    }
    if (!PrepareReport())
        return;
    ShowReportPreview(FReport, PreviewCaption(), this);
}
