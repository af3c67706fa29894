// The header and footer fields: the cut while typing, the taking-in when a
// field is left (dates normalised, numbers converted, the customer looked
// up), the billing date from the customer's closing days, and the customer
// entry of the customer number field. Invalid input becomes the empty or
// zero value without a message; a date the calendar does not have is
// refused with one, the cursor staying in its field.
#include "belvick/core/SlipEntry.h"

#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "datastore/FKey.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Tokui.h"
#include "platform/vbdate.h"
#include "slipwriter/SlipBuffers.h"

namespace belvick {

using plat::vb::Currency;
using plat::vb::Date;
using zd::Fnc_CutNullStr;

namespace {

using zd::footerColumnText;
using zd::header1ColumnText;
using zd::headTextField;

// Indexes into InputRegistSettings.Bytes, not values. A 1 in the first turns the delivery date
// preset on; the second byte holds the days added to the order date.
constexpr int kDeliveryPresetByte = 57;
constexpr int kDeliveryPresetDays = 58;
// A 1 in this byte makes a move past the last field ask for registration through registerNow.
constexpr int kRegisterAfterLastByte = 1;
constexpr int kCustomerZeroPadByte = 60;
constexpr int kCustomerDigitsByte = 61;
constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyUp = 38;
constexpr int16_t kKeyDown = 40;
// Index into FKeySet.KeyCode for the key that opens the customer list.
constexpr int kListKeyAction = 1;
// Stored dates are eight digits with the year first, so comparing them as text puts them in
// calendar order.
const QString kFirstStoredBillingDate = QStringLiteral("20000101");

// A typed date normalised ("yyyy/mm/dd", empty when it is no date) and its
// stored form (YYYYMMDD or empty).
struct TypedDate {
    QString shown, stored;
};
// The stored form is the shown one without slashes: 2024/05/07 becomes 20240507. A text that is no
// date leaves both empty, so screen and buffer agree.
TypedDate typedDate(const QString& text) {
    TypedDate d;
    zd::Fnc_CreateDateTime(plat::vb::Trim(text), d.shown, zd::kDateKindDate, zd::slipToday());
    d.stored = QString(d.shown).remove(u'/');
    return d;
}

QString yyyymmdd(const Date& d) { return plat::vb::Format(d, QStringLiteral("yyyymmdd")); }

// Reads YYYYMMDD back into a date: 20240507 splits into 2024, 5 and 7. Any other length is
// refused, and d is to be used only when this returns true.
bool storedDate(const QString& stored, Date& d) {
    const QString t = Fnc_CutNullStr(stored, 1);
    return t.size() == 8 && Date::fromParts(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt(), 0, 0, 0, d);
}

// Customer number key: exact, one hit at most.
bool findCustomer(const QString& number, int32_t& recNo) {
    QList<QString> keys, names;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    // A failed search and a search without a hit give the same false, and recNo is left as it was.
    if (!zd::Fnc_SearchTokui(0, 1, 0, number, keys, names, records, count, position, 0) || count < 1)
        return false;
    recNo = records[0];
    return true;
}

// The captions of the date fields, as the clerk is told of a wrong date.
QString dateCaption(FieldRef f) {
    if (f.group == Group::HText01) return f.index == 8 ? QStringLiteral("発注日") : QStringLiteral("納品日");
    if (f.group == Group::RText01) return QStringLiteral("実納品日");
    return QStringLiteral("請求日");
}

}  // namespace

// True means the date was refused and the caller must stop before writing the screen or the
// buffer. The typed text then stays visible while the header keeps its former date.
bool SlipEntry::refuseDate(FieldRef field, const QString& text) {
    if (!zd::isRefusedDate(text, zd::slipToday())) return false;
    // The slip keeps the date it had; the clerk puts the one meant.
    BlnDateRefused = true;
    showMessage(zd::refusedDateMessage(dateCaption(field), text), zd::SlipMsgIcon::Exclamation);
    // Set before the focus moves, so that it already holds during the move. If the field cannot
    // take the focus it is dropped at once; otherwise it would wait for a return that does not
    // happen.
    FocusReturning = field;
    if (!screen.setFocus(field)) FocusReturning.reset();
    return true;
}

// ---------------------------------------------------------------- header group 2

bool SlipEntry::keepByteWidth(FieldRef field, int16_t width, bool& busy) {
    // busy keeps the change step from running again for its own write.
    if (busy || width <= 0) return true;
    // The width counts bytes, so fewer characters fit where one takes more than a byte. A text
    // that already fits is not written again.
    const QString cut = zd::cutToBytes(screen.text(field), width);
    if (cut == screen.text(field)) return true;
    busy = true;
    screen.setText(field, cut);
    busy = false;
    return true;
}

// Only trims what is on the screen; the header buffer is filled when the field is left, in
// Fnc_HeadInputCheck.
bool SlipEntry::Fnc_HeadTextChange(int16_t index) {
    return keepByteWidth({Group::HText01, index}, headerByteWidth(index), BlnHText01Busy);
}

bool SlipEntry::Fnc_HeadInputCheck(int16_t index) {
    // Enter has already taken the customer in and moved the cursor, which causes this leave step.
    // The flag lets exactly one leave pass, so the customer is not looked up a second time.
    if (BlnTokuisakiChosen) {
        BlnTokuisakiChosen = false;
        return true;
    }
    if (index < 0 || index >= kHText01Count) return true;
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    const FieldRef r{Group::HText01, index};
    const QString t = plat::vb::Trim(zd::cutToBytes(screen.text(r), headerByteWidth(index)));
    // A customer number is looked up only when it differs from the text the field had on getting
    // the focus. An unknown number changes nothing in the header and raises no message.
    if (index == 0) {
        int32_t found = 0;
        if (t.isEmpty() || t == plat::vb::Trim(HeadFocusText[0]) || !findCustomer(t, found)) return true;
        // Zeroed during the read, so a failed read leaves no customer selected instead of the
        // former one beside a new number.
        zd::TokuiRecNo = 0;
        if (!readCustomer(found)) return false;
        zd::TokuiRecNo = found;
        return Fnc_SetTokuisakiDisp(found);
    }
    // The plain text fields are stored here; what gets past this point is one of the two dates,
    // field 8 or 9.
    if (QString* field = headTextField(h, index)) {
        *field = t;
        return true;
    }
    // Checked before the text is normalised, because the next steps would replace a wrong date
    // with an empty one.
    if (refuseDate(r, t)) return true;
    const TypedDate d = typedDate(t);
    screen.setText(r, d.shown);
    if (index == 9) {
        h.DeliveryDate = d.stored;
        return true;
    }
    // Order date: the delivery date preset, then the billing date.
    const bool orderChanged = Fnc_CutNullStr(h.OrderDate, 1) != d.stored;
    // orderChanged has to be worked out before this line overwrites the former date.
    h.OrderDate = d.stored;
    Date order;
    const bool hasOrder = storedDate(h.OrderDate, order);
    const FieldRef delivery{Group::HText01, 9};
    // The preset fills only an empty delivery date and needs a valid order date. Counting in day
    // serials carries over month ends: 2024/05/30 with 3 days gives 2024/06/02. Both screen and
    // header are written, as the delivery field itself is not being left.
    if (zd::InputRegistSettings.Bytes[kDeliveryPresetByte] == 1 && hasOrder &&
        plat::vb::Trim(screen.text(delivery)).isEmpty()) {
        Date preset;
        if (Date::fromSerial(order.serial() + zd::InputRegistSettings.Bytes[kDeliveryPresetDays], preset)) {
            screen.setText(delivery, plat::vb::Format(preset, QStringLiteral("yyyy/mm/dd")));
            h.DeliveryDate = yyyymmdd(preset);
        }
    }
    // A billing date the clerk typed stays; a stored slip keeps its own
    // until its order date changes.
    if (BillingDateTyped || (zd::DenpyouRecNo != 0 && !orderChanged)) return true;
    return deriveBillingDate();
}

// Without a valid order date or a customer the billing date is emptied, so a date typed earlier
// must be protected by the caller, as Fnc_HeadInputCheck does with BillingDateTyped.
bool SlipEntry::deriveBillingDate() {
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    Date order;
    if (!storedDate(h.OrderDate, order) || h.TokuiRecNo == 0) {
        h.BillingDate.clear();
    } else {
        // The customer is read into local records by the header's own record number, so TokuiBuff
        // stays untouched. When the read fails, buffer and screen keep the former billing date.
        zd::TokuiRecord customer;
        zd::Tokui2Record details;
        if (!zd::Fnc_ReadTokuiAll(h.TokuiRecNo, customer, details)) return false;
        h.BillingDate = zd::billingDateOf(order, details);
    }
    screen.setText({Group::RText02, 28}, typedDate(h.BillingDate).shown);
    return true;
}

// Steps in only where deriveBillingDate has both its inputs and would not replace a date. Having
// nothing to do is a success; false comes only from a failed customer read.
bool SlipEntry::fillBillingDate() {
    const zd::DHeadRecord& h = zd::DHeadBuff[1];
    Date order;
    if (!Fnc_CutNullStr(h.BillingDate, 1).isEmpty() || !storedDate(h.OrderDate, order) || h.TokuiRecNo == 0)
        return true;
    return deriveBillingDate();
}

// ---------------------------------------------------------------- footer

bool SlipEntry::Fnc_FooterTextChange(int16_t index) {
    // Writes made under the busy flag are the program's own and do not count as the clerk's edit.
    if (index == 28 && !BlnRText02Busy) BillingDateEdited = true;
    return keepByteWidth({Group::RText02, index}, footerByteWidth(index), BlnRText02Busy);
}

bool SlipEntry::Fnc_FooterInputCheck(int16_t index) {
    if (index < 0 || index >= kRText02Count) return true;
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    const FieldRef r{Group::RText02, index};
    // Only trailing spaces go, unlike header group 2, where both ends are trimmed.
    const QString t = plat::vb::RTrim(zd::cutToBytes(screen.text(r), footerByteWidth(index)));
    // Raising the busy flag around the write keeps Fnc_FooterTextChange from cutting the text
    // again or marking the billing date as edited.
    auto show = [&](const QString& text) {
        BlnRText02Busy = true;
        screen.setText(r, text);
        BlnRText02Busy = false;
    };
    if (QString* column = footerColumnText(h, index)) {
        *column = t;
        show(Fnc_CutNullStr(t, 1));
        return true;
    }
    // v is used below only where numeric is true.
    Currency v;
    const bool numeric = zd::numericValue(t, v);
    switch (index) {
    case zd::kBoxTotalQuantity: {
        // The quantity total is held in tenths: 12.5 is stored as 125 and shown as 12.5. A text
        // that is no number, or a value too large for 32 bits, becomes 0 in both places.
        int32_t tenths = 0;
        if (numeric && plat::vb::CLng((v * int64_t(10)).toDouble(), tenths)) {
            h.TotalQuantity = tenths;
            show(v.toString());
        } else {
            h.TotalQuantity = 0;
            show(QStringLiteral("0"));
        }
        return true;
    }
    case zd::kBoxCorrectedTotalQuantity: {
        // Kept as the digits of the tenths, as the detail lines keep theirs; a
        // value the 7 characters cannot hold is no value.
        int32_t tenths = 0;
        // No digits means no correction, which differs from a correction to 0. A typed 12.5 is
        // kept as 125. The 7 characters include a minus sign, so 1234567 fits while -1234567 is
        // dropped.
        QString digits;
        if (numeric && zd::textToTenths(t, tenths)) digits = QString::number(tenths);
        if (digits.size() > 7) digits.clear();
        h.CorrectedTotalQuantity = digits;
        show(digits.isEmpty() ? QString() : zd::tenthsText(tenths));
        return true;
    }
    case zd::kBoxCostTotal:
    case zd::kBoxSellingTotal: {
        // The amount is stored as the raw scaled integer of Currency, not in whole units; anything
        // that is not a number counts as 0.
        const Currency value = numeric ? v : Currency();
        (index == zd::kBoxCostTotal ? h.CostTotal : h.SellingTotal) = value.raw();
        show(value.toString());
        return true;
    }
    case zd::kBoxCorrectedCostTotal:
    case zd::kBoxCorrectedSellingTotal: {
        // The value without its commas; one that 9 characters cannot hold
        // is no value rather than a cut one.
        QString text = numeric ? v.toString() : QString();
        // Sign and decimal point count towards the 9 characters: 123456789 is kept, -123456789
        // becomes empty.
        if (text.size() > 9) text.clear();
        (index == zd::kBoxCorrectedCostTotal ? h.CorrectedCostTotal : h.CorrectedSellingTotal) = text;
        show(text);
        return true;
    }
    // The clerk types 1 to 5, the buffer holds 0 to 4: a typed 3 is stored as 2. A number out of
    // range selects stored kind 1, shown as 2, whereas a text that is no number leaves the kind as
    // it was.
    case 27: {
        if (numeric) {
            int16_t kind = 0;
            const bool inRange = v >= Currency::fromInteger(1) && v <= Currency::fromInteger(5);
            h.Status[2] = inRange && plat::vb::CInt((v - Currency::fromInteger(1)).toDouble(), kind) ? uint8_t(kind) : 1;
        }
        show(QString::number(h.Status[2] + 1));
        // The slip kind decides how many lines the form holds, so the open lines must follow it at
        // once.
        return openFormLines();
    }
    case 28: {
        if (refuseDate(r, t)) return true;
        TypedDate d = typedDate(t);
        // A date before 2000/01/01 is treated as none; both forms are cleared together, so
        // 1999/12/31 leaves the field empty.
        if (!d.stored.isEmpty() && d.stored < kFirstStoredBillingDate) d = {};
        h.BillingDate = d.stored;
        show(d.shown);
        // Emptied, the billing date is derived again.
        if (BillingDateEdited) BillingDateTyped = !d.stored.isEmpty();
        // Reset so that merely passing through the field later does not turn a derived date into a
        // typed one. A refused date returns earlier and keeps the mark for the next attempt.
        BillingDateEdited = false;
        return true;
    }
    default:
        return true;
    }
}

// ---------------------------------------------------------------- customer entry

bool SlipEntry::Fnc_TokuisakiNoZeroPad() {
    // With the setting off, the number stays exactly as typed.
    if (zd::InputRegistSettings.Bytes[kCustomerZeroPadByte] != 1) return true;
    const FieldRef r{Group::HText01, 0};
    const QString t = plat::vb::Trim(screen.text(r));
    if (t.isEmpty()) {
        screen.setText(r, QString());
        return true;
    }
    // The short form of an A number: the dash goes and the rest is filled to 7 digits, so A-12
    // becomes A0000012, the full 8 bytes of the field. A small a is accepted too.
    if (t.left(2).toUpper() == QStringLiteral("A-")) {
        screen.setText(r, QStringLiteral("A") + (QStringLiteral("00000000") + t.mid(2)).right(7));
        return true;
    }
    // With 6 digits set, 123 becomes 000123. A number already that long or longer is left whole,
    // since the cut from the right is reached only by shorter ones.
    const int n = zd::InputRegistSettings.Bytes[kCustomerDigitsByte];
    if (t.size() < n) screen.setText(r, (QString(n, u'0') + t).right(n));
    return true;
}

// Enter in any field of header group 2. Only field 0 has work to do before the move; true with the
// cursor unmoved is a normal result, for example for an unknown customer number.
bool SlipEntry::Fnc_SetTokuisakiData(int16_t index, int16_t key, bool& registerNow) {
    registerNow = false;
    if (key != kKeyEnter) return true;
    bool blankFirst = false;
    if (index == 0) {
        // Padded first, because the comparison with the entry text and the search both use the
        // padded number.
        Fnc_TokuisakiNoZeroPad();
        const QString t = plat::vb::Trim(screen.text({Group::HText01, 0}));
        if (t.isEmpty()) {
            // The names and codes stay; the fields a customer fills are visited.
            zd::DHeadBuff[1].TokuiRecNo = 0;
            blankFirst = true;
        } else if (t != plat::vb::Trim(HeadFocusText[0])) {
            int32_t found = 0;
            // Not found: the cursor stays in the field so the number can be corrected.
            if (!findCustomer(t, found)) return true;
            zd::TokuiRecNo = 0;
            if (!readCustomer(found)) return false;
            zd::TokuiRecNo = found;
            Fnc_SetTokuisakiDisp(found);
            // Must be set before the setFocus below, whose leave step in Fnc_HeadInputCheck
            // consumes it.
            BlnTokuisakiChosen = true;
        } else if (zd::DHeadBuff[1].TokuiRecNo == 0) {
            // The number is unchanged but no customer belongs to it, so Enter does not leave the
            // field.
            return true;
        }
    }
    int16_t j = -1;
    Fnc_GetNextHText01(index, j, blankFirst);
    if (j >= 0) return screen.setFocus({Group::HText01, j});
    return moveAfterHeader(registerNow);
}

// The way on from the header: the first move target among the detail cells, else the footer.
bool SlipEntry::moveAfterHeader(bool& registerNow) {
    int16_t j = -1;
    Fnc_GetNextMText01(-1, j, false);
    if (j >= 0) return screen.setFocus({Group::MText01, j});
    return moveToFooter(registerNow);
}

bool SlipEntry::moveToFooter(bool& registerNow) {
    int16_t j = -1;
    Fnc_GetNextRText02(-1, j);
    if (j >= 0) return screen.setFocus({Group::RText02, j});
    // Reached only when the footer has no move target either. Registration is merely requested;
    // the caller has to act on registerNow, and without the setting the cursor stays where it is.
    registerNow = zd::InputRegistSettings.Bytes[kRegisterAfterLastByte] == 1;
    return true;
}

bool SlipEntry::moveUpFromHText01(int16_t index) {
    int16_t j = -1;
    Fnc_GetBeforeHText01(index, j);
    if (j >= 0) return screen.setFocus({Group::HText01, j});
    // 18 is one past the last RText01 field, so the backward search takes in the whole group.
    Fnc_GetBeforeRText01(18, j);
    return j >= 0 ? focusHeader1(j, false) : screen.setFocus({Group::Text1, 0});
}

// Copies the customer in TokuiBuff into header and screen, so the record recNo must have been read
// into it beforehand. Values already in these fields are overwritten.
bool SlipEntry::Fnc_SetTokuisakiDisp(int32_t recNo) {
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    // Taken before TokuiRecNo is overwritten below; afterwards the two would be equal.
    const bool otherCustomer = h.TokuiRecNo != recNo;
    const zd::TokuiRecord& c = zd::TokuiBuff.Tokui;
    auto show = [&](int16_t index, const QString& text) {
        screen.setText({Group::HText01, index}, Fnc_CutNullStr(text, 3));
    };
    show(0, c.TokuiNo);
    h.TokuiRecNo = recNo;
    h.CompanyName = c.CompanyName;
    show(1, c.CompanyName);
    h.StoreName = c.StoreName;
    show(2, c.StoreName);
    h.CompanyStoreCode = c.StoreCode;
    show(3, c.StoreCode);
    h.ClassCode = c.ClassCode;
    show(4, c.ClassCode);
    h.SlipCategory = c.SlipCategory;
    show(5, c.SlipCategory);
    h.SupplierCode = c.SupplierCode;
    show(7, c.SupplierCode);
    // The customer's usual slip kind replaces the one on the slip. It is stored from 0 and shown
    // from 1, and openFormLines has to come after it.
    h.Status[2] = zd::TokuiBuff.Tokui2.Options[0];
    screen.setText({Group::RText02, 27}, QString::number(h.Status[2] + 1));
    openFormLines();
    // The order matters: Fnc_SetRoundKind reads the CustomerPrintInfo that this call sets for the
    // new customer.
    zd::Fnc_SetCustomerPrintInfo(recNo, h);
    Fnc_SetRoundKind();
    // The customer's closing days give the billing date, as the order date
    // does; a stored slip keeps its own while the customer stays.
    if (BillingDateTyped || (zd::DenpyouRecNo != 0 && !otherCustomer)) return true;
    return deriveBillingDate();
}

bool SlipEntry::Fnc_HText01KeyDown(int16_t index, int16_t& keyCode, int16_t) {
    if (keyCode == kKeyUp) {
        // The key is consumed only after the move succeeded; on failure keyCode stays for the
        // caller.
        if (!moveUpFromHText01(index)) return false;
        keyCode = 0;
        return true;
    }
    if (keyCode == kKeyDown) {
        bool registerNow = false;
        // Down runs the whole Enter step, customer lookup included, but its registerNow is
        // discarded, so Down does not start a registration.
        const bool ok = Fnc_SetTokuisakiData(index, kKeyEnter, registerNow);
        keyCode = 0;
        return ok;
    }
    const int16_t listKey = zd::FKeySet.KeyCode[kListKeyAction];
    // The list opens only from the customer number field, and a key code of 0 means no key is
    // assigned to it.
    if (index != 0 || listKey == 0 || keyCode != listKey) return true;
    int32_t chosen = 0;
    // Closing the dialog without a choice, or having no dialog hooked up, leaves slip and key as
    // they were.
    if (!showCustomerLookup || !showCustomerLookup(chosen) || chosen <= 0) return true;
    zd::TokuiRecNo = 0;
    if (!readCustomer(chosen)) return false;
    zd::TokuiRecNo = chosen;
    Fnc_SetTokuisakiDisp(chosen);
    // With the entry text set to the chosen number, the Enter step below sees it as unchanged and
    // just moves on, unless zero padding alters it.
    HeadFocusText[0] = screen.text({Group::HText01, 0});
    bool registerNow = false;
    const bool ok = Fnc_SetTokuisakiData(0, kKeyEnter, registerNow);
    keyCode = 0;
    return ok;
}

bool SlipEntry::Fnc_SaveHText01Text(int16_t index) {
    // Cleared on entry, so a mark left from an earlier move cannot suppress the check when this
    // field is left.
    BlnTokuisakiChosen = false;
    if (index >= 0 && index < kHText01Count) HeadFocusText[size_t(index)] = screen.text({Group::HText01, index});
    return true;
}

// ---------------------------------------------------------------- header group 1

bool SlipEntry::Fnc_HeaderTextChange(int16_t index) {
    return keepByteWidth({Group::RText01, index}, header1ByteWidth(index), BlnRText01Busy);
}

bool SlipEntry::Fnc_SetHeaderData(int16_t index) {
    if (index < 0 || index >= kRText01Count) return true;
    zd::DHeadRecord& h = zd::DHeadBuff[1];
    const FieldRef r{Group::RText01, index};
    // Cut but not trimmed here; the text columns drop their trailing spaces when stored.
    const QString t = zd::cutToBytes(screen.text(r), header1ByteWidth(index));
    if (QString* column = header1ColumnText(h, index)) {
        *column = plat::vb::RTrim(t);
        return true;
    }
    if (index == 12 || index == 13) {
        // The two marks are independent: setting one does not clear the other.
        uint8_t& flag = index == 12 ? h.CorrectionWith : h.CorrectionWithout;
        Currency v;
        if (zd::numericValue(t, v) && (v == Currency() || v == Currency::fromInteger(1)))
            flag = v == Currency() ? 0 : 1;
        // Shows the stored mark again, so a text other than 0 or 1, an empty one included, falls
        // back to the former value.
        screen.setText(r, QString::number(flag));
        return true;
    }
    // Only field 14, the actual delivery date, gets this far.
    if (refuseDate(r, t)) return true;
    const TypedDate d = typedDate(t);
    screen.setText(r, d.shown);
    h.ActualDeliveryDate = d.stored;
    return true;
}

bool SlipEntry::partnerNameLeave(int16_t line) {
    if (line < 0 || line >= kPartnerNameCount) return true;
    zd::DHeadBuff[1].PartnerName[size_t(line)] =
        plat::vb::RTrim(zd::cutToBytes(screen.text({Group::Txt_Torihikisaki, line}), 20));
    return true;
}

bool SlipEntry::partnerNameKeyDown(int16_t line, int16_t& keyCode) {
    if (keyCode != kKeyUp && keyCode != kKeyDown) return true;
    const bool up = keyCode == kKeyUp;
    // The name lines sit between fields 12 and 14 in the walk: Up from the first continues as from
    // field 12, Down from the last as from field 14. Those calls consume the key themselves.
    if (up && line == 0) return Fnc_HeaderUpDownKeyMove(12, keyCode, 0);
    if (!up && line == kPartnerNameCount - 1) return Fnc_HeaderUpDownKeyMove(14, keyCode, 0);
    if (!screen.setFocus({Group::Txt_Torihikisaki, int16_t(line + (up ? -1 : 1))})) return false;
    keyCode = 0;
    return true;
}

bool SlipEntry::partnerNameEnter(int16_t line, bool& registerNow) {
    registerNow = false;
    // If the next name line cannot take the focus, Enter goes on as if from field 14 instead of
    // getting stuck.
    if (line < kPartnerNameCount - 1 && screen.setFocus({Group::Txt_Torihikisaki, int16_t(line + 1)})) return true;
    return Fnc_HeaderEnterKeyMove(14, kKeyEnter, registerNow);
}

// Walks on group by group: the rest of header group 1, then the first target of group 2, then the
// lines and the footer. The key number lets the window pass every key through; others are ignored.
bool SlipEntry::Fnc_HeaderEnterKeyMove(int16_t index, int16_t key, bool& registerNow) {
    registerNow = false;
    if (key != kKeyEnter) return true;
    int16_t j = -1;
    Fnc_GetNextRText01(index, j);
    if (j >= 0) return focusHeader1(j, true);
    Fnc_GetNextHText01(-1, j, false);
    if (j >= 0) return screen.setFocus({Group::HText01, j});
    return moveAfterHeader(registerNow);
}

bool SlipEntry::Fnc_HeaderUpDownKeyMove(int16_t index, int16_t& keyCode, int16_t) {
    if (keyCode == kKeyUp) {
        int16_t j = -1;
        Fnc_GetBeforeRText01(index, j);
        // With no header field above, Up leads to the own slip number; a failed move leaves the
        // key unconsumed.
        if (!(j >= 0 ? focusHeader1(j, false) : screen.setFocus({Group::Text1, 0}))) return false;
        keyCode = 0;
        return true;
    }
    if (keyCode == kKeyDown) {
        // As in group 2, Down moves like Enter, but a registration request is dropped.
        bool registerNow = false;
        const bool ok = Fnc_HeaderEnterKeyMove(index, kKeyEnter, registerNow);
        keyCode = 0;
        return ok;
    }
    return true;
}

// Only the first group with a move target is tried: if that field refuses the focus, the result is
// false and later groups are not visited.
bool SlipEntry::focusFirstField() {
    int16_t j = -1;
    Fnc_GetNextRText01(-1, j);
    if (j >= 0) return focusHeader1(j, true);
    Fnc_GetNextHText01(-1, j, false);
    if (j >= 0) return screen.setFocus({Group::HText01, j});
    Fnc_GetNextMText01(-1, j, false);
    if (j >= 0) return screen.setFocus({Group::MText01, j});
    Fnc_GetNextRText02(-1, j);
    return j >= 0 && screen.setFocus({Group::RText02, j});
}

bool SlipEntry::focusHeader1(int16_t j, bool forward) {
    // The supplier name lines stand in for the correction fields when those
    // cannot take the focus: the first line going forward, the third going back.
    const FieldRef field{Group::RText01, j};
    if (forward && j == 12 && !screen.canFocus(field)) return screen.setFocus({Group::Txt_Torihikisaki, 0});
    if (!forward && j == 14 && !screen.canFocus(field)) return screen.setFocus({Group::Txt_Torihikisaki, 2});
    return screen.setFocus(field);
}

}  // namespace belvick
