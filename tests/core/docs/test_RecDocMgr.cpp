// The document manager without windows: the document list, views created on demand
// through the host, events and rows passed on, and the document's lifetime.
#include "../comm/uLinkTestUtil.h"
#include "docs/uAppHost.h"
#include "docs/uRecDocMgr.h"
#include "uTestSupport.h"
#include "units/uAppUtils.h"

#include <gtest/gtest.h>

namespace {

// One notice a test view received: which view got it, "evt" or "row", and the event number or the
// row index.
struct TCall {
    TChildViewKind Kind;
    QString What;
    int Value;
};

// A view that writes every event and row it receives into the host's shared log, so tests can
// check which views were reached and in what order.
class TTestView : public TDocView {
public:
    TTestView(TRecDocMgr* aDoc, TChildViewKind aKind, std::vector<TCall>* aLog)
        : FDoc(aDoc), FKind(aKind), FLog(aLog) {}
    // As a view window does when it is closed: the document hears of it.
    ~TTestView() override { FDoc->ViewClosed(this); }
    TChildViewKind Kind() const override { return FKind; }
    void ExecEvt(int aEvt) override { FLog->push_back({FKind, QStringLiteral("evt"), aEvt}); }
    void WriteRow(int aRow, const TDataRow& aData) override {
        FLog->push_back({FKind, QStringLiteral("row"), aRow});
        LastRow = aData;
    }
    TDataRow LastRow;

private:
    TRecDocMgr* FDoc;
    TChildViewKind FKind;
    std::vector<TCall>* FLog;
};

// Installs itself as the application host for its lifetime and records what the document asks of
// the host: views made, documents destroyed and action updates.
class TDocHost : public TAppHost {
public:
    TDocHost() { SetAppHost(this); }
    ~TDocHost() override { SetAppHost(nullptr); }
    // Every message box is answered idOK, so no test waits for a reply.
    int MessageBox(const QString&, int) override { return idOK; }
    // Each created view logs into Calls; Made counts the views, which shows whether GetView reuses
    // a view instead of asking the host again.
    TDocView* NewDocView(TRecDocMgr* aDoc, TChildViewKind aKind) override {
        ++Made;
        return new TTestView(aDoc, aKind, &Calls);
    }
    // Only the pointer is kept, for comparison; nothing is called through it.
    void DocDestroyed(TRecDocMgr* aDoc) override { Gone.push_back(aDoc); }
    void UpdateActions() override { ++Updates; }
    std::vector<TCall> Calls;
    std::vector<TRecDocMgr*> Gone;
    int Made = 0;
    int Updates = 0;
};

// A recording of 2 channels and 3 rows, one row every 10 s from 2024-03-05 14:00:00.
void MakeRecording(const QString& aName) {
    TRecFile f(aName);
    f.WriteRealData();
    TUnitInfo u = ZeroBlock<TUnitInfo>();
    u.ChanNum = 2;
    u.RecInterval = 10;
    u.Version = 1;
    f.SetUnitInfo(u);
    for (int c = 0; c < 2; ++c) {
        TChanInfo ci = ZeroBlock<TChanInfo>();
        ci.Range = 1000;
        ci.Range_point = 1;
        f.SetChanInfo(c, ci);
    }
    TRecInfo r = f.RecInfo();
    r.StartTime = DateTimeToTimeMark(MakeRecTime(2024, 3, 5, 14, 0, 0));
    f.SetRecInfo(r);
    // Channel 0 takes 0, 10 and 20 and channel 1 always 50, so three rows at RecInterval 10 span
    // 20 s.
    for (int row = 0; row < 3; ++row) {
        TDataRow d{10.0 * row, 50.0};
        f.WriteRow(uint32_t(row), d);
    }
}

class RecDocMgr : public ::testing::Test {
protected:
    // FDir and FHost are built with the fixture, so the host is installed before any document
    // exists.
    void SetUp() override { linktest::EnsureApp(); }
    TTempDir FDir;
    TDocHost FHost;
};

TEST_F(RecDocMgr, DocumentsJoinTheListAndAreFoundByNameInAnyCase) {
    auto* a = new TRecDocMgr(FDir.File(QStringLiteral("One.NHD")));
    auto* b = new TRecDocMgr(FDir.File(QStringLiteral("two.nhd")));
    // Documents join DocList in creation order.
    ASSERT_EQ(DocList().size(), 2u);
    EXPECT_EQ(DocList()[0], a);
    EXPECT_EQ(DocList()[1], b);
    // Lookup ignores letter case and resolves path steps, so "sub/../TWO.NHD" finds the document
    // opened as "two.nhd".
    EXPECT_EQ(FindDocument(FDir.File(QStringLiteral("ONE.nhd"))), a);
    EXPECT_EQ(FindDocument(FDir.Path() + QStringLiteral("/sub/../TWO.NHD")), b);
    EXPECT_EQ(FindDocument(FDir.File(QStringLiteral("three.nhd"))), nullptr);
    // Opening creates the file; nothing is read.
    EXPECT_TRUE(QFile::exists(FDir.File(QStringLiteral("One.NHD"))));
    EXPECT_EQ(a->Data()->ColCount(), 0);
    EXPECT_FALSE(a->IsReal());
    EXPECT_FALSE(a->IsRoll());
    EXPECT_FALSE(a->HasDevice());
    // Without views or a recorder it goes at once, and tells the host.
    EXPECT_TRUE(a->ReleaseIfUnused());
    ASSERT_EQ(DocList().size(), 1u);
    EXPECT_EQ(FHost.Gone, (std::vector<TRecDocMgr*>{a}));
    // Once released, the name no longer resolves.
    EXPECT_EQ(FindDocument(FDir.File(QStringLiteral("one.nhd"))), nullptr);
    // Deleting a document directly also removes it from the list.
    delete b;
    EXPECT_TRUE(DocList().empty());
}

TEST_F(RecDocMgr, ViewsAreMadeOnDemandAndTheLastOneClosedReleasesTheDocument) {
    auto* doc = new TRecDocMgr(FDir.File(QStringLiteral("a.nhd")));
    // View only reports an existing view; GetView creates one through the host on the first
    // request and returns that same view afterwards.
    EXPECT_EQ(doc->View(cvkGrid), nullptr);
    TDocView* grid = doc->GetView(cvkGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(doc->GetView(cvkGrid), grid);
    // cvkUnknown yields no view and no host call, which is why Made is 2 after the grid and trend.
    EXPECT_EQ(doc->GetView(cvkUnknown), nullptr);
    TDocView* trend = doc->TrendView();
    EXPECT_EQ(FHost.Made, 2);
    doc->SetActiveView(trend);
    EXPECT_EQ(doc->ActiveViewKind(), cvkTrend);
    // Changing the active view asks the host to update its actions once.
    EXPECT_EQ(FHost.Updates, 1);

    delete trend; // closing the trend view keeps the document: the list is still open
    ASSERT_EQ(DocList().size(), 1u);
    EXPECT_EQ(doc->View(cvkTrend), nullptr);
    // Closing the active view clears the active kind.
    EXPECT_EQ(doc->ActiveViewKind(), cvkUnknown);
    delete grid; // the last view: the document and its file are released
    EXPECT_TRUE(DocList().empty());
    EXPECT_EQ(FHost.Gone.size(), 1u);
}

TEST_F(RecDocMgr, ALiveDocumentOutlivesItsViews) {
    TRecDevice dev;
    auto doc = std::make_unique<TRecDocMgr>(FDir.File(QStringLiteral("live.nhd")));
    doc->SetDevice(&dev);
    doc->SetIsReal(true);
    doc->SetIsRoll(true);
    EXPECT_TRUE(doc->HasDevice());
    // A document with a device is kept even when its last view closes, and ReleaseIfUnused then
    // refuses to let it go.
    delete doc->GetView(cvkPolar);
    EXPECT_EQ(DocList().size(), 1u);
    EXPECT_FALSE(doc->ReleaseIfUnused());
    // Destroying the document destroys the views it still has.
    doc->GetView(cvkChBar);
    doc->GetView(cvkTrend);
    doc.reset();
    EXPECT_TRUE(DocList().empty());
}

TEST_F(RecDocMgr, EventsStampTheRecordingAndReachTheViewsInOrder) {
    const QString name = FDir.File(QStringLiteral("rec.nhd"));
    MakeRecording(name);
    TRecDevice dev;
    TRecDocMgr doc(name);
    doc.SetDevice(&dev);
    doc.Data()->LoadFileInfo(true);
    // Views are created in the order ChBar, Polar, Grid, Trend.
    for (TChildViewKind k : {cvkChBar, cvkPolar, cvkGrid, cvkTrend})
        doc.GetView(k);

    // The one-second margins allow for the clock moving between the two reads and the event.
    const QDateTime before = NowLocal().addSecs(-1);
    doc.ExecEvt(68);
    EXPECT_GE(doc.Data()->StartTime(), before);
    EXPECT_LE(doc.Data()->StartTime(), NowLocal().addSecs(1));
    doc.ExecEvt(69);
    // Three rows 10 s apart put the last one 2 × 10 = 20 s after the start; event 69 is expected
    // to set the end time there.
    EXPECT_EQ(doc.Data()->EndTime(), doc.Data()->StartTime().addSecs(20));
    // Both stamps are in the file.
    TRecFile back(name);
    back.LoadFileInfo(false);
    EXPECT_EQ(back.EndTime(), doc.Data()->EndTime());

    TDataRow row{12.5, 99.0};
    doc.WriteRow(3, row);
    // WriteRow puts each cell of the row into its channel's current value.
    EXPECT_DOUBLE_EQ(doc.Data()->GetRecChan(0)->Value(), 12.5);
    EXPECT_DOUBLE_EQ(doc.Data()->GetRecChan(1)->Value(), 99.0);
    // Views are reached in the reverse of their creation order. Twelve calls are 3 deliveries × 4
    // views: call i went to order[i % 4], with value 68 for i 0–3, 69 for 4–7 and row index 3 for
    // 8–11.
    const TChildViewKind order[] = {cvkTrend, cvkGrid, cvkPolar, cvkChBar};
    ASSERT_EQ(FHost.Calls.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(FHost.Calls[size_t(i)].Kind, order[i % 4]) << i;
        EXPECT_EQ(FHost.Calls[size_t(i)].Value, i < 4 ? 68 : i < 8 ? 69 : 3) << i;
    }
    EXPECT_EQ(static_cast<TTestView*>(doc.View(cvkPolar))->LastRow, row);
}

TEST_F(RecDocMgr, EndOfARecordingWithoutRowsOrWithABadStartIsSafe) {
    // No rows: the recording ends where it starts.
    TRecDocMgr empty(FDir.File(QStringLiteral("empty.nhd")));
    // An empty recording leaves the end stamp no row to take its time from.
    empty.Data()->WriteRealData();
    empty.ExecEvt(68);
    empty.ExecEvt(69);
    EXPECT_EQ(empty.Data()->EndTime(), empty.Data()->StartTime());

    // An impossible start time: logged, and the views still hear of the end.
    TLogCatcher log;
    TRecDocMgr bad(FDir.File(QStringLiteral("bad.nhd")));
    bad.Data()->WriteRealData();
    TRecInfo r = bad.Data()->RecInfo();
    // Month 13 makes the stored start time impossible to turn into a date.
    r.StartTime.Month = 13;
    bad.Data()->SetRecInfo(r);
    bad.GetView(cvkGrid);
    bad.ExecEvt(69);
    // Only bad has a view and empty made none, so the single logged call is the end event.
    ASSERT_EQ(FHost.Calls.size(), 1u);
    EXPECT_EQ(FHost.Calls[0].Value, 69);
    // The log entry is waited for up to 2 s, then counted exactly once.
    linktest::WaitFor([&] { return log.Count(0x7334) > 0; }, 2000);
    EXPECT_EQ(log.Count(0x7334), 1);
}

} // namespace
