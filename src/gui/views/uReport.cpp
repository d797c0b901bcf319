/*
 * Lays out and draws a report from a template. Prepare copies the template's texts and makes one
 * empty cross-tab per template cross-tab, then hands each object to the before-print handler to
 * fill. Plan cuts each filled cross-tab into pages, with column groups across and row slices down.
 * Render walks that plan and, on each page, draws every text object and the planned slice of one
 * cross-tab, working in millimetres scaled to the device. ExportPdf and the print preview both set
 * the device up from the template and then call Render; a process-wide hook can stand in for the
 * preview window.
 */
#include "uReport.h"

#include "shell/uGuiUtils.h"
#include "shell/uLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

namespace {

// A function-local static is built on first call, so ShowReportPreview and SetReportPreviewHook
// share one hook without depending on static initialisation order.
TReportPreviewHook& PreviewHook() {
    static TReportPreviewHook hook;
    return hook;
}

// An unknown id gives the default TReportFont (9 pt, not bold), and an empty family falls back to
// a fixed family name. The template's size then replaces the 9 passed to ProgramFontPt.
QFont FontFor(const TReportTemplate& t, const QString& aId) {
    const TReportFont f = t.FontOf(aId);
    QFont font = ProgramFontPt(f.Family.isEmpty() ? QStringLiteral("SimSun") : f.Family, 9);
    font.setPointSizeF(f.Size);
    font.setBold(f.Bold);
    return font;
}

// Millimetres to the device's units.
class TMmScale {
public:
    // Device units per millimetre, taken per axis from the logical DPI; at 300 dpi one millimetre
    // is 300 / 25.4 ≈ 11.81 units.
    explicit TMmScale(const QPaintDevice& aDevice)
        : FX(aDevice.logicalDpiX() / 25.4), FY(aDevice.logicalDpiY() / 25.4) {}
    QRectF Rect(double x, double y, double w, double h) const {
        return QRectF(x * FX, y * FY, w * FX, h * FY);
    }
    double X(double mm) const { return mm * FX; }

private:
    double FX, FY;
};

// Draws one cell given in millimetres: an optional fill, then a cosmetic border (pen width 0),
// then the text inset by 1 mm on each side and centred vertically. Header cells wrap their text;
// body cells stay on one line.
void DrawCell(QPainter& p, const TMmScale& s, const QRectF& aMm, const QString& aText,
              const TReportStyle& aStyle, const QFont& aFont, bool aWrap) {
    const QRectF r = s.Rect(aMm.x(), aMm.y(), aMm.width(), aMm.height());
    if (aStyle.Background.isValid())
        p.fillRect(r, aStyle.Background);
    p.setPen(QPen(aStyle.Border, 0));
    p.drawRect(r);
    p.setFont(aFont);
    p.setPen(aStyle.Color);
    const double pad = s.X(1.0);
    const QRectF inner = r.adjusted(pad, 0, -pad, 0);
    if (aWrap) {
        p.drawText(inner, int(aStyle.Align | Qt::AlignVCenter | Qt::TextWordWrap), aText);
        return;
    }
    // A value wider than its cell is shrunk to fit rather than cut: a printed number
    // must never lose digits.
    const double width = QFontMetricsF(aFont, p.device()).horizontalAdvance(aText);
    if (width > inner.width() && width > 0) {
        QFont small = aFont;
        // Scales the point size by the ratio of room to text width, never below 1 pt; e.g. a 9 pt
        // value 60 units wide in a 40-unit cell is drawn at 6 pt.
        small.setPointSizeF(std::max(aFont.pointSizeF() * inner.width() / width, 1.0));
        p.setFont(small);
    }
    p.drawText(inner, int(aStyle.Align | Qt::AlignVCenter), aText);
}

} // namespace

// The filled texts and cross-tabs are indexed like the old template's objects, so they are dropped
// here; Prepare must run again before drawing.
void TReport::SetTemplate(const TReportTemplate& aTemplate) {
    FTemplate = aTemplate;
    FTexts.clear();
    FCrosses.clear();
}

void TReport::LoadFromFile(const QString& aFileName) {
    SetTemplate(LoadReportTemplate(aFileName));
}

