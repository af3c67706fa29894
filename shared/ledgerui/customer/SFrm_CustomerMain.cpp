/*
 * Runs the customer master screen: it lays out the boxes, loads a customer into them, checks them
 * and registers them as one pair of records. The shown customer lives in Typ_TokuiBuff,
 * Typ_Tokui2Buff and Lng_TokuiRecNo, where record number 0 stands for a customer not yet stored.
 * Leaving the number field, paging and the list lead to readAndShow, after the unsaved guard has
 * agreed to drop edits. Registering runs from Command1_Click through the ledgers' shared register
 * run back into Fnc_CustomerWrite4, which fills the buffers from the boxes. Embedded mode, fixed
 * when the form loads, starts from the handed-in customer and shuts off paging, the list and the
 * new-entry command.
 */
#include "ledgerui/customer/SFrm_CustomerMain.h"

#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/RecordIO.h"
#include "datastore/ScreenHelpers.h"
#include "datastore/SystemPath.h"
#include "ledgerui/customer/Address.h"
#include "ledgerui/customer/CustomerLedger.h"
#include "ledgerui/customer/SFrm_CodeChange.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/LedgerRegister.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "ledgerui/SFrm_Sub15.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/longrun.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QMenuBar>

namespace ledgerui::customer {

using namespace plat::ui;
using ledgerui::paintFocus;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Left edge, top and width of field i (twips); every field is 315 high.
struct Place {
    int x, y, width;
};
// Indexed by field number, so the order must stay that of enum Field. The left edges make three
// columns, 2280, 4260 and 6180; fields 15, 16 and 17, for example, share the row at 5490.
// labelPlace and the label alignment take a left edge of exactly 2280 as the first column.
constexpr Place kFieldPlaces[kFieldCount] = {
    {2280, 60, 975},    {2280, 870, 2235},  {2280, 1200, 2235}, {2280, 1530, 1395}, {2280, 1860, 555},
    {2280, 2190, 315},  {2280, 2520, 735},  {2280, 2850, 255},  {2280, 3180, 975},  {2280, 3510, 5475},
    {2280, 3840, 5475}, {2280, 4170, 1695}, {2280, 4500, 1695}, {2280, 4830, 1695}, {2280, 5160, 5475},
    {2280, 5490, 315},  {4260, 5490, 315},  {6180, 5490, 315},  {2280, 5820, 315},  {4260, 5820, 315},
    {6180, 5820, 315},  {2280, 6180, 255},  {6180, 6180, 825},  {2280, 6510, 255},  {6180, 6510, 255},
    {2280, 6870, 5475}, {2280, 7200, 5475}, {2280, 7560, 495},  {2280, 7920, 1395},
};
// Both markers are negative so that the constructor's test for field >= 0 tells real field numbers
// from them.
constexpr int kPatternField = -1;  // the label of the pattern combo
constexpr int kLegend = -2;        // the slip-kind legend beside field 7

// Label1(i): caption and the field it names (kPatternField: the combo).
struct LabelSpec {
    const char16_t* caption;
    int field;
};
// The letter after & is the Alt key that jumps to the label's buddy. Fields 9, 10, 12 and 26 have
// no entry: the address button stands beside 9, and the others continue the row above them. The
// constructor's loop repeats the count 27, so the two must change together.
const LabelSpec kLabels[27] = {
    {u"得意先№(&N):", 0},        {u"社名(&M):", 1},          {u"店名(&S):", 2},
    {u"店コード(&C):", 3},        {u"分類コード(&A):", 4},    {u"伝票区分(&P):", 5},
    {u"取引先コード(&D):", 6},    {u"伝票種類(&K):", 7},      {u"郵便番号(&Y):", 8},
    {u"グループ№(&G):", 27},      {u"電話(&O):", 11},         {u"FAX(&X):", 13},
    {u"請求書名称(&Q):", 14},     {u"請求書金額(&L):", 23},
    {u"[1:1型　2:2型 3:タイプ用 4:タイプ用1型 5:手書用]", kLegend},
    {u"〆日①(&1):", 15},         {u"請求月①(&2):", 16},     {u"請求日①(&3):", 17},
    {u"消費税有無(&R):", 21},     {u"請求消費税率(&Z):", 22}, {u"請求書控え(&U):", 24},
    {u"備考(&B):", 25},           {u"データ取込コード(&V):", 28},
    {u"設定パターン名(&W):", kPatternField},
    {u"請求日②(&6):", 20},        {u"請求月②(&5):", 19},     {u"〆日②(&4):", 18},
};

// The label of a field stands left of it: from x = 120 for the fields of
// the first column, in the gap before the field for the others.
Twips labelPlace(int field) {
    // The combo has no entry in kFieldPlaces; 2280 and 8280 repeat the place the constructor gives
    // Cmb_Pattern and must move with it.
    const int x = field == kPatternField ? 2280 : kFieldPlaces[field].x;
    const int y = field == kPatternField ? 8280 : kFieldPlaces[field].y;
    if (x == 2280) return {120, y + 60, 2100, 210};
    // The rows of the tax rate and the invoice copy have room for a longer label.
    if (field == 22 || field == 24) return {x - 2400, y + 60, 2340, 210};
    // Ends 60 twips before the field: field 16 at 4260 gets a label from 2700 to 4200. The longer
    // form above keeps the same gap, as for field 22 at 6180, whose label runs from 3780 to 6120.
    return {x - 1560, y + 60, 1500, 210};
}

}  // namespace

