// Print runs: slips the form cannot show as they are go back unprinted and
// unmarked, a stored slip printed and marked, the preparation's messages for
// a printer, font or layout value that will not do, a bar-code font that is
// not installed, a printer that fails, the paper of the form on a printer
// that makes its pages, a paper that cannot hold the form, the job's name,
// the quiet-zone question once per run, the engine speaking through its
// caller's hook only, one job per slip and a preparation that fails between
// slips.
#include "print_fixture.h"

#include <QDir>

#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "print/PrintStoredSlip.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

using namespace prtest;
using plat::uitest::Script;
using namespace plat::ui;

namespace {

class RunTest : public PrintTest {
public:
    // Prepares kind t, pattern 0 and prints one slip with the fixture's group.
    bool printOne(int t, const Slip& s) {
        int16_t err = 0;
        if (!zd::Fnc_PrintSettingLoad(t, 0) || !zd::Fnc_PrinterInit(1, err)) return false;
        zd::CustomerPrintInfo.Settings = groupSettings(0, 1, 0);
        zd::PrintState.Head = s.head;
        zd::PrintState.Lines = s.lines;
        const bool ok = zd::Fnc_PrintDenpyo(-1, -1);
        zd::Fnc_PrintDenpyoEnd();
        return ok;
    }
    static Slip nineLines(uint8_t kind) {
        Slip s = fixtureSlip(kind);
        for (int i = 0; i < 9; ++i) {
            s.lines[size_t(i)] = zd::Fnc_InitDMeisai();
            s.lines[size_t(i)].Name = QStringLiteral("品%1").arg(i + 1);
            s.lines[size_t(i)].Quantity = 10;
        }
        return s;
    }
};

TEST_F(RunTest, NineLinesOnASixLineFormAreRefusedBeforeAnythingIsDrawn) {
    plat::print::RecordingPrinters rec({recorder()});
    EXPECT_FALSE(printOne(2, nineLines(2)));
    EXPECT_TRUE(zd::PrintState.Refused);
    EXPECT_EQ(zd::PrintState.FailureText,
              "明細行が9行あります。「タイプ用」の伝票には6行までしか印刷できません。\r\n"
              "伝票種類を「ターンアラウンド用 2型」にするか、伝票を分けてください。");
    EXPECT_TRUE(rec.drawing().isEmpty());

    // The nine-line form takes all nine, the ninth on rows 22 and 23.
    rec.log.clear();
    ASSERT_TRUE(printOne(1, nineLines(1)));
    EXPECT_EQ(rec.log.filter("# 19 品名 ").size(), 9);
    EXPECT_TRUE(rec.log.contains("# 19 品名 @0,22 \"品9\""));
}

TEST_F(RunTest, SlipsTheirFormCannotShowAsTheyAreAreRefused) {
    setPrinter(5, 0, "Recorder");
    const struct {
        int kind;
        std::function<void(Slip&)> edit;
        const char* reason;
    } cases[] = {
        {5, {}, "伝票種類が「追加用レイアウト1」の伝票を印刷する書式はありません。"},
        {0, [](Slip& s) { s.lines[1].CostAmount = yen(1234567890); },
         "明細行1行目、原価金額「1234567890」がターンアラウンド用 1型の印刷欄（9桁）に収まりません。"},
        // Quantities and the cost unit price as the screen shows them, with their places in print.
        {0, [](Slip& s) { s.lines[1].Quantity = 1111110; },
         "明細行1行目、数量「111111」（印刷すると7桁）がターンアラウンド用 1型の印刷欄（6桁）に収まりません。"},
        {0, [](Slip& s) { s.lines[1].CostUnitPrice = yen(123456789); },
         "明細行1行目、原単価「1234567.89」（印刷すると9桁）がターンアラウンド用 1型の印刷欄（8桁）に収まりません。"},
        {2, [](Slip& s) { s.lines[1].UnitsPerCase = 125; },
         "明細行1行目、入り数「12.5」がタイプ用の印刷欄（3桁）に収まりません。"},
        {4, [](Slip& s) { s.lines[4].CorrectedCostAmount = "123456789"; },
         "明細行2行目、訂正原価金額「123456789」が手書用の枠（8桁）に収まりません。"},
        {4, [](Slip& s) { s.head.ColumnF[0] = "F123456789"; },
         "F欄(1)「F123456789」が手書用の枠（9桁）に収まりません。"},
        {0,
         [](Slip& s) {
             zd::OwnSlipNoKind = 1;
             s.head.OwnSlipNoText = "A12";
         },
         "自社伝票№「A12」が数字でないため印刷できません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        zd::OwnSlipNoKind = 0;
        editFont(c.kind, 0, [](zd::PaperRecord& f) { f.SlipNoPosition = 1; });
        plat::print::RecordingPrinters rec({recorder()});
        Slip s = fixtureSlip(uint8_t(c.kind));
        if (c.edit) c.edit(s);
        EXPECT_FALSE(printOne(c.kind, s));
        EXPECT_TRUE(zd::PrintState.Refused);
        EXPECT_EQ(zd::PrintState.FailureText, c.reason);
        EXPECT_TRUE(rec.drawing().isEmpty());
    }
}

TEST_F(RunTest, APrinterThatFailsStopsTheSlipWithTheReason) {
    plat::print::RecordingPrinters rec({recorder()});
    rec.failingPrinter = "Recorder";
    EXPECT_FALSE(printOne(0, fixtureSlip(0)));
    EXPECT_FALSE(zd::PrintState.Refused);
    EXPECT_EQ(zd::PrintState.FailureText, "プリンタ Recorder に印刷できません。");
}

TEST_F(RunTest, ThePreparationSaysWhyAPrinterOrLayoutWillNotDo) {
    const struct {
        std::function<void(RunTest&)> setup;
        const char* message;
        int16_t errorKind;
    } cases[] = {
        {[](RunTest& t) { t.setPrinter(0, 0, "OldPrinter"); },
         "現在選択されているプリンタ OldPrinter の情報がこのPCに存在しません。\r\n"
         "印刷設定画面を開きプリンタを登録しなおしてください。",
         1},
        {[](RunTest& t) { t.setPrinter(0, 0, ""); },
         "印刷に使用するプリンタが選択されていません。\r\n印刷設定画面を開きプリンタを登録してください。", 1},
        // Found when letter case is set aside, but not choosable by that name.
        {[](RunTest& t) { t.setPrinter(0, 0, "recorder"); },
         "プリンタ recorder を印刷に使用できません。\r\n印刷設定画面を開きプリンタを登録しなおしてください。", 2},
        {[](RunTest& t) { t.setOffset(0, 0, 19, 0, 12, 0, 0); },
         "「ターンアラウンド用 1型」のレイアウト設定を使えません。\r\n項目19の横方向の位置調整（0.12mm）が範囲外です。\r\n"
         "レイアウト設定画面で設定しなおしてください。",
         2},
        {[](RunTest& t) { t.editFont(0, 0, [](zd::PaperRecord& f) { f.FontSize = 0; }); },
         "「ターンアラウンド用 1型」のレイアウト設定を使えません。\r\nフォントのサイズ（0）が正しくありません。\r\n"
         "レイアウト設定画面で設定しなおしてください。",
         2},
        {[](RunTest& t) { t.editFont(0, 0, [](zd::PaperRecord& f) { f.FontSize = 120; }); },
         "「ターンアラウンド用 1型」のレイアウト設定を使えません。\r\nフォントのサイズ（120）が正しくありません。\r\n"
         "レイアウト設定画面で設定しなおしてください。",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        setPrinter(0, 0, "Recorder");
        setOffset(0, 0, 19, 0, 0, 0, 0);
        editFont(0, 0, [](zd::PaperRecord& f) { f.FontSize = 11; });
        c.setup(*this);
        plat::print::RecordingPrinters rec({recorder()});
        Script script;
        script.answer(vbOK);
        int16_t err = 0;
        ASSERT_TRUE(zd::Fnc_PrintSettingLoad(0, 0));
        EXPECT_FALSE(zd::Fnc_PrinterInit(1, err));
        EXPECT_EQ(err, c.errorKind);
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, c.message);
        EXPECT_EQ(script.shown[0].icon, vbExclamation);
    }
}

TEST_F(RunTest, AFontThatIsNotInstalledPrintsInTheFallbackAndIsSaidOnce) {
    editFont(0, 0, [](zd::PaperRecord& f) { f.FontName = "ＨＧ正楷書体"; });
    plat::print::RecordingPrinters rec({recorder()});
    Script script;
    script.answer(vbOK);
    ASSERT_TRUE(printOne(0, fixtureSlip(0)));
    ASSERT_TRUE(printOne(0, fixtureSlip(0)));
    EXPECT_EQ(script.texts(), QStringList{"フォント「ＨＧ正楷書体」がこのパソコンにありません。\r\n「IPAGothic」で印刷します。"});
    EXPECT_TRUE(rec.log.contains("font \"ＨＧ正楷書体\" 11 bold 0 -> IPAGothic (substituted)"));
    EXPECT_EQ(rec.log.filter("end").size(), 2);
}

TEST_F(RunTest, ABarCodeFontThatIsNotInstalledPrintsNoBarCodeAndIsSaidOnce) {
    const struct {
        const char* face;
        QStringList notices;
        bool symbolPrinted;
    } cases[] = {
        {"ＮＷ７バーコード",
         {"バーコードフォント「ＮＷ７バーコード」がこのパソコンにありません。\r\n"
          "バーコードは印刷されません。フォントをインストールするか、バーコード設定で"
          "「バーコードフォントを使用しない」を選んでください。"},
         false},
        {"ＭＳ ゴシック", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        zd::clearNotices();
        enableBarCodes(0, 0);
        const int32_t b = zd::barcodeBlockRecord(0, 0) + 3;
        zd::FontRecord r;
        ASSERT_TRUE(zd::Fnc_ReadBarCodeInfo(b, r, true));
        r.Bytes[0] = 1;  // a bar-code font
        r.Bytes[2] = 0;  // start/stop "a"
        r.Bytes[3] = 0;  // no check character
        r.FontName = c.face;
        r.FontSize = 20;
        ASSERT_TRUE(zd::Fnc_WriteBarCodeInfo(b, r, true));
        plat::print::RecordingPrinters rec({recorder()});
        Script script;
        for (int i = 0; i < c.notices.size(); ++i) script.answer(vbOK);
        ASSERT_TRUE(printOne(0, fixtureSlip(0)));
        ASSERT_TRUE(printOne(0, fixtureSlip(0)));
        EXPECT_EQ(script.texts(), c.notices);
        // The slip prints the rest either way; its code in another font would
        // be plain characters, so it is left out.
        EXPECT_EQ(rec.drawing().filter("end").size(), 2);
        EXPECT_EQ(rec.drawing().filter("\"a123456789a\"").size(), c.symbolPrinted ? 2 : 0);
    }
}

TEST_F(RunTest, APaperOrBinThePrinterLacksIsLeftToThePrinterAndSaidOnce) {
    editOption(zd::printBlockRecord(0, 0) + 4, [](zd::PrintOptionRecord& o) {
        o.NumA[0] = 7;   // 自動選択, offered
        o.NumA[1] = 70;  // A6, not offered
        o.NumB[0] = 1;
        o.NumB[1] = 1;
    });
    plat::print::RecordingPrinters rec({recorder()});
    Script script;
    script.answer(vbOK);
    ASSERT_TRUE(printOne(0, fixtureSlip(0)));
    ASSERT_TRUE(printOne(0, fixtureSlip(0)));
    EXPECT_EQ(script.texts(), QStringList{"プリンタ Recorder には設定された用紙サイズ（番号 70）がありません。\r\n"
                                          "プリンタの用紙サイズで印刷します。"});
    EXPECT_TRUE(rec.log.contains("paperbin 7"));
    EXPECT_FALSE(rec.log.contains("papersize 70"));
}

// Where no paper size is set, a printer that makes its pages (the PDF
// printer) takes the size in inches that the print settings give, else the
// paper of the form; a paper size set comes first. A printer that holds its
// own paper keeps it.
TEST_F(RunTest, APrinterThatMakesItsPagesTakesThePaperOfTheForm) {
    const struct {
        const char* what;
        int kind;
        int16_t paper;  // set, 0 none
        uint8_t given;  // 用紙サイズ指定
        int32_t width, height;
        bool makesPages;
        const char* page;
    } cases[] = {
        {"ターンアラウンド用 1型", 0, 0, 0, 11, 5, true, "11.0000 5.0000"},
        {"ターンアラウンド用 2型", 1, 0, 0, 11, 5, true, "11.0000 5.0000"},
        {"タイプ用", 2, 0, 0, 11, 5, true, "10.0000 5.0000"},
        {"タイプ用1型", 3, 0, 0, 11, 5, true, "11.0000 5.0000"},
        {"手書用", 4, 0, 0, 11, 5, true, "10.5000 5.0000"},
        {"12 x 6 inches given", 2, 0, 1, 12, 6, true, "12.0000 6.0000"},
        {"given, no width", 2, 0, 1, 0, 6, true, "10.0000 5.0000"},
        {"given, past 100 inches", 2, 0, 1, 101, 6, true, "10.0000 5.0000"},
        {"A3 set", 2, 8, 1, 12, 6, true, "11.6900 16.5400"},
        {"a printer that holds its paper", 2, 0, 1, 12, 6, false, "15.0000 11.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editOption(zd::printBlockRecord(c.kind, 0) + 4, [&](zd::PrintOptionRecord& o) {
            o.NumA[1] = c.paper;
            o.NumB[1] = c.paper != 0 ? 1 : 0;
        });
        setItem(c.kind, 0, 21, true);
        editFont(c.kind, 0, [&](zd::PaperRecord& f) {
            f.PaperSizeGiven = c.given;
            f.PaperSize1 = c.width;
            f.PaperSize2 = c.height;
        });
        plat::print::RecordedPrinter p = recorder();
        p.papers << plat::print::PaperEntry{8, "A3"};
        p.makesPages = c.makesPages;
        plat::print::RecordingPrinters rec({p});
        ASSERT_TRUE(printOne(c.kind, fixtureSlip(uint8_t(c.kind))));
        ASSERT_FALSE(rec.drawing().isEmpty());
        EXPECT_EQ(rec.drawing().first(), QStringLiteral("begin paper %1 printable %1").arg(c.page));
    }
}

// A paper that cannot hold the form is said once per kind in a run, before
// the kind's first slip, with the printer, its paper and the form; the slips
// print as far as the paper allows.
TEST_F(RunTest, APaperThatCannotHoldTheFormIsSaidOncePerKindInARun) {
    const QString tail = "」など、用紙からはみ出す部分は印刷されません。\r\n印刷設定の用紙サイズとレイアウト設定の位置を確かめてください。";
    const Slip s = fixtureSlip(0);
    {
        plat::print::RecordingPrinters rec({recorder({8.27, 11.69})});
        Script script;
        script.answer(vbOK).answer(vbOK);
        ASSERT_TRUE(run(0, {{s, 0, {}}, {s, 0, {}}}));
        EXPECT_EQ(script.shown.size(), 1);
        EXPECT_EQ(rec.drawing().filter(QRegularExpression("^(page|end)$")), QStringList({"page", "end"}));
        EXPECT_FALSE(rec.drawing().filter(QRegularExpression("^text ")).isEmpty());
        ASSERT_TRUE(run(0, {{s, 0, {}}}));  // the next run says it again
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_EQ(script.shown[0].text, script.shown[1].text);
        EXPECT_EQ(script.shown[0].text,
                  "プリンタ Recorder の用紙「A4」（8.27 × 11.69 インチ）には、「ターンアラウンド用 1型」の伝票"
                  "（用紙「ターンアラウンド1-2型」11 × 5 インチ）が収まりません。\r\n「E欄(1)" +
                      tail);
        EXPECT_EQ(script.shown[0].icon, vbExclamation);
    }
    {
        // Two kinds in one run: once each. The paper of the printer is not a
        // paper of the table and cannot be printed to its edges.
        plat::print::RecordedPrinter narrow = recorder({11, 5});
        narrow.printable = QRectF(0.2, 0.25, 8.2, 4.5);
        plat::print::RecordingPrinters rec({narrow});
        Script script;
        script.answer(vbOK).answer(vbOK);
        zd::PrintState.WarningShown = false;
        for (int kind : {0, 2, 0, 2}) ASSERT_TRUE(printOne(kind, fixtureSlip(uint8_t(kind))));
        ASSERT_EQ(script.shown.size(), 2);
        EXPECT_TRUE(script.shown[0].text.startsWith(
            "プリンタ Recorder の用紙（11 × 5 インチ、印刷できる範囲 8.2 × 4.5 インチ）には、「ターンアラウンド用 1型」"))
            << script.shown[0].text.toStdString();
        EXPECT_TRUE(script.shown[1].text.contains("「タイプ用」の伝票（用紙「タイプ用」10 × 5 インチ）"))
            << script.shown[1].text.toStdString();
    }
    {
        // A page of a registered paper form's size is named after the paper
        // of the form printed, not the first form of that size.
        ASSERT_TRUE(plat::print::addForm({0, "ターンアラウンド1-2型", 279400, 127000, 0, 0, 279400, 127000}));
        plat::print::RecordedPrinter narrow = recorder({11, 5});
        narrow.printable = QRectF(0.2, 0.25, 8.2, 4.5);
        plat::print::RecordingPrinters rec({narrow});
        Script script;
        script.answer(vbOK).answer(vbOK);
        zd::PrintState.WarningShown = false;
        for (int kind : {3, 0}) ASSERT_TRUE(printOne(kind, fixtureSlip(uint8_t(kind))));
        ASSERT_EQ(script.shown.size(), 2);
        const QString room = "（11 × 5 インチ、印刷できる範囲 8.2 × 4.5 インチ）には、";
        EXPECT_TRUE(script.shown[0].text.startsWith("プリンタ Recorder の用紙「タイプ用1型」" + room + "「タイプ用1型」"))
            << script.shown[0].text.toStdString();
        EXPECT_TRUE(script.shown[1].text.startsWith("プリンタ Recorder の用紙「ターンアラウンド1-2型」" + room))
            << script.shown[1].text.toStdString();
    }
    // A paper that holds the form says nothing (recorder(): 15 x 11 inches).
    plat::print::RecordingPrinters rec({recorder()});
    for (int kind = 0; kind < zd::kPrintedSlipKinds; ++kind) ASSERT_TRUE(printOne(kind, fixtureSlip(uint8_t(kind))));
}

// A job is named after the slips it holds, "伝票" and the lowest and the
// highest own slip number, and the PDF printer's file after the job; with
// one job per slip each slip names its own. A slip without an own slip number
// (an import's) adds none; own slip numbers kept as texts count as numbers.
TEST_F(RunTest, AJobIsNamedAfterTheOwnSlipNumbersItHolds) {
    const struct {
        const char* what;
        QList<int64_t> numbers;
        int16_t ownKind;
        uint8_t jobPerSlip;
        QStringList names;  // the files, sorted, without their time
    } cases[] = {
        {"one job", {30, 12, 25}, 0, 0, {"伝票_12-30"}},
        {"a job a slip", {30, 12, 25}, 0, 1, {"伝票_12", "伝票_25", "伝票_30"}},
        {"one slip", {7}, 0, 0, {"伝票_7"}},
        {"no own slip numbers", {0, 0}, 0, 0, {"伝票"}},
        {"own slip number texts", {41, 9}, 1, 0, {"伝票_00000009-00000041"}},
    };
    setPrinter(0, 0, plat::print::kPdfPrinterName);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.path() + QStringLiteral("/pdf%1").arg(++n);
        writeFile(plat::print::settingsFile(), ("[PDF]\nFolder=" + folder + "\n").toUtf8());
        editFont(0, 0, [&](zd::PaperRecord& f) { f.SetupEverySlip = c.jobPerSlip; });
        zd::OwnSlipNoKind = c.ownKind;
        QList<RunSlip> slips;
        for (int64_t number : c.numbers) {
            Slip s = fixtureSlip(0);
            s.head.OwnSlipNo = yen(number);
            s.head.OwnSlipNoText = QStringLiteral("%1").arg(number, 8, 10, QChar('0'));
            slips << RunSlip{s, 0, groupSettings(0, 1, 0)};
        }
        plat::print::setPrinterSystem(nullptr);
        ASSERT_TRUE(run(0, slips));
        plat::print::setPrinterSystem(nullptr);
        QStringList names;
        for (const QString& f : QDir(folder).entryList({"*.pdf"}, QDir::Files)) {
            const QRegularExpressionMatch m = QRegularExpression("^(.*)_\\d{8}-\\d{6}(\\(\\d+\\))?\\.pdf$").match(f);
            EXPECT_TRUE(m.hasMatch()) << f.toStdString();
            names << m.captured(1);
        }
        names.sort();
        EXPECT_EQ(names, c.names);
    }
}

// A code longer than its cells prints as much as they hold, as before; the
// run's end names the field and its slips once for each kind, with one
// example. Fields that fit, and a kind whose cells hold the whole code,
// say nothing.
TEST_F(RunTest, TextsCutToTheirCellsAreNamedOncePerKindAtTheRunsEnd) {
    const QString tail = "\r\n伝票のデータは変わっていません。印刷した伝票で欠けた部分を確かめてください。";
    const auto head = [](const char* kind) {
        return QStringLiteral("「%1」の伝票で、次の項目は印刷欄より長いため、欄に入る分だけを印刷しました。").arg(kind);
    };
    const struct {
        const char* what;
        int kind;
        int alignByte;  // set to right-justify, -1 none
        std::function<void(Slip&)> edit;
        QString drawn;  // what 商品コード1 of the first line printed, "" to skip
        QString said;   // empty: nothing
    } cases[] = {
        {"手書用: the first eight digits", 4, -1, {}, "49012345",
         head("手書用") + "\r\n・商品コード1(上段)（8桁）：自社伝票№ 12345678、20（例「4901234567894」は「49012345」と印刷）" +
             tail},
        {"手書用 right-justified: the last eight", 4, 7, {}, "34567894",
         head("手書用") + "\r\n・商品コード1(上段)（8桁）：自社伝票№ 12345678、20（例「4901234567894」は「34567894」と印刷）" +
             tail},
        {"two fields", 4, -1, [](Slip& s) { s.head.CompanyStoreCode = "123456789012"; }, "",
         head("手書用") + "\r\n・社・店コード（6桁）：自社伝票№ 12345678（例「123456789012」は「123456」と印刷）" +
             "\r\n・商品コード1(上段)（8桁）：自社伝票№ 12345678、20（例「4901234567894」は「49012345」と印刷）" + tail},
        {"a slip not registered yet", 4, -1, [](Slip& s) { s.head.OwnSlipNo = 0; }, "",
         head("手書用") + "\r\n・商品コード1(上段)（8桁）：伝票番号 123456789、自社伝票№ 20（例「4901234567894」は「49012345」と印刷）" +
             tail},
        {"タイプ用 as stored: whole", 2, -1, {}, "4901234567894", ""},
        {"タイプ用 right-justified: the last eight", 2, 7, {}, "",
         head("タイプ用") + "\r\n・商品コード1(上段)（8桁）：自社伝票№ 12345678、20（例「4901234567894」は「34567894」と印刷）" +
             tail},
        {"ターンアラウンド用 1型 holds thirteen", 0, 7, {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setItem(c.kind, 0, 21, true);
        editFont(c.kind, 0, [&](zd::PaperRecord& f) {
            f.Align.fill(0);
            if (c.alignByte >= 0) f.Align[size_t(c.alignByte)] = 1;
        });
        Slip first = fixtureSlip(uint8_t(c.kind));
        if (c.edit) c.edit(first);
        Slip second = fixtureSlip(uint8_t(c.kind));
        second.head.OwnSlipNo = yen(20);
        plat::print::RecordingPrinters rec({recorder()});
        Script script;
        if (!c.said.isEmpty()) script.answer(vbOK);
        // The first slip twice: it is named once.
        ASSERT_TRUE(run(c.kind, {{first, 0, {}}, {second, 0, {}}, {first, 0, {}}}));
        EXPECT_TRUE(script.shown.isEmpty());  // nothing said before the end
        if (!c.drawn.isEmpty()) {
            const QStringList code = rec.log.filter(" 商品コード1(上段) @");
            ASSERT_FALSE(code.isEmpty()) << rec.log.join('\n').toStdString();
            EXPECT_TRUE(code[0].endsWith('"' + c.drawn + '"')) << code[0].toStdString();
        }
        zd::Fnc_SayCutTexts();
        if (c.said.isEmpty()) {
            EXPECT_TRUE(script.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, c.said);
        EXPECT_EQ(script.shown[0].icon, vbExclamation);
        // Said once: the next run starts afresh.
        zd::Fnc_SayCutTexts();
        EXPECT_EQ(script.shown.size(), 1);
    }
}

TEST_F(RunTest, TheQuietZoneQuestionComesOncePerRun) {
    enableBarCodes(0, 0);
    const int32_t b = zd::barcodeBlockRecord(0, 0) + 3;
    zd::FontRecord r;
    ASSERT_TRUE(zd::Fnc_ReadBarCodeInfo(b, r, true));
    r.Bytes[7] = 1;  // quiet zone
    r.Bytes[8] = 1;  // with its outline
    ASSERT_TRUE(zd::Fnc_WriteBarCodeInfo(b, r, true));
    const Slip s = fixtureSlip(0);
    {
        plat::print::RecordingPrinters rec({recorder()});
        Script script;
        script.answer(vbNo);
        ASSERT_TRUE(run(0, {{s, 0, {}}, {s, 0, {}}}));
        EXPECT_TRUE(zd::PrintState.Cancelled);
        EXPECT_TRUE(rec.drawing().isEmpty());
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_TRUE(script.shown[0].text.startsWith("バーコードのクワイエットゾーンを印刷する設定になっています。"));
    }
    plat::print::RecordingPrinters rec({recorder()});
    Script script;
    script.answer(vbYes);
    ASSERT_TRUE(run(0, {{s, 0, {}}, {s, 0, {}}}));
    EXPECT_EQ(rec.drawing().filter("page").size(), 1);  // both slips, one question
}

// The engine shows no window itself: its notices and its question go to the
// hook its caller set; with none, the question is answered No.
TEST_F(RunTest, TheEngineSpeaksThroughItsCallersHookOnly) {
    struct Recorder final : zd::PrintNoticeHook {
        QList<std::pair<QString, zd::NoticeKind>> notices;
        QStringList questions;
        bool answer = true;
        void notice(const QString& text, zd::NoticeKind kind) override { notices.append({text, kind}); }
        bool ask(const QString& question) override {
            questions << question;
            return answer;
        }
    };
    struct Restore {
        zd::PrintNoticeHook* before = zd::printNoticeHook();
        ~Restore() { zd::setPrintNoticeHook(before); }
    } restore;
    enableBarCodes(0, 0);
    const int32_t b = zd::barcodeBlockRecord(0, 0) + 3;
    zd::FontRecord r;
    ASSERT_TRUE(zd::Fnc_ReadBarCodeInfo(b, r, true));
    r.Bytes[7] = 1;  // quiet zone
    r.Bytes[8] = 1;
    ASSERT_TRUE(zd::Fnc_WriteBarCodeInfo(b, r, true));
    const Slip s = fixtureSlip(0);
    Script noBox;  // any message box fails the test

    Recorder hook;
    zd::setPrintNoticeHook(&hook);
    {
        plat::print::RecordingPrinters rec({recorder({8.27, 11.69})});
        ASSERT_TRUE(run(0, {{s, 0, {}}}));
        ASSERT_EQ(hook.questions.size(), 1);
        EXPECT_TRUE(hook.questions[0].startsWith("バーコードのクワイエットゾーンを印刷する設定になっています。"));
        ASSERT_EQ(hook.notices.size(), 1);
        EXPECT_TRUE(hook.notices[0].first.contains("が収まりません。")) << hook.notices[0].first.toStdString();
        EXPECT_EQ(hook.notices[0].second, zd::NoticeKind::Exclamation);
        EXPECT_FALSE(rec.drawing().filter(QRegularExpression("^text ")).isEmpty());
    }

    zd::setPrintNoticeHook(nullptr);
    plat::print::RecordingPrinters rec({recorder({8.27, 11.69})});
    ASSERT_TRUE(run(0, {{s, 0, {}}}));
    EXPECT_TRUE(zd::PrintState.Cancelled);
    EXPECT_TRUE(rec.drawing().isEmpty());
    EXPECT_TRUE(noBox.shown.isEmpty());
}

TEST_F(RunTest, OneJobPerSlipPreparesAndEndsEverySlip) {
    editFont(0, 0, [](zd::PaperRecord& f) { f.SetupEverySlip = 1; });
    plat::print::RecordingPrinters rec({recorder()});
    const Slip s = fixtureSlip(0);
    ASSERT_TRUE(run(0, {{s, 0, {}}, {s, 0, {}}}));
    EXPECT_EQ(rec.drawing().filter(QRegularExpression("^(begin|end|page)")),
              QStringList({"begin paper 15.0000 11.0000 printable 15.0000 11.0000", "end",
                           "begin paper 15.0000 11.0000 printable 15.0000 11.0000", "end"}));
}

TEST_F(RunTest, APreparationThatFailsBetweenSlipsLeavesTheSlipUnprinted) {
    editFont(0, 0, [](zd::PaperRecord& f) { f.SetupEverySlip = 1; });
    plat::print::RecordingPrinters rec({recorder()});
    const Slip s = fixtureSlip(0);
    ASSERT_TRUE(printOne(0, s));
    const QStringList first = rec.drawing();

    rec.printers[0].name = "Elsewhere";  // the printer went away after the first slip
    Script script;
    script.answer(vbOK);
    zd::PrintState.Head = s.head;
    zd::PrintState.Lines = s.lines;
    EXPECT_FALSE(zd::Fnc_PrintDenpyo(-1, -1));
    EXPECT_FALSE(zd::PrintState.Refused);
    EXPECT_EQ(zd::PrintState.FailureText, "プリンタの準備ができませんでした。");
    EXPECT_EQ(script.texts(), QStringList{"現在選択されているプリンタ Recorder の情報がこのPCに存在しません。\r\n"
                                          "印刷設定画面を開きプリンタを登録しなおしてください。"});
    zd::Fnc_PrintDenpyoEnd();
    zd::Fnc_PrinterRestore();
    EXPECT_EQ(rec.drawing(), first);  // the first slip's job alone
    EXPECT_EQ(first.filter(QRegularExpression("^(begin|end)")).size(), 2);
}

// ---- stored slips

class StoredSlipTest : public RunTest {
public:
    void SetUp() override {
        RunTest::SetUp();
        zd::Fnc_SetSleepTime();
        ASSERT_TRUE(zd::Fnc_SearchTableInit());
        ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
        ASSERT_TRUE(zd::Fnc_SCheckFileInit());
        zd::loadInputRegistSettings();
    }
    void TearDown() override {
        zd::DenpyouRecNo = 0;
        RunTest::TearDown();
    }
    int32_t store(const Slip& s) {
        zd::Fnc_ClearDenpyouBuff();
        zd::DHeadBuff[1] = s.head;
        for (int i = 0; i < 9; ++i) zd::DMeisaiBuff[size_t(i)][1] = s.lines[size_t(i)];
        zd::DenpyouRecNo = 0;
        zd::SlipWriteReport report;
        EXPECT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1, report)) << report.reason.toStdString();
        return report.headerRecNo;
    }
    uint8_t printedFlag(int32_t rec) {
        zd::DHeadRecord h;
        EXPECT_TRUE(zd::Fnc_ReadDHead(rec, h, false));
        return h.Status[0];
    }
};

TEST_F(StoredSlipTest, APrintedSlipIsMarkedAndARefusedOneIsNot) {
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t good = store(fixtureSlip(0));
    // The writer takes nine lines only for the nine-line form; a slip whose
    // kind was changed afterwards (or that came from older data) has them.
    const int32_t tooLong = store(nineLines(1));
    ASSERT_GT(good, 0);
    ASSERT_GT(tooLong, 0);
    zd::DHeadRecord h;
    ASSERT_TRUE(zd::Fnc_ReadDHead(tooLong, h, false));
    h.Status[2] = 2;
    ASSERT_TRUE(zd::Fnc_WriteDHead(tooLong, h, false));

    const zd::SlipPrintResult printed = zd::Fnc_PrintStoredSlip(good, true, true);
    EXPECT_EQ(printed.outcome, zd::SlipPrintOutcome::Printed);
    EXPECT_EQ(printedFlag(good), 1);
    EXPECT_EQ(rec.drawing().first(), "begin paper 15.0000 11.0000 printable 15.0000 11.0000");
    EXPECT_EQ(rec.drawing().last(), "end");
    EXPECT_TRUE(rec.log.contains("# 19 品名 @0.5,12 \"ノートA5\""));  // the lines read back, compacted

    rec.log.clear();
    Script script;
    script.answer(vbOK);
    const zd::SlipPrintResult refused = zd::Fnc_PrintStoredSlip(tooLong, true, true);
    EXPECT_EQ(refused.outcome, zd::SlipPrintOutcome::Refused);
    EXPECT_TRUE(refused.message.startsWith("明細行が9行あります。")) << refused.message.toStdString();
    EXPECT_EQ(script.texts(), QStringList{refused.message});
    EXPECT_EQ(printedFlag(tooLong), 0);
    EXPECT_TRUE(rec.drawing().isEmpty());

    const zd::SlipPrintResult missing = zd::Fnc_PrintStoredSlip(99, true, false);
    EXPECT_EQ(missing.outcome, zd::SlipPrintOutcome::NotPrinted);
    EXPECT_EQ(missing.message, "伝票が読み込めません。");
}

TEST_F(StoredSlipTest, ASlipWhosePrinterWentAwayIsNotMarked) {
    editFont(0, 0, [](zd::PaperRecord& f) { f.SetupEverySlip = 1; });
    plat::print::RecordingPrinters rec({recorder()});
    const int32_t first = store(fixtureSlip(0)), second = store(fixtureSlip(0));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(zd::Fnc_PrintStoredSlip(first, true, true).outcome, zd::SlipPrintOutcome::Printed);
    const QStringList printed = rec.drawing();

    rec.printers[0].name = "Elsewhere";
    Script script;
    script.answer(vbOK);
    const zd::SlipPrintResult r = zd::Fnc_PrintStoredSlip(second, true, true);
    EXPECT_EQ(r.outcome, zd::SlipPrintOutcome::NotPrinted);
    EXPECT_TRUE(r.message.isEmpty());  // the preparation said why, once
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.shown[0].text.startsWith("現在選択されているプリンタ Recorder の情報がこのPCに存在しません。"));
    EXPECT_EQ(printedFlag(first), 1);
    EXPECT_EQ(printedFlag(second), 0);
    EXPECT_EQ(rec.drawing(), printed);
}

}  // namespace