void TReport::Prepare() {
    FTexts.clear();
    // Index i of FTexts and FCrosses matches index i of the template's Texts and Crosses; TextOf,
    // CrossOf, Plan and Render all depend on that pairing.
    FCrosses.assign(FTemplate.Crosses.size(), TCrossTab());
    for (const TReportText& t : FTemplate.Texts)
        FTexts.push_back(t.Text);
    // Without a handler, the texts stay as written in the template and the cross-tabs stay empty.
    if (!FBeforePrint)
        return;
    for (size_t i = 0; i < FTexts.size(); ++i) {
        // The object points into FTexts, so the handler edits the stored text in place; neither
        // vector is resized while these pointers are handed out.
        TReportObject o{FTemplate.Texts[i].Name, &FTexts[i], nullptr};
        FBeforePrint(o);
    }
    for (size_t i = 0; i < FCrosses.size(); ++i) {
        TReportObject o{FTemplate.Crosses[i].Name, nullptr, &FCrosses[i]};
        FBeforePrint(o);
    }
}

// Linear search by name: with duplicate names the first one wins, and an unknown name, or any name
// before Prepare, gives an empty string.
QString TReport::TextOf(const QString& aName) const {
    for (size_t i = 0; i < FTexts.size(); ++i)
        if (FTemplate.Texts[i].Name == aName)
            return FTexts[i];
    return QString();
}

// The returned pointer addresses an element of FCrosses and holds only until the next Prepare or
// SetTemplate refills or clears it.
const TCrossTab* TReport::CrossOf(const QString& aName) const {
    for (size_t i = 0; i < FCrosses.size(); ++i)
        if (FTemplate.Crosses[i].Name == aName)
            return &FCrosses[i];
    return nullptr;
}

// Text objects take no part in planning because every page draws them. For each cross-tab, the
// columns are grouped to fit the width left after the margins and the cross-tab's x offset, and
// each group is cut into slices of RowsPerPage rows.
std::vector<TReport::TPagePlan> TReport::Plan(const QSizeF& aPaperMm) const {
    const TReportTemplate& t = FTemplate;
    std::vector<TPagePlan> pages;
    for (size_t i = 0; i < FCrosses.size(); ++i) {
        const TReportCross& c = t.Crosses[i];
        const TCrossTab& data = FCrosses[i];
        std::vector<double> widths;
        for (int col = 0; col < data.ColCount(); ++col)
            widths.push_back(c.ColumnWidth(col));
        const double availW = aPaperMm.width() - t.Left - t.Right - c.X;
        const double availH = aPaperMm.height() - t.Top - t.Bottom - c.Y - c.Bottom;
        const int perPage = RowsPerPage(availH, c.HeaderHeight, c.RowHeight);
        // Down first, then across: all rows of the first columns, then the next columns.
        for (const auto& cols : PageColumnGroups(widths, c.FixedColumns, availW)) {
            int from = 0;
            // A do-while gives a cross-tab with no rows one page per column group, showing only
            // its header. For example, 120 rows at 50 per page give the slices [0,50), [50,100)
            // and [100,120).
            do {
                const int to = std::min(from + perPage, data.RowCount());
                pages.push_back(TPagePlan{int(i), cols, from, to});
                from = to;
            } while (from < data.RowCount());
        }
    }
    // A template without cross-tabs still prints one page carrying its text objects, with Cross
    // left at -1.
    if (pages.empty())
        pages.push_back(TPagePlan{});
    return pages;
}

int TReport::PageCount(const QSizeF& aPaperMm) const {
    return int(Plan(aPaperMm).size());
}

