/*
 * Drives one modal search window. Form_Load fills the kinds and restores the last one,
 * Command1_Click passes the kind and the trimmed text to the derived class's search(), and the
 * returned lines go into the list with their record numbers as item data. Choosing a line copies
 * its number into the two zd globals before the window unloads, and showLookup reads them once
 * ShowModal returns. The key handlers move the focus between kind, text and list, and set KeyCode
 * to 0 where a key has been used up.
 */
#include "ledgerui/LedgerLookup.h"

#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QListWidgetItem>

namespace zd {

bool HelpSelected = false;
int32_t HelpSelectNo = 0;

bool Fnc_SetListTabStop(plat::ui::ListBox* list, int16_t n, const QList<int32_t>& widths) {
    // A quarter of the average character width of the 96-dpi system font (8 pixels).
    constexpr int kUnit = 2;
    // widths[0] is a placeholder and is skipped. A key column of 8 characters arrives as {0, 16}
    // and gives one stop at 32. An n larger than the list is cut off by the size test.
    QList<int> stops;
    for (int i = 1; i <= n && i < widths.size(); ++i) stops << kUnit * widths[i];
    list->setTabStops(stops);
    list->update();
    return true;
}

}  // namespace zd

namespace ledgerui {

using namespace plat::ui;

// Builds and wires the controls but asks for no kinds: kindCaptions() and lastKind() are pure
// virtual and the derived part does not exist yet while this constructor runs. Form_Load does that
// part.
LedgerLookup::LedgerLookup(const LookupLayout& l, QWidget* owner) : Form(owner) {
    setCaption(l.caption);
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    // Lets Form_KeyDown see the function keys while a control has the focus.
    setKeyPreview(true);
    if (l.fixedPitchFields) setFormFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75);
    setClientSizeTwips(l.width, l.height);

    const QFont fixed = vbFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    Combo1 = new ComboBox(this, l.kind, ComboBox::DropdownList);
    Combo1->setToolTip(QStringLiteral("検索種類を選択します。"));
    Text1 = new TextBox(this, l.text);
    Text1->setToolTip(QStringLiteral("検索する文字列を入力します。"));
    Command1 = new CommandButton(this, QStringLiteral("検索"), l.search);
    Command1->setToolTip(QStringLiteral("データを検索します。"));
    List1 = new ListBox(this, l.list);
    List1->setFont(fixed);
    List1->setToolTip(QStringLiteral("一覧表から選択します。"));
    if (l.fixedPitchFields) {
        Combo1->setFont(fixed);
        Text1->setFont(fixed);
    }
    StatusBar1 = new StatusBar(this, l.statusHeight);

    connect(Combo1, &ComboBox::Click, this, &LedgerLookup::Combo1_Click);
    connect(Combo1, &ComboBox::KeyDown, this, &LedgerLookup::Combo1_KeyDown);
    connect(Command1, &CommandButton::Click, this, &LedgerLookup::Command1_Click);
    connect(Text1, &TextBox::GotFocus, this, &LedgerLookup::Text1_GotFocus);
    connect(Text1, &TextBox::KeyDown, this, &LedgerLookup::Text1_KeyDown);
    connect(Text1, &TextBox::KeyPress, this, &LedgerLookup::Text1_KeyPress);
    connect(List1, &ListBox::DblClick, this, &LedgerLookup::List1_DblClick);
    connect(List1, &ListBox::KeyDown, this, &LedgerLookup::List1_KeyDown);
}

void LedgerLookup::Form_Load() {
    Combo1->clear();
    const QStringList kinds = kindCaptions();
    for (const QString& k : kinds) Combo1->addItem(k);
    const int16_t last = lastKind();
    // The remembered kind is program-wide and may not fit this dialog's list, so a value outside
    // it falls back to the first kind.
    Combo1->setListIndex(last >= 0 && last < kinds.size() ? last : 0);
    declareSearchText();
    // The search text is what the user types first.
    Text1->setFocus();
}

