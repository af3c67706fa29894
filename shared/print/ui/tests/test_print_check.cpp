// The print-range check dialog offscreen on recording printers: the ticks
// taken from the stored item flags, kept from one opening to the next and
// taken afresh once the layout settings took a pattern over; the messages of
// the check; the settings of the pattern asked for, and settings that
// cannot be read; no record written.
#include "print_fixture.h"

#include "ledgerui/SettingsControls.h"
#include "platform/files.h"
#include "platform/ui/testing/Script.h"
#include "print/ui/SFrm_Option_PrtCoord.h"
#include "print/ui/SFrm_PrintCheck.h"

#include <memory>
#include <set>

using namespace prtest;
using plat::uitest::Script;
using zd::SFrm_PrintCheck;

namespace {

// Runs the range check dialog against stored settings and recording printers, and compares its
// ticks and messages. A test stores item flags, offsets or a printer, then open() builds the
// dialog, ticked() reads its list, and OKButton_Click() runs the check while a Script collects
// what is said. Ticks outlive a dialog through zd::PrintState, so a test that needs them fresh
// from the flags has to clear CheckTicksKept before opening.
const QString kFits = QStringLiteral("設定項目は印刷範囲内に収まります。");
const QString kWrongPaper =
    QStringLiteral("用紙が正しく設定されていません。\r\n使用するプリンタドライバーの設定を確認してください。");

class PrintCheckDialog : public PrintTest {
protected:
    // The dialog is unloaded and destroyed first, while the settings and files of the base fixture
    // are still there.
    void TearDown() override {
        if (form && form->isLoaded()) form->Unload();
        form.reset();
        PrintTest::TearDown();
    }
    // Replaces the dialog opened before, so a reference from an earlier call is dead after the
    // next one. The load is tested with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    SFrm_PrintCheck& open(int kind, int pattern) {
        if (form && form->isLoaded()) form->Unload();
        form = std::make_unique<SFrm_PrintCheck>(kind, pattern);
        form->Show();
        EXPECT_TRUE(form->isLoaded());
        return *form;
    }
    QByteArray kanri2() const { return readFile(zd::Paths.Kanri2); }
    // The entries ticked in the dialog's list.
    std::set<int> ticked() const {
        std::set<int> out;
        for (int i = 0; i < form->Lst_Item->listCount(); ++i)
            if (ledgerui::entryTicked(form->Lst_Item, i)) out.insert(ledgerui::entryData(form->Lst_Item, i));
        return out;
    }
    // The full set of entries, 0 to kEntries - 1, less those given.
    static std::set<int> allBut(const std::set<int>& left) {
        std::set<int> out;
        for (int k = 0; k < SFrm_PrintCheck::kEntries; ++k)
            if (!left.count(k)) out.insert(k);
        return out;
    }
    std::unique_ptr<SFrm_PrintCheck> form;
};

TEST_F(PrintCheckDialog, EntriesStartFromTheFlagsOfTheirItems) {
    // With every flag on, a gap in the ticks can only come from the one item a case turns off.
    for (int item = 0; item < zd::kPrintItems; ++item) setItem(0, 0, item, true);
    const struct {
        int item;
        std::set<int> entries;
    } cases[] = {{0, {0, 1, 2, 3}},   {1, {4, 5, 6}},   {3, {10, 11, 12}}, {4, {13}},         {13, {22}},
                 {14, {23, 24, 25}}, {15, {26, 27, 28}}, {16, {29}},      {37, {50}},         {38, {51, 52}},
                 {39, {53}},         {41, {55}},       {42, {56, 57}},    {45, {64, 65, 66}}, {46, {67}},
                 {58, {79}}};
    // One item can govern several entries: with item 0 off, entries 0 to 3 lose their ticks and
    // the other 76 of the 80 keep theirs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        setItem(0, 0, c.item, false);
        // Otherwise the dialog would show the ticks kept from the case before instead of reading
        // the flags.
        zd::PrintState.CheckTicksKept = false;
        auto& d = open(0, 0);
        EXPECT_EQ(d.caption(), u"印刷設定確認"_qs);
        ASSERT_EQ(d.Lst_Item->listCount(), 80);
        EXPECT_EQ(d.Lst_Item->list(0), u"自社伝票番号"_qs);
        EXPECT_EQ(d.Lst_Item->list(79), u"バーコード品名・規格"_qs);
        EXPECT_EQ(ticked(), allBut(c.entries));
        // Back on, so that the next case again has a single item off.
        setItem(0, 0, c.item, true);
    }
}

