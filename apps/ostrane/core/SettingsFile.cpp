/*
 * Moves the settings in force between LayOutState and private-profile files, and keeps the
 * program's own slip switch, paths and print offset. Reading goes through KeyReader, which turns
 * each text into a value by its key's rule and remembers the first failure; the results gather in
 * a copy that replaces the settings in force only when no key failed. Writing sends the settings
 * out key by key and, for a named file, sees to its layout folder as well.
 * Fnc_ReadInfoFileAndSetting puts the settings reading first, then the layouts, marks and order
 * table that build on it.
 */
#include "ostrane/core/SettingsFile.h"

#include "datastore/Mdl_File.h"
#include "datastore/SystemPath.h"
#include "helpers/Mdl_FileHelpers.h"
#include "ostrane/core/LayOutFile.h"
#include "platform/clock.h"
#include "platform/vbrt.h"

#include <cstdlib>

namespace ostrane {

namespace {

const QString kSectionFile = QStringLiteral("FILE");
const QString kSectionPrint = QStringLiteral("Print");
const QString kKeyDLayoutVersion = QStringLiteral("DLayoutVersion");

QString fileOrProgram(const QString& settingsFile) {
    return settingsFile.isEmpty() ? programSettingsFile() : settingsFile;
}

// The milliseconds since the system started, as a 32-bit tick count.
int32_t tickCount() {
    // The count wraps at 32 bits, so it turns negative after about 24.9 days and starts again from
    // 0 after about 49.7; layOutFolderForTick has to take negative values.
    return int32_t(uint32_t(plat::clock::steadyMs()));
}

// Reads the keys of one file, each from its default by its rule; failed is
// set at the first number too large for its setting, after which nothing
// more is read.
class KeyReader {
public:
    KeyReader(const QString& file, const QString& section) : file_(file), section_(section) {}
    bool failed() const { return failed_; }
    void markFailed() { failed_ = true; }
    // Changing the section leaves the failure flag as it is, so one check after the last key
    // covers both sections.
    void setSection(const QString& section) { section_ = section; }

    QString text(const QString& key) {
        QString v;
        // After a failure the file is no longer touched and every key reads as empty text; callers
        // can run through their remaining keys without checking each one.
        if (!failed_) zd::Fnc_ReadIniString(file_, section_, key, v);
        return v;
    }

    // A number of 16 or 32 bits; def when missing or no number. A value
    // outside lo..hi (after rounding) gives def.
    template <typename T>
    T number(const QString& key, T def, int64_t lo = INT64_MIN, int64_t hi = INT64_MAX) {
        const QString v = text(key);
        // Text that is no number must leave here, before the conversions, because their failure is
        // taken as a number too large.
        if (failed_ || !plat::vb::IsNumeric(v)) return def;
        int32_t n = 0;
        if constexpr (sizeof(T) == 2) {
            int16_t n16 = 0;
            if (!plat::vb::CInt(v, n16)) return fail(def);
            n = n16;
        } else {
            if (!plat::vb::CLng(v, n)) return fail(def);
        }
        return (n < lo || n > hi) ? def : T(n);
    }

    // The import keys: a value outside 0-255 is read as 0, then taken as a
    // byte (or 16-bit number), rounded half to even.
    template <typename T>
    T itemKey(const QString& key) {
        const QString v = text(key);
        double d = 0;
        // The range is tested before rounding, so "255.4" gives 0 and not 255. What passes always
        // fits 16 bits, so an import key cannot fail the reading through its size.
        if (failed_ || !plat::vb::CDbl(v, d) || d < 0 || d > 255) return T(0);
        int16_t n = 0;
        plat::vb::CInt(d, n);
        return T(n);
    }

    // -1 or 0; def when the value does not read as a truth value.
    int16_t boolean(const QString& key, bool def = false) {
        const QString v = text(key);
        return zd::Fnc_GetBoolean(v, def) ? -1 : 0;
    }

private:
    template <typename T>
    T fail(T def) {
        failed_ = true;
        return def;
    }

