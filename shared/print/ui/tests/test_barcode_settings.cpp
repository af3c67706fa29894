// The bar code settings dialog offscreen over a fresh per-computer settings
// file: the three records OK writes, byte by byte, over slots filled with
// a pattern; Cancel writing nothing; the records of a kind and pattern;
// values refused; what the choices enable; the standard values; a record
// that cannot be written.
#include "print_fixture.h"

#include "datastore/ScreenHelpers.h"
#include "platform/files.h"
#include "platform/ui/fontdialog.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "platform/ui/testing/Script.h"
#include "print/ui/Frm_BarCode.h"

#include <QApplication>
#include <QTest>
#include <memory>

using namespace prtest;
using plat::uitest::Script;
using zd::Frm_BarCode;
using zdtest::le;

namespace {

// Bytes in one record. Records count from 1, so record n starts at (n - 1) * 256; record 635 is at
// byte 162304.
constexpr int kSlot = 256;

// Keeps one dialog open at a time over the settings file and answers the font dialog from a queue.
// Tests compare whole records through slot and kanri2, or single values through settings.
class BarCodeDialog : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // Notes the font each request opens with, then takes the next prepared answer. An empty
        // queue acts like a cancelled font dialog.
        plat::ui::setFontChooser([this](QWidget*, plat::ui::FontChoice& font) {
            fontAsked.push_back(font);
            if (fontAnswers.empty()) return false;
            font = fontAnswers.takeFirst();
            return true;
        });
    }
    void TearDown() override {
        if (form && form->isLoaded()) plat::uitest::closeWindow(*form);  // Yes to a question about changes
        // The dialog goes before the font chooser is reset and the base fixture is torn down,
        // since it may still use both.
        form.reset();
        plat::ui::setFontChooser({});
        PrintTest::TearDown();
    }
    Frm_BarCode& open(int kind, int pattern) {
        // A dialog left over from an earlier round is closed first, so tests can call open in a
        // loop.
        if (form && form->isLoaded()) plat::uitest::closeWindow(*form);  // Yes to a question about changes
        form = std::make_unique<Frm_BarCode>(kind, pattern);
        form->Show();
        EXPECT_TRUE(form->isLoaded());
        return *form;
    }
    QByteArray kanri2() const { return readFile(zd::Paths.Kanri2); }
    QByteArray slot(int n) const { return kanri2().mid((n - 1) * kSlot, kSlot); }
    void putSlot(int n, const QByteArray& bytes) {
        zd::RetryCounter retry;
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(zd::writeRecordBytes(zd::kSlotKanri2, n, bytes, retry));
    }
    zd::FontRecord settings(int n) const {
        zd::FontRecord r;
        // When the read fails the test is marked as failed but goes on with the record as it is.
        EXPECT_TRUE(zd::Fnc_ReadBarCodeInfo(n, r, true));
        return r;
    }

    std::unique_ptr<Frm_BarCode> form;
    QList<plat::ui::FontChoice> fontAsked, fontAnswers;
};

// Bytes no field of the dialog would write by chance; read as floats they
// are ordinary numbers.
QByteArray filler() {
    QByteArray b(kSlot, 0);
    // The values run from 0x20 to 0x44 and neighbours differ: byte 7 is 0x43 and byte 8 is 0x23. A
    // field written one byte too far therefore shows up in the comparison.
    for (int i = 0; i < kSlot; ++i) b[i] = char(0x20 + (i * 5) % 37);
    return b;
}

// Pads a text with spaces to the width of its field: IPAGothic in 64 bytes gets 55 of them.
QByteArray spaced(const QByteArray& text, int width) { return text + QByteArray(width - text.size(), ' '); }

// "ＭＳ ゴシック" in code page 932.
const QByteArray kGothic("\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");

