// Message boxes and the common dialogs through the one service, the script
// that answers them in tests, file drops, and the desktop's open call.
#include "demo_form.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Script.h"
#include "printers.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace plat::ui;
using plat::uitest::Script;

namespace {

// Drives message boxes, file, folder and colour dialogs, file drops and desktop calls without a
// user. A Script holds queued answers: a dialog call takes the next one and leaves a record in
// shown, and an answer still waiting when the Script goes out of scope is a test failure. Tests of
// real widgets skip the Script and build the box or Qt dialog themselves. RecordingDesktop does
// the like for opened addresses and started programs, with flags to play a failure or a missing
// program.
TEST(MsgBox, ScriptAnswersAndRecordsWhatWasShown) {
    Script script;
    // Answers are used in the order they are queued, so this chain must match the three calls
    // below.
    script.answer(vbNo).answer(vbOK).answer(vbRetry);
    EXPECT_EQ(MsgBox(QStringLiteral("自社伝票№の自動割り振りは、連番で行います。\nよろしいですか？"),
                     vbYesNo + vbDefaultButton2),
              vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("データ用フォルダを入力し、<登録>を先に行って下さい。"), vbExclamation), vbOK);
    EXPECT_EQ(MsgBox(QStringLiteral("x"), vbAbortRetryIgnore + vbCritical + vbDefaultButton3,
                     QStringLiteral("別の題")),
              vbRetry);
    // ASSERT stops the test here, as the indexing below would run past the end of a shorter list.
    ASSERT_EQ(script.shown.size(), 3);
    const auto& a = script.shown[0];
    EXPECT_EQ(a.text, QStringLiteral("自社伝票№の自動割り振りは、連番で行います。\nよろしいですか？"));
    EXPECT_EQ(a.title, QStringLiteral("テスト"));  // the program title
    EXPECT_EQ(a.icon, 0);
    // The style is one sum of button set, icon and default button; the record holds them split up,
    // so the default button's part must be gone from here. defaultButton counts from 1.
    EXPECT_EQ(a.buttons, vbYesNo);
    EXPECT_EQ(a.defaultButton, 2);
    EXPECT_EQ(script.shown[1].icon, vbExclamation);
    // vbExclamation alone has nothing in the button part, and that means a single OK button.
    EXPECT_EQ(script.shown[1].buttons, vbOKOnly);
    EXPECT_EQ(script.shown[2].title, QStringLiteral("別の題"));
    EXPECT_EQ(script.shown[2].icon, vbCritical);
    EXPECT_EQ(script.shown[2].defaultButton, 3);
}

TEST(MsgBox, UnexpectedOrWrongAnswersFailLoudly) {
    // The macro passes only if the block makes exactly one failure containing this text. The inner
    // EXPECT_EQ therefore counts too: an answer other than vbNo would add a second failure. The
    // Script lives inside the block so that what its destructor reports is caught as well.
    EXPECT_NONFATAL_FAILURE(
        {
            Script script;
            EXPECT_EQ(MsgBox(QStringLiteral("終了します。"), vbYesNo), vbNo);  // the safe answer
        },
        "unexpected message box: 終了します。");
    EXPECT_NONFATAL_FAILURE(
        {
            Script script;
            script.answer(vbYes);
            MsgBox(QStringLiteral("OKだけ"), vbOKOnly);
        },
        "message box has no such button");
    // All kinds of answer share one queue. A folder answer at its head is not skipped to look for
    // a fitting one; the mismatch is reported.
    EXPECT_NONFATAL_FAILURE(
        {
            Script script;
            script.answerFolder(QStringLiteral("/tmp"));
            MsgBox(QStringLiteral("箱"), vbOKOnly);
        },
        "expected a folder dialog but got a message box");
    // Nothing asks for the answer, so the failure comes when the Script is destroyed at the
    // closing brace.
    EXPECT_NONFATAL_FAILURE({ Script script; script.answer(vbOK); }, "script answer never asked for");
}

