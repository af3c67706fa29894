// The readers of Ostrane under libFuzzer: an input is 32 bytes of settings
// (file kind, layout, record size, line-end bytes, skips, the import mark and
// the byte positions of ten items) followed by the bytes of a data file. The
// file is read by the reading run into read slips in a data folder of its
// own; every fourth input also imports its first slips, writing their marks
// into the data file. Whatever the input: no crash, no hang, a mark only on
// the bytes of its own header record, and no file written outside the data
// folder. The line cutter, the item conversion and the command-line parser
// get the input's text as well.
//
// Built with clang's -fsanitize=fuzzer; without it (ZIDIDE_FUZZ on another
// compiler) the program runs the inputs given as files once each.
#include "datastore/FileSlot.h"
#include "datastore/KeySearchTable.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "ostrane/core/CommandLine.h"
#include "ostrane/core/DataReader.h"
#include "ostrane/core/MainScreen.h"
#include "ostrane/core/ReadEngine.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr size_t kSettingsBytes = 32;
constexpr int kImportedSlips = 3;
// A new data folder after this many imports, so the slip files stay small.
constexpr int kImportsPerFolder = 200;

struct Place {
    QString root, program, data, file;
};

QTemporaryDir* g_dir = nullptr;
Place g_place;
int g_imports = 0;

void fail(const char* what) {
    std::fprintf(stderr, "fuzz_reader: %s\n", what);
    std::abort();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Every file under the root that lies outside the data folder.
QStringList filesOutsideData() {
    QStringList out;
    QDirIterator it(g_place.root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (!f.startsWith(g_place.data + "/")) out << f;
    }
    out.sort();
    return out;
}
QStringList g_outside;

void newFolder() {
    zd::closeAllFiles();
    static int n = 0;
    g_place.root = g_dir->path() + QStringLiteral("/f%1").arg(++n);
    g_place.program = g_place.root + "/prog";
    g_place.data = g_place.root + "/data";
    g_place.file = g_place.data + "/input.dat";
    QByteArray kanri(43 * 256, '\0');
    kanri[23 * 256 + 140 + 97] = 3;
    if (!QDir().mkpath(g_place.program) || !QDir().mkpath(g_place.data) ||
        !writeBytes(g_place.program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + g_place.data + "\r\n").toUtf8()) ||
        !writeBytes(g_place.data + "/KANRI.KMB", kanri))
        fail("no data folder");
    zd::setProgramFolder(g_place.program);
    zd::Fnc_SetSleepTime();
    if (!zd::Fnc_SetSystemPath(true) || !zd::Fnc_SearchTableInit() || !zd::Fnc_OpenKanriFile() ||
        !zd::Fnc_OpenGoodsFile() || !zd::Fnc_OpenTokuiFile() || !zd::Fnc_OpenGroupFile() ||
        !zd::Fnc_OpenDenpyoFile() || !zd::Fnc_SCheckFileInit())
        fail("data folder not opened");
    zd::InputRegistSettings = zd::Fnc_InitKanri();
    g_outside = filesOutsideData();
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    static int argc = 1;
    static char name[] = "fuzz_reader";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    g_dir = new QTemporaryDir();
    if (!g_dir->isValid()) fail("no temporary folder");
    newFolder();
}

uint8_t at(const uint8_t* d, size_t n, size_t i) { return i < n ? d[i] : 0; }

void settingsFrom(ostrane::LayOutState& s, const uint8_t* d, size_t n) {
    s.setStandard();
    ostrane::LayOutFileHeader& h = s.ReadSetting;
    const uint8_t b0 = at(d, n, 0), b1 = at(d, n, 1);
    h.FileKind = b0 & 1;
    h.LayOutNo = (b0 >> 1) & 1;
    h.CsvDataCheck = (b0 >> 2) & 1;
    h.DummyDataCheck = (b0 >> 3) & 1 ? -1 : 0;
    h.GetMarkOnOff = (b0 >> 4) & 1;
    h.MeisaiYohaku = (b0 >> 5) & 1 ? -1 : 0;
    h.MeisaiYohakuText[0].set(QStringLiteral("空白行"));
    h.RecordSize = int16_t(b1 % 7);  // 6 is no mode the editor offers
    h.CrLfKind = int16_t((b1 >> 4) % 3);
    h.SkipLine = at(d, n, 2) % 4;
    h.SkipByte = (at(d, n, 2) >> 2) % 4;
    h.StateGetMark = int16_t(at(d, n, 3)) - 8;  // before and past the record too
    h.Mark.set(QString(QChar(at(d, n, 4) % 2 ? u'*' : u'#')) + QChar(u'*'));
    h.GroupNo = 0;
    h.CustomerItem = 2;
    h.GoodsItem = 6;
    h.PrintDenpyou = at(d, n, 5) % 5;
    h.TeiseiGoukeiKind = at(d, n, 6) & 1;
    h.Hasuu = at(d, n, 6) >> 1 & 3;
    // Ten items, read or not, at the positions the input gives.
    static constexpr int slotsRead[] = {0, 23, 18, 31, 41, 47, 13, 49, 55, 28};
    for (int l = 0; l < 2; ++l)
        for (ostrane::LayOutItem& item : s.DataLayOut[size_t(l)].Item) item.Use = 0;
    const uint16_t use = uint16_t(at(d, n, 7) | at(d, n, 8) << 8);
    for (int k = 0; k < 10; ++k) {
        const int slot = slotsRead[k];
        for (int l = 0; l < 2; ++l) {
            ostrane::LayOutItem& item = s.DataLayOut[size_t(l)].Item[size_t(slot)];
            item.Use = (use >> k) & 1 ? -1 : 0;
            item.StartPos = int32_t(at(d, n, 9 + 2 * k)) - 4;
            item.Length = at(d, n, 10 + 2 * k) % 40;
            item.NumericItem = (use >> 10) & 1 && slot >= 41 ? -1 : item.NumericItem;
            item.GetStyle = int16_t((use >> 11) % 10);
            item.ZeroSuppress = (use >> 15) & 1 ? -1 : 0;
            item.AutoCalc = (use >> 12) & 1 ? -1 : 0;
        }
    }
    // The layout 1 marks: a byte of the input each, and the key at 1-2.
    for (int slot : {0, 77, 78}) {
        ostrane::LayOutItem& item = s.DataLayOut[1].Item[size_t(slot)];
        item.Use = -1;
        if (slot == 0 && item.StartPos <= 0) item.StartPos = 1;
        if (slot == 0 && item.Length <= 0) item.Length = 2;
    }
    s.DataLayOut[1].Item[0].FixedValue.set(QString(QChar(u'A' + at(d, n, 29) % 3)));
    s.DataLayOut[1].Item[77].FixedValue.set(QString(QChar(u'A' + at(d, n, 30) % 3)));
    s.DataLayOut[1].Item[78].FixedValue.set(QString(QChar(u'A' + at(d, n, 31) % 3)));
    s.takeMarks(false);
    s.buildItemTable();
}

