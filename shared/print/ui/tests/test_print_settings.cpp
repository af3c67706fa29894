// The print settings dialog offscreen: the three records of every pattern OK
// writes, byte by byte, and the rest of their slots left alone; Cancel and a
// pattern change writing nothing; the printer, font and alignment a pattern
// shows; the paper test and the automatic paper search with the forms it
// finds or makes; an unfit paper at registration; the size boxes; Enter.
#include "print_settings_fixture.h"

#include "datastore/ScreenHelpers.h"
#include "platform/ui/testing/Boxes.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"

#include <QApplication>
#include <QTest>

using namespace pstest;
using plat::uitest::Script;
using zd::SFrm_Option_Print;

namespace {

// The slots of kind 1 as the test fills them before the dialog opens.
// Paper and font: "ＭＳ 明朝", 11.0, 11 x 5, entries 9 to 20 of the
// alignments 0x40 + k, the rest of the slot 0xA5. Print options: byte i
// is i * 7 + 3 but for the four fields of the dialog (0), the rest 0xA5.
QByteArray printerSlot(const QByteArray& name) {
    QByteArray b(kSlot, '\0');
    putPadded(b, 0, 256, name);
    return b;
}
QByteArray paperSlot() {
    QByteArray b(kSlot, char(0xA5));
    putPadded(b, 0, 64, QByteArray::fromHex("826c82722096be92a9"));  // ＭＳ 明朝
    put32(b, 64, 0x41300000);                                        // 11.0
    put32(b, 68, 11);
    put32(b, 72, 5);
    for (int at = 76; at < 100; ++at) b[at] = 0;
    for (int k = 9; k <= 20; ++k) b[77 + k] = char(0x40 + k);
    return b;
}
QByteArray optionSlot() {
    QByteArray b(kSlot, char(0xA5));
    for (int i = 0; i < 240; ++i) b[i] = char(i * 7 + 3);
    for (int at : {0, 4, 40, 44}) put32(b, at, 0);
    return b;
}

TEST_F(PrintSettingsTest, OkWritesTheThreeRecordsOfEveryPatternAndNothingElse) {
    addForm(QStringLiteral("ターンアラウンド1-2型"), 11, 5);  // paper number 256
    const int kind = 1;
    for (int p = 0; p < 11; ++p) {
        const int r = 105 + 8 * p;
        putSlot(r, printerSlot("Recorder"));
        QByteArray paper = paperSlot();
        if (p == 3) paper[77 + 6] = 5;  // no alignment the list can show
        putSlot(r + 1, paper);
        putSlot(r + 4, optionSlot());
    }
    const QByteArray before = kanri2();

    auto& d = open(kind);
    EXPECT_EQ(d.caption(), u"印刷設定 - ターンアラウンド用 2型"_qs);
    ASSERT_EQ(d.Cmb_Pattern->listCount(), 11);
    EXPECT_EQ(d.Cmb_Pattern->list(0), u"標準"_qs);
    EXPECT_EQ(d.Cmb_Pattern->list(10), zd::Fnc_GetPatternName(10));
    EXPECT_EQ(d.Cmb_Printer->text(), u"Recorder"_qs);
    d.Cmb_Printer->setText(kLbp);
    d.Chk_Kyuushi->setValue(plat::ui::vbChecked);
    d.Cmb_Kyuushi->setText(u"手差し"_qs);
    d.Chk_Paper->setValue(plat::ui::vbChecked);
    d.Cmb_PaperSize->setText(u"ターンアラウンド1-2型"_qs);
    d.Chk_PSAssign->setValue(plat::ui::vbChecked);
    d.Txt_PaperSize[0]->setText("12");
    d.Txt_PaperSize[1]->setText("6");
    d.Cmb_FontName->setText(u"ＭＳ ゴシック"_qs);
    d.Txt_FontSize->setText("10.5");
    d.Cmb_PrtAlign[0]->setListIndex(1);
    d.Cmb_PrtAlign[8]->setListIndex(1);
    d.Opt_DpNoPrint[2]->setValue(true);
    d.Chk_SetDefPerChk->setValue(plat::ui::vbChecked);
    d.Cmb_Pattern->setListIndex(3);
    EXPECT_EQ(d.chosenPattern(), 3);
    EXPECT_EQ(d.Cmb_PrtAlign[6]->listIndex(), -1);
    d.Txt_FontSize->setText("9.5");
    d.Cmb_PrtAlign[4]->setListIndex(1);
    d.Opt_DpNoPrint[1]->setValue(true);
    QApplication::setActiveWindow(&d);
    d.Cmb_FontName->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);  // the default register key
    EXPECT_FALSE(d.isLoaded());

