/*
 * Parses the XML report layout into a TReportTemplate in a single forward pass of
 * QXmlStreamReader. Read checks the root element and dispatches each child to a reader, which
 * takes its values from the current element's attributes and then consumes the element, leaving
 * the stream after its end tag. Elements it does not know are skipped. Any malformed value stops
 * parsing by throwing EZybError with the current line number. LoadReportTemplate opens a file and
 * hands it to the same reader.
 */
#include "uReportTemplate.h"

#include "units/uExcept.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// Upper bound for every length attribute; Length rejects values above it and, for signed lengths,
// values below its negative.
constexpr double kMaxLength = 1000; // mm; no page is a metre wide

class TTemplateReader {
public:
    explicit TTemplateReader(QIODevice& aInput) : FXml(&aInput) {}
    TReportTemplate Read();

private:
    // Never returns, which lets Align end after its last branch without a return statement and
    // lets each check act as a guard.
    [[noreturn]] void Fail(const QString& aWhat) const {
        throw EZybError(
            QStringLiteral("Report template, line %1: %2").arg(FXml.lineNumber()).arg(aWhat));
    }
    // An attribute that is present but empty returns the empty string, not aDefault; Length and
    // Integer treat an empty result as absent.
    QString Attr(const char* aName, const QString& aDefault = QString()) const {
        const auto a = FXml.attributes();
        const QString name = QString::fromLatin1(aName);
        return a.hasAttribute(name) ? a.value(name).toString() : aDefault;
    }
    double Length(const char* aName, double aDefault, bool aSigned = false) const;
    int Integer(const char* aName, int aDefault, int aMax) const;
    bool Bool(const char* aName) const;
    QColor Colour(const char* aName, const QColor& aDefault) const;
    Qt::Alignment Align() const;
    void ReadPage(TReportTemplate& t);
    void ReadFont(TReportTemplate& t);
    void ReadText(TReportTemplate& t);
    void ReadCross(TReportTemplate& t);
    TReportStyle ReadStyle();

    QXmlStreamReader FXml;
};

// A missing or empty attribute gives aDefault. Otherwise the text must parse as a number in [0,
// 1000], or in [-1000, 1000] when aSigned. For example, "12.5" gives 12.5, "-3" fails unless
// signed, and "abc" fails.
double TTemplateReader::Length(const char* aName, double aDefault, bool aSigned) const {
    const QString s = Attr(aName);
    if (s.isEmpty())
        return aDefault;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || v > kMaxLength || v < (aSigned ? -kMaxLength : 0))
        Fail(QStringLiteral("bad %1 \"%2\"").arg(QString::fromLatin1(aName), s));
    return v;
}

// Follows the same pattern for whole numbers in [0, aMax]; "2.5" fails because toInt accepts no
// fraction.
int TTemplateReader::Integer(const char* aName, int aDefault, int aMax) const {
    const QString s = Attr(aName);
    if (s.isEmpty())
        return aDefault;
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok || v < 0 || v > aMax)
        Fail(QStringLiteral("bad %1 \"%2\"").arg(QString::fromLatin1(aName), s));
    return v;
}

// Only "true" or "1", in any letter case, count as true; anything else, including a missing
// attribute, is false and raises no error.
bool TTemplateReader::Bool(const char* aName) const {
    const QString s = Attr(aName).toLower();
    return s == QLatin1String("true") || s == QLatin1String("1");
}

// Unlike Length, a present but empty attribute does not give aDefault; it yields an invalid
// QColor.
QColor TTemplateReader::Colour(const char* aName, const QColor& aDefault) const {
    const auto a = FXml.attributes();
    const QString name = QString::fromLatin1(aName);
    if (!a.hasAttribute(name))
        return aDefault;
    const QString s = a.value(name).toString();
    if (s.isEmpty())
        return QColor();
    const QColor c = QColor::fromString(s);
    if (!c.isValid())
        Fail(QStringLiteral("bad colour \"%1\"").arg(s));
    return c;
}

Qt::Alignment TTemplateReader::Align() const {
    // The value is lowered before comparing, so "Center" is accepted; a missing attribute means
    // left.
    const QString s = Attr("align", QStringLiteral("left")).toLower();
    if (s == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (s == QLatin1String("right"))
        return Qt::AlignRight;
    if (s == QLatin1String("left"))
        return Qt::AlignLeft;
    Fail(QStringLiteral("bad align \"%1\"").arg(s));
}

void TTemplateReader::ReadPage(TReportTemplate& t) {
    const QString size = Attr("size", QStringLiteral("A4"));
    bool found = false;
    // Compares the requested size, ignoring case, against the display name and the key of every
    // page size id; the first match wins.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto pid = QPageSize::PageSizeId(id);
        if (QPageSize::name(pid).compare(size, Qt::CaseInsensitive) == 0 ||
            QPageSize::key(pid).compare(size, Qt::CaseInsensitive) == 0) {
            t.PageSize = pid;
            found = true;
            break;
        }
    }
    if (!found)
        Fail(QStringLiteral("unknown page size \"%1\"").arg(size));
    const QString o = Attr("orientation", QStringLiteral("portrait")).toLower();
    if (o == QLatin1String("landscape"))
        t.Orientation = QPageLayout::Landscape;
    else if (o == QLatin1String("portrait"))
        t.Orientation = QPageLayout::Portrait;
    else
        Fail(QStringLiteral("bad orientation \"%1\"").arg(o));
    // Each margin keeps the template default of 10 mm when its attribute is absent.
    t.Left = Length("left", t.Left);
    t.Top = Length("top", t.Top);
    t.Right = Length("right", t.Right);
    t.Bottom = Length("bottom", t.Bottom);
    // Consumes the rest of the Page element, including any children, so Read's loop resumes at the
    // next sibling.
    FXml.skipCurrentElement();
}

