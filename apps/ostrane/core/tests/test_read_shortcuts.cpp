// The reading run with its shortcuts (a new slip's start and a detail line's
// blank fixed values taken over from the run's earlier slips, lines cut into
// columns as bytes and columns decoded once) against the same run through
// the handlers for every field: a table of data files, comma-separated and
// fixed-length, with fixed values, replacement conditions, dates, decimals,
// corrections, worked-out amounts and totals, blank-line texts, known and
// unknown products, bytes the code page cannot read, values the fields
// cannot hold, quoted line breaks, lines beyond the ninth, two files and
// slip kinds. Every read slip must come out byte for byte the same, and so
// must the fields the window shows after the run and what it tells of the
// files. The read-and-print pass takes the same shortcuts: on the same
// table, what it prints on the recording printer, the working slip before
// each print, its counts and what it tells must be those of its plain path.
#include "read_fixture.h"

#include "datastore/Kanri2Defaults.h"
#include "datastore/RecordIO.h"
#include "platform/print/forms.h"
#include "platform/print/recording.h"
#include "print/Mdl_PrintDenpyoK.h"

#include <functional>

namespace {

using namespace rdtest;
using ostrane::ReadTmpBuff;

// Slot numbers, the index into layout(n).Item that useOnly, place, fixed and autoCalc take;
// condition turns them into field numbers through fieldNoOfSlot. This group holds the slip's
// header items.
constexpr int kCorrection = 13, kActualDelivery = 14, kCompany = 18, kStoreCode = 20, kClassCode = 21,
              kSlipKind = 22, kSlipNo = 23, kPartner = 25, kOrderDate = 28, kDeliveryDate = 29;
// Slots of one detail line. kCode1 and kCode2 are two code columns: the cases fill the first with
// 13-digit codes and the second with the short codes K1 to K3.
constexpr int kName = 31, kSpec = 32, kCode1 = 33, kCode2 = 34, kUnitsPerCase = 36, kCases = 38, kUnit = 39,
              kCorrectedQuantity = 40, kQuantity = 41, kCostPrice = 44, kCorrectedCost = 45, kCost = 46,
              kSellingPrice = 47, kCorrectedSelling = 48, kSelling = 49;
// Slots behind the detail lines. Lists below that write 50 to 55 as bare numbers take in
// kTotalQuantity and kSellingTotal and the slots around them.
constexpr int kTotalQuantity = 51, kSellingTotal = 55, kColumnF = 56;

// A slip's header record, then its nine line records.
template <class Lines>
QByteArray slipBytes(const zd::DHeadRecord& head, const Lines& lines) {
    // Lines must be indexable up to kSlipLines. All of them are packed, whatever the slip's
    // MeisaiCount, so that something left behind in a line the slip does not use shows up as a
    // difference too.
    QByteArray b = zd::packed(head);
    for (size_t l = 0; l < zd::kSlipLines; ++l) b += zd::packed(lines[l]);
    return b;
}

// What a run leaves: every read slip and the fields shown.
struct RunResult {
    // Copies, because the next run of the pair fills the engine's buffer again.
    QList<ReadTmpBuff> slips;
    QList<QByteArray> bytes;  // per slip: slipBytes
    QStringList fields;
    QStringList notices;  // what the run tells of its files
};

// What a read-and-print pass leaves.
struct PrintResult {
    QStringList log;                // the recording printer's
    QList<QByteArray> workingSlips;  // slipBytes of the working slip at each pause: before each slip's print
    int32_t printed = 0, failed = 0;
    QStringList fields;
    QStringList notices;
};

// Gives the same layout and files to the engine twice, with PlainPath on and off, and gathers what
// each run leaves in a form that compares with ==. The members are public because the layout and
// file functions of the case table reach them through a ShortcutTest reference, not as members.
class ShortcutTest : public ReadTest {
public:
    void SetUp() override {
        ReadTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only; without this
        // check the set-up would go on with a half-made fixture.
        if (HasFatalFailure()) return;
        // The records the cases look up. Store code S09, the code ending in 099 and K3 appear in
        // the data but are not added here, which gives each table its unknown customer or product.
        addGroup(1, QStringLiteral("グループ"));
        addCustomer("00000001", "S01", 1);
        addCustomer("00000002", "S02", 1);
        addGoods("G0000001", "4900000000011", "K1");
        addGoods("G0000002", "4900000000028", "K2");
        // Every slip kind prints on the recording printer.
        ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
        // A process-wide setting: the printer records go to a file under the test's own directory,
        // and TearDown sets the path back to empty.
        plat::print::setSettingsFile(dir.path() + "/printers.ini");
        for (int t = 0; t < zd::kPrintedSlipKinds; ++t) {
            zd::PrinterRecord r;
            // Must be the name printRun gives its recorder, or the pass would look for a printer
            // that is not there.
            r.DeviceName = "Recorder";
            ASSERT_TRUE(zd::Fnc_WritePrinterInfo(zd::printBlockRecord(t, 0), r, true));
        }
        zd::PrintState = zd::PrintSettingState();
    }
    // Puts back the process-wide print settings before the base class takes its own set-up down,
    // so that the next test does not start from them.
    void TearDown() override {
        plat::print::setSettingsFile(QString());
        zd::PrintState = zd::PrintSettingState();
        ReadTest::TearDown();
    }

