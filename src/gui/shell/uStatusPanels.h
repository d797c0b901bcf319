// The main window's status bar: five panels describing the active record file and one
// for the last notice.
#pragma once

#include <QObject>
#include <array>

class QLabel;
class QStatusBar;
struct TDocSummary;

class TStatusPanels {
public:
    static constexpr int kCount = 6;

    // Adds the panels to aBar.
    explicit TStatusPanels(QStatusBar* aBar);

    // The file's panels; a null aSummary leaves only their captions (no active file).
    void ShowSummary(const TDocSummary* aSummary);
    void Notify(const QString& aText);
    QLabel* Panel(int aIndex) const { return FPanels[size_t(aIndex)]; }

private:
    std::array<QLabel*, kCount> FPanels{};
};
