#include "ledgerui/SFrm_CodeInput.h"

#include "datastore/Kanri.h"
#include "datastore/ScreenHelpers.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QLineEdit>

namespace zd {

int32_t CodeInputKind = 0;
QString NewTokuisakiNo;
QString NewSyouhinNo;
QString Gbl_CodeInputNo;
bool CodeInputImportLayout = false;

}  // namespace zd

namespace ledgerui {

using namespace plat::ui;

namespace {

// The number key holds 8 bytes; a longer number would be stored cut and
// could then equal a number already taken.
constexpr int kNumberBytes = 8;

bool isProduct() { return zd::CodeInputKind == 1; }

const zd::keyindex::LedgerTraits& ledger() {
    return isProduct() ? zd::keyindex::productLedger() : zd::keyindex::customerLedger();
}

}  // namespace

QString SFrm_CodeInput::entityWord() { return ledger().word; }

SFrm_CodeInput::SFrm_CodeInput(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_CodeInput");
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);

    const bool import = zd::CodeInputImportLayout;
    if (import) {
        setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
        setClientSizeTwips(3420, 1365);
        Label1 = new Label(this, QString(), {120, 120, 2535, 195});
        Text1 = new TextBox(this, {120, 420, 975, 315});
        Command1.add(new CommandButton(this, QStringLiteral("登録"), {60, 870, 1575, 375}));
        Command1.add(new CommandButton(this, QStringLiteral("戻る"), {1740, 870, 1575, 375}));
        const QFont controls = vbFont(QStringLiteral("ＭＳ Ｐゴシック"), 9);
        for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1),
                           static_cast<QWidget*>(Command1[0]), static_cast<QWidget*>(Command1[1])})
            w->setFont(controls);
    } else {
        setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
        setClientSizeTwips(3450, 1335);
        Label1 = new Label(this, QString(), {180, 90, 2535, 195});
        Text1 = new TextBox(this, {180, 390, 975, 315});
        Command1.add(new CommandButton(this, QStringLiteral("登録"), {120, 840, 1575, 375}));
        Command1.add(new CommandButton(this, QStringLiteral("戻る"), {1800, 840, 1575, 375}));
        // Tab order of the ledgers' dialog: the field, back, register.
        QWidget::setTabOrder(Text1, Command1[1]);
        QWidget::setTabOrder(Command1[1], Command1[0]);
    }
    Text1->setMaxLength(9);
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));

    connect(Text1, &TextBox::Change, this, &SFrm_CodeInput::Text1_Change);
    connect(Text1, &TextBox::GotFocus, this, &SFrm_CodeInput::Text1_GotFocus);
    connect(Text1, &TextBox::LostFocus, this, &SFrm_CodeInput::Text1_LostFocus);
    connect(Text1, &TextBox::KeyDown, this, &SFrm_CodeInput::Text1_KeyDown);
    connect(Text1, &TextBox::KeyPress, this, &SFrm_CodeInput::Text1_KeyPress);
    Command1.on(&CommandButton::Click, this, &SFrm_CodeInput::Command1_Click);
}

void SFrm_CodeInput::Form_Load() {
    const QString w = entityWord();
    setCaption(w + QStringLiteral("№入力"));
    Label1->setCaption(w + QStringLiteral("№を入力して下さい。"));
    Text1->setToolTip(w + QStringLiteral("№を入力します。"));
    Text1->setTextLimit({TextLimit::Code, w + QStringLiteral("№"), kNumberBytes, {}});
    Command1[0]->setToolTip(w + QStringLiteral("№を確定します。"));

    // Input-method mode and character kind of the number item (byte 0).
    zd::KanriRecord ime, kind;
    if (!zd::Fnc_ReadKanri(ledger().imeRecord, ime, false)) return;
    if (!zd::Fnc_ReadKanri(ledger().kindRecord, kind, false)) return;
    imeMode_ = ime.Bytes[0];
    charKind_ = kind.Bytes[0];
    Fnc_SetFKeyDisp();
}

bool SFrm_CodeInput::Fnc_SetFKeyDisp() {
    setRegisterBackCaptions(Command1[0], Command1[1]);
    return true;
}

bool SFrm_CodeInput::Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii) {
    return zd::Fnc_InputKeyCheck(IntPara_StringKind, IntPara_KeyAscii);
}

void SFrm_CodeInput::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // Action order decides when one key serves two actions.
    const int button = registerBackButton(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 9});
    if (button >= 0) Command1_Click(button);
}

void SFrm_CodeInput::Text1_GotFocus() { enterField(Text1, imeMode_); }

void SFrm_CodeInput::Text1_LostFocus() { paintFocus(Text1, false); }

void SFrm_CodeInput::Text1_KeyPress(int16_t& KeyAscii) { numberKeyPress(KeyAscii, charKind_); }

void SFrm_CodeInput::Text1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Command1[0]->setFocus();
    }
}

void SFrm_CodeInput::Text1_Change() { keepByteLimit(Text1, kNumberBytes); }

void SFrm_CodeInput::Command1_Click(int Index) {
    if (Index == 1) {
        zd::NewTokuisakiNo.clear();
        zd::NewSyouhinNo.clear();
        zd::Gbl_CodeInputNo.clear();
        Unload();
        return;
    }
    if (Index != 0) return;

    const QString w = entityWord();
    // Padded as the number field pads it, so that "78" is checked and handed
    // back as the "00078" the screen would show, not as a near-duplicate.
    zd::KanriRecord settings;
    zd::Fnc_ReadKanri(24, settings, false);
    const QString number = zd::keyindex::paddedNumber(ledger(), settings, Text1->text().trimmed());
    if (number.isEmpty()) {
        MsgBox(w + QStringLiteral("№を入力して下さい。"), vbOKOnly + vbExclamation);
        return;
    }
    bool taken = false;
    // A failed read ends the handler: an unchecked number is never handed back.
    if (!zd::keyindex::numberHeldByOther(ledger(), number, 0, taken)) return;
    if (taken) {
        const QString text = zd::CodeInputImportLayout
                                  ? QStringLiteral("同一の") + w + QStringLiteral("№が存在します。")
                                  : QStringLiteral("同一") + w + QStringLiteral("№が存在します。");
        MsgBox(text, vbOKOnly + vbExclamation);
        Text1->setFocus();
        return;
    }
    zd::NewTokuisakiNo = number;
    zd::NewSyouhinNo = number;
    zd::Gbl_CodeInputNo = number;
    Unload();
}

QString askNewCode(int32_t kind, QWidget* owner) {
    zd::NewTokuisakiNo.clear();
    zd::NewSyouhinNo.clear();
    zd::Gbl_CodeInputNo.clear();
    zd::CodeInputKind = kind;
    SFrm_CodeInput dialog(owner);
    dialog.ShowModal();
    return (kind == 1 ? zd::NewSyouhinNo : zd::NewTokuisakiNo).trimmed();
}

}  // namespace ledgerui
