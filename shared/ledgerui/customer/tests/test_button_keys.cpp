// Every button of the customer ledger screen that shows a key in its
// caption does on that key what it does on a click.
#include "ledgerui/customer/SFrm_CodeChange.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "screen_fixture.h"

namespace {

using namespace gorvanetest;

class ButtonKeys : public ScreenTest {};

// Three customers, the second shown, so that paging either way shows one.
TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    int32_t first = 0;
    for (const char* no : {"00030", "00020", "00010"}) first = store(ledgertest::customer(no, "社"));
    plat::uitest::KeyWalk walk;
    walk.otherCommand = {
        {"新規[F6]", "the key clears the screen after asking; the button offers to keep the customer shown"}};
    const auto make = [] {
        zd::closeAllFiles();
        auto f = std::make_unique<ledgerui::customer::SFrm_CustomerMain>();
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
        zd::Fnc_OpenTokuiFile();
        auto f = std::make_unique<ledgerui::customer::SFrm_CodeChange>();
        zd::Gbl_CodeChangeRecNo = first;  // the screen hands the record over so
        f->Show();
        f->Text1[1]->setText(QStringLiteral("00099"));
        return std::unique_ptr<plat::ui::Form>(std::move(f));
    };
    EXPECT_EQ(plat::uitest::walkButtonKeys(change, fromTheStart), QStringList());
    zd::Gbl_CodeChangeRecNo = 0;
}

}  // namespace
