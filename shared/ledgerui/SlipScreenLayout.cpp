/*
 * Lays out the slip screen from constant tables and tells its fields what they may hold. The build
 * functions turn table rows into labels and into calls of the window's add callback, so the text
 * boxes are made by the window and not here. declareFields, declareDetailCell and setTips work on
 * boxes that already exist and so must run after the building; the first and last find them by the
 * index the tables give. What differs between windows comes in with a SlipScreenVariant.
 */
#include "ledgerui/SlipScreenLayout.h"

#include "platform/ui/vb.h"
#include "slipwriter/SlipCalc.h"

#include <array>
#include <cmath>
#include <utility>

namespace ledgerui::slipscreen {

using namespace plat::ui;

// A row's position is the field's index, which headField and kHeadLimits rely on. Each x is labelX
// + labelWidth (60 + 600 = 660), and each length is one more than the bytes in kHeadLimits (9 for
// 8), so these values change together.
const HeadField kHead[kHeadCount] = {
    {u"得意先", 60, 600, 660, 0, 9, u"得意先№を入力します。"},
    {u"社名", 2700, 480, 3180, 0, 21, u"社名を入力します。"},
    {u"店名", 5340, 480, 5820, 0, 21, u"店名を入力します。"},
    {u"社・店コード", 7980, 1140, 9120, 0, 13, u"社・店コードを入力します。"},
    {u"分類コード", 60, 960, 1020, 1, 5, u"分類コードを入力します。"},
    {u"伝票区分", 1740, 780, 2520, 1, 3, u"伝票区分を入力します。"},
    {u"伝票番号", 3060, 780, 3840, 1, 12, u"伝票番号を入力します。"},
    {u"取引先コード", 5190, 1140, 6330, 1, 7, u"取引先コードを入力します。"},
    {u"発注日", 7230, 600, 7830, 1, 11, u"発注日を入力します。(西暦)"},
    {u"納品日", 9090, 600, 9690, 1, 11, u"納品日を入力します。(西暦)"},
    {u"便", 10950, 300, 11250, 1, 4, u"便を入力します。"},
};

// The stacks cover the indexes 0 to 11 and 15 to 17. The gap from 12 to 14 belongs to the
// correction fields, which buildHeader1 places itself.
const Stack kHeader1Stacks[5] = {
    {u"A", 0, 3, 60, 5, u"A欄を入力します。"},    {u"B", 3, 3, 690, 5, u"B欄を入力します。"},
    {u"C", 6, 3, 1320, 5, u"C欄を入力します。"},  {u"D", 9, 3, 1950, 31, u"D欄を入力します。"},
    {u"E", 15, 3, 8970, 18, u"E欄を入力します。"},
};
// The stacks fill the indexes 0 to 20 without a gap, and kFooterBoxes goes on from 21. Each length
// is one more than the field's bytes in kFooterBytes.
const Stack kFooterStacks[7] = {
    {u"F", 0, 2, 60, 18, u"F欄を入力します。"},   {u"G", 2, 3, 1920, 18, u"G欄を入力します。"},
    {u"H", 5, 2, 3780, 13, u"H欄を入力します。"}, {u"I", 7, 3, 5190, 5, u"I欄を入力します。"},
    {u"J", 10, 3, 5880, 5, u"J欄を入力します。"}, {u"K", 13, 3, 6570, 5, u"K欄を入力します。"},
    {u"L", 16, 5, 7260, 23, u"L欄を入力します。"},
};

// The slip kind's length is the variant's.
const FooterBox kFooterBoxes[8] = {
    {21, 10440, 0, 9, u"合計数量を入力します。"},
    {22, 11730, 0, 8, u"訂正後合計数量を入力します。"},
    {23, 10440, 1, 12, u"原価金額合計を入力します。"},
    {24, 11730, 1, 12, u"訂正後原価金額合計を入力します。"},
    {25, 10440, 2, 12, u"売価金額合計を入力します。"},
    {26, 11730, 2, 12, u"訂正後売価金額合計を入力します。"},
    {kSlipKindBox, 10440, 3, 0,
     u"伝票種類を入力します。[1:ターンアラウンド用 1型 2:ターンアラウンド用 2型 3:タイプ用 4:タイプ用1型 5:手書用]"},
    {28, 10440, 4, 11, u"請求日を入力します。(西暦)"},
};

namespace {

// The position is one less than the number typed in the slip kind box: 1 there is entry 0 here.
// The menu captions index this unchecked, so kind must be 0 to 4.
const QString kSlipKindMenus[5] = {
    QStringLiteral("ターンアラウンド用 1型"), QStringLiteral("ターンアラウンド用 2型"), QStringLiteral("タイプ用"),
    QStringLiteral("タイプ用1型"), QStringLiteral("手書用")};

// Kind 0 gives "(&A)" and kind 4 "(&E)".
QString menuKey(int kind) { return QStringLiteral("(&") + QChar(u'A' + kind) + QStringLiteral(")"); }

QString text(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }

Label* caption(QWidget* frame, ControlArray<Label>* captions, const QString& text, const Twips& place) {
    // The label belongs to its parent frame; captions, which may be null, only lists it.
    Label* l = new Label(frame, text, place);
    if (captions) captions->add(l);
    return l;
}

// The captions of the stacks on frame and the places of their fields.
void placeStacks(QWidget* frame, ControlArray<Label>* captions, std::span<const Stack> stacks, Twips* places,
                 int* lengths) {
    for (const Stack& s : stacks) {
        caption(frame, captions, text(s.caption), {s.x + 30, 30, 600, 240});
        for (int i = 0; i < s.count; ++i) {
            // Places are written at the field's own index, so the arrays must reach the highest
            // index of the stacks. The fourth field of stack L is index 19, at y 270 + 330 * 3 =
            // 1260 and 23 * 90 + 150 = 2220 wide.
            places[s.first + i] = {s.x, kStackTop + kRowPitch * i, fieldWidth(s.length), kFieldHeight};
            lengths[s.first + i] = s.length;
        }
    }
}

void setStackTips(ControlArray<TextBox>& fields, std::span<const Stack> stacks) {
    for (const Stack& s : stacks)
        for (int i = 0; i < s.count; ++i) fields[s.first + i]->setToolTip(text(s.tip));
}

}  // namespace

// A full-width blank before the layout captions, a half-width one before the print ones.
QString layoutMenuCaption(int kind) { return kSlipKindMenus[kind] + QStringLiteral("　レイアウト設定") + menuKey(kind); }
QString printMenuCaption(int kind) { return kSlipKindMenus[kind] + QStringLiteral(" 印刷設定") + menuKey(kind); }

HeadField headField(int index, const SlipScreenVariant& v) {
    // The shift is made on a copy, so the shared table stays as it is. Caption and field move by
    // the same amount and keep their distance.
    HeadField f = kHead[index];
    if (index >= 1 && index <= 3) {
        f.labelX += v.nameShift;
        f.x += v.nameShift;
    }
    return f;
}

std::span<const FooterBox> footerBoxes(const SlipScreenVariant& v) {
    // Leaving out the billing date means dropping the last row, so that row must stay at the end
    // of kFooterBoxes.
    return std::span<const FooterBox>(kFooterBoxes).first(v.billingDate ? 8 : 7);
}

void buildHeader1(QWidget* frame, ControlArray<Label>* captions, ControlArray<OptionButton>& options,
                  ControlArray<Frame>& frames, const AddField& add) {
    // In index order: the stacks A to D, the correction fields, E.
    std::array<Twips, kHeader1Count> places;
    // The entries 12 to 14 are not filled by placeStacks; the loop below gives those fields their
    // place and length.
    std::array<int, kHeader1Count> lengths{};
    placeStacks(frame, captions, kHeader1Stacks, places.data(), lengths.data());
    options.add(new OptionButton(frame, QStringLiteral("取引先名"), {4980, 15, 1260, 255}));
    options.add(new OptionButton(frame, QStringLiteral("訂正・実納品日"), {6300, 15, 1980, 255}));
    // Both frames take the same place, one over the other, each matching the option button of the
    // same index. Which of them is visible is not settled here.
    frames.add(new Frame(frame, QString(), {4980, 255, 3900, 1005}));
    frames.add(new Frame(frame, QString(), {4980, 255, 3900, 1005}));
    new Label(frames[0], QStringLiteral("取引先名"), {60, 60, 840, 240});
    new Label(frames[1], QStringLiteral("訂正区分"), {60, 60, 840, 240});
    new Label(frames[1], QStringLiteral("有 [0:なし 1:あり]"), {960, 60, 2040, 240});
    new Label(frames[1], QStringLiteral("無 [0:なし 1:あり]"), {960, 390, 2040, 240});
    new Label(frames[1], QStringLiteral("実納品日"), {60, 720, 840, 240});
    for (int i = 0; i < kHeader1Count; ++i) {
        QWidget* parent = frame;
        Twips place = places[size_t(i)];
        int length = lengths[size_t(i)];
        // These three sit in the corrections frame, so their places count from its corner: y 15,
        // 345 and 675, the usual pitch of 330.
        if (i >= 12 && i <= 14) {
            parent = frames[1];
            place = i == 14 ? Twips{960, 675, fieldWidth(11), kFieldHeight}
                            : Twips{3060, 15 + kRowPitch * (i - 12), fieldWidth(2), kFieldHeight};
            length = i == 14 ? 11 : 2;
        }
        TextBox* b = add(parent, i, place, length, false);
        if (i == 12 || i == 13) {
            b->setAlignment(vbCenter);
            b->setNumberRange({i == 12 ? QStringLiteral("訂正区分有り") : QStringLiteral("訂正区分無し"), 0, 1, 0});
        }
    }
}

void buildHeader2(QWidget* frame, ControlArray<Label>* captions, const SlipScreenVariant& v, const AddField& add) {
    for (int i = 0; i < kHeadCount; ++i) {
        const HeadField f = headField(i, v);
        const int top = kHeadRowTop[f.row];
        // The caption stands 45 lower than its field, which is taller, so that the two texts line
        // up.
        Label* l = caption(frame, captions, text(f.caption), {f.labelX, top + 45, f.labelWidth, 240});
        l->setBuddy(add(frame, i, {f.x, top, fieldWidth(f.length), kFieldHeight}, f.length, false));
    }
}

void buildFooter(QWidget* frame, ControlArray<Label>* captions, const SlipScreenVariant& v, int count,
                 const AddField& add) {
    std::array<Twips, kFooterMost> places;
    std::array<int, kFooterMost> lengths{};
    placeStacks(frame, captions, kFooterStacks, places.data(), lengths.data());
    for (const FooterBox& b : footerBoxes(v)) {
        // The table holds 0 for the slip kind's length, so the variant's value must replace it
        // before the width is worked out: 10 characters give 1050.
        const int length = b.index == kSlipKindBox ? v.slipKindLength : b.length;
        places[size_t(b.index)] = {b.x, kStackTop + kRowPitch * b.row, fieldWidth(length), kFieldHeight};
        lengths[size_t(b.index)] = length;
    }
    // The totals: one row per kind, the corrected ones beside them.
    const std::pair<const char16_t*, Twips> totals[] = {
        {u"合計", {10440, 30, 1230, 240}},    {u"訂正後", {11730, 30, 1230, 240}},
        {u"数量", {9570, 315, 840, 240}},     {u"原価金額", {9570, 645, 840, 240}},
        {u"売価金額", {9570, 975, 840, 240}}, {u"伝票種類", {9570, 1305, 840, 240}},
        {u"請求日", {9570, 1635, 840, 240}},
    };
    // The caption of the billing date is last in the list for the same reason as its box: a
    // variant without it takes only the first six.
    for (const auto& [c, place] : std::span(totals).first(v.billingDate ? 7 : 6))
        caption(frame, captions, text(c), place);
    // The number of fields follows count, not the variant. Without a billing date entry 28 is
    // never filled, so a count above 28 would ask for a field of length 0.
    for (int i = 0; i < count && i < kFooterMost; ++i) {
        // The totals and the slip kind, 21 to 27, are right-aligned; the stacks and the billing
        // date are not.
        TextBox* b = add(frame, i, places[size_t(i)], lengths[size_t(i)], i >= 21 && i <= kSlipKindBox);
        if (i == kSlipKindBox) b->setNumberRange({QStringLiteral("伝票種類"), 1, 5, 0});
    }
}

void declareFields(ControlArray<TextBox>& header1, ControlArray<TextBox>& head, ControlArray<TextBox>& footer,
                   const SlipScreenVariant& v, const FieldName& name) {
    // An empty name function and an empty answer both lead to the built-in name, so a window need
    // only name the fields it calls differently.
    const auto named = [&name](int group, int index, const QString& fallback) {
        const QString given = name ? name(group, index) : QString();
        return given.isEmpty() ? fallback : given;
    };
    const auto stacks = [&](ControlArray<TextBox>& fields, int group, std::span<const Stack> list, const int* bytes) {
        for (const Stack& s : list)
            for (int i = 0; i < s.count; ++i) {
                const int at = s.first + i;
                // The built-in name is the stack's caption with a count from 1: the second field
                // of stack A is "A欄2".
                fields[at]->setTextLimit({TextLimit::Text,
                                          named(group, at, text(s.caption) + QStringLiteral("欄%1").arg(i + 1)),
                                          bytes[at], {}});
            }
    };
    // Indexed by field, not by stack. The entries 12 to 14 only keep the later ones in position,
    // since no stack covers them: 14 gets its date limit below, and 12 and 13 keep the number
    // range from buildHeader1.
    static const int kHeader1Bytes[kHeader1Count] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 30, 30, 30, 1, 1, 10, 17, 17, 17};
    stacks(header1, 0, kHeader1Stacks, kHeader1Bytes);
    header1[14]->setTextLimit({TextLimit::Date, named(0, 14, QStringLiteral("実納品日")), 10, {}});

