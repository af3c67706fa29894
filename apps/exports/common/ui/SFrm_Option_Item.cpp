#include "exports/common/ui/SFrm_Option_Item.h"

#include "datastore/FKey.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SettingsControls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace exports {

using namespace plat::ui;
using ledgerui::addEntry;
using ledgerui::entryData;

SFrm_Option_Item::SFrm_Option_Item(ItemTable table, QWidget* owner) : Form(owner), table_(table) {
    setObjectName("SFrm_Option_Item");
    setCaption(itemTableInfo(table).dialogCaption);
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75);

    const QFont gothic = vbFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    Combo1 = new ComboBox(this, {60, 120, 2355, 315});
    Combo1->setToolTip(QStringLiteral("パターンを選択します。"));
    Command3.add(new CommandButton(this, QStringLiteral("▼"), {1740, 480, 315, 285}));
    Command3.add(new CommandButton(this, QStringLiteral("▲"), {2100, 480, 315, 285}));
    Command3[0]->setToolTip(QStringLiteral("移動順番を下げます。"));
    Command3[1]->setToolTip(QStringLiteral("移動順番を上げます。"));
    for (CommandButton* b : Command3) b->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), 8.25));

    // The lists a little wider than designed: the longest captions in the
    // Gothic font here need it beside the scroll bar.
    Label1.add(new Label(this, QStringLiteral("出力可(&E):"), {60, 540, 1620, 255}));
    List1.add(new ListBox(this, {60, 780, 2490, 3765}));
    List1[0]->setToolTip(QStringLiteral("出力可能項目(項目順=列順)"));
    Label1.add(new Label(this, QStringLiteral("出力不可(&D):"), {4665, 540, 1620, 255}));
    List1.add(new ListBox(this, {4665, 780, 2490, 3765}));
    List1[1]->setToolTip(QStringLiteral("出力不可能項目です。"));
    for (int i = 0; i < 2; ++i) {
        Label1[i]->setFont(gothic);
        List1[i]->setFont(gothic);
        Label1[i]->setBuddy(List1[i]);
    }

    // Command1 by index: 0 out, 1 in, 2 all in, 3 all out; shown all in, in, out, all out.
    const QString captions[4] = {QStringLiteral("出力不可(&R) ->"), QStringLiteral("<- 出力可(&A)"),
                                 QStringLiteral("<-全出力可(&P)"), QStringLiteral("全出力不可(&C) ->")};
    const QString tips[4] = {QStringLiteral("選択している出力可能項目を出力不可能項目に移動します。"),
                             QStringLiteral("選択している出力不可能項目を出力可能項目に移動します。"),
                             QStringLiteral("全項目を出力可能項目に移動します。"),
                             QStringLiteral("全項目を出力不可能項目に移動します。")};
    const int tops[4] = {2820, 2220, 1620, 3420};
    for (int i = 0; i < 4; ++i) {
        Command1.add(new CommandButton(this, captions[i], {2610, tops[i], 1995, 495}));
        Command1[i]->setToolTip(tips[i]);
        Command1[i]->setFont(gothic);
    }

    Command2.add(new CommandButton(this, QStringLiteral("登録"), {3840, 4620, 1575, 375}));
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), {5520, 4620, 1575, 375}));
    Command2[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    for (CommandButton* b : Command2) b->setFont(gothic);
    StatusBar1 = new StatusBar(this, 375);
    setClientSizeTwips(7215, 5100 + pxToTwips(StatusBar1->sizeHint().height()));

    // Tab order as designed: the pattern, the order buttons, the two lists
    // with the moves between them, register and back.
    const QList<QWidget*> order = {Combo1,      Command3[0], Command3[1], List1[0], Command1[2], Command1[1],
                                   Command1[0], Command1[3], List1[1],    Command2[0], Command2[1]};
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(Combo1, &ComboBox::Click, this, &SFrm_Option_Item::Combo1_Click);
    Command1.on(&CommandButton::Click, this, &SFrm_Option_Item::Command1_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_Option_Item::Command2_Click);
    Command3.on(&CommandButton::Click, this, &SFrm_Option_Item::Command3_Click);
    List1.on(&ListBox::KeyDown, this, &SFrm_Option_Item::List1_KeyDown);
}

void SFrm_Option_Item::Form_Load() {
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    // A record that cannot be read stays empty.
    const ItemTableInfo& info = itemTableInfo(table_);
    for (int p = 0; p < 2; ++p) zd::Fnc_ReadKanri(info.records[p], records_[size_t(p)], true);
    shown_ = 0;
    filled_ = false;
    Combo1->clear();
    Combo1->addItem(QStringLiteral("パターン1"));
    Combo1->addItem(QStringLiteral("パターン2"));
    Combo1->setListIndex(0);
    Fnc_SetFKeyDisp();
}

bool SFrm_Option_Item::Fnc_SetFKeyDisp() {
    Command2[0]->setText(QStringLiteral("登録[") + ledgerui::actionKeyLabel(4) + "]");
    Command2[1]->setText(QStringLiteral("戻る[") + ledgerui::actionKeyLabel(9) + "]");
    return true;
}

