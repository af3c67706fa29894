// The ruled-line editor's list over SPRINT.KMB records 3-22: rows as the
// list shows them, field edits, the key filter, add, delete and move, and
// the registration (checked first, the changed records written together).
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/KeisenModel.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro_fixture.h"

#include <bit>

namespace {

using namespace elvarotest;
using elvaro::KeisenModel;

class KeisenEditorTest : public ElvaroTest {
protected:
    // Record 3 with a count and n lines of that many slots from line 0 on:
    // line i from (i, i) to (i + 1, i + 0.5), width 1, style 0, box 0, colour i.
    void writeLines(int16_t count, int lines) {
        for (int r = 0; r * 8 < lines || r == 0; ++r) {
            QByteArray b(256, '\0');
            if (r == 0) put(b, 0, i16(count));
            for (int s = 0; s < 8 && r * 8 + s < lines; ++s) {
                const int i = r * 8 + s;
                put(b, 2 + 4 * s, f32(std::bit_cast<uint32_t>(float(i))));
                put(b, 34 + 4 * s, f32(std::bit_cast<uint32_t>(float(i + 1))));
                put(b, 66 + 4 * s, f32(std::bit_cast<uint32_t>(float(i))));
                put(b, 98 + 4 * s, f32(std::bit_cast<uint32_t>(float(i) + 0.5f)));
                put(b, 130 + 2 * s, i16(1));
                put(b, 178 + 4 * s, i32(i));
            }
            putRecord(zd::kSlotSPrint, 3 + r, b);
        }
    }
    QByteArray records3to22() const { return readFile(sprint).mid(2 * 256, 20 * 256); }
};

TEST_F(KeisenEditorTest, TheStandardLinesAsRows) {
    ASSERT_TRUE(elvaro::Fnc_SeikyuLayoutFileInit());
    KeisenModel m;
    QString message = "x";
    ASSERT_TRUE(m.read(&message));
    EXPECT_TRUE(message.isEmpty());
    ASSERT_EQ(m.rows().size(), 29);
    EXPECT_EQ(m.selected(), -1);
    EXPECT_EQ(m.rows()[0], "  9    \t 68.5  \t 17.5  \t 19    \t 1\t0\t2\t&HCCCCCC");
    EXPECT_EQ(m.rows()[1], "  9    \t 68.5  \t 17.5  \t 21    \t 5\t0\t0\t&H0");
    EXPECT_EQ(m.rows()[12], "  9    \t100.5  \t 22    \t 61.5  \t 5\t0\t0\t&H0");
    EXPECT_EQ(m.fields(0), QStringList({"9", "68.5", "17.5", "19", "1", "0", "2", "&HCCCCCC"}));
    EXPECT_EQ(m.swatch(0), 0xCCCCCC);
    // Registering what was read writes nothing.
    const QByteArray before = readFile(sprint);
    EXPECT_TRUE(m.write().written);
    EXPECT_EQ(readFile(sprint), before);
}

// "標準に戻す" then 登録 on a file of other lines: 8, 8, 8 and 5 lines in
// records 3-6 with the count 29 in record 3, records 7-22 zero.
TEST_F(KeisenEditorTest, DefaultsThenRegister) {
    writeLines(40, 40);
    KeisenModel m;
    ASSERT_TRUE(m.read());
    EXPECT_EQ(m.rows().size(), 40);
    m.setDefaults();
    EXPECT_EQ(m.rows().size(), 29);
    const elvaro::KeisenRegistration r = m.write();
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.message, elvaro::kRegistered);
    const elvaro::KeisenTable expected = elvaro::keisenTableOf(elvaro::defaultRuledLines());
    // Records 8-22 held no line and are not written; they read as zeros.
    const QByteArray file = readFile(sprint);
    EXPECT_EQ(file.size(), 7 * 256);
    for (int i = 0; i < 20; ++i) {
        QByteArray e = zd::packed(expected[size_t(i)]);
        if (i >= 4) {
            EXPECT_EQ(e, QByteArray(256, '\0'));
        }
        EXPECT_EQ(slotOf(file, 3 + i).toHex(), e.toHex()) << i + 3;
    }
    EXPECT_EQ(slotOf(file, 3).left(2), i16(29));
}

// An empty file and a count of 0 open with no rows; registering an empty
// list over stored lines zeroes them.
TEST_F(KeisenEditorTest, EmptyListsAndClearing) {
    KeisenModel m;
    ASSERT_TRUE(m.read());
    EXPECT_TRUE(m.rows().isEmpty());
    writeLines(10, 10);
    ASSERT_TRUE(m.read());
    EXPECT_EQ(m.rows().size(), 10);
    EXPECT_EQ(m.rows()[3], "  3    \t  4    \t  3    \t  3.5  \t 1\t0\t0\t&H3");
    m.select(0);
    while (m.remove()) {
    }
    EXPECT_EQ(m.selected(), -1);
    ASSERT_TRUE(m.write().written);
    EXPECT_EQ(records3to22().left(512), QByteArray(512, '\0'));
}

