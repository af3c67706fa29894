/*
 * Shows the unit prices kept for one customer, one product or one customer group in a six-column
 * list, and lets the user edit, delete or export them. A key that is typed, looked up or stepped
 * to goes through Fnc_SetSelectIDAndDisp, which loads the list when the key differs from the one
 * last shown. The chosen view and keys live in G_SelectKind and G_SelectID, and G_C_G_TankaData is
 * the record buffer from which the row methods read. The same form also runs as a product picker
 * for pickProductFromPrices, and then it neither opens nor closes the ledger files.
 */
#include "ledgerui/SFrm_C_G_TMain.h"

#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/PriceLists.h"
#include "datastore/PriceTexts.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "keyindex/PriceWriter.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_SyouhinTanka.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QMenuBar>
#include <QTreeWidgetItem>

namespace zd {

// The chosen view, equal to the entry's index in Cmb_Kind: 0 customer, 1 product, 2 customer
// group. It also indexes G_SelectID and lastShown_.
int32_t G_SelectKind = 0;
// Record numbers of the chosen customer, product and group, in that order; 0 means none.
std::array<int32_t, 3> G_SelectID{};
// Work record shared by the methods below: whoever adds or changes a row must have read that row's
// price into it first.
CGTankaRecord G_C_G_TankaData = Fnc_InitC_G_Tanka();
// The picker's exchange area: the mode and the customer go in, the selected flag and the product
// come out. The results have to outlive the form, which is gone when the caller reads them.
bool G_TankaHelpMode = false;
int32_t G_TankaHelpTokuisakiID = 0;
bool G_TankaHelpSelected = false;
int32_t G_TankaHelpSyouhinID = 0;

}  // namespace zd

namespace ledgerui {

using namespace plat::ui;
using zd::G_C_G_TankaData;
using zd::G_SelectID;
using zd::G_SelectKind;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Item data of a row: its price record (the tag) and the pair it shows.
constexpr int kTagRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kOwnerRole = Qt::UserRole + 2;
constexpr int kGoodsRole = Qt::UserRole + 3;

// Heading, width and alignment of one list column; right applies to the heading, as the rows set
// their own alignment.
struct ListColumn {
    QString title;
    int width;  // twips; 0 hidden
    bool right;
};

// Every view has the same six positions, so prices stay in columns 3 to 5 whatever is shown. The
// view changes the headings of columns 1 and 2 and the width of column 0, which is 2000 twips for
// a product and 0 otherwise.
QList<ListColumn> listColumns(int32_t view) {
    const bool product = view == zd::kViewProduct;
    return {{QStringLiteral("グループ区分"), product ? 2000 : 0, false},
            {product ? QStringLiteral("得意先№") : QStringLiteral("商品№"), 1070, false},
            {product ? QStringLiteral("得意先名") : QStringLiteral("商品名"), 4620, false},
            {QStringLiteral("売価"), 1440, true},
            {QStringLiteral("原価の設定有無"), 1700, false},
            {QStringLiteral("原単価"), 1440, true}};
}

}  // namespace

