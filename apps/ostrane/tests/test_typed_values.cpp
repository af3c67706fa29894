// The import window as a clerk uses it on a read slip that brought a value
// the screen could not hold: the reading's closing notice names it; a unit
// price typed key by key stays as typed until the cell is left; a date the
// calendar does not have is refused where it is typed; what the import then
// stores is what the screen shows.
#include "window_fixture.h"

#include "datastore/CutNullStr.h"
#include "platform/ui/testing/Boxes.h"

#include <QClipboard>
#include <QFile>

namespace {

using namespace ostwin;

TextBox* cell(ostrane::Sfrm_Main& w, int j, int c) { return w.MText01[j * zd::kMeisaiColumns + c]; }

TEST_F(WindowTest, TypedAndReadValuesAreStoredAsShownOrRefusedWithAWord) {
    const QString data = inboxFile("one.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", u"１２"_qs) +
                                                  mdRecord(u"乙"_qs, "4900000000001", "3"));
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    script.answerFile(data).answer(vbOK);
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 1);
    // The reading's closing notice: the file, the record, the field and what it holds.
    EXPECT_EQ(script.shown.last().text,
              QStringLiteral("読込ファイル「%1」に、そのまま画面の欄に読み込めない値が1件あります。"
                             "読込データを確認し、画面で直してから取り込んで下さい。\r\n"
                             "  2レコード目 明細1行目の数量「１２」: 数値ではないため、0にしました。")
                  .arg(data));
    EXPECT_EQ(cell(w, 0, 11)->text(), "0");

    // The quantity put right; the selling unit price typed key by key.
    typeInto(cell(w, 0, 11), "12");
    typeInto(cell(w, 0, 17), "98.5");
    EXPECT_EQ(cell(w, 0, 17)->text(), "98.5");  // never 985
    key(Qt::Key_Return);
    EXPECT_EQ(cell(w, 0, 17)->text(), "99");  // 売単価 rounds half up when left

    // The order date: one the calendar does not have stays in its field.
    w.HText01[8]->setFocus();
    QTest::qWait(5);
    w.HText01[8]->selectAll();
    typeText(w.HText01[8]->editor(), "2027/02/30");
    script.answer(vbOK);
    key(Qt::Key_Return);
    EXPECT_EQ(script.shown.last().text,
              u"発注日の「2027/02/30」は日付として正しくありません。\r\n正しい日付を入力して下さい。"_qs);
    EXPECT_EQ(QApplication::focusWidget(), w.HText01[8]->editor());
    EXPECT_EQ(zd::Fnc_CutNullStr(zd::DHeadBuff[1].OrderDate, 1), "20260320");  // the slip keeps its date
    w.HText01[8]->selectAll();
    typeText(w.HText01[8]->editor(), "2027/02/28");
    key(Qt::Key_Return);
    EXPECT_EQ(w.HText01[8]->text(), "2027/02/28");

    script.answer(vbYes).answer(vbOK);
    w.Cmd_GetData->click();
    const QList<StoredSlip> slips = stored();
    ASSERT_EQ(slips.size(), 1);
    const QByteArray head = readFile(data.left(data.indexOf("/inbox")) + "/data/DHEAD.KMB");
    EXPECT_EQ(head.mid(104, 8), "20270228");
    const QByteArray line = readFile(data.left(data.indexOf("/inbox")) + "/data/DMEISAI.KMB").left(256);
    QByteArray quantity = line.mid(5, 4), selling = line.mid(131, 8);
    EXPECT_EQ(quantity, QByteArray::fromHex("78000000"));                // 12.0 in tenths
    EXPECT_EQ(selling, QByteArray::fromHex("301b0f0000000000"));         // 99 x 10,000
}

