// The read-slip buffer's store operation with its matching and import-mark
// check, the customer list of the import group and the not-imported count,
// and the notices of the data files.
#include "ostrane/core/ReadEngine.h"

#include "datastore/CutNullStr.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Tokui.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"

namespace ostrane {

using zd::Fnc_CutNullStr;

namespace {

// The product key searched and the line's code for GoodsItem 0-5.
struct GoodsMatch {
    // Handed to Fnc_SearchGoods as the key kind and also used as the index into goodsFound_, so a
    // new kind must stay below the five tables of that array.
    int16_t kind;
    bool lowerCode;
};
// False leaves m unset and means that products are not matched at all. GoodsItem 3, for example,
// gives {2, true}: key kind 2, searched with the line's GoodsCode2.
bool goodsMatchOf(uint8_t goodsItem, GoodsMatch& m) {
    switch (goodsItem) {
    case 0: m = {1, false}; return true;
    case 1: m = {1, true}; return true;
    case 2: m = {2, false}; return true;
    case 3: m = {2, true}; return true;
    case 4: m = {4, false}; return true;
    case 5: m = {4, true}; return true;
    default: return false;
    }
}

}  // namespace

// noteMissingAmounts keeps the text returned here with the slip, and stillTold later compares it
// with a fresh one. Both sides must be made by the same conversion, or an untouched field would
// look changed.
QString toldFieldValue(const ostrane::ReadTmpBuff& r, FieldRef f) {
    // Read only: the accessors hand out the field for writing as well.
    zd::DHeadRecord& h = const_cast<zd::DHeadRecord&>(r.Head);
    const int16_t i = f.index;
    switch (f.section) {
    case Section::RText01:
        // The accessor returns null for an index it has no text field for; the numbers and dates,
        // which it does not hand out, follow by index.
        if (const QString* t = zd::header1ColumnText(h, i)) return *t;
        if (i == 12) return QString::number(h.CorrectionWith);
        if (i == 13) return QString::number(h.CorrectionWithout);
        if (i == 14) return h.ActualDeliveryDate;
        return {};
    case Section::HText01:
        if (const QString* t = zd::headTextField(h, i)) return *t;
        if (i == 8) return h.OrderDate;
        if (i == 9) return h.DeliveryDate;
        return {};
    case Section::RText02:
        if (const QString* t = zd::footerColumnText(h, i)) return *t;
        switch (i) {
        case zd::kBoxTotalQuantity: return QString::number(h.TotalQuantity);
        case zd::kBoxCorrectedTotalQuantity: return h.CorrectedTotalQuantity;
        case zd::kBoxCostTotal: return QString::number(h.CostTotal);
        case zd::kBoxCorrectedCostTotal: return h.CorrectedCostTotal;
        case zd::kBoxSellingTotal: return QString::number(h.SellingTotal);
        case zd::kBoxCorrectedSellingTotal: return h.CorrectedSellingTotal;
        case kSlipKindBox: return QString::number(h.Status[2]);
        default: return {};
        }
    case Section::Txt_Torihikisaki: return i >= 0 && i < kPartnerCount ? h.PartnerName[size_t(i)] : QString();
    case Section::MText01: {
        // A cell index counts through the lines, kMeisaiColumns cells to each: the quotient is the
        // line and the remainder the column. Index kMeisaiColumns + kColCost is therefore the cost
        // amount of the second line.
        if (i < 0 || i >= zd::kMeisaiCells) return {};
        const zd::DMeisaiRecord& m = r.Meisai[size_t(i / zd::kMeisaiColumns)];
        switch (i % zd::kMeisaiColumns) {
        case zd::kColName: return m.Name;
        case zd::kColSpec: return m.Spec;
        case zd::kColGoodsCode1: return m.GoodsCode1;
        case zd::kColGoodsCode2: return m.GoodsCode2;
        case zd::kColColor: return m.Color;
        case zd::kColUnitsPerCase: return QString::number(m.UnitsPerCase);
        case zd::kColSize: return m.Size;
        case zd::kColCases: return QString::number(m.Cases);
        case zd::kColUnit: return m.Unit;
        case zd::kColCorrectedQuantity: return m.CorrectedQuantity;
        case zd::kColQuantity: return QString::number(m.Quantity);
        case zd::kColInquiry: return m.Inquiry;
        case zd::kColCategory: return m.Category;
        case zd::kColCostUnitPrice: return QString::number(m.CostUnitPrice);
        case zd::kColCorrectedCost: return m.CorrectedCostAmount;
        case zd::kColCost: return QString::number(m.CostAmount);
        case zd::kColSellingUnitPrice: return QString::number(m.SellingUnitPrice);
        case zd::kColCorrectedSelling: return m.CorrectedSellingAmount;
        case zd::kColSelling: return QString::number(m.SellingAmount);
        default: return {};
        }
    }
    }
    // Reached for a section that has no case above; its fields read as empty.
    return {};
}

QString slipNoText(const QString& slipNo) {
    const QString no = Fnc_CutNullStr(slipNo, 1);
    return no.isEmpty() ? QString() : QStringLiteral("（伝票番号 %1）").arg(no);
}

ReadEngine::ReadEngine(LayOutState& s) : state(s), screen(s), reader(s) {
    // The callback keeps the address of this engine, which the deleted copy operations keep from
    // being shared by a second one. It passes no line, so noteValue takes the reader's current
    // record line.
    screen.onReadValue = [this](const ReadValueNote& n) { noteValue(n); };
}

// ---------------------------------------------------------------- customer list and counts

bool ReadEngine::Fnc_SetBuff_CustomerGroup(bool showMessage) {
    // Emptied before anything can fail, so that no customer of a group set earlier can be matched
    // after a return of False.
    Group = GroupCustomers();
    const uint8_t item = state.ReadSetting.CustomerItem;
    if (item != 0 && item != 1) return true;
    QList<QString> keys, names;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    // The search key is the group number padded with zeros to three digits: group 7 is searched as
    // "007".
    const QString key = QStringLiteral("%1").arg(int(state.ReadSetting.GroupNo), 3, 10, QLatin1Char('0'));
    if (!zd::Fnc_SearchTokui(3, 0, 1, key, keys, names, records, count, position, 0)) return false;
    if (count <= 0) {
        if (showMessage && hooks.message) hooks.message(kMsgGroupEmpty);
        return false;
    }
    // Bounded by the list as well as by the count, since the two come back from the search
    // separately.
    for (int32_t i = 0; i < count && i < records.size(); ++i) {
        zd::TokuiRecord t;
        if (!zd::Fnc_ReadTokui(records[i], t)) return false;
        Group.GroupTokuiRecNo.append(records[i]);
        Group.GroupTokuiNo.append(Fnc_CutNullStr(t.TokuiNo, 1));
        // Cut in the same way as the slip's CompanyStoreCode in matchCustomer, which compares the
        // two for exact equality.
        Group.GroupTokuiCode.append(Fnc_CutNullStr(item == 0 ? t.StoreCode : t.DataImportCode, 1));
    }
    // Set only once every customer was read. After a failed read the lists may be partly filled,
    // but the count is still 0 and matchCustomer goes by the count.
    Group.GroupTokuiCount = int32_t(Group.GroupTokuiRecNo.size());
    return true;
}

bool ReadEngine::Fnc_DispImportGroupName(QString& name) {
    zd::GroupRecord g;
    name.clear();
    if (!zd::Fnc_ReadGroup(state.ReadSetting.GroupNo, g)) return false;
    name = Fnc_CutNullStr(g.GroupName, 1);
    return true;
}

int32_t ReadEngine::Fnc_DispNotTrikomiCount() {
    const int32_t n = ReadCount - TorikomiZumiCount;
    if (hooks.notImported) hooks.notImported(n);
    return n;
}

// ---------------------------------------------------------------- store

bool ReadEngine::matchCustomer(ostrane::ReadTmpBuff& slip) {
    const uint8_t item = state.ReadSetting.CustomerItem;
    // A link the slip already has is kept, so storing a shown slip back does not search for its
    // customer again.
    if (slip.TokuiRecNo != 0 || (item != 0 && item != 1)) return true;
    const QString code = Fnc_CutNullStr(slip.Head.CompanyStoreCode, 1);
    for (int32_t k = 0; k < Group.GroupTokuiCount; ++k)
        if (Group.GroupTokuiCode[k] == code) {
            // The first customer in list order wins where several share a code. A slip without a
            // match keeps TokuiRecNo 0, and that is no failure.
            slip.TokuiRecNo = Group.GroupTokuiRecNo[k];
            slip.TokuiNo = Group.GroupTokuiNo[k];
            return true;
        }
    return true;
}

// False means that a search or a read failed. A line without a code and a code without a product
// both return True with no link set; searched tells the two apart.
bool ReadEngine::matchGoods(ostrane::ReadTmpBuff& slip, int line, bool& searched) {
    searched = false;
    const zd::DMeisaiRecord& m = std::as_const(slip.Meisai)[size_t(line)];
    // The link in the slip's own array takes precedence over a search and is written into the
    // line's record, so that both places name the same product.
    if (slip.GoodsRecNo[size_t(line)] != 0) {
        slip.Meisai.line(size_t(line)).GoodsRecNo = slip.GoodsRecNo[size_t(line)];
        return true;
    }
    GoodsMatch how;
    if (!goodsMatchOf(state.ReadSetting.GoodsItem, how)) return true;
    const QString code = Fnc_CutNullStr(how.lowerCode ? m.GoodsCode2 : m.GoodsCode1, 1);
    if (code.isEmpty()) return true;
    searched = true;
    // One table for each key kind, because the same code can stand for different products under
    // different kinds.
    QHash<QString, FoundGoods>& found = goodsFound_[size_t(how.kind)];
    const QString& key = code;
    if (keepGoodsFound_) {
        if (const auto it = found.constFind(key); it != found.constEnd()) {
            // An entry with record number 0 is a code searched before without result: the line
            // stays unlinked and no new search is made.
            if (it->recNo != 0) {
                slip.GoodsRecNo[size_t(line)] = it->recNo;
                slip.Meisai.line(size_t(line)).GoodsRecNo = it->recNo;
                slip.GoodsNo[size_t(line)] = it->goodsNo;
            }
            return true;
        }
    }
    QList<QString> keys, names, specs;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    if (!zd::Fnc_SearchGoods(how.kind, 1, 0, code, keys, names, specs, records, count, position)) return false;
    if (count < 1 || records.isEmpty()) {
        if (keepGoodsFound_) found.insert(key, FoundGoods());
        return true;
    }
    zd::GoodsRecord g;
    // A failed read returns before anything is remembered or linked, so the next line with this
    // code searches again.
    if (!zd::Fnc_ReadGoods(records[0], g)) return false;
    slip.GoodsRecNo[size_t(line)] = records[0];
    slip.Meisai.line(size_t(line)).GoodsRecNo = records[0];
    slip.GoodsNo[size_t(line)] = Fnc_CutNullStr(g.GoodsNo, 1);
    if (keepGoodsFound_) found.insert(key, {records[0], slip.GoodsNo[size_t(line)]});
    return true;
}

bool ReadEngine::Fnc_SetDispDataToReadTmpBuff(int32_t dataNo, int32_t meisaiCount) {
    if (dataNo < 0 || dataNo >= ReadTmpBuff.size()) return false;
    ostrane::ReadTmpBuff& slip = ReadTmpBuff[dataNo];
    // The working slip as it stands: the handlers keep it as the fields show it.
    const zd::DHeadRecord& w = zd::DHeadBuff[1];
    // The header is copied whole, then the customer link, own slip number, billing date and line
    // record numbers are emptied. The customer link is kept in slip.TokuiRecNo instead, which this
    // copy does not touch.
    slip.Head = w;
    slip.Head.TokuiRecNo = 0;
    slip.Head.OwnSlipNo = 0;
    slip.Head.OwnSlipNoText.clear();
    slip.Head.BillingDate.clear();
    slip.Head.MeisaiRecNo.fill(0);
    slip.Head.Work = 0;
    // The lines up to the last the working slip holds, in room made once.
    size_t held = zd::kSlipLines;
    while (held > 0 && slip.GoodsRecNo[held - 1] == 0 && ReadSlipLines::isEmpty(zd::DMeisaiBuff[held - 1][1])) --held;
    slip.Meisai.clear();
    for (size_t l = 0; l < held; ++l) slip.Meisai.append(zd::DMeisaiBuff[l][1]).GoodsRecNo = slip.GoodsRecNo[l];
    // Taken from the working header, as Work in the slip's copy has just been set to 0.
    slip.ReadFileNo = w.Work;
    if (meisaiCount != -1) slip.MeisaiCount = meisaiCount;
    bool ok = matchCustomer(slip);
    for (int l = 0; l < zd::kSlipLines; ++l) {
        bool searched = false;
        // matchGoods stands on the left of && so that it runs for every line even after an earlier
        // one failed; the failure still reaches the result.
        ok = matchGoods(slip, l, searched) && ok;
    }
    const LayOutFileHeader& s = state.ReadSetting;
    if (s.GetMarkOnOff == 1 && MarkPosPending != -1) {
        slip.MarkPos = MarkPosPending;
        // The mark is compared as code page 932 bytes because LastHeaderRecord holds the raw bytes
        // of the record.
        const QByteArray mark = plat::cp932::encode(s.Mark.cut(1));
        if (!mark.isEmpty()) {
            // Positions past the header record are no place for the mark.
            if (MarkRoomPending < mark.size()) slip.MarkPos = -1;
            // StateGetMark counts bytes from 1. A mark of 2 bytes at position 5 needs a record of
            // at least 5 + 2 - 1 = 6 bytes and is compared from offset 4. The test for
            // GetMarkState 0 keeps a slip stored twice from being counted twice.
            const int64_t at = s.StateGetMark;
            if (at >= 1 && at + mark.size() - 1 <= LastHeaderRecord.size() &&
                LastHeaderRecord.mid(qsizetype(at - 1), mark.size()) == mark && slip.GetMarkState == 0) {
                slip.GetMarkState = -1;
                ++TorikomiZumiCount;
            }
        }
    }
    // The pending position belongs to one header record. Without this reset, the next store, such
    // as one of a slip shown on the screen, would take it over as its own.
    MarkPosPending = -1;
    MarkRoomPending = 0;
    return ok;
}

// ---------------------------------------------------------------- notices

void ReadEngine::noteMissingAmounts(const QString& path, ostrane::ReadTmpBuff& slip) {
    const zd::CalcSwitches& w = screen.calc().settings.switches;
    // Keeps the field together with the value it holds now; once the clerk changes that value,
    // stillTold no longer counts the field.
    const auto told = [&](FieldRef f) { slip.Told.append({f, toldFieldValue(slip, f)}); };
    bool priced = false, cost = false, selling = false, anyCost = false, anySelling = false;
    int64_t quantity = 0;
    for (int32_t d = 0; d < slip.MeisaiCount && d < zd::kSlipLines; ++d) {
        const zd::DMeisaiRecord& m = slip.Meisai[size_t(d)];
        priced = priced || (m.Quantity != 0 && (m.CostUnitPrice != 0 || m.SellingUnitPrice != 0));
        quantity += m.Quantity;
        const int16_t first = int16_t(d * zd::kMeisaiColumns);
        // An amount counts as missing only where the layout does not compute it and both quantity
        // and unit price are there: quantity 5 at unit price 100 with amount 0 is told, quantity 0
        // is not.
        const bool noCost = !w.cost && m.Quantity != 0 && m.CostUnitPrice != 0 && m.CostAmount == 0;
        const bool noSelling = !w.selling && m.Quantity != 0 && m.SellingUnitPrice != 0 && m.SellingAmount == 0;
        if (noCost) told({Section::MText01, int16_t(first + zd::kColCost)});
        if (noSelling) told({Section::MText01, int16_t(first + zd::kColSelling)});
        cost = cost || noCost;
        selling = selling || noSelling;
        // A missing line amount counts here like one that was read, so a total of 0 above it is
        // told as well, even if no line holds an amount.
        anyCost = anyCost || noCost || m.CostAmount != 0;
        anySelling = anySelling || noSelling || m.SellingAmount != 0;
    }
    // Only a slip with priced quantities has amounts to miss (the lines above
    // tell nothing without one).
    if (!priced) return;
    QStringList names;
    if (cost) names << QStringLiteral("原価金額");
    if (selling) names << QStringLiteral("売価金額");
    // off says that the layout does not compute this total, empty that it is 0 although the lines
    // call for one. Only both together are told.
    const auto total = [&](bool off, bool empty, int16_t box, const char16_t* name) {
        if (!off || !empty) return;
        told({Section::RText02, box});
        names << QString::fromUtf16(name);
    };
    total(!w.totalQuantity, slip.Head.TotalQuantity == 0 && quantity != 0, zd::kBoxTotalQuantity, u"合計数量");
    total(!w.costTotal, slip.Head.CostTotal == 0 && anyCost, zd::kBoxCostTotal, u"原価金額合計");
    total(!w.sellingTotal, slip.Head.SellingTotal == 0 && anySelling, zd::kBoxSellingTotal, u"売価金額合計");
    // One notice names all the missing amounts of the slip. builtSlip takes the slip number from
    // the working slip, which must therefore still hold this slip.
    if (!names.isEmpty()) notices_.missingAmounts(path, noteLineFile_, builtSlip(), names);
}

void ReadEngine::noteValue(const ReadValueNote& n, int64_t line) {
    if (!mapping_ && line == 0) return;  // a layout's fixed value is no read value
    // A text cut to its field still prints as the form would cut it, and a
    // character read otherwise as it reads.
    if (n.problem != ReadProblem::TextCut && !characterProblem(n.problem)) slip_.noted = true;
    // The field is listed for every problem, also for those that leave slip_.noted unset.
    slip_.values.append(n.field);
    notices_.value(notePath_, line > 0 ? line : reader.RecordLine, noteLineFile_, n);
}

void ReadEngine::noteSplit(const QString& reason, int64_t line) {
    notices_.split(notePath_, line > 0 ? line : reader.RecordLine, noteLineFile_, reason);
    // A record met while no slip is being built is counted in splitPending_, which beginSlipNotes
    // hands to the next slip.
    if (inSlip_) ++slip_.split;
    else ++splitPending_;
}

// Called with the reader still on the record that begins the slip, as its line becomes the one the
// notices name the slip by.
void ReadEngine::beginSlipNotes() {
    slip_.noted = false;
    slip_.firstLine = reader.RecordLine;
    slip_.values.clear();
    // Records before the first header, or of no slip, are told with the next slip.
    slip_.split = splitPending_;
    // Cleared once handed over, or the slip after this one would be told for the same records.
    splitPending_ = 0;
}

bool ReadEngine::stillTold(int32_t i) const {
    if (i < 0 || i >= ReadTmpBuff.size()) return false;
    const ostrane::ReadTmpBuff& slip = ReadTmpBuff[i];
    // A record not split as the layout expects is no field the clerk puts right.
    if (slip.RecordsTold > 0) return true;
    // One field still holding its told value is enough; a slip is settled only when all of them
    // were changed.
    for (const ToldValue& t : slip.Told)
        if (toldFieldValue(slip, t.field) == t.held) return true;
    return false;
}

// mayBeTold is asked before stillTold, so that an element is fetched from the store only where
// something may have been told.
int32_t ReadEngine::toldSlipCount() const {
    int32_t n = 0;
    // Only a slip that was told is looked at.
    for (int32_t i = 0; i < ReadCount && i < ReadTmpBuff.size(); ++i)
        if (ReadTmpBuff.mayBeTold(i) && stillTold(i)) ++n;
    return n;
}

bool ReadEngine::toldRecords() const {
    for (int32_t i = 0; i < ReadCount && i < ReadTmpBuff.size(); ++i)
        if (ReadTmpBuff.mayBeTold(i) && ReadTmpBuff[i].RecordsTold > 0) return true;
    return false;
}

NoticeSlip ReadEngine::builtSlip() const { return {slip_.firstLine, zd::DHeadBuff[1].SlipNo}; }

// Both lists are taken before the notices are cleared and stay in FileNotices and FileNotes even
// when no hook is set. In the joined text the notes come before the problems.
void ReadEngine::tellNotices(bool printed) {
    FileNotices = notices_.problems(printed);
    FileNotes = notices_.notes();
    notices_.clear();
    const QStringList all = FileNotes + FileNotices;
    if (!all.isEmpty() && hooks.notice) hooks.notice(all.join(QStringLiteral("\r\n")));
}

void ReadEngine::progress(const QString& text) {
    if (hooks.progress) hooks.progress(text);
}

void ReadEngine::letEventsRun() {
    if (hooks.letEventsRun) hooks.letEventsRun();
}

bool ReadEngine::Fnc_IsStop() {
    if (!StopRequest) return false;
    // Without a hook to ask, a stop request counts as confirmed.
    const bool yes = hooks.askYesNo ? hooks.askYesNo(kMsgStopReading) : true;
    // No withdraws the request, so reading goes on until the stop button is pressed again. After
    // Yes it stays set, and a further call would ask once more.
    if (!yes) StopRequest = false;
    return yes;
}

}  // namespace ostrane