    struct HeadLimit {
        const char16_t* name;
        TextLimit::Kind kind;
        int bytes;
    };
    static const HeadLimit kHeadLimits[kHeadCount] = {
        {u"得意先№", TextLimit::Code, 8},    {u"社名", TextLimit::Text, 20},       {u"店名", TextLimit::Text, 20},
        {u"社・店コード", TextLimit::Code, 12}, {u"分類コード", TextLimit::Code, 4},   {u"伝票区分", TextLimit::Code, 2},
        {u"伝票番号", TextLimit::Code, 11},  {u"取引先コード", TextLimit::Code, 6}, {u"発注日", TextLimit::Date, 10},
        {u"納品日", TextLimit::Date, 10},    {u"便", TextLimit::Code, 3},
    };
    // Stops at the shorter of the table and the array, so a window with fewer header fields can
    // pass its own array.
    for (int i = 0; i < kHeadCount && i < head.count(); ++i)
        head[i]->setTextLimit({kHeadLimits[i].kind, named(1, i, text(kHeadLimits[i].name)), kHeadLimits[i].bytes, {}});

    static const int kFooterBytes[21] = {17, 17, 17, 17, 17, 12, 12, 4, 4, 4, 4, 4, 4, 4, 4, 4, 22, 22, 22, 22, 22};
    stacks(footer, 2, kFooterStacks, kFooterBytes);
    // The totals as their fields keep them: amounts with commas in eleven
    // characters, the corrected ones in nine without; the quantities in tenths.
    footer[21]->setNumberRange({named(2, 21, QStringLiteral("合計数量")), -999999.9, 9999999.9, 1, false, {}});
    // In tenths the bounds are -999999 and 9999999, seven characters each.
    footer[22]->setNumberRange({named(2, 22, QStringLiteral("訂正後合計数量")), -99999.9, 999999.9, 1, false, {}});
    const struct {
        int box;
        const char16_t* field;
        bool grouped;
    } amounts[] = {{23, u"原価金額合計", true}, {24, u"訂正後原価金額合計", false},
                   {25, u"売価金額合計", true}, {26, u"訂正後売価金額合計", false}};
    // The lower bound has one digit less because the sign takes its place: -99999999 and 999999999
    // are both nine characters, and eleven with commas.
    for (const auto& a : amounts)
        footer[a.box]->setNumberRange(
            {named(2, a.box, text(a.field)), -99999999, 999999999, NumberRange::kRounded, a.grouped, {}});
    // Only this box is optional, so both the variant and the array are asked. The slip kind at 27
    // is passed over, as buildFooter has given it its range.
    if (v.billingDate && footer.count() > 28)
        footer[28]->setTextLimit({TextLimit::Date, named(2, 28, QStringLiteral("請求日")), 10, {}});
}

