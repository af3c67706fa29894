// The output run every export makes: the order of its steps and what the
// window is told; a run that ends before the show step (refused, declined,
// cancelled, the program ending, a step that stops it, a start that fails)
// leaves no workbook and never says it finished; the rows held at the end
// are written; a finished run's workbook stays with the desktop's program.
#include "export_fixture.h"
#include "exports/common/core/OutputRun.h"
#include "platform/ui/testing/Script.h"

#include <QRegularExpression>

namespace {

using namespace exporttest;
using namespace exports;
using plat::xls::Value;

// n records of one row each, none of them marked last.
class FakeSteps : public OutputSteps {
public:
    // Eight rows fill one block of six and leave two held in the driver, so a run that forgot to
    // flush at its end would lose rows.
    int32_t n = 8;
    bool searchOk = true, startOk = true;
    // Record indexes start at 0, so -1 matches none of them.
    int stopAt = -1;     // the record whose step stops the run
    int skipAt = -1;
    bool decorateIt = false;
    QStringList log;

    // The refusal's message comes from the steps themselves. The run adds none of its own, which
    // the refused case checks by expecting this one text.
    bool search(RunHooks& hooks) override {
        log << "search";
        if (!searchOk) hooks.message("nothing", RunIcon::Exclamation);
        return searchOk;
    }
    int32_t count() const override { return n; }
    QString confirmation() const override { return slipConfirmation(n); }
    QString namePrefix() const override { return "Test"; }
    // With startOk false the driver is not called at all, so the run has to cope with a workbook
    // that never existed.
    bool start(XlsOutDriver& driver, const QString& sheetName) override {
        log << "start " + sheetName;
        return startOk && driver.Fnc_XlsOutStart(sheetName, {{"no", ""}});
    }
    // The record is logged before its outcome is chosen, so a stopping or skipped record counts as
    // stepped too: stopAt 4 logs rows 0 to 4, five entries.
    RowStep row(XlsOutDriver& driver, int32_t index) override {
        log << QString("row %1").arg(index);
        if (index == stopAt) return RowStep::Stop;
        if (index == skipAt) return RowStep::Skipped;
        driver.row() = {Value::number(index + 1)};
        driver.Fnc_XlsOutNextRow(false);
        return RowStep::Done;
    }
    bool decorate() const override { return decorateIt; }
    void ended() override { log << "ended"; }
};

// Each test gets its own temporary folder and a desktop folder inside it, so that both places a
// workbook can end up are seen and removed. The two environment variables belong to the whole
// process and must be put back for the tests that follow.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
        savedDesktop = qgetenv("XDG_DESKTOP_DIR");
        ASSERT_TRUE(QDir().mkpath(desktopFolder()));
        qputenv("XDG_DESKTOP_DIR", desktopFolder().toUtf8());
    }
    void TearDown() override {
        qputenv("TMPDIR", savedTmp);
        // qgetenv gives a null array for a variable that was not set. Such a variable is removed
        // again, since writing it back would leave it set but empty.
        if (savedDesktop.isNull())
            qunsetenv("XDG_DESKTOP_DIR");
        else
            qputenv("XDG_DESKTOP_DIR", savedDesktop);
    }
    QString desktopFolder() const { return temp.path() + "/desktop"; }
    // Hidden files are listed too, so a leftover under a dot name also counts as a file.
    QStringList files() const {
        return QDir(temp.path() + "/Zidide").entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The fixed time makes the name predictable: prefix and time join to Test20240115093000, used
    // for both the sheet and the file.
    RunResult run() { return runOutput(steps, driver, hooks, QDateTime(QDate(2024, 1, 15), QTime(9, 30, 0))); }

    QTemporaryDir temp;
    QByteArray savedTmp, savedDesktop;
    FakeSteps steps;
    XlsOutDriver driver;
    RecordingHooks hooks;
    plat::uitest::RecordingDesktop desktop;
};

TEST_F(RunTest, AFinishedRunWritesEveryRowAndHandsTheWorkbookOver) {
    steps.decorateIt = true;
    const RunResult r = run();
    EXPECT_EQ(r.end, RunEnd::Shown);
    EXPECT_EQ(r.shown, XlsShown::Opened);
    EXPECT_EQ(hooks.questions, QStringList{"該当する伝票が 8 件検索されました。\r\n出力を実行しますか？"});
    EXPECT_EQ(steps.log.mid(0, 3), QStringList({"search", "start Test20240115093000", "row 0"}));
    EXPECT_EQ(steps.log.last(), "ended");
    // The question comes before the window turns busy, and the closing message while it is still
    // busy. Idle is last.
    EXPECT_EQ(hooks.events, QStringList({"ask", "running", "message 出力が終了しました。", "idle"}));
    EXPECT_EQ(hooks.statuses.first(), "Excelを起動しています...");
    EXPECT_TRUE(hooks.statuses.contains("出力中(8/8)..."));
    EXPECT_EQ(hooks.statuses.last(), "印刷体裁の装飾を行っています...");
    EXPECT_EQ(hooks.progress.first(), "0/8");
    EXPECT_TRUE(hooks.progress.contains("8/8"));
    // The bar is set back to 0/8 after reaching 8/8.
    EXPECT_EQ(hooks.progress.last(), "0/8");
    EXPECT_GE(hooks.pumps, 8);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), r.path);
    EXPECT_TRUE(r.path.endsWith("/Zidide/Test20240115093000.xlsx")) << r.path.toStdString();
    EXPECT_EQ(files(), QStringList{"Test20240115093000.xlsx"});
    // No record was marked last: the two rows of the last block are there too.
    const QJsonObject book = readXlsx(r.path);
    // The header and eight records make nine rows, so the eighth record lands in A9.
    EXPECT_EQ(book["rows"].toInt(), 9);
    EXPECT_EQ(cellText(book, "A9"), "8");
    EXPECT_EQ(book["titles"].toString(), "$1:$1");
}

