/*
 * Edits a working copy of the layout state and writes it back only on OK. Form_Load copies state_
 * into WorkHeader, WorkLayOut and WorkJyoukenList, and Fnc_CtrlDataSet builds the lists from them:
 * list 3 shows layout 0, lists 0 to 2 the header, detail and footer items of layout 1. A row
 * carries its item and field number in a hidden key, while its position and tick stay in the list
 * until Cmd_Ret_Click turns them into OrderNo and Use. settingChecks_ is set while code changes
 * rows, so that the tick handler answers only the user.
 */
#include "ostrane/ui/SFrm_DataLayOut.h"

#include "datastore/CutNullStr.h"
#include "datastore/Group.h"
#include "datastore/SystemPath.h"
#include "ledgerui/SFrm_SetCalc.h"
#include "ostrane/core/ItemCatalogue.h"
#include "ostrane/core/SampleOut.h"
#include "ostrane/ui/DialogHelpers.h"
#include "ostrane/ui/SFrm_DataLayOutSub.h"
#include "platform/fs.h"
#include "platform/ui/desktop.h"
#include "print/ui/SFrm_PrImage.h"

#include <QHeaderView>
#include <QTreeWidgetItem>

namespace ostrane {

using namespace plat::ui;

namespace {

const QString kMark = QStringLiteral("○");
const QString kCross = QStringLiteral("×");
// The row key is stored under a role above Qt::UserRole, so the list never displays it.
constexpr int kKeyRole = Qt::UserRole + 1;
// The item that has to stay ticked while the data check goes by slip number.
constexpr int16_t kSlipNoItem = 23;

const QStringList kCsvHeaders{QStringLiteral("\u3000項目名"), QStringLiteral("固定値"), QStringLiteral("自動計算"),
                              QStringLiteral("条件有無")};
// Widths are in twips and pair with the headers by position; a new column needs an entry in both
// lists and a cell at the same place in cellsOf.
const QList<int> kCsvWidths{2300, 3350, 1100, 2000};
const QStringList kFixedHeaders{QStringLiteral("\u3000項目名"),
                                QStringLiteral("固定値"),
                                QStringLiteral("自動計算"),
                                QStringLiteral("開始位置"),
                                QStringLiteral("桁数"),
                                QStringLiteral("小数桁数"),
                                QStringLiteral("ゼロ・サプレス"),
                                QStringLiteral("全てゼロの場合は出力しない"),
                                QStringLiteral("追加データ有り"),
                                QStringLiteral("追加スペース数"),
                                QStringLiteral("開始位置2"),
                                QStringLiteral("桁数2"),
                                QStringLiteral("条件有無")};
// The first three columns and the last are those of the CSV set. The nine between them, columns 3
// to 11, exist only for fixed-length files.
const QList<int> kFixedWidths{2300, 3350, 1100, 1100, 600, 1100, 1700, 3000, 2000, 2000, 1300, 800, 2000};

// The list that shows an item of layout 1 by its item number.
int listOfLayout1Item(int itemNo) { return itemNo <= 30 ? 0 : itemNo <= 50 ? 1 : 2; }

QString positive(int32_t v) { return v >= 1 ? QString::number(v) : QString(); }

}  // namespace

SFrm_DataLayOut::SFrm_DataLayOut(LayOutState& state, const ReadSlipHooks& hooks, QWidget* owner)
    : Form(owner), state_(state), hooks_(hooks) {
    setObjectName("SFrm_DataLayOut");
    setCaption(QStringLiteral("読込データ構造設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(15360, 8880);

    // Left: the settings.
    Frm_File = new Frame(this, QStringLiteral("ファイル形式"), {120, 60, 5400, 3720});
    Opt_File.add(new OptionButton(Frm_File, kFileKindNames[0], {120, 270, 3600, 270}));
    Opt_File.add(new OptionButton(Frm_File, kFileKindNames[1], {120, 570, 3600, 270}));
    Lbl_Skip = new Label(Frm_File, QStringLiteral("先頭読み飛ばし行数(&S):"), {360, 930, 3000, 255});
    // Nine digits of lines or records, shown whole.
    Txt_SkipCount = new TextBox(Frm_File, {3480, 900, 1140, 330});
    Lbl_Record = new Label(Frm_File, QStringLiteral("先頭読み飛ばしレコード数(&R):"), {360, 1320, 3000, 255});
    Txt_Record = new TextBox(Frm_File, {3480, 1290, 1140, 330});
    for (TextBox* t : {Txt_SkipCount, Txt_Record}) {
        t->setText(QStringLiteral("0"));
        t->setAlignment(vbRightJustify);
        t->setMaxLength(9);
    }
    Txt_SkipCount->setNumberRange({QStringLiteral("先頭読み飛ばし行数"), 0, 999999999, 0});
    Txt_Record->setNumberRange({QStringLiteral("先頭読み飛ばしレコード数"), 0, 999999999, 0});
    Lbl_Skip->setBuddy(Txt_SkipCount);
    Lbl_Record->setBuddy(Txt_Record);
    Frm_Record = new Frame(Frm_File, QStringLiteral("1レコードサイズ"), {360, 1680, 4920, 690});
    Cmb_RecodeSize = new ComboBox(Frm_Record, {120, 270, 4680, 330});
    Lbl_CrLf = new Label(Frm_File, QStringLiteral("改行コード(&C)："), {360, 2490, 1800, 255});
    Cmb_CrLf = new ComboBox(Frm_File, {2160, 2460, 3120, 330});
    Lbl_CrLf->setBuddy(Cmb_CrLf);
    Chk_Csv_DetaCheck = new CheckBox(Frm_File, QStringLiteral("データ確認を伝票番号で行う。(&D)"), {120, 2910, 5160, 300});
    Chk_Csv_NoCheckDummyOn = new CheckBox(Frm_File, QStringLiteral("チェックが付いていない列も考慮する"), {120, 3270, 5160, 300});

    Frm_Data = new Frame(this, QStringLiteral("データ形式"), {120, 3840, 5400, 960});
    Opt1.add(new OptionButton(Frm_Data, kLayOutNoNames[0], {120, 270, 3360, 270}));
    Opt1.add(new OptionButton(Frm_Data, kLayOutNoNames[1], {120, 570, 3360, 270}));
    Cmd_Std = new CommandButton(Frm_Data, QStringLiteral("標準に戻す"), {3600, 330, 1680, 390});

    Frm_Torihikisaki = new Frame(this, QStringLiteral("取引先名の優先順位"), {120, 4860, 5400, 690});
    Cmb_Torihikisaki = new ComboBox(Frm_Torihikisaki, {120, 270, 5160, 330});
    Lbl_PrintPaper = new Label(this, QStringLiteral("印刷用紙："), {240, 5700, 1080, 255});
    Cmb_PrintPaper = new ComboBox(this, {1320, 5670, 3000, 330});
    Lbl_PrintPaper->setBuddy(Cmb_PrintPaper);

    Frm_MeisaiYohaku = new Frame(this, QStringLiteral("明細空欄行の設定"), {120, 6120, 5400, 1380});
    Chk_MeisaiYohaku = new CheckBox(Frm_MeisaiYohaku, QStringLiteral("明細行の先頭空白行に文字を設定する"), {120, 270, 5160, 300});
    Lbl_MeisaiYohaku.add(new Label(Frm_MeisaiYohaku, QStringLiteral("上段："), {360, 660, 720, 255}));
    Txt_MeisaiYohaku.add(new TextBox(Frm_MeisaiYohaku, {1080, 630, 4200, 330}));
    Lbl_MeisaiYohaku.add(new Label(Frm_MeisaiYohaku, QStringLiteral("下段："), {360, 1020, 720, 255}));
    Txt_MeisaiYohaku.add(new TextBox(Frm_MeisaiYohaku, {1080, 990, 4200, 330}));
    for (int i = 0; i < 2; ++i) {
        Txt_MeisaiYohaku[i]->setMaxLength(25);
        Txt_MeisaiYohaku[i]->setTextLimit(
            {TextLimit::Text, i == 0 ? QStringLiteral("明細空欄行の上段") : QStringLiteral("明細空欄行の下段"), 25, {}});
        Lbl_MeisaiYohaku[i]->setBuddy(Txt_MeisaiYohaku[i]);
    }
    Lbl_Group = new Label(this, QStringLiteral("グループ："), {240, 7620, 5280, 255});

    // Right: the item lists.
    const Twips area{5640, 60, 9600, 7440};
    // Both frames cover the same area, and Opt1_Click shows one of them: the tabbed lists of
    // layout 1 or the single list of layout 0.
    Frm0.add(new Frame(this, QString(), area));
    Frm0.add(new Frame(this, QString(), area));
    TabS1 = new TabStrip(Frm0[0], {QStringLiteral("ヘッダー部"), QStringLiteral("明細部"), QStringLiteral("フッター部")},
                         {60, 120, 9480, 7260});
    const QRect panel = TabS1->panelRect();
    const int panelW = pxToTwips(panel.width()), panelH = pxToTwips(panel.height());
    const QString frameNames[4] = {QStringLiteral("ヘッダー部"), QStringLiteral("明細部"), QStringLiteral("フッター部"),
                                   QStringLiteral("全体")};
    for (int i = 0; i < 4; ++i) {
        Frame* f = i < 3 ? new Frame(Frm0[0], frameNames[i], {pxToTwips(panel.x()) + 60, pxToTwips(panel.y()) + 60,
                                                               panelW - 120, panelH - 120})
                         : new Frame(Frm0[1], frameNames[i], {120, 120, 9360, 7200});
        Frm1.add(f);
        const int w = pxToTwips(f->width()), h = pxToTwips(f->height());
        // The footer page's list starts lower to leave room for Chk_Footer, which spans 270 to 570
        // in the same frame.
        const int top = i == 2 ? 600 : 300;
        ListView* list = LstV1.add(new ListView(f, {120, top, w - 240, h - top - 600}, kCsvHeaders, kCsvWidths));
        list->setRootIsDecorated(false);
        Cmd_Up.add(new CommandButton(f, QStringLiteral("▲"), {120, h - 510, 600, 390}));
        Cmd_Down.add(new CommandButton(f, QStringLiteral("▼"), {780, h - 510, 600, 390}));
        Cmd_Edit.add(new CommandButton(f, QStringLiteral("設定"), {1440, h - 510, 1080, 390}));
    }
    Chk_Footer = new CheckBox(Frm1[2], QStringLiteral("フッター部データ有り"), {120, 270, 3600, 300});

    Cmd_Group = new CommandButton(this, QStringLiteral("データ取込設定"), {5640, 7620, 1920, 390});
    Cmd_Image = new CommandButton(this, QStringLiteral("イメージ"), {7620, 7620, 1320, 390});
    Cmd_Option.add(new CommandButton(this, QStringLiteral("取り消し線設定"), {9000, 7620, 1920, 390}));
    Cmd_SampleOut = new CommandButton(this, QStringLiteral("サンプルCSV出力"), {10980, 7620, 2100, 390});
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {12480, 8340, 1320, 390}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {13920, 8340, 1320, 390}));
    setCancelButton(Cmd_Ret[1]);

    Opt_File.on(&OptionButton::Click, this, &SFrm_DataLayOut::Opt_File_Click);
    Opt1.on(&OptionButton::Click, this, &SFrm_DataLayOut::Opt1_Click);
    connect(Chk_Csv_DetaCheck, &CheckBox::Click, this, &SFrm_DataLayOut::Chk_Csv_DetaCheck_Click);
    connect(Chk_Footer, &CheckBox::Click, this, &SFrm_DataLayOut::Chk_Footer_Click);
    connect(Chk_MeisaiYohaku, &CheckBox::Click, this, &SFrm_DataLayOut::Chk_MeisaiYohaku_Click);
    connect(Cmd_Std, &CommandButton::Click, this, &SFrm_DataLayOut::Cmd_Std_Click);
    connect(TabS1, &TabStrip::Click, this, &SFrm_DataLayOut::TabS1_Click);
    for (int i = 0; i < 4; ++i) {
        // itemChanged also fires for text and key changes and for ticks set by code. The column
        // test and settingChecks_ let only the user's own ticks through, and keep LstV1_ItemCheck
        // from calling itself when it corrects one.
        connect(LstV1[i], &QTreeWidget::itemChanged, this, [this, i](QTreeWidgetItem* item, int column) {
            if (column == 0 && !settingChecks_) LstV1_ItemCheck(i, LstV1[i]->indexOfTopLevelItem(item));
        });
    }
    LstV1.on(&ListView::KeyPress, this, &SFrm_DataLayOut::LstV1_KeyPress);
    LstV1.on(&ListView::DblClick, this, &SFrm_DataLayOut::LstV1_DblClick);
    Cmd_Up.on(&CommandButton::Click, this, &SFrm_DataLayOut::Cmd_Up_Click);
    Cmd_Down.on(&CommandButton::Click, this, &SFrm_DataLayOut::Cmd_Down_Click);
    Cmd_Edit.on(&CommandButton::Click, this, &SFrm_DataLayOut::Cmd_Edit_Click);
    connect(Cmd_Group, &CommandButton::Click, this, &SFrm_DataLayOut::Cmd_Group_Click);
    connect(Cmd_Image, &CommandButton::Click, this, &SFrm_DataLayOut::Cmd_Image_Click);
    Cmd_Option.on(&CommandButton::Click, this, &SFrm_DataLayOut::Cmd_Option_Click);
    connect(Cmd_SampleOut, &CommandButton::Click, this, &SFrm_DataLayOut::Cmd_SampleOut_Click);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_DataLayOut::Cmd_Ret_Click);
}