TEST(MsgBox, UnknownButtonSetShowsNothing) {
    Script script;
    // 6 is one past vbRetryCancel, the last button set. The result 0 is no button's answer, and
    // the empty Script would have failed the test had a box reached it.
    EXPECT_EQ(MsgBox(QStringLiteral("x"), 6), 0);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST(MsgBox, RealBoxHasWindowsButtonsInJapanese) {
    // def and esc are the answers of the default button and of the Escape key; esc 0 means Escape
    // has no button, as in sets without Cancel. A lone OK button serves for both.
    const struct {
        int32_t style;
        QStringList texts;
        int16_t def, esc;
    } cases[] = {
        {vbOKOnly, {"OK"}, vbOK, vbOK},
        {vbOKCancel + vbDefaultButton2, {"OK", "キャンセル"}, vbCancel, vbCancel},
        {vbYesNo, {"はい(&Y)", "いいえ(&N)"}, vbYes, 0},
        {vbYesNoCancel + vbDefaultButton3, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, vbCancel, vbCancel},
        {vbRetryCancel, {"再試行(&R)", "キャンセル"}, vbRetry, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton2, {"中止(&A)", "再試行(&R)", "無視(&I)"}, vbRetry, 0},
        {vbYesNo + vbDefaultButton3, {"はい(&Y)", "いいえ(&N)"}, vbYes, 0},  // no third: the first
    };
    for (const auto& c : cases) {
        MsgBoxRequest r;
        // The CR LF must come out as a single line feed, and the angle brackets must stay visible,
        // which is why the format is checked to be plain text: automatic detection could take them
        // for markup.
        r.prompt = QStringLiteral("一行目\r\n<二行目>");
        r.title = QStringLiteral("Curmond");
        r.style = c.style + vbQuestion;
        auto box = buildMessageBox(r);
        QStringList texts;
        for (QAbstractButton* b : box->buttons()) texts << b->text();
        EXPECT_EQ(texts, c.texts) << c.style;
        EXPECT_EQ(box->defaultButton()->property("vbAnswer").toInt(), c.def) << c.style;
        // escapeButton() is null for sets that Escape may not close, so it is tested before its
        // property is read.
        const QAbstractButton* esc = box->escapeButton();
        EXPECT_EQ(esc ? esc->property("vbAnswer").toInt() : 0, c.esc) << c.style;
        EXPECT_EQ(box->text(), QStringLiteral("一行目\n<二行目>"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Curmond"));
    }
    // A click gives the answer of its button.
    MsgBoxRequest r;
    r.style = vbYesNoCancel;
    auto box = buildMessageBox(r);
    // exec() blocks until the box closes, so the click has to be queued first; the zero timer
    // fires once the box's own event loop runs. Button 1 is the second of Yes, No, Cancel.
    QTimer::singleShot(0, box.get(), [&] { box->buttons()[1]->click(); });
    box->exec();
    EXPECT_EQ(resultOf(*box), vbNo);
}

// A short message under a short program name: the box is as wide as its
// title needs in a window manager's title bar (Qt's own allowance cuts it
// to "B... ck"), and its text is whole.
TEST(Dialogs, MessageBoxesAreWideEnoughForTitleAndText) {
    const struct {
        const char* title;
        QString prompt;
    } cases[] = {
        {"Belvick", QStringLiteral("登録しました。")},
        {"Gorvane", QStringLiteral("OK")},
        {"Hestrel", QString()},
        {"テスト", QStringLiteral("この商品は登録されていません。商品マスタで登録してから、もう一度入力して下さい。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        MsgBoxRequest r;
        r.title = QString::fromUtf8(c.title);
        r.prompt = c.prompt;
        auto box = buildMessageBox(r);
        box->show();
        // Layout and window events must be handled before the widths mean anything.
        QApplication::processEvents();
        EXPECT_GE(box->width(), titleBarWidth(r.title));
        // The text is shown whole: its label as wide as its text needs.
        for (QLabel* l : box->findChildren<QLabel*>())
            if (!c.prompt.isEmpty() && l->text() == c.prompt) {
                // Below its minimum size hint a label cuts its text. The label is found by its
                // text, so the case with an empty prompt checks the title width only.
                EXPECT_GE(l->width(), l->minimumSizeHint().width());
            }
        box->hide();
    }
}

TEST(Dialogs, FileFolderAndColourThroughTheScript) {
    Script script;
    // Six answers for the six calls below, in the same order, cancels included.
    script.answerFile(QStringLiteral("/data/a.csv")).cancelFile().answerSaveFile(QStringLiteral("/data/b.txt"))
        .answerFolder(QStringLiteral("/data")).cancelFolder().answerColor(0xC0FFFF);
    FileRequest req;
    req.title = QStringLiteral("ファイルを開く");
    req.filter = QStringLiteral("全てのファイル(*.*)|*.*");
    req.initDir = QStringLiteral("/home");
    // A marker value, to show that a cancelled dialog leaves the caller's variable alone.
    QString path = QStringLiteral("unchanged");
    EXPECT_TRUE(openFileDialog(req, path));
    EXPECT_EQ(path, QStringLiteral("/data/a.csv"));
    path = QStringLiteral("unchanged");
    EXPECT_FALSE(openFileDialog(req, path));
    EXPECT_EQ(path, QStringLiteral("unchanged"));
    EXPECT_TRUE(saveFileDialog(req, path));
    QString folder = QStringLiteral("/start");
    // The same variable is both the start folder and the result. The start recorded further down
    // is still /start, so it is read before the choice overwrites it.
    EXPECT_TRUE(folderDialog(nullptr, QStringLiteral("フォルダを選択して下さい。"), folder, folder));
    EXPECT_EQ(folder, QStringLiteral("/data"));
    EXPECT_FALSE(folderDialog(nullptr, QStringLiteral("フォルダを選択して下さい。"), folder, folder));
    EXPECT_EQ(folder, QStringLiteral("/data"));
    uint32_t colour = vbWhite;
    EXPECT_TRUE(colorDialog(nullptr, colour));
    EXPECT_EQ(colour, 0xC0FFFFu);
    // Cancelled dialogs are recorded too, so index 3 is the first folder dialog, after two opens
    // and one save.
    ASSERT_EQ(script.shown.size(), 6);
    EXPECT_EQ(script.shown[0].text, QStringLiteral("ファイルを開く"));
    EXPECT_EQ(script.shown[0].start, QStringLiteral("/home"));
    EXPECT_EQ(script.shown[3].text, QStringLiteral("フォルダを選択して下さい。"));
    EXPECT_EQ(script.shown[3].start, QStringLiteral("/start"));
}

// Qt's own dialogs speak Japanese after the program's start-up: the folder
// dialog's buttons and labels, and the standard buttons.
TEST(Dialogs, QtStandardDialogsInJapanese) {
    QFileDialog dlg(nullptr, QStringLiteral("フォルダを選択して下さい。"), QDir::tempPath());
    // A native dialog has no Qt child widgets; without this option there would be no buttons to
    // find.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    QStringList buttons;
    for (const QPushButton* b : dlg.findChildren<QPushButton*>()) buttons << b->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル")))
        << buttons.join(' ').toStdString() << ": Qt's Japanese texts missing (qt6-translations-l10n)";
    EXPECT_EQ(dlg.labelText(QFileDialog::LookIn), QStringLiteral("アドレス:"));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
}

TEST(Dialogs, VbFiltersBecomeQtFilters) {
    // Windows reads *.* as any file, while Qt's pattern would ask for a dot in the name, so it
    // becomes *. The description keeps its own *.* as plain text.
    EXPECT_EQ(qtNameFilters(QStringLiteral("全てのファイル(*.*)|*.*")), QStringList{"全てのファイル(*.*) (*)"});
    // Description and patterns alternate between the bars, so four parts make two filters, and the
    // semicolons between patterns become blanks.
    EXPECT_EQ(qtNameFilters(QStringLiteral("CSV(*.csv;*.txt)|*.csv;*.txt|全て|*.*")),
              QStringList({"CSV(*.csv;*.txt) (*.csv *.txt)", "全て (*)"}));
    EXPECT_EQ(qtNameFilters(QString()), QStringList());
}

TEST(Drops, FilesDroppedOnATextBox) {
    demo::SFrm_Demo f;
    f.Show();
    QTemporaryDir dir;
    const QString folder = dir.path();
    // x.txt is never created: the drop hands on paths and does not need the files to exist.
    EXPECT_TRUE(plat::uitest::dropFiles(f.Text1[2], {folder, folder + QStringLiteral("/x.txt")}));
    EXPECT_EQ(f.dropped, QStringList({folder, folder + QStringLiteral("/x.txt")}));
    EXPECT_EQ(f.Text1[2]->text(), folder);  // the handler took the first
    // A box without OLEDropMode takes no drop, and no text is dropped into it.
    EXPECT_FALSE(plat::uitest::dropFiles(f.Text1[0], {folder}));
    EXPECT_EQ(f.Text1[0]->text(), QString());
    // A drop of something that is no file raises nothing.
    f.log.clear();
    QMimeData text;
    text.setText(QStringLiteral("abc"));
    // dropFiles takes only file paths, so a drag of plain text is built by hand. It goes to the
    // viewport, the widget that receives drag events in a QPlainTextEdit.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Text1[2]->plainTextEdit()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(f.log.filter(QStringLiteral("OLEDragDrop")).isEmpty());
}

TEST(Desktop, OpenCallsGoThroughTheDesktop) {
    plat::uitest::RecordingDesktop rec;
    // Mixed separators on purpose: the backslashes must be slashes in the recorded URL.
    EXPECT_TRUE(openDocument(QStringLiteral("/opt/zidide\\HELP\\HELP.HTM")));
    EXPECT_TRUE(openWebPage(QStringLiteral("www.example.co.jp/support")));
    EXPECT_TRUE(openWebPage(QStringLiteral("https://example.com/a b")));
    EXPECT_TRUE(openMail(QStringLiteral("support@example.co.jp")));
    EXPECT_TRUE(startProgram(QStringLiteral("/usr/bin/msinfo"), {QStringLiteral("-x")}));
    // Blank or empty targets return false before reaching the desktop, so the count below is four:
    // one document, two pages and one mail. The started program is kept in a list of its own.
    EXPECT_FALSE(openDocument(QStringLiteral("  ")));
    EXPECT_FALSE(openWebPage(QString()));
    ASSERT_EQ(rec.opened.size(), 4);
    EXPECT_EQ(rec.opened[0], QUrl::fromLocalFile(QStringLiteral("/opt/zidide/HELP/HELP.HTM")));
    EXPECT_EQ(rec.opened[1].toString(), QStringLiteral("http://www.example.co.jp/support"));
    EXPECT_EQ(rec.opened[2].scheme(), QStringLiteral("https"));
    EXPECT_EQ(rec.opened[3].toString(), QStringLiteral("mailto:support@example.co.jp"));
    EXPECT_EQ(rec.started, QList<QStringList>{QStringList({"/usr/bin/msinfo", "-x"})});
    rec.result = false;
    EXPECT_FALSE(openWebPage(QStringLiteral("example.com")));  // a failure is handed back

    // A workbook in the desktop's program: opened, no program for it, or a
    // program that did not start.
    rec.opened.clear();
    rec.result = true;
    EXPECT_EQ(openInDesktopProgram(QStringLiteral("/tmp/a.xlsx")), OpenResult::Opened);
    rec.hasPrograms = false;
    EXPECT_EQ(openInDesktopProgram(QStringLiteral("/tmp/b.xlsx")), OpenResult::NoProgram);
    rec.hasPrograms = true;
    rec.result = false;
    EXPECT_EQ(openInDesktopProgram(QStringLiteral("/tmp/c.xlsx")), OpenResult::Failed);
    // b.xlsx is absent because no open is tried when there is no program for it; c.xlsx is present
    // because its open was tried and failed.
    EXPECT_EQ(rec.opened, QList<QUrl>({QUrl::fromLocalFile("/tmp/a.xlsx"), QUrl::fromLocalFile("/tmp/c.xlsx")}));
}

}  // namespace