    QByteArray expected = before;
    auto slot = [&](int n) { return expected.mid((n - 1) * kSlot, kSlot); };
    auto set = [&](int n, const QByteArray& b) { expected.replace((n - 1) * kSlot, kSlot, b); };
    // Pattern 0, records 105, 106, 109.
    set(105, printerSlot(QByteArray::fromHex("9360955b97704c4250")));  // 伝票用LBP
    QByteArray paper0 = slot(106);
    putPadded(paper0, 0, 64, QByteArray::fromHex("826c827220835383568362834e"));  // ＭＳ ゴシック
    put32(paper0, 64, 0x41280000);  // 10.5
    put32(paper0, 68, 12);
    put32(paper0, 72, 6);
    paper0[76] = 1;
    paper0[77 + 0] = 1;
    paper0[77 + 8] = 1;
    paper0[98] = 2;
    paper0[99] = 1;
    set(106, paper0);
    QByteArray option0 = slot(109);
    put32(option0, 0, 4);
    put32(option0, 4, 256);
    put32(option0, 40, 1);
    put32(option0, 44, 1);
    set(109, option0);
    // Pattern 3, record 130: the alignment 5 kept as it was.
    QByteArray paper3 = slot(130);
    put32(paper3, 64, 0x41180000);  // 9.5
    paper3[77 + 4] = 1;
    paper3[98] = 1;
    set(130, paper3);

    const QByteArray after = kanri2();
    for (int p = 0; p < 11; ++p) {
        for (int offset : {0, 1, 4}) {
            const int n = 105 + 8 * p + offset;
            SCOPED_TRACE(n);
            EXPECT_EQ(after.mid((n - 1) * kSlot, kSlot).toHex(' '), expected.mid((n - 1) * kSlot, kSlot).toHex(' '));
        }
    }
    EXPECT_TRUE(after == expected);
}

TEST_F(PrintSettingsTest, APatternChangeKeepsTheEditsAndCancelWritesNothing) {
    const QByteArray before = kanri2();
    auto& d = open(0);
    d.Cmb_FontName->setText(u"ＭＳ ゴシック"_qs);
    d.Txt_FontSize->setText("10.5");
    d.Opt_DpNoPrint[1]->setValue(true);
    d.Cmb_PrtAlign[3]->setListIndex(1);
    d.Chk_Kyuushi->setValue(plat::ui::vbChecked);
    d.Cmb_Pattern->setListIndex(1);
    EXPECT_EQ(d.Cmb_FontName->text(), u"ＭＳ 明朝"_qs);
    EXPECT_EQ(d.Txt_FontSize->text(), u"11"_qs);
    EXPECT_TRUE(d.Opt_DpNoPrint[0]->value());  // the stored 0
    d.Cmb_Pattern->setListIndex(0);
    EXPECT_EQ(d.Cmb_FontName->text(), u"ＭＳ ゴシック"_qs);
    EXPECT_EQ(d.Txt_FontSize->text(), u"10.5"_qs);
    EXPECT_TRUE(d.Opt_DpNoPrint[1]->value());
    EXPECT_EQ(d.Cmb_PrtAlign[3]->listIndex(), 1);
    EXPECT_EQ(d.Chk_Kyuushi->value(), plat::ui::vbChecked);
    EXPECT_TRUE(d.Cmb_Kyuushi->isEnabled());
    QApplication::setActiveWindow(&d);
    d.Txt_FontSize->setFocus();
    Script script;
    script.answer(plat::ui::vbYes);  // to the question about the changes
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // the default close key
    EXPECT_EQ(script.texts(), QStringList{u"設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？"_qs});
    EXPECT_FALSE(d.isLoaded());
    EXPECT_TRUE(kanri2() == before);
    auto& again = open(0);
    EXPECT_EQ(again.Txt_FontSize->text(), u"11"_qs);
}

