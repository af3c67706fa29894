// The slot table: opening groups and what a failure leaves, the closing
// procedures, the own-slip-number kind, and the padding ahead of a write.
#include "datastore_fixture.h"

#include <QFileInfo>

#include "datastore/DataDamage.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_File.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/Tokui.h"
#include "platform/files.h"
#include "platform/fs.h"

using namespace zdtest;

namespace {

class SlotTest : public DataFolderTest {
protected:
    int64_t sizeOf(const QString& path) { return QFileInfo(path).size(); }
};

TEST_F(SlotTest, SlipGroupStopsAtFailingMirror) {
    ASSERT_TRUE(QDir().mkpath(data + "/DHEADS3M.KMB"));  // a folder cannot be opened
    EXPECT_FALSE(zd::Fnc_OpenDenpyoFile());
    for (int s : {32, 33, 34, 39, 44, 35, 40, 45, 36}) EXPECT_NE(zd::FileSlot[s], 0) << s;
    for (int s : {41, 46, 37, 42, 47, 38, 43, 48, 52}) EXPECT_EQ(zd::FileSlot[s], 0) << s;
    // Nothing after the failure was created.
    EXPECT_FALSE(QFile::exists(data + "/DHEADS3S.KMB"));
    EXPECT_FALSE(QFile::exists(data + "/SCHECK.KMB"));
}

TEST_F(SlotTest, FirstStartCreatesEveryFileOfItsGroupsEmpty) {
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    ASSERT_TRUE(zd::Fnc_OpenGoodsFile());
    ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
    ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile());
    ASSERT_TRUE(zd::Fnc_OpenGroupFile());
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
    const QStringList names = {"GOODS.KMB", "GOODSS5.KMB", "GOODSS1M.KMB", "GOODSS3S.KMB",
                               "TOKUI.KMB", "TOKUI2.KMB", "TOKUIS4S.KMB", "DHEAD.KMB",
                               "DMEISAI.KMB", "DHEADS5S.KMB", "SCHECK.KMB", "GROUP.KMB",
                               "C_G_TANKA.KMB", "C_G_TANKA2S.KMB"};
    for (const QString& n : names) {
        EXPECT_TRUE(QFile::exists(data + "/" + n)) << n.toStdString();
        EXPECT_EQ(sizeOf(data + "/" + n), 0) << n.toStdString();
    }
    for (const char* n : {"KANRI2.KMB", "SPRINT.KMB", "SPRINT2.KMB", "SPRINT3.KMB"})
        EXPECT_TRUE(QFile::exists(program + "/Data2/" + n)) << n;
    EXPECT_EQ(zd::fileRecordLength(19), 512);
    EXPECT_EQ(plat::files::recordLengthOf(zd::FileSlot[32]), 1024);
    EXPECT_EQ(plat::files::recordLengthOf(zd::FileSlot[34]), 160);
    EXPECT_EQ(plat::files::recordLengthOf(zd::FileSlot[54]), 128);
    EXPECT_EQ(plat::files::recordLengthOf(zd::FileSlot[52]), 4);
}

TEST_F(SlotTest, WriteSetsOpenAndCloseTwiceHarmlessly) {
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile2());
    ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile2());
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    ASSERT_TRUE(zd::Fnc_OpenGroupFile2());
    for (int s : {132, 133, 134, 139, 144, 138, 143, 148, 152, 154, 155, 160, 100, 153})
        EXPECT_NE(zd::FileSlot[s], 0) << s;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(zd::Fnc_CloseDenpyoFile2());
        EXPECT_TRUE(zd::Fnc_CloseC_G_TankaFile2());
        EXPECT_TRUE(zd::Fnc_CloseKanriFile2());
        EXPECT_TRUE(zd::Fnc_CloseGroupFile2());
    }
    for (int s = 100; s < 256; ++s) EXPECT_EQ(zd::FileSlot[s], 0) << s;
}

