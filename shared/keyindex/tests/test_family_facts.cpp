// Every place that states a key family's facts (its lock record, its count,
// its data and key files) answers as the family's row of the one table
// (datastore/KeyRecords.h: keyLayout): the backup's lock list, the damage
// check's count fields, the search tables, the ledger writers, the opening
// groups, the rebuild's lock and files. A row changed is followed by each.
#include "datastore/DataDamage.h"
#include "datastore/Group.h"
#include "datastore/KeySearchCore.h"
#include "datastore/KeySearchTable.h"
#include "datastore/Mdl_Lock.h"
#include "keyindex/KeyCheckpoint.h"
#include "keyindex/KeyRebuild.h"
#include "keyindex/LedgerWriteSet.h"
#include "keyindex/PriceWriter.h"
#include "keyindex/WritersHeld.h"
#include "keyindex_fixture.h"
#include "platform/files.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

using namespace kitest;
using zd::KeyLayout;
using zd::kWriteSet;

// Slots the table gives a family, each set shifted by set.
std::set<int> tableSlots(KeyFamily f, int set, bool withKeys = true) {
    std::set<int> out;
    for (int s : zd::familyDataSlots(f)) out.insert(set + s);
    if (withKeys)
        for (int s : zd::familyKeySlots(f)) out.insert(set + s);
    return out;
}

std::set<int> openSlots(int from, int to) {
    std::set<int> out;
    for (int s = from; s < to; ++s)
        if (zd::FileSlot[s] != 0) out.insert(s);
    return out;
}

const zd::KeySearchTable* searchTableOf(KeyFamily f) {
    switch (f) {
    case KeyFamily::Goods: return &zd::GoodsSearchTable;
    case KeyFamily::Tokui: return &zd::TokuiSearchTable;
    case KeyFamily::DHead: return &zd::DHeadSearchTable;
    case KeyFamily::CGTanka: return nullptr;
    }
    return nullptr;
}