// Record 635 holds the switch and source of both bar code places; 636 and 637 hold the details of
// the first and the second place. The test edits both places, cancels once and confirms once, then
// compares the whole file.
TEST_F(BarCodeDialog, OkWritesBothPlacesIntoTheirRecordsAndCancelNothing) {
    QByteArray sw = filler();
    sw[80] = 1;  // slip number prints, from 伝票番号
    sw[81] = 0;
    sw[90] = 0;  // name and specification does not, from 商品コード1
    sw[91] = 0;
    QByteArray s0 = filler();
    zdtest::put(s0, 0, spaced(kGothic, 64));
    // Floats are written as their bit patterns, low byte first. 0x41400000 has exponent 3 and
    // mantissa 1.5, which makes 1.5 * 8 = 12.
    le(s0, 64, 0x41400000, 4);  // 12.0
    le(s0, 78, 0x41300000, 4);  // height 11.0
    le(s0, 82, 0x3E4CCCCD, 4);  // narrow 0.2
    le(s0, 86, 0x400CCCCD, 4);  // ratio 2.2
    s0[118] = 0;  // bars
    s0[120] = 0;  // a
    s0[121] = 1;  // check character
    s0[122] = 1;  // text
    s0[123] = 1;  // below
    s0[124] = 1;  // gap
    s0[125] = 1;  // quiet zone
    s0[126] = 0;  // no outline
    QByteArray s1 = filler();
    // The second place starts with no font name and size 0, which later shows how the font dialog
    // opens when nothing is stored.
    zdtest::put(s1, 0, QByteArray(64, '\0'));
    le(s1, 64, 0, 4);
    le(s1, 78, 0x40A00000, 4);  // 5.0
    le(s1, 82, 0x3E4CCCCD, 4);
    le(s1, 86, 0x400CCCCD, 4);
    s1[118] = 0;  // bars
    s1[120] = 1;  // b
    s1[121] = 0;
    s1[122] = 0;  // no text
    s1[123] = 1;
    s1[124] = 2;
    s1[125] = 0;  // no quiet zone
    s1[126] = 0;
    putSlot(635, sw);
    putSlot(636, s0);
    putSlot(637, s1);
    // Taken after the three records are in place; everything later is compared with this state.
    const QByteArray before = kanri2();

    // Cancel, by its key, after edits of both places: asked, and Yes writes nothing.
    {
        auto& d = open(0, 0);
        d.Txt_BarCode[0]->setText("30");
        d.Cmd_BarcodeKind->setListIndex(1);
        d.Chk_BarCode[0]->setValue(plat::ui::vbChecked);
        // Focus and key events need an active window, which the offscreen run does not give by
        // itself.
        QApplication::setActiveWindow(&d);
        d.Txt_BarCode[1]->setFocus();
        Script script;
        script.answer(plat::ui::vbYes);
        // The key goes to a text box, not to the button, to show that Escape cancels from any
        // field with the focus.
        QTest::keyClick(d.Txt_BarCode[1]->editor(), Qt::Key_Escape);
        EXPECT_EQ(script.texts(), QStringList{u"設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？"_qs});
        EXPECT_FALSE(d.isLoaded());
        EXPECT_TRUE(kanri2() == before);
    }

    // Opened again from the unchanged file, so the edits that were cancelled must not appear.
    auto& d = open(0, 0);
    EXPECT_EQ(d.caption(), u"バーコード設定(ターンアラウンド用 1型)"_qs);
    EXPECT_EQ(d.Lbl_SetName[1]->caption(), u"標準"_qs);
    // The first place offers a single source, while the second has a further one at index 1.
    ASSERT_EQ(d.Cmd_SourceData->listCount(), 1);
    EXPECT_EQ(d.Cmd_SourceData->list(0), u"伝票番号"_qs);
    EXPECT_EQ(d.Txt_Font[0]->text(), u"ＭＳ ゴシック"_qs);
    const QStringList shown0 = {d.Txt_FontSize[0]->text(), d.Txt_BarCode[0]->text(), d.Txt_BarCode[1]->text(),
                                d.Txt_BarCode[2]->text(), d.Txt_BarCode[3]->text()};
    // Numbers appear without float noise or needless zeros: 12.0 as 12 and 0x3E4CCCCD as 0.2.
    EXPECT_EQ(shown0, (QStringList{"12", "11", "0.2", "2.2", "1"}));
    d.Cmb_StartStop[0]->setListIndex(4);  // なし
    d.Txt_BarCode[3]->setText("3");
    d.Cmb_QuietZonePrint[0]->setListIndex(1);
    d.Txt_BarCode[0]->setText("12.5");
    d.Chk_BarCode[0]->setValue(plat::ui::vbUnchecked);

    // Changing the place must put the edits of the first aside and show the stored values of the
    // second, here height 5.
    d.Cmd_BarcodeKind->setListIndex(1);
    EXPECT_EQ(d.Cmd_SourceData->list(1), u"商品コード2"_qs);
    EXPECT_EQ(d.Txt_BarCode[0]->text(), u"5"_qs);
    d.Chk_BarCode[0]->setValue(plat::ui::vbChecked);
    d.Cmd_SourceData->setListIndex(1);
    d.Cmb_MojiPrint[0]->setListIndex(1);
    d.Cmb_BarCode[0]->setListIndex(1);
    d.Cmd_Font_Click(0);  // cancelled: opens with the defaults, changes nothing
    EXPECT_EQ(d.Txt_Font[0]->text(), QString());
    fontAnswers = {{"IPAGothic", 14}};
    // The second request finds an answer in the queue and fills both the name and the size.
    d.Cmd_Font_Click(0);
    ASSERT_EQ(fontAsked.size(), 2);
    EXPECT_EQ(fontAsked[0].face, u"MS明朝"_qs);
    EXPECT_EQ(fontAsked[0].points, 10);
    EXPECT_EQ(d.Txt_Font[0]->text(), u"IPAGothic"_qs);
    EXPECT_EQ(d.Txt_FontSize[0]->text(), u"14"_qs);

    // Each place shows its own edits again.
    d.Cmd_BarcodeKind->setListIndex(0);
    EXPECT_EQ(d.Txt_BarCode[0]->text(), u"12.5"_qs);
    EXPECT_EQ(d.Cmb_StartStop[0]->listIndex(), 4);
    EXPECT_EQ(d.Chk_BarCode[0]->value(), plat::ui::vbUnchecked);
    EXPECT_EQ(d.Txt_Font[0]->text(), u"ＭＳ ゴシック"_qs);
    d.Cmd_BarcodeKind->setListIndex(1);
    EXPECT_EQ(d.Txt_Font[0]->text(), u"IPAGothic"_qs);
    EXPECT_EQ(d.Cmd_SourceData->listIndex(), 1);
    // One OK must store both places, though the second is the one on screen.
    d.Cmd_OK_Click();
    EXPECT_FALSE(d.isLoaded());

    // Each expected record is a copy of the original with just the edited fields changed, so the
    // filler between the fields must come through untouched. Here the first place is switched off,
    // and the second is switched on with source 1.
    QByteArray sw2 = sw;
    sw2[80] = 0;
    sw2[90] = 1;
    sw2[91] = 1;
    QByteArray s02 = s0;
    le(s02, 78, 0x41480000, 4);  // 12.5
    // List choices are stored by index: start/stop entry 4 becomes the byte 4. The gap of 3 and
    // the outline follow at 124 and 126.
    s02[120] = 4;
    s02[124] = 3;
    s02[126] = 1;
    QByteArray s12 = s1;
    zdtest::put(s12, 0, spaced("IPAGothic", 64));
    le(s12, 64, 0x41600000, 4);  // 14.0
    // Byte 118 turns to 1 for drawing with a font and byte 122 to 1 for printing the text.
    s12[118] = 1;
    s12[122] = 1;
    const struct {
        int record;
        const QByteArray& bytes;
    } expected[] = {{635, sw2}, {636, s02}, {637, s12}};
    QByteArray after = kanri2();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.record);
        // Compared as hex so that a failure shows which byte differs.
        EXPECT_EQ(slot(e.record).toHex(' '), e.bytes.toHex(' '));
        // Puts the old content back over a record that has been compared. What remains after the
        // loop must equal the earlier file, or something outside the three records was written.
        after.replace((e.record - 1) * kSlot, kSlot, before.mid((e.record - 1) * kSlot, kSlot));
    }
    EXPECT_TRUE(after == before);  // nothing else written
}

