// The customer ledger's data folder (ledger_fixture.h) as Gorvane opens it
// at start-up: management, customers and groups in the read set, the write
// sets closed (the writers open them).
#pragma once

#include "datastore/Group.h"
#include "datastore/Kanri.h"
#include "ledgerui/customer/CustomerLedger.h"
#include "ledger_fixture.h"

namespace gorvanetest {

using ledgertest::customer;

class GorvaneTest : public ledgertest::CustomerFolderTest {
protected:
    void SetUp() override {
        CustomerFolderTest::SetUp();
        ASSERT_TRUE(zd::Fnc_OpenGroupFile());
    }
};

}  // namespace gorvanetest