bool SFrm_DataLayOut::exec() {
    ShowModal();
    return ok_;
}

// ---- keys and rows

bool SFrm_DataLayOut::Fnc_GetKeyNo(const QString& key, int16_t& itemNo, int16_t& fieldNo) {
    // Takes apart keys such as "a12-5": the first character is dropped and the rest split into
    // item 12 and field 5. The appended dashes guarantee two parts even for an empty key. A part
    // that is no number gives -1, and since the result is true in any case, callers have to test
    // the numbers.
    const QStringList parts = (key.mid(1) + QStringLiteral("--")).split(u'-');
    auto num = [](const QString& t) -> int16_t {
        int16_t v = 0;
        if (!plat::vb::IsNumeric(t) || !plat::vb::CInt(t, v)) return -1;
        return v;
    };
    itemNo = num(parts.value(0));
    fieldNo = num(parts.value(1));
    return true;
}

bool SFrm_DataLayOut::Fnc_IsJyoukenOk(int32_t layoutNo, int16_t fieldNo) const {
    // There are condition lists for layouts 0 and 1 only; another number must not reach the array
    // index below.
    if (layoutNo != 0 && layoutNo != 1) return false;
    for (const LayOutJyouken& c : WorkJyoukenList[size_t(layoutNo)].conditions())
        if (c.FieldNo == fieldNo) return true;
    return false;
}

