/*
 * Supplies the customer list for the general lookup window: its captions, its input limits and the
 * search that fills it. lookUpCustomer opens it and returns the record number chosen.
 * TokuisakiHelpMode is shared state that callers set beforehand; 1 turns the company-name search
 * into a list of distinct names.
 */
#include "ledgerui/SFrm_TokuisakiHELP.h"

#include "datastore/KeySearchLedgers.h"
#include "platform/vbrt.h"

namespace zd {

int16_t TokuisakiHelpMode = 0;
int16_t TokuisakiHelpKind = 0;

}  // namespace zd

namespace ledgerui {

namespace {

const LookupLayout kLayout{QStringLiteral("得意先一覧"), 6645, 3405, false, {60, 120, 1575, 300},
                           {1740, 120, 4155, 315}, {6000, 120, 615, 315}, {60, 540, 6555, 2400}, 0};

}  // namespace

SFrm_TokuisakiHELP::SFrm_TokuisakiHELP(QWidget* owner) : LedgerLookup(kLayout, owner) {
    setObjectName("SFrm_TokuisakiHELP");
}

QStringList SFrm_TokuisakiHELP::kindCaptions() const {
    // The position is the kind passed to searchLimit and search: 0 number, 1 company name, 2 shop
    // name.
    return {QStringLiteral("得意先№"),
            zd::TokuisakiHelpMode == 1 ? QStringLiteral("社名リスト") : QStringLiteral("社名"), QStringLiteral("店名")};
}

plat::ui::TextLimit SFrm_TokuisakiHELP::searchLimit(int kind) const {
    using plat::ui::TextLimit;
    // The number's 8 bytes, the names' 20.
    const QString name = kind == 0 ? QStringLiteral("得意先№") : kind == 1 ? QStringLiteral("社名") : QStringLiteral("店名");
    return kind == 0 ? TextLimit{TextLimit::Code, name, 8, {}} : TextLimit{TextLimit::Text, name, 20, {}};
}

bool SFrm_TokuisakiHELP::search(int kind, const QString& text, QList<Line>& lines, int& keyWidth) const {
    using plat::vb::Trim;
    const bool listOnce = zd::TokuisakiHelpMode == 1 && kind == 1;
    QList<QString> keys, display;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    if (!zd::Fnc_SearchTokui(int16_t(kind), kHitLimit, 2, text, keys, display, recs, count, position, 0))
        return false;
    // Two more than the input limits of 8 and 20.
    keyWidth = kind == 0 ? 10 : 22;
    // The company-name list starts from the empty name, so empty names are never listed.
    QString last;
    for (int i = 0; i < count && i < keys.size(); ++i) {
        const QString key = Trim(keys[i]);
        if (!listOnce) {
            lines.append({key + u'\t' + Trim(display.value(i)), recs.value(i)});
        } else if (key != last) {
            // Compares with the previous name alone, so equal names must arrive next to each
            // other: A, A, B gives A and B, A with its first record.
            last = key;
            lines.append({key, recs.value(i)});
        }
    }
    // Finding nothing returns false, just as a failed search does.
    return count > 0;
}

int32_t lookUpCustomer(QWidget* owner) { return showLookup<SFrm_TokuisakiHELP>(owner); }

}  // namespace ledgerui
