/*
 * Draws channel readings as fixed-size tiles in a vertically scrolling grid. TChanBoxStyle holds
 * the shared font and colour of each text item and the frame pen. TChanBox keeps its own texts,
 * back colour and alarm flag, and every setter that changes one calls Invalidate, which tells the
 * hosting TChanScrollBox to repaint only that tile's cell. TChanValBox takes its value text from a
 * callback on its channel, and TChanBarBox draws a bar whose layout comes from CalcBarGeometry.
 * TChanScrollBox owns the tiles and places them through CalcGrid and Arrange on each resize; tiles
 * added by InsertBoxes get no bounds until Arrange runs.
 */
#include "uChanBox.h"

#include "recdata/uRecChan.h"
#include "recdata/uRecTypes.h"
#include "shell/uFonts.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- TChanBoxStyle

TChanBoxStyle::TChanBoxStyle(QObject* aOwner) : QObject(aOwner) {
    // Init gives every item the 16-point cream font first, so only the value item needs overriding
    // with its 48-point white one.
    Init(16);
    FFonts[cbiValue] = TBoxFont{TileFont(48), QColor(Qt::white)};
    FPen = QPen(QColor(Qt::white), 1);
}

void TChanBoxStyle::Init(int aFontSize) {
    for (TBoxFont& f : FFonts)
        f = TBoxFont{TileFont(aFontSize), kBoxCream};
}

QStringList TChanBoxStyle::Families() {
    // The tiles were laid out for a Chinese sans face; the system's own stands in.
    return UiFontFamilies();
}

QFont TChanBoxStyle::TileFont(int aPoints) {
    QFont font;
    font.setFamilies(Families());
    // Points become pixels at 96 dpi, rounded to nearest by the +36 (half of 72): 16 pt gives
    // 1572/72 = 21 px, 48 pt gives 64 px. The result is held to at least 1 because a pixel size
    // must be positive.
    font.setPixelSize(std::max(1, (aPoints * 96 + 36) / 72));
    return font;
}

// ---------------------------------------------------------------- TChanBox

TChanBox::TChanBox(TChanBoxStyle* aStyle, int aWidth, int aHeight)
    : FStyle(aStyle), FBounds(0, 0, aWidth, aHeight) {}

TChanBox::~TChanBox() = default;

void TChanBox::SetTexts(int aIndex, const QString& aText) {
    // An index out of range is ignored, and an unchanged text causes no repaint.
    if (aIndex < 0 || aIndex >= kChanBoxItems || FTexts[size_t(aIndex)] == aText)
        return;
    FTexts[size_t(aIndex)] = aText;
    Invalidate();
}

void TChanBox::SetBackColor(const QColor& aColor) {
    if (FBackColor == aColor)
        return;
    FBackColor = aColor;
    Invalidate();
}

void TChanBox::SetAlarming(bool aValue) {
    if (FAlarming == aValue)
        return;
    FAlarming = aValue;
    Invalidate();
}

void TChanBox::Invalidate() {
    // The count rises on every call, even when no host is set yet.
    ++FInvalidates;
    if (FHost)
        FHost->BoxInvalidated(this);
}

TBoxFont TChanBox::ItemFont(TChanBoxItem aItem) const {
    TBoxFont f = FStyle->GetFonts(aItem);
    // Alarm turns only the value text red; the other items keep the style colour.
    if (aItem == cbiValue && FAlarming)
        f.Color = Qt::red;
    return f;
}

void TChanBox::DrawItemText(QPainter& aPainter, const TBoxRect& aRect, TChanBoxItem aItem,
                            TBoxAlign aAlign) const {
    const QString& text = FTexts[size_t(aItem)];
    // An empty text changes neither the painter's font nor its pen.
    if (text.isEmpty())
        return;
    const TBoxFont f = ItemFont(aItem);
    aPainter.setFont(f.Font);
    aPainter.setPen(f.Color);
    TBoxRect r = aRect.Shrunk(2);
    const int textH = QFontMetrics(f.Font).height();
    // Centres the line vertically: a 40 px band and a 20 px text move the top down 10. A text
    // taller than the band gives a negative shift, so it grows upward.
    r.Top += (r.Height() - textH) / 2;
    const Qt::Alignment h = aAlign == baLeft     ? Qt::AlignLeft
                            : aAlign == baCenter ? Qt::AlignHCenter
                                                 : Qt::AlignRight;
    // One line from the top of the moved rectangle; a text wider than its band runs
    // over rather than being cut, as a reading that is cut is a wrong reading.
    aPainter.drawText(QRect(r.Left, r.Top, std::max(r.Width(), 0), std::max(r.Height(), textH)),
                      int(h | Qt::AlignTop | Qt::TextSingleLine), text);
}

