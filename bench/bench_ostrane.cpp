// Ostrane's reading and import. A comma-separated file of 100,000 lines
// (20,000 slips of five lines: slip number, company/store code, order date,
// product name, product code, quantity, selling unit price; the selling
// amounts and totals worked out) is read into read slips by the reading run
// (both passes, every line through the layout into the working slip, each
// slip stored with its customer and products matched against a ledger of 10
// customers and 200 products), against decoding the same file from code page
// 932 and splitting its lines into fields with no layout work, the two
// alternating in one run; the heap the read slips hold is given a read slip,
// and the bytes they take in their temporary file.
// Then the same reading with every field through its handler (the engine's
// plain path). The read-and-print run reads the same file and
// prints every slip on the recording printer, each slip's print step timed
// apart (from the run's pause before it to the printer's last call); what is
// left is its reading, against the reading run's. The read-and-print run
// also makes its 20,000 PDF pages in a child process of its own, which
// reports the time end to end and its peak memory. The read slips are then
// imported into an empty slip folder (every slip registered by the slip
// writer with its billing date), against the slip writer registering the
// same slips, their headers and lines made beforehand, into another empty
// slip folder. Last, a file of 1,000,000 lines whose slips all lack their
// total quantity (told at the end of a run, a notice a slip before it was
// bounded) is read as the window reads it and as the command line reads and
// prints it, each in a child process of its own that reports its peak
// memory and the size of the notice it ends with. The times and the ratios
// are printed at the end.
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/Kanri.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/Mdl_File.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "datastore/Tokui.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeyOps.h"
#include "ostrane/core/DataLayOut.h"
#include "ostrane/core/ReadEngine.h"
#include "pdf_layout.h"
#include "platform/print/device.h"
#include "platform/print/recording.h"
#include "platform/text.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kLines = 100000;
constexpr int kMillionLines = 1000000;
constexpr int kLinesPerSlip = 5;
constexpr int kCustomers = 10;
constexpr int kProducts = 200;

std::map<std::string, double> g_seconds;
QString g_root, g_csv, g_million;
ostrane::LayOutState g_state;
std::unique_ptr<ostrane::ReadEngine> g_engine;
QList<ostrane::ReadTmpBuff> g_read;  // the read slips, not yet imported

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Slips are printed as kind 0, which prints on the PDF printer.
constexpr int32_t kPrintKind = 0;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A data folder with the ledgers and the group, opened as the import
// program opens it (the slip files empty).
bool openFolder(const QString& root, bool fill) {
    zd::closeAllFiles();
    const QString program = root + "/prog", data = root + "/data";
    if (fill) {
        QByteArray kanri(43 * 256, '\0');
        kanri[23 * 256 + 140 + 97] = 3;
        if (!QDir().mkpath(program) || !QDir().mkpath(data) ||
            !writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8()) ||
            !writeFile(data + "/KANRI.KMB", kanri))
            return false;
    }
    zd::setProgramFolder(program);
    zd::Fnc_SetSleepTime();
    if (!zd::Fnc_SetSystemPath(true) || !zd::Fnc_SearchTableInit() || !zd::Fnc_OpenKanriFile() ||
        !zd::Fnc_OpenGoodsFile() || !zd::Fnc_OpenTokuiFile() || !zd::Fnc_OpenGroupFile() ||
        !zd::Fnc_OpenDenpyoFile() || !zd::Fnc_SCheckFileInit() || !zd::Fnc_OpenKanriFile2())
        return false;
    zd::loadInputRegistSettings();
    if (!fill) return true;
    for (int s = 102; s <= 131; ++s) {
        int16_t err = 0;
        if (zd::FileSlot[s] == 0 &&
            !zd::Fnc_FileOpenRandom(zd::slotPath(s), zd::FileSlot[s], zd::kRangeUpper, 3, 4, zd::fileRecordLength(s), err))
            return false;
    }
    zd::GroupRecord g = zd::defaultGroupRecord(1);
    if (!zd::Fnc_WriteGroup(1, g, true)) return false;
    for (int32_t n = 1; n <= kCustomers; ++n) {
        zd::TokuiRecord c = zd::Fnc_InitTokui();
        c.TokuiNo = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        c.StoreCode = QStringLiteral("SC%1").arg(n, 2, 10, QLatin1Char('0'));
        c.CompanyName = QStringLiteral("得意先%1").arg(n);
        c.GroupNo = 1;
        zd::Tokui2Record d = zd::Fnc_InitTokui2();
        d.ClosingDay = {20, 0, 0, 0};
        d.BillingMonth = {1, 0, 0, 0};
        d.BillingDay = {10, 0, 0, 0};
        if (!zd::Fnc_FileRecordPad(118, n) || !zd::writeTokui(118, n, c) || !zd::Fnc_FileRecordPad(119, n) ||
            !zd::writeTokui2(119, n, d))
            return false;
        for (int16_t k : {0, 3}) {
            zd::TokuiKeyEntry e = zd::tokuiKeyEntry(k, c, n);
            if (!zd::Fnc_TokuiKeyEntryAdd(k, e)) return false;
        }
    }
    for (int32_t n = 1; n <= kProducts; ++n) {
        zd::GoodsRecord g2 = zd::Fnc_InitGoods();
        g2.GoodsNo = QStringLiteral("G%1").arg(n, 7, 10, QLatin1Char('0'));
        g2.Name = QStringLiteral("商品%1").arg(n);
        g2.GoodsCode1 = QStringLiteral("49%1").arg(n, 11, 10, QLatin1Char('0'));
        if (!zd::Fnc_FileRecordPad(102, n) || !zd::writeGoods(102, n, g2)) return false;
        for (int16_t k : {0, 1, 2})
            if (!zd::goodsKeyEntryAdd(k, zd::goodsKeyEntry(k, g2, n))) return false;
    }
    return true;
}

