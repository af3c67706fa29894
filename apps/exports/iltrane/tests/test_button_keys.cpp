// Every button of the export window and of its output and item settings
// dialogs that shows a key in its caption does on that key what it does on
// a click.
#include "export_run_fixture.h"
#include "exports/common/ui/SFrm_Option_Item.h"
#include "exports/common/ui/SFrm_Option_xlsOut.h"
#include "iltrane/ui/SFrm_Main.h"
#include "platform/ui/testing/ButtonKeys.h"

namespace {

using namespace exporttest;
using plat::ui::Form;

class ButtonKeys : public ExportWindowTest<iltrane::SFrm_Main> {
protected:
    void fill() override {
        customer(1, "000123", 7);
        product(1, "P1");
    }
};

TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    plat::uitest::RecordingDesktop desktop;
    const auto main = [] {
        zd::closeAllFiles();
        return std::unique_ptr<Form>(new PumpedWindow<iltrane::SFrm_Main>());
    };
    EXPECT_EQ(plat::uitest::walkButtonKeys(main), QStringList());

    // The dialogs over the files the window holds open.
    zd::closeAllFiles();
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    const std::pair<const char*, plat::uitest::WindowMaker> dialogs[] = {
        {"SFrm_Option_xlsOut", [] { return std::unique_ptr<Form>(new exports::SFrm_Option_xlsOut(nullptr)); }},
        {"SFrm_Option_Item",
         [] { return std::unique_ptr<Form>(new exports::SFrm_Option_Item(exports::ItemTable::Product, nullptr)); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plat::uitest::walkButtonKeys(make), QStringList());
    }
    zd::closeAllFiles();
}

}  // namespace
