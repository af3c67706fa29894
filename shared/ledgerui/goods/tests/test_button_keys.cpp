// Every button of the product ledger screen that shows a key in its caption
// does on that key what it does on a click.
#include "platform/ui/testing/ButtonKeys.h"
#include "screen_fixture.h"

namespace {

using namespace hestreltest;

class ButtonKeys : public ScreenTest {};

// Three products, the second shown, so that paging either way shows one.
TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    for (const char* no : {"A010", "A020", "A030"}) seed(named(no, QStringLiteral("品")));
    plat::uitest::KeyWalk walk;
    // The list serves the number field beside it.
    walk.place = [](plat::ui::Form& w, plat::ui::CommandButton* b) -> QWidget* {
        auto& f = static_cast<hestrel::SFrm_GoodsMain&>(w);
        return b == f.Command4 ? f.Text1[hestrel::kFieldNo] : nullptr;
    };
    walk.otherCommand = {
        {"新規[F6]", "the key clears the screen after asking; the button offers to keep the product shown"}};
    const auto make = [] {
        zd::closeAllFiles();
        auto f = std::make_unique<hestrel::SFrm_GoodsMain>();
        f->Show();
        f->Command2_Click(0);
        f->Command2_Click(0);
        return std::unique_ptr<plat::ui::Form>(std::move(f));
    };
    EXPECT_EQ(plat::uitest::walkButtonKeys(make, walk), QStringList());
}

}  // namespace