// A count beyond the 160 slots reads 160 rows, a negative one none, a count
// whose lines lie past the end of the file what is there: each says the
// file is damaged. 160 rows register (they fit), but add stops at 150.
TEST_F(KeisenEditorTest, CountsTheFileCannotHold) {
    const QString damaged = elvaro::layoutDamageMessage("SPRINT.KMB");
    struct Case {
        int16_t count;
        int lines;
        int rows;
        bool damaged;
    };
    const Case cases[] = {{200, 160, 160, true}, {-3, 8, 0, true}, {29, 16, 29, true}, {155, 160, 155, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        zd::closeAllFiles();
        writeFile(sprint, QByteArray());
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        writeLines(c.count, c.lines);
        KeisenModel m;
        QString message;
        ASSERT_TRUE(m.read(&message));
        EXPECT_EQ(m.rows().size(), c.rows);
        EXPECT_EQ(message, c.damaged ? damaged : QString());
        if (c.rows > 150) {
            EXPECT_EQ(m.add(), elvaro::kNoMoreLines);
            EXPECT_EQ(m.rows().size(), c.rows);
            EXPECT_TRUE(m.write().written);
            EXPECT_EQ(readFile(sprint).mid(2 * 256, 2), i16(int16_t(c.rows)));
        }
    }
}

// 149 rows: 追加 appends the 150th (0, 0, 0, 0, width 1, solid, box,
// black) and selects it; the 151st is refused.
TEST_F(KeisenEditorTest, AddStopsAtOneHundredFifty) {
    writeLines(149, 149);
    KeisenModel m;
    ASSERT_TRUE(m.read());
    EXPECT_TRUE(m.add().isEmpty());
    EXPECT_EQ(m.rows().size(), 150);
    EXPECT_EQ(m.selected(), 149);
    EXPECT_EQ(m.rows()[149], "  0    \t  0    \t  0    \t  0    \t 1\t0\t0\t0");
    EXPECT_EQ(m.add(), "これ以上罫線は追加できません。");
    EXPECT_EQ(m.rows().size(), 150);
    ASSERT_TRUE(m.write().written);
    elvaro::KeisenRecord r;
    ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, r));
    EXPECT_EQ(r.Count, 150);
}

// What a typed field leaves in the selected row, and what registering then
// says about it.
TEST_F(KeisenEditorTest, FieldEditsAndTheirRegistration) {
    struct Case {
        int field;
        QString typed;
        QString kept;
        QString column;    // the row's column afterwards
        int refused;       // the column registering refuses, -1 none
    };
    const Case cases[] = {
        {0, "1000", "1000", "", 0},
        {1, "12.3456", "12.3456", " 12.345", -1},
        {1, "0", "0", "  0    ", -1},
        {2, "１２", "１２", "", 2},                    // full-width digits are no number
        {3, "あいうえ", "あいう", "", 3},              // cut at a whole character
        {4, "0", "0", " 1", -1},                       // width 0: the column stays
        {4, "", "", " 1", -1},
        {4, "123", "12", "12", -1},
        {5, "", "", "0", -1},
        {5, "7", "7", "7", 5},
        {6, "3", "3", "3", 6},
        {7, "&HFF", "&HFF", "&HFF", -1},
        {7, "255", "255", "255", -1},
        {7, "99999999999", "99999999999", "99999999999", 7},  // beyond 32 bits: refused, not ended quietly
        {7, "g", "g", "0", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        zd::closeAllFiles();
        writeFile(sprint, QByteArray());
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        KeisenModel m;
        ASSERT_TRUE(m.read());
        ASSERT_TRUE(m.add().isEmpty());
        EXPECT_EQ(m.editField(c.field, c.typed), c.kept);
        const QStringList cols = m.rows()[0].split('\t');
        ASSERT_EQ(cols.size(), 8);
        EXPECT_EQ(cols[c.field], c.column);
        const QByteArray before = readFile(sprint);
        const elvaro::KeisenRegistration r = m.write();
        if (c.refused < 0) {
            EXPECT_TRUE(r.written);
            continue;
        }
        EXPECT_FALSE(r.written);
        EXPECT_EQ(r.message, elvaro::kBadValue);
        EXPECT_EQ(r.row, 0);
        EXPECT_EQ(r.column, c.refused);
        EXPECT_EQ(m.selected(), 0);
        EXPECT_EQ(readFile(sprint), before);
    }
    // The stored values: 12.345, colours 255.
    zd::closeAllFiles();
    writeFile(sprint, QByteArray());
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    KeisenModel m;
    ASSERT_TRUE(m.read());
    ASSERT_TRUE(m.add().isEmpty());
    m.editField(1, "12.3456");
    m.editField(7, "&HFF");
    ASSERT_TRUE(m.write().written);
    elvaro::KeisenRecord r;
    ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, r));
    EXPECT_EQ(r.Count, 1);
    EXPECT_EQ(r.X2[0], 12.345f);
    EXPECT_EQ(r.Color[0], 255);
    EXPECT_EQ(r.Width[0], 1);
    // With no row selected the fields are tied to nothing.
    m.select(-1);
    EXPECT_EQ(m.editField(0, "5"), "5");
    EXPECT_EQ(m.rows()[0].split('\t')[0], "  0    ");
    EXPECT_EQ(m.swatch(-1), 0);
}

