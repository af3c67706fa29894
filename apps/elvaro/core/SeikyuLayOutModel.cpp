#include "elvaro/core/SeikyuLayOutModel.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "elvaro/core/EditorTexts.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/core/LayoutItems.h"
#include "elvaro/core/OnPaper.h"
#include "elvaro/core/RecordBatch.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/vbrt.h"

#include <cmath>

namespace elvaro {

QString SeikyuLayOutModel::refusalMessage(int item, ItemField field, const PositionLimits& limits) {
    // A position is in cells of the grid in force; without a cell size along
    // an axis the paper's length in twips is all that bounds it.
    auto most = [](double cells) {
        return std::isfinite(cells) ? cellsText(cells) : QString::number(double(kLongestPaperTwips));
    };
    QString what;
    switch (field) {
    case ItemField::Size:
        what = QStringLiteral("サイズは0より大きく%1以下の数で入力してください。").arg(double(kMaxItemFontSize));
        break;
    case ItemField::X: what = QStringLiteral("X位置は文字単位で0～%1の数で入力してください。").arg(most(limits.maxX)); break;
    case ItemField::Y: what = QStringLiteral("Y位置は文字単位で0～%1の数で入力してください。").arg(most(limits.maxY)); break;
    default: return QString();
    }
    return QStringLiteral("「%1」の%2").arg(itemName(item), what);
}

SeikyuLayOutModel::SeikyuLayOutModel() {
    for (const LayoutItemInfo& i : layoutItems()) rows_.insert(i.item, ItemRow());
}

ItemRow& SeikyuLayOutModel::row(int item) { return rows_[item]; }

const ItemRow& SeikyuLayOutModel::row(int item) const {
    static const ItemRow none;
    const auto it = rows_.constFind(item);
    return it == rows_.cend() ? none : *it;
}

bool SeikyuLayOutModel::read(QString* message) {
    readable_ = false;
    storedItems_.clear();
    storedTexts_.clear();
    for (const LayoutItemInfo& i : layoutItems()) rows_[i.item] = ItemRow();
    bool cutItems = false, cutTexts = false;
    for (const LayoutItemInfo& i : layoutItems()) {
        SPrintFontRecord r;
        int32_t held = 0;
        if (!Fnc_ReadSPrint(itemRecordOf(i.item), r, &held)) {
            if (message) *message = kReadFailed;
            return false;
        }
        cutItems |= cutShort(held, SPrintFontRecord::kSize);
        // The numbers and switches, which this dialog writes as zero, do not
        // make a record one that changed (the standard layout has those of
        // base record 2 in every item).
        SPrintFontRecord asEdited = r;
        asEdited.Values.fill(0);
        asEdited.Bytes.fill(0);
        storedItems_.insert(i.item, zd::packed(asEdited));
        ItemRow& row = rows_[i.item];
        row.font = invoiceFontIndex(storedFontName(r));
        row.size = singleText(r.FontSize);
        row.x = singleText(r.X);
        row.y = singleText(r.Y);
        row.bold = r.Bold != 0;
        row.underline = r.Underline != 0;
        row.print = r.PrintFlag != 0;
        if (!i.hasText) continue;
        SPrintTextRecord t;
        if (!Fnc_ReadSPrint2(itemRecordOf(i.item), t, &held)) {
            if (message) *message = kReadFailed;
            return false;
        }
        cutTexts |= cutShort(held, SPrintTextRecord::kSize);
        storedTexts_.insert(i.item, zd::packed(t));
        row.text = storedText(t);
    }
    readable_ = true;
    if (message) {
        message->clear();
        if (cutItems) *message = layoutDamageMessage(plat::fs::fileName(zd::Paths.SPrint));
        else if (cutTexts) *message = layoutDamageMessage(plat::fs::fileName(zd::Paths.SPrint2));
    }
    return true;
}

void SeikyuLayOutModel::setDefaults() {
    for (const DefaultItem& d : defaultItems()) {
        ItemRow& row = rows_[d.item];
        row.font = d.font;
        row.size = singleText(d.size);
        row.x = singleText(d.x);
        row.y = singleText(d.y);
        row.bold = d.bold;
        row.underline = d.underline;
        row.print = d.print;
        if (layoutItem(d.item)->hasText) row.text = d.text;
    }
}

namespace {

// A field's number as the check takes it: 0 when it is not a number; false
// when it does not fit a Single.
bool singleOf(const QString& text, float& out) {
    double v = 0;
    if (!plat::vb::CDbl(text, v)) v = 0;
    return plat::vb::CSng(v, out) && std::isfinite(out);
}

}  // namespace

ItemRegistration SeikyuLayOutModel::write() {
    ItemRegistration result;
    if (!readable_) {
        result.message = kReadFailed;
        return result;
    }
    // The grid as the files hold it now: the base settings may have changed
    // since the dialog opened.
    PositionLimits limits;
    if (!readPositionLimits(limits)) {
        result.message = kReadFailed;
        return result;
    }
    struct Checked {
        int item;
        SPrintFontRecord record;
    };
    QList<Checked> checked;
    for (const LayoutItemInfo& i : layoutItems()) {
        const ItemRow& row = rows_[i.item];
        auto refuse = [&](ItemField field, const QString& what) {
            result.message = QStringLiteral("「%1」の%2").arg(itemName(i.item), what);
            result.item = i.item;
            result.field = field;
            return result;
        };
        auto refuseRange = [&](ItemField field) {
            refuse(field, QString());
            result.message = refusalMessage(i.item, field, limits);
            return result;
        };
        if (row.font < 0 || row.font >= invoiceFontNames().size())
            return refuse(ItemField::Font, QStringLiteral("フォント名を選択してください。"));
        SPrintFontRecord r;
        // A size no printer font has would print as a band over the page.
        if (!singleOf(row.size, r.FontSize) || !(r.FontSize > 0) || r.FontSize > kMaxItemFontSize)
            return refuseRange(ItemField::Size);
        // Past the limit the item starts off the paper and never prints.
        if (!singleOf(row.x, r.X) || r.X < 0 || double(r.X) > limits.maxX) return refuseRange(ItemField::X);
        if (!singleOf(row.y, r.Y) || r.Y < 0 || double(r.Y) > limits.maxY) return refuseRange(ItemField::Y);
        // A text the record cannot hold whole would be cut where nobody sees.
        if (i.hasText && plat::cp932::byteLength(row.text) > kTextLength)
            return refuse(ItemField::Text,
                          QStringLiteral("印刷文字列は%1バイトまでで入力してください。").arg(kTextLength));
        r.FontName = invoiceFontNames()[row.font];
        r.Bold = row.bold ? -1 : 0;
        r.Underline = row.underline ? -1 : 0;
        r.PrintFlag = row.print ? -1 : 0;
        checked.append({i.item, r});
    }

    RecordBatch batch;
    QMap<int, QByteArray> items = storedItems_, texts = storedTexts_;
    for (const Checked& c : checked) {
        const QByteArray bytes = zd::packed(c.record);
        if (bytes != storedItems_.value(c.item)) {
            batch.add(zd::kSlotSPrint, itemRecordOf(c.item), bytes);
            items[c.item] = bytes;
        }
        if (!layoutItem(c.item)->hasText) continue;
        const QByteArray text = zd::packed(SPrintTextRecord{rows_[c.item].text});
        if (text != storedTexts_.value(c.item)) {
            batch.add(zd::kSlotSPrint2, itemRecordOf(c.item), text);
            texts[c.item] = text;
        }
    }
    if (!batch.write()) {
        result.message = kRegisterFailed;
        return result;
    }
    storedItems_ = items;
    storedTexts_ = texts;
    result.written = true;
    result.message = kRegistered;
    return result;
}

}  // namespace elvaro
