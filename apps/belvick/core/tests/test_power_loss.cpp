// Power cuts under slip deletions and own slip number changes
// (shared/slipwriter/tests/power_slips.h): every slip is found once by each
// key, a deletion or a change reported before the cut stands.
#include "power_slips.h"

#include "belvick/core/SlipStore.h"

namespace {

using namespace sltest;

class BelvickPowerLoss : public SlipPowerLoss {
public:
    // Reads the slip as it stands before the change, so that the caller need only alter what the
    // change touches. A slip that cannot be read gives an empty report.
    static Report stored(int32_t rec) {
        zd::DHeadRecord h;
        QList<zd::DMeisaiRecord> lines;
        int16_t count = 0;
        if (!zd::Fnc_ReadDenpyouData(rec, h, lines, count, 1)) return {};
        return {fieldOf(h.SlipNo).toLatin1(), count, fieldOf(h.OrderDate).toLatin1(), 0, h.DeleteFlag == 1, h.OwnSlipNo};
    }
};

TEST_F(BelvickPowerLoss, Deletions) {
    const Trace t = record(40, [](SlipPowerLoss&, WriteLog& log, Trace& t) {
        for (int32_t rec : {5, 12, 33, 40, 1}) {
            Report r = stored(rec);
            if (belvick::deleteStoredSlip(rec) != belvick::SlipDeleteResult::Deleted) continue;
            r.deleted = true;
            // The moment is taken after the call has returned, so the report counts only for cuts
            // after the deletion was reported.
            r.moment = log.now();
            t.reports << r;
        }
    });
    // The loop passes over a failed deletion silently; this count catches it.
    ASSERT_EQ(t.reports.size(), 5);
    cutAndCheck(t, 150, 21, "deletions");
}

TEST_F(BelvickPowerLoss, OwnSlipNumberChanges) {
    const Trace t = record(40, [](SlipPowerLoss&, WriteLog& log, Trace& t) {
        int n = 9000;
        // Record 3 comes twice: its second change must start from 9001, which stored() reads
        // afresh.
        for (int32_t rec : {3, 20, 3, 39}) {
            Report r = stored(rec);
            ++n;
            if (belvick::changeOwnSlipNo(rec, r.ownSlipNo, QString::number(n)) != belvick::OwnSlipNoChangeResult::Changed)
                continue;
            // Own slip numbers are stored times 10000, so 9001 becomes 90010000.
            r.ownSlipNo = int64_t(n) * 10000;
            r.moment = log.now();
            t.reports << r;
        }
    });
    ASSERT_EQ(t.reports.size(), 4);
    cutAndCheck(t, 150, 22, "own slip number changes");
}

}  // namespace
