// Channel tiles: the value tile of the digital view and the bar tile of the bar view,
// drawn by our own code, their shared style, the scrolling area that lays them out in a
// grid and paints them, and the layout, order and bar geometry as plain functions.
//
// Tiles are not widgets: thousands of them (every channel of every recorder) must cost
// no more than their texts, and a changed value repaints only its own rectangle, and
// only when it is on screen.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPen>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class TRecChan;
class TRecDocMgr;
class TChanBox;

// The index of a tile's texts and fonts.
enum TChanBoxItem : int {
    cbiValue = 0,
    cbiName = 1,
    cbiDevice = 2,
    cbiUnit = 3,
    cbiSum = 4,
};
constexpr int kChanBoxItems = 5;

// Text alignment inside a tile's band.
enum TBoxAlign : int { baLeft = 0, baCenter = 1, baRight = 2 };

// A font and the colour it draws in.
struct TBoxFont {
    QFont Font;
    QColor Color;
};

// The cream of the tiles' small texts.
inline const QColor kBoxCream{255, 251, 240};
// The fill of a bar.
inline const QColor kBarFill{102, 68, 136};

// The pen and fonts every tile of one view shares; owned by the view.
class TChanBoxStyle : public QObject {
    Q_OBJECT
public:
    explicit TChanBoxStyle(QObject* aOwner = nullptr);

    // Five fonts of aFontSize points in cream.
    void Init(int aFontSize);
    const TBoxFont& GetFonts(int aIndex) const { return FFonts[size_t(Clamp(aIndex))]; }
    void SetFonts(int aIndex, const TBoxFont& aFont) { FFonts[size_t(Clamp(aIndex))] = aFont; }
    const TBoxFont& ValueFont() const { return FFonts[cbiValue]; }
    const QPen& Pen() const { return FPen; }
    void SetPen(const QPen& aPen) { FPen = aPen; }

    // The family the tiles draw with: a sans family with the Chinese glyphs.
    static QStringList Families();
    // Tile sizes are fixed in pixels, so point sizes are taken at 96 dots per inch.
    static QFont TileFont(int aPoints);

private:
    static int Clamp(int i) { return i < 0 ? 0 : i >= kChanBoxItems ? kChanBoxItems - 1 : i; }

    QPen FPen;
    std::array<TBoxFont, kChanBoxItems> FFonts;
};

// Whoever shows tiles learns here which one must be painted again.
class TChanBoxHost {
public:
    virtual ~TChanBoxHost() = default;
    virtual void BoxInvalidated(const TChanBox* aBox) = 0;
};

// A rectangle as the tiles' geometry speaks of it: right and bottom are exclusive, so
// width = Right - Left.
struct TBoxRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    TBoxRect Shrunk(int d) const { return {Left + d, Top + d, Right - d, Bottom - d}; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    bool operator==(const TBoxRect&) const = default;
};

class TChanBox {
public:
    TChanBox(TChanBoxStyle* aStyle, int aWidth, int aHeight);
    virtual ~TChanBox();
    TChanBox(const TChanBox&) = delete;
    TChanBox& operator=(const TChanBox&) = delete;

    const QString& Texts(int aIndex) const { return FTexts[size_t(aIndex)]; }
    // Repaints only when the text changes.
    void SetTexts(int aIndex, const QString& aText);
    TChanBoxStyle* Style() const { return FStyle; }
    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& aColor);
    bool Alarming() const { return FAlarming; }
    void SetAlarming(bool aValue);
    TRecChan* Chan() const { return FChan; }
    virtual void SetChan(TRecChan* aValue) { FChan = aValue; }
    TRecDocMgr* Doc() const { return FDoc; }
    void SetDoc(TRecDocMgr* aDoc) { FDoc = aDoc; }

    // Place in the host's content, set by the layout.
    const QRect& Bounds() const { return FBounds; }
    void SetBounds(const QRect& aBounds) { FBounds = aBounds; }
    void SetHost(TChanBoxHost* aHost) { FHost = aHost; }

    // Paints the tile with its top left corner at the painter's origin.
    virtual void Paint(QPainter& aPainter) const = 0;
    // Asks the host to paint the tile again later.
    void Invalidate();
    // How many times the tile asked to be painted again (tests and the benchmark).
    int InvalidateCount() const { return FInvalidates; }

protected:
    QRect ClientRect() const { return QRect(0, 0, FBounds.width(), FBounds.height()); }
    void DrawItemText(QPainter& aPainter, const TBoxRect& aRect, TChanBoxItem aItem,
                      TBoxAlign aAlign) const;
    // The font of item, red for the value while in alarm.
    TBoxFont ItemFont(TChanBoxItem aItem) const;

    TChanBoxStyle* FStyle;
    TRecChan* FChan = nullptr;
    std::array<QString, kChanBoxItems> FTexts;
    QColor FBackColor{Qt::gray};
    bool FAlarming = false;
    TRecDocMgr* FDoc = nullptr;

private:
    QRect FBounds;
    TChanBoxHost* FHost = nullptr;
    int FInvalidates = 0;
};

// A tile with the channel's value in large digits, its name, recorder and unit.
class TChanValBox : public TChanBox {
public:
    static constexpr int kWidth = 296;
    static constexpr int kHeight = 153;

    explicit TChanValBox(TChanBoxStyle* aStyle);
    // Lets go of the channel's value notification.
    ~TChanValBox() override;