namespace {

// The outline of aRect drawn inside it (right and bottom exclusive).
void FrameRect(QPainter& aPainter, const TBoxRect& aRect) {
    // A rectangle with no width or height draws nothing; otherwise the width−1 and height−1 passed
    // to drawRect make a 1 px pen cover exactly aRect's pixels.
    if (aRect.Width() < 1 || aRect.Height() < 1)
        return;
    aPainter.drawRect(QRect(aRect.Left, aRect.Top, aRect.Width() - 1, aRect.Height() - 1));
}

} // namespace

// ---------------------------------------------------------------- TChanValBox

TChanValBox::TChanValBox(TChanBoxStyle* aStyle) : TChanBox(aStyle, kWidth, kHeight) {}

TChanValBox::~TChanValBox() {
    // Clears the channel's callback, whose lambda holds this tile.
    if (FChan)
        FChan->SetOnValChanged(nullptr);
}

void TChanValBox::SetChan(TRecChan* aValue) {
    // Only a different channel is detached; the same channel simply gets its callback set again
    // below.
    if (FChan && FChan != aValue)
        FChan->SetOnValChanged(nullptr);
    TChanBox::SetChan(aValue);
    if (!aValue)
        return;
    // The lambda captures this, so the callback must be cleared before the tile goes, as the
    // destructor and the detach above do.
    aValue->SetOnValChanged(
        [this](const QString& aText, bool aAlarm) { ValueChanged(aText, aAlarm); });
    SetTexts(cbiName, aValue->ChName());
    SetTexts(cbiUnit, aValue->ChUnit());
}

void TChanValBox::ValueChanged(const QString& aText, bool aAlarm) {
    // Every row notifies every channel; most values read the same as a second ago, and
    // a view of thousands of tiles must not paint them all each time.
    if (FTexts[cbiValue] == aText && FAlarming == aAlarm)
        return;
    // Fields are set directly rather than through SetTexts so that a text and alarm change
    // together cost one Invalidate.
    FTexts[cbiValue] = aText;
    FAlarming = aAlarm;
    Invalidate();
}

void TChanValBox::Paint(QPainter& aPainter) const {
    const QRect client = ClientRect();
    aPainter.fillRect(client, FBackColor);
    QPen pen = FStyle->Pen();
    if (FAlarming)
        pen.setColor(Qt::red);
    aPainter.setPen(pen);
    aPainter.setBrush(FBackColor);
    // The frame is inset 1 px; for an inner height of 80, h4 is 20 and the value takes the middle
    // band 20..60, with name, device, sum and unit in the corner quarters.
    const TBoxRect r = TBoxRect{0, 0, client.width(), client.height()}.Shrunk(1);
    FrameRect(aPainter, r);
    const int w2 = r.Width() / 2;
    const int h4 = r.Height() / 4;
    DrawItemText(aPainter, {r.Left, r.Top + h4, r.Right, r.Bottom - h4}, cbiValue, baCenter);
    DrawItemText(aPainter, {r.Left, r.Top, r.Left + w2, r.Top + h4}, cbiName, baLeft);
    DrawItemText(aPainter, {r.Left + w2, r.Top, r.Right, r.Top + h4}, cbiDevice, baRight);
    DrawItemText(aPainter, {r.Left + w2, r.Bottom - h4, r.Right, r.Bottom}, cbiUnit, baRight);
    DrawItemText(aPainter, {r.Left, r.Bottom - h4, r.Left + w2, r.Bottom}, cbiSum, baLeft);
}

// ---------------------------------------------------------------- TChanBarBox

TChanBarBox::TChanBarBox(TChanBoxStyle* aStyle) : TChanBox(aStyle, kWidth, kHeight) {}

void TChanBarBox::SetChan(TRecChan* aValue) {
    TChanBox::SetChan(aValue);
    if (!aValue)
        return;
    // The range is set before the labels because SetRange may widen FMax and the label then shows
    // the widened top.
    double lo = 0, hi = 0;
    aValue->GetRange(lo, hi);
    SetRange(lo, hi);
    const TChanInfo& info = aValue->Info();
    // On a bar tile the sum slot carries the range top and the device slot the range bottom, each
    // with decimals from the channel info.
    SetTexts(cbiSum, FormatDecimals(ChanDecimals(info.Range_point), FMax));
    SetTexts(cbiDevice, FormatDecimals(ChanDecimals(info.Low_point), FMin));
    SetTexts(cbiName, aValue->ChName());
    SetTexts(cbiUnit, aValue->ChUnit());
}

