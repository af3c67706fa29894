// Print runs of stored slips to the recording printer and to a PDF: kinds
// prompted in their order with the set-paper text, layout patterns reloaded
// per customer, a declined prompt, a cancel, failures in one kind, the
// closing messages, the printed marks in the header and the five key
// entries, slips printed but left unmarked, slips of a kind no form prints
// named at the end, the progress of a long run, and the PDF's file name.
#include "record_holder.h"
#include "dastrel_fixture.h"

#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_File.h"
#include "datastore/Mdl_Lock.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedClock.h"
#include "platform/ui/testing/Script.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <chrono>
#include <memory>
#include <thread>

using namespace dastreltest;
using dastrel::PrintRunResult;
using dastrel::RunIcon;
using plat::uitest::Script;
using namespace plat::ui;

namespace {

const QString kT1 = QStringLiteral("ターンアラウンド用 1型");
const QString kType = QStringLiteral("タイプ用");
const QString kDone = QStringLiteral("印刷が終了しました。");
const QString kStopped = QStringLiteral("印刷を中断しました。");
const QString kPrintFailed = QStringLiteral("印刷時に問題が発生しました。印刷状態を確認してください。\r\n印刷は中断されます。");

class PrintRunTest : public DastrelTest {
public:
    PrintRunResult run(const dastrel::PrintRunCriteria& c = allSlips()) { return dastrel::runPrint(c, hooks); }
    // The Mincho font lines: one per printer preparation.
    static QStringList preparations(const plat::print::RecordingPrinters& rec) {
        return rec.log.filter(QStringLiteral("font \"ＭＳ 明朝\""));
    }

    RecordingHooks hooks;
    Script script;
};

TEST_F(PrintRunTest, KindsArePromptedInOrderAndEverySlipIsMarked) {
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t s1 = store(2, 1), s2 = store(0, 2), s3 = store(2, 3), s4 = store(0, 4);
    const PrintRunResult r = run();

    EXPECT_EQ(hooks.prompts, QStringList({kT1, kType}));
    EXPECT_EQ(hooks.promptMessages[0],
              "伝票が 2 件検索されました。\r\n\r\nプリンタ Recorder にターンアラウンド用 1型用紙をセットし、\r\n"
              "<OK>ボタンを押してください。");
    EXPECT_EQ(hooks.events, QStringList({"paper " + kT1, "printing", "paper " + kType, "printing", "message " + kDone,
                                         "idle"}));
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Information});
    EXPECT_EQ(printedSlips(rec), QStringList({"S2", "S4", "S1", "S3"}));
    // A job for each kind, ended before the next kind's paper is asked for.
    EXPECT_EQ(rec.log.filter(QRegularExpression("^(begin|end)")),
              QStringList({"begin paper 15.0000 11.0000 printable 15.0000 11.0000", "end",
                           "begin paper 15.0000 11.0000 printable 15.0000 11.0000", "end"}));
    EXPECT_EQ(hooks.statusTexts(), QStringList({"印刷中 - ターンアラウンド用 1型 (1/2)...",
                                                "印刷中 - ターンアラウンド用 1型 (2/2)...", "印刷中 - タイプ用 (1/2)...",
                                                "印刷中 - タイプ用 (2/2)..."}));
    ASSERT_FALSE(hooks.progress.isEmpty());
    EXPECT_EQ(hooks.progress.first().max, 2);
    EXPECT_EQ(hooks.progress.last().value, 0);
    EXPECT_EQ(r.found, 4);
    EXPECT_EQ(r.printed, 4);
    EXPECT_FALSE(r.cancelled || r.failed);
    for (int32_t s : {s1, s2, s3, s4}) EXPECT_EQ(printedMarks(s), "111111") << s;
    // The run's marks are synced at its end: no mark of the slip keys stands.
    EXPECT_EQ(prtest::readFile(zd::slotPath(zd::kSlotKanri)).mid(3 * 256 + 240, 16), QByteArray(16, '\0'));

    // Printed slips are no longer new; a reissue prints them again.
    hooks = RecordingHooks();
    rec.log.clear();
    run();
    EXPECT_EQ(hooks.messages, QStringList{"指定された範囲の伝票が存在しません。\r\n検索の内容を変更し、再度印刷してください。"});
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
    EXPECT_EQ(hooks.events.last(), "idle");
    dastrel::PrintRunCriteria again = allSlips();
    again.issueMode = 1;
    again.kind = 2;  // one kind only
    hooks = RecordingHooks();
    run(again);
    EXPECT_EQ(hooks.prompts, QStringList{kType});
    EXPECT_EQ(printedSlips(rec), QStringList({"S1", "S3"}));
    EXPECT_EQ(printedMarks(s1), "111111");
}

TEST_F(PrintRunTest, RunsThatPrintNothing) {
    plat::print::RecordingPrinters rec({recorder()});
    store(0, 1);
    store(2, 2, 0, 1);  // imported
    const QString none = "指定された範囲の伝票が存在しません。\r\n検索の内容を変更し、再度印刷してください。";
    const struct {
        const char* what;
        std::function<void(dastrel::PrintRunCriteria&)> edit;
        bool lockHeader;
        QString message;
        RunIcon icon;
    } cases[] = {
        {"kind with no slip", [](auto& c) { c.kind = 1; }, false, none, RunIcon::Exclamation},
        {"imported kind, slip-entry origin", [](auto& c) { c.kind = 2; }, false, none, RunIcon::Exclamation},
        {"empty range", [](auto& c) { c.from = "5"; }, false, none, RunIcon::Exclamation},
        {"bad search item", [](auto& c) { c.keyKind = 7; }, false, "伝票の検索に失敗しました。", RunIcon::Critical},
        {"header locked", [](auto&) {}, true, "伝票の種別ごとのカウントに失敗しました。", RunIcon::Critical},
    };
    ASSERT_TRUE(zd::Fnc_OpenDenpyoFile2());
    for (const auto& c : cases) {
        hooks = RecordingHooks();
        dastrel::PrintRunCriteria criteria = allSlips();
        c.edit(criteria);
        int16_t err = 0;
        if (c.lockHeader) {
            countPauses();
            ASSERT_TRUE(zd::Fnc_FileLock(zd::FileSlot[132], 1, err));
        }
        const PrintRunResult r = run(criteria);
        if (c.lockHeader) zd::Fnc_FileUnLock(zd::FileSlot[132], 1, err);
        EXPECT_EQ(hooks.events, QStringList({"message " + c.message, "idle"})) << c.what;
        EXPECT_EQ(hooks.icons, QList<RunIcon>{c.icon}) << c.what;
        EXPECT_EQ(r.printed, 0) << c.what;
    }
    EXPECT_TRUE(rec.log.isEmpty());
}

