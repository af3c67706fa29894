// The number boxes of the slip entry window beside its detail cells (which
// refuse with their limits as they are typed): the correction switches,
// the totals and the slip kind each hold what their ranges need and refuse
// with a word what would pass their width, typed or pasted.
#include "belvick/ui/SFrm_CodeChange.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "platform/ui/testing/Typing.h"
#include "print/ui/SFrm_Option_Print.h"
#include "platform/ui/testing/NumberBoxes.h"
#include "window_fixture.h"

namespace {

using namespace bvwin;

class NumberBoxes : public WindowTest {};

TEST_F(NumberBoxes, TheSwitchesTotalsAndSlipKindHoldTheirRangesAndRefuseWhatPassesThem) {
    open();
    screen->Opt_Head[1]->click();  // the correction fields shown
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkNumberBoxes(*screen, &walked, {}, &unrefused), QStringList());
    EXPECT_EQ(walked, (QStringList{"訂正区分有り", "訂正区分無し", "原価金額合計", "訂正後原価金額合計", "売価金額合計",
                                   "訂正後売価金額合計", "伝票種類"}));
    // What fits the box whole: the switches and the kind show the value the
    // window takes instead; a total without its commas stands as typed.
    EXPECT_EQ(unrefused, (QStringList{"訂正区分有り: 2 typed: shows 0", "訂正区分有り: 2 pasted: shows 0",
                                      "訂正区分無し: 2 typed: shows 0", "訂正区分無し: 2 pasted: shows 0",
                                      "原価金額合計: 1000000000 typed", "原価金額合計: 1000000000 pasted",
                                      "原価金額合計: -100000000 typed", "原価金額合計: -100000000 pasted",
                                      "売価金額合計: 1000000000 typed", "売価金額合計: 1000000000 pasted",
                                      "売価金額合計: -100000000 typed", "売価金額合計: -100000000 pasted",
                                      "伝票種類: 6 typed: shows 2", "伝票種類: 6 pasted: shows 2"}));
}

// The new own slip number of the number change: eight digits; a ninth is
// refused with the dialog's word, typed or pasted.
TEST_F(NumberBoxes, TheNewOwnSlipNumberHoldsEightDigitsAndRefusesANinth) {
    open();
    belvick::SFrm_CodeChange d(screen.get());
    d.Show();
    QApplication::setActiveWindow(&d);
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkNumberBoxes(d, &walked, [](TextBox*) {}, &unrefused), QStringList());
    EXPECT_EQ(walked, QStringList{"自社伝票№"});
    EXPECT_EQ(unrefused, QStringList());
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