void TChanBarBox::SetRange(double aMin, double aMax) {
    FMin = aMin;
    // A range too narrow to divide by is widened, and the tile keeps the widened one.
    FMax = aMax - aMin < 1e-5 ? aMin + 1e-5 : aMax;
    Invalidate();
}

void TChanBarBox::SetValue(double aValue) {
    // A value within 1e-5 of the last one is skipped, but only once a value text exists, so the
    // first call always paints.
    if (std::abs(FValue - aValue) <= 1e-5 && !FTexts[cbiValue].isEmpty())
        return;
    FValue = aValue;
    // Without a channel the value is shown with one decimal and never alarms.
    FTexts[cbiValue] = FChan ? FChan->PvToStr(aValue) : FormatDecimals(1, aValue);
    FAlarming = FChan ? FChan->IsAlarm(aValue) : false;
    Invalidate();
}

void TChanBarBox::Paint(QPainter& aPainter) const {
    std::array<int, kChanBoxItems> heights{};
    for (int k = 0; k < kChanBoxItems; ++k)
        heights[size_t(k)] = QFontMetrics(FStyle->GetFonts(k).Font).height();
    const QRect client = ClientRect();
    // A copy, because CalcBarGeometry takes the top by reference and may widen it while Paint is
    // const.
    double hi = FMax; // already widened by SetRange
    const TBarGeometry g = CalcBarGeometry(client.size(), heights, FMin, hi, FValue);

    aPainter.fillRect(client, FBackColor);
    aPainter.setPen(FStyle->Pen());
    aPainter.setBrush(FBackColor);
    FrameRect(aPainter, g.Frame);
    if (g.HasFill)
        aPainter.fillRect(g.Fill.ToQRect(), kBarFill);
    // No brush, so the bar outline does not cover the fill just drawn.
    aPainter.setBrush(Qt::NoBrush);
    FrameRect(aPainter, g.Bar);
    for (const QLine& t : g.Ticks)
        // A tick ends one pixel short of its far end, as a line to a point stops there.
        aPainter.drawLine(t.p1(), t.p2() + QPoint(1, 0));
    aPainter.setBrush(FBackColor);
    DrawItemText(aPainter, g.SumRect, cbiSum, baCenter);
    DrawItemText(aPainter, g.MinRect, cbiDevice, baCenter);
    DrawItemText(aPainter, g.ValueRect, cbiValue, baCenter);
    DrawItemText(aPainter, g.NameRect, cbiName, baLeft);
    DrawItemText(aPainter, g.UnitRect, cbiUnit, baLeft);
}

// ---------------------------------------------------------------- geometry

TGridLayout CalcGrid(int aCount, int aClientW, int aClientH, int aScrollBarW, QSize aCell) {
    TGridLayout g;
    // A cell width of at least 1 keeps the division defined; avail leaves room for the scroll bar
    // and a 4 px margin.
    const int cellW = std::max(aCell.width(), 1);
    const int avail = aClientW - aScrollBarW - 4;
    g.Cols = std::max(avail / cellW, 1);
    // With no tiles there are no rows, and W is what a single row would get.
    if (aCount <= 0) {
        g.Rows = 0;
        g.W = std::max(avail / g.Cols - 2, 1);
        g.H = aCell.height();
        return g;
    }
    g.Rows = (aCount + g.Cols - 1) / g.Cols;
    // Columns are rebalanced to the rows needed: 5 tiles where 4 fit give 2 rows, then 3 columns,
    // so rows fill evenly.
    g.Cols = (aCount + g.Rows - 1) / g.Rows;
    // A window narrower than one tile still shows tiles one pixel wide, never less.
    g.W = std::max(avail / g.Cols - 2, 1);
    const int perRow = aClientH / g.Rows;
    // When a row has more room than a cell, tiles stretch to fill it less 4 px: a 600 px client
    // with 2 rows and 100 px cells gives H 296. Otherwise the cell height holds and the area
    // scrolls.
    g.H = aCell.height() < perRow ? perRow - 4 : aCell.height();
    return g;
}

QRect GridCellRect(const TGridLayout& aGrid, int aIndex) {
    const int cols = std::max(aGrid.Cols, 1);
    // Cells are separated by 1 px: index 5 with 4 columns, W 100 and H 50 lands at (101, 51).
    return QRect((aIndex % cols) * (aGrid.W + 1), (aIndex / cols) * (aGrid.H + 1), aGrid.W,
                 aGrid.H);
}