TEST_F(PrintRunTest, TheLayoutPatternFollowsTheCustomer) {
    // Pattern 3 prints in 12 points, so that its preparations show.
    setPrinter(0, 3, "Recorder");
    editFont(0, 3, [](zd::PaperRecord& f) { f.FontSize = 12; });
    customer(1, 0);
    customer(2, 3);
    customer(3, 11);  // no layout has it: the standard one
    const struct {
        QList<int32_t> customers;
        QStringList sizes;  // the preparations
    } cases[] = {
        {{1, 2, 1}, {"11", "12", "11"}},
        {{2, 2, 0}, {"12", "11"}},
        {{1, 0, 1}, {"11"}},
        {{3, 2}, {"11", "12"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        plat::print::RecordingPrinters rec({recorder()});
        QStringList slips;
        for (int32_t cust : c.customers) {
            store(0, ++n, cust);
            slips << QStringLiteral("S%1").arg(n);
        }
        hooks = RecordingHooks();
        run();
        EXPECT_EQ(printedSlips(rec), slips);
        QStringList sizes;
        for (const QString& line : preparations(rec)) sizes << line.section(' ', 3, 3);  // font "ＭＳ 明朝" 11 ...
        EXPECT_EQ(sizes, c.sizes) << slips.join(',').toStdString();
        EXPECT_EQ(hooks.messages, QStringList{kDone});
    }
}

// Settings that cannot be read stop the kind instead of printing with the
// settings loaded before.
TEST_F(PrintRunTest, SettingsThatCannotBeReadStopTheKind) {
    plat::print::RecordingPrinters rec({recorder()});
    customer(1, 0);
    customer(2, 3);
    store(0, 1, 1);
    store(0, 2, 2);
    store(2, 3);
    int16_t fileNo = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri2, fileNo, zd::kRangeUpper, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(fileNo, zd::printBlockRecord(0, 3) + 1, err));
    countPauses();
    const PrintRunResult r = run();
    zd::Fnc_FileUnLock(fileNo, zd::printBlockRecord(0, 3) + 1, err);
    zd::Fnc_FileCloseNo(fileNo, err);
    EXPECT_EQ(printedSlips(rec), QStringList({"S1", "S3"}));
    EXPECT_EQ(hooks.messages, QStringList({"「ターンアラウンド用 1型」の印刷設定が読み込めません。\r\n"
                                           "印刷設定画面で設定を確認してください。",
                                           kDone}));
    EXPECT_EQ(hooks.icons.first(), RunIcon::Critical);
    EXPECT_EQ(r.printed, 2);
}

// A kind whose settings name no printer (a first print: the settings as
// created hold none) is said first, with where to choose one, and is not
// prompted for paper; a kind with its printer still prints.
TEST_F(PrintRunTest, AKindWithoutAPrinterIsSaidBeforeItsPaperIsAskedFor) {
    plat::print::RecordingPrinters rec({recorder()});
    auto noPrinter = [](const QString& kind) {
        return "「" + kind + "」の印刷に使用するプリンタが選択されていません。\r\n"
               "「ツール」メニューの「印刷設定」→「" + kind + " 印刷設定」でプリンタを選択して登録してから、"
               "もう一度印刷してください。";
    };
    for (int t = 0; t < 5; ++t) setPrinter(t, 0, QString());
    const int32_t a = store(0, 1), b = store(2, 2);
    {
        Script engine;  // the engine says nothing of its own
        const PrintRunResult r = run();
        EXPECT_EQ(hooks.prompts, QStringList());
        EXPECT_EQ(hooks.events, QStringList({"message " + noPrinter(kT1), "message " + noPrinter(kType), "idle"}));
        EXPECT_EQ(hooks.icons, QList<RunIcon>({RunIcon::Exclamation, RunIcon::Exclamation}));
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.printed, 0);
    }
    EXPECT_EQ(printedSlips(rec), QStringList());
    setPrinter(2, 0, "Recorder");
    hooks = RecordingHooks();
    const PrintRunResult r = run();
    EXPECT_EQ(hooks.prompts, QStringList{kType});
    EXPECT_EQ(hooks.messages, QStringList({noPrinter(kT1), kDone}));
    EXPECT_EQ(printedSlips(rec), QStringList{"S2"});
    EXPECT_EQ(printedMarks(a), "000000");
    EXPECT_EQ(printedMarks(b), "111111");
    EXPECT_FALSE(r.failed);
}

TEST_F(PrintRunTest, ADeclinedPromptSkipsItsKind) {
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t a = store(0, 1), b = store(2, 2), c = store(4, 3);
    hooks.answers = {2, 1, 2};
    const PrintRunResult r = run();
    EXPECT_EQ(hooks.prompts, QStringList({kT1, kType, "手書用"}));
    EXPECT_EQ(printedSlips(rec), QStringList{"S2"});
    EXPECT_EQ(printedMarks(a), "000000");
    EXPECT_EQ(printedMarks(b), "111111");
    EXPECT_EQ(printedMarks(c), "000000");
    EXPECT_EQ(hooks.messages, QStringList{kDone});
    EXPECT_EQ(r.printed, 1);
}

TEST_F(PrintRunTest, ACancelStopsBeforeTheNextSlipAndPromptsNoFurtherKind) {
    plat::print::RecordingPrinters rec({recorder()});
    QList<int32_t> slips;
    for (uint8_t kind : {0, 0, 2, 2, 4}) slips << store(kind, int(slips.size()) + 1);
    // Five entries in the pass of kind 0; in that of kind 2 the cancel is
    // pressed while its first slip (the eighth pump's) prints.
    hooks.onPump = [](RecordingHooks& h) { h.cancel = h.pumps == 9; };
    const PrintRunResult r = run();
    EXPECT_EQ(hooks.prompts, QStringList({kT1, kType}));
    EXPECT_EQ(printedSlips(rec), QStringList({"S1", "S2", "S3"}));
    EXPECT_EQ(rec.log.filter(QRegularExpression("^end")).size(), 2);  // a job for each kind
    EXPECT_EQ(hooks.events.mid(hooks.events.size() - 2), QStringList({"message " + kStopped, "idle"}));
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.printed, 3);
    const QStringList marks = {"111111", "111111", "111111", "000000", "000000"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(printedMarks(slips[i]), marks[i]) << i;
}

