// Every button of the slip printing window that shows a key in its caption
// does on that key what it does on a click, and keeps its key: at the start,
// after a print run and after each dialog of its menus.
#include "ledgerui/SFrm_About.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "print/ui/SFrm_Option_Print.h"
#include "print/ui/SFrm_Option_PrtCoord.h"
#include "window_fixture.h"

namespace {

using namespace dwtest;

class ButtonKeys : public WindowTest {};

TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoesAtEveryMoment) {
    // What brings the window to the moment; its message boxes and dialogs are
    // answered with their cancel.
    std::vector<std::pair<QString, std::function<void(dastrel::SFrm_Main&)>>> moments = {
        {u"at the start"_qs, [](dastrel::SFrm_Main&) {}},
        {u"after a run"_qs, [](dastrel::SFrm_Main& w) { w.Cmd_Print->click(); }},
        {u"after バージョン情報"_qs, [](dastrel::SFrm_Main& w) { w.Mnu_Help_Sub[0]->trigger(); }},
    };
    for (int i = 0; i < 5; ++i) {
        moments.push_back({u"after 印刷設定 %1"_qs.arg(i), [i](dastrel::SFrm_Main& w) { w.MENU_PrintInfo_Prn[size_t(i)]->trigger(); }});
        moments.push_back({u"after レイアウト設定 %1"_qs.arg(i), [i](dastrel::SFrm_Main& w) { w.MENU_PrintInfo_Layout[size_t(i)]->trigger(); }});
    }
    const QStringList atStart = plat::uitest::walkButtonKeysAtEveryMoment<dastrel::SFrm_Main>(
        moments, [] { return std::make_unique<dastrel::SFrm_Main>(); });
    EXPECT_EQ(atStart, (QStringList{u"印刷[F4]"_qs, u"閉じる[ESC]"_qs}));
}

}  // namespace
