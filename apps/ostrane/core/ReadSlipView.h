// A read slip shown on Ostrane's main screen and the customers and products
// registered from it: the read slip put into the working slip and onto the
// fields (every header field through its handler, so that the layout's
// replacement conditions apply as when it was read), the re-link of a slip
// or line whose customer or product was missing at read time to one the
// clerk has registered since, the registration input handed to the ledger
// screens and the link once they have written. No window here: the main
// window shows what the fields hold and enables the buttons this says.
#pragma once

#include "datastore/Goods.h"
#include "datastore/Tokui.h"
#include "ostrane/core/ReadEngine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace ostrane {

// Customers or products registered from the main window since it was last
// reset: record number, number text and the code the link setting compares.
struct RegisteredList {
    QList<int32_t> RecNo;
    QStringList NoText;
    QStringList MatchCode;
    int32_t count() const { return int32_t(RecNo.size()); }
    void clear() {
        RecNo.clear();
        NoText.clear();
        MatchCode.clear();
    }
    // Appended unless the record number is there already.
    void add(int32_t recNo, const QString& noText, const QString& code);
};

// What the window shows beside the fields of a read slip.
struct ReadSlipShown {
    bool customerButton = false;                  // Cmd_Customer enabled
    std::array<bool, zd::kSlipLines> goodsButton{};  // Cmd_Syouhin(j) enabled
    int16_t readFileNo = 0;                       // Lbl_ReadFile: 0 hidden
    bool imported = false;                        // Lbl_SystemData "取込済"
};

// Fnc_SetReadDataTmpToDisp: read slip index into the working slip and the
// fields. False (nothing changed) for an index with no read slip.
bool Fnc_SetReadDataTmpToDisp(ReadEngine& engine, int32_t index, const RegisteredList& customers,
                              const RegisteredList& goods, ReadSlipShown& shown);

// The read-file caption of Lbl_ReadFile(0) and the name of Lbl_ReadFile(1)
// for read-file number n of paths (1-based; a path ending in a separator
// shows its folder). False when n names no entry.
bool readFileCaption(const QStringList& paths, int16_t n, QString& caption, QString& name);

// The customer handed to the customer screen for a read slip.
void customerRegistInput(const ReadTmpBuff& slip, const LayOutFileHeader& settings, zd::TokuiRecord& customer,
                         zd::Tokui2Record& details);
// The product handed to the product screen for line j of a read slip.
zd::GoodsRecord goodsRegistInput(const ReadTmpBuff& slip, int line);

// After the customer screen wrote customer recNo: the slip linked when the
// new customer's code matches under CustomerItem (then the list gets it).
// True when linked.
bool linkRegisteredCustomer(ReadTmpBuff& slip, const LayOutFileHeader& settings, int32_t recNo,
                            const zd::TokuiRecord& customer, RegisteredList& list);
// After the product screen wrote product recNo from line j: line j linked
// when its key matches under GoodsItem, and with GoodsItem 0 to 5 every
// other unlinked line of the same key. The lines linked, in order.
QList<int> linkRegisteredGoods(ReadTmpBuff& slip, const LayOutFileHeader& settings, int line, int32_t recNo,
                               const zd::GoodsRecord& product, RegisteredList& list);

}  // namespace ostrane
