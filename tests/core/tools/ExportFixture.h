// Record files for the statistics and export tests, written byte by byte: chosen channel
// names, units, decimals, record interval and raw codes (0xFFFF is a break in version 1).
#pragma once

#include "../recdata/RecFixture.h"
#include "recdata/uRecFile.h"
#include "uTestSupport.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

namespace expfix {

inline QDateTime Start() {
    return QDateTime(QDate(2021, 1, 19), QTime(8, 5, 9), Qt::UTC);
}

// A channel whose code is its value divided by 10^aDecimals (range 0..65534 / 10^d).
inline TChanInfo Chan(const QString& aName, const QString& aUnit, int aDecimals) {
    TChanInfo ci = recfix::Chan(aName, 0, 0, 65534, uint8_t(aDecimals), uint16_t(aDecimals));
    StrToAnsiField(aUnit, ci.UnitName, sizeof ci.UnitName);
    return ci;
}

inline QString Write(const TTempDir& aDir, const QString& aName,
                     const std::vector<TChanInfo>& aChans,
                     const std::vector<std::vector<uint16_t>>& aRows, int aInterval = 1,
                     int aVersion = 1, const TSumData* aSum = nullptr) {
    const int n = int(aRows.size());
    const QDateTime end = Start().addSecs(int64_t(std::max(n - 1, 0)) * aInterval);
    QByteArray bytes = recfix::FileBytes(recfix::Unit(int(aChans.size()), aInterval, aVersion),
                                         recfix::Rec(Start(), end, uint32_t(n)), aChans, aRows);
    if (aSum)
        bytes.replace(qsizetype(SumDataOffset(int(aChans.size()))), qsizetype(sizeof(TSumData)),
                      QByteArray(reinterpret_cast<const char*>(aSum), sizeof(TSumData)));
    const QString name = aDir.File(aName);
    WriteWholeFile(name, bytes);
    return name;
}

// aRows rows of aChans channels with no decimals; channel c of row r holds
// (r * 7 + c) % 60000 unless aCode changes it.
inline QString WriteCounting(const TTempDir& aDir, int aRows, int aChans = 2, int aInterval = 1,
                             const std::function<void(int, int, uint16_t&)>& aCode = nullptr) {
    std::vector<TChanInfo> chans;
    for (int c = 0; c < aChans; ++c)
        chans.push_back(Chan(QStringLiteral("Ch%1").arg(c + 1), QStringLiteral("u"), 0));
    std::vector<std::vector<uint16_t>> rows(static_cast<size_t>(aRows),
                                            std::vector<uint16_t>(static_cast<size_t>(aChans)));
    for (int r = 0; r < aRows; ++r)
        for (int c = 0; c < aChans; ++c) {
            uint16_t code = uint16_t((r * 7 + c) % 60000);
            if (aCode)
                aCode(r, c, code);
            rows[size_t(r)][size_t(c)] = code;
        }
    return Write(aDir, QStringLiteral("count.NHD"), chans, rows, aInterval);
}

inline std::unique_ptr<TRecFile> Open(const QString& aName) {
    auto f = std::make_unique<TRecFile>(aName);
    f->LoadFileInfo(true);
    return f;
}

} // namespace expfix
