// Every button of the customer ledger screen that shows a key in its
// caption does on that key what it does on a click.
#include "platform/ui/testing/ButtonKeys.h"
#include "screen_fixture.h"

namespace {

using namespace gorvanetest;

class ButtonKeys : public ScreenTest {};

// Three customers, the second shown, so that paging either way shows one.
TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    for (const char* no : {"00010", "00020", "00030"}) store(ledgertest::customer(no, "社"));
    plat::uitest::KeyWalk walk;
    walk.otherCommand = {
        {"新規[F6]", "the key clears the screen after asking; the button offers to keep the customer shown"}};
    const auto make = [] {
        zd::closeAllFiles();
        auto f = std::make_unique<gorvane::SFrm_CustomerMain>();
        f->Show();
        f->Command2_Click(0);
        f->Command2_Click(0);
        return std::unique_ptr<plat::ui::Form>(std::move(f));
    };
    EXPECT_EQ(plat::uitest::walkButtonKeys(make, walk), QStringList());
}

}  // namespace
