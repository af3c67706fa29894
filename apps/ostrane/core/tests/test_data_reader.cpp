// The data file reader against hand-made files: lines with every line end,
// blocks of every record-size mode with their line-end bytes, the header
// extension with a full-width character across its two blocks, the skips,
// the record count and the byte positions, which count the raw bytes.
#include "ostrane/core/DataReader.h"
#include "platform/text.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ostrane::DataReader;

QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state.setStandard();
        state.takeMarks(false);
    }
    QString file(const QByteArray& bytes) {
        const QString p = dir.path() + QStringLiteral("/data%1.dat").arg(++files_);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    // Every record until the end (lines) or count reads (blocks), with the
    // byte position before each.
    QStringList records(DataReader& r, int count = 1000) {
        QStringList out;
        for (int i = 0; i < count; ++i) {
            bool eof = false;
            QString rec;
            const int64_t start = r.ReadBytePos;
            EXPECT_TRUE(r.Fnc_ReadDataRecord(eof, rec, state.ReadSetting.RecordSize, state.HeaderMark));
            if (eof) break;
            out << QStringLiteral("%1:%2").arg(start).arg(QString(rec).replace(QChar(0), u'~'));
        }
        return out;
    }

    QTemporaryDir dir;
    ostrane::LayOutState state;

private:
    int files_ = 0;
};

TEST_F(ReaderTest, LinesEndAtCrLfLfOrCrAndAreTrimmed) {
    const QString p = file(sjis(u"skip\r\n  a,b  \r\n\r\nc\nd\re\r\n社名,x"_qs));
    DataReader r(state);
    ASSERT_TRUE(r.Fnc_ReadDataOpen(0, p, 0));
    ASSERT_TRUE(r.Fnc_ReadDataSkip(1, 0));
    EXPECT_EQ(records(r), (QStringList{"6:a,b", "15:", "17:c", "19:d", "21:e", "24:社名,x"}));
    EXPECT_EQ(r.LineNo, 7);  // the skipped line counts
    EXPECT_TRUE(r.Fnc_ReadDataClose());
    EXPECT_EQ(r.ReadFileNum, 0);
}

// In a comma-separated file a line break inside a quoted value goes on with
// the record, as a blank, for kRecordLines lines at most; a quote that opens
// no value is a character; a quoted value not closed in time ends with its
// own line. The skip counts records; lines keep their numbers. Lines of a
// fixed-length file (mode 5) take quotes as any character.
TEST_F(ReaderTest, RecordsOfLinesAsTheFileHoldsThem) {
    QString eleven;
    for (int n = 0; n < 11; ++n) eleven += QStringLiteral("l%1\r\n").arg(n);
    const QString text = u"\"title\r\nover two\"\r\na,\"b\r\nc\nd\"\r\ne,\"\"\"x\"\r\n12\" pipe,\"7\r\n"
                         u"h,3\"\r\nf,\"open\r"_qs + eleven + u"z,\"last\ng"_qs;
    const QString p = file(sjis(text));
    DataReader r(state);
    ASSERT_TRUE(r.Fnc_ReadDataOpen(0, p, 0));
    ASSERT_TRUE(r.Fnc_ReadDataSkip(1, 0));
    EXPECT_EQ(r.LineNo, 2);
    struct Want {
        QString record;
        int64_t line, lines, joinedTo;
        bool open;
    };
    QList<Want> want = {
        {u"a,\"b c d\""_qs, 3, 5, 5, false},
        {u"e,\"\"\"x\""_qs, 6, 6, 0, false},
        // An inch mark opens nothing; the quote before 7 does, and closes on the next line.
        {u"12\" pipe,\"7 h,3\""_qs, 7, 8, 8, false},
        // Not closed within ten lines: its own line alone, the lines after it records of their own.
        {u"f,\"open"_qs, 9, 9, 0, true},
    };
    for (int n = 0; n < 11; ++n) want.append({QStringLiteral("l%1").arg(n), 10 + n, 10 + n, 0, false});
    // Not closed by the end of the file: the same.
    want.append({u"z,\"last"_qs, 21, 21, 0, true});
    want.append({u"g"_qs, 22, 22, 0, false});
    for (const Want& w : want) {
        SCOPED_TRACE(w.record.toStdString());
        bool eof = false;
        QString rec;
        ASSERT_TRUE(r.Fnc_ReadDataRecord(eof, rec, 0, QString()));
        ASSERT_FALSE(eof);
        EXPECT_EQ(rec, w.record);
        EXPECT_EQ(r.RecordLine, w.line);
        EXPECT_EQ(r.LineNo, w.lines);
        EXPECT_EQ(r.JoinedTo, w.joinedTo);
        EXPECT_EQ(r.QuoteLeftOpen, w.open);
    }
    bool eof = false;
    QString rec;
    ASSERT_TRUE(r.Fnc_ReadDataRecord(eof, rec, 0, QString()));
    EXPECT_TRUE(eof);
    r.Fnc_ReadDataClose();
    ASSERT_TRUE(r.Fnc_ReadDataOpen(1, p, 5));
    EXPECT_EQ(records(r).size(), 22);  // every line a record
}

