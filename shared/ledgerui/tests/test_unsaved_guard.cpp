// What the shared guard takes for typed work in a list: its entries' texts,
// numbers and ticks, not which entry is selected; a list left out is not
// looked at.
#include "ledgerui/SettingsControls.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace plat::ui;
using ledgerui::UnsavedGuard;

// Applies one edit to a two-entry list after the guard has taken its clean state, then asks the
// guard whether it holds changes. Each edit runs twice, once with the list watched and once with
// it left out, where the expected answer is false whatever the edit. The comparison is with the
// clean state and not a log of edits, as a tick given and taken again counts as nothing.
TEST(UnsavedGuard, AListsEntriesAndTicksAreTypedWorkItsSelectionIsNot) {
    const struct {
        const char* what;
        std::function<void(ListBox*)> change;
        bool changes;
    } cases[] = {
        {"a tick given", [](ListBox* l) { ledgerui::setEntryTicked(l, 1, true); }, true},
        {"a tick taken", [](ListBox* l) { ledgerui::setEntryTicked(l, 0, false); }, true},
        {"a tick given and taken again",
         [](ListBox* l) {
             ledgerui::setEntryTicked(l, 1, true);
             ledgerui::setEntryTicked(l, 1, false);
         },
         false},
        {"an entry's number", [](ListBox* l) { ledgerui::putEntry(l, 1, {QStringLiteral("売価"), 7, false}); }, true},
        {"an entry's text", [](ListBox* l) { ledgerui::putEntry(l, 1, {QStringLiteral("原価"), 2, false}); }, true},
        {"two entries swapped", [](ListBox* l) { ledgerui::swapEntries(l, 0, 1); }, true},
        {"an entry added", [](ListBox* l) { ledgerui::addEntry(l, QStringLiteral("数量"), 3, true); }, true},
        {"another entry selected", [](ListBox* l) { l->setListIndex(1); }, false},
    };
    for (bool leftOut : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (leftOut ? ", the list left out" : ""));
            Form f;
            auto* list = new ListBox(&f, {120, 120, 3000, 1500});
            // Entry 0 starts ticked and entry 1 unticked, which the tick cases rely on. The number
            // and text cases rewrite entry 1 with just one value altered, such as 7 for 2.
            ledgerui::addEntry(list, QStringLiteral("品名"), 1, true, true);
            ledgerui::addEntry(list, QStringLiteral("売価"), 2, true, false);
            // Starts on entry 0 so that selecting entry 1 is a real move.
            list->setListIndex(0);
            auto* guard = new UnsavedGuard(&f, QStringLiteral("設定"), UnsavedGuard::Ending::Back);
            if (leftOut) guard->leaveOut(list);
            // Comes after the filling and the selection, so neither counts as typed work.
            guard->markClean();
            c.change(list);
            EXPECT_EQ(guard->holdsChanges(), c.changes && !leftOut);
        }
    }
}

}  // namespace
