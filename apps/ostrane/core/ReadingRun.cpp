// The reading run: every data file read twice, a counting pass that grows the
// read-slip buffer by the file's slips and a loading pass that builds each
// slip in the working slip and stores it, with the stop question between
// slips.
#include "ostrane/core/ReadEngine.h"

#include "ostrane/core/CsvCut.h"
#include "ostrane/core/SlipSplit.h"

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
    QByteArray column;
    cutCsvLine(line, kLayOutSlots, n + 1, [&](int at, const QByteArray& v) {
        if (at == n) column = v;
    });
    return column;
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

// The slips of a file's records by their text (the key column's, or the
// record's check value).
SlipSplit<QString> splitOfRecords(const LayOutState& state) {
    return state.layOutNo() == 0 ? SlipSplit<QString>::byKey()
                                 : SlipSplit<QString>::byMarks(state.HeaderMark, state.MeisaiMark, state.FooterMark);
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

bool ReadEngine::openDataFile(FileReading& file) {
    const LayOutFileHeader& s = state.ReadSetting;
    file.recordCount = reader.Fnc_GetRecordCount(file.path);
    return reader.Fnc_ReadDataOpen(s.FileKind, file.path, s.RecordSize);
}

void ReadEngine::skipLeadingPart(FileReading& file) {
    const LayOutFileHeader& s = state.ReadSetting;
    const bool csv = s.FileKind != 1;
    reader.Fnc_ReadDataSkip(csv ? s.SkipLine : s.SkipByte, s.RecordSize);
    if (!csv) file.recordCount -= s.SkipByte;
}

int32_t ReadEngine::countSlipsOfFile(const QString& path, int32_t keyColumn) {
    FileReading file;
    file.path = path;
    if (!openDataFile(file)) {
        noteOpenFailed(path);
        return 0;
    }
    skipLeadingPart(file);
    const bool csv = state.ReadSetting.FileKind != 1;
    const bool byKey = state.layOutNo() == 0;
    // Lines are compared as their bytes here: no text is needed to count
    // slips.
    reader.LinesAsBytes = csv;
    SlipSplit<QByteArray> lines = byKey ? SlipSplit<QByteArray>::byKey()
                                        : SlipSplit<QByteArray>::byMarks(plat::cp932::encode(state.HeaderMark),
                                                                         plat::cp932::encode(state.MeisaiMark),
                                                                         plat::cp932::encode(state.FooterMark));
    SlipSplit<QString> records = splitOfRecords(state);
    QString record;
    QByteArray own;
    bool eof = false, failed = false;
    while (csv || file.recordCount > 0) {
        if (!readRecord(eof, record, failed)) break;
        if (!csv) --file.recordCount;
        bool closes = false;
        if (csv) {
            const QByteArray& line = reader.CurrentBytes;
            if (blankBytes(line)) continue;
            closes = lines.next(columnView(line, byKey ? keyColumn : 0, own)).closes;
        } else {
            if (blank(record)) continue;
            closes = records.next(Fnc_GetDataCheckValue(state, record)).closes;
        }
        if (closes) {
            if (hooks.progress)
                progress(kProgressReading + QStringLiteral("(%1)").arg(csv ? lines.closed() : records.closed()));
            letEventsRun();
        }
    }
    reader.LinesAsBytes = false;
    reader.Fnc_ReadDataClose();
    return csv ? lines.slips() : records.slips();
}

bool ReadEngine::nextRecord(const FileReading& file, QString& record, int64_t& recordCount, bool& failed) {
    const bool csv = state.ReadSetting.FileKind != 1;
    bool eof = false;
    while (csv || recordCount > 0) {
        reader.RecordStartPos = reader.ReadBytePos;
        if (!readRecord(eof, record, failed)) return false;
        if (!csv) --recordCount;
        if (reader.JoinedTo > 0) noteRecordLines(file.path, reader.RecordLine, reader.JoinedTo);
        if (reader.QuoteLeftOpen) noteRecordLines(file.path, reader.RecordLine, 0);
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

void ReadEngine::beginSlipOfRecord(const FileReading& file, const QByteArray& raw, SlipLines& slip) {
    const bool csv = state.ReadSetting.FileKind != 1;
    startSlip(file.slipKind, file.fileNo);
    slip = {1, 0};
    if (csv) {
        Fnc_SetHeaderData();
    } else {
        Fnc_SetHeaderDataRecord(raw);
        if (file.keepHeaderRecord) LastHeaderRecord = raw;
    }
    // Layout 0: the footer's items are on every line; the first one gives them.
    if (state.layOutNo() == 0) takeFooterOfRecord(raw);
}

void ReadEngine::takeDetailOfRecord(const QByteArray& raw, SlipLines& slip) {
    // A slip holds nine lines; further detail records are not taken.
    if (slip.lineNo >= 1 && slip.lineNo <= zd::kSlipLines) {
        defaultLine(slip.lineNo);
        if (state.ReadSetting.FileKind != 1) Fnc_SetMeisaiData(slip.lineNo);
        else Fnc_SetMeisaiDataRecord(raw, slip.lineNo);
        ++slip.lineCount;
    }
    ++slip.lineNo;
}

void ReadEngine::takeFooterOfRecord(const QByteArray& raw) {
    if (state.ReadSetting.FileKind != 1) Fnc_SetFooterData();
    else Fnc_SetFooterDataRecord(raw);
}

ReadEngine::FileEnd ReadEngine::readSlipsOfFile(const FileReading& file,
                                                const std::function<bool(const SlipLines&, bool)>& close) {
    const LayOutFileHeader& s = state.ReadSetting;
    const bool csv = s.FileKind != 1;
    const size_t keyColumn = size_t(state.layOutNo() == 0 ? file.keyColumn : 0);
    notePath_ = file.path;
    noteLineFile_ = !readsBlocks(s.FileKind, s.RecordSize);
    int64_t recordCount = file.recordCount;
    SlipSplit<QString> split = splitOfRecords(state);
    QString record;
    SlipLines slip;
    bool failed = false, stopped = false;

    reader.LinesAsBytes = csv && !PlainPath;
    while (nextRecord(file, record, recordCount, failed)) {
        const QByteArray& raw = reader.CurrentBytes;
        const auto part = split.next(csv ? ReadColumns[keyColumn] : Fnc_GetDataCheckValue(state, record));
        if (part.closes && !close(slip, false)) {
            stopped = true;
            break;
        }
        if (part.begins) beginSlipOfRecord(file, raw, slip);
        if (part.detail) takeDetailOfRecord(raw, slip);
        if (part.footer) takeFooterOfRecord(raw);
    }
    reader.LinesAsBytes = false;
    if (stopped) return FileEnd::Stopped;
    if (failed) {
        // The slip whose records could not all be read is left out whole.
        noteReadFailed(file.path, reader.LineNo + 1, noteLineFile_);
        return FileEnd::Failed;
    }
    if (split.open() && !close(slip, true)) return FileEnd::Stopped;
    return FileEnd::Read;
}

void ReadEngine::beginPass() {
    FileNotices.clear();
    unreadable_.clear();
    recordLines_.clear();
    valueNotes_.clear();
    screen.beginRun();
    screen.Fnc_SetCalcInfo(true);
    screen.resetCounters();
    buildColumns();
    forgetShortcuts();
    ShortcutsTaken = {};
}

void ReadEngine::endPass() {
    forgetShortcuts();
    screen.Fnc_SetCalcInfo(false);
    screen.endRun();
}

int32_t ReadEngine::slipKeyColumn() {
    const LayOutFileHeader& s = state.ReadSetting;
    return s.FileKind != 1 && state.layOutNo() == 0 && s.CsvDataCheck == 1 ? Fnc_GetDenpyouNoBuffStateNo() : 0;
}

void ReadEngine::loadSlipsOfFile(const QString& path, int16_t fileNo, int32_t slipKind, int32_t keyColumn,
                                 int32_t counted, int32_t& stored) {
    FileReading file;
    file.path = path;
    file.slipKind = slipKind;
    file.fileNo = fileNo;
    file.keyColumn = keyColumn;
    file.keepHeaderRecord = true;
    reader.ReadBytePos = 0;
    MarkPosPending = -1;
    MarkRoomPending = 0;
    LastHeaderRecord.clear();
    if (!openDataFile(file)) return;
    skipLeadingPart(file);
    const auto store = [&](const SlipLines& slip, bool atEnd) {
        return storeReadSlip(path, slip, atEnd, stored, counted);
    };
    if (readSlipsOfFile(file, store) == FileEnd::Failed) MarkPosPending = -1;
    reader.Fnc_ReadDataClose();
}

bool ReadEngine::storeReadSlip(const QString& path, const SlipLines& slip, bool atEnd, int32_t& i, int32_t counted) {
    Fnc_SetMeisaiSpaceLineData(slip.lineNo);
    // Also a file that grew between the passes has room.
    if (i >= ReadTmpBuff.size()) ReadTmpBuff.resize(i + 1);
    Fnc_SetDispDataToReadTmpBuff(i, slip.lineCount);
    ostrane::ReadTmpBuff& stored = ReadTmpBuff[i];
    stored.Told.clear();
    for (qsizetype k = slip_.firstNote; k < valueNotes_.size(); ++k)
        stored.Told.append({valueNotes_[k].note.field, toldFieldValue(stored, valueNotes_[k].note.field)});
    noteMissingAmounts(path, stored);
    // Lines beyond the ninth have no place in the slip: it is read without
    // them and refused at the import.
    const int32_t seen = slip.lineNo - 1;
    stored.LinesLeftOut = seen > zd::kSlipLines ? seen - zd::kSlipLines : 0;
    if (stored.LinesLeftOut > 0)
        FileNotices << linesLeftOutText(path, seen) +
                           QStringLiteral("9行目までを読み込みましたが、この伝票は取り込めません。"
                                          "読込データで伝票を分けてから読み込み直して下さい。");
    ++i;
    if (hooks.progress) progress(kProgressReading + QStringLiteral("(%1/%2)").arg(i).arg(counted));
    letEventsRun();
    return atEnd || !Fnc_IsStop();
}

bool ReadEngine::Fnc_ReadDataAndBuffSet(const QStringList& fileNames, int32_t fileCount, int32_t slipKind) {
    ReadCount = TorikomiCount = TorikomiZumiCount = 0;
    CurrentReadNo = 0;
    ReadTmpBuff.clear();
    Fnc_SetBuff_CustomerGroup(false);
    beginPass();
    for (auto& found : goodsFound_) found.clear();
    keepGoodsFound_ = true;

    const int32_t keyColumn = slipKeyColumn();
    const int32_t files = qBound(0, fileCount, int32_t(fileNames.size()));
    ReadFilePaths = fileNames.mid(0, files);
    ReadFilePathCount = files;
    int32_t stored = 0;
    for (int32_t l = 0; l < files; ++l) {
        const int32_t counted = countSlipsOfFile(fileNames[l], keyColumn);
        if (Fnc_IsStop()) continue;
        // Room for the file's slips; each element is made as its slip is
        // stored, while its memory is at hand.
        ReadTmpBuff.reserve(ReadTmpBuff.size() + counted);
        loadSlipsOfFile(fileNames[l], int16_t(l + 1), slipKind, keyColumn, counted, stored);
    }

    ReadCount = stored;
    ReadTmpBuff.resize(stored);
    keepGoodsFound_ = false;
    for (auto& found : goodsFound_) found.clear();
    endPass();
    Fnc_DispNotTrikomiCount();
    tellNotices();
    return true;
}

}  // namespace ostrane
