// Product entry on a detail line (Enter, leave, the lists), the price and
// quantity cells as they are edited and left, and the footer's keys; then
// the stored-slip steps that refuse without writing.
#include "belvick_fixture.h"

#include "belvick/core/SlipStore.h"
#include "datastore/CutNullStr.h"
#include "datastore/DataDamage.h"
#include "datastore/SCheck.h"
#include "keyindex/KeyRebuild.h"
#include "keyindex/KeySession.h"
#include "platform/testing/ChildProcess.h"
#include "slipwriter/SlipWriter.h"

#include <QDir>
#include <QFile>
#include <csignal>

using namespace bvtest;

namespace {

class ProductEntry : public BelvickTest {
protected:
    void SetUp() override {
        BelvickTest::SetUp();
        if (HasFatalFailure()) return;
        // Move targets: product number and quantity of every line, the
        // first footer group.
        for (int k = 50; k <= 69; ++k) setKanriByte(6, k, uint8_t(k - 50));
        for (int k = 50; k <= 69; ++k) setKanriByte(5, k, k == 50 || k == 61 ? 0 : 1);
        for (int k = 75; k <= 89; ++k) setKanriByte(6, k, uint8_t(k - 75));
        for (int k = 75; k <= 89; ++k) setKanriByte(5, k, k == 75 ? 0 : 1);
        ASSERT_TRUE(entry->Fnc_InputKanri());
        customer = addCustomer(u"00000009"_qs, u"ABC"_qs);
        water = addGoods(u"000012"_qs, u"天然水"_qs, 120, u"100"_qs, u"150"_qs);
        tea = addGoods(u"T1"_qs, u"緑茶"_qs, 0, u"80"_qs, u"98"_qs);
        addPrice(0, customer, water, u"140"_qs);
        ASSERT_TRUE(zd::Fnc_ReadTokuiAll(customer, zd::TokuiBuff.Tokui, zd::TokuiBuff.Tokui2));
        zd::TokuiRecNo = customer;
    }
    // The cell gets the focus, the clerk types, then Enter.
    bool enterCell(int l, int c, const QString& typed) {
        entry->screen.setFocus(MText01(l, c));
        entry->Fnc_MeisaiTextGotFocus(MText01(l, c).index);
        typeCell(l, c, typed);
        bool registerNow = false;
        EXPECT_TRUE(entry->Fnc_SetSyouhinData(MText01(l, c).index, 13, registerNow));
        return registerNow;
    }
    int32_t customer = 0, water = 0, tea = 0;
};

TEST_F(ProductEntry, EnterOnTheProductNumber) {
    zd::InputRegistSettings.Bytes[62] = 1;  // six-digit product numbers
    zd::InputRegistSettings.Bytes[63] = 6;
    enterCell(0, 0, u"12"_qs);
    EXPECT_EQ(text(MText01(0, 0)), u"000012"_qs);
    EXPECT_EQ(line(0).GoodsRecNo, water);
    EXPECT_EQ(text(MText01(0, 1)), u"天然水"_qs);
    EXPECT_EQ(line(0).SellingUnitPrice, yen(140));  // the customer's own
    EXPECT_EQ(entry->screen.focus, MText01(0, 11));
    // The leave step that follows the move skips its look-up once.
    EXPECT_TRUE(entry->BlnSyouhinChosen);
    entry->Fnc_MeisaiInputCheck(MText01(0, 0).index);
    EXPECT_FALSE(entry->BlnSyouhinChosen);

    // A number no product has keeps the cursor and the line.
    enterCell(1, 0, u"999"_qs);
    EXPECT_EQ(entry->screen.focus, MText01(1, 0));
    EXPECT_EQ(line(1).GoodsRecNo, 0);
    // Unchanged on a line without a product: stays; with one: moves on.
    entry->MeisaiFocusText[1] = u"000999"_qs;
    entry->screen.setText(MText01(1, 0), u"000999"_qs);
    bool registerNow = false;
    entry->Fnc_SetSyouhinData(MText01(1, 0).index, 13, registerNow);
    EXPECT_EQ(entry->screen.focus, MText01(1, 0));
    enterCell(0, 0, u"000012"_qs);
    EXPECT_EQ(entry->screen.focus, MText01(0, 11));
    // Emptied: the line is unlinked and its first empty cell visited.
    entry->screen.setText(MText01(0, 5), QString());
    enterCell(0, 0, QString());
    EXPECT_EQ(line(0).GoodsRecNo, 0);
    EXPECT_EQ(text(MText01(0, 1)), u"天然水"_qs);
    EXPECT_EQ(entry->screen.focus, MText01(0, 4));
}

// Left with the mouse, an unknown or emptied number shows the line's own
// product again: the screen never shows a number the slip does not hold.
TEST_F(ProductEntry, LeavingTheProductNumber) {
    enterCell(0, 0, u"T1"_qs);
    ASSERT_EQ(line(0).GoodsRecNo, tea);
    for (const QString& typed : {u"nothing"_qs, QString()}) {
        entry->Fnc_MeisaiTextGotFocus(MText01(0, 0).index);
        typeCell(0, 0, typed);
        entry->Fnc_MeisaiInputCheck(MText01(0, 0).index);
        EXPECT_EQ(text(MText01(0, 0)), u"T1"_qs);
        EXPECT_EQ(line(0).GoodsRecNo, tea);
    }
    // Another product's number is looked up as typed and fills the line.
    entry->Fnc_MeisaiTextGotFocus(MText01(0, 0).index);
    typeCell(0, 0, u"000012"_qs);
    entry->Fnc_MeisaiInputCheck(MText01(0, 0).index);
    EXPECT_EQ(line(0).GoodsRecNo, water);
    EXPECT_FALSE(entry->BlnSyouhinChosen);
    // A line without a product shows no number it does not hold.
    typeCell(1, 0, u"nothing"_qs);
    entry->Fnc_MeisaiInputCheck(MText01(1, 0).index);
    EXPECT_EQ(text(MText01(1, 0)), QString());
}

TEST_F(ProductEntry, PriceAndQuantityCells) {
    const struct {
        int column;
        const char16_t* typed;
        const char16_t* left;     // after leaving
        const char16_t* refocus;  // as the cell shows it again for editing
    } cases[] = {
        {14, u"1234.5", u"1,234.50", u"1234.5"},
        {17, u"12345678", u"", u""},  // wider than the 7 of the selling unit price
        {16, u"x", u"0", u"0"},  // no number: no amount
        {19, u"2000", u"2,000", u"2000"},
    };
    for (const auto& c : cases) {
        typeCell(0, c.column, QString::fromUtf16(c.typed));
        entry->Fnc_MeisaiInputCheck(MText01(0, c.column).index);
        EXPECT_EQ(text(MText01(0, c.column)), QString::fromUtf16(c.left)) << c.column;
        entry->Fnc_MeisaiTextGotFocus(MText01(0, c.column).index);
        EXPECT_EQ(text(MText01(0, c.column)), QString::fromUtf16(c.refocus)) << c.column;
        EXPECT_EQ(entry->MeisaiFocusText[0], QString::fromUtf16(c.refocus)) << c.column;
    }
    EXPECT_EQ(line(0).CostUnitPrice, yen(123450));
    EXPECT_EQ(line(0).SellingUnitPrice, 0);
    EXPECT_EQ(line(0).CostAmount, 0);
    EXPECT_EQ(line(0).SellingAmount, yen(2000));
    // A quantity that is no number shows what the line holds: none.
    typeCell(0, 11, u"3"_qs);
    typeCell(0, 11, u"3x"_qs);
    entry->Fnc_MeisaiInputCheck(MText01(0, 11).index);
    EXPECT_EQ(text(MText01(0, 11)), u"0"_qs);
    EXPECT_EQ(line(0).Quantity, 0);
}

TEST_F(ProductEntry, TheListKeyAndShiftWithIt) {
    int lookups = 0;
    QList<int32_t> priceLists;
    int32_t answer = tea;
    entry->showProductLookup = [&](int32_t& rec) {
        ++lookups;
        rec = answer;
        return rec > 0;
    };
    entry->showPriceList = [&](int32_t c, int32_t& rec) {
        priceLists << c;
        rec = answer;
        return rec > 0;
    };
    auto listKey = [&](int l, int c, int16_t shift) {
        entry->screen.setFocus(MText01(l, c));
        int16_t k = 114;  // F3
        entry->Fnc_MText01KeyDown(MText01(l, c).index, k, shift);
    };
    listKey(0, 0, 0);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(line(0).GoodsRecNo, tea);
    EXPECT_EQ(entry->screen.focus, MText01(0, 11));
    answer = water;
    listKey(1, 0, 1);
    EXPECT_EQ(priceLists, QList<int32_t>{customer});
    EXPECT_EQ(line(1).SellingUnitPrice, yen(140));
    listKey(2, 3, 1);  // not the product number: nothing
    zd::TokuiRecNo = 0;
    listKey(2, 0, 1);  // no customer: nothing opens
    answer = 0;
    listKey(2, 0, 0);  // closed without a choice
    EXPECT_EQ(priceLists.size(), 1);
    EXPECT_EQ(lookups, 2);
    EXPECT_FALSE(zd::lineHoldsData(line(2)));
}

TEST_F(ProductEntry, FooterKeys) {
    zd::InputRegistSettings.Bytes[1] = 1;
    bool registerNow = false;
    // Enter moves through the footer's move targets and registers after the last.
    entry->screen.setFocus(RText02(0));
    EXPECT_TRUE(entry->Fnc_FooterEnterKeyMove(0, 13, registerNow));
    EXPECT_FALSE(registerNow);
    EXPECT_EQ(entry->screen.focus, RText02(1));
    EXPECT_TRUE(entry->Fnc_FooterEnterKeyMove(1, 13, registerNow));
    EXPECT_TRUE(registerNow);
    // Down never registers; Up from the first footer field to line 9.
    int16_t key = 40;
    EXPECT_TRUE(entry->Fnc_FooterUpDownKeyMove(1, key));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(entry->screen.focus, RText02(1));
    key = 38;
    entry->Fnc_FooterUpDownKeyMove(0, key);
    EXPECT_EQ(entry->screen.focus, MText01(8, 0));
    // Down in line 9's product number to the footer's first move target.
    key = 40;
    entry->Fnc_MText01KeyDown(MText01(8, 0).index, key, 0);
    EXPECT_EQ(entry->screen.focus, RText02(0));
}

// The stored-slip steps that have nothing to do write nothing.
class StoredSteps : public BelvickTest {};

TEST_F(StoredSteps, RefusalsWriteNothing) {
    ASSERT_TRUE(zd::Fnc_SCheckFileInit());
    zd::Fnc_ClearDenpyouBuff();
    zd::DMeisaiBuff[0][1].Name = u"品"_qs;
    ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0));
    openWriteSets();
    ASSERT_EQ(belvick::deleteStoredSlip(1), belvick::SlipDeleteResult::Deleted);
    const QByteArray kanri = zdtest::readFile(data + u"/KANRI.KMB"_qs);
    const QByteArray heads = zdtest::readFile(data + u"/DHEAD.KMB"_qs);
    // Deleted twice (another program was first): the count is lowered once.
    EXPECT_EQ(belvick::deleteStoredSlip(1), belvick::SlipDeleteResult::AlreadyDeleted);
    for (const char16_t* n : {u"0", u"abc", u"123456789", u"", u"-5"})
        EXPECT_EQ(belvick::changeOwnSlipNo(1, yen(1), QString::fromUtf16(n)),
                  belvick::OwnSlipNoChangeResult::NotANumber);
    EXPECT_EQ(zdtest::readFile(data + u"/KANRI.KMB"_qs), kanri);
    EXPECT_EQ(zdtest::readFile(data + u"/DHEAD.KMB"_qs), heads);
    // A deleted slip is not called up: a register would write over it.
    EXPECT_FALSE(belvick::loadStoredSlip(1));
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    int32_t found = -1;
    EXPECT_TRUE(belvick::findSlipByOwnNo(u"1"_qs, found));
    EXPECT_EQ(found, 0);
    // A header record past the end of the file is damage.
    zd::clearDamageReports();
    EXPECT_FALSE(belvick::loadStoredSlip(7));
    EXPECT_EQ(zd::damagedFiles(), QStringList{u"DHEAD.KMB"_qs});
    zd::clearDamageReports();
}

