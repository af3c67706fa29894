// Another program holding a file of 256-byte records open, and one record
// of it locked when lockRecord > 0, until release.
#pragma once

#include "platform/files.h"
#include "platform/testing/ChildProcess.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace curmondtest {

using plat::testing::Channel;
using plat::testing::ChildProcess;

inline std::unique_ptr<ChildProcess> otherProgram(const QString& path, int32_t lockRecord) {
    auto child = std::make_unique<ChildProcess>([=](Channel& ch) {
        const int16_t no = plat::files::freeFile(true);
        if (plat::files::open(path, no, plat::files::Mode::Random, 3, 4, 256) != 0) return 1;
        if (lockRecord > 0 && plat::files::lock(no, lockRecord) != 0) return 2;
        ch.send('o');
        ch.recv();
        return 0;
    });
    EXPECT_EQ(child->channel().recv(), 'o');
    return child;
}

inline void release(ChildProcess& c) {
    c.channel().send('x');
    EXPECT_EQ(c.wait(), 0);
}

}  // namespace curmondtest