void LedgerLookup::Combo1_Click() {
    // Without a selection the remembered kind stays as it was.
    if (Combo1->listIndex() >= 0) lastKind() = int16_t(Combo1->listIndex());
    declareSearchText();
}

void LedgerLookup::declareSearchText() {
    // A key longer than its field is never found: the text holds the key's bytes.
    const int kind = Combo1->listIndex();
    if (kind >= 0 && kind < Combo1->listCount()) Text1->setTextLimit(searchLimit(kind));
}

void LedgerLookup::Combo1_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Text1->setFocus();
    }
}

void LedgerLookup::Command1_Click() {
    const int kind = Combo1->listIndex();
    // search() of the derived class therefore gets a kind that is a valid index of the list.
    if (kind < 0 || kind >= Combo1->listCount()) return;
    QList<Line> lines;
    int keyWidth = 0;
    const bool found = search(kind, plat::vb::Trim(Text1->text()), lines, keyWidth);
    // Cleared on failure too, so lines of an earlier search cannot be chosen for the new text.
    List1->clear();
    if (!found) {
        MsgBox(QStringLiteral("検索データが見つかりません。"), vbOKOnly + vbExclamation);
        Text1->setFocus();
        return;
    }
    // One tab stop at twice the key column's width.
    zd::Fnc_SetListTabStop(List1, 1, {0, 2 * keyWidth});
    for (const Line& line : lines) {
        auto* item = new QListWidgetItem(line.text);
        // The record number travels with the item, so choosing a line needs neither its text nor a
        // second search.
        item->setData(Qt::UserRole, line.recordNo);
        List1->addItem(item);
    }
    List1->setFocus();
    // With the first line selected, Return in the list takes it at once.
    if (List1->listCount() > 0) List1->setListIndex(0);
}

int32_t LedgerLookup::recordOfLine(int i) const {
    const QListWidgetItem* item = List1->item(i);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

bool LedgerLookup::Fnc_SelectListData() {
    const int row = List1->listIndex();
    if (row < 0 || row >= List1->listCount()) return false;
    // The globals are written together and after the range check; a refused call leaves them as
    // showLookup cleared them.
    zd::HelpSelectNo = recordOfLine(row);
    zd::HelpSelected = true;
    return true;
}

void LedgerLookup::Text1_GotFocus() { Text1->selectAll(); }

void LedgerLookup::Text1_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Command1_Click();
    } else if (KeyCode == vbKeyDown) {
        // An empty list does not take the focus; the key then stays with the text box.
        if (List1->listCount() > 0) {
            KeyCode = 0;
            List1->setFocus();
        }
    } else if (KeyCode == vbKeyLeft) {
        // Left leaves the field just when the caret stands before the first character with nothing
        // selected. As entering the field selects its text, a filled field needs one Left to drop
        // the selection first, while an empty one moves to the kind at once.
        if (Text1->selLength() == 0 && Text1->selStart() == 0) Combo1->setFocus();
    }
}

void LedgerLookup::Text1_KeyPress(int16_t& KeyAscii) {
    // The Return already handled in KeyDown is dropped here as a character as well.
    if (KeyAscii == vbKeyReturn) KeyAscii = 0;
}

void LedgerLookup::List1_DblClick() {
    // The result is not needed: with no line selected the window still closes, and showLookup
    // gives 0.
    Fnc_SelectListData();
    Unload();
}

void LedgerLookup::List1_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode == vbKeyUp) {
        // Up leaves the list from the first line (index 0) or when no line is selected (-1);
        // further down it moves within the list.
        if (List1->listIndex() <= 0) {
            KeyCode = 0;
            Text1->setFocus();
        }
    } else if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Fnc_SelectListData();
        Unload();
    }
}

void LedgerLookup::Form_KeyDown(int16_t& KeyCode, int16_t) {
    // Of the actions a key may stand for, this window answers two: 5 searches and 9 closes without
    // a choice.
    const int action = firstActionOfKey(KeyCode, {5, 9});
    if (action == 5) {
        KeyCode = 0;
        Command1_Click();
    } else if (action == 9) {
        KeyCode = 0;
        Unload();
    }
}

}  // namespace ledgerui
