#include "curmond/ui/SFrm_Sub08.h"

#include "curmond/core/ExcelItems.h"
#include "ledgerui/LedgerCommon.h"
#include "curmond/ui/Common.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

namespace {

constexpr int32_t kPatternRecords[2] = {17, 19};

QList<int> codesOf(const ListBox* list) {
    QList<int> codes;
    for (int i = 0; i < list->listCount(); ++i) codes << entryData(list, i);
    return codes;
}

}  // namespace

SFrm_Sub08::SFrm_Sub08(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_Sub08");
    setCaption(QStringLiteral("Excel出力項目設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(8040, 6360);

    Combo1 = new ComboBox(this, {120, 120, 1800, 315});
    Combo1->setToolTip(QStringLiteral("パターンを選択します。"));

    Label1.add(new Label(this, QStringLiteral("出力可(&E):"), {120, 630, 1500, 255}));
    Command3.add(new CommandButton(this, QStringLiteral("▼"), {2220, 570, 360, 330}));
    Command3.add(new CommandButton(this, QStringLiteral("▲"), {2640, 570, 360, 330}));
    Command3[0]->setToolTip(QStringLiteral("移動順番を下げます。"));
    Command3[1]->setToolTip(QStringLiteral("移動順番を上げます。"));
    List1.add(new ListBox(this, {120, 960, 2880, 4500}));
    List1[0]->setToolTip(QStringLiteral("出力可能項目(項目順=列順)"));
    Label1[0]->setBuddy(List1[0]);

    const QString captions[4] = {QStringLiteral("出力不可(&R) ->"), QStringLiteral("<- 出力可(&A)"),
                                 QStringLiteral("<-全出力可(&P)"), QStringLiteral("全出力不可(&C) ->")};
    const QString tips[4] = {QStringLiteral("選択している出力可能項目を出力不可能項目に移動します。"),
                             QStringLiteral("選択している出力不可能項目を出力可能項目に移動します。"),
                             QStringLiteral("全項目を出力可能項目に移動します。"),
                             QStringLiteral("全項目を出力不可能項目に移動します。")};
    const int tops[4] = {1680, 2220, 3240, 3780};
    for (int i = 0; i < 4; ++i) {
        Command1.add(new CommandButton(this, captions[i], {3180, tops[i], 1560, 420}));
        Command1[i]->setToolTip(tips[i]);
    }

    Label1.add(new Label(this, QStringLiteral("出力不可(&D):"), {4920, 630, 1500, 255}));
    List1.add(new ListBox(this, {4920, 960, 3000, 4500}));
    List1[1]->setToolTip(QStringLiteral("出力不可能項目です。"));
    Label1[1]->setBuddy(List1[1]);

    Command2.add(new CommandButton(this, QStringLiteral("登録"), {4800, 5580, 1500, 420}));
    Command2.add(new CommandButton(this, QStringLiteral("戻る"), {6420, 5580, 1500, 420}));
    Command2[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command2[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    StatusBar1 = new StatusBar(this);

    connect(Combo1, &ComboBox::Click, this, &SFrm_Sub08::Combo1_Click);
    Command1.on(&CommandButton::Click, this, &SFrm_Sub08::Command1_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_Sub08::Command2_Click);
    Command3.on(&CommandButton::Click, this, &SFrm_Sub08::Command3_Click);
    List1.on(&ListBox::KeyDown, this, &SFrm_Sub08::List1_KeyDown);
}

void SFrm_Sub08::Form_Load() {
    if (!openKanriForDialog()) return;
    for (int p = 0; p < 2; ++p) zd::Fnc_ReadKanri(kPatternRecords[p], buffers_[size_t(p)], false);
    shown_ = 0;
    shownFlag_ = false;
    visited_ = {};
    Combo1->addItem(QStringLiteral("パターン1"));
    Combo1->addItem(QStringLiteral("パターン2"));
    Combo1->setListIndex(0);
    Fnc_SetFKeyDisp();
}

void SFrm_Sub08::Form_Unload(bool& Cancel) {
    (void)Cancel;
    closeKanriForDialog();
}

bool SFrm_Sub08::keepShownPattern() {
    return storeExcelPattern(codesOf(List1[0]), buffers_[size_t(shown_)].Bytes);
}

void SFrm_Sub08::Combo1_Click() {
    const int chosen = Combo1->listIndex();
    if (chosen < 0) return;
    if (shownFlag_) keepShownPattern();
    shown_ = chosen;
    visited_[size_t(chosen)] = true;
    Fnc_InputOnOffRead();
    shownFlag_ = true;
}

bool SFrm_Sub08::Fnc_InputOnOffRead() {
    const ExcelLists lists = excelListsOf(buffers_[size_t(shown_)].Bytes);
    List1[0]->clear();
    List1[1]->clear();
    for (int code : lists.output) addEntry(List1[0], excelItemLabel(code), code);
    for (int code : lists.notOutput) addEntry(List1[1], excelItemLabel(code), code);
    return true;
}

bool SFrm_Sub08::Fnc_Shellsort(int IntPara_Index) {
    if (!List1[IntPara_Index]) return false;
    sortEntries(List1[IntPara_Index]);
    return true;
}

bool SFrm_Sub08::Fnc_KanriWrite() {
    // Each record is read again under its lock and only its pattern array
    // replaced, so nothing else of it goes back from a copy read at load; a
    // pattern the user never looked at is left as the file holds it, not
    // written over with the copy of load time.
    if (!keepShownPattern()) return false;
    zd::RetryCounter retry;
    bool ok = true;
    for (int p = 0; p < 2; ++p) {
        if (!visited_[size_t(p)]) continue;
        const KanriBytes pattern = buffers_[size_t(p)].Bytes;
        const bool done = rewriteKanriBytes(
            kPatternRecords[p],
            [&](KanriBytes& b) {
                b = pattern;
                return true;
            },
            retry);
        ok = ok && done;
    }
    return ok;
}

bool SFrm_Sub08::Fnc_SetFKeyDisp() {
    setFrameCaptions(Command2);
    return true;
}

void SFrm_Sub08::Command1_Click(int index) {
    ListBox* out = List1[0];
    ListBox* rest = List1[1];
    switch (index) {
    case 0: {
        const int row = out->listIndex();
        if (row < 0) return;
        moveEntrySorted(out, row, rest);
        out->setFocus();
        out->setListIndex(rowAfterRemoval(out, row));
        break;
    }
    case 1: {
        const int row = rest->listIndex();
        if (row < 0) return;
        const Entry e = takeEntry(rest, row);
        addEntry(out, e.text, e.data);
        out->setListIndex(out->listCount() - 1);
        rest->setFocus();
        rest->setListIndex(rowAfterRemoval(rest, row));
        break;
    }
    case 2:
        for (int i = 0; i < rest->listCount(); ++i) addEntry(out, rest->list(i), entryData(rest, i));
        rest->clear();
        break;
    case 3:
        for (int i = out->listCount() - 1; i >= 0; --i) {
            const Entry e = takeEntry(out, i);
            addEntry(rest, e.text, e.data);
        }
        Fnc_Shellsort(1);
        break;
    default:
        break;
    }
}

void SFrm_Sub08::Command3_Click(int index) {
    ListBox* out = List1[0];
    const int row = out->listIndex();
    if (row < 0) return;
    if (index == 0 && row < out->listCount() - 1) swapEntries(out, row, row + 1);
    if (index == 1 && row > 0) swapEntries(out, row, row - 1);
}

void SFrm_Sub08::List1_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)index;
    (void)Shift;
    switch (ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 4, 5, 6, 7})) {
    case 6: Command3_Click(1); break;
    case 7: Command3_Click(0); break;
    default: break;
    }
}

void SFrm_Sub08::Command2_Click(int index) {
    if (index == 0 && List1[0]->listCount() == 0) {
        MsgBox(QStringLiteral("出力項目が設定されていません。"), vbExclamation);
        return;
    }
    clickFrameCommand(this, index, true, [this] { return Fnc_KanriWrite(); });
}

void SFrm_Sub08::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    pressFrameKey(KeyCode, [this](int index) { Command2_Click(index); });
}

}  // namespace curmond
