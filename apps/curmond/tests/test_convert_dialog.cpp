// The old data conversion screen (its menu entry hidden and disabled, its
// handler opening it all the same): the generation asked for first, the
// two questions, a ledger conversion whose keys find every record, the back
// command that stops one, and a layout conversion from a file.
#include "convert_fixture.h"
#include "curmond/ui/SFrm_DataConvert.h"
#include "main_window_fixture.h"
#include "platform/ui/testing/Layout.h"
#include "screen_fixture.h"

#include <QTimer>

namespace {

using namespace curmondtest;
using namespace plat::ui;

// Drives the old data conversion screen through a Script that holds the replies to its message
// boxes and folder picker. Each test queues replies before the click or key that needs them, since
// that call returns only once the boxes are answered. The Script also records what was shown, in
// order, with the screen itself as entry 0, so the checks on texts start behind it. withDialog
// opens the screen and closes it again, and the test bodies only work its controls.
const QString kLedgerAsk = "各台帳データをコンバートした場合、現在のデータは全て失われます。\r\n\r\n"
                           "コンバートを開始します。\r\nよろしいですか？\r\n";

class ConvertDialogTest : public MainWindowTest<ConvertTest> {
protected:
    // The driver is registered before the handler is called, because it has to run while the
    // screen is open inside that call.
    void withDialog(Script& script, const std::function<void(curmond::SFrm_DataConvert&)>& drive) {
        script.drive<curmond::SFrm_DataConvert>([&](curmond::SFrm_DataConvert& d) {
            drive(d);
            // A driver that leaves the screen open gets it closed here, so that the handler can
            // return to the test.
            if (d.isLoaded()) d.Command1[1]->click();
        });
        // Called directly, because triggering a disabled menu action does nothing.
        main->Menu_DataConvert_Click();
    }
};

TEST_F(ConvertDialogTest, LedgersConvertedByTheStartKey) {
    writeOld(2, 12);
    EXPECT_FALSE(main->Menu_DataConvert->isVisible());
    EXPECT_FALSE(main->Menu_DataConvert->isEnabled());
    Script script;
    withDialog(script, [&](curmond::SFrm_DataConvert& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("旧データコンバート"));
        EXPECT_EQ(d.Command1[0]->text(), QStringLiteral("コンバート開始[F7]"));
        EXPECT_EQ(d.Command1[1]->text(), "戻る[ESC]");
        for (OptionButton* o : d.Opt_Kind) EXPECT_FALSE(o->value());
        EXPECT_FALSE(d.Opt_Conv[0]->value());

        // This OK is for the message that a start without a chosen generation brings up; no
        // question follows it.
        script.answer(vbOK);
        key(&d, Qt::Key_F7);  // no generation chosen
        d.Opt_Conv[1]->setValue(true);
        EXPECT_EQ(d.Label1->caption(), QStringLiteral("レイアウトデータのフォルダ"));
        d.Opt_Conv[0]->setValue(true);
        EXPECT_EQ(d.Label1->caption(), QStringLiteral("旧データのフォルダ"));
        d.Opt_Kind[2]->setValue(true);
        script.answerFolder(old);
        d.Command2->click();
        EXPECT_EQ(d.Text1->text(), old);

        script.answer(vbNo);  // the first question declined: nothing
        key(&d, Qt::Key_F7);
        // Replies in the order they are used: the warning about lost data, the question naming the
        // generation, the closing message.
        script.answer(vbYes).answer(vbYes).answer(vbOK);
        key(&d, Qt::Key_F7);
        EXPECT_FALSE(d.ProgressBar1->isVisible());
    });
    const QStringList shown = texts(script);
    // The screen, the missing generation message, the folder picker, the declined question, then
    // two questions and the closing message: 7 entries.
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown[1], QStringLiteral("旧データのプログラム名が指定されていません。"));
    EXPECT_EQ(script.shown[2].kind, Script::Kind::Folder);
    // Text1 was still empty when the browse button was clicked, so the picker starts in the
    // program folder.
    EXPECT_EQ(script.shown[2].start, program);
    EXPECT_EQ(shown[3], kLedgerAsk);
    // The second button is the default, so Enter alone does not start a conversion that discards
    // the present data.
    EXPECT_EQ(script.shown[3].defaultButton, 2);
    EXPECT_EQ(shown[4], kLedgerAsk);
    // The number in the text follows the option index: Opt_Kind[2] gives 2 here, and Opt_Kind[4]
    // gives 4 in the layout test.
    EXPECT_EQ(shown[5], QStringLiteral("旧データ(Ravelin2)をコンバートします。\r\n\r\nよろしいですか？"));
    EXPECT_EQ(shown[6], QStringLiteral("データをコンバートしました。"));
    expectEveryKey(true, 12);
    expectEveryKey(false, 12);
}