void TReport::SetupDevice(QPagedPaintDevice& aDevice) const {
    aDevice.setPageLayout(QPageLayout(QPageSize(FTemplate.PageSize), FTemplate.Orientation,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool TReport::Render(QPagedPaintDevice& aDevice) const {
    // The paper size comes from the device rather than the template, so a paper changed in the
    // preview reflows the pages.
    const QSizeF paper = aDevice.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // A printer that keeps its own margins moves our origin; draw relative to the paper.
    const QPointF origin = aDevice.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
    const auto pages = Plan(paper);
    QPainter p;
    if (!p.begin(&aDevice))
        return false;
    const TMmScale s(aDevice);
    const TReportTemplate& t = FTemplate;
    // The page count is the same on every page, so it is formatted once.
    const QString count = QString::number(pages.size());
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            aDevice.newPage();
        p.save();
        // Shifts back by the printable area's top-left so template coordinates are measured from
        // the paper edge; the y offset goes through Rect so that the vertical scale applies.
        p.translate(-s.X(origin.x()), -s.Rect(0, origin.y(), 0, 0).y());
        for (size_t i = 0; i < t.Texts.size(); ++i) {
            const TReportText& x = t.Texts[i];
            // A width of 0 or less runs to the right margin. For bottom-anchored texts, Y is the
            // distance from the bottom margin up to the text's lower edge.
            const double w = x.Width > 0 ? x.Width : paper.width() - t.Left - t.Right - x.X;
            const double y =
                x.FromBottom ? paper.height() - t.Bottom - x.Y - x.Height : t.Top + x.Y;
            // Uses the texts filled by Prepare when present; before Prepare, the template's own
            // text is drawn.
            QString text = i < FTexts.size() ? FTexts[i] : x.Text;
            text.replace(QLatin1String("[Page]"), QString::number(n + 1));
            text.replace(QLatin1String("[Pages]"), count);
            p.setFont(FontFor(t, x.Font));
            p.setPen(Qt::black);
            p.drawText(s.Rect(t.Left + x.X, y, w, x.Height), int(x.Align | Qt::AlignVCenter), text);
        }
        const TPagePlan& page = pages[n];
        // Columns are drawn left to right in the page's group order, each as its header followed
        // by the page's rows. Columns below FixedColumns use the FixedCell style and font.
        if (page.Cross >= 0) {
            const TReportCross& c = t.Crosses[size_t(page.Cross)];
            const TCrossTab& data = FCrosses[size_t(page.Cross)];
            const QFont headFont = FontFor(t, c.Header.Font);
            const QFont cellFont = FontFor(t, c.Cell.Font);
            const QFont fixedFont = FontFor(t, c.FixedCell.Font);
            double x = t.Left + c.X;
            const double y0 = t.Top + c.Y;
            for (int col : page.Cols) {
                const double w = c.ColumnWidth(col);
                const bool fixed = col < c.FixedColumns;
                DrawCell(p, s, QRectF(x, y0, w, c.HeaderHeight), data.ColumnCaption(col), c.Header,
                         headFont, true);
                double y = y0 + c.HeaderHeight;
                for (int r = page.RowFrom; r < page.RowTo; ++r) {
                    DrawCell(p, s, QRectF(x, y, w, c.RowHeight), data.Cell(r, col),
                             fixed ? c.FixedCell : c.Cell, fixed ? fixedFont : cellFont, false);
                    y += c.RowHeight;
                }
                x += w;
            }
        }
        p.restore();
    }
    return p.end();
}

bool TReport::ExportPdf(const QString& aFileName) const {
    QPdfWriter pdf(aFileName);
    // The resolution sets the logical DPI, from which TMmScale derives units per millimetre.
    pdf.setResolution(300);
    pdf.setCreator(QCoreApplication::applicationName());
    SetupDevice(pdf);
    return Render(pdf);
}

void ShowReportPreview(TReport& aReport, const QString& aCaption, QWidget* aParent) {
    // When a hook is set, it replaces the dialog entirely and no printer is created.
    if (PreviewHook()) {
        PreviewHook()(aReport, aCaption);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    aReport.SetupDevice(printer);
    QPrintPreviewDialog dlg(&printer, aParent);
    dlg.setWindowTitle(aCaption);
    // The dialog calls Render again whenever the user changes paper or orientation, so the pages
    // are replanned each time. Because exec blocks until the dialog closes, aReport outlives every
    // call.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&aReport](QPrinter* aPrinter) { aReport.Render(*aPrinter); });
    dlg.resize(900, 700);
    dlg.exec();
}

void SetReportPreviewHook(TReportPreviewHook aHook) {
    PreviewHook() = std::move(aHook);
}

// Only the file-name part of aName is used, so any directory in it is ignored; an empty name goes
// straight to the built-in default layout.
QString FindReportTemplate(const QString& aName) {
    const QString name = QFileInfo(aName).fileName();
    if (!name.isEmpty()) {
        const QString shared = FindSharedFile(name);
        if (!shared.isEmpty())
            return shared;
        const QString built = QStringLiteral(":/report/") + name;
        if (QFile::exists(built))
            return built;
    }
    return QStringLiteral(":/report/RptTemplate.xml");
}
