// zybsim's command line.
#include "uSimConfig.h"

#include "recdata/uRecTypes.h"

#include <gtest/gtest.h>

namespace {

// Splits on single spaces and drops empty pieces, so "" gives an empty list; no argument can
// contain a space.
QStringList Args(const char* aLine) {
    return QString::fromLatin1(aLine).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(SimConfig, ReadsEveryOption) {
    // Every option in one line. --addr 1,2,2,7 must yield 1, 2, 7, so a repeated address is kept
    // once.
    const TSimConfig c = ParseSimArgs(
        Args("--tcp 127.0.0.1:5020 --addr 1,2,2,7 --channels 16 --data-version 1 --interval 5 "
             "--hist-files 3 --hist-rows 77 --wave ramp --wave-period 10 --drop 4 --delay 30 "
             "--silent-after 2.5 --bad-crc 3 --stale-tid 6 --silent-every 60:4.5 --verbose"));
    EXPECT_TRUE(c.Tcp);
    EXPECT_EQ(c.TcpHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(c.TcpPort, 5020);
    EXPECT_EQ(c.Addrs, (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(c.Channels, 16);
    EXPECT_EQ(c.DataVersion, 1);
    EXPECT_EQ(c.Interval, 5);
    EXPECT_EQ(c.HistFiles, 3);
    EXPECT_EQ(c.HistRows, 77);
    EXPECT_EQ(c.Wave, swRamp);
    EXPECT_DOUBLE_EQ(c.WavePeriod, 10);
    EXPECT_EQ(c.Faults.DropEvery, 4);
    EXPECT_EQ(c.Faults.DelayMs, 30);
    EXPECT_DOUBLE_EQ(c.Faults.SilentAfter, 2.5);
    EXPECT_EQ(c.Faults.BadCrcEvery, 3);
    EXPECT_EQ(c.Faults.StaleTidEvery, 6);
    EXPECT_DOUBLE_EQ(c.Faults.SilentPeriod, 60);
    EXPECT_DOUBLE_EQ(c.Faults.SilentFor, 4.5);
    EXPECT_TRUE(c.Verbose);
    // Giving --tcp leaves Pty false.
    EXPECT_FALSE(c.Pty);
}

TEST(SimConfig, HistoryStartIsAWallClockTime) {
    // The list is built by hand because the time contains a space, which Args would split.
    const TSimConfig c = ParseSimArgs(QStringList{"--pty", "--hist-start", "2021-01-19 08:00:00"});
    EXPECT_TRUE(c.Pty);
    EXPECT_EQ(c.HistStart, MakeRecTime(2021, 1, 19, 8, 0, 0));
    // Without --hist-start the history begins at this fixed time, which the recorder tests below
    // rely on.
    EXPECT_EQ(DefaultSimConfig().HistStart, MakeRecTime(2024, 3, 5, 14, 7, 9));
}

class SimBadArgs : public ::testing::TestWithParam<const char*> {};

// Every refused line must throw ESimUsage with a non-empty message; if ParseSimArgs returns, the
// test fails with the accepted line.
TEST_P(SimBadArgs, AreRefusedWithAMessage) {
    try {
        ParseSimArgs(Args(GetParam()));
        FAIL() << "accepted: " << GetParam();
    } catch (const ESimUsage& e) {
        EXPECT_STRNE(e.what(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SimBadArgs,
                         ::testing::Values("", "--addr 1", "--tcp 5020", "--tcp :5020",
                                           "--tcp 127.0.0.1:70000", "--pty --channels 0",
                                           "--pty --channels 121", "--pty --addr 0",
                                           "--pty --addr 248", "--pty --addr ,",
                                           "--pty --data-version 2", "--pty --wave saw",
                                           "--pty --hist-start 2024-13-01", "--pty --drop",
                                           "--pty --serial /dev/ttyS0", "--pty --bogus",
                                           "--pty --delay -1", "--pty --silent-after x",
                                           "--pty --silent-every 10", "--pty --silent-every 5:6"));

} // namespace
