/*
 * Runs the product master screen, either standalone or as a sub-screen working on a product handed
 * over in globals. Two members carry the state: currentNo_ is the record number of the stored
 * product shown, 0 for a new one, and buffer_ is the record behind the boxes. Leaving the number
 * field searches the ledger and decides between showing a stored product and starting a new one.
 * Paging, lookup, new entry and number change pass through the unsaved-work guard before they
 * replace typed texts. Registering checks the fields, builds a record from buffer_ and the boxes,
 * and updates both members only when the write reports its record number.
 */
#include "ledgerui/goods/SFrm_GoodsMain.h"

#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/RecordIO.h"
#include "datastore/ScreenHelpers.h"
#include "datastore/SystemPath.h"
#include "ledgerui/goods/GoodsFields.h"
#include "ledgerui/goods/SFrm_CodeChange.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/LedgerRegister.h"
#include "ledgerui/ProductLookup.h"
#include "ledgerui/ProductRegist.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QMenuBar>

namespace ledgerui::goods {

using namespace plat::ui;
using ledgerui::paintFocus;

namespace {

// Where the fields stand, in twips: label and field of row i.
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 2040;
constexpr int kFieldLeft = 2340;
constexpr int kFirstRow = 540;
// Row i starts at 540 + 390 * i, so the number field stands at 540 and the import code, row 11, at
// 4830.
constexpr int kRowStep = 390;
// Indexed by the Field enum, like the rows of fieldSpecs.
constexpr int kFieldWidths[kFieldCount] = {1425, 3480, 3480, 2040, 2040, 1200,
                                           1200, 960,  720,  1680, 1200, 2280};

}  // namespace

// Builds the controls from the field table, then sets up the guard and connects the events. Text1
// and Label1 are filled in field order, so an event's index is also the index into fieldSpecs and
// into the settings bytes.
SFrm_GoodsMain::SFrm_GoodsMain(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_GoodsMain");
    setCaption(QStringLiteral("Hestrel"));
    setBorderStyle(Border::FixedSingle);
    setStartUpPosition(StartUp::CenterScreen);
    setKeyPreview(true);
    setClientSizeTwips(7380, 6300);

    const ledgerui::LedgerMenus menus = ledgerui::addLedgerMenus(menuBar(), QStringLiteral("商品"));
    MENU_File = menus.file;
    MENU_Regist = menus.write;
    MENU_New = menus.fresh;
    MENU_End = menus.end;
    MENU_Tool = menus.tools;
    MENU_ChangeCode = menus.changeCode;
    MENU_Help = menus.help;
    MENU_HelpFile = menus.helpFile;
    MENU_About = MENU_Help->addAction(QStringLiteral("バージョン情報(&V)..."));

    Label2 = new Label(this, QString(), {4860, 120, 2280, 255});
    Label2->setAlignment(vbRightJustify);
    const auto& specs = fieldSpecs();
    for (int i = 0; i < kFieldCount; ++i) {
        const int top = kFirstRow + kRowStep * i;
        Label1.add(new Label(this, specs[size_t(i)].caption, {kLabelLeft, top + 45, kLabelWidth, 255}));
        Label1[i]->setAlignment(vbRightJustify);
        TextBox* box = Text1.add(new TextBox(this, {kFieldLeft, top, kFieldWidths[i], 315}));
        box->setMaxLength(specs[size_t(i)].maxLength);
        box->setAlignment(specs[size_t(i)].rightAligned ? vbRightJustify : vbLeftJustify);
        box->setToolTip(specs[size_t(i)].toolTip);
        // A box gets either a number range or a text limit: the two functions divide the fields
        // between them and return false for the other kind.
        if (NumberRange range; fieldNumberRange(i, range)) box->setNumberRange(range);
        if (TextLimit limit; fieldTextLimit(i, limit)) box->setTextLimit(limit);
        Label1[i]->setBuddy(box);
        if (i == kFieldNo) {
            // The lookup and the paging buttons stand beside the number.
            Command4 = new CommandButton(this, QStringLiteral("一覧..."), {3840, top - 30, 1020, 375});
            // The order of adding fixes the meaning of the index: Command2[0] goes to the next
            // product and Command2[1] to the previous one, though the second stands to the left of
            // the first.
            Command2.add(new CommandButton(this, QStringLiteral("▼"), {6000, top - 30, 1140, 375}));
            Command2.add(new CommandButton(this, QStringLiteral("▲"), {4920, top - 30, 1020, 375}));
        }
    }
    // Below the last row: 540 + 12 * 390 + 120 = 5340, which leaves the 420 high buttons inside
    // the client height of 6300.
    const int buttons = kFirstRow + kRowStep * kFieldCount + 120;
    Command5 = new CommandButton(this, QStringLiteral("新規"), {2340, buttons, 1500, 420});
    Command1 = new CommandButton(this, QStringLiteral("登録"), {3960, buttons, 1500, 420});
    Command3 = new CommandButton(this, QStringLiteral("閉じる"), {5580, buttons, 1560, 420});
    Command1->setToolTip(QStringLiteral("入力内容を登録します。"));
    Command2[0]->setToolTip(QStringLiteral("商品№順で次の商品を呼び出します。"));
    Command2[1]->setToolTip(QStringLiteral("商品№順で前の商品を呼び出します。"));
    Command3->setToolTip(QStringLiteral("プログラムを終了します。"));
    Command4->setToolTip(QStringLiteral("商品一覧画面を開きます。"));
    Command5->setToolTip(QStringLiteral("新規入力状態にします。"));
    // Tab order: the fields, then the buttons in reading order.
    QWidget::setTabOrder(Text1[kFieldImportCode], Command5);
    QWidget::setTabOrder(Command5, Command1);
    QWidget::setTabOrder(Command1, Command3);
    QWidget::setTabOrder(Command3, Command4);
    QWidget::setTabOrder(Command4, Command2[1]);
    QWidget::setTabOrder(Command2[1], Command2[0]);

    Text2 = ledgerui::addRegisteringNotice(this, {240, 2400, 6900, 720});
    StatusBar1 = new StatusBar(this);

    // The number field is where the clerk goes to another product; typing
    // there is no edit of the shown one.
    unsaved_ = new ledgerui::UnsavedGuard(this, QStringLiteral("商品"), ledgerui::UnsavedGuard::Ending::Program);
    // Read through a callback, since currentNo_ changes while the guard lives; the guard can so
    // tell changes to a stored product from a new one not yet registered.
    unsaved_->setStored([this] { return currentNo_ != 0; });
    // A price as it shows once left: passing through a field is no edit.
    unsaved_->setState([this] {
        QStringList t;
        for (int i = kFieldNo + 1; i < kFieldCount; ++i) {
            const QString text = Text1[i]->text();
            t << (i == kFieldCost      ? formatCostPrice(text, costRoundKind_)
                  : i == kFieldSelling ? formatSellingPrice(text, sellingRoundKind_)
                                       : text);
        }
        return t;
    });

    Text1.on(&TextBox::Change, this, &SFrm_GoodsMain::Text1_Change);
    Text1.on(&TextBox::GotFocus, this, &SFrm_GoodsMain::Text1_GotFocus);
    Text1.on(&TextBox::LostFocus, this, &SFrm_GoodsMain::Text1_LostFocus);
    Text1.on(&TextBox::KeyDown, this, &SFrm_GoodsMain::Text1_KeyDown);
    Text1.on(&TextBox::KeyPress, this, &SFrm_GoodsMain::Text1_KeyPress);
    connect(Command1, &CommandButton::Click, this, &SFrm_GoodsMain::Command1_Click);
    Command2.on(&CommandButton::Click, this, &SFrm_GoodsMain::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &SFrm_GoodsMain::Command3_Click);
    connect(Command4, &CommandButton::Click, this, &SFrm_GoodsMain::Command4_Click);
    connect(Command5, &CommandButton::Click, this, &SFrm_GoodsMain::Command5_Click);
    // The menu entries run the same handlers as the buttons, so their checks and questions are the
    // same.
    connect(MENU_Regist, &QAction::triggered, this, &SFrm_GoodsMain::Command1_Click);
    connect(MENU_New, &QAction::triggered, this, &SFrm_GoodsMain::Command5_Click);
    connect(MENU_End, &QAction::triggered, this, &SFrm_GoodsMain::Command3_Click);
    connect(MENU_ChangeCode, &QAction::triggered, this, &SFrm_GoodsMain::MENU_ChangeCode_Click);
    connect(MENU_HelpFile, &QAction::triggered, this, &SFrm_GoodsMain::MENU_HelpFile_Click);
    connect(MENU_About, &QAction::triggered, this, &SFrm_GoodsMain::MENU_About_Click);
}

// ---------------------------------------------------------------- start-up

void SFrm_GoodsMain::Form_Load() {
    // The mode is taken from the global once and kept in a member; the later decisions about
    // files, questions and closing use the member.
    subScreen_ = zd::GoodsSubScreen;
    unsaved_->setEnding(subScreen_ ? ledgerui::UnsavedGuard::Ending::Window : ledgerui::UnsavedGuard::Ending::Program);
    buffer_ = zd::Fnc_InitGoods();
    ledgerui::prepareLedgerScreen(menuBar(), {MENU_File, MENU_Tool, MENU_Help}, Command3, subScreen_);
    if (!subScreen_ && !openDataFiles()) {
        // Set before Unload, because closing runs Form_QueryUnload, which must not ask about
        // unsaved work on a screen that never finished loading.
        endingAtStart_ = true;
        Unload();
        return;
    }
    ledgerui::readLedgerScreenSettings();
    Fnc_SetFKeyDisp();
    readSettings();
    // Changing a number needs a stored product; showProduct enables the entry again.
    MENU_ChangeCode->setEnabled(false);
    Fnc_DispDataCount();
    costRoundKind_ = kPriceRoundKind;
    sellingRoundKind_ = kPriceRoundKind;
    busy_ = false;
    // The sub-screen shows the product handed over in GoodsSubBuff as a new one, with record
    // number 0, and disables the buttons that would replace it with another product.
    if (subScreen_) {
        currentNo_ = 0;
        buffer_ = zd::GoodsSubBuff;
        Fnc_GoodsBuffToText();
        for (CommandButton* b : {Command2[0], Command2[1], Command4, Command5}) b->setEnabled(false);
    } else {
        Fnc_ClearData();
    }
    unsaved_->markClean();
    Text1[kFieldNo]->setFocus();
}

bool SFrm_GoodsMain::openDataFiles() {
    // Form_Load calls this for the standalone screen only, and Form_Unload closes the files under
    // the same condition, so a sub-screen leaves the files to the program that opened it.
    return ledgerui::openLedgerFiles({{zd::Fnc_OpenGoodsFile, QStringLiteral("商品ファイルがオープンできません。")}});
}

// The first two records are indexed by field: the input mode set on entering a box and the kind of
// characters it accepts. In the third, bytes 62 and 63 control padding of the number, byte 1
// registration from the last field, and byte 0 is passed on to the register run.
void SFrm_GoodsMain::readSettings() {
    zd::Fnc_ReadKanri(8, imeModes_, false);
    zd::Fnc_ReadKanri(9, charKinds_, false);
    zd::Fnc_ReadKanri(24, registSettings_, false);
}

bool SFrm_GoodsMain::Fnc_SetFKeyDisp() {
    ledgerui::setLedgerKeyCaptions(Command2[1], Command2[0], Command4, Command1, Command5, Command3);
    return true;
}

QString SFrm_GoodsMain::Fnc_GetFKeyString(int16_t IntPara_KeyCode, QString& StrPara_FKey) {
    return zd::Fnc_GetKeyName(IntPara_KeyCode, StrPara_FKey);
}

bool SFrm_GoodsMain::Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii) {
    return zd::Fnc_InputKeyCheck(IntPara_StringKind, IntPara_KeyAscii);
}