// Builds the window once and reads no customer data; the mode, the files and the settings wait for
// Form_Load. The controls must exist before the tab order, the signals and the unsaved guard are
// set up on them.
SFrm_CustomerMain::SFrm_CustomerMain(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_CustomerMain");
    setCaption(QStringLiteral("Gorvane"));
    setBorderStyle(Border::FixedSingle);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    setClientSizeTwips(10125, 9135);

    const ledgerui::LedgerMenus menus = ledgerui::addLedgerMenus(menuBar(), QStringLiteral("得意先"));
    MENU01 = menus.file;
    MENU_WRITE = menus.write;
    MENU_NEW = menus.fresh;
    MENU_END = menus.end;
    MENU_OPTION = menus.tools;
    MENU_ChangeCode = menus.changeCode;
    MENU_HELP = menus.help;
    MENU_HELP1 = menus.helpFile;
    MENU_HELP->addSeparator();
    MENU_HELP2 = MENU_HELP->addAction(QStringLiteral("Tervalaのホームページ(&N)"));
    MENU_HELP->addSeparator();
    MENU_HELP_SUB = MENU_HELP->addAction(QStringLiteral("バージョン情報(&V)..."));

    const QFont proportional = vbFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75);
    // Boxes are added in field order, so the index in Text1 is the field number. The event
    // handlers, the settings lookups and the record mapping rely on that.
    for (int i = 0; i < kFieldCount; ++i) {
        const Place& p = kFieldPlaces[i];
        TextBox* box = Text1.add(new TextBox(this, {p.x, p.y, p.width, 315}));
        box->setMaxLength(fieldMaxLength(i));
        box->setToolTip(fieldToolTip(i));
        // Number fields take a range and text fields a byte limit; each helper answers false for
        // the other sort, so the unfilled range or limit isn't used.
        if (NumberRange range; fieldNumberRange(i, range)) box->setNumberRange(range);
        if (TextLimit limit; fieldTextLimit(i, limit)) box->setTextLimit(limit);
    }
    Cmb_Pattern = new ComboBox(this, {2280, 8280, 1695, 315});
    Cmb_Pattern->setToolTip(QStringLiteral("プリンターの設定パターンを指定します。"));
    for (int i = 0; i < 27; ++i) {
        const LabelSpec& s = kLabels[i];
        const QString caption = QString::fromUtf16(s.caption);
        Label* l = nullptr;
        if (s.field == kLegend)
            l = new Label(this, caption, {2640, 2910, 7300, 210});
        else
            l = new Label(this, caption, labelPlace(s.field));
        // Labels of first-column fields start at the common left edge; the others are
        // right-aligned so that the caption ends close to its field.
        if (s.field >= 0) {
            l->setAlignment(kFieldPlaces[s.field].x == 2280 ? vbLeftJustify : vbRightJustify);
            l->setBuddy(Text1[s.field]);
        } else if (s.field == kPatternField) {
            l->setBuddy(Cmb_Pattern);
        }
        Label1.add(l);
    }

    // Index 0 pages forward and index 1 back. Command2_Click derives the direction from the index,
    // so the order of these two lines matters.
    Command2.add(new CommandButton(this, QStringLiteral("▼"), {3420, 60, 915, 330}));
    Command2.add(new CommandButton(this, QStringLiteral("▲"), {4380, 60, 915, 330}));
    Command4 = new CommandButton(this, QStringLiteral("一覧..."), {5340, 60, 1335, 330});
    Command1 = new CommandButton(this, QStringLiteral("登録"), {6840, 60, 1575, 330});
    Command3 = new CommandButton(this, QStringLiteral("閉じる"), {8460, 60, 1575, 330});
    Command5 = new CommandButton(this, QStringLiteral("新規"), {8460, 450, 1575, 330});
    Command2[0]->setToolTip(QStringLiteral("得意先№順で次の得意先を呼び出します。"));
    Command2[1]->setToolTip(QStringLiteral("得意先№順で前の得意先を呼び出します。"));
    Command4->setToolTip(QStringLiteral("得意先一覧画面を開きます。"));
    Command1->setToolTip(QStringLiteral("入力内容を登録します。"));
    Command3->setToolTip(QStringLiteral("プログラムを終了します。"));
    Command5->setToolTip(QStringLiteral("新規入力状態にします。"));
    Label2 = new Label(this, QString(), {2280, 480, 3000, 210});
    Cmd_Address = new CommandButton(this, QStringLiteral("住所(&J)"), {120, 3525, 1200, 285});
    Cmd_Address->setToolTip(QStringLiteral("入力している郵便番号から住所を取得します。"));
    Cmd_Group = new CommandButton(this, QStringLiteral("一覧"), {2820, 7575, 660, 285});
    Cmd_Group->setToolTip(QStringLiteral("グループ一覧を表示します。"));
    Label3 = new Label(this, QStringLiteral("未選択"), {3600, 7620, 4000, 210});
    for (CommandButton* b : {Cmd_Group, Cmd_Address, Command5}) b->setFont(proportional);

    Text2 = ledgerui::addRegisteringNotice(this, {0, 4110, 10095, 540}, QStringLiteral("ＭＳ ゴシック"));
    StatusBar1 = new StatusBar(this, 375);

    // Design values of a fresh screen.
    Text1[kSlipKind]->setText(QStringLiteral("0"));

    // Tab order of the window; Enter and the arrow keys go by field index.
    QList<QWidget*> order{Text1[0], Command2[0], Command2[1], Command4};
    for (int i = 1; i <= 8; ++i) order << Text1[i];
    order << Cmd_Address;
    for (int i = 9; i <= 17; ++i) order << Text1[i];
    // Continues at 21 because 18 to 20 are appended last, in the order 20, 19, 18. Tab therefore
    // goes from field 17 to 21, while Enter goes from 17 to 18.
    for (int i = 21; i <= 26; ++i) order << Text1[i];
    order << Command1 << Command3 << Command5 << Text1[27] << Text1[28] << Cmb_Pattern << Cmd_Group
          << Text1[20] << Text1[19] << Text1[18];
    // Qt links two widgets per call, so the chain is made pair by pair from the front of the list.
    for (int i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

    // Connected after the slip kind got its starting text, so that setting doesn't run
    // Text1_Change.
    Text1.on(&TextBox::Change, this, &SFrm_CustomerMain::Text1_Change);
    Text1.on(&TextBox::GotFocus, this, &SFrm_CustomerMain::Text1_GotFocus);
    Text1.on(&TextBox::LostFocus, this, &SFrm_CustomerMain::Text1_LostFocus);
    Text1.on(&TextBox::KeyDown, this, &SFrm_CustomerMain::Text1_KeyDown);
    Text1.on(&TextBox::KeyPress, this, &SFrm_CustomerMain::Text1_KeyPress);
    connect(Cmb_Pattern, &ComboBox::GotFocus, this, &SFrm_CustomerMain::Cmb_Pattern_GotFocus);
    connect(Cmb_Pattern, &ComboBox::LostFocus, this, &SFrm_CustomerMain::Cmb_Pattern_LostFocus);
    connect(Cmb_Pattern, &ComboBox::KeyDown, this, &SFrm_CustomerMain::Cmb_Pattern_KeyDown);
    // The number field is where the clerk goes to another customer; typing
    // there is no edit of the shown one.
    unsaved_ = new ledgerui::UnsavedGuard(this, QStringLiteral("得意先"), ledgerui::UnsavedGuard::Ending::Program);
    unsaved_->leaveOut(Text1[kNumber]);
    // The guard asks through this function, so it sees the current record number without being
    // told of each change.
    unsaved_->setStored([this] { return Lng_TokuiRecNo != 0; });
    connect(Command1, &CommandButton::Click, this, &SFrm_CustomerMain::Command1_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_CustomerMain::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &SFrm_CustomerMain::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &SFrm_CustomerMain::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &SFrm_CustomerMain::Command5_Click);
    connect(Cmd_Address, &CommandButton::Click, this, &SFrm_CustomerMain::Cmd_Address_Click);
    connect(Cmd_Group, &CommandButton::Click, this, &SFrm_CustomerMain::Cmd_Group_Click);
    connect(MENU_WRITE, &QAction::triggered, this, &SFrm_CustomerMain::MENU_WRITE_Click);
    connect(MENU_NEW, &QAction::triggered, this, &SFrm_CustomerMain::MENU_NEW_Click);
    connect(MENU_END, &QAction::triggered, this, &SFrm_CustomerMain::MENU_END_Click);
    connect(MENU_ChangeCode, &QAction::triggered, this, &SFrm_CustomerMain::MENU_ChangeCode_Click);
    connect(MENU_HELP1, &QAction::triggered, this, &SFrm_CustomerMain::MENU_HELP1_Click);
    connect(MENU_HELP2, &QAction::triggered, this, &SFrm_CustomerMain::MENU_HELP2_Click);
    connect(MENU_HELP_SUB, &QAction::triggered, this, &SFrm_CustomerMain::MENU_HELP_SUB_Click);
}

