/*
 * Lets the user choose how corrected values are output and stores the choice as one byte of a
 * settings record. Form_Load reads the record and selects the option, Cmd_OK_Click writes a
 * changed copy back, and closing goes past the unsaved-changes guard. The guard is marked clean
 * after loading and after a successful write, so it compares with the stored choice. Function keys
 * and Enter are taken by the form before the controls see them.
 */
#include "exports/common/ui/SFrm_Option_xlsOut.h"

#include "datastore/FKey.h"
#include "exports/common/core/ItemPatterns.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SettingsControls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QApplication>

namespace exports {

using namespace plat::ui;

SFrm_Option_xlsOut::SFrm_Option_xlsOut(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_Option_xlsOut");
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setCaption(QStringLiteral("Excel出力設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(5535, 1815);

    const QFont options = vbFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    Fram_CorrectItem = new Frame(this, QStringLiteral("訂正値の出力"), {120, 120, 5295, 1095});
    Fram_CorrectItem->setFont(options);
    // The position in the array is the stored mode: 0 for one column, 1 for separate columns.
    // Changing the order of these two would change the meaning of records already written.
    Opt_CorrectItem.add(
        new OptionButton(Fram_CorrectItem, QStringLiteral("訂正前・後の値を一列で出力する(&M)"), {240, 360, 3975, 255}));
    Opt_CorrectItem.add(new OptionButton(Fram_CorrectItem, QStringLiteral("訂正前・後の値をそれぞれの列に出力する(&S)"),
                                         {240, 720, 4935, 255}));
    for (OptionButton* o : Opt_CorrectItem) {
        o->setFont(options);
        o->setToolTip(QStringLiteral("訂正値の出力方法を選択します。"));
    }

    const QFont buttons = vbFont(QStringLiteral("ＭＳ ゴシック"), 9);
    Cmd_OK = new CommandButton(this, QStringLiteral("登録"), {2160, 1320, 1575, 375});
    Cmd_OK->setToolTip(QStringLiteral("設定内容を登録し前の画面に戻ります。"));
    Cmd_Cancel = new CommandButton(this, QStringLiteral("戻る"), {3840, 1320, 1575, 375});
    Cmd_Cancel->setToolTip(QStringLiteral("設定内容を登録せず前の画面に戻ります。"));
    for (CommandButton* b : {Cmd_OK, Cmd_Cancel}) b->setFont(buttons);

    connect(Cmd_OK, &CommandButton::Click, this, &SFrm_Option_xlsOut::Cmd_OK_Click);
    connect(Cmd_Cancel, &CommandButton::Click, this, &SFrm_Option_xlsOut::Cmd_Cancel_Click);
}

void SFrm_Option_xlsOut::Form_Load() {
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    // A record that cannot be read stays empty: mode 0.
    zd::Fnc_ReadKanri(kCorrectedModeRecord, record_, true);
    const int stored = record_.Bytes[0];
    // Values above 1 have no option and fall back to the first: 1 selects the second option, while
    // 0 and 7 both select the first.
    Opt_CorrectItem[stored > 1 ? 0 : stored]->setValue(true);
    Fnc_SetFKeyDisp();
    // Has to follow the selection above, or setting the loaded option would itself count as a
    // change.
    unsaved_->markClean();
}

void SFrm_Option_xlsOut::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    // The guard may set Cancel, which keeps the dialog open.
    unsaved_->queryUnload(Cancel);
}

// The action numbers 4 and 9 must match the cases in Form_KeyDown, or the captions would name keys
// that do something else.
bool SFrm_Option_xlsOut::Fnc_SetFKeyDisp() {
    Cmd_OK->setText(QStringLiteral("登録[") + ledgerui::actionKeyLabel(4) + "]");
    Cmd_Cancel->setText(QStringLiteral("戻る[") + ledgerui::actionKeyLabel(9) + "]");
    return true;
}

void SFrm_Option_xlsOut::Cmd_OK_Click() {
    // Works on a copy of the loaded record: its other bytes are written back as they were read,
    // and record_ stays unchanged if the write fails.
    zd::KanriRecord r = record_;
    for (int i = 0; i < Opt_CorrectItem.count(); ++i)
        if (Opt_CorrectItem[i]->value()) r.Bytes[0] = uint8_t(i);
    // A write that does not happen (the record held by another program) is
    // said, and the dialog stays with the choice.
    if (!zd::Fnc_WriteKanri(kCorrectedModeRecord, r, true)) {
        MsgBox(QStringLiteral("登録に失敗しました。") + QStringLiteral("\r\n") +
                   QStringLiteral("しばらくしてから、もう一度登録してください。"),
               vbCritical);
        return;
    }
    // Marked clean before unloading, so that the guard does not take the choice just stored for an
    // unsaved one.
    unsaved_->markClean();
    Unload();
}

void SFrm_Option_xlsOut::Cmd_Cancel_Click() { Unload(); }

void SFrm_Option_xlsOut::nextFocus() {
    // Tab order: the two options (one stop), the register and back buttons.
    const QList<QWidget*> order = {Opt_CorrectItem[0], Opt_CorrectItem[1], Cmd_OK, Cmd_Cancel};
    QWidget* focused = QApplication::focusWidget();
    // -1 when the focus is on none of these controls; the first step then leads to position 0, the
    // options.
    qsizetype t = order.indexOf(focused);
    const int n = int(order.size());
    // At most one try per entry, so the search ends even when nothing can take the focus.
    for (int tries = 0; tries < n; ++tries) {
        const int option = Opt_CorrectItem.indexOf(t >= 0 ? qobject_cast<OptionButton*>(order[t]) : nullptr);
        // Leaves the option pair in one step: from option 0 it adds 2, from option 1 it adds 1,
        // and both arrive at the register button. From a button it adds 1, and past the back
        // button it wraps to 0.
        t += option >= 0 ? Opt_CorrectItem.count() - option : 1;
        if (t > n - 1) t = 0;
        QWidget* w = order[t];
        if (Opt_CorrectItem.indexOf(qobject_cast<OptionButton*>(w)) >= 0) {
            // The pair is entered at the chosen option, not at its first; with none chosen and
            // enabled the search goes on to the buttons.
            for (OptionButton* o : Opt_CorrectItem)
                if (o->value() && o->isEnabled()) {
                    o->setFocus(Qt::TabFocusReason);
                    return;
                }
            continue;
        }
        if (w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void SFrm_Option_xlsOut::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // A KeyCode of 0 marks the key as used up. Frame keys without an action here are swallowed
    // too; -1 stands for a key that is no frame key and goes on to the Enter handling.
    switch (ledgerui::frameActionOf(KeyCode)) {
    case 4: KeyCode = 0; Cmd_OK_Click(); return;
    case 9: KeyCode = 0; Cmd_Cancel_Click(); return;
    case -1: break;
    default: KeyCode = 0; return;
    }
    if (KeyCode == vbKeyReturn) {
        // On a button Enter is left alone, so the button can react to it instead of the focus
        // moving on.
        if (qobject_cast<CommandButton*>(QApplication::focusWidget())) return;
        KeyCode = 0;
        nextFocus();
    }
}

}  // namespace exports
