// The postal-code dictionary over a small hand-made copy of its four files,
// in the shapes the package uses: a city code alone, a town name alone, and
// lists of both in zip5 and zip7.
#include "platform/zipcode.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void write(const QString& path, const char* utf8) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(utf8);
}

class ZipcodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        write(dir.filePath("pref.json"), R"({"pref":{"13":["東京都","ﾄｳｷｮｳﾄ"],"20":["長野県","ﾅｶﾞﾉｹﾝ"],"01":["北海道","ﾎｯｶｲﾄﾞｳ"]}})");
        write(dir.filePath("city.json"),
              R"({"city":{"13101":["千代田区","ﾁﾖﾀﾞｸ"],"13362":["大島町","ｵｵｼﾏﾏﾁ"],)"
              R"("20485":["北安曇郡白馬村","ﾊｸﾊﾞﾑﾗ"],"01101":["札幌市中央区","ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"]}})");
        write(dir.filePath("zip5.json"),
              R"({"zip5":{"10000":13101,"10003":13101,"10006":[13101,"霞が関霞が関ビル"],"39993":20485,"06000":1101}})");
        write(dir.filePath("zip7.json"),
              R"({"zip7":{"1000000":"","1000001":"千代田","1000301":[13362,""],)"
              R"("3999301":"北城","0600042":["大通西","大通東"]}})");
        plat::zipcode::setDictionaryFolder(dir.path());
    }
    void TearDown() override { plat::zipcode::setDictionaryFolder(QString()); }
    QTemporaryDir dir;
};

TEST_F(ZipcodeTest, AddressesOfAPostalCode) {
    const struct {
        const char* code;
        QStringList expected;
    } cases[] = {
        {"1000001", {"東京都千代田区千代田"}},
        {" 100-0001 ", {"東京都千代田区千代田"}},
        {"1000000", {"東京都千代田区"}},                 // the city alone
        {"1000301", {"東京都大島町"}},                   // zip7 names its own city
        {"3999301", {"長野県北安曇郡白馬村北城"}},
        {"0600042", {"北海道札幌市中央区大通西", "北海道札幌市中央区大通東"}},  // city code 1101 is 01101
        {"1000699", {"東京都千代田区霞が関霞が関ビル"}},  // a town of the five digits
        {"1000099", {}},                                 // city known, no such code
        {"9999999", {}},
        {"100000", {}},
        {"10000011", {}},
        {"１０００００１", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        QStringList out{"left over"};
        EXPECT_TRUE(plat::zipcode::addresses(QString::fromUtf8(c.code), out)) << c.code;
        EXPECT_EQ(out, c.expected) << c.code;
    }
}

TEST_F(ZipcodeTest, MissingOrBrokenDictionaryFails) {
    QStringList out;
    plat::zipcode::setDictionaryFolder(dir.filePath("nowhere"));
    EXPECT_FALSE(plat::zipcode::addresses("1000001", out));
    EXPECT_TRUE(out.isEmpty());
    write(dir.filePath("zip7.json"), "{\"zip7\":{\"1000001\":");
    plat::zipcode::setDictionaryFolder(dir.path());
    EXPECT_FALSE(plat::zipcode::addresses("1000001", out));
    // Not a postal code: nothing is read and nothing is wrong.
    EXPECT_TRUE(plat::zipcode::addresses("abc", out));
}

}  // namespace