bool SFrm_CustomerMain::embedded() const { return embedded_; }

// ---------------------------------------------------------------- start-up

void SFrm_CustomerMain::Form_Load() {
    // Copied once per load: a later change of the global mode doesn't alter a screen that is
    // already open.
    embedded_ = zd::Gbl_TokuiRegistMode;
    endingAtStart_ = false;
    unsaved_->setEnding(embedded_ ? ledgerui::UnsavedGuard::Ending::Window : ledgerui::UnsavedGuard::Ending::Program);
    ledgerui::prepareLedgerScreen(menuBar(), {MENU01, MENU_OPTION, MENU_HELP}, Command3, embedded_);
    if (!appTitle().isEmpty()) setCaption(appTitle());
    // An embedded screen opens no files here and closes none in Form_Unload. When opening fails,
    // endingAtStart_ must be set before Unload, because Form_QueryUnload reads it to leave out the
    // unsaved guard. Form_Unload then closes whatever had been opened, such as the customer file
    // when the group file failed.
    if (!embedded_ && !openDataFiles()) {
        endingAtStart_ = true;
        Unload();
        return;
    }
    ledgerui::readLedgerScreenSettings();
    Fnc_SetFKeyDisp();
    // The screen works with whatever these reads leave.
    zd::Fnc_ReadKanri(10, Typ_KanriIME, false);
    zd::Fnc_ReadKanri(11, Typ_KanriKind, false);
    zd::Fnc_ReadKanri(24, Typ_KanriInput, false);
    // There is no stored record to renumber yet; showStored turns the entry on.
    MENU_ChangeCode->setEnabled(false);
    Fnc_DispDataCount();
    Cmb_Pattern->clear();
    // The eleven names go in by number, so the list index is the pattern number. recordToFields
    // sets a stored pattern outside 0 to 10 to 0, so the index it gives has an entry here.
    for (int p = 0; p <= 10; ++p) Cmb_Pattern->addItem(zd::Fnc_GetPatternName(p));
    Cmb_Pattern->setListIndex(0);
    Bln_Writing = false;
    // The handed-in customer is treated as a new one: with record number 0, the register has no
    // existing record to write over.
    if (embedded_) {
        Lng_TokuiRecNo = 0;
        Typ_TokuiBuff = zd::Gbl_TokuiRegistBuff;
        Typ_Tokui2Buff = zd::Gbl_Tokui2RegistBuff;
        Fnc_CustomerBuffToText();
        // The function keys reach the handlers without these buttons, which is why Command2_Click,
        // Command4_Click and MENU_NEW_Click test embedded_ as well.
        for (CommandButton* b : {Command2[0], Command2[1], Command4, Command5}) b->setEnabled(false);
    }
    // What loading put into the controls becomes the state that later edits are measured against.
    unsaved_->markClean();
    Text1[kNumber]->setFocus();
}

