// curmond_shots DIR: shows every window of Curmond over a fresh data folder
// and saves what the screen shows as DIR/<form>.png, to look at the texts
// with the real fonts. The maintenance dialogs are also shot while they
// run (a backup's and a restore's copy, an import's lines), with the
// message boxes they show named after the dialog. What the layout checks
// find and each dialog's tab order go to the standard output. Run under
// xvfb-run; nothing is registered outside a temporary folder.
#include "curmond/core/BackUp.h"
#include "curmond/core/Registration.h"
#include "curmond/ui/SFrm_DataConvert.h"
#include "curmond/ui/SFrm_Main.h"
#include "curmond/ui/SFrm_Sub01.h"
#include "curmond/ui/SFrm_Sub04.h"
#include "curmond/ui/SFrm_Sub10.h"
#include "curmond/ui/SFrm_Sub11.h"
#include "curmond/ui/SFrm_Sub12.h"
#include "curmond/ui/SFrm_Sub13.h"
#include "curmond/ui/SFrm_Sub14.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/KeySearchTable.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_SetCalc.h"
#include "ledgerui/SFrm_Sub15.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Layout.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <deque>

namespace {

using namespace plat::ui;

// Writes the bytes as they are: without the Text flag Qt leaves line ends alone, so the CRLF pairs
// of the import file arrive unchanged. A file already there is emptied first.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// What the layout checks find, and the order Tab walks the controls in.
void report(Form& f, const QString& name) {
    // The caller must have the form showing, since both the layout checks and the tab walk below
    // judge the controls as they stand at this moment.
    const QStringList problems = plat::uitest::cutOffProblems(f);
    std::printf("== %s (%dx%d)\n", qPrintable(name), f.client()->width(), f.client()->height());
    for (const QString& p : problems) std::printf("  problem: %s\n", qPrintable(p));
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    // Qt's focus chain is a ring, so the walk ends on coming back to the first widget visited.
    // That widget is noted before the filter below, because a skipped widget must still mark the
    // end of the round.
    for (QWidget* w = f.client()->nextInFocusChain(); w && w != first; w = w->nextInFocusChain()) {
        if (!first) first = w;
        // Keeps what Tab can really stop at: inside the client area, taking focus by Tab, shown
        // and enabled. Controls on the hidden tab of a dialog drop out here, so each tab gets a
        // list of its own.
        if (!f.client()->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&f) ||
            !w->isEnabled())
            continue;
        // Focus often sits on an inner widget, so this climbs to the nearest parent that is a
        // Control. If there is none, control ends as null and the widget itself is named.
        QWidget* control = w;
        while (control && !dynamic_cast<Control*>(control)) control = control->parentWidget();
        // Neighbours in the chain that belong to one control give one line. The test looks back
        // one stop, so a control met again after another one is listed again.
        if (control && control == last) continue;  // a text box and its editor
        last = control;
        QString text = plat::uitest::controlName(control ? control : w);
        // The current entry is added in brackets to tell combo boxes apart; the cast gives null
        // for a null control, so a plain widget passes through.
        if (auto* c = qobject_cast<QComboBox*>(control)) text += "[" + c->currentText() + "]";
        std::printf("  tab: %s\n", qPrintable(text));
    }
    std::fflush(stdout);
}

// Message boxes photographed as <scene>-msg-<n> and answered from a queue
// (the default button once it is empty); a modal form is handed to onModal
// while shown, then unloaded; the folder dialog gives the folder set here.
class Answers final : public Dialogs {
public:
    // The initialiser list reads dialogs() before setDialogs(this) runs, so previous_ keeps the
    // handler that was in force and the destructor can put it back. The Shots object is held by
    // reference and must outlive this one.
    explicit Answers(const plat::uitest::Shots& shots) : shots_(shots), previous_(&dialogs()) { setDialogs(this); }
    ~Answers() override { setDialogs(previous_ == this ? nullptr : previous_); }