void Arrange(const std::vector<TChanBox*>& aBoxes, const TGridLayout& aGrid) {
    for (size_t i = 0; i < aBoxes.size(); ++i)
        aBoxes[i]->SetBounds(GridCellRect(aGrid, int(i)));
}

int GridHeight(const TGridLayout& aGrid) {
    return aGrid.Rows * (aGrid.H + 1);
}

int64_t DigitSortId(int aPortIndex, int aDevIndex, int aChan) {
    // Ids sort by port, then device, then channel. A negative port counts as 0, and device and
    // channel keep only their low 16 bits.
    return (int64_t(std::max(aPortIndex, 0)) << 32) | (int64_t(aDevIndex & 0xFFFF) << 16) |
           int64_t(aChan & 0xFFFF);
}

size_t SortedInsertPos(const std::vector<int64_t>& aSortedIds, int64_t aSortId) {
    // lower_bound puts a new id before any equal ones already present.
    return size_t(std::lower_bound(aSortedIds.begin(), aSortedIds.end(), aSortId) -
                  aSortedIds.begin());
}

TBarGeometry CalcBarGeometry(QSize aClient, const std::array<int, kChanBoxItems>& aHeights,
                             double aMin, double& aMax, double aValue) {
    TBarGeometry g;
    const TBoxRect r = TBoxRect{0, 0, aClient.width(), aClient.height()}.Shrunk(2);
    g.Frame = r;
    const int w3 = r.Width() / 3;
    TBoxRect& b = g.Bar;
    // The bar takes the middle third of the inset frame, between the top label and the bottom two
    // labels.
    b.Left = r.Left + w3;
    b.Right = b.Left + w3;
    b.Top = r.Top + aHeights[cbiSum] + 6;
    b.Bottom = r.Bottom - aHeights[cbiValue] - aHeights[cbiDevice] - 4;
    // The same widening as SetRange, written back to the caller through aMax.
    if (aMax - aMin < 1e-5)
        aMax = aMin + 1e-5;
    // Bar height 200, range 0..100 and value 25 give a span of 50, so the fill top sits 50 px
    // above the bar bottom.
    const double span = double(b.Height()) * (aValue - aMin) / (aMax - aMin);
    // A NaN or infinite span, as from a NaN value, leaves the fill unset.
    if (std::isfinite(span)) {
        // Not clamped to the frame: a value over the range fills above it. The bound
        // only keeps the rounding within integers; the tile cuts the drawing anyway.
        const double top = std::clamp(double(b.Bottom) - span, -1e7, 1e7);
        g.Fill = {b.Left + 1, int(std::lround(top)) + 1, b.Right - 1, b.Bottom - 1};
        // A value below the range puts the top under the bottom, so nothing is filled.
        g.HasFill = g.Fill.Top < g.Fill.Bottom && g.Fill.Left < g.Fill.Right;
    }
    const int x = b.Right - 1;
    // Nine ticks at integer tenths of the bar height, drawn leftward from its inner right edge;
    // the middle one is 20 px, the rest 10.
    const int step = b.Height() / 10;
    for (int k = 1; k <= 9; ++k) {
        const int y = b.Top + k * step;
        g.Ticks[size_t(k - 1)] = QLine(x, y, x - (k == 5 ? 20 : 10), y);
    }
    const int hSum = aHeights[cbiSum], hVal = aHeights[cbiValue], hDev = aHeights[cbiDevice];
    g.SumRect = {b.Left, r.Top + 4, b.Right, r.Top + hSum + 3};
    g.MinRect = {r.Left, r.Bottom - hVal - 1 - hDev, r.Right, r.Bottom - hVal - 1};
    g.ValueRect = {r.Left, r.Bottom - hVal, r.Right, r.Bottom};
    g.NameRect = {r.Left + 4, r.Top + 4, r.Left + w3, r.Top + aHeights[cbiName] + 4};
    g.UnitRect = {r.Left + 4, g.NameRect.Bottom, r.Left + w3,
                  g.NameRect.Bottom + aHeights[cbiUnit]};
    return g;
}

// ---------------------------------------------------------------- TChanScrollBox

TChanScrollBox::TChanScrollBox(QSize aCell, QWidget* aParent)
    : QAbstractScrollArea(aParent), FCell(aCell) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Opaque, because paintEvent fills every damaged rectangle itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
}

TChanScrollBox::~TChanScrollBox() {
    // Tiles let go of their channels before the area goes.
    FBoxes.clear();
}

std::vector<TChanBox*> TChanScrollBox::Raw() const {
    std::vector<TChanBox*> raw;
    raw.reserve(FBoxes.size());
    for (const auto& b : FBoxes)
        raw.push_back(b.get());
    return raw;
}

