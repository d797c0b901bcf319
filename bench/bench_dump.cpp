// The baseline of `zybtool dump`: a bare writer of the same text. It reads the rows as the
// tool does and prints each value with std::to_chars into one big buffer, with no break
// test and no per-row time conversion beyond plain arithmetic; compare.sh times both.
//   bench_dump FILE > /dev/null
#include "recdata/uRecFile.h"

#include <charconv>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    TRecFile f(QString::fromLocal8Bit(argv[1]));
    f.LoadFileInfo(false);
    const int n = f.ColCount(), rows = f.RowCount();
    std::vector<int> dec(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c)
        dec[size_t(c)] = f.GetRecChan(c)->Decimals();
    const int64_t start = f.StartTime().toMSecsSinceEpoch() / 1000;
    std::vector<char> buf(size_t(1) << 16);
    size_t len = 0;
    std::vector<double> v;
    for (int r = 0; r < rows; r += 1024) {
        const int got = f.ReadRows(r, 1024, v);
        for (int i = 0; i < got; ++i) {
            if (buf.size() - len < size_t(64 + 40 * n)) {
                std::fwrite(buf.data(), 1, len, stdout);
                len = 0;
            }
            char* p = buf.data() + len;
            char* e = buf.data() + buf.size();
            p = std::to_chars(p, e, r + i).ptr;
            *p++ = '\t';
            p = std::to_chars(p, e, start + int64_t(r + i) * f.RecInterval()).ptr;
            for (int c = 0; c < n; ++c) {
                *p++ = '\t';
                p = std::to_chars(p, e, v[size_t(i * n + c)], std::chars_format::fixed,
                                  dec[size_t(c)])
                        .ptr;
            }
            *p++ = '\n';
            len = size_t(p - buf.data());
        }
    }
    std::fwrite(buf.data(), 1, len, stdout);
    return 0;
}