    // Names the boxes that follow; their count starts again.
    void scene(const QString& name, std::deque<int16_t> answers = {}) {
        // Answers left over from the scene before are thrown away with the old queue, so an
        // unasked question cannot shift the replies of the next scene.
        scene_ = name;
        count_ = 0;
        answers_ = std::move(answers);
    }

    // Runs inside showModal, that is, while the code that opened the modal form is still waiting
    // for it. When empty, modal forms are unloaded without being shown.
    std::function<void(Form&)> onModal;
    QString folder;

    int16_t msgBox(const MsgBoxRequest& r) override {
        // Counts from 1 within the scene: the second box of scene "SFrm_Sub04-backup" becomes
        // "SFrm_Sub04-backup-msg-2", and with no scene set the first is just "msg-1".
        const QString name = (scene_.isEmpty() ? QString() : scene_ + "-") + QString("msg-%1").arg(++count_);
        shots_.shootBox(name, r.prompt, r.style);
        std::printf("   %s: %s\n", qPrintable(name), qPrintable(QString(r.prompt).replace("\r\n", " / ")));
        std::fflush(stdout);
        // The picture and the printed line come before the answer is chosen, so a box nobody
        // queued a reply for still shows up in the output.
        if (answers_.empty()) return r.defaultAnswer();
        const int16_t a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // False stands for a cancelled dialog here, as in saveFile, chooseColor and selectFolder
    // without a folder; the chosen value is left untouched.
    bool openFile(const FileRequest&, QString&) override { return false; }
    bool saveFile(const FileRequest&, QString&) override { return false; }
    bool selectFolder(QWidget*, const QString&, const QString&, QString& chosen) override {
        if (folder.isEmpty()) return false;
        chosen = folder;
        return true;
    }
    bool chooseColor(QWidget*, uint32_t&) override { return false; }
    void showModal(Form& f) override {
        if (onModal) {
            f.Show();
            onModal(f);
        }
        // The handler may already have closed the form, for instance by clicking its button, hence
        // the check before unloading.
        if (f.isLoaded()) f.Unload();
    }

private:
    const plat::uitest::Shots& shots_;
    Dialogs* previous_;
    QString scene_;
    std::deque<int16_t> answers_;
    int count_ = 0;
};

void shootAndReport(const plat::uitest::Shots& shots, Form& f, const QString& name,
                    const std::function<void()>& prepare = {}) {
    // The report runs inside the callback given to shoot, after prepare, so that the printed
    // problems and tab order belong to the same state as the picture.
    shots.shoot(f, name, [&] {
        if (prepare) prepare();
        report(f, name);
    });
}

// Calls shoot once, the first time test holds while a run lets the window
// events run (checked every few milliseconds).
class WhenSeen : public QObject {
public:
    WhenSeen(std::function<bool()> test, std::function<void()> shoot)
        : test_(std::move(test)), shoot_(std::move(shoot)) {
        // The timer fires when events are handled, so the test is tried during a long run only if
        // that run lets events through. done_ is set and the timer stopped before shoot_, because
        // shoot_ may itself handle events and would otherwise be entered again.
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (done_ || !test_()) return;
            done_ = true;
            timer_.stop();
            shoot_();
        });
        timer_.start(5);
    }
    bool seen() const { return done_; }

private:
    QTimer timer_;
    std::function<bool()> test_;
    std::function<void()> shoot_;
    bool done_ = false;
};

// Every ledger opened once, so that its data and key files are made empty
// as a program makes them; a file of a set still missing is named.
void makeLedgerFiles() {
    zd::Fnc_SearchTableInit();
    zd::Fnc_OpenKanriFile();
    zd::Fnc_OpenGoodsFile();
    zd::Fnc_OpenTokuiFile();
    zd::Fnc_OpenGroupFile();
    zd::Fnc_OpenDenpyoFile();
    zd::Fnc_OpenC_G_TankaFile();
    zd::Fnc_SCheckFileInit();
    // The files are closed before the check, which then looks at what is on the disk for both
    // backup sets.
    zd::closeAllFiles();
    for (curmond::BackupSet set : {curmond::BackupSet::Data, curmond::BackupSet::Layout})
        for (const curmond::BackupFile& f : curmond::backupFiles(set))
            if (!QFileInfo::exists(f.dataPath)) std::printf("   missing: %s\n", qPrintable(f.dataPath));
}

