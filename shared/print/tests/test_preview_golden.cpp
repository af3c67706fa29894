// One drawing log per preview layout and mode, held against the layout
// tables: every item and both bar codes on, the default offsets; the fixture
// slip with the own slip number at the top, a single strike line, zero print
// setting 1 and decimals options 0; the placeholders with the own slip number
// at the bottom, a double strike line and decimals options 1. Each item's
// drawing is led by a note "item @column,line "formed text"".
//
// ZIDIDE_UPDATE_GOLDEN=1 writes the logs anew (review them before committing).
#include "preview_fixture.h"

using namespace prtest;

namespace {

class PreviewGolden : public PreviewTest {};

TEST_F(PreviewGolden, EveryLayoutDrawsItsTable) {
    const struct {
        int32_t kind;
        bool placeholders;
        const char* file;
    } cases[] = {
        {0, false, "preview_t1.log"},
        {0, true, "preview_t1_placeholders.log"},
        {1, false, "preview_t2.log"},
        {1, true, "preview_t2_placeholders.log"},
        {2, false, "preview_type.log"},
        {2, true, "preview_type_placeholders.log"},
        {3, false, "preview_type1.log"},
        {3, true, "preview_type1_placeholders.log"},
        {4, false, "preview_tegaki.log"},
        {4, true, "preview_tegaki_placeholders.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        everyItemOn(c.kind, 0, c.placeholders ? 2 : 1);
        const zd::GroupSettings group = c.placeholders ? groupSettings(1, 2, 1) : groupSettings(0, 1, 0);
        expectGolden(QString::fromLatin1(c.file), previewLog(c.kind, c.placeholders, fixtureSlip(uint8_t(c.kind)), group));
    }
}

}  // namespace
