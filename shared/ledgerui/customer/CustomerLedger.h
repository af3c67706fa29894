// The customer ledger's shared values and the mapping between the 29 fields
// of the customer master screen and the customer records (TokuiRecord in
// TOKUI.KMB, Tokui2Record in TOKUI2.KMB, one record number for both).
#pragma once

#include "datastore/Tokui.h"
#include "platform/ui/controls.h"

#include <QString>
#include <array>
#include <cstdint>

namespace zd {

// Embedded mode: the import program shows the customer screen as its
// registration sub-screen. It sets the mode, hands the customer in, clears
// the answer; the screen reports whether and where it registered.
extern bool Gbl_TokuiRegistMode;
extern TokuiRecord Gbl_TokuiRegistBuff;
extern Tokui2Record Gbl_Tokui2RegistBuff;
extern bool Gbl_TokuiRegistOK;
extern int32_t Gbl_TokuiRegistRecNo;

// Answers of the customer lookup and of the number change dialog.
extern bool Gbl_TokuiHelpOK;
extern int32_t Gbl_TokuiHelpRecNo;
extern int32_t Gbl_CodeChangeRecNo;
extern bool Gbl_CodeChangeOK;

}  // namespace zd

namespace ledgerui::customer {

constexpr int kFieldCount = 29;
using Fields = std::array<QString, kFieldCount>;

// Field 0 customer number, 7 slip kind, 8 postal code, 9 and 10 address
// lines, 27 group number (see the field table of the screen).
enum Field : int {
    kNumber = 0, kCompany = 1, kStore = 2, kSlipKind = 7, kPostal = 8, kAddress1 = 9,
    kAddress2 = 10, kGroup = 27, kImportCode = 28,
};

// MaxLength, byte limit and settings item (management records 10 and 11) of field i.
int fieldMaxLength(int i);
int fieldByteLimit(int i);
int fieldItem(int i);
QString fieldToolTip(int i);

// The new-entry defaults of every field (pattern index 0).
Fields newEntryFields();

// The fields that show the two records; a stored pattern outside 0 to 10
// is set to 0 in the record; patternIndex is the pattern.
void recordToFields(zd::TokuiRecord& customer, const zd::Tokui2Record& details, Fields& fields,
                    int& patternIndex);

// The record fields the screen covers, taken from the fields as the writer
// stores them (every other byte of the images kept). The customer number is
// not taken: number is stored as given.
void fieldsToRecords(const Fields& fields, int patternIndex, const QString& number,
                     zd::TokuiRecord& customer, zd::Tokui2Record& details);

// A stored postal code as shown: with "-" or of 3 characters at most
// unchanged, else the first 3, "-" and the rest.
QString postalForScreen(const QString& stored);

// The group number of a field: a number 0 to 255, anything else 0.
int32_t groupNumberOf(const QString& text);

// The closing and billing days and months, the tax rate, the group number,
// the slip kind and the three switches: the message that refuses a text the
// writer would store as another value (not a number, outside the field's
// range, a fraction where whole numbers are kept), naming the field and its
// values; empty when the text is taken as it stands (an empty slip kind as
// the 2型 of a new customer) and for every other field.
QString refusedFieldMessage(int i, const QString& text);

// The values number field i takes (the slip kind, the days and months, the
// switches, the tax rate, the group number), its message that of
// refusedFieldMessage where there is one; false for the text fields.
bool fieldNumberRange(int i, plat::ui::NumberRange& range);

// What text field i holds: a code or a text of its bytes, under its name;
// false for the number fields.
bool fieldTextLimit(int i, plat::ui::TextLimit& limit);

// The text cut at its first NUL and trimmed of blanks at both ends.
QString cutTrim(const QString& text);

}  // namespace ledgerui::customer