// The grid keeps the clerk's numbers as slip entry does: a cell emptied
// stays empty while the new number is typed, a number is taken whole
// whatever the commas make of its width, and a quantity or price that would
// take an amount of the line past its field is refused, naming the amount
// and its limit. What the import stores is what the screen shows.
TEST_F(WindowTest, TypedNumbersAreKeptAndAnAmountNeverPassesItsField) {
    const QString data =
        inboxFile("three.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "2") +
                                   mdRecord(u"乙"_qs, "4900000000001", "2") + mdRecord(u"丙"_qs, "4900000000001", "2"));
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    script.answerFile(data);
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 1);
    const int shownBefore = int(script.shown.size());

    // 原単価 emptied key by key: no 0.00 written in, 98.5 kept, never 0.01.
    typeInto(cell(w, 0, 14), "120");
    key(Qt::Key_Return);
    TextBox* cost = cell(w, 0, 14);
    cost->setFocus();
    QTest::qWait(5);
    key(Qt::Key_End);
    while (!cost->text().isEmpty()) {
        const int size = int(cost->text().size());
        key(Qt::Key_Backspace);
        ASSERT_EQ(cost->text().size(), size - 1);
    }
    EXPECT_EQ(cell(w, 0, 16)->text(), "0");
    typeText(cost->editor(), "98.5");
    EXPECT_EQ(cost->text(), "98.5");
    key(Qt::Key_Return);
    EXPECT_EQ(cost->text(), "98.50");
    EXPECT_EQ(cell(w, 0, 16)->text(), "197");
    // 売価金額: the twelfth character the commas make is no digit lost.
    typeInto(cell(w, 1, 19), "99999999.5");
    EXPECT_EQ(cell(w, 1, 19)->text(), "99,999,999.5");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(w, 1, 19)->text(), "100,000,000");
    EXPECT_EQ(int(script.shown.size()), shownBefore);

    // 9999 x 123,456 would not fit 売価金額: the sixth digit is refused.
    typeInto(cell(w, 2, 11), "9999");
    key(Qt::Key_Return);
    script.answer(vbOK);
    typeInto(cell(w, 2, 17), "123456");
    ASSERT_EQ(int(script.shown.size()), shownBefore + 1);
    EXPECT_EQ(script.shown.last().text,
              u"明細3行目の売価金額が1,234,436,544になり、-99,999,999から999,999,999までに収まりません。"
              u"売単価を直して下さい。"_qs);
    EXPECT_EQ(QApplication::focusWidget(), cell(w, 2, 17)->editor());
    EXPECT_EQ(cell(w, 2, 17)->text(), "12,345");
    // A seventh digit 売単価 cannot hold is refused as well, not emptied.
    script.answer(vbOK);
    typeInto(cell(w, 0, 17), "1234567");
    EXPECT_EQ(script.shown.last().text, u"売単価は-99,999から999,999までの数で入力して下さい。"_qs);
    EXPECT_EQ(cell(w, 0, 17)->text(), "123,456");
    key(Qt::Key_Return);

    script.answer(vbYes).answer(vbOK);
    w.Cmd_GetData->click();
    ASSERT_EQ(stored().size(), 1);
    const QString folder = data.left(data.indexOf("/inbox")) + "/data/";
    const QByteArray lines = readFile(folder + "DMEISAI.KMB");
    const auto le64 = [&](int line, int offset) {
        int64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | uint8_t(lines[line * 256 + offset + i]);
        return v;
    };
    const int64_t yen = plat::vb::Currency::kScale;
    EXPECT_EQ(le64(0, 106), 9850 * yen);            // 原単価 98.50, stored x 100
    EXPECT_EQ(le64(0, 114), 197 * yen);
    EXPECT_EQ(le64(0, 131), 123456 * yen);
    EXPECT_EQ(le64(0, 148), 246912 * yen);
    EXPECT_EQ(le64(1, 148), 100000000 * yen);
    EXPECT_EQ(le64(2, 131), 12345 * yen);
    EXPECT_EQ(le64(2, 148), 123437655 * yen);
    const QByteArray head = readFile(folder + "DHEAD.KMB");
    int64_t total = 0;
    for (int i = 7; i >= 0; --i) total = (total << 8) | uint8_t(head[127 + i]);
    EXPECT_EQ(total, (246912 + 100000000 + 123437655) * yen);
}

// Every box of the window says what it takes and takes it: the cells, the
// header and footer fields, the totals and the page, with the partner names
// shown and with the correction fields.
TEST_F(WindowTest, EveryBoxOfTheWindowSaysWhatItTakes) {
    ASSERT_TRUE(open());
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkBoxes(*window, {&walked, &unrefused}), QStringList());
    window->Opt_Head[1]->click();
    EXPECT_EQ(plat::uitest::walkBoxes(*window, {&walked, &unrefused}), QStringList());
    walked.removeDuplicates();
    EXPECT_EQ(walked.size(), 81) << walked.join(u' ').toStdString();
    for (const char* name : {"表示ページ", "合計数量", "訂正後合計数量", "原価金額合計", "取引先名(1)", "実納品日", "発注日",
                             "品名", "L欄(5)"})
        EXPECT_TRUE(walked.contains(QString::fromUtf8(name))) << name;
    // A slip kind of 0 may still become one of 1 to 5: left, the window shows 1.
    const QStringList kind{"伝票種類: 0 typed: shows 1", "伝票種類: 0 pasted: shows 1",
                           "伝票種類: 0 pasted by Ctrl+V: shows 1"};
    EXPECT_EQ(unrefused, kind + kind);
}