    // Joins the screen's field arrays into one list in a fixed order, so that two runs compare
    // position by position. It reads the screen as it is now, so call it before another run
    // changes it.
    QStringList shownFields() const {
        QStringList fields;
        const ostrane::MainScreen& w = engine->screen;
        for (const QString& t : w.RText01) fields << t;
        for (const QString& t : w.HText01) fields << t;
        for (const QString& t : w.RText02) fields << t;
        for (const QString& t : w.MText01) fields << t;
        for (const QString& t : w.Txt_Torihikisaki) fields << t;
        return fields;
    }

    // Does one reading run and copies its results out. PlainPath stays as set here after the
    // return; a caller who then uses the engine directly gets that path. The check is EXPECT, not
    // ASSERT, because ASSERT can only return from a void function.
    RunResult run(bool plain, const QStringList& files, int32_t slipKind) {
        engine->PlainPath = plain;
        EXPECT_TRUE(read(files, slipKind));
        RunResult r;
        for (qsizetype i = 0; i < engine->ReadTmpBuff.size(); ++i) r.slips << std::as_const(engine->ReadTmpBuff)[i];
        for (const ReadTmpBuff& s : r.slips) r.bytes << slipBytes(s.Head, s.Meisai);
        r.fields = shownFields();
        // Taken from the engine, since the fixture's own notices are cleared only at the end of a
        // case, after all four runs.
        r.notices = engine->FileNotices;
        return r;
    }

    // Does one read-and-print pass on a recording printer of its own. Everything the pass could
    // inherit from the one before it is made anew here: the recorder, its log and PrintState. The
    // plain and the fast pass therefore start alike.
    PrintResult printRun(bool plain, const QStringList& files, int32_t slipKind) {
        plat::print::RecordedPrinter recorder;
        recorder.name = "Recorder";
        recorder.paper = {15, 11};
        // Has to live until its log is copied below.
        plat::print::RecordingPrinters rec({recorder});
        engine->PlainPath = plain;
        // Cleared before the load, so that settings the previous pass changed cannot carry over
        // into this one.
        zd::PrintState = zd::PrintSettingState();
        EXPECT_TRUE(zd::Fnc_PrintSettingLoad(slipKind, 0));
        PrintResult r;
        // The hook is used as a probe: each time the pass lets events run, the working slip is
        // packed and kept. It holds a reference to the local r, which is why it is taken off again
        // before r is returned.
        engine->hooks.letEventsRun = [&r] {
            std::array<zd::DMeisaiRecord, zd::kSlipLines> lines;
            // The global buffer is indexed by line first and by slip second, so the working slip's
            // lines, at index 1, are gathered into one array that slipBytes can walk.
            for (int l = 0; l < zd::kSlipLines; ++l) lines[size_t(l)] = zd::DMeisaiBuff[size_t(l)][1];
            r.workingSlips << slipBytes(zd::DHeadBuff[1], lines);
        };
        EXPECT_TRUE(engine->Fnc_DataReadAndPrint(files, int32_t(files.size()), slipKind));
        engine->hooks.letEventsRun = nullptr;
        r.log = rec.log;
        r.printed = engine->PrintedSlipCount;
        r.failed = engine->PrintFailedCount;
        r.fields = shownFields();
        r.notices = engine->FileNotices;
        return r;
    }

