// The request encoders, answer decoders and small calculations of the recorder driver.
#include "comm/uZybDevice.h"
#include "comm/uZybHistory.h"
#include "comm/uZybProto.h"
#include "uDriverTestUtil.h"
#include "units/uAppUtils.h"
#include "units/uExcept.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

// Four bytes in wire order become one float. The last case shows that each two-byte half keeps its
// high byte first: E9 79 carries the low half E979.
TEST(ZybProto, FloatsArriveWithTheLowRegisterFirst) {
    const struct {
        TBytes Bytes;
        float Value;
    } cases[] = {
        {{0x00, 0x00, 0x3F, 0x80}, 1.0f},
        {{0x00, 0x00, 0xC0, 0x20}, -2.5f},
        {{0x00, 0x00, 0x00, 0x00}, 0.0f},
        // 123.456f is 42F6E979: the low half E979 comes first.
        {{0xE9, 0x79, 0x42, 0xF6}, 123.456f},
    };
    // The comparison is exact on purpose: the conversion must rebuild the float's bits, not come
    // close to them.
    for (const auto& c : cases)
        EXPECT_EQ(Byte4ToSingle(c.Bytes.data()), c.Value);
}

// Each encoder is checked byte for byte. The private requests share the prefix 41 FD and then a
// sub-function number with its arguments. The heart beat is the only one with no argument byte.
TEST(ZybProto, RequestPdus) {
    EXPECT_EQ(ZybHeartBeatPdu(), (TBytes{0x41, 0xFD, 0x00}));
    EXPECT_EQ(ZybUnitInfoPdu(), (TBytes{0x41, 0xFD, 0x01, 0x00}));
    EXPECT_EQ(ZybChanInfoPdu(7), (TBytes{0x41, 0xFD, 0x02, 0x07}));
    EXPECT_EQ(ZybSumDataPdu(), (TBytes{0x41, 0xFD, 0x03, 0x00}));
    // Version 0 asks for two registers per channel, so 16 channels give 0x20 = 32 registers.
    // Version 1 asks for one per channel, giving 0x10. The second byte is 1 only for version 1,
    // and version 2 is encoded like version 0 with one register per channel.
    EXPECT_EQ(ZybChanDataPdu(0, 16), (TBytes{0x04, 0x00, 0x00, 0x00, 0x20}));
    EXPECT_EQ(ZybChanDataPdu(1, 16), (TBytes{0x04, 0x01, 0x00, 0x00, 0x10}));
    EXPECT_EQ(ZybChanDataPdu(2, 16), (TBytes{0x04, 0x00, 0x00, 0x00, 0x10}));
    // A count that does not fit 16 bits is capped rather than wrapped to a small one.
    EXPECT_EQ(ZybChanDataPdu(0, 65535), (TBytes{0x04, 0x00, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(ZybHisListPdu(), (TBytes{0x41, 0xFD, 0x04, 0x00}));
    EXPECT_EQ(ZybHisUnitPdu(3), (TBytes{0x41, 0xFD, 0x05, 0x03}));
    EXPECT_EQ(ZybHisChanPdu(3, 9), (TBytes{0x41, 0xFD, 0x07, 0x03, 0x09}));
    EXPECT_EQ(ZybHisSumPdu(2), (TBytes{0x41, 0xFD, 0x08, 0x02}));
    EXPECT_EQ(ZybHisDataPdu(false), (TBytes{0x41, 0xFD, 0x09, 0x00}));
    EXPECT_EQ(ZybHisDataPdu(true), (TBytes{0x41, 0xFD, 0x09, 0x01}));
}

// Times count seconds from the start of 2000, so one second earlier gives -1. The record
// information request carries the file id, then the begin and end times as little-endian 32-bit
// numbers, then a zero byte. Here 762962829 is 0x2D79E38D, written 8D E3 79 2D, and the end time
// is one more, 8E E3 79 2D.
TEST(ZybProto, RecordInformationRequestCarriesRecorderTimes) {
    const QDateTime t = MakeRecTime(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(DateTimeToZybTime(t), 762962829);
    EXPECT_EQ(ZybTimeToDateTime(762962829), t);
    const TBytes pdu = ZybHisRecInfoPdu(1, t, t.addSecs(1));
    EXPECT_EQ(pdu, (TBytes{0x41, 0xFD, 0x06, 0x01, 0x8D, 0xE3, 0x79, 0x2D, 0x8E, 0xE3, 0x79, 0x2D,
                           0x00}));
    // Before 2000 the number is negative.
    EXPECT_EQ(DateTimeToZybTime(MakeRecTime(1999, 12, 31, 23, 59, 59)), -1);
}

TEST(ZybProto, ChannelDataIsTakenOnlyWithTheRightByteCount) {
    // The conversion adds the channel times 1000, so the result shows which channel each raw code
    // went through. Channel 1 with raw FFFF gives 66535.
    const auto toEU = [](int aChan, uint16_t aRaw) { return aChan * 1000.0 + aRaw; };
    // The row is filled with sevens so that any value the decoder writes can be seen.
    TDataRow row{7, 7};
    // Version 0, two floats.
    EXPECT_TRUE(DecodeChanData(TBytes{4, 8, 0, 0, 0x3F, 0x80, 0, 0, 0xC0, 0x20}, 0, 2, toEU, row));
    EXPECT_EQ(row, (TDataRow{1.0, -2.5}));
    // Version 1, two raw codes through the channel's conversion.
    EXPECT_TRUE(DecodeChanData(TBytes{4, 4, 0x00, 0x05, 0xFF, 0xFF}, 1, 2, toEU, row));
    EXPECT_EQ(row, (TDataRow{5.0, 1000.0 + 65535}));
    // The byte count disagrees with the length: ignored, nothing changes.
    row = {7, 7};
    // The count says 6, but only four bytes follow.
    EXPECT_FALSE(DecodeChanData(TBytes{4, 6, 0, 0, 0x3F, 0x80}, 0, 2, toEU, row));
    EXPECT_FALSE(DecodeChanData(TBytes{4}, 0, 2, toEU, row));
    EXPECT_FALSE(DecodeChanData(TBytes{}, 0, 2, toEU, row));
    // Right count for the frame but not for the version and the channels, or a version
    // whose values are not known: refused, so that the request times out instead of an
    // old row being saved as fresh.
    EXPECT_FALSE(DecodeChanData(TBytes{4, 4, 0, 0, 0x3F, 0x80}, 0, 2, toEU, row));
    EXPECT_FALSE(DecodeChanData(TBytes{4, 4, 0, 0, 0x3F, 0x80}, 5, 2, toEU, row));
    // Two version-1 channels need 4 bytes, and the count gives 2.
    EXPECT_FALSE(DecodeChanData(TBytes{4, 2, 0, 0}, 1, 2, toEU, row));
    // After every refusal the row still holds the sevens, so a failed decode writes no part of it.
    EXPECT_EQ(row, (TDataRow{7, 7}));
}

// Both limits stay within 125 registers. At version 0, 62 channels use 124 registers, which is 248
// bytes; at version 1, 125 channels use 250 bytes. An unknown version gives -1 bytes.
TEST(ZybProto, OneDataRequestReadsAtMost125Registers) {
    EXPECT_EQ(ZybMaxDataChannels(0), 62);
    EXPECT_EQ(ZybMaxDataChannels(1), 125);
    EXPECT_EQ(ZybChanDataBytes(0, 62), 248);
    EXPECT_EQ(ZybChanDataBytes(1, 125), 250);
    EXPECT_EQ(ZybChanDataBytes(2, 3), -1);
}

TEST(ZybProto, AccumulationTakesWhatTheAnswerHoldsAndNoMoreThanSixty) {
    const QDateTime now = MakeRecTime(2024, 1, 2, 3, 4, 5);
    // Byte 3 is the accumulator count. Each accumulator takes 8 bytes, so the 16 bytes pushed
    // below hold exactly two.
    TBytes pdu{0x41, 0xFD, 3, 2};
    for (int i = 0; i < 16; ++i)
        pdu.push_back(uint8_t(i + 1));
    auto s = DecodeSumData(pdu, now);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->SumNum.Get(), 2);
    EXPECT_EQ(s->SumTime.Hour, 3);
    // The accumulator bytes are copied exactly as they arrive, with no conversion.
    EXPECT_EQ(0, std::memcmp(s->Accums, pdu.data() + 4, 16));
    // Slots beyond what the answer holds stay zero.
    EXPECT_EQ(s->Accums[2].Flow.Get(), 0.0f);
    // Claims 200 accumulators but holds one: one is copied, the count kept as sent.
    TBytes big{0x41, 0xFD, 3, 200, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    s = DecodeSumData(big, now);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->SumNum.Get(), 200);
    EXPECT_EQ(s->Accums[0].Flow.Bytes[0], 1);
    EXPECT_EQ(s->Accums[1].Flow.Get(), 0.0f);
    // 255 accumulators of 8 bytes: only the 60 the block has room for.
    TBytes full{0x41, 0xFD, 3, 255};
    full.resize(4 + 8 * 255, 0xAB);
    s = DecodeSumData(full, now);
    ASSERT_TRUE(s);
    // The block is filled with AB, yet Reserved stays zero, so copying stops after 60 entries and
    // does not run into the next field.
    EXPECT_EQ(s->Reserved[0], 0);
    // An answer too short to hold the count byte is refused.
    EXPECT_FALSE(DecodeSumData(TBytes{0x41, 0xFD, 3}, now));
}

TEST(ZybProto, FileListAndDataBlockNeverReadPastTheAnswer) {
    // The count claims 5 entries. Each entry is 8 bytes: a begin time and an end time, both
    // little-endian recorder times. Only two whole entries are appended here.
    TBytes list{0x41, 0xFD, 4, 5};
    const int32_t begin = 762962829;
    for (int i = 0; i < 2; ++i)
        for (int32_t v : {begin + i * 1000, begin + i * 1000 + 99})
            for (int b = 0; b < 4; ++b)
                list.push_back(uint8_t(uint32_t(v) >> (8 * b)));
    list.push_back(0x11); // a part of a third entry
    const auto files = DecodeFileList(list);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].Begin, ZybTimeToDateTime(begin + 1000));
    EXPECT_EQ(files[1].End, ZybTimeToDateTime(begin + 1099));
    EXPECT_TRUE(DecodeFileList(TBytes{0x41, 0xFD, 4, 0}).empty());
    // A list with no count byte gives no files instead of an error.
    EXPECT_TRUE(DecodeFileList(TBytes{0x41, 0xFD, 4}).empty());

    // The length bytes 01 00 claim 256 bytes when read high byte first, which is the order the
    // 263-byte case below implies. Only three bytes follow, and the decoder takes just those
    // three.
    const TBytes block{0x41, 0xFD, 9, 0x01, 0x00, 1, 2, 3};
    const auto data = DecodeDataBlock(block);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), 3u);
    EXPECT_EQ((*data)[2], 3);
    EXPECT_EQ(DecodeDataBlock(TBytes{0x41, 0xFD, 9, 0, 0})->size(), 0u);
    // A zero length gives an empty block, but an answer missing the second length byte is refused.
    EXPECT_FALSE(DecodeDataBlock(TBytes{0x41, 0xFD, 9, 0}));
}

