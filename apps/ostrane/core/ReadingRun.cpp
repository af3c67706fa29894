// The reading run: every data file read twice, a counting pass that grows the
// read-slip buffer by the file's slips and a loading pass that builds each
// slip in the working slip and stores it, with the stop question between
// slips.
#include "ostrane/core/ReadEngine.h"

#include "helpers/CsvCut.h"
#include "ostrane/core/SampleOut.h"
#include "ostrane/core/SlipSplit.h"

#include "datastore/CutNullStr.h"
#include "platform/text.h"
#include "platform/vbrt.h"
#include "slipwriter/SlipBuffers.h"

namespace ostrane {

namespace {

bool blank(const QString& record) { return zd::Fnc_CutNullStr(record, 1).isEmpty(); }

// The same on a line's bytes (a NUL or a space is never part of a
// double-byte character).
bool blankBytes(const QByteArray& line) {
    // Spaces up to the first NUL or to the end make a blank line, whatever follows the NUL: two
    // spaces, a NUL and "AB" are blank, two spaces and "A" are not.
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
            // In "A,B,C" column 1 starts at byte 2 and the next comma is at byte 3, which gives
            // "B". The last column has no comma after it and takes the rest; a column past the
            // last is empty.
            if (column == n) return line.mid(from, comma < 0 ? -1 : comma - from);
            if (comma < 0) return {};
            from = comma + 1;
        }
    }
    QByteArray column;
    zd::cutCsvLine(line, kLayOutSlots, n + 1, [&](int at, const QByteArray& v) {
        if (at == n) column = v;
    });
    return column;
}