TEST_F(ConvertDialogTest, BackStopsAConversion) {
    writeOld(1, 40);
    Script script;
    withDialog(script, [&](curmond::SFrm_DataConvert& d) {
        d.Opt_Conv[0]->setValue(true);
        d.Opt_Kind[1]->setValue(true);
        d.Text1->setText(old);
        bool asked = false;
        // The flag keeps the back command to one click, even if the bar reports 5 again.
        QObject::connect(d.ProgressBar1, &QProgressBar::valueChanged, &d, [&](int v) {
            if (v == 5 && !asked) {
                asked = true;
                // Posted to the event loop instead of clicked inside the signal, so it arrives as
                // a user's click would, when the running conversion next handles events.
                QTimer::singleShot(0, &d, [&d] { d.Command1[1]->click(); });
            }
        });
        // Two replies start the conversion, the third confirms the stop and the OK closes the
        // final message.
        script.answer(vbYes).answer(vbYes).answer(vbYes).answer(vbOK);
        d.Command1[0]->click();
        // Stopping ends the conversion but not the screen; withDialog closes it afterwards.
        EXPECT_TRUE(d.isLoaded());
    });
    // Skips entry 0, the screen, and the two start questions in entries 1 and 2.
    EXPECT_EQ(texts(script).mid(3),
              QStringList({QStringLiteral("コンバートを中止します。\r\n中止した場合、再度、コンバートを行って下さい。\r\n"
                                          "中止してよろしいですか？"),
                           QStringLiteral("データのコンバートを中止しました。\r\n再度、コンバートを行って下さい。")}));
}

TEST_F(ConvertDialogTest, LayoutsFromAFileAreRefused) {
    writeFile(old + "/KANRI2.KMB", "x");
    Script script;
    withDialog(script, [&](curmond::SFrm_DataConvert& d) {
        d.Opt_Conv[1]->setValue(true);
        d.Opt_Kind[4]->setValue(true);
        d.Text1->setText(old + "/KANRI2.KMB");
        // Both questions are still asked before the path is refused; the two OKs close the refusal
        // and the failure message after it.
        script.answer(vbYes).answer(vbYes).answer(vbOK).answer(vbOK);
        d.Command1[0]->click();
    });
    EXPECT_EQ(texts(script).mid(1),
              QStringList({QStringLiteral("レイアウトデータをコンバートした場合、現在のレイアウトデータは全て失われます。"
                                          "\r\n\r\nコンバートを開始します。\r\nよろしいですか？\r\n"),
                           QStringLiteral("旧データ(Ravelin4)をコンバートします。\r\n\r\nよろしいですか？"),
                           QStringLiteral("レイアウトのフォルダを指定して下さい。"),
                           QStringLiteral("レイアウトデータのコンバートに失敗しました。")}));
}

// Every caption fits its control and every control the window; with
// CURMOND_SHOTS_DIR set the window is saved there as a picture.
TEST_F(ConvertDialogTest, NothingIsCutOff) {
    Script script;
    withDialog(script, [&](curmond::SFrm_DataConvert& d) {
        settle();
        EXPECT_EQ(plat::uitest::cutOffProblems(d), QStringList());
        // An unset variable reads as an empty string, so an ordinary run writes no picture.
        const QString shots = qEnvironmentVariable("CURMOND_SHOTS_DIR");
        if (!shots.isEmpty()) d.grab().save(shots + "/SFrm_DataConvert.png");
    });
}

}  // namespace