// Copies a folder's files (the ledgers) into a new one, for an empty slip folder.
bool copyFolder(const QString& from, const QString& to) {
    for (const QString& sub : {QStringLiteral("prog"), QStringLiteral("data")}) {
        if (!QDir().mkpath(to + "/" + sub)) return false;
        for (const QString& f : QDir(from + "/" + sub).entryList(QDir::Files))
            if (!QFile::copy(from + "/" + sub + "/" + f, to + "/" + sub + "/" + f)) return false;
    }
    return writeFile(to + "/prog/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + to + "/data\r\n").toUtf8());
}

// told: the total quantity is not worked out, so that every slip is told
// as lacking it.
void setLayout(bool told = false) {
    ostrane::LayOutState& s = g_state;
    s.setStandard();
    ostrane::DataLayOut& l = s.DataLayOut[0];
    for (ostrane::LayOutItem& item : l.Item) item.Use = 0;
    // In list-position order: company/store code (20), slip number (23),
    // order date (28), name (31), code (33), quantity (41), selling unit
    // price (47); the line amount, the total quantity and the selling total
    // worked out.
    for (int slot : {20, 23, 28, 31, 33, 41, 47}) l.Item[size_t(slot)].Use = -1;
    l.Item[49].AutoCalc = -1;
    l.Item[51].AutoCalc = told ? 0 : -1;
    l.Item[55].AutoCalc = -1;
    s.ReadSetting.FileKind = 0;
    s.ReadSetting.LayOutNo = 0;
    s.ReadSetting.CsvDataCheck = 1;
    s.ReadSetting.GroupNo = 1;
    s.ReadSetting.CustomerItem = 0;
    s.ReadSetting.GoodsItem = 0;
    s.takeMarks(false);
    s.buildItemTable();
}

QByteArray csvText(int lines = kLines) {
    QByteArray b;
    for (int i = 0; i < lines; ++i) {
        const int slip = i / kLinesPerSlip + 1;
        const QString line = QStringLiteral("SC%1,%2,2026031%3,品名%4,49%5,%6,%7\r\n")
                                 .arg(slip % kCustomers + 1, 2, 10, QLatin1Char('0'))
                                 .arg(slip)
                                 .arg(slip % 9 + 1)
                                 .arg(i % 97)
                                 .arg(i % kProducts + 1, 11, 10, QLatin1Char('0'))
                                 .arg(i % 12 + 1)
                                 .arg(100 + i % 50);
        b += plat::cp932::encode(line);
    }
    return b;
}

// The heap in use, in bytes.
double heapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// Decoding the file from code page 932 and splitting its lines into fields.
double decodeAndSplit(int64_t& fields) {
    const auto t0 = Clock::now();
    QFile f(g_csv);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = f.readAll();
    fields = 0;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) end = bytes.size();
        const qsizetype cut = end > from && bytes[end - 1] == '\r' ? end - 1 : end;
        const QString line = plat::cp932::decode(bytes.constData() + from, int(cut - from));
        fields += line.split(u',').size();
        from = end + 1;
    }
    benchmark::DoNotOptimize(fields);
    return since(t0);
}

