// The number boxes of the slip entry window beside its detail cells (which
// refuse with their limits as they are typed): the correction switches,
// the totals and the slip kind each hold what their ranges need and refuse
// with a word what would pass their width, typed or pasted.
#include "belvick/ui/SFrm_CodeChange.h"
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

}  // namespace
