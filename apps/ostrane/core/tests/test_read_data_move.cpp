// Moving read files: dated folders, a file already in the destination never
// replaced, a same-file move refused, failures that leave the source in place
// and are reported.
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

// A file of the moved file's name in the destination is kept: the moved one
// takes the first free name of its series, and the closing words name it.
TEST_F(ReadDataMoveTest, MovesChosenFilesAndNeverReplacesAFileThere) {
    const QString src = makeDir("in"), dst = makeDir("out");
    const struct {
        QString name;
        QStringList there;  // already in the destination
        QString taken;
    } cases[] = {
        {"a.csv", {}, "a.csv"},
        {"order.csv", {"order.csv", "order(1).csv"}, "order(2).csv"},
        {"x.y.dat", {"x.y.dat"}, "x.y(1).dat"},
        {"noext", {"noext"}, "noext(1)"},
        {"d.csv", {"d.csv", "d(1).csv.part"}, "d(1).csv"},  // a part file of that name is kept too
    };
    QStringList names;
    qsizetype files = 0;  // in the destination afterwards: nothing more, no staged copy
    for (const auto& c : cases) {
        writeFile(src + "/" + c.name, "new " + c.name.toUtf8());
        for (const QString& t : c.there) writeFile(dst + "/" + t, "old " + t.toUtf8());
        names << c.name;
        files += 1 + c.there.size();
    }
    writeFile(src + "/b.csv", "B");
    const MoveReport r = moveReadFiles(src, names, dst);
    EXPECT_EQ(r.outcome, MoveReport::Outcome::Moved);
    EXPECT_EQ(r.moved, names);
    QList<QPair<QString, QString>> renamed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(readFile(dst + "/" + c.taken), "new " + c.name.toUtf8());
        for (const QString& t : c.there) EXPECT_EQ(readFile(dst + "/" + t), "old " + t.toUtf8());
        EXPECT_FALSE(QFile::exists(src + "/" + c.name));
        if (c.taken != c.name) renamed.append({c.name, c.taken});
    }
    EXPECT_EQ(r.renamed, renamed);
    EXPECT_TRUE(QFile::exists(src + "/b.csv"));  // not chosen
    EXPECT_EQ(QDir(dst).entryList(QDir::Files).size(), files) << QDir(dst).entryList().join(' ').toStdString();
    EXPECT_EQ(moveDoneText(r), kMsgMoveDone + u"\n\n移動先に同じ名前のファイルがあったため、次の名前にしました："
                                              u"\norder.csv → order(2).csv\nx.y.dat → x.y(1).dat\nnoext → noext(1)"
                                              u"\nd.csv → d(1).csv"_qs);
    EXPECT_EQ(moveDoneText(moveReadFiles(src, {}, dst)), kMsgMoveDone);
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
    writeFile(dst + "/c.csv", "old");
    MoveFileOps ops = realMoveFileOps();
    const auto realCopy = ops.copyToNew;
    const auto realDelete = ops.deleteFile;
    ops.copyToNew = [&](const QString& from, const QString& to) { return !from.endsWith("b.csv") && realCopy(from, to); };
    ops.deleteFile = [&](const QString& p) { return p.endsWith("c.csv") ? false : realDelete(p); };
    const MoveReport r = moveReadFiles(src, {"a.csv", "b.csv", "c.csv"}, dst, ops);
    EXPECT_EQ(r.outcome, MoveReport::Outcome::Failed);
    EXPECT_EQ(r.moved, QStringList{"a.csv"});
    EXPECT_EQ(r.notMoved, QStringList{"b.csv"});
    EXPECT_EQ(r.notDeleted, QStringList{"c.csv"});
    EXPECT_EQ(readFile(src + "/b.csv"), "B");
    EXPECT_EQ(readFile(src + "/c.csv"), "C");
    EXPECT_EQ(readFile(dst + "/c.csv"), "old");
    EXPECT_EQ(readFile(dst + "/c(1).csv"), "C");
    const QString text = moveFailureText(r);
    EXPECT_TRUE(text.contains("b.csv") && text.contains("c.csv → c(1).csv") && !text.contains("a.csv")) << text.toStdString();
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
