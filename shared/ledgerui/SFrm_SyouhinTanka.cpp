/*
 * Shows and registers the cost and selling price of one product for one customer or customer
 * group. The pair is held in the shared G_SelectID array (0 customer, 1 product, 2 group), not in
 * the form: a typed number, a step button or the list lookup puts its key there once unsaved_ lets
 * the typed prices go, and Fnc_SelectData_Disp then loads the pair's price. OKButton_Click builds
 * a record from the keys and boxes, writes it and updates the main window's list. Form_Load sets
 * the frames and rounding before it shows the first price, because loading depends on both.
 */
#include "ledgerui/SFrm_SyouhinTanka.h"

#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/FKey.h"
#include "datastore/Goods.h"
#include "datastore/PriceLists.h"
#include "datastore/PriceTexts.h"
#include "datastore/ScreenHelpers.h"
#include "keyindex/PriceWriter.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_C_G_TMain.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace ledgerui {

using namespace plat::ui;
using zd::G_C_G_TankaData;
using zd::G_SelectID;
using zd::G_SelectKind;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Bytes allowed in the cost and selling boxes. 11 bytes have room for -999,999.99, and 7 for
// 999,999 or -99,999; the sign takes a place, so the selling range set in the constructor has one
// digit less below zero.
constexpr int kPriceBytes[2] = {11, 7};
constexpr uint32_t kButtonFace = 0x8000000F;

}  // namespace