void run(const uint8_t* data, size_t size) {
    setUp();
    const size_t head = size < kSettingsBytes ? size : kSettingsBytes;
    const QByteArray body(reinterpret_cast<const char*>(data) + head, qsizetype(size - head));
    const QString text = plat::cp932::decode(body);

    // The parts that take text alone.
    ostrane::Fnc_GetCommand(text);
    ostrane::LayOutItem item;
    item.Use = -1;
    item.StartPos = int32_t(at(data, size, 9)) - 4;
    item.Length = at(data, size, 10);
    item.NumericItem = at(data, size, 11) & 1 ? -1 : 0;
    item.DecimalAble = at(data, size, 11) & 2 ? -1 : 0;
    item.Decimals = at(data, size, 11) >> 2 & 7;
    item.GetStyle = int16_t(at(data, size, 12) % 11);
    item.AddData = at(data, size, 13) & 1 ? -1 : 0;
    item.AddStartPos = int32_t(at(data, size, 14)) - 4;
    item.AddLength = at(data, size, 15);
    item.AddSpaceCount = at(data, size, 16) % 5;
    item.AddSpaceKind = int16_t(at(data, size, 17) % 22);
    ostrane::readItemValue(item, body);

    ostrane::LayOutState state;
    settingsFrom(state, data, size);
    if (!writeBytes(g_place.file, body)) fail("input not written");
    ostrane::ReadEngine engine(state);
    engine.Fnc_SetReadDataToDimString(text.left(4096), at(data, size, 18) % 3);
    zd::Fnc_ClearDenpyouBuff();
    engine.Fnc_ReadDataAndBuffSet({g_place.file}, 1, state.ReadSetting.PrintDenpyou);
    if (engine.ReadCount != engine.ReadTmpBuff.size()) fail("read count and buffer differ");

    const bool marks = state.ReadSetting.GetMarkOnOff == 1 && ostrane::readsBlocks(1, state.ReadSetting.RecordSize) &&
                       state.ReadSetting.FileKind == 1;
    for (qsizetype i = 0; i < engine.ReadTmpBuff.size(); ++i) {
        const ostrane::ReadTmpBuff& slip = std::as_const(engine.ReadTmpBuff)[i];
        if (slip.MeisaiCount < 0 || slip.MeisaiCount > zd::kSlipLines) fail("line count out of range");
        if (marks && slip.MarkPos >= 1 && slip.MarkPos + 1 > body.size() + 1024) fail("mark far past the file");
    }

    if ((at(data, size, 0) >> 6) == 0 && engine.ReadCount > 0) {
        // The first slips imported; their marks, and only they, change the file.
        if (engine.ReadTmpBuff.size() > kImportedSlips) engine.ReadTmpBuff.resize(kImportedSlips);
        engine.ReadCount = int32_t(engine.ReadTmpBuff.size());
        engine.ImportLockWaitMs = 0;
        engine.Fnc_ReadDataToSystemData();
        const QByteArray after = [] {
            QFile f(g_place.file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        if (after.size() != body.size()) fail("the data file changed its length");
        const QByteArray mark = plat::cp932::encode(state.ReadSetting.Mark.cut(1));
        QByteArray expected = body;
        for (int i = 0; i < engine.ReadTmpBuff.size(); ++i) {
            const ostrane::ReadTmpBuff& slip = engine.ReadTmpBuff[i];
            const bool written = i < engine.LastImport.outcomes.size() &&
                                 (engine.LastImport.outcomes[i] == ostrane::ImportOutcome::Imported ||
                                  engine.LastImport.outcomes[i] == ostrane::ImportOutcome::StoredIncomplete);
            if (written && marks && !mark.isEmpty()) expected.replace(qsizetype(slip.MarkPos - 1), mark.size(), mark);
        }
        if (after != expected) fail("bytes changed outside the marks");
        if (++g_imports % kImportsPerFolder == 0) newFolder();
    }
    if (filesOutsideData() != g_outside) fail("a file written outside the data folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    run(data, size);
    return 0;
}

#ifndef ZIDIDE_LIBFUZZER
// Without libFuzzer: each file named runs once.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray b = f.readAll();
        run(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
    }
    return 0;
}
#endif