TEST_F(RunTest, RunsThatEndBeforeTheShowLeaveNoWorkbook) {
    struct Case {
        const char* what;
        std::function<void(FakeSteps&, RecordingHooks&)> set;
        RunEnd end;
        QStringList messages;
        int rowsStepped;
    };
    // Cancelling is tied to the number of pumps. Once it passes 3 the run ends with three records
    // stepped. Once it passes 8 all eight are stepped, yet the run still counts as cancelled and
    // drops its workbook. When the program ends the result is also Cancelled, but no message is
    // shown.
    const Case cases[] = {
        {"refused by the search", [](FakeSteps& s, RecordingHooks&) { s.searchOk = false; }, RunEnd::Refused,
         {"nothing"}, 0},
        {"No to the question", [](FakeSteps&, RecordingHooks& h) { h.answers = {false}; }, RunEnd::Declined, {}, 0},
        {"cancelled after three records",
         [](FakeSteps&, RecordingHooks& h) { h.onPump = [](RecordingHooks& x) { x.cancel = x.pumps > 3; }; },
         RunEnd::Cancelled, {"出力を中断しました。"}, 3},
        {"cancelled in the last record",
         [](FakeSteps&, RecordingHooks& h) { h.onPump = [](RecordingHooks& x) { x.cancel = x.pumps > 8; }; },
         RunEnd::Cancelled, {"出力を中断しました。"}, 8},
        {"the program ends in the middle",
         [](FakeSteps&, RecordingHooks& h) { h.onPump = [](RecordingHooks& x) { x.endingNow = x.pumps > 2; }; },
         RunEnd::Cancelled, {}, 2},
        {"a record's step stops it", [](FakeSteps& s, RecordingHooks&) { s.stopAt = 4; }, RunEnd::Stopped, {}, 5},
        {"no workbook could be started", [](FakeSteps& s, RecordingHooks&) { s.startOk = false; }, RunEnd::Failed,
         {"出力に失敗しました。\r\nブックのファイルを作成できませんでした。"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Steps and hooks start afresh for each case, while the driver is shared: a workbook left
        // open by one case would carry over into the next.
        steps = FakeSteps();
        hooks = RecordingHooks();
        c.set(steps, hooks);
        const RunResult r = run();
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(hooks.messages, c.messages);
        EXPECT_EQ(steps.log.filter(QRegularExpression("^row ")).size(), c.rowsStepped);
        // The steps are told of the end on every path here, even when the search refused and
        // nothing was started.
        EXPECT_EQ(steps.log.last(), "ended");
        EXPECT_FALSE(hooks.messages.contains("出力が終了しました。"));
        EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
        EXPECT_FALSE(driver.started());
        // A refused run never gets to the question and a declined one stops at it, so neither has
        // the ask-to-idle sequence. The others must return the window to idle, including the run
        // whose workbook could not be started.
        if (c.end != RunEnd::Refused && c.end != RunEnd::Declined) {
            EXPECT_EQ(hooks.events.first(), "ask");
            EXPECT_EQ(hooks.events.last(), "idle");
        }
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(RunTest, ASkippedRecordLeavesTheRestAndTheProgramsMessagesTellWhereTheBookIs) {
    steps.skipAt = 2;
    // Without a program to open the book the run still ends as Shown. What differs is the shown
    // value, the folder and the message, which closes with the path.
    desktop.hasPrograms = false;
    const RunResult r = run();
    ASSERT_EQ(r.end, RunEnd::Shown);
    EXPECT_EQ(r.shown, XlsShown::NoProgram);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0], "出力が終了しました。\r\nブックを開く表計算ソフトが見つかりません。\r\n"
                                 "ブックは次の場所に保存されています。\r\n" +
                                     r.path);
    // A skipped record leaves no blank row: the seven others follow one another under the header.
    EXPECT_EQ(readXlsx(r.path)["rows"].toInt(), 8);  // header and 7 rows
    // Not in the temporary folder, which may be emptied: in the desktop folder.
    EXPECT_EQ(r.path, desktopFolder() + "/Test20240115093000.xlsx");
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());

    // The call sets the icon through its reference argument. A book that could not be opened is a
    // warning, a failed one is critical.
    RunIcon icon;
    shownMessage(XlsShown::NotOpened, "/x.xlsx", icon);
    EXPECT_EQ(icon, RunIcon::Exclamation);
    shownMessage(XlsShown::Failed, "", icon);
    EXPECT_EQ(icon, RunIcon::Critical);
}

}  // namespace
