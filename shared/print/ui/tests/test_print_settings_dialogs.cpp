// The paper-width dialog and the add-printer dialog: what each accepts and
// refuses with which message, what it hands back, and that neither writes
// a settings record.
#include "print_settings_fixture.h"

#include "platform/ui/testing/Script.h"
#include "print/ui/SFrm_AddPrinter.h"

#include <QTest>

using namespace pstest;
using plat::uitest::Script;

namespace {

using PaperWidthDialog = PrintSettingsTest;
using AddPrinterDialog = PrintSettingsTest;

// Each case opens a fresh dialog over the same starting choice, widest paper at 13.0, so a refused
// entry shows as that pair left unchanged. Both bounds are inclusive: 10 and 15 are taken, 9.9 and
// 15.01 are not.
TEST_F(PaperWidthDialog, TakesAWidthFrom10To15OrTheWidestPaper) {
    const QString enter = u"指定幅を入力してください。"_qs;
    const QString range = u"指定幅が10～15インチを指定します。"_qs;
    const struct {
        int option;
        const char* text;
        QString message;  // empty: taken
        bool widest;
        float width;
    } cases[] = {
        {1, "9.9", range, true, 13},   {1, "10", {}, false, 10},     {1, "15", {}, false, 15},
        {1, "15.01", range, true, 13}, {1, " 12.5 ", {}, false, 12.5f}, {1, "abc", enter, true, 13},
        {1, "", enter, true, 13},      {0, "abc", {}, true, 13},     {0, "99", {}, true, 13},
    };
    const QByteArray before = kanri2();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        zd::AutoPaper = {true, 13.0f};
        zd::SFrm_PaperSet d;
        d.Show();
        EXPECT_EQ(d.caption(), u"設定用紙の指定"_qs);
        EXPECT_EQ(d.Txt_Width->text(), u"13.0"_qs);
        EXPECT_EQ(d.Lbl_Width->caption(), u"インチ(10～15)"_qs);
        // With option 0 the width box is disabled and its text is ignored, so even abc and 99 are
        // taken without a message and the 13 stays.
        d.Opt_Select[c.option]->setValue(true);
        EXPECT_EQ(d.Txt_Width->isEnabled(), c.option == 1);
        d.Txt_Width->setText(c.text);
        Script script;
        // An answer is queued only where a message is expected; for an accepted entry the list of
        // shown texts must come out empty.
        if (!c.message.isEmpty()) script.answer(plat::ui::vbOK);
        d.Cmd_Ret_Click(0);
        EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(d.isLoaded(), !c.message.isEmpty());
        EXPECT_EQ(zd::AutoPaper.widest, c.widest);
        // The accepted widths 10, 15 and 12.5 are exact in a float, so they compare equal without
        // a tolerance.
        EXPECT_EQ(zd::AutoPaper.width, c.width);
        if (d.isLoaded()) {
            d.Cmd_Ret_Click(1);  // Cancel leaves the choice as it was
            EXPECT_FALSE(d.isLoaded());
            EXPECT_TRUE(zd::AutoPaper.widest);
            EXPECT_EQ(zd::AutoPaper.width, 13.0f);
        }
    }
    EXPECT_TRUE(kanri2() == before);
}

