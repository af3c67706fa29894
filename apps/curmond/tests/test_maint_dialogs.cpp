// The maintenance dialogs opened from the main window's menu and driven by
// their keys: the data backup into a folder chosen with the browse key, with
// the progress bar running over the set and hidden again; the restore on
// the second tab; the layout backup without its optional file; the data
// initialisation with its check boxes and the own slip number dialog; and
// how the three dialogs lay out and walk their controls.
#include "backup_fixture.h"
#include "curmond/ui/SFrm_Sub01.h"
#include "curmond/ui/SFrm_Sub04.h"
#include "curmond/ui/SFrm_Sub11.h"
#include "curmond/ui/SFrm_Sub12.h"
#include "datastore/DataDamage.h"
#include "main_window_fixture.h"
#include "other_program.h"
#include "platform/testing/ChildProcess.h"
#include "platform/ui/testing/Layout.h"
#include "screen_fixture.h"

#include <csignal>

namespace {

using namespace curmondtest;
using namespace plat::ui;
using plat::uitest::cutOffProblems;

// Runs the backup, restore and initialisation dialogs against real files and compares whole folder
// states before and after. A test queues a driver for the dialog and the replies to its boxes on a
// Script, then triggers the menu entry, which returns once the driver has closed the dialog. The
// Script keeps what was shown in order, the dialog ahead of the boxes it raises. Where a test
// needs an existing backup it calls Fnc_BackUp directly, then changes the data, so that a later
// match can only come from the restore. BarWatch collects the progress values during a run.
class MaintDialogTest : public MainWindowTest<BackupTest> {
protected:
    // Every value the bar took while the dialog ran, and whether it showed.
    struct BarWatch {
        QList<int> values;
        // Stays true if no positive value arrives, so a test has to check as well that values is
        // not empty.
        bool shownThroughout = true;
        void watch(ProgressBar* bar) {
            // The lambda keeps a pointer to this BarWatch, so the watch must outlive the bar's
            // signals; declare it outside the driver.
            QObject::connect(bar, &QProgressBar::valueChanged, bar, [this, bar](int v) {
                values << v;
                // Zero is left out, so setting the bar to its start while it is still hidden does
                // not count against it.
                if (v > 0) shownThroughout = shownThroughout && bar->isVisible();
            });
        }
    };
};

// Texts come in index order, so one comparison checks both the wording and which index each button
// has.
QStringList captions(const ControlArray<CommandButton>& buttons) {
    QStringList out;
    for (CommandButton* b : buttons) out << b->text();
    return out;
}

TEST_F(MaintDialogTest, DataBackupByItsKeys) {
    // Taken before the run to show at the end that a backup leaves its source unchanged.
    const FolderState gen1 = folderState(data);
    BarWatch bar;
    Script script;
    script.drive<curmond::SFrm_Sub04>([&](curmond::SFrm_Sub04& d) {
        EXPECT_EQ(d.caption(), "バックアップ&復元");
        // Buttons 0 to 2 belong to the restore tab and 3 to 5 to the backup tab. Both use F7 and
        // F8, so the selected tab decides what a key does.
        EXPECT_EQ(captions(d.Command1),
                  QStringList({"参照[F8]", "復元[F7]", "戻る[ESC]", "参照[F8]", "バックアップ[F7]", "戻る[ESC]"}));
        // The frame indexes run the other way from the boxes: the backup tab is Frame1[0], but its
        // box is Text1[1].
        EXPECT_TRUE(d.Frame1[0]->isVisible());
        EXPECT_FALSE(d.Frame1[1]->isVisible());
        EXPECT_FALSE(d.ProgressBar1[0]->isVisible());
        bar.watch(d.ProgressBar1[0]);
        d.Text1[1]->setFocus();
        typeText(d.Text1[1]->editor(), "  ");
        key(&d, Qt::Key_Return);
        EXPECT_EQ(d.Text1[1]->text(), "  ");  // no line break
        key(&d, Qt::Key_F8);
        EXPECT_EQ(d.Text1[1]->text(), backup);
        key(&d, Qt::Key_F7);
        EXPECT_FALSE(d.ProgressBar1[0]->isVisible());
        EXPECT_TRUE(d.isLoaded());
        // Without this the dialog would stay open and the trigger below would not return.
        key(&d, Qt::Key_Escape);
    });
    // F8 uses the folder, F7 the Yes, and the success message the OK.
    script.answerFolder(backup).answer(vbYes).answer(vbOK);
    main->MENU_BackUp->trigger();
    ASSERT_EQ(script.shown.size(), 4);
    EXPECT_EQ(script.shown[1].start, QString());  // the blank text gives no start folder
    EXPECT_EQ(script.shown[2].text,
              "バックアップを開始します。\r\n他のプログラムの終了を確認して下さい。\r\nバックアップを開始しますか？");
    EXPECT_EQ(script.shown[2].defaultButton, 2);
    EXPECT_EQ(script.shown[3].text, "バックアップが成功しました。");
    EXPECT_EQ(script.shown[3].icon, vbInformation);
    ASSERT_FALSE(bar.values.isEmpty());
    // The bar ends at 57, the same as the number of files found in the backup folder below.
    EXPECT_EQ(bar.values.last(), 57);
    // Repeated values pass; a step backwards would fail.
    EXPECT_TRUE(std::is_sorted(bar.values.begin(), bar.values.end()));
    EXPECT_TRUE(bar.shownThroughout);
    EXPECT_EQ(folderState(backup).size(), 57u);
    EXPECT_EQ(folderState(data), gen1);
}

// On the second tab the same keys browse from the folder typed and restore.
TEST_F(MaintDialogTest, RestoreOnTheSecondTab) {
    {
        // The single Yes answers the question that Fnc_BackUp asks before it copies.
        ScriptedBox box{{vbYes}, {}, {}};
        ASSERT_TRUE(curmond::Fnc_BackUp(curmond::BackupSet::Data, backup, box.fn()));
    }
    const FolderState gen1 = folderState(data);
    // Replaces the data with a second generation; without it the final comparison would hold even
    // if nothing were restored.
    writeGeneration(2);
    Script script;
    script.drive<curmond::SFrm_Sub04>([&](curmond::SFrm_Sub04& d) {
        d.TabStrip1->setSelectedIndex(1);
        EXPECT_FALSE(d.Frame1[0]->isVisible());
        EXPECT_TRUE(d.Frame1[1]->isEnabled());
        // The blanks around the path must not matter: the picker starts at the trimmed path, and
        // the restore finds the backup.
        d.Text1[0]->setText(" " + backup + " ");
        d.Text1[0]->setFocus();
        // The picker is cancelled, so the typed folder stays and F7 restores from it.
        key(&d, Qt::Key_F8);
        key(&d, Qt::Key_F7);
        EXPECT_FALSE(d.ProgressBar1[1]->isVisible());
        key(&d, Qt::Key_Escape);
    });
    script.cancelFolder().answer(vbYes).answer(vbOK);
    main->MENU_BackUp->trigger();
    ASSERT_EQ(script.shown.size(), 4);
    EXPECT_EQ(script.shown[1].start, backup);
    EXPECT_EQ(script.shown[2].text,
              "復元を行うと現在のデータは全て削除されます。\r\n他のプログラムの終了を確認して下さい。\r\n復元を開始しますか？");
    EXPECT_EQ(script.shown[3].text, "復元が成功しました。");
    EXPECT_EQ(folderState(data), gen1);
}

// A restore whose program was killed half-way is undone when the program
// starts again, before its window shows.
TEST_F(MaintDialogTest, TheNextStartUndoesAHalfDoneRestore) {
    {
        ScriptedBox box{{vbYes}, {}, {}};
        ASSERT_TRUE(curmond::Fnc_BackUp(curmond::BackupSet::Data, backup, box.fn()));
    }
    writeGeneration(2);
    // The undo has to bring back this state, not the first generation held in the backup.
    const FolderState gen2 = folderState(data);
    // The restore runs in a child process, so that the kill ends the child and not the test.
    plat::testing::ChildProcess killed([&](plat::testing::Channel&) {
        curmond::CopyProgress p;
        p.step = [](curmond::FileSetStep s, int n) {
            // SIGKILL cannot be caught, so no clean-up code runs after step 40 and the next start
            // has just the files on disk to work from.
            if (s == curmond::FileSetStep::Out && n == 40) std::raise(SIGKILL);
        };
        curmond::Fnc_Restore(curmond::BackupSet::Data, backup, ScriptedBox{{vbYes}, {}, {}}.fn(), p);
        return 0;
    });
    // A process ended by a signal is reported as 128 plus its number, here 128 + 9 = 137; a 0
    // would mean the restore ran to its end.
    ASSERT_EQ(killed.wait(), 128 + SIGKILL);
    // Makes sure the kill left the data changed; otherwise the last comparison would pass without
    // any undo.
    ASSERT_NE(folderState(data), gen2);

    Script script;
    // Queued before the window is made, because the message comes up while it starts.
    script.answer(vbOK);
    curmond::SFrm_Main again;
    again.Show();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.shown[0].text.startsWith("前回中断されたバックアップまたは復元を取り消し"));
    EXPECT_EQ(script.shown[0].icon, vbInformation);
    EXPECT_EQ(folderState(data), gen2);
    // Closing the main window asks for confirmation, so the reply has to be ready before Unload.
    script.answer(vbYes);
    again.Unload();
}

