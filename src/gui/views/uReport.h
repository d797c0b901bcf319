// Our small report engine: a layout read from a template file, a before-print step that
// lets the caller fill each named object, and pages drawn on a printer, a PDF file or
// the print preview. The cross-tab is cut into pages down and across: rows that do not
// fit continue on the next page, columns that do not fit continue on further pages with
// the repeated columns (Index, Time) drawn again.
#pragma once

#include "tools/uCrossTab.h"
#include "uReportTemplate.h"

#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// One object of the template as the before-print step sees it: a text object (Text set)
// or a cross-tab (Cross set).
struct TReportObject {
    QString Name;
    QString* Text = nullptr;
    TCrossTab* Cross = nullptr;
};
using TBeforePrint = std::function<void(TReportObject& aObject)>;

class TReport {
public:
    void SetTemplate(const TReportTemplate& aTemplate);
    // Raises EZybError when the file cannot be read or is no layout.
    void LoadFromFile(const QString& aFileName);
    const TReportTemplate& Template() const { return FTemplate; }
    void SetBeforePrint(TBeforePrint aHandler) { FBeforePrint = std::move(aHandler); }

    // Fresh texts and empty cross-tabs from the template, then the before-print step
    // for each object in template order.
    void Prepare();
    QString TextOf(const QString& aName) const;
    const TCrossTab* CrossOf(const QString& aName) const;

    // Pages on paper of that size (millimetres).
    int PageCount(const QSizeF& aPaperMm) const;
    // The template's paper and orientation; the layout's own margins are ours to draw.
    void SetupDevice(QPagedPaintDevice& aDevice) const;
    // Draws every page on the device as it is set up (the user may have picked another
    // paper in the preview); false when the device cannot be painted on.
    bool Render(QPagedPaintDevice& aDevice) const;
    // Writes the pages to a PDF file; false when it cannot be written.
    bool ExportPdf(const QString& aFileName) const;

private:
    struct TPagePlan {
        int Cross = -1; // index into FCrosses, -1 for a page without a cross-tab
        std::vector<int> Cols;
        int RowFrom = 0, RowTo = 0; // body rows [RowFrom, RowTo)
    };
    std::vector<TPagePlan> Plan(const QSizeF& aPaperMm) const;

    TReportTemplate FTemplate;
    std::vector<QString> FTexts;
    std::vector<TCrossTab> FCrosses;
    TBeforePrint FBeforePrint;
};

// Shows the report in the print preview, modal, from which the user prints.
using TReportPreviewHook = std::function<void(TReport& aReport, const QString& aCaption)>;
void ShowReportPreview(TReport& aReport, const QString& aCaption, QWidget* aParent);
// Tests put their own step in place of the preview window; null restores it.
void SetReportPreviewHook(TReportPreviewHook aHook);

// The template file of the printed report: aName where the program's read-only files
// are (next to the executable first), else the one built into the program
// (":/report/" + aName), else the built-in default layout.
QString FindReportTemplate(const QString& aName);