SFrm_SyouhinTanka::SFrm_SyouhinTanka(SFrm_C_G_TMain* main) : Form(main), main_(main) {
    setObjectName("SFrm_SyouhinTanka");
    setCaption(QStringLiteral("得意先商品単価設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    // Form_KeyDown needs this to see the function keys while a box or button has the focus.
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    setClientSizeTwips(8040, 3645);

    Label1 = new Label(this, QStringLiteral("選択種類："), {120, 150, 1080, 255});
    Label1->setAlignment(vbRightJustify);
    Cmd_DataKbn = new ComboBox(this, {1260, 105, 2400, 300}, ComboBox::DropdownList);
    // The key boxes and their buttons are used further down for the tab order and the signals, so
    // this call has to come before both.
    buildKeyFrames(this, {{60, 480, 7920, 1200}, {60, 345, 1500, 255}, {1620, 300, 1140, 315}, 2820, 270, 1200,
                          375, 60, {1620, 720, 2940, 255}, {4620, 720, 3180, 255}, {120, 690, 7680, 495}});

    // The price inputs, in a borderless group at left 60, top 1740.
    Chk_Genka0.add(new CheckBox(this, QStringLiteral("原価を設定する(&G)"), {180, 1800, 2520, 300}));
    Chk_Genka0[0]->setToolTip(QStringLiteral("原価を設定する場合は、チェックを付けます。"));
    Lbl_S0.add(new Label(this, QStringLiteral("原価(&K)："), {180, 2265, 1020, 255}));
    Txt_T0.add(new TextBox(this, {1260, 2220, 1500, 315}));
    Lbl_S0.add(new Label(this, QStringLiteral("売価(&B)："), {2940, 2265, 1020, 255}));
    Txt_T0.add(new TextBox(this, {4020, 2220, 1200, 315}));
    // With the box as its buddy, a label's access key (K for cost, B for selling price) puts the
    // cursor in that box.
    for (int i = 0; i < 2; ++i) {
        Lbl_S0[i]->setAlignment(vbRightJustify);
        Lbl_S0[i]->setBuddy(Txt_T0[i]);
        Txt_T0[i]->setAlignment(vbRightJustify);
        Txt_T0[i]->setMaxLength(kPriceBytes[i]);
    }
    // The widest prices their fields format: what passes them is refused at once.
    Txt_T0[0]->setNumberRange({QStringLiteral("原価"), -999999.99, 999999.99, 2, true});
    Txt_T0[1]->setNumberRange({QStringLiteral("売価"), -99999, 999999, NumberRange::kRounded, true});
    OKButton = new CommandButton(this, QStringLiteral("登録"), {4560, 2760, 1620, 420});
    CancelButton = new CommandButton(this, QStringLiteral("ｷｬﾝｾﾙ"), {6300, 2760, 1620, 420});
    StatusBar1 = new StatusBar(this);

    // The input path first; the new and step buttons, then the kind list.
    QList<QWidget*> order{Txt_Std0[0], Command4[0], Txt_Std1[0], Command4[1], Txt_Std2[0], Command4[2],
                          Chk_Genka0[0], Txt_T0[0], Txt_T0[1], OKButton, CancelButton};
    for (int kind = 0; kind < 3; ++kind) order << Cmd_Clear[kind] << stepButton(kind, 1) << stepButton(kind, 0);
    order << Cmd_DataKbn;
    // Each call places one control behind the one before it, so the pairs must be linked from the
    // front: 21 controls take 20 calls.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // The prices as they show once left; the key boxes choose the pair.
    unsaved_ = new UnsavedGuard(this, QStringLiteral("単価"), UnsavedGuard::Ending::Window);
    // A record number other than 0 means that the pair shown already has a registered price.
    unsaved_->setStored([this] { return recordNo_ != 0; });
    // The texts are formatted and trimmed just as Fnc_Text_T_LostFocus writes them, so the tidying
    // done when a box is left does not by itself count as a change.
    unsaved_->setState([this] {
        return QStringList{QString::number(Chk_Genka0[0]->value()),
                           plat::vb::Trim(formattedPrice(0, Txt_T0[0]->text())),
                           plat::vb::Trim(formattedPrice(1, Txt_T0[1]->text()))};
    });

    connect(Cmd_DataKbn, &ComboBox::Click, this, &SFrm_SyouhinTanka::Cmd_DataKbn_Click);
    // The handlers run long after this loop has ended, so kind and i are captured by value.
    for (int kind = 0; kind < 3; ++kind) {
        TextBox* box = keyBox(kind);
        connect(box, &TextBox::KeyDown, this,
                [this, kind](int16_t& KeyCode, int16_t Shift) { Txt_Std_KeyDown(kind, KeyCode, Shift); });
        connect(box, &TextBox::LostFocus, this, [this, kind] { Txt_Std_LostFocus(kind); });
        for (int i = 0; i < 2; ++i)
            connect(stepButton(kind, i), &CommandButton::Click, this, [this, kind, i] { Command0x_Click(kind, i); });
    }
    Command4.on(&CommandButton::Click, this, &SFrm_SyouhinTanka::Command4_Click);
    Command4.on(&CommandButton::KeyDown, this, &SFrm_SyouhinTanka::Command4_KeyDown);
    Cmd_Clear.on(&CommandButton::Click, this, &SFrm_SyouhinTanka::Cmd_Clear_Click);
    Txt_T0.on(&TextBox::Change, this, &SFrm_SyouhinTanka::Fnc_Text_T_Change);
    Txt_T0.on(&TextBox::KeyPress, this, &SFrm_SyouhinTanka::Fnc_Text_T_KeyPress);
    Txt_T0.on(&TextBox::KeyDown, this, &SFrm_SyouhinTanka::Fnc_Text_T_KeyDown);
    Txt_T0.on(&TextBox::LostFocus, this, &SFrm_SyouhinTanka::Fnc_Text_T_LostFocus);
    for (int i = 0; i < 2; ++i)
        connect(Txt_T0[i], &TextBox::GotFocus, this, [this, i] {
            Txt_T0[i]->selectAll();
            paintFocus(Txt_T0[i], true);
        });
    connect(Chk_Genka0[0], &CheckBox::Click, this, &SFrm_SyouhinTanka::Chk_Genka0_Click);
    connect(Chk_Genka0[0], &CheckBox::KeyDown, this, &SFrm_SyouhinTanka::Chk_Genka0_KeyDown);
    connect(Chk_Genka0[0], &CheckBox::GotFocus, this, [this] { Fnc_Check_GotFocus(0); });
    connect(Chk_Genka0[0], &CheckBox::LostFocus, this, [this] { Fnc_Check_LostFocus(0); });
    connect(OKButton, &CommandButton::Click, this, &SFrm_SyouhinTanka::OKButton_Click);
    connect(CancelButton, &CommandButton::Click, this, &SFrm_SyouhinTanka::CancelButton_Click);
}

// ---------------------------------------------------------------- loading

void SFrm_SyouhinTanka::Form_Load() {
    record_ = zd::Fnc_InitC_G_Tanka();
    recordNo_ = 0;
    Fnc_TextAndLabelInitInfo();
    Fnc_ClearDispData();
    Cmd_DataKbn->clear();
    Cmd_DataKbn->addItems({QStringLiteral("得意先"), QStringLiteral("得意先グループ")});
    if (G_SelectKind == zd::kViewProduct) {
        showKeyFrame(kKeyProduct, false);
        // The list starts on the kind of the price handed over in G_C_G_TankaData: 1 is a group,
        // anything else a customer.
        const int item = G_C_G_TankaData.Kind == 1 ? 1 : 0;
        Cmd_DataKbn->setListIndex(item);
        Cmd_DataKbn_Click();
        showKeyFrame(item == 0 ? kKeyGroup : kKeyCustomer, false);
    } else {
        // The kind is fixed by the view, but the list is still set, because OKButton_Click takes
        // the record's Kind from it.
        Cmd_DataKbn->setListIndex(G_SelectKind == zd::kViewGroup ? 1 : 0);
        Cmd_DataKbn_Click();
        // Cmd_DataKbn_Click has just shown one of these two frames, so both are hidden after it;
        // in the other order one would come back.
        showKeyFrame(kKeyCustomer, false);
        showKeyFrame(kKeyGroup, false);
        Cmd_DataKbn->setEnabled(false);
    }
    Fnc_SetFKeyDisp();
    keySettings = zd::KanriRecord();
    // Bytes[1] of this record decides whether Enter in the last price box registers at once
    // (Fnc_Text_T_KeyDown).
    zd::Fnc_ReadKanri(24, keySettings, false);
    // Set before Fnc_DefaultDataDisp, which formats the stored prices with these kinds.
    costRoundKind_ = zd::kPriceRoundKind;
    sellingRoundKind_ = zd::kPriceRoundKind;
    Fnc_DefaultDataDisp();
    unsaved_->markClean();
    if (askedKind() == kKeyGroup) Chk_Genka0[0]->setFocus();
    else keyBox(askedKind())->setFocus();
}

bool SFrm_SyouhinTanka::Fnc_TextAndLabelInitInfo() {
    // The highest price box index: focusPriceBox stops there, and Enter in that box can start the
    // registration.
    lastPriceBox_ = 1;
    return true;
}

bool SFrm_SyouhinTanka::Fnc_SetFKeyDisp() {
    setKeyFrameCaptions();
    // 4 and 9 are the action numbers Form_KeyDown answers to for these two buttons; caption and
    // case have to be changed together.
    OKButton->setText(keyCaption(QStringLiteral("登録"), 4));
    CancelButton->setText(keyCaption(QStringLiteral("閉じる"), 9));
    return true;
}

bool SFrm_SyouhinTanka::Fnc_ClearDispData() {
    clearKeyTexts();
    // While the guard is set, Fnc_Text_T_Change ignores the texts the program itself puts in the
    // boxes.
    priceGuard_ = true;
    for (int i = 0; i < 2; ++i) Txt_T0[i]->setText(QString());
    priceGuard_ = false;
    Chk_Genka0_Click();
    unsaved_->markClean();
    return true;
}

bool SFrm_SyouhinTanka::Fnc_DefaultDataDisp() {
    // The test reads G_C_G_TankaData, but the display takes its keys from G_SelectID, so the
    // caller has to fill both. With either number 0 the dialog opens empty, which still counts as
    // success.
    if (G_C_G_TankaData.Buyer != 0 && G_C_G_TankaData.GoodsRecNo != 0) return Fnc_SelectData_Disp();
    return true;
}

int SFrm_SyouhinTanka::askedKind() const {
    if (G_SelectKind != zd::kViewProduct) return kKeyProduct;
    // The kinds also serve as indexes into G_SelectID, so the result can be used directly to read
    // or set the key asked for.
    return Cmd_DataKbn->listIndex() == 1 ? kKeyGroup : kKeyCustomer;
}

bool SFrm_SyouhinTanka::Fnc_SelectData_Disp() {
    int shownKind = kKeyProduct;
    int16_t ownerKind = 0;
    int32_t owner = 0;
    // Finds the owner of the price and the key to show. In the customer and group views the owner
    // is fixed and the product is shown. In the product view it is the other way round: with the
    // group entry chosen, shownKind is kKeyGroup, ownerKind 1 and owner G_SelectID[2].
    switch (G_SelectKind) {
    case zd::kViewCustomer: owner = G_SelectID[0]; break;
    case zd::kViewGroup:
        owner = G_SelectID[2];
        ownerKind = 1;
        break;
    default:
        shownKind = askedKind();
        ownerKind = shownKind == kKeyGroup ? 1 : 0;
        owner = G_SelectID[size_t(shownKind)];
        break;
    }
    KeyTexts t;
    if (!readKeyTexts(shownKind, G_SelectID[size_t(shownKind)], t)) return false;
    showKey(shownKind, t.number, t.name0, t.name1);
    const int32_t product = G_SelectID[1];
    // False means that the search itself failed. A pair without a price is a success with
    // recordNo_ 0, which is handled below.
    if (!zd::findUnitPrice(ownerKind, owner, product, recordNo_)) return false;
    record_ = zd::Fnc_InitC_G_Tanka();
    if (recordNo_ == 0) {
        // No price of the pair yet: the product's own prices.
        zd::GoodsRecord g;
        if (!zd::Fnc_ReadGoods(product, g)) return false;
        record_.CostUnitPrice = g.CostUnitPrice;
        record_.SellingUnitPrice = g.SellingUnitPrice;
    } else if (!zd::Fnc_ReadC_G_Tanka(recordNo_, record_)) {
        return false;
    }
    // Any value but 0 counts as set; OKButton_Click writes -1 for a ticked box. The click handler
    // is then called to enable or disable the cost box to match.
    Chk_Genka0[0]->setValue(record_.CostPriceSet != 0 ? vbChecked : vbUnchecked);
    Chk_Genka0_Click();
    priceGuard_ = true;
    Txt_T0[0]->setText(zd::storedCostText(record_.CostUnitPrice, costRoundKind_));
    Txt_T0[1]->setText(zd::storedSellingText(record_.SellingUnitPrice, sellingRoundKind_));
    priceGuard_ = false;
    // The loaded prices become the baseline for changes, also when they are the product's own and
    // the pair has no record yet.
    unsaved_->markClean();
    return true;
}

// ---------------------------------------------------------------- keys

bool SFrm_SyouhinTanka::Fnc_MoveTextBox() {
    if (Chk_Genka0[0]->isVisible() && Chk_Genka0[0]->isEnabled()) Chk_Genka0[0]->setFocus();
    return true;
}

void SFrm_SyouhinTanka::Txt_Std_KeyDown(int kind, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Setting KeyCode to 0 uses the key up. Nothing lies above the key box, so Up just ends here.
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
    } else if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        KeyCode = 0;
        if (plat::vb::Trim(keyBox(kind)->text()).isEmpty()) return;
        if (!checkKey(kind)) return;
        // A group number that selected nothing keeps the cursor in the box; a customer or product
        // number moves on either way. Moving the focus runs checkKey again through
        // Txt_Std_LostFocus.
        if (kind != kKeyGroup || G_SelectID[2] > 0) Fnc_MoveTextBox();
    } else if (firstActionOfKey(KeyCode, {0, 1}) == 1) {
        KeyCode = 0;
        Command4_Click(kind);
    }
}