SFrm_C_G_TMain::SFrm_C_G_TMain(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_C_G_TMain");
    setCaption(QStringLiteral("Fennick"));
    setBorderStyle(Border::FixedSingle);
    setStartUpPosition(StartUp::CenterScreen);
    setKeyPreview(true);
    setClientSizeTwips(12780, 8205);

    MENU01 = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MENU_END = MENU01->addAction(QStringLiteral("閉じる(&X)"));
    MENU_HELP = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP1 = MENU_HELP->addAction(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP->addSeparator();
    MENU_HELP2 = MENU_HELP->addAction(QStringLiteral("ホームページ(&W)"));
    MENU_HELP->addSeparator();
    MENU_HELP_SUB = MENU_HELP->addAction(QStringLiteral("バージョン情報(&V)..."));

    Lbl_ItemKind = new Label(this, QStringLiteral("選択基準(&S)："), {120, 150, 1380, 255});
    Lbl_ItemKind->setAlignment(vbRightJustify);
    Cmb_Kind = new ComboBox(this, {1560, 105, 2520, 300}, ComboBox::DropdownList);
    Cmb_Kind->setToolTip(QStringLiteral("基準の選択を、「得意先、商品、得意先グループ」から選択します。"));
    Lbl_ItemKind->setBuddy(Cmb_Kind);
    Command3 = new CommandButton(this, QStringLiteral("閉じる"), {10980, 60, 1680, 375});

    // Has to come before the tab order and the connections below, which use the key boxes and
    // their buttons.
    buildKeyFrames(this, {{120, 480, 12540, 1260}, {120, 345, 1440, 255}, {1620, 300, 1200, 315},
                          3000, 270, 1380, 375, 90, {1620, 750, 4560, 255}, {6300, 750, 6120, 255},
                          {1620, 720, 10800, 480}});

    Frm_Tanka = new Frame(this, QStringLiteral("単価一覧"), {120, 1800, 12540, 5940});
    // The order of adding sets the index that Cmd_Tanka_Click receives: 0 edits, 1 deletes.
    Cmd_Tanka.add(new CommandButton(Frm_Tanka, QStringLiteral("編集(&E)"), {120, 300, 1320, 375}));
    Cmd_Tanka.add(new CommandButton(Frm_Tanka, QStringLiteral("削除(&D)"), {1530, 300, 1320, 375}));
    Cmd_Out = new CommandButton(Frm_Tanka, QStringLiteral("出力(&O)"), {2940, 300, 1320, 375});
    Cmd_Tanka[0]->setToolTip(QStringLiteral("得意先商品単価設定を開きます。"));
    Cmd_Tanka[1]->setToolTip(QStringLiteral("選択している得意先商品単価を削除します。"));
    Cmd_Out->setToolTip(QStringLiteral("Excelに得意先商品単価を出力します。"));
    QStringList titles;
    QList<int> widths;
    // The headings of view 0 merely give the list its six columns; Fnc_SetListViewHeader replaces
    // them whenever the view or the key changes.
    for (const ListColumn& c : listColumns(0)) {
        titles << c.title;
        widths << c.width;
    }
    ListView1 = new ListView(Frm_Tanka, {120, 780, 12300, 5040}, titles, widths);
    ListView1->setToolTip(QStringLiteral("得意先商品単価を一覧表示します。"));
    ListView1->header()->setStretchLastSection(false);
    StatusBar1 = new StatusBar(this);

    // Tab order: the view, the key of the shown frame, the list's buttons, the list, close.
    QWidget::setTabOrder(Cmb_Kind, Txt_Std0[0]);
    QWidget::setTabOrder(Cmd_Clear[0], Txt_Std1[0]);
    QWidget::setTabOrder(Cmd_Clear[1], Txt_Std2[0]);
    QWidget::setTabOrder(Cmd_Clear[2], Cmd_Tanka[0]);
    QWidget::setTabOrder(Cmd_Tanka[0], Cmd_Tanka[1]);
    QWidget::setTabOrder(Cmd_Tanka[1], Cmd_Out);
    QWidget::setTabOrder(Cmd_Out, ListView1);
    QWidget::setTabOrder(ListView1, Command3);

    connect(Cmb_Kind, &ComboBox::Click, this, &SFrm_C_G_TMain::Cmb_Kind_Click);
    connect(Cmb_Kind, &ComboBox::KeyDown, this, &SFrm_C_G_TMain::Cmb_Kind_KeyDown);
    connect(Cmb_Kind, &ComboBox::GotFocus, this, [this] { paintFocus(Cmb_Kind, true); });
    connect(Cmb_Kind, &ComboBox::LostFocus, this, [this] { paintFocus(Cmb_Kind, false); });
    // The lambdas take kind and i by value, since both loop variables are gone by the time a
    // signal arrives.
    for (int kind = 0; kind < 3; ++kind) {
        TextBox* box = keyBox(kind);
        connect(box, &TextBox::KeyDown, this,
                [this, kind](int16_t& KeyCode, int16_t Shift) { Txt_Std_KeyDown(kind, KeyCode, Shift); });
        connect(box, &TextBox::LostFocus, this, [this, kind] { Txt_Std_LostFocus(kind); });
        for (int i = 0; i < 2; ++i)
            connect(stepButton(kind, i), &CommandButton::Click, this, [this, kind, i] { Command0x_Click(kind, i); });
    }
    Command4.on(&CommandButton::Click, this, &SFrm_C_G_TMain::Command4_Click);
    Command4.on(&CommandButton::KeyDown, this, &SFrm_C_G_TMain::Command4_KeyDown);
    for (int i = 0; i < 3; ++i)
        connect(Cmd_Clear[i], &CommandButton::Click, this, [this, i] {
            // Clearing hides the frames of the other views, so the focus goes to the box of the
            // current view, not to box i.
            Cmd_Clear_Click(i);
            keyBox(G_SelectKind)->setFocus();
        });
    Cmd_Tanka.on(&CommandButton::Click, this, &SFrm_C_G_TMain::Cmd_Tanka_Click);
    connect(Cmd_Out, &CommandButton::Click, this, &SFrm_C_G_TMain::Cmd_Out_Click);
    connect(Command3, &CommandButton::Click, this, &SFrm_C_G_TMain::Command3_Click);
    connect(ListView1, &ListView::GotFocus, this, &SFrm_C_G_TMain::ListView1_GotFocus);
    // Follows the current row, so moving with the arrow keys updates the delete button just as a
    // click does.
    connect(ListView1, &QTreeWidget::currentItemChanged, this, &SFrm_C_G_TMain::ListView1_ItemClick);
    connect(ListView1, &ListView::DblClick, this, &SFrm_C_G_TMain::ListView1_DblClick);
    connect(ListView1, &ListView::KeyDown, this, &SFrm_C_G_TMain::ListView1_KeyDown);
    connect(MENU_END, &QAction::triggered, this, &SFrm_C_G_TMain::Command3_Click);
    connect(MENU_HELP1, &QAction::triggered, this, &SFrm_C_G_TMain::MENU_HELP1_Click);
    connect(MENU_HELP2, &QAction::triggered, this, &SFrm_C_G_TMain::MENU_HELP2_Click);
    connect(MENU_HELP_SUB, &QAction::triggered, this, &SFrm_C_G_TMain::MENU_HELP_SUB_Click);
}

// ---------------------------------------------------------------- start-up

void SFrm_C_G_TMain::Form_Load() {
    zd::G_TankaHelpSelected = false;
    // Later code asks picker_ and not the global, so the mode must be set before the form loads
    // and a later change to it has no effect on an open form.
    picker_ = zd::G_TankaHelpMode;
    if (picker_) {
        // Hiding the menu bar is not enough to switch off its entries, so each menu is disabled as
        // well.
        for (QMenu* m : {MENU01, MENU_HELP}) {
            m->menuAction()->setVisible(false);
            m->menuAction()->setEnabled(false);
        }
        menuBar()->setVisible(false);
        Cmd_Out->setEnabled(false);
        Cmd_Out->setVisible(false);
        setCaption(QStringLiteral("得意先商品一覧"));
        Command3->setToolTip(QStringLiteral("登録画面を閉じます。"));
        setBorderStyle(Border::FixedDialog);
    } else {
        Command3->setToolTip(QStringLiteral("プログラムを終了します。"));
        zd::Fnc_SystemInit();
    }
    activated_ = false;
    Fnc_TankaListEnabled(false);
    if (!picker_) {
        using G = zd::FileGroup;
        // Done in program mode only: a picker works on the files its caller has already opened. If
        // an opening fails, the form unloads and returns before anything below reads a file.
        const bool opened = openLedgerFiles({{zd::Fnc_OpenTokuiFile, zd::openFailureText(G::Tokui)},
                                             {zd::Fnc_OpenGoodsFile, zd::openFailureText(G::Goods)},
                                             {zd::Fnc_OpenC_G_TankaFile, zd::openFailureText(G::CGTanka)},
                                             {zd::Fnc_OpenGroupFile, zd::openFailureText(G::Group)}});
        if (!opened) {
            // Tells Form_QueryUnload not to ask whether to end a program that never got started.
            endingAtStart_ = true;
            Unload();
            return;
        }
        zd::Fnc_SetSleepTime();
    }
    zd::Fnc_SetInputColor();
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    keySettings = zd::KanriRecord();
    zd::Fnc_ReadKanri(24, keySettings, false);
    costRoundKind_ = zd::kPriceRoundKind;
    sellingRoundKind_ = zd::kPriceRoundKind;
    Fnc_SetFKeyDisp();
    Cmb_Kind->clear();
    Cmb_Kind->addItems({QStringLiteral("得意先"), QStringLiteral("商品"), QStringLiteral("得意先グループ")});
    // The entries must stay in this order, because their index becomes G_SelectKind.
    Cmb_Kind->setListIndex(0);
    Cmb_Kind_Click();  // also when choosing the first entry raised nothing
}

void SFrm_C_G_TMain::Form_Activate() {
    // Activation can come again, for instance after a message box, and must not reset the user's
    // choice then.
    if (activated_) return;
    activated_ = true;
    if (!picker_) return;
    // The caller's customer is set here and not in Form_Load, whose closing call of Cmb_Kind_Click
    // clears all keys. With customer 0 the key equals the empty lastShown_, so nothing is read and
    // the list is enabled but has no rows.
    Fnc_SetSelectIDAndDisp(kKeyCustomer, zd::G_TankaHelpTokuisakiID);
    if (ListView1->topLevelItemCount() > 0) ListView1->selectIndex(0);
    ListView1->setFocus();
}

bool SFrm_C_G_TMain::Fnc_SetFKeyDisp() {
    setKeyFrameCaptions();
    Command3->setText(keyCaption(QStringLiteral("閉じる"), 9));
    return true;
}

// ---------------------------------------------------------------- keys

int32_t SFrm_C_G_TMain::shownKey(int kind) const { return G_SelectID[size_t(kind)]; }

void SFrm_C_G_TMain::Cmb_Kind_Click() {
    // The view must be stored before the clearing, which takes the visible frame and the list
    // headings from G_SelectKind.
    G_SelectKind = Cmb_Kind->listIndex();
    Cmd_Clear_Click(G_SelectKind);
}

void SFrm_C_G_TMain::Cmb_Kind_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode != vbKeyReturn && KeyCode != vbKeyDown) return;
    KeyCode = 0;
    keyBox(G_SelectKind)->setFocus();
}