// A failure stops its kind; the next kind is still prompted and printed.
// The closing message is left out when the kind printed last failed.
TEST_F(PrintRunTest, AFailureInOneKindStillPrintsTheNext) {
    const QString gone = "現在選択されているプリンタ Gone の情報がこのPCに存在しません。\r\n"
                         "印刷設定画面を開きプリンタを登録しなおしてください。";
    const struct {
        const char* what;
        int failingKind;       // its printer: "Gone" (missing) or "Failing"
        const char* printer;
        int refuseSecond;      // the second slip of kind 0 cannot be shown by its form: 1 a number, 2 its lines
        QStringList printed;
        QStringList messages;  // through the run; the engine's own in engineSaid
        QString engineSaid;
        QStringList marks;     // S1, S2 (kind 0), S3 (kind 2)
    } cases[] = {
        {"missing printer", 0, "Gone", 0, {"S3"}, {kDone}, gone, {"000000", "000000", "111111"}},
        {"printer fails", 0, "Failing", 0, {"S3"},
         {kPrintFailed + "\r\n\r\nプリンタ Failing に印刷できません。", kDone}, {}, {"000000", "000000", "111111"}},
        {"slip refused", -1, "", 1, {"S1", "S3"},
         {kPrintFailed + "\r\n\r\n自社伝票№ 8：明細行1行目、原価金額「1234567890」がターンアラウンド用 1型の印刷欄（9桁）に収まりません。",
          kDone},
         {}, {"111111", "000000", "111111"}},
        {"lines past the form", -1, "", 2, {"S1", "S3"},
         {kPrintFailed + "\r\n\r\n自社伝票№ 11：明細行が9行あります。「ターンアラウンド用 1型」の伝票には6行までしか"
                         "印刷できません。\r\n伝票種類を「ターンアラウンド用 2型」にするか、伝票を分けてください。",
          kDone},
         {}, {"111111", "000000", "111111"}},
        {"last kind fails", 2, "Failing", 0, {"S1", "S2"},
         {kPrintFailed + "\r\n\r\nプリンタ Failing に印刷できません。"}, {}, {"111111", "111111", "000000"}},
    };
    plat::print::RecordedPrinter failing = recorder();
    failing.name = "Failing";
    plat::print::RecordingPrinters rec({recorder(), failing});
    rec.failingPrinter = "Failing";
    int n = 0;
    for (const auto& c : cases) {
        // Each case's three slips by their own slip numbers.
        for (int t : {0, 2}) setPrinter(t, 0, "Recorder");
        if (c.failingKind >= 0) setPrinter(c.failingKind, 0, c.printer);
        dastrel::PrintRunCriteria range = allSlips();
        range.from = QString::number(n + 1);
        range.to = QString::number(n + 3);
        const int32_t s1 = store(0, ++n);
        // Nine lines are stored as a 2型 slip, the kind then changed in the
        // file as an import from an older system could leave it.
        const int32_t s2 = store(c.refuseSecond == 2 ? 1 : 0, ++n, 0, 0, [&](Slip& s) {
            if (c.refuseSecond == 1) s.lines[1].CostAmount = prtest::yen(1234567890);
            if (c.refuseSecond == 2)
                for (zd::DMeisaiRecord& l : s.lines) l = s.lines[1];
        });
        if (c.refuseSecond == 2) {
            QByteArray head = prtest::readFile(zd::slotPath(zd::kSlotDHead));
            head[qsizetype(s2 - 1) * zd::fileRecordLength(zd::kSlotDHead) + 604] = 0;
            prtest::writeFile(zd::slotPath(zd::kSlotDHead), head);
        }
        const int32_t s3 = store(2, ++n);
        QStringList printed;
        for (const QString& x : c.printed) printed << QStringLiteral("S%1").arg(n - 3 + x.mid(1).toInt());
        Script engine;
        if (!c.engineSaid.isEmpty()) engine.answer(vbOK);
        hooks = RecordingHooks();
        rec.log.clear();
        const PrintRunResult r = run(range);
        EXPECT_EQ(hooks.prompts, QStringList({kT1, kType})) << c.what;
        EXPECT_EQ(printedSlips(rec), printed) << c.what;
        EXPECT_EQ(hooks.messages, c.messages) << c.what;
        EXPECT_EQ(engine.texts(), c.engineSaid.isEmpty() ? QStringList() : QStringList{c.engineSaid}) << c.what;
        EXPECT_EQ(r.failed, c.messages.last() != kDone) << c.what;
        EXPECT_EQ(hooks.events.last(), "idle") << c.what;
        const int32_t recs[] = {s1, s2, s3};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(printedMarks(recs[i]), c.marks[i]) << c.what << " S" << i + 1;
    }
}

// A document that fails to end (the printer loses the job as it is handed
// over) leaves its slips unmarked, whether the run ends it or the engine
// ends one per slip; the run says why.
TEST_F(PrintRunTest, ADocumentThatFailsToEndLeavesItsSlipsUnmarked) {
    plat::print::RecordedPrinter lost = recorder();
    lost.name = "Lost";
    plat::print::RecordingPrinters rec({recorder(), lost});
    rec.failingEnd = "Lost";
    setPrinter(0, 0, "Lost");
    int n = 0;
    for (const bool everySlip : {false, true}) {
        SCOPED_TRACE(everySlip ? "one document per slip" : "one document for the run");
        editFont(0, 0, [&](zd::PaperRecord& f) { f.SetupEverySlip = everySlip ? 1 : 0; });
        QList<int32_t> slips;
        for (int i = 0; i < 3; ++i) slips << store(0, ++n);
        hooks = RecordingHooks();
        rec.log.clear();
        const PrintRunResult r = run();
        EXPECT_EQ(rec.log.filter(QRegularExpression("^end")), QStringList{"end failed"});
        EXPECT_EQ(hooks.messages, QStringList{kPrintFailed + "\r\n\r\nプリンタ Lost の印刷を終了できませんでした。"});
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.printed, 0);
        for (int32_t s : slips) EXPECT_EQ(printedMarks(s), "000000") << s;
    }
}

