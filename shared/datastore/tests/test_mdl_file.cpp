// Folder creation, path tests, settings-file reads and the opening and
// closing procedures.
#include "datastore/Mdl_File.h"

#include "platform/files.h"
#include "platform/fs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so every test works in its own temporary
// folder and names such as "a" or "KANRI.KMB" cannot meet between tests.
class MdlFileTest : public ::testing::Test {
protected:
    // TearDown runs before the members are destroyed, so files a test left open are closed by the
    // time dir removes the folder.
    void TearDown() override { plat::files::closeAll(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A failed ASSERT_TRUE leaves touch but not the test that called it. The file stays empty, and
    // f closes it on going out of scope.
    void touch(const QString& p) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

TEST_F(MdlFileTest, CreateFolder) {
    int16_t status = -1;
    ASSERT_TRUE(plat::fs::makeDir(path("A")) == 0);
    EXPECT_TRUE(zd::Fnc_CreateFolder(path("A/B"), status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(plat::fs::exists(path("A/B")));
    // An existing folder still counts as success; status 3 instead of 0 is what tells it from one
    // just created.
    EXPECT_TRUE(zd::Fnc_CreateFolder(path("A/B"), status));
    EXPECT_EQ(status, 3);

    // Several missing levels, and backslashes read as separators.
    QString deep = path("X") + "\\Y\\Z";
    EXPECT_TRUE(zd::Fnc_CreateFolder(deep, status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(plat::fs::exists(path("X/Y/Z")));

    // With the backslash read as a separator this path is relative, unlike the absolute ones
    // above.
    EXPECT_FALSE(zd::Fnc_CreateFolder("A\\B", status));
    EXPECT_EQ(status, 1);

    // A plain file gives status 2 both as a parent and as the target itself, whereas an existing
    // folder gives success.
    touch(path("F"));
    EXPECT_FALSE(zd::Fnc_CreateFolder(path("F/G"), status));
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(zd::Fnc_CreateFolder(path("F"), status));
    EXPECT_EQ(status, 2);

    // /proc refuses new folders even to root.
    EXPECT_FALSE(zd::Fnc_CreateFolder("/proc/zidide-test/C", status));
    EXPECT_EQ(status, 4);
}

TEST_F(MdlFileTest, IsPathExistWithAndWithoutTrailingSeparator) {
    // Starts as true so that the false checked below must have been written by the call.
    bool isFile = true;
    EXPECT_TRUE(zd::Fnc_IsPathExist(dir.path(), isFile));
    EXPECT_FALSE(isFile);
    EXPECT_TRUE(zd::Fnc_IsPathExist(dir.path() + "/", isFile));
    EXPECT_FALSE(isFile);
    EXPECT_TRUE(zd::Fnc_IsPathExist(dir.path() + "\\", isFile));
    touch(path("f.txt"));
    EXPECT_TRUE(zd::Fnc_IsPathExist("  " + path("f.txt") + " ", isFile));
    EXPECT_TRUE(isFile);
    EXPECT_FALSE(zd::Fnc_IsPathExist(path("none"), isFile));
    EXPECT_FALSE(zd::Fnc_IsPathExist("", isFile));
}

TEST_F(MdlFileTest, ReadIniStringTrimsAndDefaultsToEmpty) {
    QFile f(path("ZidideV5.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "[FILE]", FOLDER=/data/売上   (CP932, trailing blanks)
    f.write("[FILE]\r\nFOLDER=/data/\x94\x84\x8f\xe3   \r\n");
    f.close();
    QString v = "x";
    EXPECT_TRUE(zd::Fnc_ReadIniString(path("ZidideV5.INI"), "FILE", "FOLDER", v));
    EXPECT_EQ(v, QStringLiteral("/data/売上"));
    // v still holds the folder from the read before, so the empty result shows that a missing key
    // overwrites it. The return is true for a missing key and a missing file alike, so it does not
    // tell a caller that a value was found.
    EXPECT_TRUE(zd::Fnc_ReadIniString(path("ZidideV5.INI"), "FILE", "CLEATE", v));
    EXPECT_EQ(v, QString());
    EXPECT_TRUE(zd::Fnc_ReadIniString(path("none.INI"), "FILE", "FOLDER", v));
    EXPECT_EQ(v, QString());
}

TEST_F(MdlFileTest, OpenRefusalsLeaveTheNumberAndGiveErrorZero) {
    // Each case differs from a valid call (path "a", upper range, access 3, share 4) in one
    // argument, so that argument alone causes the refusal.
    struct Case { const char* name; QString path; int16_t range, access, share; } cases[] = {
        {"blank path", "   ", zd::kRangeUpper, 3, 4},
        {"range 1", path("a"), 1, 3, 4},
        {"access 0", path("a"), zd::kRangeUpper, 0, 4},
        {"access 4", path("a"), zd::kRangeUpper, 4, 4},
        {"share 5", path("a"), zd::kRangeUpper, 3, 5},
        {"share -1", path("a"), zd::kRangeUpper, 3, -1},
    };
    for (const auto& c : cases) {
        // The two start values prove opposite things: 77 must survive the call, 99 must be
        // replaced by 0.
        int16_t fileNo = 77, err = 99;
        EXPECT_FALSE(zd::Fnc_FileOpenRandom(c.path, fileNo, c.range, c.access, c.share, 256, err)) << c.name;
        EXPECT_EQ(fileNo, 77) << c.name;
        EXPECT_EQ(err, 0) << c.name;
        // The first call has set err to 0, so without this reset the second check of err could
        // pass on an old value.
        fileNo = 77, err = 99;
        EXPECT_FALSE(zd::Fnc_FileOpenBinary(c.path, fileNo, c.range, c.access, c.share, err)) << c.name;
        EXPECT_EQ(fileNo, 77) << c.name;
        EXPECT_EQ(err, 0) << c.name;
    }
    // Access 3 would create the file, so its absence shows that the arguments are refused before
    // the disk is touched.
    EXPECT_FALSE(plat::fs::exists(path("a")));
}

TEST_F(MdlFileTest, OpenCreatesForWritingAndNeedsTheFileForReading) {
    int16_t fileNo = 0, err = 0;
    EXPECT_FALSE(zd::Fnc_FileOpenRandom(path("KANRI.KMB"), fileNo, zd::kRangeUpper, 1, 4, 256, err));
    EXPECT_EQ(err, plat::kErrFileNotFound);
    EXPECT_EQ(fileNo, 0);
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(path("KANRI.KMB"), fileNo, zd::kRangeUpper, 3, 4, 256, err));
    EXPECT_GE(fileNo, 256);
    EXPECT_EQ(plat::fs::fileSize(path("KANRI.KMB")), 0);
    EXPECT_TRUE(zd::Fnc_IsFileOpen(fileNo));

    int16_t low = 0;
    // The second open of the same file succeeds beside the first because both use share 4. Access
    // 1 works now that the file exists.
    ASSERT_TRUE(zd::Fnc_FileOpenBinary(path("KANRI.KMB"), low, zd::kRangeLower, 1, 4, err));
    EXPECT_GE(low, 1);
    EXPECT_LE(low, 255);

    // The close sets the caller's variable to 0, so the number is kept here to ask about it
    // afterwards.
    int16_t held = fileNo;
    ASSERT_TRUE(zd::Fnc_FileCloseNo(fileNo, err));
    EXPECT_EQ(fileNo, 0);
    EXPECT_FALSE(zd::Fnc_IsFileOpen(held));
    // fileNo is already 0 here: closing again returns false, but with error 0.
    EXPECT_FALSE(zd::Fnc_FileCloseNo(fileNo, err));
    EXPECT_EQ(err, 0);
}

TEST_F(MdlFileTest, SharingKindThreeRefusesKindFour) {
    int16_t a = 0, b = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(path("T.KMB"), a, zd::kRangeUpper, 3, 3, 256, err));
    EXPECT_FALSE(zd::Fnc_FileOpenRandom(path("T.KMB"), b, zd::kRangeUpper, 3, 4, 256, err));
    EXPECT_EQ(err, 70);
    EXPECT_EQ(b, 0);
}

TEST_F(MdlFileTest, ArrayBounds) {
    // The fives show that an empty list writes 0 to both bounds. The upper bound is the last
    // index, so three items give 2.
    int32_t lo = 5, hi = 5;
    EXPECT_FALSE(zd::Fnc_GetArrayBounds(QList<int>(), lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    EXPECT_TRUE(zd::Fnc_GetArrayBounds(QList<int>{1, 2, 3}, lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 2);
}

}  // namespace
