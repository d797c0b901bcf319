// The multi-document frame of the main window. On its empty area it draws the title
// watermark: the caption in large navy letters with a white rim, near the lower right.
#pragma once

#include <QMdiArea>

// Where the watermark text goes: 12 pixels from the right and bottom edges of the
// client area, but never closer than 4 pixels to its left and top edges.
QPoint WatermarkTopLeft(const QSize& client, const QSize& text);

class TMdiFrame : public QMdiArea {
    Q_OBJECT
public:
    explicit TMdiFrame(QWidget* parent = nullptr);

    void SetWatermark(const QString& text);
    QString Watermark() const { return FWatermark; }
    void SetWatermarkVisible(bool visible);
    // Cascades the visible child windows at CascadeRects, the active one in front.
    void Cascade();
    bool WatermarkVisible() const { return FWatermarkVisible; }
    // The front text's rectangle in viewport coordinates.
    QRect WatermarkRect() const;
    QFont WatermarkFont() const { return FFont; }

signals:
    // Middle button released over the watermark with Ctrl and Alt held.
    void WatermarkSecretClick();
    // Double click on the frame's empty area.
    void EmptyAreaDoubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    QString FWatermark;
    bool FWatermarkVisible = true;
    QFont FFont;
};

// Rectangles for `count` windows side by side in an area: one above the other when
// `horizontal` (each as wide as the area), else next to each other.
QList<QRect> TileRects(int count, const QSize& area, bool horizontal);

// Rectangles for `count` cascaded windows in an area: each window two thirds of the area
// (but at least 480 x 320 where the area has room), the next one `step` pixels further
// right and down, starting again at the top left when the next would leave the area.
QList<QRect> CascadeRects(int count, const QSize& area, int step);
