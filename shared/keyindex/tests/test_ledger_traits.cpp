// What the two ledgers' traits say of their records: the padded number of
// the number field and the key text a rewrite compares.
#include "datastore/Kanri.h"
#include "datastore/RecordIO.h"
#include "keyindex/LedgerWriteSet.h"

#include <gtest/gtest.h>

namespace {

using namespace zd::keyindex;

TEST(LedgerTraits, NumbersPaddedAsTheNumberFieldPadsThem) {
    for (const auto& [text, padded] : std::initializer_list<std::pair<const char*, const char*>>{
             {"12", "00012"}, {" 12 ", "00012"}, {"12345", "12345"}, {"123456", "123456"}, {"   ", ""}})
        EXPECT_EQ(padNumber(text, 5), padded) << text;

    // Fixed digits on: bytes 60 and 61 of management record 24 for
    // customers, 62 and 63 for products; off, the number stays as given.
    zd::KanriRecord settings;
    settings.Bytes[60] = 1;
    settings.Bytes[61] = 5;
    settings.Bytes[63] = 6;
    EXPECT_EQ(paddedNumber(customerLedger(), settings, "78"), "00078");
    EXPECT_EQ(paddedNumber(productLedger(), settings, "78"), "78");
    settings.Bytes[62] = 1;
    EXPECT_EQ(paddedNumber(productLedger(), settings, "78"), "000078");
    settings.Bytes[60] = 0;
    EXPECT_EQ(paddedNumber(customerLedger(), settings, "12"), "12");
}

TEST(LedgerTraits, TheCustomerGroupKeyOfAStoredRecordEndsInABlankWithoutImportCode) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.GroupNo = 7;
    t.DataImportCode = "A12";
    EXPECT_EQ(customerLedger().storedKeyText(3, zd::packed(t)), "007 A12");
    t.DataImportCode = QString(12, QChar(0));
    EXPECT_EQ(customerLedger().storedKeyText(3, zd::packed(t)), "007 ");
}

}  // namespace