void TChanScrollBox::InsertBoxes(size_t aPos, std::vector<std::unique_ptr<TChanBox>> aBoxes) {
    // A position past the end appends.
    aPos = std::min(aPos, FBoxes.size());
    // The host is set so each tile's Invalidate reaches this area's BoxInvalidated.
    for (auto& b : aBoxes)
        b->SetHost(this);
    FBoxes.insert(FBoxes.begin() + ptrdiff_t(aPos), std::make_move_iterator(aBoxes.begin()),
                  std::make_move_iterator(aBoxes.end()));
}

void TChanScrollBox::Clear() {
    FBoxes.clear();
    Arrange();
}

void TChanScrollBox::Arrange() {
    const int scrollW = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    FGrid = CalcGrid(Count(), width(), height(), scrollW, FCell);
    ::Arrange(Raw(), FGrid);
    QScrollBar* bar = verticalScrollBar();
    const int page = viewport()->height();
    // The scroll range is the grid height beyond one viewport, never negative; a single step is an
    // eighth of a row.
    bar->setRange(0, std::max(GridHeight(FGrid) - page, 0));
    bar->setPageStep(std::max(page, 1));
    bar->setSingleStep(std::max((FGrid.H + 1) / 8, 1));
    viewport()->update();
}

void TChanScrollBox::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    Arrange();
}

void TChanScrollBox::scrollContentsBy(int dx, int dy) {
    (void)dx;
    (void)dy;
    // Nothing is scrolled in place; paintEvent reads the scroll value, so a full repaint shows the
    // new position.
    viewport()->update();
}

void TChanScrollBox::wheelEvent(QWheelEvent* e) {
    QScrollBar* bar = verticalScrollBar();
    const int delta = e->angleDelta().y();
    // Default scrolling is used when tile steps are off, nothing can scroll, or the wheel moved
    // only sideways.
    if (!FWheelByTile || bar->maximum() <= 0 || delta == 0) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    const int tileH = FGrid.H;
    // Each event moves one tile height, whatever the size of the delta.
    bar->setValue(bar->value() + (delta > 0 ? -tileH : tileH));
    e->accept();
}

void TChanScrollBox::BoxInvalidated(const TChanBox* aBox) {
    if (!viewport()->isVisible())
        return;
    // Bounds are in grid coordinates and are shifted by the scroll value into the viewport.
    const QRect r = aBox->Bounds().translated(0, -verticalScrollBar()->value());
    if (r.intersects(viewport()->rect()))
        viewport()->update(r);
}

std::pair<int, int> TChanScrollBox::RowsIn(int aTop, int aBottom) const {
    const int rowH = std::max(FGrid.H + 1, 1);
    const int first = std::max(aTop / rowH, 0);
    // With no rows, last is −1 and callers' loops run zero times.
    const int last = std::min(aBottom / rowH, FGrid.Rows - 1);
    return {first, last};
}

void TChanScrollBox::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const int offset = verticalScrollBar()->value();
    p.fillRect(e->rect(), palette().color(QPalette::Window));
    std::vector<int> which;
    const int cols = std::max(FGrid.Cols, 1);
    const int cellW = FGrid.W + 1;
    for (const QRect& part : e->region()) {
        // Each damaged rectangle maps to the rows and columns it touches, in grid coordinates.
        const auto [firstRow, lastRow] = RowsIn(part.top() + offset, part.bottom() + offset);
        const int firstCol = std::max(part.left() / std::max(cellW, 1), 0);
        const int lastCol = std::min(part.right() / std::max(cellW, 1), cols - 1);
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col) {
                const int i = row * cols + col;
                // The last row can be partial, so cells past the tile count are dropped.
                if (i < Count())
                    which.push_back(i);
            }
    }
    std::sort(which.begin(), which.end());
    // Overlapping rectangles name the same tiles, so the list is sorted and made unique.
    which.erase(std::unique(which.begin(), which.end()), which.end());
    p.setClipRegion(e->region());
    for (int i : which) {
        const TChanBox* box = FBoxes[size_t(i)].get();
        p.save();
        // Each tile paints from (0, 0) in its own coordinates and is clipped to its cell, so a bar
        // fill over its range stays inside the tile.
        p.translate(box->Bounds().topLeft() - QPoint(0, offset));
        p.setClipRect(QRect(QPoint(0, 0), box->Bounds().size()), Qt::IntersectClip);
        box->Paint(p);
        p.restore();
    }
    // FPainted holds the tiles drawn by the last event and FPaintedTotal adds them up over all
    // events.
    FPainted = int(which.size());
    FPaintedTotal += FPainted;
}