// The reading run and the decoding, one after the other, in each of
// kRounds rounds; the heap of the read slips measured on the first.
constexpr int kRounds = 5;
void BM_ReadCsvAgainstDecoding(benchmark::State& state) {
    double read = 0, split = 0;
    int64_t fields = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const double d = decodeAndSplit(fields);
            if (d < 0) state.SkipWithError("no file");
            split += d;
            g_engine->ReadTmpBuff.clear();
            const double heap0 = heapBytes();
            const auto t0 = Clock::now();
            if (!g_engine->Fnc_ReadDataAndBuffSet({g_csv}, 1, 1)) state.SkipWithError("reading failed");
            read += since(t0);
            if (g_engine->ReadCount != kLines / kLinesPerSlip) state.SkipWithError("slips missing");
            if (round == 0 && g_engine->ReadCount > 0) {
                g_seconds["bytes a slip"] = (heapBytes() - heap0) / g_engine->ReadCount;
                g_seconds["file bytes a slip"] = double(g_engine->ReadTmpBuff.storedBytes()) / g_engine->ReadCount;
            }
        }
    }
    const double n = double(state.iterations()) * kRounds;
    g_seconds["read"] = read / n;
    g_seconds["split"] = split / n;
    g_read.clear();
    for (qsizetype i = 0; i < g_engine->ReadTmpBuff.size(); ++i) g_read << std::as_const(g_engine->ReadTmpBuff)[i];
    state.counters["slips"] = g_engine->ReadCount;
    state.counters["fields"] = double(fields);
}

// The same reading with every field of every slip through its handler,
// nothing taken over from the slips before (the engine's plain path).
void BM_ReadCsvPlain(benchmark::State& state) {
    double seconds = 0;
    g_engine->PlainPath = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!g_engine->Fnc_ReadDataAndBuffSet({g_csv}, 1, 1)) state.SkipWithError("reading failed");
        seconds += since(t0);
        if (g_engine->ReadCount != kLines / kLinesPerSlip) state.SkipWithError("slips missing");
    }
    g_engine->PlainPath = false;
    g_seconds["plain"] = seconds / double(state.iterations());
}

// The PDF printer's stand-in: the recording printer of the same name, its
// log emptied before each slip so that it never grows.
plat::print::RecordedPrinter pdfRecorder() {
    plat::print::RecordedPrinter p;
    p.name = plat::print::kPdfPrinterName;
    p.paper = {11, 5};
    return p;
}

// A printer that hands every call on to another and notes when it was last
// called: the end of a slip's print step.
class TimedPrinter final : public plat::print::Printer {
public:
    TimedPrinter(std::unique_ptr<plat::print::Printer> inner, Clock::time_point& lastCall)
        : inner_(std::move(inner)), last_(lastCall) {}