TEST_F(PrintSettingsTest, APatternShowsItsPrinterOrTheDefaultOrTheFirst) {
    const struct {
        const char* stored;
        const char* standard;  // the default printer
        const char* shown;
    } cases[] = {
        {"recorder  ", "伝票用LBP", "Recorder"},
        {"Gone", "Recorder", "Recorder"},
        {"Gone", "Missing", "伝票用LBP"},
        {"", "Missing", "伝票用LBP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        install({lbp(), recording()}, QString::fromUtf8(c.standard));
        setPrinter(2, 4, QString::fromUtf8(c.stored));
        auto& d = open(2, 4);
        EXPECT_EQ(d.Cmb_Pattern->listIndex(), 4);
        EXPECT_EQ(d.Cmb_Printer->text(), QString::fromUtf8(c.shown));
        // The bins of the printer shown; the stored bin 0 selects none.
        EXPECT_EQ(d.Cmb_Kyuushi->listCount(), QString::fromUtf8(c.shown) == kLbp ? 2 : 1);
        EXPECT_EQ(d.Cmb_Kyuushi->listIndex(), -1);
    }
}

// Font, size, switches and places as stored; values the controls cannot
// show leave them as they were.
TEST_F(PrintSettingsTest, APatternShowsItsFontSwitchesAndPaperSize) {
    const struct {
        const char* font;
        float size;
        uint8_t given;  // the designation, the bin flag, and not the paper flag
        uint8_t own, setup;
        const char* fontShown;
        const char* sizeShown;
        int ownShown;  // -1: no button chosen
        int16_t setupShown;
    } cases[] = {
        {"ＭＳ Ｐゴシック", 11.0f, 0, 9, 7, "ＭＳ 明朝", "11", -1, plat::ui::vbUnchecked},
        {"ＭＳ ゴシック", 10.5f, 1, 2, 1, "ＭＳ ゴシック", "10.5", 2, plat::ui::vbChecked},
        {"", 9.3f, 0, 1, 0, "ＭＳ 明朝", "9.3", 1, plat::ui::vbUnchecked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        editFont(3, 0, [&](zd::PaperRecord& f) {
            f.FontName = QString::fromUtf8(c.font);
            f.FontSize = c.size;
            f.PaperSizeGiven = c.given;
            f.PaperSize1 = 14;
            f.SlipNoPosition = c.own;
            f.SetupEverySlip = c.setup;
        });
        editOption(zd::printBlockRecord(3, 0) + 4, [&](zd::PrintOptionRecord& o) {
            o.NumA[0] = 7;
            o.NumA[1] = 9;
            o.NumB[0] = c.given;
            o.NumB[1] = 1 - c.given;
        });
        auto& d = open(3);
        EXPECT_EQ(d.Cmb_FontName->text(), QString::fromUtf8(c.fontShown));
        EXPECT_EQ(d.Txt_FontSize->text(), QString::fromUtf8(c.sizeShown));
        EXPECT_EQ(d.Txt_PaperSize[0]->text(), u"14"_qs);
        EXPECT_EQ(d.Txt_PaperSize[0]->isEnabled(), c.given == 1);
        EXPECT_EQ(d.Cmb_Kyuushi->text(), u"自動選択"_qs);
        EXPECT_EQ(d.Cmb_Kyuushi->isEnabled(), c.given == 1);
        EXPECT_EQ(d.Cmb_PaperSize->text(), u"A4"_qs);
        EXPECT_EQ(d.Cmb_PaperSize->isEnabled(), c.given == 0);
        EXPECT_EQ(d.Cmd_AutoPaper->isEnabled(), c.given == 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Opt_DpNoPrint[i]->value(), i == c.ownShown) << i;
        EXPECT_EQ(d.Chk_SetDefPerChk->value(), c.setupShown);
    }
}

TEST_F(PrintSettingsTest, ThePaperTestFollowsTheRulesInTheirOrder) {
    auto& d = open(0);
    const QString height = u"設定用紙の高さが「5インチ」でありません。"_qs;
    const QString atLeast11 = u"設定用紙の幅が「11インチ以上」ありません。"_qs;
    const struct {
        int32_t width, height, left, top, rightMargin, bottomMargin;
        float given;
        QString message;  // empty: passes
    } cases[] = {
        {units(11.69), units(5), 0, 0, 0, 0, 0, {}},
        {units(15), units(5), 0, 0, 0, 0, 0, {}},
        {units(10), units(5), 0, 0, 0, 0, 0, atLeast11},
        {units(10.99), units(5), 0, 0, 0, 0, 0, atLeast11},
        {units(11), units(5.5), 0, 0, 0, 0, 0, height},
        {units(10), units(5.5), 0, 0, 0, 0, 0, height},
        {units(11), 127254, 0, 0, 0, 0, 0, height},  // 5.01 inches
        {units(11), units(5), 100, 100, 100, 100, 0, {}},  // 0.1 mm rounds to 0.00 inch
        {units(11), units(5), 254, 0, 0, 0, 0, u"設定用紙の左余白が「0」でありません。"_qs},
        {units(11), units(5), 0, 254, 0, 0, 0, u"設定用紙の上余白が「0」でありません。"_qs},
        {units(11), units(5), 0, 0, 254, 0, 0, u"設定用紙の右余白が「0」でありません。"_qs},
        {units(11), units(5), 0, 0, 0, 254, 0, u"設定用紙の下余白が「0」でありません。"_qs},
        {units(12), units(5), 0, 0, 0, 0, 12, {}},
        {units(11.69), units(5), 0, 0, 0, 0, 12, u"設定用紙の幅が「12インチ」でありません。"_qs},
        {units(12), units(5), 0, 0, 0, 0, 12.5f, u"設定用紙の幅が「12.5インチ」でありません。"_qs},
        {0, 0, 0, 0, 0, 0, 0, height},  // a paper that is no form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + std::to_string(c.width));
        d.FormWork = {0, "F", c.width, c.height, c.left, c.top, c.width - c.rightMargin, c.height - c.bottomMargin};
        QString message = "before";
        EXPECT_EQ(d.Fnc_CheckSlipPaper(message, c.given), c.message.isEmpty());
        EXPECT_EQ(message, c.message);
    }
}

// Each case with its own forms file: the forms there, the choice, and the
// paper taken (or, with none, the number kept); a form made shows with its
// name and width.
TEST_F(PrintSettingsTest, TheAutomaticSearchTakesTheFittingPaperOrMakesOne) {
    const QString slip = u"ターンアラウンド1-2型"_qs;
    struct Paper {
        QString name;
        double width, height;
    };
    const struct {
        const char* what;
        QList<Paper> forms;
        bool widest;
        float width;
        QString defaultName;  // empty: the usual one
        bool knowsItsWidth;
        QString taken;    // empty: none, the number kept
        double madeWidth;  // 0: no form made
    } cases[] = {
        {"12 inches, the first", {{"F11", 11, 5}, {"F12a", 12, 5}, {"F12b", 12, 5}}, false, 12, {}, true, "F12a", 0},
        {"widest of 14 and 15", {{"F14", 14, 5}, {"F15", 15, 5}, {"F11", 11, 5}}, true, 11, {}, true, "F15", 0},
        {"widest of two 15s", {{"F15a", 15, 5}, {"F15b", 15, 5}, {"F14", 14, 5}}, true, 11, {}, true, "F15a", 0},
        {"made after the name and (1)", {{slip, 10, 5}, {slip + "(1)", 11, 6}}, true, 11, {}, true, slip + "(2)", 15},
        {"made at the width chosen", {{"X(1)", 12, 4}}, false, 12, "X(1)", true, "X(2)", 12},
        {"no width to make it with", {{"F10", 10, 5}}, true, 11, {}, false, {}, 0},
    };
    auto& d = open(0);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::print::setSettingsFile(dir.path() + QStringLiteral("/forms%1.ini").arg(n++));
        for (const Paper& f : c.forms) addForm(f.name, f.width, f.height);
        install({lbp(c.knowsItsWidth), recording()}, "Recorder");
        zd::AutoPaper = {c.widest, c.width};
        zd::Fnc_SetDefaultFormSize(-1.0f, -1.0f, c.defaultName);
        int32_t number = 77;
        d.Fnc_AutoPaperSearch(kLbp, number);
        EXPECT_EQ(number, c.taken.isEmpty() ? 77 : formNumber(c.taken));
        if (c.madeWidth > 0) {
            EXPECT_EQ(zd::DefaultFormName, c.taken);
            const auto made = plat::print::findForm(c.taken);
            ASSERT_TRUE(made);
            EXPECT_EQ(*made, (plat::print::Form{0, c.taken, units(c.madeWidth), 127000, 0, 0, units(c.madeWidth),
                                                127000, formNumber(c.taken)}));
        }
        EXPECT_EQ(plat::print::forms().size() - c.forms.size() - (c.madeWidth > 0 ? 1 : 0),
                  plat::print::paperTable().size());
    }
}

// A pattern set to print on a paper that does not fit: the question, then
// the search; with nothing found the paper size may be left off.
TEST_F(PrintSettingsTest, AnUnfitPaperIsReplacedOrLeftOffOrKeepsTheDialogOpen) {
    const QString height = u"設定用紙の高さが「5インチ」でありません。"_qs;
    const QString setItUp = height + u"\r\n用紙を自動設定します。\r\nよろしいですか？"_qs;
    const QString leaveOff = u"用紙サイズが設定できません。\r\n用紙サイズの指定を外します。\r\nよろしいですか？"_qs;
    const QString byHand = u"用紙サイズが設定できません。\r\n用紙を手動で作成し、用紙サイズに設定してください。"_qs;
    const struct {
        int16_t stored;  // the pattern's paper
        bool fittingForm;
        bool knowsItsWidth;
        QList<int16_t> answers;
        QStringList shown;
        bool written;
        int32_t paper, flag;
    } cases[] = {
        {999, false, true, {plat::ui::vbNo}, {setItUp}, false, 0, 0},
        {9, true, false, {plat::ui::vbYes}, {setItUp}, true, 256, 1},
        {9, false, true, {plat::ui::vbYes}, {setItUp}, true, 256, 1},  // the form made
        {9, false, false, {plat::ui::vbYes, plat::ui::vbYes}, {setItUp, leaveOff}, true, 0, 0},
        {9, false, false, {plat::ui::vbYes, plat::ui::vbNo, plat::ui::vbOK}, {setItUp, leaveOff, byHand}, false, 0, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.size());
        plat::print::setSettingsFile(dir.path() + QStringLiteral("/unfit%1.ini").arg(n++));
        if (c.fittingForm) addForm("F15", 15, 5);
        install({lbp(c.knowsItsWidth), recording()}, "Recorder");
        setPrinter(0, 0, kLbp);
        const int32_t options = zd::printBlockRecord(0, 0) + 4;
        editOption(options, [&](zd::PrintOptionRecord& o) {
            o.NumA[1] = c.stored;
            o.NumB[1] = 1;
        });
        const QByteArray before = kanri2();
        auto& d = open(0);
        EXPECT_EQ(d.Cmb_PaperSize->text(), c.stored == 9 ? u"A4"_qs : u"特殊紙"_qs);
        Script script;
        for (int16_t a : c.answers) script.answer(a);
        d.Cmd_OK_Click();
        EXPECT_EQ(script.texts(), c.shown);
        EXPECT_EQ(d.isLoaded(), !c.written);
        if (!c.written) {
            EXPECT_TRUE(kanri2() == before);
            continue;
        }
        zd::PrintOptionRecord o;
        ASSERT_TRUE(zd::Fnc_ReadPrintOption(options, o, true));
        EXPECT_EQ(o.NumA[1], c.paper);
        EXPECT_EQ(o.NumB[1], c.flag);
    }
}

// The search button: the paper-width dialog opened on widest and 11.0 each
// time, then the paper found, or made, selected; with none, the paper size
// may be left off. Nothing is written.
TEST_F(PrintSettingsTest, TheSearchButtonAsksForTheWidthAndSelectsThePaperFound) {
    addForm("F12", 12, 5);
    addForm("F15", 15, 5);
    setPrinter(0, 0, kLbp);
    editOption(zd::printBlockRecord(0, 0) + 4, [](zd::PrintOptionRecord& o) {
        o.NumA[1] = 9;
        o.NumB[1] = 1;
    });
    const QByteArray before = kanri2();
    auto& d = open(0);
    const struct {
        const char* width;  // nullptr: the dialog cancelled
        QString selected;
        bool widest;
    } cases[] = {{"12", "F12", false}, {nullptr, "F15", true}, {"14", u"ターンアラウンド1-2型"_qs, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected.toStdString());
        Script script;
        script.answer(plat::ui::vbYes).drive<zd::SFrm_PaperSet>([&](zd::SFrm_PaperSet& w) {
            EXPECT_TRUE(w.Opt_Select[0]->value());
            EXPECT_EQ(w.Txt_Width->text(), u"11.0"_qs);
            EXPECT_FALSE(w.Txt_Width->isEnabled());
            if (!c.width) {
                w.Cmd_Ret_Click(1);
                return;
            }
            w.Opt_Select[1]->setValue(true);
            EXPECT_TRUE(w.Txt_Width->isEnabled());
            w.Txt_Width->setText(c.width);
            w.Cmd_Ret_Click(0);
        });
        d.Cmd_AutoPaper_Click();
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[0].text, u"用紙を自動検索します。\r\nよろしいですか？"_qs);
        EXPECT_EQ(script.shown[1].title, u"設定用紙の指定"_qs);
        EXPECT_EQ(zd::AutoPaper.widest, c.widest);
        EXPECT_EQ(d.Cmb_PaperSize->text(), c.selected);
        EXPECT_EQ(d.working(0).option.NumA[1], formNumber(c.selected));
    }
    // No paper fits and none can be made: said, and the paper size left off;
    // the paper shown before stays.
    plat::print::setSettingsFile(dir.path() + "/none.ini");
    install({lbp(false), recording()}, "Recorder");
    Script script;
    script.answer(plat::ui::vbYes)
        .drive<zd::SFrm_PaperSet>([](zd::SFrm_PaperSet& w) { w.Cmd_Ret_Click(0); })
        .answer(plat::ui::vbYes);
    d.Cmd_AutoPaper_Click();
    EXPECT_EQ(script.shown.last().text, u"用紙サイズが設定できません。\r\n用紙サイズの指定を外します。\r\nよろしいですか？"_qs);
    EXPECT_EQ(d.Chk_Paper->value(), plat::ui::vbUnchecked);
    EXPECT_FALSE(d.Cmb_PaperSize->isEnabled());
    EXPECT_FALSE(d.Cmd_AutoPaper->isEnabled());
    EXPECT_EQ(d.Cmb_PaperSize->text(), u"ターンアラウンド1-2型"_qs);
    // No search without a yes.
    Script no;
    no.answer(plat::ui::vbNo);
    d.Cmd_AutoPaper_Click();
    EXPECT_EQ(no.shown.size(), 1);
    EXPECT_TRUE(kanri2() == before);
    d.Cmd_PPropaty_Click();
    EXPECT_EQ(printers->propertiesShown, QStringList{kLbp});
}

