// The data list: one line per shown row of a record file, with the line number, the
// row's time and one cell per channel, alarm cells in red. It follows live rows, can be
// thinned to every n-th row and limited to a time range, copies its selection as
// tab-separated text and prints the shown rows through the report template.
#pragma once

#include "shell/uRecView.h"
#include "uReport.h"

class QMenu;
class QTableView;
class TGridModel;

class TGridView : public TChildView {
    Q_OBJECT
public:
    explicit TGridView(TRecDocMgr* aDocMgr, QWidget* parent = nullptr);
    ~TGridView() override;

    // TDocView / TChildView
    int Row() const override;
    void SetRow(int aRow) override;
    void WriteRow(int aRow, const TDataRow& aData) override;
    void UpdateView() override;
    void Copy() override;
    void Print(bool aPreview) override;
    void SetTimeRange(const QDateTime& aX1, const QDateTime& aX2) override;
    bool GetSelectRange(QDateTime& aX1, QDateTime& aX2) override;

    // Rebuilds the list from the whole file with the current step.
    void DataToGrid(TRecFile* aFile);
    void SelectAll();
    // "Filter Data(&T)": asks for a new step and shows every step-th row to the end.
    void FilterData();

    // The text Copy puts on the clipboard.
    QString SelectionText() const;
    // The report filled for the shown rows (the before-print step run); false when the
    // template cannot be read, after telling the user.
    bool PrepareReport();
    TReport& Report() { return FReport; }

    QTableView* Grid() const { return FGrid; }
    TGridModel* Model() const { return FModel; }
    int RowLo() const;
    int RowHi() const;
    // The line selected last, by the user or by setting Row; -1 for none.
    int LastSel() const { return FLastSel; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void BuildMenu();
    void RetranslateUi();
    void SetColumnWidths();
    // The selected lines in list order.
    QList<int> SelectedLines() const;
    void BeforePrint(TReportObject& aObject);
    QString PreviewCaption() const;

    QTableView* FGrid;
    TGridModel* FModel;
    QMenu* FMenu = nullptr;
    QAction* FFilterAction = nullptr;
    QAction* FCopyAction = nullptr;
    QAction* FSelectAllAction = nullptr;
    TReport FReport;
    int FLastSel = -1;
};