    // Takes the channel's value notification (one listener per channel: the last wins).
    void SetChan(TRecChan* aValue) override;
    // The channel's new value as text and its alarm state; repaints only on a change.
    void ValueChanged(const QString& aText, bool aAlarm);
    int64_t SortId() const { return FSortId; }
    void SetSortId(int64_t aValue) { FSortId = aValue; }

    void Paint(QPainter& aPainter) const override;

private:
    int64_t FSortId = 0;
};

// A tile with the channel's value as a vertical bar between its range limits.
class TChanBarBox : public TChanBox {
public:
    static constexpr int kWidth = 194;
    static constexpr int kHeight = 293;

    explicit TChanBarBox(TChanBoxStyle* aStyle);

    void SetChan(TRecChan* aValue) override;
    // Repaints only when the value moves by more than 1e-5 or none was shown yet.
    void SetValue(double aValue);
    double Min() const { return FMin; }
    double Max() const { return FMax; }
    double Value() const { return FValue; }
    void SetRange(double aMin, double aMax);

    void Paint(QPainter& aPainter) const override;

private:
    double FMax = 100.0;
    double FMin = 0.0;
    double FValue = 0.0;
};

// ---------------------------------------------------------------- plain geometry

// Grid cells: the tile plus the one-pixel gap.
inline constexpr QSize kDigitCell{298, 153};
inline constexpr QSize kBarCell{196, 294};

struct TGridLayout {
    int Cols = 1;
    int Rows = 0;
    int W = 0; // tile width
    int H = 0; // tile height
    bool operator==(const TGridLayout&) const = default;
};

// The grid of aCount tiles in a window of aClientW x aClientH whose vertical scroll
// bar is aScrollBarW wide: as many columns as cells fit, rebalanced so the last row is
// as full as possible; tiles grow to fill the height but never shrink below the cell.
TGridLayout CalcGrid(int aCount, int aClientW, int aClientH, int aScrollBarW, QSize aCell);
// The place of tile i of the grid.
QRect GridCellRect(const TGridLayout& aGrid, int aIndex);
// Places every tile by its index; nothing without tiles.
void Arrange(const std::vector<TChanBox*>& aBoxes, const TGridLayout& aGrid);
// The height of the grid's content.
int GridHeight(const TGridLayout& aGrid);

// The order of a value tile: port, then recorder in its port, then channel. Each part
// has 16 bits of its own, so no channel count can push a tile among the next recorder's.
int64_t DigitSortId(int aPortIndex, int aDevIndex, int aChan);
// Where a block of tiles with aSortId goes among tiles sorted by their ids: before the
// first whose id is greater than or equal.
size_t SortedInsertPos(const std::vector<int64_t>& aSortedIds, int64_t aSortId);

// Everything a bar tile draws, from its size, its texts' heights and its values.
struct TBarGeometry {
    TBoxRect Frame; // the tile's frame (client shrunk by 2)
    TBoxRect Bar;   // the bar's outline
    bool HasFill = false;
    TBoxRect Fill; // the filled part, may reach above the outline
    std::array<QLine, 9> Ticks{};
    TBoxRect SumRect, MinRect, ValueRect, NameRect, UnitRect;
};
// aHeights: the text heights indexed by TChanBoxItem. A range narrower than 1e-5 is
// widened to 1e-5 (aMax is changed).
TBarGeometry CalcBarGeometry(QSize aClient, const std::array<int, kChanBoxItems>& aHeights,
                             double aMin, double& aMax, double aValue);

// ---------------------------------------------------------------- the scrolling area

// The scrolling area of a tile view: owns its tiles, keeps them in display order, lays
// them out in the grid, and paints only the tiles the window shows.
class TChanScrollBox : public QAbstractScrollArea, public TChanBoxHost {
    Q_OBJECT
public:
    TChanScrollBox(QSize aCell, QWidget* aParent = nullptr);
    ~TChanScrollBox() override;

    int Count() const { return int(FBoxes.size()); }
    TChanBox* Box(int i) const { return FBoxes[size_t(i)].get(); }
    // Takes the tiles and puts them at aPos in display order (no layout yet).
    void InsertBoxes(size_t aPos, std::vector<std::unique_ptr<TChanBox>> aBoxes);
    // Frees the tiles for which aWhich is true; true when any went.
    template <typename F>
    bool RemoveBoxesIf(F aWhich);
    void Clear();

    // Lays the tiles out for the current size and repaints.
    void Arrange();
    const TGridLayout& Grid() const { return FGrid; }
    // When set, the wheel moves by one tile height instead of by lines.
    void SetWheelByTile(bool aValue) { FWheelByTile = aValue; }
    // How many tiles the last paint drew, and all paints so far (tests, benchmark).
    int PaintedLastTime() const { return FPainted; }
    int64_t PaintedTotal() const { return FPaintedTotal; }

    void BoxInvalidated(const TChanBox* aBox) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The indexes of the tiles that meet the content rectangle aRect.
    std::pair<int, int> RowsIn(int aTop, int aBottom) const;
    std::vector<TChanBox*> Raw() const;

    QSize FCell;
    std::vector<std::unique_ptr<TChanBox>> FBoxes;
    TGridLayout FGrid;
    bool FWheelByTile = false;
    int FPainted = 0;
    int64_t FPaintedTotal = 0;
};

template <typename F>
bool TChanScrollBox::RemoveBoxesIf(F aWhich) {
    const size_t before = FBoxes.size();
    std::erase_if(FBoxes,
                  [&aWhich](const std::unique_ptr<TChanBox>& b) { return aWhich(b.get()); });
    return FBoxes.size() != before;
}
