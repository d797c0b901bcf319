// One channel of a record file: its description, the conversion between raw codes,
// engineering values and percent of range, its display text and alarm test, and the
// live value that the digital and bar views listen to.
#pragma once

#include "uRecTypes.h"

#include <QString>
#include <cstdint>
#include <functional>

class TRecFile;

// Fired with the value's display text and its alarm state when the live value changes.
using TValChanged = std::function<void(const QString& aVal, bool aAlarm)>;

// Full-scale raw code: 65534 in version-1 files (65535 is the break), else 65535.
double ScaleOfVersion(int aVersion);
// percent / 100 * D rounded to the nearest code (ties to even). Values with no code
// (below 0, above 65535, not a number) saturate to 0 or 65535.
uint16_t PctToRaw(double aPct, double aScale);

class TRecChan {
public:
    static constexpr double kNoValue = -1000000000.0;

    TRecChan(const TChanInfo& aInfo, const TRecFile* aFile);

    void SetInfo(const TChanInfo& aInfo);
    const TChanInfo& Info() const { return FInfo; }
    const QString& Fmt() const { return FFmt; }

    void GetRange(double& aMin, double& aMax) const;
    double RawToEU(uint16_t aValue) const;
    double EUToPCT(double aValue) const;
    uint16_t EUToRaw(double aValue) const;
    QString PvToStr(double aVal) const;
    bool IsAlarm(double aVal) const;
    // The value formatted with the channel's decimals.
    QString FormatValue(double aVal) const;
    // The decimals values are shown with: Point, bounded by ChanDecimals.
    int Decimals() const { return ChanDecimals(FInfo.Point.Get()); }

    QString ChName() const;
    void SetChName(const QString& aName);
    QString ChUnit() const;
    void SetChUnit(const QString& aUnit);
    bool Visible() const { return FInfo.Display != 0; }
    void SetVisible(bool aVisible) { FInfo.Display = aVisible ? 1 : 0; }
    int Axis() const { return FInfo.Axis; }
    // Values outside 0..4 store 0.
    void SetAxis(int aAxis) { FInfo.Axis = uint8_t(aAxis >= 0 && aAxis <= 4 ? aAxis : 0); }

    double Value() const { return FValue; }
    void SetValue(double aValue);
    const TValChanged& OnValChanged() const { return FOnValChanged; }
    void SetOnValChanged(TValChanged aHandler) { FOnValChanged = std::move(aHandler); }

    double Scale() const;

private:
    TChanInfo FInfo;
    const TRecFile* FFile;
    QString FFmt;
    TValChanged FOnValChanged;
    double FValue = kNoValue;
};

// Value / 10^point, the power computed in floating point; point bounded by ChanDecimals.
double ScaledValue(int32_t aValue, uint8_t aPoint);