TEST_F(PrintSettingsTest, TheSizeBoxesTakeDigitsToTheirLengthAndMendWhatIsLeft) {
    auto& d = open(0);
    QApplication::setActiveWindow(&d);
    d.Chk_PSAssign->setValue(plat::ui::vbChecked);
    plat::ui::TextBox* width = d.Txt_PaperSize[0];
    plat::ui::TextBox* height = d.Txt_PaperSize[1];
    plat::ui::TextBox* font = d.Txt_FontSize;
    // A digit past a box, and a point in a box of whole inches, are refused
    // with a word naming the box.
    const QString widthWord = QStringLiteral("用紙の横サイズは0～99の整数で入力して下さい。");
    const QString heightWord = QStringLiteral("用紙の縦サイズは0～99の整数で入力して下さい。");
    const QString fontWord = QStringLiteral("フォントのサイズは0～99.9の数（小数は1桁まで）で入力して下さい。");
    const struct {
        plat::ui::TextBox* box;
        const char* before;
        bool selected;
        const char* typed;
        const char* kept;
        QString word;
    } typing[] = {
        {width, "11", false, "7", "11", widthWord}, {width, "11", true, "7", "7", {}},
        {width, "", false, "1a23", "12", widthWord}, {height, "5", false, ".5", "55", heightWord},
        {font, "", false, "10.55", "10.5", fontWord}, {font, "", false, "1x.5", "1.5", {}},
        {font, "10.5", true, "9", "9", {}},
    };
    for (const auto& c : typing) {
        SCOPED_TRACE(c.typed);
        c.box->setFocus();
        c.box->setText(QString::fromUtf8(c.before));
        if (c.selected) c.box->selectAll();
        else c.box->setSelStart(int(c.box->text().size()));
        Script script;
        if (!c.word.isEmpty()) script.answer(plat::ui::vbOK);
        plat::uitest::typeText(c.box->editor(), QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(script.texts(), c.word.isEmpty() ? QStringList() : QStringList{c.word});
    }
    const struct {
        plat::ui::TextBox* box;
        const char* entered;
        const char* left;
    } leaving[] = {
        {font, "10.", "10.0"}, {font, "9999", "99.9"}, {font, "abc", "11"}, {font, "", "11"},
        {font, "10.5", "10.5"}, {font, "12", "12"},    {font, ".5", ".5"},  {width, "", "11"},
        {width, "x", "11"},    {width, "7", "7"},      {height, "", "5"},   {height, "ab", "5"},
    };
    for (const auto& c : leaving) {
        SCOPED_TRACE(c.entered);
        c.box->setFocus();
        c.box->setText(QString::fromUtf8(c.entered));
        d.Cmb_Pattern->setFocus();
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.left));
    }
    // A box still being typed in is stored as leaving it makes it.
    const struct {
        const char* typed;
        float stored;
    } stored[] = {{"", 11.0f}, {"10.", 10.0f}, {"9999", 99.9f}};
    for (const auto& c : stored) {
        SCOPED_TRACE(c.typed);
        font->setFocus();
        font->setText(c.typed);
        d.Cmb_Pattern->setListIndex(2);
        EXPECT_EQ(d.working(0).paper.FontSize, c.stored);
        d.Cmb_Pattern->setListIndex(0);
    }
}

