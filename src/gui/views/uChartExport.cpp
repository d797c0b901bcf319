/*
 * Writes a chart to a PNG, SVG or PDF file. RenderBytes draws the whole picture into memory
 * through RenderChartSized. SaveChartImage checks the size, then writes those bytes through
 * QSaveFile, so an existing file is replaced only by a finished one. TChartImageSet collects the
 * format, size and file name. Its accept makes the name's extension and the format agree, saves,
 * and on success stores the format in the settings under ExeSet/ChartImageFormat; the constructor
 * reads that format back as the next default.
 */
#include "uChartExport.h"

#include "docs/uAppHost.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSvgGenerator>
#include <qcustomplot.h>

namespace {

QByteArray RenderBytes(QCustomPlot* aChart, const TChartPaper& aPaper, TChartImageFormat aFormat,
                       const QSize& aSize) {
    // Everything is drawn into memory first, so a drawing that fails never touches the file on
    // disk; SaveChartImage treats an empty result as a failure.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (aFormat) {
    case cifPng: {
        // A new QImage's pixels are not initialized, so the image is filled white before the chart
        // is drawn over it.
        QImage image(aSize, QImage::Format_ARGB32);
        image.fill(Qt::white);
        RenderChartSized(aChart, aPaper, &image, aSize);
        // If encoding fails nothing reaches the buffer, and the empty result makes SaveChartImage
        // raise its error.
        image.save(&buffer, "PNG");
        break;
    }
    case cifSvg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(aSize);
        // A view box equal to the size makes one SVG user unit one pixel, so the drawing keeps the
        // requested dimensions.
        svg.setViewBox(QRect(QPoint(0, 0), aSize));
        svg.setTitle(aPaper.Title);
        RenderChartSized(aChart, aPaper, &svg, aSize);
        break;
    }
    case cifPdf: {
        // One point a pixel: the page is the size asked for, whatever the resolution.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(aSize), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(aPaper.Title);
        pdf.setCreator(QStringLiteral("ZYB"));
        RenderChartSized(aChart, aPaper, &pdf, aSize);
        break;
    }
    }
    return bytes;
}

} // namespace

// The default branch serves cifPng and also any other value cast into the enum, for example
// TChartImageFormat(7) gives ".png".
QString ChartImageExtension(TChartImageFormat aFormat) {
    switch (aFormat) {
    case cifSvg:
        return QStringLiteral(".svg");
    case cifPdf:
        return QStringLiteral(".pdf");
    default:
        return QStringLiteral(".png");
    }
}

// Only the last suffix counts, lowercased: "run.2.PDF" gives ".pdf" and so cifPdf. A name without
// a suffix compares "." against the extensions and matches none, so aFormat is left unchanged and
// false is returned.
bool ChartImageFormatFromName(const QString& aFileName, TChartImageFormat& aFormat) {
    const QString ext = QFileInfo(aFileName).suffix().toLower();
    for (TChartImageFormat f : {cifPng, cifSvg, cifPdf})
        if (QLatin1Char('.') + ext == ChartImageExtension(f)) {
            aFormat = f;
            return true;
        }
    return false;
}

void SaveChartImage(QCustomPlot* aChart, const TChartPaper& aPaper, const QString& aFileName,
                    TChartImageFormat aFormat, const QSize& aSize) {
    // Both sides are checked before any drawing: 50 x 400 fails on the width and raises the
    // message with 100 and 10000 filled in.
    const auto inBounds = [](int v) { return v >= kChartImageMin && v <= kChartImageMax; };
    if (!inBounds(aSize.width()) || !inBounds(aSize.height()))
        throw EZybError(
            QCoreApplication::translate("TChartImageSet", "The size must lie between %1 and %2.")
                .arg(kChartImageMin)
                .arg(kChartImageMax));
    const QByteArray bytes = RenderBytes(aChart, aPaper, aFormat, aSize);
    // QSaveFile writes to a temporary file and renames it over aFileName only on commit; without a
    // commit the existing file is left as it was.
    QSaveFile file(aFileName);
    // The conditions short-circuit, so an empty rendering never opens the file; its error string
    // is then empty and the message shows "?".
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit())
        throw EZybError(QDir::toNativeSeparators(aFileName) + QStringLiteral(": ") +
                        (file.errorString().isEmpty() ? QStringLiteral("?") : file.errorString()));
}

