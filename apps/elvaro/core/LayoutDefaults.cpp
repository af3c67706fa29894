/*
 * Holds the standard invoice layout as tables and writes it into the two layout files when the
 * first of them is empty. Fnc_SeikyuLayoutFileInit decides by the length of SPRINT.KMB alone,
 * locks both files, tests the length again and lets writeAll store the ruled lines, base records,
 * items and own-company texts. A failure part-way empties SPRINT.KMB again, so that the next start
 * repeats the whole job. The same tables are offered to other code, such as the ruled-line
 * editor's return to the standard.
 */
#include "elvaro/core/LayoutDefaults.h"

#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/Mdl_Lock.h"
#include "elvaro/core/LayoutItems.h"
#include "platform/files.h"

namespace elvaro {

namespace {

// Positions in invoiceFontNames(), so a change in the order of that list changes the fonts of the
// standard layout.
constexpr int G = 1;  // "ＭＳ ゴシック"
constexpr int M = 3;  // "ＭＳ 明朝"
constexpr bool on = true, off = false;

}  // namespace

// Item numbers have gaps (0-17, 50-53, 100-108, 150-173, 200-201), so an item must be found by its
// number and not by its place in the list. The list is built once and lives as long as the
// program, which keeps references and pointers into it valid.
const QList<DefaultItem>& defaultItems() {
    static const QList<DefaultItem> items = {
        {0, M, 18, on, off, on, 60, 1, QStringLiteral("ご請求書")},
        {1, G, 11, off, off, on, 80, 3, QStringLiteral("YYYY 年 MM 月 DD 日")},
        {2, M, 11, off, on, on, 91, 1, QStringLiteral("頁№ @@@")},
        {3, G, 11, off, off, on, 75, 5, {}},
        {4, G, 11, off, off, on, 75, 6, {}},
        {5, G, 11, off, off, on, 75, 7, {}},
        {6, G, 11, off, off, on, 83, 8, {}},
        {7, G, 11, off, off, on, 83, 9, {}},
        {8, G, 11, off, off, on, 61, 13, {}},
        {9, G, 11, off, off, on, 61, 14, {}},
        {10, G, 11, off, off, off, 0, 0, {}},
        {11, G, 11, off, off, off, 0, 0, {}},
        {12, G, 11, off, off, off, 0, 0, {}},
        {13, M, 11, off, off, on, 9, 13, {}},
        {14, M, 11, off, off, on, 9, 14, {}},
        {15, G, 11, off, off, off, 0, 0, {}},
        {16, G, 11, off, off, off, 0, 0, {}},
        {17, M, 11, off, off, on, 9, 18.5f, {}},
        {50, M, 11, off, off, on, 10, 4, QStringLiteral("〒")},
        {51, M, 11, off, off, on, 10, 6, {}},
        {52, M, 11, off, off, on, 10, 7, {}},
        {53, M, 11, on, on, on, 10, 9, QStringLiteral(" 様")},
        {100, G, 11, off, off, on, 10, 16.75f, QStringLiteral("前回請求額")},
        {101, G, 11, off, off, on, 23, 16.75f, QStringLiteral("御入金額")},
        {102, G, 11, off, off, on, 35, 16.75f, QStringLiteral("繰越金額")},
        {103, G, 11, off, off, on, 47, 16.75f, QStringLiteral("今回金額")},
        {104, M, 11, off, off, on, 45, 18.5f, {}},
        {105, G, 11, off, off, on, 58, 16.75f, QStringLiteral("消費税額")},
        {106, M, 11, off, off, on, 57, 18.5f, {}},
        {107, G, 11, off, off, on, 81, 16.75f, QStringLiteral("今 回 御 請 求 額")},
        {108, M, 14, on, off, on, 85, 18.5f, {}},
        {150, G, 10, off, off, on, 10, 21.425f, QStringLiteral("日 付")},
        {151, M, 10, off, off, on, 10, 22.625f, QStringLiteral("MM/DD")},
        {152, G, 10, off, off, on, 17, 21.425f, QStringLiteral("伝票番号")},
        {153, M, 10, off, off, on, 16, 22.625f, {}},
        {154, G, 10, off, off, on, 27, 21.425f, QStringLiteral("品名・規格")},
        {155, M, 10, off, off, on, 27, 22.625f, {}},
        {156, M, 10, off, off, on, 27, 23.625f, {}},
        {157, G, 10, off, off, off, 51, 21.425f, QStringLiteral("商品コード")},
        {158, M, 10, off, off, off, 0, 0, {}},
        {159, M, 10, off, off, off, 0, 0, {}},
        {160, G, 10, off, off, on, 51, 21.425f, QStringLiteral("色/入数")},
        {161, M, 10, off, off, on, 51, 22.625f, {}},
        {162, M, 10, off, off, on, 51, 23.625f, {}},
        {163, G, 10, off, off, on, 59, 21.425f, QStringLiteral("ｻｲｽﾞ/ｹｰｽ")},
        {164, M, 10, off, off, on, 60, 22.625f, {}},
        {165, M, 10, off, off, on, 60, 23.625f, {}},
        {166, G, 10, off, off, on, 67, 21.425f, QStringLiteral("単位")},
        {167, M, 10, off, off, on, 67.5f, 23.625f, {}},
        {168, G, 10, off, off, on, 73, 21.425f, QStringLiteral("数 量")},
        {169, M, 10, off, off, on, 72, 23.625f, {}},
        {170, G, 10, off, off, on, 82, 21.425f, QStringLiteral("単  価")},
        {171, M, 10, off, off, on, 80, 23.625f, {}},
        {172, G, 10, off, off, on, 93, 21.425f, QStringLiteral("金  額")},
        {173, M, 10, off, off, on, 90, 23.625f, {}},
        {200, G, 11, off, off, on, 73, 60.75f, QStringLiteral("頁計 (御買上額)")},
        {201, M, 10, off, off, on, 90, 60.75f, {}},
    };
    return items;
}

// Returns a pointer into the static list, which the caller must not delete, or null for a number
// without an entry, such as 18.
const DefaultItem* defaultItem(int item) {
    for (const DefaultItem& d : defaultItems())
        if (d.item == item) return &d;
    return nullptr;
}

// The switches are stored as -1 and 0, the numbers of True and False in Visual Basic. Values and
// Bytes are not set here; writeAll fills them from the column base record.
SPrintFontRecord defaultItemRecord(const DefaultItem& d) {
    SPrintFontRecord r;
    r.FontName = invoiceFontNames()[d.font];
    r.FontSize = d.size;
    r.Bold = d.bold ? -1 : 0;
    r.X = d.x;
    r.Y = d.y;
    r.Underline = d.underline ? -1 : 0;
    r.PrintFlag = d.print ? -1 : 0;
    return r;
}

// The grid of details runs from Y 23.5 to 61.5, a height of 38: 19 detail lines of two rows, the
// counts in defaultRowBase. The last nine entries are boxes two rows high and four apart, so their
// top and bottom edges give the 18 dividing lines from 25.5 to 59.5. Changing either count means
// changing these entries too.
const QList<RuledLine>& defaultRuledLines() {
    // All three bytes are equal, so the colour is the same grey whether read as RGB or as BGR.
    constexpr int32_t grey = 0xCCCCCC;
    static const QList<RuledLine> lines = {
        {9, 68.5f, 17.5f, 19, 1, 0, 2, grey},
        {9, 68.5f, 17.5f, 21, 5, 0, 0, 0},
        {9, 68.5f, 19, 19, 1, 0, 0, 0},
        {21.5f, 32.5f, 17.5f, 21, 1, 0, 0, 0},
        {44.5f, 56.5f, 17.5f, 21, 1, 0, 0, 0},
        {80, 100.5f, 17.5f, 19, 1, 0, 2, grey},
        {80, 100.5f, 17.5f, 21, 5, 0, 0, 0},
        {80, 100.5f, 19, 19, 1, 0, 0, 0},
        {9, 100.5f, 22, 23.5f, 1, 0, 2, grey},
        {9, 100.5f, 22, 22, 5, 0, 0, 0},
        {9, 9, 22, 61.5f, 5, 0, 0, 0},
        {9, 85.5f, 61.5f, 61.5f, 5, 0, 0, 0},
        {9, 100.5f, 22, 61.5f, 5, 0, 0, 0},
        {71.5f, 100.5f, 61.5f, 63, 5, 0, 0, 0},
        {89.5f, 89.5f, 61.5f, 63, 1, 0, 0, 0},
        {15.5f, 26.5f, 22, 61.5f, 1, 0, 0, 0},
        {50.5f, 58.5f, 22, 61.5f, 1, 0, 0, 0},
        {66.5f, 71.5f, 22, 61.5f, 1, 0, 0, 0},
        {79.5f, 89.5f, 22, 61.5f, 1, 0, 0, 0},
        {9, 100.5f, 23.5f, 23.5f, 3, 0, 0, 0},
        {9, 100.5f, 25.5f, 27.5f, 1, 0, 0, 0},
        {9, 100.5f, 29.5f, 31.5f, 1, 0, 0, 0},
        {9, 100.5f, 33.5f, 35.5f, 1, 0, 0, 0},
        {9, 100.5f, 37.5f, 39.5f, 1, 0, 0, 0},
        {9, 100.5f, 41.5f, 43.5f, 1, 0, 0, 0},
        {9, 100.5f, 45.5f, 47.5f, 1, 0, 0, 0},
        {9, 100.5f, 49.5f, 51.5f, 1, 0, 0, 0},
        {9, 100.5f, 53.5f, 55.5f, 1, 0, 0, 0},
        {9, 100.5f, 57.5f, 59.5f, 1, 0, 0, 0},
    };
    return lines;
}

// LayoutBaseModel::defaults repeats these numbers as texts for the dialog; the two must be changed
// together.
SPrintFontRecord defaultRowBase() {
    SPrintFontRecord r;
    r.FontName = invoiceFontNames()[G];
    r.FontSize = 12;
    r.Values = {240, 480, 0, 2, 19, 0, 0, 0, 0, 0};  // fixed height, top, left, rows a line, lines a page
    return r;
}

SPrintFontRecord defaultColumnBase() {
    SPrintFontRecord r;
    r.FontName = invoiceFontNames()[G];
    r.FontSize = 11;
    // Numbers 1-4 mean nothing in record 2; they are those of record 1.
    r.Values = {110, 480, 0, 2, 19, 0, 0, 0, 0, 0};
    // Byte 0 is 0 for a fixed width, the 110 above; the six ones after it switch on the thousands
    // separators.
    r.Bytes = {0, 1, 1, 1, 1, 1, 1, 0, 0, 0};
    return r;
}

// The order is that of the records: text i goes to record kRecOwnCompanyFirst + i, the same
// numbering JisyaInfoModel uses for its fields. Empty entries keep the later texts in place and
// are written as well.
const std::array<QString, 15>& defaultOwnCompanyTexts() {
    static const std::array<QString, 15> texts = {
        QString(), QString(), QString(), QString(), QString(),
        QStringLiteral("取引先銀行　銀行名　口座種類　口座番号"),
        QStringLiteral("　　　　　　銀行名　口座種類　口座番号"),
        QString(), QString(), QString(),
        QStringLiteral("毎度ありがとうございます｡"),
        QStringLiteral("下記の通り御請求申し上げます｡"),
        QString(), QString(),
        QStringLiteral("*********************    請求金額は1頁目に表示しています。          "
                       "*********************"),
    };
    return texts;
}

namespace {

// Writes of the default, made while both files are locked whole.
bool writeAll() {
    // One counter is passed to every write below, so they share it instead of each starting
    // afresh.
    zd::RetryCounter retry;
    auto font = [&](int32_t n, const SPrintFontRecord& r) {
        return zd::writeRecord(zd::kSlotSPrint, n, r, retry);
    };
    auto text = [&](int32_t n, const QString& t) {
        return zd::writeRecord(zd::kSlotSPrint2, n, SPrintTextRecord{t}, retry);
    };
    // Goes through the same conversion as the editor's registration, so the standard lines are
    // laid out in the records as edited ones are.
    const KeisenTable lines = keisenTableOf(defaultRuledLines());
    for (int i = 0; i < kKeisenRecords; ++i)
        if (!zd::writeRecord(zd::kSlotSPrint, kRecKeisenFirst + i, lines[size_t(i)], retry)) return false;
    if (!font(kRecRowBase, defaultRowBase()) || !font(kRecColumnBase, defaultColumnBase())) return false;
    // One record serves every item, each setting only its own fields: the
    // numbers and switches of an item record are those of base record 2.
    const SPrintFontRecord base = defaultColumnBase();
    for (const DefaultItem& d : defaultItems()) {
        // Each item is written to the same record number in both files: font and position in
        // SPRINT, its text in SPRINT2, an empty one included.
        SPrintFontRecord r = defaultItemRecord(d);
        r.Values = base.Values;
        r.Bytes = base.Bytes;
        if (!font(itemRecordOf(d.item), r) || !text(itemRecordOf(d.item), d.text)) return false;
    }
    const std::array<QString, 15>& own = defaultOwnCompanyTexts();
    for (int i = 0; i < 15; ++i)
        if (!text(kRecOwnCompanyFirst + i, own[size_t(i)])) return false;
    return true;
}

// Shared by a refused lock and a failed write, since the user's remedy is the same: start again.
const QString& writeFailure() {
    static const QString text = QStringLiteral("請求書レイアウトの標準値を書き込めませんでした。\r\n"
                                               "Elvaroを終了して、もう一度起動してください。");
    return text;
}

}  // namespace

// Returns true both when the default was written and when a layout was already there; the contents
// of an existing file are not examined. Both files must have been opened before, as a slot of 0 is
// reported as a failure. failure is set only when the result is false and may be null.
bool Fnc_SeikyuLayoutFileInit(QString* failure) {
    const int16_t f = zd::FileSlot[zd::kSlotSPrint];
    const int16_t f2 = zd::FileSlot[zd::kSlotSPrint2];
    int64_t bytes = 0;
    if (f == 0 || f2 == 0 || plat::files::length(f, bytes) != 0) {
        if (failure) *failure = QStringLiteral("請求書レイアウトのファイル「SPRINT.KMB」が開けません。\r\n"
                                               "Elvaroを終了して、もう一度起動してください。");
        return false;
    }
    // The usual case ends here without taking a lock.
    if (bytes != 0) return true;
    // Both files are locked whole for the default, so that a record held
    // elsewhere stops it before the first write: half a layout would pass
    // for a finished one at the next start.
    int16_t err = 0;
    if (!zd::Fnc_FileLock(f, 0, err)) {
        if (failure) *failure = writeFailure();
        return false;
    }
    // If the second lock is refused, nothing has been written, and the first is still released
    // below.
    bool ok = zd::Fnc_FileLock(f2, 0, err);
    if (ok) {
        // Measured again under the lock, because another station may have written the default
        // since the first look. A length above 0 now skips the writing and counts as success.
        ok = plat::files::length(f, bytes) == 0;
        if (ok && bytes == 0 && !writeAll()) {
            // Back to length 0, the only sign the next start goes by. SPRINT2 can keep what was
            // written, since a new attempt writes those records again.
            plat::files::setLength(f, 0);
            ok = false;
        }
        zd::Fnc_FileUnLock(f2, 0, err);
    }
    // Released only after SPRINT has been cut back, so that no other station finds a partly
    // written file and takes it for complete.
    zd::Fnc_FileUnLock(f, 0, err);
    if (!ok && failure) *failure = writeFailure();
    return ok;
}

}  // namespace elvaro