bool SFrm_DataLayOut::Fnc_IsJyoukenValueSet(int16_t itemNo, int16_t layoutNo) {
    // The last range shifts by two between the layouts: 56 to 76 in layout 0, 58 to 78 in layout
    // 1. Item 57 thus qualifies in layout 0 but not in layout 1. The other ranges are shared.
    const int last = layoutNo == 1 ? 78 : 76;
    const int first = layoutNo == 1 ? 58 : 56;
    return (itemNo >= 1 && itemNo <= 12) || (itemNo >= 15 && itemNo <= 24) || itemNo == 30 ||
           (itemNo >= first && itemNo <= last);
}

QString SFrm_DataLayOut::keyOf(int list, int row) const {
    // topLevelItem gives null for a row outside the list, so a bad row yields an empty key instead
    // of a crash.
    const QTreeWidgetItem* item = LstV1[list] ? LstV1[list]->topLevelItem(row) : nullptr;
    return item ? item->data(0, kKeyRole).toString() : QString();
}

bool SFrm_DataLayOut::isChecked(int list, int row) const {
    const QTreeWidgetItem* item = LstV1[list] ? LstV1[list]->topLevelItem(row) : nullptr;
    return item && item->checkState(0) == Qt::Checked;
}

void SFrm_DataLayOut::setChecked(int list, int row, bool on) {
    // Changing the tick raises itemChanged, so callers set settingChecks_ first.
    if (QTreeWidgetItem* item = LstV1[list] ? LstV1[list]->topLevelItem(row) : nullptr)
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

int SFrm_DataLayOut::rowOfItem(int list, int16_t itemNo) const {
    // Rows move when the user reorders them, so an item is found by the number in its key and not
    // by a fixed row.
    for (int r = 0; r < LstV1[list]->topLevelItemCount(); ++r) {
        int16_t n = -1, f = -1;
        Fnc_GetKeyNo(keyOf(list, r), n, f);
        if (n == itemNo) return r;
    }
    return -1;
}

QStringList SFrm_DataLayOut::cellsOf(const LayOutItem& item, int layoutNo, int16_t fieldNo, bool dataCheck) const {
    QStringList c;
    c << (dataCheck ? QStringLiteral("データ確認") : item.ItemName.cut(1));
    c << item.FixedValue.cut(3);
    // The cell stays blank for an item that can't be calculated automatically. Otherwise -1 shows
    // the circle and 0 the cross.
    c << (item.AutoCalcAble == -1 ? (item.AutoCalc == -1 ? kMark : item.AutoCalc == 0 ? kCross : QString()) : QString());
    const QString cond = Fnc_IsJyoukenOk(layoutNo, fieldNo) ? kMark : QString();
    // CSV rows end here with four cells; fixed-length rows go on to thirteen. The condition mark
    // comes last in both, in step with the header lists.
    if (EditFileKind != 1) return c << cond;
    // Positions and lengths below 1 are shown blank. The decimals appear only for a numeric item
    // that also allows them.
    c << positive(item.StartPos) << positive(item.Length)
      << (item.DecimalAble != 0 && item.NumericItem != 0 ? QString::number(item.Decimals) : QString())
      << (item.ZeroSuppress != 0 ? kMark : kCross) << (item.ZeroIsNull != 0 ? kMark : kCross)
      << (item.AddData != 0 ? kMark : kCross) << QString::number(item.AddSpaceCount) << positive(item.AddStartPos)
      << positive(item.AddLength) << cond;
    return c;
}

void SFrm_DataLayOut::addEntry(int list, int layoutNo, int16_t itemNo) {
    const int slot = slotOfPosition(layoutNo, itemNo);
    // An item number without a slot in this layout gets no row.
    if (slot < 0) return;
    const LayOutItem& item = WorkLayOut[size_t(layoutNo)].Item[size_t(slot)];
    const int16_t fieldNo = fieldNoOfSlot(slot);
    // Slot 0 of layout 0 is labelled as the data check row instead of by its stored name.
    const QStringList cells = cellsOf(item, layoutNo, fieldNo, layoutNo == 0 && slot == 0);
    const int row = LstV1[list]->addItem(cells);
    QTreeWidgetItem* entry = LstV1[list]->topLevelItem(row);
    // Item 12 with field 5 gets the key "a12-5", the form Fnc_GetKeyNo takes apart. The key moves
    // along when rows are swapped, so it identifies the item wherever the row ends up.
    entry->setData(0, kKeyRole, QStringLiteral("a%1-%2").arg(itemNo).arg(fieldNo));
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(0, item.Use != 0 ? Qt::Checked : Qt::Unchecked);
    for (int col = 0; col < cells.size(); ++col) entry->setToolTip(col, cells[col]);
}

bool SFrm_DataLayOut::Fnc_CtrlDataSet(int32_t fileKind) {
    // Every row added below raises itemChanged for its text, key and tick, so the handler stays
    // shut out until both layouts are in.
    settingChecks_ = true;
    const QStringList& headers = fileKind == 1 ? kFixedHeaders : kCsvHeaders;
    const QList<int>& widths = fileKind == 1 ? kFixedWidths : kCsvWidths;
    for (ListView* l : LstV1) {
        l->clear();
        l->setColumnCount(int(headers.size()));
        l->setHeaderLabels(headers);
        for (int c = 0; c < widths.size(); ++c) l->setColumnWidth(c, twipsToPx(widths[c]));
    }
    LayOutItemTable table{};
    // The table holds the item number for each display position, so the rows follow its order.
    // Order and ticks come from WorkLayOut, not from the rows shown before.
    Fnc_SetLayOutItemTable(WorkLayOut[0], table, 0);
    for (int p = 0; p < kLayOut0Items; ++p) addEntry(3, 0, table[size_t(p)]);
    table = {};
    Fnc_SetLayOutItemTable(WorkLayOut[1], table, 1);
    // The table runs over the whole of layout 1. Each item goes to the list its number belongs to,
    // and the order within a list still follows the table.
    for (int p = 0; p < kLayOutSlots; ++p) addEntry(listOfLayout1Item(table[size_t(p)]), 1, table[size_t(p)]);
    settingChecks_ = false;

    Chk_Footer->setValue(WorkLayOut[1].FooterExists != 0 ? vbChecked : vbUnchecked);
    Chk_Footer_Click();
    // The settings controls are filled only once per opening, so later rebuilds, after a change of
    // format or a reset to standard, keep what the user entered. The flag is set before the
    // controls, because a Click raised by Opt_File would lead back into this method.
    if (CtrlSetDone == 0) {
        CtrlSetDone = -1;
        Txt_SkipCount->setText(QString::number(noted_.SkipLine));
        Txt_Record->setText(QString::number(noted_.SkipByte));
        // A stored size outside 0 to 5 selects nothing instead of a wrong row.
        Cmb_RecodeSize->setListIndex(noted_.RecordSize >= 0 && noted_.RecordSize < 6 ? noted_.RecordSize : -1);
        Opt_File[fileKind == 1 ? 1 : 0]->setValue(true);
        Chk_Csv_DetaCheck->setValue(noted_.CsvDataCheck == 1 ? vbChecked : vbUnchecked);
        Cmb_CrLf->clear();
        Cmb_CrLf->addItems(kCrLfKindNames);
        Cmb_CrLf->setListIndex(noted_.CrLfKind >= 0 && noted_.CrLfKind < 3 ? noted_.CrLfKind : -1);
        Chk_MeisaiYohaku->setValue(noted_.MeisaiYohaku != 0 ? vbChecked : vbUnchecked);
        for (int i = 0; i < 2; ++i) Txt_MeisaiYohaku[i]->setText(noted_.MeisaiYohakuText[size_t(i)].cut(3));
        Chk_MeisaiYohaku_Click();
    }
    return true;
}

// ---- opening and the settings side

void SFrm_DataLayOut::Form_Load() {
    ok_ = false;
    // noted_ keeps the settings as they were on opening and supplies the fallback for unreadable
    // numbers on OK. WorkHeader is the copy that the sub-dialogs change.
    noted_ = state_.ReadSetting;
    WorkHeader = state_.ReadSetting;
    Cmb_RecodeSize->clear();
    Cmb_RecodeSize->addItems(kRecordSizeNames);
    Cmb_RecodeSize->setListIndex(WorkHeader.RecordSize >= 0 && WorkHeader.RecordSize < 6 ? WorkHeader.RecordSize : -1);
    // Must be 0 before Opt_File_Click runs below: that lets the call past its option test and
    // makes Fnc_CtrlDataSet fill the settings controls.
    CtrlSetDone = 0;
    for (size_t i = 0; i < 2; ++i) {
        WorkLayOut[i] = state_.DataLayOut[i];
        WorkJyoukenList[i] = state_.JyoukenList[i];
    }
    Cmb_Torihikisaki->clear();
    Cmb_Torihikisaki->addItems(kTorihikisakiKindNames);
    Cmb_Torihikisaki->setListIndex(WorkHeader.TorihikisakiKind >= 0 && WorkHeader.TorihikisakiKind < 2
                                       ? WorkHeader.TorihikisakiKind : -1);
    Cmb_PrintPaper->clear();
    Cmb_PrintPaper->addItems(kPrintDenpyouNames);
    Cmb_PrintPaper->setListIndex(WorkHeader.PrintDenpyou >= 0 && WorkHeader.PrintDenpyou < 5 ? WorkHeader.PrintDenpyou
                                                                                              : -1);
    // Any stored kind other than 1 is treated as CSV, so the value can serve as an option index.
    const int kind = WorkHeader.FileKind == 1 ? 1 : 0;
    EditFileKind = kind;
    Opt_File_Click(kind);
    TabS1_Click();
    Chk_Footer_Click();
    Opt1[state_.layOutNo()]->setValue(true);
    Opt1_Click(state_.layOutNo());
    Chk_Csv_NoCheckDummyOn->setValue(WorkHeader.DummyDataCheck != 0 ? vbChecked : vbUnchecked);
    Fnc_SetDispGroupName();
}

void SFrm_DataLayOut::Opt_File_Click(int index) {
    // After loading, a click on an option that is not on is ignored. While loading, the handler
    // has to run before the option has been set.
    if (CtrlSetDone != 0 && !Opt_File[index]->value()) return;
    const bool csv = index == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_Skip, Txt_SkipCount, Chk_Csv_NoCheckDummyOn, Cmd_SampleOut})
        w->setEnabled(csv);
    for (QWidget* w : std::initializer_list<QWidget*>{Frm_Record, Cmb_RecodeSize, Lbl_Record, Txt_Record, Lbl_CrLf, Cmb_CrLf})
        w->setEnabled(!csv);
    // Checking by slip number is offered only for CSV files in layout 0; Opt1_Click applies the
    // same condition when the layout changes.
    Chk_Csv_DetaCheck->setEnabled(csv && Opt1[0]->value());
    EditFileKind = index;
    Chk_Csv_DetaCheck_Click();
    Fnc_CtrlDataSet(index);
    // The rebuild took its ticks from WorkLayOut, so the ticks that the data check demands have to
    // be imposed again.
    Fnc_SetDataCheckItem();
}