TChartImageSet::TChartImageSet(QCustomPlot* aChart, TChartPaper aPaper, QWidget* aParent)
    : QDialog(aParent), FChart(aChart), FPaper(std::move(aPaper)) {
    setWindowTitle(tr("Save Chart as Image"));
    FFormat = new QComboBox(this);
    FFormat->addItems({tr("PNG picture"), tr("SVG drawing"), tr("PDF document")});
    FWidth = new QSpinBox(this);
    FHeight = new QSpinBox(this);
    for (QSpinBox* s : {FWidth, FHeight}) {
        s->setRange(kChartImageMin, kChartImageMax);
        s->setSuffix(tr(" px"));
    }
    // The spin boxes start at the chart's size on screen, brought into bounds: a chart 80 px high
    // proposes 100.
    FWidth->setValue(std::clamp(aChart->width(), kChartImageMin, kChartImageMax));
    FHeight->setValue(std::clamp(aChart->height(), kChartImageMin, kChartImageMax));
    FName = new QLineEdit(this);
    auto* browse = new QPushButton(tr("..."), this);
    browse->setFixedWidth(30);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(FName, 1);
    nameRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(tr("Format"), FFormat);
    form->addRow(tr("Width"), FWidth);
    form->addRow(tr("Height"), FHeight);
    form->addRow(tr("File"), nameRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TChartImageSet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TChartImageSet::reject);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    const int stored =
        AppIni().ReadInteger(QStringLiteral("ExeSet"), QStringLiteral("ChartImageFormat"), cifPng);
    // A stored value outside 0..2 falls back to PNG.
    FFormat->setCurrentIndex(stored >= cifPng && stored <= cifPdf ? stored : cifPng);
    FName->setText(QDir(ProgramDir()).filePath(QStringLiteral("Data/chart")) +
                   ChartImageExtension(TChartImageFormat(FFormat->currentIndex())));
    // This is connected only after the index and name are set, so the setup does not run
    // FormatChanged.
    connect(FFormat, &QComboBox::currentIndexChanged, this, [this] { FormatChanged(); });
}

void TChartImageSet::FormatChanged() {
    // The name follows the format, so that the file holds what its extension says.
    const QString name = FName->text().trimmed();
    if (name.isEmpty())
        return;
    const QFileInfo info(name);
    // completeBaseName drops only the last suffix: "/d/run.2.png" switched to SVG becomes
    // "/d/run.2.svg".
    FName->setText(info.path() + QLatin1Char('/') + info.completeBaseName() +
                   ChartImageExtension(TChartImageFormat(FFormat->currentIndex())));
}

void TChartImageSet::Browse() {
    // Builds a filter such as "SVG drawing (*.svg)" from the combo text and the format's
    // extension.
    const QString filter = FFormat->currentText() + QStringLiteral(" (*") +
                           ChartImageExtension(TChartImageFormat(FFormat->currentIndex())) +
                           QLatin1Char(')');
    // When FAskName is set, it replaces the system dialog. An empty answer, meaning cancel, keeps
    // the current name.
    const QString name =
        FAskName ? FAskName(FName->text(), filter)
                 : QFileDialog::getSaveFileName(this, windowTitle(), FName->text(), filter);
    if (!name.isEmpty())
        FName->setText(name);
}

// If the name is empty, the file dialog opens; if it is still empty, the dialog stays open without
// saving.
void TChartImageSet::accept() {
    QString name = FName->text().trimmed();
    if (name.isEmpty()) {
        Browse();
        name = FName->text().trimmed();
        if (name.isEmpty())
            return;
    }
    auto format = TChartImageFormat(FFormat->currentIndex());
    TChartImageFormat named = format;
    // A name without a known extension gets the format's.
    if (!ChartImageFormatFromName(name, named))
        name += ChartImageExtension(format);
    else
        format = named;
    try {
        SaveChartImage(FChart, FPaper, name, format, QSize(FWidth->value(), FHeight->value()));
    } catch (const std::exception& e) {
        // The message returns without closing, so the user can correct the size or the name.
        AppMessageBox(tr("The picture could not be saved.") + QLatin1Char('\n') +
                          QString::fromUtf8(e.what()),
                      mbOK | mbIconError);
        return;
    }
    // The format is stored and the save logged only after a successful write.
    AppIni().WriteInteger(QStringLiteral("ExeSet"), QStringLiteral("ChartImageFormat"),
                          int(format));
    WriteAppLog(0x0023, QStringLiteral("TChartImageSet"), lkInfo,
                QStringLiteral("Chart saved: ") + name);
    QDialog::accept();
}
