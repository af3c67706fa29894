// A data set checked as a whole before it takes the data folder's place (a
// restore), the counts against the records against the keys, as a rebuild
// would find them: for each ledger (products, customers, slips, unit
// prices) its count in the management file within its data files (which
// end on a whole record), every key kind's block and region counts within
// its files, every block in use within its table and the blocks in key
// order, every entry naming a record the count holds, every counted record
// once in each kind, its mirror value naming its entry and the entry's
// comparison text the one its record gives it (the rebuild's entries,
// keyindex/KeyBuild.h); for the slips also the detail-line count within
// DMEISAI.KMB and every counted header's lines within that count.
//
// The files are read as they lie, by byte offset, through read-only opens
// of their own: nothing of the set is written, no slot is used.
#pragma once

#include <QString>
#include <functional>

namespace zd::keyindex {

// Where the set holds the file of each data slot (its first-set number,
// datastore/FileSlot.h), and the name under which the file is named to the
// user.
struct DataSetFiles {
    std::function<QString(int slot)> path;
    std::function<QString(int slot)> name;
};

struct DataSetCheck {
    enum class State {
        Holds,       // every count, record and key agrees
        Disagrees,   // `file` does not agree with the others: `what` says how
        Unreadable,  // `file` could not be read
    };
    State state = State::Holds;
    QString file;  // its name to the user
    QString what;  // one sentence, naming the files it compares
};

DataSetCheck checkDataSet(const DataSetFiles& files);

}  // namespace zd::keyindex