void SFrm_DataLayOut::Opt1_Click(int index) {
    if (!Opt1[index]->value()) return;
    const bool same = index == 0;
    Frm0[1]->setVisible(same);
    Frm0[1]->setEnabled(same);
    Frm0[0]->setVisible(!same);
    Frm0[0]->setEnabled(!same);
    // For fixed-length files the box stays as Opt_File_Click left it, disabled.
    if (Opt_File[0]->value()) Chk_Csv_DetaCheck->setEnabled(same);
    Chk_Csv_DetaCheck_Click();
}

void SFrm_DataLayOut::Chk_Csv_DetaCheck_Click() { Fnc_SetDataCheckItem(); }

void SFrm_DataLayOut::Chk_Footer_Click() {
    const bool on = Chk_Footer->value() == vbChecked;
    Cmd_Up[2]->setEnabled(on);
    Cmd_Down[2]->setEnabled(on);
    Cmd_Edit[2]->setEnabled(on);
    LstV1[2]->setEnabled(on);
}

void SFrm_DataLayOut::Chk_MeisaiYohaku_Click() {
    const bool on = Chk_MeisaiYohaku->value() == vbChecked;
    for (int i = 0; i < 2; ++i) {
        Lbl_MeisaiYohaku[i]->setEnabled(on);
        Txt_MeisaiYohaku[i]->setEnabled(on);
    }
}

