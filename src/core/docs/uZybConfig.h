// The display configuration: the four auxiliary rulers and eight reference lines of the
// trend view, each kept in its own settings section, and the names and defaults of the
// channel palette keys. One TZybCfg lives for the whole process.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

// 0x00BBGGRR
using TCfgColor = uint32_t;

constexpr int kCfgPaletteSize = 12;
constexpr int kRulerCount = 4;
constexpr int kLineCount = 8;
// What a ruler sensibly takes: its room beside the plot in pixels (a wider one leaves
// the plot a strip), and its number of scale divisions. Values of the display settings
// (ranges, line positions) stay within +-kCfgValueLimit.
constexpr int kRulerWidthMin = 20;
constexpr int kRulerWidthMax = 200;
constexpr int kRulerScaleMin = 1;
constexpr int kRulerScaleMax = 50;
constexpr double kCfgValueLimit = 1e9;

// The section of the display settings and the palette key of entry aIdx ("Color0"..).
QString ViewSetSection();
QString PaletteKey(int aIdx);
// Entry aIdx mod 12 of the default palette.
TCfgColor DefaultPaletteColor(int aIdx);
// The twelve default colours, then each entry replaced by its key in ViewSet.
std::array<TCfgColor, kCfgPaletteSize> ReadPalette();
void WritePalette(const std::array<TCfgColor, kCfgPaletteSize>& aColors);

// Common base of the settings records: the section the record reads and writes.
class TCfgBase {
public:
    explicit TCfgBase(const QString& aSect) : FSect(aSect) {}
    virtual ~TCfgBase() = default;
    const QString& Sect() const { return FSect; }
    virtual void Load() = 0;
    virtual void Save() const = 0;

protected:
    QString FSect;
};

// One auxiliary ruler (an extra vertical axis of the trend view); section "RulerN".
class TCfgRuler : public TCfgBase {
public:
    using TCfgBase::TCfgBase;
    void Load() override;
    void Save() const override;

    bool Enable = false;
    bool LocRight = false;
    double Min = 0.0;
    double Max = 100.0;
    bool Invert = false;
    bool AutoScale = false;
    int ScaleNum = 10;
    int Width = 50;
};

// One horizontal reference line on the main value axis; section "LineN".
class TCfgLine : public TCfgBase {
public:
    using TCfgBase::TCfgBase;
    void Load() override;
    void Save() const override;

    bool Visible = false;
    double Value = 0.0;
    uint8_t Style = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    TCfgColor Color = 0x800080;
};

class TZybCfg {
public:
    // Creates the twelve records and loads them from the settings file.
    TZybCfg();
    // Saves every line, then every ruler: ending the program writes all twelve sections.
    ~TZybCfg();
    TZybCfg(const TZybCfg&) = delete;
    TZybCfg& operator=(const TZybCfg&) = delete;

    // Reloads everything, discarding edits not saved.
    void Load();
    void Save() const;
    // Every line invisible, at 0, solid, in default palette colour i. Nothing is written.
    void DefaultLines();

    std::array<TCfgRuler, kRulerCount> Rulers;
    std::array<TCfgLine, kLineCount> Lines;
};

// The process-wide configuration; created after the settings file is open.
TZybCfg& ZybCfg();
bool HasZybCfg();
void CreateZybCfg();
// Saves and frees it (end of the program); nothing when there is none.
void FreeZybCfg();
