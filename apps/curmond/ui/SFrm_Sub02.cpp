/*
 * Sorts the slip entry items into two lists, enabled on the left and disabled on the right, where
 * a tick on the left marks an item as required. Form_Load opens the management file, reads record
 * 1 into buffer_ and fills the lists; Form_Unload closes the file. Each row carries its item
 * number as data, so an item keeps its identity however often it moves. Command1 only moves rows
 * on screen, and nothing is stored until Command2 leads to Fnc_KanriWrite. The unsaved_ guard is
 * marked clean after loading and consulted before the window closes.
 */
#include "curmond/ui/SFrm_Sub02.h"

#include "curmond/core/SlipEntryItems.h"
#include "curmond/ui/Common.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

SFrm_Sub02::SFrm_Sub02(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_Sub02");
    setCaption(QStringLiteral("伝票入力項目設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(7860, 5760);

    // Index 2 is the note about ticks, not a list heading. Label1[0] and Label1[1] belong to the
    // lists of the same index, and as their buddies they send Alt+E and Alt+D there.
    Label1.add(new Label(this, QStringLiteral("入力可(&E):"), {120, 150, 1200, 255}));
    List1.add(new ListBox(this, {120, 420, 2940, 4500}));
    Label1.add(new Label(this, QStringLiteral("入力不可(&D):"), {4800, 150, 1500, 255}));
    Label1.add(new Label(this, QStringLiteral("(チェック有りは必須入力)"), {1260, 150, 2220, 255}));
    Label1[0]->setBuddy(List1[0]);

    const QString captions[4] = {QStringLiteral("入力不可(&R) ->"), QStringLiteral("<- 入力可(&A)"),
                                 QStringLiteral("<- 全入力可(&P)"), QStringLiteral("全入力不可(&C) ->")};
    const QString tips[4] = {QStringLiteral("選択している入力可能項目を入力不可能項目に移動します。"),
                             QStringLiteral("選択している入力不可能項目を入力可能項目に移動します。"),
                             QStringLiteral("全項目を入力可能項目に移動します。"),
                             QStringLiteral("全項目を入力不可能項目に移動します。")};
    const int tops[4] = {1140, 1680, 2700, 3240};
    for (int i = 0; i < 4; ++i) {
        Command1.add(new CommandButton(this, captions[i], {3150, tops[i], 1590, 420}));
        Command1[i]->setToolTip(tips[i]);
    }
    // The right list is created after the four move buttons, so Qt's default tab order runs left
    // list, buttons, right list. Its buddy can be set only now that it exists.
    List1.add(new ListBox(this, {4800, 420, 2940, 4500}));
    Label1[1]->setBuddy(List1[1]);
    List1[0]->setToolTip(QStringLiteral("入力可能項目(チェック有りは必須入力です。)"));
    List1[1]->setToolTip(QStringLiteral("入力不可能項目です。"));

    Command2.add(new CommandButton(this, QStringLiteral("登録"), {4620, 5040, 1500, 420}));
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), {6240, 5040, 1500, 420}));
    Command2[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    StatusBar1 = new StatusBar(this);

    Command1.on(&CommandButton::Click, this, &SFrm_Sub02::Command1_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_Sub02::Command2_Click);
}

void SFrm_Sub02::Form_Load() {
    // If the file can't be opened, loading stops here: the lists stay empty and the button
    // captions get no key names.
    if (!openKanriForDialog()) return;
    zd::Fnc_ReadKanri(1, buffer_, false);
    Fnc_InputOnOffRead();
    Fnc_SetFKeyDisp();
    // Must follow the filling of the lists, because the state at this moment is what later changes
    // are measured against.
    unsaved_->markClean();
}

void SFrm_Sub02::Form_Unload(bool& Cancel) {
    (void)Cancel;
    closeKanriForDialog();
}

void SFrm_Sub02::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

