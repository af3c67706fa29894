// The maintenance file procedures on a scratch folder: deleting read-only
// files and leaving folders, time stamps read and written back in a time
// zone with an offset, the existence test with wildcards, and the copy that
// keeps stamps and attributes, over an existing target or refusing it.
#include "backup_fixture.h"
#include "curmond/core/MaintFiles.h"

#include <ctime>

namespace {

using namespace curmondtest;
using namespace curmond;

class MaintFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
    }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString p = root + "/" + name;
        writeFile(p, bytes);
        return p;
    }
    QTemporaryDir dir;
    QString root;
};

TEST_F(MaintFilesTest, DeleteLeavesFoldersAndClearsReadOnly) {
    QDir().mkpath(root + "/folder");
    const QString locked = file("locked.KMB", "x");
    ASSERT_EQ(plat::fs::setAttributes(locked, 33), 0);
    ASSERT_TRUE(readOnlyFile(locked));

    EXPECT_TRUE(Fnc_FileDelete(root + "/missing.KMB"));
    EXPECT_TRUE(Fnc_FileDelete(root + "/folder"));
    EXPECT_TRUE(QFileInfo(root + "/folder").isDir());
    EXPECT_TRUE(Fnc_FileDelete(locked));
    EXPECT_FALSE(QFileInfo::exists(locked));
}

// The local time zone of the process for a while.
class ZoneFor {
public:
    explicit ZoneFor(const char* tz) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", tz);
        tzset();
    }
    ~ZoneFor() {
        if (had_) qputenv("TZ", old_);
        else qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray old_;
    bool had_;
};

// Stamps set, read and written back stay the same to the millisecond in a
// zone east of UTC; the creation stamp cannot be written here.
TEST_F(MaintFilesTest, StampsThroughLocalTime) {
    ZoneFor zone("JST-9");
    const QString p = file("a.KMB", "abc");
    const QDateTime written(QDate(2019, 12, 31), QTime(23, 59, 58, 456));
    const QDateTime accessed = QDateTime::currentDateTime().addSecs(-100).addMSecs(789);
    EXPECT_TRUE(Fnc_SetFileTime(p, kFileTimeLastWrite, written));
    EXPECT_TRUE(Fnc_SetFileTime(p, kFileTimeLastAccess, accessed));

    QDateTime got;
    ASSERT_TRUE(Fnc_GetFileTime(p, kFileTimeLastWrite, got));
    EXPECT_EQ(got, written);
    EXPECT_EQ(got.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(got.toUTC(), QDateTime(QDate(2019, 12, 31), QTime(14, 59, 58, 456), Qt::UTC));
    EXPECT_TRUE(Fnc_SetFileTime(p, kFileTimeLastWrite, got));
    QDateTime again;
    ASSERT_TRUE(Fnc_GetFileTime(p, kFileTimeLastWrite, again));
    EXPECT_EQ(again, written);
    ASSERT_TRUE(Fnc_GetFileTime(p, kFileTimeLastAccess, got));
    EXPECT_EQ(got, accessed);

    EXPECT_FALSE(Fnc_SetFileTime(p, kFileTimeCreation, written));
    EXPECT_FALSE(Fnc_GetFileTime(root + "/none", kFileTimeLastWrite, got));
    EXPECT_FALSE(Fnc_SetFileTime(root + "/none", kFileTimeLastWrite, written));
}

TEST_F(MaintFilesTest, FoundByNameOrWildcard) {
    QDir().mkpath(root + "/sub");
    file("GOODS.BAK", "g");
    const struct {
        QString path;
        bool found;
    } cases[] = {
        {root + "/sub", true},          {root + "/GOODS.BAK", true},  {root + "/GOODS.KMB", false},
        {root + "/G*.BAK", true},       {root + "/GOOD?.BAK", true},  {root + "/*.KMB", false},
        {root + "/*.*", true},          {root + "/none/*", false},    {QString(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Fnc_IsFileFound(c.path), c.found) << c.path.toStdString();
}

// A read-only source gives a read-only copy with the source's stamps, though
// they are written while the copy is briefly writable.
TEST_F(MaintFilesTest, CopyKeepsStampsAndReadOnly) {
    const QString src = file("SRC.KMB", QByteArray(70000, 'q'));
    const QDateTime written(QDate(2022, 5, 6), QTime(7, 8, 9, 10));
    const QDateTime accessed = QDateTime::currentDateTime().addSecs(-600);
    setTimes(src, accessed, written);
    ASSERT_EQ(plat::fs::setAttributes(src, 33), 0);

    const QString dst = root + "/DST.BAK";
    ASSERT_TRUE(Fnc_FileCopyKeepTime(src, dst, 0));
    EXPECT_EQ(stampsOf(dst), (FileState{accessed, written, true, {}}));
    EXPECT_EQ(readFile(dst), readFile(src));
}

TEST_F(MaintFilesTest, CopyOverAnExistingTargetOrNot) {
    const QString src = file("SRC.KMB", "new");
    const QString dst = file("DST.BAK", "old");
    EXPECT_FALSE(Fnc_FileCopyKeepTime(src, dst, 1));
    EXPECT_EQ(readFile(dst), "old");
    EXPECT_TRUE(Fnc_FileCopyKeepTime(src, dst, 0));
    EXPECT_EQ(readFile(dst), "new");

    EXPECT_FALSE(Fnc_FileCopyKeepTime(QString(), dst, 0));
    EXPECT_FALSE(Fnc_FileCopyKeepTime(src, QString(), 0));
    EXPECT_FALSE(Fnc_FileCopyKeepTime(root + "/none", root + "/x", 0));
    EXPECT_FALSE(QFileInfo::exists(root + "/x"));
}

}  // namespace
