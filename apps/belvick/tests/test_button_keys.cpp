// Every button of the slip entry program that shows a key in its caption
// does on that key what it does on a click: the slip entry window and the
// own slip number change.
#include "belvick/ui/SFrm_CodeChange.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "window_fixture.h"

namespace {

using namespace bvwin;
using plat::uitest::WindowMaker;

class ButtonKeys : public WindowTest {};

TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    // Three stored slips, the second shown, so that paging either way and
    // the lookup have something to show.
    int32_t first = 0;
    for (int i = 0; i < 3; ++i)
        first = storeSlip([i] {
            zd::DHeadBuff[1].CompanyName = QStringLiteral("社%1").arg(i + 1);
            zd::DMeisaiBuff[0][1].Name = QStringLiteral("品%1").arg(i + 1);
            zd::DMeisaiBuff[0][1].Quantity = 10;
        }) - i;
    const std::pair<const char*, WindowMaker> windows[] = {
        {"Sfrm_Main", [] {
             zd::closeAllFiles();
             auto f = std::make_unique<belvick::Sfrm_Main>();
             f->Show();
             QApplication::setActiveWindow(f.get());
             f->Command2_Click(0);
             f->Command2_Click(0);
             return std::unique_ptr<Form>(std::move(f));
         }},
        {"SFrm_CodeChange", [first] {
             auto f = std::make_unique<belvick::SFrm_CodeChange>();
             f->RecordNo = first;
             f->Show();
             f->Text1[1]->setText(u"77"_qs);
             return std::unique_ptr<Form>(std::move(f));
         }},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plat::uitest::walkButtonKeys(make), QStringList());
    }
}

}  // namespace
