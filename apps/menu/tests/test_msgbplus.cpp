// The launcher's message box: the captions and answers of every button set,
// the default button, the access letters and Esc, the icon beside the
// prompt, the help button, and a box asked for while one is on screen.
#include "window_fixture.h"

namespace {

using namespace menutest;
using namespace plat::ui;
using menu::Fnc_MsgBPlus;
using menu::Sfrm2_MsgBPlus;

// What a box looked like while it was on screen. The handler given to Script fills it, because
// Fnc_MsgBPlus returns only after the box is answered, and by then the buttons can no longer be
// read through the call. The captions are copies for that reason.
struct Pressed {
    QStringList captions;  // of the shown answer buttons
    QWidget* focus = nullptr;
    Sfrm2_MsgBPlus* box = nullptr;
};

// Shows a box and sends it one key; the answer it gave.
int16_t showAndPress(int32_t flags, int16_t custom, Qt::Key key, Pressed& seen, const QString& helpFile = {}) {
    Script script;
    // The handler has to be registered before the call at the end, which shows the box and waits
    // in it.
    script.drive<Sfrm2_MsgBPlus>([&](Sfrm2_MsgBPlus& box) {
        seen.box = &box;
        seen.captions.clear();
        // Only the first three buttons give answers; the fourth, Cmd_bt[3], is the help button and
        // is left out.
        for (int i = 0; i < 3; ++i)
            if (!box.Cmd_bt[i]->isHidden()) seen.captions << box.Cmd_bt[i]->text();
        // Read before the key is sent, since the key may end the box.
        seen.focus = box.focusWidget();
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key);
        // A key without effect would leave the call waiting for good, so the first answer is
        // pressed instead. That is how Esc on an OK box comes out as vbOK.
        if (box.isLoaded()) box.press(box.answers().first());  // the key ended nothing
    });
    return Fnc_MsgBPlus("確かめて下さい。", flags, "題", "System", 11, false, false, 0, 0, helpFile, 0, custom);
}

// Each case shows one box, sends one key and compares the answer and the visible captions.
// Captions must match exactly, with their spaces and & marks.
TEST(MsgBPlus, ButtonSetsAndTheirAnswers) {
    const QString ok = " OK ", cancel = " ｷｬﾝｾﾙ ", yes = "はい(&Y)", no = "いいえ(&N)";
    struct Case {
        const char* name;
        int32_t flags;
        // 0 leaves the choice of buttons to flags; another value replaces the set, as the last two
        // cases show with vbOKOnly in flags.
        int16_t custom;
        QStringList captions;
        Qt::Key key;
        int16_t answer;
    };
    // The default button is added to the set: vbAbortRetryIgnore + vbDefaultButton2 puts Enter on
    // the second button, so the answer is vbRetry. vbYesNo + vbDefaultButton3 names a button that
    // set lacks, and Enter gives the first, vbYes.
    const Case cases[] = {
        {"OK, Enter", vbOKOnly, 0, {ok}, Qt::Key_Return, vbOK},
        {"OK has no Cancel: Esc does nothing", vbOKOnly, 0, {ok}, Qt::Key_Escape, vbOK},
        {"OK Cancel, Esc", vbOKCancel, 0, {ok, cancel}, Qt::Key_Escape, vbCancel},
        {"Abort Retry Ignore, second default", vbAbortRetryIgnore + vbDefaultButton2, 0,
         {"中止(&A)", "再試行(&R)", "無視(&I)"}, Qt::Key_Return, vbRetry},
        {"Abort Retry Ignore, letter I", vbAbortRetryIgnore, 0, {"中止(&A)", "再試行(&R)", "無視(&I)"}, Qt::Key_I,
         vbIgnore},
        {"Yes No Cancel, letter N", vbYesNoCancel, 0, {yes, no, cancel}, Qt::Key_N, vbNo},
        {"Yes No Cancel, Esc", vbYesNoCancel + vbQuestion, 0, {yes, no, cancel}, Qt::Key_Escape, vbCancel},
        {"Yes No, second default", vbYesNo + vbDefaultButton2, 0, {yes, no}, Qt::Key_Return, vbNo},
        {"Yes No, a third default is the first", vbYesNo + vbDefaultButton3, 0, {yes, no}, Qt::Key_Return, vbYes},
        {"Retry Cancel, letter R", vbRetryCancel, 0, {"再試行(&R)", cancel}, Qt::Key_R, vbRetry},
        {"a set above 5 is OK", 7, 0, {ok}, Qt::Key_Return, vbOK},
        {"custom Yes Cancel, Esc", vbOKOnly, menu::kCustomYesCancel, {yes, "ｷｬﾝｾﾙ"}, Qt::Key_Escape, vbCancel},
        {"custom Yes No: No is the Cancel button", vbOKOnly, menu::kCustomYesNo, {yes, no}, Qt::Key_Escape, vbNo},
    };
    for (const Case& c : cases) {
        Pressed seen;
        // This call fills seen, so it has to come before the captions are compared.
        EXPECT_EQ(showAndPress(c.flags, c.custom, c.key, seen), c.answer) << c.name;
        EXPECT_EQ(seen.captions, c.captions) << c.name;
    }
}

