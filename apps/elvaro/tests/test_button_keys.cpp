// Every button of the invoice program that shows a key in its caption does
// on that key what it does on a click: the main window, the layout base and
// its ruled-line, own-company, calculation, item and printer dialogs and the
// layout preview; and none of the layout dialogs' buttons and keys drops
// settings not registered.
#include "dialog_fixture.h"
#include "elvaro/ui/SFrm_CalcInfo.h"
#include "elvaro/ui/SFrm_JisyaInfo.h"
#include "elvaro/ui/SFrm_LayOut.h"
#include "elvaro/ui/SFrm_Main.h"
#include "elvaro/ui/SFrm_PrintImage.h"
#include "elvaro/ui/SFrm_SeikyuLayOut.h"
#include "elvaro/ui/SFrm_SetPrinter.h"
#include "elvaro/ui/Sfrm_Keisen.h"
#include "platform/print/recording.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "platform/ui/testing/TypedWork.h"

namespace {

using namespace elvarowin;
using plat::uitest::TypedWorkWalk;
using plat::uitest::WindowMaker;

class ButtonKeys : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (HasFatalFailure()) return;
        standardLayout();
    }
    template <class T>
    static WindowMaker maker() {
        return [] { return std::unique_ptr<Form>(new T(nullptr)); };
    }
};

TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    plat::print::RecordedPrinter lbp;
    lbp.name = "LBP-1";
    lbp.papers = {{9, "A4"}};
    plat::print::RecordingPrinters printers({lbp}, "LBP-1");
    const std::pair<const char*, WindowMaker> windows[] = {
        {"SFrm_Main", [] {
             zd::closeAllFiles();
             return std::unique_ptr<Form>(new elvaro::SFrm_Main());
         }},
        {"SFrm_LayOut", maker<elvaro::SFrm_LayOut>()},
        {"Sfrm_Keisen", maker<elvaro::Sfrm_Keisen>()},
        {"SFrm_JisyaInfo", maker<elvaro::SFrm_JisyaInfo>()},
        {"SFrm_CalcInfo", maker<elvaro::SFrm_CalcInfo>()},
        {"SFrm_SeikyuLayOut", maker<elvaro::SFrm_SeikyuLayOut>()},
        {"SFrm_SetPrinter", maker<elvaro::SFrm_SetPrinter>()},
        {"SFrm_PrintImage", maker<elvaro::SFrm_PrintImage>()},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plat::uitest::walkButtonKeys(make), QStringList());
    }
}

// The main window's keys do what their buttons do, and the captions keep
// their keys, after a run and after each dialog of its menus as at the start.
TEST_F(ButtonKeys, TheMainWindowsKeysStayAfterARunAndEachDialog) {
    plat::print::RecordedPrinter lbp;
    lbp.name = "LBP-1";
    lbp.papers = {{9, "A4"}};
    plat::print::RecordingPrinters printers({lbp}, "LBP-1");
    // What brings the window to the moment; its message boxes and dialogs
    // are answered with their cancel.
    const std::vector<std::pair<QString, std::function<void(elvaro::SFrm_Main&)>>> moments = {
        {u"at the start"_qs, [](elvaro::SFrm_Main&) {}},
        {u"after a run"_qs, [](elvaro::SFrm_Main& w) { w.Cmd_Print->click(); }},
        {u"after 請求レイアウト設定"_qs, [](elvaro::SFrm_Main& w) { w.Mnu_Tool_Sub[0]->trigger(); }},
        {u"after 印刷設定"_qs, [](elvaro::SFrm_Main& w) { w.Mnu_Tool_Sub[99]->trigger(); }},
        {u"after 計算情報設定"_qs, [](elvaro::SFrm_Main& w) { w.MENU_CalcInfo->trigger(); }},
        {u"after バージョン情報"_qs, [](elvaro::SFrm_Main& w) { w.Mnu_Help_Sub[0]->trigger(); }},
    };
    const QStringList atStart = plat::uitest::walkButtonKeysAtEveryMoment<elvaro::SFrm_Main>(moments, [] {
        zd::closeAllFiles();
        return std::make_unique<elvaro::SFrm_Main>();
    });
    EXPECT_EQ(atStart, (QStringList{u"印刷[F4]"_qs, u"閉じる[ESC]"_qs}));
}

// Layout settings changed and not registered are never lost without a
// question: in every layout dialog with a register command, every button,
// its key, ESC and the close box keep the change unless the user says
// otherwise; 標準に戻す asks first too. The buttons that themselves edit the
// ruled lines are the change, not a loss of it.
TEST_F(ButtonKeys, NoButtonOrKeyDropsSettingsWithoutAQuestion) {
    plat::print::RecordedPrinter lbp;
    lbp.name = "LBP-1";
    lbp.papers = {{9, "A4"}};
    plat::print::RecordingPrinters printers({lbp}, "LBP-1");
    TypedWorkWalk keisen;
    keisen.change = [](Form& f) {
        auto& d = static_cast<elvaro::Sfrm_Keisen&>(f);
        d.List1->setListIndex(0);
        d.List1->item(0)->setSelected(true);
        d.Text1[0]->setFocus();
        typeText(d.Text1[0]->editor(), u"1"_qs);
    };
    keisen.leftOut = {{u"追加(&A)"_qs, "adds a line"}, {u"▼"_qs, "moves a line down"}, {u"▲"_qs, "moves a line up"}};
    TypedWorkWalk printer;
    printer.change = [](Form& f) {
        auto& d = static_cast<elvaro::SFrm_SetPrinter&>(f);
        d.Chk_Paper->setValue(d.Chk_Paper->value() == vbChecked ? vbUnchecked : vbChecked);
        d.Chk_Paper->setFocus();
    };
    const std::tuple<const char*, WindowMaker, TypedWorkWalk> windows[] = {
        {"SFrm_LayOut", maker<elvaro::SFrm_LayOut>(), {}},
        {"Sfrm_Keisen", maker<elvaro::Sfrm_Keisen>(), keisen},
        {"SFrm_JisyaInfo", maker<elvaro::SFrm_JisyaInfo>(), {}},
        {"SFrm_CalcInfo", maker<elvaro::SFrm_CalcInfo>(), {}},
        {"SFrm_SeikyuLayOut", maker<elvaro::SFrm_SeikyuLayOut>(), {}},
        {"SFrm_SetPrinter", maker<elvaro::SFrm_SetPrinter>(), printer},
    };
    for (const auto& [name, make, walk] : windows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plat::uitest::walkTypedWork(make, walk), QStringList());
    }
}

}  // namespace
