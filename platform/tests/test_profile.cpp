/*
 * Checks reading and writing of INI files by section and key, down to the exact bytes left on
 * disk. Tests of the fixture class start with a fresh copy of windows.ini in a temporary folder of
 * their own, so they may change it freely. Reads are compared as decoded strings; writes are
 * compared with the fixture's bytes after one known edit, so a change to any other line shows up
 * as well. The last test forks a second process that writes to the same file at the same time.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace plat;

namespace {

// windows.ini: CP932, CRLF, as a Windows program and a user's editor left it:
//   stray=before any section
//   ; 取込プログラムの設定
//   [FILE]
//   FOLDER=C:\ZIDIDE\DATA
//    Name  =  "  quoted value  "
//   Single='abc'
//   Mixed="abc'
//   Empty=
//   (blank)
//   [レイアウト情報]
//   設定フォルダ = D:\LAYOUT\表示ソ   (trail bytes 0x5C, trailing blanks)
//   count<TAB>=5
//   odd line without equals
//   (blank) (blank)
//   [ゾーン]          (trail bytes 0x5D and 0x5B inside the name)
//   Key=z
//   [Other]
//   Key=x
QByteArray fixture() {
    // FIXTURE_DIR has to be a string literal, since it is joined to the file name at compile time.
    QFile f(QStringLiteral(FIXTURE_DIR "/windows.ini"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QString u16(const char16_t* s) { return QString::fromUtf16(s); }

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A marker rather than an empty array, so a file that cannot be opened is not mistaken for an
    // empty one.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

// The ASSERT leaves only this helper when the open fails; the calling test records the failure and
// carries on. Truncating matters because tests write shorter contents over the fixture.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The fixture with one line (given without its line end) replaced.
QByteArray withLine(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    // The line end is part of the search, so the text must reach to the end of its line, but it is
    // not part of what is replaced. A replacement may therefore add lines: "Empty=" replaced by
    // "Empty=\r\nNew=1" keeps the old CRLF after New=1.
    const qsizetype at = bytes.indexOf(from + "\r\n");
    EXPECT_GE(at, 0) << from.toStdString();
    return bytes.replace(at, from.size(), to);
}

const char16_t* const kLayout = u"\u30EC\u30A4\u30A2\u30A6\u30C8\u60C5\u5831";  // レイアウト情報
const char16_t* const kFolderKey = u"\u8A2D\u5B9A\u30D5\u30A9\u30EB\u30C0";     // 設定フォルダ
const char16_t* const kZone = u"\u30BE\u30FC\u30F3";                            // ゾーン

// Lines of the fixture and written lines, in code page 932 bytes.
const QByteArray kFolderLine("\x90\xDD\x92\xE8\x83t\x83H\x83\x8B\x83_ = D:\\LAYOUT\\\x95\x5C\x8E\xA6\x83\x5C  ");
// The second byte of a character can be plain ASCII: 0x87 followed by '@' (0x40) is one character.
// It may be typed as a letter or sign only when it is no hex digit, since a \x escape takes in
// every hex digit that follows. The blanks around the equals sign and at the line's end in
// kFolderLine are gone here.
const QByteArray kFolderWritten("\x90\xDD\x92\xE8\x83t\x83H\x83\x8B\x83_=\xFB\xFC\x87@");  // 設定フォルダ=髙①
const QByteArray kNewSection("[\x90V\x8BK]\r\n\x83L\x81[=\x92l\r\n");                           // [新規] キー=値
// The bytes between the outer brackets contain both ']' and '[' as second bytes of characters. A
// search for the first ']' byte would end the name after a single byte, so the name has to be
// taken character by character.
const QByteArray kZoneSection("[\x83]\x81[\x83\x93]\r\nKey=z\r\n");                               // [ゾーン] Key=z

// SetUp writes the fixture anew for each test; path names that copy, never the shared original.
class Profile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("ZidideV5.INI"));
        writeBytes(path, fixture());
    }
};

}  // namespace

TEST_F(Profile, ReadsAsWindowsDoes) {
    struct Case {
        const char* what;
        QString section, key, def, expected;
    };
    // Where a key should be found, the default is chosen to differ from the expected value, so a
    // failed lookup cannot pass. For "Empty" the default is "dflt" and the answer must still be
    // the empty string.
    const std::vector<Case> cases = {
        {"plain", "FILE", "FOLDER", "", "C:\\ZIDIDE\\DATA"},
        {"section and key without regard to case", "file", "folder", "", "C:\\ZIDIDE\\DATA"},
        {"blanks around the key and value, double quotes removed", "FILE", "Name", "", "  quoted value  "},
        {"single quotes removed", "FILE", "single", "", "abc"},
        {"unmatched quotes kept", "FILE", "Mixed", "", "\"abc'"},
        {"empty value is not the default", "FILE", "Empty", "dflt", ""},
        {"Japanese section and key", u16(kLayout), u16(kFolderKey), "",
         u16(u"D:\\LAYOUT\\\u8868\u793A\u30BD")},
        {"tab before the equals sign", u16(kLayout), "COUNT", "", "5"},
        {"trail bytes like brackets in a section name", u16(kZone), "key", "", "z"},
        {"keys of one section only", "Other", "Key", "", "x"},
        {"line before the first section", "FILE", "stray", "d", "d"},
        {"line without equals sign is no key", u16(kLayout), "odd line without equals", "d", "d"},
        {"missing key: default, trailing blanks trimmed", "FILE", "missing", "  def  ", "  def"},
        {"missing section", "Nope", "FOLDER", "x", "x"},
        {"blank key", "FILE", "", "d", "d"},
    };
    // The same file with LF line ends reads the same.
    const QString lfPath = dir.filePath(QStringLiteral("lf.ini"));
    writeBytes(lfPath, fixture().replace("\r\n", "\n"));
    for (const QString& file : {path, lfPath}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + file.toStdString());
            // Starts as false in every round, so the call itself has to set it. A missing key or
            // section is also a success: ok tells whether the file could be read, not whether the
            // key was there.
            bool ok = false;
            EXPECT_EQ(profile::readString(file, c.section, c.key, c.def, &ok), c.expected);
            EXPECT_TRUE(ok);
        }
    }
}

TEST_F(Profile, MissingOrUnreadableFile) {
    bool ok = false;
    EXPECT_EQ(profile::readString(dir.filePath("none.ini"), "FILE", "FOLDER", "def ", &ok), "def");
    EXPECT_TRUE(ok);
    // A folder in place of the file cannot be read.
    EXPECT_EQ(profile::readString(dir.path(), "FILE", "FOLDER", "def", &ok), "def");
    // ok was left true by the missing file above, so this also proves that a failing read clears
    // it. The default is returned in both cases.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(profile::readSection(dir.filePath("none.ini"), "FILE").isEmpty());
    EXPECT_TRUE(profile::sectionNames(dir.filePath("none.ini")).isEmpty());
}

// Each write changes exactly the bytes it must; every other line stays.
TEST_F(Profile, WriteChangesOnlyItsLine) {
    const QByteArray base = fixture();
    struct Case {
        const char* what;
        QString section, key;
        // nullopt asks for the key's line to be deleted.
        std::optional<QString> value;
        QByteArray expected;
    };
    // The stored spelling wins over the caller's: writing "folder" in "file" gives FOLDER=E:\NEW
    // under [FILE]. A rewritten line loses the blanks around its key, while those of the value are
    // kept unquoted, as in "Name= v ".
    const std::vector<Case> cases = {
        {"replace in place, stored key spelling kept", "file", "folder", QString("E:\\NEW"),
         withLine(base, "FOLDER=C:\\ZIDIDE\\DATA", "FOLDER=E:\\NEW")},
        {"replace an oddly spaced line", "FILE", "NAME", QString(" v "),
         withLine(base, " Name  =  \"  quoted value  \"  ", "Name= v ")},
        {"Japanese value into a Japanese key", u16(kLayout), u16(kFolderKey), u16(u"\u9AD9\u2460"),
         withLine(base, kFolderLine, kFolderWritten)},
        {"new key after the last key line, before the blank line", "FILE", "New", QString("1"),
         withLine(base, "Empty=", "Empty=\r\nNew=1")},
        {"new key after the last key, odd line and blanks stay below", u16(kLayout), "k", QString("2"),
         withLine(base, "count\t=5", "count\t=5\r\nk=2")},
        {"new section at the end", u16(u"\u65B0\u898F"), u16(u"\u30AD\u30FC"), u16(u"\u5024"),
         base + kNewSection},
        {"delete a key", "FILE", "Single", std::nullopt, QByteArray(base).replace("Single='abc'\r\n", "")},
        {"delete a missing key changes nothing", "FILE", "none", std::nullopt, base},
        {"same value changes nothing", "Other", "Key", QString("x"), base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, base);
        EXPECT_TRUE(profile::writeString(path, c.section, c.key, c.value));
        // Compared as hex text, so a failure prints readable bytes instead of code page 932 data.
        EXPECT_EQ(readBytes(path).toHex(' ').toStdString(), c.expected.toHex(' ').toStdString());
    }
}

TEST_F(Profile, FirstWriteCreatesTheFile) {
    const QString file = dir.filePath("new.ini");
    EXPECT_TRUE(profile::writeString(file, "FILE", "FOLDER", QString("/data")));
    EXPECT_EQ(readBytes(file), QByteArray("[FILE]\r\nFOLDER=/data\r\n"));
    EXPECT_TRUE(profile::writeString(file, "FILE", "CLEATE", QString("1")));
    EXPECT_EQ(readBytes(file), QByteArray("[FILE]\r\nFOLDER=/data\r\nCLEATE=1\r\n"));

    // A delete on a missing file creates nothing; a missing folder is a failure.
    const QString none = dir.filePath("none.ini");
    EXPECT_TRUE(profile::writeString(none, "FILE", "FOLDER", std::nullopt));
    EXPECT_FALSE(QFile::exists(none));
    // Only the file is created on a first write, not the folders above it.
    EXPECT_FALSE(profile::writeString(dir.filePath("no/such.ini"), "A", "B", QString("C")));
    EXPECT_FALSE(QFile::exists(dir.filePath("no")));
}

TEST_F(Profile, LfFilesAndAMissingLastLineEnd) {
    // An LF file: the written line gets CRLF, the others keep LF.
    writeBytes(path, "[A]\nk=1\nj=2\n");
    EXPECT_TRUE(profile::writeString(path, "A", "k", QString("9")));
    EXPECT_EQ(readBytes(path), QByteArray("[A]\nk=9\r\nj=2\n"));

    // A last line without a line end gets one before anything follows it.
    writeBytes(path, "[A]\r\nk=1");
    EXPECT_TRUE(profile::writeString(path, "A", "j", QString("2")));
    EXPECT_EQ(readBytes(path), QByteArray("[A]\r\nk=1\r\nj=2\r\n"));
    writeBytes(path, "[A]\r\nk=1");
    EXPECT_TRUE(profile::writeString(path, "B", "j", QString("2")));
    EXPECT_EQ(readBytes(path), QByteArray("[A]\r\nk=1\r\n[B]\r\nj=2\r\n"));
    writeBytes(path, "[A]");
    // The section is found without regard to case and its header keeps the spelling [A]. The
    // header is also the last line here, so it needs its CRLF before the key can follow.
    EXPECT_TRUE(profile::writeString(path, "a", "j", QString("2")));
    EXPECT_EQ(readBytes(path), QByteArray("[A]\r\nj=2\r\n"));
}

TEST_F(Profile, BadInputIsRefusedAndChangesNothing) {
    const QByteArray base = fixture();
    EXPECT_FALSE(profile::writeString(path, "FILE", "  ", QString("x")));
    EXPECT_FALSE(profile::writeString(path, "FILE", "a=b", QString("x")));
    // Written as given, this value would end its line and start a new section header. An equals
    // sign in a key or a ']' in a section name would likewise be read back as something else.
    EXPECT_FALSE(profile::writeString(path, "FILE", "FOLDER", QString("x\r\n[EVIL]")));
    EXPECT_FALSE(profile::writeString(path, " ", "FOLDER", QString("x")));
    EXPECT_FALSE(profile::writeString(path, "A]B", "FOLDER", QString("x")));
    // One bad line refuses the whole list: a=1 must not be written either, which the byte
    // comparison at the end proves.
    EXPECT_FALSE(profile::writeSection(path, "FILE", {"a=1", "b=2\nc=3"}));
    EXPECT_FALSE(profile::writeString("", "FILE", "FOLDER", QString("x")));
    EXPECT_EQ(readBytes(path), base);
}

TEST_F(Profile, ReadOnlyFileIsNotWritten) {
    const QByteArray base = fixture();
    // Renaming a new file over this one would need write access to the folder only, so the refusal
    // has to come from the file's own mode.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_FALSE(profile::writeString(path, "FILE", "FOLDER", QString("x")));
    EXPECT_FALSE(profile::writeSection(path, "FILE", {}));
    EXPECT_EQ(readBytes(path), base);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(Profile, WriteThroughASymbolicLinkKeepsTheLink) {
    const QString link = dir.filePath("link.ini");
    ASSERT_EQ(symlink(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_TRUE(profile::writeString(link, "Other", "Key", QString("y")));
    // A file renamed over the link's name would have replaced the link, and the target would then
    // be empty.
    EXPECT_EQ(QFile::symLinkTarget(link), path);
    EXPECT_EQ(profile::readString(path, "Other", "Key"), "y");
}

TEST_F(Profile, Sections) {
    EXPECT_EQ(profile::sectionNames(path), QStringList({"FILE", u16(kLayout), u16(kZone), "Other"}));
    // Lines come back trimmed at both ends but otherwise raw: blanks around the equals sign and
    // quotes stay, unlike in readString. The blank line is left out.
    EXPECT_EQ(profile::readSection(path, "file"),
              QStringList({"FOLDER=C:\\ZIDIDE\\DATA", "Name  =  \"  quoted value  \"", "Single='abc'",
                           "Mixed=\"abc'", "Empty="}));
    EXPECT_TRUE(profile::readSection(path, "Nope").isEmpty());

    const QByteArray base = fixture();
    // Key lines give way to the new lines; the odd line and the blanks stay.
    EXPECT_TRUE(profile::writeSection(path, u16(kLayout), {"a=1", "b=2"}));
    EXPECT_EQ(readBytes(path),
              QByteArray(base).replace(
                  kFolderLine + "\r\ncount\t=5\r\n",
                  "a=1\r\nb=2\r\n"));
    // Writing no lines to a section that does not exist still creates its header.
    EXPECT_TRUE(profile::writeSection(path, "Empty", {}));
    EXPECT_TRUE(readBytes(path).endsWith("Key=x\r\n[Empty]\r\n"));
    EXPECT_TRUE(profile::readSection(path, "Empty").isEmpty());

    writeBytes(path, base);
    EXPECT_TRUE(profile::deleteSection(path, u16(kZone)));
    const QByteArray expected = QByteArray(base).replace(kZoneSection, "");
    EXPECT_EQ(readBytes(path), expected);
    // Deleting a section that is not there counts as success and leaves the bytes alone.
    EXPECT_TRUE(profile::deleteSection(path, "Nope"));
    EXPECT_EQ(readBytes(path), expected);
}

// Two processes write at once; no writer loses another's keys.
TEST_F(Profile, TwoWritingProcessesKeepEachOthersKeys) {
    constexpr int kKeys = 60;
    // Works as a starting gate: each writer blocks until it has read one byte, so neither begins
    // before the other process exists.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    auto writeKeys = [&](const char* who) {
        char c;
        if (read(go[0], &c, 1) != 1) return false;
        bool all = true;
        // The write stands to the left of && so that it still runs after an earlier one has
        // failed.
        for (int i = 0; i < kKeys; ++i)
            all = profile::writeString(path, "RACE", QString("%1%2").arg(who).arg(i), QString::number(i)) && all;
        return all;
    };
    if (child == 0) {
        // With its own write end closed, the child reads end of file instead of waiting forever
        // should the parent go away before sending.
        close(go[1]);
        // _exit skips destructors and the rest of the test run. A normal return would let the
        // child remove the temporary folder the parent still uses.
        _exit(writeKeys("child") ? 0 : 1);
    }
    // Both start together: one byte for the child and one for us.
    ASSERT_EQ(write(go[1], "xx", 2), 2);
    const bool parentOk = writeKeys("parent");
    int status = 0;
    // The child must have ended before the file is examined, or its last keys could still be
    // missing.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(go[0]);
    close(go[1]);
    EXPECT_TRUE(parentOk);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const QStringList lines = profile::readSection(path, "RACE");
    // 2 * 60 = 120 lines: a lost key would lower the count and a doubled one raise it. The loop
    // then checks each value.
    EXPECT_EQ(lines.size(), 2 * kKeys);
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(profile::readString(path, "RACE", QString("child%1").arg(i)), QString::number(i));
        EXPECT_EQ(profile::readString(path, "RACE", QString("parent%1").arg(i)), QString::number(i));
    }
    // The rest of the file came through all those writes untouched.
    EXPECT_TRUE(readBytes(path).startsWith(fixture()));
    // No temporary file was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