bool SFrm_Option_Item::Fnc_SetItemString(QStringList& StrPara_Buff, QList<bool>& BlnPara_ItemCheck,
                                         int16_t& IntPara_ItemCount) {
    exports::Fnc_SetItemString(table_, StrPara_Buff, BlnPara_ItemCheck, IntPara_ItemCount);
    return true;
}

QList<int> SFrm_Option_Item::outputCodes() const {
    QList<int> codes;
    for (int i = 0; i < List1[0]->listCount(); ++i) codes << entryData(List1[0], i);
    return codes;
}

void SFrm_Option_Item::Combo1_Click() {
    const int chosen = Combo1->listIndex();
    if (chosen < 0) return;
    // The lists go back into the pattern shown until now.
    if (filled_) storePattern(outputCodes(), records_[size_t(shown_)]);
    shown_ = chosen;
    Fnc_InputOnOffRead();
    filled_ = true;
}

bool SFrm_Option_Item::Fnc_InputOnOffRead() {
    const zd::KanriRecord record = records_[size_t(shown_)];
    QStringList captions;
    QList<bool> used;
    int16_t count = 0;
    Fnc_SetItemString(captions, used, count);
    List1[0]->clear();
    List1[1]->clear();
    const int n = count - 1;
    QList<int> unknown;
    for (int b = 0; b <= n && b < int(record.Bytes.size()); ++b) {
        const int code = record.Bytes[size_t(b)];
        if (code == 0) continue;
        // A code this table has no item for cannot be shown; it leaves the
        // pattern when it is registered.
        if (code > n) {
            unknown << code;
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

bool SFrm_Option_Item::Fnc_Shellsort(int IntPara_Index) {
    if (IntPara_Index < 0 || IntPara_Index > 1) return false;
    ledgerui::sortEntries(List1[IntPara_Index]);
    return true;
}

void SFrm_Option_Item::Command1_Click(int Index) {
    ListBox* out = List1[0];
    ListBox* rest = List1[1];
    switch (Index) {
    case 0: {
        const int row = out->listIndex();
        if (row < 0) return;
        ledgerui::moveEntrySorted(out, row, rest);
        out->setFocus();
        out->setListIndex(ledgerui::rowAfterRemoval(out, row));
        break;
    }
    case 1: {
        const int row = rest->listIndex();
        if (row < 0) return;
        const ledgerui::Entry e = ledgerui::takeEntry(rest, row);
        addEntry(out, e.text, e.data);
        out->setListIndex(out->listCount() - 1);
        rest->setFocus();
        rest->setListIndex(ledgerui::rowAfterRemoval(rest, row));
        break;
    }
    case 2:
        for (int i = 0; i < rest->listCount(); ++i) addEntry(out, rest->list(i), entryData(rest, i));
        rest->clear();
        break;
    case 3:
        for (int i = out->listCount() - 1; i >= 0; --i) {
            const ledgerui::Entry e = ledgerui::takeEntry(out, i);
            addEntry(rest, e.text, e.data);
        }
        Fnc_Shellsort(1);
        break;
    default: break;
    }
}

void SFrm_Option_Item::Command3_Click(int Index) {
    ListBox* out = List1[0];
    const int row = out->listIndex();
    if (row < 0) return;
    if (Index == 0 && row < out->listCount() - 1) ledgerui::swapEntries(out, row, row + 1);
    if (Index == 1 && row > 0) ledgerui::swapEntries(out, row, row - 1);
}

bool SFrm_Option_Item::Fnc_KanriWrite() {
    const ItemTableInfo& info = itemTableInfo(table_);
    bool ok = true;
    for (int p = 0; p < 2; ++p) {
        zd::KanriRecord r = records_[size_t(p)];
        if (p == shown_ && !storePattern(outputCodes(), r)) return false;
        ok = zd::Fnc_WriteKanri(info.records[p], r, true) && ok;
    }
    return ok;
}

void SFrm_Option_Item::Command2_Click(int Index) {
    if (Index == 1) {
        Unload();
        return;
    }
    if (List1[0]->listCount() == 0) {
        MsgBox(QStringLiteral("出力項目が設定されていません。"), vbExclamation);
        return;
    }
    if (!Fnc_KanriWrite()) {
        MsgBox(QStringLiteral("登録に失敗しました。"), vbCritical);
        return;
    }
    Unload();
}

void SFrm_Option_Item::List1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Index;
    (void)Shift;
    switch (ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 4, 5, 6, 7})) {
    case 6: KeyCode = 0; Command3_Click(1); break;
    case 7: KeyCode = 0; Command3_Click(0); break;
    default: break;
    }
}

void SFrm_Option_Item::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    switch (ledgerui::frameActionOf(KeyCode)) {
    case 4: KeyCode = 0; Command2_Click(0); break;
    case 9: KeyCode = 0; Command2_Click(1); break;
    case 0: case 1: case 2: case 5: case 6: case 7: break;  // left to the lists (F9, F10) or nothing
    default: break;
    }
}

}  // namespace exports