// Puts the screen back to an empty view: one key frame visible, no keys, no rows, list switched
// off. The index is ignored, as the frame to keep comes from G_SelectKind.
void SFrm_C_G_TMain::Cmd_Clear_Click(int index) {
    (void)index;
    for (int kind = 0; kind < 3; ++kind) showKeyFrame(kind, kind == G_SelectKind);
    Fnc_ClearDispData();
    Fnc_TankaListEnabled(false);
}

void SFrm_C_G_TMain::Txt_Std_KeyDown(int kind, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        Cmb_Kind->setFocus();
    } else if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        KeyCode = 0;
        // Enter on an empty box does nothing, so the focus stays where a key is still needed.
        if (plat::vb::Trim(keyBox(kind)->text()).isEmpty()) return;
        // The key is checked before the focus moves, because the list can take it only once it is
        // enabled. Leaving the box then checks again through Txt_Std_LostFocus, but the unchanged
        // key is not read a second time.
        checkKey(kind);
        if (ListView1->isEnabled() && shownKey(kind) > 0) ListView1->setFocus();
        else keyBox(kind)->setFocus();
    } else if (firstActionOfKey(KeyCode, {0, 1}) == 1) {
        KeyCode = 0;
        Command4_Click(kind);
    }
}

void SFrm_C_G_TMain::Txt_Std_LostFocus(int kind) { checkKey(kind); }

