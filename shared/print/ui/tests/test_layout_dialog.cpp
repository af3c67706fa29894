// The layout settings dialog offscreen over a fresh per-computer settings
// file: the records OK writes, byte by byte; Cancel writing nothing; input
// refused; the lines of items a kind does not place; the defaults put back;
// Enter and the focus colour; the image buttons opening the preview of the
// pattern shown, the check and bar code buttons their dialogs.
#include "preview_fixture.h"

#include "datastore/SystemPath.h"
#include "ledgerui/SettingsControls.h"
#include "platform/text.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "platform/ui/testing/Boxes.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "print/ui/SFrm_Option_PrtCoord.h"
#include "print/ui/Frm_BarCode.h"
#include "print/ui/SFrm_PrImage.h"
#include "print/ui/SFrm_PrintCheck.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <set>

using namespace prtest;
using plat::uitest::Script;
using zd::SFrm_Option_PrtCoord;

namespace {

constexpr int kSlot = 256;

class LayoutDialog : public PreviewTest {
protected:
    void TearDown() override {
        if (form && form->isLoaded()) plat::uitest::closeWindow(*form);  // Yes to a question about changes
        form.reset();
        PreviewTest::TearDown();
    }
    SFrm_Option_PrtCoord& open(int kind) {
        if (form && form->isLoaded()) plat::uitest::closeWindow(*form);  // Yes to a question about changes
        form = std::make_unique<SFrm_Option_PrtCoord>(kind);
        form->Show();
        EXPECT_TRUE(form->isLoaded());
        return *form;
    }
    QByteArray kanri2() const { return readFile(zd::Paths.Kanri2); }
    // Record n (from 1) of the per-computer file, its first size bytes.
    QByteArray record(int n, int size) const { return kanri2().mid((n - 1) * kSlot, size); }
    // Enters an offset of item into box axis as typed and left.
    void setOffset(int item, int axis, const QString& text) {
        form->Lst_Item->setListIndex(item);
        form->Txt_Item_GotFocus(axis);
        form->Txt_Item[axis]->setText(text);
        form->Txt_Item_LostFocus(axis);
    }
    void setMargin(int index, const QString& text) {
        form->Txt_Margin[index]->setText(text);
        form->Txt_Margin_LostFocus(index);
    }
    // Every record of kind t, all patterns, emptied.
    void emptyKind(int t) {
        for (int p = 0; p < 11; ++p) {
            clearOffsets(t, p);
            editOption(zd::printBlockRecord(t, p) + 6, [](zd::PrintOptionRecord& o) { o = zd::Fnc_InitPrintOption(); });
        }
    }
    std::unique_ptr<SFrm_Option_PrtCoord> form;
};

void put16(QByteArray& b, int at, int16_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char((uint16_t(v) >> 8) & 0xFF);
}
void put32(QByteArray& b, int at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
}

TEST_F(LayoutDialog, OkWritesEveryPatternOfTheKindAndReopensWithIt) {
    emptyKind(3);
    setItem(3, 0, 27, true);  // "単位": off by default on kind 3, so shown unchecked
    setItem(3, 0, 58, true);

    auto& d = open(3);
    EXPECT_EQ(d.caption(), u"レイアウト設定 - タイプ用1型"_qs);
    ASSERT_EQ(d.Cmb_Pattern->listCount(), 11);
    EXPECT_EQ(d.Cmb_Pattern->list(0), u"標準"_qs);
    EXPECT_FALSE(d.itemChecked(27));
    EXPECT_TRUE(d.itemChecked(58));
    setMargin(0, "12.34");
    setMargin(1, "-5");
    EXPECT_EQ(d.Txt_Margin[1]->text(), u"-5.00"_qs);
    setOffset(2, 0, "12.7");
    setOffset(2, 1, "-23.5");
    ledgerui::setEntryTicked(d.Lst_Item, 0, true);
    d.Cmb_Pattern->setListIndex(1);
    EXPECT_EQ(d.chosenPattern(), 1);
    setMargin(0, "0.5");
    setOffset(57, 0, "-255.9");
    setOffset(57, 1, "255.9");
    d.Cmb_Pattern->setListIndex(0);  // the edits of pattern 0 were kept
    d.Lst_Item->setListIndex(2);
    EXPECT_EQ(d.Txt_Item[0]->text(), u"12.7"_qs);
    EXPECT_EQ(d.Txt_Item[1]->text(), u"-23.5"_qs);
    const QByteArray before = kanri2();
    d.Cmd_OK_Click();
    EXPECT_FALSE(d.isLoaded());

    // Kind 3: pattern 0 records 283, 284, 287, 864, 865; pattern 1 adds 8 and 7.
    QByteArray x0(248, 0), y0(248, 0), tx0(248, 0), ty0(248, 0), f0(240, 0);
    put32(x0, 0, 1234);
    put32(x0, 4, -500);
    put16(x0, 48 + 2 * 2, 12);
    put16(y0, 48 + 2 * 2, -23);
    put16(tx0, 48 + 2 * 2, 7);
    put16(ty0, 48 + 2 * 2, 5);
    f0[80 + 0] = 1;
    f0[80 + 58] = 1;
    QByteArray x1(248, 0), y1(248, 0), tx1(248, 0), ty1(248, 0), f1(240, 0);
    put32(x1, 0, 50);
    put16(x1, 48 + 2 * 57, -255);
    put16(tx1, 48 + 2 * 57, 9);
    put16(y1, 48 + 2 * 57, 255);
    put16(ty1, 48 + 2 * 57, 9);
    const struct {
        int record;
        const QByteArray& bytes;
    } expected[] = {{283, x0}, {284, y0}, {287, f0}, {864, tx0}, {865, ty0},
                    {291, x1}, {292, y1}, {295, f1}, {871, tx1}, {872, ty1}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.record);
        EXPECT_EQ(record(e.record, e.bytes.size()).toHex(' '), e.bytes.toHex(' '));
    }
    // Nothing outside the kind's records changed.
    QByteArray after = kanri2();
    for (const auto& e : expected) after.replace((e.record - 1) * kSlot, e.bytes.size(), before.mid((e.record - 1) * kSlot, e.bytes.size()));
    EXPECT_TRUE(after == before);