// A change of the own slip number leaves every copy of it holding the new
// one: the header's number and text, and the entries of all five keys (the
// number key moves it). Under the year-month numbering the eight digits are
// the text, a year-month and a serial; other digits are refused.
TEST_F(StoredSteps, AChangedNumberStandsInEveryCopy) {
    struct Case {
        int16_t kind;
        const char16_t* refused[3];
        const char16_t* number;
        const char16_t* text;  // the header's number text after
    };
    const Case cases[] = {
        {0, {u"0", u"abc", u"123456789"}, u"4711", u"4711"},
        {1, {u"2701001", u"27130001", u"27010000"}, u"27010005", u"27010005"},
        {2, {u"1", u"99000001", u"2612"}, u"26120042", u"26120042"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        zd::closeAllFiles();
        QByteArray kanri = zdtest::kanriWithVersion(3, 43);
        zd::putI32(kanri.data() + 3 * 256 + 60 + 12, c.kind);  // the numbering kind, record 4
        zdtest::writeFile(data + u"/KANRI.KMB"_qs, kanri);
        for (const QString& n : QDir(data).entryList({"DHEAD*", "DMEISAI*", "SCHECK*"}, QDir::Files))
            QFile::remove(data + u"/"_qs + n);
        openAll();
        ASSERT_EQ(zd::OwnSlipNoKind, c.kind);
        ASSERT_TRUE(zd::Fnc_SCheckFileInit());
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        zd::DHeadBuff[1].OrderDate = zd::DHeadBuff[1].DeliveryDate = u"20261201"_qs;
        zd::DMeisaiBuff[0][1].Name = u"品"_qs;
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0));
        const int64_t first = zd::DHeadBuff[1].OwnSlipNo;
        for (const char16_t* r : c.refused)
            EXPECT_NE(belvick::changeOwnSlipNo(1, first, QString::fromUtf16(r)), belvick::OwnSlipNoChangeResult::Changed)
                << QString::fromUtf16(r).toStdString();
        EXPECT_EQ(zd::DHeadBuff[1].OwnSlipNo, first);
        ASSERT_EQ(belvick::changeOwnSlipNo(1, first, QString::fromUtf16(c.number)),
                  belvick::OwnSlipNoChangeResult::Changed);
        zd::DHeadRecord h;
        ASSERT_TRUE(zd::Fnc_ReadDHead(1, h, false));
        const int64_t value = QString::fromUtf16(c.number).toLongLong() * plat::vb::Currency::kScale;
        EXPECT_EQ(h.OwnSlipNo, value);
        EXPECT_EQ(zd::Fnc_CutNullStr(h.OwnSlipNoText, 1), QString::fromUtf16(c.text));
        for (int k = 0; k < 5; ++k) {
            const QByteArray mirror = zdtest::readFile(data + QString("/DHEADS%1M.KMB").arg(k + 1));
            const QByteArray table = zdtest::readFile(data + QString("/DHEADS%1.KMB").arg(k + 1));
            const int32_t p = zd::getI32(mirror.constData());
            ASSERT_GT(p, 0) << k;
            EXPECT_EQ(zd::getI64(table.constData() + (p - 1) * 160 + 31), value) << k;
            if (k == 0) {
                EXPECT_EQ(zd::fieldText(table.constData() + (p - 1) * 160 + 2, 25), QString::fromUtf16(c.text));
            }
        }
        int32_t found = 0;
        EXPECT_TRUE(belvick::findSlipByOwnNo(QString::fromUtf16(c.text), found));
        EXPECT_EQ(found, 1);
        // A rebuild from the header gives the slip the same place.
        ASSERT_TRUE(zd::Fnc_DenpyouSearchKeyBuild({}, QString()));
        openAll();
        found = 0;
        EXPECT_TRUE(belvick::findSlipByOwnNo(QString::fromUtf16(c.text), found));
        EXPECT_EQ(found, 1);
    }
}

