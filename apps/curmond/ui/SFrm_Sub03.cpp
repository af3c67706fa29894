/*
 * Edits the order in which the cursor visits the slip fields, with one list per section. Row order
 * is the move order and a tick marks a field as a stop. Form_Load reads records 5 and 6, and
 * Fnc_DataSet builds the lists from both. The arrow buttons and the list keys swap neighbouring
 * rows, and Fnc_DataWrite stores all sections in one go. As in the item settings dialog, the
 * unsaved_ guard is marked clean once the lists are filled.
 */
#include "curmond/ui/SFrm_Sub03.h"

#include "curmond/core/ItemMoveOrder.h"
#include "ledgerui/LedgerCommon.h"
#include "curmond/ui/Common.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

SFrm_Sub03::SFrm_Sub03(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_Sub03");
    setCaption(QStringLiteral("項目移動順設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(10080, 6900);

    Label2 = new Label(this, QString(), {120, 120, 9840, 720});

    Picture1 = new QWidget(client());
    place(Picture1, {0, 900, 10080, 5100});
    const QString captions[4] = {QStringLiteral("頭書①(&H):"), QStringLiteral("頭書②(&I):"),
                                 QStringLiteral("明細(&P):"), QStringLiteral("頭書③(&J):")};
    const QString tips[4] = {QStringLiteral("頭書①の移動順を指定します。"), QStringLiteral("頭書②の移動順を指定します。"),
                             QStringLiteral("明細の移動順を指定します。"), QStringLiteral("頭書③の移動順を指定します。")};
    // Column k starts at 120 + 2490 * k; the last one starts at 7590 and its list ends at 9900,
    // inside the 10080 wide container. Each pass adds ▼ at index 2k and ▲ at 2k + 1, and
    // Command2_Click relies on that pairing.
    for (int k = 0; k < 4; ++k) {
        const int x = 120 + 2490 * k;
        Label1.add(new Label(Picture1, captions[k], {x, 90, 1320, 255}));
        Command2.add(new CommandButton(Picture1, QStringLiteral("▼"), {x + 1530, 30, 360, 330}));
        Command2.add(new CommandButton(Picture1, QStringLiteral("▲"), {x + 1950, 30, 360, 330}));
        Command2[2 * k]->setToolTip(QStringLiteral("移動順番を下げます。"));
        Command2[2 * k + 1]->setToolTip(QStringLiteral("移動順番を上げます。"));
        List1.add(new ListBox(Picture1, {x, 420, 2310, 4620}));
        List1[k]->setToolTip(tips[k]);
        Label1[k]->setBuddy(List1[k]);
    }

    Command1.add(new CommandButton(this, QStringLiteral("登録"), {6840, 6120, 1500, 420}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {8460, 6120, 1500, 420}));
    Command1[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    StatusBar1 = new StatusBar(this);

    Command1.on(&CommandButton::Click, this, &SFrm_Sub03::Command1_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_Sub03::Command2_Click);
    List1.on(&ListBox::KeyDown, this, &SFrm_Sub03::List1_KeyDown);
}

void SFrm_Sub03::Form_Load() {
    if (!openKanriForDialog()) return;
    // Both records are needed before Fnc_DataSet, since moveOrderOf receives the bytes of both for
    // every section.
    zd::Fnc_ReadKanri(5, buffer5_, false);
    zd::Fnc_ReadKanri(6, buffer6_, false);
    Fnc_DataSet();
    Label2->setCaption(QStringLiteral("順方向での移動順を指定します。\nチェックが付いている項目が移動対象になります。\n"
                                      "移動順の設定は上から下の順に移動します。"));
    Fnc_SetFKeyDisp();
    unsaved_->markClean();
}

void SFrm_Sub03::Form_Unload(bool& Cancel) {
    (void)Cancel;
    closeKanriForDialog();
}

void SFrm_Sub03::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

// Clears each list before filling it, so it can be run again without doubling rows. The field
// index is kept as row data because the row number changes as fields are moved.
bool SFrm_Sub03::Fnc_DataSet() {
    for (int k = 0; k < kMoveSections; ++k) {
        List1[k]->clear();
        for (const MoveEntry& e : moveOrderOf(k, buffer5_.Bytes, buffer6_.Bytes))
            addEntry(List1[k], e.label, e.index, true, e.stop);
    }
    return true;
}

// Takes a copy of the lists first, top row to bottom row, and then stores that copy. The order of
// the rows is itself part of what gets saved.
bool SFrm_Sub03::Fnc_DataWrite() {
    QList<QList<MoveEntry>> lists;
    for (int k = 0; k < kMoveSections; ++k) {
        QList<MoveEntry> entries;
        for (int i = 0; i < List1[k]->listCount(); ++i) {
            const Entry e = entryAt(List1[k], i);
            entries.append({e.data, e.text, e.ticked});
        }
        lists << entries;
    }
    zd::RetryCounter retry;
    QList<KanriBytes> written;
    // Both records go through one rewrite call. The list {5, 6} sets the order of the callback's
    // bytes: b[0] is record 5 and b[1] is record 6.
    const bool ok = rewriteKanriBytes(
        {5, 6},
        [&](QList<KanriBytes>& b) {
            // The first section that can't be stored ends the callback with false, before the
            // bytes are copied to written.
            for (int k = 0; k < kMoveSections; ++k)
                if (!storeMoveOrder(k, lists[k], b[0], b[1])) return false;
            written = b;
            return true;
        },
        retry);
    // The buffers take the new bytes only after a successful write; on failure they keep what they
    // held, and written is not read.
    if (ok) {
        buffer5_.Bytes = written[0];
        buffer6_.Bytes = written[1];
    }
    return ok;
}

bool SFrm_Sub03::Fnc_SetFKeyDisp() {
    setFrameCaptions(Command1);
    return true;
}

void SFrm_Sub03::Command1_Click(int index) {
    clickFrameCommand(this, index, true, [this] { return Fnc_DataWrite(); });
}

// Half the index gives the list and an odd index means up. Index 5 is list 2, up, so selected row
// 3 swaps with row 2. Without a selection, or at the end the row would move past, nothing happens.
void SFrm_Sub03::Command2_Click(int index) {
    ListBox* list = List1[index / 2];
    const int row = list->listIndex();
    if (row < 0) return;
    const bool up = index % 2 == 1;
    if (up && row > 0) swapEntries(list, row, row - 1);
    if (!up && row < list->listCount() - 1) swapEntries(list, row, row + 1);
}

void SFrm_Sub03::List1_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Action 6 presses ▲ and action 7 presses ▼ of the list that has the key: in list 2 they
    // become Command2 indexes 5 and 4. The other actions named here fall through to default.
    switch (ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 4, 5, 6, 7})) {
    case 6: Command2_Click(2 * index + 1); break;
    case 7: Command2_Click(2 * index); break;
    default: break;
    }
}

void SFrm_Sub03::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    pressFrameKey(KeyCode, [this](int index) { Command1_Click(index); });
}

}  // namespace curmond
