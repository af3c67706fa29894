// What a reading run takes over from its own earlier slips instead of
// handling it again: a new slip's start (cleared, its fixed values handled)
// and the blank fixed values of a detail line. Both are the same for every
// slip of a run; the handlers and the slip calculation behind them are the
// costly part of a reading. PlainPath goes through the handlers every time.
#include "ostrane/core/ReadEngine.h"

#include "datastore/DHead.h"
#include "slipwriter/SlipBuffers.h"

#include <cstring>

namespace ostrane {

namespace {

// A footer text no number ever shows: what the calculation writes over it
// is a total it worked out.
const QString kUnwritten = QString(QChar(1));

constexpr std::array<int16_t, 6> kTotalBoxes = {zd::kBoxTotalQuantity,     zd::kBoxCorrectedTotalQuantity,
                                                zd::kBoxCostTotal,         zd::kBoxCorrectedCostTotal,
                                                zd::kBoxSellingTotal,      zd::kBoxCorrectedSellingTotal};

// The totals of the working slip's header, kept while they are worked out
// again and put back when one cannot be.
struct HeadTotals {
    int32_t quantity = 0;
    int64_t cost = 0, selling = 0;
    QString correctedQuantity, correctedCost, correctedSelling;
    std::array<QString, 6> shown;

    void take(const zd::DHeadRecord& h, const MainScreen& s) {
        quantity = h.TotalQuantity;
        cost = h.CostTotal;
        selling = h.SellingTotal;
        correctedQuantity = h.CorrectedTotalQuantity;
        correctedCost = h.CorrectedCostTotal;
        correctedSelling = h.CorrectedSellingTotal;
        for (size_t k = 0; k < kTotalBoxes.size(); ++k) shown[k] = s.RText02[size_t(kTotalBoxes[k])];
    }
    void put(zd::DHeadRecord& h, MainScreen& s) const {
        h.TotalQuantity = quantity;
        h.CostTotal = cost;
        h.SellingTotal = selling;
        h.CorrectedTotalQuantity = correctedQuantity;
        h.CorrectedCostTotal = correctedCost;
        h.CorrectedSellingTotal = correctedSelling;
        for (size_t k = 0; k < kTotalBoxes.size(); ++k) s.RText02[size_t(kTotalBoxes[k])] = shown[k];
    }
};

}  // namespace

void ReadEngine::ScreenFields::take(const MainScreen& s) {
    rtext01 = s.RText01;
    htext01 = s.HText01;
    rtext02 = s.RText02;
    mtext01 = s.MText01;
    partners = s.Txt_Torihikisaki;
}

namespace {

// The same characters in the same place: the very same text (also for the
// empty and the literal texts, which share no data block).
bool sameText(const QString& a, const QString& b) { return a.size() == b.size() && a.constData() == b.constData(); }

// The same bytes are the very same texts and numbers; other bytes may still
// be an equal line.
bool sameLine(const zd::DMeisaiRecord& a, const zd::DMeisaiRecord& b) {
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(a)) == 0 || a == b;
}

// Most fields still hold the very texts of the last start.
template <size_t N>
void putTexts(std::array<QString, N>& to, const std::array<QString, N>& from) {
    for (size_t i = 0; i < N; ++i)
        if (!sameText(to[i], from[i])) to[i] = from[i];
}

}  // namespace

void ReadEngine::ScreenFields::put(MainScreen& s) const {
    putTexts(s.RText01, rtext01);
    putTexts(s.HText01, htext01);
    putTexts(s.RText02, rtext02);
    putTexts(s.MText01, mtext01);
    putTexts(s.Txt_Torihikisaki, partners);
}

void ReadEngine::forgetShortcuts() {
    slipStarts_.clear();
    lastColumns_ = LastColumns();
    lineDefault_ = LineDefault();
    blankLineDefaults_ = true;
    const DataLayOut& l = state.layOutInUse();
    for (int c = 1; c < zd::kMeisaiColumns; ++c)
        if (!l.Item[size_t(30 + c)].FixedValue.cut(3).isEmpty()) blankLineDefaults_ = false;
}

void ReadEngine::defaultLine(int32_t lineNo) {
    if (PlainPath || !blankLineDefaults_ || lineNo < 1 || lineNo > zd::kSlipLines || screen.calc().busy()) {
        screen.Fnc_SetDefDataDispMeisai(lineNo);
        return;
    }
    const size_t base = size_t(lineNo - 1) * zd::kMeisaiColumns;
    zd::DMeisaiRecord& line = zd::DMeisaiBuff[size_t(lineNo - 1)][1];
    LineDefault& d = lineDefault_;
    if (!d.taken) {
        // Taken on a first line whose slip has no other line yet: blank
        // values make every figure of the line zero or blank on the way, so
        // each total the handlers work out is that of the lines as they end,
        // and no sum of them can leave its range.
        d.taken = true;
        bool fresh = lineNo == 1 && line == zd::Fnc_InitDMeisai();
        for (int l = 1; fresh && l < zd::kSlipLines; ++l) fresh = zd::DMeisaiBuff[size_t(l)][1] == line;
        for (size_t c = 0; c < d.before.size(); ++c) d.before[c] = screen.MText01[base + c];
        d.beforeLine = line;
        std::array<QString, 6> shown;
        for (size_t k = 0; k < kTotalBoxes.size(); ++k) {
            QString& box = screen.RText02[size_t(kTotalBoxes[k])];
            shown[k] = box;
            box = kUnwritten;
        }
        screen.Fnc_SetDefDataDispMeisai(lineNo);
        for (size_t k = 0; k < kTotalBoxes.size(); ++k) {
            QString& box = screen.RText02[size_t(kTotalBoxes[k])];
            if (box == kUnwritten) box = shown[k];
            else d.totals.append(kTotalBoxes[k]);
        }
        for (size_t c = 0; c < d.after.size(); ++c) d.after[c] = screen.MText01[base + c];
        d.afterLine = line;
        d.lineKept = d.afterLine == d.beforeLine;
        d.usable = fresh;
        return;
    }
    bool same = d.usable && sameLine(line, d.beforeLine);
    for (size_t c = 0; same && c < d.before.size(); ++c) {
        const QString& cell = screen.MText01[base + c];
        same = sameText(cell, d.before[c]) || cell == d.before[c];
    }
    if (!same) {
        screen.Fnc_SetDefDataDispMeisai(lineNo);
        return;
    }
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    // A total that cannot be worked out writes nothing: with one total there
    // is nothing to put back.
    HeadTotals kept;
    if (d.totals.size() > 1) kept.take(h, screen);
    for (const int16_t box : d.totals)
        if (!screen.calc().recomputeTotal(box)) {
            // A sum out of range: the handlers stop where it fails.
            if (d.totals.size() > 1) kept.put(h, screen);
            screen.Fnc_SetDefDataDispMeisai(lineNo);
            return;
        }
    for (size_t c = 0; c < d.after.size(); ++c)
        if (!sameText(d.after[c], d.before[c])) screen.MText01[base + c] = d.after[c];
    if (!d.lineKept) line = d.afterLine;
    ++ShortcutsTaken.lineDefaults;
}

}  // namespace ostrane
