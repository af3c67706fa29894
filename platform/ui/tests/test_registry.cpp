// The registry values read from the suite's settings file.
#include "platform/Mdl_Registry.h"

#include "platform/text.h"
#include "printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Each test gets a fresh temporary folder with its own registry.ini. The path set in SetUp is
// shared by the whole process, which is why TearDown has to undo it.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // These bracket the length limit that ValuesByKind checks: 255 bytes are read, 256 are
        // refused. The 128 kana take two bytes each in code page 932, so WideTooLong fails
        // although it has fewer characters than Fits: the limit counts encoded bytes.
        const QString a255(255, QLatin1Char('a')), a256(256, QLatin1Char('a'));
        const QString wide128(128, QChar(0x3042));  // 256 bytes
        const QString text = QStringLiteral(
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"
            "PATH=C:\\Program Files\\Common Files\\MSINFO32.EXE\r\n"
            "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\LBP 1\\DSDriver]\r\n"
            "PrintBinNames=multi:自動選択\\0トレイ1\\0\\0\r\n"
            "Two=multi:A\\0B\\0\\0\r\n"
            "Empty=multi:\r\n"
            "[HKEY_CURRENT_USER\\Software\\Zidide]\r\n"
            "Count=dword:0000000a\r\n"
            "Minus=dword:ffffffff\r\n"
            "BadNumber=dword:12x\r\n"
            "Bytes=hex:01,02,ff\r\n"
            "Spaces=\"  padded  \"\r\n"
            "Fits=%1\r\n"
            "TooLong=%2\r\n"
            "WideTooLong=%3\r\n").arg(a255, a256, wide128);
        file = dir.filePath(QStringLiteral("registry.ini"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(plat::cp932::encode(text));
        f.close();
        plat::registry::setStoreFile(file);
    }
    // Drops the test's path before the folder goes with the fixture, so that RegistryStore finds
    // the default path again.
    void TearDown() override { plat::registry::setStoreFile(QString()); }
    QTemporaryDir dir;
    QString file;
};

const QString kMsinfo = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kBins =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\LBP 1\\DSDriver");
const QString kUser = QStringLiteral("HKEY_CURRENT_USER\\Software\\Zidide");

TEST_F(Registry, ValuesByKind) {
    const struct {
        QString path, name;
        int16_t kind;
        bool ok;
    } cases[] = {
        {kMsinfo, "PATH", REG_SZ, true},
        {"hkey_local_machine\\software\\microsoft\\shared tools\\msinfo", "path", REG_SZ, true},
        {"HKEY_NOWHERE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", REG_SZ, false},
        {"HKEY_LOCAL_MACHINE", "PATH", REG_SZ, false},
        {kMsinfo + "\\Missing", "PATH", REG_SZ, false},
        {kMsinfo, "NoSuchValue", REG_SZ, false},
        {kUser, "Count", REG_SZ, false},      // a number is no text
        {kMsinfo, "PATH", REG_DWORD, false},  // nor a text a number
        {kUser, "Count", 2, false},           // no such kind
        {kUser, "BadNumber", REG_DWORD, false},
        {kUser, "Fits", REG_SZ, true},
        {kUser, "TooLong", REG_SZ, false},
        {kUser, "WideTooLong", REG_SZ, false},
    };
    // The preset text shows that a failed lookup leaves the result alone.
    for (const auto& c : cases) {
        RegValue v;
        v.text = QStringLiteral("before");
        int32_t count = -1;
        EXPECT_EQ(Fnc_GetRegValue(c.path, c.name, c.kind, count, v), c.ok)
            << c.path.toStdString() << " " << c.name.toStdString();
        if (!c.ok) {
            EXPECT_EQ(v.text, QStringLiteral("before"));
        }
    }
    // One result and one count serve all the reads below, and their order matters, since later
    // checks look at what earlier reads left: count is still -1 after two numbers, and v.number
    // still holds Minus after the bytes are read.
    RegValue v;
    int32_t count = -1;
    ASSERT_TRUE(Fnc_GetRegValue(kMsinfo, QStringLiteral("PATH"), REG_SZ, count, v));
    EXPECT_EQ(v.text, QStringLiteral("C:\\Program Files\\Common Files\\MSINFO32.EXE"));
    ASSERT_TRUE(Fnc_GetRegValue(kUser, QStringLiteral("Spaces"), REG_SZ, count, v));
    EXPECT_EQ(v.text, QStringLiteral("padded  "));  // trimmed before the NUL is cut
    ASSERT_TRUE(Fnc_GetRegValue(kUser, QStringLiteral("Count"), REG_DWORD, count, v));
    EXPECT_EQ(v.number, 10);
    // All 32 bits set read as a signed number, so ffffffff gives -1.
    ASSERT_TRUE(Fnc_GetRegValue(kUser, QStringLiteral("Minus"), REG_DWORD, count, v));
    EXPECT_EQ(v.number, -1);
    EXPECT_EQ(count, -1);  // only bytes give a count
    ASSERT_TRUE(Fnc_GetRegValue(kUser, QStringLiteral("Bytes"), REG_BINARY, count, v));
    EXPECT_EQ(v.bytes, QByteArray("\x01\x02\xff", 3));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(v.number, -1);  // each kind keeps its own result
}

TEST_F(Registry, ListsOfTexts) {
    // Starts filled to show that the list is replaced, not appended to. In the file \0 ends each
    // text and one more ends the list, so A\0B\0\0 gives two entries with bounds 0 and 1, the
    // upper one being the last index.
    QStringList list{QStringLiteral("old")};
    int32_t lower = -1, upper = -1;
    ASSERT_TRUE(Fnc_GetRegMultiString(kBins, QStringLiteral("Two"), list, lower, upper));
    EXPECT_EQ(list, QStringList({"A", "B"}));
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 1);
    ASSERT_TRUE(Fnc_GetRegMultiString(kBins, QStringLiteral("printbinnames"), list, lower, upper));
    EXPECT_EQ(list, QStringList({"自動選択", "トレイ1"}));
    // Unlike Fnc_GetRegValue, a failure here clears the result; a value that holds no text counts
    // as a failure too.
    EXPECT_FALSE(Fnc_GetRegMultiString(kBins, QStringLiteral("Empty"), list, lower, upper));
    EXPECT_TRUE(list.isEmpty());
    // Filled again because the list is already empty, and the next check would otherwise prove
    // nothing.
    list << QStringLiteral("old");
    EXPECT_FALSE(Fnc_GetRegMultiString(kBins, QStringLiteral("Missing"), list, lower, upper));
    EXPECT_TRUE(list.isEmpty());
}

TEST(RegistryStore, UnderTheUsersConfigFolder) {
    EXPECT_TRUE(plat::registry::storeFile().endsWith(QStringLiteral("/zidide/registry.ini")));
    RegValue v;
    int32_t n = 0;
    // Without a store file the lookup fails, even for a key and name that ValuesByKind finds.
    plat::registry::setStoreFile(QStringLiteral("/nonexistent/registry.ini"));
    EXPECT_FALSE(Fnc_GetRegValue(kMsinfo, QStringLiteral("PATH"), REG_SZ, n, v));
    plat::registry::setStoreFile(QString());
}

}  // namespace