// ---------------------------------------------------------------- fields

std::array<QString, 12> SFrm_GoodsMain::texts() const {
    GoodsTexts t;
    for (int i = 0; i < kFieldCount; ++i) t[size_t(i)] = Text1[i]->text();
    return t;
}

// Without the number, filling starts at field 1, so a number just typed stays in its box while the
// other fields are cleared.
void SFrm_GoodsMain::setTexts(const std::array<QString, 12>& t, bool withNumber) {
    for (int i = withNumber ? 0 : 1; i < kFieldCount; ++i) Text1[i]->setText(t[size_t(i)]);
}

bool SFrm_GoodsMain::Fnc_GoodsBuffToText() {
    setTexts(shownTexts(buffer_), true);
    // Comes after the texts are set, so that the loaded product, not the one before it, is what
    // later edits are measured against.
    unsaved_->markClean();
    return true;
}

bool SFrm_GoodsMain::Fnc_ClearData() {
    setTexts(clearedTexts(), true);
    unsaved_->markClean();
    return true;
}

// Pads the number to the width in byte 63, if byte 62 is 1. It is called both on Enter and on
// leaving the field; the comparison avoids setting the same text, and so raising its change event,
// a second time.
bool SFrm_GoodsMain::Fnc_SetSyouhinNoToText(int index) {
    if (registSettings_.Bytes[62] != 1) return true;
    TextBox* box = Text1[index];
    const QString fixed = zd::keyindex::padNumber(box->text(), registSettings_.Bytes[63]);
    if (fixed != box->text()) box->setText(fixed);
    return true;
}