bool SFrm_CustomerMain::openDataFiles() {
    return ledgerui::openLedgerFiles({{zd::Fnc_OpenTokuiFile, QStringLiteral("得意先ファイルがオープンできません。")},
                                      {zd::Fnc_OpenGroupFile, QStringLiteral("グループファイルがオープンできません。")}});
}

// The key captions take the back button before the forward one, the reverse of their order in
// Command2.
bool SFrm_CustomerMain::Fnc_SetFKeyDisp() {
    ledgerui::setLedgerKeyCaptions(Command2[1], Command2[0], Command4, Command1, Command5, Command3);
    return true;
}

QString SFrm_CustomerMain::Fnc_GetFKeyString(int16_t IntPara_KeyCode, QString& StrPara_FKey) {
    return zd::Fnc_GetKeyName(IntPara_KeyCode, StrPara_FKey);
}

bool SFrm_CustomerMain::Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii) {
    return zd::Fnc_InputKeyCheck(IntPara_StringKind, IntPara_KeyAscii);
}

// ---------------------------------------------------------------- showing

void SFrm_CustomerMain::setFieldText(int i, const QString& text) {
    // A box that already shows the text is left alone, so refreshing the screen sets just the
    // boxes that differ.
    if (Text1[i]->text() != text) Text1[i]->setText(text);
}

// Shows both buffers. The buffers must be filled first, and recordToFields may correct the pattern
// in Typ_TokuiBuff on the way. The clean mark comes last, since filling the boxes and the combo
// would otherwise stand as edits.
bool SFrm_CustomerMain::Fnc_CustomerBuffToText() {
    Fields f;
    int pattern = 0;
    recordToFields(Typ_TokuiBuff, Typ_Tokui2Buff, f, pattern);
    for (int i = 0; i < kFieldCount; ++i) setFieldText(i, f[size_t(i)]);
    Fnc_DispGroupName(f[kGroup]);
    Cmb_Pattern->setListIndex(pattern);
    unsaved_->markClean();
    return true;
}

// Resets the controls but neither the record number nor the buffers. Its callers set
// Lng_TokuiRecNo to 0 beforehand; without that, the empty screen would still stand for the stored
// customer.
bool SFrm_CustomerMain::Fnc_ClearData() {
    const Fields f = newEntryFields();
    for (int i = 0; i < kFieldCount; ++i) setFieldText(i, f[size_t(i)]);
    Fnc_DispGroupName(f[kGroup]);
    Cmb_Pattern->setListIndex(0);
    unsaved_->markClean();
    return true;
}

// Writes the number back in plain form before looking up the name, so the box and the name beside
// it agree: a text such as "300", beyond 255, turns into 0 and the name is looked up for group 0.
bool SFrm_CustomerMain::Fnc_DispGroupName(const QString& text) {
    const int32_t n = groupNumberOf(text);
    setFieldText(kGroup, QString::number(n));
    zd::GroupRecord g;
    zd::Fnc_ReadGroup(n, g);
    Label3->setCaption(cutTrim(g.GroupName));
    return true;
}

bool SFrm_CustomerMain::Fnc_DispDataCount() {
    return ledgerui::showRecordCount(Label2, zd::keyindex::customerLedger());
}

// Expects both buffers to hold record r already; readAndShow fills them just before. The number
// change is allowed from here on because it needs a stored record.
void SFrm_CustomerMain::showStored(int32_t r) {
    Lng_TokuiRecNo = r;
    Fnc_CustomerBuffToText();
    MENU_ChangeCode->setEnabled(true);
}

// Reads into local records and copies them over after success, so a failed read leaves the shown
// customer, its buffers and its number as they were. It doesn't ask about edits: the callers do
// that first.
bool SFrm_CustomerMain::readAndShow(int32_t r) {
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    zd::Tokui2Record d = zd::Fnc_InitTokui2();
    if (r < 1 || !zd::Fnc_ReadTokuiAll(r, t, d)) return false;
    Typ_TokuiBuff = t;
    Typ_Tokui2Buff = d;
    showStored(r);
    return true;
}

bool SFrm_CustomerMain::mayDropEdits(QWidget* back) { return unsaved_->mayDiscard(back); }

