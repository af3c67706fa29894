// The invoice's layout items: 57 that the item editor and the default keep,
// in five groups (tabs), each known by its number n (record n + 50 of
// SPRINT.KMB and of SPRINT2.KMB), and the four font names they print in.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace elvaro {

constexpr int kGroupCount = 5;
constexpr int kMaintainedItems = 57;

struct LayoutGroup {
    QString caption;   // the tab's caption
    int firstItem;     // 50 x group
    int lastItem;
    int frameHeight;   // twips
};
const std::array<LayoutGroup, kGroupCount>& layoutGroups();

struct LayoutItemInfo {
    int item;
    int group;
    QString label;     // as shown, before the access key is added
    bool hasText;      // the item has a printed text field in the editor
};

// The 57 items in group order and item order.
const QList<LayoutItemInfo>& layoutItems();
// The item of that number; nullptr for a number that is no maintained item.
const LayoutItemInfo* layoutItem(int item);
// The 61 items the print run reads: the 57 and 54, 109, 174 and 202, which
// nothing writes and which read as empty (not printed).
QList<int> printedItemNumbers();

// The access letter of the n-th item of a group (from 0): A to Q, then T to
// Z, leaving R and S to the buttons "標準に戻す(&R)" and
// "レイアウトイメージ(&S)".
QChar accessLetter(int indexInGroup);
// The item's label with its access key: "請求書文字(&A):".
QString itemCaption(int item);
// The item as a message names it: its label; a row under a heading (a label
// that begins with a full-width space) after the heading, "今回金額 データ".
QString itemName(int item);

// The item step rows up (-1) or down (+1) in the same group; -1 at either end
// of the group or for an unknown item.
int neighbourItem(int item, int step);
// The same among the items of the group that have a text field.
int neighbourTextItem(int item, int step);

// "ｺﾞｼｯｸ", "ＭＳ ゴシック", "明朝", "ＭＳ 明朝", in the order the lists offer them.
const QStringList& invoiceFontNames();
// The list entry of a stored name (exactly equal after the cut and trim of
// the caller); -1 for any other name.
int invoiceFontIndex(const QString& name);

}  // namespace elvaro