bool SFrm_GoodsMain::Fnc_DispDataCount() { return ledgerui::showRecordCount(Label2, zd::keyindex::productLedger()); }

bool SFrm_GoodsMain::Fnc_SetNextFocus(int index) {
    if (TextBox* next = ledgerui::usableField(Text1, index, 1, this)) next->setFocus();
    return true;
}

bool SFrm_GoodsMain::Fnc_SetBeforeFoucs(int index) {
    if (TextBox* before = ledgerui::usableField(Text1, index, -1, this)) before->setFocus();
    return true;
}

void SFrm_GoodsMain::Text1_Change(int index) {
    // The box's maximum length counts characters, while the record counts code page 932 bytes,
    // where a kanji takes two: the 25 bytes of the name hold twelve kanji and one half-width
    // character, though the box would take 26 characters.
    ledgerui::keepByteLimit(Text1[index], fieldSpecs()[size_t(index)].byteWidth);
}

void SFrm_GoodsMain::Text1_GotFocus(int index) { ledgerui::enterField(Text1[index], imeModes_.Bytes[size_t(index)]); }

void SFrm_GoodsMain::Text1_KeyPress(int index, int16_t& KeyAscii) {
    // Enter is dropped here because Text1_KeyDown has already acted on it; a character the field's
    // kind does not allow is dropped likewise.
    if (KeyAscii == vbKeyReturn || !Fnc_InputCodeCheck(charKinds_.Bytes[size_t(index)], KeyAscii))
        KeyAscii = 0;
}

