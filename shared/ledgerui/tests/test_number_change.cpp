// The number change dialog of both ledgers over a real data folder: its
// texts, and the new number stored and shown as the number field pads it.
#include "datastore/FKey.h"
#include "datastore/RecordIO.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledger_fixture.h"
#include "ledgerui/NumberChangeDialog.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>

namespace {

using ledgerui::NumberChangeDialog;
using plat::uitest::Script;
using namespace plat::ui;
using namespace zd::keyindex;

struct Ledger {
    const char* name;
    const LedgerTraits& (*traits)();
    QList<QByteArray> (*records)(const QString& no);
};

const Ledger kLedgers[] = {
    {"customers", customerLedger,
     [](const QString& no) {
         return QList<QByteArray>{zd::packed(ledgertest::customer(no, "青木")), zd::packed(zd::Fnc_InitTokui2())};
     }},
    {"products", productLedger,
     [](const QString& no) { return QList<QByteArray>{zd::packed(ledgertest::bufferOf(ledgertest::named(no, "N")))}; }},
};

void PrintTo(const Ledger& l, std::ostream* os) { *os << l.name; }

class NumberChangeTest : public kitest::KeyFolderTest, public ::testing::WithParamInterface<Ledger> {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        closeWriteSets();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        int32_t r = 0;
        ASSERT_EQ(writeLedger(t(), GetParam().records("00001"), r), WriteResult::Written);
    }
    void TearDown() override {
        zd::FKeySet = zd::FKeySetting();
        KeyFolderTest::TearDown();
    }
    const LedgerTraits& t() const { return GetParam().traits(); }
    // Fixed digits of the number field (management record 24).
    void padTo(int digits) {
        setKanriByte(24, t().padOnByte, digits > 0 ? 1 : 0);
        setKanriByte(24, t().padDigitsByte, uint8_t(digits));
    }
    QString storedNo() const {
        QByteArray b;
        zd::RetryCounter r;
        EXPECT_TRUE(zd::readRecordBytes(t().dataSlots.first(), 1, t().recordSizes.first(), b, r));
        return t().numberOf(b);
    }
    // Opens the dialog over record 1; the driver types the number and registers.
    QStringList change(const QString& typed, const QString& shown) {
        NumberChangeDialog dialog(t(), {9, true, {4, 9}});
        dialog.RecordNo = 1;
        Script script;
        script.drive<NumberChangeDialog>([&](NumberChangeDialog& d) {
            EXPECT_EQ(QApplication::focusWidget(), d.Text1[1]->editor());
            QTest::keyClicks(d.Text1[1]->editor(), typed);
            QTest::keyClick(d.Text1[1]->editor(), Qt::Key_Return);
            EXPECT_EQ(d.Text1[1]->text(), shown);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
            if (d.isLoaded()) d.Command1_Click(1);
        }).answer(vbOK);
        dialog.ShowModal();
        return script.texts().mid(1);
    }
};

TEST_P(NumberChangeTest, TheNewNumberIsStoredAndShownAsTheNumberFieldPadsIt) {
    const QString no = t().word + QStringLiteral("№");
    {
        NumberChangeDialog d(t(), {9, true, {4, 9}});
        EXPECT_EQ(d.caption(), no + QStringLiteral("変更"));
        EXPECT_EQ(d.Label1[0]->caption(), QStringLiteral("旧") + no + QStringLiteral("(&O):"));
        EXPECT_EQ(d.Label1[1]->caption(), QStringLiteral("新") + no + QStringLiteral("(&N):"));
        EXPECT_EQ(d.Text1[1]->toolTip(), QStringLiteral("新しい") + no + QStringLiteral("を入力します。"));
        EXPECT_EQ(d.Command1[0]->toolTip(), no + QStringLiteral("を変更します。"));
    }
    // Fixed to five digits: 78 is stored, found and shown as 00078.
    padTo(5);
    EXPECT_EQ(change("78", "00078"), QStringList{QStringLiteral("変更しました。")});
    EXPECT_EQ(storedNo(), "00078");
    bool held = false;
    ASSERT_TRUE(numberHeldByOther(t(), "00078", 0, held));
    EXPECT_TRUE(held);
    ASSERT_TRUE(numberHeldByOther(t(), "78", 0, held));
    EXPECT_FALSE(held);
    // 78 again is the number it has: refused as the same, nothing changed.
    EXPECT_EQ(change("78", "00078"), QStringList{QStringLiteral("同じ番号です。")});
    EXPECT_EQ(storedNo(), "00078");
    // Without fixed digits the number is stored as typed.
    padTo(0);
    EXPECT_EQ(change("78", "78"), QStringList{QStringLiteral("変更しました。")});
    EXPECT_EQ(storedNo(), "78");
}

INSTANTIATE_TEST_SUITE_P(BothLedgers, NumberChangeTest, ::testing::ValuesIn(kLedgers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
