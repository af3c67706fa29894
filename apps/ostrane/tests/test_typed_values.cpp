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
                             "読込データを確認し、画面で直してから取り込んでください。\r\n"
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

}  // namespace