// Damage the run meets before it prints is named with its file and its
// cause, in the run's one message: a key table emptied, found before the
// search reads over it, and slip headers cut off the end of DHEAD.KMB
// (the last one short of its 768 bytes, or gone), found before the count
// reads them. No other damage message is left for the window.
TEST_F(PrintRunTest, DamageTheRunMeetsIsNamedWithItsFileAndCause) {
    plat::print::RecordingPrinters rec({recorder()});
    for (int i = 1; i <= 3; ++i) store(0, i);
    const QString head = zd::slotPath(zd::kSlotDHead), key = zd::slotPath(zd::kSlotDHeadKey);
    const struct {
        const char* what;
        QString file;
        qsizetype keep;  // bytes left
        QString message;
    } cases[] = {
        {"key table emptied", key, 0,
         "伝票の検索に失敗しました。\r\nデータフォルダのファイル「DHEADS1.KMB」が壊れています。\r\n"
         "ファイルが途中で切れています（長さ 0 バイト。索引のファイル「DHEADS1S.KMB」によれば 16480 バイト以上あるはずです）。\r\n"
         "Curmondの[検索キー再構築]を行うか、バックアップから元に戻して下さい。"},
        {"last header cut", head, 2 * 1024 + 468,
         "伝票の種別ごとのカウントに失敗しました。\r\nデータフォルダのファイル「DHEAD.KMB」が壊れています。\r\n"
         "ファイルが途中で切れていて（長さ 2516 バイト）、検索した伝票 3 件のうち 1 件の伝票ヘッダが欠けています。\r\n"
         "バックアップから元に戻して下さい。"},
        {"last headers gone", head, 1024 + 100,
         "伝票の種別ごとのカウントに失敗しました。\r\nデータフォルダのファイル「DHEAD.KMB」が壊れています。\r\n"
         "ファイルが途中で切れていて（長さ 1124 バイト）、検索した伝票 3 件のうち 2 件の伝票ヘッダが欠けています。\r\n"
         "バックアップから元に戻して下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray whole = prtest::readFile(c.file);
        prtest::writeFile(c.file, whole.left(c.keep));
        zd::clearDamageReports();
        hooks = RecordingHooks();
        const PrintRunResult r = run();
        prtest::writeFile(c.file, whole);
        EXPECT_EQ(hooks.events, QStringList({"message " + c.message, "idle"}));
        EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Critical});
        EXPECT_EQ(r.printed, 0);
        EXPECT_TRUE(zd::damagedFiles().isEmpty()) << zd::damagedFiles().join(',').toStdString();
        EXPECT_TRUE(rec.log.isEmpty());
    }
}

// A key table or its block file zeroed in place (its length kept, so it is
// not short of its blocks): the search names it as damaged, and the run says
// the search failed, rather than that the range holds no slip. The window
// adds the damage to the run's message.
TEST_F(PrintRunTest, AKeyTableZeroedInPlaceFailsTheSearch) {
    plat::print::RecordingPrinters rec({recorder()});
    QList<int32_t> slips;
    for (int i = 1; i <= 3; ++i) slips << store(0, i);
    // The header's mark and each key's; a zeroed table holds no entry of a slip.
    const struct {
        int slot;
        QString marks;
    } cases[] = {{zd::kSlotDHeadKey, "0-0000"}, {zd::kSlotDHeadKeyBlock, "000000"}};
    for (const auto& c : cases) {
        const QString key = zd::slotPath(c.slot);
        SCOPED_TRACE(key.toStdString());
        const QByteArray whole = prtest::readFile(key);
        prtest::writeFile(key, QByteArray(whole.size(), '\0'));
        zd::clearDamageReports();
        hooks = RecordingHooks();
        const PrintRunResult r = run();
        EXPECT_EQ(hooks.messages, QStringList{"伝票の検索に失敗しました。"});
        EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Critical});
        EXPECT_EQ(zd::damagedFiles(), QStringList{plat::fs::fileName(key)});
        EXPECT_EQ(r.printed, 0);
        EXPECT_TRUE(rec.log.isEmpty());
        EXPECT_EQ(prtest::readFile(key), QByteArray(whole.size(), '\0'));
        for (int32_t s : slips) EXPECT_EQ(printedMarks(s), c.marks) << s;
        prtest::writeFile(key, whole);
    }
}

// Product codes longer than the eight boxes of 手書用 are named once, with
// their slips, before the closing words; the kind whose cells hold them
// says nothing.
TEST_F(PrintRunTest, CodesCutToTheirBoxesAreNamedOnceBeforeTheClosingWords) {
    plat::print::RecordingPrinters rec({recorder()});
    store(4, 1);
    store(0, 2);
    store(4, 3);
    script.answer(vbOK);
    const PrintRunResult r = run();
    EXPECT_EQ(r.printed, 3);
    EXPECT_EQ(script.texts(),
              QStringList{"「手書用」の伝票で、次の項目は印刷欄より長いため、欄に入る分だけを印刷しました。\r\n"
                          "・商品コード1(上段)（8桁）：自社伝票№ 1、3（例「4901234567894」は「49012345」と印刷）\r\n"
                          "伝票のデータは変わっていません。印刷した伝票で欠けた部分を確かめてください。"});
    EXPECT_EQ(hooks.messages, QStringList{kDone});
}

TEST_F(PrintRunTest, NoToTheQuietZoneQuestionStopsTheKindOnly) {
    enableBarCodes(0, 0);
    const int32_t b = zd::barcodeBlockRecord(0, 0) + 3;
    zd::FontRecord f;
    ASSERT_TRUE(zd::Fnc_ReadBarCodeInfo(b, f, true));
    f.Bytes[7] = 1;  // quiet zone
    f.Bytes[8] = 1;
    ASSERT_TRUE(zd::Fnc_WriteBarCodeInfo(b, f, true));
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t a = store(0, 1), a2 = store(0, 2), c = store(2, 3);
    script.answer(vbNo);
    const PrintRunResult r = run();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.shown[0].text.startsWith("バーコードのクワイエットゾーンを印刷する設定になっています。"));
    EXPECT_EQ(hooks.prompts, QStringList({kT1, kType}));
    EXPECT_EQ(printedSlips(rec), QStringList{"S3"});
    EXPECT_EQ(printedMarks(a), "000000");
    EXPECT_EQ(printedMarks(a2), "000000");
    EXPECT_EQ(printedMarks(c), "111111");
    EXPECT_EQ(hooks.messages, QStringList{kDone});
    EXPECT_FALSE(r.failed);
}