void SFrm_GoodsMain::Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (index == kFieldNo) {
        if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
            // An empty number keeps the cursor in the field. Otherwise moving on takes the focus
            // away, and it is Text1_LostFocus that then searches for the product.
            if (!plat::vb::Trim(Text1[index]->text()).isEmpty()) {
                Fnc_SetSyouhinNoToText(index);
                Fnc_SetNextFocus(index);
            }
            KeyCode = 0;
        } else if (KeyCode == vbKeyUp) {
            // No field stands above the number, so the key is swallowed.
            KeyCode = 0;
        } else if (ledgerui::firstActionOfKey(KeyCode, {0, 1}) == 1) {
            KeyCode = 0;
            Command4_Click();
        }
        return;
    }
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        Fnc_SetBeforeFoucs(index);
    } else if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        KeyCode = 0;
        // With byte 1 set, Enter or Down in the last field registers instead of moving on. The
        // focus does not leave the box by itself here, so its highlight is removed by hand.
        if (index == kFieldImportCode && registSettings_.Bytes[1] == 1) {
            paintFocus(Text1[index], false);
            Command1_Click();
        } else {
            Fnc_SetNextFocus(index);
        }
    }
}

// True means the text was refused, and the callers stop there: nothing is formatted, searched or
// written from it.
bool SFrm_GoodsMain::refuseField(int index) {
    return ledgerui::refuseField(Text1[index],
                                 refusedFieldMessage(index, Text1[index]->text(), costRoundKind_, sellingRoundKind_));
}