    auto& again = open(3);
    again.Lst_Item->setListIndex(2);
    EXPECT_EQ(again.Txt_Item[0]->text(), u"12.7"_qs);
    EXPECT_EQ(again.Txt_Item[1]->text(), u"-23.5"_qs);
    EXPECT_EQ(again.Txt_Margin[0]->text(), u"12.34"_qs);
}

TEST_F(LayoutDialog, CancelWritesNothing) {
    const QByteArray before = kanri2();
    auto& d = open(0);
    setMargin(0, "3");
    setOffset(5, 0, "1.5");
    d.Cmb_Pattern->setListIndex(4);
    setOffset(6, 1, "-2.5");
    QApplication::setActiveWindow(&d);
    d.Txt_Item[1]->setFocus();
    Script script;
    script.answer(plat::ui::vbYes);  // to the question about the changes
    QTest::keyClick(d.Txt_Item[1]->editor(), Qt::Key_Escape);  // the default close key
    EXPECT_EQ(script.texts(), QStringList{u"設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？"_qs});
    EXPECT_FALSE(d.isLoaded());
    EXPECT_TRUE(kanri2() == before);
    auto& again = open(0);
    again.Lst_Item->setListIndex(5);
    EXPECT_EQ(again.Txt_Item[0]->text(), u"0.0"_qs);
}