    QString file_, section_;
    bool failed_ = false;
};

// Left-aligned in n characters, cut or padded with spaces.
QString toWidth(const QString& text, int n) { return text.left(n).leftJustified(n, u' '); }

// Any value other than 0 is written as "-1", so a 1 held in memory comes back as -1.
QString boolText(int16_t v) { return v != 0 ? QStringLiteral("-1") : QStringLiteral("0"); }

}  // namespace

QString programSettingsFile() { return zd::Fnc_PathCombine(zd::programFolder(), kProgramSettingsFileName); }

QString layOutFolderForTick(int32_t tick) {
    // The unsigned cast keeps a negative tick at 8 digits: -1 gives "FFFFFFFF".
    const QString hex = QString::number(uint32_t(tick), 16).toUpper().rightJustified(8, u'0');
    // The remainder of a negative tick is negative or 0; abs brings it back to 0-25, a letter from
    // A to Z. Tick 1000 gives "KMB000003E8M" (1000 mod 26 is 12), tick -1 "KMBFFFFFFFFB".
    const QChar letter(u'A' + std::abs(tick % 26));
    return zd::Fnc_PathCombine(zd::Fnc_PathCombine(zd::programFolder(), kProgramDataFolderName),
                               QStringLiteral("KMB") + hex + letter);
}

bool Fnc_ReadLayoutInfo(LayOutState& state, const QString& settingsFile) {
    // Starting from the settings in force, the copy keeps the value of any header field that has
    // no key below.
    LayOutFileHeader s = state.ReadSetting;
    KeyReader r(fileOrProgram(settingsFile), kSectionLayOut);
    s.PrintDenpyou = r.number<int32_t>(QStringLiteral("印刷伝票"), 0, 0, 4);
    s.FileKind = r.number<int32_t>(QStringLiteral("ファイル形式"), 0, 0, 1);
    s.LayOutNo = r.number<int32_t>(QStringLiteral("レイアウト№"), 0, 0, 1);
    s.SkipLine = r.number<int32_t>(QStringLiteral("スキップ行"), 0);
    s.SkipByte = r.number<int32_t>(QStringLiteral("スキップバイト"), 0);
    s.TeiseiGoukeiKind = r.number<int16_t>(QStringLiteral("訂正合計数の計算種類"), 0);
    // The one number here whose default is 1 and not 0.
    s.Hasuu = r.number<int32_t>(QStringLiteral("端数処理"), 1);
    s.CsvDataCheck = r.number<int32_t>(QStringLiteral("CSVデータ確認"), 0);
    s.DummyDataCheck = r.boolean(QStringLiteral("Dummyデータ確認"));
    // Read as a 32-bit number and held in the 16 bits of the layout header.
    const int32_t recordSize = r.number<int32_t>(QStringLiteral("レコードサイズ"), 0);
    // number only guards the 32-bit limit, so the 16-bit limit is tested here: 40000 passes above
    // but fails the reading, and the cut value stored next is thrown away with the copy.
    if (recordSize < INT16_MIN || recordSize > INT16_MAX) r.markFailed();
    s.RecordSize = int16_t(recordSize);
    s.CrLfKind = r.number<int16_t>(QStringLiteral("改行コードの追加設定"), 0);
    {
        const QString v = r.text(QStringLiteral("明細空白行の設定"));
        const QString t = plat::vb::Trim(v);
        // Blank text and "0", with or without spaces around them, are settled as 0 here; only
        // other text goes to the truth-value reading, untrimmed.
        s.MeisaiYohaku = (t == u"0" || t.isEmpty()) ? 0 : (zd::Fnc_GetBoolean(v, false) ? -1 : 0);
    }
    s.MeisaiYohakuText[0].set(toWidth(r.text(QStringLiteral("明細空白行①")), 25));
    s.MeisaiYohakuText[1].set(toWidth(r.text(QStringLiteral("明細空白行②")), 25));
    s.OverFlow = r.boolean(QStringLiteral("オーバーフロー処理"));
    s.GenTankaDecimals = r.number<int16_t>(QStringLiteral("原単価小数点"), 0);
    s.SuuryouDecimals = r.number<int16_t>(QStringLiteral("数量小数点"), 0);
    const int16_t dLayoutVersion = r.number<int16_t>(kKeyDLayoutVersion, 0);

    r.setSection(kSectionImport);
    s.GroupNo = r.itemKey<int16_t>(QStringLiteral("GroupNo"));
    s.CustomerItem = r.itemKey<uint8_t>(QStringLiteral("CustomerItem"));
    s.GoodsItem = r.itemKey<uint8_t>(QStringLiteral("GoodsItem"));
    s.GetMarkOnOff = r.itemKey<uint8_t>(QStringLiteral("GetMarkOnOff"));
    // Unlike the import keys above, this one follows number's rule: 300 is kept as it is, and
    // 40000 fails the whole reading.
    s.StateGetMark = r.number<int16_t>(QStringLiteral("StateGetMark"), 0);
    s.Mark.set(toWidth(r.text(QStringLiteral("Mark")), 2));

    // The only point where the state is changed; the layout version waited in a local so that it
    // and the settings change together or not at all.
    if (r.failed()) return false;
    state.ReadSetting = s;
    state.DLayoutVersion = dLayoutVersion;
    return true;
}

bool Fnc_WriteLayoutInfo(LayOutState& state, const QString& settingsFile) {
    const QString file = fileOrProgram(settingsFile);
    const LayOutFileHeader& s = state.ReadSetting;
    bool ok = true;
    QString section = kSectionLayOut;
    auto put = [&](const QString& key, const QString& value) {
        // The write stands before "&& ok" so that it still runs after an earlier key failed. The
        // section is captured by reference, so assigning it later redirects the puts that follow.
        ok = zd::Fnc_WriteIniString(file, section, key, value) && ok;
    };
    auto num = [](int64_t v) { return QString::number(v); };

    put(QStringLiteral("印刷伝票"), num(s.PrintDenpyou));
    put(QStringLiteral("ファイル形式"), num(s.FileKind));
    put(QStringLiteral("レイアウト№"), num(s.LayOutNo));
    put(QStringLiteral("スキップ行"), num(s.SkipLine));
    put(QStringLiteral("スキップバイト"), num(s.SkipByte));
    put(QStringLiteral("訂正合計数の計算種類"), num(s.TeiseiGoukeiKind));
    put(QStringLiteral("端数処理"), num(s.Hasuu));
    put(QStringLiteral("CSVデータ確認"), num(s.CsvDataCheck));
    put(QStringLiteral("Dummyデータ確認"), boolText(s.DummyDataCheck));
    put(QStringLiteral("レコードサイズ"), num(s.RecordSize));
    put(QStringLiteral("改行コードの追加設定"), num(s.CrLfKind));
    put(QStringLiteral("明細空白行の設定"), boolText(s.MeisaiYohaku));
    put(QStringLiteral("明細空白行①"), s.MeisaiYohakuText[0].cut(0));
    put(QStringLiteral("明細空白行②"), s.MeisaiYohakuText[1].cut(0));
    put(QStringLiteral("オーバーフロー処理"), boolText(s.OverFlow));
    put(QStringLiteral("原単価小数点"), num(s.GenTankaDecimals));
    put(QStringLiteral("数量小数点"), num(s.SuuryouDecimals));

    // The program settings file gets no layout folder; only a named import settings file has one.
    if (!settingsFile.isEmpty()) {
        QString folder;
        zd::Fnc_GetLayOutFolder(file, folder);
        bool isFile = false;
        int16_t status = 0;
        if (folder.isEmpty()) {
            // Two calls within the same millisecond give the same name, so the loop asks the clock
            // again until the name is free.
            do {
                folder = layOutFolderForTick(tickCount());
            } while (zd::Fnc_IsPathExist(folder, isFile));
            zd::Fnc_CreateFolder(folder, status);
            put(kKeyLayOutFolder, folder);
        } else if (!zd::Fnc_IsPathExist(folder, isFile)) {
            zd::Fnc_CreateFolder(folder, status);
        }
    }
    // Has to come before the section changes, since Fnc_ReadLayoutInfo looks for this key among
    // the layout settings.
    put(kKeyDLayoutVersion, QStringLiteral("1"));
    state.DLayoutVersion = 1;

    section = kSectionImport;
    put(QStringLiteral("GroupNo"), num(s.GroupNo));
    put(QStringLiteral("CustomerItem"), num(s.CustomerItem));
    put(QStringLiteral("GoodsItem"), num(s.GoodsItem));
    // Only exactly 1 counts as on: itemKey lets other values up to 255 in, and a 3, for example,
    // is written back as "0".
    put(QStringLiteral("GetMarkOnOff"), s.GetMarkOnOff == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    put(QStringLiteral("StateGetMark"), num(s.StateGetMark));
    put(QStringLiteral("Mark"), s.Mark.cut(1));
    return ok;
}

bool Fnc_ReadStdDenpyouInfo(StdDenpyouInfo& info) {
    const QString file = programSettingsFile();
    auto read = [&](const QString& section, const QString& key) {
        QString v;
        zd::Fnc_ReadIniString(file, section, key, v);
        return v;
    };
    int32_t std = 0;
    // A number too large for 32 bits is treated like text or a missing value and gives 0; nothing
    // here fails the reading, in contrast to Fnc_ReadLayoutInfo.
    const bool isNumber = plat::vb::CLng(read(kSectionLayOut, QStringLiteral("標準伝票")), std);
    info.StdDenpyou = isNumber && (std == 0 || std == 1) ? int16_t(std) : 0;
    info.SetFileName = read(kSectionFile, QStringLiteral("設定ファイル"));
    info.ReadPrintFileName = read(kSectionFile, QStringLiteral("読込印刷ファイル"));
    info.DataReadFileName = read(kSectionFile, QStringLiteral("データ読込ファイル"));
    info.DataLayOutFileName = read(kSectionFile, QStringLiteral("データレイアウトファイル"));
    double left = 0;
    info.StdLeft = plat::vb::CDbl(read(kSectionPrint, QStringLiteral("StdLeft")), left) ? left : 0;
    return true;
}

bool Fnc_WriteStdDenpyouInfo(const StdDenpyouInfo& info) {
    const QString file = programSettingsFile();
    bool ok = zd::Fnc_WriteIniString(file, kSectionLayOut, QStringLiteral("標準伝票"),
                                     QString::number(info.StdDenpyou));
    ok = zd::Fnc_WriteIniString(file, kSectionFile, QStringLiteral("設定ファイル"), info.SetFileName) && ok;
    ok = zd::Fnc_WriteIniString(file, kSectionFile, QStringLiteral("読込印刷ファイル"), info.ReadPrintFileName) && ok;
    ok = zd::Fnc_WriteIniString(file, kSectionFile, QStringLiteral("データ読込ファイル"), info.DataReadFileName) && ok;
    ok = zd::Fnc_WriteIniString(file, kSectionFile, QStringLiteral("データレイアウトファイル"),
                                info.DataLayOutFileName) && ok;
    return ok;
}

bool Fnc_ReadInfoFileAndSetting(LayOutState& state, const QString& settingsFile, const WindowApplyFn& apply) {
    // Returns before the layouts are touched, so settings and layouts in force still belong
    // together after a failed reading.
    if (!Fnc_ReadLayoutInfo(state, settingsFile)) return false;
    QString folder;
    zd::Fnc_GetLayOutFolder(settingsFile, folder);
    bool ok = Fnc_ReadDataLayOut(state, folder);
    state.takeMarks(true);
    // From here each step stands before "&& ok" and runs even when an earlier one failed; the
    // result only reports that something went wrong.
    ok = state.buildItemTable() && ok;
    // An empty apply is skipped and does not count as a failure.
    if (apply) ok = apply() && ok;
    return ok;
}

}  // namespace ostrane