// A number left by mouse or Tab is taken up in the same way as one confirmed with Enter.
void SFrm_SyouhinTanka::Txt_Std_LostFocus(int kind) { checkKey(kind); }

bool SFrm_SyouhinTanka::checkKey(int kind) {
    // A box whose frame is hidden selects nothing.
    if (!Frm_Table[kind]->isVisible()) return true;
    int32_t key = 0;
    QString number;
    if (!keyOfBox(kind, key, number)) return true;
    // Left with the number of the pair shown (or still empty), the prices
    // typed for it stay; another pair, or none, asks before they go.
    const int32_t selected = G_SelectID[size_t(kind)];
    // With 12 selected, 12 typed again over changed prices returns here, 12 without changes is
    // read afresh, and 15 goes on to the question. An unknown number gives no key but does have a
    // text, so it is not mistaken for a box that is still empty.
    if (key == selected && (key > 0 || number.isEmpty()) && unsaved_->holdsChanges()) return true;
    if (!unsaved_->mayDiscard(keyBox(kind))) {
        showSelectedKey(kind);
        return false;
    }
    // Stored before the display, which reads it from there. A number that matches nothing replaces
    // the old key too, so a registration cannot fall back on the previous pair.
    G_SelectID[size_t(kind)] = key;
    if (key > 0) {
        Fnc_SelectData_Disp();
        return true;
    }
    Fnc_ClearDispData();
    sayNotAKey(StatusBar1, kind, number);
    return true;
}

