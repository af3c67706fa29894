/*
 * Lets the user choose between the widest paper and a given width, and carries the answer in the
 * global AutoPaper. Form_Load fills the width box from it, a click on either option switches the
 * box and its label on or off through applyEnableRule, and the OK branch of Cmd_Ret_Click checks
 * the width and writes the answer back. Cancel unloads without touching AutoPaper.
 */
#include "print/ui/SFrm_PaperSet.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace zd {

AutoPaperChoice AutoPaper;

using namespace plat::ui;

SFrm_PaperSet::SFrm_PaperSet(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_PaperSet");
    setCaption(QStringLiteral("設定用紙の指定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
    setClientSizeTwips(4860, 1800);

    Opt_Select.add(new OptionButton(this, QStringLiteral("最も横幅が大きい用紙を選択"), {240, 180, 4020, 300}));
    Opt_Select.add(new OptionButton(this, QStringLiteral("指定幅の用紙を選択"), {240, 540, 2160, 300}));
    Txt_Width = new TextBox(this, {2460, 525, 720, 315});
    Txt_Width->setAlignment(vbRightJustify);
    // Inches from 10 to 15, said as OK says it.
    Txt_Width->setNumberRange({QStringLiteral("指定幅"), 10, 15, 2, false, QStringLiteral("指定幅が10～15インチを指定します。")});
    Lbl_Width = new Label(this, QString(), {3240, 585, 1560, 255});
    const QFont buttons = vbFont(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {1980, 1200, 1335, 420}))->setFont(buttons);
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {3390, 1200, 1335, 420}))->setFont(buttons);
    // The first option is the starting choice at each opening. The handlers are connected below,
    // so Form_Load applies the matching enabled state itself.
    Opt_Select[0]->setValue(true);
    // Enter answers OK and Esc cancels, from whichever control has the focus.
    setDefaultButton(Cmd_Ret[0]);
    setCancelButton(Cmd_Ret[1]);

    Opt_Select.on(&OptionButton::Click, this, &SFrm_PaperSet::Opt_Select_Click);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_PaperSet::Cmd_Ret_Click);
}

void SFrm_PaperSet::Form_Load() {
    // One decimal is shown even for a whole number: 11 appears as 11.0.
    Txt_Width->setText(plat::vb::Format(double(AutoPaper.width), QStringLiteral("#.0")));
    Lbl_Width->setCaption(QStringLiteral("インチ(10～15)"));
    applyEnableRule();
}

void SFrm_PaperSet::applyEnableRule() {
    const bool given = Opt_Select[1]->value();
    Txt_Width->setEnabled(given);
    Lbl_Width->setEnabled(given);
}

void SFrm_PaperSet::Opt_Select_Click(int index) {
    (void)index;
    applyEnableRule();
}

void SFrm_PaperSet::Cmd_Ret_Click(int index) {
    if (index != 0) {
        Unload();
        return;
    }
    if (Opt_Select[0]->value()) {
        AutoPaper.widest = true;
    } else {
        double width = 0;
        // Text that does not convert to a number stops here with the dialog still open, so it can
        // be corrected.
        if (!plat::vb::CDbl(plat::vb::Trim(Txt_Width->text()), width)) {
            MsgBox(QStringLiteral("指定幅を入力してください。"), vbOKOnly + vbExclamation);
            return;
        }
        // Both ends are allowed: 10 and 15 pass, 9.99 and 15.01 do not.
        if (width < 10 || width > 15) {
            MsgBox(QStringLiteral("指定幅が10～15インチを指定します。"), vbOKOnly + vbExclamation);
            return;
        }
        // Written after both checks, so a refused width leaves the earlier choice whole. When the
        // widest paper is chosen, the width keeps its old value.
        AutoPaper.widest = false;
        AutoPaper.width = float(width);
    }
    Unload();
}

}  // namespace zd