// The backup or layout backup dialog: both tabs idle, a backup with the bar
// under way and its questions, the overwrite question of a second backup,
// a restore refused from an empty folder, and a restore with its bar.
void backUpDialog(const plat::uitest::Shots& shots, Answers& answers, curmond::BackUpForm& f, const QString& name,
                  const QString& backup, const QString& empty) {
    f.Load();
    shootAndReport(shots, f, name + "-1");
    // Active window and focus are set by hand, as the Shots object is made with activate off; the
    // picture shows the folder box with the focus.
    shootAndReport(shots, f, name + "-1-focus", [&] {
        QApplication::setActiveWindow(&f);
        f.Text1[1]->setFocus();
    });
    f.TabStrip1->setSelectedIndex(1);
    shootAndReport(shots, f, name + "-2");
    f.TabStrip1->setSelectedIndex(0);
    f.Show();
    f.move(30, 30);

    // The folder box has not been filled yet. No answers are queued, so each message gets its
    // default button.
    answers.scene(name + "-nofolder");
    f.Command1_Click(4);

    // The browse button fills the box; then the run, photographed half-way.
    answers.folder = backup;
    // Button 3 asks for a folder through Answers::selectFolder, which hands over the backup path.
    // The path is cleared afterwards, so that a later folder dialog counts as cancelled.
    f.Command1_Click(3);
    answers.folder.clear();
    auto halfWay = [&](int bar, const QString& shot) {
        ProgressBar* b = f.ProgressBar1[bar];
        // The flag is shared with the slot because halfWay has returned long before the bar moves.
        // It limits each connection to one picture, though the bar goes on changing.
        auto once = std::make_shared<bool>(false);
        return QObject::connect(b, &QProgressBar::valueChanged, b, [&, b, once, shot](int v) {
            // The half is taken of the maximum plus one in whole numbers: a bar up to 5 is caught
            // from 3, one up to 4 from 2. Testing for "at least" copes with a bar that jumps past
            // the middle.
            if (*once || v < (b->maximum() + 1) / 2) return;
            *once = true;
            f.move(30, 30);
            shots.grab(f, shot);
            report(f, shot);
        });
    };
    // Connected before the click, since the copy runs within Command1_Click and the middle of it
    // would be gone once the call returns.
    const QMetaObject::Connection c0 = halfWay(0, name + "-1-running");
    answers.scene(name + "-backup", {vbYes, vbOK});
    f.Command1_Click(4);
    // The folder now holds the backup just made, so the same click leads to the overwrite
    // question. Answering No keeps that backup for the restore below.
    answers.scene(name + "-overwrite", {vbNo});
    f.Command1_Click(4);
    QObject::disconnect(c0);

    f.TabStrip1->setSelectedIndex(1);
    // The restore tab has its own box, Text1[0], and its own run button, 1; the backup tab uses
    // Text1[1] and button 4.
    f.Text1[0]->setText(empty);
    answers.scene(name + "-badset");
    f.Command1_Click(1);
    // The restore reads what the backup above wrote, so the order of the two runs matters.
    f.Text1[0]->setText(backup);
    const QMetaObject::Connection c1 = halfWay(1, name + "-2-running");
    answers.scene(name + "-restore", {vbYes, vbOK});
    f.Command1_Click(1);
    QObject::disconnect(c1);
    f.Unload();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    // A message box of Form_Activate comes and goes before a picture.
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]), {.activate = false, .waitMs = 400});
    plat::ui::initApplication(QStringLiteral("Curmond"), QStringLiteral("下さい"));
    Answers answers(shots);

    QTemporaryDir dir;
    zd::setProgramFolder(dir.path());
    curmond::RegistrationInput in;
    in.folderText = dir.path() + "/データ";
    in.names = {QStringLiteral("株式会社サンプル商事"), QStringLiteral("テスト物産"), QString()};
    // The data folder is made beforehand, and each question Fnc_KanriWrite puts is answered Yes by
    // the function passed to it, not by the Answers queue.
    QDir().mkpath(in.folderText);
    curmond::Fnc_KanriWrite(in, [](const QString&, int32_t) { return plat::ui::vbYes; });

    curmond::SFrm_Main main;
    shots.shoot(main, "SFrm_Main");
    main.Show();
    main.move(30, 30);
    main.menuBar()->setActiveAction(main.MENU_Option->menuAction());
    QTest::qWait(300);
    // popup returns at once, unlike exec, so the picture can be taken while the menu is open. A
    // menu is a window of its own, which is why the screen is grabbed and not the main window.
    main.MENU_Option->popup(main.mapToGlobal(QPoint(60, 20)));
    shots.grabScreen(main, "SFrm_Main-tools", 900, 700);
    main.MENU_Option->hide();
    main.MENU_HELP->popup(main.mapToGlobal(QPoint(160, 20)));
    shots.grabScreen(main, "SFrm_Main-help", 900, 500);
    main.MENU_HELP->hide();

    curmond::Fnc_CheckKanriFile([](const QString&, int32_t) { return plat::ui::vbOK; });
    {
        curmond::SFrm_Sub11 f(&main);
        shots.shoot(f, "SFrm_Sub11");
        f.Option1[3]->setValue(true);
        f.Text1->setText("25");
        shots.shoot(f, "SFrm_Sub11-kind3");
        f.Unload();
    }
    {
        curmond::SFrm_Sub14 f(&main);
        f.Load();
        shots.shoot(f, "SFrm_Sub14");
        f.Unload();
    }
    {
        curmond::SFrm_Sub10 f(&main);
        // No rebuild runs: the ticks, the caption and the bar are set by hand, with the bar's 42
        // of 100 matching the 42% in the caption.
        shots.shoot(f, "SFrm_Sub10", [&] {
            f.Check1[2]->setValue(plat::ui::vbChecked);
            f.Check2->setValue(plat::ui::vbChecked);
            f.Label1->setVisible(true);
            f.Label1->setCaption(QStringLiteral("得意先検索キー再構築中(42%)"));
            f.ProgressBar1->setRange(1, 100);
            f.ProgressBar1->setValue(42);
        });
        f.Unload();
    }
    {
        // The group list takes its mode and selected group from these globals, so they are set
        // before the form is built; the mode goes back to 0 after the choosing form.
        zd::GroupListMode = 0;
        zd::SelectedGroupNo = 3;
        zd::SFrm_Sub15 f(&main);
        shots.shoot(f, "SFrm_Sub15");
        zd::SelectedGroupNo = 3;
        zd::SelectedGroupName = QStringLiteral("003グループ");
        {
            zd::SFrm_Sub15_1 e(&f);
            shots.shoot(e, "SFrm_Sub15_1");
            e.Unload();
        }
        zd::GroupListMode = 1;
        zd::SFrm_Sub15 g(&main);
        shots.shoot(g, "SFrm_Sub15-choose");
        g.Unload();
        zd::GroupListMode = 0;
        f.Unload();
    }
    {
        // SFrm_SetCalc works on this shared record, so it is filled with the defaults of group 1
        // before the dialog is made.
        zd::GroupSettingsWork = zd::defaultGroupRecord(1).Settings;
        zd::SFrm_SetCalc f(&main);
        shots.shoot(f, "SFrm_SetCalc");
        f.Unload();
        zd::SFrm_Cancellationline c(&main);
        shots.shoot(c, "SFrm_Cancellationline");
        c.Unload();
    }
    {
        zd::SFrm_About f(&main);
        shots.shoot(f, "SFrm_About");
        f.Unload();
    }
    // These boxes are drawn straight from text and style, without the code that asks them, so
    // neither the scene name nor the answer queue plays a part.
    shots.shootBox("msg-kind", QStringLiteral("自社伝票№の自動割り振りは、連番で行います。\r\nよろしいですか？"),
             vbYesNo + vbDefaultButton2);
    shots.shootBox("msg-renew", QStringLiteral("再構築ではデータ件数によっては数分から数時間かかる場合があります。\r\n再構築を行いますか？"),
             vbYesNo + vbInformation + vbDefaultButton2);
    shots.shootBox("msg-initfail", QStringLiteral("初期化に失敗しました。\r\n他のプログラムが起動している場合は、終了して再度実行してください。"),
             vbCritical);

    // The maintenance dialogs over data and layout files of their own.
    QList<zd::ShownMessage> messages;
    zd::Fnc_SetSystemPath(true, messages);
    // Comes before the maintenance dialogs, whose backups and imports need ledger files to work
    // on.
    makeLedgerFiles();
    // Both backup dialogs share these folders. The second one must stay empty, as the refused
    // restore depends on it.
    const QString backup = dir.path() + "/バックアップ", empty = dir.path() + "/空のフォルダ";
    QDir().mkpath(backup);
    QDir().mkpath(empty);
    {
        curmond::SFrm_Sub04 f(&main);
        backUpDialog(shots, answers, f, "SFrm_Sub04", backup, empty);
    }
    {
        curmond::SFrm_Sub12 f(&main);
        backUpDialog(shots, answers, f, "SFrm_Sub12", backup, empty);
    }
    {
        curmond::SFrm_Sub01 f(&main);
        f.Load();
        shootAndReport(shots, f, "SFrm_Sub01");
        shootAndReport(shots, f, "SFrm_Sub01-slips", [&] {
            f.Check1[2]->setValue(vbChecked);
            f.Check2->setValue(vbChecked);
            f.Check2->setFocus();
        });
        f.Show();
        f.move(30, 30);
        // The own slip number dialog, its kind question and the confirmation.
        answers.onModal = [&](Form& d) {
            // Other modal forms are passed over here and simply unloaded by showModal.
            // Command2_Click asks its questions from inside the outer Command1_Click, so they draw
            // on the queue set just before that click.
            if (auto* own = qobject_cast<curmond::SFrm_Sub11*>(&d)) {
                shootAndReport(shots, *own, "SFrm_Sub01-own");
                own->Command2_Click();
            }
        };
        answers.scene("SFrm_Sub01-slips", {vbYes, vbYes, vbOK});
        f.Command1_Click(0);
        answers.onModal = {};
        // The slip choices are taken back so that the next run is about the locked products and
        // does not open the slip number dialog again.
        f.Check1[2]->setValue(vbUnchecked);
        f.Check2->setValue(vbUnchecked);

        // Another program holds the products' control record.
        const int16_t other = plat::files::freeFile(true);
        // The file is opened a second time under its own number, shared with everybody, so it is
        // the lock on record 3 that gets in the way and not the open itself. Closing it below
        // gives the lock back.
        plat::files::open(zd::Paths.Kanri, other, plat::files::Mode::Random, plat::files::kAccessReadWrite,
                          plat::files::kShareAll, 256);
        plat::files::lock(other, 3);
        f.Check1[0]->setValue(vbChecked);
        answers.scene("SFrm_Sub01-locked", {vbYes});
        f.Command1_Click(0);
        plat::files::close(other);
        f.Unload();
    }
    {
        QStringList lines = {QStringLiteral("商品№,品名,規格")};
        for (int n = 1; n <= 3000; ++n)
            lines << QStringLiteral("%1,テスト商品%1,規格%2,4901234%3,,赤,12,L,個,100.5,250,IMP%1")
                         .arg(n)
                         .arg(n % 7)
                         .arg(n, 6, 10, QChar('0'));
        const QString csv = dir.path() + "/商品.csv";
        writeFile(csv, plat::cp932::encode(lines.join("\r\n") + "\r\n"));

        curmond::SFrm_Sub13 f(&main);
        f.Load();
        shootAndReport(shots, f, "SFrm_Sub13");
        shootAndReport(shots, f, "SFrm_Sub13-focus", [&] {
            QApplication::setActiveWindow(&f);
            f.Text1->setFocus();
        });
        f.Text1->setText(csv);
        f.Check2->setValue(vbChecked);
        f.Check3->setValue(vbChecked);
        f.Show();
        f.move(30, 30);
        // Half-way through the lines: the window, and the stop question answered No.
        WhenSeen lines1500(
            [&] {
                const QString c = f.Label3->caption();
                const QString head = QStringLiteral("データ取り込み中(");
                // From "データ取り込み中(1500)" the head is cut off, then the closing bracket, leaving
                // 1500. Any text that is no number gives 0 and does not match. The caption is
                // polled, so a count beyond 1500 must do as well.
                return c.startsWith(head) && c.mid(head.size()).chopped(1).toInt() >= 1500;
            },
            [&] {
                f.move(30, 30);
                shots.grab(f, "SFrm_Sub13-running");
                report(f, "SFrm_Sub13-running");
                // This happens in the middle of the import started by Command2_Click(0). No lets
                // it go on, and the scene is then changed so that the closing message is named
                // "done" and finds its OK in the queue.
                answers.scene("SFrm_Sub13-stop", {vbNo});
                f.Command2_Click(1);
                answers.scene("SFrm_Sub13-done", {vbOK});
            });
        answers.scene("SFrm_Sub13-run", {vbYes});
        f.Command2_Click(0);
        // A run that ends without a match would otherwise just leave the picture out, so it is
        // named in the output.
        if (!lines1500.seen()) std::printf("   SFrm_Sub13: the running line was not seen\n");
        f.Text1->setText(dir.path() + "/ない.csv");
        answers.scene("SFrm_Sub13-nofile", {vbYes, vbOK, vbOK});
        f.Command2_Click(0);
        f.Unload();
    }
    {
        curmond::SFrm_DataConvert f(&main);
        f.Load();
        shootAndReport(shots, f, "SFrm_DataConvert");
        shootAndReport(shots, f, "SFrm_DataConvert-focus", [&] {
            QApplication::setActiveWindow(&f);
            f.Text1->setFocus();
        });
        f.Show();
        f.move(30, 30);
        answers.scene("SFrm_DataConvert-nokind");
        f.Command1_Click(0);
        f.Opt_Conv[1]->setValue(true);
        f.Opt_Conv_Click(1);
        f.Opt_Kind[4]->setValue(true);
        // Nothing here creates this folder, so the conversion is run against a path without old
        // data.
        f.Text1->setText(dir.path() + "/旧データ/Ravelin4");
        shootAndReport(shots, f, "SFrm_DataConvert-layout");
        answers.scene("SFrm_DataConvert-layout", {vbYes, vbYes, vbOK, vbOK});
        f.Command1_Click(0);
        f.Opt_Conv[0]->setValue(true);
        f.Opt_Conv_Click(0);
        // A staged state, with no conversion running: 1234 of 5000 is 24.68, shown as 24% with the
        // fraction dropped. The bar and the caption are put back afterwards.
        shootAndReport(shots, f, "SFrm_DataConvert-running", [&] {
            f.Lbl_Msg->setCaption(QStringLiteral("得意先台帳コンバート中(24%)"));
            f.ProgressBar1->setRange(0, 5000);
            f.ProgressBar1->setValue(1234);
            f.ProgressBar1->setVisible(true);
        });
        f.ProgressBar1->setVisible(false);
        f.Lbl_Msg->setCaption(QString());
        f.Unload();
    }
    // Files are closed before main returns, because the temporary folder is deleted when dir goes
    // out of scope.
    zd::closeAllFiles();
    return 0;
}
