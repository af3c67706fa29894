// The reading run: every data file read twice, a counting pass that grows the
// read-slip buffer by the file's slips and a loading pass that builds each
// slip in the working slip and stores it, with the stop question between
// slips.
#include "ostrane/core/ReadEngine.h"

#include "datastore/CutNullStr.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"

namespace ostrane {

namespace {

bool blank(const QString& record) { return zd::Fnc_CutNullStr(record, 1).isEmpty(); }

// The same on a line's bytes (a NUL or a space is never part of a
// double-byte character).
bool blankBytes(const QByteArray& line) {
    for (const char c : line) {
        if (c == '\0') return true;
        if (c != ' ') return false;
    }
    return true;
}

// Column n of a line's bytes as Fnc_SetReadDataToDimString cuts it (quotes
// and commas are single bytes that no double-byte character holds).
QByteArray columnBytes(const QByteArray& line, int n) {
    if (n < 0 || n >= kLayOutSlots) return {};
    if (!line.contains('"')) {
        qsizetype from = 0;
        for (int column = 0;; ++column) {
            const qsizetype comma = line.indexOf(',', from);
            if (column == n) return line.mid(from, comma < 0 ? -1 : comma - from);
            if (comma < 0) return {};
            from = comma + 1;
        }
    }
    QByteArray field;
    int column = 0, quotes = 0;
    for (const char ch : line) {
        if (ch == '"') ++quotes;
        if (ch == ',' && quotes == 0) {
            if (column == n) return field;
            field.clear();
            ++column;
            if (column > kLayOutSlots - 1) return {};
            continue;
        }
        if (quotes == 0 || (quotes == 1 && ch != '"')) field += ch;
        else if (quotes == 2) quotes = 0;
    }
    return column == n ? field : QByteArray();
}

// The same as a view into the line where no quote is in it (the column is
// then a plain piece of the line); the column's own bytes otherwise.
QByteArrayView columnView(const QByteArray& line, int n, QByteArray& own) {
    if (n < 0 || n >= kLayOutSlots) return {};
    if (line.contains('"')) {
        own = columnBytes(line, n);
        return own;
    }
    qsizetype from = 0;
    for (int column = 0;; ++column) {
        const qsizetype comma = line.indexOf(',', from);
        if (column == n) return QByteArrayView(line).sliced(from, (comma < 0 ? line.size() : comma) - from);
        if (comma < 0) return {};
        from = comma + 1;
    }
}

}  // namespace

bool ReadEngine::Fnc_ClearReadDataInfo() {
    ReadCount = 0;
    CurrentReadNo = -1;
    ReadTmpBuff.clear();
    ReadFilePaths.clear();
    ReadFilePathCount = 0;
    return true;
}

bool ReadEngine::readRecord(bool& endOfFile, QString& record, bool& failed) {
    endOfFile = false;
    failed = false;
    if (!reader.Fnc_ReadDataRecord(endOfFile, record, state.ReadSetting.RecordSize, state.HeaderMark)) {
        failed = true;
        return false;
    }
    return !endOfFile;
}

void ReadEngine::startSlip(int32_t slipKind, int16_t fileNo) {
    beginSlipNotes();
    zd::Fnc_ClearDenpyouBuff();
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    if (!PlainPath) {
        for (const SlipStart& s : slipStarts_)
            if (s.kind == slipKind && s.fileNo == fileNo && s.orderDate == h.OrderDate) {
                h = s.head;
                for (int l = 0; l < zd::kSlipLines; ++l)
                    if (!s.emptyLines[size_t(l)]) zd::DMeisaiBuff[size_t(l)][1] = s.lines[size_t(l)];
                s.fields.put(screen);
                ++ShortcutsTaken.slipStarts;
                return;
            }
    }
    const QString orderDate = h.OrderDate;
    h.Status[2] = uint8_t(slipKind);
    h.Work = fileNo;
    screen.Fnc_SetDispReadData();
    screen.Fnc_SetDefDataDispHeader();
    if (PlainPath) return;
    SlipStart s;
    s.kind = slipKind;
    s.fileNo = fileNo;
    s.orderDate = orderDate;
    s.head = zd::DHeadBuff[1];
    for (int l = 0; l < zd::kSlipLines; ++l) {
        s.lines[size_t(l)] = zd::DMeisaiBuff[size_t(l)][1];
        s.emptyLines[size_t(l)] = s.lines[size_t(l)] == zd::Fnc_InitDMeisai();
    }
    s.fields.take(screen);
    slipStarts_.append(std::move(s));
}

int32_t ReadEngine::countSlipsOfFile(const QString& path, int32_t keyColumn) {
    const LayOutFileHeader& s = state.ReadSetting;
    const int layOutNo = state.layOutNo();
    const bool csv = s.FileKind != 1;
    int64_t recordCount = reader.Fnc_GetRecordCount(path);
    if (!reader.Fnc_ReadDataOpen(s.FileKind, path, s.RecordSize)) {
        noteOpenFailed(path);
        return 0;
    }
    reader.Fnc_ReadDataSkip(csv ? s.SkipLine : s.SkipByte, s.RecordSize);
    if (!csv) recordCount -= s.SkipByte;
    // Lines are compared as their bytes here: no text is needed to count
    // slips.
    reader.LinesAsBytes = csv;
    const QByteArray headerMark = plat::cp932::encode(state.HeaderMark);
    QString key, record;
    QByteArray keyBytes, own;
    bool inSlip = false, eof = false, failed = false;
    int32_t m = 0;
    while (csv || recordCount > 0) {
        if (!readRecord(eof, record, failed)) break;
        if (!csv) --recordCount;
        bool starts = false;
        if (csv) {
            const QByteArray& line = reader.CurrentBytes;
            if (blankBytes(line)) continue;
            if (layOutNo == 0) {
                const QByteArrayView k = columnView(line, keyColumn, own);
                starts = k != QByteArrayView(keyBytes);
                if (starts) keyBytes = k.toByteArray();
            } else {
                starts = columnView(line, 0, own) == QByteArrayView(headerMark);
            }
        } else {
            if (blank(record)) continue;
            const QString recordKey = Fnc_GetDataCheckValue(state, record);
            if (layOutNo == 0) {
                starts = recordKey != key;
                key = recordKey;
            } else {
                starts = recordKey == state.HeaderMark;
            }
        }
        if (starts && inSlip) {
            ++m;
            if (hooks.progress) progress(kProgressReading + QStringLiteral("(%1)").arg(m));
            letEventsRun();
        }
        if (layOutNo == 0 || starts) inSlip = true;
    }
    reader.LinesAsBytes = false;
    if (inSlip) ++m;
    reader.Fnc_ReadDataClose();
    return m;
}

bool ReadEngine::nextRecord(const FileReading& file, QString& record, int64_t& recordCount, bool& failed) {
    const bool csv = state.ReadSetting.FileKind != 1;
    bool eof = false;
    while (csv || recordCount > 0) {
        reader.RecordStartPos = reader.ReadBytePos;
        if (!readRecord(eof, record, failed)) return false;
        if (!csv) --recordCount;
        if (reader.LinesAsBytes) {
            // The line's bytes cut into columns before they are decoded.
            const QByteArray& raw = reader.CurrentBytes;
            if (blankBytes(raw)) continue;
            bool readable = true;
            if (!setColumnsFromBytes(raw, readable)) {
                const QString text = plat::cp932::decode(raw);
                readable = cp932Readable(raw, text);
                Fnc_SetReadDataToDimString(text, 0);
            }
            reader.CurrentReadable = readable;
        } else {
            if (blank(record)) continue;
            if (csv) Fnc_SetReadDataToDimString(record, 0);
        }
        if (!reader.CurrentReadable) noteUnreadable(file.path, reader.RecordLine, noteLineFile_);
        return true;
    }
    return false;
}

ReadEngine::FileEnd ReadEngine::readSlipsOfFile(const FileReading& file,
                                                const std::function<bool(const SlipLines&, bool)>& close) {
    const LayOutFileHeader& s = state.ReadSetting;
    const int layOutNo = state.layOutNo();
    const bool csv = s.FileKind != 1;
    notePath_ = file.path;
    noteLineFile_ = !readsBlocks(s.FileKind, s.RecordSize);
    int64_t recordCount = file.recordCount;
    QString key = file.firstKey, record;
    SlipLines slip;
    bool open = false, failed = false;

    // Hands the open slip to close; False when the file stops there.
    const auto closeOpen = [&] {
        if (!open) return true;
        open = false;
        return close(slip, false);
    };
    const auto begin = [&] {
        startSlip(file.slipKind, file.fileNo);
        slip = {1, 0};
    };
    const auto detail = [&](const auto& map) {
        // A slip holds nine lines; further detail records are not taken.
        if (slip.lineNo >= 1 && slip.lineNo <= zd::kSlipLines) {
            defaultLine(slip.lineNo);
            map();
            ++slip.lineCount;
        }
        ++slip.lineNo;
    };

    reader.LinesAsBytes = csv && !PlainPath;
    bool stopped = false;
    while (!stopped && nextRecord(file, record, recordCount, failed)) {
        const QByteArray& raw = reader.CurrentBytes;
        if (csv) {
            if (layOutNo == 0) {
                if (ReadColumns[size_t(file.keyColumn)] != key) {
                    if (!closeOpen()) {
                        stopped = true;
                        break;
                    }
                    begin();
                    Fnc_SetHeaderData();
                    Fnc_SetFooterData();
                    key = ReadColumns[size_t(file.keyColumn)];
                }
                detail([&] { Fnc_SetMeisaiData(slip.lineNo); });
                open = true;
            } else {
                const QString first = ReadColumns[0];
                if (first == state.HeaderMark) {
                    if (!closeOpen()) {
                        stopped = true;
                        break;
                    }
                    begin();
                    Fnc_SetHeaderData();
                    open = true;
                }
                // Before the first header record there is no slip to take them.
                if (first == state.MeisaiMark && open) detail([&] { Fnc_SetMeisaiData(slip.lineNo); });
                if (first == state.FooterMark && open) Fnc_SetFooterData();
            }
        } else {
            const QString recordKey = Fnc_GetDataCheckValue(state, record);
            if (layOutNo == 0) {
                if (recordKey != key) {
                    if (!closeOpen()) {
                        stopped = true;
                        break;
                    }
                    begin();
                    Fnc_SetHeaderDataRecord(raw);
                    if (file.keepHeaderRecord) LastHeaderRecord = raw;
                    Fnc_SetFooterDataRecord(raw);
                    key = recordKey;
                }
                detail([&] { Fnc_SetMeisaiDataRecord(raw, slip.lineNo); });
                open = true;
            } else {
                if (recordKey == state.HeaderMark) {
                    if (!closeOpen()) {
                        stopped = true;
                        break;
                    }
                    begin();
                    Fnc_SetHeaderDataRecord(raw);
                    if (file.keepHeaderRecord) LastHeaderRecord = raw;
                    open = true;
                }
                if (recordKey == state.MeisaiMark && open) detail([&] { Fnc_SetMeisaiDataRecord(raw, slip.lineNo); });
                if (recordKey == state.FooterMark && open) Fnc_SetFooterDataRecord(raw);
            }
        }
    }
    reader.LinesAsBytes = false;
    if (stopped) return FileEnd::Stopped;
    if (failed) {
        // The slip whose records could not all be read is left out whole.
        noteReadFailed(file.path, reader.LineNo + 1, noteLineFile_);
        return FileEnd::Failed;
    }
    if (open && !close(slip, true)) return FileEnd::Stopped;
    return FileEnd::Read;
}

bool ReadEngine::Fnc_ReadDataAndBuffSet(const QStringList& fileNames, int32_t fileCount, int32_t slipKind) {
    ReadCount = TorikomiCount = TorikomiZumiCount = 0;
    CurrentReadNo = 0;
    ReadTmpBuff.clear();
    FileNotices.clear();
    unreadable_.clear();
    valueNotes_.clear();
    Fnc_SetBuff_CustomerGroup(false);
    screen.beginRun();
    screen.Fnc_SetCalcInfo(true);
    screen.resetCounters();
    buildColumns();
    for (auto& found : goodsFound_) found.clear();
    keepGoodsFound_ = true;
    forgetShortcuts();
    ShortcutsTaken = {};

    const LayOutFileHeader& s = state.ReadSetting;
    const bool csv = s.FileKind != 1;
    const int keyColumn = csv && state.layOutNo() == 0 && s.CsvDataCheck == 1 ? Fnc_GetDenpyouNoBuffStateNo() : 0;
    const int32_t files = qBound(0, fileCount, int32_t(fileNames.size()));
    ReadFilePaths = fileNames.mid(0, files);
    ReadFilePathCount = files;

    int32_t i = 0;
    for (int32_t l = 0; l < files; ++l) {
        const QString& path = fileNames[l];
        const int32_t m = countSlipsOfFile(path, keyColumn);
        if (Fnc_IsStop()) continue;

        // Room for the file's slips; each element is made as its slip is
        // stored, while its memory is at hand.
        ReadTmpBuff.reserve(ReadTmpBuff.size() + m);

        // Loading pass.
        FileReading file;
        file.path = path;
        file.slipKind = slipKind;
        file.fileNo = int16_t(l + 1);
        file.keyColumn = keyColumn;
        file.keepHeaderRecord = true;
        file.recordCount = reader.Fnc_GetRecordCount(path);
        reader.ReadBytePos = 0;
        MarkPosPending = -1;
        MarkRoomPending = 0;
        LastHeaderRecord.clear();
        if (!reader.Fnc_ReadDataOpen(s.FileKind, path, s.RecordSize)) continue;
        reader.Fnc_ReadDataSkip(csv ? s.SkipLine : s.SkipByte, s.RecordSize);
        if (!csv) file.recordCount -= s.SkipByte;

        // Stores the slip built; False when the stop is confirmed.
        const auto store = [&](const SlipLines& slip, bool atEnd) {
            Fnc_SetMeisaiSpaceLineData(slip.lineNo);
            // Also a file that grew between the passes has room.
            if (i >= ReadTmpBuff.size()) ReadTmpBuff.resize(i + 1);
            Fnc_SetDispDataToReadTmpBuff(i, slip.lineCount);
            // Lines beyond the ninth have no place in the slip: it is read
            // without them and refused at the import.
            const int32_t seen = slip.lineNo - 1;
            ReadTmpBuff[i].LinesLeftOut = seen > zd::kSlipLines ? seen - zd::kSlipLines : 0;
            if (ReadTmpBuff[i].LinesLeftOut > 0)
                FileNotices << linesLeftOutText(path, seen) +
                                   QStringLiteral("9行目までを読み込みましたが、この伝票は取り込めません。"
                                                  "読込データで伝票を分けてから読み込み直してください。");
            ++i;
            if (hooks.progress) progress(kProgressReading + QStringLiteral("(%1/%2)").arg(i).arg(m));
            letEventsRun();
            return atEnd || !Fnc_IsStop();
        };
        if (readSlipsOfFile(file, store) == FileEnd::Failed) MarkPosPending = -1;
        reader.Fnc_ReadDataClose();
    }
    ReadCount = i;
    ReadTmpBuff.resize(i);
    keepGoodsFound_ = false;
    for (auto& found : goodsFound_) found.clear();
    forgetShortcuts();
    screen.Fnc_SetCalcInfo(false);
    screen.endRun();
    Fnc_DispNotTrikomiCount();
    tellNotices();
    return true;
}

}  // namespace ostrane
