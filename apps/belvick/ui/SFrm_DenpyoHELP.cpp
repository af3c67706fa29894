/*
 * Gives the lookup dialog its slip side: the captions of the four key kinds, the limit on the
 * search text and the search itself. The position of a caption in kindCaptions is the kind number
 * that searchLimit and search test, so the order there must change together with both. search
 * brings the typed text into the stored form, lets Fnc_SearchDHead fill parallel lists and joins
 * them into one line per slip with its record number.
 */
#include "belvick/ui/SFrm_DenpyoHELP.h"

#include "datastore/CutNullStr.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/Mdl_Date.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"

namespace belvick {

int16_t DenpyoHelpKind = 0;

namespace {

const ledgerui::LookupLayout kLayout{QStringLiteral("伝票一覧"), 6645, 3405, false, {60, 120, 1575, 300},
                                     {1740, 120, 4155, 315}, {6000, 120, 615, 315}, {60, 540, 6555, 2400}, 0};

constexpr int kOwnSlipNoColumn = 8;
constexpr int kCompanyColumns = 22;

// A typed or stored date as "yyyy/mm/dd"; empty when it is no date.
QString dateText(const QString& text) {
    QString shown;
    zd::Fnc_CreateDateTime(text.trimmed(), shown, zd::kDateKindDate, zd::slipToday());
    return shown;
}

// The company name in its columns of the fixed-pitch list (a double-byte
// character takes two).
QString companyColumn(const QString& name) {
    const int bytes = plat::cp932::byteLength(name);
    // Ten double-byte characters take 20 bytes and get 2 spaces. A name of 22 bytes or more is not
    // cut; it gets one space, so it still stands clear of the store name.
    return bytes >= kCompanyColumns ? name + u' ' : name + QString(kCompanyColumns - bytes, u' ');
}

}  // namespace

SFrm_DenpyoHELP::SFrm_DenpyoHELP(QWidget* owner) : LedgerLookup(kLayout, owner) { setObjectName("SFrm_DenpyoHELP"); }

QStringList SFrm_DenpyoHELP::kindCaptions() const {
    return {QStringLiteral("自社伝票№"), QStringLiteral("相手先伝票№"), QStringLiteral("発注日"),
            QStringLiteral("納品日")};
}

plat::ui::TextLimit SFrm_DenpyoHELP::searchLimit(int kind) const {
    using plat::ui::TextLimit;
    // The own slip number's 8 digits, the partner's 11 bytes, a date.
    const QString name = kindCaptions().value(kind);
    if (kind == 2 || kind == 3) return {TextLimit::Date, name, 10, {}};
    return {TextLimit::Code, name, kind == 0 ? 8 : 11, {}};
}

bool SFrm_DenpyoHELP::search(int kind, const QString& text, QList<Line>& lines, int& keyWidth) const {
    const bool dates = kind == 2 || kind == 3;
    // A date is searched as stored; one that is no date as typed.
    QString key = text;
    // 2026/03/12 becomes 20260312, the form in which slips hold their dates.
    if (dates && !dateText(key).isEmpty()) key = dateText(key).remove(u'/');
    QList<QString> keys, names, stores, slipNos, orders, deliveries, actuals;
    QList<int64_t> numbers;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    if (!zd::Fnc_SearchDHead(int16_t(kind), kHitLimit, 2, key, keys, numbers, names, stores, slipNos, orders,
                             deliveries, actuals, records, count, position, 1))
        return false;
    // Two columns more than the longest key of the kind: 8, 11 and 10 characters.
    keyWidth = kind == 0 ? 10 : kind == 1 ? 13 : 12;
    for (int i = 0; i < count && i < keys.size(); ++i) {
        QString first = zd::Fnc_CutNullStr(keys[i], 1);
        // 123 is shown with five spaces before it; a longer key keeps its last 8 characters.
        if (kind == 0)
            first = first.size() > kOwnSlipNoColumn ? first.right(kOwnSlipNoColumn)
                                                    : first.rightJustified(kOwnSlipNoColumn);
        else if (dates)
            first = dateText(first);
        lines.append({first + u'\t' + companyColumn(zd::Fnc_CutNullStr(names.value(i), 1)) +
                          zd::Fnc_CutNullStr(stores.value(i), 1),
                      records.value(i)});
    }
    // A search that ran but found nothing also returns false.
    return count > 0;
}

}  // namespace belvick
