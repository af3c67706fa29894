// Product entry on the detail lines (the product number looked up on Enter
// or leave, or chosen from the product lookup or the customer's price list,
// and the line filled at the customer's prices), the plain-number editing of
// the price cells, and the keys of the detail grid and the footer.
#include "belvick/core/SlipEntry.h"

#include "datastore/FKey.h"
#include "datastore/KeySearchLedgers.h"

namespace belvick {

using plat::vb::Currency;

namespace {

constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyUp = 38;
constexpr int16_t kKeyDown = 40;
constexpr int16_t kShiftMask = 1;
constexpr int kListKeyAction = 1;
constexpr int kGoodsZeroPadByte = 62;
constexpr int kGoodsDigitsByte = 63;

int16_t lineOf(int16_t index) { return int16_t(index / zd::kMeisaiColumns); }
int16_t columnOf(int16_t index) { return int16_t(index % zd::kMeisaiColumns); }
bool isPriceColumn(int16_t c) { return c >= zd::kColCostUnitPrice && c <= zd::kColSelling; }
bool isQuantityColumn(int16_t c) {
    return c == zd::kColUnitsPerCase || c == zd::kColCases || c == zd::kColCorrectedQuantity || c == zd::kColQuantity;
}

// Product number key: exact, one hit at most.
bool findGoods(const QString& number, int32_t& recNo) {
    QList<QString> keys, names, specs;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    if (!zd::Fnc_SearchGoods(0, 1, 0, number, keys, names, specs, records, count, position) || count < 1)
        return false;
    recNo = records[0];
    return true;
}

QString* lineTextField(zd::DMeisaiRecord& m, int16_t column) {
    switch (column) {
    case zd::kColName: return &m.Name;
    case zd::kColSpec: return &m.Spec;
    case zd::kColGoodsCode1: return &m.GoodsCode1;
    case zd::kColGoodsCode2: return &m.GoodsCode2;
    case zd::kColColor: return &m.Color;
    case zd::kColSize: return &m.Size;
    default: return nullptr;
    }
}

}  // namespace

SlipEntry::GoodsFill SlipEntry::fillLineWithGoods(int16_t line, int32_t goodsRecNo) {
    GoodsBuff = zd::Fnc_InitGoods();
    if (goodsRecNo <= 0 || !zd::Fnc_ReadGoods(goodsRecNo, GoodsBuff)) return GoodsFill::Failed;
    // Without a customer, or without a price of its own, the product's prices
    // stay; a price search that failed fills nothing rather than the wrong price.
    PriceSearchFailed = !Fnc_GetC_G_Tanka(goodsRecNo, GoodsBuff) && zd::TokuiRecNo != 0;
    if (PriceSearchFailed) return GoodsFill::Failed;
    // Prices that would take an amount of the slip past its field: the line
    // stays as it was, its own product shown again.
    takeGroupSettings();
    if (const auto beyond = calc_.overflowOf(goodsWrites(line, QString()), -1)) {
        const bool price = beyond->column == zd::kColCostUnitPrice || beyond->column == zd::kColSellingUnitPrice;
        showMessage(zd::overflowMessage(*beyond, price ? QStringLiteral("商品の単価") : QStringLiteral("数量か商品")),
                    zd::SlipMsgIcon::Exclamation);
        showLineGoodsNo(line);
        return GoodsFill::Refused;
    }
    return Fnc_SetGoodsToMeisai(line, goodsRecNo) ? GoodsFill::Filled : GoodsFill::Failed;
}

void SlipEntry::showLineGoodsNo(int16_t line) {
    QString number;
    const int32_t rec = zd::DMeisaiBuff[size_t(line)][1].GoodsRecNo;
    zd::GoodsRecord g;
    if (rec != 0 && zd::Fnc_ReadGoods(rec, g)) number = plat::vb::Trim(g.GoodsNo);
    const FieldRef cell{Group::MText01, MeisaiCell[zd::kColGoodsNo][size_t(line)]};
    if (plat::vb::Trim(screen.text(cell)) != number) screen.setText(cell, number);
}

bool SlipEntry::Fnc_MeisaiTextGotFocus(int16_t index) {
    BlnSyouhinChosen = false;
    if (index < 0 || index >= kMText01Count) return true;
    const FieldRef cell{Group::MText01, index};
    if (isPriceColumn(columnOf(index))) {
        const QString t = screen.text(cell);
        Currency v;
        // The same number without its separators: the line keeps its value,
        // and the change step, which would format it again, does not run.
        const QString plain = zd::numericValue(t, v) ? v.toString() : QString(t).remove(u',');
        if (plain != t) screen.setText(cell, plain);
    }
    MeisaiFocusText[size_t(lineOf(index))] = screen.text(cell);
    return true;
}

bool SlipEntry::Fnc_SyouhinNoZeroPad(int16_t index) {
    if (zd::InputRegistSettings.Bytes[kGoodsZeroPadByte] != 1) return true;
    const FieldRef cell{Group::MText01, index};
    const QString t = plat::vb::Trim(screen.text(cell));
    const int n = zd::InputRegistSettings.Bytes[kGoodsDigitsByte];
    if (t.isEmpty())
        screen.setText(cell, QString());
    else if (t.size() < n)
        screen.setText(cell, (QString(n, u'0') + t).right(n));
    return true;
}

bool SlipEntry::Fnc_SetSyouhinData(int16_t index, int16_t key, bool& registerNow) {
    registerNow = false;
    if (key != kKeyEnter || index < 0 || index >= kMText01Count) return true;
    const int16_t l = lineOf(index);
    const int16_t c = columnOf(index);
    const FieldRef cell{Group::MText01, index};
    zd::DMeisaiRecord& m = zd::DMeisaiBuff[size_t(l)][1];
    bool blankFirst = false;
    if (c == zd::kColGoodsNo) {
        Fnc_SyouhinNoZeroPad(index);
        const QString t = plat::vb::Trim(screen.text(cell));
        if (t.isEmpty()) {
            // The line is no longer tied to a product; its empty cells are visited.
            m.GoodsRecNo = 0;
            blankFirst = true;
        } else if (t != plat::vb::Trim(MeisaiFocusText[size_t(l)])) {
            int32_t found = 0;
            if (!findGoods(t, found)) return true;  // the cursor stays
            const GoodsFill fill = fillLineWithGoods(l, found);
            if (fill != GoodsFill::Filled) return fill == GoodsFill::Refused;  // refused: the cursor stays
            BlnSyouhinChosen = true;
        } else if (m.GoodsRecNo == 0) {
            return true;
        }
    } else if (QString* field = lineTextField(m, c)) {
        *field = plat::vb::Trim(zd::cutToBytes(screen.text(cell), zd::meisaiColumnWidth(c)));
    }
    int16_t j = -1;
    Fnc_GetNextMText01(index, j, blankFirst);
    if (j >= 0) return screen.setFocus({Group::MText01, j});
    return moveToFooter(registerNow);
}

bool SlipEntry::Fnc_MeisaiInputCheck(int16_t index) {
    if (BlnSyouhinChosen) {
        BlnSyouhinChosen = false;
        return true;
    }
    if (index < 0 || index >= kMText01Count) return true;
    const int16_t l = lineOf(index);
    const int16_t c = columnOf(index);
    const FieldRef cell{Group::MText01, index};
    if (c == zd::kColGoodsNo) {
        const QString t = plat::vb::Trim(screen.text(cell));
        int32_t found = 0;
        if (!t.isEmpty() && t != plat::vb::Trim(MeisaiFocusText[size_t(l)]) && findGoods(t, found))
            return fillLineWithGoods(l, found) != GoodsFill::Failed;
        // A number that finds nothing, or an emptied cell, leaves the line's
        // product as it was: the cell shows that product again, so that the
        // screen never shows a number the slip does not hold.
        showLineGoodsNo(l);
        return true;
    }
    if (isQuantityColumn(c)) {
        // A quantity that is no number was taken as none: the line shows so.
        Currency v;
        const QString t = plat::vb::Trim(screen.text(cell));
        if (!t.isEmpty() && !zd::numericValue(t, v)) showLine(l);
        return true;
    }
    if (isPriceColumn(c)) {
        // An emptied cell, left, shows what the line holds: no price, no amount.
        const QString shown = zd::leftCellText(c, screen.text(cell), RoundKind, calc_.emptiedCell() == index);
        if (shown != screen.text(cell)) {
            screen.setText(cell, shown);
            // What is shown is what the line holds.
            Fnc_MeisaiCalc(index);
        }
    }
    return true;
}

QString SlipEntry::cellLimit(int16_t index, const QString& text) const {
    if (index < 0 || index >= kMText01Count) return {};
    return zd::cellNumberLimit(columnOf(index), text, RoundKind);
}

bool SlipEntry::Fnc_MText01KeyDown(int16_t index, int16_t& keyCode, int16_t shift) {
    if (index < 0 || index >= kMText01Count) return true;
    const int16_t l = lineOf(index);
    const int16_t c = columnOf(index);
    if (keyCode == kKeyUp) {
        bool moved = false;
        if (c == zd::kColGoodsNo) {
            moved = l > 0 ? screen.setFocus({Group::MText01, int16_t(index - zd::kMeisaiColumns)})
                          : moveUpFromHText01(kHText01Count);
        } else {
            int16_t j = -1;
            Fnc_GetBeforeMText01(index, j);
            moved = j < 0 || screen.setFocus({Group::MText01, j});
        }
        if (!moved) return false;
        keyCode = 0;
        return true;
    }
    if (keyCode == kKeyDown) {
        bool ok = true;
        if (c != zd::kColGoodsNo) {
            bool registerNow = false;
            ok = Fnc_SetSyouhinData(index, kKeyEnter, registerNow);
        } else if (l < zd::kSlipLines - 1 && screen.lineOpen[size_t(l + 1)]) {
            ok = screen.setFocus({Group::MText01, int16_t(index + zd::kMeisaiColumns)});
        } else {
            int16_t j = -1;
            Fnc_GetNextRText02(-1, j);
            ok = j < 0 || screen.setFocus({Group::RText02, j});
        }
        if (!ok) return false;
        keyCode = 0;
        return true;
    }
    const int16_t listKey = zd::FKeySet.KeyCode[kListKeyAction];
    if (c != zd::kColGoodsNo || listKey == 0 || keyCode != listKey) return true;
    int32_t chosen = 0;
    bool answered = false;
    if (shift & kShiftMask) {
        if (zd::TokuiRecNo != 0 && showPriceList) answered = showPriceList(zd::TokuiRecNo, chosen);
    } else if (showProductLookup) {
        answered = showProductLookup(chosen);
    }
    if (!answered || chosen <= 0) return true;
    const GoodsFill fill = fillLineWithGoods(l, chosen);
    if (fill != GoodsFill::Filled) return fill == GoodsFill::Refused;  // refused: the cursor stays
    BlnSyouhinChosen = true;
    int16_t j = -1;
    Fnc_GetNextMText01(index, j, false);
    if (j >= 0) return screen.setFocus({Group::MText01, j});
    Fnc_GetNextRText02(-1, j);
    return j < 0 || screen.setFocus({Group::RText02, j});
}

// ---------------------------------------------------------------- footer keys

bool SlipEntry::Fnc_FooterUpDownKeyMove(int16_t index, int16_t& keyCode) {
    if (keyCode == kKeyUp) {
        int16_t j = -1;
        Fnc_GetBeforeRText02(index, j);
        // Else the product number of the last line the clerk can reach.
        int16_t last = zd::kSlipLines - 1;
        while (last > 0 && !screen.lineOpen[size_t(last)]) --last;
        const bool moved = j >= 0 ? screen.setFocus({Group::RText02, j})
                                  : screen.setFocus({Group::MText01, int16_t(last * zd::kMeisaiColumns)});
        if (!moved) return false;
        keyCode = 0;
        return true;
    }
    if (keyCode == kKeyDown) {
        bool registerNow = false;
        const bool ok = Fnc_FooterEnterKeyMove(index, kKeyEnter, registerNow);
        keyCode = 0;
        return ok;
    }
    return true;
}

bool SlipEntry::Fnc_FooterEnterKeyMove(int16_t index, int16_t key, bool& registerNow) {
    registerNow = false;
    if (key != kKeyEnter) return true;
    int16_t j = -1;
    Fnc_GetNextRText02(index, j);
    if (j >= 0) return screen.setFocus({Group::RText02, j});
    registerNow = zd::InputRegistSettings.Bytes[1] == 1;
    return true;
}

}  // namespace belvick