void SFrm_SyouhinTanka::showSelectedKey(int kind) {
    KeyTexts t;
    // A selected key whose texts cannot be read leaves the box as it is; without a key the box is
    // emptied.
    const int32_t key = G_SelectID[size_t(kind)];
    if (key > 0 && readKeyTexts(kind, key, t)) setKeyText(kind, t.number);
    else if (key <= 0) setKeyText(kind, QString());
}

void SFrm_SyouhinTanka::Command0x_Click(int kind, int index) {
    // Steps from the selected key, not from what is typed in the box. The question about unsaved
    // prices comes after a key is found, so a step that leads nowhere asks nothing.
    const int32_t key = stepKey(kind, G_SelectID[size_t(kind)], index == 0);
    if (key <= 0 || !unsaved_->mayDiscard()) return;
    G_SelectID[size_t(kind)] = key;
    Fnc_SelectData_Disp();
}

void SFrm_SyouhinTanka::Command4_Click(int index) {
    // The button's index is also the kind to look up. A result of 0 or less leaves the pair and
    // the typed prices alone.
    const int32_t key = lookUpKey(index, this, G_SelectID[size_t(index)]);
    if (key <= 0 || !unsaved_->mayDiscard()) return;
    G_SelectID[size_t(index)] = key;
    Fnc_SelectData_Disp();
    Fnc_MoveTextBox();
}