    plat::print::Font font() const override { return on().font(); }
    void setFont(const plat::print::Font& f) override { on().setFont(f); back(); }
    QString fontFamily() const override { return on().fontFamily(); }
    QString fontSubstitute() const override { return on().fontSubstitute(); }
    bool printText(const QString& t) override { return back(on().printText(t)); }
    double textWidth(const QString& t) const override { return on().textWidth(t); }
    double textHeight(const QString& t) const override { return on().textHeight(t); }
    bool line(QPointF a, QPointF b, int16_t style, const QColor& c) override { return back(on().line(a, b, style, c)); }
    bool fillBox(const QRectF& b, const QColor& c) override { return back(on().fillBox(b, c)); }
    bool outlineBox(const QRectF& b, const QColor& c) override { return back(on().outlineBox(b, c)); }
    bool transparent() const override { return on().transparent(); }
    void setTransparent(bool t) override { on().setTransparent(t); back(); }
    double printableWidth() const override { return on().printableWidth(); }
    double printableHeight() const override { return on().printableHeight(); }
    QSizeF pixelSize() const override { return on().pixelSize(); }
    QSizeF barCodePixel() const override { return on().barCodePixel(); }
    void note(const QString& t) override { on().note(t); }
    bool takesNotes() const override { return on().takesNotes(); }
    QString deviceName() const override { return on().deviceName(); }
    int16_t paperSize() const override { return on().paperSize(); }
    bool setPaperSize(int16_t n) override { return back(on().setPaperSize(n)); }
    bool setPageInches(QSizeF i) override { return back(on().setPageInches(i)); }
    void usePaperHeld() override { on().usePaperHeld(); back(); }
    int16_t paperBin() const override { return on().paperBin(); }
    bool setPaperBin(int16_t n) override { return back(on().setPaperBin(n)); }
    int16_t copies() const override { return on().copies(); }
    void setCopies(int16_t n) override { on().setCopies(n); back(); }
    int16_t orientation() const override { return on().orientation(); }
    void setOrientation(int16_t o) override { on().setOrientation(o); back(); }
    void setDocumentName(const QString& n) override { on().setDocumentName(n); back(); }
    QString documentName() const override { return on().documentName(); }
    QSizeF paperInches() const override { return on().paperInches(); }
    QPointF printableOrigin() const override { return on().printableOrigin(); }
    bool newPage() override { return back(on().newPage()); }
    bool endDoc() override { return back(on().endDoc()); }
    void killDoc() override { on().killDoc(); back(); }
    bool jobOpen() const override { return on().jobOpen(); }
    QString lastError() const override { return on().lastError(); }

private:
    // The inner printer at this one's current position, the call noted.
    plat::print::Printer& on() const {
        inner_->currentX = currentX;
        inner_->currentY = currentY;
        last_ = Clock::now();
        return *inner_;
    }
    // Its position after the call.
    bool back(bool result = true) {
        currentX = inner_->currentX;
        currentY = inner_->currentY;
        return result;
    }
    std::unique_ptr<plat::print::Printer> inner_;
    Clock::time_point& last_;
};

// The recording printers with every printer timed.
class TimedPrinters final : public plat::print::PrinterSystem {
public:
    explicit TimedPrinters(plat::print::RecordingPrinters& inner) : inner_(inner) {
        plat::print::setPrinterSystem(this);
    }
    ~TimedPrinters() override { plat::print::setPrinterSystem(&inner_); }
    TimedPrinters(const TimedPrinters&) = delete;
    TimedPrinters& operator=(const TimedPrinters&) = delete;

    Clock::time_point lastCall;