TEST_F(SlotTest, AnOpenOfTheSlotsFileIsKeptAnotherIsClosedAReopenIsFresh) {
    const int slot = zd::kWriteSet + zd::kSlotGroup;
    ASSERT_TRUE(zd::openSlot(slot));
    const uint64_t first = plat::files::openId(zd::FileSlot[slot]);
    // A write set a writer kept open stays the same open.
    ASSERT_TRUE(zd::openSlot(slot));
    EXPECT_EQ(plat::files::openId(zd::FileSlot[slot]), first);

    // A slot holding another file: that open is closed, none is left over.
    zd::closeSlot(slot);
    const int16_t other = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(data + "/OTHER.KMB", other, plat::files::Mode::Random, 3, 4, 256), 0);
    zd::FileSlot[slot] = other;
    ASSERT_TRUE(zd::openSlot(slot));
    EXPECT_FALSE(plat::files::isHeldOpen(data + "/OTHER.KMB"));
    EXPECT_EQ(plat::files::pathOf(zd::FileSlot[slot]), zd::slotPath(slot));

    // A reopen is a new open; a file deleted and made anew is opened anew.
    const uint64_t before = plat::files::openId(zd::FileSlot[slot]);
    ASSERT_TRUE(zd::reopenSlot(slot));
    EXPECT_NE(plat::files::openId(zd::FileSlot[slot]), before);
    zd::closeSlot(slot);
    EXPECT_EQ(zd::FileSlot[slot], 0);
    ASSERT_EQ(plat::fs::removeFile(zd::slotPath(slot)), 0);
    ASSERT_TRUE(zd::reopenSlot(slot));
    EXPECT_TRUE(QFile::exists(zd::slotPath(slot)));
}

TEST_F(SlotTest, OwnSlipNumberKindFromRecord4) {
    struct Case { int32_t stored; int16_t kind; };
    for (Case c : {Case{2, 2}, Case{7, 0}, Case{-1, 0}, Case{3, 3}, Case{0, 0}}) {
        QByteArray k = kanriWithVersion(3);
        le(k, 3 * 256 + 60 + 12, uint32_t(c.stored), 4);
        writeFile(zd::Paths.Kanri, k);
        zd::OwnSlipNoKind = 9;
        EXPECT_TRUE(zd::Fnc_OpenKanriFile());
        EXPECT_EQ(zd::OwnSlipNoKind, c.kind) << c.stored;
        zd::closeAllFiles();
    }
}

// Record 4 held locked for the whole wait (a slip registration under way,
// the wait made short here) must not silently give kind 0: the group fails
// instead, and says that another program writes.
TEST_F(SlotTest, OwnSlipNumberKindUnreadableFailsTheGroup) {
    QByteArray k = kanriWithVersion(3);
    le(k, 3 * 256 + 60 + 12, 2, 4);
    writeFile(zd::Paths.Kanri, k);
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[100], 4, err));
    const int waits = zd::lockWaitsRunOut();
    zd::setKanriStartWait(50);
    EXPECT_FALSE(zd::Fnc_OpenKanriFile());
    zd::setKanriStartWait(zd::kLedgerLockWaitMs);
    EXPECT_EQ(zd::lockWaitsRunOut(), waits + 1);
    EXPECT_EQ(zd::kanriOpenFailure().text,
              QStringLiteral("他のプログラムが伝票を書き込み中です。しばらく待ってから、もう一度起動して下さい。"));
    EXPECT_EQ(zd::OwnSlipNoKind, 0);
    EXPECT_NE(zd::FileSlot[51], 0);  // the opens themselves succeeded
    zd::Fnc_FileUnLock(zd::FileSlot[100], 4, err);
    zd::closeAllFiles();
    EXPECT_TRUE(zd::Fnc_OpenKanriFile());
    EXPECT_EQ(zd::OwnSlipNoKind, 2);
}

