// A fixture for the screen model's tests: the slip clock at 2026/03/15, the
// management settings and the slip buffers fresh, the standard layouts in
// force.
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "platform/vbdate.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <gtest/gtest.h>

class StandardScreenTest : public ::testing::Test {
protected:
    void startStandard() {
        plat::vb::Date d;
        plat::vb::Date::fromParts(2026, 3, 15, 0, 0, 0, d);
        zd::setSlipClock([d] { return d; });
        zd::InputRegistSettings = zd::Fnc_InitKanri();
        zd::Fnc_ClearDenpyouBuff();
        state.setStandard();
        state.buildItemTable();
    }
    void TearDown() override { zd::setSlipClock({}); }

    ostrane::LayOutState state;
};