    // Sets the work-out switch of several slots: -1 is on, as elsewhere in these settings. The
    // parameter layout hides the fixture's function of that name, hence this->.
    void autoCalc(int layout, const QList<int>& slotList, int16_t on = -1) {
        for (int s : slotList) this->layout(layout).Item[size_t(s)].AutoCalc = on;
    }
    // Adds one replacement condition: when the slot's value is among the comma-separated values,
    // target1 gets content1 and target2 gets content2. Conditions add up, so a case may call this
    // several times for the same slot.
    void condition(int layout, int slot, const QString& values, int target1, const QString& content1,
                   int target2 = -1, const QString& content2 = QString()) {
        ostrane::LayOutJyouken c;
        c.FieldNo = ostrane::fieldNoOfSlot(slot);
        c.JyoukenValue.set(values);
        // A negative slot means no target and is stored as field number 0. That differs from a
        // target with an empty content, which one case below uses on purpose.
        c.Target1 = target1 < 0 ? int16_t(0) : ostrane::fieldNoOfSlot(target1);
        c.Content1.set(content1);
        c.Target2 = target2 < 0 ? int16_t(0) : ostrane::fieldNoOfSlot(target2);
        c.Content2.set(content2);
        state.JyoukenList[size_t(layout)].add(c);
    }
    void fixed(int layout, int slot, const QString& value) { this->layout(layout).Item[size_t(slot)].FixedValue.set(value); }
};

// Each case is set up once and run four times: reading plain and fast, then printing plain and
// fast. The plain path is the reference, so the test says that both paths agree, not that the
// values are right; the next test checks values for a small file.
TEST_F(ShortcutTest, EveryReadSlipIsTheSameAsThroughTheHandlers) {
    struct Case {
        const char* what;
        std::function<void(ShortcutTest&)> layout;
        std::function<QStringList(ShortcutTest&)> files;
        int32_t slipKind = 1;
        bool told = false;  // the run has something to tell of the file
    };
    // Slip number, store code, order date, name, code, quantity, selling price.
    const auto plainCsv = [](ShortcutTest& t) {
        // The columns of a file stand in the order of the useOnly list, here store code first and
        // then slip number. Other cases call this function first and then change single settings
        // on top of it.
        t.settings().FileKind = 0;
        t.settings().LayOutNo = 0;
        t.settings().CsvDataCheck = 1;
        t.settings().GroupNo = 1;
        t.useOnly(0, {kStoreCode, kSlipNo, kOrderDate, kName, kCode1, kQuantity, kSellingPrice});
        // Neither slot is among the columns read, so their figures can only come from being worked
        // out.
        t.autoCalc(0, {kSelling, kSellingTotal});
    };
    // Each line brings its own edge: a product not on file, a line with a name alone, a quoted
    // "1,200" that must stay one column, abc as a quantity, several ways to write a date, a
    // negative quantity, a line too short, one with extra columns, and figures of eight and nine
    // digits.
    const QStringList plainLines = {
        "S01,1,20260315,品名1,4900000000011,3,100",   "S01,1,20260315,品名2,4900000000099,1.5,99.5",
        "S01,1,20260315,品名3,,,",                    "S02,2,2026/3/5,品名4,4900000000028,\"1,200\",12",
        "S09,2,2026/3/5,品名5,4900000000028,abc,7",   "S02,3,0305,x,4900000000011,2,\"1,000\"",
        "S02,4,,y,4900000000028,-2,50",               "S01,5,260316,z,4900000000011,999999,9999999",
        "S01,5,260316,short",                         "S01,5,260316,z,4900000000011,1,1,more,columns",
        "S02,6,20260315,wide,4900000000028,12345678,1", "S02,6,20260315,wide,4900000000028,1,123456789",
    };
    // Twelve lines of one slip, three more than a slip holds. Odd lines take the code ending in 11
    // and even ones that in 28: n = 3 gives S01,7,20260301,n3,4900000000011,3,30.
    QStringList twelve;
    for (int n = 1; n <= 12; ++n) twelve << QStringLiteral("S01,7,20260301,n%1,49000000000%2,%1,%3").arg(n).arg(n % 2 ? 11 : 28).arg(n * 10);
    const auto csv = [](const QStringList& lines) {
        // The lines are captured by value, because the list passed in is often a temporary that is
        // gone by the time the case runs.
        return [lines](ShortcutTest& t) { return QStringList{t.csvFile("slips.csv", lines)}; };
    };

    const Case cases[] = {
        {"amounts worked out, products known and unknown, dates, decimals, values too wide for their cells", plainCsv,
         csv(plainLines), 1, true},
        {"more than nine lines a slip, slip kind 2 with blank-line texts",
         [&](ShortcutTest& t) {
             plainCsv(t);
             t.settings().MeisaiYohaku = -1;
             t.settings().MeisaiYohakuText[0].set("以下余白");
             t.settings().MeisaiYohakuText[1].set("――");
         },
         csv(twelve + plainLines), 2, true},
        {"every amount and total worked out, corrections, cost rounding, corrected totals of both kinds",
         [](ShortcutTest& t) {
             t.settings().FileKind = 0;
             t.settings().LayOutNo = 0;
             t.settings().CsvDataCheck = 1;
             t.settings().Hasuu = 2;
             t.settings().TeiseiGoukeiKind = 1;
             t.useOnly(0, {kSlipNo, kCompany, kName, kUnitsPerCase, kCases, kCorrectedQuantity, kQuantity, kCostPrice,
                           kCorrectedCost, kSellingPrice, kCorrectedSelling, kCode2});
             // kQuantity is both read from a column and on the work-out list, so the case also
             // covers a value that is read and then worked out.
             t.autoCalc(0, {kQuantity, kCorrectedCost, kCost, kCorrectedSelling, kSelling, 50, 51, 52, 53, 54, 55});
             t.settings().GoodsItem = 3;
         },
         csv({"1,A社,a,12,3,,0,10.5,,100,,K1", "1,A社,b,0,0,2,5,33.333,,98,,K2", "1,A社,c,,,1.5,2,7,500,3,250,K3",
              "2,B社,d,2.5,2,,,1.25,,17,,K1", "2,B社,e,,,x,4,abc,1,2,y,", "3,C社,f,,,,1,0.01,,1,,K2"}), 1, true},
        {"fixed values in the header and a detail line, replacement conditions",
         [&](ShortcutTest& t) {
             plainCsv(t);
             t.fixed(0, kSlipKind, "01");
             t.fixed(0, kClassCode, "99");
             t.fixed(0, kUnit, "個");
             t.fixed(0, kColumnF, "F1");
             t.fixed(0, kPartner, "取引先");
             // No column fills kSlipKind here; the condition has only the fixed value 01 to match.
             // Both of its targets have fixed values of their own, so the case depends on
             // replacement and fixed value being applied in the same order on both paths.
             t.condition(0, kSlipKind, "01,02", kClassCode, "A1", kColumnF, "条件");
             t.condition(0, kStoreCode, "S02", kCompany, "二番", -1);
         },
         csv(plainLines), 1, true},
        {"quoted fields across line breaks, one with a comma, one quote never closed",
         plainCsv,
         [](ShortcutTest& t) {
             // Written as raw bytes because the kind of line break matters: CRLF, CR alone and LF
             // alone each stand inside quotes, once together with a comma and once in the middle
             // of a product code.
             QByteArray b;
             b += "S01,1,20260315,\"" + sjis(u"品名"_qs) + "\r\n" + sjis(u"続き"_qs) + "\",4900000000011,1,10\r\n";
             b += "S01,1,20260315,\"a\rb\",4900000000011,2,20\r\n";
             b += "S02,2,20260315,plain,4900000000028,3,30\r\n";
             b += "S02,2,20260315,\"x,\ny\",\"4900000\r\n000028\",4,40\r\n";
             b += "S01,3,20260315,c,4900000000011,5,50\r\n";
             b += "S01,4,20260315,\"never closed,6,60\r\nS01,4,20260315,d,4900000000011,7,70\r\n";
             return QStringList{t.inboxFile("quoted.csv", b)};
         },
         1, true},
        {"header fixed values and conditions with blank detail fixed values, a correction flag and dates read",
         [](ShortcutTest& t) {
             t.settings().FileKind = 0;
             t.settings().LayOutNo = 0;
             t.settings().CsvDataCheck = 1;
             t.useOnly(0, {kSlipNo, kStoreCode, kSlipKind, kCorrection, kActualDelivery, kDeliveryDate, kName, kQuantity,
                           kSellingPrice, kTotalQuantity});
             t.autoCalc(0, {kSelling});
             t.fixed(0, kCompany, "固定社名");
             t.condition(0, kSlipKind, "01", kClassCode, "X1");
             // The second target is given with an empty content. Slips 2 and 4 are of kind 02 and
             // meet this condition on top of the fixed company name; slip 3, of kind 03, meets
             // neither condition.
             t.condition(0, kSlipKind, "02", kClassCode, "X2", kCompany, "");
         },
         csv({"1,S01,01,1,20260310,0320,a,1,10,99", "1,S01,01,1,20260310,0320,b,2,20,99", "2,S02,02,0,2026/1/2,x,c,3,30,",
              "3,S02,03,,,,d,4,40,7", "4,S01,02,q,15,260101,e,5,50,1"}), 1, true},
        {"bytes the code page cannot read, quotes, spaces, NULs and blank lines",
         plainCsv,
         [](ShortcutTest& t) {
             QByteArray b;
             // Lengths are passed wherever the bytes are not plain text: a NUL, as in the lines
             // further down, would otherwise end the string early.
             b += "S01,1,20260315," + QByteArray("\x85\x40", 2) + ",4900000000011,1,10\r\n";
             // 0x82 begins a two-byte character in Shift JIS, but a comma follows it. A comma is
             // never a second byte there, so the column still has to end at it when lines are cut
             // as bytes.
             b += "  S01,1,20260315," + sjis(u"品"_qs) + QByteArray("\x82", 1) + ",4900000000011,2,20  \r\n";
             b += "S01,1,20260315,\"a,b\",\"4900000000011\",3,30\r\n";
             b += "   \r\n\r\n";
             b += "S02,2,20260315," + QByteArray("x\0y", 3) + ",4900000000028,4,40\r\n";
             b += QByteArray("\0\0 S02", 6) + "\r\n";
             b += "S02,3," + QByteArray("\x81\x45\x81", 3) + ",\x81,," + QByteArray("\xfd", 1) + ",5\r\n";
             b += "S02,3,,\"\x82\xa0\x82,\",,6,6\r\n";
             b += "S03,4,20260315," + QByteArray("\x85\x40", 2) + ",4900000000011,7,7\r\n";
             return QStringList{t.inboxFile("bad.csv", b)};
         },
         1, true},
        {"totals read from the file, worked out again from lines without figures",
         [](ShortcutTest& t) {
             t.settings().FileKind = 0;
             t.settings().LayOutNo = 0;
             t.settings().CsvDataCheck = 1;
             t.useOnly(0, {kSlipNo, kName, kTotalQuantity, kSellingTotal});
             // Slots 51 and 55 are read and also worked out, while no quantity, price or amount
             // has a column. The totals in the file thus meet lines that have nothing to add up.
             t.autoCalc(0, {kQuantity, kCorrectedCost, kCost, kCorrectedSelling, kSelling, 50, 51, 52, 53, 54, 55});
         },
         csv({"1,a,12,3400", "1,b,12,3400", "2,c,5,600", "3,d,,"})},
        {"header, detail and footer records with the footer's totals read, blank-line texts",
         [](ShortcutTest& t) {
             t.settings().FileKind = 0;
             t.settings().LayOutNo = 1;
             t.settings().MeisaiYohaku = -1;
             t.settings().MeisaiYohakuText[0].set("以下余白");
             t.marks("H", "D", "F");
             // The list runs through three records. Slot 0, kDetailCheckSlot and kFooterCheckSlot
             // each begin one and hold its mark, so the columns of H, D and F lines are counted
             // separately.
             t.useOnly(1, {0, kSlipNo, kStoreCode, kOrderDate, ostrane::kDetailCheckSlot, kName, kCode1, kQuantity,
                           kSellingPrice, ostrane::kFooterCheckSlot, kSellingTotal, kTotalQuantity});
             // The totals are left to the footer. The first slip's lines give 1 × 100 + 2 × 200 =
             // 500 and a quantity of 3, while its footer says 999 and 3. The second slip has no
             // footer at all.
             t.autoCalc(1, {kSelling});
         },
         // The first footer's totals are not those of its lines: told.
         csv({"H,1,S01,20260315", "D,a,4900000000011,1,100", "D,b,4900000000028,2,200", "F,999,3", "H,2,S02,0316",
              "D,c,,3,30", "H,3,S01,", "D,d,4900000000011,1,1", "D,e,4900000000011,1,1", "F,,"}),
         1, true},
        {"two files in one run, columns of unread items counted, slips broken on the first column",
         [](ShortcutTest& t) {
             t.settings().FileKind = 0;
             t.settings().LayOutNo = 0;
             t.settings().CsvDataCheck = 0;
             // Together with the setting above, the first column decides where a slip begins: it
             // runs 0, 0, 9 in a.csv and 0, 8 in b.csv.
             t.settings().DummyDataCheck = -1;
             t.useOnly(0, {kSlipNo, kName, kQuantity});
         },
         [](ShortcutTest& t) {
             QStringList dummy;
             // Each column holds its own index, so a value read tells which column it came from. A
             // line with a number put in front shifts them by one: index 24 then holds 23.
             for (int n = 0; n < 40; ++n) dummy << QString::number(n);
             const QString line = dummy.join(u',');
             // A line of one value more than the others of its file: told.
             return QStringList{t.csvFile("a.csv", {line, line, "9," + line}), t.csvFile("b.csv", {line, "8," + line})};
         },
         1, true},
        {"fixed-length records with decimals, zero suppression, a date style and a product code",
         [](ShortcutTest& t) {
             t.fixedLayout(1);
             t.settings().RecordSize = 0;
             // place takes layout, slot, first byte counted from 1, and length. Slip number, name
             // and selling total all begin at byte 3 without clashing, since they belong to the
             // HD, MD and FD records.
             t.place(1, 0, 1, 2);
             t.marks("HD", "MD", "FD");
             t.place(1, kSlipNo, 3, 6);
             t.place(1, kStoreCode, 9, 3);
             t.place(1, kOrderDate, 12, 8);
             t.layout(1).Item[size_t(kOrderDate)].GetStyle = 1;
             t.place(1, kName, 3, 20);
             t.layout(1).Item[size_t(kName)].ZeroSuppress = -1;
             t.place(1, kCode1, 23, 13);
             t.place(1, kQuantity, 36, 6);
             t.layout(1).Item[size_t(kQuantity)].NumericItem = -1;
             t.layout(1).Item[size_t(kQuantity)].DecimalAble = -1;
             t.layout(1).Item[size_t(kQuantity)].Decimals = 1;
             t.place(1, kSellingPrice, 42, 7);
             t.layout(1).Item[size_t(kSellingPrice)].NumericItem = -1;
             t.place(1, kSpec, 49, 10);
             t.place(1, kSellingTotal, 3, 10);
             t.autoCalc(1, {kSelling, kSellingTotal});
         },
         [](ShortcutTest& t) {
             // The positions in hd and md repeat those given to place above; change both together.
             const auto hd = [](const QString& no, const QString& code, const QString& date) {
                 return record(128, {{1, "HD"}, {3, no}, {9, code}, {12, date}});
             };
             const auto md = [](const QString& name, const QString& code, const QString& qty, const QString& price) {
                 return record(128, {{1, "MD"}, {3, name}, {23, code}, {36, qty}, {42, price}, {49, u"規格"_qs}});
             };
             // In the record with the cut character, the name covers bytes 3 to 22. Nineteen
             // letters fill 3 to 21, so the two bytes of the last character fall on 22 and 23, and
             // 23 is already the first byte of the code.
             return QStringList{t.inboxFile(
                 "fixed.dat", hd("1", "S01", "20260315") + md("00012", "4900000000011", "000015", "100") +
                                  md("品名", "4900000000099", "25", "  7") + hd("2", "S02", "2026/3/1") +
                                  md("0", "4900000000028", "x", "abc") +
                                  // A character cut by the name's end and the code's start.
                                  record(128, {{1, "MD"}, {3, u"aaaaaaaaaaaaaaaaaaa品"_qs}, {36, "1"}, {42, "5"}}) +
                                  record(128, {{1, "FD"}, {3, "12345"}}) +
                                  hd("3", "S01", "") + md("a", "", "", ""))};
         },
         1, true},
        {"fixed-length records of one kind, slips by the record key",
         [](ShortcutTest& t) {
             t.fixedLayout(0);
             t.settings().RecordSize = 2;
             t.place(0, 0, 1, 4);
             // Slot 0 and the slip number lie over the same four bytes, so the key that breaks the
             // slips is also their number: four records give the three slips 0001, 0002 and 0003.
             t.place(0, kSlipNo, 1, 4);
             t.place(0, kStoreCode, 5, 3);
             t.place(0, kName, 8, 10);
             t.place(0, kQuantity, 18, 4);
             t.place(0, kSellingPrice, 22, 5);
             t.autoCalc(0, {kSelling, kSellingTotal, kTotalQuantity});
         },
         [](ShortcutTest& t) {
             const auto r = [](const QString& no, const QString& name, const QString& q, const QString& p) {
                 return record(64, {{1, no}, {5, "S01"}, {8, name}, {18, q}, {22, p}});
             };
             return QStringList{t.inboxFile("one.dat", r("0001", "a", "1", "10") + r("0001", "b", "2", "20") +
                                                         r("0002", "c", "3", "30") + r("0003", "d", "", ""))};
         }},
    };
    int32_t starts = 0, lines = 0, printStarts = 0, printLines = 0, printed = 0, refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the standard settings, so nothing a case switches on reaches the
        // next one.
        state.setStandard();
        state.takeMarks(false);
        settings().CustomerItem = 0;
        settings().GroupNo = 1;
        c.layout(*this);
        // Has to come after the case's layout function, since the item table is built from the
        // layout as it then stands.
        state.buildItemTable();
        const QStringList files = c.files(*this);
        const RunResult plain = run(true, files, c.slipKind);
        const RunResult fast = run(false, files, c.slipKind);
        // Read straight after the fast run, before another run can change the counts.
        starts += engine->ShortcutsTaken.slipStarts;
        lines += engine->ShortcutsTaken.lineDefaults;
        // A slip's start can only be taken over from an earlier slip, so a case with a single slip
        // would compare nothing of interest. The size check after it keeps the loop's indexes
        // within both lists.
        ASSERT_GT(plain.slips.size(), 1);
        ASSERT_EQ(fast.slips.size(), plain.slips.size());
        for (int i = 0; i < plain.slips.size(); ++i) {
            SCOPED_TRACE(i);
            const ReadTmpBuff& p = plain.slips[i];
            const ReadTmpBuff& f = fast.slips[i];
            EXPECT_EQ(fast.bytes[i], plain.bytes[i]);
            EXPECT_TRUE(f.Head == p.Head);
            EXPECT_TRUE(f.Meisai == p.Meisai);
            EXPECT_EQ(f.MeisaiCount, p.MeisaiCount);
            EXPECT_EQ(f.ReadFileNo, p.ReadFileNo);
            EXPECT_EQ(f.TokuiRecNo, p.TokuiRecNo);
            EXPECT_EQ(f.TokuiNo, p.TokuiNo);
            EXPECT_EQ(f.GoodsRecNo, p.GoodsRecNo);
            EXPECT_EQ(f.GoodsNo, p.GoodsNo);
            EXPECT_EQ(f.MarkPos, p.MarkPos);
            EXPECT_EQ(f.GetMarkState, p.GetMarkState);
        }
        EXPECT_EQ(fast.fields, plain.fields);
        EXPECT_EQ(fast.notices, plain.notices);
        // Two empty lists are equal as well; this pins down whether the case was meant to tell
        // something.
        EXPECT_EQ(!plain.notices.isEmpty(), c.told);

        const PrintResult plainPrint = printRun(true, files, c.slipKind);
        const PrintResult fastPrint = printRun(false, files, c.slipKind);
        printStarts += engine->ShortcutsTaken.slipStarts;
        printLines += engine->ShortcutsTaken.lineDefaults;
        // Also shows that the hook was reached: if it were never called, both lists would be empty
        // and the next comparison would pass without testing anything.
        EXPECT_GT(plainPrint.workingSlips.size(), 1);
        EXPECT_EQ(fastPrint.workingSlips, plainPrint.workingSlips);
        EXPECT_EQ(fastPrint.log, plainPrint.log);
        EXPECT_EQ(fastPrint.printed, plainPrint.printed);
        EXPECT_EQ(fastPrint.failed, plainPrint.failed);
        EXPECT_EQ(fastPrint.fields, plainPrint.fields);
        EXPECT_EQ(fastPrint.notices, plainPrint.notices);
        printed += plainPrint.printed;
        refused += plainPrint.failed;
        notices.clear();
    }
    // The shortcuts were taken, not passed by, and slips were printed and refused.
    EXPECT_GT(starts, 20);
    // The sums run over all cases. Without these limits the test would still pass if the fast path
    // quietly fell back to the handlers and compared the plain path with itself.
    EXPECT_GT(lines, 20);
    EXPECT_GT(printStarts, 20);
    EXPECT_GT(printLines, 20);
    EXPECT_GT(printed, 20);
    EXPECT_GT(refused, 0);
}

