// The maintenance's ledgers take their files, their lock record and their
// counts from their family's row (datastore/KeyRecords.h: keyLayout): the
// initialisation's files and records, the key files the rebuild deletes,
// the backup's word for a lock held, and the lock the initialisation and
// the rebuild's preparation take.
#include "curmond/core/BackUp.h"
#include "curmond/core/DataInit.h"
#include "curmond/core/SearchKeyReNew.h"
#include "data_fixture.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/Mdl_File.h"
#include "other_program.h"

namespace {

using namespace curmondtest;
using namespace curmond;

class FamilyRows : public DataTest {
protected:
    void TearDown() override {
        zd::closeAllFiles();
        DataTest::TearDown();
    }
};

TEST_F(FamilyRows, EachLedgerTakesItsFamilysRow) {
    for (int ledger : {kLedgerGoods, kLedgerTokui, kLedgerDHead, kLedgerCGTanka}) {
        SCOPED_TRACE(ledger);
        const zd::KeyFamily f = ledgerFamily(ledger);
        ASSERT_TRUE(zd::knownKeyFamily(f));
        const zd::KeyLayout& t = zd::keyLayout(f);

        QList<int32_t> records{t.lockRecord};
        for (int k = 0; k < t.kinds; ++k) records << t.kanriFirst + k;
        EXPECT_EQ(ledgerControlRecords(ledger), records);

        QStringList keys;
        for (int k = 0; k < t.kinds; ++k)
            for (int s : {t.tableSlot, t.mirrorSlot, t.blockSlot}) keys << zd::slotPath(s + k);
        EXPECT_EQ(ledgerKeyFiles(ledger), keys);

        QStringList files;
        for (int s : {t.ledgerSlot, t.detailSlot, t.linesSlot})
            if (s >= 0) files << zd::slotPath(s);
        files << keys;
        if (t.checkSlot >= 0) files << zd::slotPath(t.checkSlot);
        EXPECT_EQ(ledgerDataFiles(ledger), files);

    }
    EXPECT_FALSE(zd::knownKeyFamily(ledgerFamily(4)));
    EXPECT_TRUE(ledgerControlRecords(4).isEmpty());

    // A family's word for its lock record alone, the groups' for theirs.
    for (int32_t record = 1; record <= 64; ++record) {
        QString word = record == zd::kGroupLockRecord ? QStringLiteral("グループ") : QStringLiteral("データ");
        for (zd::KeyFamily f : zd::kKeyFamilies)
            if (zd::keyLayout(f).lockRecord == record) word = QString::fromUtf16(zd::keyLayout(f).word);
        EXPECT_EQ(writerOf(record), word) << record;
    }
}

// The initialisation and the rebuild's preparation are refused while
// another program holds the ledger's lock record, and not for another
// family's.
TEST_F(FamilyRows, TheLedgersLockIsTheRowsLock) {
    for (int ledger : {kLedgerGoods, kLedgerTokui, kLedgerDHead, kLedgerCGTanka}) {
        for (int other : {kLedgerGoods, kLedgerTokui, kLedgerDHead, kLedgerCGTanka}) {
            SCOPED_TRACE(QStringLiteral("%1 with %2 held").arg(ledger).arg(other).toStdString());
            auto holder = otherProgram(zd::Paths.Kanri, zd::keyLayout(ledgerFamily(other)).lockRecord);
            int16_t err = 0;
            ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri, zd::FileSlot[zd::kSlotKanri], zd::kRangeUpper, 3,
                                               4, 256, err));
            EXPECT_EQ(resetLedgerKeys(ledger), ledger != other);
            EXPECT_EQ(initialiseLedger(ledger, false) == LedgerInitResult::LockRefused, ledger == other);
            zd::Fnc_FileCloseNo(zd::FileSlot[zd::kSlotKanri], err);
            release(*holder);
        }
    }
}

}  // namespace
