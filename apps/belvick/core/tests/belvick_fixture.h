// A data folder opened as slip entry opens it (management, products,
// customers, unit prices, groups, slips), with helpers that store
// customers, products, groups and unit prices together with their key
// entries, set management bytes, fix the computer's date, and type into the
// window's fields as the clerk does.
#pragma once

#include "belvick/core/SlipEntry.h"
#include "datastore/CGTanka.h"
#include "datastore/CustomerPrintInfo.h"
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/Tokui.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeyOps.h"
#include "keyindex_fixture.h"
#include "slipwriter/SlipBuffers.h"

#include <memory>

namespace bvtest {

using belvick::FieldRef;
using belvick::Group;

// All these helpers narrow the index to int16_t and check no range, so a wrong index shows up only
// where the reference is used.
inline FieldRef HText01(int i) { return {Group::HText01, int16_t(i)}; }
inline FieldRef RText01(int i) { return {Group::RText01, int16_t(i)}; }
inline FieldRef RText02(int i) { return {Group::RText02, int16_t(i)}; }
inline FieldRef MText01(int line, int column) { return {Group::MText01, int16_t(line * 20 + column)}; }
inline FieldRef Partner(int i) { return {Group::Txt_Torihikisaki, int16_t(i)}; }
inline FieldRef Text1() { return {Group::Text1, 0}; }

// Gives the raw scaled integer that Currency fields in the records hold, so yen(123) is 123 *
// kScale.
inline int64_t yen(int64_t units) { return units * plat::vb::Currency::kScale; }

// A customer's two closing sets (closing day, billing month, billing day).
struct Closing {
    int16_t day = 0, month = 0, billingDay = 0;
};

// The zd buffers and settings are globals that outlive a test, so SetUp puts them in a known state
// before it builds the entry, and TearDown resets several of them again. Derived fixtures call
// this SetUp first and then check HasFatalFailure themselves.
class BelvickTest : public kitest::KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the steps below would run without a data folder.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(zd::Fnc_OpenGroupFile());
        zd::InputRegistSettings = zd::Fnc_InitKanri();
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        zd::CustomerPrintInfo = zd::CustomerPrintOptions();
        zd::FKeySet = zd::Fnc_InitFKeySetting();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        // Set before the entry is built, so whatever reads the slip clock from here on, its
        // constructor included, gets 15 March 2026.
        setDate(2026, 3, 15);
        entry = std::make_unique<belvick::SlipEntry>();
    }
    void TearDown() override {
        // The entry goes first, while the globals and the data folder it worked on still stand.
        entry.reset();
        zd::setSlipClock({});
        zd::InputRegistSettings = zd::Fnc_InitKanri();
        zd::CustomerPrintInfo = zd::CustomerPrintOptions();
        zd::TokuiRecNo = 0;
        KeyFolderTest::TearDown();
    }

    static void setDate(int y, int m, int d) {
        plat::vb::Date date;
        plat::vb::Date::fromParts(y, m, d, 0, 0, 0, date);
        // The lambda holds its own copy of the date, because the local variable ends with this
        // function.
        zd::setSlipClock([date] { return date; });
    }

    // A customer with its two records and its number key; its record number.
    int32_t addCustomer(const QString& number, const QString& company, int32_t group = 0,
                        uint8_t slipKind = 0, Closing first = {}, Closing second = {}) {
        // Numbers start at 1, as 0 on the slip head means no customer. Both customer records and
        // the key entry share this number.
        const int32_t n = ++customers_;
        zd::TokuiRecord c = zd::Fnc_InitTokui();
        c.TokuiNo = number;
        c.CompanyName = company;
        c.StoreName = company + QStringLiteral("店");
        c.StoreCode = QStringLiteral("SC") + number;
        c.ClassCode = QStringLiteral("K1");
        c.SlipCategory = QStringLiteral("01");
        // Only the last four characters are used: customer 000012 gets supplier code T0012.
        c.SupplierCode = QStringLiteral("T") + number.right(4);
        c.GroupNo = group;
        zd::Tokui2Record d = zd::Fnc_InitTokui2();
        d.ClosingDay = {first.day, second.day, 0, 0};
        d.BillingMonth = {first.month, second.month, 0, 0};
        d.BillingDay = {first.billingDay, second.billingDay, 0, 0};
        d.Options[0] = slipKind;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
        // failed write the number is therefore still returned.
        EXPECT_TRUE(zd::Fnc_FileRecordPad(118, n));
        EXPECT_TRUE(zd::writeTokui(118, n, c));
        EXPECT_TRUE(zd::Fnc_FileRecordPad(119, n));
        EXPECT_TRUE(zd::writeTokui2(119, n, d));
        // Built from the finished record, so the key carries the same customer number as record n.
        zd::TokuiKeyEntry e = zd::tokuiKeyEntry(0, c, n);
        EXPECT_TRUE(zd::Fnc_TokuiKeyEntryAdd(0, e));
        return n;
    }

    // A product with its number key; prices as typed (cost with decimals).
    int32_t addGoods(const QString& number, const QString& name, int32_t unitsTenths,
                     const QString& cost, const QString& selling) {
        const int32_t n = ++goods_;
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        g.GoodsNo = number;
        g.Name = name;
        g.Spec = QStringLiteral("500ml");
        g.GoodsCode1 = QStringLiteral("490") + number;
        g.Color = QStringLiteral("赤");
        g.Size = QStringLiteral("L");
        g.Unit = QStringLiteral("個");
        // Stored as given, without the conversion the prices below go through.
        g.UnitsPerCase = unitsTenths;
        plat::vb::Currency c, s;
        EXPECT_TRUE(plat::vb::Currency::fromText(cost, c));
        EXPECT_TRUE(plat::vb::Currency::fromText(selling, s));
        // The cost is stored a hundred times larger than typed, the selling price is not: a cost
        // of 123.45 is kept as the raw value of 12345.
        g.CostUnitPrice = (c * int64_t(100)).raw();
        g.SellingUnitPrice = s.raw();
        EXPECT_TRUE(zd::Fnc_FileRecordPad(102, n));
        EXPECT_TRUE(zd::writeGoods(102, n, g));
        EXPECT_TRUE(zd::goodsKeyEntryAdd(0, zd::goodsKeyEntry(0, g, n)));
        return n;
    }

    // A unit price record (kind 1 group, 0 customer) and its key entries.
    void addPrice(int16_t kind, int32_t owner, int32_t goods, const QString& selling,
                  bool costSet = false, const QString& cost = u"0"_qs, uint8_t deleted = 0) {
        const int32_t n = ++prices_;
        zd::CGTankaRecord p = zd::Fnc_InitC_G_Tanka();
        p.Kind = kind;
        p.Buyer = owner;
        p.GoodsRecNo = goods;
        // -1 is True as Visual Basic stores it. The flag is separate from the amount, so a cost of
        // 0 can count as set.
        p.CostPriceSet = costSet ? -1 : 0;
        plat::vb::Currency c, s;
        EXPECT_TRUE(plat::vb::Currency::fromText(cost, c));
        EXPECT_TRUE(plat::vb::Currency::fromText(selling, s));
        p.CostUnitPrice = (c * int64_t(100)).raw();
        p.SellingUnitPrice = s.raw();
        p.DeleteFlag = deleted;
        EXPECT_TRUE(zd::Fnc_FileRecordPad(154, n));
        EXPECT_TRUE(zd::writeCGTanka(154, n, p));
        // Both key orders get an entry even when the record is marked deleted, so a look-up can
        // still come across it.
        for (int16_t k = 0; k < 2; ++k) EXPECT_TRUE(zd::cgTankaKeyEntryAdd(k, zd::cgTankaKeyEntry(k, p, n)));
    }

    // Group n with its cost rounding and corrected-quantity aggregation.
    static void setGroup(int32_t n, int16_t rounding, int16_t aggregation) {
        zd::GroupRecord g = zd::defaultGroupRecord(n);
        // 0 truncates, 2 rounds up and 3 follows byte 64 of the input settings. With 1.2 x 123.45
        // = 148.14, 0 gives 148 and 2 gives 149.
        g.Settings.GenkaRound = rounding;
        g.Settings.TotalTeiseiKind = aggregation;
        // A failure here leaves only this function; the calling test or SetUp runs on unless it
        // checks for it.
        ASSERT_TRUE(zd::Fnc_WriteGroup(n, g, true));
    }

    // The clerk's typing: the text, then the field's change step.
    void typeCell(int line, int column, const QString& text) {
        const FieldRef f = MText01(line, column);
        // The text must be in place first, since the change step is handed nothing but the flat
        // cell index.
        entry->screen.setText(f, text);
        entry->Fnc_MeisaiCalc(f.index);
    }
    void typeHead(int i, const QString& text) {
        entry->screen.setText(HText01(i), text);
        entry->Fnc_HeadTextChange(int16_t(i));
    }
    void typeFooter(int i, const QString& text) {
        entry->screen.setText(RText02(i), text);
        entry->Fnc_FooterTextChange(int16_t(i));
    }
    QString text(FieldRef f) const { return entry->screen.text(f); }

    zd::DHeadRecord& head() { return zd::DHeadBuff[1]; }
    // Lines count from 0 as in MText01, while the second index is fixed at 1, as for the head.
    // Writing through the reference changes the buffer directly, without the screen or a change
    // step.
    zd::DMeisaiRecord& line(int l) { return zd::DMeisaiBuff[size_t(l)][1]; }

    // A test may replace it with a new one to start from fresh screen and move orders; the zd
    // globals and the data folder keep their contents.
    std::unique_ptr<belvick::SlipEntry> entry;

private:
    int32_t customers_ = 0, goods_ = 0, prices_ = 0;
};

}  // namespace bvtest
