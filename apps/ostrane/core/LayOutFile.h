// The layout file "LayOut1.KMB" (in the program's "Data" folder or the
// settings folder of an import settings file) and the layout export files
// ("DLF"): packed little-endian, code page 932 fixed texts, no padding.
// Version 6, the only one written:
//   header 256 | layout 0 12642 | conditions 0 | layout 1 12642 | conditions 1
// a layout being 79 items of 160 bytes and FooterExists (int16), a condition
// list Count (int32), a descriptor (int16 dimensions 1, int32 elements,
// int32 lower bound 0) and every element of its array, 102 bytes each.
// Versions 1 to 5 (shorter headers, 71 or 74 item slots, per-item condition
// blocks) are read and converted. The older pair "LayOut1.KMB" and
// "LayOut2.KMB" holds one layout and its list each, without a header.
//
// A file is read whole and decoded into a LayOutFileImage apart; only a file
// that decodes completely replaces the layouts in force, so a short or
// damaged file changes nothing. A file is written whole into a file of its
// own and then copied over the old one, so the old file stays until the new
// one is complete.
#pragma once

#include "ostrane/core/DataLayOut.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace ostrane {

constexpr int32_t kLayOutFileVersion = 6;
constexpr int kHeaderBytes = 256;
constexpr int kItemBytes = 160;
constexpr int kLayOutBytes = kLayOutSlots * kItemBytes + 2;  // 12642
constexpr int kJyoukenBytes = 102;
constexpr int kJyoukenListFixedBytes = 14;  // Count and the array descriptor

inline const QString kLayOutFileName = QStringLiteral("LayOut1.KMB");
inline const QString kLayOutFile2Name = QStringLiteral("LayOut2.KMB");
// The folder of the program's own layouts under the program folder (the
// data folder beside the program, "DATA" where names ignore letter case).
inline const QString kProgramDataFolderName = QStringLiteral("Data");

// What a layout file holds, as read (older versions converted).
struct LayOutFileImage {
    LayOutFileHeader Header;
    std::array<ostrane::DataLayOut, 2> DataLayOut{};
    std::array<ostrane::JyoukenList, 2> JyoukenList{};
};

// ---- codecs
QByteArray encodeHeader(const LayOutFileHeader& header);  // 256 bytes
QByteArray encodeItem(const LayOutItem& item);             // 160 bytes
QByteArray encodeLayOut(const DataLayOut& layout);         // 12642 bytes
QByteArray encodeJyouken(const LayOutJyouken& condition);  // 102 bytes
// Count, descriptor and every element; an array without elements, or with
// fewer than Count, is written with empty elements added.
QByteArray encodeJyoukenList(const JyoukenList& list);
// The version-6 file of a header and both layouts and lists.
QByteArray encodeLayOutFile(const LayOutFileHeader& header, const std::array<DataLayOut, 2>& layouts,
                            const std::array<JyoukenList, 2>& lists);

enum class LayOutDecode {
    Read,     // image holds the file
    Empty,    // no bytes: nothing to read
    Damaged,  // short, or a count or descriptor that cannot be right
};
// A layout file of any version; older versions are converted (their header
// fields that they lack take the values the reader gives them). Damaged
// also for a LayOutNo that names no layout.
LayOutDecode decodeLayOutFile(const QByteArray& bytes, LayOutFileImage& image);
// One layout and its list from the start of bytes (a file of the older pair).
LayOutDecode decodeLayOutPair(const QByteArray& bytes, DataLayOut& layout, JyoukenList& list);

// ---- the files

// The layout file of a settings folder: folder + "LayOut1.KMB", or the
// program's "Data" folder for an empty folder.
QString layOutFolderOf(const QString& folder);

// Fnc_ReadAllDataLayOutFile: reads a layout file of any version. A missing
// or empty file: nothing changes, True. A readable file: both layouts and
// lists, the header's settings (PrintDenpyou, FileKind, LayOutNo, SkipLine,
// SkipByte, TeiseiGoukeiKind, Hasuu, CsvDataCheck, RecordSize, CrLfKind,
// MeisaiYohaku, the blank-line texts, TorihikisakiKind, OverFlow,
// GenTankaDecimals, SuuryouDecimals) and FooterExists of layout 1 are put
// into force (versions 1 to 5 also reset the strike-through switches), then
// the record marks and the order table are taken and apply runs; the result
// is False when the order table or apply fails. A file that cannot be read or
// is damaged changes nothing and gives False.
bool Fnc_ReadAllDataLayOutFile(LayOutState& state, const QString& fileName,
                               const WindowApplyFn& apply = {});
// Fnc_SaveAllDataLayOutFile: writes the version-6 file of the state; False
// when it could not be written (the file then stays as it was).
bool Fnc_SaveAllDataLayOutFile(const LayOutState& state, const QString& fileName);

// Fnc_ReadDataLayOut: the layouts of a settings folder, by DLayoutVersion:
// non-zero the single file, 0 the older pair.
bool Fnc_ReadDataLayOut(LayOutState& state, const QString& folder, const WindowApplyFn& apply = {});
// Fnc_ReadDataLayOut2: "LayOut1.KMB" into layout 0 and "LayOut2.KMB" into
// layout 1; a missing or empty file leaves its layout and list; when either
// file cannot be read both layouts and lists become the standard ones.
// Nothing else is touched. True.
bool Fnc_ReadDataLayOut2(LayOutState& state, const QString& folder);
// Fnc_SaveDataLayOut: the single file of a settings folder.
bool Fnc_SaveDataLayOut(const LayOutState& state, const QString& folder);
// Fnc_SaveDataLayOut2: the older pair (kept for completeness; never called).
bool Fnc_SaveDataLayOut2(const LayOutState& state, const QString& folder);

}  // namespace ostrane
