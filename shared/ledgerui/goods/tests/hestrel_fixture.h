// The product ledger's data folder (ledger_fixture.h) with products as the
// screen's fields type them: texts taken into the record by the fields.
#pragma once

#include "ledgerui/goods/GoodsFields.h"
#include "ledger_fixture.h"
#include "platform/files.h"
#include "platform/vbrt.h"

namespace hestreltest {

using ledgertest::blankEntryBytes;
using ledgertest::field;
using ledgertest::getLe;
using ledgertest::kPiece;
using ledgertest::kRed;
using ledgertest::kSampleName;
using ledgertest::sampleEntryBytes;
using ledgertest::sampleRecordBytes;
using zdtest::le;
using zdtest::put;
using zdtest::readFile;
using zdtest::writeFile;
using HestrelFolderTest = ledgertest::ProductFolderTest;

// A product as the tests type it.
struct Product {
    QString no, name, spec, code1, code2, color, units, size, unit, cost, selling, importCode;
};

inline Product sample() {
    return {"A001", QStringLiteral("サンプル商品"), "500ml", "4901234567894", "", QStringLiteral("赤"),
            "12.5", "L", QStringLiteral("個"), "1,234.56", "980", "IMP01"};
}

inline zd::GoodsRecord bufferOf(const Product& p, zd::GoodsRecord r = zd::Fnc_InitGoods()) {
    const ledgerui::goods::GoodsTexts t = {p.no,   p.name, p.spec, p.code1, p.code2,   p.color,
                                   p.units, p.size, p.unit, p.cost, p.selling, p.importCode};
    r.GoodsNo = plat::vb::Trim(p.no);
    ledgerui::goods::takeFieldTexts(t, r);
    return r;
}

inline Product named(const QString& no, const QString& name) {
    return ledgertest::renamed(sample(), no, name);
}

}  // namespace hestreltest