// Call it only after refuseField has let the text pass: the formatters give an empty text for a
// price they cannot take, which would wipe out what was typed.
void SFrm_GoodsMain::formatPrice(int index) {
    TextBox* box = Text1[index];
    if (index == kFieldCost) box->setText(formatCostPrice(box->text(), costRoundKind_));
    else if (index == kFieldSelling) box->setText(formatSellingPrice(box->text(), sellingRoundKind_));
}

// Refusal comes first, then the price fields are formatted, while the number field looks its
// product up. From there the way divides: a sub-screen only checks for a duplicate, the standalone
// screen shows the product found or turns to a new entry.
void SFrm_GoodsMain::Text1_LostFocus(int index) {
    TextBox* box = Text1[index];
    paintFocus(box, false);
    if (refuseField(index)) return;
    if (index == kFieldNo) {
        Fnc_SetSyouhinNoToText(index);
        const QString number = plat::vb::Trim(box->text());
        int32_t hits = 0, rec = 0;
        QList<QString> keys, names, specs;
        QList<int32_t> recs;
        int32_t position = 0;
        // Read before the search, so that the message after a failure can tell whether a wait for
        // a lock ran out meanwhile.
        const int waits = zd::lockWaitsRunOut();
        if (!zd::Fnc_SearchGoods(0, 1, 0, number, keys, names, specs, recs, hits, position)) {
            // The product shown keeps its number: a register would else
            // write the typed one over it.
            if (currentNo_ != 0) box->setText(shownTexts(buffer_)[size_t(kFieldNo)]);
            ledgerui::saySearchWaitedInVain(waits, QStringLiteral("商品"));
            return;
        }
        // Only a single hit names a product; with any other count rec stays 0 and the number is
        // treated as not stored.
        if (hits == 1) rec = recs.value(0);
        if (subScreen_) {
            // The product shown (chosen in the lookup) does not take its own number.
            if (rec > 0 && rec != currentNo_) {
                MsgBox(QStringLiteral("同一の商品№が存在します。"), vbOKOnly + vbExclamation);
                box->setText(QString());
            }
            return;
        }
        // Passing through the number field of the product being edited
        // keeps the edits; another product, or a new one in place of a
        // stored one, asks before they go, and No puts the cursor back into
        // the number.
        const QString shownNumber = currentNo_ != 0 ? shownTexts(buffer_)[size_t(kFieldNo)] : QString();
        // Without edits the same product falls through to readAndShow and is read again, which
        // brings in what has been stored since.
        if (rec > 0 && rec == currentNo_ && unsaved_->holdsChanges()) return;
        // With record 7 shown, a number found at record 9 asks, and so does one not found, where
        // rec is 0. The number of record 7 itself does not ask, nor does an unknown number while a
        // new product is being typed.
        if ((rec > 0 ? rec != currentNo_ : currentNo_ != 0) && !unsaved_->mayDiscard(box)) {
            // The number goes back to that of the product still shown, or to empty for a new one,
            // so box and contents keep belonging together.
            if (box->text() != shownNumber) box->setText(shownNumber);
            return;
        }
        if (rec > 0) {
            readAndShow(rec);
            return;
        }
        // A number not stored starts a new product. The values of a stored
        // product shown before go; what was typed for a new one stays.
        const bool wasStored = currentNo_ != 0;
        currentNo_ = 0;
        MENU_ChangeCode->setEnabled(false);
        if (box->text() != number) box->setText(number);
        if (wasStored) {
            setTexts(clearedTexts(), false);
            unsaved_->markClean();
        }
    } else {
        formatPrice(index);
    }
}

// ---------------------------------------------------------------- products

