/*
 * Holds the fixed tables of the invoice's groups, items and font names and answers lookups on
 * them. Each table is a function-local static, built on the first call and not changed afterwards,
 * so references and pointers into it stay good while the program runs. Lookups by item number go
 * through a linear search that yields a list position, and captions, names and neighbours are
 * derived from that position or from the group's first number. Several results rest on the order
 * of the rows, so a new row must go in at its place by number.
 */
#include "elvaro/core/LayoutItems.h"

namespace elvaro {

// The position in this array is the group number, item / 50, which itemCaption uses as its index;
// groups must not be reordered. Both item bounds are inclusive.
const std::array<LayoutGroup, kGroupCount>& layoutGroups() {
    static const std::array<LayoutGroup, kGroupCount> groups = {{
        {QStringLiteral("自社情報欄"), 0, 17, 6135},
        {QStringLiteral("得意先住所欄"), 50, 53, 1785},
        {QStringLiteral("請求額欄"), 100, 108, 3405},
        {QStringLiteral("明細欄"), 150, 173, 8055},
        {QStringLiteral("頁計欄"), 200, 201, 1230},
    }};
    return groups;
}

const QList<LayoutItemInfo>& layoutItems() {
    static const QList<LayoutItemInfo> items = [] {
        struct Row {
            int item;
            const char* label;
            bool text;
        };
        // A label that begins with a full-width space belongs to the nearest row above without
        // one; itemName searches upwards for that heading.
        static const Row rows[] = {
            {0, "請求書文字", true},    {1, "日付", true},           {2, "頁番号", true},
            {3, "郵便番号", false},     {4, "住所", false},          {5, "名称", false},
            {6, "電話番号", false},     {7, "FAX番号", false},       {8, "取引銀行1", false},
            {9, "取引銀行2", false},    {10, "取引銀行3", false},    {11, "取引銀行4", false},
            {12, "取引銀行5", false},   {13, "メッセージ1", false},  {14, "メッセージ2", false},
            {15, "メッセージ3", false}, {16, "メッセージ4", false},  {17, "[2枚目以降]", false},
            {50, "郵便番号", true},     {51, "住所1", false},        {52, "住所2", false},
            {53, "名称", true},
            {100, "前回請求額", true},  {101, "御入金額", true},     {102, "繰越金額", true},
            {103, "今回金額", true},    {104, "　データ", false},    {105, "消費税額", true},
            {106, "　データ", false},   {107, "今回御請求額", true}, {108, "　データ", false},
            {150, "日付", true},        {151, "　データ", true},     {152, "伝票番号", true},
            {153, "　データ", false},   {154, "品名・規格", true},   {155, "　品名データ", false},
            {156, "　規格データ", false}, {157, "商品コード", true}, {158, "　商品コード1", false},
            {159, "　商品コード2", false}, {160, "色/入数", true},   {161, "　色", false},
            {162, "　入数", false},     {163, "サイズ/ケース", true}, {164, "　サイズ", false},
            {165, "　ケース", false},   {166, "単位", true},         {167, "　データ", false},
            {168, "数量", true},        {169, "　データ", false},    {170, "単価", true},
            {171, "　データ", false},   {172, "金額", true},         {173, "　データ", false},
            {200, "頁合計", true},      {201, "　データ", false},
        };
        QList<LayoutItemInfo> list;
        // The integer division gives the group: 17 / 50 is 0, 108 / 50 is 2, 201 / 50 is 4.
        for (const Row& r : rows)
            list.append({r.item, r.item / 50, QString::fromUtf8(r.label), r.text});
        return list;
    }();
    return items;
}

namespace {

// Gives the position in the list, not the number: item 50 sits at 18, behind items 0 to 17.
int indexOf(int item) {
    const QList<LayoutItemInfo>& items = layoutItems();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].item == item) return int(i);
    return -1;
}

}  // namespace

const LayoutItemInfo* layoutItem(int item) {
    const int i = indexOf(item);
    return i < 0 ? nullptr : &layoutItems()[i];
}

// Four of the ranges run one past the group's last item, so layoutItem gives nullptr for 54, 109,
// 174 and 202; a caller must not dereference it unchecked.
QList<int> printedItemNumbers() {
    QList<int> n;
    for (int i = 0; i <= 17; ++i) n.append(i);
    for (int i = 50; i <= 54; ++i) n.append(i);
    for (int i = 100; i <= 109; ++i) n.append(i);
    for (int i = 150; i <= 174; ++i) n.append(i);
    for (int i = 200; i <= 202; ++i) n.append(i);
    return n;
}

QChar accessLetter(int indexInGroup) {
    int n = indexInGroup;
    // Index 16 is Q, 17 becomes T and 23 becomes Z. The largest group has 24 items and so uses up
    // the letters; a 25th would get a character beyond Z.
    if (n >= 'R' - 'A') n += 2;
    return QChar(char16_t(u'A' + n));
}

QString itemCaption(int item) {
    const LayoutItemInfo* info = layoutItem(item);
    if (!info) return QString();
    const int n = item - layoutGroups()[size_t(info->group)].firstItem;
    return info->label + QStringLiteral("(&") + accessLetter(n) + QStringLiteral("):");
}

// Item 156 walks back past 155 to the heading 154 and yields "品名・規格 規格データ"; mid(1) drops the
// full-width space. An unknown item gives an empty string.
QString itemName(int item) {
    const QList<LayoutItemInfo>& items = layoutItems();
    const int at = indexOf(item);
    if (at < 0) return QString();
    const QChar sub = u'　';
    QString name = items[at].label;
    if (!name.startsWith(sub)) return name;
    // The search needs no group check, because the first row of each group is a heading.
    for (int k = at - 1; k >= 0; --k)
        if (!items[k].label.startsWith(sub)) return items[k].label + QLatin1Char(' ') + name.mid(1);
    return name.mid(1);
}

int neighbourItem(int item, int step) {
    const LayoutItemInfo* info = layoutItem(item);
    if (!info || (step != -1 && step != 1)) return -1;
    // Numbers run without gaps inside a group, so adding the step is enough; 17 + 1 finds no item
    // and ends at -1.
    const LayoutItemInfo* next = layoutItem(item + step);
    return next && next->group == info->group ? next->item : -1;
}

int neighbourTextItem(int item, int step) {
    const LayoutItemInfo* info = layoutItem(item);
    if (!info || (step != -1 && step != 1)) return -1;
    const QList<LayoutItemInfo>& items = layoutItems();
    // Walks list positions, passing rows without a text field: down from 154 it skips 155 and 156
    // and returns 157. The check on step above matters here, since a step of 0 would never
    // advance.
    for (int i = indexOf(item) + step; i >= 0 && i < items.size(); i += step) {
        if (items[i].group != info->group) return -1;
        if (items[i].hasText) return items[i].item;
    }
    return -1;
}

// DefaultItem::font is an index into this list, so changing the order changes the fonts of the
// standard layout.
const QStringList& invoiceFontNames() {
    static const QStringList names = {QStringLiteral("ｺﾞｼｯｸ"), QStringLiteral("ＭＳ ゴシック"),
                                      QStringLiteral("明朝"), QStringLiteral("ＭＳ 明朝")};
    return names;
}

int invoiceFontIndex(const QString& name) { return int(invoiceFontNames().indexOf(name)); }

}  // namespace elvaro
