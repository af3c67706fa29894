// The detail lines the slip's form holds: a six-line form closes lines 7 to 9
// while they are empty, a line holding data stays open so it can be moved or
// deleted, and the registration of more lines than the form holds says what
// to do.
#include "window_fixture.h"

namespace {

using namespace bvwin;

class FormLines : public WindowTest {
protected:
    bool lineOpen(int line) const {
        return screen->MText01[line * zd::kMeisaiColumns]->isEnabled() &&
               screen->MText01[line * zd::kMeisaiColumns + 19]->isEnabled() && screen->Command5[line]->isEnabled();
    }
    int openLines() const {
        int n = 0;
        for (int l = 0; l < zd::kSlipLines; ++l) n += lineOpen(l) ? 1 : 0;
        return n;
    }
    void enterCustomer(const QString& number) {
        click(HText01(0));
        screen->HText01[0]->setText(QString());
        typeText(focused(), number);
        key(Qt::Key_Return);
    }
};

TEST_F(FormLines, TheCustomersFormGivesTheLines) {
    const struct {
        uint8_t kind;
        int lines;
    } cases[] = {{0, 6}, {1, 9}, {2, 6}, {3, 6}, {4, 6}};
    for (const auto& c : cases) addCustomer(QStringLiteral("00010%1").arg(c.kind), u"社"_qs, 0, c.kind);
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        enterCustomer(QStringLiteral("00010%1").arg(c.kind));
        ASSERT_EQ(shown(RText02(27)), QString::number(c.kind + 1));
        EXPECT_EQ(openLines(), c.lines);
        for (int l = 0; l < zd::kSlipLines; ++l) EXPECT_EQ(lineOpen(l), l < c.lines) << l;
        // The keys pass over a closed line: Down from the last line the form
        // holds goes on to the footer, Up from the footer comes back to it.
        click(MText01(c.lines - 1, 0));
        key(Qt::Key_Down);
        EXPECT_TRUE(focusIn(RText02(0)));
        key(Qt::Key_Up);
        EXPECT_TRUE(focusIn(MText01(c.lines - 1, 0)));
    }
    // The slip kind typed in the footer counts as the customer's does.
    click(RText02(27));
    typeText(focused(), u"2"_qs);
    click(RText02(0));
    EXPECT_EQ(openLines(), 9);
    click(RText02(27));
    typeText(focused(), u"5"_qs);
    click(RText02(0));
    EXPECT_EQ(openLines(), 6);
}

// A nine-line slip of ターンアラウンド用 2型 turned into 1型: its lines 7 to 9
// stay open while they hold data; the registration says to split the slip;
// a deleted last line closes behind the cursor.
TEST_F(FormLines, LinesBeyondTheFormStayWhileTheyHoldData) {
    const int32_t rec = storeSlip([] {
        zd::DHeadBuff[1].Status[2] = 1;
        for (size_t l = 0; l < zd::kSlipLines; ++l) {
            zd::DMeisaiBuff[l][1].Name = QStringLiteral("品%1").arg(l + 1);
            zd::DMeisaiBuff[l][1].Quantity = 10;
        }
    });
    open();
    click(Text1());
    typeText(focused(), QString::number(rec));
    key(Qt::Key_Return);
    ASSERT_EQ(zd::DenpyouRecNo, rec);
    EXPECT_EQ(openLines(), 9);
    click(RText02(27));
    screen->RText02[27]->setText(QString());
    typeText(focused(), u"1"_qs);
    click(RText02(0));
    EXPECT_EQ(openLines(), 9);

    const QByteArray before = file(u"DHEAD.KMB"_qs) + file(u"DMEISAI.KMB"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, u"ターンアラウンド用 1型では明細行数は6行まです。\r\n"
                                    "7行目からの明細は別の伝票に分けて登録して下さい。"_qs);
    EXPECT_EQ(script.shown[1].icon, 0);
    EXPECT_EQ(file(u"DHEAD.KMB"_qs) + file(u"DMEISAI.KMB"_qs), before);

    // The ninth line deleted: it closes, the cursor goes up to the eighth.
    click(MText01(8, 0));
    key(Qt::Key_F2);
    EXPECT_EQ(shown(MText01(8, 1)), QString());
    EXPECT_FALSE(lineOpen(8));
    EXPECT_TRUE(lineOpen(7));
    EXPECT_TRUE(focusIn(MText01(7, 0)));
    // Two more, and the slip fits its form.
    key(Qt::Key_F2);
    click(MText01(6, 0));
    key(Qt::Key_F2);
    EXPECT_EQ(openLines(), 6);
    EXPECT_TRUE(focusIn(MText01(5, 0)));
    Script again;
    again.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(again.shown.size(), 2);
    EXPECT_TRUE(again.shown[1].text.startsWith(u"登録しました。"_qs));
}

}  // namespace