// A backup while another program holds a record of KANRI.KMB (a print
// run's claim) names the file it could not copy whole and what to do.
TEST_F(MaintDialogTest, ABackupDuringAPrintRunNamesTheFileInUse) {
    // Pads the file to at least 45 * 256 = 11520 bytes so that it reaches record 44, the one
    // claimed below. A longer file keeps its length, as leftJustified does not truncate by
    // default.
    writeFile(zd::Paths.Kanri, readFile(zd::Paths.Kanri).leftJustified(45 * 256, '\0'));
    const auto printRun = otherProgram(zd::Paths.Kanri, 44);
    Script script;
    script.drive<curmond::SFrm_Sub04>([&](curmond::SFrm_Sub04& d) {
        d.Text1[1]->setText(backup);
        key(&d, Qt::Key_F7);
        key(&d, Qt::Key_Escape);
    });
    script.answer(vbYes).answer(vbOK);
    main->MENU_BackUp->trigger();
    // Let go before the assertions, since a failing ASSERT leaves the test at once.
    release(*printRun);
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_EQ(script.shown[2].text, "「KANRI.KMB」を他のプログラムが使用しているため、バックアップできません。\r\n"
                                    "他のプログラムを終了しているか確認後やり直してください。");
    EXPECT_EQ(script.shown[2].icon, vbCritical);
    // The refused backup leaves no partial set behind that could be taken for a whole one.
    EXPECT_TRUE(folderState(backup).empty());
}