// Slips printed while another program held the slip lock for the whole
// wait of their marks (at the end of their document) stay unprinted in
// their files, and the run stops there, since every further mark would wait
// as long: the closing message says that another program is writing, which
// slips were printed, which of them stayed unprinted, and to try again. The
// next new issue finds them again.
TEST_F(PrintRunTest, AMarkThatWaitsInVainStopsTheRunAndNamesWhatWasPrinted) {
    // Its lock waits run out on the scripted clock.
    const plat::testing::ScriptedClock clock;
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    plat::print::RecordedPrinter failing = recorder();
    failing.name = "Failing";
    plat::print::RecordingPrinters rec({recorder(), failing});
    rec.failingPrinter = "Failing";
    QList<int32_t> slips;
    for (int i = 1; i <= 3; ++i) slips << store(0, i);
    int16_t err = 0;
    // Held from the second slip's turn until the run has spoken.
    hooks.onPump = [&](RecordingHooks& h) {
        if (h.pumps == 2) zd::Fnc_FileLock(zd::FileSlot[100], 4, err);
    };
    hooks.onMessage = [&] { zd::Fnc_FileUnLock(zd::FileSlot[100], 4, err); };
    auto note = [](int n, const QString& numbers) {
        return "印刷した伝票のうち " + QString::number(n) + " 件は、印刷済みにできませんでした。\r\n"
               "これらの伝票は未印刷のまま残り、次に新規発行で印刷すると再び印刷されます。\r\n"
               "同じ伝票を二重に発行しないよう、今回印刷した伝票と照らし合わせてください。\r\n"
               "印刷済みにできなかった伝票（自社伝票№）：" + numbers;
    };
    PrintRunResult r = run();
    EXPECT_EQ(printedSlips(rec), QStringList({"S1", "S2", "S3"}));
    EXPECT_EQ(r.printed, 0);
    EXPECT_EQ(r.unmarked, 3);
    EXPECT_EQ(hooks.messages, QStringList{kStopped + "\r\n他のプログラムが伝票を書き込み中です。\r\n"
                                                     "印刷した伝票（自社伝票№）：1、2、3\r\n"
                                                     "しばらく待ってから、もう一度印刷してください。\r\n\r\n" +
                                          note(3, "1、2、3")});
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
    for (int32_t s : slips) EXPECT_EQ(printedMarks(s), "000000");

    // Found again as unprinted. A mark that fails for another cause (the
    // second slip's entry in the fifth key missing) goes on; the document
    // is ended and its slips marked before another printer takes over; when
    // the kind printed last fails, the note comes alone.
    const int32_t last = store(2, 4);
    setPrinter(2, 0, "Failing");
    const QString mirror = zd::slotPath(zd::kSlotDHeadKeyMirror + 4);
    QByteArray m = prtest::readFile(mirror);
    m.replace((slips[1] - 1) * 4, 4, QByteArray(4, '\0'));
    prtest::writeFile(mirror, m);
    rec.log.clear();
    hooks = RecordingHooks();
    r = run();
    EXPECT_EQ(printedSlips(rec), QStringList({"S1", "S2", "S3"}));
    EXPECT_EQ(r.printed, 2);
    EXPECT_EQ(r.unmarked, 1);
    EXPECT_EQ(hooks.messages, QStringList({kPrintFailed + "\r\n\r\nプリンタ Failing に印刷できません。", note(1, "2")}));
    EXPECT_EQ(printedMarks(slips[0]), "111111");
    EXPECT_EQ(printedMarks(slips[1]), "11111-");
    EXPECT_EQ(printedMarks(last), "000000");
}

// The marks of a kind's job wait in vain as the kind ends: the run stops
// there, and the next kind's paper is not asked for.
TEST_F(PrintRunTest, MarksThatWaitInVainAtAKindsEndStopTheRunBeforeTheNextKind) {
    const plat::testing::ScriptedClock clock;
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t a = store(0, 1), b = store(2, 2);
    int16_t err = 0;
    hooks.onPump = [&](RecordingHooks& h) {
        if (h.pumps == 1) zd::Fnc_FileLock(zd::FileSlot[100], 4, err);
    };
    hooks.onMessage = [&] { zd::Fnc_FileUnLock(zd::FileSlot[100], 4, err); };
    const PrintRunResult r = run();
    EXPECT_EQ(hooks.prompts, QStringList{kT1});
    EXPECT_EQ(printedSlips(rec), QStringList{"S1"});
    EXPECT_EQ(r.unmarked, 1);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].startsWith(kStopped + "\r\n他のプログラムが伝票を書き込み中です。")) << hooks.messages[0].toStdString();
    EXPECT_EQ(printedMarks(a), "000000");
    EXPECT_EQ(printedMarks(b), "000000");
}

// When the marks of many slips wait in vain, each list of the message
// names 20 own slip numbers and counts the rest.
TEST_F(PrintRunTest, SlipsWhoseMarksWaitedInVainAreNamedTwentyAtMost) {
    const plat::testing::ScriptedClock clock;
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    plat::print::RecordingPrinters rec({recorder()});
    QStringList first20;
    for (int i = 1; i <= 30; ++i) {
        store(0, i);
        if (i <= 20) first20 << QString::number(i);
    }
    int16_t err = 0;
    hooks.onPump = [&](RecordingHooks& h) {
        if (h.pumps == 1) zd::Fnc_FileLock(zd::FileSlot[100], 4, err);
    };
    hooks.onMessage = [&] { zd::Fnc_FileUnLock(zd::FileSlot[100], 4, err); };
    const PrintRunResult r = run();
    EXPECT_EQ(r.unmarked, 30);
    const QString list = first20.join("、") + " ほか 10 件";
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages[0].count(list), 2) << hooks.messages[0].toStdString();
    EXPECT_TRUE(hooks.messages[0].contains("印刷した伝票（自社伝票№）：" + list + "\r\n"));
    EXPECT_TRUE(hooks.messages[0].endsWith("印刷済みにできなかった伝票（自社伝票№）：" + list));
}