// Each item goes to the list its place names, with its number as row data: an item with list 0 and
// required set appears ticked on the left. The lists are not cleared first, so a second call would
// show every item twice.
bool SFrm_Sub02::Fnc_InputOnOffRead() {
    const QStringList& labels = slipEntryItemLabels();
    const QList<SlipEntryPlace> places = slipEntryPlaces(buffer_.Bytes);
    for (int item = 0; item < kSlipEntryItems; ++item) {
        const SlipEntryPlace& p = places[item];
        addEntry(List1[p.list], labels[item], item, p.list == 0, p.required);
    }
    return true;
}

bool SFrm_Sub02::Fnc_Shellsort(int IntPara_Index) {
    if (!List1[IntPara_Index]) return false;
    sortEntries(List1[IntPara_Index]);
    return true;
}

// Collects item numbers from both lists and takes ticks from the left one only; a disabled item is
// always passed as not required. The states are put into the bytes that rewriteKanriBytes hands to
// the callback, not edited into buffer_ beforehand.
bool SFrm_Sub02::Fnc_KanriWrite() {
    QList<SlipEntryRow> enabled, disabled;
    for (int i = 0; i < List1[0]->listCount(); ++i) enabled.append({entryData(List1[0], i), entryTicked(List1[0], i)});
    for (int i = 0; i < List1[1]->listCount(); ++i) disabled.append({entryData(List1[1], i), false});
    zd::RetryCounter retry;
    return rewriteKanriBytes(
        1, [&](KanriBytes& b) { return storeSlipEntryStates(enabled, disabled, b); }, retry, buffer_.Bytes);
}

bool SFrm_Sub02::Fnc_SetFKeyDisp() {
    setFrameCaptions(Command2);
    return true;
}

void SFrm_Sub02::Command1_Click(int index) {
    ListBox* enabled = List1[0];
    ListBox* disabled = List1[1];
    switch (index) {
    case 0: {
        const int row = enabled->listIndex();
        if (row < 0) return;
        // A required item can't be disabled directly. The user has to clear its tick first, and
        // case 3 leaves such items where they are.
        if (entryTicked(enabled, row)) {
            MsgBox(QStringLiteral("必須入力に指定されています。"), vbExclamation);
            enabled->setFocus();
            return;
        }
        moveEntrySorted(enabled, row, disabled);
        enabled->setFocus();
        // Dropping the selection means another press does nothing until a row is picked. Case 1
        // instead selects a row again after the move.
        enabled->setListIndex(-1);
        break;
    }
    case 1: {
        const int row = disabled->listIndex();
        if (row < 0) return;
        moveEntrySorted(disabled, row, enabled, true);
        disabled->setFocus();
        disabled->setListIndex(rowAfterRemoval(disabled, row));
        break;
    }
    case 2:
        // Runs from the bottom because taking a row shifts the ones below it up. Going upwards
        // from 0, removing row 0 would turn row 1 into row 0, and the next step would skip it.
        for (int i = disabled->listCount() - 1; i >= 0; --i) {
            const Entry e = takeEntry(disabled, i);
            addEntry(enabled, e.text, e.data, true, false);
        }
        // The rows were appended last to first, so the list has to be sorted again. They also
        // arrive unticked, that is enabled but not required.
        Fnc_Shellsort(0);
        break;
    case 3:
        for (int i = enabled->listCount() - 1; i >= 0; --i) {
            if (entryTicked(enabled, i)) continue;
            const Entry e = takeEntry(enabled, i);
            addEntry(disabled, e.text, e.data);
        }
        Fnc_Shellsort(1);
        break;
    default:
        break;
    }
}

void SFrm_Sub02::Command2_Click(int index) {
    clickFrameCommand(this, index, true, [this] { return Fnc_KanriWrite(); });
}

void SFrm_Sub02::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Keys are turned into a button index and sent through Command2_Click, so keyboard and mouse
    // share one path to registering and closing.
    pressFrameKey(KeyCode, [this](int index) { Command2_Click(index); });
}

}  // namespace curmond
