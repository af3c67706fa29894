/*
 * Edits two patterns of output item codes through two lists, keeping both patterns in memory until
 * they are registered. Form_Load reads the records, and Combo1_Click puts the lists back into the
 * array of the pattern being left before it fills them from the one chosen. The pattern on show
 * therefore lives in the left list, and its array is brought up to date only by keepShownPattern.
 * Fnc_KanriWrite calls that first and then rewrites each record under its lock. shown_, filled_
 * and visited_ tell which array the lists belong to, whether they hold anything yet and which
 * patterns may be stored.
 */
#include "ledgerui/OutputItemsDialog.h"

#include "datastore/FileSlot.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/RecordIO.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SettingsControls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <cstring>

namespace ledgerui {

using namespace plat::ui;

namespace {

constexpr int kPatternOffset = 140;  // the byte array of a management record

// Locks record n, reads it again and puts it back with only its byte array
// replaced by pattern (left as the file holds it when pattern is null), then
// unlocks. The record goes back as raw bytes: a text another program stored
// stays byte for byte, even where it is no valid code page 932.
bool rewritePattern(int slot, int32_t n, const std::array<uint8_t, 100>* pattern, zd::RetryCounter& retry) {
    if (n < 1) return false;  // below 1 would lock the whole file
    int16_t err = 0;
    // When the lock is refused nothing is held, so there is nothing to unlock. Once it is taken,
    // the unlock below runs whether or not the read and the write succeed.
    if (!zd::Fnc_FileLock(zd::FileSlot[slot], n, err)) return false;
    QByteArray bytes;
    bool ok = zd::readRecordBytes(slot, n, zd::KanriRecord::kSize, bytes, retry);
    if (ok) {
        // Replaces bytes 140 to 239 and leaves the bytes around them as just read, so the record
        // must be at least 240 bytes long.
        if (pattern) std::memcpy(bytes.data() + kPatternOffset, pattern->data(), pattern->size());
        ok = zd::writeRecordBytes(slot, n, bytes, retry);
    }
    zd::Fnc_FileUnLock(zd::FileSlot[slot], n, err);
    return ok;
}

// The codes into the array from byte 0, every other byte 0. False, storing
// nothing, for more codes than the array holds or a code outside 1 to 255.
bool storeCodes(const QList<int>& codes, std::array<uint8_t, 100>& bytes) {
    if (codes.size() > qsizetype(bytes.size())) return false;
    // All codes are checked before the array is cleared, which is what leaves it whole on failure.
    // A code 0 would be skipped when read back by codesOf, and 256 would turn into 0 when cut to
    // one byte.
    for (int c : codes)
        if (c < 1 || c > 255) return false;
    bytes.fill(0);
    for (qsizetype i = 0; i < codes.size(); ++i) bytes[size_t(i)] = uint8_t(codes[i]);
    return true;
}

void giveFont(QWidget* w, const QString& name, double size) {
    if (!name.isEmpty()) w->setFont(vbFont(name, size));
}

}  // namespace

OutputItemsDialog::OutputItemsDialog(const OutputItemsSetup& setup, QWidget* owner) : Form(owner), setup_(setup) {
    // Refers to the dialog's own copy of the setup, so the caller's need not outlive the
    // constructor.
    const OutputItemsLayout& l = setup_.layout;
    setCaption(setup_.caption);
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    if (!l.formFont.isEmpty()) setFormFont(l.formFont, l.formFontSize);

    Combo1 = new ComboBox(this, l.combo);
    Combo1->setToolTip(QStringLiteral("パターンを選択します。"));
    Command3.add(new CommandButton(this, QStringLiteral("▼"), l.order[0]));
    Command3.add(new CommandButton(this, QStringLiteral("▲"), l.order[1]));
    Command3[0]->setToolTip(QStringLiteral("移動順番を下げます。"));
    Command3[1]->setToolTip(QStringLiteral("移動順番を上げます。"));
    for (CommandButton* b : Command3) giveFont(b, l.orderFont, l.orderFontSize);

    Label1.add(new Label(this, QStringLiteral("出力可(&E):"), l.labels[0]));
    List1.add(new ListBox(this, l.lists[0]));
    List1[0]->setToolTip(QStringLiteral("出力可能項目(項目順=列順)"));
    Label1.add(new Label(this, QStringLiteral("出力不可(&D):"), l.labels[1]));
    List1.add(new ListBox(this, l.lists[1]));
    List1[1]->setToolTip(QStringLiteral("出力不可能項目です。"));
    for (int i = 0; i < 2; ++i) {
        giveFont(Label1[i], l.controlFont, l.controlFontSize);
        giveFont(List1[i], l.controlFont, l.controlFontSize);
        Label1[i]->setBuddy(List1[i]);
    }

    const QString captions[4] = {QStringLiteral("出力不可(&R) ->"), QStringLiteral("<- 出力可(&A)"),
                                 QStringLiteral("<-全出力可(&P)"), QStringLiteral("全出力不可(&C) ->")};
    const QString tips[4] = {QStringLiteral("選択している出力可能項目を出力不可能項目に移動します。"),
                             QStringLiteral("選択している出力不可能項目を出力可能項目に移動します。"),
                             QStringLiteral("全項目を出力可能項目に移動します。"),
                             QStringLiteral("全項目を出力不可能項目に移動します。")};
    for (int i = 0; i < 4; ++i) {
        Command1.add(new CommandButton(this, captions[i], l.moves[size_t(i)]));
        Command1[i]->setToolTip(tips[i]);
        giveFont(Command1[i], l.controlFont, l.controlFontSize);
    }

    Command2.add(new CommandButton(this, QStringLiteral("登録"), l.frame[0]));
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), l.frame[1]));
    Command2[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    for (CommandButton* b : Command2) giveFont(b, l.controlFont, l.controlFontSize);
    StatusBar1 = new StatusBar(this, l.statusBarHeight);
    // With a statusBarHeight the bar's size hint, converted from pixels to twips, is added below
    // the client height; with 0 the client height is taken as it stands.
    setClientSizeTwips(l.clientWidth,
                       l.clientHeight + (l.statusBarHeight ? pxToTwips(StatusBar1->sizeHint().height()) : 0));

    // Tab order: the pattern, the order buttons, the output list, the moves
    // from top to bottom, the other list, register and back.
    QList<CommandButton*> moves(Command1.begin(), Command1.end());
    // The index order of the buttons need not be their order on the screen, as each program gives
    // its own layout. Buttons at the same height keep their index order.
    std::stable_sort(moves.begin(), moves.end(),
                     [&](CommandButton* a, CommandButton* b) { return a->y() < b->y(); });
    QList<QWidget*> order = {Combo1, Command3[0], Command3[1], List1[0]};
    for (CommandButton* b : moves) order << b;
    order << List1[1] << Command2[0] << Command2[1];
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    unsaved_ = UnsavedGuard::forSettings(this);
    // Gives one text per pattern, for example "3,1" and "2". The pattern on show is read from its
    // list, because edits reach the array only when the pattern is left or registered; until the
    // lists are filled both come from the arrays. Both ways leave out the same unknown codes, so
    // merely showing a pattern does not look like an edit.
    unsaved_->setState([this] {
        QStringList patterns;
        for (int p = 0; p < 2; ++p) {
            QStringList codes;
            for (int c : p == shown_ && filled_ ? outputCodes() : codesOf(records_[size_t(p)])) codes << QString::number(c);
            patterns << codes.join(u',');
        }
        return patterns;
    });
    connect(Combo1, &ComboBox::Click, this, &OutputItemsDialog::Combo1_Click);
    Command1.on(&CommandButton::Click, this, &OutputItemsDialog::Command1_Click);
    Command2.on(&CommandButton::Click, this, &OutputItemsDialog::Command2_Click);
    Command3.on(&CommandButton::Click, this, &OutputItemsDialog::Command3_Click);
    List1.on(&ListBox::KeyDown, this, &OutputItemsDialog::List1_KeyDown);
}