// A zeroed management file: the tools menu names it as damaged, and the
// backup and restore dialog still opens, for the restore that mends it.
TEST_F(MaintDialogTest, ADamagedManagementFileIsNamedAndARestoreMendsIt) {
    {
        ScriptedBox box{{vbYes}, {}, {}};
        ASSERT_TRUE(curmond::Fnc_BackUp(curmond::BackupSet::Data, backup, box.fn()));
    }
    const FolderState gen1 = folderState(data);
    // The size stays the same, so the damage shows in the content alone.
    writeFile(zd::Paths.Kanri, QByteArray(readFile(zd::Paths.Kanri).size(), '\0'));
    Script script;
    script.answer(vbOK);
    main->Menu_SearchReNew->trigger();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, zd::damageMessage("KANRI.KMB", zd::DamageCause::Zeroed));
    EXPECT_EQ(script.shown[0].icon, vbExclamation);

    script.drive<curmond::SFrm_Sub04>([&](curmond::SFrm_Sub04& d) {
        d.TabStrip1->setSelectedIndex(1);
        d.Text1[0]->setText(backup);
        key(&d, Qt::Key_F7);
        key(&d, Qt::Key_Escape);
    });
    // The same Script goes on counting: the damage message is entry 0, the dialog 1, the question
    // 2 and the result 3.
    script.answer(vbYes).answer(vbOK);
    main->MENU_BackUp->trigger();
    ASSERT_EQ(script.shown.size(), 4);
    EXPECT_EQ(script.shown[3].text, "復元が成功しました。");
    EXPECT_EQ(folderState(data), gen1);
}

TEST_F(MaintDialogTest, LayoutBackupWithoutItsOptionalFile) {
    QFile::remove(zd::Paths.SPrint3);
    Script script;
    script.drive<curmond::SFrm_Sub12>([&](curmond::SFrm_Sub12& d) {
        EXPECT_EQ(d.caption(), "レイアウトのバックアップ&復元");
        d.Text1[1]->setText(backup);
        // The buttons are numbered as in the data dialog: 4 starts the backup and 5 goes back.
        d.Command1[4]->click();
        d.Command1[5]->click();
    });
    script.answer(vbYes).answer(vbOK);
    main->MENU_BackUp2->trigger();
    EXPECT_EQ(script.texts().last(), "レイアウトのバックアップが成功しました。");
    // The absent file is passed over, and the other three still make a successful backup.
    EXPECT_EQ(folderState(backup).size(), 3u);
}