void TTemplateReader::ReadFont(TReportTemplate& t) {
    const QString id = Attr("id");
    if (id.isEmpty())
        Fail(QStringLiteral("font without id"));
    TReportFont f;
    f.Family = Attr("family");
    f.Size = Length("size", f.Size);
    // Length already caps the value at 1000; fonts get the tighter range of 1 to 200 points.
    if (f.Size < 1 || f.Size > 200)
        Fail(QStringLiteral("bad font size"));
    f.Bold = Bool("bold");
    // A later Font with the same id replaces the earlier one.
    t.Fonts[id] = f;
    FXml.skipCurrentElement();
}

void TTemplateReader::ReadText(TReportTemplate& t) {
    TReportText x;
    x.Name = Attr("name");
    x.Font = Attr("font");
    x.X = Length("x", 0);
    x.Y = Length("y", 0);
    x.Width = Length("width", 0);
    x.Height = Length("height", x.Height);
    x.Align = Align();
    const QString anchor = Attr("anchor", QStringLiteral("top")).toLower();
    if (anchor != QLatin1String("top") && anchor != QLatin1String("bottom"))
        Fail(QStringLiteral("bad anchor \"%1\"").arg(anchor));
    x.FromBottom = anchor == QLatin1String("bottom");
    // readElementText consumes through the end tag, so no skipCurrentElement follows. Text inside
    // child elements is dropped, and surrounding whitespace is trimmed.
    x.Text = FXml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    t.Texts.push_back(x);
}

TReportStyle TTemplateReader::ReadStyle() {
    TReportStyle s;
    s.Font = Attr("font");
    s.Color = Colour("color", s.Color);
    // The default here is an invalid colour, so a style without the attribute draws no fill.
    s.Background = Colour("background", QColor());
    s.Border = Colour("border", s.Border);
    s.Align = Align();
    FXml.skipCurrentElement();
    return s;
}

void TTemplateReader::ReadCross(TReportTemplate& t) {
    TReportCross c;
    c.Name = Attr("name");
    c.X = Length("x", 0);
    c.Y = Length("y", 0);
    c.Bottom = Length("bottom", 0);
    c.HeaderHeight = Length("headerHeight", c.HeaderHeight);
    c.RowHeight = Length("rowHeight", c.RowHeight);
    // Row heights under 1 mm are refused; the header height has no such floor.
    if (c.RowHeight < 1)
        Fail(QStringLiteral("rowHeight below 1"));
    c.FixedColumns = Integer("fixedColumns", c.FixedColumns, 100);
    // Reads children until the CrossTab's end tag; a repeated Header, Cell or FixedCell replaces
    // the earlier style.
    while (FXml.readNextStartElement()) {
        const auto name = FXml.name();
        if (name == QLatin1String("Header"))
            c.Header = ReadStyle();
        else if (name == QLatin1String("Cell"))
            c.Cell = ReadStyle();
        else if (name == QLatin1String("FixedCell"))
            c.FixedCell = ReadStyle();
        else if (name == QLatin1String("Column")) {
            // A missing width falls back to the default width as it stands at this point. So
            // <Column index="3"/> placed before <Column width="22"/> keeps 20 mm, while unlisted
            // columns get 22 mm.
            const double w = Length("width", c.DefaultWidth);
            if (w < 1)
                Fail(QStringLiteral("column narrower than 1 mm"));
            if (Attr("index").isEmpty())
                c.DefaultWidth = w;
            else
                c.Widths[Integer("index", 0, 1000)] = w;
            FXml.skipCurrentElement();
        } else
            FXml.skipCurrentElement();
    }
    t.Crosses.push_back(c);
}

TReportTemplate TTemplateReader::Read() {
    TReportTemplate t;
    // The first start element must be Report, so an empty or non-XML input fails here.
    if (!FXml.readNextStartElement() || FXml.name() != QLatin1String("Report"))
        Fail(QStringLiteral("not a report layout"));
    while (FXml.readNextStartElement()) {
        const auto name = FXml.name();
        if (name == QLatin1String("Page"))
            ReadPage(t);
        else if (name == QLatin1String("Font"))
            ReadFont(t);
        else if (name == QLatin1String("Text"))
            ReadText(t);
        else if (name == QLatin1String("CrossTab"))
            ReadCross(t);
        else
            FXml.skipCurrentElement();
    }
    // readNextStartElement also returns false on a parse error, so a malformed document is only
    // reported here, after the loop stops.
    if (FXml.hasError())
        Fail(FXml.errorString());
    return t;
}

} // namespace

double TReportCross::ColumnWidth(int aCol) const {
    const auto it = Widths.find(aCol);
    return it == Widths.end() ? DefaultWidth : it->second;
}

TReportFont TReportTemplate::FontOf(const QString& aId) const {
    const auto it = Fonts.find(aId);
    return it == Fonts.end() ? TReportFont() : it->second;
}

TReportTemplate ReadReportTemplate(QIODevice& aInput) {
    return TTemplateReader(aInput).Read();
}

// A file that cannot be opened throws with Qt's error string; parse errors come from the reader
// with their line.
TReportTemplate LoadReportTemplate(const QString& aFileName) {
    QFile f(aFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EZybError(
            QStringLiteral("Cannot open report template %1: %2").arg(aFileName, f.errorString()));
    return ReadReportTemplate(f);
}
