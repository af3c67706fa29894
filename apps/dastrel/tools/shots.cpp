// dastrel_shots DIR: shows the slip printing window and the print settings
// dialogs over a fresh data folder with three stored slips of today and two
// made-up printers, and saves what the screen shows as DIR/<form>.png, to
// look at the layout with the real fonts. What the layout checks find and
// each dialog's tab order go to the standard output. Run under xvfb-run;
// nothing is written outside a temporary folder.
#include "dastrel/ui/SFrm_Main.h"
#include "dastrel/ui/SFrm_PrintMessage.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/Kanri.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "fixture_slip.h"
#include "platform/print/forms.h"
#include "platform/print/recording.h"
#include "platform/text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Layout.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"
#include "platform/vbdate.h"
#include "print/ui/Frm_BarCode.h"
#include "print/ui/SFrm_AddPrinter.h"
#include "print/ui/SFrm_Option_Print.h"
#include "print/ui/SFrm_Option_PrtCoord.h"
#include "print/ui/SFrm_PaperSet.h"
#include "print/ui/SFrm_PrintCheck.h"
#include "scratch_folder.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// Replaces whatever the file held. When it cannot be opened, nothing is written and the caller is
// not told.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// The scratch program folder with a group file whose group 0 is named as
// the settings program names it.
void makeFolder(const QString& root) {
    zdtest::makeScratchFolder(root + "/prog");
    // One fixed-length record for each group, zero-filled, so the groups not named below stay all
    // zero bytes.
    QByteArray groups(zd::kGroupCount * zd::kGroupRecordLength, '\0');
    // The name takes the first 128 bytes of record n, so group 7 starts at 7 * kGroupRecordLength.
    // The length counts CP932 bytes, not characters. leftJustified pads but does not cut, so a
    // text over 128 bytes would lengthen the array and shift every record after it.
    auto name = [&](int n, const QString& text) {
        groups.replace(n * zd::kGroupRecordLength, 128, plat::cp932::encode(text).leftJustified(128, ' '));
    };
    name(0, QStringLiteral("未選択"));
    name(7, QStringLiteral("007グループ"));
    writeFile(zd::Paths.Group, groups);
}

// Three slips ordered today, entered in slip entry: two of turnaround type
// 1 and one typewriter slip.
void seed() {
    QList<zd::ShownMessage> messages;
    zd::Fnc_SetSystemPath(true, messages);
    zd::Fnc_SetSleepTime();
    zd::Fnc_SearchTableInit();
    zd::Fnc_OpenKanriFile();
    zd::Fnc_OpenGoodsFile();
    zd::Fnc_OpenTokuiFile();
    zd::Fnc_OpenGroupFile();
    zd::Fnc_OpenDenpyoFile();
    zd::Fnc_SCheckFileInit();
    zd::loadInputRegistSettings();
    const QString today = plat::vb::Format(plat::vb::Date::today(), QStringLiteral("yyyymmdd"));
    // The kinds count from 0 as in the main window's list. The loop stores them as S1, S2 and S3.
    const uint8_t kinds[] = {0, 0, 2};
    for (int n = 0; n < 3; ++n) {
        prtest::Slip s = prtest::fixtureSlip(kinds[n]);
        s.head.SlipNo = QStringLiteral("S%1").arg(n + 1);
        s.head.OrderDate = today;
        s.head.TokuiRecNo = 0;
        // The slip buffers are shared by the whole program, so they are cleared before each slip
        // is copied into slot 1: the head into DHeadBuff[1], its nine lines into
        // DMeisaiBuff[0..8][1].
        zd::Fnc_ClearDenpyouBuff();
        zd::DHeadBuff[1] = s.head;
        for (int i = 0; i < 9; ++i) zd::DMeisaiBuff[size_t(i)][1] = s.lines[size_t(i)];
        // Set back to 0 before each write, whatever the write before left in it. A slip that is
        // not stored is only reported, and the run goes on with the others.
        zd::DenpyouRecNo = 0;
        if (!zd::Fnc_DenpyouInputWrite(false, false, 0)) std::fprintf(stderr, "slip %d not stored\n", n + 1);
    }
    zd::DenpyouRecNo = 0;
    // Closed again because the main window opens the same files itself in Form_Load.
    zd::closeAllFiles();
}