    QStringList printerNames() override { return inner_.printerNames(); }
    QString defaultPrinterName() override { return inner_.defaultPrinterName(); }
    std::unique_ptr<plat::print::Printer> open(const QString& name) override {
        std::unique_ptr<plat::print::Printer> p = inner_.open(name);
        if (!p) return p;
        return std::make_unique<TimedPrinter>(std::move(p), lastCall);
    }
    QList<plat::print::PaperEntry> papers(const QString& name) override { return inner_.papers(name); }
    QList<plat::print::BinEntry> bins(const QString& name) override { return inner_.bins(name); }
    bool defaultPaper(const QString& name, int16_t& n) override { return inner_.defaultPaper(name, n); }
    bool defaultBin(const QString& name, int16_t& n) override { return inner_.defaultBin(name, n); }
    bool maxPaperExtent(const QString& name, QSizeF& i) override { return inner_.maxPaperExtent(name, i); }
    bool showProperties(const QString& name, QWidget* owner) override { return inner_.showProperties(name, owner); }
    bool addPrinterCopy(const QString& from, const QString& to) override { return inner_.addPrinterCopy(from, to); }

private:
    plat::print::RecordingPrinters& inner_;
};

// The read-and-print run on the recording printer, its print step timed
// apart: from the pause before a slip's print (where the slip is complete)
// to the printer's last call before the next pause. What is left of the run
// is its reading.
void BM_ReadAndPrintRecording(benchmark::State& state) {
    plat::print::RecordingPrinters rec({pdfRecorder()});
    TimedPrinters timed(rec);
    double run = 0, printing = 0;
    Clock::time_point pause;
    const auto printed = [&] {
        if (timed.lastCall > pause) printing += std::chrono::duration<double>(timed.lastCall - pause).count();
    };
    g_engine->hooks.letEventsRun = [&] {
        printed();
        rec.log.clear();
        pause = Clock::now();
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pause = t0;
        if (!zd::Fnc_PrintSettingLoad(kPrintKind, 0) || !g_engine->Fnc_DataReadAndPrint({g_csv}, 1, kPrintKind))
            state.SkipWithError("read and print failed");
        printed();
        run += since(t0);
        if (g_engine->PrintedSlipCount != kLines / kLinesPerSlip) state.SkipWithError("slips not printed");
    }
    g_engine->hooks.letEventsRun = nullptr;
    g_seconds["print run"] = run / double(state.iterations());
    g_seconds["print step"] = printing / double(state.iterations());
    state.counters["slips"] = g_engine->PrintedSlipCount;
}

// The read slips as the reading left them, not yet imported.
void restoreReadSlips() {
    g_engine->ReadTmpBuff.clear();
    g_engine->ReadTmpBuff.resize(g_read.size());
    for (qsizetype i = 0; i < g_read.size(); ++i) g_engine->ReadTmpBuff[i] = g_read[i];
    g_engine->ReadCount = int32_t(g_read.size());
}

// Each iteration into an empty slip folder of its own.
bool freshFolder(const QString& name) {
    const QString to = g_root + "/" + name;
    QDir(to).removeRecursively();
    return copyFolder(g_root + "/template", to) && openFolder(to, false);
}

void BM_Import(benchmark::State& state) {
    double seconds = 0;
    int n = 0;
    for (auto _ : state) {
        if (!freshFolder(QStringLiteral("import%1").arg(++n))) state.SkipWithError("no folder");
        restoreReadSlips();
        const auto t0 = Clock::now();
        if (!g_engine->Fnc_ReadDataToSystemData()) state.SkipWithError("import failed");
        seconds += since(t0);
        if (g_engine->TorikomiCount != g_read.size()) state.SkipWithError("slips not imported");
    }
    g_seconds["import"] = seconds / double(state.iterations());
    state.counters["slips"] = double(g_read.size());
}