TEST_F(SlotTest, PadCountsAPartialRecordOfATenthAsPresent) {
    // 1,000 bytes: three records and 232 bytes of a fourth.
    writeFile(zd::Paths.Goods, QByteArray(1000, char(0xAB)));
    ASSERT_TRUE(zd::Fnc_OpenGoodsFile());
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotGoods, 6));
    const QByteArray b = readFile(zd::Paths.Goods);
    ASSERT_EQ(b.size(), 5 * 256);  // record 5 only
    EXPECT_EQ(b.left(1000), QByteArray(1000, char(0xAB)));
    EXPECT_EQ(b.mid(1024), QByteArray(256, '\0'));

    // 9 bytes past three entries is less than a tenth: entry 4 is written.
    writeFile(zd::Paths.TokuiKey[0], QByteArray(3 * 96 + 9, char(0xAB)));
    ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotTokuiKey, 5));
    const QByteArray t = readFile(zd::Paths.TokuiKey[0]);
    ASSERT_EQ(t.size(), 4 * 96);
    EXPECT_EQ(t.mid(3 * 96), QByteArray(96, '\0'));
}

// A ledger that ends inside the packed bytes of a record lost that
// record's end: padding from there, or writing the record after it, would
// bury the loss under zeros. It is named cut, nothing is written, and the
// record asked for is not to be written either; a record ended at its
// packed length is padded past as before.
TEST_F(SlotTest, PadOverALedgerCutInsideARecordWritesNothing) {
    zd::clearDamageReports();
    QStringList said;
    zd::setDamageHandler([&](const QString& m) { said << m; });
    writeFile(zd::Paths.Tokui, QByteArray(3 * 256 + 20, char(0xAB)));
    ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
    EXPECT_FALSE(zd::Fnc_FileRecordPad(zd::kSlotTokui, 5));
    EXPECT_EQ(readFile(zd::Paths.Tokui), QByteArray(3 * 256 + 20, char(0xAB)));
    EXPECT_EQ(said, QStringList{zd::cutFileMessage("TOKUI.KMB", 3 * 256 + 20)});
    // Nothing to append before the next line: the line is not to follow the cut one.
    writeFile(zd::Paths.DMeisai, QByteArray(256 + 100, 'm'));
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
    EXPECT_FALSE(zd::Fnc_FileRecordPad(zd::kSlotDMeisai, 3));
    EXPECT_EQ(said.value(1), zd::cutFileMessage("DMEISAI.KMB", 256 + 100));

    writeFile(zd::Paths.Tokui, QByteArray(3 * 256 + zd::TokuiRecord::kSize, char(0xAB)));
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotTokui, 6));
    EXPECT_EQ(readFile(zd::Paths.Tokui).size(), 5 * 256);
    zd::setDamageHandler({});
    zd::clearDamageReports();
}

// Counted in whole numbers: a mirror of 2^24 + 1 records keeps its last
// record, which a single-precision count would take for missing and blank.
TEST_F(SlotTest, PadOfAHugeMirrorKeepsItsLastRecord) {
    constexpr int64_t kRecords = (int64_t(1) << 24) + 1;
    {
        QFile f(zd::Paths.DHeadKeyMirror[0]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kRecords * 4));  // sparse: no real disk use
        ASSERT_TRUE(f.seek((kRecords - 1) * 4));
        ASSERT_EQ(f.write("\x01\x02\x03\x04", 4), 4);
    }
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotDHeadKeyMirror, int32_t(kRecords + 2)));
    EXPECT_EQ(sizeOf(zd::Paths.DHeadKeyMirror[0]), (kRecords + 1) * 4);
    QFile f(zd::Paths.DHeadKeyMirror[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek((kRecords - 1) * 4));
    EXPECT_EQ(f.read(8), QByteArray("\x01\x02\x03\x04\0\0\0\0", 8));
}

