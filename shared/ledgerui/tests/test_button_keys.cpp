// Every button of the unit price screen and of the code entry dialog that
// shows a key in its caption does on that key what it does on a click.
#include "ledgerui/SFrm_CodeInput.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "price_fixture.h"

namespace {

using namespace pricetest;

class ButtonKeys : public PriceScreenTest {};

// A customer number typed, so that the new command has something to clear.
TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    const auto make = [] {
        zd::closeAllFiles();
        auto f = std::make_unique<ledgerui::SFrm_C_G_TMain>();
        f->Show();
        f->Txt_Std0[0]->setText(QStringLiteral("00001"));
        return std::unique_ptr<plat::ui::Form>(std::move(f));
    };
    EXPECT_EQ(plat::uitest::walkButtonKeys(make), QStringList());
}

// A new number typed (and one already taken) for either ledger.
TEST_F(ButtonKeys, TheCodeEntryDialogsKeys) {
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    for (int kind : {0, 1})
        for (const char* typed : {"77777", "00001"}) {
            SCOPED_TRACE(QString("%1 %2").arg(kind).arg(typed).toStdString());
            zd::CodeInputKind = kind;
            const auto make = [typed] {
                auto f = std::make_unique<ledgerui::SFrm_CodeInput>();
                f->Show();
                f->Text1->setText(QString::fromLatin1(typed));
                return std::unique_ptr<plat::ui::Form>(std::move(f));
            };
            EXPECT_EQ(plat::uitest::walkButtonKeys(make), QStringList());
        }
    zd::CodeInputKind = 0;
}

}  // namespace
