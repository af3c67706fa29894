// The paper and bin numbers against Qt's own Windows numbering, the suite's
// paper forms, and the face names of the settings against the installed fonts.
#include "platform/print/fonts.h"
#include "platform/print/forms.h"
#include "platform/print/papers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat::print;

namespace {

TEST(PaperTable, NumbersAreTheWindowsNumbersOfTheirSizes) {
    for (const PaperKind& k : paperTable()) {
        EXPECT_EQ(QPageSize(k.id).windowsId(), k.number) << k.name;
        EXPECT_EQ(paperNumberOf(QPageSize(k.id)), k.number);
    }
    EXPECT_EQ(paperName(9), "A4");
    EXPECT_FALSE(pageSizeOf(2).has_value());  // a number the table leaves out
    ASSERT_NE(binOf(15), nullptr);
    EXPECT_EQ(binOf(15)->source, QPrinter::FormSource);
    EXPECT_EQ(binOfSource(QPrinter::Manual)->number, 4);
    EXPECT_EQ(binOf(12), nullptr);
}

TEST(PaperForms, AddedFormsTakeTheNextNumberAndCannotBeAddedTwice) {
    QTemporaryDir dir;
    setSettingsFile(dir.filePath("sub/printers.ini"));
    EXPECT_FALSE(formOfNumber(256).has_value());
    ASSERT_TRUE(addForm({0, "ターンアラウンド1-2型", 279400, 127000, 0, 0, 279400, 127000}));
    ASSERT_TRUE(addForm({0, "連続紙", 381000, 279400, 0, 0, 381000, 279400}));
    EXPECT_FALSE(addForm({0, "連続紙", 1, 1, 0, 0, 1, 1}));
    EXPECT_FALSE(addForm({0, "A4", 1, 1, 0, 0, 1, 1}));         // a built-in name
    EXPECT_FALSE(addForm({0, "bad[name]", 1, 1, 0, 0, 1, 1}));
    const QList<Form> all = forms();
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(all[0], (Form{0, "ターンアラウンド1-2型", 279400, 127000, 0, 0, 279400, 127000, 256}));
    EXPECT_EQ(all[1].number, 257);
    EXPECT_EQ(findForm("A4")->flags, 1);
    EXPECT_EQ(findForm("A4")->width, 210000);
    EXPECT_NEAR(pageSizeOf(257)->size(QPageSize::Inch).width(), 15.0, 1e-6);

    // A size is named by the paper of the table or the form it is, upright or turned.
    EXPECT_EQ(paperNameOfSize({11, 5}), "ターンアラウンド1-2型");
    EXPECT_EQ(paperNameOfSize({11.69, 8.27}), "A4");
    EXPECT_EQ(paperNameOfSize({8.5, 11}), "レター");
    EXPECT_EQ(paperNameOfSize({10.5, 5}), "");
    setSettingsFile(QString());
}

TEST(Fonts, WindowsFacesMapToTheIpaFonts) {
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"ＭＳ 明朝", "IPAMincho"},   {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},
        {"ｺﾞｼｯｸ", "IPAGothic"},      {"明朝", "IPAMincho"},        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"}, {"IPAGothic", "IPAGothic"},
    };
    for (const auto& c : cases) {
        const FontChoice f = installedFamily(QString::fromUtf8(c.face));
        EXPECT_EQ(f.family, c.family) << c.face;
        EXPECT_FALSE(f.substituted) << c.face;
    }
    const FontChoice missing = installedFamily("ＨＧ創英角ﾎﾟｯﾌﾟ体");
    EXPECT_TRUE(missing.substituted);
    EXPECT_EQ(missing.family, fallbackFamily());
}

}  // namespace
