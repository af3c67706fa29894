// The customer and product slot sets and the locked print-settings writer.
#include "curmond/core/SlotSets.h"
#include "data_fixture.h"
#include "datastore/FileSlot.h"
#include "datastore/Mdl_File.h"
#include "datastore/Mdl_Lock.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"

namespace {

using namespace curmondtest;
using plat::testing::Channel;
using plat::testing::ChildProcess;

using SlotSetTest = DataTest;

std::vector<int> openSlotsIn(int from, int to) {
    std::vector<int> open;
    for (int s = from; s <= to; ++s)
        if (zd::FileSlot[s] != 0) open.push_back(s);
    return open;
}

// The fourth customer key table cannot be opened: the eleven files before
// it stay open until the closer, which may run any number of times.
TEST_F(SlotSetTest, CustomerWriteSetStopsAtTheFirstFileNotOpened) {
    ASSERT_TRUE(QDir().mkpath(data + "/TOKUIS4.KMB"));  // a folder where the table should be
    EXPECT_FALSE(curmond::Fnc_CustomerFileOpen2());
    std::vector<int> expected = {118, 119, 120, 124, 128, 121, 125, 129, 122, 126, 130};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(openSlotsIn(100, 199), expected);
    EXPECT_TRUE(curmond::Fnc_CustomerFileClose2());
    EXPECT_TRUE(openSlotsIn(0, 255).empty());
    EXPECT_TRUE(curmond::Fnc_CustomerFileClose2());
    EXPECT_TRUE(curmond::Fnc_CustomerFileClose());
    EXPECT_TRUE(curmond::Fnc_SyouhinFileClose());

    QDir(data + "/TOKUIS4.KMB").removeRecursively();
    EXPECT_TRUE(curmond::Fnc_CustomerFileOpen2());
    EXPECT_EQ(openSlotsIn(100, 199).size(), 14u);
    EXPECT_TRUE(curmond::Fnc_CustomerFileClose2());
    EXPECT_TRUE(openSlotsIn(0, 255).empty());
}

// 132 bytes of the font record at its record of SPRINT.KMB; the rest of the
// 256-byte slot stays. A record another program holds locked is refused and
// the file stays as it was; the writer leaves no lock behind.
TEST_F(SlotSetTest, WriteSPrintUnderTheRecordLock) {
    const QString sprint = zd::Paths.SPrint;
    writeFile(sprint, QByteArray(3 * 256, 'x'));
    zd::FontRecord r;
    r.FontName = QStringLiteral("ＭＳ 明朝");
    r.FontSize = 11.0f;
    r.Bold = -1;
    r.X = 7.0f;
    QByteArray expected(3 * 256, 'x');
    put(expected, 256, QByteArray::fromHex("826c82722096be92a9") + QByteArray(55, ' '));
    put(expected, 256 + 64, QByteArray::fromHex("00003041" "ffff" "0000e040"));
    put(expected, 256 + 74, QByteArray(132 - 74, '\0'));

    ChildProcess other([&](Channel& ch) {
        const int16_t f = plat::files::freeFile(true);
        if (plat::files::open(sprint, f, plat::files::Mode::Random, 3, 4, 256) != 0) return 1;
        int16_t err = 0;
        if (!zd::Fnc_FileLock(f, 2, err)) return 2;
        ch.send('L');
        ch.recv();
        zd::Fnc_FileUnLock(f, 2, err);
        ch.send('U');
        ch.recv();
        return zd::Fnc_FileLock(f, 2, err) ? 0 : 3;  // nothing of ours is left
    });
    ASSERT_EQ(other.channel().recv(), 'L');
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(sprint, zd::FileSlot[zd::kSlotSPrint], zd::kRangeUpper, 3, 4, 256, err));
    EXPECT_FALSE(curmond::Fnc_WriteSPrint(2, r, true));
    EXPECT_EQ(readFile(sprint), QByteArray(3 * 256, 'x'));
    other.channel().send('u');
    ASSERT_EQ(other.channel().recv(), 'U');
    EXPECT_TRUE(curmond::Fnc_WriteSPrint(2, r, true));
    other.channel().send('e');
    EXPECT_EQ(other.wait(), 0);
    zd::closeAllFiles();
    EXPECT_EQ(readFile(sprint).toHex(), expected.toHex());
}

}  // namespace