void SFrm_GoodsMain::showProduct(int32_t recordNo, const zd::GoodsRecord& product) {
    // Buffer and record number are set before the texts: Fnc_GoodsBuffToText reads the buffer and
    // marks the screen clean, and the guard asks currentNo_ whether the product is stored.
    buffer_ = product;
    currentNo_ = recordNo;
    Fnc_GoodsBuffToText();
    MENU_ChangeCode->setEnabled(true);
}

bool SFrm_GoodsMain::readAndShow(int32_t recordNo) {
    // Read into a local record, so a failed read leaves the product shown, its number and the
    // edits untouched. Record numbers start at 1.
    zd::GoodsRecord product;
    if (recordNo < 1 || !zd::Fnc_ReadGoods(recordNo, product)) return false;
    showProduct(recordNo, product);
    return true;
}

void SFrm_GoodsMain::Command2_Click(int index) {
    int32_t rec = 0;
    const int waits = zd::lockWaitsRunOut();
    if (!zd::keyindex::pageLedger(zd::keyindex::productLedger(), currentNo_, index == 0, rec)) {
        ledgerui::saySearchWaitedInVain(waits, QStringLiteral("商品"));
        return;
    }
    // No product lies in that direction, so the one shown stays. The question about unsaved work
    // comes after this, and is not asked when there is nothing to go to.
    if (rec == 0) {
        if (currentNo_ == 0) MENU_ChangeCode->setEnabled(false);
        return;
    }
    if (!unsaved_->mayDiscard()) return;
    readAndShow(rec);
}

void SFrm_GoodsMain::Command4_Click() {
    const int32_t rec = ledgerui::showProductLookup(this);
    // A lookup closed without a choice gives no record number and changes nothing, without asking.
    if (rec <= 0 || !unsaved_->mayDiscard()) return;
    if (readAndShow(rec)) Fnc_SetNextFocus(kFieldNo);
}

// With a stored product shown, the clerk may keep its contents as the start of a new one; that
// loses nothing, so no second question follows. Declining, or having no stored product shown,
// leads to an empty entry once the guard agrees.
void SFrm_GoodsMain::Command5_Click() {
    bool keep = false;
    if (currentNo_ != 0)
        keep = MsgBox(QStringLiteral("読込商品の内容を新規データにしますか？"), vbYesNo) == vbYes;
    // Emptied, a new product being typed or the changes to a stored one
    // (the copy question declined) go only when the clerk says so.
    if (!keep && !unsaved_->mayDiscard()) return;
    currentNo_ = 0;
    MENU_ChangeCode->setEnabled(false);
    if (keep) {
        // The kept content is an unregistered new product.
        unsaved_->markUnregistered();
        Text1[kFieldNo]->setText(QString());
        Text1[kFieldName]->setFocus();
        return;
    }
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 11}) Text1[i]->setText(QString());
    for (int i : {kFieldUnitsPerCase, kFieldCost, kFieldSelling}) Text1[i]->setText(QStringLiteral("0"));
    unsaved_->markClean();
    Text1[kFieldNo]->setFocus();
}

// The key's way to a new entry: unlike the button it does not offer to copy the shown product, and
// it asks through mayClearEdits.
void SFrm_GoodsMain::newKey() {
    if (!ledgerui::mayClearEdits(*unsaved_)) return;
    startNewEntry();
    Text1[kFieldNo]->setFocus();
}

// ---------------------------------------------------------------- register

ledgerui::RegisterScreen SFrm_GoodsMain::registerScreen() {
    return {zd::keyindex::productLedger(), this, Command1, Text2, Text1[kFieldNo], MENU_ChangeCode, busy_,
            subScreen_, zd::CodeInputImportLayout};
}

void SFrm_GoodsMain::Command1_Click() {
    // A register key pressed in a field has not left it: the price is
    // stored as its field shows it when left.
    for (int i = 0; i < kFieldCount; ++i)
        if (refuseField(i)) return;
    // Other price boxes were formatted when they were left, so only the one with the focus needs
    // it now.
    if (const Control* active = activeControl())
        for (int i : {kFieldCost, kFieldSelling})
            if (active == Text1[i]) formatPrice(i);
    // The write comes first, and the remaining callbacks serve what follows it: a fresh entry, or
    // the report to the program that opened the sub-screen. That report can use currentNo_ because
    // the write has set it to the stored record's number.
    ledgerui::runRegister(
        registerScreen(), [this] { return Fnc_SyouhinWrite4(); }, registSettings_.Bytes[0] == 1,
        [this] { startNewEntry(); },
        [this] {
            zd::GoodsSubWritten = true;
            zd::GoodsSubWriteNo = currentNo_;
        });
}

