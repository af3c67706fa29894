// Moving read files: dated folders, a same-file move refused, failures that
// leave the source in place and are reported.
#include "ostrane/core/ReadDataMove.h"
#include "ostrane_fixture.h"

#include "platform/testing/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <grp.h>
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

// Moving read files into and out of folders without write permission, in
// folders under root; what did not hold, empty when all did.
QStringList movesWithoutWritePermission(const QString& root) {
    QStringList wrong;
    auto expect = [&](bool held, const char* what) {
        if (!held) wrong << QString::fromUtf8(what);
    };
    const QString src = root + "/in", dst = root + "/out", locked = root + "/locked";
    for (const QString& d : {src, dst, locked}) QDir().mkpath(d);
    writeFile(src + "/a.csv", "A");
    writeFile(src + "/b.csv", "B");
    // A destination that takes no file: the copies fail, the sources stay.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    MoveReport r = moveReadFiles(src, {"a.csv", "b.csv"}, locked);
    expect(r.outcome == MoveReport::Outcome::Failed, "a locked destination fails the move");
    expect(r.notMoved == QStringList({"a.csv", "b.csv"}), "both files are named as not moved");
    expect(readFile(src + "/a.csv") == "A", "the source stays");
    expect(moveFailureText(r).contains("a.csv"), "the message names the file");
    // A source folder that lets nothing go: copied, not deleted, said so.
    QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    r = moveReadFiles(src, {"a.csv"}, dst);
    QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    expect(r.outcome == MoveReport::Outcome::Failed, "a locked source fails the move");
    expect(r.notDeleted == QStringList{"a.csv"}, "the file is named as not deleted");
    expect(readFile(src + "/a.csv") == "A", "the source keeps the file");
    expect(readFile(dst + "/a.csv") == "A", "the copy is there");
    return wrong;
}

// Root may write everywhere: there the moves run in a child process under
// a user id without privileges, in a folder it owns.
TEST_F(ReadDataMoveTest, FoldersWithoutWritePermission) {
    if (::geteuid() != 0) {
        EXPECT_EQ(movesWithoutWritePermission(program), QStringList());
        return;
    }
    QTemporaryDir root(QStringLiteral("/tmp/zdmoveXXXXXX"));
    ASSERT_TRUE(root.isValid());
    const QByteArray folder = QFile::encodeName(root.path());
    plat::testing::ChildProcess child([&](plat::testing::Channel& channel) {
        constexpr uid_t kNobody = 65534;
        if (::chown(folder.constData(), kNobody, kNobody) != 0 || ::setgroups(0, nullptr) != 0 ||
            ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0)
            return 2;
        const QStringList wrong = movesWithoutWritePermission(root.path());
        for (char c : wrong.join(u'\n').toUtf8()) channel.send(c);
        return wrong.isEmpty() ? 0 : 1;
    });
    QByteArray said;
    for (char c; (c = child.channel().recv()) != 0;) said += c;
    const int code = child.wait();
    ASSERT_NE(code, 2) << "the child could not become an unprivileged user";
    EXPECT_EQ(code, 0) << said.toStdString();
}

}  // namespace
