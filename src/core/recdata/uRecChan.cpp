/*
 * Converts one channel's samples between 16-bit codes, engineering values and percent of range. It
 * uses the fixed-point range in its TChanInfo and the full-scale code of its file's version.
 * Display text and the alarm test come from the same description. SetInfo replaces the description
 * and rebuilds the format string; SetValue stores the live value and notifies the listener.
 */
#include "uRecChan.h"

#include "uRecFile.h"

#include <cmath>

double ScaleOfVersion(int aVersion) {
    return aVersion == 1 ? 65534.0 : 65535.0;
}

uint16_t PctToRaw(double aPct, double aScale) {
    // Example: 50 % at scale 65535 is 32767.5, which rounds to the even 32768.
    const double code = std::nearbyint(aPct / 100.0 * aScale);
    if (!(code > 0.0))
        return 0; // also not a number
    if (code >= 65535.0)
        return 0xFFFF;
    return uint16_t(code);
}

double ScaledValue(int32_t aValue, uint8_t aPoint) {
    // Exact doubles, the same numbers pow() returns; the table only spares the call on
    // every conversion.
    static constexpr double kPow10[kMaxChanDecimals + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5};
    // Example: value 12345 with point 2 gives 123.45; ChanDecimals keeps the index inside the
    // table.
    return double(aValue) / kPow10[ChanDecimals(aPoint)];
}

TRecChan::TRecChan(const TChanInfo& aInfo, const TRecFile* aFile) : FFile(aFile) {
    SetInfo(aInfo);
}

void TRecChan::SetInfo(const TChanInfo& aInfo) {
    FInfo = aInfo;
    FFmt = QStringLiteral("%.") + QString::number(Decimals()) + QStringLiteral("f");
}

double TRecChan::Scale() const {
    // A channel without a file counts as version 0, scale 65535.
    return ScaleOfVersion(FFile ? FFile->Version() : 0);
}

void TRecChan::GetRange(double& aMin, double& aMax) const {
    aMin = ScaledValue(FInfo.Low, FInfo.Low_point);
    aMax = ScaledValue(FInfo.Range, FInfo.Range_point);
}

double TRecChan::RawToEU(uint16_t aValue) const {
    double lo, hi;
    GetRange(lo, hi);
    return lo + double(aValue) / Scale() * (hi - lo);
}

double TRecChan::EUToPCT(double aValue) const {
    double lo, hi;
    GetRange(lo, hi);
    // A zero span has no percent; 0 is returned rather than dividing by zero.
    if (lo == hi)
        return 0.0;
    return (aValue - lo) / (hi - lo) * 100.0;
}

uint16_t TRecChan::EUToRaw(double aValue) const {
    return PctToRaw(EUToPCT(aValue), Scale());
}

QString TRecChan::FormatValue(double aVal) const {
    return FormatDecimals(Decimals(), aVal);
}

QString TRecChan::PvToStr(double aVal) const {
    // In version-1 files a value whose code is the break shows as -.-- instead of a number.
    if (FFile && FFile->Version() == 1 && EUToRaw(aVal) == kBreakCode)
        return QStringLiteral("-.--");
    return FormatValue(aVal);
}

bool TRecChan::IsAlarm(double aVal) const {
    // Not-a-number fails both comparisons, hence its own test.
    return aVal < ScaledValue(FInfo.AlmL, FInfo.AlmL_point) ||
           aVal > ScaledValue(FInfo.AlmH, FInfo.AlmH_point) || std::isnan(aVal);
}

QString TRecChan::ChName() const {
    return AnsiFieldToStr(FInfo.ChanName, sizeof FInfo.ChanName);
}
void TRecChan::SetChName(const QString& aName) {
    StrToAnsiField(aName, FInfo.ChanName, sizeof FInfo.ChanName);
}
QString TRecChan::ChUnit() const {
    return AnsiFieldToStr(FInfo.UnitName, sizeof FInfo.UnitName);
}
void TRecChan::SetChUnit(const QString& aUnit) {
    StrToAnsiField(aUnit, FInfo.UnitName, sizeof FInfo.UnitName);
}

void TRecChan::SetValue(double aValue) {
    FValue = aValue;
    // The value is stored before the listener runs, so Value() already gives it inside the
    // handler.
    if (FOnValChanged)
        FOnValChanged(PvToStr(aValue), IsAlarm(aValue));
}