// Every box of the dialog says what it takes: the number boxes hold what
// their ranges need and refuse with a word what passes them, typed or
// pasted.
TEST_F(PrintSettingsTest, TheSizeBoxesHoldTheirRangesAndRefuseWhatPassesThem) {
    auto& d = open(0);
    QApplication::setActiveWindow(&d);
    d.Chk_PSAssign->setValue(plat::ui::vbChecked);
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, &unrefused}), QStringList());
    EXPECT_EQ(walked, (QStringList{"用紙の横サイズ", "用紙の縦サイズ", "フォントのサイズ"}));
    EXPECT_EQ(unrefused, QStringList());
}

// Enter goes to the next control that takes the focus; the option group
// takes it at its chosen button and gives it to the control after it.
TEST_F(PrintSettingsTest, EnterMovesOnAndPastTheOptionGroup) {
    auto& d = open(0);
    QApplication::setActiveWindow(&d);
    d.Opt_DpNoPrint[1]->setValue(true);
    const struct {
        QWidget* from;
        QWidget* to;
    } cases[] = {
        {d.Opt_DpNoPrint[1], d.Chk_SetDefPerChk},
        {d.Cmb_PrtAlign[8], d.Opt_DpNoPrint[1]},
        {d.Chk_PSAssign, d.Cmb_FontName},  // the size boxes are off
        {d.Chk_Kyuushi, d.Chk_Paper},      // so is the bin list
        {d.Txt_FontSize, d.Cmb_PrtAlign[0]},
        {d.Cmd_Cancel, d.Cmb_Pattern},  // not pressed
        {d.Cmd_OK, d.Cmd_Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->objectName().toStdString() + c.from->metaObject()->className());
        c.from->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(c.to->hasFocus() || c.to->isAncestorOf(QApplication::focusWidget()));
        EXPECT_TRUE(d.Opt_DpNoPrint[1]->value());
        EXPECT_TRUE(d.isLoaded());
    }
    const QColor yellow(0xFF, 0xFF, 0xC0);  // &HC0FFFF
    d.Txt_FontSize->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.Txt_FontSize->editor()->palette().color(QPalette::Base), yellow);
}

