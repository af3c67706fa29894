// The grid's delete-line and insert-line keys on the shown read slip: whole
// lines move, the product links of the read slip move with them, the totals
// are those of the nine lines afterwards, and an insert that would push a
// filled ninth line out of the slip is refused with its message.
#include "ostrane/core/ReadEngine.h"
#include "slipwriter/SlipBuffers.h"

#include <gtest/gtest.h>

namespace {

using namespace ostrane;

class LinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        messages.clear();
        zd::InputRegistSettings = zd::Fnc_InitKanri();
        zd::Fnc_ClearDenpyouBuff();
        state.setStandard();
        state.buildItemTable();
        engine = std::make_unique<ReadEngine>(state);
        engine->screen.takeCalcSettings();
        engine->hooks.message = [this](const QString& t) { messages << t; };
        engine->ReadTmpBuff.resize(1);
        engine->ReadCount = 1;
        engine->CurrentReadNo = 0;
    }
    // Lines 0 to count - 1 filled: name "品n", quantity n + 1, cost amount
    // 100 x (n + 1), product record 10 + n linked.
    void fill(int count) {
        ostrane::ReadTmpBuff& slip = engine->ReadTmpBuff[0];
        for (int l = 0; l < count; ++l) {
            zd::DMeisaiRecord& m = line(l);
            m.Name = QStringLiteral("品%1").arg(l);
            m.Quantity = (l + 1) * 10;
            m.CostAmount = int64_t(l + 1) * 100 * 10000;
            m.GoodsRecNo = 10 + l;
            slip.GoodsRecNo[size_t(l)] = 10 + l;
            slip.GoodsNo[size_t(l)] = QStringLiteral("G%1").arg(l);
        }
    }
    zd::DMeisaiRecord& line(int l) { return zd::DMeisaiBuff[size_t(l)][1]; }
    // An empty line's texts are NUL characters.
    QString name(int l) { return line(l).Name.section(QChar(0), 0, 0); }
    QStringList names() {
        QStringList n;
        for (int l = 0; l < zd::kSlipLines; ++l) n << name(l);
        return n;
    }
    QList<int32_t> links() {
        QList<int32_t> n;
        for (int32_t r : engine->ReadTmpBuff[0].GoodsRecNo) n << r;
        return n;
    }

    LayOutState state;
    std::unique_ptr<ReadEngine> engine;
    QStringList messages;
};

TEST_F(LinesTest, DeleteAndInsertMoveWholeLinesWithTheirLinks) {
    struct Case {
        const char* what;
        int filled;
        std::function<bool(ReadEngine&)> act;
        bool ok;
        QStringList names;
        QList<int32_t> links;
        int32_t totalQuantity;
    };
    const QString e;
    const Case cases[] = {
        {"delete the ninth line", 9, [](ReadEngine& r) { return r.Fnc_MeisaiDelete(8); }, true,
         {"品0", "品1", "品2", "品3", "品4", "品5", "品6", "品7", e}, {10, 11, 12, 13, 14, 15, 16, 17, 0}, 360},
        {"delete the first of nine", 9, [](ReadEngine& r) { return r.Fnc_MeisaiDelete(0); }, true,
         {"品1", "品2", "品3", "品4", "品5", "品6", "品7", "品8", e}, {11, 12, 13, 14, 15, 16, 17, 18, 0}, 440},
        {"insert at the first of three", 3, [](ReadEngine& r) { return r.Fnc_MeisaiInsert(0); }, true,
         {e, "品0", "品1", "品2", e, e, e, e, e}, {0, 10, 11, 12, 0, 0, 0, 0, 0}, 60},
        {"insert at the ninth, empty", 8, [](ReadEngine& r) { return r.Fnc_MeisaiInsert(8); }, true,
         {"品0", "品1", "品2", "品3", "品4", "品5", "品6", "品7", e}, {10, 11, 12, 13, 14, 15, 16, 17, 0}, 360},
        {"insert then delete the same line", 8,
         [](ReadEngine& r) { return r.Fnc_MeisaiInsert(3) && r.Fnc_MeisaiDelete(3); }, true,
         {"品0", "品1", "品2", "品3", "品4", "品5", "品6", "品7", e}, {10, 11, 12, 13, 14, 15, 16, 17, 0}, 360},
        // Nine lines: the ninth would be lost; nothing moves.
        {"insert with nine lines", 9, [](ReadEngine& r) { return r.Fnc_MeisaiInsert(0); }, false,
         {"品0", "品1", "品2", "品3", "品4", "品5", "品6", "品7", "品8"}, {10, 11, 12, 13, 14, 15, 16, 17, 18}, 450},
    };
    for (const Case& c : cases) {
        SetUp();
        fill(c.filled);
        // Totals left stale on purpose: the move works them out.
        zd::DHeadBuff[1].TotalQuantity = 450;
        EXPECT_EQ(c.act(*engine), c.ok) << c.what;
        EXPECT_EQ(names(), c.names) << c.what;
        EXPECT_EQ(links(), c.links) << c.what;
        EXPECT_EQ(zd::DHeadBuff[1].TotalQuantity, c.totalQuantity) << c.what;
        for (int l = 0; l < zd::kSlipLines; ++l)
            if (name(l).isEmpty()) { EXPECT_EQ(line(l), zd::Fnc_InitDMeisai()) << c.what << " line " << l; }
        EXPECT_EQ(messages, c.ok ? QStringList() : QStringList{kMsgMeisaiInsertFull}) << c.what;
    }
}

TEST_F(LinesTest, TotalsAfterAMoveAreThoseOfTheNineLines) {
    fill(3);
    line(1).CorrectedQuantity = "25";
    line(1).CorrectedCostAmount = "250";
    // The switches off and kind 1 as while reading: a move does not ask them.
    engine->screen.calc().settings.switches.totalQuantity = false;
    engine->screen.calc().settings.totalTeiseiKind = zd::kTotalCorrectedAndRest;
    ASSERT_TRUE(engine->Fnc_MeisaiDelete(2));
    const zd::DHeadRecord& h = zd::DHeadBuff[1];
    EXPECT_EQ(h.TotalQuantity, 30);
    EXPECT_EQ(h.CorrectedTotalQuantity, "25");  // corrected quantities alone
    EXPECT_EQ(h.CorrectedCostTotal, "350");     // 100 + the corrected 250
    EXPECT_EQ(h.CostTotal, 300 * 10000);
    EXPECT_EQ(engine->screen.RText02[21], "3");
    EXPECT_EQ(engine->screen.RText02[22], "2.5");
    EXPECT_EQ(engine->screen.RText02[24], "350");
    EXPECT_EQ(engine->screen.MText01[20 + 1], "品1");  // the screen shows the moved lines
    // The switches are as they were.
    EXPECT_FALSE(engine->screen.calc().settings.switches.totalQuantity);
    // Deleting the only line with a corrected quantity blanks its total.
    ASSERT_TRUE(engine->Fnc_MeisaiDelete(1));
    EXPECT_EQ(h.CorrectedTotalQuantity, "");
    EXPECT_EQ(engine->screen.RText02[22], "");
    EXPECT_EQ(h.CorrectedCostTotal, "");
}

}  // namespace
