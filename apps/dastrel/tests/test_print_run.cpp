// The window during a print run (a test's own run driving it through its
// hooks): the criteria handed over, the locked window, the cancel button
// and the close key, closing in the middle of a run; and the set-paper
// prompt.
#include "window_fixture.h"

#include <QMetaObject>

namespace {

using namespace dwtest;

class PrintRun : public WindowTest {
protected:
    // Every control that a run locks.
    QList<QWidget*> lockedControls() const {
        dastrel::SFrm_Main& w = *screen;
        return {w.Fram_PrintRange, w.Lbl_Name[0],       w.Lbl_Name[3],      w.Cmb_SearchItem, w.Txt_Range[0],
                w.Txt_Range[1],    w.Cmb_Group,         w.Lbl_Group,        w.Cmb_DataKind,   w.Cmb_DenpyoType,
                w.Fram_NewOrAgain, w.Opt_NewOrAgain[0], w.Opt_NewOrAgain[1], w.Cmd_Print};
    }
    QList<QAction*> lockedMenus() const {
        dastrel::SFrm_Main& w = *screen;
        return {w.Mnu_File->menuAction(), w.Mnu_Tool->menuAction(), w.Mnu_Help->menuAction(),
                w.MENU_PrintInfo_Layout[0], w.MENU_PrintInfo_Prn[4], w.MENU_HELP1, w.Mnu_Help_Sub[0]};
    }
};

// What the run is handed is what the screen shows; the set-paper prompt
// comes over the window and its answer goes back to the run.
TEST_F(PrintRun, TheRunIsHandedTheScreensChoice) {
    open();
    dastrel::SFrm_Main& w = *screen;
    w.Cmb_SearchItem->setListIndex(0);
    typeInto(0, u"9"_qs);
    typeInto(1, u"120"_qs);
    w.Cmb_DataKind->setListIndex(2);
    w.Cmb_DenpyoType->setListIndex(3);
    w.Opt_NewOrAgain[1]->setValue(true);
    QList<PrintRunCriteria> handed;
    int16_t answer = 0;
    w.runner = [&](const PrintRunCriteria& c, PrintRunHooks& hooks) {
        handed << c;
        answer = hooks.askPaper(u"タイプ用"_qs, u"伝票が 3 件検索されました。"_qs);
        return PrintRunResult{};
    };
    Script script;
    script.drive<dastrel::SFrm_PrintMessage>([](dastrel::SFrm_PrintMessage& p) { p.Cmd_OK->click(); });
    w.Cmd_Print->click();
    ASSERT_EQ(handed.size(), 1);
    const PrintRunCriteria& c = handed[0];
    EXPECT_EQ(c.keyKind, 0);
    EXPECT_EQ(c.from, u"9"_qs);
    EXPECT_EQ(c.to, u"120"_qs);
    EXPECT_EQ(c.origin, 2);
    EXPECT_EQ(c.kind, 2);  // タイプ用
    EXPECT_EQ(c.issueMode, 1);
    EXPECT_EQ(c.group, 0);
    EXPECT_EQ(answer, 1);
    // The defaults of a first run, started from the menu.
    w.Cmb_SearchItem->setListIndex(2);
    w.Cmb_DataKind->setListIndex(1);
    w.Cmb_DenpyoType->setListIndex(0);
    w.Opt_NewOrAgain[0]->setValue(true);
    script.drive<dastrel::SFrm_PrintMessage>([](dastrel::SFrm_PrintMessage& p) { p.Cmd_Cancel->click(); });
    w.Mnu_File_Sub[0]->trigger();
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[1].keyKind, 2);
    EXPECT_EQ(handed[1].from, today());
    EXPECT_EQ(handed[1].to, today());
    EXPECT_EQ(handed[1].origin, 1);
    EXPECT_EQ(handed[1].kind, -1);
    EXPECT_EQ(handed[1].issueMode, 0);
    EXPECT_EQ(answer, 2);
}