// ---------------------------------------------------------------- fields

bool SFrm_CustomerMain::Fnc_SetTokuisakiNoToText(int IntPara_Index) {
    // Byte 60 of management record 24 switches the padding on when it is 1, and byte 61 goes to
    // padNumber with the text. This runs on Enter and again when the field is left.
    if (Typ_KanriInput.Bytes[60] != 1) return true;
    setFieldText(IntPara_Index, zd::keyindex::padNumber(Text1[IntPara_Index]->text(), Typ_KanriInput.Bytes[61]));
    return true;
}

// Moves to the next usable box. From the last field, 28, there is none and 28 + 1 exceeds 28, so
// the combo takes the focus. From an earlier field with no usable box after it, the focus stays.
bool SFrm_CustomerMain::Fnc_SetNextFocus(int IntPara_Index) {
    if (TextBox* next = ledgerui::usableField(Text1, IntPara_Index, 1, this)) next->setFocus();
    else if (IntPara_Index + 1 > kFieldCount - 1) Cmb_Pattern->setFocus();
    return true;
}

// Doesn't wrap round: with no usable box before the field, such as from field 0, the focus stays
// where it is.
bool SFrm_CustomerMain::Fnc_SetBeforeFoucs(int IntPara_Index) {
    if (TextBox* before = ledgerui::usableField(Text1, IntPara_Index, -1, this)) before->setFocus();
    return true;
}

// The input method setting comes from management record 10, at the byte fieldItem names for this
// field.
void SFrm_CustomerMain::Text1_GotFocus(int Index) {
    ledgerui::enterField(Text1[Index], Typ_KanriIME.Bytes[size_t(fieldItem(Index))]);
}

// Cutting the text to its byte limit can itself raise Change; the flag makes that inner call
// return at once.
void SFrm_CustomerMain::Text1_Change(int Index) {
    if (Bln_TextSetting) return;
    Bln_TextSetting = true;
    ledgerui::keepByteLimit(Text1[Index], fieldByteLimit(Index));
    Bln_TextSetting = false;
}

// Management record 11 holds the kind of characters each field takes. A key that doesn't fit is
// set to 0, so it never gets into the text.
void SFrm_CustomerMain::Text1_KeyPress(int Index, int16_t& KeyAscii) {
    if (!Fnc_InputCodeCheck(Typ_KanriKind.Bytes[size_t(fieldItem(Index))], KeyAscii)) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    if (Index != kPostal) return;
    const QString code = Text1[kPostal]->text();
    // "1234567" becomes "123-4567"; a code of three characters or fewer, or one that already has a
    // hyphen, stays as typed.
    if (!code.contains(QLatin1Char('-')) && code.size() > 3)
        Text1[kPostal]->setText(code.left(3) + QLatin1Char('-') + code.mid(3));
    // The lookup starts by itself just while the first address line is blank, so an address
    // already entered isn't replaced by pressing Enter.
    if (!plat::vb::Trim(Text1[kPostal]->text()).isEmpty() && plat::vb::Trim(Text1[kAddress1]->text()).isEmpty())
        Cmd_Address_Click();
}

void SFrm_CustomerMain::Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // True when the key's first match among actions 0 and 1 is action 1, the list. It opens the
    // customer list in the number field and the group list in the group field.
    const bool listKey = ledgerui::firstActionOfKey(KeyCode, {0, 1}) == 1;
    if (Index == kNumber) {
        if (KeyCode == vbKeyUp) {
            KeyCode = 0;
            Fnc_SetBeforeFoucs(kNumber);
        } else if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
            KeyCode = 0;
            // With a blank number, Enter and Down are swallowed and the cursor stays in the number
            // field.
            if (!plat::vb::Trim(Text1[kNumber]->text()).isEmpty()) {
                Fnc_SetTokuisakiNoToText(kNumber);
                Fnc_SetNextFocus(kNumber);
            }
        } else if (listKey) {
            KeyCode = 0;
            if (!embedded_) Command4_Click();
        }
        return;
    }
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        Fnc_SetBeforeFoucs(Index);
    } else if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        KeyCode = 0;
        Fnc_SetNextFocus(Index);
    } else if (listKey && Index == kGroup) {
        KeyCode = 0;
        zd::GroupListMode = 2;
        // groupNumberOf gives 0 to 255, so the cast to 16 bits loses nothing.
        zd::SelectedGroupNo = int16_t(groupNumberOf(Text1[kGroup]->text()));
        // Cleared before the list opens, so closing it without a choice leaves the group field
        // untouched.
        zd::GroupChosen = false;
        zd::SFrm_Sub15 list(this);
        list.ShowModal();
        if (zd::GroupChosen) {
            Text1[kGroup]->setText(QString::number(zd::SelectedGroupNo));
            Fnc_DispGroupName(Text1[kGroup]->text());
        }
    }
}

// True when the text was refused. An empty message from refusedFieldMessage means that the text is
// accepted. Leaving a field and registering both go through here, so they apply the same rules.
bool SFrm_CustomerMain::refuseField(int i) {
    return ledgerui::refuseField(Text1[i], refusedFieldMessage(i, Text1[i]->text()));
}