void SFrm_DataLayOut::Fnc_SetDataCheckItem() {
    // The forced ticks concern only CSV files in layout 0, and only once the list has rows.
    if (!Opt_File[0]->value() || !Opt1[0]->value() || LstV1[3]->topLevelItemCount() == 0) return;
    settingChecks_ = true;
    // Row 0 is the data check item. It is ticked as long as the check does not go by slip number;
    // otherwise it is cleared and the slip number item is ticked in its place. Relying on row 0
    // works because the move buttons never shift it.
    if (Chk_Csv_DetaCheck->value() != vbChecked) {
        setChecked(3, 0, true);
    } else {
        setChecked(3, 0, false);
        Fnc_CheckDenpyoNo();
    }
    settingChecks_ = false;
}

void SFrm_DataLayOut::Fnc_CheckDenpyoNo() {
    const int row = rowOfItem(3, kSlipNoItem);
    if (row < 0) return;
    // The caller may already have set the flag. Restoring the earlier value, not false, keeps the
    // handler shut out for the rest of the caller's work.
    const bool was = settingChecks_;
    settingChecks_ = true;
    setChecked(3, row, true);
    settingChecks_ = was;
}

bool SFrm_DataLayOut::Fnc_SetDispGroupName() {
    zd::GroupRecord g;
    if (!zd::Fnc_ReadGroup(WorkHeader.GroupNo, g)) return false;
    Lbl_Group->setText(QStringLiteral("グループ：") + zd::Fnc_CutNullStr(g.GroupName, 1));
    return true;
}