// The search at the start meets another program's registration holding the
// slip keys for the whole wait (on the scripted clock): nothing is printed,
// and the run says that another program is writing and to try again. Its
// end does not wait for that lock a second time: the slip keys this program
// left standing stay for its idle moment or its end.
TEST_F(PrintRunTest, ASearchThatMeetsAnotherProgramsRegistrationPrintsNothingAndSaysSo) {
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t a = store(0, 1);
    const QByteArray standing = prtest::readFile(zd::Paths.Kanri).mid(3 * 256 + 240, 16);
    ASSERT_NE(standing, QByteArray(16, '\0'));
    const auto other = zdtest::holdLock(4);
    PrintRunResult r;
    int64_t waited = 0;
    {
        const plat::testing::ScriptedClock clock;
        const int64_t before = plat::clock::steadyMs();
        r = run();
        waited = plat::clock::steadyMs() - before;
    }
    EXPECT_GE(waited, zd::kLedgerLockWaitMs);
    EXPECT_LT(waited, 2 * zd::kLedgerLockWaitMs) << "the run's end waited for the lock too";
    EXPECT_EQ(prtest::readFile(zd::Paths.Kanri).mid(3 * 256 + 240, 16), standing);
    other->channel().send('E');
    EXPECT_EQ(other->wait(), 0);
    EXPECT_TRUE(zd::finishKeyBatches());
    EXPECT_EQ(prtest::readFile(zd::Paths.Kanri).mid(3 * 256 + 240, 16), QByteArray(16, '\0'));
    EXPECT_EQ(r.printed, 0);
    EXPECT_TRUE(printedSlips(rec).isEmpty());
    EXPECT_EQ(hooks.messages, QStringList{"伝票の検索に失敗しました。\r\n他のプログラムが伝票を書き込み中です。\r\n"
                                          "伝票は印刷していません。\r\nしばらく待ってから、もう一度印刷してください。"});
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
    EXPECT_EQ(printedMarks(a), "000000");
}

// Slips printed but left unmarked are named by their own slip numbers as
// the screen shows them: here the first and third, whose entry in the fifth
// slip key is missing (their mirror value 0). Their header and the keys
// before it are marked; the second slip is marked whole.
TEST_F(PrintRunTest, SlipsLeftUnmarkedAreNamedByTheirOwnSlipNumbers) {
    plat::print::RecordingPrinters rec({recorder()});
    QList<int32_t> slips;
    for (int i = 1; i <= 3; ++i) slips << store(0, i);
    const QString mirror = zd::slotPath(zd::kSlotDHeadKeyMirror + 4);
    QByteArray m = prtest::readFile(mirror);
    for (int32_t s : {slips[0], slips[2]}) m.replace((s - 1) * 4, 4, QByteArray(4, '\0'));
    prtest::writeFile(mirror, m);

    const PrintRunResult r = run();
    EXPECT_EQ(printedSlips(rec), QStringList({"S1", "S2", "S3"}));
    EXPECT_EQ(r.printed, 1);
    EXPECT_EQ(r.unmarked, 2);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].startsWith(kDone + "\r\n\r\n印刷した伝票のうち 2 件は、印刷済みにできませんでした。"))
        << hooks.messages[0].toStdString();
    EXPECT_TRUE(hooks.messages[0].endsWith("\r\n印刷済みにできなかった伝票（自社伝票№）：1、3"))
        << hooks.messages[0].toStdString();
    EXPECT_EQ(printedMarks(slips[0]), "11111-");
    EXPECT_EQ(printedMarks(slips[1]), "111111");
    EXPECT_EQ(printedMarks(slips[2]), "11111-");
}

// Another program holds the slip lock for a moment (300 ms, within the five
// seconds every writer waits) as the first slip is to be marked: the mark
// waits for it, through the wait that keeps the window painting, and then
// marks; nothing is left unmarked.
TEST_F(PrintRunTest, TheMarkWaitsForAShortHoldOfAnotherProgram) {
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t a = store(0, 1), b = store(0, 2);
    const QString kanri = zd::Paths.Kanri;
    std::unique_ptr<plat::testing::ChildProcess> other;
    hooks.onPump = [&](RecordingHooks& h) {
        if (h.pumps != 1) return;
        other = std::make_unique<plat::testing::ChildProcess>([kanri](plat::testing::Channel& ch) {
            const int16_t f = plat::files::freeFile(true);
            if (plat::files::open(kanri, f, plat::files::Mode::Random, 3, 4, 256) != 0 ||
                plat::files::lock(f, 4) != 0)
                return 1;
            ch.send('L');
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return 0;
        });
        ASSERT_EQ(other->channel().recv(), 'L');
    };
    QList<zd::WaitPhase> phases;
    struct Unhook {
        ~Unhook() { zd::setLockWaitHook({}); }
    } unhook;
    zd::setLockWaitHook([&](zd::WaitPhase w) { phases << w; });
    QElapsedTimer t;
    t.start();
    const PrintRunResult r = run();
    EXPECT_GE(t.elapsed(), 250);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->wait(), 0);
    EXPECT_EQ(r.printed, 2);
    EXPECT_EQ(r.unmarked, 0);
    EXPECT_EQ(hooks.messages, QStringList{kDone});
    EXPECT_EQ(printedMarks(a), "111111");
    EXPECT_EQ(printedMarks(b), "111111");
    ASSERT_FALSE(phases.isEmpty());
    EXPECT_EQ(phases.first(), zd::WaitPhase::Begin);
    EXPECT_EQ(phases.count(zd::WaitPhase::End), 1);
}

TEST_F(PrintRunTest, ALongRunShowsItsProgressAndHonoursACancel) {
    plat::print::RecordingPrinters rec({recorder()});
    QList<int32_t> slips;
    for (int i = 1; i <= 200; ++i) slips << store(0, i);
    hooks.onPump = [](RecordingHooks& h) { h.cancel = h.pumps > 150; };
    const PrintRunResult r = run();
    EXPECT_EQ(hooks.pumps, 151);
    EXPECT_EQ(r.printed, 150);
    EXPECT_EQ(printedSlips(rec).size(), 150);
    EXPECT_EQ(printedSlips(rec).last(), "S150");
    const QStringList status = hooks.statusTexts();
    ASSERT_EQ(status.size(), 150);
    EXPECT_EQ(status.first(), "印刷中 - ターンアラウンド用 1型 (1/200)...");
    EXPECT_EQ(status.last(), "印刷中 - ターンアラウンド用 1型 (150/200)...");
    for (const auto& p : hooks.progress) EXPECT_EQ(p.max, 200);
    EXPECT_EQ(hooks.progress.last().value, 0);
    EXPECT_EQ(hooks.messages, QStringList{kStopped});
    EXPECT_EQ(printedMarks(slips[149]), "111111");
    EXPECT_EQ(printedMarks(slips[150]), "000000");
}

