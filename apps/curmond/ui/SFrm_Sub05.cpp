/*
 * Edits one byte value per input item on three tabs, where a tab stands for one management record.
 * Form_Load reads the records into buffers_, and Fnc_DataSet turns the bytes into list rows that
 * carry their value as entry data. Choosing an item shows its value in the shared value list, and
 * a double click, Space or Enter there puts the chosen value into the item's row. The rows are the
 * working copy: the records stay untouched until the register command runs writeRecords, which
 * gathers the values back from them.
 */
#include "curmond/ui/SFrm_Sub05.h"

#include "curmond/ui/Common.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

namespace {

constexpr int kKeySpace = 32;
constexpr int kKeyEnter = 13;

}  // namespace

// Keeps a reference to setting, not a copy, so the object passed in has to outlive the dialog.
// Form_Load, Fnc_DataSet and writeRecords still read it after construction.
InputSettingsForm::InputSettingsForm(QWidget* owner, const InputSetting& setting)
    : Form(owner), setting_(setting) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setCaption(setting.caption);
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    setClientSizeTwips(8040, 5940);

    TabStrip1 = new TabStrip(this, {QStringLiteral("商品登録"), QStringLiteral("得意先登録"), QStringLiteral("伝票入力")},
                             {120, 120, 4440, 5460});
    TabStrip1->setToolTip(QStringLiteral("登録プログラムを選択します。"));
    const QRect panel = TabStrip1->panelRect();
    // The three panels lie on the same rectangle; Fnc_SetTab decides which one is seen. The arrays
    // are filled in tab order, so one index serves the frame, its list, its record and its buffer.
    for (int t = 0; t < kInputTabs; ++t) {
        Frame1[size_t(t)] = new QWidget(client());
        Frame1[size_t(t)]->setGeometry(panel);
        const int w = pxToTwips(panel.width());
        const int h = pxToTwips(panel.height());
        Label2.add(new Label(Frame1[size_t(t)], QStringLiteral("項目リスト(&L):"), {90, 90, 2400, 255}));
        List1.add(new ListBox(Frame1[size_t(t)], {90, 360, w - 180, h - 450}));
        Label2[t]->setBuddy(List1[t]);
    }
    List1[0]->setToolTip(setting.itemTip);

    Label1 = new Label(this, setting.valueLabel, {4740, 390, 3000, 255});
    const int rows = int(setting.entries.size());
    // The height follows the number of values: 4 entries give 120 + 255 * 4 = 1140 twips.
    List2.add(new ListBox(this, {4740, 660, 3180, 120 + 255 * rows}));
    List2[0]->setToolTip(setting.valueTip);
    Label1->setBuddy(List2[0]);

    Command1.add(new CommandButton(this, QStringLiteral("登録"), {4740, 5160, 1500, 420}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {6420, 5160, 1500, 420}));
    Command1[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    StatusBar1 = new StatusBar(this);

    connect(TabStrip1, &TabStrip::Click, this, &InputSettingsForm::TabStrip1_Click);
    List1.on(&ListBox::Click, this, &InputSettingsForm::List1_Click);
    connect(List2[0], &ListBox::DblClick, this, &InputSettingsForm::List2_DblClick);
    connect(List2[0], &ListBox::KeyPress, this, &InputSettingsForm::List2_KeyPress);
    Command1.on(&CommandButton::Click, this, &InputSettingsForm::Command1_Click);
}

void InputSettingsForm::Form_Load() {
    if (!openKanriForDialog()) return;
    for (int t = 0; t < kInputTabs; ++t)
        zd::Fnc_ReadKanri(setting_.records[size_t(t)], buffers_[size_t(t)], false);
    Fnc_DataSet();
    List1[1]->setToolTip(List1[0]->toolTip());
    List1[2]->setToolTip(List1[0]->toolTip());
    // Has to come after Fnc_DataSet: it ends in List1_Click, which needs both the selected row and
    // the filled value list to show the first item's value.
    Fnc_SetTab();
    Fnc_SetFKeyDisp();
    // Comes last, so that filling the lists does not count as an unsaved change.
    unsaved_->markClean();
}

