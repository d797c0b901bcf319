// Every export format opened by LibreOffice (headless, its own profile): the cells it
// reads back must be the rows `zybtool dump` prints, in every worksheet, with the names
// of the channels as headings. Slow (LibreOffice starts for each file); label test_office.
#include "../core/tools/ExportFixture.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Outcome of one child process. Code is the exit code only after a normal exit; it is -1 when the
// child crashed or was killed at its time limit.
struct TRun {
    int Code = -1;
    QByteArray Out;
    QString Err;
};

// HOME and the working directory both point at aHome, so the child's per-user files land in the
// test's folder. LC_ALL is fixed so the child does not take its locale from the machine running
// the test. Waits at most aMs milliseconds.
TRun RunProgram(const QString& aProgram, const QStringList& aArgs, const QString& aHome, int aMs) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("HOME", aHome);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(aHome);
    p.start(aProgram, aArgs);
    if (!p.waitForFinished(aMs)) {
        // After the kill the wait has no limit, so the QProcess is not destroyed while the child
        // still runs. A killed child's exit status is not NormalExit, so Code becomes -1.
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// A comma-separated line as LibreOffice writes it (fields quoted when needed).
QStringList SplitCsv(const QString& aLine) {
    QStringList out;
    QString field;
    // Commas are field separators only while quoted is false. The line x,"m,3" gives the two
    // fields x and m,3.
    bool quoted = false;
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        const QChar c = aLine[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote: "A""B" gives A"B.
            if (c == '"' && i + 1 < aLine.size() && aLine[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"')
            quoted = true;
        else if (c == ',') {
            out << field;
            field.clear();
        } else
            field += c;
    }
    // The last field is added after the loop. A line without commas gives one field, and a
    // trailing comma gives a trailing empty field.
    out << field;
    return out;
}

// A time as LibreOffice shows the cell, as yyyy-MM-dd hh:mm:ss.
QString NormalTime(const QString& aText) {
    // The three layouts are tried in turn and the first that parses wins; 03/05/2024 14:07:09
    // matches the third and comes back as 2024-03-05 14:07:09.
    for (const char* f : {"yyyy-MM-dd hh:mm:ss", "yyyy/MM/dd hh:mm:ss", "MM/dd/yyyy hh:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(aText, QLatin1String(f));
        if (t.isValid())
            return t.toString("yyyy-MM-dd hh:mm:ss");
    }
    // A cell no layout parses keeps its text behind a leading ?, so a failing comparison shows
    // what LibreOffice wrote.
    return "?" + aText;
}

class LibreOffice : public testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each TEST_F, so every test writes, dumps and converts its own copy of
        // the recording.
        FSoffice = QStandardPaths::findExecutable("soffice");
        ASSERT_FALSE(FSoffice.isEmpty()) << "soffice is missing: run scripts/install-deps.sh";
        // Names with the characters XML and CSV treat specially, Chinese names, decimals
        // and breaks; more rows than one XML worksheet holds.
        std::vector<TChanInfo> chans{
            expfix::Chan(QStringLiteral("A&B<\"1\">"), QStringLiteral("m,3"), 2),
            expfix::Chan(QString::fromUtf8("温度"), QString::fromUtf8("℃"), 0),
            expfix::Chan(QString::fromUtf8("压力"), QStringLiteral("MPa"), 3)};
        std::vector<std::vector<uint16_t>> rows;
        // In the first channel, rows 5, 102, 199 and every 97th row after them hold 0xFFFF instead
        // of the usual value.
        for (int r = 0; r < kRows; ++r)
            rows.push_back({uint16_t(r % 97 == 5 ? 0xFFFF : (r * 37) % 65000), uint16_t(r % 65534),
                            uint16_t((r * 13) % 50000)});
        FFile = expfix::Write(FDir, QStringLiteral("lo.NHD"), chans, rows, 2);
        const TRun dump = RunProgram(BinDir() + "/zybtool", {"dump", FFile}, FDir.Path(), 120000);
        ASSERT_EQ(dump.Code, 0) << qPrintable(dump.Err);
        // SkipEmptyParts drops the empty piece after the final newline, leaving the heading line
        // plus one line per row.
        FDump = QString::fromUtf8(dump.Out).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(FDump.size(), kRows + 1);
    }

    // Exports in aFormat, lets LibreOffice convert every sheet to CSV and returns the
    // sheets' lines in order.
    std::vector<QStringList> ExportAndRead(const QString& aFormat, const QStringList& aInFilter) {
        const QString out = FDir.File("lo." + aFormat);
        const TRun exp =
            RunProgram(BinDir() + "/zybtool", {"export", FFile, out, "--format", aFormat},
                       FDir.Path(), 120000);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void. A failed export still goes on to the conversion and the sheet-count
        // check.
        EXPECT_EQ(exp.Code, 0) << qPrintable(exp.Err);
        // Each format gets its own folder, so the *.csv listing below only sees this conversion's
        // sheets.
        const QString csvDir = FDir.File("csv-" + aFormat);
        QDir().mkpath(csvDir);
        // -env:UserInstallation takes a URL. The profile lives in the temporary folder, so the run
        // leaves any user profile alone.
        const QString profile = QUrl::fromLocalFile(FDir.File("profile")).toString();
        QStringList args{"-env:UserInstallation=" + profile, "--headless", "--norestore"};
        // The filter option string is passed to LibreOffice unchanged; only the CSV test adds an
        // input filter in aInFilter.
        args << aInFilter << "--convert-to"
             << "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"
             << "--outdir" << csvDir << out;
        const TRun lo = RunProgram(FSoffice, args, FDir.Path(), 280000);
        EXPECT_EQ(lo.Code, 0) << qPrintable(lo.Err);
        std::vector<QStringList> sheets;
        // Sorting by name sets the order in which the sheets are matched against the dump.
        const QStringList files = QDir(csvDir).entryList({"*.csv"}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            QString text = QString::fromUtf8(ReadWholeFile(csvDir + "/" + f));
            // The byte-order mark is removed so that the first heading compares equal.
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
            // The pattern accepts both \r\n and \n line ends; empty lines are dropped.
            sheets.push_back(text.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts));
        }
        return sheets;
    }

    // Every sheet starts with the headings; its rows, numbered from 1, follow the dump's.
    void ExpectDump(const std::vector<QStringList>& aSheets, size_t aSheetCount) {
        ASSERT_EQ(aSheets.size(), aSheetCount);
        const QStringList heads = FDump[0].split('\t');
        // row counts data rows across all sheets, while i restarts at 1 in each sheet. If the
        // first sheet holds N rows, the second sheet's first line is dump row N+1 but carries the
        // number 1 in its first column.
        int row = 0;
        for (const QStringList& lines : aSheets) {
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(SplitCsv(lines[0]), heads);
            for (qsizetype i = 1; i < lines.size(); ++i, ++row) {
                // Checked before FDump[row + 1] is indexed, so surplus lines fail instead of
                // reading past the dump.
                ASSERT_LT(row, kRows);
                const QStringList got = SplitCsv(lines[i]);
                const QStringList want = FDump[row + 1].split('\t');
                ASSERT_EQ(got.size(), want.size()) << qPrintable(lines[i]);
                ASSERT_EQ(got[0], QString::number(i)) << "sheet row " << i;
                ASSERT_EQ(NormalTime(got[1]), want[1]) << "row " << row;
                for (qsizetype c = 2; c < want.size(); ++c) {
                    // Cells the dump prints as -.-- must come back as the same text and are not
                    // parsed as numbers.
                    if (want[c] == "-.--") {
                        ASSERT_EQ(got[c], "-.--") << "row " << row;
                        continue;
                    }
                    // The number LibreOffice holds, shown with the channel's decimals.
                    const qsizetype dot = want[c].indexOf('.');
                    // The decimals are taken from the dump's text: for 12.30, dot is 2 and the
                    // size is 5, so 2 decimals. A cell of 12.3 is parsed and printed back as
                    // 12.30.
                    const int decimals = dot < 0 ? 0 : int(want[c].size() - dot - 1);
                    bool ok = false;
                    const double v = got[c].toDouble(&ok);
                    ASSERT_TRUE(ok) << qPrintable(got[c]);
                    ASSERT_EQ(QString::number(v, 'f', decimals), want[c]) << "row " << row;
                }
            }
        }
        // Every dump row must have been matched exactly once across all sheets.
        EXPECT_EQ(row, kRows);
    }

    // 66000 rows, so the xls export spreads them over the two worksheets the first test expects.
    static constexpr int kRows = 66000;
    TTempDir FDir;
    QString FSoffice;
    QString FFile;
    QStringList FDump;
};

} // namespace

TEST_F(LibreOffice, OpensTheXmlSpreadsheetWithTwoWorksheets) {
    // Only this format is expected to yield two sheets; the other two yield one.
    ExpectDump(ExportAndRead("xls", {}), 2);
}

TEST_F(LibreOffice, OpensTheWorkbook) {
    ExpectDump(ExportAndRead("xlsx", {}), 1);
}

TEST_F(LibreOffice, OpensTheCsvAsUtf8) {
    // Only the CSV is opened through an explicit input filter, so LibreOffice does not pick its
    // own reading options.
    ExpectDump(ExportAndRead("csv", {"--infilter=CSV:44,34,76,1"}), 1);
}
