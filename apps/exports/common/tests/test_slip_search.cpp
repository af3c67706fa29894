// The slip search of the slip exports over stored slips: the range checked
// first (a date that does not exist, a range given the wrong way round),
// then the slips of the range in key order with the detail lines their key
// entries count, the group and data-kind filters, and the refusals with
// their messages (nothing found, more lines than the export takes).
#include "record_holder.h"
#include "export_fixture.h"
#include "exports/common/core/SlipSearch.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/vbdate.h"

namespace {

using namespace exporttest;
using namespace exports;

class SlipSearchTest : public ExportFolderTest {
protected:
    static SearchItem orderDate() { return {"発注日", 'D', 10, "yyyy/mm/dd"}; }
    static SlipCriteria byOrderDate(const QString& from, const QString& to) {
        SlipCriteria c;
        c.keyKind = 2;
        c.item = orderDate();
        c.from = from;
        c.to = to;
        return c;
    }
    // Slips of 3, 1 and 2 lines on 05/10, 05/11 and 05/12; the second
    // imported, for customer 1 of group 7.
    void SetUp() override {
        ExportFolderTest::SetUp();
        if (HasFatalFailure()) return;
        customer(1, "C1", 7);
        const struct {
            const char* date;
            int lines;
            int32_t customer;
            uint8_t origin;
        } slips[] = {{"20240510", 3, 0, 0}, {"20240511", 1, 1, 1}, {"20240512", 2, 0, 0}};
        for (const auto& s : slips) {
            Slip slip = fixtureSlip(s.lines, s.customer);
            slip.head.OrderDate = s.date;
            recNos << store(slip, s.origin);
        }
    }
    QList<int32_t> recNos;
    RecordingHooks hooks;
};

TEST_F(SlipSearchTest, TheSlipsOfTheRangeWithTheirLines) {
    struct Case {
        const char* what;
        SlipCriteria c;
        QList<int> slips;  // indexes into recNos
        int64_t lines;
    };
    SlipCriteria entered = byOrderDate("2024/05/01", "2024/05/31");
    entered.dataKind = 1;
    SlipCriteria imported = entered;
    imported.dataKind = 2;
    SlipCriteria group = byOrderDate("", "2024/12/31");
    group.group = 7;
    const Case cases[] = {
        {"all", byOrderDate("2024/05/01", "2024/05/31"), {0, 1, 2}, 6},
        {"short dates completed", byOrderDate("20240511", "2024/5/12"), {1, 2}, 3},
        {"one day", byOrderDate("2024/05/10", "2024/05/10"), {0}, 3},
        {"entered in slip entry", entered, {0, 2}, 5},
        {"imported", imported, {1}, 1},
        {"group 7, open start", group, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlipFound found;
        ASSERT_TRUE(searchSlips(c.c, 65534, found, hooks));
        QList<int32_t> expected;
        for (int i : c.slips) expected << recNos[i];
        EXPECT_EQ(found.slips, expected);
        EXPECT_EQ(found.count, expected.size());
        EXPECT_EQ(found.lines, c.lines);
        EXPECT_EQ(found.badBox, -1);
    }
    EXPECT_TRUE(hooks.messages.isEmpty());
}

TEST_F(SlipSearchTest, RefusalsAndTheirMessages) {
    SlipCriteria own;
    own.keyKind = 0;
    own.item = {"自社伝票№", 'N', 8, ""};
    own.from = "10";
    own.to = "9";  // numbers: 10 comes after 9
    const QString notFound = "指定された範囲の伝票が存在しません。\r\n検索の内容を変更し、再度出力してください。";
    struct Case {
        const char* what;
        SlipCriteria c;
        int64_t limit;
        QString message;
        int box;
    };
    const Case cases[] = {
        {"a date that does not exist", byOrderDate("2024/05/01", "2024/02/30"), 65534,
         "発注日「2024/02/30」は日付として正しくありません。\r\n正しい日付を入力し、再度出力してください。", 1},
        {"from after to", byOrderDate("2024/05/31", "2024/05/01"), 65534,
         "範囲の指定が逆になっています（2024/05/31 ～ 2024/05/01）。\r\n範囲の始めに小さい方を入力し、再度出力してください。", 0},
        {"own slip numbers the wrong way round", own, 65534,
         "範囲の指定が逆になっています（10 ～ 9）。\r\n範囲の始めに小さい方を入力し、再度出力してください。", 0},
        {"nothing in the range", byOrderDate("2024/06/01", "2024/06/30"), 65534, notFound, -1},
        {"an empty to box", byOrderDate("2024/05/01", ""), 65534, notFound, -1},
        {"one line too many", byOrderDate("2024/05/01", "2024/05/31"), 5,
         "該当する伝票の明細行数が 5 行を越えました。\r\n検索範囲を狭くし、再度出力してください。", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hooks = RecordingHooks();
        SlipFound found;
        EXPECT_FALSE(searchSlips(c.c, c.limit, found, hooks));
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_EQ(hooks.messages[0], c.message);
        EXPECT_EQ(hooks.icons[0], RunIcon::Exclamation);
        EXPECT_EQ(found.badBox, c.box);
    }
    // Exactly at the limit is taken.
    SlipFound found;
    EXPECT_TRUE(searchSlips(byOrderDate("2024/05/01", "2024/05/31"), 6, found, hooks));
}

// Another program's registration holds the slip keys for the whole wait
// (made short here): the search says that another program writes the slips
// and to output again, rather than a bare failure.
TEST_F(SlipSearchTest, ASearchThatWaitsInVainSaysAnotherProgramWrites) {
    const auto other = zdtest::holdLock(4);
    zd::setKeyReadWait(100);
    SlipFound found;
    const bool searched = searchSlips(byOrderDate("2024/05/01", "2024/05/31"), 65534, found, hooks);
    zd::setKeyReadWait(zd::kLedgerLockWaitMs);
    other->channel().send('E');
    EXPECT_EQ(other->wait(), 0);
    EXPECT_FALSE(searched);
    EXPECT_EQ(hooks.messages, QStringList{"伝票の検索に失敗しました。\r\n他のプログラムが伝票を書き込み中です。"
                                          "しばらく待ってから、もう一度出力してください。"});
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
}

TEST(SearchItemRules, KeysTakenWhileTyping) {
    const SearchItem digits{"自社伝票№", 'N', 8, ""};
    const SearchItem date{"発注日", 'D', 10, "yyyy/mm/dd"};
    const SearchItem text{"相手先伝票№", 'S', 11, ""};
    struct Case {
        const SearchItem& item;
        char key;
        const char* text;
        int selected;
        bool taken;
    };
    const Case cases[] = {
        {digits, '5', "", 0, true},        {digits, 'a', "", 0, false},      {digits, '/', "", 0, false},
        {digits, 8, "123", 0, true},       {digits, '1', "12345678", 0, false},
        {digits, '1', "12345678", 2, true},  // typed over a selection
        {date, '/', "2024", 0, true},      {date, '-', "2024", 0, false},    {text, 'x', "", 0, true},
        {text, 13, "", 0, false},          {text, '1', "ＡＢＣＤＥ", 0, true},  // 10 bytes
        {text, '1', "ＡＢＣＤＥ1", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rangeKeyAccepted(c.item, int16_t(c.key), QString::fromUtf8(c.text), c.selected), c.taken)
            << int(c.key) << " " << c.text;
    EXPECT_EQ(shownRangeDate("2024/2/29"), "2024/02/29");
    EXPECT_EQ(shownRangeDate("2023/02/29"), "");
    const QString thisYear = QString::number(plat::vb::Date::today().year());
    EXPECT_EQ(shownRangeDate("0105"), thisYear + "/01/05");
}

}  // namespace
