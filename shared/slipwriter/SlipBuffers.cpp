#include "slipwriter/SlipBuffers.h"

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

}  // namespace zd
