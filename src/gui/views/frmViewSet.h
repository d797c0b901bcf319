// The display settings dialog: time-axis labels, value-axis mode and range, grid and
// background, the four auxiliary rulers, the eight reference lines and the twelve
// palette colours.
#pragma once

#include "docs/uZybConfig.h"

#include <QDialog>
#include <QFrame>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// A colour field: shows a colour and offers the colour dialog when clicked.
class TColorSwatch : public QFrame {
public:
    explicit TColorSwatch(QWidget* aParent = nullptr);
    TCfgColor Color() const { return FColor; }
    void SetColor(TCfgColor aColor);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TCfgColor FColor = 0;
};

// Text of a number as the dialog shows it, and its parse; aOk false when it does not
// parse. Both accept the user's decimal separator and the dot.
QString FloatText(double aValue);
double ParseFloat(const QString& aText, bool& aOk);

class TViewSet : public QDialog {
    Q_OBJECT
public:
    explicit TViewSet(QWidget* aParent = nullptr);

    // The trend curves leave a gap at break rows instead of dropping to the range bottom.
    static bool BreakGaps();

    void LoadSettings();
    void SaveSettings();
    void RulerToEdit(const TCfgRuler& aRuler);
    void EditToRuler(TCfgRuler& aRuler) const;
    void LineToEdit(const TCfgLine& aLine);
    void EditToLine(TCfgLine& aLine) const;
    void ColorToShape(const std::array<TCfgColor, kCfgPaletteSize>& aColors);
    std::array<TCfgColor, kCfgPaletteSize> ShapeToColor() const;
    void SetDefaults();
    void RulerNoChanged(int aIdx);
    void LineNoChanged(int aIdx);
    // Reports a field out of bounds and gives it the focus; false when there was none.
    bool ReportProblem();
    // The first field shown whose number lies outside what makes sense, with the message
    // saying so; null when every field is sound. Text that does not parse is no problem
    // here: it falls back to the previous or default value.
    QWidget* FieldProblem(QString& aMessage) const;
    // OK: save, refresh every view, close. Cancel: close and reload rulers and lines.
    // A field out of bounds is reported and OK leaves the dialog open, changing nothing.
    void OkClick();
    void CancelClick();

    int RulerNo() const { return FRulerNo; }
    int LineNo() const { return FLineNo; }

    // The controls, reachable by tests.
    QComboBox* cbXAxis;
    QRadioButton* rbPercent;
    QRadioButton* rbValue;
    QRadioButton* rbFix;
    QRadioButton* rbAuto;
    QCheckBox* ckBreakGap;
    QLineEdit* edMin;
    QLineEdit* edMax;
    QSpinBox* spXEvery;
    QSpinBox* spXMinor;
    QSpinBox* spYEvery;
    QSpinBox* spYMinor;
    TColorSwatch* swGrid;
    QCheckBox* ckGridVisible;
    TColorSwatch* swBack;
    QTabWidget* tabs;
    QComboBox* cbRulerNo;
    QCheckBox* ckEnable;
    QCheckBox* ckRight;
    QLineEdit* edRulerMin;
    QLineEdit* edRulerMax;
    QCheckBox* ckInvert;
    QCheckBox* ckAutoScale;
    QLineEdit* edScaleNum;
    QLineEdit* edWidth;
    QLabel* lScaleBounds;
    QLabel* lWidthBounds;
    QComboBox* cbLineNo;
    QCheckBox* ckLineVisible;
    QLineEdit* edLineValue;
    QComboBox* cbStyle;
    TColorSwatch* swLineColor;
    std::array<TColorSwatch*, kCfgPaletteSize> swPalette{};
    QPushButton* btDefault;
    QPushButton* btOk;
    QPushButton* btCancel;

private:
    void BuildUi();
    void UpdateRangeEnabled();

    int FRulerNo = 0;
    int FLineNo = 0;
};
