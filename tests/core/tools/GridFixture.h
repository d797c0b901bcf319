// A small record file whose cells are easy to predict: version 1, every channel on the
// range 0..65534 with no decimals, so a raw code reads as the same number. Channel c of
// row r holds r * 10 + c, except where a test asks for a break (code 0xFFFF) or a value
// in alarm (limits 5..60000).
#pragma once

#include "../recdata/RecFixture.h"
#include "recdata/uRecFile.h"
#include "uTestSupport.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

namespace gridfix {

inline QDateTime Start() {
    return QDateTime(QDate(2024, 3, 5), QTime(23, 59, 50), Qt::UTC);
}

// aCode may change a cell's raw code (row, channel, code in/out).
inline QString WriteFile(const TTempDir& aDir, int aRows, int aChans = 2,
                         const std::function<void(int, int, uint16_t&)>& aCode = nullptr,
                         const QString& aName = QStringLiteral("grid.NHD")) {
    std::vector<TChanInfo> chans;
    for (int c = 0; c < aChans; ++c) {
        TChanInfo ci = recfix::Chan(QStringLiteral("Ch%1").arg(c + 1), 0, 0, 65534, 0, 0);
        ci.AlmL = 5;
        ci.AlmH = 60000;
        chans.push_back(ci);
    }
    std::vector<std::vector<uint16_t>> rows;
    for (int r = 0; r < aRows; ++r) {
        std::vector<uint16_t> row;
        for (int c = 0; c < aChans; ++c) {
            uint16_t code = uint16_t((r * 10 + c) % 60000);
            if (aCode)
                aCode(r, c, code);
            row.push_back(code);
        }
        rows.push_back(row);
    }
    const QDateTime end = Start().addSecs(std::max(aRows - 1, 0));
    TUnitInfo unit = recfix::Unit(aChans, 1, 1);
    StrToAnsiField(QStringLiteral("DEV1"), unit.UnitName, sizeof unit.UnitName);
    const QString name = aDir.File(aName);
    WriteWholeFile(
        name, recfix::FileBytes(unit, recfix::Rec(Start(), end, uint32_t(aRows)), chans, rows));
    return name;
}

inline std::unique_ptr<TRecFile> Open(const QString& aName) {
    auto f = std::make_unique<TRecFile>(aName);
    f->LoadFileInfo(true);
    return f;
}

} // namespace gridfix
