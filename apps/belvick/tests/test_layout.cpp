// The window as it shows: nine detail lines, every caption and button fits
// its control, every control its frame and the window, nothing under the
// status bar; each field shows its widest content whole; the window fits a
// 1280 x 1024 screen.
#include "belvick/ui/SFrm_CodeChange.h"
#include "platform/ui/testing/Layout.h"
#include "window_fixture.h"

namespace {

using namespace bvwin;
using plat::uitest::cutOffProblems;

// The widest text a field holds: full-width characters to its byte width,
// numbers with their separators as the screen shows them.
QString widest(int bytes) {
    return QString(bytes / 2, QChar(0x7530)) + (bytes % 2 ? u"W"_qs : QString());
}
QString widestDetail(int column) {
    switch (column) {
    case 6: case 10: case 11: return u"9999.9"_qs;
    case 8: return u"999.9"_qs;  // cases: five characters
    case 12: case 13: return u"99"_qs;
    case 14: return u"999,999.99"_qs;
    case 17: return u"999,999"_qs;
    case 15: case 16: case 18: case 19: return u"999,999,999"_qs;
    default: return widest(zd::meisaiColumnWidth(int16_t(column)));
    }
}
QString widestFooter(int i) {
    if (i <= 20) return widest(belvick::footerByteWidth(int16_t(i)));
    if (i <= 22) return u"99999.9"_qs;
    if (i <= 26) return u"999,999,999"_qs;
    return i == 27 ? u"5"_qs : u"2026/12/31"_qs;
}

class Layout : public WindowTest {};

TEST_F(Layout, NineLinesAndNothingCutOff) {
    open();
    auto put = [&](FieldRef f, const QString& t) { screen->box(f)->setText(t); };
    put(Text1(), u"99999999"_qs);
    for (int i = 0; i < belvick::kRText01Count; ++i)
        put(RText01(i), i == 12 || i == 13 ? u"1"_qs : i == 14 ? u"2026/12/31"_qs
                                                       : widest(belvick::header1ByteWidth(int16_t(i))));
    for (int i = 0; i < belvick::kHText01Count; ++i)
        put(HText01(i), i == 0 ? u"WWWWWWWW"_qs : i == 8 || i == 9 ? u"2026/12/31"_qs
                                                                   : widest(belvick::headerByteWidth(int16_t(i))));
    // Every detail cell at its widest at once is no slip: its amounts and
    // totals would pass their fields, which the cells refuse. Shown only.
    for (int l = 0; l < zd::kSlipLines; ++l)
        for (int c = 0; c < zd::kMeisaiColumns; ++c) {
            const QSignalBlocker shownOnly(screen->box(MText01(l, c)));
            put(MText01(l, c), widestDetail(c));
        }
    for (int i = 0; i < belvick::kRText02Count; ++i) put(RText02(i), widestFooter(i));
    EXPECT_EQ(cutOffProblems(*screen), QStringList());
    for (int l = 0; l < zd::kSlipLines; ++l) EXPECT_TRUE(screen->Frame1[l]->isVisible()) << l;
    // The supplier names in place of the correction fields.
    screen->Opt_Head[0]->click();
    for (int i = 0; i < belvick::kPartnerNameCount; ++i) put(Partner(i), widest(20));
    EXPECT_EQ(cutOffProblems(*screen), QStringList());
    screen->Text2->setVisible(true);
    EXPECT_EQ(cutOffProblems(*screen), QStringList());
    screen->Text2->setVisible(false);
    EXPECT_LE(screen->frameGeometry().width(), 1280);
    EXPECT_LE(screen->frameGeometry().height(), 980);

    Script script;
    script.answer(vbYes);  // the filled fields are no registered slip
    script.drive<belvick::SFrm_CodeChange>([](belvick::SFrm_CodeChange& d) {
        d.Text1[1]->setText(u"99999999"_qs);
        EXPECT_EQ(cutOffProblems(d), QStringList());
        d.Unload();
    });
    script.drive<belvick::SFrm_DenpyoHELP>([](belvick::SFrm_DenpyoHELP& d) {
        EXPECT_EQ(cutOffProblems(d), QStringList());
        d.Unload();
    });
    zd::DenpyouRecNo = 1;
    screen->MENU_ChangeCode->setEnabled(true);
    screen->MENU_ChangeCode->trigger();
    zd::DenpyouRecNo = 0;
    screen->Command1->click();
}

}  // namespace