TEST(ZybProto, ProgressPosition) {
    // 16 channels, one hour, one second: T = 128; after the descriptions 12 (+2).
    EXPECT_EQ(CalcProgressPos(16, 3600, 1, 16), 12);
    // Reaching T, here 128 of 128, gives 97, so this is the highest position the scale reaches.
    EXPECT_EQ(CalcProgressPos(128, 3600, 1, 16), 97);
    EXPECT_EQ(CalcProgressPos(0, 3600, 1, 16), 0);
    // No interval or no channels: no division, position 0.
    EXPECT_EQ(CalcProgressPos(5, 3600, 0, 16), 0);
    EXPECT_EQ(CalcProgressPos(5, 3600, 1, 0), 0);
    // A range given backwards counts as empty: T is the channel count.
    EXPECT_EQ(CalcProgressPos(4, -100, 1, 4), 97);
}

TEST(ZybProto, RecordInformationErrors) {
    // The three known codes map to fixed texts, and any other code is shown as its number.
    EXPECT_EQ(RecInfoErrorText(1), QStringLiteral("file id error!"));
    EXPECT_EQ(RecInfoErrorText(2), QStringLiteral("start time out of range!"));
    EXPECT_EQ(RecInfoErrorText(3), QStringLiteral("end time out of range!"));
    EXPECT_EQ(RecInfoErrorText(77), QStringLiteral("77"));
}