void SFrm_DataLayOut::Cmd_Std_Click() {
    if (MsgBox(QStringLiteral("データ形式と各項目の設定内容を標準に戻します。\r\nよろしいですか？"), vbYesNo) != vbYes)
        return;
    const int kind = Opt_File[0]->value() ? 0 : 1;
    Chk_Footer->setValue(vbUnchecked);
    // Only the layout in view is reset, together with its conditions; the other one keeps its
    // working copy.
    if (Opt1[0]->value()) Fnc_SetStdDataLayOut(WorkLayOut[0], WorkJyoukenList[0], 0);
    else Fnc_SetStdDataLayOut(WorkLayOut[1], WorkJyoukenList[1], 1);
    Fnc_CtrlDataSet(kind);
    Fnc_SetDataCheckItem();
}

void SFrm_DataLayOut::Cmd_Ret_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    // Order and ticks go into a local copy first, and state_ is assigned only after all controls
    // have been read.
    std::array<DataLayOut, 2> layouts = WorkLayOut;
    for (int list = 0; list < 4; ++list) {
        const int layoutNo = list == 3 ? 0 : 1;
        // OrderNo runs on across the three lists of layout 1: row 0 of the detail list gets 31 and
        // row 4 of the footer list gets 55. Layout 0 has a single list and counts from 0.
        const int base = list == 1 ? 31 : list == 2 ? 51 : 0;
        const int first = list == 3 ? 0 : base, last = list == 3 ? 76 : list == 0 ? 30 : list == 1 ? 50 : 78;
        for (int p = 0; p < LstV1[list]->topLevelItemCount(); ++p) {
            int16_t itemNo = -1, fieldNo = -1;
            Fnc_GetKeyNo(keyOf(list, p), itemNo, fieldNo);
            // Rows whose item lies outside the list's own range are passed over, which also covers
            // the -1 of an unreadable key.
            if (itemNo < first || itemNo > last) continue;
            const int slot = slotOfPosition(layoutNo, itemNo);
            if (slot < 0) continue;
            LayOutItem& item = layouts[size_t(layoutNo)].Item[size_t(slot)];
            item.OrderNo = int16_t(p + base);
            // Flags are stored as -1 for on and 0 for off, and read back by testing against 0.
            item.Use = isChecked(list, p) ? -1 : 0;
        }
    }
    layouts[1].FooterExists = Chk_Footer->value() == vbChecked ? -1 : 0;

    // The import and strike-through settings live only in WorkHeader; the
    // settings of the controls go over it.
    LayOutFileHeader h = WorkHeader;
    h.DummyDataCheck = Chk_Csv_NoCheckDummyOn->value() == vbChecked ? -1 : 0;
    h.FileKind = Opt_File[0]->value() ? 0 : 1;
    h.LayOutNo = Opt1[0]->value() ? 0 : 1;
    int32_t n = 0;
    // Text that is no whole number keeps the value the dialog was opened with.
    h.SkipLine = wholeNumberOf(Txt_SkipCount->text(), n) ? n : noted_.SkipLine;
    n = 0;
    h.SkipByte = wholeNumberOf(Txt_Record->text(), n) ? n : noted_.SkipByte;
    h.RecordSize = int16_t(Cmb_RecodeSize->listIndex());
    h.PrintDenpyou = Cmb_PrintPaper->listIndex();
    h.CrLfKind = int16_t(Cmb_CrLf->listIndex());
    h.TorihikisakiKind = int16_t(Cmb_Torihikisaki->listIndex());
    h.CsvDataCheck = Chk_Csv_DetaCheck->value() != vbUnchecked ? 1 : 0;
    h.MeisaiYohaku = Chk_MeisaiYohaku->value() == vbChecked ? -1 : 0;
    for (size_t i = 0; i < 2; ++i)
        h.MeisaiYohakuText[i].set(plat::vb::RTrim(zd::Fnc_CutNullStr(Txt_MeisaiYohaku[int(i)]->text(), 0)));

    state_.DataLayOut = layouts;
    state_.JyoukenList = WorkJyoukenList;
    state_.ReadSetting = h;
    ok_ = true;
    Unload();
}

