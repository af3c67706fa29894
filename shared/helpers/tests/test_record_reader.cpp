// How the record reader takes another system's text by its bytes: after the
// UTF-8 mark as UTF-8 only where what follows is UTF-8 (but for a few
// bytes), else as code page 932 without the mark; without the mark as code
// page 932, watched for being UTF-8; a file looked at whole past its first
// chunk; what a record with characters the code page lacks held; the mark
// before fixed-length records.
#include "helpers/RecordReader.h"

#include "platform/files.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using zd::RecordReader;

const QByteArray kBom("\xEF\xBB\xBF");
QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }
QByteArray utf8(const QString& s) { return s.toUtf8(); }

// Every record of the reader, to the end.
QList<QByteArray> records(RecordReader& r) {
    QList<QByteArray> out;
    for (;;) {
        QByteArray rec;
        bool end = false;
        if (!r.record(rec, end) || end) return out;
        out << rec;
    }
}

TEST(RecordReader, TheBytesDecideHowATextIsRead) {
    enum Taken { Cp932, Utf8, MarkNotUtf8, LooksUtf8 };
    const struct {
        const char* what;
        QByteArray file;
        Taken taken;
        QList<QByteArray> records;  // in code page 932
    } cases[] = {
        {"the mark before code page 932 text: the text whole, the mark left out",
         kBom + sjis(u"ﾐｶﾝ,蜜柑,ミカン\r\nりんご,1\r\n"_qs), MarkNotUtf8,
         {sjis(u"ﾐｶﾝ,蜜柑,ミカン"_qs), sjis(u"りんご,1"_qs)}},
        {"the mark before UTF-8", kBom + utf8(u"ﾐｶﾝ,蜜柑\r\n"_qs), Utf8, {sjis(u"ﾐｶﾝ,蜜柑"_qs)}},
        {"the mark before UTF-8 with a byte that is none among many characters",
         kBom + utf8(u"みかん,りんご,"_qs) + "\xE9" + utf8(u"ぶどう\r\n"_qs), Utf8,
         {sjis(u"みかん,りんご,・ぶどう"_qs)}},
        {"the mark before ASCII alone", kBom + "a,1\r\n", Utf8, {"a,1"}},
        {"UTF-8 without the mark: read as code page 932, said to look UTF-8", utf8(u"蜜柑,1\r\n"_qs), LooksUtf8,
         {utf8(u"蜜柑,1"_qs)}},
        {"code page 932 without the mark", sjis(u"蜜柑,1\r\nﾐｶﾝ\r\n"_qs), Cp932, {sjis(u"蜜柑,1"_qs), sjis(u"ﾐｶﾝ"_qs)}},
        {"ASCII without the mark looks like nothing", "a,1\r\n", Cp932, {"a,1"}},
        {"the mark alone", kBom, Utf8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordReader r;
        r.begin(c.file, true, true);
        EXPECT_EQ(records(r), c.records);
        EXPECT_EQ(r.utf8(), c.taken == Utf8);
        EXPECT_EQ(r.markNotUtf8(), c.taken == MarkNotUtf8);
        EXPECT_EQ(r.looksUtf8(), c.taken == LooksUtf8);
    }
}

// Counted characters and bytes that are none, a sequence cut at a piece's
// end kept for the next piece; the rule that takes a text after the mark.
TEST(RecordReader, Utf8IsCountedAsItIs) {
    const struct {
        QByteArray bytes;
        bool more;
        int64_t characters, bad;
        qsizetype left;
    } cases[] = {
        {utf8(u"aé漢𠮷"_qs), false, 3, 0, 0},
        {"\xC0\xAF", false, 0, 2, 0},              // an overlong slash
        {"\xED\xA0\x80", false, 0, 3, 0},          // a surrogate
        {"\xF4\x90\x80\x80", false, 0, 4, 0},      // past U+10FFFF
        {"\xE0\x80\xAF", false, 0, 3, 0},          // an overlong slash of three bytes
        {"\xF0\x80\x80\xAF", false, 0, 4, 0},      // and of four
        {"\xF5\x80\x80\x80", false, 0, 4, 0},      // a lead byte of no character
        {"\xE6\xBC\x41", false, 0, 2, 0},          // a third byte that is none
        {"\xE0\xA0\x80\xED\x9F\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", false, 4, 0, 0},  // the first and last of each range
        {"a\xE6\xBC", true, 0, 0, 2},              // cut, more to come
        {"a\xE6\xBC", false, 0, 2, 0},             // cut at the end
        {sjis(u"蜜柑"_qs), false, 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        zd::Utf8Count count;
        EXPECT_EQ(zd::countUtf8(c.bytes.constData(), c.bytes.size(), count, c.more), c.left);
        EXPECT_EQ(count.characters, c.characters);
        EXPECT_EQ(count.badBytes, c.bad);
    }
    EXPECT_TRUE(zd::takenAsUtf8({4, 1}));
    EXPECT_FALSE(zd::takenAsUtf8({3, 1}));
    EXPECT_TRUE(zd::takenAsUtf8({0, 0}));
}

// A record of a UTF-8 file with a character the code page lacks and a byte
// that is none: the text the file holds, and where each "・" stands.
TEST(RecordReader, WhatARecordWithCharactersTheCodePageLacksHeld) {
    RecordReader r;
    r.begin(kBom + utf8(u"Café,鷗,✓"_qs) + "\xFF" + utf8(u"漢字\r\nok\r\n"_qs) + utf8(u"漢字漢字漢字"_qs), true, true);
    QByteArray rec;
    bool end = false;
    ASSERT_TRUE(r.record(rec, end));
    ASSERT_TRUE(r.utf8());
    EXPECT_EQ(rec, sjis(u"Caf・,・,・・漢字"_qs));
    EXPECT_EQ(r.lacking(), 4);
    EXPECT_EQ(r.original(), u"Café,鷗,✓<FF>漢字"_qs);
    EXPECT_EQ(r.lackingAt(), (QList<qsizetype>{3, 6, 9, 11}));
    ASSERT_TRUE(r.record(rec, end));
    EXPECT_EQ(rec, "ok");
    EXPECT_EQ(r.lacking(), 0);
    EXPECT_TRUE(r.original().isEmpty());
    EXPECT_TRUE(r.lackingAt().isEmpty());
}

class RecordReaderFile : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    int16_t no = 0;
    void TearDown() override {
        if (no != 0) plat::files::close(no);
    }
    bool open(const QByteArray& bytes) {
        const QString p = tmp.filePath("f.dat");
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return false;
        f.close();
        no = plat::files::freeFile(false);
        return plat::files::open(p, no, plat::files::Mode::Binary, plat::files::kAccessRead, plat::files::kShareAll) == 0;
    }
};

// A file is looked at whole before its first record: a character across
// the end of a chunk is one character, and code page 932 past the first
// megabyte after UTF-8 is no UTF-8.
TEST_F(RecordReaderFile, AFileAfterTheMarkIsLookedAtWhole) {
    QByteArray ascii = kBom + QByteArray((1 << 20) - 1, 'a');  // the chunk after the mark ends inside 漢
    ascii += utf8(u"漢\r\n"_qs);
    const QByteArray line = utf8(u"あいうえお,1\r\n"_qs);
    QByteArray kana = kBom;
    while (kana.size() < (1 << 20) + 1) kana += line;
    const struct {
        const char* what;
        QByteArray file;
        bool utf8;
    } cases[] = {
        {"ASCII, then one character across the chunk's end", ascii, true},
        {"code page 932 after a megabyte of UTF-8, more of it than the UTF-8",
         kana + sjis(u"かきくけこ,1\r\n"_qs).repeated(160000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open(c.file));
        RecordReader r;
        ASSERT_TRUE(r.begin(no, true, true));
        EXPECT_EQ(r.utf8(), c.utf8);
        EXPECT_EQ(r.markNotUtf8(), !c.utf8);
        QByteArray rec;
        bool end = false;
        ASSERT_TRUE(r.record(rec, end));
        EXPECT_EQ(rec.left(12), c.file.mid(3, 12));
        r.end();
        plat::files::close(no);
        no = 0;
    }
}

// Fixed-length records after the mark: passed over only where the records
// fit after it and not without it.
TEST_F(RecordReaderFile, TheMarkBeforeFixedLengthRecords) {
    const QByteArray records = QByteArray(64, 'a') + QByteArray(64, 'b');
    const struct {
        const char* what;
        QByteArray file;
        bool skipped;
    } cases[] = {
        {"the mark, then whole records", kBom + records, true},
        {"whole records that begin with the mark's bytes", kBom + records.left(125), false},
        {"no mark", "xyz" + records, false},
        {"the mark, then a record cut short", kBom + records.left(100), false},
        {"the mark alone", kBom, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open(c.file));
        RecordReader r;
        ASSERT_TRUE(r.begin(no, false, false));
        EXPECT_EQ(r.skipMarkBeforeRecords(64), c.skipped);
        EXPECT_EQ(r.markSkipped(), c.skipped);
        QByteArray block;
        ASSERT_TRUE(r.block(64, block));
        EXPECT_EQ(block, c.file.mid(c.skipped ? 3 : 0, 64).leftJustified(64, '\0'));
        EXPECT_EQ(r.position(), (c.skipped ? 3 : 0) + 64);
        // Only before the first record is read.
        EXPECT_FALSE(r.skipMarkBeforeRecords(64));
        r.end();
        plat::files::close(no);
        no = 0;
    }
    // Records of three bytes or fewer fit a file of theirs with the mark as well.
    ASSERT_TRUE(open(kBom + "abc"));
    RecordReader r;
    ASSERT_TRUE(r.begin(no, false, false));
    EXPECT_FALSE(r.skipMarkBeforeRecords(3));
    EXPECT_FALSE(r.skipMarkBeforeRecords(1));
    r.end();
}

// Bytes after the mark that another program locks are not looked at: the
// mark decides, the lines before them are read and the reading stops there.
TEST_F(RecordReaderFile, BytesAfterTheMarkAnotherProgramLocksAreNotLookedAt) {
    ASSERT_TRUE(open(kBom + QByteArray("a,1\r\n").repeated(10)));
    const int16_t other = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(tmp.filePath("f.dat"), other, plat::files::Mode::Random, plat::files::kAccessReadWrite,
                                plat::files::kShareAll, 16),
              0);
    ASSERT_EQ(plat::files::lock(other, 2), 0);  // bytes 16 to 31
    RecordReader r;
    ASSERT_TRUE(r.begin(no, true, true));
    EXPECT_TRUE(r.utf8());
    QByteArray rec;
    bool end = false;
    EXPECT_TRUE(r.record(rec, end));
    EXPECT_TRUE(r.record(rec, end));
    EXPECT_EQ(rec, "a,1");
    EXPECT_FALSE(r.record(rec, end));
    EXPECT_NE(r.error(), 0);
    r.end();
    plat::files::close(other);
}

}  // namespace
