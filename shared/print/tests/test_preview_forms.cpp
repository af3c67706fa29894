// The preview layouts of タイプ用, タイプ用1型 and 手書用 on a recording
// surface: one drawing log per form of the fixture slip (a plain, a corrected
// and a cancelled line), the constant shift of the typewriter forms against
// the print engine's positions at zero margins, and the character boxes.
//
// ZIDIDE_UPDATE_GOLDEN=1 writes the logs anew (review them before committing).
#include "print_fixture.h"

#include "datastore/CustomerPrintInfo.h"
#include "platform/print/surface.h"
#include "print/Mdl_BarCode.h"
#include "print/PrImageLayouts.h"

#include <QDir>
#include <QRegularExpression>

using namespace prtest;

namespace {

class PreviewFormsTest : public PrintTest {
protected:
    // The fixture slip with its lines at the front, every item on, the own
    // slip number at position, bar codes drawn as bars.
    zd::primage::Sheet sheet(int kind, uint8_t position, bool placeholders = false) {
        zd::primage::Sheet s;
        s.canvas.Target = &surface;
        s.placeholders = placeholders;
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
    plat::print::RecordingSurface surface{{15, 11}};
};

// Per print item, in drawing order, the positions (inches) of its characters
// and bar codes (notes false), or the grid places of its notes (notes true).
QMap<int, QList<QPointF>> positionsByItem(const QStringList& log, bool notes) {
    static const QRegularExpression note(R"(^# (-?\d+) .*@(-?[\d.]+),(-?[\d.]+) )"), text(R"(^text (\S+) (\S+) )"),
        bar(R"(^# barcode (\S+) (\S+) )");
    QMap<int, QList<QPointF>> out;
    int item = -100;
    for (const QString& l : log) {
        QRegularExpressionMatch m;
        if ((m = note.match(l)).hasMatch()) {
            item = m.captured(1).toInt();
            if (notes) out[item] << QPointF(m.captured(2).toDouble() / 10, m.captured(3).toDouble() / 6);
        } else if (!notes && ((m = text.match(l)).hasMatch() || (m = bar.match(l)).hasMatch())) {
            out[item] << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
    }
    return out;
}

TEST_F(PreviewFormsTest, EveryFormDrawsItsLayoutTable) {
    const struct {
        int kind;
        const char* file;
        int16_t secondStrike;
    } cases[] = {{2, "preview_type.log", 2}, {3, "preview_type1.log", 1}, {4, "preview_tegaki.log", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        surface.log.clear();
        // Own slip number at the top, decimals options 0, one strike line,
        // zero print setting 1; then at the bottom, options 1, the second
        // strike style, zero print setting 2.
        zd::CustomerPrintInfo.Settings = groupSettings(0, 1, 0);
        zd::primage::Sheet first = sheet(c.kind, 1);
        EXPECT_TRUE(draw(first));
        surface.note("second drawing");
        zd::CustomerPrintInfo.Settings = groupSettings(c.secondStrike, 2, 1);
        zd::primage::Sheet second = sheet(c.kind, 2);
        EXPECT_TRUE(draw(second));

        const QString actual = surface.log.join('\n') + '\n';
        const QString path = QStringLiteral(GOLDEN_DIR) + '/' + c.file;
        if (qEnvironmentVariableIsSet("ZIDIDE_UPDATE_GOLDEN")) {
            writeFile(path, actual.toUtf8());
            continue;
        }
        const QString expected = QString::fromUtf8(readFile(path));
        if (actual != expected) {
            const QString out = QDir::temp().filePath(QStringLiteral("golden-") + c.file);
            writeFile(out, actual.toUtf8());
            ADD_FAILURE() << "drawing differs from " << path.toStdString() << "; this run's log: " << out.toStdString();
        }
    }
}

// The same slip printed by the engine with zero margins and offsets and
// previewed: every character and bar code of an item stands at the same
// distance from its printed place, 1.1 lines down and 9.7 columns right
// (タイプ用: 伝票番号 10.7, 品名 and 規格 9.4; the own slip number at the top
// half a line higher; タイプ用1型: up to 0.5 column further right). Bar
// codes stand on whole twips, so within one twip.
TEST_F(PreviewFormsTest, TypewriterFormsStandAtTheEnginesPlacesShifted) {
    constexpr double kTwip = 1.0 / 1440 + 1e-6;
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        clearOffsets(kind, 0);
        editFont(kind, 0, [](zd::PaperRecord& f) { f.SlipNoPosition = 1; });
        enableBarCodes(kind, 0);
        for (int item = 0; item < zd::kPrintItems; ++item) setItem(kind, 0, item, true);
        plat::print::RecordingPrinters rec({recorder()});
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
            const bool byNotes = !printed.contains(item);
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

}  // namespace