void SFrm_C_G_TMain::checkKey(int kind) {
    // A box can lose the focus because its view was just left; its old text must not then load
    // data into the new view.
    if (kind != G_SelectKind) return;
    int32_t key = 0;
    QString number;
    // False means there is no key to check, and the screen stays as it is. Otherwise number keeps
    // the typed text, which the message below still needs after Fnc_ClearDispData has emptied the
    // boxes.
    if (!keyOfBox(kind, key, number)) return;
    if (key > 0) {
        Fnc_SetSelectIDAndDisp(kind, key);
        return;
    }
    G_SelectID[size_t(kind)] = 0;
    lastShown_[size_t(kind)] = 0;
    Fnc_ClearDispData();
    Fnc_TankaListEnabled(false);
    sayNotAKey(StatusBar1, kind, number);
}

void SFrm_C_G_TMain::Command4_Click(int index) {
    const int32_t key = lookUpKey(index, this, shownKey(index));
    // Without a choice in the look-up, the shown key and its list stay unchanged.
    if (key <= 0) return;
    Fnc_SetSelectIDAndDisp(index, key);
    ListView1->setFocus();
}

void SFrm_C_G_TMain::Command4_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (firstActionOfKey(KeyCode, {0, 1}) != 1) return;
    KeyCode = 0;
    Command4_Click(index);
}

// Button 0 passes true to stepKey and button 1 passes false, which makes the two step in opposite
// ways. A result of 0 or less leaves the present key in place.
void SFrm_C_G_TMain::Command0x_Click(int kind, int index) {
    const int32_t key = stepKey(kind, shownKey(kind), index == 0);
    if (key > 0) Fnc_SetSelectIDAndDisp(kind, key);
}

// The common way in for a new key. The kind must be 0 to 2 and should be the current view, since
// Fnc_SelectData_Disp takes its kind from G_SelectKind.
bool SFrm_C_G_TMain::Fnc_SetSelectIDAndDisp(int32_t kind, int32_t key) {
    if (kind < 0 || kind > 2) return false;
    G_SelectID[size_t(kind)] = key;
    // Skips the reading when the key is already on screen: with 7 shown, leaving the box with 7
    // still in it costs no file access. A caller that wants a fresh list for the same key sets
    // lastShown_ to 0 first.
    if (key != lastShown_[size_t(kind)]) {
        lastShown_[size_t(kind)] = key;
        Fnc_SelectData_Disp();
    }
    Fnc_TankaListEnabled(true);
    return true;
}

// ---------------------------------------------------------------- the list