void BM_WriterDirect(benchmark::State& state) {
    // The slips as the import hands them to the writer, made beforehand.
    struct Made {
        zd::DHeadRecord head;
        std::array<zd::DMeisaiRecord, 9> lines;
    };
    std::vector<Made> made;
    restoreReadSlips();
    for (int i = 0; i < g_read.size(); ++i) {
        zd::Fnc_ClearDenpyouBuff();
        g_engine->Fnc_SetReadDenpyouToHeaderBuff(i);
        g_engine->Fnc_SetReadDenpyouToMeisaiBuff(i);
        Made m;
        m.head = zd::DHeadBuff[1];
        for (int l = 0; l < 9; ++l) m.lines[size_t(l)] = zd::DMeisaiBuff[size_t(l)][1];
        made.push_back(m);
    }
    double seconds = 0;
    int n = 0;
    for (auto _ : state) {
        if (!freshFolder(QStringLiteral("direct%1").arg(++n))) state.SkipWithError("no folder");
        const auto t0 = Clock::now();
        {
            // As the import runs the writer: a batch, its keys synced once
            // at its end (both sides power-cut safe).
            zd::KeyBatch batch;
            for (const Made& m : made) {
                zd::Fnc_ClearDenpyouBuff();
                zd::DHeadBuff[1] = m.head;
                for (int l = 0; l < 9; ++l) zd::DMeisaiBuff[size_t(l)][1] = m.lines[size_t(l)];
                zd::DenpyouRecNo = 0;
                zd::SlipWriteReport report;
                if (!zd::Fnc_DenpyouInputWrite(false, false, 1, report)) state.SkipWithError("not stored");
            }
            if (!batch.finish()) state.SkipWithError("not checkpointed");
        }
        seconds += since(t0);
    }
    g_seconds["direct"] = seconds / double(state.iterations());
    state.counters["slips"] = double(made.size());
}

// The peak of this program's resident memory so far, in KiB (not that of
// the process it was started from).
long peakKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The file of 1,000,000 lines, written when first needed.
bool millionFile() {
    if (!g_million.isEmpty()) return true;
    const QString path = g_root + "/million.csv";
    if (!writeFile(path, csvText(kMillionLines))) return false;
    g_million = path;
    return true;
}

// A child: the data folder and the PDF printer as the bench left them, the
// file read as the window reads it (into read slips, its notices told once
// at the end) or as the command line reads it (read and printed into one
// PDF); told, with the layout that tells every slip. It reports its
// seconds, slips, the size of the notice it ends with, the PDF bytes and
// its peak memory before and after the run.
int readChild(bool window, const QString& root, const QString& csv, const QString& pdf, bool told) {
    setLayout(told);
    // Printer settings of its own, a file each child: the form is added
    // once a file.
    const QString printers = QStringLiteral("%1/child-printers-%2%3.ini").arg(root).arg(int(window)).arg(int(told));
    QFile::remove(printers);
    if (!openFolder(root + "/template", false) || !zd::Fnc_ClientKanriFileInit() ||
        !bench::printKind0OnPdf(printers)) {
        std::fprintf(stderr, "the data folder or the printer could not be prepared\n");
        return 1;
    }
    plat::print::setPdfOutputFile(pdf);
    ostrane::ReadEngine engine(g_state);
    int64_t noticeChars = 0, noticeLines = 0, notices = 0;
    QString firstNotice;
    engine.hooks.notice = [&](const QString& n) {
        if (notices == 0) firstNotice = n.left(400);
        ++notices;
        noticeChars += n.size();
        noticeLines += n.count(QStringLiteral("\r\n")) + 1;
    };
    const long before = peakKiB();
    const auto t0 = Clock::now();
    int32_t slips = 0;
    if (window) {
        if (!engine.Fnc_ReadDataAndBuffSet({csv}, 1, 1)) {
            std::fprintf(stderr, "the reading failed\n");
            return 1;
        }
        slips = engine.ReadCount;
    } else {
        if (!zd::Fnc_PrintSettingLoad(kPrintKind, 0) || !engine.Fnc_DataReadAndPrint({csv}, 1, kPrintKind)) {
            std::fprintf(stderr, "the print settings could not be loaded\n");
            return 1;
        }
        slips = engine.PrintedSlipCount;
    }
    const double seconds = since(t0);
    std::printf("seconds %.3f slips %d bytes %lld notices %lld chars %lld lines %lld peak-before %ld peak %ld\n",
                seconds, slips, static_cast<long long>(QFileInfo(pdf).size()), static_cast<long long>(notices),
                static_cast<long long>(noticeChars), static_cast<long long>(noticeLines), before, peakKiB());
    zd::closeAllFiles();
    if (told) return notices == 1 ? 0 : 1;
    if (notices > 0) std::fprintf(stderr, "%s\n", firstNotice.toLocal8Bit().constData());
    return slips == kLines / kLinesPerSlip && notices == 0 ? 0 : 1;
}

