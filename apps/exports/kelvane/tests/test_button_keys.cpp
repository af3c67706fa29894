// Every button of the sales summary window that shows a key in its caption
// does on that key what it does on a click.
#include "export_run_fixture.h"
#include "kelvane/ui/SFrm_Main.h"
#include "kelvane_fixture.h"
#include "platform/ui/testing/ButtonKeys.h"

namespace {

using namespace kelvanetest;

class ButtonKeys : public ExportWindowTest<kelvane::SFrm_Main, KelvaneFolderTest> {};

TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    plat::uitest::RecordingDesktop desktop;
    const auto make = [] {
        zd::closeAllFiles();
        return std::unique_ptr<plat::ui::Form>(new PumpedWindow<kelvane::SFrm_Main>());
    };
    EXPECT_EQ(plat::uitest::walkButtonKeys(make), QStringList());
}

}  // namespace
