// The one application of the window tests, set up as the program sets it
// up, offscreen unless told otherwise; made before the first test unless a
// test entry of its own made it already.
#include "platform/ui/testing/TestMain.h"

namespace {

class WindowApplication : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance()) return;
        plat::uitest::quietOffscreenNotes();
        plat::uitest::offscreenUnlessTold();
        app_ = std::make_unique<QApplication>(argc_, argv_);
        plat::ui::initApplication(QStringLiteral("Elvaro"), QStringLiteral("ください"));
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[13] = "elvaro_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const application =
    ::testing::AddGlobalTestEnvironment(new WindowApplication);

}  // namespace