// The positions are checked inside the handler, while the box is laid out and on screen.
TEST(MsgBPlus, LayoutInTwipsOfTheInside) {
    Script script;
    script.drive<Sfrm2_MsgBPlus>([](Sfrm2_MsgBPlus& box) {
        EXPECT_EQ(box.caption(), "題");
        const QRect inside = box.client()->rect();
        const QRect icon = box.Img_Icons[3]->geometry();
        EXPECT_FALSE(box.Img_Icons[3]->isHidden());  // exclamation
        EXPECT_TRUE(box.Img_Icons[1]->isHidden());
        EXPECT_EQ(icon.left(), twipsToPx(150));
        const QRect prompt = box.Lbl_Prompt->geometry();
        EXPECT_GT(prompt.left(), icon.right());
        EXPECT_LE(prompt.right(), inside.right());  // the icon never pushes the prompt out
        const QRect yes = box.Cmd_bt[0]->geometry(), no = box.Cmd_bt[1]->geometry();
        // Sizes are given in twips, 1440 to the inch: at 15 twips to the pixel a button is 105 by
        // 25.
        EXPECT_EQ(yes.size(), QSize(twipsToPx(1575), twipsToPx(375)));
        EXPECT_EQ(yes.top(), no.top());
        // QRect::bottom() is the last row inside the rectangle, so 1 is added on both sides to
        // compare edges. The gap below the buttons is 120 twips.
        EXPECT_EQ(yes.bottom() + 1, inside.bottom() + 1 - twipsToPx(120));
        // Left margin against right margin; 2 pixels are allowed for rounding.
        EXPECT_NEAR(yes.left(), inside.width() - (no.right() + 1), 2);  // the row is centred
        EXPECT_GE(prompt.top(), twipsToPx(120) - 1);
        EXPECT_LE(prompt.bottom(), yes.top());
        box.press(vbNo);
    });
    EXPECT_EQ(Fnc_MsgBPlus("一行目の少し長いお知らせです。\n二行目", vbYesNo + vbExclamation, "題", "System", 11), vbNo);
}

// A box fitted to a short prompt is still as wide as its title needs.
TEST(MsgBPlus, AFittedBoxShowsItsTitleWhole) {
    // No title, a short one and one far wider than the prompt "?", so that the title decides the
    // width.
    for (const char* title : {"", "Menu", "販売管理メニュー（本社・経理）"}) {
        Script script;
        script.drive<Sfrm2_MsgBPlus>([](Sfrm2_MsgBPlus& box) {
            // Measured from the box's caption, not from title, because an empty title is replaced
            // by the program's name.
            EXPECT_GE(box.width(), titleBarWidth(box.caption())) << box.caption().toStdString();
            box.press(vbOK);
        });
        Fnc_MsgBPlus("?", vbOKOnly, title, "System", 11);
    }
}

TEST(MsgBPlus, HelpButtonOpensTheHelpFile) {
    // Set up before the box is shown, so that the opened help file is recorded here for the checks
    // below.
    RecordingDesktop desktop;
    Script script;
    script.drive<Sfrm2_MsgBPlus>([](Sfrm2_MsgBPlus& box) {
        ASSERT_FALSE(box.Cmd_bt[3]->isHidden());
        EXPECT_EQ(box.Cmd_bt[3]->text(), "ﾍﾙﾌﾟ(&H)");
        EXPECT_EQ(box.focusWidget(), box.Cmd_bt[3]);  // a second default on a one-button box
        box.Cmd_bt[3]->click();
        // Help is no answer: the box stays open and still has to be ended by press.
        EXPECT_TRUE(box.isLoaded());
        box.press(vbOK);
    });
    // 16384 asks for the help button, but it appears only if a help file is given too; the second
    // call below passes the flag alone.
    EXPECT_EQ(Fnc_MsgBPlus("?", vbOKOnly + vbDefaultButton2 + 16384, "", "System", 11, false, false, 0, 0,
                           "/opt/zidide/HELP/HELP.HTM"),
              vbOK);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), "/opt/zidide/HELP/HELP.HTM");

    // Without a help file there is no help button.
    script.drive<Sfrm2_MsgBPlus>([](Sfrm2_MsgBPlus& box) {
        EXPECT_TRUE(box.Cmd_bt[3]->isHidden());
        EXPECT_EQ(box.caption(), "Menu");  // the program's name for an empty title
        box.press(vbOK);
    });
    Fnc_MsgBPlus("?", vbOKOnly + 16384, "", "System", 11);
}

// The second box is asked for from inside the first one's handler, so the first is certainly still
// open.
TEST(MsgBPlus, ASecondBoxMeanwhileIsThePlainMessageBox) {
    Script script;
    script.drive<Sfrm2_MsgBPlus>([&script](Sfrm2_MsgBPlus& box) {
        // The plain box takes its answer from the script, so this must be queued before the nested
        // call, which would otherwise find none.
        script.answer(vbNo);
        EXPECT_EQ(Fnc_MsgBPlus("二つ目", vbYesNo, "題", "System", 11), vbNo);
        // The inner answer, vbNo, leaves the first box untouched; it gets its own answer, vbOK.
        box.press(vbOK);
    });
    EXPECT_EQ(Fnc_MsgBPlus("一つ目", vbOKOnly, "題", "System", 11), vbOK);
    ASSERT_EQ(script.shown.size(), 2);
    // Entry 0 is the first box and entry 1 the nested one, in the order shown.
    EXPECT_EQ(script.shown[1].kind, Script::Kind::MsgBox);
    EXPECT_EQ(script.shown[1].text, "二つ目");
}

}  // namespace