// ---- the item lists

void SFrm_DataLayOut::TabS1_Click() {
    const int k = TabS1->selectedIndex();
    for (int i = 0; i < 3; ++i) {
        Frm1[i]->setVisible(i == k);
        Frm1[i]->setEnabled(i == k);
    }
    Chk_Footer_Click();
}

void SFrm_DataLayOut::LstV1_ItemCheck(int index, int row) {
    if (row < 0) return;
    const bool csv = Opt_File[0]->value();
    const bool byNumber = Chk_Csv_DetaCheck->value() == vbChecked;
    // The corrections below change ticks themselves and would otherwise come back here through
    // itemChanged.
    settingChecks_ = true;
    // The user can't choose the tick of row 0, so a click on it is undone. It is forced on for
    // fixed-length files and for CSV, but off for CSV checked by slip number.
    if (row == 0) {
        if (!csv) setChecked(index, 0, true);
        else if (byNumber) setChecked(index, 0, false);
        else setChecked(index, 0, true);
    } else if (csv && byNumber) {
        int16_t itemNo = -1, fieldNo = -1;
        Fnc_GetKeyNo(keyOf(index, row), itemNo, fieldNo);
        // While the check goes by slip number, this item can't be unticked.
        if (itemNo == kSlipNoItem) setChecked(index, row, true);
    }
    settingChecks_ = false;
}

void SFrm_DataLayOut::LstV1_KeyPress(int index, int16_t& KeyAscii) {
    if (KeyAscii == vbKeyReturn) Cmd_Edit_Click(index);
}

void SFrm_DataLayOut::LstV1_DblClick(int index) {
    // A double click is passed on as the Return key, so both open the item through Cmd_Edit_Click.
    int16_t key = vbKeyReturn;
    LstV1_KeyPress(index, key);
}

void SFrm_DataLayOut::swapRows(int list, int a, int b) {
    ListView* l = LstV1[list];
    QTreeWidgetItem* x = l->topLevelItem(a);
    QTreeWidgetItem* y = l->topLevelItem(b);
    // Contents are exchanged while the row objects stay in place, so the selection does not follow
    // and the callers select the new row. The flag is needed because each text, tick and key
    // change raises itemChanged.
    settingChecks_ = true;
    const int columns = l->columnCount();
    for (int c = 0; c < columns; ++c) {
        const QString t = x->text(c);
        x->setText(c, y->text(c));
        y->setText(c, t);
        x->setToolTip(c, x->text(c));
        y->setToolTip(c, y->text(c));
    }
    const Qt::CheckState cs = x->checkState(0);
    x->setCheckState(0, y->checkState(0));
    y->setCheckState(0, cs);
    // The keys go through an empty one, so no two entries ever share one.
    const QString kx = x->data(0, kKeyRole).toString(), ky = y->data(0, kKeyRole).toString();
    y->setData(0, kKeyRole, QString());
    x->setData(0, kKeyRole, ky);
    y->setData(0, kKeyRole, kx);
    settingChecks_ = false;
}

void SFrm_DataLayOut::Cmd_Up_Click(int index) {
    ListView* l = LstV1[index];
    // s counts from 1 and is 0 without a selection. Moving up needs s of at least 3, because row 0
    // must stay first: with row 2 selected, s is 3, rows 2 and 1 swap and row 1 is selected.
    const int s = l->selectedIndex() + 1;
    if (s >= 3) {
        swapRows(index, s - 1, s - 2);
        l->selectIndex(s - 2);
    }
    l->setFocus();
}

void SFrm_DataLayOut::Cmd_Down_Click(int index) {
    ListView* l = LstV1[index];
    const int s = l->selectedIndex() + 1;
    // Row 0 never moves and the last row has nowhere to go. In a list of five, row 3 has s = 4 and
    // swaps with row 4, while row 4 has s = 5 and stays.
    if (s >= 2 && s < l->topLevelItemCount()) {
        swapRows(index, s - 1, s);
        l->selectIndex(s);
    }
    l->setFocus();
}

void SFrm_DataLayOut::Cmd_Edit_Click(int index) {
    const int layoutNo = index == 3 ? 0 : 1;
    const int row = LstV1[index]->selectedIndex();
    if (row < 0) return;
    int16_t itemNo = -1, fieldNo = -1;
    Fnc_GetKeyNo(keyOf(index, row), itemNo, fieldNo);
    const int slot = slotOfPosition(layoutNo, itemNo);
    if (slot < 0) return;
    LayOutItem buff;
    // The sub-dialog gets a copy of the item and of its conditions, so leaving it without OK
    // changes nothing in the working layouts.
    Fnc_SetLayOutBuffToCommonBuff(WorkLayOut, itemNo, int16_t(layoutNo), buff);
    JyoukenList itemList;
    Fnc_GetItemJyouken(fieldNo, WorkJyoukenList[size_t(layoutNo)], itemList);
    SFrm_DataLayOutSub sub(buff, itemList, fieldNo, EditFileKind, Fnc_IsJyoukenValueSet(itemNo, int16_t(layoutNo)),
                           this);
    if (!sub.exec()) return;
    // The conditions must be stored before cellsOf runs, since it looks up the condition mark in
    // WorkJyoukenList.
    Fnc_SetItemJyouken(fieldNo, itemList, WorkJyoukenList[size_t(layoutNo)]);
    Fnc_SetCommonBuffToLayOutBuff(WorkLayOut, itemNo, int16_t(layoutNo), buff);
    const QStringList cells = cellsOf(buff, layoutNo, fieldNo, layoutNo == 0 && slot == 0);
    ListView* l = LstV1[index];
    // Only columns from 1 on are rewritten. The tick handler ignores them, so settingChecks_ is
    // not needed here.
    l->setItemText(row, 1, cells[1]);
    if (buff.AutoCalcAble == -1) l->setItemText(row, 2, cells[2]);
    if (EditFileKind == 1)
        for (int c = 3; c <= 11; ++c) l->setItemText(row, c, cells[c]);
    l->setItemText(row, condColumn(), cells[condColumn()]);
}