TEST_F(LayoutDialog, RefusedInputKeepsTheBoxOrSaysTheRange) {
    auto& d = open(0);
    d.Lst_Item->setListIndex(3);
    // A digit that takes a value past the box's range is refused with a
    // word naming the box.
    const struct {
        const char* typed;
        const char* kept;
        bool refused;
    } typing[] = {{"12a.5", "12.5", false}, {"1234", "123", true}, {"+-1", "-1", false}};
    for (const auto& c : typing) {
        SCOPED_TRACE(c.typed);
        for (plat::ui::TextBox* box : {d.Txt_Item[0], d.Txt_Margin[1]}) {
            box->setFocus();
            box->setText(QString());
            Script script;
            if (c.refused) script.answer(plat::ui::vbOK);
            plat::uitest::typeText(box->editor(), QString::fromUtf8(c.typed));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
            ASSERT_EQ(script.shown.size(), c.refused ? 1 : 0);
            if (c.refused) {
                EXPECT_TRUE(script.shown[0].text.startsWith(box == d.Txt_Item[0] ? u"項目の左マージンは"_qs
                                                                                  : u"用紙の上マージンは"_qs));
            }
        }
    }
    d.Txt_Item[0]->setText("4.0");  // the previous value
    const struct {
        const char* entered;
        const char* shown;
        bool message;
    } leaving[] = {{"255.9", "255.9", false}, {"-255.9", "-255.9", false}, {"256", "0.0", true},
                   {"-300", "0.0", true},     {"", "0.0", false},          {"12.75", "12.8", false},
                   {"-0.5", "4.0", false}};
    for (const auto& c : leaving) {
        SCOPED_TRACE(c.entered);
        d.Txt_Item[0]->setText("4.0");
        Script script;
        if (c.message) script.answer(plat::ui::vbOK);
        d.Txt_Item_GotFocus(0);
        d.Txt_Item[0]->setText(QString::fromUtf8(c.entered));
        d.Txt_Item_LostFocus(0);
        EXPECT_EQ(d.Txt_Item[0]->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(plat::vb::Trim(d.Lst_ItemCoord[0]->list(3)), QString::fromUtf8(c.shown));
        ASSERT_EQ(script.shown.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(script.shown[0].text, u"入力可能な数値範囲は -255.9～255.9 です。"_qs);
        }
    }
    // Out of range at OK: said, the box reset, nothing written, still open.
    const QByteArray before = kanri2();
    d.Txt_Item[1]->setText("999");
    Script script;
    script.answer(plat::ui::vbOK);
    d.Cmd_OK_Click();
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(d.Txt_Item[1]->text(), u"0"_qs);
    EXPECT_TRUE(kanri2() == before);
}

// The margins and offsets hold the widest values they take, and refuse
// with a word a digit past their ranges, typed or pasted.
TEST_F(LayoutDialog, TheMarginAndOffsetBoxesHoldTheirRangesAndRefuseWhatPassesThem) {
    auto& d = open(0);
    d.Lst_Item->setListIndex(3);
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, &unrefused, [](plat::ui::TextBox*) {}}), QStringList());
    EXPECT_EQ(walked, (QStringList{"用紙の左マージン", "用紙の上マージン", "項目の左マージン", "項目の上マージン"}));
    EXPECT_EQ(unrefused, QStringList());
}