// Only the file name part of the given name is kept, and its extension is always replaced by .NHD.
// A relative name lands in the history folder even if it climbs with .., while an absolute path
// keeps its own folder.
TEST(ZybHistory, TargetNamesStayInTheFolderUnlessAbsolute) {
    const QString dir = QStringLiteral("/data/his");
    const struct {
        const char* Name;
        const char* Path;
    } cases[] = {
        {"HistData0.NHD", "/data/his/HistData0.NHD"},
        {"plant.dat", "/data/his/plant.NHD"},
        {"noext", "/data/his/noext.NHD"},
        {"../../etc/passwd", "/data/his/passwd.NHD"},
        {"sub/dir/a.nhd", "/data/his/a.NHD"},
        {"/tmp/abs/x.txt", "/tmp/abs/x.NHD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HistoryTargetPath(dir, QString::fromUtf8(c.Name)), QString::fromUtf8(c.Path))
            << c.Name;
    // A name with no usable file part, whether empty, only dots or ending in a slash, throws
    // EZybError instead of naming the folder itself.
    for (const char* bad : {"", "..", "sub/", "."})
        EXPECT_THROW(HistoryTargetPath(dir, QString::fromUtf8(bad)), EZybError) << bad;
}

TEST(ZybHistory, NamesAndRanges) {
    // The slash turns into a space and the outer spaces are trimmed. A name made only of forbidden
    // characters comes out empty.
    EXPECT_EQ(CleanHistoryName(QStringLiteral(" Plant A/B ")), QStringLiteral("Plant A B"));
    EXPECT_EQ(CleanHistoryName(QStringLiteral("/\\:?*\"<>|")), QString());
    const auto files =
        MakeFileInfos({{MakeRecTime(2024, 1, 1, 0, 0, 0), MakeRecTime(2024, 1, 1, 1, 0, 0)},
                       {MakeRecTime(2024, 1, 2, 0, 0, 0), MakeRecTime(2024, 1, 2, 1, 0, 0)}});
    ASSERT_EQ(files.size(), 2u);
    // Save names are numbered by position in the list, starting at zero. A new entry is unchecked
    // and reads its whole file range.
    EXPECT_EQ(files[1].SaveFile, QStringLiteral("HistData1.NHD"));
    EXPECT_FALSE(files[1].Checked);
    EXPECT_EQ(files[1].ReadBegin, files[1].FileBegin);
    EXPECT_EQ(files[1].ReadEnd, files[1].FileEnd);
    // LimitToFile clamps a time into the file's range: earlier times give the begin, later times
    // give the end, and times inside come back unchanged.
    EXPECT_EQ(LimitToFile(files[0], MakeRecTime(2023, 1, 1, 0, 0, 0)), files[0].FileBegin);
    EXPECT_EQ(LimitToFile(files[0], MakeRecTime(2025, 1, 1, 0, 0, 0)), files[0].FileEnd);
    EXPECT_EQ(LimitToFile(files[0], MakeRecTime(2024, 1, 1, 0, 30, 0)),
              MakeRecTime(2024, 1, 1, 0, 30, 0));
}

TEST(ZybDevice, LiveFileNameOfMultiDeviceMode) {
    // In multi-device mode the live file goes under the data path, then the port folder and the
    // device folder, and is named after the device with the start date and time.
    EXPECT_EQ(TZybDevice::MultiLiveFileName(QStringLiteral("/d/Data/"), QStringLiteral("P1"),
                                            QStringLiteral("D1"),
                                            MakeRecTime(2024, 3, 5, 14, 7, 9)),
              QStringLiteral("/d/Data/P1/D1/D1_20240305_140709.nhd"));
}

// Every answer is matched against the expectation built from the outstanding request. The result
// says whether it is taken, or else which part failed: the length, the function, the channel or
// file index, or an exception reply.
TEST(ZybProto, AnAnswerIsTakenOnlyForTheRequestOutstanding) {
    // The header is padded with zeros to the exact length under test, so one byte more or less can
    // be checked.
    const auto sized = [](TBytes head, size_t len) {
        head.resize(len, 0);
        return head;
    };
    const TBytes enqU = ZybUnitInfoPdu();
    const TBytes enqC3 = ZybChanInfoPdu(3);
    const TBytes enqRS = ZybSumDataPdu();
    const TBytes enqD0 = ZybChanDataPdu(0, 2); // 2 channels of version 0: 8 bytes
    const TBytes enqD1 = ZybChanDataPdu(1, 2); // 2 channels of version 1: 4 bytes
    const TBytes beat = ZybHeartBeatPdu();
    const TBytes hl = ZybHisListPdu();
    const TBytes hu2 = ZybHisUnitPdu(2);
    const TBytes ri2 =
        ZybHisRecInfoPdu(2, MakeRecTime(2024, 1, 1, 0, 0, 0), MakeRecTime(2024, 1, 1, 1, 0, 0));
    const TBytes hc25 = ZybHisChanPdu(2, 5);
    const TBytes hs2 = ZybHisSumPdu(2);
    const TBytes hd = ZybHisDataPdu(false);
    const struct {
        const TBytes& Request;
        int Version;
        TBytes Answer;
        TZybMatch Match;
    } cases[] = {
        // Channel data: the byte count of the version and the channels, nothing else.
        {enqD0, 0, {4, 8, 0, 0, 0, 0, 0, 0, 0, 0}, zmTaken},
        {enqD0, 0, {3, 8, 0, 0, 0, 0, 0, 0, 0, 0}, zmTaken},
        {enqD0, 0, {4, 4, 0, 0, 0, 0}, zmShape},
        {enqD0, 0, {4, 9, 0, 0, 0, 0, 0, 0, 0, 0}, zmShape},
        {enqD1, 1, {4, 4, 0, 0, 0, 0}, zmTaken},
        {enqD1, 1, {4, 8, 0, 0, 0, 0, 0, 0, 0, 0}, zmShape},
        {ZybChanDataPdu(7, 2), 7, {4, 4, 0, 0, 0, 0}, zmShape},
        {enqD0, 0, {0x84, 2}, zmException},
        {enqD0, 0, sized({0x41, 0xFD, 2, 0}, 164), zmFunction},
        // Private answers: the sub-function of the request and its channel or file.
        {enqU, 0, sized({0x41, 0xFD, 1}, 132), zmTaken},
        {enqU, 0, sized({0x41, 0xFD, 1}, 131), zmShape},
        {enqU, 0, sized({0x41, 0xFD, 2, 0}, 164), zmFunction},
        {enqU, 0, {4, 8, 0, 0, 0, 0, 0, 0, 0, 0}, zmFunction},
        {enqU, 0, {0xC1, 1}, zmException},
        {enqC3, 0, sized({0x41, 0xFD, 2, 3}, 164), zmTaken},
        {enqC3, 0, sized({0x41, 0xFD, 2, 2}, 164), zmIndex},
        {enqC3, 0, sized({0x41, 0xFD, 2, 3}, 165), zmShape},
        {enqC3, 0, {0x41, 0xFD, 0}, zmFunction},
        {enqC3, 0, {0x41, 0xFC, 2, 3}, zmFunction},
        {enqRS, 1, sized({0x41, 0xFD, 3, 2}, 20), zmTaken},
        {enqRS, 1, sized({0x41, 0xFD, 3, 2}, 19), zmShape},
        {beat, 0, {0x41, 0xFD, 0}, zmTaken},
        {beat, 0, {0x41, 0xFD, 0, 1, 2}, zmTaken},
        {hl, 0, {0x41, 0xFD, 4, 9}, zmTaken},
        {hu2, 0, sized({0x41, 0xFD, 5, 2}, 132), zmTaken},
        {hu2, 0, sized({0x41, 0xFD, 5, 1}, 132), zmIndex},
        {ri2, 0, sized({0x41, 0xFD, 6, 2}, 132), zmTaken},
        {ri2, 0, sized({0x41, 0xFD, 6, 0}, 132), zmIndex},
        {ri2, 0, {0x41, 0xFD, 6, 3}, zmTaken}, // a refusal carries its error code there
        {ri2, 0, sized({0x41, 0xFD, 6, 2}, 10), zmShape},
        {hc25, 0, sized({0x41, 0xFD, 7, 2, 5}, 165), zmTaken},
        {hc25, 0, sized({0x41, 0xFD, 7, 2, 4}, 165), zmIndex},
        {hc25, 0, sized({0x41, 0xFD, 7, 1, 5}, 165), zmIndex},
        {hc25, 0, sized({0x41, 0xFD, 7, 2, 5}, 164), zmShape},
        {hs2, 0, sized({0x41, 0xFD, 8, 2}, 516), zmTaken},
        {hs2, 0, sized({0x41, 0xFD, 8, 2}, 515), zmShape},
        {hd, 0, {0x41, 0xFD, 9, 0, 0}, zmTaken},
        {hd, 0, {0x41, 0xFD, 9, 0, 4, 1}, zmTaken},
        {hd, 0, {0x41, 0xFD, 9, 0, 4}, zmShape},
        {hd, 0, {0x41, 0xFD, 9, 0}, zmShape},
        {hd, 0, sized({0x41, 0xFD, 7, 2, 5}, 165), zmFunction},
        {hd, 0, {0x41, 0xFD, 10, 0}, zmFunction},
        {hd, 0, {0x41}, zmShape},
    };
    // On failure, the request and up to the first eight answer bytes are printed in hex.
    for (const auto& c : cases)
        EXPECT_EQ(MatchZybAnswer(ZybExpectFor(c.Request, c.Version, 2), c.Answer), c.Match)
            << BytesToHex(c.Request.data(), c.Request.size()).toStdString() << " <- "
            << BytesToHex(c.Answer.data(), std::min<size_t>(c.Answer.size(), 8)).toStdString();
    // With nothing outstanding nothing is taken.
    EXPECT_EQ(MatchZybAnswer(TZybExpect(), TBytes{0x41, 0xFD, 0}), zmNoRequest);
}

// The full answer length is predicted from its first bytes, and 0 means the head does not tell it.
// For example, 4 08 gives 2 + 8 = 10, a list of 255 files gives 4 + 8 × 255 = 2044, and a data
// block with length 01 02 gives 5 + 258 = 263. Heart beat and record information answers also give
// 0, as does a data block head still missing its second length byte.
TEST(ZybProto, AnswerLengthFromItsHead) {
    const struct {
        TBytes Head;
        size_t Length;
    } cases[] = {
        {{0x84, 2}, 2},
        {{4, 8}, 10},
        {{0x41, 0xFD, 1, 0}, 132},
        {{0x41, 0xFD, 2, 3}, 164},
        {{0x41, 0xFD, 3, 2}, 20},
        {{0x41, 0xFD, 4, 255}, 2044},
        {{0x41, 0xFD, 7, 2}, 165},
        {{0x41, 0xFD, 8, 2}, 516},
        {{0x41, 0xFD, 9, 1, 2}, 263},
        {{0x41, 0xFD, 9, 1}, 0},
        {{0x41, 0xFD, 0, 0}, 0},
        {{0x41, 0xFD, 6, 2}, 0},
        {{4}, 0},
        {{0x41, 0xFC, 1, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZybAnswerPduLength(c.Head), c.Length)
            << BytesToHex(c.Head.data(), c.Head.size()).toStdString();
}

} // namespace