void declareDetailCell(TextBox* cell, int column, const QString& caption) {
    using zd::cellLimitMessage;
    // The one width serves as a count of characters for the quantities and as a count of bytes for
    // codes and texts.
    const int width = zd::meisaiColumnWidth(int16_t(column));
    const auto number = [&](double lowest, double highest, int decimals, const QString& limit) {
        cell->setNumberRange({caption, lowest, highest, decimals, false, cellLimitMessage(caption, limit)});
    };
    switch (column) {
    case zd::kColUnitsPerCase:
    case zd::kColCases:
    case zd::kColCorrectedQuantity:
    case zd::kColQuantity: {
        // Any number of the cell's characters, its sign and point included.
        const double most = std::pow(10.0, width);
        // The sign costs the lowest value a digit: a width of 5 allows -9999 to 99999. A decimal
        // point uses up characters as well, so 999.5 already fills such a cell.
        number(-(most / 10 - 1), most - 1, 1, QStringLiteral("符号・小数点を含めて%1文字まで").arg(width));
        break;
    }
    case zd::kColCostUnitPrice:
        number(-999999.99, 999999.99, 2, zd::overflowFieldLimit({0, int16_t(column), -1, {}}));
        break;
    case zd::kColSellingUnitPrice:
    case zd::kColCorrectedCost:
    case zd::kColCost:
    case zd::kColCorrectedSelling:
    case zd::kColSelling: {
        // Whole yen, with room for a fraction the cell rounds away.
        const bool price = column == zd::kColSellingUnitPrice;
        // A unit price has six characters, -99999 to 999999, and an amount nine; the minus sign
        // again takes one of them.
        number(price ? -99999 : -99999999, price ? 999999 : 999999999, 1,
               zd::overflowFieldLimit({0, int16_t(column), -1, {}}));
        break;
    }
    case zd::kColGoodsNo:
    case zd::kColGoodsCode1:
    case zd::kColGoodsCode2:
    case zd::kColInquiry:
    case zd::kColCategory:
        cell->setTextLimit({TextLimit::Code, caption, width, {}});
        break;
    // A column not named above is taken as free text of its width, so a new number or code column
    // needs a case of its own.
    default:
        cell->setTextLimit({TextLimit::Text, caption, width, {}});
        break;
    }
}

void setTips(ControlArray<TextBox>& header1, ControlArray<TextBox>& head, ControlArray<TextBox>& footer,
             const SlipScreenVariant& v) {
    setStackTips(header1, kHeader1Stacks);
    // The correction fields belong to no stack, so setStackTips passes them over.
    header1[12]->setToolTip(QStringLiteral("訂正区分有りを入力します。"));
    header1[13]->setToolTip(QStringLiteral("訂正区分無しを入力します。"));
    header1[14]->setToolTip(QStringLiteral("実納品日を入力します。(西暦)"));
    // Fields before headTipsFrom keep the tip they have: a value of 4 leaves the first four alone
    // and starts at "分類コード".
    for (int i = v.headTipsFrom; i < kHeadCount; ++i) head[i]->setToolTip(text(kHead[i].tip));
    setStackTips(footer, kFooterStacks);
    // Going through footerBoxes keeps index 28 untouched for a variant without a billing date,
    // whose array may end before it.
    for (const FooterBox& b : footerBoxes(v)) footer[b.index]->setToolTip(text(b.tip));
}

}  // namespace ledgerui::slipscreen