TEST_F(ReaderTest, BlocksWithLineEndBytesAndTheirCount) {
    struct Case {
        const char* what;
        int16_t mode, crlf;
        QByteArray file;
        int32_t count;  // Fnc_GetRecordCount
        QStringList records;
    };
    const QByteArray r128 = QByteArray(127, 'x') + 'y';
    const Case cases[] = {
        {"128 bytes and CR LF: 130 a record, counted by 128", 0, 1, r128 + "\r\n" + r128 + "\r\n", 2,
         {"0:" + QString(r128), "130:" + QString(r128)}},
        {"64 bytes and one line-end byte", 2, 2, QByteArray(64, 'a') + "\n" + QByteArray(64, 'b') + "\n", 2,
         {"0:" + QString(64, u'a'), "65:" + QString(64, u'b')}},
        {"a read past the end is a record of NULs", 1, 0, QByteArray(256, 'c'), 1,
         {"0:" + QString(256, u'c'), "256:" + QString(256, u'~')}},
        {"a short last record is filled with NULs", 2, 0, QByteArray(64, 'd') + "ee", 1,
         {"0:" + QString(64, u'd'), "64:ee" + QString(62, u'~')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.ReadSetting.RecordSize = c.mode;
        state.ReadSetting.CrLfKind = c.crlf;
        const QString p = file(c.file);
        DataReader r(state);
        EXPECT_EQ(r.Fnc_GetRecordCount(p), c.count);
        ASSERT_TRUE(r.Fnc_ReadDataOpen(1, p, c.mode));
        EXPECT_EQ(records(r, int(c.records.size())), c.records);
    }
}

TEST_F(ReaderTest, RecordCountOfEveryMode) {
    const QString p = file(QByteArray(1000, ' '));
    const QList<QPair<int16_t, int32_t>> cases = {{0, 7}, {1, 3}, {2, 15}, {3, 7}, {4, 15}, {5, 1000}, {9, 1000}};
    DataReader r(state);
    for (const auto& [mode, count] : cases) {
        state.ReadSetting.RecordSize = mode;
        EXPECT_EQ(r.Fnc_GetRecordCount(p), count) << mode;
    }
    EXPECT_EQ(r.Fnc_GetRecordCount(dir.path() + "/missing.dat"), 0);
}

TEST_F(ReaderTest, HeaderOfMode3TakesItsSecondBlockWholeCharactersIncluded) {
    // Key at 1-2; the header's company name starts at byte 128 with a
    // full-width character across the two blocks (bytes 128 and 129).
    state.DataLayOut[1].Item[0].StartPos = 1;
    state.DataLayOut[1].Item[0].Length = 2;
    state.ReadSetting.LayOutNo = 1;
    state.ReadSetting.RecordSize = 3;
    state.HeaderMark = QStringLiteral("HD");
    const QByteArray header = "HD" + QByteArray(125, ' ') + sjis(u"社名"_qs) + QByteArray(125, ' ');
    ASSERT_EQ(header.size(), 256);
    const QByteArray detail = "MD" + QByteArray(126, '1');
    const QByteArray headerAgain = "HD" + QByteArray(126, '2') + QByteArray(128, '3');
    const QString p = file(header + detail + headerAgain);
    DataReader r(state);
    EXPECT_EQ(r.Fnc_GetRecordCount(p), 5);
    ASSERT_TRUE(r.Fnc_ReadDataOpen(1, p, 3));
    QStringList got = records(r, 1);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(r.CurrentBytes, header);
    EXPECT_TRUE(r.CurrentReadable);
    EXPECT_EQ(r.CurrentRecord.mid(127, 2), u"社名"_qs);
    got = records(r, 2);
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[0].startsWith("256:MD"));
    // The positions count the raw bytes.
    EXPECT_TRUE(got[1].startsWith("384:HD"));
    EXPECT_EQ(r.ReadBytePos, 640);
}

TEST_F(ReaderTest, SkipsCountRecordsOfTheBaseSizeWithoutHeaderExtension) {
    state.DataLayOut[0].Item[0].StartPos = 1;
    state.DataLayOut[0].Item[0].Length = 2;
    state.ReadSetting.RecordSize = 4;
    state.ReadSetting.SkipByte = 2;
    state.HeaderMark = QStringLiteral("HD");
    const QString p = file("HD" + QByteArray(62, 'a') + QByteArray(64, 'b') + "MD" + QByteArray(62, 'c'));
    DataReader r(state);
    ASSERT_TRUE(r.Fnc_ReadDataOpen(1, p, 4));
    ASSERT_TRUE(r.Fnc_ReadDataSkip(0, 4));
    EXPECT_EQ(records(r, 1), QStringList{"128:MD" + QString(62, u'c')});
}

TEST_F(ReaderTest, ReadableBytes) {
    struct Case {
        QByteArray bytes;
        bool readable;
    };
    const Case cases[] = {
        {sjis(u"社名・ABCｱｲ"_qs), true},  // the middle dot is 0x81 0x45 itself
        {QByteArray("AB\x82", 3), false},  // a lead byte with no trail
        {QByteArray("\x82\x20", 2), false},  // a trail out of range
        {QByteArray("\x85\x40", 2), false},  // a code with no character
        {QByteArray("\x81\x45\x82", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ostrane::cp932Readable(c.bytes, plat::cp932::decode(c.bytes)), c.readable) << c.bytes.toHex().constData();
}

TEST_F(ReaderTest, RecordKeyCountsCharacters) {
    ostrane::LayOutItem& check = state.DataLayOut[0].Item[0];
    check.StartPos = 3;
    check.Length = 2;
    EXPECT_EQ(ostrane::Fnc_GetDataCheckValue(state, u"社名HDx"_qs), "HD");
    check.Length = 0;
    EXPECT_EQ(ostrane::Fnc_GetDataCheckValue(state, u"社名HDx"_qs), "");
    check.StartPos = 0;
    check.Length = 2;
    EXPECT_EQ(ostrane::Fnc_GetDataCheckValue(state, u"社名HDx"_qs), "");
}

TEST_F(ReaderTest, AFileThatCannotBeOpened) {
    DataReader r(state);
    EXPECT_FALSE(r.Fnc_ReadDataOpen(0, dir.path() + "/missing.csv", 0));
    EXPECT_EQ(r.ReadFileNum, 0);
    EXPECT_NE(r.ReadError, 0);
    EXPECT_EQ(r.ReadFileFormat, 0);
}

}  // namespace
