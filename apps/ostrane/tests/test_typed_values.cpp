// The import window as a clerk uses it on a read slip that brought a value
// the screen could not hold: the reading's closing notice names it; a unit
// price typed key by key stays as typed until the cell is left; a date the
// calendar does not have is refused where it is typed; what the import then
// stores is what the screen shows.
#include "window_fixture.h"

#include "datastore/CutNullStr.h"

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

}  // namespace