// The printers differ only in name and paper width. The tray numbers matter later: the handwritten
// slips' print option refers to tray 4, 手差し.
plat::print::RecordedPrinter printer(const QString& name, double width) {
    plat::print::RecordedPrinter p;
    p.name = name;
    p.paper = {width, 5};
    p.papers = {{9, "A4"}, {11, "A5"}};
    p.bins = {{7, QStringLiteral("自動選択")}, {4, QStringLiteral("手差し")}, {1, QStringLiteral("上段トレイ")}};
    p.maxExtent = QSizeF(15, 22);
    return p;
}

// What the layout checks find, and the order Tab walks the controls in.
void report(plat::ui::Form& f, const QString& name) {
    const QStringList problems = plat::uitest::cutOffProblems(f);
    std::printf("== %s (%dx%d)\n", qPrintable(name), f.client()->width(), f.client()->height());
    for (const QString& p : problems) std::printf("  problem: %s\n", qPrintable(p));
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    // The focus chain is a ring, so the walk ends when it comes back to the first widget met. That
    // widget is remembered before the filter below; were it set only for a widget that passes, a
    // form with none would loop forever.
    for (QWidget* w = f.client()->nextInFocusChain(); w && w != first; w = w->nextInFocusChain()) {
        if (!first) first = w;
        // Skips widgets outside the client area, those Tab does not stop at and hidden ones.
        // isVisibleTo asks about visibility within the form, whether or not the form itself is on
        // the screen. Disabled controls are still listed.
        if (!f.client()->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&f)) continue;
        QWidget* control = w;
        while (control && !dynamic_cast<plat::ui::Control*>(control)) control = control->parentWidget();
        if (control && control == last) continue;  // a text box and its editor
        last = control;
        // A widget with no Control above it is listed under its own name.
        QString name = plat::uitest::controlName(control ? control : w);
        if (auto* c = qobject_cast<QComboBox*>(control)) name += "[" + c->currentText() + "]";
        std::printf("  tab: %s\n", qPrintable(name));
    }
    std::fflush(stdout);
}

void shootAndReport(const plat::uitest::Shots& shots, plat::ui::Form& f, const QString& name,
                    const std::function<void()>& prepare = {}) {
    // prepare runs before the report inside the same callback, so the printed tab order and
    // problems belong to the state prepare has set up.
    shots.shoot(f, name, [&] {
        if (prepare) prepare();
        report(f, name);
    });
}

