// The picking work file PICKING.KMB in "Data2": the partial sums of one
// run's quantity matrix, one record per row entity (record n the row entity
// met n-th). A record is 255 entries of 8 bytes, each a 64-bit little-endian
// integer, the summed quantity times 10 of the row entity for column entity
// k (the k-th met, from 0), 2040 bytes in slots of 2048 bytes; the rest of a
// slot is never written. Sums kept times 10 in whole numbers stay exact
// however many lines add up. The file lives for one run: the open deletes
// what a run left and creates it empty, the close closes and deletes it.
#pragma once

#include <array>
#include <cstdint>

namespace javrel {

constexpr int kPickingEntries = 255;
constexpr int32_t kPickingRecordLength = 2048;

struct PickingRecord {
    static constexpr int kSize = kPickingEntries * 8;
    std::array<int64_t, kPickingEntries> entries{};  // quantity x 10
};

// Every entry 0.
void initPickingRecord(PickingRecord& r);

// Deletes the file and opens it empty in FileSlot 61, read-write, shared.
// False when it cannot be created.
bool Fnc_PickingFileOpen();
// Record n (from 1) into r, cleared first; a record past the end of the
// file reads as zeros. A refusal by another program (70) is tried again
// after the retry pause, 11 times at most. False when not read.
bool Fnc_PickingFileRead(int32_t n, PickingRecord& r);
// Writes record n under the lock of management record 61; False with
// nothing written when the lock cannot be had or the write fails.
bool Fnc_PickingFileWrite(int32_t n, const PickingRecord& r);
// Closes slot 61 and deletes the file. True.
bool Fnc_PickingFileClose();

}  // namespace javrel
