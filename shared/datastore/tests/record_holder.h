// Another program holding one management record of the data folder locked,
// through an opening of its own, until it is sent a byte: a registration
// under way, as the searches and writers of every program meet it.
#pragma once

#include "datastore/Mdl_Lock.h"
#include "datastore/SystemPath.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <memory>

namespace zdtest {

// The holder, once it holds record `record` of KANRI.KMB; a failure of the
// test where it could not lock.
inline std::unique_ptr<plat::testing::ChildProcess> holdLock(int32_t record) {
    const QString kanri = zd::Paths.Kanri;
    auto child = std::make_unique<plat::testing::ChildProcess>([kanri, record](plat::testing::Channel& ch) {
        const int16_t f = plat::files::freeFile(true);
        if (plat::files::open(kanri, f, plat::files::Mode::Random, 3, 4, 256) != 0) return 1;
        int16_t err = 0;
        if (!zd::Fnc_FileLock(f, record, err)) return 2;
        ch.send('L');
        ch.recv();
        return 0;
    });
    EXPECT_EQ(child->channel().recv(), 'L') << "the other program could not lock record " << record;
    return child;
}

}  // namespace zdtest