// The run as the window starts it, its window photographed at the second
// slip of the first kind.
class WatchedRun final : public dastrel::PrintRunHooks {
public:
    // Passes each hook on to the window, which it holds by reference and which must therefore
    // outlive it. Only showProgress adds something of its own.
    WatchedRun(dastrel::PrintRunHooks& window, std::function<void()> atSecond)
        : window_(window), atSecond_(std::move(atSecond)) {}
    int16_t askPaper(const QString& kindName, const QString& message) override {
        return window_.askPaper(kindName, message);
    }
    void setPrintingMode(bool idle) override { window_.setPrintingMode(idle); }
    void showProgress(int32_t value, int32_t max, const QString& status) override {
        // The window is brought up to date first, so the picture shows the second report's
        // progress. The counter is never reset, so atSecond_ runs at most once in a run, however
        // many reports follow.
        window_.showProgress(value, max, status);
        if (++shown_ == 2 && atSecond_) atSecond_();
    }
    void pumpEvents() override { window_.pumpEvents(); }
    bool cancelRequested() const override { return window_.cancelRequested(); }
    void clearCancelRequest() override { window_.clearCancelRequest(); }
    void message(const QString& text, dastrel::RunIcon icon) override { window_.message(text, icon); }
    bool ask(const QString& question) override { return window_.ask(question); }

private:
    dastrel::PrintRunHooks& window_;
    std::function<void()> atSecond_;
    int shown_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // QApplication takes its own options out of argc and argv, so the check below counts only what
    // is left for this program.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: dastrel_shots DIR\n");
        return 2;
    }
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]));
    plat::ui::initApplication(QStringLiteral("Dastrel"), QStringLiteral("ください"));

    // Declared before the window, so the folder is removed only after the window has been
    // destroyed.
    QTemporaryDir dir;
    makeFolder(dir.path());
    plat::print::setSettingsFile(dir.path() + "/printers.ini");
    plat::print::RecordingPrinters printers({printer(QStringLiteral("伝票用LBP"), 11), printer("Recorder", 15)},
                                            "Recorder");
    // Must come before the window is shown, as Form_Load opens the files that are filled here.
    seed();

    plat::uitest::AutoAnswer answers(&shots);
    dastrel::SFrm_Main main;
    main.Show();
    // Form_Load gives up when the files or the settings record cannot be opened; without a loaded
    // window there is nothing to show.
    if (!main.isLoaded()) return 1;
    // The slip kinds print on the slip printer.
    for (int t = 0; t < 5; ++t) {
        zd::PrinterRecord r;
        r.DeviceName = QStringLiteral("伝票用LBP");
        zd::Fnc_WritePrinterInfo(zd::printBlockRecord(t, 0), r, true);
    }
    shootAndReport(shots, main, "SFrm_Main");
    main.Show();
    main.move(30, 30);
    QApplication::setActiveWindow(&main);
    main.menuBar()->setActiveAction(main.Mnu_Tool->menuAction());
    // Gives the opened menu time to appear, because its geometry is used below to place the
    // submenu beside it.
    QTest::qWait(200);
    main.Mnu_Tool->setActiveAction(main.MENU_PrintInfo[0]->menuAction());
    main.MENU_PrintInfo[0]->popup(main.Mnu_Tool->geometry().topRight() + QPoint(0, 2));
    // Open menus are windows of their own, so the picture is taken from the screen.
    shots.grabScreen(main, "SFrm_Main-tools", 1000, 400);
    main.MENU_PrintInfo[0]->hide();
    main.Mnu_Tool->hide();

    // A print run: the set-paper prompt answered OK, the window while it prints.
    answers.onModal = [&](plat::ui::Form& f) {
        if (auto* prompt = qobject_cast<dastrel::SFrm_PrintMessage*>(&f)) {
            // Static, so the count goes on from one prompt to the next and each picture gets its
            // own name. Cmd_OK_Click then sets the answer to 1 and unloads the prompt, which lets
            // the waiting run continue.
            static int n = 0;
            shootAndReport(shots, *prompt, QString("SFrm_PrintMessage-%1").arg(++n));
            prompt->Cmd_OK_Click();
        }
    };
    main.runner = [&](const dastrel::PrintRunCriteria& c, dastrel::PrintRunHooks& hooks) {
        // The real runPrint still does the work; watched only stands between it and the window,
        // and lives just as long as the run.
        WatchedRun watched(hooks, [&] {
            main.move(30, 30);
            shots.grab(main, "SFrm_Main-printing");
            report(main, "SFrm_Main-printing");
        });
        return dastrel::runPrint(c, watched);
    };
    main.move(30, 30);
    // The kind list still stands at entry 0, 全て, so criteria() gives kind 0 - 1 = -1, all kinds,
    // and issueMode 0, new issue.
    main.Cmd_Print_Click();
    answers.onModal = {};
    // Hidden but not unloaded: it is still the owner of the dialogs below.
    main.hide();

    {
        zd::SFrm_Option_Print f(0, &main);
        shootAndReport(shots, f, "SFrm_Option_Print");
        f.Unload();
    }
    {
        // The handwritten slips from the manual feed on a paper of the slip's size.
        const int32_t w = 11 * 25400, h = 5 * 25400;
        plat::print::addForm({0, QStringLiteral("ターンアラウンド1-2型"), w, h, 0, 0, w, h, 0});
        zd::PrintOptionRecord o;
        // Read first, so that the fields not set here keep their values when the record is written
        // back. The first 4 is the handwritten kind, the + 4 the place of the print option within
        // that kind's block.
        zd::Fnc_ReadPrintOption(zd::printBlockRecord(4, 0) + 4, o, true);
        o.NumA[0] = 4;
        // The form must have been added before this, as findForm's result is used without a check.
        o.NumA[1] = plat::print::findForm(QStringLiteral("ターンアラウンド1-2型"))->number;
        o.NumB[0] = 1;
        o.NumB[1] = 1;
        zd::Fnc_WritePrintOption(zd::printBlockRecord(4, 0) + 4, o, true);
        zd::SFrm_Option_Print f(4, &main);
        shootAndReport(shots, f, "SFrm_Option_Print-tegaki", [&] {
            f.Chk_PSAssign->setValue(plat::ui::vbChecked);
            f.Txt_PaperSize[0]->setFocus();
        });
        f.Unload();
    }
    {
        // AutoPaper is shared with the rest of the program; a fresh choice keeps anything set
        // earlier out of the picture.
        zd::AutoPaper = zd::AutoPaperChoice();
        zd::SFrm_PaperSet f(&main);
        shootAndReport(shots, f, "SFrm_PaperSet");
        f.Unload();
    }
    {
        zd::SFrm_PaperSet f(&main);
        shootAndReport(shots, f, "SFrm_PaperSet-width", [&] {
            f.Opt_Select[1]->setValue(true);
            // Called directly so that the dialog has reacted to the choice before the focus moves
            // to the width box.
            f.Opt_Select_Click(1);
            f.Txt_Width->setFocus();
        });
        f.Unload();
    }
    {
        zd::AddPrinterValues values;
        values.source = QStringLiteral("伝票用LBP");
        values.newName = QStringLiteral("伝票用LBP (伝票印刷用)");
        zd::SFrm_AddPrinter f(values, &main);
        shootAndReport(shots, f, "SFrm_AddPrinter");
        f.Unload();
    }
    {
        zd::SFrm_Option_PrtCoord f(0, &main);
        shootAndReport(shots, f, "SFrm_Option_PrtCoord");
        f.Unload();
    }
    {
        zd::SFrm_Option_PrtCoord f(2, &main);
        shootAndReport(shots, f, "SFrm_Option_PrtCoord-type", [&] {
            // List indexes count from 0, so this is the twelfth item.
            f.Lst_Item->setListIndex(11);
            f.Txt_Item[0]->setFocus();
        });
        f.Unload();
    }
    {
        zd::Frm_BarCode f(0, 0, &main);
        shootAndReport(shots, f, "Frm_BarCode-slipno", [&] {
            f.Chk_BarCode[0]->setValue(plat::ui::vbChecked);
            f.Chk_BarCode_Click(0);
        });
        f.Unload();
    }
    {
        zd::Frm_BarCode f(3, 2, &main);
        shootAndReport(shots, f, "Frm_BarCode-name", [&] {
            f.Cmd_BarcodeKind->setListIndex(1);
            f.Chk_BarCode[0]->setValue(plat::ui::vbChecked);
            f.Chk_BarCode_Click(0);
            f.Cmb_BarCode[0]->setListIndex(1);
        });
        f.Unload();
    }
    {
        zd::Frm_BarCode f(0, 0, &main);
        // Opened like the first bar code dialog but with no prepare step, so it is shown just as
        // it opens.
        shootAndReport(shots, f, "Frm_BarCode-off");
        f.Unload();
    }
    {
        zd::SFrm_PrintCheck f(0, 0, &main);
        shootAndReport(shots, f, "SFrm_PrintCheck");
        f.Unload();
    }

    // The exit question answered Yes.
    answers.onModal = {};
    // Closing the window writes its print settings record back, so the files may be closed only
    // after it.
    main.Unload();
    zd::closeAllFiles();
    plat::print::setSettingsFile(QString());
    return 0;
}