void SFrm_SyouhinTanka::Command4_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (firstActionOfKey(KeyCode, {0, 1}) != 1) return;
    KeyCode = 0;
    Command4_Click(index);
}

void SFrm_SyouhinTanka::Cmd_Clear_Click(int index) {
    (void)index;
    // Whichever button was pressed, the key asked for in the current view is the one cleared; the
    // fixed side of the pair stays selected.
    if (!unsaved_->mayDiscard()) return;
    Fnc_ClearDispData();
    // The key asked for goes with its shown number, so that a later
    // registration cannot take the pair shown before.
    G_SelectID[size_t(askedKind())] = 0;
    keyBox(askedKind())->setFocus();
}

void SFrm_SyouhinTanka::Cmd_DataKbn_Click() {
    const bool group = Cmd_DataKbn->listIndex() == 1;
    showKeyFrame(kKeyCustomer, !group);
    showKeyFrame(kKeyGroup, group);
}

// ---------------------------------------------------------------- prices

QString SFrm_SyouhinTanka::formattedPrice(int index, const QString& text) const {
    if (plat::vb::Trim(text).isEmpty()) return QString();
    const QString f = priceFormat(index, text);
    // A text that cannot be formatted comes back as typed, so the clerk can see and correct it.
    return f.isEmpty() ? text : f;
}

QString SFrm_SyouhinTanka::priceFormat(int index, const QString& text) const {
    return index == 0 ? zd::formatCostPrice(text, costRoundKind_) : zd::formatSellingPrice(text, sellingRoundKind_);
}

void SFrm_SyouhinTanka::Fnc_Text_T_Change(int index) {
    if (priceGuard_) return;
    // keepByteLimit may rewrite the text, which would raise Change again and re-enter this
    // handler.
    priceGuard_ = true;
    keepByteLimit(Txt_T0[index], kPriceBytes[index]);
    priceGuard_ = false;
}

void SFrm_SyouhinTanka::Fnc_Text_T_KeyPress(int index, int16_t& KeyAscii) {
    (void)index;
    // Enter has already been acted on in Fnc_Text_T_KeyDown, so its character is dropped here.
    if (KeyAscii == vbKeyReturn || !zd::Fnc_InputKeyCheck(4, KeyAscii)) KeyAscii = 0;
}

void SFrm_SyouhinTanka::focusPriceBox(int from, int step) {
    // Looks for the next box that can take the cursor. From the check box (from -1, step 1) with
    // the cost switched off, box 0 is passed over and box 1 gets it. Up from box 1 then finds
    // nothing and ends at the check box below; going down past the last box moves nothing.
    for (int i = from + step; i >= 0 && i <= lastPriceBox_; i += step) {
        if (Txt_T0[i]->isVisible() && Txt_T0[i]->isEnabled()) {
            Txt_T0[i]->setFocus();
            return;
        }
    }
    if (step < 0) Chk_Genka0[0]->setFocus();
}

