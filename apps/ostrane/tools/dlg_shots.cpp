// ostrane_dlg_shots DIR: shows Ostrane's settings and file dialogs over the
// standard layouts and a few settings entries and saves what the screen
// shows as DIR/<form>.png, to look at them with the real fonts. Run under
// xvfb-run; nothing is written outside a temporary folder.
#include "datastore/SystemPath.h"
#include "ostrane/core/DataLayOut.h"
#include "ostrane/core/ItemCatalogue.h"
#include "ostrane/ui/SFrm_BAT.h"
#include "ostrane/ui/SFrm_DataGetGroup.h"
#include "ostrane/ui/SFrm_DataLayOut.h"
#include "ostrane/ui/SFrm_DataLayOutSub.h"
#include "ostrane/ui/SFrm_EDITSetFile.h"
#include "ostrane/ui/SFrm_Jyouken.h"
#include "ostrane/ui/SFrm_ReadDataMove.h"
#include "ostrane/ui/SFrm_ReadFileList.h"
#include "ostrane/ui/SFrm_ReadFileRule.h"
#include "ostrane/ui/SFrm_SetFile.h"
#include "platform/ui/testing/Shots.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace ostrane;

// Sets up the application and a temporary program folder, fills one standard layout state, and
// then goes through scoped blocks that construct a dialog, shoot it and unload it. Data declared
// outside the blocks is shared: the layout state and hooks serve the layout dialogs, the entry
// list, dialog state and file list the later ones. Block order matters there, because some blocks
// change this data for those after them. A callable passed to a shot puts the form into the
// condition to be pictured.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication has already taken Qt's own options out of argc and argv, so this counts only
    // what is left for the tool.
    if (argc < 2) return 2;
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]));
    plat::ui::initApplication(QStringLiteral("Ostrane"), QStringLiteral("下さい"));
    // Holds the address of shots, so it is declared after it and destroyed before it.
    plat::uitest::AutoAnswer answers(&shots);
    QTemporaryDir dir;
    zd::setProgramFolder(dir.path());

    LayOutState state;
    state.setStandard();
    state.takeMarks(false);
    state.buildItemTable();
    // No slip file is read here, so one hook answers 0 and the other does nothing.
    const ReadSlipHooks hooks{[] { return 0; }, [] {}};
    {
        SFrm_DataLayOut f(state, hooks);
        shots.shoot(f, "SFrm_DataLayOut");
        // The same form serves four shots and nothing here sets an option back, so this choice is
        // still made when the next two are taken.
        shots.shoot(f, "SFrm_DataLayOut-fixed", [&] { f.Opt_File[1]->setValue(true); });
        shots.shoot(f, "SFrm_DataLayOut-separate", [&] { f.Opt1[1]->setValue(true); });
        shots.shoot(f, "SFrm_DataLayOut-footer", [&] { f.TabS1->setSelectedIndex(2); });
        f.Unload();
    }
    {
        // A copy, so the dialog cannot alter the state. Index 41 counts from zero and field
        // numbers from one: 41 + 1 = 42, the number given to the condition and to both dialogs.
        LayOutItem item = state.DataLayOut[1].Item[41];
        JyoukenList conditions;
        LayOutJyouken c;
        Fnc_InitJyouken(c);
        c.FieldNo = 42;
        c.JyoukenValue.set(QStringLiteral("10,20"));
        c.Target1 = 1;
        c.Content1.set(QStringLiteral("特売"));
        conditions.add(c);
        SFrm_DataLayOutSub f(item, conditions, 42, 1, true);
        shots.shoot(f, "SFrm_DataLayOutSub", [&] { f.Chk_AddData->setValue(plat::ui::vbChecked); });
        f.Unload();
        SFrm_DataLayOutSub g(item, conditions, 42, 0, false);
        shots.shoot(g, "SFrm_DataLayOutSub-csv");
        g.Unload();
    }
    {
        LayOutJyouken c;
        SFrm_Jyouken f(c, 0, 19);
        shots.shoot(f, "SFrm_Jyouken");
        f.Unload();
    }
    {
        // Copied so that the three values set below stay out of the shared state.
        LayOutFileHeader h = state.ReadSetting;
        h.FileKind = 1;
        h.GetMarkOnOff = 1;
        h.StateGetMark = 100;
        SFrm_DataGetGroup f(h, hooks);
        shots.shoot(f, "SFrm_DataGetGroup");
        f.Unload();
    }
    SetFileList list;
    SetFileEntry e;
    e.EntryName = QStringLiteral("月次取込");
    e.SetFileName = QStringLiteral("/home/jimu/取込設定/月次.PZN");
    e.DataName = QStringLiteral("/home/jimu/受信");
    e.SelectMode = 2;
    e.DayCheck = true;
    e.DayFormat = 6;
    e.ExtName = QStringLiteral("csv,txt");
    e.MoveFolder = QStringLiteral("/home/jimu/取込済");
    list.Entries << e;
    // The entry is reused after the list took its copy: the second one keeps the paths, DayFormat
    // and ExtName of the first and differs only in name, SelectMode and DayCheck.
    e.EntryName = QStringLiteral("日次");
    e.SelectMode = 0;
    e.DayCheck = false;
    list.Entries << e;
    // Set by hand, so it must follow the number of entries appended above, here 2.
    list.SetFileCount = 2;
    list.SetFileStartNo = 1;
    SetFileDialogState ds;
    ReadFileList files;
    files.ReadFilePaths = QStringList{QStringLiteral("/home/jimu/受信/A20260301.csv"),
                                      QStringLiteral("/home/jimu/受信/A20260302.csv"),
                                      QStringLiteral("/home/jimu/受信/B20260302.csv")};
    files.ReadFilePathCount = 3;
    {
        SFrm_SetFile f(list, ds, files);
        shots.shoot(f, "SFrm_SetFile", [&] { f.ListView1->selectIndex(0); });
        f.Unload();
    }
    {
        // Must come before the next two blocks, which both work on SetFileWork.
        ds.SetFileWork = list.Entries[0];
        ds.SetFileAddMode = false;
        SFrm_EDITSetFile f(ds, files);
        shots.shoot(f, "SFrm_EDITSetFile");
        f.Unload();
    }
    {
        SFrm_ReadFileRule f(ds.SetFileWork, QString(), files);
        shots.shoot(f, "SFrm_ReadFileRule");
        f.Unload();
    }
    {
        files.ReadFileListMode = 1;
        ReadFileList copy = files;
        SFrm_ReadFileList f(copy);
        shots.shoot(f, "SFrm_ReadFileList");
        f.Unload();
        // Brings back the three paths and mode 1, whatever the first dialog did to its copy; only
        // then is the mode changed to 0. The first dialog is unloaded by now.
        copy = files;
        copy.ReadFileListMode = 0;
        SFrm_ReadFileList g(copy);
        shots.shoot(g, "SFrm_ReadFileList-show");
        g.Unload();
    }
    {
        ReadFileList copy = files;
        SFrm_ReadDataMove f(copy, QStringLiteral("/home/jimu/取込済"));
        shots.shoot(f, "SFrm_ReadDataMove");
        f.Unload();
    }
    {
        SFrm_BAT f(QStringLiteral("/opt/zidide/ostrane"));
        shots.shoot(f, "SFrm_BAT", [&] {
            f.Text1[1]->setText(QStringLiteral("/home/jimu/取込設定/月次.PZN"));
            f.Text1[2]->setText(QStringLiteral("/home/jimu/受信"));
            f.Cmb_PP->setListIndex(3);
        });
        f.Unload();
    }
    return 0;
}