TEST_F(PrintRunTest, ToPdf) {
    ASSERT_TRUE(QFile::exists("/usr/bin/pdftotext")) << "poppler-utils is needed (scripts/setup.sh)";
    const QString pdf = dir.path() + "/run.pdf";
    plat::print::setPdfOutputFile(pdf);
    plat::print::setPrinterSystem(nullptr);
    for (int t : {0, 2}) setPrinter(t, 0, plat::print::kPdfPrinterName);
    const int32_t a = store(0, 1), b = store(2, 2), c = store(0, 3);
    const PrintRunResult r = run();
    plat::print::setPdfOutputFile(QString());
    EXPECT_EQ(hooks.promptMessages[0],
              "伝票が 2 件検索されました。\r\n\r\nプリンタ PDF にターンアラウンド用 1型用紙をセットし、\r\n"
              "<OK>ボタンを押してください。");
    EXPECT_EQ(r.printed, 3);
    EXPECT_EQ(hooks.messages, QStringList{kDone + "\r\n\r\nPDFファイルに印刷しました。\r\n" + pdf});
    QProcess p;
    p.start("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    const char* order[] = {"S1", "S3", "S2"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(order[i])))) << i;
    for (int32_t s : {a, b, c}) EXPECT_EQ(printedMarks(s), "111111");
    // Each kind on the paper of its form, in one document.
    QProcess info;
    info.start("/usr/bin/pdfinfo", {"-f", "1", "-l", "3", pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString sizes = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page +1 size: +792 x 360 pts"))) << sizes.toStdString();
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page +2 size: +792 x 360 pts"))) << sizes.toStdString();
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page +3 size: +720 x 360 pts"))) << sizes.toStdString();
}

// A run of up to 64 slips is one document: the PDF printer's file is named
// after the lowest and highest own slip numbers it holds, and the closing
// message names it; with one job per slip it names the folder and the
// number of files.
TEST_F(PrintRunTest, ThePdfIsNamedAfterTheSlipsItHoldsAndTheRunSaysWhere) {
    const QString folder = dir.path() + "/pdf";
    prtest::writeFile(plat::print::settingsFile(), ("[PDF]\nFolder=" + folder + "\n").toUtf8());
    plat::print::setPrinterSystem(nullptr);
    for (int t : {0, 2}) setPrinter(t, 0, plat::print::kPdfPrinterName);
    store(2, 1);
    store(0, 2);
    store(2, 3);
    PrintRunResult r = run();
    EXPECT_EQ(r.printed, 3);
    const QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^伝票_1-3_\\d{8}-\\d{6}\\.pdf$").match(files[0]).hasMatch()) << files[0].toStdString();
    EXPECT_EQ(hooks.messages,
              QStringList{kDone + "\r\n\r\nPDFファイルに印刷しました。\r\n" + QDir(folder).filePath(files[0])});

    // Reissued, one job per slip: three more files in the folder.
    for (int t : {0, 2}) editFont(t, 0, [](zd::PaperRecord& f) { f.SetupEverySlip = 1; });
    hooks.messages.clear();
    dastrel::PrintRunCriteria again = allSlips();
    again.issueMode = 1;
    r = run(again);
    plat::print::setPrinterSystem(nullptr);
    EXPECT_EQ(r.printed, 3);
    EXPECT_EQ(QDir(folder).entryList({"*.pdf"}, QDir::Files).size(), 4);
    EXPECT_EQ(hooks.messages, QStringList{kDone + "\r\n\r\nPDFファイル 3 件に印刷しました。保存先のフォルダ：\r\n" + folder});
}

// Slips of a kind no form prints stay unprinted; the run's last message
// names them by kind and own slip number, whichever kinds were chosen, also
// when nothing else was found or the last kind failed.
TEST_F(PrintRunTest, SlipsNoFormPrintsAreNamedAtTheEnd) {
    plat::print::RecordedPrinter failing = recorder();
    failing.name = "Failing";
    plat::print::RecordingPrinters rec({recorder(), failing});
    rec.failingPrinter = "Failing";
    const int32_t s1 = store(0, 1), s2 = store(5, 2), s3 = store(6, 3), s4 = store(5, 4);
    const QString note = "伝票種類が「追加用レイアウト1」の伝票を印刷する書式はありません。\r\n"
                         "印刷していない伝票（自社伝票№）：2、4\r\n"
                         "伝票種類が「追加用レイアウト2」の伝票を印刷する書式はありません。\r\n"
                         "印刷していない伝票（自社伝票№）：3";
    const QString none = "指定された範囲の伝票が存在しません。\r\n検索の内容を変更し、再度印刷してください。";
    const struct {
        const char* what;
        int kind;            // Cmb_DenpyoType - 1
        const char* from;    // own slip numbers
        const char* printer;  // of kind 0
        QStringList messages;
        RunIcon icon;
    } cases[] = {
        {"every kind", -1, "1", "Recorder", {kDone + "\r\n\r\n" + note}, RunIcon::Exclamation},
        {"turnaround 1 only", 0, "1", "Recorder", {kDone + "\r\n\r\n" + note}, RunIcon::Exclamation},
        {"a kind with no slip", 2, "1", "Recorder", {none + "\r\n\r\n" + note}, RunIcon::Exclamation},
        {"no printable slip", -1, "2", "Recorder", {kDone + "\r\n\r\n" + note}, RunIcon::Exclamation},
        {"the last kind failed", -1, "1", "Failing",
         {kPrintFailed + "\r\n\r\nプリンタ Failing に印刷できません。", note}, RunIcon::Exclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setPrinter(0, 0, c.printer);
        dastrel::PrintRunCriteria criteria = allSlips();
        criteria.kind = c.kind;
        criteria.from = c.from;
        criteria.issueMode = 2;  // printed or not: every case finds the first slip again
        hooks = RecordingHooks();
        run(criteria);
        EXPECT_EQ(hooks.messages, c.messages);
        ASSERT_FALSE(hooks.icons.isEmpty());
        EXPECT_EQ(hooks.icons.last(), c.icon);
        for (int32_t s : {s2, s3, s4}) EXPECT_EQ(printedMarks(s), "000000") << s;
    }
    EXPECT_EQ(printedMarks(s1), "111111");

    // A long list is cut after 20 numbers.
    setPrinter(0, 0, "Recorder");
    for (int n = 5; n <= 34; ++n) store(5, n);
    hooks = RecordingHooks();
    dastrel::PrintRunCriteria criteria = allSlips();
    criteria.issueMode = 2;
    run(criteria);
    QStringList shown{"2", "4"};
    for (int n = 5; n <= 22; ++n) shown << QString::number(n);
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].contains("印刷していない伝票（自社伝票№）：" + shown.join("、") + " ほか 12 件\r\n"))
        << hooks.messages[0].toStdString();
}

// A queue that will not print now is named before its first kind's paper
// prompt, once for the run: いいえ sends and marks nothing; はい sends, and
// the closing words say that a stopped queue holds the slips marked (a
// queue that refuses jobs holds none).
struct QueueCase {
    const char* name;
    plat::print::QueueState queue;
    bool send;
};
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }
class QueueAskTest : public PrintRunTest, public testing::WithParamInterface<QueueCase> {};

TEST_P(QueueAskTest, AQueueThatWillNotPrintIsAskedAboutFirst) {
    const QueueCase& c = GetParam();
    plat::print::RecordedPrinter printer = recorder();
    printer.queue = c.queue;
    plat::print::RecordingPrinters rec({printer});
    const int32_t a = store(0, 1), b = store(2, 2);
    hooks.yesNo = {c.send};
    const PrintRunResult r = run();

    ASSERT_EQ(hooks.questions.size(), 1);
    EXPECT_TRUE(hooks.events.first().startsWith("ask "));
    EXPECT_TRUE(hooks.questions[0].startsWith(c.queue.rejecting ? "プリンタ Recorder は印刷を受け付けていません。\r\n"
                                                                : "プリンタ Recorder は停止しています（Paused）。\r\n"))
        << hooks.questions[0].toStdString();
    EXPECT_TRUE(hooks.questions[0].endsWith("このまま伝票を送りますか？\r\n"
                                            "［いいえ］この印刷ではプリンタ Recorder に伝票を送らず、印刷済みにもしません。"));
    const QString marked = c.send ? "111111" : "000000";
    EXPECT_EQ(printedMarks(a), marked);
    EXPECT_EQ(printedMarks(b), marked);
    EXPECT_EQ(r.printed, c.send ? 2 : 0);
    if (!c.send) {
        EXPECT_TRUE(hooks.prompts.isEmpty());
        EXPECT_TRUE(rec.drawing().isEmpty());
        return;
    }
    EXPECT_EQ(hooks.prompts, QStringList({kT1, kType}));
    // Only a stopped queue holds the slips it was sent.
    if (!c.queue.stopped) {
        EXPECT_EQ(hooks.messages, QStringList{kDone});
        return;
    }
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].startsWith(kDone + "\r\n\r\nプリンタ Recorder は停止しています。"
                                                     "送った伝票は待ち行列に残り、プリンタが再開されると印刷されます。\r\n"
                                                     "送った伝票 2 件は印刷済みにしました（自社伝票№）："))
        << hooks.messages[0].toStdString();
    EXPECT_EQ(hooks.icons, QList<RunIcon>{RunIcon::Exclamation});
}