TEST_F(PrintCheckDialog, ChecksThePaperThenTheRangeAndWritesNothing) {
    // The width may exceed 11 but not fall below it, while the height has to be 5: 12 x 5 passes,
    // 10 x 5, 11 x 5.5 and 11 x 4 do not.
    const struct {
        QSizeF paper;
        bool installed;
        QStringList shown;
    } cases[] = {
        {{11, 5}, true, {kFits}},
        {{12, 5}, true, {kFits}},
        {{10, 5}, true, {kWrongPaper}},
        {{11, 5.5}, true, {kWrongPaper}},
        {{11, 4}, true, {kWrongPaper}},
        // The engine's own warning alone.
        {{11, 5}, false,
         {u"現在選択されているプリンタ Recorder の情報がこのPCに存在しません。\r\n印刷設定画面を開きプリンタを登録しなおしてください。"_qs}},
    };
    const QByteArray before = kanri2();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paper.width() << "x" << c.paper.height());
        plat::print::RecordedPrinter p = recorder(c.paper);
        // The pattern still names Recorder, which is then not among the installed printers.
        if (!c.installed) p.name = "Other";
        plat::print::RecordingPrinters printers({p});
        auto& d = open(0, 0);
        Script script;
        script.answer(plat::ui::vbOK);
        d.OKButton_Click();
        EXPECT_EQ(script.texts(), c.shown);
        // The check works out positions without drawing a page.
        EXPECT_TRUE(printers.drawing().isEmpty());
        // Closed while this case's printers are still in place: they go at the end of the pass,
        // but the form is a member and lives on.
        d.CancelButton_Click();
    }
    // Compared as a bool, so a failure does not print the whole file.
    EXPECT_TRUE(kanri2() == before);
}

TEST_F(PrintCheckDialog, NothingTickedIsSaidAlone) {
    // A paper that passes, so the empty list is the only thing left to complain about.
    plat::print::RecordingPrinters printers({recorder({11, 5})});
    auto& d = open(0, 0);
    for (int i = 0; i < d.Lst_Item->listCount(); ++i) ledgerui::setEntryTicked(d.Lst_Item, i, false);
    Script script;
    script.answer(plat::ui::vbOK);
    d.OKButton_Click();
    EXPECT_EQ(script.texts(), QStringList{u"確認項目が一つもチェックされていません。"_qs});
}

TEST_F(PrintCheckDialog, TicksStayUntilTheLayoutSettingsTakeAPatternOver) {
    auto& d = open(0, 0);
    const std::set<int> fromFlags = ticked();
    // Both entries have to start ticked, or taking their ticks away would prove nothing.
    ASSERT_TRUE(fromFlags.count(5) && fromFlags.count(30));
    ledgerui::setEntryTicked(d.Lst_Item, 5, false);
    ledgerui::setEntryTicked(d.Lst_Item, 30, false);
    d.CancelButton_Click();
    EXPECT_EQ(zd::PrintState.CheckTicks[5], 0);
    // A tick is kept as -1 and a cleared one as 0; the neighbour of entry 5 shows that only the
    // entries changed were cleared.
    EXPECT_EQ(zd::PrintState.CheckTicks[6], -1);

    std::set<int> left = fromFlags;
    left.erase(5);
    left.erase(30);
    open(0, 0);
    EXPECT_EQ(ticked(), left);
    form->Unload();

    zd::SFrm_Option_PrtCoord layout(0);
    layout.Show();
    layout.Cmb_Pattern->setListIndex(1);  // takes pattern 0 over
    // The layout dialog is left by Cancel, and still the next opening reads the flags again: 5 and
    // 30 are back.
    layout.Cmd_Cancel_Click();
    open(0, 0);
    EXPECT_EQ(ticked(), fromFlags);
}

// Settings that cannot be read are said; the check does not answer for
// the settings loaded before.
TEST_F(PrintCheckDialog, SettingsThatCannotBeReadAreSaid) {
    plat::print::RecordingPrinters printers({recorder({11, 5})});
    // Puts the settings of another kind in memory first. A check that ignored the failed read
    // would answer from these.
    ASSERT_TRUE(zd::Fnc_PrintSettingLoad(1, 0));
    namespace f = plat::files;
    const int16_t no = f::freeFile(true);
    ASSERT_EQ(f::open(zd::Paths.Kanri2, no, f::Mode::Random, f::kAccessReadWrite, f::kShareAll, 256), 0);
    // Locks the record of the very pattern the dialog asks for, through a file number of its own,
    // so that reading it fails.
    ASSERT_EQ(f::lock(no, zd::printBlockRecord(0, 0)), 0);
    countPauses();
    auto& d = open(0, 0);
    Script script;
    script.answer(plat::ui::vbOK);
    d.OKButton_Click();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.shown[0].text.startsWith(u"印刷設定を読み込めませんでした。"_qs));
    f::close(no);
}

// Pattern 3 with its own printer and an item moved off the paper.
TEST_F(PrintCheckDialog, ThePatternAskedForIsChecked) {
    plat::print::RecordedPrinter narrow = recorder({10, 5});
    narrow.name = "Narrow";
    plat::print::RecordingPrinters printers({recorder({11, 5}), narrow});
    // 11 inches are 279.4 mm, so the shift alone leaves about 24 mm of the width for the item.
    setOffset(0, 3, 10, 255, 0, 0, 0);  // 取引先コード 255 mm to the right
    // The paper is judged before the range: on Narrow the moved item goes unmentioned, and only on
    // Recorder is it named. Pattern 0 fits throughout, whatever is wrong with pattern 3.
    const struct {
        int pattern;
        const char* printer;
        QString shown;
    } cases[] = {{0, "Recorder", kFits},
                 {3, "Narrow", kWrongPaper},
                 {3, "Recorder", u"取引先コードが正常に印刷できません。"_qs}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        setPrinter(0, 3, c.printer);
        auto& d = open(0, c.pattern);
        Script script;
        script.answer(plat::ui::vbOK);
        d.OKButton_Click();
        EXPECT_EQ(script.texts(), QStringList{c.shown});
    }
}

}  // namespace
