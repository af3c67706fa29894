// Damage a print run names itself before it reads over it, so that its
// refusal says which file and why in one message: a slip key table shorter
// than its block file says (DHEADS1-5.KMB cut or emptied), and slip headers
// that a run's slips need past the end of DHEAD.KMB or cut off in it. Each
// check looks at the files' real lengths only.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace dastrel {

// The key table of key kind 0-4 against the last block in use of its
// block file (read set): the damage message with its cause, empty when the
// table holds every entry the blocks name (or the blocks cannot be read:
// the search says why).
QString shortKeyTableNote(int16_t keyKind);

// The headers of the listed slips against DHEAD.KMB (read set): every header
// is written with its whole 768 bytes, so one that ends past the file's end
// was cut off. The damage message with its cause, empty when all are whole.
QString cutHeadersNote(const QList<int32_t>& found);

}  // namespace dastrel
