/*
 * Holds the one set of slip buffers, empties it between slips, and works out a customer's billing
 * date. The loaded settings decide whether a clear presets an order date, and that date comes from
 * the slip clock, so both have to be in place before the buffers are cleared. The billing rule
 * picks a closing set and a month, leaves the day to Fnc_GetSeikyuDate and turns its text back
 * into stored form. The last three functions map box indexes to texts inside the caller's header,
 * so their pointers live no longer than that header.
 */
#include "slipwriter/SlipBuffers.h"

#include <QStringList>

#include <cstring>

namespace zd {

std::array<DHeadRecord, 2> DHeadBuff;
std::array<std::array<DMeisaiRecord, 2>, kSlipLines> DMeisaiBuff;
TokuiBuffer TokuiBuff;
int32_t TokuiRecNo = 0;
int32_t DenpyouRecNo = 0;
bool DenpyouEditFlag = false;
KanriRecord InputRegistSettings;

namespace {

constexpr int kOrderDatePreset = 56;

// A function-local static exists from its first use, even when that use comes from another file's
// static initialisation. While it holds no function, slipToday reads the system date.
std::function<plat::vb::Date()>& clock() {
    static std::function<plat::vb::Date()> c;
    return c;
}

QString yyyymmdd(const plat::vb::Date& d) {
    return QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day());
}

}  // namespace

bool loadInputRegistSettings() {
    if (Fnc_ReadKanri(24, InputRegistSettings, false)) return true;
    InputRegistSettings = Fnc_InitKanri();
    return false;
}

void setSlipClock(std::function<plat::vb::Date()> today) { clock() = std::move(today); }

plat::vb::Date slipToday() { return clock() ? clock()() : plat::vb::Date::today(); }

namespace {

// A record set to its empty form; one already empty is left as it is (a
// reading run clears the buffers for every slip, most of them still empty).
template <typename R>
void clearRecord(R& r, const R& empty) {
    // The same bytes are the very same texts and numbers; other bytes may
    // still be an equal record.
    if (std::memcmp(static_cast<const void*>(&r), static_cast<const void*>(&empty), sizeof(R)) == 0) return;
    if (!(r == empty)) r = empty;
}

}  // namespace

bool Fnc_ClearDenpyouBuff() {
    static const DHeadRecord emptyHead = Fnc_InitDHead();
    static const DMeisaiRecord emptyLine = Fnc_InitDMeisai();
    static const TokuiRecord emptyTokui = Fnc_InitTokui();
    static const Tokui2Record emptyTokui2 = Fnc_InitTokui2();
    for (DHeadRecord& h : DHeadBuff) clearRecord(h, emptyHead);
    for (auto& line : DMeisaiBuff)
        for (DMeisaiRecord& m : line) clearRecord(m, emptyLine);
    // This has to follow the clearing of the headers, which would wipe the date again. Only the
    // edit copy gets it; the stored copy stays empty.
    if (InputRegistSettings.Bytes[kOrderDatePreset] == 1)
        DHeadBuff[1].OrderDate = yyyymmdd(slipToday());
    TokuiRecNo = 0;
    clearRecord(TokuiBuff.Tokui, emptyTokui);
    clearRecord(TokuiBuff.Tokui2, emptyTokui2);
    DenpyouEditFlag = false;
    return true;
}

// Only the year and month positions are read, so the day in the text plays no part. For 2023/02
// and day 0 the walk tries 31, 30 and 29 and ends at 28, giving 2023/2/28.
bool Fnc_GetSeikyuDate(const QString& StrPara_Date, int16_t IntPara_SeikyuDay,
                       QString& StrPara_SeikyuDate) {
    bool yearOk = false, monthOk = false;
    const int y = StrPara_Date.mid(0, 4).toInt(&yearOk);
    const int m = StrPara_Date.mid(5, 2).toInt(&monthOk);
    if (!yearOk || !monthOk) return false;
    // A day past the month's end falls back to its last day; 28 is valid in
    // every month, so the walk is short.
    for (int d = IntPara_SeikyuDay == 0 ? 31 : IntPara_SeikyuDay; d >= 1; --d) {
        plat::vb::Date date;
        if (plat::vb::Date::fromParts(y, m, d, 0, 0, 0, date)) {
            StrPara_SeikyuDate = QStringLiteral("%1/%2/%3").arg(y).arg(m).arg(d);
            return true;
        }
    }
    return false;
}

