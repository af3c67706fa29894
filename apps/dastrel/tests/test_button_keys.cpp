// Every button of the slip printing window that shows a key in its caption
// does on that key what it does on a click.
#include "platform/ui/testing/ButtonKeys.h"
#include "window_fixture.h"

namespace {

using namespace dwtest;

class ButtonKeys : public WindowTest {};

TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    EXPECT_EQ(plat::uitest::walkButtonKeys([] { return std::unique_ptr<Form>(new dastrel::SFrm_Main()); }),
              QStringList());
}

}  // namespace
