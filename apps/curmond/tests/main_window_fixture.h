// Dialog tests that open their dialog from the main window's menu: the main
// window shown over Base's folder, and closed at the end with its question
// answered Yes.
#pragma once

#include "curmond/ui/SFrm_Main.h"
#include "screen_fixture.h"

#include <memory>

namespace curmondtest {

template <class Base>
class MainWindowTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        openMain();
    }
    void TearDown() override {
        {
            Script s;
            s.answer(plat::ui::vbYes);
            main->Unload();
        }
        main.reset();
        Base::TearDown();
    }
    // For a SetUp that fills the folder first.
    void openMain() {
        main = std::make_unique<curmond::SFrm_Main>();
        main->Show();
    }
    std::unique_ptr<curmond::SFrm_Main> main;
};

}  // namespace curmondtest