TEST_F(PrintSettingsTest, WithoutAPrinterTheDialogSaysSoAndCloses) {
    install({}, QString());
    Script script;
    script.answer(plat::ui::vbOK);
    SFrm_Option_Print d(0);
    EXPECT_FALSE(d.Load());
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, u"このパソコンからプリンタを検出することができませんでした。\r\n"
                                    u"設定を行うためには、プリンタドライバのインストールが必要です。"_qs);
    EXPECT_EQ(script.shown[0].icon, plat::ui::vbCritical);
}

// The check button registers first; a registration the user declines is
// said and writes nothing.
TEST_F(PrintSettingsTest, TheCheckButtonSaysWhenItCannotRegister) {
    editOption(zd::printBlockRecord(4, 0) + 4, [](zd::PrintOptionRecord& o) {
        o.NumA[1] = 9;
        o.NumB[1] = 1;
    });
    const QByteArray before = kanri2();
    auto& d = open(4);
    Script script;
    script.answer(plat::ui::vbYes).answer(plat::ui::vbNo).answer(plat::ui::vbOK);
    d.Cmd_Check_Click();
    EXPECT_EQ(script.texts(), (QStringList{u"設定の確認を行う前に、設定データを登録します。\r\nよろしいですか？"_qs,
                                            u"設定用紙の高さが「5インチ」でありません。\r\n用紙を自動設定します。\r\nよろしいですか？"_qs,
                                            u"データ登録ができません。"_qs}));
    EXPECT_TRUE(d.isLoaded());
    EXPECT_TRUE(kanri2() == before);
}

}  // namespace