void SFrm_CustomerMain::Text1_LostFocus(int Index) {
    paintFocus(Text1[Index], false);
    // Stops before the group lookup and the number search, so neither runs on a refused text.
    if (refuseField(Index)) return;
    if (Index == kGroup) {
        Fnc_DispGroupName(Text1[kGroup]->text());
        return;
    }
    if (Index != kNumber) return;

    Fnc_SetTokuisakiNoToText(kNumber);
    const QString number = plat::vb::Trim(Text1[kNumber]->text());
    QList<QString> keys, display;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    // Noted before the search, so that after a failure saySearchWaitedInVain has the earlier count
    // to go by.
    const int waits = zd::lockWaitsRunOut();
    if (!zd::Fnc_SearchTokui(0, 1, 0, number, keys, display, recs, count, position, 0)) {
        // The customer shown keeps its number: a register would else write
        // the typed one over it.
        if (Lng_TokuiRecNo != 0) setFieldText(kNumber, cutTrim(Typ_TokuiBuff.TokuiNo));
        ledgerui::saySearchWaitedInVain(waits, QStringLiteral("得意先"));
        return;
    }
    // Anything but exactly one hit counts as not found. value(0) also gives 0 for an empty list,
    // so found needs no bounds check.
    const int32_t found = count == 1 ? recs.value(0) : 0;
    // The import program registers new customers here, so a number already in the ledger is
    // reported and emptied; an unknown one stays and nothing is read.
    if (embedded_) {
        if (found > 0) {
            MsgBox(QStringLiteral("同一の得意先№が存在します。"), vbOKOnly + vbExclamation);
            setFieldText(kNumber, QString());
        }
        return;
    }
    // What the number field goes back to when the clerk keeps the edits; empty for a customer not
    // yet stored.
    const QString shownNumber = Lng_TokuiRecNo != 0 ? cutTrim(Typ_TokuiBuff.TokuiNo) : QString();
    if (found > 0) {
        // Passing through the number field of the customer being edited
        // keeps the edits; going to another customer asks before they go,
        // and No puts the cursor back into the number.
        if (found == Lng_TokuiRecNo && unsaved_->holdsChanges()) return;
        if (found != Lng_TokuiRecNo && !mayDropEdits(Text1[kNumber])) {
            setFieldText(kNumber, shownNumber);
            return;
        }
        // Also reached for the customer already shown when it has no edits; it is then read afresh
        // from the file.
        readAndShow(found);
        return;
    }
    // The number isn't in the ledger. Leaving a stored customer for it starts an empty entry under
    // that number, once the clerk lets any edits go.
    if (Lng_TokuiRecNo != 0) {
        if (!mayDropEdits(Text1[kNumber])) {
            setFieldText(kNumber, shownNumber);
            return;
        }
    } else if (unsaved_->holdsChanges()) {
        // A new customer typed before its number keeps what was typed.
        setFieldText(kNumber, number);
        return;
    }
    Lng_TokuiRecNo = 0;
    MENU_ChangeCode->setEnabled(false);
    Fnc_ClearData();
    // Fnc_ClearData has just put the new-entry default into the number field, so the typed number
    // is set again. The guard leaves this field out, so the screen still counts as unedited.
    setFieldText(kNumber, number);
}

void SFrm_CustomerMain::Cmb_Pattern_GotFocus() { paintFocus(Cmb_Pattern, true); }

void SFrm_CustomerMain::Cmb_Pattern_LostFocus() { paintFocus(Cmb_Pattern, false); }

void SFrm_CustomerMain::Cmb_Pattern_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Up leaves the combo from its first entry; further down the list it stays an ordinary key of
    // the combo. Enter registers at once, as this is the last stop of the Enter order.
    if (KeyCode == vbKeyUp && Cmb_Pattern->listIndex() == 0) {
        KeyCode = 0;
        Text1[kImportCode]->setFocus();
    } else if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Cmb_Pattern_LostFocus();
        Command1_Click();
    }
}

void SFrm_CustomerMain::Cmd_Group_Click() {
    // Sends the list key to the group field, so the button and the key share one branch. A local
    // copy is needed because Text1_KeyDown takes the code by reference and sets it to 0.
    int16_t code = zd::FKeySet.KeyCode[1];
    Text1_KeyDown(kGroup, code, 0);
}

// ---------------------------------------------------------------- address

