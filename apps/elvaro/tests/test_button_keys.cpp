// Every button of the invoice program that shows a key in its caption does
// on that key what it does on a click: the main window, the layout base and
// its ruled-line, own-company, calculation, item and printer dialogs and the
// layout preview.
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

namespace {

using namespace elvarowin;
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

}  // namespace
