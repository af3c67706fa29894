#include "elvaro/ui/SFrm_SetPrinter.h"

#include "print/ui/Mdl_PrinterLists.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/print/device.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace elvaro {

using namespace plat::ui;

SFrm_SetPrinter::SFrm_SetPrinter(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_SetPrinter");
    setCaption(QStringLiteral("印刷設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    setKeyPreview(true);
    setClientSizeTwips(5700, 1740);

    Label1 = new Label(this, QStringLiteral("プリンタ名(&P)："), {120, 225, 1620, 255});
    Combo1 = new ComboBox(this, {1800, 180, 3780, 300});
    Combo1->setToolTip(QStringLiteral("請求書を印刷するプリンタを指定します。"));
    Label1->setBuddy(Combo1);
    Chk_Paper = new CheckBox(this, QStringLiteral("用紙サイズ(&Z):"), {120, 645, 1680, 255});
    Cmb_PaperSize = new ComboBox(this, {1800, 600, 3780, 300});

    // The custom paper size of old Windows versions: kept, never shown.
    Check1 = new CheckBox(this, QStringLiteral("用紙サイズ指定を有効にする。(&E)"), {120, 1020, 3000, 255});
    Check1->setToolTip(QStringLiteral("Windows98(SE)/MEの場合にチェックを付けます。"));
    Label2.add(new Label(this, QStringLiteral("横(&W)："), {120, 1380, 600, 255}));
    Text1.add(new TextBox(this, {720, 1335, 480, 300}))->setToolTip(QStringLiteral("用紙の横サイズを入力します。"));
    Label2.add(new Label(this, QStringLiteral("インチ X 縦(&H)："), {1260, 1380, 1500, 255}));
    Text1.add(new TextBox(this, {2760, 1335, 480, 300}))->setToolTip(QStringLiteral("用紙の縦サイズを入力します。"));
    Label2.add(new Label(this, QStringLiteral("インチ"), {3300, 1380, 600, 255}));
    for (QWidget* w : QList<QWidget*>{Check1, Text1[0], Text1[1], Label2[0], Label2[1], Label2[2]}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    for (TextBox* t : Text1) t->setMaxLength(PrinterSettingsModel::customSizeBytes() + 1);
    Text1[0]->setNumberRange({QStringLiteral("用紙の横サイズ"), 0, 99, 0});
    Text1[1]->setNumberRange({QStringLiteral("用紙の縦サイズ"), 0, 99, 0});

    Command1.add(new CommandButton(this, QStringLiteral("登録"), {2280, 1140, 1620, 420}))
        ->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {3960, 1140, 1620, 420}))
        ->setToolTip(QStringLiteral("前の画面に戻ります。"));

    QWidget::setTabOrder(Combo1, Chk_Paper);
    QWidget::setTabOrder(Chk_Paper, Cmb_PaperSize);
    QWidget::setTabOrder(Cmb_PaperSize, Command1[0]);
    QWidget::setTabOrder(Command1[0], Command1[1]);

    connect(Combo1, &ComboBox::Click, this, &SFrm_SetPrinter::Combo1_Click);
    connect(Chk_Paper, &CheckBox::Click, this, &SFrm_SetPrinter::Chk_Paper_Click);
    connect(Check1, &CheckBox::Click, this, &SFrm_SetPrinter::Check1_Click);
    Command1.on(&CommandButton::Click, this, &SFrm_SetPrinter::Command1_Click);
    Text1.on(&TextBox::Change, this, &SFrm_SetPrinter::Text1_Change);
    Text1.on(&TextBox::KeyPress, this, &SFrm_SetPrinter::Text1_KeyPress);
    Text1.on(&TextBox::KeyDown, this, &SFrm_SetPrinter::Text1_KeyDown);
    for (TextBox* t : Text1) {
        connect(t, &TextBox::GotFocus, this, [t] {
            t->selectAll();
            ledgerui::paintFocus(t, true);
        });
        connect(t, &TextBox::LostFocus, this, [t] { ledgerui::paintFocus(t, false); });
    }
    for (ComboBox* c : {Combo1, Cmb_PaperSize}) {
        connect(c, &ComboBox::GotFocus, this, [c] { ledgerui::paintFocus(c, true); });
        connect(c, &ComboBox::LostFocus, this, [c] { ledgerui::paintFocus(c, false); });
    }
}

void SFrm_SetPrinter::Form_Load() {
    QString message;
    model_.read(&message);
    Combo1->clear();
    const QStringList printers = plat::print::printerSystem().printerNames();
    Combo1->addItems(printers);
    const QString current = plat::print::printer().deviceName();
    Combo1->setListIndex(PrinterSettingsModel::initialEntry(printers, model_.storedPrinter(), current));
    Chk_Paper->setValue(model_.paperSwitch() ? vbChecked : vbUnchecked);
    Chk_Paper_Click();
    Combo1_Click();
    Fnc_SetFKeyDisp();
    if (!message.isEmpty()) MsgBox(message, vbOKOnly + vbExclamation);
    unsaved_->markClean();
}

void SFrm_SetPrinter::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

bool SFrm_SetPrinter::Fnc_SetFKeyDisp() {
    ledgerui::setRegisterBackCaptions(Command1[0], Command1[1]);
    return true;
}

void SFrm_SetPrinter::Combo1_Click() {
    zd::Fnc_SetPaperListToCombo(Cmb_PaperSize, Combo1->listIndex() >= 0 ? Combo1->text() : QString(),
                                model_.storedPaper());
}

void SFrm_SetPrinter::Chk_Paper_Click() { Cmb_PaperSize->setEnabled(Chk_Paper->value() == vbChecked); }

void SFrm_SetPrinter::Check1_Click() {
    for (TextBox* t : Text1) t->setEnabled(Check1->value() == vbChecked);
}

PrinterFields SFrm_SetPrinter::screenFields() const {
    PrinterFields f;
    f.printer = Combo1->listIndex() >= 0 ? Combo1->text() : QString();
    f.paperOn = Chk_Paper->value() == vbChecked;
    const int paper = Cmb_PaperSize->listIndex();
    f.paperNumber = paper >= 0 ? Cmb_PaperSize->itemData(paper).toInt() : 0;
    f.customOn = Check1->value() == vbChecked;
    f.customWidth = Text1[0]->text();
    f.customHeight = Text1[1]->text();
    return f;
}

bool SFrm_SetPrinter::Fnc_WriteData() {
    const PrinterRegistration r = model_.write(screenFields());
    if (r.written) unsaved_->markClean();
    MsgBox(r.message, vbOKOnly);
    return true;
}

void SFrm_SetPrinter::Command1_Click(int Index) {
    if (Index == 0) Fnc_WriteData();
    else if (Index == 1) Unload();
}

void SFrm_SetPrinter::Text1_Change(int Index) {
    if (busy_) return;
    busy_ = true;
    ledgerui::keepByteLimit(Text1[Index], PrinterSettingsModel::customSizeBytes());
    busy_ = false;
}

void SFrm_SetPrinter::Text1_KeyPress(int Index, int16_t& KeyAscii) {
    (void)Index;
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == vbKeyBack || KeyAscii == vbKeyTab || KeyAscii == vbKeyEscape) return;
    if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.')) KeyAscii = 0;
}

void SFrm_SetPrinter::Text1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode != vbKeyReturn) return;
    KeyCode = 0;
    if (Index == 0) Text1[1]->setFocus();
    else Command1[0]->setFocus();
}

void SFrm_SetPrinter::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int button = ledgerui::registerBackButton(KeyCode, {0, 1, 2, 4, 5, 6, 7, 9});
    if (button >= 0) Command1_Click(button);
}

}  // namespace elvaro