// Clears without asking, so a caller must have settled the question of unsaved work, as newKey
// does, or have just registered the product. The record number is reset first so that
// Fnc_ClearData marks the state of a new product clean.
void SFrm_GoodsMain::startNewEntry() {
    currentNo_ = 0;
    MENU_ChangeCode->setEnabled(false);
    Fnc_ClearData();
}

bool SFrm_GoodsMain::Fnc_SyouhinWrite4() {
    using plat::vb::Trim;
    // Either the name or the specification is enough; blanks alone do not count.
    const bool named = !Trim(Text1[kFieldName]->text()).isEmpty() || !Trim(Text1[kFieldSpec]->text()).isEmpty();
    // Working on a copy of the buffer carries over the record fields that have no box, and leaves
    // buffer_ as it was if the write fails.
    zd::GoodsRecord product = buffer_;
    const ledgerui::RegisterRecord record{
        named ? QString() : QStringLiteral("品名又は規格を入力して下さい。"),
        [&](const QString& number) {
            // The number comes from the write function, not from the box, as takeFieldTexts leaves
            // the number alone. The texts are read at this moment, after the price formatting in
            // Command1_Click.
            product.GoodsNo = number;
            takeFieldTexts(texts(), product);
            return QList<QByteArray>{zd::packed(product)};
        },
        [&](int32_t r) {
            // This is where the written record becomes the shown one. From here on the product
            // counts as stored, and a further register goes to record r instead of adding another.
            buffer_ = product;
            currentNo_ = r;
            unsaved_->markClean();
        }};
    const bool result = ledgerui::writeScreenRecord(registerScreen(), record, currentNo_);
    // Refreshed whatever the result.
    Fnc_DispDataCount();
    return result;
}

// ---------------------------------------------------------------- menus and keys

void SFrm_GoodsMain::MENU_ChangeCode_Click() {
    if (currentNo_ == 0) return;
    // The product is shown again afterwards: edits not registered would go.
    if (!unsaved_->mayDiscard()) return;
    SFrm_CodeChange dialog(this);
    // Both values must be set before the dialog is shown, as it works on RecordNo and reports
    // through Changed.
    dialog.RecordNo = currentNo_;
    dialog.Changed = false;
    dialog.ShowModal();
    // The record number stays the same when the product number changes, so reading it again brings
    // the new number into the box and the buffer.
    if (dialog.Changed) readAndShow(currentNo_);
}

void SFrm_GoodsMain::MENU_HelpFile_Click() { ledgerui::openHelpFile(); }

void SFrm_GoodsMain::MENU_About_Click() { ledgerui::showAbout(this); }

void SFrm_GoodsMain::Command3_Click() { Unload(); }

void SFrm_GoodsMain::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The handlers are passed in the order new, register, previous, next, close, which must match
    // what masterScreenKey expects; Command2_Click(1) is the previous product.
    ledgerui::masterScreenKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, subScreen_,
                              {[this] { newKey(); }, [this] { Command1_Click(); }, [this] { Command2_Click(1); },
                               [this] { Command2_Click(0); }, [this] { Command3_Click(); }});
}

void SFrm_GoodsMain::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    // After a failed start no guard is passed, as there are no edits to ask about, and the screen
    // is treated like a sub-screen in closing.
    ledgerui::queryUnloadLedger(Cancel, busy_, subScreen_ || endingAtStart_, endingAtStart_ ? nullptr : unsaved_);
}

void SFrm_GoodsMain::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // A sub-screen must not close the files, because the program that opened it goes on using
    // them.
    if (!subScreen_) zd::closeAllFiles();
}

}  // namespace ledgerui::goods