TEST(FamilyTable, EveryStatedFactIsTheRowsOwn) {
    ASSERT_TRUE(zd::Fnc_SearchTableInit());
    const std::vector<int32_t> held = zd::keyindex::writerLockRecords();
    for (KeyFamily f : zd::kKeyFamilies) {
        const KeyLayout& t = zd::keyLayout(f);
        SCOPED_TRACE(int(f));
        // The backup holds the family's lock, once; the lock names the family.
        EXPECT_EQ(std::count(held.begin(), held.end(), t.lockRecord), 1);
        KeyFamily owner{};
        EXPECT_TRUE(zd::familyOfLockRecord(t.lockRecord, owner));
        EXPECT_EQ(owner, f);
        EXPECT_EQ(zd::keyLockRecord(f), t.lockRecord);

        // Each data file's count lies in the lock record, lines at their own number.
        for (int s : {t.ledgerSlot, t.detailSlot, t.linesSlot}) {
            if (s < 0) continue;
            EXPECT_TRUE(zd::familyOfDataSlot(s, owner));
            EXPECT_EQ(owner, f);
            for (int set : {0, int(kWriteSet)}) {
                int32_t record = 0;
                int number = -1;
                ASSERT_TRUE(zd::ledgerCountField(set + s, record, number)) << set + s;
                EXPECT_EQ(record, t.lockRecord) << set + s;
                EXPECT_EQ(number, s == t.linesSlot ? t.linesCount : 0) << set + s;
                EXPECT_EQ(zd::ledgerCountSlack(set + s), s == t.linesSlot ? 0 : t.countSlack) << set + s;
            }
        }

        // The searches' files of each kind; none outside the family's kinds.
        for (int k = -1; k <= t.kinds; ++k) {
            zd::keysearch::KeyFiles files;
            const bool known = zd::keysearch::familyKeyFiles(f, k, files);
            EXPECT_EQ(known, k >= 0 && k < t.kinds) << k;
            if (known) {
                EXPECT_EQ(files.tableSlot, t.tableSlot + k);
                EXPECT_EQ(files.blockSlot, t.blockSlot + k);
                EXPECT_EQ(files.kanriRecord, t.kanriFirst + k);
                EXPECT_EQ(files.entryLength, t.entryLength);
                EXPECT_EQ(files.ledgerSlot, t.ledgerSlot);
                EXPECT_EQ(files.recNoOffset, t.recNoOffset);
            }
        }
        // The start-up search tables, row by row.
        if (const zd::KeySearchTable* table = searchTableOf(f)) {
            ASSERT_EQ(table->size(), t.kinds);
            for (int k = 0; k < t.kinds; ++k) {
                const zd::KeySearchTableRow& r = (*table)[k];
                EXPECT_EQ(r.ReadTableSlot, t.tableSlot + k);
                EXPECT_EQ(r.ReadMirrorSlot, t.mirrorSlot + k);
                EXPECT_EQ(r.ReadBlockSlot, t.blockSlot + k);
                EXPECT_EQ(r.WriteTableSlot, kWriteSet + t.tableSlot + k);
                EXPECT_EQ(r.WriteMirrorSlot, kWriteSet + t.mirrorSlot + k);
                EXPECT_EQ(r.WriteBlockSlot, kWriteSet + t.blockSlot + k);
                EXPECT_EQ(r.KanriRecNo, t.kanriFirst + k);
                EXPECT_EQ(r.RecordLength, t.entryLength);
                zd::keysearch::KeyFiles files;
                ASSERT_TRUE(zd::keysearch::keyFilesOf(*table, f, k, files));
                EXPECT_EQ(files.ledgerSlot, t.ledgerSlot);
                EXPECT_EQ(files.recNoOffset, t.recNoOffset);
            }
        }
    }
    // A number of no family has no files.
    zd::keysearch::KeyFiles none;
    EXPECT_FALSE(zd::keysearch::keyFilesOf(zd::GoodsSearchTable, KeyFamily(7), 0, none));
    EXPECT_FALSE(zd::keysearch::familyKeyFiles(KeyFamily(7), 0, none));
    EXPECT_TRUE(zd::familyDataSlots(KeyFamily(7)).empty());
    EXPECT_TRUE(zd::familyKeySlots(KeyFamily(7)).empty());
    // No file, the management file, a key file and the billing-date counts
    // (counted by no lock record) are no family's data; a record no family
    // locks is no family's lock.
    KeyFamily owner{};
    for (int slot : {-1, int(zd::kSlotKanri), zd::keyLayout(KeyFamily::Goods).tableSlot,
                     zd::keyLayout(KeyFamily::DHead).checkSlot})
        EXPECT_FALSE(zd::familyOfDataSlot(slot, owner)) << slot;
    for (int32_t record : {int32_t(0), zd::kGroupLockRecord})
        EXPECT_FALSE(zd::familyOfLockRecord(record, owner)) << record;

    // Beside the families' locks the backup holds the groups' alone.
    EXPECT_EQ(held.size(), zd::kKeyFamilyCount + 1);
    EXPECT_EQ(std::count(held.begin(), held.end(), zd::kGroupLockRecord), 1);

    // The ledger writers: their family's lock, data files and word.
    for (const zd::keyindex::LedgerTraits* l : {&zd::keyindex::customerLedger(), &zd::keyindex::productLedger()}) {
        const KeyLayout& t = zd::keyLayout(l->family);
        SCOPED_TRACE(int(l->family));
        EXPECT_EQ(l->lockRecord(), t.lockRecord);
        QList<int> data{t.ledgerSlot};
        if (t.detailSlot >= 0) data << t.detailSlot;
        EXPECT_EQ(l->dataSlots, data);
        EXPECT_EQ(l->word, QString::fromUtf16(t.word));
    }
    EXPECT_EQ(zd::kPriceLockRecord, zd::keyLayout(KeyFamily::CGTanka).lockRecord);
}

class FamilyFiles : public KeyFolderTest {};

