// The trend view's measuring tools: two cursors A and B (Alt+click on the chart, or the
// popup menu) with a table below the chart that shows, for the curves shown, the values
// at A and B and what lies between them; a marker on each curve where the cursor line
// crosses it; and the popup's ways out of the view: the statistics of A..B, the export
// of the visible window and channels, and the chart as a picture.
#pragma once

#include "tools/uCursorStat.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <vector>

class QAction;
class QCPItemStraightLine;
class QCPItemText;
class QCPItemTracer;
class QCustomPlot;
class QMouseEvent;
class QPushButton;
class QTableWidget;
class QWidget;
class TExportSet;
class TStatData;
class TTrendView;

// Which cursor.
enum TMeasureCursor : int { mcA = 0, mcB = 1 };

class TMeasureCursors : public QObject {
    Q_OBJECT
public:
    // Adds the table below the view's chart and the items to its popup menu.
    explicit TMeasureCursors(TTrendView* aView);
    ~TMeasureCursors() override;

    // The cursor's row, -1 while it is not placed.
    int Row(TMeasureCursor aCursor) const { return FRow[size_t(aCursor)]; }
    bool BothPlaced() const { return FRow[0] >= 0 && FRow[1] >= 0; }
    // Places a cursor on the row nearest to moment aSecs (seconds of the record's
    // wall-clock times); a moment outside the recording takes its first or last row.
    void Place(TMeasureCursor aCursor, double aSecs);
    void PlaceRow(TMeasureCursor aCursor, int aRow);
    void Clear();
    // Alt+left button: places A, then B, then moves whichever of the two is nearer.
    // True when the press was taken.
    bool ChartMousePress(QMouseEvent* e);
    // The cursor line moved to aSecs: the markers follow, and the table catches up with
    // changes of the file and of the curves shown.
    void CursorMoved(double aSecs);

    const TCursorStats& Stats() const { return FStats; }
    // The channels of the table's lines.
    const std::vector<int>& TableChans() const { return FChans; }
    QTableWidget* Table() const { return FTable; }
    QWidget* Panel() const { return FPanel; }
    // The table as text, fields separated by TAB, lines by CR LF; also what Copy puts on
    // the clipboard.
    QString CopyText() const;
    void CopyTable() const;
    // The markers where the cursor crosses the curves (null entries: none yet).
    int MarkerCount() const;
    QCPItemTracer* Marker(int i) const;

    // The dialogs the popup opens, made and preset but not shown: the statistics over
    // A..B (the visible window while the cursors are not both placed), and the export of
    // the visible window and channels.
    TStatData* MakeStatDialog(QWidget* aParent) const;
    TExportSet* MakeExportDialog(QWidget* aParent) const;

private:
    void BuildPanel();
    void AddMenuItems();
    void RetranslateUi();
    void Recalc();
    void ShowCursors();
    double RowSecs(int aRow) const;
    double MenuSecs() const;
    void OpenStatistics();
    void OpenExport();
    void SaveImage();
    bool eventFilter(QObject* aObj, QEvent* e) override;

    TTrendView* FView;
    QCustomPlot* FChart;
    std::array<int, 2> FRow{-1, -1};
    std::array<QCPItemStraightLine*, 2> FLine{};
    std::array<QCPItemText*, 2> FLabel{};
    std::vector<QCPItemTracer*> FMarkers;
    TCursorStats FStats;
    std::vector<int> FChans;
    // What the table was computed from: a change recomputes it.
    std::vector<bool> FShownMask;
    int FRowsSeen = -1;
    double FMenuX = 0.0;
    QWidget* FPanel = nullptr;
    QTableWidget* FTable = nullptr;
    QPushButton* FCopyButton = nullptr;
    QPushButton* FStatButton = nullptr;
    QPushButton* FClearButton = nullptr;
    QAction* FSetA = nullptr;
    QAction* FSetB = nullptr;
    QAction* FClearAct = nullptr;
    QAction* FStatAct = nullptr;
    QAction* FExportAct = nullptr;
    QAction* FImageAct = nullptr;
};
