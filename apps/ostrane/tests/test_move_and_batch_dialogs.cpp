// The move of read files and the start-script dialog offscreen: dated
// folders, a file of the day kept beside the one moved under the same name,
// the read slips the move clears counted in its question, a same-file move,
// a failed move that is said and never reported as done, the checks of the
// script dialog and a script it wrote run under bash.
#include "dialog_fixture.h"

#include "ostrane/core/BatchScript.h"
#include "ostrane/core/ReadDataMove.h"
#include "ostrane/ui/SFrm_BAT.h"
#include "ostrane/ui/SFrm_ReadDataMove.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>

namespace {

using namespace dlgtest;
using namespace ostrane;

// The move dialog works on files itself, so a test fills the list before opening the form and
// reads the outcome from it after the click.
class MoveAndBatch : public DialogTest {
protected:
    // Returns the path without a closing slash. A folder that already exists is no error, and the
    // result of mkpath is not looked at.
    QString makeDir(const QString& name) {
        const QString p = dir.path() + "/" + name;
        QDir().mkpath(p);
        return p;
    }
    // Paths and count are two fields, and a test sets both to agree.
    ReadFileList files;
};

TEST_F(MoveAndBatch, MoveIntoDatedFolders) {
    const QString in = makeDir("in"), out = makeDir("out");
    // Each file holds its own name as its content, so a file found under another name after the
    // move still shows which one it was.
    for (const char* n : {"a.csv", "b.csv", "c.csv"}) rdtest::writeFile(in + "/" + n, n);
    const QDate d = QDate::currentDate();
    // Two levels: a month folder of six digits, and in it a day folder of eight.
    const QString dated = out + "/" + d.toString("yyyyMM") + "/" + d.toString("yyyyMMdd");
    QDir().mkpath(dated);
    // This file takes the name a.csv in the day's folder before the move, which forces the new
    // name a(1).csv.
    rdtest::writeFile(dated + "/a.csv", "the first a.csv of the day");
    files.ReadFilePaths = QStringList{in + "/a.csv", in + "/b.csv", in + "/c.csv"};
    files.ReadFilePathCount = 3;
    // The 3 is the number of read slips not yet taken in, which the question repeats as 3件.
    SFrm_ReadDataMove f(files, out + "/", 3);
    open(f);
    EXPECT_EQ(cutOff(f), QStringList());
    EXPECT_EQ(f.Lbl_Move[1]->text(), in);
    EXPECT_EQ(f.Txt_Move->text(), out + "/");
    EXPECT_EQ(f.Chk_Move->value(), vbChecked);
    // The entries are selected when the form opens: only b.csv is taken out here, and a.csv and
    // c.csv move without being chosen.
    f.List1->item(1)->setSelected(false);
    Script script;
    // Answers are used in the order queued: No ends the first click, Yes and OK serve the second.
    script.answer(vbNo).answer(vbYes).answer(vbOK);
    f.Cmd_Ret_Click(0);  // No: nothing
    EXPECT_TRUE(QFile::exists(in + "/a.csv"));
    f.Cmd_Ret_Click(0);
    // The question says what leaves the screen; the closing box names the
    // file that took another name.
    const QString ask = u"読込ファイルを移動します。\nまだ取り込んでいない読込伝票が3件あります。"
                        u"移動すると、これらの伝票は画面から消えます。\nよろしいですか？"_qs;
    // The question stands twice, once per click. c.csv met no file of its name and is therefore
    // not listed in the closing box.
    EXPECT_EQ(script.texts(), (QStringList{ask, ask,
                                           kMsgMoveDone + u"\n\n移動先に同じ名前のファイルがあったため、次の名前にしました："
                                                          u"\na.csv → a(1).csv"_qs}));
    EXPECT_EQ(rdtest::readFile(dated + "/a.csv"), "the first a.csv of the day");
    EXPECT_EQ(rdtest::readFile(dated + "/a(1).csv"), "a.csv");
    EXPECT_TRUE(QFile::exists(dated + "/c.csv"));
    EXPECT_TRUE(QFile::exists(in + "/b.csv")) << "deselected files stay";
    // The count falls to 0 although b.csv was not moved: a deselected file leaves the list too,
    // unlike one whose move failed.
    EXPECT_EQ(files.ReadFilePathCount, 0);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(moveQuestionText(0), kMsgMoveAsk);
}

TEST_F(MoveAndBatch, SameFolderAndFailedMovesAreSaidNotDone) {
    const QString in = makeDir("in");
    rdtest::writeFile(in + "/a.csv", "A");
    rdtest::writeFile(in + "/b.csv", "B");
    files.ReadFilePaths = QStringList{in + "/a.csv", in + "/b.csv"};
    files.ReadFilePathCount = 2;
    {
        // Without a slip count the plain question kMsgMoveAsk is asked.
        SFrm_ReadDataMove f(files, QString());
        open(f);
        Script script;
        script.answer(vbOK);
        f.Cmd_Ret_Click(0);  // nothing typed
        f.Txt_Move->setText(in);
        // With dated folders on, the target would be a folder below in and no longer the same one.
        f.Chk_Move->setValue(vbUnchecked);
        script.answer(vbYes).answer(vbOK);
        f.Cmd_Ret_Click(0);
        // The same folder is noticed only after the question has been answered with Yes, so that
        // click shows two boxes.
        EXPECT_EQ(script.texts(), (QStringList{kMsgMoveNoFolderTyped, kMsgMoveAsk, kMsgMoveSame}));
    }
    EXPECT_EQ(files.ReadFilePathCount, 2);
    // A file gone from its folder since the reading: said with its name,
    // kept in the list.
    const QString out = makeDir("out");
    // The list still names b.csv, so its move must fail while that of a.csv goes through.
    QFile::remove(in + "/b.csv");
    SFrm_ReadDataMove f(files, out);
    open(f);
    f.Chk_Move->setValue(vbUnchecked);
    Script script;
    script.answer(vbYes).answer(vbOK);
    f.Cmd_Ret_Click(0);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_NE(script.shown[1].text, kMsgMoveDone);
    EXPECT_TRUE(script.shown[1].text.contains("b.csv"));
    EXPECT_EQ(rdtest::readFile(out + "/a.csv"), "A");
    EXPECT_EQ(files.ReadFilePaths, QStringList{in + "/b.csv"}) << "the file not moved stays to be moved";
}

TEST_F(MoveAndBatch, StartScriptChecksAndARunUnderBash) {
    // The folder name holds a literal $HOME, so the program's own path needs quoting in the script
    // as well.
    const QString prog = makeDir("prog $HOME") + "/ostrane";
    const QString argsOut = dir.path() + "/args.bin";
    // This program writes every argument it gets to args.bin, each closed by a NUL byte, so blanks
    // and quotes inside an argument cannot blur where it ends.
    rdtest::writeFile(prog, ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + argsOut + "'\n").toUtf8());
    QFile::setPermissions(prog, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // If the shell acted on this name, touch would leave a file called pwned in the working
    // folder, which the last check looks for.
    const QString settings = makeDir("s") + "/a $(touch pwned) `id` 'q\" b.PZN";
    rdtest::writeFile(settings, "x");
    // The data file is never created: the dialog asks for a path here, not for an existing file.
    const QString data = makeDir("d") + "/in $x.csv";
    const QString target = makeDir("bat");

    SFrm_BAT f(prog);
    open(f);
    EXPECT_EQ(cutOff(f), QStringList());
    EXPECT_EQ(f.Cmb_PP->listIndex(), -1);
    EXPECT_TRUE(f.Opt_Folder[0]->value());
    Script script;
    // One OK for each of the five refusals below. Every click mends one field, so the next check
    // in the dialog's order is reached.
    for (int i = 0; i < 5; ++i) script.answer(vbOK);
    f.Cmd_Ret_Click(0);
    f.Text1[1]->setText(dir.path());  // a folder is not a settings file
    f.Cmd_Ret_Click(0);
    f.Text1[1]->setText(settings);
    f.Cmd_Ret_Click(0);
    f.Text1[2]->setText(data + "\nrm -rf ~");
    f.Cmd_Ret_Click(0);
    f.Text1[2]->setText(data);
    f.Txt_BatName->setText("  ");
    f.Cmd_Ret_Click(0);
    EXPECT_EQ(script.texts(), (QStringList{kMsgBatSettingsEmpty, kMsgBatSettingsMissing, kMsgBatDataEmpty,
                                           kMsgLineBreakInPath, kMsgBatNameEmpty}));
    f.Txt_BatName->setText("daily");
    // 指定フォルダ through the folder dialog.
    script.answerFolder(target);
    // Choosing this option opens the folder dialog at once, so its answer has to be queued before.
    f.Opt_Folder[1]->setValue(true);
    EXPECT_EQ(f.Txt_Folder->text(), target);
    EXPECT_TRUE(f.Opt_Folder[1]->value());
    f.Cmb_PP->setListIndex(3);
    rdtest::writeFile(target + "/daily.sh", "old");
    script.answer(vbYes).answer(vbOK);
    f.Cmd_Ret_Click(0);
    // The five refusals are entries 0 to 4 and the folder dialog is entry 5, so the boxes of the
    // last click begin at 6.
    EXPECT_EQ(script.texts().mid(6), (QStringList{kMsgBatExists, kMsgBatDone}));
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.createdPath, target + "/daily.sh");

    QProcess bash;
    bash.setWorkingDirectory(dir.path());
    bash.start("bash", {f.createdPath});
    ASSERT_TRUE(bash.waitForFinished(10000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    // The NUL bytes are added as single characters, since a string literal would end at them. List
    // index 3 of Cmb_PP arrives as /P:3.
    EXPECT_EQ(rdtest::readFile(argsOut), ("/F:" + settings).toUtf8() + '\0' + ("/D:" + data).toUtf8() + '\0' +
                                             QByteArray("/P:3") + '\0');
    EXPECT_FALSE(QFile::exists(dir.path() + "/pwned"));
}

}  // namespace