void SFrm_SyouhinTanka::Fnc_Text_T_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyUp) {
        KeyCode = 0;
        focusPriceBox(index, -1);
    } else if (KeyCode == vbKeyReturn || KeyCode == vbKeyDown) {
        KeyCode = 0;
        if (index == lastPriceBox_ && keySettings.Bytes[1] == 1) {
            // The cursor has not left the box, so its formatting is run by hand before the
            // registration question appears.
            Fnc_Text_T_LostFocus(index);
            OKButton_Click();
        } else {
            focusPriceBox(index, 1);
        }
    }
}

void SFrm_SyouhinTanka::Fnc_Text_T_LostFocus(int index) {
    TextBox* box = Txt_T0[index];
    const QString shown = plat::vb::Trim(formattedPrice(index, box->text()));
    priceGuard_ = true;
    // Written back only if it differs, under the guard so that Change does not react.
    if (shown != box->text()) box->setText(shown);
    priceGuard_ = false;
    paintFocus(box, false);
}

void SFrm_SyouhinTanka::Chk_Genka0_Click() {
    // Just the input is switched off. The cost text stays and is still registered, with
    // CostPriceSet 0 to mark it as not set.
    const bool on = Chk_Genka0[0]->value() == vbChecked;
    Lbl_S0[0]->setEnabled(on);
    Txt_T0[0]->setEnabled(on);
}

void SFrm_SyouhinTanka::Chk_Genka0_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode != vbKeyReturn) return;
    KeyCode = 0;
    focusPriceBox(-1, 1);
}

void SFrm_SyouhinTanka::Fnc_Check_GotFocus(int index) {
    paintFocus(Chk_Genka0[index], true);
}

void SFrm_SyouhinTanka::Fnc_Check_LostFocus(int index) { setBackColor(Chk_Genka0[index], kButtonFace); }

// ---------------------------------------------------------------- registration

