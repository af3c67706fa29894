// What a clerk types or pastes into the slip entry window is stored as it
// stands, rounded only as its cell rounds, or refused with a word: numbers
// key by key and pasted, dates the calendar does not have, pasted line
// breaks and tabs; each checked in the bytes of DMEISAI.KMB and DHEAD.KMB.
#include "platform/text.h"
#include "window_fixture.h"

#include <QClipboard>

namespace {

using namespace bvwin;
using plat::uitest::pasteText;

class TypedValues : public WindowTest {
protected:
    // Into a cell as the clerk does it, then on to the next cell; what the
    // cell showed before it was left.
    QString typeInto(FieldRef f, const QString& text, bool paste = false) {
        click(f);
        if (paste) pasteText(focused(), text);
        else typeText(focused(), text);
        return shown(f);
    }
    // The stored bytes of detail record rec (1-based), at offset and width.
    QByteArray meisaiBytes(int32_t rec, int offset, int width) const {
        return file(u"DMEISAI.KMB"_qs).mid((rec - 1) * 256 + offset, width);
    }
    static int64_t le64(const QByteArray& b) {
        int64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | uint8_t(b[i]);
        return v;
    }
    static int32_t le32(const QByteArray& b) {
        return int32_t(uint32_t(uint8_t(b[0])) | uint32_t(uint8_t(b[1])) << 8 | uint32_t(uint8_t(b[2])) << 16 |
                       uint32_t(uint8_t(b[3])) << 24);
    }
};

TEST_F(TypedValues, NumbersKeyByKeyAndPastedAreStoredAsTheyStand) {
    open();
    typeInto(RText02(27), u"2"_qs);  // ターンアラウンド用 2型: nine lines
    click(MText01(0, 1));
    const QString price = u"売単価は-99,999から999,999までの数で入力して下さい。"_qs;
    const struct {
        int column;            // the cell typed on its own line, after a quantity of 2
        const char16_t* text;
        bool paste;
        QString said;          // a paste that is no number is refused whole
        const char16_t* whileTyping;  // before the cell is left
        const char16_t* shownLeft;
        int32_t quantity;      // tenths
        int64_t selling;       // 売単価, yen
        int64_t sellingAmount;
    } cases[] = {
        {17, u"98.5", false, {}, u"98.5", u"99", 20, 99, 198},   // half up, never 985
        {17, u"98.4", false, {}, u"98.4", u"98", 20, 98, 196},
        {17, u"-5", false, {}, u"-5", u"-5", 20, -5, -10},
        {17, u"1e3", true, price, u"0", u"0", 20, 0, 0},            // no exponent
        {17, u"&H10", true, price, u"0", u"0", 20, 0, 0},           // no radix form
        {17, u" 1,234 ", true, {}, u"1,234", u"1,234", 20, 1234, 2468},
        {17, u"１２", true, u"売単価は半角の数字で入力して下さい。"_qs, u"0", u"0", 20, 0, 0},
        {11, u"1d2", true, u"数量は符号・小数点を含めて6文字までの数で入力して下さい。"_qs, u"0", u"0", 0, 0, 0},
    };
    int line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        typeInto(MText01(line, 1), u"品"_qs + QString::number(line));
        if (c.column != 11) typeInto(MText01(line, 11), u"2"_qs);
        Script said;
        if (!c.said.isEmpty()) said.answer(vbOK);
        EXPECT_EQ(typeInto(MText01(line, c.column), QString::fromUtf16(c.text), c.paste),
                  QString::fromUtf16(c.whileTyping));
        EXPECT_EQ(said.texts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
        click(MText01(line, 1));
        EXPECT_EQ(shown(MText01(line, c.column)), QString::fromUtf16(c.shownLeft));
        ++line;
    }
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_EQ(script.texts()[1], u"登録しました。\r\n自社伝票№：1"_qs);
    for (int l = 0; l < line; ++l) {
        SCOPED_TRACE(l);
        const auto& c = cases[l];
        EXPECT_EQ(le32(meisaiBytes(l + 1, 5, 4)), c.quantity);
        EXPECT_EQ(le64(meisaiBytes(l + 1, 131, 8)), yen(c.selling));
        EXPECT_EQ(le64(meisaiBytes(l + 1, 148, 8)), yen(c.sellingAmount));
    }
}

TEST_F(TypedValues, APastedLineBreakOrTabIsStoredAsABlank) {
    open();
    typeInto(MText01(0, 11), u"1"_qs);
    EXPECT_EQ(typeInto(MText01(0, 1), u"天然\r\n水\t500ml"_qs, true), u"天然 水 500ml"_qs);
    EXPECT_EQ(typeInto(MText01(0, 2), u"箱\n"_qs, true), u"箱 "_qs);
    click(HText01(6));
    EXPECT_EQ(typeInto(HText01(6), u"A-1\r\n"_qs, true), u"A-1 "_qs);
    click(MText01(0, 11));
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_EQ(meisaiBytes(1, 13, 25), plat::cp932::fixedField(u"天然 水 500ml"_qs, 25));
    EXPECT_EQ(meisaiBytes(1, 38, 25), plat::cp932::fixedField(u"箱"_qs, 25));
    EXPECT_EQ(file(u"DHEAD.KMB"_qs).mid(77, 11), QByteArray("A-1        "));
}

// Emptied with BackSpace, a cell stays empty while the clerk types the new
// number (the line counts it as 0 meanwhile); left, it takes its format, or
// the value an empty cell stands for.
TEST_F(TypedValues, AnEmptiedCellStaysEmptyWhileTheNewNumberIsTyped) {
    open();
    const struct {
        int column;
        const char16_t* before;  // typed first, then emptied
        const char16_t* typed;   // into the emptied cell
        const char16_t* typing;  // what it shows then
        FieldRef dependent;      // the line's amount or the total it gives
        const char16_t* dependentEmpty;  // while the cell is empty
        const char16_t* left;    // once left
        int offset;              // of the cell's value in DMEISAI.KMB
        int64_t stored;
    } cases[] = {
        {14, u"120", u"98.5", u"98.5", MText01(0, 16), u"0", u"98.50", 106, yen(9850)},  // 原単価: never 0.01
        {19, u"500", u"1234.5", u"1,234.5", RText02(25), u"0", u"1,235", 148, yen(1235)},  // 売価金額: never 12,305
        {17, u"150", u"", u"", MText01(2, 19), u"0", u"0", 131, 0},  // 売単価 left empty
    };
    for (int l = 0; l < 3; ++l) {
        const auto& c = cases[l];
        SCOPED_TRACE(c.column);
        typeInto(MText01(l, 1), u"品"_qs + QString::number(l));
        typeInto(MText01(l, 11), u"2"_qs);
        const FieldRef cell = MText01(l, c.column);
        typeInto(cell, QString::fromUtf16(c.before));
        click(MText01(l, 1));
        click(cell);
        key(Qt::Key_End);
        while (!shown(cell).isEmpty()) {
            const int size = int(shown(cell).size());
            key(Qt::Key_Backspace);
            ASSERT_EQ(shown(cell).size(), size - 1);  // no 0 written in
        }
        EXPECT_EQ(shown(c.dependent), QString::fromUtf16(c.dependentEmpty));
        typeText(focused(), QString::fromUtf16(c.typed));
        EXPECT_EQ(shown(cell), QString::fromUtf16(c.typing));
        click(MText01(l, 1));
        EXPECT_EQ(shown(cell), QString::fromUtf16(c.left));
    }
    EXPECT_EQ(shown(MText01(0, 16)), u"197"_qs);  // 98.5 x 2
    EXPECT_EQ(shown(MText01(2, 19)), u"0"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(script.texts().size(), 2);
    for (int l = 0; l < 3; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(le64(meisaiBytes(l + 1, cases[l].offset, 8)), cases[l].stored);
    }
    EXPECT_EQ(le64(meisaiBytes(1, 114, 8)), yen(197));
    EXPECT_EQ(le64(meisaiBytes(3, 148, 8)), 0);
    EXPECT_EQ(le64(file(u"DHEAD.KMB"_qs).mid(127, 8)), yen(1235));  // selling total
}

// A number a price, quantity or amount cell cannot hold is refused with its
// limit, typed key by key or pasted by either key; the cursor stays and the
// text stands as before. A paste is no typed key: the cell's character
// filter does not judge it, and one that is no number is refused whole.
TEST_F(TypedValues, ANumberTheCellCannotHoldIsRefusedWithItsLimit) {
    setKanriByte(7, 50 + 17, 4);  // 売単価: digits, point and minus only
    open();
    typeInto(RText02(27), u"2"_qs);  // a kind of nine lines
    enum How { Keys, CtrlV, ShiftInsert };
    const QString price = u"売単価は-99,999から999,999までの数で入力して下さい。"_qs;
    const struct {
        int column;
        How how;
        const char16_t* text;
        QString said;             // empty: taken
        const char16_t* standing;  // the cell's text afterwards, before it is left
        int offset;               // the stored value in DMEISAI.KMB (8 bytes; 4 for the quantity)
        int64_t stored;
    } cases[] = {
        {17, Keys, u"1234567", price, u"123,456", 131, yen(123456)},  // the 7 is refused, not cut
        {16, Keys, u"9999999999", u"原価金額は-99,999,999から999,999,999までの数で入力して下さい。"_qs,
         u"999,999,999", 114, yen(999999999)},
        {17, ShiftInsert, u"1234567", price, u"0", 131, 0},           // refused whole
        {14, CtrlV, u"12345678", u"原単価は-999,999.99から999,999.99までの数で入力して下さい。"_qs, u"0", 106, 0},
        {11, Keys, u"1234567", u"数量は符号・小数点を含めて6文字までの数で入力して下さい。"_qs, u"123456", 5, 1234560},
        {14, CtrlV, u"1234.5", QString(), u"1234.5", 106, yen(123450)},
        {17, ShiftInsert, u" 1,2a34 ", price, u"0", 131, 0},   // no number, refused whole
        {17, ShiftInsert, u" 1,234 ", QString(), u"1,234", 131, yen(1234)},
        {17, CtrlV, u"-98.5", QString(), u"-98.5", 131, yen(-99)},
    };
    int line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const FieldRef cell = MText01(line, c.column);
        typeInto(MText01(line, 1), u"品"_qs + QString::number(line));
        Script script;
        if (!c.said.isEmpty()) script.answer(vbOK);
        click(cell);
        const QString text = QString::fromUtf16(c.text);
        if (c.how == Keys) {
            typeText(focused(), text);
        } else {
            QGuiApplication::clipboard()->setText(text);
            if (c.how == CtrlV) key(Qt::Key_V, Qt::ControlModifier);
            else key(Qt::Key_Insert, Qt::ShiftModifier);
        }
        EXPECT_EQ(script.texts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
        EXPECT_TRUE(focusIn(cell));
        EXPECT_EQ(shown(cell), QString::fromUtf16(c.standing));
        ++line;
    }
    click(MText01(0, 1));
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(script.texts().size(), 2);
    for (int l = 0; l < line; ++l) {
        SCOPED_TRACE(l);
        const auto& c = cases[l];
        if (c.column == 11) EXPECT_EQ(le32(meisaiBytes(l + 1, c.offset, 4)), c.stored);
        else EXPECT_EQ(le64(meisaiBytes(l + 1, c.offset, 8)), c.stored);
    }
}

// A quantity or price that would take an amount of the line, or a total of
// the slip, past its field is refused at the key that does it, naming the
// amount and its limit; the cell keeps its text and the slip what it held.
// Nothing is stored as 0 for it.
TEST_F(TypedValues, AnAmountThatWouldPassItsFieldIsRefusedNotZeroed) {
    open();
    const QString limit = u"-99,999,999から999,999,999までに収まりません。"_qs;
    const struct {
        QList<std::pair<int, QString>> before;  // typed first on the line
        int column;
        const char16_t* typed;  // key by key
        QString said;
        const char16_t* standing;  // the cell afterwards
    } cases[] = {
        {{{11, u"9999"_qs}}, 17, u"123456", u"明細1行目の売価金額が1,234,436,544になり、"_qs + limit + u"売単価を直して下さい。"_qs,
         u"12,345"},
        {{{17, u"123456"_qs}}, 11, u"9999", u"明細2行目の売価金額が1,234,436,544になり、"_qs + limit + u"数量を直して下さい。"_qs,
         u"999"},
        {{{6, u"100"_qs}}, 8, u"99999",
         u"明細3行目の数量が9999900になり、符号・小数点を含めて6文字までに収まりません。ケースを直して下さい。"_qs, u"9999"},
        {{{11, u"1"_qs}, {17, u"123456"_qs}}, 10, u"9999",
         u"明細4行目の訂正後売価金額が1,234,436,544になり、"_qs + limit + u"訂正後数量を直して下さい。"_qs, u"999"},
        {{{11, u"9999"_qs}}, 14, u"123456", u"明細5行目の原価金額が1,234,436,544になり、"_qs + limit + u"原単価を直して下さい。"_qs,
         u"12345"},
        // 123,437,655 + 123,332,544 + 123,456 before it.
        {{}, 19, u"999999999", u"売価金額合計が1,246,893,654になり、"_qs + limit + u"売価金額を直して下さい。"_qs, u"99,999,999"},
    };
    int line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(line);
        typeInto(MText01(line, 1), u"品"_qs + QString::number(line));
        for (const auto& [column, text] : c.before) typeInto(MText01(line, column), text);
        const FieldRef cell = MText01(line, c.column);
        click(cell);
        Script script;
        script.answer(vbOK);
        typeText(focused(), QString::fromUtf16(c.typed));
        EXPECT_EQ(script.texts(), QStringList{c.said});
        EXPECT_TRUE(focusIn(cell));
        EXPECT_EQ(shown(cell), QString::fromUtf16(c.standing));
        ++line;
    }
    click(MText01(0, 1));
    EXPECT_EQ(shown(MText01(0, 19)), u"123,437,655"_qs);
    EXPECT_EQ(shown(RText02(25)), u"346,893,654"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(script.texts().size(), 2);
    const struct {
        int offset, width;
        int64_t value;
    } stored[6][3] = {
        {{5, 4, 99990}, {131, 8, yen(12345)}, {148, 8, yen(123437655)}},   // quantity, price, amount
        {{5, 4, 9990}, {131, 8, yen(123456)}, {148, 8, yen(123332544)}},
        {{88, 4, 99990}, {5, 4, 9999000}, {148, 8, 0}},                    // cases, quantity
        {{5, 4, 10}, {131, 8, yen(123456)}, {148, 8, yen(123456)}},
        {{5, 4, 99990}, {106, 8, yen(1234500)}, {114, 8, yen(123437655)}},  // cost price x 100, cost amount
        {{5, 4, 0}, {131, 8, 0}, {148, 8, yen(99999999)}},
    };
    for (int l = 0; l < 6; ++l)
        for (const auto& f : stored[l]) {
            SCOPED_TRACE(QStringLiteral("line %1 offset %2").arg(l + 1).arg(f.offset).toStdString());
            const QByteArray b = meisaiBytes(l + 1, f.offset, f.width);
            EXPECT_EQ(f.width == 4 ? le32(b) : le64(b), f.value);
        }
    EXPECT_EQ(meisaiBytes(4, 95, 7), QByteArray("9990   "));       // corrected quantity
    EXPECT_EQ(meisaiBytes(4, 139, 9), QByteArray("123332544"));    // corrected selling amount
    const QByteArray head = file(u"DHEAD.KMB"_qs);
    EXPECT_EQ(le64(head.mid(119, 8)), yen(123437655));  // cost total
    EXPECT_EQ(le64(head.mid(127, 8)), yen(346893654));  // selling total
    EXPECT_EQ(head.mid(151, 9), QByteArray("470102742"));  // corrected selling total
}

// A product whose prices (its own, or the customer's taken for it) would
// take an amount of the line past its field is refused the same way: the
// line stays as it was and its product cell shows the line's product again.
TEST_F(TypedValues, AProductWhosePriceWouldPassAnAmountsFieldIsRefused) {
    const int32_t customer = addCustomer(u"00000012"_qs, u"山田商事"_qs);
    const int32_t pen = addGoods(u"101"_qs, u"ペン"_qs, 10, u"100"_qs, u"300"_qs);
    addPrice(0, customer, pen, u"123456"_qs);  // the customer's own price
    addGoods(u"102"_qs, u"額縁"_qs, 10, u"100"_qs, u"1234567"_qs);
    open();
    click(HText01(0));
    enter(u"00000012"_qs);
    typeInto(MText01(0, 8), u"9999"_qs);  // cases: with the pen's one a case, 9999
    const struct {
        int line;
        const char16_t* number;
        QString said;
    } cases[] = {
        {0, u"101", u"明細1行目の売価金額が1,234,436,544になり、-99,999,999から999,999,999までに収まりません。"
                    u"数量か商品を直して下さい。"_qs},
        {1, u"102", u"明細2行目の売単価が1,234,567になり、-99,999から999,999までに収まりません。"
                    u"商品の単価を直して下さい。"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        click(MText01(c.line, 0));
        Script script;
        script.answer(vbOK);
        enter(QString::fromUtf16(c.number));
        EXPECT_EQ(script.texts(), QStringList{c.said});
        EXPECT_TRUE(focusIn(MText01(c.line, 0)));
        EXPECT_EQ(shown(MText01(c.line, 0)), QString());
        EXPECT_EQ(shown(MText01(c.line, 1)), QString());
    }
    // Fewer cases, and the same product is taken.
    click(MText01(0, 8));
    screen->box(MText01(0, 8))->selectAll();
    typeText(focused(), u"9"_qs);
    click(MText01(0, 0));
    enter(u"101"_qs);
    EXPECT_EQ(shown(MText01(0, 1)), u"ペン"_qs);
    EXPECT_EQ(shown(MText01(0, 19)), u"1,111,104"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_EQ(le32(meisaiBytes(1, 9, 4)), pen);
    EXPECT_EQ(le64(meisaiBytes(1, 131, 8)), yen(123456));
    EXPECT_EQ(le64(meisaiBytes(1, 148, 8)), yen(1111104));
    EXPECT_EQ(le64(file(u"DHEAD.KMB"_qs).mid(127, 8)), yen(1111104));
    EXPECT_LE(file(u"DMEISAI.KMB"_qs).size(), 256);  // one line: the refused one holds nothing
}

// A date the calendar does not have is refused where it is typed; the slip
// is registered only with the date the clerk then puts in.
TEST_F(TypedValues, ADateTheCalendarDoesNotHaveKeepsTheCursorUntilPutRight) {
    const int32_t customer = addCustomer(u"00000012"_qs, u"山田商事"_qs, 0, 0, {20, 1, 10});
    open();
    click(HText01(0));
    enter(u"00000012"_qs);
    ASSERT_EQ(zd::TokuiRecNo, customer);
    const struct {
        FieldRef field;
        const char16_t* caption;
        const char16_t* right;  // what the clerk then puts in
        const char16_t* shown;
    } dates[] = {{HText01(8), u"発注日", u"2027/02/28", u"2027/02/28"},
                 {HText01(9), u"納品日", u"3/1", u"2026/03/01"},
                 {RText02(28), u"請求日", u"20270412", u"2027/04/12"}};
    for (const auto& d : dates) {
        SCOPED_TRACE(QString::fromUtf16(d.caption).toStdString());
        click(d.field);
        {
            Script script;
            script.answer(vbOK);
            // Left by Enter, or by the cursor put elsewhere after the footer's last field.
            if (d.field == RText02(28)) {
                typeText(focused(), u"2027/02/30"_qs);
                click(MText01(0, 11));
            } else {
                enter(u"2027/02/30"_qs);
            }
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf16(d.caption) +
                                                  u"の「2027/02/30」は日付として正しくありません。\r\n正しい日付を入力して下さい。"_qs});
            EXPECT_TRUE(focusIn(d.field));
            EXPECT_EQ(shown(d.field), u"2027/02/30"_qs);
        }
        if (d.field == RText02(28)) {
            // The register command stops at the wrong date in the field it is given from.
            Script script;
            script.answer(vbOK);
            screen->Command3_Click(0);
            EXPECT_EQ(script.texts().size(), 1);
            EXPECT_TRUE(focusIn(RText02(28)));
            EXPECT_EQ(file(u"DHEAD.KMB"_qs).size(), 0);
        }
        // The cursor stays and the text is selected: the clerk types over it.
        typeText(focused(), QString::fromUtf16(d.right));
        if (d.field == RText02(28)) click(MText01(0, 11));
        else key(Qt::Key_Return);
        EXPECT_EQ(shown(d.field), QString::fromUtf16(d.shown));
    }
    typeText(focused(), u"1"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(script.texts().size(), 2);
    const QByteArray head = file(u"DHEAD.KMB"_qs);
    EXPECT_EQ(head.mid(104, 8), QByteArray("20270228"));  // order date
    EXPECT_EQ(head.mid(96, 8), QByteArray("20260301"));   // delivery date, completed from today
    EXPECT_EQ(head.mid(700, 8), QByteArray("20270412"));  // billing date as put in
}

}  // namespace

namespace {

// The totals of the footer at each end of their fields: the ends typed are
// stored as typed, corrected or not, never emptied or cut; one past either
// end is refused at the key that takes it there, naming the total and its
// range, the text before it standing.
TEST_F(TypedValues, TheFooterTotalsAtEachEndOfTheirFields) {
    open();
    typeInto(MText01(0, 1), u"品"_qs);
    typeInto(MText01(0, 11), u"1"_qs);
    const QString quantity = u"合計数量は-999999.9～9999999.9の数（小数は1桁まで）で入力して下さい。"_qs;
    const QString corrected = u"訂正後合計数量は-99999.9～999999.9の数（小数は1桁まで）で入力して下さい。"_qs;
    const QString cost = u"原価金額合計は-99,999,999～999,999,999の数で入力して下さい。"_qs;
    const QString correctedCost = u"訂正後原価金額合計は-99999999～999999999の数で入力して下さい。"_qs;
    const struct {
        int box;
        const char16_t* past;  // one past the end, key by key
        const char16_t* standing;
        QString said;
    } refused[] = {
        {21, u"10000000", u"1000000", quantity},       {21, u"-1000000", u"-100000", quantity},
        {22, u"1000000", u"100000", corrected},        {22, u"-100000", u"-10000", corrected},
        {23, u"1000000000", u"100000000", cost},       {23, u"-100000000", u"-10000000", cost},
        {24, u"1000000000", u"100000000", correctedCost}, {24, u"-100000000", u"-10000000", correctedCost},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(QString::fromUtf16(r.past).toStdString());
        Script script;
        script.answer(vbOK);
        screen->box(RText02(r.box))->setText(QString());
        typeInto(RText02(r.box), QString::fromUtf16(r.past));
        EXPECT_EQ(script.texts(), QStringList{r.said});
        EXPECT_TRUE(focusIn(RText02(r.box)));
        EXPECT_EQ(shown(RText02(r.box)), QString::fromUtf16(r.standing));
    }
    const struct {
        const char16_t* quantity;
        const char16_t* corrected;
        const char16_t* cost;
        const char16_t* correctedCost;
        int32_t quantityTenths;
        const char* correctedDigits;
        int64_t costYen;
        const char* correctedCostText;
    } ends[] = {
        {u"9999999.9", u"999999.9", u"999999999", u"999999999", 99999999, "9999999", 999999999, "999999999"},
        {u"-999999.9", u"-99999.9", u"-99999999", u"-99999999", -9999999, "-999999", -99999999, "-99999999"},
    };
    int32_t rec = 0;
    for (const auto& e : ends) {
        SCOPED_TRACE(QString::fromUtf16(e.quantity).toStdString());
        if (rec > 0) {
            typeInto(MText01(0, 1), u"品"_qs);
            typeInto(MText01(0, 11), u"1"_qs);
        }
        for (const auto& [box, typed] : {std::pair{21, e.quantity}, std::pair{22, e.corrected}, std::pair{23, e.cost},
                                          std::pair{24, e.correctedCost}}) {
            screen->box(RText02(box))->setText(QString());
            typeInto(RText02(box), QString::fromUtf16(typed));
        }
        click(MText01(0, 1));
        Script script;
        script.answer(vbYes).answer(vbOK);
        screen->Command3_Click(0);
        ASSERT_EQ(script.texts().size(), 2);
        EXPECT_TRUE(script.texts()[1].startsWith(u"登録しました。"_qs));
        zd::DHeadRecord h;
        QList<zd::DMeisaiRecord> lines;
        int16_t count = 0;
        ASSERT_TRUE(zd::Fnc_ReadDenpyouData(zd::DenpyouRecNo, h, lines, count, 1));
        ++rec;
        EXPECT_EQ(h.TotalQuantity, e.quantityTenths);
        EXPECT_EQ(zd::Fnc_CutNullStr(h.CorrectedTotalQuantity, 1), QString::fromLatin1(e.correctedDigits));
        EXPECT_EQ(h.CostTotal, yen(e.costYen));
        EXPECT_EQ(zd::Fnc_CutNullStr(h.CorrectedCostTotal, 1), QString::fromLatin1(e.correctedCostText));
    }
}

}  // namespace
