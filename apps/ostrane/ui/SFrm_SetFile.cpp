/*
 * Shows the settings entries as rows of text in a checkable list and turns the rows back into
 * entries when OK is pressed. While the window is open the rows are the working copy: Form_Load
 * fills them from list_ through rowOf, adding, editing, deleting and moving change the rows and
 * leave list_ alone, and Cmd_Ret_Click rebuilds list_ through entryOfRow. Add and edit take one
 * entry back from SFrm_EDITSetFile in state_.SetFileWork. checking_ marks changes made by the
 * code, so that itemChanged acts on the user's ticks alone.
 */
#include "ostrane/ui/SFrm_SetFile.h"

#include "datastore/ScreenHelpers.h"
#include "ostrane/ui/DialogHelpers.h"
#include "ostrane/ui/SFrm_EDITSetFile.h"

#include <QTreeWidgetItem>

namespace ostrane {

using namespace plat::ui;

namespace {
// The headings and widths in the constructor, rowOf, entryOfRow and this count share one column
// order; a new column has to go into each at the same place.
constexpr int kColumns = 13;
const QString kTick = QStringLiteral("○");
}  // namespace

SFrm_SetFile::SFrm_SetFile(SetFileList& list, SetFileDialogState& state, ReadFileList& readFiles, QWidget* owner)
    : Form(owner), list_(list), state_(state), readFiles_(readFiles) {
    setObjectName("SFrm_SetFile");
    setCaption(QStringLiteral("設定ファイル管理"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(9600, 5160);

    Label1 = new Label(this, QStringLiteral("設定ファイルリスト(&L)"), {120, 180, 3000, 255});
    Cmd_UpDown.add(new CommandButton(this, QStringLiteral("▼"), {4200, 90, 600, 390}));
    Cmd_UpDown.add(new CommandButton(this, QStringLiteral("▲"), {4860, 90, 600, 390}));
    Command1.add(new CommandButton(this, QStringLiteral("追加(&A)"), {5580, 90, 1260, 390}));
    Command1.add(new CommandButton(this, QStringLiteral("編集(&E)"), {6900, 90, 1260, 390}));
    Command1.add(new CommandButton(this, QStringLiteral("削除(&D)"), {8220, 90, 1260, 390}));
    ListView1 = new ListView(this, {120, 540, 9360, 3960},
                             {QStringLiteral("設定名"), QStringLiteral("設定ファイル名"), QStringLiteral("データファイル名"),
                              QStringLiteral("データ選択種類"), QStringLiteral("固定値の値"), QStringLiteral("固定値の開始位置"),
                              QStringLiteral("日付確認の有無"), QStringLiteral("日付確認の形式"),
                              QStringLiteral("日付確認の確認方法"), QStringLiteral("日付確認の開始位置"),
                              QStringLiteral("拡張子"), QStringLiteral("プリンタ設定パターン"), QStringLiteral("移動フォルダ")},
                             {1800, 2400, 2400, 2400, 1200, 1500, 1400, 2400, 2400, 1500, 900, 1800, 2400});
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {6720, 4650, 1320, 390}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {8160, 4650, 1320, 390}));
    Label1->setBuddy(ListView1);
    setCancelButton(Cmd_Ret[1]);

    connect(ListView1, &ListView::KeyPress, this, &SFrm_SetFile::ListView1_KeyPress);
    connect(ListView1, &ListView::DblClick, this, &SFrm_SetFile::ListView1_DblClick);
    // Ticks and texts both arrive as itemChanged. The tick box belongs to column 0, so other
    // columns are dropped here; a text set in column 0 still passes and is stopped by checking_.
    connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0) ListView1_ItemCheck(ListView1->indexOfTopLevelItem(item));
    });
    Cmd_UpDown.on(&CommandButton::Click, this, &SFrm_SetFile::Cmd_UpDown_Click);
    Command1.on(&CommandButton::Click, this, &SFrm_SetFile::Command1_Click);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_SetFile::Cmd_Ret_Click);
}

bool SFrm_SetFile::exec() {
    ShowModal();
    return state_.SetFileListChanged;
}

// entryOfRow has to be able to read these texts back, since the row is what OK stores. Values out
// of range get a fallback: a SelectMode of 7 shows kSelectModeTexts[0], and a DayFormat outside 0
// to 15 an empty cell.
QStringList SFrm_SetFile::rowOf(const SetFileEntry& e) {
    const QString mode = e.SelectMode == 1 || e.SelectMode == 2 ? kSelectModeTexts[e.SelectMode] : kSelectModeTexts[0];
    return {e.EntryName,
            e.SetFileName,
            e.DataName,
            mode,
            e.FixValue,
            QString::number(e.FixStart),
            e.DayCheck ? kTick : QString(),
            e.DayFormat >= 0 && e.DayFormat <= 15 ? Fnc_GetDayFormatText(e.DayFormat) : QString(),
            Fnc_GetDayMethodText(e.DayMethod),
            QString::number(e.DayStart),
            e.ExtName,
            zd::Fnc_GetPatternName(e.PrnPattern),
            e.MoveFolder};
}

SetFileEntry SFrm_SetFile::entryOfRow(const QStringList& c) {
    SetFileEntry e;
    e.EntryName = c.value(0);
    e.SetFileName = c.value(1);
    e.DataName = c.value(2);
    const QString mode = plat::vb::Trim(c.value(3));
    // Any text other than the two compared here gives 0.
    e.SelectMode = mode == kSelectModeTexts[1] ? 1 : mode == kSelectModeTexts[2] ? 2 : 0;
    e.FixValue = c.value(4);
    wholeNumberOf(c.value(5), e.FixStart);
    e.DayCheck = c.value(6) == kTick;
    e.DayFormat = Fnc_GetDayFormatNo(c.value(7));
    e.DayMethod = Fnc_GetDayMethodNo(c.value(8));
    wholeNumberOf(c.value(9), e.DayStart);
    e.ExtName = c.value(10);
    e.PrnPattern = Fnc_GetPatternNo(c.value(11));
    e.MoveFolder = c.value(12);
    return e;
}