TEST_F(LayoutDialog, ItemsAKindDoesNotPlaceCannotBeChecked) {
    const std::set<int> t234 = {11, 12, 13, 17};
    const struct {
        int kind;
        std::set<int> absent;
    } cases[] = {{0, {}},
                 {1, {}},
                 {2, {11, 12, 13, 17, 18, 40, 41, 42, 43, 44, 45, 50}},
                 {3, t234},
                 {4, {11, 12, 13, 17, 18, 40, 41, 42, 43, 44, 45, 52}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto& d = open(c.kind);
        ASSERT_EQ(d.Lst_Item->listCount(), 59);
        for (int n = 0; n < 59; ++n) {
            const bool absent = c.absent.count(n) > 0;
            EXPECT_EQ(d.Lst_Item->list(n).startsWith(u"項目指定なし"_qs), absent) << n;
            ledgerui::setEntryTicked(d.Lst_Item, n, true);
            EXPECT_EQ(d.itemChecked(n), !absent) << n;
        }
    }
    auto& d = open(0);
    // Name in 22 bytes, horizontal in 7, three blanks, vertical in 7.
    EXPECT_EQ(d.Lst_Item->list(57), u"バーコード伝票番号"_qs + QString(4, ' ') + "  -32.0" + "   " + "   76.0");
    EXPECT_EQ(d.Lst_Item->list(0), u"A欄"_qs + QString(19, ' ') + "    0.0" + "   " + "    0.0");
}

// Up and Down in an offset box leave it as leaving the box would and move
// along the list; on the first and last line they do nothing. A pattern
// change with an offset out of range goes back to the pattern shown.
TEST_F(LayoutDialog, ArrowsMoveAlongTheItemsAndARefusedChangeStays) {
    auto& d = open(0);
    const struct {
        int from;
        int16_t key;
        int to;
    } cases[] = {{0, plat::ui::vbKeyUp, 0}, {0, plat::ui::vbKeyDown, 1}, {58, plat::ui::vbKeyDown, 58},
                 {58, plat::ui::vbKeyUp, 57}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        d.Lst_Item->setListIndex(c.from);
        d.Txt_Item[0]->setText("3");
        int16_t key = c.key;
        d.Txt_Item_KeyDown(0, key, 0);
        EXPECT_EQ(d.Lst_Item->listIndex(), c.to);
        EXPECT_EQ(plat::vb::Trim(d.Lst_ItemCoord[0]->list(c.from)), c.from == c.to ? u"3"_qs : u"3.0"_qs);
    }
    d.Lst_Item->setListIndex(1);
    d.Txt_Item[1]->setText("300");
    Script script;
    script.answer(plat::ui::vbOK);
    d.Cmb_Pattern->setListIndex(2);
    EXPECT_EQ(d.Cmb_Pattern->listIndex(), 0);
    EXPECT_EQ(d.chosenPattern(), 0);
    EXPECT_EQ(plat::vb::Trim(d.Lst_ItemCoord[1]->list(1)), u"0.0"_qs);
}

// "標準に戻す" puts back on screen what the defaults filler stored.
TEST_F(LayoutDialog, ResetShowsTheDefaultsOfTheKindAndWritesNothing) {
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        auto& d = open(kind);
        QStringList lines;
        QList<bool> checks;
        for (int n = 0; n < 59; ++n) {
            lines << d.Lst_Item->list(n);
            checks << d.itemChecked(n);
        }
        setMargin(0, "3");
        setOffset(57, 0, "9.9");
        ledgerui::setEntryTicked(d.Lst_Item, 1, false);
        const QByteArray before = kanri2();
        Script script;
        script.answer(plat::ui::vbYes);
        d.Cmd_Reset_Click();
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, u"設定内容を標準に戻します。\r\nよろしいですか？"_qs);
        EXPECT_EQ(d.Txt_Margin[0]->text(), u"0.0"_qs);
        EXPECT_EQ(d.Lst_Item->listIndex(), 0);
        for (int n = 0; n < 59; ++n) {
            EXPECT_EQ(d.Lst_Item->list(n), lines[n]) << n;
            EXPECT_EQ(d.itemChecked(n), checks[n]) << n;
        }
        EXPECT_TRUE(kanri2() == before);
    }
    auto& d = open(1);
    d.Lst_Item->setListIndex(57);
    EXPECT_EQ(d.Txt_Item[0]->text(), u"-37.0"_qs);
    EXPECT_EQ(d.Txt_Item[1]->text(), u"87.5"_qs);
}

TEST_F(LayoutDialog, EnterMovesTheFocusAndTheBoxTurnsYellow) {
    auto& d = open(0);
    QApplication::setActiveWindow(&d);
    d.Txt_Margin[0]->setFocus();
    QApplication::processEvents();
    auto colour = [](plat::ui::TextBox* b) { return b->editor()->palette().color(QPalette::Base); };
    const QColor yellow(0xFF, 0xFF, 0xC0);  // &HC0FFFF
    EXPECT_EQ(colour(d.Txt_Margin[0]), yellow);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(d.Txt_Margin[1]->editor()->hasFocus());
    EXPECT_EQ(colour(d.Txt_Margin[1]), yellow);
    EXPECT_NE(colour(d.Txt_Margin[0]), yellow);
}