// A pattern's own printer that is stopped is asked about as it comes, the
// slips before it printed; いいえ stops the kind there. Where a slip sent to
// a stopped queue could not be marked, the closing words name only the
// slips marked as held in the queue.
TEST_F(PrintRunTest, APatternsStoppedPrinterIsAskedAboutAndOnlyTheSlipsMarkedAreNamedHeld) {
    plat::print::RecordedPrinter paused = recorder();
    paused.name = "Paused";
    paused.queue = {true, false, QString()};
    plat::print::RecordingPrinters rec({recorder(), paused});
    setPrinter(0, 3, "Paused");
    customer(1, 0);
    customer(2, 3);
    const int32_t a = store(0, 1, 1), b = store(0, 2, 2), c = store(0, 3, 1);
    hooks.yesNo = {false};
    run();
    ASSERT_EQ(hooks.questions.size(), 1);
    EXPECT_TRUE(hooks.questions[0].startsWith("プリンタ Paused は停止しています。\r\n")) << hooks.questions[0].toStdString();
    EXPECT_EQ(printedSlips(rec), QStringList{"S1"});
    EXPECT_EQ(printedMarks(a), "111111");
    EXPECT_EQ(printedMarks(b), "000000");
    EXPECT_EQ(printedMarks(c), "000000");

    // はい, the second slip's entry in the fifth key missing: it is printed, not marked.
    const QString mirror = zd::slotPath(zd::kSlotDHeadKeyMirror + 4);
    QByteArray m = prtest::readFile(mirror);
    m.replace((c - 1) * 4, 4, QByteArray(4, '\0'));
    prtest::writeFile(mirror, m);
    setPrinter(0, 0, "Paused");
    hooks = RecordingHooks();
    hooks.yesNo = {true};
    rec.log.clear();
    run();
    EXPECT_EQ(hooks.questions.size(), 1);
    EXPECT_EQ(printedSlips(rec), QStringList({"S2", "S3"}));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_TRUE(hooks.messages[0].contains("送った伝票 1 件は印刷済みにしました（自社伝票№）：2\r\n"))
        << hooks.messages[0].toStdString();
    EXPECT_EQ(printedMarks(b), "111111");
    EXPECT_EQ(printedMarks(c), "11111-");
}

INSTANTIATE_TEST_SUITE_P(Queues, QueueAskTest,
                         testing::Values(QueueCase{"StoppedNo", {true, false, "Paused"}, false},
                                         QueueCase{"StoppedYes", {true, false, "Paused"}, true},
                                         QueueCase{"RefusingNo", {false, true, QString()}, false},
                                         QueueCase{"RefusingYes", {false, true, QString()}, true}),
                         [](const testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

}  // namespace