// With closing days 10 and 20, days 11 to 20 use the second set and the other days the first; with
// 20 and 5, days from 20 on use the first set and earlier ones the second. A second closing day of
// 0 leaves the first set alone in use.
QString billingDateOf(const plat::vb::Date& orderDate, const Tokui2Record& customer) {
    const int n = orderDate.day();
    const int k1 = customer.ClosingDay[0], k2 = customer.ClosingDay[1];
    int set = 0;
    if (k2 == 0)
        set = 0;
    else if (k1 > k2)
        set = n >= k1 ? 0 : 1;
    else
        set = n > k2 || n <= k1 ? 0 : 1;
    int closing = customer.ClosingDay[size_t(set)];
    if (set == 0 && closing == 0) closing = 31;  // month end
    int offset = customer.BillingMonth[size_t(set)];
    // Orders after the closing day are billed a month later; a month-end
    // closing never adds the month.
    if (closing != 31 && n > closing) ++offset;
    // Counting months from year 0 carries over the year end by itself: December 2024 plus one is
    // 24300, which divides into year 2025 and month 1.
    const int months = orderDate.year() * 12 + (orderDate.month() - 1) + offset;
    const int year = months >= 0 ? months / 12 : -1;
    const int month = months % 12 + 1;
    // Four digits keep the month at the position where Fnc_GetSeikyuDate reads it. A negative
    // count arrives here as year -1 and is turned away too.
    if (year < 1000 || year > 9999) return {};
    QString day;
    if (!Fnc_GetSeikyuDate(QString::asprintf("%04d/%02d/01", year, month), customer.BillingDay[size_t(set)], day))
        return {};
    // The text has no leading zeros, so it is split at the slashes rather than by position:
    // 2025/1/31 becomes 20250131.
    const QStringList parts = day.split(u'/');
    plat::vb::Date d;
    if (parts.size() != 3 || !plat::vb::Date::fromParts(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), 0, 0, 0, d))
        return {};
    return yyyymmdd(d);
}

QString* headTextField(DHeadRecord& h, int16_t index) {
    switch (index) {
    case 1: return &h.CompanyName;
    case 2: return &h.StoreName;
    case 3: return &h.CompanyStoreCode;
    case 4: return &h.ClassCode;
    case 5: return &h.SlipCategory;
    case 6: return &h.SlipNo;
    case 7: return &h.SupplierCode;
    case 10: return &h.Shipment;
    default: return nullptr;
    }
}

// Indexes 12 to 14 belong to no column and give null; 16 is the second text of column E.
QString* header1ColumnText(DHeadRecord& h, int16_t index) {
    if (index < 0) return nullptr;
    if (index < 3) return &h.ColumnA[size_t(index)];
    if (index < 6) return &h.ColumnB[size_t(index - 3)];
    if (index < 9) return &h.ColumnC[size_t(index - 6)];
    if (index < 12) return &h.ColumnD[size_t(index - 9)];
    if (index >= 15 && index < 18) return &h.ColumnE[size_t(index - 15)];
    return nullptr;
}

QString* footerColumnText(DHeadRecord& h, int16_t index) {
    if (index < 0) return nullptr;
    if (index < 2) return &h.ColumnF[size_t(index)];
    if (index < 5) return &h.ColumnG[size_t(index - 2)];
    if (index < 7) return &h.ColumnH[size_t(index - 5)];
    if (index < 10) return &h.ColumnI[size_t(index - 7)];
    if (index < 13) return &h.ColumnJ[size_t(index - 10)];
    if (index < 16) return &h.ColumnK[size_t(index - 13)];
    if (index < 21) return &h.ColumnL[size_t(index - 16)];
    return nullptr;
}

}  // namespace zd
