// What the main window takes from the other subsystems it links: the
// customer and product ledger screens as registration screens, the print
// settings screens, the calculation settings, and the settings dialogs of
// the reading side. The program's bindings are in OstraneServices.cpp; a
// test puts its own in place. A dialog without a binding leaves its menu
// entry disabled.
#pragma once

#include "ostrane/core/ReadFileRule.h"

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace ostrane {

class Sfrm_Main;

struct OstraneServices {
    // The registration screens, shown modally over the hand-over values the
    // window has set (zd::Gbl_TokuiRegist..., zd::GoodsSub...).
    std::function<void(QWidget* owner)> registerCustomer;
    std::function<void(QWidget* owner)> registerGoods;
    // Layout and print settings of slip kind 0-4.
    std::function<void(QWidget* owner, int16_t kind)> showLayoutSettings;
    std::function<void(QWidget* owner, int16_t kind)> showPrintSettings;
    // The calculation settings dialog in the main window's mode, over the
    // shared work settings; True when the user registered them.
    std::function<bool(QWidget* owner)> showCalcSettings;
    // The reading side's dialogs.
    std::function<void(Sfrm_Main& owner)> showDataLayOut;           // 読込データ設定
    std::function<bool(Sfrm_Main& owner)> showSetFileList;          // True when the list changed
    std::function<void(Sfrm_Main& owner, ReadFileList& files)> showReadDataMove;
    std::function<void(Sfrm_Main& owner)> showBat;
    std::function<void(Sfrm_Main& owner, ReadFileList& files)> showReadFileList;
};

OstraneServices& ostraneServices();
OstraneServices programOstraneServices();

}  // namespace ostrane