void SFrm_CustomerMain::Cmd_Address_Click() {
    // Events are still handled while the helper runs, so a second click could get here; the flag
    // turns it away.
    if (capturing_) return;
    // The focus moves before the lookup, so after a failed one the cursor already stands where the
    // address is typed.
    if (Text1[kAddress1]->isEnabled()) Text1[kAddress1]->setFocus();
    const QString code = plat::vb::Trim(Text1[kPostal]->text());
    if (code.isEmpty()) return;

    QStringList candidates;
    int16_t count = 0;
    bool s = false;
    // Byte 2 of management record 24 chooses the source: 0 takes the input method's conversion
    // list, anything else runs the helper program.
    if (Typ_KanriInput.Bytes[2] == 0) {
        s = zd::Fnc_GetImmConversionList(code, candidates, count);
    } else {
        // The window stays drawn while the helper runs; commands wait.
        capturing_ = true;
        QString answer;
        HelperResult r;
        {
            // Kept in a block of its own so that the long run has ended before a message box opens
            // below.
            LongRun run;
            r = askFuriganaHelper(code, answer, s, [] { return LongRun::step(); });
        }
        // Cleared before the result is looked at, so the early returns can't leave the screen
        // locked.
        capturing_ = false;
        if (r == HelperResult::NotStarted) {
            MsgBox(QStringLiteral("住所取得プログラムを起動できませんでした。") + kCrLf +
                       QStringLiteral("住所取得プログラムの設定を確認して下さい。"),
                   vbOKOnly + vbExclamation);
            return;
        }
        if (r == HelperResult::TimedOut) {
            MsgBox(QStringLiteral("住所取得プログラムが時間内に終了しませんでした。") + kCrLf +
                       QStringLiteral("住所を入力して下さい。"),
                   vbOKOnly + vbExclamation);
            return;
        }
        // The helper gives one answer at most, so count becomes 0 or 1 and the steps below serve
        // both sources.
        if (!answer.isEmpty()) candidates << answer;
        count = int16_t(candidates.size());
    }
    if (!s) return;
    QString a, line1, line2;
    zd::Fnc_PickPrefectureAddress(count, candidates, a);
    if (a.isEmpty()) {
        // A mistyped code must not take the address typed or captured before.
        MsgBox(QStringLiteral("郵便番号「%1」に該当する住所がありません。").arg(code) + kCrLf +
                   QStringLiteral("郵便番号を確かめるか、住所を入力して下さい。"),
               vbOKOnly + vbExclamation);
        return;
    }
    if (zd::Fnc_SplitAddress(a, line1, line2)) {
        Text1[kAddress1]->setText(line1);
        Text1[kAddress2]->setText(line2);
        if (Text1[kAddress2]->isEnabled() && !Text1[kAddress1]->text().isEmpty()) Text1[kAddress2]->setFocus();
    } else {
        // An address that can't be split goes whole into the first line. The second is emptied, or
        // the rest of an earlier address would stay under the new one.
        Text1[kAddress1]->setText(a);
        Text1[kAddress2]->setText(QString());
        if (!Text1[kAddress1]->text().isEmpty()) Text1[kAddress2]->setFocus();
    }
}

// ---------------------------------------------------------------- commands

void SFrm_CustomerMain::Command2_Click(int Index) {
    if (embedded_) return;
    int32_t found = 0;
    const int waits = zd::lockWaitsRunOut();
    // Pages from the shown record, with 0 when none is stored; Index 0 means forward. False means
    // that the search failed, while true with found still 0 means that there is no customer to go
    // to.
    if (!zd::keyindex::pageLedger(zd::keyindex::customerLedger(), Lng_TokuiRecNo, Index == 0, found)) {
        ledgerui::saySearchWaitedInVain(waits, QStringLiteral("得意先"));
        return;
    }
    if (found == 0) {
        if (Lng_TokuiRecNo == 0) MENU_ChangeCode->setEnabled(false);
        return;
    }
    // Asked once a target is known, so paging past the end doesn't trouble the clerk about edits.
    if (!mayDropEdits()) return;
    readAndShow(found);
}

void SFrm_CustomerMain::Command4_Click() {
    if (embedded_) return;
    // Cleared before the lookup so that no earlier answer stays in the shared values; a record
    // number above 0 counts as a choice.
    zd::Gbl_TokuiHelpOK = false;
    zd::Gbl_TokuiHelpRecNo = 0;
    const int32_t r = ledgerui::lookUpCustomer(this);
    zd::Gbl_TokuiHelpOK = r > 0;
    zd::Gbl_TokuiHelpRecNo = r;
    if (!zd::Gbl_TokuiHelpOK || !mayDropEdits()) return;
    if (readAndShow(zd::Gbl_TokuiHelpRecNo)) Fnc_SetNextFocus(kNumber);
}

void SFrm_CustomerMain::Command5_Click() { MENU_NEW_Click(); }

void SFrm_CustomerMain::MENU_NEW_Click() {
    if (embedded_) return;
    bool keep = false;
    // Offered just for a stored customer. Yes keeps the content on the screen as a new entry, so
    // nothing is dropped and the edits question is skipped.
    if (Lng_TokuiRecNo != 0)
        keep = MsgBox(QStringLiteral("読込得意先の内容を新規データにしますか？"), vbYesNo) == vbYes;
    // Emptied, a new customer being typed or the changes to a stored one
    // (the copy question declined) go only when the clerk says so.
    if (!keep && !mayDropEdits()) return;
    Lng_TokuiRecNo = 0;
    MENU_ChangeCode->setEnabled(false);
    if (keep) {
        // The kept content is an unregistered new customer. The number goes
        // before the focus leaves its field, or leaving it would read the
        // template customer back in (and a register would overwrite it).
        unsaved_->markUnregistered();
        setFieldText(kNumber, QString());
        Text1[kCompany]->setFocus();
        return;
    }
    Fnc_ClearData();
    Text1[kNumber]->setFocus();
}

// Describes the screen to the shared register code. Command1_Click and Fnc_CustomerWrite4 both
// take it from here, so the run and the write work with the same controls and flags.
ledgerui::RegisterScreen SFrm_CustomerMain::registerScreen() {
    return {zd::keyindex::customerLedger(), this, Command1, Text2, Text1[kNumber], MENU_ChangeCode, Bln_Writing,
            embedded_, embedded_};
}