QString g_self;  // this program, for the child
std::string g_childReport, g_millionReport;

struct ChildReport {
    double seconds = 0;
    int slips = 0;
    long long bytes = 0, notices = 0, chars = 0, lines = 0;
    long before = 0, peak = 0;
};

// A child run of readChild; False, with the error set, when it failed.
bool runChild(benchmark::State& state, const QString& mode, const QString& csv, const QString& pdf,
              ChildReport& r) {
    QProcess child;
    child.start(g_self, {mode, g_root, csv, pdf});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        state.SkipWithError(("the child failed: " + child.readAllStandardOutput().toStdString() +
                             child.readAllStandardError().toStdString())
                                .c_str());
        return false;
    }
    if (std::sscanf(child.readAllStandardOutput().constData(),
                    "seconds %lf slips %d bytes %lld notices %lld chars %lld lines %lld peak-before %ld peak %ld",
                    &r.seconds, &r.slips, &r.bytes, &r.notices, &r.chars, &r.lines, &r.before, &r.peak) != 8) {
        state.SkipWithError("no report from the child");
        return false;
    }
    return true;
}

// The read-and-print run to PDF in a child process of its own, so that its
// peak memory is its own; the data files are closed meanwhile.
void BM_ReadAndPrintToPdf(benchmark::State& state) {
    const QString pdf = g_root + "/slips.pdf";
    zd::closeAllFiles();
    for (auto _ : state) {
        ChildReport r;
        if (!runChild(state, QStringLiteral("--print-child"), g_csv, pdf, r)) break;
        state.SetIterationTime(r.seconds);
        state.counters["pages"] = r.slips;
        state.counters["peak_MiB"] = double(r.peak) / 1024;
        char text[256];
        std::snprintf(text, sizeof text,
                      "reading and printing them to PDF in a child process: %.3f s, %d pages, %lld bytes; "
                      "peak memory %.1f MiB (%.1f MiB before the run)",
                      r.seconds, r.slips, r.bytes, double(r.peak) / 1024, double(r.before) / 1024);
        g_childReport = text;
    }
    QFile::remove(pdf);
    if (!openFolder(g_root + "/template", false)) state.SkipWithError("the data folder could not be opened again");
}

// The file of 1,000,000 lines whose every slip is told, read as the window
// reads it and as the command line reads and prints it, each in a child.
void BM_MillionLinesWindowAndCommandLine(benchmark::State& state) {
    const QString pdf = g_root + "/million.pdf";
    zd::closeAllFiles();
    if (!millionFile()) state.SkipWithError("the file could not be written");
    for (auto _ : state) {
        ChildReport w, c;
        if (!runChild(state, QStringLiteral("--window-child"), g_million, pdf, w)) break;
        if (!runChild(state, QStringLiteral("--command-line-child"), g_million, pdf, c)) break;
        state.SetIterationTime(w.seconds + c.seconds);
        state.counters["window_peak_MiB"] = double(w.peak) / 1024;
        state.counters["command_line_peak_MiB"] = double(c.peak) / 1024;
        char text[512];
        std::snprintf(text, sizeof text,
                      "1,000,000 lines, every slip told: the window's reading %.3f s, %d slips, its notice "
                      "%lld box of %lld characters in %lld lines, peak memory %.1f MiB; the command line's "
                      "reading and printing %.3f s, %d pages, its notice %lld box of %lld characters in %lld "
                      "lines, peak memory %.1f MiB; ratio %.2f (target 1.5)",
                      w.seconds, w.slips, w.notices, w.chars, w.lines, double(w.peak) / 1024, c.seconds, c.slips,
                      c.notices, c.chars, c.lines, double(c.peak) / 1024,
                      c.peak > 0 ? double(w.peak) / double(c.peak) : 0.0);
        g_millionReport = text;
    }
    QFile::remove(pdf);
    if (!openFolder(g_root + "/template", false)) state.SkipWithError("the data folder could not be opened again");
}

