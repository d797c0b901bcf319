#include "uStatusPanels.h"

#include "docs/uActiveDoc.h"
#include "uShellCmds.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>

namespace {

constexpr int kPanelWidths[TStatusPanels::kCount] = {180, 100, 360, 120, 130, 120};

// The captions belong to the main window's catalogue context, where they have always been.
QString Tr(const char* aText) {
    return QCoreApplication::translate("TRecMgrMain", aText);
}

void SetPanelText(QLabel* aPanel, const QString& aText) {
    aPanel->setText(aText);
    // A narrow window cuts the text; its tooltip keeps it whole.
    aPanel->setToolTip(aText);
}

} // namespace

TStatusPanels::TStatusPanels(QStatusBar* aBar) {
    aBar->setSizeGripEnabled(true);
    for (int i = 0; i < kCount; ++i) {
        auto* panel = new QLabel(aBar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        // The panels share the bar's width in the proportions of their widths, so that
        // they grow with the window and never overlap in a narrow one.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        aBar->addWidget(panel, kPanelWidths[i]);
        FPanels[size_t(i)] = panel;
    }
}

void TStatusPanels::ShowSummary(const TDocSummary* aSummary) {
    QString texts[5] = {Tr(QT_TRANSLATE_NOOP("TRecMgrMain", "Instrument:")),
                        Tr(QT_TRANSLATE_NOOP("TRecMgrMain", "Channel num:")),
                        Tr(QT_TRANSLATE_NOOP("TRecMgrMain", "Record time range:")),
                        Tr(QT_TRANSLATE_NOOP("TRecMgrMain", "Record Interval:")),
                        Tr(QT_TRANSLATE_NOOP("TRecMgrMain", "Total time:"))};
    if (aSummary) {
        texts[0] += aSummary->ProductName;
        texts[1] += QString::number(aSummary->ColCount);
        texts[2] += aSummary->RecordRange;
        texts[3] += QString::number(aSummary->RecInterval);
        const long long rows = std::max(0, aSummary->RowCount - 1);
        texts[4] += FormatDuration(rows * aSummary->RecInterval);
    }
    for (int i = 0; i < 5; ++i)
        SetPanelText(FPanels[size_t(i)], texts[i]);
}

void TStatusPanels::Notify(const QString& aText) {
    SetPanelText(FPanels[kCount - 1], aText);
}