void OutputItemsDialog::Form_Load() {
    if (!openFiles()) return;
    // A record that cannot be read stays empty.
    for (int p = 0; p < 2; ++p) zd::Fnc_ReadKanri(setup_.records[size_t(p)], records_[size_t(p)], setup_.perComputer);
    shown_ = 0;
    // Cleared before the combo box is filled and set, so that a Combo1_Click raised by the
    // selection does not store old list contents over the records just read.
    filled_ = false;
    visited_ = {};
    Combo1->clear();
    Combo1->addItem(QStringLiteral("パターン1"));
    Combo1->addItem(QStringLiteral("パターン2"));
    Combo1->setListIndex(0);
    Fnc_SetFKeyDisp();
    // Comes last, so that the state taken as unchanged is the one with the records read and the
    // first pattern chosen.
    unsaved_->markClean();
}

void OutputItemsDialog::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

// Keeps the stored order, which is the column order, and skips zero bytes wherever they stand.
// With lastCode 5 and the bytes 3, 0, 9, 1, 0, 0 the result is 3, 9, 1, or 3, 1 with 9 put into
// dropped when the setup drops unknown codes.
QList<int> OutputItemsDialog::codesOf(const zd::KanriRecord& record, QList<int>* dropped) const {
    QList<int> codes;
    const int n = setup_.lastCode;
    for (int b = 0; b <= n && b < int(record.Bytes.size()); ++b) {
        const int code = record.Bytes[size_t(b)];
        if (code == 0) continue;
        if (code > n && setup_.dropsUnknownCodes) {
            if (dropped) *dropped << code;
        } else {
            codes << code;
        }
    }
    return codes;
}

