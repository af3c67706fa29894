// One drawing log per form, held against the layout tables of the forms: the
// fixture slip twice in one job, first with pattern 0 (own slip number at the
// top, decimals options 0, single strike line, zero print setting 1), then
// with pattern 1 (own slip number at the bottom, decimals options 1, the
// form's second strike style, zero print setting 2), every item switched on
// and the default offsets. Each field's drawing is led by a note
// "item name @column,row "formed text"". The typewriter and handwritten
// forms put the own slip number left of the page at zero margins, which the
// run says once before it prints.
//
// ZIDIDE_UPDATE_GOLDEN=1 writes the logs anew (review them before committing).
#include "print_fixture.h"

#include <QDir>

using namespace prtest;

namespace {

class GoldenTest : public PrintTest {};

TEST_F(GoldenTest, EveryFormDrawsItsLayoutTable) {
    const struct {
        int kind;
        const char* file;
        int16_t secondStrike;
        bool ownSlipNoOffPage;
    } cases[] = {
        {0, "t1.log", 1, false}, {1, "t2.log", 1, false}, {2, "type.log", 2, true},
        {3, "type1.log", 1, true}, {4, "tegaki.log", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        setPrinter(c.kind, 1, "Recorder");
        editFont(c.kind, 0, [](zd::PaperRecord& f) { f.SlipNoPosition = 1; });
        editFont(c.kind, 1, [](zd::PaperRecord& f) { f.SlipNoPosition = 2; });
        enableBarCodes(c.kind, 0);
        // Every item on, so that every row of the form's table shows.
        for (int p = 0; p < 2; ++p)
            for (int item = 0; item < zd::kPrintItems; ++item) setItem(c.kind, p, item, true);

        plat::print::RecordingPrinters rec({recorder()});
        plat::uitest::Script script;
        if (c.ownSlipNoOffPage) script.answer(plat::ui::vbOK);
        const Slip slip = fixtureSlip(uint8_t(c.kind));
        ASSERT_TRUE(run(c.kind, {{slip, 0, groupSettings(0, 1, 0)}, {slip, 1, groupSettings(c.secondStrike, 2, 1)}}));
        EXPECT_TRUE(zd::PrintState.FailureText.isEmpty()) << zd::PrintState.FailureText.toStdString();
        if (c.ownSlipNoOffPage) {
            ASSERT_EQ(script.shown.size(), 1);
            EXPECT_TRUE(script.shown[0].text.contains(QStringLiteral("「自社伝票番号」など"))) << script.shown[0].text.toStdString();
        }

        const QString actual = rec.log.join('\n') + '\n';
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

}  // namespace
