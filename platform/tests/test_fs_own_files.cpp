// The files a program makes for itself or the user (part files, staged
// copies, exchange files), which take no sharing and no locks: written and
// read whole, deleted and renamed over whatever their read-only bit, copied
// with their permission bits; the folder listing and the scratch folder.
#include "platform/fs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OwnFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.filePath(name); }
    // EXPECT is used because ASSERT can only return from a void function. After a failed read the
    // failure is recorded and whatever bytes holds is returned.
    QByteArray read(const QString& name) const {
        QByteArray bytes;
        EXPECT_EQ(plat::fs::readWhole(at(name), bytes), 0) << name.toStdString();
        return bytes;
    }
    QTemporaryDir dir;
};

TEST_F(OwnFilesTest, WrittenWholeReadWholeAndReplaced) {
    ASSERT_EQ(plat::fs::writeWhole(at("a.part"), "a longer first text"), 0);
    ASSERT_EQ(plat::fs::writeWhole(at("a.part"), "short"), 0);  // emptied first
    EXPECT_EQ(read("a.part"), "short");
    ASSERT_EQ(plat::fs::writeWhole(at("empty"), QByteArray()), 0);
    EXPECT_EQ(read("empty"), QByteArray());
    // Filled beforehand, so a failing read that cleared or overwrote the caller's buffer would
    // show.
    QByteArray none = "kept";
    EXPECT_NE(plat::fs::readWhole(at("none"), none), 0);
    EXPECT_EQ(none, "kept");
    EXPECT_NE(plat::fs::writeWhole(at("no/folder"), "x"), 0);

    // A read-only target is replaced, and a read-only part discarded.
    ASSERT_EQ(plat::fs::writeWhole(at("target"), "old"), 0);
    ASSERT_TRUE(plat::fs::setPermissions(at("target"), 0444));
    ASSERT_TRUE(plat::fs::setPermissions(at("a.part"), 0444));
    EXPECT_EQ(plat::fs::permissions(at("a.part")), 0444);
    // Both files are 0444 at this point. The text "old" must give way to "short", and the part
    // must be gone under its own name, as after a rename.
    EXPECT_TRUE(plat::fs::replaceFile(at("a.part"), at("target")));
    EXPECT_EQ(read("target"), "short");
    EXPECT_FALSE(QFile::exists(at("a.part")));
    EXPECT_TRUE(plat::fs::discardFile(at("target")));
    EXPECT_FALSE(QFile::exists(at("target")));
    // A second discard finds nothing to remove and reports false. For a missing file permissions
    // gives -1, a value no set of mode bits can have.
    EXPECT_FALSE(plat::fs::discardFile(at("target")));
    EXPECT_EQ(plat::fs::permissions(at("target")), -1);
}

TEST_F(OwnFilesTest, ACopyToANewFileKeepsThePermissionBitsAndRefusesAnExistingOne) {
    ASSERT_EQ(plat::fs::writeWhole(at("run.sh"), "#!/bin/sh\n"), 0);
    // 0750 sets execute bits and shuts others out, which the mode of a newly created file does not
    // usually do, so a copy of the bytes alone would fail the check below.
    ASSERT_TRUE(plat::fs::setPermissions(at("run.sh"), 0750));
    ASSERT_TRUE(plat::fs::copyToNew(at("run.sh"), at("copy.sh")));
    EXPECT_EQ(read("copy.sh"), "#!/bin/sh\n");
    EXPECT_EQ(plat::fs::permissions(at("copy.sh")), 0750);
    ASSERT_EQ(plat::fs::writeWhole(at("other"), "other"), 0);
    EXPECT_FALSE(plat::fs::copyToNew(at("run.sh"), at("other")));
    EXPECT_EQ(read("other"), "other");
}

TEST_F(OwnFilesTest, SubfoldersByNameWithoutCaseAndLinksToFoldersToo) {
    for (const char* name : {"data", "Backup", "CSV1"}) ASSERT_TRUE(QDir(dir.path()).mkdir(name));
    ASSERT_TRUE(QFile::link(at("Backup"), at("linked")));
    ASSERT_EQ(plat::fs::writeWhole(at("afile"), "x"), 0);
    EXPECT_EQ(plat::fs::subfolders(dir.path()), QStringList({"Backup", "CSV1", "data", "linked"}));
    EXPECT_EQ(plat::fs::fileName(at("CSV1/SAMPLE.csv")), "SAMPLE.csv");
    // linked/.. leads to the parent of Backup, which is the test folder, so both sides name CSV1.
    // The expected path is made canonical too, because the temporary folder may itself lie behind
    // a link.
    EXPECT_EQ(plat::fs::canonicalPath(at("linked/../CSV1")), QDir(at("CSV1")).canonicalPath());
    EXPECT_TRUE(plat::fs::canonicalPath(at("none")).isEmpty());
    EXPECT_TRUE(plat::fs::makePath(at("a/b/c")));
    EXPECT_TRUE(plat::fs::makePath(at("a/b/c")));
    EXPECT_TRUE(QFileInfo(at("a/b/c")).isDir());
}

TEST(ScratchFolder, GoesWithAllItHolds) {
    QString path;
    {
        // The inner block makes the destructors run before the last check; path is declared
        // outside it to outlive the scratch object.
        plat::fs::ScratchFolder scratch;
        ASSERT_TRUE(scratch.isValid());
        path = scratch.path();
        ASSERT_TRUE(plat::fs::makePath(path + "/sub"));
        ASSERT_EQ(plat::fs::writeWhole(path + "/sub/part.INI", "x"), 0);
        plat::fs::ScratchFolder other;
        EXPECT_NE(other.path(), path);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