// The clipboard keys act in the grid's cells whatever their character
// filter: Ctrl+C copies a cell, Ctrl+V pastes it into another whole.
TEST_F(WindowTest, TheClipboardKeysActInTheGridsCells) {
    const QString data = inboxFile("one.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "3"));
    // The quantity and the selling unit price take digits, point and sign only.
    {
        QFile kanri(data.left(data.indexOf("/inbox")) + "/data/KANRI.KMB");
        ASSERT_TRUE(kanri.open(QIODevice::ReadWrite));
        for (int column : {11, 17}) {
            ASSERT_TRUE(kanri.seek(6 * 256 + 140 + 50 + column));  // record 7, the character kinds
            ASSERT_EQ(kanri.write(QByteArray(1, char(4))), 1);
        }
    }
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    script.answerFile(data);
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 1);
    typeInto(cell(w, 0, 11), "12");
    cell(w, 0, 11)->selectAll();
    QGuiApplication::clipboard()->clear();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
    key(Qt::Key_Return);
    TextBox* price = cell(w, 0, 17);
    price->setFocus();
    QTest::qWait(5);
    price->selectAll();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(price->text(), "12");
}

// The totals of the footer at each end of their fields: one past either end
// is refused at the key that takes it there, naming the total and its
// range, the text before it standing; the ends typed are what データ取込
// stores, never emptied or cut.
class FooterTotals : public WindowTest {
protected:
    struct Ends {
        const char* quantity;
        const char* corrected;
        const char* cost;
        const char* correctedCost;
        int32_t quantityTenths;
        const char* correctedDigits;
        int64_t costYen;
        const char* correctedCostText;
    };
    void storeEnds(const Ends& e) {
        const QString data = inboxFile("ends.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "2"));
        ASSERT_TRUE(open());
        ostrane::Sfrm_Main& w = *window;
        Script script;
        script.answerFile(settingsFile);
        w.MENU_Read->trigger();
        script.answerFile(data);
        w.Command3[4]->click();
        ASSERT_EQ(w.engine->ReadCount, 1);
        const QString quantity = u"合計数量は-999999.9～9999999.9の数（小数は1桁まで）で入力して下さい。"_qs;
        const QString corrected = u"訂正後合計数量は-99999.9～999999.9の数（小数は1桁まで）で入力して下さい。"_qs;
        const QString cost = u"原価金額合計は-99,999,999～999,999,999の数で入力して下さい。"_qs;
        const QString correctedCost = u"訂正後原価金額合計は-99999999～999999999の数で入力して下さい。"_qs;
        const struct {
            int box;
            const char* past;
            const char* standing;
            QString said;
        } refused[] = {
            {21, "10000000", "1000000", quantity},          {21, "-1000000", "-100000", quantity},
            {22, "1000000", "100000", corrected},           {22, "-100000", "-10000", corrected},
            {23, "1000000000", "100000000", cost},          {23, "-100000000", "-10000000", cost},
            {24, "1000000000", "100000000", correctedCost}, {24, "-100000000", "-10000000", correctedCost},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.past);
            const int before = int(script.shown.size());
            script.answer(vbOK);
            w.RText02[r.box]->setText(QString());
            typeInto(w.RText02[r.box], QString::fromLatin1(r.past));
            ASSERT_EQ(int(script.shown.size()), before + 1);
            EXPECT_EQ(script.shown.last().text, r.said);
            EXPECT_EQ(QApplication::focusWidget(), w.RText02[r.box]->editor());
            EXPECT_EQ(w.RText02[r.box]->text(), r.standing);
        }
        for (const auto& [box, typed] : {std::pair{21, e.quantity}, std::pair{22, e.corrected}, std::pair{23, e.cost},
                                          std::pair{24, e.correctedCost}}) {
            w.RText02[box]->setText(QString());
            typeInto(w.RText02[box], QString::fromLatin1(typed));
            key(Qt::Key_Return);
        }
        const int before = int(script.shown.size());
        script.answer(vbYes).answer(vbOK);
        w.Cmd_GetData->click();
        EXPECT_EQ(int(script.shown.size()), before + 2);
        ASSERT_EQ(stored().size(), 1);
        const QByteArray head = readFile(data.left(data.indexOf("/inbox")) + "/data/DHEAD.KMB");
        const auto le = [&](int offset, int bytes) {
            int64_t v = 0;
            for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(head[offset + i]);
            return bytes == 4 ? int64_t(int32_t(v)) : v;
        };
        EXPECT_EQ(le(115, 4), e.quantityTenths);
        EXPECT_EQ(head.mid(135, 7), QByteArray(e.correctedDigits).leftJustified(7, ' '));
        EXPECT_EQ(le(119, 8), e.costYen * plat::vb::Currency::kScale);
        EXPECT_EQ(head.mid(142, 9), QByteArray(e.correctedCostText).leftJustified(9, ' '));
    }
};

TEST_F(FooterTotals, TheHighestOfEachTotalIsStoredAndOneMoreRefused) {
    storeEnds({"9999999.9", "999999.9", "999999999", "999999999", 99999999, "9999999", 999999999, "999999999"});
}

TEST_F(FooterTotals, TheLowestOfEachTotalIsStoredAndOneLessRefused) {
    storeEnds({"-999999.9", "-99999.9", "-99999999", "-99999999", -9999999, "-999999", -99999999, "-99999999"});
}

}  // namespace
