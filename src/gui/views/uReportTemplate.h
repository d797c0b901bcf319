// The layout file of the printed report, in our own XML format. All lengths are in
// millimetres; colours are "#RRGGBB" (an empty background draws none).
//
//   <Report version="1">
//     <Page size="A4|A3|Letter|..." orientation="portrait|landscape"
//           left=".." top=".." right=".." bottom=".."/>          margins
//     <Font id="title" family="SimSun" size="16" bold="true"/>    size in points
//     <Text name="ReportTitle" font="title" x="0" y="0" width="0" height="10"
//           align="left|center|right" anchor="top|bottom">Text [Page]/[Pages]</Text>
//     <CrossTab name="CrossChannel" x="0" y="20" bottom="8" headerHeight="9"
//               rowHeight="5" fixedColumns="2">
//       <Header font=".." color="#000000" background="#DDDDDD" border="#808080" align=".."/>
//       <Cell .../>        channel cells
//       <FixedCell .../>   cells of the repeated columns (Index, Time)
//       <Column index="0" width="14"/>  <Column index="1" width="36"/>
//       <Column width="22"/>              every other column
//     </CrossTab>
//   </Report>
//
// x, y are taken from the top-left corner inside the margins (anchor="bottom" measures
// y from the bottom margin up); a width of 0 reaches the right margin. Every text object
// is drawn on every page; "[Page]" and "[Pages]" become the page number and count.
// "bottom" on the cross-tab is the room kept free under it on each page.
#pragma once

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <map>
#include <vector>

class QIODevice;

struct TReportFont {
    QString Family;
    double Size = 9; // points
    bool Bold = false;
};

struct TReportStyle {
    QString Font;
    QColor Color = Qt::black;
    QColor Background; // invalid: none
    QColor Border = Qt::black;
    Qt::Alignment Align = Qt::AlignLeft;
};

struct TReportText {
    QString Name;
    QString Text;
    QString Font;
    double X = 0, Y = 0, Width = 0, Height = 6;
    Qt::Alignment Align = Qt::AlignLeft;
    bool FromBottom = false;
};

struct TReportCross {
    QString Name;
    double X = 0, Y = 0;
    double Bottom = 0;
    double HeaderHeight = 8;
    double RowHeight = 5;
    int FixedColumns = 2;
    std::map<int, double> Widths; // by column index
    double DefaultWidth = 20;
    TReportStyle Header, Cell, FixedCell;
    double ColumnWidth(int aCol) const;
};

struct TReportTemplate {
    QPageSize::PageSizeId PageSize = QPageSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    double Left = 10, Top = 10, Right = 10, Bottom = 10;
    std::map<QString, TReportFont> Fonts;
    std::vector<TReportText> Texts;
    std::vector<TReportCross> Crosses;
    // The named font, or the default one when the template has none of that id.
    TReportFont FontOf(const QString& aId) const;
};

// Raises EZybError naming the line for a file that is not such a layout (malformed
// XML, an unknown page size, lengths that are negative, not numbers or beyond a metre).
TReportTemplate ReadReportTemplate(QIODevice& aInput);
TReportTemplate LoadReportTemplate(const QString& aFileName);
