// The preview layouts of タイプ用, タイプ用1型 and 手書用 on a recording
// surface (their drawing logs are in test_preview_golden.cpp): the constant
// shift of the typewriter forms against the print engine's positions at zero
// margins, and the character boxes.
#include "print_fixture.h"

#include "datastore/CustomerPrintInfo.h"
#include "platform/print/surface.h"
#include "print/Mdl_BarCode.h"
#include "print/PrImageLayouts.h"

#include <QRegularExpression>
#include <functional>

using namespace prtest;

namespace {

class PreviewFormsTest : public PrintTest {
protected:
    // The fixture slip with its lines at the front, every item on, the own
    // slip number at position, bar codes drawn as bars.
    zd::primage::Sheet sheet(int kind, uint8_t position) {
        zd::primage::Sheet s;
        s.canvas.Target = &surface;
        s.placeholders = false;
        const Slip slip = fixtureSlip(uint8_t(kind));
        s.head = slip.head;
        for (auto& l : s.lines) l = zd::Fnc_InitDMeisai();
        int16_t n = 0;
        for (int i : {1, 4, 7}) s.lines[size_t(n++)] = slip.lines[size_t(i)];
        s.lineCount = n;
        s.font.SlipNoPosition = position;
        for (int item = 0; item < zd::kPrintItems; ++item) s.itemFlags.Bytes[size_t(item)] = 1;
        s.barCodeOption.Bytes[0] = 1;
        s.barCodeOption.Bytes[10] = 1;
        for (zd::FontRecord* r : {&s.barCode57, &s.barCode58}) {
            r->Values[0] = 8;
            r->Values[1] = 0.3f;
            r->Values[2] = 2.5f;
            r->Bytes[2] = 0;  // start/stop a
        }
        s.nameKind = 1;
        s.ownSlipNo = true;
        s.barCodes = true;
        s.strikeKind = int16_t(zd::CustomerPrintInfo.Settings.CancelLineKind + 1);
        zd::Fnc_SetBarCodeTarget(&surface, 0);
        return s;
    }
    bool draw(zd::primage::Sheet& s) {
        return zd::primage::drawLayout(*zd::primage::previewLayoutOfKind(s.head.Status[2]), s);
    }
    // What each item's call drew: "item @column,line "text"".
    QStringList itemNotes() const {
        QStringList out;
        for (const QString& l : surface.log)
            if (l.startsWith("# ") && !l.startsWith("# barcode")) out << l.mid(2);
        return out;
    }
    // The grid column and character of every character the item drew.
    QStringList drawnBy(int item) const {
        static const QRegularExpression text(R"re(^text (\S+) \S+ "(.*)"$)re");
        QStringList out;
        bool mine = false;
        for (const QString& l : surface.log) {
            if (l.startsWith("# ")) mine = l.startsWith(QStringLiteral("# %1 @").arg(item));
            const QRegularExpressionMatch m = text.match(l);
            if (mine && m.hasMatch())
                out << QString::number(qRound(m.captured(1).toDouble() * 1000) / 100.0) + ' ' + m.captured(2);
        }
        return out;
    }
    plat::print::RecordingSurface surface{{15, 11}};
};

// Per print item, in drawing order, the positions (inches) of its characters
// (notes false), or the grid places of its notes (notes true).
QMap<int, QList<QPointF>> positionsByItem(const QStringList& log, bool notes) {
    static const QRegularExpression note(R"(^# (-?\d+) .*@(-?[\d.]+),(-?[\d.]+) )"), text(R"(^text (\S+) (\S+) )");
    QMap<int, QList<QPointF>> out;
    int item = -100;
    for (const QString& l : log) {
        QRegularExpressionMatch m;
        if ((m = note.match(l)).hasMatch()) {
            item = m.captured(1).toInt();
            if (notes) out[item] << QPointF(m.captured(2).toDouble() / 10, m.captured(3).toDouble() / 6);
        } else if (!notes && (m = text.match(l)).hasMatch()) {
            out[item] << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
    }
    return out;
}

// The same slip printed by the engine with zero margins and offsets and
// previewed: every character of an item stands at the same distance from
// its printed place, 1.1 lines down and 9.7 columns right (タイプ用: 伝票番号
// 10.7, 品名 and 規格 9.4; the own slip number at the top half a line
// higher; タイプ用1型: up to 0.5 column further right), within a twip; bar
// codes are held by the grid places of their items.
TEST_F(PreviewFormsTest, TypewriterFormsStandAtTheEnginesPlacesShifted) {
    constexpr double kTwip = 1.0 / 1440 + 1e-6;
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        clearOffsets(kind, 0);
        editFont(kind, 0, [](zd::PaperRecord& f) { f.SlipNoPosition = 1; });
        enableBarCodes(kind, 0);
        for (int item = 0; item < zd::kPrintItems; ++item) setItem(kind, 0, item, true);
        plat::print::RecordingPrinters rec({recorder()});
        // The run says that the own slip number lies left of the page.
        plat::uitest::Script script;
        script.answer(plat::ui::vbOK);
        const zd::GroupSettings group = groupSettings(0, 1, 0);
        ASSERT_TRUE(run(kind, {{fixtureSlip(uint8_t(kind)), 0, group}}));
        surface.log.clear();
        zd::CustomerPrintInfo.Settings = group;
        zd::primage::Sheet s = sheet(kind, 1);
        ASSERT_TRUE(draw(s));

        // Items the engine at zero margins puts left of the page (the own
        // slip number, L欄(1)) are held by their grid places.
        const auto printed = positionsByItem(rec.log, false), shown = positionsByItem(surface.log, false);
        const auto printedAt = positionsByItem(rec.log, true), shownAt = positionsByItem(surface.log, true);
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(shownAt.keys(), printedAt.keys());
        for (auto it = printedAt.cbegin(); it != printedAt.cend(); ++it) {
            const int item = it.key();
            // Bar codes (57, 58) by their grid places too: their bars are
            // raised to each surface's own pixel, which the drawer's tests cover.
            const bool byNotes = !printed.contains(item) || item == 57 || item == 58;
            const QList<QPointF> engine = byNotes ? *it : printed.value(item);
            const QList<QPointF> preview = byNotes ? shownAt.value(item) : shown.value(item);
            ASSERT_EQ(preview.size(), engine.size()) << "item " << item;
            double columns = 9.7, lines = 1.1;
            if (kind == 2 && (item == 9 || item == 57)) columns = 10.7;
            if (kind == 2 && (item == 19 || item == 20 || item == 58)) columns = 9.4;
            if (kind == 2 && item == -1) lines = 0.6;
            for (qsizetype k = 0; k < preview.size(); ++k) {
                const QPointF d = preview[k] - engine[k];
                if (kind == 2) EXPECT_NEAR(d.x(), columns / 10, kTwip) << "item " << item << " #" << k;
                else EXPECT_TRUE(d.x() > 0.97 - kTwip && d.x() < 1.02 + kTwip) << "item " << item << " dx " << d.x();
                EXPECT_NEAR(d.y(), lines / 6, kTwip) << "item " << item << " #" << k;
            }
        }
        rec.log.clear();
    }
}

// The own slip number's marks, fields drawn one character to a box, the
// full-width corrected totals and the right-justified codes: where each
// character lands (grid column).
TEST_F(PreviewFormsTest, CharacterFieldsFillTheirBoxes) {
    using zd::primage::Sheet;
    using Edit = std::function<void(Sheet&)>;
    const auto right = [](int alignByte) { return [=](Sheet& s) { s.font.Align[size_t(alignByte)] = 1; }; };
    const struct {
        int kind;
        int16_t decimals;
        int item;
        Edit edit;
        QStringList drawn;
    } cases[] = {
        // The own slip number's places show the fixed marks, not the slip's number.
        {2, 0, -1, [](Sheet&) {}, {"4.9 0", "5.9 0", "6.9 0", "7.9 0", "4.9 0", "5.9 0", "6.9 0", "7.9 1"}},
        {2, 0, -1, [](Sheet& s) { s.font.SlipNoPosition = 0; }, {}},
        {4, 0, -1, [](Sheet& s) { s.font.SlipNoPosition = 2; },
         {"5.6 0", "6.6 0", "7.6 0", "8.6 0", "5.6 0", "6.6 0", "7.6 0", "8.6 1"}},
        // タイプ用: G欄(1) 1.8 columns apart from 18.2; the corrected totals end in the box at 64.7.
        {2, 0, 39, [](Sheet& s) { s.head.ColumnG[0] = "ABC"; }, {"18.2 A", "20 B", "21.8 C"}},
        {2, 0, 39, [](Sheet& s) { s.head.ColumnG[0] = ""; }, {}},
        {2, 0, 55, [](Sheet& s) { s.head.CorrectedCostTotal = "12345"; },
         {"57.5 1", "59.3 2", "61.1 3", "62.9 4", "64.7 5"}},
        {2, 0, 55, [](Sheet& s) { s.head.CorrectedCostTotal = "0"; }, {"64.7 0"}},
        // An 11-character 伝票番号 right-justified in 10.
        {2, 0, 9,
         [&](Sheet& s) {
             s.head.SlipNo = "ABCDEFGHIJK";
             right(0)(s);
         },
         {"57.7 B", "58.7 C", "59.7 D", "60.7 E", "61.7 F", "62.7 G", "63.7 H", "64.7 I", "65.7 J", "66.7 K"}},
        // タイプ用1型: blank padding keeps the nine full-width places, a NUL does not.
        {3, 0, 55, [](Sheet& s) { s.head.CorrectedCostTotal = "1234     "; },
         {"67.7 １", "69.7 ２", "71.7 ３", "73.7 ４", "75.7 　", "77.7 　", "79.7 　", "81.7 　", "83.7 　"}},
        {3, 0, 55, [](Sheet& s) { s.head.CorrectedCostTotal = QString("1234") + QString(5, QChar(0)); },
         {"67.7  ", "68.7  ", "69.7  ", "70.7  ", "71.7  ", "72.7  ", "73.7  ", "74.7  ", "75.7  ", "76.7  ",
          "77.7 １", "79.7 ２", "81.7 ３", "83.7 ４"}},
        {3, 0, 18,
         [&](Sheet& s) {
             s.head.Shipment = "7";
             right(2)(s);
         },
         {"101.6  ", "102.6  ", "103.6 7"}},
        {3, 0, 18, [](Sheet& s) { s.head.Shipment = "7"; }, {"101.6 7"}},
        // 手書用: codes justified into their boxes by the alignment.
        {4, 0, 6,
         [&](Sheet& s) {
             s.head.CompanyStoreCode = "12345678";
             right(5)(s);
         },
         {"32.5 3", "34.1 4", "35.7 5", "37.3 6", "38.9 7", "40.5 8"}},
        {4, 0, 6, [](Sheet& s) { s.head.CompanyStoreCode = "12345678"; },
         {"32.5 1", "34.1 2", "35.7 3", "37.3 4", "38.9 5", "40.5 6"}},
        {4, 0, 6,
         [&](Sheet& s) {
             s.head.CompanyStoreCode = "12";
             right(5)(s);
         },
         {"38.9 1", "40.5 2"}},
        {4, 0, 6, [](Sheet& s) { s.head.CompanyStoreCode = "12"; }, {"32.5 1", "34.1 2"}},
        {4, 0, 16, [](Sheet& s) { s.head.OrderDate = "20260105"; },
         {"60.9 2", "62.5 6", "64.1 0", "65.7 1", "67.3 0", "68.9 5"}},
        // The tenths box of a quantity stays empty under decimals option 0.
        {4, 0, 28, [](Sheet& s) { s.lines[0].Quantity = 120; }, {"49.8 1", "51.35 2"}},
        {4, 1, 28, [](Sheet& s) { s.lines[0].Quantity = 120; }, {"49.8 1", "51.35 2", "52.9 0"}},
        {4, 0, 51,
         [](Sheet& s) {
             s.head.TotalQuantity = 1000;
             s.head.CorrectedTotalQuantity = "";
         },
         {"48.25 1", "49.8 0", "51.35 0"}},
        // The two decimal boxes of 原単価.
        {4, 0, 32, [](Sheet& s) { s.lines[0].CostUnitPrice = yen(12300); }, {"63.8 1", "65.35 2", "66.9 3"}},
        {4, 0, 32, [](Sheet& s) { s.lines[0].CostUnitPrice = yen(12350); },
         {"63.8 1", "65.35 2", "66.9 3", "68.45 5"}},
        {4, 0, 32, [](Sheet& s) { s.lines[0].CostUnitPrice = yen(50); }, {"68.45 5", "70 0"}},
        // F欄 is trimmed before its boxes, G欄 keeps a leading blank's box.
        {4, 0, 38, [](Sheet& s) { s.head.ColumnF[0] = " F1"; }, {"12 F", "13.5 1"}},
        {4, 0, 39, [](Sheet& s) { s.head.ColumnG[0] = " G1"; }, {"13.5 G", "15.1 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " item " << c.item << " " << c.drawn.join('|').toStdString());
        zd::CustomerPrintInfo.Settings = groupSettings(0, 1, c.decimals);
        Sheet s = sheet(c.kind, 1);
        s.lineCount = 1;
        c.edit(s);
        surface.log.clear();
        ASSERT_TRUE(draw(s));
        EXPECT_EQ(drawnBy(c.item), c.drawn);
    }
}

// 手書用's bar code placeholders follow the way they are drawn: bars, or a
// bar-code font framed by the start/stop characters.
TEST_F(PreviewFormsTest, HandwrittenBarCodePlaceholdersFollowTheirDrawingWay) {
    for (uint8_t way : {0, 1}) {
        SCOPED_TRACE(int(way));
        zd::primage::Sheet s = sheet(4, 1);
        s.placeholders = true;
        for (zd::FontRecord* r : {&s.barCode57, &s.barCode58}) {
            r->Bytes[0] = way;
            r->FontName = "CodabarFont";
            r->FontSize = 12;
        }
        surface.log.clear();
        ASSERT_TRUE(draw(s));
        const QStringList notes = itemNotes().filter(QRegularExpression("^5[78] "));
        ASSERT_EQ(notes.size(), 7);
        EXPECT_EQ(notes[0], way == 0 ? "57 @79.6,3.5 \"0123456789\"" : "57 @79.6,3.5 \"a01234567890a\"");
        EXPECT_EQ(notes[1], way == 0 ? "58 @12.1,10.95 \"01234561\"" : "58 @12.1,10.95 \"a0123456789012a\"");
    }
}

}  // namespace
