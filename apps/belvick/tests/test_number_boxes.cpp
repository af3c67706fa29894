// The boxes of the slip entry window: every one says what it takes; the
// correction switches, the totals and the slip kind hold what their ranges
// need and refuse with a word what would pass them, typed or pasted; the
// detail cells refuse with their limits as they are typed; the texts,
// codes and dates refuse what passes their fields.
#include "belvick/ui/SFrm_CodeChange.h"
#include "belvick/ui/SFrm_DenpyoHELP.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "platform/ui/testing/Typing.h"
#include "print/ui/SFrm_Option_Print.h"
#include "slipwriter/SlipBuffers.h"
#include "platform/ui/testing/Boxes.h"
#include "window_fixture.h"

namespace {

using namespace bvwin;

class NumberBoxes : public WindowTest {};

TEST_F(NumberBoxes, EveryBoxSaysWhatItTakesAndRefusesWhatPassesIt) {
    open();
    screen->Opt_Head[1]->click();  // the correction fields shown
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkBoxes(*screen, {&walked, &unrefused}), QStringList());
    EXPECT_EQ(walked.size(), 2 + 9 * 20 + 7 + 1 + 16 + 11 + 22);  // each cell of each line
    walked.removeDuplicates();
    EXPECT_EQ(walked, (QStringList{"訂正区分有り", "訂正区分無し", "入数", "ケース", "訂正後数量", "数量", "原単価",
                                   "訂正後原価金額", "原価金額", "売単価", "訂正後売価金額", "売価金額", "合計数量",
                                   "訂正後合計数量", "原価金額合計", "訂正後原価金額合計", "売価金額合計",
                                   "訂正後売価金額合計", "伝票種類", "自社伝票№", "実納品日", "A欄1", "A欄2", "A欄3",
                                   "B欄1", "B欄2", "B欄3", "C欄1", "C欄2", "C欄3", "D欄1", "D欄2", "D欄3", "E欄1", "E欄2",
                                   "E欄3", "得意先№", "社名", "店名", "社・店コード", "分類コード", "伝票区分", "伝票番号",
                                   "取引先コード", "発注日", "納品日", "便", "商品№", "品名", "規格", "商品コード(上)",
                                   "商品コード(下)", "色", "サイズ", "単位", "引合", "区分", "F欄1", "F欄2", "G欄1", "G欄2",
                                   "G欄3", "H欄1", "H欄2", "I欄1", "I欄2", "I欄3", "J欄1", "J欄2", "J欄3", "K欄1", "K欄2",
                                   "K欄3", "L欄1", "L欄2", "L欄3", "L欄4", "L欄5", "請求日"}));
    // What may still become a value: a slip kind of 0, as it is left.
    EXPECT_EQ(unrefused, (QStringList{"伝票種類: 0 typed: shows 2", "伝票種類: 0 pasted: shows 2",
                                      "伝票種類: 0 pasted by Ctrl+V: shows 2"}));
    // The partner names, in their frame.
    screen->Opt_Head[0]->click();
    walked.clear();
    EXPECT_EQ(plat::uitest::walkTextLimits(*screen, &walked), QStringList());
    EXPECT_EQ(walked.filter(u"取引先名"_qs), (QStringList{"取引先名1", "取引先名2", "取引先名3"}));
}

// The dates of the slip and of the slip lookup refuse a full-width digit
// by their names, the text as it stood.
TEST_F(NumberBoxes, TheDatesRefuseAFullWidthDigitByName) {
    open();
    screen->Opt_Head[1]->click();
    const auto refused = [](TextBox* box, const QString& name) {
        SCOPED_TRACE(name.toStdString());
        box->setFocus();
        box->setSelStart(int(box->text().size()));
        const QString before = box->text();
        Script script;
        script.answer(vbOK);
        plat::uitest::typeText(box->editor(), u"２"_qs);
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(script.texts(), QStringList{name + u"は半角の数字で入力して下さい。"_qs});
    };
    refused(screen->RText01[14], u"実納品日"_qs);
    refused(screen->HText01[8], u"発注日"_qs);
    refused(screen->HText01[9], u"納品日"_qs);
    refused(screen->RText02[28], u"請求日"_qs);
    belvick::SFrm_DenpyoHELP d(screen.get());
    d.Show();
    QApplication::setActiveWindow(&d);
    for (const int kind : {2, 3}) {
        d.Combo1->setListIndex(kind);
        refused(d.Text1, d.Combo1->text());
    }
    d.Unload();
}

// A partner name holds the 20 bytes the slip keeps of it: ten full-width
// characters stand and are kept whole as the name is left; a byte more is
// refused as it is typed.
TEST_F(NumberBoxes, APartnerNameHoldsWhatTheSlipKeeps) {
    open();
    screen->Opt_Head[0]->click();
    const QString name(10, QChar(0x6771));  // 東
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TextBox* box = screen->Txt_Torihikisaki[i];
        box->setFocus();
        box->setText(QString());
        Script script;
        script.answer(vbOK);
        plat::uitest::typeText(box->editor(), name + u"a"_qs);
        EXPECT_EQ(box->text(), name);
        EXPECT_EQ(script.texts(),
                  QStringList{u"取引先名%1は全角10文字（半角20文字）までで入力して下さい。"_qs.arg(i + 1)});
        screen->Txt_Torihikisaki[(i + 1) % 3]->setFocus();
        EXPECT_EQ(zd::DHeadBuff[1].PartnerName[size_t(i)], name);
    }
}

// The new own slip number of the number change: eight digits; a ninth is
// refused with the dialog's word, typed or pasted; the old one shown.
TEST_F(NumberBoxes, TheNewOwnSlipNumberHoldsEightDigitsAndRefusesANinth) {
    open();
    belvick::SFrm_CodeChange d(screen.get());
    d.Show();
    QApplication::setActiveWindow(&d);
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, &unrefused, [](TextBox*) {}}), QStringList());
    EXPECT_EQ(walked, (QStringList{"自社伝票№", "旧自社伝票№"}));
    // 0 is refused as the number is registered.
    EXPECT_EQ(unrefused, (QStringList{"自社伝票№: 0 typed", "自社伝票№: 0 pasted", "自社伝票№: 0 pasted by Ctrl+V"}));
    d.Unload();
}

// A number box of the print settings that words its own refusal asks as
// the program's messages do: "下さい".
TEST_F(NumberBoxes, ANumberBoxRefusesInTheProgramsOwnWords) {
    open();
    Script script;
    QStringList refused;
    script.drive<zd::SFrm_Option_Print>([&](zd::SFrm_Option_Print& d) {
        plat::uitest::CommandTrace trace(true);
        d.Txt_FontSize->setText(QString());
        d.Txt_FontSize->setFocus();
        plat::uitest::typeText(d.Txt_FontSize->editor(), u"99.95"_qs);
        refused = trace.seen;
        EXPECT_EQ(d.Txt_FontSize->text(), u"99.9"_qs);
        d.Unload();
    });
    screen->MENU_PrintInfo_Prn[0]->trigger();
    EXPECT_EQ(refused.value(0), u"message: フォントのサイズは0～99.9の数（小数は1桁まで）で入力して下さい。"_qs);
}

}  // namespace