void OutputItemsDialog::Form_Unload(bool& Cancel) {
    (void)Cancel;
    closeFiles();
}

bool OutputItemsDialog::Fnc_SetFKeyDisp() {
    setFrameCaptions(Command2);
    return true;
}

bool OutputItemsDialog::Fnc_SetItemString(QStringList& StrPara_Buff, QList<bool>& BlnPara_ItemCheck,
                                          int16_t& IntPara_ItemCount) {
    // The empty entry at index 0 lets a code serve directly as the index into the captions and the
    // flags. The count includes it, so lastCode 30 gives 31.
    StrPara_Buff = {QString()};
    for (int code = 1; code <= setup_.lastCode; ++code) StrPara_Buff << setup_.itemCaption(code);
    BlnPara_ItemCheck = QList<bool>(StrPara_Buff.size(), false);
    IntPara_ItemCount = int16_t(StrPara_Buff.size());
    return true;
}

QList<int> OutputItemsDialog::outputCodes() const {
    QList<int> codes;
    for (int i = 0; i < List1[0]->listCount(); ++i) codes << entryData(List1[0], i);
    return codes;
}

bool OutputItemsDialog::keepShownPattern() { return storeCodes(outputCodes(), records_[size_t(shown_)].Bytes); }

void OutputItemsDialog::Combo1_Click() {
    const int chosen = Combo1->listIndex();
    if (chosen < 0) return;
    // Must run while shown_ still names the pattern being left; after the next line the lists
    // would be stored into the wrong array. On the first call the lists hold nothing, so nothing
    // is kept.
    if (filled_) keepShownPattern();
    shown_ = chosen;
    // From here on Fnc_KanriWrite stores this pattern's array instead of leaving the record's own.
    visited_[size_t(chosen)] = true;
    Fnc_InputOnOffRead();
    filled_ = true;
}

// Fills the left list from the stored codes and the right list with the codes from 1 to lastCode
// not used there. With lastCode 4 and the codes 3, 1 the left list shows 3, 1 and the right one 2,
// 4.
bool OutputItemsDialog::Fnc_InputOnOffRead() {
    const zd::KanriRecord record = records_[size_t(shown_)];
    QStringList captions;
    QList<bool> used;
    int16_t count = 0;
    Fnc_SetItemString(captions, used, count);
    List1[0]->clear();
    List1[1]->clear();
    const int n = count - 1;
    // A code past the table: kept in its column without a caption, or,
    // where the program cannot output it, said and left out.
    QList<int> unknown;
    for (int code : codesOf(record, &unknown)) {
        // Such a code has no entry in captions or used, so it must not be taken as an index. It is
        // still added with its number, which lets outputCodes write it back.
        if (code > n) {
            addEntry(List1[0], QString(), code);
            continue;
        }
        used[code] = true;
        addEntry(List1[0], captions[code], code);
    }
    for (int code = 1; code <= n; ++code)
        if (!used[code]) addEntry(List1[1], captions[code], code);
    if (!unknown.isEmpty()) {
        QStringList codes;
        for (int c : unknown) codes << QString::number(c);
        MsgBox(QStringLiteral("パターン%1の出力項目に、この出力にない項目（コード%2）があります。")
                       .arg(shown_ + 1)
                       .arg(codes.join(QStringLiteral("、"))) +
                   QStringLiteral("\r\n") + QStringLiteral("登録すると、その項目は出力項目から外れます。"),
               vbExclamation);
    }
    return true;
}

bool OutputItemsDialog::Fnc_Shellsort(int IntPara_Index) {
    if (IntPara_Index < 0 || IntPara_Index > 1) return false;
    sortEntries(List1[IntPara_Index]);
    return true;
}

