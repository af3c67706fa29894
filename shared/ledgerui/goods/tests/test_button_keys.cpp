// Every button of the product ledger screen that shows a key in its caption
// does on that key what it does on a click.
#include "ledgerui/goods/SFrm_CodeChange.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "screen_fixture.h"

namespace {

using namespace hestreltest;

class ButtonKeys : public ScreenTest {};

// Three products, the second shown, so that paging either way shows one.
TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    int32_t first = 0;
    for (const char* no : {"A030", "A020", "A010"}) first = seed(named(no, QStringLiteral("品")));
    plat::uitest::KeyWalk walk;
    // The list serves the number field beside it.
    walk.place = [](plat::ui::Form& w, plat::ui::CommandButton* b) -> QWidget* {
        auto& f = static_cast<ledgerui::goods::SFrm_GoodsMain&>(w);
        return b == f.Command4 ? f.Text1[ledgerui::goods::kFieldNo] : nullptr;
    };
    walk.otherCommand = {
        {"新規[F6]", "the key clears the screen after asking; the button offers to keep the product shown"}};
    const auto make = [] {
        zd::closeAllFiles();
        auto f = std::make_unique<ledgerui::goods::SFrm_GoodsMain>();
        f->Show();
        f->Command2_Click(0);
        f->Command2_Click(0);
        return std::unique_ptr<plat::ui::Form>(std::move(f));
    };
    EXPECT_EQ(plat::uitest::walkButtonKeys(make, walk), QStringList());

    // The number change dialog over the files its screen holds open, a new
    // number typed; each try from the ledger as it was.
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    zd::closeAllFiles();
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(data).entryList(QDir::Files)) files[name] = zdtest::readFile(data + "/" + name);
    plat::uitest::KeyWalk fromTheStart;
    fromTheStart.beforeEachTry = [&] {
        zd::closeAllFiles();
        for (auto it = files.cbegin(); it != files.cend(); ++it) zdtest::writeFile(data + "/" + it.key(), it.value());
    };
    const auto change = [first] {
        zd::closeAllFiles();
        zd::Fnc_OpenKanriFile();
        zd::Fnc_OpenGoodsFile();
        auto f = std::make_unique<ledgerui::goods::SFrm_CodeChange>();
        f->RecordNo = first;
        f->Show();
        f->Text1[1]->setText(QStringLiteral("A099"));
        return std::unique_ptr<plat::ui::Form>(std::move(f));
    };
    EXPECT_EQ(plat::uitest::walkButtonKeys(change, fromTheStart), QStringList());
}

}  // namespace
