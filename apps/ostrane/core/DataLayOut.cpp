/*
 * Keeps the two data layouts' items and translates between the numberings they are reached by. An
 * item is stored by slot, shown and ordered by position, and named in the catalogue by field
 * number; layout 0 uses slot and position alike, while in layout 1 the check items shift them
 * apart. The standard layouts, the order table and the copies to and from an edit buffer all go
 * through slotOfPosition. LayOutState ties this together: layouts are set or loaded first, then
 * the marks are taken and the order table is built from them.
 */
#include "ostrane/core/DataLayOut.h"

#include "ostrane/core/ItemCatalogue.h"

#include <algorithm>

namespace ostrane {

namespace {

// Flags hold -1 for yes and 0 for no. Slot 47, for one, is numeric but takes neither decimals nor
// automatic calculation.
struct Capabilities {
    int16_t autoCalcAble, decimalAble, numericItem;
};

// The three capability flags of a standard item by slot; all 0 elsewhere.
Capabilities standardCapabilities(int slot) {
    switch (slot) {
    case 36: case 38: case 44: return {0, -1, -1};      // 入り数, ケース, 原単価
    // The corrected values (訂正後) carry numericItem 0, while their plain partners carry -1: compare
    // slot 40 with 41, or 50 with 51.
    case 40: return {0, -1, 0};                          // 訂正後数量
    case 41: case 51: return {-1, -1, -1};               // 数量, 合計数量
    case 50: return {-1, -1, 0};                         // 訂正後合計数量
    case 45: case 48: case 52: case 54: return {-1, 0, 0};  // the corrected amounts
    case 46: case 49: case 53: case 55: return {-1, 0, -1};  // the amounts
    case 47: return {0, 0, -1};                          // 売単価
    default: return {0, 0, 0};
    }
}

// Any mode but 1 counts as layout 0, here and in the functions that take a mode.
int slotCount(int16_t mode) { return mode == 1 ? kLayOutSlots : kLayOut0Items; }

}  // namespace

// One blank condition stays in the list although Count is 0, so the list's size does not tell how
// many conditions there are; Count does.
void JyoukenList::reset() {
    Count = 0;
    Jyouken = {LayOutJyouken{}};
}

// Writes at index Count and grows the list only when that place is missing. After reset the first
// add fills the blank entry (size stays 1) and the second extends the list to 2.
void JyoukenList::add(const LayOutJyouken& condition) {
    if (Count < 0) Count = 0;
    while (Jyouken.size() < qsizetype(Count) + 1) Jyouken.append(LayOutJyouken{});
    Jyouken[Count] = condition;
    ++Count;
}

QList<LayOutJyouken> JyoukenList::conditions() const {
    // Count can be changed apart from the list, so it is held to the list's size: a Count of 5
    // over 3 entries gives 3, a negative one gives none.
    return Jyouken.mid(0, std::clamp<qsizetype>(Count, 0, Jyouken.size()));
}

// In layout 1 the detail and footer check items stand among the others by position but are stored
// behind them by slot. Each one passed lowers the slot by one more: position 32 is slot 31,
// position 52 is slot 50 and position 78 is slot 76. A position outside the layout gives -1, which
// callers must test before indexing.
int slotOfPosition(int layout, int position) {
    if (position < 0) return -1;
    if (layout == 0) return position < kLayOut0Items ? position : -1;
    if (layout != 1) return -1;
    if (position <= 30) return position;
    if (position == kDetailCheckPosition) return kDetailCheckSlot;
    if (position <= 50) return position - 1;
    if (position == kFooterCheckPosition) return kFooterCheckSlot;
    if (position <= 78) return position - 2;
    return -1;
}

// The inverse of slotOfPosition; a change to the ranges of one must be made in the other too. Slot
// 49 goes back to position 50, slot 50 to 52.
int positionOfSlot(int layout, int slot) {
    if (slot < 0 || slot >= kLayOutSlots) return -1;
    if (layout == 0) return slot < kLayOut0Items ? slot : -1;
    if (layout != 1) return -1;
    if (slot <= 30) return slot;
    if (slot <= 49) return slot + 1;
    if (slot <= 76) return slot + 2;
    // Only the two check slots are left here, since every slot up to 76 has returned.
    return slot == kDetailCheckSlot ? kDetailCheckPosition : kFooterCheckPosition;
}

// Field numbers 18, 32 and 58 belong to no slot, so the distance grows by one after slots 17, 30
// and 55: slot 18 is field 19, slot 31 is field 33, slot 56 is field 59.
int16_t fieldNoOfSlot(int slot) {
    if (slot < 0 || slot >= kLayOutSlots) return kNoField;
    if (slot <= 17) return int16_t(slot);
    if (slot <= 30) return int16_t(slot + 1);
    if (slot <= 55) return int16_t(slot + 2);
    if (slot <= 76) return int16_t(slot + 3);
    return int16_t(slot + 3);  // 77 → 80, 78 → 81
}

int slotOfFieldNo(int16_t fieldNo) {
    // Searching through fieldNoOfSlot keeps the two directions in step without a second table; a
    // skipped number such as 18 ends at -1.
    for (int slot = 0; slot < kLayOutSlots; ++slot)
        if (fieldNoOfSlot(slot) == fieldNo) return slot;
    return -1;
}

SlotPart partOfSlot(int slot) {
    if (slot < 0 || slot >= kLayOutSlots) return SlotPart::None;
    if (slot <= 30) return SlotPart::Header;
    // The detail check slot lies behind the footer's slots, so it has to be named here or it would
    // count as footer.
    if (slot <= 49 || slot == kDetailCheckSlot) return SlotPart::Detail;
    return SlotPart::Footer;
}

// Check items are named here, slot 0 differently for each layout; the other names come from the
// catalogue by field number.
QString standardSlotName(int layout, int slot) {
    switch (slot) {
    case 0: return layout == 1 ? QStringLiteral("ヘッダー確認") : QStringLiteral("データ確認");
    case kDetailCheckSlot: return QStringLiteral("明細確認");
    case kFooterCheckSlot: return QStringLiteral("フッター確認");
    default: return Fnc_GetItemName(fieldNoOfSlot(slot));
    }
}

bool Fnc_SetStdLayOutItem(LayOutItem& item, int16_t number, const QString& name,
                          int16_t autoCalcAble, int16_t autoCalc, int16_t decimalAble,
                          int16_t numericItem) {
    // Starting from a fresh item puts the fields without a parameter, such as StartPos and Length,
    // back to their defaults.
    item = LayOutItem{};
    item.Use = -1;
    item.OrderNo = number;
    item.ItemName.set(name);
    item.FixedValue.set(QString());
    item.AutoCalcAble = autoCalcAble;
    item.AutoCalc = autoCalc;
    item.DecimalAble = decimalAble;
    item.NumericItem = numericItem;
    return true;
}

bool Fnc_SetStdDataLayOut(DataLayOut& layout, JyoukenList& list, int16_t mode) {
    const int layoutNo = mode == 1 ? 1 : 0;
    // Walking by position makes each OrderNo equal the item's position, not its slot: in layout 1
    // slot 31 gets 32. For layout 0 the slots past kLayOut0Items are not touched.
    for (int position = 0; position < slotCount(mode); ++position) {
        const int slot = slotOfPosition(layoutNo, position);
        const Capabilities c = standardCapabilities(slot);
        LayOutItem& item = layout.Item[size_t(slot)];
        Fnc_SetStdLayOutItem(item, int16_t(position), standardSlotName(layoutNo, slot),
                             c.autoCalcAble, 0, c.decimalAble, c.numericItem);
    }
    // These are the record marks that takeMarks later reads from the same three slots.
    if (layoutNo == 1) {
        layout.Item[0].FixedValue.set(QStringLiteral("HD"));
        layout.Item[kDetailCheckSlot].FixedValue.set(QStringLiteral("MD"));
        layout.Item[kFooterCheckSlot].FixedValue.set(QStringLiteral("FD"));
    }
    list.reset();
    return true;
}

// Turns the items' order numbers round into a table from order to position: an item at position 2
// with OrderNo 5 gives table[5] = 2. Of two items with the same number the later position stays,
// and a number no item has reads 0.
bool Fnc_SetLayOutItemTable(const DataLayOut& layout, LayOutItemTable& table, int16_t mode) {
    table.fill(0);
    const int layoutNo = mode == 1 ? 1 : 0;
    for (int position = 0; position < slotCount(mode); ++position) {
        const int16_t order = layout.Item[size_t(slotOfPosition(layoutNo, position))].OrderNo;
        // The order number becomes an index, so one out of range ends the build; the table is then
        // only partly filled.
        if (order < 0 || order >= kLayOutSlots) return false;
        table[size_t(order)] = int16_t(position);
    }
    return true;
}

bool Fnc_ConvertLayOutItem(const LayOutItem& oldItem, LayOutItem& newItem) {
    newItem.OrderNo = oldItem.OrderNo;
    newItem.Use = oldItem.Use;
    newItem.ItemName = oldItem.ItemName;
    newItem.FixedValue = oldItem.FixedValue;
    newItem.AutoCalcAble = oldItem.AutoCalcAble;
    newItem.AutoCalc = oldItem.AutoCalc;
    newItem.StartPos = oldItem.StartPos;
    newItem.Length = oldItem.Length;
    newItem.DecimalAble = oldItem.DecimalAble;
    newItem.Decimals = oldItem.Decimals;
    newItem.NumericItem = oldItem.NumericItem;
    newItem.ZeroSuppress = oldItem.ZeroSuppress;
    // The fields from here on are cleared, not copied, so whatever newItem held before does not
    // live on.
    newItem.ZeroIsNull = 0;
    newItem.AddData = 0;
    newItem.AddSpaceCount = 0;
    newItem.AddStartPos = 0;
    newItem.AddLength = 0;
    return true;
}

// One step of a running maximum: the caller passes each result in again, and 7 with an item of
// order 12 gives 12.
int32_t Fnc_MaxOrderNo(int32_t runningMax, const LayOutItem& item) {
    return std::max<int32_t>(runningMax, item.OrderNo);
}

bool Fnc_SetLayOutBuffToCommonBuff(const std::array<DataLayOut, 2>& layouts, int16_t itemIndex,
                                   int16_t dataIndex, LayOutItem& commonItemBuff) {
    if (dataIndex != 0 && dataIndex != 1) return false;
    const int slot = slotOfPosition(dataIndex, itemIndex);
    // A position without a slot leaves the buffer as it was and still returns true; false means
    // only a layout index other than 0 or 1.
    if (slot >= 0) commonItemBuff = layouts[size_t(dataIndex)].Item[size_t(slot)];
    return true;
}

bool Fnc_SetCommonBuffToLayOutBuff(std::array<DataLayOut, 2>& layouts, int16_t itemIndex,
                                   int16_t dataIndex, const LayOutItem& commonItemBuff) {
    if (dataIndex != 0 && dataIndex != 1) return false;
    const int slot = slotOfPosition(dataIndex, itemIndex);
    // The whole item is replaced, so the buffer should have been filled from the same position
    // first, or fields nobody edited are overwritten.
    if (slot >= 0) layouts[size_t(dataIndex)].Item[size_t(slot)] = commonItemBuff;
    return true;
}

void LayOutState::setStandard() {
    Fnc_SetStdDataLayOut(DataLayOut[0], JyoukenList[0], 0);
    Fnc_SetStdDataLayOut(DataLayOut[1], JyoukenList[1], 1);
}

void LayOutState::takeMarks(bool writeBack) {
    // The member DataLayOut hides the type of that name, hence the namespace in front.
    ostrane::DataLayOut& l1 = DataLayOut[1];
    HeaderMark = l1.Item[0].FixedValue.cut(1);
    MeisaiMark = l1.Item[kDetailCheckSlot].FixedValue.cut(1);
    FooterMark = l1.Item[kFooterCheckSlot].FixedValue.cut(1);
    // With writeBack the layout itself takes on the cut marks; the batch run passes false and
    // leaves the loaded values alone.
    if (writeBack) {
        l1.Item[0].FixedValue.set(HeaderMark);
        l1.Item[kDetailCheckSlot].FixedValue.set(MeisaiMark);
        l1.Item[kFooterCheckSlot].FixedValue.set(FooterMark);
    }
    FooterExists = l1.FooterExists;
}

bool LayOutState::buildItemTable() {
    // The table is a snapshot of the layout in use and must be built again after an OrderNo or the
    // choice of layout changes.
    return Fnc_SetLayOutItemTable(layOutInUse(), ItemTable, int16_t(layOutNo()));
}

}  // namespace ostrane
