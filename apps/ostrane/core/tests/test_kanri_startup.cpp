// Ostrane's care of the data folder at start: a first start creates the
// folder, fills the empty management file with its default records (checked
// byte by byte against the record layout) and names the folder in the
// program settings file; a second start changes no record; a folder DATA in
// capitals is the one; an empty file another program holds locked is waited
// for and never written over, and one that holds records is not locked.
#include "ostrane/core/KanriStartup.h"

#include "datastore/FileSlot.h"
#include "datastore/Mdl_File.h"
#include "datastore/SystemPath.h"
#include "datastore/Mdl_Lock.h"
#include "ostrane/core/SettingsFile.h"
#include "ostrane_fixture.h"
#include "platform/files.h"
#include "platform/testing/ScriptedClock.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

using namespace ostrane;
using ostest::readFile;

constexpr int kRec = 256;
constexpr int kBytes = 140;  // the byte array of a management record

class KanriStartupTest : public ostest::ProgramFolderTest {
protected:
    QByteArray kanri(const QString& folder = QStringLiteral("Data")) { return readFile(path(folder + "/KANRI.KMB")); }
    static uint8_t at(const QByteArray& file, int record, int offset) {
        return uint8_t(file[(record - 1) * kRec + offset]);
    }
};

TEST_F(KanriStartupTest, AFirstStartFillsTheManagementFile) {
    QStringList shown;
    ASSERT_TRUE(Fnc_KanriWrite([&](const QString& t) { shown << t; }));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(QDir(path("Data")).exists());
    EXPECT_TRUE(QDir(path("Data2")).exists());
    QString folder;
    zd::Fnc_ReadIniString(programSettingsFile(), "FILE", "FOLDER", folder);
    EXPECT_EQ(QDir::cleanPath(folder), QDir::cleanPath(path("Data")));

    const QByteArray f = kanri();
    ASSERT_EQ(f.size(), 24 * kRec);  // the highest record written is 24
    // Unwritten records are zero bytes; a blank record has texts of spaces.
    EXPECT_EQ(f.mid(1 * kRec, kRec), QByteArray(kRec, '\0'));
    EXPECT_EQ(f.mid(0, 60), QByteArray(60, ' '));
    EXPECT_EQ(f.mid(60, kRec - 60), QByteArray(kRec - 60, '\0'));
    // Record 6: the positions of the move order, band by band.
    struct Byte {
        int record, offset;
        uint8_t value;
    };
    const Byte bytes[] = {
        {6, kBytes + 0, 0},  {6, kBytes + 6, 6},   {6, kBytes + 7, 0},   {6, kBytes + 25, 0}, {6, kBytes + 35, 10},
        {6, kBytes + 36, 0}, {6, kBytes + 69, 19}, {6, kBytes + 70, 0},  {6, kBytes + 89, 14}, {6, kBytes + 90, 0},
        {5, kBytes + 3, 0},  {7, kBytes + 4, 3},   {7, kBytes + 5, 5},   {7, kBytes + 33, 5}, {7, kBytes + 66, 4},
        {7, kBytes + 88, 3}, {7, kBytes + 89, 5},  {7, kBytes + 90, 0},  {22, kBytes + 8, 4}, {22, kBytes + 13, 3},
        {22, kBytes + 89, 3}, {22, kBytes + 6, 0}, {24, kBytes + 51, 11}, {24, kBytes + 61, 5}, {24, kBytes + 97, 3},
        {24, kBytes + 2, 0}, {14, kBytes + 0, 127}, {16, kBytes + 99, 127},
        // Record 13, a font record of 100 bytes: 11.0 in single precision at
        // 64, 11 at 68 and 5 at 72 (32 bits each), zeros from 76 on.
        {13, 64, 0x00}, {13, 66, 0x30}, {13, 67, 0x41}, {13, 68, 11}, {13, 69, 0}, {13, 70, 0}, {13, 71, 0},
        {13, 72, 5}, {13, 73, 0}, {13, 75, 0}, {13, 76, 0}, {13, 99, 0},
        // Record 23: the keys of the ten actions, F2 first (index 1, code
        // 113) and ESC last (index 16, code 27).
        {23, 0, 1}, {23, 18, 16}, {23, 40, 113}, {23, 58, 27}, {23, 80, 0},
    };
    for (const Byte& b : bytes) EXPECT_EQ(at(f, b.record, b.offset), b.value) << b.record << " at " << b.offset;
    EXPECT_EQ(f.mid(11 * kRec, kRec), QByteArray(kRec, ' '));  // record 12
    EXPECT_EQ(f.mid(12 * kRec, 8), ostest::sjis(u"ＭＳ 明朝"_qs).left(8));

    // The path set-up finds the folder once "ZidideV5.INI" is there.
    QFile ini(path("ZidideV5.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    EXPECT_TRUE(zd::Fnc_SetSystemPath(true));
    zd::closeAllFiles();
}

TEST_F(KanriStartupTest, ASecondStartChangesNoRecord) {
    ASSERT_TRUE(Fnc_KanriWrite({}));
    QByteArray f = kanri();
    f[5 * kRec + kBytes] = 9;  // a setting the clerk changed
    ostest::writeFile(path("Data/KANRI.KMB"), f);
    ASSERT_TRUE(Fnc_KanriWrite({}));
    EXPECT_EQ(kanri(), f);
}

TEST_F(KanriStartupTest, AFolderNamedInCapitalsIsTheDataFolder) {
    makeDir("DATA");
    ASSERT_TRUE(Fnc_KanriWrite({}));
    EXPECT_EQ(kanri("DATA").size(), 24 * kRec);
    EXPECT_FALSE(QDir(path("Data")).exists());
}

// An empty file another program holds locked: the lock is waited for (the
// time scripted), and the file is filled once it is let go, left to its
// holder when that filled it meanwhile, and said, naming the file, when it is
// held for the whole wait.
TEST_F(KanriStartupTest, AnEmptyFileLockedElsewhereIsWaitedForAndNeverWrittenOver) {
    makeDir("Data");
    const QString file = path("Data/KANRI.KMB");
    const QByteArray theirs(kRec, 'x');
    struct Case {
        const char* what;
        int pauseAt;  // the pause at which the holder acts; 0 never
        bool fills;   // the holder writes its record then, else lets go
        bool result;
        QByteArray kept;  // the file after, empty for the defaults
        QStringList shown;
    };
    const Case cases[] = {
        {"let go during the wait", 3, false, true, {}, {}},
        {"filled by its holder during the wait", 3, true, true, theirs, {}},
        {"held for the whole wait", 0, false, false, QByteArray(), {kanriHeldAtStartText(file)}},
    };
    plat::testing::ScriptedClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ostest::writeFile(file, QByteArray());
        int16_t other = 0, err = 0;
        ASSERT_TRUE(zd::Fnc_FileOpenRandom(file, other, zd::kRangeUpper, 3, 4, kRec, err));
        ASSERT_TRUE(zd::Fnc_FileLock(other, 0, err));
        int pauses = 0;
        zd::setLockWaitHook([&](zd::WaitPhase phase) {
            if (phase != zd::WaitPhase::Pause || ++pauses != c.pauseAt) return;
            if (c.fills) plat::files::put(other, 1, theirs.constData(), kRec);
            else zd::Fnc_FileUnLock(other, 0, err);
        });
        QStringList shown;
        EXPECT_EQ(Fnc_KanriWrite([&](const QString& t) { shown << t; }), c.result);
        zd::setLockWaitHook({});
        EXPECT_EQ(shown, c.shown);
        if (c.result && c.kept.isEmpty()) EXPECT_EQ(kanri().size(), 24 * kRec);
        else EXPECT_EQ(kanri(), c.kept);
        zd::Fnc_FileUnLock(other, 0, err);
        zd::Fnc_FileCloseNo(other, err);
    }
    EXPECT_TRUE(kanriHeldAtStartText(file).contains(file + u"」"_qs));
    // Held open but not locked: the defaults are written at once.
    ostest::writeFile(file, QByteArray());
    int16_t other = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(file, other, zd::kRangeUpper, 3, 4, kRec, err));
    EXPECT_TRUE(Fnc_KanriWrite({}));
    EXPECT_EQ(kanri().size(), 24 * kRec);
    zd::Fnc_FileCloseNo(other, err);
}