// Checks that each kind and pattern reaches its own three records. The rows fit 635 + 77 * kind +
// 7 * pattern: kind 2 with pattern 3 gives 635 + 154 + 21 = 810.
TEST_F(BarCodeDialog, KindAndPatternChooseTheRecords) {
    const struct {
        int kind, pattern, first;
        const char* caption;
    } cases[] = {{0, 0, 635, "バーコード設定(ターンアラウンド用 1型)"},
                 {2, 3, 810, "バーコード設定(タイプ用)"},
                 {6, 10, 1167, "バーコード設定(追加用レイアウト2)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The first record of the three plus 2 is that of the second place. Its height is set to
        // 7.5 beforehand, so the dialog can show that number only by reading this record.
        zd::FontRecord r = settings(c.first + 2);
        r.Values[0] = 7.5f;
        ASSERT_TRUE(zd::Fnc_WriteBarCodeInfo(c.first + 2, r, true));
        const QByteArray before = kanri2();
        auto& d = open(c.kind, c.pattern);
        EXPECT_EQ(d.caption(), QString::fromUtf8(c.caption));
        // The pattern's name as the layout settings list it.
        EXPECT_EQ(d.Lbl_SetName[1]->caption(), zd::Fnc_GetPatternName(c.pattern));
        d.Cmd_BarcodeKind->setListIndex(1);
        EXPECT_EQ(d.Txt_BarCode[0]->text(), u"7.5"_qs);
        d.Txt_BarCode[0]->setText("8");
        d.Cmd_OK_Click();
        EXPECT_EQ(settings(c.first + 2).Values[0], 8.0f);
        QByteArray after = kanri2();
        // OK may write any of the three records, so all three are masked before the rest of the
        // file is compared.
        for (int n = c.first; n < c.first + 3; ++n)
            after.replace((n - 1) * kSlot, kSlot, before.mid((n - 1) * kSlot, kSlot));
        EXPECT_TRUE(after == before);
    }
}

// A value that cannot be taken leaves the stored one (height 11, gap 1).
TEST_F(BarCodeDialog, RefusedValuesKeepThePreviousOne) {
    // A height must be a number other than 0, and a negative one is kept as typed. The gap is
    // stored in one byte: 255 is the largest taken, 256 and -1 are refused, and 1.6 is rounded to
    // 2. Spaces around a number do not matter.
    const struct {
        int box;  // 0 height, 3 gap
        const char* typed;
        double stored;
    } cases[] = {{0, "abc", 11},  {0, "0", 11},    {0, "", 11},     {0, "-3", -3},   {0, " 7.5 ", 7.5},
                 {3, "255", 255}, {3, "256", 1},   {3, "-1", 1},    {3, "1.6", 2},   {3, "x", 1}};
    const zd::FontRecord original = settings(636);
    // The table relies on these starting values; if they changed, the refused rows would be
    // expecting the wrong numbers.
    ASSERT_EQ(original.Values[0], 11.0f);
    ASSERT_EQ(original.Bytes[6], 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Restores the record for each row, so a value taken in one row cannot pass for a kept one
        // in the next.
        ASSERT_TRUE(zd::Fnc_WriteBarCodeInfo(636, original, true));
        auto& d = open(0, 0);
        d.Txt_BarCode[c.box]->setText(QString::fromUtf8(c.typed));
        d.Cmd_OK_Click();
        const zd::FontRecord r = settings(636);
        // Values[0] is the height. Bytes[6] is the gap, which is byte 124 of the raw record.
        EXPECT_EQ(c.box == 0 ? double(r.Values[0]) : double(r.Bytes[6]), c.stored);
    }
}

// The font fields need a checked place drawn with a font, and the size fields a checked place
// drawn as bars. The text position needs bars with text, and the outline needs bars with a quiet
// zone. Start/stop and the check character need just the check mark.
TEST_F(BarCodeDialog, ChoicesEnableWhatTheyUse) {
    const struct {
        int16_t checked;
        int drawing, text, quiet;
        bool font, geometry, symbol, textPlace, outline;
    } cases[] = {
        {1, 0, 1, 1, false, true, true, true, true},
        {1, 0, 0, 0, false, true, true, false, false},
        {1, 1, 1, 1, true, false, true, false, false},  // start/stop and check stay with a font
        {0, 0, 1, 1, false, false, false, false, false},
        {0, 1, 1, 1, false, false, false, false, false},
    };
    auto& d = open(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.checked << c.drawing << c.text << c.quiet);
        // Set for the unchecked rows too: a disabled list still takes a value from code.
        d.Cmb_MojiPrint[0]->setListIndex(c.text);
        d.Cmb_QuietZone[0]->setListIndex(c.quiet);
        d.Cmb_BarCode[0]->setListIndex(c.drawing);
        d.Chk_BarCode[0]->setValue(c.checked);
        EXPECT_EQ(d.Cmb_BarCode[0]->isEnabled(), c.checked == 1);
        // The source can be chosen even while the place is switched off.
        EXPECT_TRUE(d.Cmd_SourceData->isEnabled());
        for (QWidget* w : {static_cast<QWidget*>(d.Txt_Font[0]), static_cast<QWidget*>(d.Txt_FontSize[0]),
                           static_cast<QWidget*>(d.Cmd_Font[0])})
            EXPECT_EQ(w->isEnabled(), c.font);
        for (QWidget* w : {static_cast<QWidget*>(d.Txt_BarCode[0]), static_cast<QWidget*>(d.Txt_BarCode[3]),
                           static_cast<QWidget*>(d.Cmb_MojiPrint[0]), static_cast<QWidget*>(d.Cmb_QuietZone[0]),
                           static_cast<QWidget*>(d.Lbl_BarCode[2])})
            EXPECT_EQ(w->isEnabled(), c.geometry);
        EXPECT_EQ(d.Cmb_StartStop[0]->isEnabled(), c.symbol);
        EXPECT_EQ(d.Cmb_CheckDegit[0]->isEnabled(), c.symbol);
        EXPECT_EQ(d.Cmb_MojiPrint[1]->isEnabled(), c.textPlace);
        EXPECT_EQ(d.Lbl_BarCode[7]->isEnabled(), c.textPlace);
        EXPECT_EQ(d.Cmb_QuietZonePrint[0]->isEnabled(), c.outline);
        EXPECT_EQ(d.Lbl_BarCode[10]->isEnabled(), c.outline);
    }
    // The details of an unchecked place are stored all the same.
    d.Txt_BarCode[0]->setText("9");
    d.Cmd_OK_Click();
    EXPECT_EQ(settings(636).Values[0], 9.0f);
    // The quiet zone choice of the last row, made while the place was unchecked, has been stored.
    EXPECT_EQ(settings(636).Bytes[7], 1);
    zd::PrintOptionRecord sw;
    ASSERT_TRUE(zd::Fnc_ReadPrintOption(635, sw, true));
    // The check mark itself is kept apart from the details, in record 635.
    EXPECT_EQ(sw.Bytes[0], 0);
}

