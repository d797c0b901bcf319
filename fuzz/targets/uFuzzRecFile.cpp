#include "uFuzzTargets.h"

#include "recdata/uRecFile.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The header bytes in front of the rows of a file of aChans channels.
int64_t HeaderBytes(int aChans) {
    return int64_t(sizeof(TUnitInfo) + sizeof(TRecInfo) + sizeof(TSumData)) +
           int64_t(aChans) * int64_t(sizeof(TChanInfo));
}

// Rows whose cells are also formatted as text.
constexpr int kTextRows = 32;

bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

void FuzzRecFile(const uint8_t* aData, size_t aSize) {
    const QString name = fuzzutil::Setup() + QStringLiteral("/fuzz.nhd");
    fuzzutil::WriteFile(name, aData, aSize);
    TRecFile f(name, faReadOnly);
    try {
        f.LoadFileInfo(true);
    } catch (const std::exception&) {
        return; // a clear error is the right answer to a broken file
    }
    const int rows = f.RowCount();
    const int cols = f.ColCount();
    FuzzCheck(rows >= 0 && cols >= 0, "negative row or column count");
    if (rows > 0) {
        // A file never reports more rows than its bytes hold.
        FuzzCheck(cols > 0, "rows without channels");
        FuzzCheck(HeaderBytes(cols) + int64_t(rows) * cols * 2 <= int64_t(aSize),
                  "more rows than the file holds");
    }
    FuzzCheck(f.ChanObjectCount() >= cols, "a column without its channel");

    // Every value in memory is a 16-bit code scaled into its channel's range, and the
    // rows read straight from the file are the same values.
    std::vector<std::pair<double, double>> bounds;
    for (int c = 0; c < cols; ++c) {
        const double a = f.RawToEU(c, 0), b = f.RawToEU(c, 0xFFFF);
        const double slack = 1e-9 * std::max(std::abs(a), std::abs(b));
        bounds.emplace_back(std::min(a, b) - slack, std::max(a, b) + slack);
    }
    const int shown = std::min(rows, 4096);
    std::vector<double> read;
    const int got = f.ReadRows(0, shown, read);
    FuzzCheck(got == shown, "a counted row cannot be read back");
    FuzzCheck(read.size() >= size_t(got) * size_t(cols), "short row read");
    QString text;
    for (int r = 0; r < shown; ++r) {
        for (int c = 0; c < cols; ++c) {
            const double v = f.GetCell(r, c);
            if (std::isfinite(bounds[size_t(c)].first) && std::isfinite(bounds[size_t(c)].second))
                FuzzCheck(v >= bounds[size_t(c)].first && v <= bounds[size_t(c)].second,
                          "a value outside what 16 bits express in its range");
            FuzzCheck(SameValue(v, read[size_t(r) * size_t(cols) + size_t(c)]),
                      "the row in memory differs from the row in the file");
            // What dump prints, and what the data list shows. Formatting is the costly
            // part of a run and any value can as well stand in the first rows, so only
            // those and the last one are formatted.
            if (r < kTextRows || r == shown - 1) {
                text += f.CellText(c, v);
                text += f.GetCellz(r, c);
                (void)f.IsAlarm(r, c);
            }
        }
    }
    // The header texts and times the dump and the information dialog show.
    try {
        text += f.DeviceName() + f.ProductName() + f.RecordRange();
        if (rows > 0)
            text += f.RowToTime(rows - 1).toString();
    } catch (const std::exception&) {
    }
    double lo = 0, hi = 0;
    f.CalcChansRange(lo, hi);
    FuzzCheck(f.FileSize() == int64_t(aSize), "loading changed the file");
}
