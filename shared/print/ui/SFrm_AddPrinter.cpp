/*
 * Asks for a name and copies an installed printer under it. Form_Load puts the caller's values in
 * the boxes, OKButton_Click checks and confirms the name and calls Fnc_AddPrinterCopy, and the
 * result goes back through the AddPrinterValues reference the form keeps. That object must outlive
 * the form, as it does in showAddPrinter, where the form is a local.
 */
#include "print/ui/SFrm_AddPrinter.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"
#include "print/Mdl_PrinterSetting.h"

namespace zd {

using namespace plat::ui;

SFrm_AddPrinter::SFrm_AddPrinter(AddPrinterValues& values, QWidget* owner) : Form(owner), values_(values) {
    setObjectName("SFrm_AddPrinter");
    setCaption(QStringLiteral("専用プリンタードライバーの作成"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
    setClientSizeTwips(6000, 1740);

    Lbl_SourceDriver = new Label(this, QStringLiteral("基になるプリンタ名："), {120, 180, 1920, 255});
    Txt_Source = new TextBox(this, {2100, 120, 3780, 315});
    // The copy is made of the caller's printer; the box only shows it.
    Txt_Source->setLocked(true);
    Lbl_CreatePrinter = new Label(this, QStringLiteral("作成するプリンタ名："), {120, 600, 1920, 255});
    Txt_CreatePrinter = new TextBox(this, {2100, 540, 3780, 315});
    Txt_CreatePrinter->setTextLimit({TextLimit::Text, QStringLiteral("作成するプリンタ名"), 256, {}});
    OKButton = new CommandButton(this, QStringLiteral("OK"), {3120, 1080, 1335, 420});
    CancelButton = new CommandButton(this, QStringLiteral("ｷｬﾝｾﾙ"), {4545, 1080, 1335, 420});
    setDefaultButton(OKButton);
    setCancelButton(CancelButton);

    connect(OKButton, &CommandButton::Click, this, &SFrm_AddPrinter::OKButton_Click);
    connect(CancelButton, &CommandButton::Click, this, &SFrm_AddPrinter::CancelButton_Click);
}

void SFrm_AddPrinter::Form_Load() {
    // Cleared at load, so leaving without a copy reports false even when the caller passes in a
    // struct that held true from an earlier success.
    values_.added = false;
    Txt_Source->setText(values_.source);
    Txt_CreatePrinter->setText(values_.newName);
}

void SFrm_AddPrinter::OKButton_Click() {
    // A name of blanks alone counts as empty, and the trimmed text is what gets created and handed
    // back.
    const QString name = plat::vb::Trim(Txt_CreatePrinter->text());
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("追加するプリンタ名が入力されていません。"), vbOKOnly + vbExclamation);
        return;
    }
    const QString question = QStringLiteral("基のプリンタ：\r\n") + QChar(0x3000) + Txt_Source->text() +
                             QStringLiteral("\r\n新しく追加するプリンタ：\r\n") + QChar(0x3000) + name +
                             QStringLiteral("\r\n\r\nプリンタを新しく追加します。よろしいですか？");
    if (MsgBox(question, vbYesNo + vbQuestion) != vbYes) return;
    QString message;
    // values_ changes only on success; after a failure the dialog stays open with the typed name
    // for another try.
    if (Fnc_AddPrinterCopy(values_.source, name, message)) {
        MsgBox(QStringLiteral("プリンタを新しく追加しました。"), vbOKOnly + vbInformation);
        values_.added = true;
        values_.newName = name;
        Unload();
        return;
    }
    // The message from Fnc_AddPrinterCopy goes first; the fixed text stands in when it left none.
    MsgBox(message.isEmpty() ? QStringLiteral("新しいプリンタを追加できません。") : message,
           vbOKOnly + vbExclamation);
}

void SFrm_AddPrinter::CancelButton_Click() { Unload(); }

bool showAddPrinter(QWidget* owner, AddPrinterValues& values) {
    SFrm_AddPrinter form(values, owner);
    form.ShowModal();
    return values.added;
}

}  // namespace zd