TEST_F(ShortcutTest, TheFirstFileOfTheTableReadsAsItsFieldsSay) {
    // The fixture itself is what the comparison rests on: products found and
    // not, amounts and totals worked out.
    settings().FileKind = 0;
    settings().LayOutNo = 0;
    settings().CsvDataCheck = 1;
    settings().GroupNo = 1;
    useOnly(0, {kStoreCode, kSlipNo, kName, kCode1, kQuantity, kSellingPrice});
    autoCalc(0, {kSelling, kSellingTotal});
    ASSERT_TRUE(read({csvFile("s.csv", {"S01,1,a,4900000000011,3,100", "S01,1,b,4900000000099,1.5,99.5", "S02,2,c,,2,7"})}));
    ASSERT_EQ(engine->ReadCount, 2);
    const ReadTmpBuff& s = slip(0);
    EXPECT_EQ(s.TokuiNo, "00000001");
    // The record number of the product found; 0 stands for a code that is not on file, as on the
    // second line.
    EXPECT_EQ(s.GoodsRecNo[0], 1);
    EXPECT_EQ(s.GoodsRecNo[1], 0);
    // Amounts are held times 10000. The first line gives 3 × 100 = 300 and the second 1.5 × 100 =
    // 150, together the slip's 450; the second slip gives 2 × 7 = 14.
    EXPECT_EQ(s.Meisai[0].SellingAmount, 300 * 10000);
    EXPECT_EQ(s.Meisai[1].SellingAmount, 150 * 10000);  // the price taken in whole units: 100
    EXPECT_EQ(s.Head.SellingTotal, 450 * 10000);
    EXPECT_EQ(slip(1).Head.SellingTotal, 14 * 10000);
}

