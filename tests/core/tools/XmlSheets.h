// Reads an exported XML spreadsheet back with an XML parser: its worksheets, their
// declared sizes and every cell's type and text.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

// Style comes from the Cell element; Type and Text stay empty for a cell that has no Data child.
struct TXmlCell {
    QString Type;
    QString Text;
    QString Style;
};

// The expanded counts are the Table element's declared sizes, and they read 0 when the attribute
// is absent.
struct TXmlSheet {
    QString Name;
    int ExpandedColumns = 0;
    int ExpandedRows = 0;
    std::vector<std::vector<TXmlCell>> Rows; // the header row first
};

// Empty with aError set when the file is not well-formed XML.
inline std::vector<TXmlSheet> ReadXmlSheets(const QString& aFile, QString* aError = nullptr) {
    std::vector<TXmlSheet> sheets;
    QFile f(aFile);
    // A file that cannot be opened gives an empty list and leaves aError unchanged.
    if (!f.open(QIODevice::ReadOnly))
        return sheets;
    QXmlStreamReader x(&f);
    // Attributes are looked up in this namespace only; an attribute without it reads as empty.
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        // Each element is attached to the latest Worksheet, Row or Cell, so the file must nest
        // them in that order.
        const QStringView n = x.name();
        if (n == QLatin1String("Worksheet")) {
            sheets.push_back({});
            sheets.back().Name = x.attributes().value(ss, QStringLiteral("Name")).toString();
        } else if (n == QLatin1String("Table")) {
            sheets.back().ExpandedColumns =
                x.attributes().value(ss, QStringLiteral("ExpandedColumnCount")).toInt();
            sheets.back().ExpandedRows =
                x.attributes().value(ss, QStringLiteral("ExpandedRowCount")).toInt();
        } else if (n == QLatin1String("Row")) {
            sheets.back().Rows.emplace_back();
        } else if (n == QLatin1String("Cell")) {
            TXmlCell c;
            c.Style = x.attributes().value(ss, QStringLiteral("StyleID")).toString();
            sheets.back().Rows.back().push_back(c);
        } else if (n == QLatin1String("Data")) {
            TXmlCell& c = sheets.back().Rows.back().back();
            c.Type = x.attributes().value(ss, QStringLiteral("Type")).toString();
            // readElementText also moves the reader to the end of the Data element.
            c.Text = x.readElementText();
        }
    }
    // On a parse error, every sheet read so far is discarded.
    if (x.hasError()) {
        if (aError)
            *aError = x.errorString();
        sheets.clear();
    }
    return sheets;
}