bool SFrm_C_G_TMain::Fnc_SetListViewHeader() {
    // Removes the rows but not the headings, which is why the headings are set anew below.
    ListView1->clear();
    const QList<ListColumn> columns = listColumns(G_SelectKind);
    ListView1->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const ListColumn& c : columns) titles << c.title;
    ListView1->setHeaderLabels(titles);
    // A column of width 0 stays in the view (a hidden first column would
    // keep the keys from moving the chosen row).
    ListView1->header()->setMinimumSectionSize(0);
    for (int i = 0; i < columns.size(); ++i) {
        ListView1->setColumnWidth(i, twipsToPx(columns[i].width));
        ListView1->headerItem()->setTextAlignment(i, (columns[i].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return true;
}

// Keys and last shown keys are reset together. If lastShown_ kept its value, entering the same key
// again would leave the list empty.
bool SFrm_C_G_TMain::Fnc_ClearDispData() {
    clearKeyTexts();
    Fnc_SetListViewHeader();
    lastShown_ = {};
    G_SelectID = {};
    return true;
}

bool SFrm_C_G_TMain::Fnc_TankaListEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Frm_Tanka, Cmd_Tanka[0], Cmd_Out, ListView1}) w->setEnabled(on);
    // Switching off includes the delete button, but switching on leaves it alone, because it also
    // needs a selected row; ListView1_ItemClick sees to that.
    if (!on) Cmd_Tanka[1]->setEnabled(false);
    return true;
}

bool SFrm_C_G_TMain::Fnc_SelectData_Disp() {
    const int kind = G_SelectKind;
    const int32_t key = shownKey(kind);
    KeyTexts t;
    if (!readKeyTexts(kind, key, t)) return false;
    showKey(kind, t.number, t.name0, t.name1);
    Fnc_SetListViewHeader();
    QList<int32_t> records;
    // The list was emptied just before, so a failure here or in the loop leaves no rows of the
    // previous key, only those added so far.
    if (!zd::listUnitPrices(int16_t(kind), key, records)) return false;
    for (int32_t n : records) {
        // Each record must be read into the shared buffer before its row is added, as
        // Fnc_AddNewDataListView takes everything but the record number from there.
        if (!zd::Fnc_ReadC_G_Tanka(n, G_C_G_TankaData)) return false;
        Fnc_AddNewDataListView(n);
    }
    return true;
}

bool SFrm_C_G_TMain::Fnc_AddNewDataListView(int32_t LngPara_ID) {
    const zd::CGTankaRecord& p = G_C_G_TankaData;
    QStringList columns;
    // For a customer or a group the row names the product; for a product it names the price's
    // owner, where Kind 0 is a customer and any other value a group. Buyer is thus a record number
    // in one file or the other, and is read with the matching key kind.
    if (G_SelectKind != zd::kViewProduct) {
        KeyTexts product;
        readKeyTexts(kKeyProduct, p.GoodsRecNo, product);
        columns = {QStringLiteral("商品"), product.number, product.name0};
    } else if (p.Kind == 0) {
        KeyTexts customer;
        readKeyTexts(kKeyCustomer, p.Buyer, customer);
        columns = {QStringLiteral("得意先"), customer.number, customer.name0 + u' ' + customer.name1};
    } else {
        KeyTexts group;
        readKeyTexts(kKeyGroup, p.Buyer, group);
        columns = {QStringLiteral("グループ"), group.number, group.name0};
    }
    // Blank places for selling price, cost mark and cost price, which Fnc_ChangeDataListView fills
    // by position.
    columns << QString() << QString() << QString();
    auto* item = new QTreeWidgetItem(ListView1, columns);
    item->setData(0, kTagRole, QString::number(LngPara_ID));
    // The pair is kept in the row itself, so deleting and picking can go by what the user sees
    // even if the record has changed since.
    item->setData(0, kKindRole, p.Kind);
    item->setData(0, kOwnerRole, p.Buyer);
    item->setData(0, kGoodsRole, p.GoodsRecNo);
    item->setToolTip(2, columns[2]);  // a long group name shows whole here
    return Fnc_ChangeDataListView(ListView1->indexOfTopLevelItem(item));
}

// Rewrites the three price columns of a row from G_C_G_TankaData, which must already hold that
// row's record. Names and item data are left as they are; a row that does not exist gives false.
bool SFrm_C_G_TMain::Fnc_ChangeDataListView(int row) {
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    if (!item) return false;
    const zd::CGTankaRecord& p = G_C_G_TankaData;
    item->setText(3, zd::storedSellingText(p.SellingUnitPrice, sellingRoundKind_));
    item->setText(4, p.CostPriceSet != 0 ? QStringLiteral("有り") : QStringLiteral("無し"));
    item->setText(5, zd::storedCostText(p.CostUnitPrice, costRoundKind_));
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    return true;
}

// Finds the row by the tag stored when it was added, and gives -1 if the record is not listed.
int SFrm_C_G_TMain::rowOfRecord(int32_t recordNo) const {
    const QString tag = QString::number(recordNo);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->data(0, kTagRole).toString() == tag) return i;
    return -1;
}

// Gives 0 for a row that does not exist, such as the -1 of an empty selection.
int32_t SFrm_C_G_TMain::recordOfRow(int row) const {
    const QTreeWidgetItem* item = ListView1->topLevelItem(row);
    return item ? item->data(0, kTagRole).toString().toInt() : 0;
}