TEST_F(MaintDialogTest, DataInitialisationOfTheSlips) {
    Script script;
    script.drive<curmond::SFrm_Sub01>([&](curmond::SFrm_Sub01& d) {
        EXPECT_EQ(d.caption(), "データ初期化");
        EXPECT_EQ(captions(d.Command1), QStringList({"初期化[F7]", "戻る[ESC]"}));
        // Check2 depends on Check1[2] and can be used only while that box is ticked.
        EXPECT_FALSE(d.Check2->isEnabled());
        key(&d, Qt::Key_F7);  // nothing ticked: nothing happens
        d.Check1[2]->click();
        EXPECT_TRUE(d.Check2->isEnabled());
        d.Check2->click();
        // Unticking Check1[2] disables Check2 but keeps its tick, which is there again once
        // Check1[2] is ticked a second time.
        d.Check1[2]->click();
        EXPECT_FALSE(d.Check2->isEnabled());
        EXPECT_EQ(d.Check2->value(), vbChecked);
        d.Check1[2]->click();
        EXPECT_TRUE(d.Check2->isEnabled());
        EXPECT_EQ(d.Check2->value(), vbChecked);
        key(&d, Qt::Key_F7);
        key(&d, Qt::Key_Escape);
    });
    // F7 in the first dialog opens this one on top of it, so its driver is queued second. The
    // replies after it serve the numbering question, the initialisation question and the closing
    // message.
    script.drive<curmond::SFrm_Sub11>([](curmond::SFrm_Sub11& o) {
              o.Option1[0]->setValue(true);
              o.Text1->setText("1");
              o.Command2->click();
          })
        .answer(vbYes)
        .answer(vbYes)
        .answer(vbOK);
    main->MENU_DATA_INIT->trigger();
    ASSERT_EQ(script.shown.size(), 5);
    EXPECT_EQ(script.shown[2].text, "自社伝票№の自動割り振りは、連番で行います。\r\nよろしいですか？");
    EXPECT_EQ(script.shown[3].text, "伝票データを初期化します。\r\n伝票番号種類：連番\r\n開始伝票№：1");
    EXPECT_EQ(script.shown[3].icon, vbQuestion);
    EXPECT_EQ(script.shown[4].text, "伝票データを初期化しました。");
    // The stored number is one below the start number typed: 1 gives 0, just as 25 gives 24 when a
    // folder is registered.
    EXPECT_EQ(kanriNumber(4, 1), 0);
    // Only the slips were ticked: this file is left holding zeros, the DHead file is gone, and the
    // goods file remains.
    EXPECT_EQ(readFile(zd::Paths.SCheck), QByteArray(144400, '\0'));
    EXPECT_FALSE(QFileInfo::exists(zd::Paths.DHead));
    EXPECT_TRUE(QFileInfo::exists(zd::Paths.Goods));
}

// The focus walks each dialog top to bottom; nothing is cut off. With
// CURMOND_SHOTS_DIR set, each is saved there as a picture to be looked at.
TEST_F(MaintDialogTest, LayoutAndTabOrder) {
    auto shot = [](Form& form, const QString& file) {
        const QString dir = qEnvironmentVariable("CURMOND_SHOTS_DIR");
        if (!dir.isEmpty()) form.grab().save(dir + "/" + file + ".png");
    };
    // Notes the focused widget before each Tab, so the first entry is the starting control and the
    // list has one entry per step. The form must be the active window, or focusWidget would not
    // report its controls.
    auto walk = [](Form& form, QWidget* first, int steps) {
        QApplication::setActiveWindow(&form);
        first->setFocus();
        settle();
        QList<QWidget*> seen;
        for (int i = 0; i < steps; ++i) {
            seen << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return seen;
    };
    // The focus may sit on an editor inside a control, so a descendant counts as the control
    // itself.
    auto inside = [](QWidget* c, QWidget* w) { return c == w || c->isAncestorOf(w); };
    for (int tab = 0; tab < 2; ++tab) {
        curmond::SFrm_Sub04 d(nullptr);
        d.Show();
        d.TabStrip1->setSelectedIndex(tab);
        settle();
        EXPECT_EQ(cutOffProblems(d), QStringList()) << tab;
        shot(d, "SFrm_Sub04_" + QString::number(tab + 1));
        // Tab 0 gives box 1 and buttons 3, 4 and 5; tab 1 gives box 0 and buttons 0, 1 and 2.
        const int box = tab == 0 ? 1 : 0, base = tab == 0 ? 3 : 0;
        const QList<QWidget*> seen = walk(d, d.Text1[box]->editor(), 5);
        QList<QWidget*> want = {d.Text1[box], d.Command1[base], d.Command1[base + 1], d.Command1[base + 2]};
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(inside(want[i], seen[i])) << tab << " " << i;
        // After the last button the focus wraps round, either to the tab strip or straight to the
        // box.
        EXPECT_TRUE(inside(d.TabStrip1, seen[4]) || inside(d.Text1[box], seen[4])) << tab;
        d.Unload();
    }
    {
        curmond::SFrm_Sub01 d(nullptr);
        d.Show();
        d.Check1[2]->setValue(vbChecked);
        // Runs the handler for the ticked box so that Check2 is enabled; Tab skips a disabled
        // control, and the walk expects Check2 as its fourth stop.
        d.Check1_Click(2);
        settle();
        EXPECT_EQ(cutOffProblems(d), QStringList());
        shot(d, "SFrm_Sub01");
        const QList<QWidget*> seen = walk(d, d.Check1[0], 7);
        const QList<QWidget*> want = {d.Check1[0], d.Check1[1], d.Check1[2], d.Check2,
                                      d.Check1[3], d.Command1[0], d.Command1[1]};
        EXPECT_EQ(seen, want);
        d.Unload();
    }
}

}  // namespace
