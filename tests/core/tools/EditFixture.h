// Record files for the find and replace tests: every channel on 0..6553.4 with one
// decimal, so that raw code k reads as k / 10 and values such as 19.5 lie on a code.
#pragma once

#include "../recdata/RecFixture.h"
#include "recdata/uRecFile.h"
#include "uTestSupport.h"

#include <map>
#include <memory>
#include <utility>

namespace editfix {

inline QDateTime Start() {
    return QDateTime(QDate(2024, 5, 6), QTime(8, 0, 0), Qt::UTC);
}

// Every cell reads 50 + channel, except the cells of aValues ({row, channel} -> value).
inline QString WriteFile(const TTempDir& aDir, int aRows, int aChans,
                         const std::map<std::pair<int, int>, double>& aValues, int aVersion = 1,
                         const QString& aName = QStringLiteral("e.NHD")) {
    std::vector<TChanInfo> chans;
    for (int c = 0; c < aChans; ++c)
        chans.push_back(recfix::Chan(QStringLiteral("T%1").arg(c + 1), 0, 0, 65534, 1, 1));
    std::vector<std::vector<uint16_t>> rows;
    for (int r = 0; r < aRows; ++r) {
        std::vector<uint16_t> row;
        for (int c = 0; c < aChans; ++c) {
            const auto it = aValues.find({r, c});
            const double v = it == aValues.end() ? 50.0 + c : it->second;
            row.push_back(uint16_t(v * 10 + 0.5));
        }
        rows.push_back(row);
    }
    TUnitInfo unit = recfix::Unit(aChans, 1, aVersion);
    const QString name = aDir.File(aName);
    WriteWholeFile(
        name,
        recfix::FileBytes(unit, recfix::Rec(Start(), Start().addSecs(aRows - 1), uint32_t(aRows)),
                          chans, rows));
    return name;
}

inline std::unique_ptr<TRecFile> Open(const QString& aName, TFileAccess aAccess = faReadWrite) {
    auto f = std::make_unique<TRecFile>(aName, aAccess);
    f->LoadFileInfo(true);
    return f;
}

} // namespace editfix
