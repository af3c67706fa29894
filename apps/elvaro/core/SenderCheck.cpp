/*
 * Checks the own-company items of a layout in two steps: senderGaps collects labels and
 * senderNotice words them for the user. Items with PrintFlag 0 are passed over, so a line switched
 * off raises no notice.
 */
#include "elvaro/core/SenderCheck.h"

#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/core/SPrintFiles.h"

namespace elvaro {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct OwnLine {
    int item;
    const char* label;  // as the own-company dialog names it
};
// The lines without which the customer cannot tell who sends the invoice.
constexpr OwnLine kSenderLines[] = {{5, "名称"}, {4, "住所"}, {3, "郵便番号"}, {6, "電話番号"}};
constexpr OwnLine kBankLines[] = {{8, "取引先銀行1"}, {9, "取引先銀行2"}, {10, "取引先銀行3"},
                                  {11, "取引先銀行4"}, {12, "取引先銀行5"}};
// Item held at index 0 of the default texts: item 8 reads index 5 and item 12 index 9.
constexpr int kFirstOwnItem = 3;

bool printed(const InvoiceLayout& layout, int item) { return layout.Items.value(item).PrintFlag != 0; }
QString textOf(const InvoiceLayout& layout, int item) { return storedText(layout.Texts.value(item)); }

}  // namespace

bool isSampleBankLine(int item, const QString& text) {
    if (item < 8 || item > 12) return false;
    const QString& sample = defaultOwnCompanyTexts()[size_t(item - kFirstOwnItem)];
    // Without the empty test, a bank line left blank would count as a sample wherever its default
    // is blank too.
    return !sample.isEmpty() && text == sample;
}

SenderGaps senderGaps(const InvoiceLayout& layout) {
    SenderGaps gaps;
    // Labels follow the table, not the item numbers: items 3 and 5 both blank give 名称, then 郵便番号.
    // A text of blanks alone counts as missing.
    for (const OwnLine& l : kSenderLines)
        if (printed(layout, l.item) && textOf(layout, l.item).trimmed().isEmpty())
            gaps.empty << QString::fromUtf8(l.label);
    for (const OwnLine& l : kBankLines)
        if (printed(layout, l.item) && isSampleBankLine(l.item, textOf(layout, l.item)))
            gaps.sampleBanks << QString::fromUtf8(l.label);
    return gaps;
}

QString senderNotice(const SenderGaps& gaps) {
    if (!gaps.any()) return QString();
    QStringList lines;
    if (!gaps.empty.isEmpty())
        lines << QStringLiteral("請求書に印刷する自社情報のうち、%1が設定されていません。")
                     .arg(gaps.empty.join(QStringLiteral("、")));
    if (!gaps.sampleBanks.isEmpty())
        lines << QStringLiteral("%1は初めの見本の文字のままのため、印刷しません。")
                     .arg(gaps.sampleBanks.join(QStringLiteral("、")));
    lines << QStringLiteral("ツール → レイアウト設定 → 自社情報設定 で設定してください。");
    // Both kinds of gap give three lines, with no CR LF after the last.
    return lines.join(kCrLf);
}

}  // namespace elvaro