void OutputItemsDialog::Command1_Click(int Index) {
    ListBox* out = List1[0];
    ListBox* rest = List1[1];
    switch (Index) {
    case 0: {
        const int row = out->listIndex();
        if (row < 0) return;
        // The entry goes back to its place in code order, whatever column it had.
        moveEntrySorted(out, row, rest);
        out->setFocus();
        out->setListIndex(rowAfterRemoval(out, row));
        break;
    }
    case 1: {
        const int row = rest->listIndex();
        if (row < 0) return;
        const Entry e = takeEntry(rest, row);
        // Added at the end, so an item newly chosen becomes the last column; it is also selected
        // there, ready to be moved with the order buttons.
        addEntry(out, e.text, e.data);
        out->setListIndex(out->listCount() - 1);
        rest->setFocus();
        rest->setListIndex(rowAfterRemoval(rest, row));
        break;
    }
    case 2:
        // The entries are copied first and the list cleared afterwards, so the row numbers hold
        // during the loop. The columns already chosen keep their places and the others follow in
        // code order.
        for (int i = 0; i < rest->listCount(); ++i) addEntry(out, rest->list(i), entryData(rest, i));
        rest->clear();
        break;
    case 3:
        // Goes from the last row up, so that taking an entry out does not shift the rows still to
        // come. The entries arrive in reverse, 3, 1, 2 as 2, 1, 3, which is why the right list is
        // sorted afterwards.
        for (int i = out->listCount() - 1; i >= 0; --i) {
            const Entry e = takeEntry(out, i);
            addEntry(rest, e.text, e.data);
        }
        Fnc_Shellsort(1);
        break;
    default: break;
    }
}

void OutputItemsDialog::Command3_Click(int Index) {
    ListBox* out = List1[0];
    const int row = out->listIndex();
    if (row < 0) return;
    // The last row cannot go further down nor the first further up; in both cases the click does
    // nothing.
    if (Index == 0 && row < out->listCount() - 1) swapEntries(out, row, row + 1);
    if (Index == 1 && row > 0) swapEntries(out, row, row - 1);
}

bool OutputItemsDialog::Fnc_KanriWrite() {
    // Each record is read again under its lock and only the array of a
    // pattern the lists showed replaced; a pattern never shown goes back as
    // the file holds it, not as the copy read at load.
    if (!keepShownPattern()) return false;
    const int slot = setup_.perComputer ? zd::kSlotKanri2 : zd::kSlotKanri;
    zd::RetryCounter retry;
    bool ok = true;
    for (int p = 0; p < 2; ++p) {
        const auto* pattern = visited_[size_t(p)] ? &records_[size_t(p)].Bytes : nullptr;
        // The call stands before "&& ok" so that the second record is still tried when the first
        // failed. False therefore means that at least one was not written, while the other may
        // have been.
        ok = rewritePattern(slot, setup_.records[size_t(p)], pattern, retry) && ok;
    }
    return ok;
}

void OutputItemsDialog::Command2_Click(int Index) {
    if (Index == 1) {
        Unload();
        return;
    }
    if (List1[0]->listCount() == 0) {
        MsgBox(QStringLiteral("出力項目が設定されていません。"), vbExclamation);
        return;
    }
    if (setup_.asksBeforeRegister) {
        // The command gets the write as a callback, and the state counts as saved only when it
        // reports success.
        if (runRegisterCommand(true, [this] { return Fnc_KanriWrite(); })) unsaved_->markClean();
        return;
    }
    if (!Fnc_KanriWrite()) {
        MsgBox(QStringLiteral("登録に失敗しました。"), vbCritical);
        return;
    }
    // Done before Unload, because closing passes through Form_QueryUnload, which asks the guard
    // about unsaved changes.
    unsaved_->markClean();
    Unload();
}

void OutputItemsDialog::List1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Index;
    (void)Shift;
    switch (firstActionOfKey(KeyCode, {0, 1, 2, 4, 5, 6, 7})) {
    // Action 6 moves the item up, which is button 1, and action 7 moves it down, which is button
    // 0. The key is cleared so that the list does not act on it as well.
    case 6: KeyCode = 0; Command3_Click(1); break;
    case 7: KeyCode = 0; Command3_Click(0); break;
    default: break;
    }
}

void OutputItemsDialog::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Register and back go through Command2_Click like the buttons, so the check for an empty list
    // and the question about unsaved changes apply to the keys too.
    switch (frameActionOf(KeyCode)) {
    case 4: KeyCode = 0; Command2_Click(0); break;
    case 9: KeyCode = 0; Command2_Click(1); break;
    default: break;  // the others left to the lists (F9, F10) or nothing
    }
}

}  // namespace ledgerui