// A width of 0 read from the file is refused when registering.
TEST_F(KeisenEditorTest, AStoredWidthOfZeroIsRefused) {
    writeLines(3, 3);
    QByteArray b = readFile(sprint).mid(2 * 256, 256);
    put(b, 130 + 2 * 2, i16(0));
    putRecord(zd::kSlotSPrint, 3, b);
    KeisenModel m;
    ASSERT_TRUE(m.read());
    const elvaro::KeisenRegistration r = m.write();
    EXPECT_EQ(r.row, 2);
    EXPECT_EQ(r.column, 4);
}

TEST(KeisenKeyFilter, CharactersEachFieldTakes) {
    struct Case {
        int field;
        QChar c;
        bool ok;
    };
    const Case cases[] = {
        {0, u'5', true},  {0, u'.', true},  {0, u'-', false}, {3, u'a', false}, {4, u'9', true},
        {4, u'.', false}, {5, u'6', true},  {5, u'7', false}, {6, u'2', true},  {6, u'3', false},
        {7, u'F', true},  {7, u'f', true},  {7, u'g', false}, {7, u'&', true},  {7, u'-', true},
        {7, u'h', true},  {0, u'５', false}, {7, u'\t', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(elvaro::KeisenModel::Fnc_InputCodeCheck(c.field, c.c), c.ok) << c.field << " " << int(c.c.unicode());
}

// Delete and move: nothing selected; ▲ on the second row makes it the first
// line drawn; delete selects the row now in the place, or the new last one.
TEST_F(KeisenEditorTest, DeleteAndMove) {
    writeLines(3, 3);
    KeisenModel m;
    ASSERT_TRUE(m.read());
    EXPECT_FALSE(m.remove());
    EXPECT_EQ(m.move(true), "データを選択してください。");
    EXPECT_EQ(m.move(false), "データを選択してください。");
    m.select(1);
    EXPECT_TRUE(m.move(false).isEmpty());
    EXPECT_EQ(m.selected(), 0);
    EXPECT_TRUE(m.move(false).isEmpty());  // the first row stays
    EXPECT_EQ(m.selected(), 0);
    ASSERT_TRUE(m.write().written);
    elvaro::KeisenRecord r;
    ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, r));
    EXPECT_EQ(r.X1[0], 1.0f);
    EXPECT_EQ(r.X1[1], 0.0f);
    m.select(2);
    EXPECT_TRUE(m.move(true).isEmpty());
    EXPECT_EQ(m.selected(), 2);
    EXPECT_TRUE(m.remove());
    EXPECT_EQ(m.selected(), 1);
    m.select(0);
    EXPECT_TRUE(m.remove());
    EXPECT_EQ(m.selected(), 0);
    EXPECT_EQ(m.rows().size(), 1);
}

// A record held by another program: nothing of the registration is written.
// A record another program changed and nobody changed here keeps it.
TEST_F(KeisenEditorTest, HeldAndForeignRecords) {
    writeLines(12, 12);
    KeisenModel m;
    ASSERT_TRUE(m.read());
    m.select(0);
    m.editField(0, "50");
    m.select(9);
    m.editField(0, "60");
    const QByteArray before = readFile(sprint);
    {
        LockedElsewhere other(sprint, 4);
        ASSERT_TRUE(other.ok());
        EXPECT_EQ(m.write().message, elvaro::kRegisterFailed);
        EXPECT_EQ(readFile(sprint), before);
    }
    putRecord(zd::kSlotSPrint, 10, QByteArray(256, 'f'));
    ASSERT_TRUE(m.write().written);
    const QByteArray after = readFile(sprint);
    EXPECT_EQ(slotOf(after, 10), QByteArray(256, 'f'));
    elvaro::KeisenRecord r;
    ASSERT_TRUE(elvaro::Fnc_ReadKeisen(4, r));
    EXPECT_EQ(r.X1[1], 60.0f);
}

}  // namespace
