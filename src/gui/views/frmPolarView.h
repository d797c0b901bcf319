// The polar view: one channel of a recording drawn the way a circular chart recorder
// draws it. The angle is time, clockwise from the top once around the circle over the
// span; the radius is the channel's value. A file from disk makes its whole recording
// one turn; a live document keeps a chosen span of hours and new rows sweep round,
// replacing those of the turn before. The list on the left picks the channel; a radial
// cursor the user drags reads time and value.
#pragma once

#include "shell/uRecView.h"
#include "uPolarCalc.h"

#include <qcustomplot.h>

class QListWidget;
class QMenu;
class QPrinter;
class QSplitter;
class QTimer;

// The polar curve with the turn it stands for, so that angles map to times.
class TPolarSeries : public QCPPolarGraph {
    Q_OBJECT
public:
    TPolarSeries(QCPPolarAxisAngular* aAngular, QCPPolarAxisRadial* aRadial);

    int FMaxRadius = 0;  // pixels of the circle's radius
    QDateTime StartTime; // the time at 0 degrees
    int FSpan = 3600;    // seconds of one turn

    // The pixel of a point relative to the centre, on a circle of FMaxRadius.
    QPoint CalcPixel(double aValue, double aAngle) const;
    QDateTime AngleToTime(double aAngle) const;
    void SetMaxRadius(const QRect& aRect);
    // The text of the angle label at aAngle.
    QString AngleLabel(double aAngle) const;
};

class TPolarView : public TChildView {
    Q_OBJECT
public:
    explicit TPolarView(TRecDocMgr* aDocMgr, QWidget* aParent = nullptr);

    // TDocView
    void UpdateView() override;
    void ExecEvt(int aEvt) override;
    void WriteRow(int aRow, const TDataRow& aData) override;
    // TChildView
    void Copy() override;
    void Print(bool aPreview) override;
    void SetTimeRange(const QDateTime& aX1, const QDateTime& aX2) override;

    QCustomPlot* Chart() const { return Chart1; }
    QCPPolarAxisAngular* AngularAxis() const { return FAngular; }
    TPolarSeries* Series() const { return Series1; }
    QListWidget* ChannelList() const { return ListBox1; }
    QMenu* Popup() const { return PopupMenu1; }
    // The span items in menu order (1, 4, 8, 12, 24 hours).
    const QList<QAction*>& SpanItems() const { return FSpanItems; }
    int ChIdx() const { return FChIdx; }
    int StartRowOfTurn() const { return StartRow; }
    int MaxRows() const { return FMaxRows; }
    // The cursor's angle in degrees and its text.
    double CursorAngle() const { return FCursorAngle; }
    void SetCursorAngle(double aAngle);
    QString CursorText() const;

    // Rebuilds on channel aIndex: the turn, the axes, then the curve.
    void BuildSeries(int aIndex);
    // Refreshes the enabled state of the popup items as before showing it.
    void PopupMenu1Popup();
    // A span item chosen: aHours of one turn.
    void XHourClick(int aHours);
    void HideChannel1Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int FillChannelList();
    void FillSeries();
    void AddPolarPoint(int aRow, double aValue, QVector<QCPGraphData>& aPoints);
    double AngleOfRow(int aRow) const;
    void CursorChanged();
    void PlaceCursor();
    void ChartMouse(QMouseEvent* e, bool aPress);
    void ListBox1Click();
    QString PrintTitle() const;
    void RenderPrint(QPrinter* aPrinter);
    void SetBackground(const QColor& aColor);
    void RetranslateUi();

    QSplitter* FSplitter;
    QListWidget* ListBox1;
    QCustomPlot* Chart1;
    QCPPolarAxisAngular* FAngular;
    QCPPolarAxisRadial* FRadial;
    TPolarSeries* Series1;
    QCPItemLine* FCursor;
    QCPItemText* CursorHint;
    QMenu* PopupMenu1;
    QAction* Copy1;
    QAction* HideChannel1;
    QMenu* TimeAxis1;
    QList<QAction*> FSpanItems;
    QColor FBackColor;
    QTimer* FRefill; // refills the curve for a grown circle

    int FChIdx = 0;
    int StartRow = 0;
    int FMaxRows = 0;
    bool FBuilt = false;
    bool FDragging = false;
    double FCursorAngle = 0;
    TPolarPixelSkip FSkip;
};
