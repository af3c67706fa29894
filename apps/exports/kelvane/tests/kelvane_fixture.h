// The data folder of Kelvane's tests: customers of two companies (one of
// them with two stores, one of the invoice amount kind cost), a customer
// whose company name is the start of another's, their key tables built as
// the settings program builds them, and slips of two billing dates.
#pragma once

#include "datastore/Tokui.h"
#include "export_fixture.h"
#include "keyindex/KeyRebuild.h"

namespace kelvanetest {

using namespace exporttest;

class KelvaneFolderTest : public ExportFolderTest {
protected:
    void SetUp() override {
        ExportFolderTest::SetUp();
        if (HasFatalFailure()) return;
        addCustomer(1, "あいう商事", "本店", 1);
        addCustomer(2, "あいう商事", "駅前店", 0);
        addCustomer(3, "かきく物産", "本店", 1, 7);
        addCustomer(4, "あいう", "西店", 1);
        setNumber(2, 0, 4);
        closeWriteSets();
        const bool built = zd::Fnc_CustomerSearchKeyBuild({}, QString());
        openWriteSets();
        ASSERT_TRUE(built);
    }
    // Customer n; kind 0 invoices at cost, 1 at the selling price.
    static void addCustomer(int32_t n, const QString& company, const QString& store, uint8_t kind, int32_t group = 0) {
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = QString("%1").arg(n, 6, 10, QChar('0'));
        t.CompanyName = company;
        t.StoreName = store;
        t.GroupNo = group;
        ASSERT_TRUE(zd::writeTokui(118, n, t));
        zd::Tokui2Record d = zd::Fnc_InitTokui2();
        d.Options[2] = kind;
        ASSERT_TRUE(zd::writeTokui2(119, n, d));
    }
    // A slip of customer billed on billing ("YYYYMMDD") for yen at cost and
    // at the selling price, with the corrected totals' texts.
    // (the cost half the selling price unless given).
    static int32_t addSlip(int32_t customer, const QString& billing, int64_t yen, const QString& corrected = QString(),
                           int64_t costYen = -1) {
        Slip s = fixtureSlip(1, customer);
        s.head.BillingDate = billing;
        s.head.CostTotal = (costYen < 0 ? yen / 2 : costYen) * 10000;
        s.head.SellingTotal = yen * 10000;
        s.head.CorrectedCostTotal = corrected;
        s.head.CorrectedSellingTotal = corrected;
        return store(s);
    }
    // The slips of the summary: 2024/05/20 あいう商事 本店 1000 and 500
    // corrected to 1200, 駅前店 300 at cost (9000 selling), かきく物産 本店 2000;
    // 2024/05/31 あいう商事 本店 700; 2024/06/01 one outside the range.
    void standardSlips() {
        slips << addSlip(1, "20240520", 1000) << addSlip(1, "20240520", 500, "1200") << addSlip(2, "20240520", 9000, QString(), 300)
              << addSlip(3, "20240520", 2000) << addSlip(1, "20240531", 700) << addSlip(1, "20240601", 50);
    }
    QList<int32_t> slips;
};

}  // namespace kelvanetest