void InputSettingsForm::Form_Unload(bool& Cancel) {
    (void)Cancel;
    closeKanriForDialog();
}

void InputSettingsForm::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

bool InputSettingsForm::Fnc_DataSet() {
    for (int t = 0; t < kInputTabs; ++t) {
        ListBox* list = List1[t];
        list->clear();
        // Wide enough for the longest item name before the value column.
        list->setTabStops({80});
        for (const InputItem& item : inputItemsOf(t)) {
            const int value = buffers_[size_t(t)].Bytes[size_t(item.byte)];
            // The value travels as entry data beside the text, so saving never has to parse the
            // row's wording.
            addEntry(list, inputRowText(item.name, value), value);
        }
        list->setListIndex(0);
    }
    List2[0]->clear();
    // An entry's position is the value it stands for: byte 2 selects the third entry. Reordering
    // the entries would change the meaning of stored records.
    for (const QString& entry : setting_.entries) List2[0]->addItem(entry);
    return true;
}

bool InputSettingsForm::Fnc_SetTab() {
    const int chosen = TabStrip1->selectedIndex();
    for (int t = 0; t < kInputTabs; ++t) Frame1[size_t(t)]->setVisible(t == chosen);
    if (chosen >= 0 && chosen < kInputTabs) List1_Click(chosen);
    return true;
}

void InputSettingsForm::TabStrip1_Click() { Fnc_SetTab(); }

void InputSettingsForm::List1_Click(int index) {
    const ListBox* list = List1[index];
    const int row = list->listIndex();
    if (row < 0) return;
    const int value = entryData(list, row);
    // A value no entry stands for leaves the choice as it was.
    if (value < List2[0]->listCount()) List2[0]->setListIndex(value);
}

// Changes the row on the visible tab alone. It does nothing unless both an item and a value are
// selected, as a list index below 0 means no selection.
void InputSettingsForm::List2_DblClick() {
    ListBox* items = List1[TabStrip1->selectedIndex()];
    if (!items) return;
    const int row = items->listIndex();
    const int value = List2[0]->listIndex();
    if (row < 0 || value < 0) return;
    putEntry(items, row, {inputRowTextWith(items->list(row), value), value, false});
}

void InputSettingsForm::List2_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii == kKeySpace || KeyAscii == kKeyEnter) List2_DblClick();
}

// Walks the tabs in order and stops at the first failure. If the second record fails, the first is
// already rewritten and the third is not attempted. One retry counter is shared by all three
// rewrites.
bool InputSettingsForm::writeRecords() {
    zd::RetryCounter retry;
    for (int t = 0; t < kInputTabs; ++t) {
        QList<uint8_t> values;
        // Values are collected by row position, so the rows must keep the order in which
        // inputItemsOf gave them to Fnc_DataSet.
        for (int row = 0; row < List1[t]->listCount(); ++row) values << uint8_t(entryData(List1[t], row));
        const bool ok = rewriteKanriBytes(
            setting_.records[size_t(t)], [&](KanriBytes& b) { return storeInputValues(t, values, b); }, retry,
            buffers_[size_t(t)].Bytes);
        // The records of the tabs before stay written.
        if (!ok) return false;
    }
    return true;
}

bool InputSettingsForm::Fnc_SetFKeyDisp() {
    setFrameCaptions(Command1);
    return true;
}

void InputSettingsForm::Command1_Click(int index) {
    // The step passed in reports success as a bool, so a failed rewrite reaches clickFrameCommand
    // as false.
    clickFrameCommand(this, index, false, [this] { return writeRecords(); });
}

void InputSettingsForm::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    pressFrameKey(KeyCode, [this](int index) { Command1_Click(index); });
}

SFrm_Sub05::SFrm_Sub05(QWidget* owner) : InputSettingsForm(owner, imeModeSetting()) {
    setObjectName("SFrm_Sub05");
}

}  // namespace curmond