bool SFrm_C_G_TMain::Fnc_Delete() {
    const int row = ListView1->selectedIndex();
    // True here, and after a "no" below, means that nothing went wrong, not that a price was
    // deleted.
    if (row < 0) return true;
    const bool product = G_SelectKind == zd::kViewProduct;
    const QString text = (product ? QStringLiteral("得意先№：") : QStringLiteral("商品№：")) +
                         ListView1->itemText(row, 1) + kCrLf +
                         (product ? QStringLiteral("得意先：") : QStringLiteral("商品名：")) +
                         ListView1->itemText(row, 2) + kCrLf + kCrLf + QStringLiteral("削除します。") + kCrLf +
                         kCrLf + QStringLiteral("よろしいですか？") + kCrLf;
    if (MsgBox(text, vbYesNo) != vbYes) return true;
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    int32_t n = recordOfRow(row);
    zd::CGTankaRecord price;
    zd::Fnc_ReadC_G_Tanka(n, price);
    // The pair the row shows: a record another program has since given to
    // another pair is not this row's price.
    price.Kind = int16_t(item->data(0, kKindRole).toInt());
    price.Buyer = item->data(0, kOwnerRole).toInt();
    price.GoodsRecNo = item->data(0, kGoodsRole).toInt();
    // A deletion is an ordinary price write with this flag set, so it goes through writeUnitPrice
    // and can meet the same locks and conflicts.
    price.DeleteFlag = 1;
    switch (zd::writeUnitPrice(price, n)) {
    case zd::PriceWriteResult::Written:
        // Taking the item out hands it over to the caller, so it has to be deleted here. The
        // selection may have moved or vanished with it, hence the new test for the button.
        delete ListView1->takeTopLevelItem(row);
        Cmd_Tanka[1]->setEnabled(ListView1->selectedIndex() >= 0);
        MsgBox(QStringLiteral("削除しました。"), vbOKOnly);
        return true;
    case zd::PriceWriteResult::Changed:
        MsgBox(QStringLiteral("削除に失敗しました。") + kCrLf +
                   QStringLiteral("他のプログラムでこの単価が変更されています。一覧を表示し直します。"),
               vbOKOnly);
        // The key itself has not changed, so without this 0 Fnc_SetSelectIDAndDisp would find key
        // and lastShown_ equal and skip the reading.
        lastShown_[size_t(G_SelectKind)] = 0;
        Fnc_SetSelectIDAndDisp(G_SelectKind, shownKey(G_SelectKind));
        return false;
    case zd::PriceWriteResult::LockRefused:
        MsgBox(lockRefusedText(QStringLiteral("単価"), QStringLiteral("削除")), vbOKOnly + vbExclamation);
        return false;
    // The row stays in the list here, unlike the next case, where the outcome is open and the
    // prices are read again.
    case zd::PriceWriteResult::NotSynced:
        MsgBox(QStringLiteral("削除に失敗しました。") + kCrLf +
                   zd::syncNotDoneText(zd::failedSyncFile(), QStringLiteral("単価"), QStringLiteral("削除")),
               vbOKOnly + vbCritical);
        return false;
    case zd::PriceWriteResult::MayBeWritten:
        // The list as the prices now stand.
        MsgBox(QStringLiteral("削除に失敗しました。") + kCrLf +
                   zd::syncMaybeDoneText(zd::failedSyncFile(), QStringLiteral("単価"), QStringLiteral("削除")),
               vbOKOnly + vbCritical);
        lastShown_[size_t(G_SelectKind)] = 0;
        Fnc_SetSelectIDAndDisp(G_SelectKind, shownKey(G_SelectKind));
        return false;
    default:
        MsgBox(QStringLiteral("削除に失敗しました。"), vbOKOnly);
        return false;
    }
}

void SFrm_C_G_TMain::Cmd_Tanka_Click(int index) {
    if (index == 1) {
        Fnc_Delete();
        return;
    }
    // Starts from an initialised record, so no values of a price read earlier remain when no row
    // is selected.
    G_C_G_TankaData = zd::Fnc_InitC_G_Tanka();
    const int row = ListView1->selectedIndex();
    // Without a row, the keys of the other side are set to 0, because an earlier edit may have
    // left a value there. With customer 12 in view and a row for product 305, the keys become 12,
    // 305 and the group's unchanged value.
    if (row < 0) {
        if (G_SelectKind == zd::kViewProduct) G_SelectID[0] = G_SelectID[2] = 0;
        else G_SelectID[1] = 0;
    } else {
        zd::Fnc_ReadC_G_Tanka(recordOfRow(row), G_C_G_TankaData);
        const zd::CGTankaRecord& p = G_C_G_TankaData;
        if (G_SelectKind == zd::kViewProduct) {
            // The owner as the key of its own kind only: a customer's record
            // number is no group number.
            G_SelectID[0] = p.Kind == 0 ? p.Buyer : 0;
            G_SelectID[2] = p.Kind == 1 ? p.Buyer : 0;
        } else {
            G_SelectID[1] = p.GoodsRecNo;
        }
    }
    // The keys and the record must be in the globals before the dialog opens.
    SFrm_SyouhinTanka dialog(this);
    dialog.ShowModal();
    if (ListView1->isEnabled()) ListView1->setFocus();
}

