/*
 * Fills a table of callbacks, each of which builds its dialog or screen on the stack or passes the
 * call to a function in zd, so that the main window starts them through the table alone.
 * programOstraneServices returns a fresh table by value. ostraneServices builds one on its first
 * call and then hands out the same mutable reference, so an entry replaced there is what later
 * callers get.
 */
#include "ostrane/ui/OstraneServices.h"

#include "datastore/Group.h"
#include "ledgerui/customer/SFrm_CustomerMain.h"
#include "ledgerui/goods/SFrm_GoodsMain.h"
#include "ledgerui/SFrm_SetCalc.h"
#include "ostrane/ui/SFrm_BAT.h"
#include "ostrane/ui/SFrm_DataGetGroup.h"
#include "ostrane/ui/SFrm_DataLayOut.h"
#include "ostrane/ui/SFrm_ReadDataMove.h"
#include "ostrane/ui/SFrm_ReadFileList.h"
#include "ostrane/ui/SFrm_SetFile.h"
#include "ostrane/ui/Sfrm_Main.h"
#include "print/ui/SFrm_Option_Print.h"
#include "print/ui/SFrm_Option_PrtCoord.h"

#include <QCoreApplication>

namespace ostrane {

OstraneServices programOstraneServices() {
    OstraneServices s;
    s.registerCustomer = [](QWidget* owner) {
        ledgerui::customer::SFrm_CustomerMain screen(owner);
        screen.ShowModal();
    };
    s.registerGoods = [](QWidget* owner) {
        ledgerui::goods::SFrm_GoodsMain screen(owner);
        screen.ShowModal();
    };
    s.showLayoutSettings = [](QWidget* owner, int16_t kind) { zd::showLayoutSettings(owner, kind); };
    s.showPrintSettings = [](QWidget* owner, int16_t kind) { zd::showPrintSettings(owner, kind); };
    s.showCalcSettings = [](QWidget* owner) {
        // The dialog works on the shared settings, so the result is a comparison with this copy:
        // registering without a change gives false.
        const zd::GroupSettings before = zd::GroupSettingsWork;
        zd::CalcDialogMode = 1;
        zd::SFrm_SetCalc dialog(owner);
        dialog.ShowModal();
        zd::CalcDialogMode = 0;
        return !(zd::GroupSettingsWork == before);
    };
    s.showDataLayOut = [](Sfrm_Main& w) {
        ReadSlipHooks hooks;
        // The hook reads the count when it is called, not when the dialog opens, so it follows a
        // change made in between.
        hooks.readCount = [&w] { return w.engine->ReadCount; };
        hooks.inputNew = [&w] { w.Fnc_InputNew(); };
        SFrm_DataLayOut dialog(w.layouts, hooks, &w);
        dialog.exec();
    };
    s.showSetFileList = [](Sfrm_Main& w) {
        SetFileDialogState state;
        SFrm_SetFile dialog(w.SetFiles, state, w.ReadFileMoveList, &w);
        return dialog.exec();
    };
    s.showReadDataMove = [](Sfrm_Main& w, ReadFileList& files) {
        // The third argument is a difference: a ReadCount of 10 and a TorikomiZumiCount of 4 pass
        // 6.
        SFrm_ReadDataMove dialog(files, w.MoveFolder, w.engine->ReadCount - w.engine->TorikomiZumiCount, &w);
        dialog.exec();
    };
    s.showBat = [](Sfrm_Main& w) {
        SFrm_BAT dialog(QCoreApplication::applicationFilePath(), &w);
        dialog.exec();
    };
    s.showReadFileList = [](Sfrm_Main& w, ReadFileList& files) {
        SFrm_ReadFileList dialog(files, &w);
        dialog.exec();
    };
    return s;
}

OstraneServices& ostraneServices() {
    static OstraneServices services = programOstraneServices();
    return services;
}

}  // namespace ostrane