// What the controls of a place show, in one list.
QStringList controlsOf(const Frm_BarCode& d) {
    auto i = [](const plat::ui::ComboBox* c) { return QString::number(c->listIndex()); };
    // The order matters: the first five entries are the check mark, source, drawing, font name and
    // size, which the standard values leave alone. The ten after them are the ones that are reset.
    return {QString::number(d.Chk_BarCode[0]->value()), i(d.Cmd_SourceData), i(d.Cmb_BarCode[0]),
            d.Txt_Font[0]->text(), d.Txt_FontSize[0]->text(), i(d.Cmb_StartStop[0]), i(d.Cmb_CheckDegit[0]),
            d.Txt_BarCode[0]->text(), d.Txt_BarCode[1]->text(), d.Txt_BarCode[2]->text(),
            i(d.Cmb_MojiPrint[0]), i(d.Cmb_MojiPrint[1]), d.Txt_BarCode[3]->text(), i(d.Cmb_QuietZone[0]),
            i(d.Cmb_QuietZonePrint[0])};
}

TEST_F(BarCodeDialog, StandardValuesOnYesLeaveTheChoiceOfBarCodeAndFont) {
    const struct {
        int place;
        QStringList standard;  // from the start/stop list on
    } cases[] = {{0, {"0", "0", "11", "0.2", "2.2", "1", "1", "1", "1", "0"}},
                 {1, {"0", "0", "5", "0.2", "2.2", "0", "1", "1", "1", "0"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const QByteArray before = kanri2();
        auto& d = open(0, 0);
        d.Cmd_BarcodeKind->setListIndex(c.place);
        d.Chk_BarCode[0]->setValue(plat::ui::vbChecked);
        // The index equals the place because the first place has no source beyond index 0.
        d.Cmd_SourceData->setListIndex(c.place);
        d.Cmb_BarCode[0]->setListIndex(1);
        d.Txt_Font[0]->setText("IPAMincho");
        d.Txt_FontSize[0]->setText("20");
        d.Cmb_StartStop[0]->setListIndex(3);
        d.Cmb_CheckDegit[0]->setListIndex(1);
        // 7 is not a standard value of any of the four boxes, so a box that was not reset is
        // noticed.
        for (int b = 0; b < 4; ++b) d.Txt_BarCode[b]->setText("7");
        // Picks the opposite of the place's standard, so that this list must change as well.
        d.Cmb_MojiPrint[0]->setListIndex(c.place == 0 ? 0 : 1);
        d.Cmb_MojiPrint[1]->setListIndex(0);
        d.Cmb_QuietZone[0]->setListIndex(0);
        d.Cmb_QuietZonePrint[0]->setListIndex(1);
        const QStringList edited = controlsOf(d);
        const QString question = u"バーコードの詳細設定値を表示に戻します。\r\n\r\nよろしいですか？"_qs;
        {
            Script script;
            // Answering No must leave every control as edited.
            script.answer(plat::ui::vbNo);
            d.Cmd_Std_Click();
            EXPECT_EQ(script.texts(), QStringList{question});
            EXPECT_EQ(script.shown[0].defaultButton, 2);  // what was typed stays on Enter
            EXPECT_EQ(controlsOf(d), edited);
        }
        Script script;
        // The first Yes accepts the standard values. The second answers the question about unsaved
        // changes when the dialog is cancelled.
        script.answer(plat::ui::vbYes).answer(plat::ui::vbYes);
        d.Cmd_Std_Click();
        // The first five entries keep the edits and the other ten show the standard.
        EXPECT_EQ(controlsOf(d), edited.mid(0, 5) + c.standard);
        EXPECT_TRUE(kanri2() == before);  // on screen only
        d.Cmd_Cancel_Click();
        // value(1) gives an empty text if the second question was not asked, so the test fails
        // without an index error.
        EXPECT_EQ(script.texts().value(1), u"設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？"_qs);
        EXPECT_FALSE(d.isLoaded());
    }
}

// A record held by another open is not written: said, the dialog stays
// open with its edits, and OK writes once the record is free.
TEST_F(BarCodeDialog, ARecordThatCannotBeWrittenIsSaid) {
    namespace f = plat::files;
    const int16_t no = f::freeFile(true);
    // The file is shared fully, so opening it does not hinder the dialog; the lock on the record
    // is what stops the write.
    ASSERT_EQ(f::open(zd::Paths.Kanri2, no, f::Mode::Random, f::kAccessReadWrite, f::kShareAll, kSlot), 0);
    // Record 636 belongs to the first place, the one edited below.
    ASSERT_EQ(f::lock(no, 636), 0);
    countPauses();
    auto& d = open(0, 0);
    d.Txt_BarCode[0]->setText("9");
    {
        Script script;
        script.answer(plat::ui::vbOK);
        d.Cmd_OK_Click();
        // One failed OK must bring exactly one message.
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_TRUE(script.shown[0].text.startsWith(u"バーコード設定を登録できませんでした。"_qs));
    }
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(d.Txt_BarCode[0]->text(), u"9"_qs);
    // The lock is released before the file is closed, and the same dialog then gets a second OK.
    EXPECT_EQ(f::unlock(no, 636), 0);
    f::close(no);
    d.Cmd_OK_Click();
    EXPECT_FALSE(d.isLoaded());
    // The height typed before the failure is what finally reaches the record, without being
    // entered again.
    EXPECT_EQ(settings(636).Values[0], 9.0f);
}

}  // namespace