// While the run prints, everything but 中断 is locked and the progress is
// shown; the print key and the print menu do nothing, the close key and 中断
// only ask the run to stop. Afterwards the window is as before, the close
// button with its key.
TEST_F(PrintRun, PrintingLocksTheWindowButForTheCancel) {
    open();
    dastrel::SFrm_Main& w = *screen;
    int runs = 0;
    w.runner = [&](const PrintRunCriteria&, PrintRunHooks& hooks) {
        ++runs;
        hooks.clearCancelRequest();
        hooks.setPrintingMode(false);
        hooks.showProgress(3, 12, u"印刷中 - タイプ用 (3/12)..."_qs);
        hooks.pumpEvents();
        EXPECT_TRUE(w.printRunning());
        for (QWidget* c : lockedControls()) EXPECT_FALSE(c->isEnabled()) << c->metaObject()->className();
        for (QAction* a : lockedMenus()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_TRUE(w.Cmd_Cancel->isEnabled());
        EXPECT_EQ(w.Cmd_Cancel->text(), u"中断[ESC]"_qs);
        EXPECT_TRUE(w.PBar_Print->isVisible());
        EXPECT_EQ(w.PBar_Print->maximum(), 12);
        EXPECT_EQ(w.PBar_Print->value(), 3);
        EXPECT_EQ(w.SBar_Bottom->simpleText(), u"印刷中 - タイプ用 (3/12)..."_qs);

        key(Qt::Key_F4);
        w.Mnu_File_Sub[0]->trigger();
        w.Cmd_Print->click();
        EXPECT_EQ(runs, 1);

        key(Qt::Key_Escape);
        hooks.pumpEvents();
        EXPECT_TRUE(hooks.cancelRequested());
        EXPECT_TRUE(w.isLoaded());
        hooks.clearCancelRequest();
        QTest::mouseClick(w.Cmd_Cancel, Qt::LeftButton);
        EXPECT_TRUE(hooks.cancelRequested());
        EXPECT_TRUE(w.isLoaded());

        hooks.setPrintingMode(true);
        hooks.showProgress(0, 12, QString());
        return PrintRunResult{};
    };
    Script script;  // no question may come
    key(Qt::Key_F4);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(w.printRunning());
    for (QWidget* c : lockedControls()) EXPECT_TRUE(c->isEnabled()) << c->metaObject()->className();
    for (QAction* a : lockedMenus()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(w.PBar_Print->isVisible());
    EXPECT_EQ(w.Cmd_Cancel->text(), u"閉じる[ESC]"_qs);  // the key kept after the run
    EXPECT_EQ(w.SBar_Bottom->simpleText(), QString());
    EXPECT_TRUE(script.shown.isEmpty());
}

// Closing in the middle of a run asks its own question (No preselected). No
// lets the run go on; Yes writes KANRI2 record 1 back as it was read at
// start-up and ends the program: the run stops at its next slip without a
// further prompt or message, and the files close.
TEST_F(PrintRun, ClosingDuringARunEndsItOnYes) {
    // Record 1 (the first slot) of the per-computer file with texts, numbers
    // and bytes; the last 16 bytes of its slot are never written.
    QByteArray record(256, '\0');
    zdtest::asciiField(record, 0, 20, "PRINTALL");
    zdtest::asciiField(record, 20, 20, "SECOND");
    for (int i = 60; i < 240; ++i) record[i] = char((i * 37 + 11) & 0xFF);
    for (int i = 240; i < 256; ++i) record[i] = char(0xEE);
    kitest::writeFile(kanri2(), record + QByteArray(256, '\0'));
    open();
    dastrel::SFrm_Main& w = *screen;
    // Something else changes the record while the program runs.
    QByteArray changed = kitest::readFile(kanri2());
    changed.replace(0, 240, QByteArray(240, 'x'));
    kitest::writeFile(kanri2(), changed);

    auto closeBox = [&] { QMetaObject::invokeMethod(&w, [&w] { w.close(); }, Qt::QueuedConnection); };
    bool stopped = false;
    Script script;
    w.runner = [&](const PrintRunCriteria&, PrintRunHooks& hooks) {
        hooks.clearCancelRequest();
        hooks.setPrintingMode(false);
        script.answer(vbNo);
        closeBox();
        hooks.pumpEvents();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_FALSE(hooks.cancelRequested());
        EXPECT_TRUE(w.printRunning());
        script.answer(vbYes);
        closeBox();
        hooks.pumpEvents();
        stopped = hooks.cancelRequested();
        // What a stopped run still says and asks goes nowhere.
        hooks.message(u"印刷を中断しました。"_qs, dastrel::RunIcon::Information);
        EXPECT_EQ(hooks.askPaper(u"手書用"_qs, u"x"_qs), 2);
        hooks.setPrintingMode(true);
        return PrintRunResult{};
    };
    w.Cmd_Print->click();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(everyFileClosed());
    ASSERT_EQ(script.shown.size(), 2);
    for (const Script::Shown& s : script.shown) {
        EXPECT_EQ(s.text, u"現在印刷を行っています。\r\n印刷を中断しプログラムを終了しますか？"_qs);
        EXPECT_EQ(s.icon, vbQuestion);
        EXPECT_EQ(s.buttons, vbYesNo);
        EXPECT_EQ(s.defaultButton, 2);
    }
    EXPECT_EQ(kitest::readFile(kanri2()).left(256), record);
}

// The prompt, titled as the main window, names the kind, centred with its
// title, over the run's message; OK answers 1, キャンセル, Esc or closing it 2.
TEST(SetPaperPrompt, ShowsTheKindAndTheMessageAndAnswers) {
    const QString name = u"ターンアラウンド用 1型"_qs;
    const QString text = u"伝票が 12 件検索されました。\r\n\r\nプリンタ P にターンアラウンド用 1型用紙をセットし、\r\n<OK>ボタンを押してください。"_qs;
    struct Case {
        const char* what;
        std::function<void(dastrel::SFrm_PrintMessage&)> act;
        int16_t answer;
    };
    const Case cases[] = {
        {"OK", [](dastrel::SFrm_PrintMessage& p) { p.Cmd_OK->click(); }, 1},
        {"Enter", [](dastrel::SFrm_PrintMessage& p) { QTest::keyClick(p.Cmd_OK, Qt::Key_Return); }, 1},
        {"cancel", [](dastrel::SFrm_PrintMessage& p) { p.Cmd_Cancel->click(); }, 2},
        {"Esc", [](dastrel::SFrm_PrintMessage& p) { QTest::keyClick(p.Cmd_OK, Qt::Key_Escape); }, 2},
        {"closed", [](dastrel::SFrm_PrintMessage& p) { p.Unload(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script;
        script.drive<dastrel::SFrm_PrintMessage>([&](dastrel::SFrm_PrintMessage& p) {
            EXPECT_EQ(p.caption(), u"Dastrel"_qs);
            EXPECT_EQ(p.Lbl_Type->caption(), name);
            EXPECT_EQ(p.Lbl_Title->caption(), u"の伝票を印刷します。"_qs);
            EXPECT_EQ(p.Lbl_Dscription->caption().split(u'\n'),
                      (QStringList{u"伝票が 12 件検索されました。"_qs, QString(),
                                   u"プリンタ P にターンアラウンド用 1型用紙をセットし、"_qs,
                                   u"<OK>ボタンを押してください。"_qs}));
            // The name and the title read as one line in the middle.
            EXPECT_EQ(p.Lbl_Title->x(), p.Lbl_Type->x() + p.Lbl_Type->width() + twipsToPx(30));
            const int middle = (p.Lbl_Type->x() + p.Lbl_Title->x() + p.Lbl_Title->width()) / 2;
            EXPECT_NEAR(middle, p.client()->width() / 2, 3);
            c.act(p);
        });
        EXPECT_EQ(dastrel::Fnc_PrintMessageShow(name, text), c.answer);
    }
}

}  // namespace