void SFrm_SyouhinTanka::OKButton_Click() {
    if (MsgBox(QStringLiteral("登録します。") + kCrLf + QStringLiteral("よろしいですか？"), vbYesNo + vbQuestion) != vbYes)
        return;
    // Starts from a fresh record rather than record_, so fields this dialog does not set get their
    // initial values.
    zd::CGTankaRecord r = zd::Fnc_InitC_G_Tanka();
    r.Kind = int16_t(Cmd_DataKbn->listIndex() == 1 ? 1 : 0);
    if (r.Kind == 0) {
        r.Buyer = G_SelectID[0];
        if (r.Buyer == 0) {
            MsgBox(QStringLiteral("得意先が指定されていません。"), vbOKOnly);
            return;
        }
    } else {
        r.Buyer = G_SelectID[2];
        // Group numbers run from 1 to 255; 0, meaning none chosen, and 256 are both refused.
        if (r.Buyer < 1 || r.Buyer > 255) {
            MsgBox(QStringLiteral("得意先グループ№が指定されていません。"), vbOKOnly);
            return;
        }
    }
    r.GoodsRecNo = G_SelectID[1];
    if (r.GoodsRecNo == 0) {
        MsgBox(QStringLiteral("商品が指定されていません。"), vbOKOnly);
        return;
    }
    r.CostPriceSet = Chk_Genka0[0]->value() == vbChecked ? -1 : 0;
    // Each price as its box shows it once left; a text that is no number or
    // does not fit is refused rather than stored as 0.
    for (int i = 0; i < 2; ++i) {
        // Needed because a function key can start the registration while the cursor is still in a
        // price box, whose text has not been formatted yet.
        Fnc_Text_T_LostFocus(i);
        const QString text = Txt_T0[i]->text();
        if (!text.isEmpty() && priceFormat(i, text).isEmpty()) {
            // Named with its range, as its box refuses it.
            MsgBox(Txt_T0[i]->numberRange()->refusalMessage(), vbOKOnly + vbExclamation);
            // With the cost switched off its box cannot take the cursor, so the check box that
            // enables it does.
            if (Txt_T0[i]->isEnabled()) Txt_T0[i]->setFocus();
            else Chk_Genka0[0]->setFocus();
            return;
        }
    }
    r.CostUnitPrice = zd::costPriceValue(Txt_T0[0]->text());
    r.SellingUnitPrice = zd::sellingPriceValue(Txt_T0[1]->text());

    // The pair is searched for again instead of reusing recordNo_, which dates from when the price
    // was shown. 0 stands for a pair without a price; after the write, n is used as the record's
    // number.
    int32_t n = 0;
    if (!zd::findUnitPrice(r.Kind, r.Buyer, r.GoodsRecNo, n)) {
        // The search waits for a program that writes the prices; one that
        // holds them past the wait is said as the writer's refusal is.
        if (zd::kanriRecordHeldElsewhere(zd::kPriceLockRecord))
            MsgBox(lockRefusedText(QStringLiteral("単価")), vbOKOnly + vbExclamation);
        else
            MsgBox(QStringLiteral("登録に失敗しました。"), vbOKOnly + vbCritical);
        return;
    }
    const zd::PriceWriteResult written = zd::writeUnitPrice(r, n);
    // Written and MayBeWritten go on past the switch. Every other result returns with the typed
    // prices still counted as unsaved, so the clerk can register again.
    switch (written) {
    case zd::PriceWriteResult::Written: break;
    case zd::PriceWriteResult::Changed:
        MsgBox(QStringLiteral("登録に失敗しました。") + kCrLf +
                   QStringLiteral("他のプログラムでこの単価が変更されています。もう一度登録して下さい。"),
               vbOKOnly + vbCritical);
        return;
    case zd::PriceWriteResult::LockRefused:
        MsgBox(lockRefusedText(QStringLiteral("単価")), vbOKOnly + vbExclamation);
        return;
    case zd::PriceWriteResult::NotSynced:
        MsgBox(QStringLiteral("登録に失敗しました。") + kCrLf +
                   zd::syncNotDoneText(zd::failedSyncFile(), QStringLiteral("単価"), QStringLiteral("登録")),
               vbOKOnly + vbCritical);
        return;
    case zd::PriceWriteResult::MayBeWritten:
        break;
    default:
        MsgBox(QStringLiteral("登録に失敗しました。"), vbOKOnly + vbCritical);
        return;
    }
    record_ = r;
    recordNo_ = n;
    G_C_G_TankaData = r;
    // Has to come before Unload below, which would otherwise ask about prices that were just
    // registered.
    unsaved_->markClean();
    // A negative row means the price is not in the main window's list yet, so it is added;
    // otherwise its row is refreshed.
    const int row = main_->rowOfRecord(n);
    if (row < 0) main_->Fnc_AddNewDataListView(n);
    else main_->Fnc_ChangeDataListView(row);
    if (written != zd::PriceWriteResult::Written) {
        // Shown in the list as it stands; registering again writes over it.
        MsgBox(QStringLiteral("登録に失敗しました。") + kCrLf +
                   zd::syncMaybeDoneText(zd::failedSyncFile(), QStringLiteral("単価"), QStringLiteral("登録")),
               vbOKOnly + vbCritical);
        return;
    }
    const QString more = G_SelectKind == zd::kViewProduct ? QStringLiteral("他の得意先単価も登録しますか？")
                                                          : QStringLiteral("他の商品単価も登録しますか？");
    // Yes returns to the key box with the other side of the pair still selected, ready for the
    // next price; any other answer closes the dialog.
    if (MsgBox(QStringLiteral("登録しました。") + kCrLf + more, vbYesNo) == vbYes) keyBox(askedKind())->setFocus();
    else Unload();
}

void SFrm_SyouhinTanka::CancelButton_Click() { Unload(); }

void SFrm_SyouhinTanka::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    // The unsaved prices are asked about here, so the cancel button and its key need no check of
    // their own.
    unsaved_->queryUnload(Cancel);
}

void SFrm_SyouhinTanka::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The clear and step keys act on the kind the view asks for, wherever the cursor is.
    const int visible = askedKind();
    switch (firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) {
    case 3:
        KeyCode = 0;
        Cmd_Clear_Click(visible);
        break;
    case 4:
        KeyCode = 0;
        OKButton_Click();
        break;
    case 6:
        KeyCode = 0;
        Command0x_Click(visible, 1);
        break;
    case 7:
        KeyCode = 0;
        Command0x_Click(visible, 0);
        break;
    case 9:
        KeyCode = 0;
        CancelButton_Click();
        break;
    default:
        break;  // 1 is the key boxes' and list buttons'; 0, 2, 5 and 8 do nothing here
    }
}

}  // namespace ledgerui
