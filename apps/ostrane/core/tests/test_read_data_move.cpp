// Moving read files: dated folders, a same-file move refused, failures that
// leave the source in place and are reported.
#include "ostrane/core/ReadDataMove.h"
#include "ostrane_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

using namespace ostrane;
using ostest::readFile;
using ostest::writeFile;

namespace {

class ReadDataMoveTest : public ostest::ProgramFolderTest {};

TEST_F(ReadDataMoveTest, DestinationWithDatedFolders) {
    const QDate d(2026, 3, 7);
    const struct {
        QString typed;
        bool dated;
        QString expected;
    } cases[] = {
        {"/data/moved/", true, "/data/moved/202603/20260307"},
        {" /data/moved ", true, "/data/moved/202603/20260307"},
        {"/data/moved\\", false, "/data/moved"},
        {"/data/moved", false, "/data/moved"},
    };
    for (const auto& c : cases) EXPECT_EQ(moveDestination(c.typed, c.dated, d), c.expected) << c.typed.toStdString();
}

TEST_F(ReadDataMoveTest, MovesChosenFilesAndReplacesSameNames) {
    const QString src = makeDir("in"), dst = makeDir("out");
    writeFile(src + "/a.csv", "A");
    writeFile(src + "/b.csv", "B");
    writeFile(src + "/c.csv", "C");
    writeFile(dst + "/a.csv", "old");
    const MoveReport r = moveReadFiles(src, {"a.csv", "c.csv"}, dst);
    EXPECT_EQ(r.outcome, MoveReport::Outcome::Moved);
    EXPECT_EQ(r.moved, (QStringList{"a.csv", "c.csv"}));
    EXPECT_EQ(readFile(dst + "/a.csv"), "A");
    EXPECT_EQ(readFile(dst + "/c.csv"), "C");
    EXPECT_FALSE(QFile::exists(src + "/a.csv"));
    EXPECT_TRUE(QFile::exists(src + "/b.csv"));  // not chosen
    EXPECT_FALSE(QFile::exists(dst + "/a.csv.part"));
}

TEST_F(ReadDataMoveTest, SameFileStopsTheRun) {
    const QString src = makeDir("in");
    writeFile(src + "/a.csv", "A");
    writeFile(src + "/b.csv", "B");
    const MoveReport r = moveReadFiles(src, {"a.csv", "b.csv"}, src + "/");  // typed with its separator
    EXPECT_EQ(r.outcome, MoveReport::Outcome::SameFile);
    EXPECT_TRUE(r.moved.isEmpty());
    EXPECT_EQ(readFile(src + "/a.csv"), "A");
    // The same folder in other letters counts as the same too.
    EXPECT_EQ(moveReadFiles(src, {"a.csv"}, program + "/IN").outcome, MoveReport::Outcome::SameFile);
}

TEST_F(ReadDataMoveTest, FailedCopyOrDeleteKeepsTheSourceAndIsReported) {
    const QString src = makeDir("in"), dst = makeDir("out");
    writeFile(src + "/a.csv", "A");
    writeFile(src + "/b.csv", "B");
    writeFile(src + "/c.csv", "C");
    // A folder where b.csv would go: its copy cannot replace it.
    QDir().mkpath(dst + "/b.csv");
    MoveFileOps ops = realMoveFileOps();
    const auto realDelete = ops.deleteFile;
    ops.deleteFile = [&](const QString& p) { return p.endsWith("c.csv") ? false : realDelete(p); };
    const MoveReport r = moveReadFiles(src, {"a.csv", "b.csv", "c.csv"}, dst, ops);
    EXPECT_EQ(r.outcome, MoveReport::Outcome::Failed);
    EXPECT_EQ(r.moved, QStringList{"a.csv"});
    EXPECT_EQ(r.notMoved, QStringList{"b.csv"});
    EXPECT_EQ(r.notDeleted, QStringList{"c.csv"});
    EXPECT_EQ(readFile(src + "/b.csv"), "B");
    EXPECT_EQ(readFile(src + "/c.csv"), "C");
    EXPECT_EQ(readFile(dst + "/c.csv"), "C");
    EXPECT_FALSE(QFile::exists(dst + "/b.csv.part"));
    const QString text = moveFailureText(r);
    EXPECT_TRUE(text.contains("b.csv") && text.contains("c.csv") && !text.contains("a.csv"));
}

TEST_F(ReadDataMoveTest, FoldersWithoutWritePermission) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    const QString src = makeDir("in"), dst = makeDir("out"), locked = makeDir("locked");
    writeFile(src + "/a.csv", "A");
    writeFile(src + "/b.csv", "B");
    // A destination that takes no file: the copies fail, the sources stay.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    MoveReport r = moveReadFiles(src, {"a.csv", "b.csv"}, locked);
    EXPECT_EQ(r.outcome, MoveReport::Outcome::Failed);
    EXPECT_EQ(r.notMoved, (QStringList{"a.csv", "b.csv"}));
    EXPECT_EQ(readFile(src + "/a.csv"), "A");
    EXPECT_TRUE(moveFailureText(r).contains("a.csv"));
    // A source folder that lets nothing go: copied, not deleted, said so.
    QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    r = moveReadFiles(src, {"a.csv"}, dst);
    QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(r.outcome, MoveReport::Outcome::Failed);
    EXPECT_EQ(r.notDeleted, QStringList{"a.csv"});
    EXPECT_EQ(readFile(src + "/a.csv"), "A");
    EXPECT_EQ(readFile(dst + "/a.csv"), "A");
}

}  // namespace
