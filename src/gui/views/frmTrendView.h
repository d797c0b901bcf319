// The trend view: one curve per channel against time, a time-range bar above the chart
// and a value-range bar beside it, up to four auxiliary rulers and eight reference lines
// from the display settings, a cursor line with a readout of every shown channel, and
// rolling over the newest rows while a recording is live.
#pragma once

#include "shell/uRecView.h"
#include "uTrendCalc.h"
#include "uTrendDecim.h"

#include <QImage>
#include <array>
#include <vector>

class QCustomPlot;
class QCPAxis;
class QCPGraph;
class QCPItemStraightLine;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QScrollArea;
class TRangeBar;
class TRulerLineTool;
class TTrendNavigator;
class TReadoutArea;
class TMeasureCursors;

class TTrendView : public TChildView {
    Q_OBJECT
public:
    explicit TTrendView(TRecDocMgr* aDocMgr, QWidget* aParent = nullptr);
    ~TTrendView() override;

    // TDocView
    int Row() const override;
    void SetRow(int aRow) override;
    void WriteRow(int aRow, const TDataRow& aData) override;
    void UpdateView() override;
    // TChildView
    void Copy() override;
    void Print(bool aPreview) override;
    void SetTimeRange(const QDateTime& aX1, const QDateTime& aX2) override;
    bool GetSelectRange(QDateTime& aX1, QDateTime& aX2) override;

    void SetAllCurveVisible(bool aValue);
    void SetGroupCurveVisible(bool aPrior);
    // Shows or hides the series list (toggles the menu item's check mark).
    void CurveSetting1Click();
    // Draws the printed page (title, plot, legend of the curves shown) into aPage of
    // aDevice; a null aPage on a printer means its printable area.
    void RenderPrint(QPaintDevice* aDevice, const QRect& aPage);

    // For tests and the benchmark: the parts of the window.
    QCustomPlot* Chart() const { return cDataCurve; }
    TRangeBar* BarX() const { return FBarX; }
    TRangeBar* BarY() const { return FBarY; }
    TRulerLineTool* RulerLine() const { return FRulerLine; }
    // Mouse and keyboard navigation, zoom history and the links to the file's other views.
    TTrendNavigator* Nav() const { return FNav; }
    QListWidget* SeriesList() const { return ChartListBox1; }
    QMenu* Popup() const { return FPopup; }
    QScrollArea* ReadoutBox() const { return ScrollBox1; }
    const QImage& ReadoutImage() const { return FBmpPanel; }
    QCPAxis* VertAxis(int i) const { return FVertAxes[size_t(i)]; }
    QCPGraph* Series(int i) const;
    // The measuring cursors A and B with their table.
    TMeasureCursors* Measure() const { return FMeasure; }
    // The title of the chart on paper and in pictures.
    QString PaperTitle() const { return PrintTitle(); }
    int SeriesCount() const;
    int VisibleCount() const { return FVisibleCount; }
    int ShowIdx() const { return FShowIdx; }
    // Cursor time, seconds since the epoch of the record's wall-clock times.
    double CursorX() const { return FX; }
    // How many times the window was read since the view was made.
    int ReadCount() const { return FReadCount; }
    // Runs every request posted to this view (what the event loop would do next).
    void FlushRequests();
    // Reads the visible window again (the deferred part of a bar change); the caller
    // repaints.
    void RangeToCurve(const TRecFile& aFile);
    // The next RangeToCurve reads whatever the zoom.
    void InvalidateZoom() { FZoomX = 0; }
    void BarXChange();
    void BarYChange();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildUi();
    void BuildMenu();
    void LoadChartSet();
    void ApplyRulerOffsets();
    void DataToCurve(const TRecFile& aFile);
    void AddRowPoints(double t, int aCount, const double* aValues);
    // Row r as the curves show it: percent of range where asked, breaks at the bottom.
    void ShownRow(const TRecFile& aFile, int r, double* aOut) const;
    // Brings the min/max summary up to the file's rows (all of them after a rebuild).
    void ExtendSummary(const TRecFile& aFile);
    void UpdateCursor(double x);
    void LayoutReadout();
    void DrawReadout();
    void SyncCurveVisible();
    void FillSeriesList();
    void SeriesItemChanged(QListWidgetItem* aItem);
    void Post(int aRequest);
    void ChartMousePress(QMouseEvent* e);
    void ChartMouseMove(QMouseEvent* e);
    void ChartMouseRelease(QMouseEvent* e);
    void AfterReplot();
    QString PrintTitle() const;
    double PixelWidth() const;

    QCustomPlot* cDataCurve = nullptr;
    TRangeBar* FBarX = nullptr;
    TRangeBar* FBarY = nullptr;
    QListWidget* ChartListBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TReadoutArea* PaintBox1 = nullptr;
    QMenu* FPopup = nullptr;
    QAction* FCurveSetting = nullptr;
    TRulerLineTool* FRulerLine = nullptr;
    QCPItemStraightLine* ChartTool1 = nullptr;
    class TEveryGrid* FGridX = nullptr;
    class TEveryGrid* FGridY = nullptr;

    std::array<QCPAxis*, 1 + kRulerCount> FVertAxes{};
    std::array<int, kRulerCount> FRulerPos{};
    TCurveDecimator FDec;
    TMinMaxSummary FSummary;
    bool FSummaryValid = false;
    std::vector<double> FPctLo, FPctSpan;
    std::vector<uint8_t> FToPct;
    // The rows and width of the last read: a pan that moves the rows reads again.
    int FReadLo = -1, FReadHi = -1;
    double FReadWidth = 0.0;
    int FVisibleCount = 0;
    int FShowIdx = -1;
    double FX = 0.0;
    bool FTracing = false;
    bool FY_EU = true;
    QColor FBackColor = Qt::black;
    QImage FBmpPanel;
    double FZoomX = 0.0;
    int FReadCount = 0;
    int FPendingRange = 0;
    int FSkipRange = 0;
    TTrendNavigator* FNav = nullptr;
    bool FReplotPosted = false;
    TMeasureCursors* FMeasure = nullptr;
};