// checking_ is held while the row is built, because setting the check state raises itemChanged,
// which would otherwise run ListView1_ItemCheck on an unfinished row.
void SFrm_SetFile::addRow(const QStringList& columns, bool tick) {
    checking_ = true;
    const int row = ListView1->addItem(columns);
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
    for (int c = 0; c < kColumns; ++c) item->setToolTip(c, columns.value(c));
    checking_ = false;
}

// Replaces the texts and leaves the check state alone, so an edited row keeps its tick and
// Cmd_UpDown_Click has to exchange the ticks itself.
void SFrm_SetFile::setRowTexts(int row, const QStringList& columns) {
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    checking_ = true;
    for (int c = 0; c < kColumns; ++c) {
        item->setText(c, columns.value(c));
        item->setToolTip(c, columns.value(c));
    }
    checking_ = false;
}

QStringList SFrm_SetFile::rowTexts(int row) const {
    QStringList out;
    for (int c = 0; c < kColumns; ++c) out << ListView1->itemText(row, c);
    return out;
}

bool SFrm_SetFile::ticked(int row) const {
    const QTreeWidgetItem* item = ListView1->topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
}

void SFrm_SetFile::setTicked(int row, bool on) {
    if (QTreeWidgetItem* item = ListView1->topLevelItem(row)) item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

void SFrm_SetFile::Form_Load() {
    state_.SetFileListChanged = false;
    ListView1->clear();
    // SetFileStartNo counts from 1: a value of 3 ticks row 2, and 0 ticks no row.
    for (int n = 0; n < list_.Entries.size(); ++n) addRow(rowOf(list_.Entries[n]), list_.SetFileStartNo == n + 1);
}

void SFrm_SetFile::ListView1_ItemCheck(int row) {
    // Clearing a tick needs no follow-up, so a list without a tick is allowed. Setting one clears
    // the others, and checking_ stops the itemChanged of those clears from entering here again.
    if (checking_ || !ticked(row)) return;
    checking_ = true;
    for (int r = 0; r < ListView1->topLevelItemCount(); ++r)
        if (r != row && ticked(r)) setTicked(r, false);
    checking_ = false;
}

void SFrm_SetFile::ListView1_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii == vbKeyReturn) Command1_Click(1);
}

void SFrm_SetFile::ListView1_DblClick() {
    int16_t key = vbKeyReturn;
    ListView1_KeyPress(key);
}

void SFrm_SetFile::Command1_Click(int index) {
    const int row = ListView1->selectedIndex();
    if (index == 0) {
        state_.SetFileAddMode = true;
        SFrm_EDITSetFile edit(state_, readFiles_, this);
        if (edit.exec()) addRow(rowOf(state_.SetFileWork), false);
        return;
    }
    // Edit and delete need a selected row; this also covers Enter or a double click with none
    // selected.
    if (row < 0) return;
    if (index == 1) {
        state_.SetFileWork = entryOfRow(rowTexts(row));
        state_.SetFileAddMode = false;
        SFrm_EDITSetFile edit(state_, readFiles_, this);
        if (edit.exec()) setRowTexts(row, rowOf(state_.SetFileWork));
        return;
    }
    const QString question = u'\'' + ListView1->itemText(row, 0) + QStringLiteral("'\nを削除します。\nよろしいですか？");
    if (MsgBox(question, vbYesNo) != vbYes) return;
    // takeTopLevelItem hands the item to the caller, so it is deleted here. The rows below move up
    // by one, and OK works out the start number anew.
    delete ListView1->takeTopLevelItem(row);
}

void SFrm_SetFile::Cmd_UpDown_Click(int index) {
    const int row = ListView1->selectedIndex();
    if (row < 0) return;
    const int other = index == 0 ? row + 1 : row - 1;
    if (other < 0 || other >= ListView1->topLevelItemCount()) return;
    const QStringList a = rowTexts(row), b = rowTexts(other);
    const bool ta = ticked(row), tb = ticked(other);
    setRowTexts(row, b);
    setRowTexts(other, a);
    // While the ticks are exchanged both rows can be ticked for a moment, or neither, so the
    // single-tick rule of ListView1_ItemCheck is held off.
    checking_ = true;
    setTicked(row, tb);
    setTicked(other, ta);
    checking_ = false;
    ListView1->selectIndex(row);
}

void SFrm_SetFile::Cmd_Ret_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    const int rows = ListView1->topLevelItemCount();
    // The old count has to be compared before it is overwritten. It decides the case of no rows: 2
    // entries reduced to 0 is a change, 0 left at 0 is none. With one row or more, OK counts as a
    // change even if nothing was edited.
    if (list_.SetFileCount != rows) state_.SetFileListChanged = true;
    list_.Entries.clear();
    list_.SetFileCount = rows;
    list_.SetFileStartNo = 0;
    for (int i = 0; i < rows; ++i) {
        list_.Entries << entryOfRow(rowTexts(i));
        if (ticked(i)) list_.SetFileStartNo = i + 1;
    }
    if (rows > 0) state_.SetFileListChanged = true;
    Unload();
}

}  // namespace ostrane