void SFrm_DataLayOut::Cmd_Group_Click() {
    // The dialog decides from these two fields whether the import mark may be set, so the current
    // choices go into WorkHeader before it opens.
    WorkHeader.RecordSize = int16_t(Cmb_RecodeSize->listIndex());
    WorkHeader.FileKind = Opt_File[0]->value() ? 0 : 1;
    SFrm_DataGetGroup dialog(WorkHeader, hooks_, this);
    dialog.exec();
    // On OK the dialog has written straight into WorkHeader, so the group name is simply read
    // again whatever exec returned.
    Fnc_SetDispGroupName();
}

void SFrm_DataLayOut::Cmd_Image_Click() {
    zd::PrImageRequest r;
    // With no paper selected the index is -1; the picture then shows kind 0.
    r.kind = std::max(0, Cmb_PrintPaper->listIndex());
    r.draw = false;
    zd::SFrm_PrImage picture(r, this);
    picture.ShowModal();
}

void SFrm_DataLayOut::Cmd_Option_Click(int index) {
    if (index != 0) return;
    zd::GroupSettings& g = zd::GroupSettingsWork;
    // The strike-through dialog works on the shared settings. The layout's four values are lent to
    // it and taken back afterwards, and then the whole structure is restored, so nothing of this
    // layout stays behind in the shared settings.
    const zd::GroupSettings before = g;
    g.CancelLineKind = WorkHeader.StrikeLineKind;
    g.CancelLineOne = WorkHeader.StrikeItem1;
    g.CancelLineAll = WorkHeader.StrikeItem2;
    g.ZeroPrint = WorkHeader.ZeroPrintKind;
    zd::SFrm_Cancellationline dialog(this);
    dialog.ShowModal();
    WorkHeader.StrikeLineKind = g.CancelLineKind;
    WorkHeader.StrikeItem1 = g.CancelLineOne;
    WorkHeader.StrikeItem2 = g.CancelLineAll;
    WorkHeader.ZeroPrintKind = g.ZeroPrint;
    g = before;
}

void SFrm_DataLayOut::Cmd_SampleOut_Click() {
    auto entries = [this](int list) {
        // Takes names and ticks from the rows as they stand, so the sample reflects moves and
        // ticks not yet confirmed with OK.
        QList<SampleListEntry> out;
        for (int r = 0; r < LstV1[list]->topLevelItemCount(); ++r)
            out.append({LstV1[list]->itemText(r, 0), isChecked(list, r)});
        return out;
    };
    const int paper = std::max(0, Cmb_PrintPaper->listIndex());
    const int layoutNo = Opt1[0]->value() ? 0 : 1;
    const QString source = sampleSourcePath(zd::programFolder(), paper, layoutNo);
    const QString folder =
        SampleOutFolder.isEmpty() ? sampleOutputFolder(plat::fs::desktopFolder()) : sampleOutputFolder(SampleOutFolder);
    const bool dummy = Chk_Csv_NoCheckDummyOn->value() == vbChecked;
    QStringList lines;
    bool made = false;
    // Layout 0 needs only its single list. Layout 1 passes its three lists, the fixed value cell
    // from the first row of each, and whether there is a footer.
    if (layoutNo == 0) {
        made = Fnc_SampleOut_Csv1(source, entries(3), dummy, lines);
    } else {
        made = Fnc_SampleOut_Csv2(source, {entries(0), entries(1), entries(2)}, LstV1[0]->itemText(0, 1),
                                  LstV1[1]->itemText(0, 1), LstV1[2]->itemText(0, 1),
                                  Chk_Footer->value() != vbUnchecked, dummy, lines);
    }
    if (!made) {
        // The clerk's only help to a file in the right layout: say why there is none.
        MsgBox(sampleSourceFailureText(source), vbOKOnly + vbExclamation);
        return;
    }
    // The choice of file name gets its questions as callbacks: one asks whether an existing sample
    // may be overwritten, the other reports one that can't be.
    const QString path = chooseSampleOutputPath(
        folder + sampleBaseName(paper), [] { return MsgBox(kMsgSampleExists, vbYesNo) == vbYes; },
        [] { MsgBox(kMsgSampleCannotOverwrite, vbOKOnly); });
    if (!writeSampleFile(path, lines)) {
        MsgBox(sampleNotWrittenText(path), vbOKOnly + vbExclamation);
        return;
    }
    // The file is complete by now, so failing to open it in a desktop program is no error and only
    // changes the closing message.
    const bool opened = openInDesktopProgram(path) == OpenResult::Opened;
    MsgBox(sampleWrittenText(path, opened), vbOKOnly + vbInformation);
}

}  // namespace ostrane