// A file that holds records is neither written nor locked: a record another
// program holds (an import's slip) does not stand in the start's way.
TEST_F(KanriStartupTest, AFileThatHoldsRecordsIsNotLockedForTheStart) {
    ASSERT_TRUE(Fnc_KanriWrite({}));
    const QByteArray before = kanri();
    int16_t other = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(path("Data/KANRI.KMB"), other, zd::kRangeUpper, 3, 4, kRec, err));
    ASSERT_TRUE(zd::Fnc_FileLock(other, 4, err));
    plat::testing::ScriptedClock clock;
    const int waits = zd::lockWaitsRunOut();
    QStringList shown;
    EXPECT_TRUE(Fnc_KanriWrite([&](const QString& t) { shown << t; }));
    EXPECT_EQ(zd::lockWaitsRunOut(), waits) << "no wait at all";
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(kanri(), before);
    zd::Fnc_FileUnLock(other, 4, err);
    zd::Fnc_FileCloseNo(other, err);
}

TEST_F(KanriStartupTest, AFolderThatCannotBeMadeIsSaid) {
    ostest::writeFile(path("Data"), "a file in the way");
    QStringList shown;
    EXPECT_FALSE(Fnc_KanriWrite([&](const QString& t) { shown << t; }));
    EXPECT_EQ(shown, QStringList{kMsgFolderNotCreated});
}

}  // namespace
