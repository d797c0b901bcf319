// The chart as a picture file: PNG, SVG or PDF at a size the user chooses, drawn as on
// paper (title above, legend of the curves shown, white behind the plot) but laid out
// for that size rather than scaled from the screen; and the small dialog that asks for
// the size and the file.
#pragma once

#include "uChartPrint.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>

class QComboBox;
class QCustomPlot;
class QLineEdit;
class QSpinBox;

// Kept in the settings: keep the values.
enum TChartImageFormat : int { cifPng = 0, cifSvg = 1, cifPdf = 2 };

// ".png", ".svg", ".pdf".
QString ChartImageExtension(TChartImageFormat aFormat);
// The format a file name's extension names (any letter case); false for others.
bool ChartImageFormatFromName(const QString& aFileName, TChartImageFormat& aFormat);
// The sizes a picture may have, in pixels (points for PDF) each way.
constexpr int kChartImageMin = 100;
constexpr int kChartImageMax = 10000;

// Writes the picture, replacing the file only once it is complete. Raises EZybError
// naming the file and the reason when it cannot be written or the size is out of bounds.
void SaveChartImage(QCustomPlot* aChart, const TChartPaper& aPaper, const QString& aFileName,
                    TChartImageFormat aFormat, const QSize& aSize);

// Asks for format, size and file name; on OK writes the picture and reports a failure in
// a message box (the dialog then stays open).
class TChartImageSet : public QDialog {
    Q_OBJECT
public:
    TChartImageSet(QCustomPlot* aChart, TChartPaper aPaper, QWidget* aParent = nullptr);

    // The save dialog: (suggested name, filter) -> the chosen name, empty when
    // cancelled. Tests answer it without a person.
    using TNameAsker = std::function<QString(const QString& aName, const QString& aFilter)>;
    void SetNameAsker(TNameAsker aAsker) { FAskName = std::move(aAsker); }

    QComboBox* FormatBox() const { return FFormat; }
    QSpinBox* WidthBox() const { return FWidth; }
    QSpinBox* HeightBox() const { return FHeight; }
    QLineEdit* NameEdit() const { return FName; }

public slots:
    void accept() override;

private:
    void Browse();
    void FormatChanged();

    QCustomPlot* FChart;
    TChartPaper FPaper;
    TNameAsker FAskName;
    QComboBox* FFormat;
    QSpinBox* FWidth;
    QSpinBox* FHeight;
    QLineEdit* FName;
};