// Another program's slip stored, its writer killed before its first key
// write: its number is taken for a renumber before the key shows it.
TEST_F(StoredSteps, ANumberAKilledWriterStoredIsTaken) {
    ASSERT_TRUE(zd::Fnc_SCheckFileInit());
    zd::Fnc_ClearDenpyouBuff();
    zd::DMeisaiBuff[0][1].Name = u"品"_qs;
    ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0));
    const int64_t first = zd::DHeadBuff[1].OwnSlipNo;
    closeWriteSets();
    plat::testing::ChildProcess other([](plat::testing::Channel&) {
        zd::keyindex::setFlushWriteHook([](int n) {
            if (n == 1) ::kill(::getpid(), SIGKILL);
        });
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        zd::DMeisaiBuff[0][1].Name = u"茶"_qs;
        return zd::Fnc_DenpyouInputWrite(false, false, 0) ? 0 : 1;
    });
    ASSERT_EQ(other.wait(), 128 + SIGKILL);
    openWriteSets();
    zd::DHeadRecord second;
    ASSERT_TRUE(zd::Fnc_ReadDHead(2, second, false));
    const QString taken = QString::number(second.OwnSlipNo / plat::vb::Currency::kScale);
    const QByteArray heads = zdtest::readFile(data + u"/DHEAD.KMB"_qs);
    EXPECT_EQ(belvick::changeOwnSlipNo(1, first, taken), belvick::OwnSlipNoChangeResult::NumberTaken);
    EXPECT_EQ(zdtest::readFile(data + u"/DHEAD.KMB"_qs), heads);
    int32_t found = 0;
    EXPECT_TRUE(belvick::findSlipByOwnNo(taken, found));
    EXPECT_EQ(found, 2);
}

}  // namespace