TEST_F(PaperWidthDialog, EnterAnswersOkAndEscCancels) {
    for (bool enter : {true, false}) {
        SCOPED_TRACE(enter);
        // Starting from widest with 11, Enter must give 12 and clear widest, while Esc must leave
        // both. The key is sent to the text box, so it has to take effect from there.
        zd::AutoPaper = {true, 11.0f};
        zd::SFrm_PaperSet d;
        d.Show();
        d.Opt_Select[1]->setValue(true);
        d.Txt_Width->setFocus();
        d.Txt_Width->setText(u"12"_qs);
        QTest::keyClick(d.Txt_Width, enter ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(d.isLoaded());
        EXPECT_EQ(zd::AutoPaper.widest, !enter);
        EXPECT_EQ(zd::AutoPaper.width, enter ? 12.0f : 11.0f);
    }
}

TEST_F(AddPrinterDialog, RefusesBlanksAndATakenNameAndAddsANewOne) {
    // %1 takes the name as the dialog trims it: typed with blanks around it, 伝票専用 appears in the
    // question without them.
    const QString question = u"基のプリンタ：\r\n　伝票用LBP\r\n新しく追加するプリンタ：\r\n　%1\r\n\r\n"
                             u"プリンタを新しく追加します。よろしいですか？"_qs;
    const struct {
        const char* source;
        const char* typed;
        // One answer per message, in the order of shown: blanks are refused before the question, a
        // taken name or a missing source only after Yes.
        QList<int16_t> answers;
        QStringList shown;
        bool added;
    } cases[] = {
        {"伝票用LBP", "   ", {plat::ui::vbOK}, {u"追加するプリンタ名が入力されていません。"_qs}, false},
        {"伝票用LBP", "recorder", {plat::ui::vbYes, plat::ui::vbOK},
         {question.arg("recorder"), u"既に同名のプリンターが存在します。"_qs}, false},
        {"伝票用LBP", " 伝票専用 ", {plat::ui::vbNo}, {question.arg(u"伝票専用"_qs)}, false},
        {"Gone", " 伝票専用 ", {plat::ui::vbYes, plat::ui::vbOK},
         {u"基のプリンタ：\r\n　伝票用LBP\r\n新しく追加するプリンタ：\r\n　伝票専用\r\n\r\n"
          u"プリンタを新しく追加します。よろしいですか？"_qs,
          u"基のプリンターが存在しません。"_qs},
         false},
        {"伝票用LBP", " 伝票専用 ", {plat::ui::vbYes, plat::ui::vbOK},
         {question.arg(u"伝票専用"_qs), u"プリンタを新しく追加しました。"_qs}, true},
    };
    const QByteArray before = kanri2();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Installed anew for each case, so the name check further down sees only what this case
        // added. The typed recorder counts as taken although its case differs from Recorder.
        install({lbp(), recording()}, "Recorder");
        // added starts as true so that the check after Show proves the dialog clears it. Results
        // come back through this same object, which therefore has to outlive the dialog.
        zd::AddPrinterValues values{QString::fromUtf8(c.source), u"伝票用LBP (2)"_qs, true};
        zd::SFrm_AddPrinter d(values);
        d.Show();
        EXPECT_EQ(d.caption(), u"専用プリンタードライバーの作成"_qs);
        EXPECT_FALSE(values.added);
        EXPECT_EQ(d.Txt_Source->text(), values.source);
        EXPECT_EQ(d.Txt_CreatePrinter->text(), u"伝票用LBP (2)"_qs);
        // The box shows what the question names; the copy is of the caller's printer.
        d.Txt_Source->setText(kLbp);
        d.Txt_CreatePrinter->setText(QString::fromUtf8(c.typed));
        Script script;
        for (int16_t a : c.answers) script.answer(a);
        d.OKButton_Click();
        EXPECT_EQ(script.texts(), c.shown);
        EXPECT_EQ(values.added, c.added);
        // Only a completed copy closes the dialog; after a refusal or a No it stays open.
        EXPECT_EQ(d.isLoaded(), !c.added);
        EXPECT_EQ(printers->printerNames().contains(u"伝票専用"_qs), c.added);
        if (c.added) {
            EXPECT_EQ(values.newName, u"伝票専用"_qs);
            // The new printer is the last in the list and must carry the bins of the one it was
            // copied from.
            EXPECT_EQ(printers->printers.last().bins, lbp().bins);
        } else {
            // A name typed but not added is not handed back: the caller still holds the suggested
            // one.
            EXPECT_EQ(values.newName, u"伝票用LBP (2)"_qs);
            d.CancelButton_Click();
            EXPECT_FALSE(d.isLoaded());
        }
    }
    EXPECT_TRUE(kanri2() == before);
}

}  // namespace