TEST_F(SlotTest, PadEmptyFiles) {
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotDMeisai, 1));
    EXPECT_EQ(sizeOf(zd::Paths.DMeisai), 0);
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotDMeisai, 4));
    EXPECT_EQ(readFile(zd::Paths.DMeisai), QByteArray(3 * 256, '\0'));
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotDHead, 3));
    EXPECT_EQ(readFile(zd::Paths.DHead), QByteArray(2 * 1024, '\0'));
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotDHeadKeyMirror, 11));
    EXPECT_EQ(sizeOf(zd::Paths.DHeadKeyMirror[0]), 40);
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotDHeadKey + 4, 2));
    EXPECT_EQ(sizeOf(zd::Paths.DHeadKey[4]), 160);
}

TEST_F(SlotTest, PadProductKeyTableWithBlankTexts) {
    ASSERT_TRUE(zd::Fnc_OpenGoodsFile());
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotGoodsKey + 2, 3));
    QByteArray entry(96, '\0');
    put(entry, 2, QByteArray(25, ' '));
    put(entry, 31, QByteArray(25, ' '));
    EXPECT_EQ(readFile(zd::Paths.GoodsKey[2]), entry + entry);
    EXPECT_EQ(zd::emptyGoodsKeyEntryBytes(), entry);
    // Other key tables pad with zero bytes.
    ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotTokuiKey, 2));
    EXPECT_EQ(readFile(zd::Paths.TokuiKey[0]), QByteArray(96, '\0'));
}

TEST_F(SlotTest, PadSlotsOutsideItsTable) {
    // The management slots are never padded, open or not.
    for (int s : {0, 1, 100, 101}) EXPECT_TRUE(zd::Fnc_FileRecordPad(s, 50)) << s;
    EXPECT_EQ(sizeOf(zd::Paths.Kanri), 24 * 256);
    // No file in the slot.
    EXPECT_FALSE(zd::Fnc_FileRecordPad(zd::kSlotGoods, 3));
    // The first set of the unit prices is not padded.
    ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile());
    EXPECT_TRUE(zd::Fnc_FileRecordPad(zd::kSlotCGTanka, 5));
    EXPECT_EQ(sizeOf(zd::Paths.CGTanka), 0);
    // Its write set is, with 128-byte records.
    ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile2());
    EXPECT_TRUE(zd::Fnc_FileRecordPad(154, 3));
    EXPECT_EQ(sizeOf(zd::Paths.CGTanka), 256);
    // A slot without a record length fails once its file holds anything.
    writeFile(dir.path() + "/work.kmb", QByteArray(10, 'x'));
    int16_t err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(dir.path() + "/work.kmb", zd::FileSlot[61], zd::kRangeUpper,
                                       3, 4, 1024, err));
    EXPECT_FALSE(zd::Fnc_FileRecordPad(61, 3));
}

TEST_F(SlotTest, StartupGroupFailureReportsAndClosesAll) {
    ASSERT_TRUE(QDir().mkpath(data + "/GROUP.KMB"));
    QList<zd::ShownMessage> messages;
    EXPECT_FALSE(zd::openStartupGroups(zd::startupGroups(zd::Program::Belvick), messages));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("グループファイルがオープンできません。"));
    EXPECT_EQ(messages[0].icon, zd::MsgIcon::Critical);
    for (int s = 0; s < 256; ++s) EXPECT_EQ(zd::FileSlot[s], 0) << s;
    // Belvick opened the unit price group before the failing one.
    EXPECT_TRUE(QFile::exists(data + "/C_G_TANKA.KMB"));
    EXPECT_FALSE(QFile::exists(data + "/DHEAD.KMB"));

    messages.clear();
    EXPECT_TRUE(zd::openStartupGroups(zd::startupGroups(zd::Program::Hestrel), messages));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_NE(zd::FileSlot[2], 0);
    EXPECT_EQ(zd::FileSlot[18], 0);
}

}  // namespace
