/*
 * Draws a caption watermark on the MDI area's viewport after the normal background painting. It
 * reports two viewport gestures as signals: a middle-button release with Ctrl and Alt over the
 * watermark, and any double click. Free functions compute the watermark position and the tile and
 * cascade rectangles from plain sizes. Cascade applies CascadeRects with a step of the title-bar
 * height plus 6.
 */
#include "uMdiFrame.h"

#include "uGuiUtils.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

// For example, a client of 800 x 600 and text of 300 x 60 give (488, 528). Text 900 wide in that
// client gives x = 4, and the text then runs past the right edge.
QPoint WatermarkTopLeft(const QSize& client, const QSize& text) {
    const int x = std::max(4, client.width() - 12 - text.width());
    const int y = std::max(4, client.height() - 12 - text.height());
    return {x, y};
}

TMdiFrame::TMdiFrame(QWidget* parent)
    : QMdiArea(parent), FFont(ProgramFont(QStringLiteral("Tahoma"), 48)) {
    setObjectName(QStringLiteral("MdiFrame"));
    // The Dark brush is taken once at construction; later palette changes do not reapply it.
    setBackground(palette().brush(QPalette::Dark));
}

void TMdiFrame::SetWatermark(const QString& text) {
    // Setting the same text again skips the repaint.
    if (text == FWatermark)
        return;
    FWatermark = text;
    viewport()->update();
}

void TMdiFrame::SetWatermarkVisible(bool visible) {
    FWatermarkVisible = visible;
    viewport()->update();
}

QRect TMdiFrame::WatermarkRect() const {
    const QFontMetrics fm(FFont);
    // Painting and the click test both use this rectangle, so the clickable area is exactly the
    // navy text.
    const QSize size(fm.horizontalAdvance(FWatermark), fm.height());
    return {WatermarkTopLeft(viewport()->size(), size), size};
}

void TMdiFrame::paintEvent(QPaintEvent* e) {
    // The base class paints the background first, and the watermark is drawn over it.
    QMdiArea::paintEvent(e);
    if (FWatermark.isEmpty() || !FWatermarkVisible)
        return;
    QPainter p(viewport());
    p.setFont(FFont);
    const QRect r = WatermarkRect();
    // The white copy one pixel right and down shows as a rim around the navy text.
    p.setPen(Qt::white);
    // The white copy is drawn first so the navy text covers all of it but its offset edge.
    p.drawText(r.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, FWatermark);
    p.setPen(QColor(0, 0, 128));
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, FWatermark);
}

bool TMdiFrame::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(e);
        const Qt::KeyboardModifiers mods = me->modifiers();
        // Button and modifiers are checked at release, and the position is in viewport
        // coordinates, like WatermarkRect.
        if (me->button() == Qt::MiddleButton && (mods & Qt::ControlModifier) &&
            (mods & Qt::AltModifier) && FWatermarkVisible &&
            WatermarkRect().contains(me->position().toPoint()))
            emit WatermarkSecretClick();
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        // Every double click that reaches the viewport emits the signal, whatever the button.
        emit EmptyAreaDoubleClicked();
    }
    // Events are always passed on, so the area's own handling stays intact.
    return QMdiArea::viewportEvent(e);
}

// Edges come from integer division, so the rectangles leave no gaps. With 3 windows over a height
// of 100, they start at 0, 33 and 66 with heights 33, 33 and 34.
QList<QRect> TileRects(int count, const QSize& area, bool horizontal) {
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    const int total = horizontal ? area.height() : area.width();
    for (int i = 0; i < count; ++i) {
        const int from = total * i / count;
        const int to = total * (i + 1) / count;
        rects.append(horizontal ? QRect(0, from, area.width(), to - from)
                                : QRect(from, 0, to - from, area.height()));
    }
    return rects;
}

QList<QRect> CascadeRects(int count, const QSize& area, int step) {
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    // With an area of 1200 x 900, each window is 800 x 600. With 600 x 400, it is 480 x 320. In an
    // area smaller than 480 x 320, the window fills the area.
    const int w = std::min(area.width(), std::max(area.width() * 2 / 3, 480));
    const int h = std::min(area.height(), std::max(area.height() * 2 / 3, 320));
    // A step of at least 1 keeps the divisions below from dividing by zero.
    step = std::max(step, 1);
    // How many steps fit before a window would stick out of the area.
    const int fit =
        std::max(1, std::min((area.width() - w) / step, (area.height() - h) / step) + 1);
    for (int i = 0; i < count; ++i) {
        const int k = i % fit;
        rects.append(QRect(k * step, k * step, w, h));
    }
    return rects;
}

void TMdiFrame::Cascade() {
    // Qt's own cascade shrinks the windows to their smallest size; views need room.
    QList<QMdiSubWindow*> windows;
    // StackingOrder runs bottom to top, so raising in list order keeps the old stacking, with the
    // topmost window furthest right and down.
    for (QMdiSubWindow* w : subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized())
            windows.append(w);
    if (windows.isEmpty())
        return;
    QMdiSubWindow* active = activeSubWindow();
    // The title-bar height is measured with the style of the first window.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) + 6;
    const QList<QRect> rects = CascadeRects(int(windows.size()), viewport()->size(), step);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        // A maximized window is restored first so that setGeometry takes effect.
        if (w->isMaximized())
            w->showNormal();
        w->setGeometry(rects[i]);
        w->raise();
    }
    // The window that was active before the loop is made active again.
    if (active)
        setActiveSubWindow(active);
}
