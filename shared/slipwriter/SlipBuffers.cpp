#include "slipwriter/SlipBuffers.h"

#include <QStringList>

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

bool Fnc_ClearDenpyouBuff() {
    for (DHeadRecord& h : DHeadBuff) h = Fnc_InitDHead();
    for (auto& line : DMeisaiBuff)
        for (DMeisaiRecord& m : line) m = Fnc_InitDMeisai();
    if (InputRegistSettings.Bytes[kOrderDatePreset] == 1)
        DHeadBuff[1].OrderDate = yyyymmdd(slipToday());
    TokuiRecNo = 0;
    TokuiBuff.Tokui = Fnc_InitTokui();
    TokuiBuff.Tokui2 = Fnc_InitTokui2();
    DenpyouEditFlag = false;
    return true;
}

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
    const int months = orderDate.year() * 12 + (orderDate.month() - 1) + offset;
    const int year = months >= 0 ? months / 12 : -1;
    const int month = months % 12 + 1;
    if (year < 1000 || year > 9999) return {};
    QString day;
    if (!Fnc_GetSeikyuDate(QString::asprintf("%04d/%02d/01", year, month), customer.BillingDay[size_t(set)], day))
        return {};
    const QStringList parts = day.split(u'/');
    plat::vb::Date d;
    if (parts.size() != 3 || !plat::vb::Date::fromParts(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), 0, 0, 0, d))
        return {};
    return yyyymmdd(d);
}

}  // namespace zd