// The image buttons show the preview of the pattern shown; a changed
// offset or check is offered for registration first, a margin is not.
TEST_F(LayoutDialog, ImageButtonsOpenThePreviewOfThePatternShown) {
    writeFile(zd::programFolder() + "/PicFile.ini", plat::cp932::encode(QStringLiteral("[伝票イメージ]\r\n0File=t1.png\r\n")));
    QImage paper(1062, 480, QImage::Format_RGB32);
    paper.fill(qRgb(230, 240, 255));
    ASSERT_TRUE(paper.save(zd::programFolder() + "/t1.png"));
    zd::resetPrImageTable();
    everyItemOn(0, 3, 1);
    for (int item = 0; item < zd::kPrintItems; ++item) PrintTest::setOffset(0, 3, item, 20, 0, 10, 0);
    auto preview = [](int16_t pattern) {
        zd::SFrm_PrImage p({0, pattern, true, 0, 27});
        p.Show();
        QImage out = p.picture();
        p.Unload();
        return out;
    };
    const QImage pattern3 = preview(3);
    ASSERT_NE(pattern3, preview(0));

    auto& d = open(0);
    d.Cmb_Pattern->setListIndex(3);
    setMargin(0, "7");
    const struct {
        bool edit;
        int16_t answer;  // 0: no question
    } cases[] = {{false, 0}, {true, plat::ui::vbNo}, {true, plat::ui::vbYes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        if (c.edit) setOffset(9, 0, "1.0");
        const QByteArray before = kanri2();
        Script script;
        if (c.answer) script.answer(c.answer);
        QImage shown;
        script.drive<zd::SFrm_PrImage>([&](zd::SFrm_PrImage& p) {
            shown = p.picture();
            p.Unload();
        });
        d.Cmd_Image_Click(0);
        ASSERT_EQ(script.shown.size(), c.answer ? 2 : 1);
        if (c.answer) {
            EXPECT_EQ(script.shown[0].text, u"設定データを登録し、イメージを表示しますか？"_qs);
        }
        EXPECT_EQ(script.shown.last().title, u"レイアウトイメージ"_qs);
        EXPECT_EQ(kanri2() == before, c.answer != plat::ui::vbYes);
        // The preview draws what is stored.
        if (c.answer == plat::ui::vbYes) {
            EXPECT_NE(shown, pattern3);
            EXPECT_EQ(shown, preview(3));
        } else {
            EXPECT_EQ(shown, pattern3);
        }
    }
    EXPECT_EQ(zd::readLayoutRecords(0, 3).whole[0].Num[24 + 9], 1);
    EXPECT_EQ(zd::layoutMargin(zd::readLayoutRecords(0, 3), 0), 700);
}

// The check registers first and opens the check dialog of the pattern
// shown, which takes its ticks from the flags just registered; the bar code
// command opens the bar code settings of that pattern.
TEST_F(LayoutDialog, CheckRegistersFirstAndBarCodeOpensTheirDialogs) {
    auto& d = open(2);
    d.Cmb_Pattern->setListIndex(3);
    setOffset(4, 1, "1.5");
    ledgerui::setEntryTicked(d.Lst_Item, 14, false);  // 取引先名
    const QString question = u"設定の確認を行う前に、設定データを登録します。\r\nよろしいですか？"_qs;
    {
        Script script;
        script.answer(plat::ui::vbNo);
        d.Cmd_Check_Click();
        EXPECT_EQ(script.texts(), QStringList{question});
        EXPECT_EQ(zd::readLayoutRecords(2, 3).tenths[1].Num[24 + 4], 0);
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Script script;
        script.answer(plat::ui::vbYes).drive<zd::SFrm_PrintCheck>([](zd::SFrm_PrintCheck& c) {
            EXPECT_EQ(c.caption(), u"印刷設定確認"_qs);
            for (int entry : {23, 24, 25}) EXPECT_FALSE(ledgerui::entryTicked(c.Lst_Item, entry)) << entry;
            EXPECT_TRUE(ledgerui::entryTicked(c.Lst_Item, 0));
            ledgerui::setEntryTicked(c.Lst_Item, 0, false);  // not kept: the next registration
            c.CancelButton_Click();
        });
        d.Cmd_Check_Click();
        EXPECT_EQ(script.shown.size(), 2);
    }
    EXPECT_EQ(zd::readLayoutRecords(2, 3).tenths[1].Num[24 + 4], 5);

    Script script;
    script.drive<zd::Frm_BarCode>([&](zd::Frm_BarCode& b) {
        EXPECT_EQ(b.caption(), u"バーコード設定(タイプ用)"_qs);
        EXPECT_EQ(b.Lbl_SetName[1]->caption(), d.Cmb_Pattern->list(3));
        b.Cmd_Cancel_Click();
    });
    d.Cmd_BarCode_Click();
    EXPECT_EQ(script.shown.size(), 1);
}

}  // namespace
