// The mapping of comma-separated lines and fixed-length records into the
// fields of the working slip. A line's columns go to the items of the layout
// in use in their item order (an item takes a column when it is read, or
// when unread items count too); a fixed-length record's items are cut out by
// their own byte positions, in slot order, the corrected values after the
// values they correct (their cells' handlers would recompute them).
#include "ostrane/core/ReadEngine.h"
#include "ostrane/core/SampleOut.h"

#include "datastore/CutNullStr.h"
#include "platform/text.h"
#include "platform/vbrt.h"
#include "slipwriter/SlipBuffers.h"

#include <cstring>

namespace ostrane {

namespace {

constexpr int kColumns = kLayOutSlots;  // 79 columns of a line
constexpr int kSlipNoSlot = 23;         // "伝票番号"
constexpr int kCorrectionSlot = 13;     // "訂正区分"
// Indexed by slot minus 50, and each pair is crossed: slot 50 goes to box 22 and slot 51 to box
// 21, slot 52 to box 24 and slot 53 to box 23. Both footer readers share this table, so a change
// here moves the totals of lines and of records alike.
constexpr std::array<int16_t, 6> kTotalBoxes = {22, 21, 24, 23, 26, 25};  // slots 50-55

int16_t cellOf(int32_t lineNo, int column) { return int16_t((lineNo - 1) * zd::kMeisaiColumns + column); }

// The part a slot belongs to in layout 1: the check slots 0, 77 and 78 lead
// their parts.
SlotPart partInLayout1(int slot) {
    if (slot == 0) return SlotPart::Header;
    if (slot == kDetailCheckSlot) return SlotPart::Detail;
    if (slot == kFooterCheckSlot) return SlotPart::Footer;
    return partOfSlot(slot);
}

}  // namespace

// Rebuilds columns_ from nothing for the layout in use: the slot and column pairs of each part,
// the slip number's column, the least size of each record kind and the footer total flags. The
// three setters for comma-separated lines read only these lists, so this must have run for the
// current layout before them.
void ReadEngine::buildColumns() {
    columns_ = ColumnMap();
    const int k = state.layOutNo();
    const DataLayOut& layout = state.layOutInUse();
    LayOutItemTable table{};
    Fnc_SetLayOutItemTable(layout, table, int16_t(k));
    const int orders = k == 1 ? kLayOutSlots : kLayOut0Items;
    const bool dummy = state.ReadSetting.DummyDataCheck != 0;
    // A check slot is no field of the slip. It is dropped here, but walk still counts its column,
    // so the items behind it keep their right places.
    const auto receive = [&](int slot, int column) {
        if (slot == 0 || slot == kDetailCheckSlot || slot == kFooterCheckSlot) return;
        switch (partOfSlot(slot)) {
        case SlotPart::Header: columns_.header.append({slot, column}); break;
        case SlotPart::Detail: columns_.detail.append({slot, column}); break;
        case SlotPart::Footer: columns_.footer.append({slot, column}); break;
        default: break;
        }
    };
    // Each walk numbers its columns from 0 again. In layout 1 every part is a record of its own,
    // hence one walk for each part; otherwise a single walk numbers all items across one line.
    const auto walk = [&](std::optional<SlotPart> part) {
        int column = 0;
        for (int order = 0; order < orders; ++order) {
            const int slot = slotOfPosition(k, table[size_t(order)]);
            if (slot < 0) continue;
            if (part && partInLayout1(slot) != *part) continue;
            const LayOutItem& item = layout.Item[size_t(slot)];
            // With items A, B and C where B is unread, C is column 1 when DummyDataCheck is 0, as
            // B is passed over, and column 2 when it is set, as B then takes column 1.
            if (item.Use == 0 && !dummy) continue;
            // Noted before the Use test below, so a slip number that is counted but not read still
            // tells where slips break. The test for a negative value keeps the first column found.
            if (slot == kSlipNoSlot && columns_.slipNoColumn < 0) columns_.slipNoColumn = column;
            if (item.Use != 0) receive(slot, column);
            ++column;
        }
    };
    if (k == 1) {
        walk(SlotPart::Header);
        walk(SlotPart::Detail);
        walk(SlotPart::Footer);
    } else {
        walk(std::nullopt);
    }

    // What a record of each kind must hold for the items read from it.
    const auto kindOfSlot = [&](int slot) {
        // Outside layout 1 there is one kind of record, so all demands gather in need[0].
        if (k != 1) return 0;
        switch (partInLayout1(slot)) {
        case SlotPart::Detail: return 1;
        case SlotPart::Footer: return 2;
        default: return 0;
        }
    };
    // The unit of need depends on the file kind: a number of columns for comma-separated lines, a
    // number of bytes for fixed-length records.
    if (state.ReadSetting.FileKind != 1) {
        // Layout 1 reads the record's mark in its first column.
        if (k == 1) columns_.need = {1, 1, 1};
        for (const auto* list : {&columns_.header, &columns_.detail, &columns_.footer})
            for (const auto& [slot, column] : *list) {
                int64_t& need = columns_.need[size_t(kindOfSlot(slot))];
                // Columns count from 0, so an item in column 4 needs a line of 5 columns.
                need = std::max<int64_t>(need, column + 1);
            }
    } else {
        for (int slot = 0; slot < kLayOutSlots; ++slot) {
            const LayOutItem& item = layout.Item[size_t(slot)];
            // Slot 0 counts towards the size even when its Use is 0; other unread items demand
            // nothing.
            if (item.Use == 0 && slot != 0) continue;
            // StartPos counts from 1 and the end is inclusive: start 11 with length 5 ends at byte
            // 15. An item without a place or a length gives 0 and so demands nothing.
            int64_t end = item.StartPos > 0 && item.Length > 0 ? int64_t(item.StartPos) + item.Length - 1 : 0;
            if (slot != 0 && item.AddData != 0 && item.AddStartPos > 0 && item.AddLength > 0)
                end = std::max<int64_t>(end, int64_t(item.AddStartPos) + item.AddLength - 1);
            int64_t& need = columns_.need[size_t(kindOfSlot(slot))];
            need = std::max(need, end);
        }
    }
    // Tells, for layout 1 only, which of the three totals the footer really delivers. For lines
    // that means the slot was given a footer column, for records that the item is read and has a
    // place.
    if (k == 1) {
        static constexpr int totals[] = {51, 53, 55};  // 合計数量, 原価金額合計, 売価金額合計
        for (size_t t = 0; t < 3; ++t) {
            const int slot = totals[t];
            const LayOutItem& item = layout.Item[size_t(slot)];
            if (state.ReadSetting.FileKind != 1) {
                for (const auto& [s2, column] : columns_.footer)
                    if (s2 == slot) columns_.footerTotals[t] = true;
            } else {
                columns_.footerTotals[t] = item.Use != 0 && item.StartPos > 0 && item.Length > 0;
            }
        }
    }
}

// More than a getter: it rebuilds the whole column map and then answers with the slip number's
// column. A column past the last one kept counts as none.
int32_t ReadEngine::Fnc_GetDenpyouNoBuffStateNo() {
    buildColumns();
    // With no column for the slip number the slips break on the first one.
    return columns_.slipNoColumn >= 0 && columns_.slipNoColumn < kColumns ? columns_.slipNoColumn : 0;
}

bool ReadEngine::Fnc_SetReadDataToDimString(const QString& source, int32_t getCount) {
    // ReadColumns is about to be filled by another route. Without this, setColumnsFromBytes would
    // compare the next line with an older one and keep texts that no longer belong to it.
    lastColumns_.known = false;
    lastCut_ = Fnc_CutCsvColumns(source, getCount, ReadColumns);
    return true;
}

bool ReadEngine::setColumnsFromBytes(const QByteArray& line, bool& readable) {
    // Commas and quotes are single bytes no double-byte character holds, and
    // bytes the code page cannot read never swallow one: the columns come
    // out as those of the decoded line.
    // A column with the bytes it had in the last line keeps its text: the
    // header columns repeat on every line of a slip.
    if (line.contains('"')) return false;
    LastColumns& last = lastColumns_;
    // After a line read the other way nothing in ReadColumns can be relied on. Clearing it and
    // setting the count to 0 makes every column of this line fail the comparison below.
    if (!last.known) {
        for (QString& c : ReadColumns) c.clear();
        last.count = 0;
        last.known = true;
    }
    const char* const bytes = line.constData();
    qsizetype unreadable = 0, from = 0;
    int count = 0;
    bool ended = false;
    for (int column = 0; column < kColumns; ++column) {
        // An empty value is still a column: "A,,B" gives three, and an empty line gives one empty
        // column. A comma at the very end likewise opens a last empty column.
        const qsizetype comma = line.indexOf(',', from);
        const qsizetype end = comma < 0 ? line.size() : comma;
        const qsizetype n = end - from;
        const size_t k = size_t(column);
        // The bytes are compared, not the positions, so a column still matches when an earlier one
        // grew or shrank. last.from and last.size describe last.line, so the entry for this column
        // may be overwritten only after this test.
        if (column < last.count && last.size[k] == n &&
            std::memcmp(last.line.constData() + last.from[k], bytes + from, size_t(n)) == 0) {
            // A kept column still adds its unreadable count, otherwise a repeated bad value would
            // make the line look readable.
            unreadable += last.unreadable[k];
        } else {
            QString& c = ReadColumns[k];
            // Names, codes and numbers come back again and again in a file:
            // a column's text is kept by its bytes.
            uint32_t hash = 2166136261u;
            bool ascii = true;
            for (qsizetype b = from; b < end; ++b) {
                const auto u = static_cast<unsigned char>(bytes[b]);
                ascii = ascii && u < 0x80;
                hash = (hash ^ u) * 16777619u;
            }
            // The hash only picks a place in the table. Two values may share it, so the bytes
            // decide below, and on a mismatch the newer value replaces the older.
            DecodedColumn& d = decoded_[hash % decoded_.size()];
            if (d.bytes.size() == n && std::memcmp(d.bytes.constData(), bytes + from, size_t(n)) == 0) {
                c = d.text;
                last.unreadable[k] = d.unreadable;
            } else {
                c = plat::cp932::decode(bytes + from, int(n));
                // Single bytes alone hold nothing the code page cannot read.
                last.unreadable[k] = ascii ? 0 : cp932Unreadable(bytes + from, n, c);
                // This constructor copies the bytes, so the entry stays valid after the line is
                // gone.
                d.bytes = QByteArray(bytes + from, n);
                d.text = c;
                d.unreadable = last.unreadable[k];
            }
            unreadable += last.unreadable[k];
        }
        last.from[k] = from;
        last.size[k] = n;
        ++count;
        if (comma < 0) {
            ended = true;
            break;
        }
        from = comma + 1;
    }
    // If the last line had 5 columns and this one has 3, columns 3 and 4 are emptied here; later
    // ones are empty already.
    for (int column = count; column < last.count; ++column) ReadColumns[size_t(column)].clear();
    last.count = count;
    // The offsets stored in the loop belong to this line, so it must replace the old one only now,
    // when no comparison needs the old bytes any more.
    last.line = line;
    readable = unreadable == 0;
    // Values beyond the columns a line gives are counted all the same.
    lastCut_.columns = count;
    // Here from stands behind the 79th comma. With 81 values one comma is left in the rest, which
    // makes 79 + 1 + 1 = 81.
    if (!ended) lastCut_.columns += 1 + int(std::count(line.begin() + from, line.end(), ','));
    lastCut_.afterBlanks = false;
    return true;
}

bool ReadEngine::Fnc_SetHeaderData() {
    const Mapping mapping(mapping_);
    for (const auto& [slot, column] : columns_.header) {
        // ReadColumns holds no more than kColumns texts; a column beyond them reads as empty
        // instead of past the end.
        const QString t = column < kColumns ? ReadColumns[size_t(column)] : QString();
        if (slot >= 1 && slot <= 12) {
            screen.setText({Section::RText01, int16_t(slot - 1)}, t);
            screen.Fnc_SetHeaderTextToBuff(int16_t(slot - 1));
            noteToldColumn(column, {Section::RText01, int16_t(slot - 1)});
        } else if (slot == kCorrectionSlot) {
            // One slot serves two boxes: "1" marks box 12 and "0" marks box 13, each with the text
            // "1". An empty value clears both, and any other text leaves them as they stand.
            const QString v = t.toUpper();
            if (v == QStringLiteral("1")) {
                screen.RText01[12] = QStringLiteral("1");
                screen.Fnc_SetHeaderTextToBuff(12);
            } else if (v == QStringLiteral("0")) {
                screen.RText01[13] = QStringLiteral("1");
                screen.Fnc_SetHeaderTextToBuff(13);
            } else if (v.isEmpty()) {
                screen.RText01[12].clear();
                screen.RText01[13].clear();
                screen.Fnc_SetHeaderTextToBuff(12);
                screen.Fnc_SetHeaderTextToBuff(13);
            }
        } else if (slot >= 14 && slot <= 17) {
            screen.setText({Section::RText01, int16_t(slot)}, t);
            screen.Fnc_SetHeaderTextToBuff(int16_t(slot));
            noteToldColumn(column, {Section::RText01, int16_t(slot)});
        } else if (slot >= 18 && slot <= 24) {
            // HText01 is filled from two runs of slots: 18 to 24 go to boxes 1 to 7, and 28 to 30
            // further down go to boxes 8 to 10, with the partner names between them.
            screen.setText({Section::HText01, int16_t(slot - 17)}, t);
            screen.Fnc_SetHeadInfoTextToBuff(int16_t(slot - 17));
            noteToldColumn(column, {Section::HText01, int16_t(slot - 17)});
        } else if (slot >= 25 && slot <= 27) {
            screen.setPartnerName(int16_t(slot - 25), t);
            noteToldColumn(column, {Section::Txt_Torihikisaki, int16_t(slot - 25)});
        } else if (slot >= 28 && slot <= 30) {
            screen.setText({Section::HText01, int16_t(slot - 20)}, t);
            screen.Fnc_SetHeadInfoTextToBuff(int16_t(slot - 20));
            noteToldColumn(column, {Section::HText01, int16_t(slot - 20)});
        }
    }
    return true;
}

bool ReadEngine::Fnc_SetMeisaiData(int32_t lineNo) {
    // Tested before any cell is computed, since a line outside the slip would give a cell of
    // another line or none at all. Nothing is written in that case.
    if (lineNo < 1 || lineNo > zd::kSlipLines) return false;
    const Mapping mapping(mapping_);
    for (const auto& [slot, column] : columns_.detail) {
        const int16_t cell = cellOf(lineNo, slot - 30);
        screen.setText({Section::MText01, cell}, column < kColumns ? ReadColumns[size_t(column)] : QString());
        screen.Fnc_MeisaiTextFormat(cell);
        noteToldColumn(column, {Section::MText01, cell});
    }
    return true;
}

bool ReadEngine::Fnc_SetFooterData() {
    const Mapping mapping(mapping_);
    for (const auto& [slot, column] : columns_.footer) {
        const QString t = column < kColumns ? ReadColumns[size_t(column)] : QString();
        // Slots 50 to 55 go through the crossed table; from slot 56 on the boxes run straight from
        // 0, so slot 60 is box 4.
        const int16_t box = slot <= 55 ? kTotalBoxes[size_t(slot - 50)] : int16_t(slot - 56);
        screen.setText({Section::RText02, box}, t);
        screen.Fnc_SetFooterTextToBuff(box);
        noteToldColumn(column, {Section::RText02, box});
    }
    return true;
}

bool ReadEngine::Fnc_SetMeisaiSpaceLineData(int32_t lineNo) {
    const LayOutFileHeader& s = state.ReadSetting;
    const int32_t limit = zd::DHeadBuff[1].Status[2] == 1 ? 10 : 7;
    // The limit itself is excluded: lines up to 9 or up to 6 are filled. A line outside the range,
    // or the setting being off, is no failure, so the answer is still true.
    if (s.MeisaiYohaku == 0 || lineNo < 1 || lineNo >= limit) return true;
    for (int k = 0; k < 2; ++k) {
        const int16_t cell = cellOf(lineNo, 1 + k);
        screen.setText({Section::MText01, cell}, s.MeisaiYohakuText[size_t(k)].cut(3));
        screen.Fnc_MeisaiTextFormat(cell);
    }
    return true;
}

// ---------------------------------------------------------------- fixed-length records

bool ReadEngine::Fnc_SetHeaderDataRecord(const QByteArray& record) {
    const Mapping mapping(mapping_);
    const DataLayOut& l = state.layOutInUse();
    const auto item = [&](int slot) -> const LayOutItem& { return l.Item[size_t(slot)]; };
    // Unlike the comma-separated route, no item is left out here for its Use; each one is handed
    // to Fnc_ConvertReadItem with the whole record. The text must be in its box before the handler
    // for that box is called.
    for (int16_t i = 0; i < 12; ++i) {
        screen.Fnc_ConvertReadItem(item(i + 1), record, {Section::RText01, i});
        screen.Fnc_SetHeaderTextToBuff(i);
    }
    const LayOutItem& correction = item(kCorrectionSlot);
    if (correction.Use != 0 && correction.StartPos > 0 && correction.Length > 0) {
        // Characters, not bytes, as the record key counts them.
        const QString v = plat::cp932::decode(record).mid(correction.StartPos - 1, correction.Length);
        // Both boxes are written here: "1" gives "1" and "0", "0" gives "0" and "1", anything else
        // empties both. The comma-separated route writes only the box that is marked.
        screen.RText01[12] = v == QStringLiteral("1") ? QStringLiteral("1") : v == QStringLiteral("0") ? QStringLiteral("0") : QString();
        screen.Fnc_SetHeaderTextToBuff(12);
        screen.RText01[13] = v == QStringLiteral("1") ? QStringLiteral("0") : v == QStringLiteral("0") ? QStringLiteral("1") : QString();
        screen.Fnc_SetHeaderTextToBuff(13);
    }
    for (int16_t i = 14; i < 18; ++i) {
        screen.Fnc_ConvertReadItem(item(i), record, {Section::RText01, i});
        screen.Fnc_SetHeaderTextToBuff(i);
    }
    for (int16_t i = 1; i <= 7; ++i) {
        screen.Fnc_ConvertReadItem(item(17 + i), record, {Section::HText01, i});
        screen.Fnc_SetHeadInfoTextToBuff(i);
    }
    // The conversion puts the name in its box; it is then read back from there and passed to
    // setPartnerName, so the order of the two calls matters.
    for (int16_t i = 0; i < kPartnerCount; ++i) {
        screen.Fnc_ConvertReadItem(item(25 + i), record, {Section::Txt_Torihikisaki, i});
        screen.setPartnerName(i, screen.Txt_Torihikisaki[size_t(i)]);
    }
    for (int16_t i = 8; i <= 10; ++i) {
        screen.Fnc_ConvertReadItem(item(20 + i), record, {Section::HText01, i});
        screen.Fnc_SetHeadInfoTextToBuff(i);
    }
    const LayOutFileHeader& s = state.ReadSetting;
    // StateGetMark counts from 1. For a record of 128 bytes and a mark at 120 the room is 128 -
    // 120 + 1 = 9 bytes; a mark behind the end, or a place below 1, leaves 0. When the setting is
    // off, both pending values stay untouched.
    if (s.GetMarkOnOff == 1) {
        MarkPosPending = reader.RecordStartPos + s.StateGetMark;
        // The bytes of the header record from the mark's place on: a mark
        // must not reach into the next record (or before this one).
        MarkRoomPending = s.StateGetMark >= 1 ? int32_t(qMax<int64_t>(0, record.size() - s.StateGetMark + 1)) : 0;
    }
    return true;
}

bool ReadEngine::Fnc_SetMeisaiDataRecord(const QByteArray& record, int32_t lineNo) {
    if (lineNo < 1 || lineNo > zd::kSlipLines) return false;
    const Mapping mapping(mapping_);
    const DataLayOut& l = state.layOutInUse();
    // handleAgain runs the cell's handler on the converted text before it is formatted. It is set
    // for columns 10, 15 and 18, the ones taken out of turn.
    const auto take = [&](int column, bool handleAgain) {
        const int16_t cell = cellOf(lineNo, column);
        screen.Fnc_ConvertReadItem(l.Item[size_t(30 + column)], record, {Section::MText01, cell});
        if (handleAgain) screen.Fnc_SetMeisaiTextToBuff(cell);
        screen.Fnc_MeisaiTextFormat(cell);
    };
    for (int c = 1; c <= 9; ++c) take(c, false);
    // Column 11 goes before 10, 16 before 15 and 19 before 18. In plain column order, handling the
    // second of a pair would work out the first again and replace the value read from the record.
    take(11, false);
    take(10, true);
    for (int c = 12; c <= 14; ++c) take(c, false);
    take(16, false);
    take(15, true);
    take(17, false);
    take(19, false);
    take(18, true);
    return true;
}

bool ReadEngine::Fnc_SetFooterDataRecord(const QByteArray& record) {
    const Mapping mapping(mapping_);
    const DataLayOut& l = state.layOutInUse();
    // Ends at 76 because 77 and 78 are check slots without a box. The crossed table gives box 22
    // before 21, 24 before 23 and 26 before 25, and this order must stay for the same reason as in
    // the detail line.
    for (int slot = 50; slot <= 76; ++slot) {
        const int16_t box = slot <= 55 ? kTotalBoxes[size_t(slot - 50)] : int16_t(slot - 56);
        screen.Fnc_ConvertReadItem(l.Item[size_t(slot)], record, {Section::RText02, box});
        screen.Fnc_SetFooterTextToBuff(box);
    }
    return true;
}

}  // namespace ostrane