void SFrm_C_G_TMain::ListView1_GotFocus() {
    if (ListView1->topLevelItemCount() == 0) return;
    // The first row is chosen on entering the list, so Enter and Delete have a row to act on.
    if (ListView1->selectedIndex() < 0) ListView1->selectIndex(0);
    ListView1_ItemClick();
}

void SFrm_C_G_TMain::ListView1_ItemClick() {
    // The row the keys move to is the chosen one, as the clicked one is.
    const QModelIndex current = ListView1->currentIndex();
    // The current row and the selected row are separate things in Qt; this joins them, as the
    // other methods work with the selected one.
    if (current.isValid() && !ListView1->selectionModel()->isSelected(current))
        ListView1->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Cmd_Tanka[1]->setEnabled(ListView1->selectedIndex() >= 0);
}

void SFrm_C_G_TMain::ListView1_DblClick() {
    if (picker_) Fnc_HelpSelectSyouhin();
    else Cmd_Tanka_Click(0);
}

void SFrm_C_G_TMain::ListView1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        ListView1_DblClick();
    } else if (KeyCode == vbKeyUp) {
        QTreeWidgetItem* top = ListView1->itemAt(QPoint(1, 1));
        // Up leaves the list for the key box when the current row is the one at the top edge of
        // the visible part. In other cases the key is not consumed and moves the row as usual.
        if (top && top == ListView1->currentItem()) {
            KeyCode = 0;
            keyBox(G_SelectKind)->setFocus();
        }
    } else if (KeyCode == vbKeyDelete) {
        KeyCode = 0;
        Cmd_Tanka_Click(1);
    }
}

bool SFrm_C_G_TMain::Fnc_HelpSelectSyouhin() {
    const int row = ListView1->selectedIndex();
    // Rows of the product view stand for owners, not products, so there is nothing to pick from
    // them.
    if (G_SelectKind == zd::kViewProduct || row < 0) return true;
    G_C_G_TankaData = zd::Fnc_InitC_G_Tanka();
    zd::Fnc_ReadC_G_Tanka(recordOfRow(row), G_C_G_TankaData);
    // The product the row shows, also when its record has changed since.
    const int32_t product = ListView1->topLevelItem(row)->data(0, kGoodsRole).toInt();
    if (product == 0) return true;
    // The result is stored before the form unloads, as pickProductFromPrices reads it right after
    // the modal call ends.
    zd::G_TankaHelpSelected = true;
    zd::G_TankaHelpSyouhinID = product;
    Unload();
    return true;
}

// ---------------------------------------------------------------- export

QStringList SFrm_C_G_TMain::exportTitles() const {
    KeyTexts t;
    // The texts are read again by key, so the sheet's title follows the key the list belongs to
    // and not what may be half typed in the box.
    readKeyTexts(G_SelectKind, shownKey(G_SelectKind), t);
    switch (G_SelectKind) {
    case zd::kViewCustomer:
        return {QStringLiteral("得意先№：") + t.number, QStringLiteral("得意先名：") + t.name0 + u' ' + t.name1};
    case zd::kViewProduct: return {QStringLiteral("商品№：") + t.number, QStringLiteral("商品名：") + t.name0};
    default: return {QStringLiteral("グループ№：") + t.number, QStringLiteral("グループ名：") + t.name0};
    }
}