BENCHMARK(BM_ReadCsvAgainstDecoding)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCsvPlain)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndPrintRecording)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndPrintToPdf)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriterDirect)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionLinesWindowAndCommandLine)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The printers measure and draw with the fonts of the GUI.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 5) {
        const std::string mode = argv[1];
        const QString root = QString::fromLocal8Bit(argv[2]), csv = QString::fromLocal8Bit(argv[3]),
                      pdf = QString::fromLocal8Bit(argv[4]);
        if (mode == "--print-child") return readChild(false, root, csv, pdf, false);
        if (mode == "--window-child") return readChild(true, root, csv, pdf, true);
        if (mode == "--command-line-child") return readChild(false, root, csv, pdf, true);
    }
    g_self = QString::fromLocal8Bit(argv[0]);
    QTemporaryDir root;
    g_root = root.path();
    setLayout();
    if (!openFolder(g_root + "/template", true)) {
        std::fprintf(stderr, "bench_ostrane: the data folder could not be prepared\n");
        return 1;
    }
    zd::closeAllFiles();
    if (!openFolder(g_root + "/template", false) || !zd::Fnc_ClientKanriFileInit() ||
        !bench::printKind0OnPdf(g_root + "/printers.ini"))
        return 1;
    g_csv = g_root + "/slips.csv";
    if (!writeFile(g_csv, csvText())) return 1;
    g_engine = std::make_unique<ostrane::ReadEngine>(g_state);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_seconds.count("read") && g_seconds.count("split") && g_seconds["split"] > 0)
        std::printf("reading 100,000 lines into 20,000 read slips: %.3f s; decoding and splitting them: %.3f s "
                    "(alternating, %d rounds); ratio %.2f (target 3); %.2f KB of heap a read slip, %.2f KB a "
                    "slip in the read slips' file\n",
                    g_seconds["read"], g_seconds["split"], kRounds, g_seconds["read"] / g_seconds["split"],
                    g_seconds["bytes a slip"] / 1000, g_seconds["file bytes a slip"] / 1000);
    if (g_seconds.count("plain") && g_seconds.count("split") && g_seconds["split"] > 0)
        std::printf("the same through the handlers for every field: %.3f s; ratio %.2f\n", g_seconds["plain"],
                    g_seconds["plain"] / g_seconds["split"]);
    if (g_seconds.count("print run") && g_seconds.count("print step") && g_seconds.count("read") && g_seconds["read"] > 0) {
        const double reading = g_seconds["print run"] - g_seconds["print step"];
        std::printf("reading and printing them on the recording printer: %.3f s, of which the print step %.3f s; "
                    "its reading %.3f s, ratio to the reading run %.2f (target 1.1)\n",
                    g_seconds["print run"], g_seconds["print step"], reading, reading / g_seconds["read"]);
    }
    if (g_seconds.count("import") && g_seconds.count("direct") && g_seconds["direct"] > 0)
        std::printf("importing the 20,000 read slips: %.3f s; the slip writer registering them: %.3f s; "
                    "ratio %.2f (target 1.3)\n",
                    g_seconds["import"], g_seconds["direct"], g_seconds["import"] / g_seconds["direct"]);
    if (!g_childReport.empty()) std::printf("%s\n", g_childReport.c_str());
    if (!g_millionReport.empty()) std::printf("%s\n", g_millionReport.c_str());
    g_engine.reset();
    zd::closeAllFiles();
    return 0;
}