// The same as a view into the line where no quote is in it (the column is
// then a plain piece of the line); the column's own bytes otherwise.
QByteArrayView columnView(const QByteArray& line, int n, QByteArray& own) {
    // The result points into line or into own, so both must stay alive and unchanged for as long
    // as it is used.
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

// How many values a line's bytes hold (trimmed as the cut trims them).
int64_t valuesOfBytes(const QByteArray& line) {
    if (line.isEmpty()) return 0;
    // Empty values count too: "A,,C" and "A,B," hold three each.
    if (!line.contains('"')) return int64_t(std::count(line.begin(), line.end(), ',')) + 1;
    return zd::cutCsvLine(line, 1, 1, [](int, const QByteArray&) {}).columns;
}

// The kind of a record by what it does to the slips (0 header, 1 detail, 2
// footer; the same-line layout has the one kind); -1 for none.
template <class Part>
int kindOf(const Part& p, bool byKey) {
    // With the same-line layout all records share slot 0 of the counts and of columns_.need.
    if (byKey) return 0;
    return p.begins ? 0 : p.detail ? 1 : p.footer ? 2 : -1;
}

// The word a notice names a kind of record with.
QString kindWord(int kind, bool byKey, bool lineFile) {
    const QString record = lineFile ? QStringLiteral("行") : QStringLiteral("レコード");
    if (byKey) return record;
    static const char16_t* const kinds[] = {u"ヘッダー", u"明細", u"フッター"};
    // kind is used as an index without a check, so outside the same-line layout it must be 0 to 2.
    // checkRecordSplit returns on a negative kind before it gets here.
    return QString::fromUtf16(kinds[kind]) + (lineFile ? QStringLiteral("の行") : QStringLiteral("レコード"));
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

// False means either the end of the file or a failure; failed tells the two apart. Callers need
// the difference, because a slip cut off by a failure is dropped while the last slip at a plain
// end is kept.
bool ReadEngine::readRecord(bool& endOfFile, QString& record, bool& failed) {
    endOfFile = false;
    failed = false;
    if (!reader.Fnc_ReadDataRecord(endOfFile, record, state.ReadSetting.RecordSize, state.HeaderMark)) {
        failed = true;
        return false;
    }
    return !endOfFile;
}

// Prepares the working slip for a new header. The first slip of a kind, file number and order date
// goes through the screen's two set-up calls and its result is remembered; later ones get that
// result copied in. PlainPath turns the copying off and does the set-up each time.
void ReadEngine::startSlip(int32_t slipKind, int16_t fileNo) {
    beginSlipNotes();
    zd::Fnc_ClearDenpyouBuff();
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    if (!PlainPath) {
        for (const SlipStart& s : slipStarts_)
            if (s.kind == slipKind && s.fileNo == fileNo && s.orderDate == h.OrderDate) {
                h = s.head;
                // Lines remembered as empty are not copied, which relies on the clearing above
                // having left them empty already.
                for (int l = 0; l < zd::kSlipLines; ++l)
                    if (!s.emptyLines[size_t(l)]) zd::DMeisaiBuff[size_t(l)][1] = s.lines[size_t(l)];
                s.fields.put(screen);
                ++ShortcutsTaken.slipStarts;
                return;
            }
    }
    // Taken before the set-up calls, which may change the header. The search above compares with
    // the date as it stands right after the clearing, so that is the value to remember.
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
    // SkipByte is taken off as a number of records, not bytes: 100 records with a SkipByte of 2
    // leave 98 to read. If nothing is left, the reading loops end at once.
    if (!csv) file.recordCount -= s.SkipByte;
}

void ReadEngine::ShapeCounts::add(int64_t count) {
    for (auto& [n, records] : seen)
        if (n == count) {
            ++records;
            return;
        }
    seen.append({count, 1});
}

// The count the other records of a kind are measured against. With need 10, five records of 12
// values, five of 14 and two of 13 give 12; a single record of 10 among them gives 10. With
// nothing counted the result is -1, which checkRecordSplit takes as no usual count.
int64_t ReadEngine::ShapeCounts::usual(int64_t need) const {
    // Records of the layout's own count lose nothing: beside them, every
    // longer record is the one whose values past the layout are dropped.
    for (const auto& seenCount : seen)
        if (seenCount.first == need) return need;
    // Every count is at least need: of equals, the smaller is the nearer.
    int64_t best = -1, most = 0;
    for (const auto& [n, records] : seen)
        if (records > most || (records == most && n < best)) {
            best = n;
            most = records;
        }
    return best;
}

// For a CSV file this is the column count of the last cut, so it holds for the current record only
// after that record has been cut into ReadColumns.
int64_t ReadEngine::recordSize() const {
    return state.ReadSetting.FileKind != 1 ? lastCut_.columns : reader.CurrentSize;
}

// The counting pass over one file. The number returned serves to reserve room and to show
// progress, so a file that changes before the loading pass loses no slip through it. The shape it
// fills in is what the loading pass judges single records by. A file that cannot be opened is told
// here and counts 0.
int32_t ReadEngine::countSlipsOfFile(const QString& path, int32_t keyColumn, FileShape& shape) {
    shape = FileShape();
    FileReading file;
    file.path = path;
    if (!openDataFile(file)) {
        notices_.openFailed(path);
        return 0;
    }
    skipLeadingPart(file);
    const bool csv = state.ReadSetting.FileKind != 1;
    const bool byKey = state.layOutNo() == 0;
    // Lines are compared as their bytes here: no text is needed to count
    // slips.
    reader.LinesAsBytes = csv;
    // The marks are encoded once to CP932, so that they can be compared with the undecoded first
    // column of each line.
    SlipSplit<QByteArray> lines = byKey ? SlipSplit<QByteArray>::byKey()
                                        : SlipSplit<QByteArray>::byMarks(plat::cp932::encode(state.HeaderMark),
                                                                         plat::cp932::encode(state.MeisaiMark),
                                                                         plat::cp932::encode(state.FooterMark));
    SlipSplit<QString> records = splitOfRecords(state);
    std::array<ShapeCounts, 3> counts;
    QString record;
    QByteArray own;
    bool eof = false, failed = false;
    // A CSV file is read to its end; a fixed-length file stops when its record count is used up.
    // Blank records use up the count as well, which is why it goes down before the blank test.
    while (csv || file.recordCount > 0) {
        if (!readRecord(eof, record, failed)) break;
        if (!csv) --file.recordCount;
        bool closes = false;
        int kind = -1;
        int64_t size = 0;
        if (csv) {
            const QByteArray& line = reader.CurrentBytes;
            if (blankBytes(line)) continue;
            const auto part = lines.next(columnView(line, byKey ? keyColumn : 0, own));
            closes = part.closes;
            kind = kindOf(part, byKey);
            size = valuesOfBytes(line);
        } else {
            if (blank(record)) continue;
            closes = records.next(Fnc_GetDataCheckValue(state, record)).closes;
        }
        // The others of a kind are those that hold what the layout reads.
        if (csv && kind >= 0 && size >= columns_.need[size_t(kind)]) counts[size_t(kind)].add(size);
        if (closes) {
            if (hooks.progress)
                progress(kProgressReading + QStringLiteral("(%1)").arg(csv ? lines.closed() : records.closed()));
            letEventsRun();
        }
    }
    // The reader is a member shared by both passes, so the byte mode is switched off again before
    // anything else reads through it.
    reader.LinesAsBytes = false;
    // Only a file read to its end is known to be UTF-8 throughout.
    shape.looksUtf8 = !failed && reader.looksUtf8();
    reader.Fnc_ReadDataClose();
    for (size_t k = 0; k < counts.size(); ++k) shape.usual[k] = counts[k].usual(columns_.need[k]);
    return csv ? lines.slips() : records.slips();
}

// Gives the next record that is not blank, with ReadColumns filled for a CSV file and the columns
// to be told already found. The count is the caller's own copy, since file is const. As in
// readRecord, false with failed unset is the plain end.
bool ReadEngine::nextRecord(const FileReading& file, QString& record, int64_t& recordCount, bool& failed) {
    const bool csv = state.ReadSetting.FileKind != 1;
    bool eof = false;
    while (csv || recordCount > 0) {
        // Set again on each turn, so that after skipped blank records it points at the first byte
        // of the record returned and not at the blanks before it.
        reader.RecordStartPos = reader.ReadBytePos;
        if (!readRecord(eof, record, failed)) return false;
        if (!csv) --recordCount;
        if (reader.JoinedTo > 0) notices_.joined(file.path, reader.RecordLine, reader.JoinedTo);
        if (reader.QuoteLeftOpen) notices_.leftOpen(file.path, reader.RecordLine);
        if (reader.LinesAsBytes) {
            // The line's bytes cut into columns before they are decoded.
            const QByteArray& raw = reader.CurrentBytes;
            if (blankBytes(raw)) continue;
            bool readable = true;
            // When the byte cut does not take the line, the whole line is decoded and cut as text
            // instead, and whether it is readable is then judged on the whole line.
            if (!setColumnsFromBytes(raw, readable)) {
                const QString text = plat::cp932::decode(raw);
                readable = cp932Readable(raw, text);
                Fnc_SetReadDataToDimString(text, 0);
            }
            // A line with characters lacking counts as unreadable too, even when its bytes decode
            // without trouble.
            reader.CurrentReadable = readable && reader.lacking() == 0;
        } else {
            if (blank(record)) continue;
            if (csv) Fnc_SetReadDataToDimString(record, 0);
        }
        if (csv) {
            // Has to come after the cut, because it compares against ReadColumns. Its result is
            // used when the columns are put into the slip's fields.
            findToldColumns(file);
        } else {
            screen.recordFacts.looksUtf8 = file.shape.looksUtf8;
            screen.recordFacts.lackingAt = reader.lackingAt();
        }
        if (!reader.CurrentReadable) notices_.unreadable(file.path, reader.RecordLine, noteLineFile_);
        return true;
    }
    return false;
}

// Tells how a record departs from what the layout and the file's other records lead one to expect.
// It runs after beginSlipOfRecord, because starting a slip begins its notes anew and would lose
// what was told before. Each early return stands where the later checks would only repeat the same
// trouble in other words.
void ReadEngine::checkRecordSplit(const FileReading& file, int kind, bool unmarked, int beforeHeader) {
    const bool byKey = state.layOutNo() == 0;
    const int64_t line = reader.RecordLine;
    if (reader.QuoteLeftOpen) {
        // Told by its own notice; the slip it goes into is asked about.
        if (inSlip_) ++slip_.split;
        else ++splitPending_;
        openQuoteLine_ = line;
        openQuoteTo_ = reader.LookedTo;
    } else if (line > openQuoteLine_ && line <= openQuoteTo_) {
        // Its values are what the value left open held: nothing else is told of it.
        noteSplit(QStringLiteral("%1行目の「\"」で始まる値が閉じられないまま続く行のため、別のデータとして読み込みました")
                      .arg(openQuoteLine_));
        return;
    }
    // No return here: a value quoted after blanks is still read, so the number of columns is
    // checked as well.
    if (state.ReadSetting.FileKind != 1 && lastCut_.afterBlanks)
        noteSplit(QStringLiteral("空白の後の「\"」から「\"」で囲まれた値として読み込みました"));
    if (unmarked) {
        const QString mark = state.ReadSetting.FileKind != 1 ? ReadColumns[0] : Fnc_GetDataCheckValue(state, reader.CurrentRecord);
        noteSplit(QStringLiteral("識別「%1」がヘッダー「%2」・明細「%3」・フッター「%4」のどれでもないため、読み込みませんでした")
                      .arg(quotedValue(mark), state.HeaderMark, state.MeisaiMark, state.FooterMark));
        return;
    }
    if (beforeHeader >= 0) {
        noteSplit(QStringLiteral("最初のヘッダーより前の%1のため、読み込みませんでした")
                      .arg(kindWord(beforeHeader, false, noteLineFile_)));
        return;
    }
    if (kind < 0) return;
    const bool csv = state.ReadSetting.FileKind != 1;
    // A fixed-length line may end where its last blanks were dropped; only
    // a block the end of the file cuts short lacks what the layout reads.
    if (!csv && noteLineFile_) return;
    const int64_t size = recordSize();
    const QString unit = csv ? QStringLiteral("列") : QStringLiteral("バイト");
    const int64_t need = columns_.need[size_t(kind)];
    const int64_t usual = csv ? file.shape.usual[size_t(kind)] : -1;
    // With need 10 and a usual count of 12, a record of 8 is told as too short for the layout, one
    // of 11 as shorter than the others, one of 14 as longer, and one of 12 not at all.
    // Fixed-length records have no usual count and are compared with need only.
    if (size < need)
        noteSplit(QStringLiteral("データレイアウトの項目は%1%2目までありますが、%3%2しかありません")
                      .arg(need)
                      .arg(unit)
                      .arg(size));
    else if (usual >= 0 && size != usual)
        noteSplit((size > usual ? QStringLiteral("ほかの%1は%2%3ですが、%4%3あります")
                                : QStringLiteral("ほかの%1は%2%3ですが、%4%3しかありません"))
                      .arg(kindWord(kind, byKey, noteLineFile_))
                      .arg(usual)
                      .arg(unit)
                      .arg(size));
}

// Finds the columns of the current record whose text may not be what the file holds and prepares a
// note for each. The notes have no field yet; noteToldColumn gives them one when a column goes
// into the slip.
void ReadEngine::findToldColumns(const FileReading& file) {
    ToldColumns& t = toldColumns_;
    if (t.any) {
        t.told.fill(false);
        t.any = false;
    }
    const bool lacking = reader.lacking() > 0;
    // An ordinary record leaves here, before its columns are cut a second time.
    if (!lacking && reader.CurrentReadable && !file.shape.looksUtf8) return;
    const auto tell = [&](int column, ReadProblem problem, const QString& text) {
        t.told[size_t(column)] = true;
        t.notes[size_t(column)] = {FieldRef(), problem, plat::vb::Trim(text), QString()};
        t.any = true;
    };
    if (lacking) {
        // The columns of the line as the file holds it against those read.
        std::array<QString, kLayOutSlots> original;
        Fnc_CutCsvColumns(reader.original(), 0, original);
        for (int c = 0; c < kLayOutSlots; ++c)
            if (original[size_t(c)] != ReadColumns[size_t(c)]) tell(c, ReadProblem::Lacking, original[size_t(c)]);
        return;
    }
    // The bytes of every column, cut as the text was.
    std::array<QByteArray, kLayOutSlots> bytes;
    const QByteArray& raw = reader.CurrentBytes;
    qsizetype b = 0, e = raw.size();
    while (b < e && raw[b] == ' ') ++b;
    while (e > b && raw[e - 1] == ' ') --e;
    zd::cutCsvLine(raw.mid(b, e - b), kLayOutSlots, 0, [&](int at, const QByteArray& v) { bytes[size_t(at)] = v; });
    for (int c = 0; c < kLayOutSlots; ++c) {
        const QByteArray& column = bytes[size_t(c)];
        if (column.isEmpty()) continue;
        // ASCII bytes read the same in UTF-8 and CP932, so only a column with a byte of 0x80 or
        // above was read wrongly. Its note shows the text decoded as UTF-8.
        if (file.shape.looksUtf8) {
            if (std::any_of(column.begin(), column.end(), [](char ch) { return uchar(ch) >= 0x80; }))
                tell(c, ReadProblem::Utf8AsCp932, QString::fromUtf8(column));
        } else if (!cp932Readable(column, plat::cp932::decode(column))) {
            tell(c, ReadProblem::Unreadable, bytesAsTold(column));
        }
    }
}

bool ReadEngine::toldInSlip(FieldRef field) const {
    for (const FieldRef& f : slip_.values)
        if (f.section == field.section && f.index == field.index) return true;
    return false;
}

void ReadEngine::noteToldColumn(int column, FieldRef field) {
    if (!toldColumns_.any || column < 0 || column >= kLayOutSlots || !toldColumns_.told[size_t(column)]) return;
    // A field told already (a number that is none) is told once.
    if (toldInSlip(field)) return;
    // A copy gets the field, so the column's own note stays as it is for any other field filled
    // from the same column.
    ReadValueNote n = toldColumns_.notes[size_t(column)];
    n.field = field;
    noteValue(n);
}

void ReadEngine::checkValuesInRange() {
    const zd::DHeadRecord& h = zd::DHeadBuff[1];
    const zd::RoundKindTable& round = screen.RoundKind;
    // Beyond ±99,999,999 only the display form can tell.
    constexpr int64_t kSure = int64_t(99'999'999) * plat::vb::Currency::kScale;
    // Compares the raw scaled integers first, so that amounts within the bound are passed over
    // without a text being made for them.
    const auto beyond = [](int64_t raw) { return raw < -kSure || raw > kSure; };
    // A line's amount (column) or a total (box, line -1).
    const auto check = [&](int64_t raw, int16_t roundKind, int16_t l, int16_t column, int16_t box) {
        const plat::vb::Currency v = plat::vb::Currency::fromRaw(raw);
        const FieldRef field = l < 0 ? FieldRef{Section::RText02, box}
                                     : FieldRef{Section::MText01, int16_t(l * zd::kMeisaiColumns + column)};
        // An empty text under the limit of 11 means that the amount does not fit. The limit of 30
        // is then tried for something to show, and the plain number is used if that is empty too.
        if (!zd::amountText(v, roundKind, 11).isEmpty() || toldInSlip(field)) return;
        QString shown = zd::amountText(v, roundKind, 30);
        if (shown.isEmpty()) shown = v.toString();
        // detailLines_ holds 0 for a line that no detail record filled; such a line, like a total,
        // is told at the slip's first line.
        const int64_t line = l >= 0 && detailLines_[size_t(l)] > 0 ? detailLines_[size_t(l)] : slip_.firstLine;
        noteValue({field, ReadProblem::PastRange, shown, zd::overflowFieldLimit({l, column, box, {}})}, line);
    };
    for (int16_t l = 0; l < zd::kSlipLines; ++l) {
        const zd::DMeisaiRecord& m = zd::DMeisaiBuff[size_t(l)][1];
        if (beyond(m.CostAmount)) check(m.CostAmount, round[zd::kRoundCost], l, zd::kColCost, -1);
        if (beyond(m.SellingAmount)) check(m.SellingAmount, round[zd::kRoundSelling], l, zd::kColSelling, -1);
    }
    if (beyond(h.CostTotal)) check(h.CostTotal, round[zd::kRoundCostTotal], -1, -1, zd::kBoxCostTotal);
    if (beyond(h.SellingTotal)) check(h.SellingTotal, round[zd::kRoundSellingTotal], -1, -1, zd::kBoxSellingTotal);
}

void ReadEngine::checkFooterTotals(const SlipLines& slip) {
    // lineNo - 1 is the number of detail records seen. With ten of them the tenth is not in the
    // slip, so the sum would differ from a correct footer; such a slip is not compared.
    if (state.layOutNo() != 1 || slip.footers == 0 || slip.lineNo - 1 > zd::kSlipLines) return;
    const zd::DHeadRecord& h = zd::DHeadBuff[1];
    int64_t quantity = 0;
    plat::vb::Currency cost, selling;
    for (int32_t d = 0; d < slip.lineCount && d < zd::kSlipLines; ++d) {
        const zd::DMeisaiRecord& m = zd::DMeisaiBuff[size_t(d)][1];
        quantity += m.Quantity;
        cost = cost + plat::vb::Currency::fromRaw(m.CostAmount);
        selling = selling + plat::vb::Currency::fromRaw(m.SellingAmount);
    }
    const auto differs = [&](const char16_t* name, const QString& footer, const QString& lines) {
        noteSplit(QStringLiteral("フッターの%1「%2」が明細の合計「%3」と違います")
                      .arg(QString::fromUtf16(name), footer, lines),
                  slip.footerLine);
    };
    if (columns_.footerTotals[0] && h.TotalQuantity != quantity)
        differs(u"合計数量", zd::tenthsText(h.TotalQuantity), zd::tenthsText(int32_t(quantity)));
    if (columns_.footerTotals[1] && h.CostTotal != cost.raw())
        differs(u"原価金額合計", plat::vb::Currency::fromRaw(h.CostTotal).toString(), cost.toString());
    if (columns_.footerTotals[2] && h.SellingTotal != selling.raw())
        differs(u"売価金額合計", plat::vb::Currency::fromRaw(h.SellingTotal).toString(), selling.toString());
}

void ReadEngine::beginSlipOfRecord(const FileReading& file, const QByteArray& raw, SlipLines& slip) {
    const bool csv = state.ReadSetting.FileKind != 1;
    // Comes first because it clears the working slip and its notes; whatever the header record
    // gives must be written on top of that.
    startSlip(file.slipKind, file.fileNo);
    inSlip_ = true;
    // lineNo starts at 1, the line the next detail record goes into, and the footer count goes
    // back to its default, so a footer of the last slip is not taken for a first one here.
    slip = {1, 0};
    detailLines_.fill(0);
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
        detailLines_[size_t(slip.lineNo - 1)] = reader.RecordLine;
        // The defaults go in before the record's values, which then replace them; the other way
        // round they would overwrite what was read.
        defaultLine(slip.lineNo);
        if (state.ReadSetting.FileKind != 1) Fnc_SetMeisaiData(slip.lineNo);
        else Fnc_SetMeisaiDataRecord(raw, slip.lineNo);
        ++slip.lineCount;
    }
    // Goes on past the ninth line while lineCount stops: eleven detail records end with lineNo 12
    // and lineCount 9, from which storeReadSlip works out two lines left out.
    ++slip.lineNo;
}

void ReadEngine::takeFooterOfRecord(const QByteArray& raw) {
    if (state.ReadSetting.FileKind != 1) Fnc_SetFooterData();
    else Fnc_SetFooterDataRecord(raw);
}

// The loading loop over an opened file. close is called with each finished slip while it is still
// in the working slip, and returns false to stop the reading. FileEnd tells a stop, a failure and
// a complete reading apart.
ReadEngine::FileEnd ReadEngine::readSlipsOfFile(const FileReading& file,
                                                const std::function<bool(const SlipLines&, bool)>& close) {
    const LayOutFileHeader& s = state.ReadSetting;
    const bool csv = s.FileKind != 1;
    const bool byKey = state.layOutNo() == 0;
    const size_t keyColumn = size_t(byKey ? file.keyColumn : 0);
    notePath_ = file.path;
    noteLineFile_ = !readsBlocks(s.FileKind, s.RecordSize);
    int64_t recordCount = file.recordCount;
    int64_t records = 0;
    SlipSplit<QString> split = splitOfRecords(state);
    QString record;
    SlipLines slip;
    bool failed = false, stopped = false;
    inSlip_ = false;
    splitPending_ = 0;
    openQuoteLine_ = openQuoteTo_ = 0;
    const auto closeSlip = [&](bool atEnd) {
        // Before close, because storing the slip copies its count of told records; a footer
        // difference noted later would be missing from it.
        checkFooterTotals(slip);
        const bool goOn = close(slip, atEnd);
        inSlip_ = false;
        return goOn;
    };

    reader.LinesAsBytes = csv && !PlainPath;
    while (nextRecord(file, record, recordCount, failed)) {
        ++records;
        const QByteArray& raw = reader.CurrentBytes;
        const QString key = csv ? ReadColumns[keyColumn] : Fnc_GetDataCheckValue(state, record);
        const auto part = split.next(key);
        // The record that closes a slip is already the first of the next one. The finished slip
        // has to be stored before beginSlipOfRecord clears it, and at this point ReadColumns holds
        // the new record, not one of the slip being stored.
        if (part.closes && !closeSlip(false)) {
            stopped = true;
            break;
        }
        if (part.begins) beginSlipOfRecord(file, raw, slip);
        // Only detail and footer records are told as coming before the first header, so a key that
        // is not the detail mark is taken as the footer's.
        checkRecordSplit(file, kindOf(part, byKey), part.unmarked,
                         part.beforeHeader ? (key == state.MeisaiMark ? 1 : 2) : -1);
        if (part.detail) takeDetailOfRecord(raw, slip);
        if (part.footer) {
            // A second footer of a slip replaces the first, told.
            if (slip.footers > 0) noteSplit(QStringLiteral("同じ伝票の2つ目のフッターのため、前のフッターに代えて読み込みました"));
            ++slip.footers;
            slip.footerLine = reader.RecordLine;
            takeFooterOfRecord(raw);
        }
    }
    reader.LinesAsBytes = false;
    screen.recordFacts = {};
    // Said only of a file read to its end: after a stop or a failure, having no records does not
    // mean that the file holds none.
    if (!stopped && !failed && records == 0) {
        notices_.nothingRead(file.path, nothingReadWhy());
    } else {
        // How the file's bytes were taken, said of a file that gave records.
        if (reader.utf8()) notices_.readAsUtf8(file.path);
        if (reader.markNotUtf8()) notices_.markNotUtf8(file.path);
        if (reader.markSkipped()) notices_.markSkipped(file.path);
        if (file.shape.looksUtf8) notices_.looksUtf8(file.path);
    }
    if (stopped) return FileEnd::Stopped;
    if (failed) {
        // The slip whose records could not all be read is left out whole.
        notices_.readFailed(file.path, reader.LineNo + 1, noteLineFile_);
        inSlip_ = false;
        return FileEnd::Failed;
    }
    // The last slip has no following record to close it. storeReadSlip, told that it is at the
    // end, does not ask the stop question for it.
    if (split.open() && !closeSlip(true)) return FileEnd::Stopped;
    return FileEnd::Read;
}

// Picks the reason for a file without records, from the most particular to the general, so that
// the last sentence of each branch is left for files with nothing but blanks.
QString ReadEngine::nothingReadWhy() const {
    const LayOutFileHeader& s = state.ReadSetting;
    const bool blocks = readsBlocks(s.FileKind, s.RecordSize);
    const QString unit = noteLineFile_ ? QStringLiteral("行") : QStringLiteral("レコード");
    const int32_t skip = s.FileKind != 1 ? s.SkipLine : s.SkipByte;
    if (reader.length() == 0) return QStringLiteral("空のファイルです");
    if (reader.length() == 3 && (reader.utf8() || reader.markNotUtf8() || reader.markSkipped()))
        return QStringLiteral("UTF-8の印（BOM）だけのファイルです");
    if (blocks) {
        const int64_t base = baseRecordSize(s.RecordSize);
        // Whole records in the file, without the three bytes of a skipped UTF-8 mark. With a base
        // of 100, a file of 250 bytes holds 2, and one of 203 bytes with the mark also 2; if
        // SkipByte is 2, the skipped part is then given as the reason.
        const int64_t held = (reader.length() - (reader.markSkipped() ? 3 : 0)) / base;
        if (held == 0)
            return QStringLiteral("1レコードの%1バイトに満たない%2バイトのファイルです").arg(base).arg(reader.length());
        if (skip > 0 && held <= skip)
            return QStringLiteral("読み飛ばす先頭の%1%2のほかにレコードがありません").arg(skip).arg(unit);
        return QStringLiteral("空白のレコードしかありません");
    }
    if (skip > 0 && reader.LineNo <= skip)
        return QStringLiteral("読み飛ばす先頭の%1%2のほかに行がありません").arg(skip).arg(unit);
    return QStringLiteral("空白の%1しかありません").arg(unit);
}

// Must be paired with endPass. The columns are built here because both the counting and the
// loading pass read columns_.need, and the shortcuts are dropped at both ends so that none
// outlives the settings it was made under.
void ReadEngine::beginPass() {
    FileNotices.clear();
    FileNotes.clear();
    notices_.clear();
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
    // Outside this one combination the key is column 0, which is also where the record marks of
    // the other layouts stand.
    return s.FileKind != 1 && state.layOutNo() == 0 && s.CsvDataCheck == 1 ? Fnc_GetDenpyouNoBuffStateNo() : 0;
}

void ReadEngine::loadSlipsOfFile(const QString& path, int16_t fileNo, int32_t slipKind, int32_t keyColumn,
                                 int32_t counted, const FileShape& shape, int32_t& stored) {
    FileReading file;
    file.path = path;
    file.shape = shape;
    file.slipKind = slipKind;
    file.fileNo = fileNo;
    file.keyColumn = keyColumn;
    file.keepHeaderRecord = true;
    reader.ReadBytePos = 0;
    MarkPosPending = -1;
    MarkRoomPending = 0;
    LastHeaderRecord.clear();
    // No notice here, since the counting pass opens the same file just before and tells of a
    // failure itself.
    if (!openDataFile(file)) return;
    skipLeadingPart(file);
    const auto store = [&](const SlipLines& slip, bool atEnd) {
        return storeReadSlip(path, slip, atEnd, stored, counted);
    };
    // A failure drops the slip being built, so the pending mark position goes back to its starting
    // value as well.
    if (readSlipsOfFile(file, store) == FileEnd::Failed) MarkPosPending = -1;
    reader.Fnc_ReadDataClose();
}

// Moves the finished working slip into place i of the run's slips. The blank lines and the range
// check come first because they still work on the working slip and its notes. i runs on over all
// files of the run.
bool ReadEngine::storeReadSlip(const QString& path, const SlipLines& slip, bool atEnd, int32_t& i, int32_t counted) {
    Fnc_SetMeisaiSpaceLineData(slip.lineNo);
    checkValuesInRange();
    // Also a file that grew between the passes has room.
    if (i >= ReadTmpBuff.size()) ReadTmpBuff.resize(i + 1);
    Fnc_SetDispDataToReadTmpBuff(i, slip.lineCount);
    ostrane::ReadTmpBuff& stored = ReadTmpBuff[i];
    stored.Told.clear();
    // Taken after the slip is stored, because the value held is read from the stored slip.
    // Comparing with it later shows whether the field has been changed since.
    for (const FieldRef& f : slip_.values) stored.Told.append({f, toldFieldValue(stored, f)});
    stored.RecordsTold = slip_.split;
    noteMissingAmounts(path, stored);
    // Lines beyond the ninth have no place in the slip: it is read without
    // them and refused at the import.
    const int32_t seen = slip.lineNo - 1;
    stored.LinesLeftOut = seen > zd::kSlipLines ? seen - zd::kSlipLines : 0;
    if (stored.LinesLeftOut > 0) notices_.linesLeftOut(path, noteLineFile_, builtSlip(), seen);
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
    // Products found are kept only during the run. Both the start and the end empty them, so a
    // product registered between two runs is looked up afresh.
    keepGoodsFound_ = true;

    const int32_t keyColumn = slipKeyColumn();
    const int32_t files = qBound(0, fileCount, int32_t(fileNames.size()));
    ReadFilePaths = fileNames.mid(0, files);
    ReadFilePathCount = files;
    int32_t stored = 0;
    for (int32_t l = 0; l < files; ++l) {
        FileShape shape;
        const int32_t counted = countSlipsOfFile(fileNames[l], keyColumn, shape);
        if (Fnc_IsStop()) continue;
        // Room for the file's slips; each element is made as its slip is
        // stored, while its memory is at hand.
        ReadTmpBuff.reserve(ReadTmpBuff.size() + counted);
        // File numbers start at 1, in the order of ReadFilePaths, so that number n belongs to
        // entry n - 1, as readFileCaption expects. stored is passed on from file to file and ends
        // as the total.
        loadSlipsOfFile(fileNames[l], int16_t(l + 1), slipKind, keyColumn, counted, shape, stored);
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