// The read-and-print pass prints a slip whose amounts the layout leaves at 0
// as it stands, and says so with the switches that would work them out.
TEST_F(ShortcutTest, AmountsLeftAtZeroArePrintedAndSaid) {
    settings().FileKind = 0;
    settings().LayOutNo = 0;
    settings().CsvDataCheck = 1;
    settings().GroupNo = 1;
    // The same columns as in the test above but without autoCalc, which is what leaves the amounts
    // at 0.
    useOnly(0, {kStoreCode, kSlipNo, kName, kCode1, kQuantity, kSellingPrice});
    const PrintResult r = printRun(true, {csvFile("p.csv", {"S01,1,a,4900000000011,3,100"})}, 1);
    EXPECT_EQ(r.printed, 1);
    ASSERT_EQ(r.notices.size(), 1);
    // Only figures whose inputs the layout reads are named. There is no cost price column, so no
    // cost amount or cost total appears in the text.
    EXPECT_TRUE(r.notices[0].contains(u"売価金額・合計数量・売価金額合計が読込データになく"_qs)) << r.notices[0].toStdString();
    // The wording is that of the printing pass: it says the slip was printed with 0, where the
    // reading run offers to put it right on the screen.
    EXPECT_TRUE(r.notices[0].contains(u"0のまま印刷しました。データレイアウトで「売価金額」「合計数量」「売価金額合計」を"_qs))
        << r.notices[0].toStdString();
}

}  // namespace