// The opening groups and a holder's write set open the files the table
// names, and no other.
TEST_F(FamilyFiles, EveryGroupOpensTheRowsFiles) {
    const struct {
        KeyFamily family;
        bool (*open)();
        int set;
    } groups[] = {
        {KeyFamily::Goods, zd::Fnc_OpenGoodsFile, 0},
        {KeyFamily::Tokui, zd::Fnc_OpenTokuiFile, 0},
        {KeyFamily::DHead, zd::Fnc_OpenDenpyoFile, 0},
        {KeyFamily::DHead, zd::Fnc_OpenDenpyoFile2, kWriteSet},
        {KeyFamily::CGTanka, zd::Fnc_OpenC_G_TankaFile, 0},
        {KeyFamily::CGTanka, zd::Fnc_OpenC_G_TankaFile2, kWriteSet},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(int(g.family));
        zd::closeAllFiles();
        ASSERT_TRUE(g.open());
        EXPECT_EQ(openSlots(0, zd::kSlotCount), tableSlots(g.family, g.set));
    }
    for (KeyFamily f : zd::kKeyFamilies) {
        SCOPED_TRACE(int(f));
        zd::closeAllFiles();
        std::vector<int> opened;
        ASSERT_TRUE(zd::keyindex::openFamilyWriteSet(f, opened));
        std::set<int> wanted = tableSlots(f, kWriteSet);
        wanted.insert(kWriteSet + zd::kSlotKanri);
        EXPECT_EQ(std::set<int>(opened.begin(), opened.end()), wanted);
        EXPECT_EQ(openSlots(0, zd::kSlotCount), wanted);
        zd::keyindex::closeSlots(opened);
    }
    zd::closeAllFiles();
    std::vector<int> opened{1};
    EXPECT_FALSE(zd::keyindex::openFamilyWriteSet(KeyFamily(7), opened));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(openSlots(0, zd::kSlotCount).empty());

    // The paths of every kind's key files.
    EXPECT_EQ(zd::Paths.GoodsKey.size(), zd::keyLayout(KeyFamily::Goods).kinds);
    EXPECT_EQ(zd::Paths.TokuiKeyMirror.size(), zd::keyLayout(KeyFamily::Tokui).kinds);
    EXPECT_EQ(zd::Paths.DHeadKeyBlock.size(), zd::keyLayout(KeyFamily::DHead).kinds);
    EXPECT_EQ(zd::Paths.CGTankaKey.size(), zd::keyLayout(KeyFamily::CGTanka).kinds);
}

// Another open of the management file holds one record; the first wait of
// a step for it lets it go. Whether the step waited, that is, asked for
// that record.
class LockWatch {
public:
    explicit LockWatch(int32_t record) : record_(record) {
        no_ = plat::files::freeFile(true);
        EXPECT_EQ(plat::files::open(zd::Paths.Kanri, no_, plat::files::Mode::Random, 3, 4, 256), 0);
        int16_t err = 0;
        held_ = zd::Fnc_FileLock(no_, record_, err);
        EXPECT_TRUE(held_) << record_;
        zd::setLockWaitHook([this](zd::WaitPhase w) {
            if (w != zd::WaitPhase::Begin) return;
            waited_ = true;
            release();
        });
    }
    ~LockWatch() {
        zd::setLockWaitHook({});
        release();
        plat::files::close(no_);
    }
    bool waited() const { return waited_; }

private:
    void release() {
        int16_t err = 0;
        if (held_) zd::Fnc_FileUnLock(no_, record_, err);
        held_ = false;
    }
    int32_t record_;
    int16_t no_ = 0;
    bool held_ = false;
    bool waited_ = false;
};

// The rebuild of each family and the ledgers' writers wait for the row's
// lock record and for no other family's.
TEST_F(FamilyFiles, TheRebuildAndTheLedgerWritersTakeTheRowsLock) {
    const std::function<bool()> rebuilds[] = {
        [] { return zd::Fnc_SyouhinSearchKeyBuild(zd::RebuildProgress{}, QString()); },
        [] { return zd::Fnc_CustomerSearchKeyBuild(zd::RebuildProgress{}, QString()); },
        [] { return zd::Fnc_DenpyouSearchKeyBuild(zd::RebuildProgress{}, QString()); },
        [] { return zd::Fnc_C_G_T_SearchKeyBuild(zd::RebuildProgress{}); },
    };
    for (KeyFamily f : zd::kKeyFamilies) {
        for (KeyFamily held : zd::kKeyFamilies) {
            SCOPED_TRACE(QStringLiteral("%1 with %2 held").arg(int(f)).arg(int(held)).toStdString());
            LockWatch watch(zd::keyLayout(held).lockRecord);
            EXPECT_TRUE(rebuilds[zd::keyFamilyIndex(f)]());
            EXPECT_EQ(watch.waited(), held == f);
        }
    }
    for (const zd::keyindex::LedgerTraits* l : {&zd::keyindex::customerLedger(), &zd::keyindex::productLedger()}) {
        SCOPED_TRACE(int(l->family));
        LockWatch watch(zd::keyLayout(l->family).lockRecord);
        zd::keyindex::LedgerWriteSet set(*l);
        ASSERT_TRUE(set.open());
        EXPECT_TRUE(set.lock());
        EXPECT_TRUE(watch.waited());
    }
}

}  // namespace
