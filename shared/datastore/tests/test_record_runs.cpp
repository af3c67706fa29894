// Records read in runs: the same bytes as single reads, past the end zeros,
// a run that stays as it was read.
#include "datastore/CGTanka.h"
#include "datastore/RecordRuns.h"
#include "datastore_fixture.h"

namespace {

class RecordRunsTest : public zdtest::DataFolderTest {};

TEST_F(RecordRunsTest, RunsGiveWhatSingleReadsGive) {
    ASSERT_TRUE(zd::Fnc_OpenC_G_TankaFile());
    QByteArray file;
    for (int n = 1; n <= 10; ++n) {
        QByteArray rec(128, char(n));
        file.append(rec);
    }
    file.chop(33);  // the last record packed short, as the writers leave it
    zdtest::writeFile(zd::Paths.CGTanka, file);
    zd::RecordRuns runs(zd::kSlotCGTanka, 4);
    for (int32_t n : {3, 1, 2, 9, 10, 11, 40}) {
        QByteArray got, want;
        zd::RetryCounter r;
        ASSERT_TRUE(runs.read(n, 95, got)) << n;
        ASSERT_TRUE(zd::readRecordBytes(zd::kSlotCGTanka, n, 95, want, r));
        EXPECT_EQ(got, n <= 10 ? QByteArray(95, char(n)) : QByteArray(95, '\0')) << n;
        EXPECT_EQ(got, want) << n;
    }
    // Records 9 to 12 read as one run: a change since is not seen.
    QByteArray got;
    ASSERT_TRUE(runs.read(9, 95, got));
    zdtest::writeFile(zd::Paths.CGTanka, QByteArray(128 * 12, 'x'));
    ASSERT_TRUE(runs.read(10, 95, got));
    EXPECT_EQ(got, QByteArray(95, char(10)));
    zd::CGTankaRecord p;
    EXPECT_FALSE(zd::RecordRuns(zd::kSlotGoods).read(1, p));  // no file open there
}

}  // namespace
