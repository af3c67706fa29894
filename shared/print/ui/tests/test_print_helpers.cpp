// The print-range dialog's corrections, confirmation and answers, and the
// paper-size and paper-source lists of a recorded printer.
#include "print/ui/Mdl_PrinterLists.h"
#include "print/ui/SFrm_SelectPrint.h"

#include "platform/print/forms.h"
#include "platform/print/recording.h"
#include "platform/ui/testing/Script.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat::ui;
using plat::uitest::Script;

namespace {

// Tests the print-range dialog and the two functions that fill a combo box with a printer's papers
// or paper sources. The dialog takes its range from the zd::SelectPrint globals and hands its
// answer back through them, so they are set before Load() and read after the button. The lists
// come from recorded printers, looked up by name.
TEST(SelectPrint, CorrectsTheRangeAsksAndHandsItBack) {
    // With 12 slips, 15 to 3 becomes 3 to 12: put in rising order and cut at the count. Empty,
    // zero or unreadable input falls back to 1 at the start and 12 at the end, as does an end too
    // large for 32 bits.
    const struct {
        const char *first, *last;
        int16_t answer;
        const char* prompt;
        bool chosen;
        int32_t start, end;
    } cases[] = {
        {"15", "3", vbYes, "3 ～ 12\nを印刷します。よろしいですか？", true, 3, 12},
        {"", "", vbYes, "1 ～ 12\nを印刷します。よろしいですか？", true, 1, 12},
        {"0", "0", vbYes, "1 ～ 12\nを印刷します。よろしいですか？", true, 1, 12},
        {"5", "5", vbYes, "5 ～ 5\nを印刷します。よろしいですか？", true, 5, 5},
        {"x", "99999999999", vbYes, "1 ～ 12\nを印刷します。よろしいですか？", true, 1, 12},
        {"2", "4", vbNo, "2 ～ 4\nを印刷します。よろしいですか？", false, 7, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        zd::SelectPrintCount = 12;
        // 7 and 9 match no corrected range below, so finding them again after a No proves that
        // nothing was handed back.
        zd::SelectPrintStart = 7;
        zd::SelectPrintEnd = 9;
        zd::SelectPrintChosen = false;
        zd::SFrm_SelectPrint form;
        ASSERT_TRUE(form.Load());
        EXPECT_EQ(form.Text1[0]->text(), "7");
        form.Text1[0]->setText(c.first);
        form.Text1[1]->setText(c.last);
        Script script;
        script.answer(c.answer);
        form.Cmd_Ret_Click(0);
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, c.prompt);
        EXPECT_EQ(script.shown[0].buttons, vbYesNo);
        EXPECT_EQ(zd::SelectPrintChosen, c.chosen);
        EXPECT_EQ(zd::SelectPrintStart, c.start);
        EXPECT_EQ(zd::SelectPrintEnd, c.end);
        EXPECT_EQ(form.isLoaded(), !c.chosen);  // No keeps it open, with the corrected numbers
        if (!c.chosen) {
            EXPECT_EQ(form.Text1[0]->text(), "2");
            // Button 1 leaves without choosing.
            form.Cmd_Ret_Click(1);
            EXPECT_FALSE(form.isLoaded());
            EXPECT_FALSE(zd::SelectPrintChosen);
        }
    }
}

TEST(SelectPrint, TakesDigitsOnly) {
    zd::SFrm_SelectPrint form;
    ASSERT_TRUE(form.Load());
    // A refused key is set to 0 through the reference. 8 is Backspace, which has to pass or a
    // digit could not be deleted.
    for (const auto& [key, kept] : {std::pair<int16_t, bool>{'7', true}, {'a', false}, {'-', false}, {8, true}}) {
        int16_t k = key;
        form.Text1_KeyPress(0, k);
        EXPECT_EQ(k != 0, kept) << key;
    }
}

TEST(PrinterLists, FillAndSelectTheStoredNumbers) {
    QTemporaryDir dir;
    plat::print::setSettingsFile(dir.filePath("printers.ini"));
    plat::print::RecordedPrinter lbp{"LBP"};
    lbp.papers = {{9, "A4"}, {13, "B5 (JIS)"}, {9, "A4 (別名)"}};
    lbp.bins = {{7, "自動選択"}, {4, "手差し"}};
    plat::print::RecordedPrinter plain{"Plain"};
    plat::print::RecordingPrinters printers({lbp, plain});

    ComboBox list(nullptr);
    ASSERT_TRUE(zd::Fnc_SetPaperListToCombo(&list, "LBP", 9));
    ASSERT_EQ(list.listCount(), 3);
    EXPECT_EQ(list.listIndex(), 2);  // the later of two equal numbers
    EXPECT_EQ(list.itemData(1).toInt(), 13);
    // A number the printer lacks is no failure: the list is filled and nothing selected. The count
    // of 3 also shows that the old entries were replaced, not added to.
    ASSERT_TRUE(zd::Fnc_SetPaperListToCombo(&list, "LBP", 70));
    EXPECT_EQ(list.listCount(), 3);
    EXPECT_EQ(list.listIndex(), -1);

    // The same box again: two sources, with none of the three papers left.
    ASSERT_TRUE(zd::Fnc_SetBinListToCombo(&list, "LBP", 4));
    EXPECT_EQ(list.listCount(), 2);
    EXPECT_EQ(list.text(), "手差し");
    ASSERT_TRUE(zd::Fnc_SetBinListToCombo(&list, "Plain", 4));  // no bins: empty, still True
    EXPECT_EQ(list.listCount(), 0);
    // Lets go of the settings file before its temporary folder is removed.
    plat::print::setSettingsFile(QString());
}

}  // namespace