void SFrm_C_G_TMain::Cmd_Out_Click() {
    const int rows = ListView1->topLevelItemCount();
    if (rows == 0) {
        MsgBox(QStringLiteral("出力データがありません。"), vbOKOnly);
        return;
    }
    const int16_t view = int16_t(G_SelectKind);
    const QStringList titles = exportTitles();
    StatusBar1->setSimpleText(QStringLiteral("Excelを起動しています..."));
    StatusBar1->repaint();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    export_.setFileName(QStringLiteral("得意先商品単価出力") + stamp);
    // Stays at Failed if the export cannot start, so showExportEnd reports that case too.
    XlsShown shown = XlsShown::Failed;
    if (export_.Fnc_XlsOutStart(stamp, view)) {
        for (int i = 0; i < rows; ++i) {
            // The second argument is true for the last row alone. Rows are passed by record
            // number, not by their displayed text.
            export_.Fnc_XlsOutTankaData(recordOfRow(i), i == rows - 1, view);
            // Lets the window repaint after every 200 rows: with 450 rows, after the 200th and the
            // 400th. User input is held back, so no click can change or close the list while the
            // loop runs over it.
            if (i % 200 == 199) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        StatusBar1->setSimpleText(QStringLiteral("印刷体裁の装飾を行っています..."));
        StatusBar1->repaint();
        export_.Fnc_XlsOutPrintStyle_Tanka();
        export_.Fnc_XlsOutTitle(titles, 2);
        // These two adjustments apply to the product view alone, and come before the finishing
        // call that ends the work on the book.
        if (view == zd::kViewProduct) {
            export_.Fnc_XlsOutColumnWidth(QStringLiteral("B:B"), 9.5f);
            export_.Fnc_XlsOutRowAutoFit(4);
        }
        shown = export_.Fnc_XlsOutFinish_Tanka(false);
    }
    showExportEnd(shown);
    StatusBar1->setSimpleText(QString());
}

void SFrm_C_G_TMain::showExportEnd(XlsShown shown) {
    const QString done = QStringLiteral("出力が終了しました。");
    // The path is added where the book was written but not opened for the user; the Opened and
    // Failed messages leave it out.
    const QString where = kCrLf + QStringLiteral("ブックは次の場所に保存されています。") + kCrLf + export_.shownPath();
    switch (shown) {
    case XlsShown::Opened: MsgBox(done, vbInformation); break;
    case XlsShown::NoProgram:
        MsgBox(done + kCrLf + QStringLiteral("ブックを開く表計算ソフトが見つかりません。") + where, vbInformation);
        break;
    case XlsShown::NotOpened:
        MsgBox(done + kCrLf + QStringLiteral("表計算ソフトを起動できませんでした。") + where, vbExclamation);
        break;
    case XlsShown::Failed:
        MsgBox(QStringLiteral("出力に失敗しました。") + kCrLf + QStringLiteral("ブックのファイルを作成できませんでした。"),
               vbCritical);
        break;
    }
}

// ---------------------------------------------------------------- keys, menus, closing

void SFrm_C_G_TMain::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // With key preview on, the form sees a key before the focused control does. Setting KeyCode to
    // 0 consumes it; otherwise the control still gets it.
    switch (firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 9})) {
    case 3:
        KeyCode = 0;
        // "No" is the default button, so an Enter pressed by habit does not clear the screen.
        if (MsgBox(QStringLiteral("編集中データをクリアします。") + kCrLf + QStringLiteral("よろしいですか？"),
                   vbYesNo + vbQuestion + vbDefaultButton2) == vbYes) {
            Cmd_Clear_Click(G_SelectKind);
            keyBox(G_SelectKind)->setFocus();
        }
        break;
    case 6:
        KeyCode = 0;
        // Actions 6 and 7 are the keyboard forms of step buttons 1 and 0 of the current view.
        Command0x_Click(G_SelectKind, 1);
        break;
    case 7:
        KeyCode = 0;
        Command0x_Click(G_SelectKind, 0);
        break;
    case 9:
        KeyCode = 0;
        Command3_Click();
        break;
    default:
        break;  // 0, 1, 2, 4, 5 and 8 go on to the control
    }
}

void SFrm_C_G_TMain::Command3_Click() { Unload(); }

void SFrm_C_G_TMain::MENU_HELP1_Click() { openHelpFile(); }

void SFrm_C_G_TMain::MENU_HELP2_Click() { openHomePage(); }

void SFrm_C_G_TMain::MENU_HELP_SUB_Click() { showAbout(this); }

void SFrm_C_G_TMain::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    // No question for a picker, which ends no program, or after a failed start.
    if (picker_ || endingAtStart_) return;
    if (MsgBox(QStringLiteral("プログラムを終了します。") + kCrLf + QStringLiteral("よろしいですか？"),
               vbYesNo + vbQuestion) != vbYes)
        Cancel = true;
}

void SFrm_C_G_TMain::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // A picker must leave the files open, since its caller goes on using them.
    if (!picker_) zd::closeAllFiles();
}

// ---------------------------------------------------------------- picker

int32_t pickProductFromPrices(QWidget* owner, int32_t customerRecNo) {
    // The old mode is kept and put back, so a call made while the mode is already set does not
    // switch it off for the outer user.
    const bool before = zd::G_TankaHelpMode;
    zd::G_TankaHelpMode = true;
    zd::G_TankaHelpTokuisakiID = customerRecNo;
    zd::G_TankaHelpSelected = false;
    zd::G_TankaHelpSyouhinID = 0;
    {
        // The inner block destroys the screen before the mode is restored and the result is read.
        // Closing it without a choice leaves the selected flag false, and the function returns 0.
        SFrm_C_G_TMain screen(owner);
        screen.ShowModal();
    }
    zd::G_TankaHelpMode = before;
    return zd::G_TankaHelpSelected ? zd::G_TankaHelpSyouhinID : 0;
}

}  // namespace ledgerui