// Checks the fields in order and stops at the first refused one, then leaves the register to
// runRegister. The last function passed is the answer to the import program; it relies on
// Lng_TokuiRecNo having been set by the write.
void SFrm_CustomerMain::Command1_Click() {
    if (capturing_) return;
    // A register key pressed in a field has not left it.
    for (int i = 0; i < kFieldCount; ++i)
        if (refuseField(i)) return;
    Bln_UnloadAfterWrite = false;
    ledgerui::runRegister(
        registerScreen(), [this] { return Fnc_CustomerWrite4(); }, Typ_KanriInput.Bytes[0] == 1,
        [this] { startNewEntry(); },
        [this] {
            zd::Gbl_TokuiRegistOK = true;
            zd::Gbl_TokuiRegistRecNo = Lng_TokuiRecNo;
            Bln_UnloadAfterWrite = true;
        });
}

// Drops the content without asking, so a caller that may hold edits has to ask first, as
// Form_KeyDown does.
void SFrm_CustomerMain::startNewEntry() {
    Lng_TokuiRecNo = 0;
    MENU_ChangeCode->setEnabled(false);
    Fnc_ClearData();
}

// Hands the shared writer three things: a message if the customer has no name, a function that
// builds the record images, and one that takes over the record number. One of the two names is
// enough; blanks alone don't count.
bool SFrm_CustomerMain::Fnc_CustomerWrite4() {
    using plat::vb::Trim;
    const bool named = !Trim(Text1[kCompany]->text()).isEmpty() || !Trim(Text1[kStore]->text()).isEmpty();
    const ledgerui::RegisterRecord record{
        named ? QString() : QStringLiteral("社名又は店名を入力して下さい。"),
        [this](const QString& number) {
            Fields f;
            for (int i = 0; i < kFieldCount; ++i) f[size_t(i)] = Text1[i]->text();
            // Fills the buffers in place, so bytes the screen doesn't cover go back as they were
            // read. The number comes from the writer, not from the box.
            fieldsToRecords(f, Cmb_Pattern->listIndex(), number, Typ_TokuiBuff, Typ_Tokui2Buff);
            return QList<QByteArray>{zd::packed(Typ_TokuiBuff), zd::packed(Typ_Tokui2Buff)};
        },
        [this](int32_t r) {
            // From here on the customer counts as stored, so registering again goes to the same
            // record instead of adding a second one.
            Lng_TokuiRecNo = r;
            unsaved_->markClean();
        }};
    const bool result = ledgerui::writeScreenRecord(registerScreen(), record, Lng_TokuiRecNo);
    Fnc_DispDataCount();
    return result;
}

// ---------------------------------------------------------------- menus, keys, closing

void SFrm_CustomerMain::MENU_WRITE_Click() { Command1_Click(); }

void SFrm_CustomerMain::MENU_END_Click() { Command3_Click(); }

void SFrm_CustomerMain::MENU_ChangeCode_Click() {
    if (Lng_TokuiRecNo == 0) return;
    // The customer is shown again afterwards: edits not registered would go.
    if (!mayDropEdits()) return;
    // Both values must be set before the dialog opens: it reads the record number as it loads and
    // sets the answer on closing, if the number was changed.
    zd::Gbl_CodeChangeOK = false;
    zd::Gbl_CodeChangeRecNo = Lng_TokuiRecNo;
    SFrm_CodeChange dialog(this);
    dialog.ShowModal();
    if (!zd::Gbl_CodeChangeOK) return;
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    // Reads the customer record alone; Typ_Tokui2Buff stays in use under the same record number.
    // If the read fails, the screen keeps showing the old number.
    if (!zd::Fnc_ReadTokui(Lng_TokuiRecNo, t)) return;
    Typ_TokuiBuff = t;
    Fnc_CustomerBuffToText();
    MENU_ChangeCode->setEnabled(true);
}

void SFrm_CustomerMain::MENU_HELP1_Click() { ledgerui::openHelpFile(); }

void SFrm_CustomerMain::MENU_HELP2_Click() { ledgerui::openHomePage(); }

void SFrm_CustomerMain::MENU_HELP_SUB_Click() { ledgerui::showAbout(this); }

// Unload passes through Form_QueryUnload, so closing by button, menu or key meets the same check
// for edits.
void SFrm_CustomerMain::Command3_Click() { Unload(); }

void SFrm_CustomerMain::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Swallows keys while the helper runs, so no command can change the customer whose address is
    // being fetched.
    if (capturing_) {
        KeyCode = 0;
        return;
    }
    // The functions stand in a fixed order: new entry, register, back, forward, close. Swapping
    // two would swap their keys.
    ledgerui::masterScreenKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 9}, embedded_,
                              {[this] {
                                   // This key clears straight away after the edits check; unlike
                                   // MENU_NEW_Click it doesn't offer to keep the content as a
                                   // template.
                                   if (!ledgerui::mayClearEdits(*unsaved_)) return;
                                   startNewEntry();
                                   Text1[kNumber]->setFocus();
                               },
                               [this] { Command1_Click(); }, [this] { Command2_Click(1); },
                               [this] { Command2_Click(0); }, [this] { Command3_Click(); }});
}

void SFrm_CustomerMain::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    // Passes on whether a write or an address lookup is running, since closing then would pull the
    // form away under it. After a failed start the guard is left out, as there is nothing entered
    // to ask about.
    ledgerui::queryUnloadLedger(Cancel, Bln_Writing || capturing_, embedded_ || endingAtStart_,
                                endingAtStart_ ? nullptr : unsaved_);
}

void SFrm_CustomerMain::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // Embedded, the files belong to the import program, which goes on using them after this window
    // closes.
    if (!embedded_) zd::closeAllFiles();
}

}  // namespace ledgerui::customer
