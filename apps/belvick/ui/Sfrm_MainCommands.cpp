// The commands of the slip entry window: register, close, delete, print and
// new; the slip list, paging, the own slip number change and the list
// buttons of the fields.
#include "belvick/core/SlipStore.h"
#include "belvick/ui/SFrm_CodeChange.h"
#include "belvick/ui/SFrm_DenpyoHELP.h"
#include "belvick/ui/Sfrm_Main.h"
#include "belvick/ui/SlipServices.h"
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Mdl_Lock.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/ProductLookup.h"
#include "platform/print/device.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/longrun.h"
#include "platform/ui/vb.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QApplication>
#include <QPalette>

namespace belvick {

using namespace plat::ui;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr uint32_t kDeleteMark = 0xFF;  // red
constexpr int kListAction = 1;

// The slip kind names of the print question, each with its leading blank.
QString printKindName(uint8_t kind) {
    switch (kind) {
    case 0: return QStringLiteral(" ターンアラウンド用 1型");
    case 1: return QStringLiteral(" ターンアラウンド用 2型");
    case 2: return QStringLiteral(" タイプ用");
    case 3: return QStringLiteral(" タイプ用 1型");
    case 4: return QStringLiteral(" 手書用");
    }
    return QString();
}

// The wait cursor while a step may wait for another program's lock; the
// writer's messages end it first (Sfrm_Main's message hook).
class BusyCursor {
public:
    BusyCursor() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        on() = true;
    }
    ~BusyCursor() { end(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    static void end() {
        if (!on()) return;
        on() = false;
        QApplication::restoreOverrideCursor();
    }

private:
    static bool& on() {
        static bool shown = false;
        return shown;
    }
};

// The back colours of frames, put back when the command ends.
class SavedColours {
public:
    void mark(QWidget* w, uint32_t colour) {
        saved_.append({w, w->palette(), w->autoFillBackground()});
        setBackColor(w, colour);
    }
    ~SavedColours() {
        for (const Saved& s : saved_) {
            s.widget->setPalette(s.palette);
            s.widget->setAutoFillBackground(s.autoFill);
        }
    }

private:
    struct Saved {
        QWidget* widget;
        QPalette palette;
        bool autoFill;
    };
    QList<Saved> saved_;
};

}  // namespace

void endBusyCursor() { BusyCursor::end(); }

// ---------------------------------------------------------------- the command bar

void Sfrm_Main::Command3_Click(int Index) {
    // While a command runs, the bar's buttons give no Click; a command that
    // runs another (register, then print) holds them until the first ends.
    // The own slip number box stays enabled, so the cursor never falls into
    // it, where leaving would call a slip up.
    const bool outer = commandDepth_++ == 0;
    if (outer) commandRun_ = std::make_unique<LongRun>();
    switch (Index) {
    case 0: registerSlip(); break;
    case 1: Unload(); break;
    case 2: deleteSlip(); break;
    case 3: printSlip(); break;
    case 4: newSlip(); break;
    default: break;
    }
    --commandDepth_;
    if (outer) commandRun_.reset();
}

void Sfrm_Main::registerSlip() {
    // A registration waiting in its message boxes neither asks nor writes again.
    if (registering_) return;
    // From the keyboard the cursor is still in a field: what it shows counts.
    if (!takeInFocusedField()) return;
    if (MsgBox(QStringLiteral("登録します。") + kCrLf + QStringLiteral("よろしいですか？"), vbYesNo + vbQuestion) !=
        vbYes)
        return;
    // A slip still without a billing date (one stored without it) gets it
    // from its order date and customer, so that an invoice holds it.
    entry.fillBillingDate();
    registering_ = true;
    Text2->setVisible(true);
    Text2->raise();
    Text2->repaint();
    zd::SlipWriteReport report;
    bool written = false;
    {
        BusyCursor busy;
        written = zd::Fnc_DenpyouInputWrite(true, true, 0, report);
    }
    // The banner says a registration is under way; the print question that
    // may follow is no part of it.
    Text2->setVisible(false);
    if (written) {
        if (zd::InputRegistSettings.Bytes[55] == 1) Command3_Click(3);
        if (zd::InputRegistSettings.Bytes[0] == 1) {
            zd::Fnc_ClearDenpyouBuff();
            zd::DenpyouRecNo = 0;
        }
    }
    // Also after a refusal: the writer may have closed the lines up; and a
    // slip stored without all its keys, or one that may be stored after a
    // failed sync, keeps its record number, so that registering again
    // completes or rewrites it rather than adding another.
    showBuffers();
    if (written) {
        slipShown();
        Text1->setFocus();
    }
    registering_ = false;
}

void Sfrm_Main::deleteSlip() {
    if (zd::DenpyouRecNo == 0) {
        MsgBox(QStringLiteral("削除する伝票を呼び出して下さい。"), vbOKOnly);
        return;
    }
    SavedColours colours;
    for (Frame* f : Frame1) colours.mark(f, kDeleteMark);
    for (QWidget* f : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4),
                       static_cast<QWidget*>(Frame5)})
        colours.mark(f, kDeleteMark);
    QString number;
    entry.Fnc_GetDenpyoNo(zd::DenpyouRecNo, number);
    if (MsgBox(QStringLiteral("伝票を削除します。") + kCrLf + QStringLiteral("削除する自社伝票№：") + number + kCrLf +
                   QStringLiteral("よろしいですか？"),
               vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) {
        restoreFocusBeforeCommand();
        return;
    }
    Fnc_DenpyouDelete();
}

bool Sfrm_Main::Fnc_DenpyouDelete() {
    if (zd::DenpyouRecNo == 0) return true;
    SlipDeleteResult result;
    {
        BusyCursor busy;
        result = deleteStoredSlip(zd::DenpyouRecNo);
    }
    // Said once the lock is released.
    if (result == SlipDeleteResult::LockRefused) {
        MsgBox(ledgerui::lockRefusedText(QStringLiteral("伝票"), QStringLiteral("削除")), vbOKOnly + vbExclamation);
        return true;
    }
    if (result == SlipDeleteResult::NotSynced) {
        MsgBox(QStringLiteral("削除に失敗しました。") + kCrLf +
                   zd::syncNotDoneText(zd::failedSyncFile(), QStringLiteral("伝票"), QStringLiteral("削除")),
               vbOKOnly + vbCritical);
        return false;
    }
    if (result == SlipDeleteResult::MayBeDeleted) {
        // Deleted as every program reads it: the screen leaves it, as after a deletion.
        MsgBox(QStringLiteral("削除に失敗しました。") + kCrLf +
                   zd::syncMaybeDoneText(zd::failedSyncFile(), QStringLiteral("伝票"), QStringLiteral("削除"), QString(),
                                         QStringLiteral("伝票を呼び出して確かめて下さい。")),
               vbOKOnly + vbCritical);
    } else if (result != SlipDeleteResult::Deleted && result != SlipDeleteResult::AlreadyDeleted) {
        MsgBox(QStringLiteral("削除に失敗しました。"), vbOKOnly + vbCritical);
        return false;
    } else {
        MsgBox(QStringLiteral("削除しました。"), vbOKOnly + vbInformation);
    }
    zd::Fnc_ClearDenpyouBuff();
    zd::DenpyouRecNo = 0;
    showBuffers();
    slipShown();
    Text1->setFocus();
    return true;
}

void Sfrm_Main::printSlip() {
    if (zd::DenpyouRecNo == 0) {
        MsgBox(QStringLiteral("印刷する伝票を呼び出して下さい。"), vbOKOnly);
        return;
    }
    // The slip as stored is printed; the screen keeps what it shows.
    if (!readStoredImages(zd::DenpyouRecNo)) {
        MsgBox(QStringLiteral("伝票を読み込めませんでした。"), vbOKOnly + vbExclamation);
        return;
    }
    const QString question = QStringLiteral("伝票種類：") + printKindName(zd::DHeadBuff[0].Status[2]) + kCrLf +
                             kCrLf + QStringLiteral("伝票を印刷します。") + kCrLf + QStringLiteral("よろしいですか?");
    if (MsgBox(question, vbYesNo + vbQuestion) != vbYes) return;
    if (!slipServices().printStoredSlip) return;
    const plat::print::PdfFilesWritten pdf;
    slipServices().printStoredSlip(this, zd::DenpyouRecNo);
    // Without a printer the slip is a file; the clerk is told where.
    if (const QString where = pdf.note(); !where.isEmpty()) MsgBox(where, vbOKOnly + vbInformation);
}

void Sfrm_Main::newSlip() {
    // From the keyboard the cursor is still in a field: what it shows counts.
    const std::optional<FieldRef> from = entry.screen.focus;
    bool keep = false;
    if (zd::DenpyouRecNo != 0)
        keep = MsgBox(QStringLiteral("読込伝票の内容を新規データにしますか？"), vbYesNo) == vbYes;
    if (!keep) {
        // Emptying the screen drops what was typed: a slip being typed, or
        // the changes to a stored one the copy question was declined for.
        if (!mayDiscard(from)) return;
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        showBuffers();
        slipShown();
        Text1->setFocus();
        return;
    }
    // The fields keep the slip; registered, it is a new slip with new lines.
    unsaved_->markUnregistered();
    zd::DenpyouRecNo = 0;
    MENU_ChangeCode->setEnabled(false);
    for (zd::DHeadRecord& h : zd::DHeadBuff) h.MeisaiRecNo.fill(0);
    entry.focusFirstField();
    zd::DHeadBuff[1].Status[0] = 0;
    entry.screen.setText({Group::Text1, 0}, QString());
}

// ---------------------------------------------------------------- stored slips

void Sfrm_Main::showBuffers() {
    entry.Fnc_SetDispReadData();
    MENU_ChangeCode->setEnabled(zd::DenpyouRecNo != 0);
}

void Sfrm_Main::slipShown() {
    unsaved_->markClean();
    entry.BillingDateTyped = false;
    entry.BillingDateEdited = false;
}

QStringList Sfrm_Main::slipTexts() const {
    QStringList texts;
    const SlipScreen& s = entry.screen;
    for (const Field& f : s.RText01) texts << f.text;
    for (const Field& f : s.HText01) texts << f.text;
    for (int i = 0; i < kMText01Count; ++i) {
        // A price or amount cell shows its plain number while it has the cursor.
        const int16_t c = int16_t(i % zd::kMeisaiColumns);
        const QString& t = s.MText01[size_t(i)].text;
        const QString shown = c >= zd::kColCostUnitPrice ? zd::priceCellText(c, t, entry.RoundKind) : QString();
        texts << (shown.isEmpty() ? t : shown);
    }
    for (const Field& f : s.RText02) texts << f.text;
    for (const Field& f : s.Txt_Torihikisaki) texts << f.text;
    return texts;
}

bool Sfrm_Main::mayDiscard(std::optional<FieldRef> from) {
    if (!unsaved_->holdsChanges() || unsaved_->askDiscard()) return true;
    entry.screen.setText({Group::Text1, 0}, entry.ownSlipNoShown());
    if (from) returnFocusTo(*from);
    return false;
}

void Sfrm_Main::showStoredSlip(int32_t recNo) {
    const bool loaded = loadStoredSlip(recNo);
    showBuffers();
    // Paged with the cursor in a field, that field is left later as the
    // called-up slip's: a customer or product number that differs from what
    // it showed on entry would be looked up and fill the slip again.
    const std::optional<FieldRef> at = entry.screen.focus;
    Control* active = activeControl();
    if (at && active && active->asWidget() == box(*at)) {
        if (at->group == Group::HText01) entry.Fnc_SaveHText01Text(at->index);
        if (at->group == Group::MText01 && at->index % zd::kMeisaiColumns == zd::kColGoodsNo)
            entry.Fnc_MeisaiTextGotFocus(at->index);
    }
    slipShown();
    if (!loaded) MsgBox(QStringLiteral("伝票を読み込めませんでした。"), vbOKOnly + vbExclamation);
}

void Sfrm_Main::Command1_Click() {
    zd::HelpSelected = false;
    zd::HelpSelectNo = 0;
    SFrm_DenpyoHELP dialog(this);
    dialog.ShowModal();
    if (!zd::HelpSelected || zd::HelpSelectNo <= 0) return;
    if (!mayDiscard(entry.screen.focus)) return;
    showStoredSlip(zd::HelpSelectNo);
    Text1->setFocus();
}

void Sfrm_Main::searchFailed(int waitsBefore) {
    // Else a register would write the typed number over the slip shown. The
    // other fields show the slip already; the one with the cursor may hold
    // typing not yet taken in.
    entry.screen.setText({Group::Text1, 0}, entry.ownSlipNoShown());
    ledgerui::saySearchWaitedInVain(waitsBefore, QStringLiteral("伝票"));
}

void Sfrm_Main::Command2_Click(int Index) {
    const int waits = zd::lockWaitsRunOut();
    int32_t found = 0;
    if (!pageSlip(zd::DenpyouRecNo, Index == 0, found)) {
        searchFailed(waits);
        return;
    }
    if (found == 0) return;
    if (!mayDiscard(entry.screen.focus)) return;
    showStoredSlip(found);
}

void Sfrm_Main::MENU_ChangeCode_Click() {
    if (zd::DenpyouRecNo == 0) return;
    // A changed number reads the slip again, dropping what was not registered.
    if (!mayDiscard(entry.screen.focus)) return;
    SFrm_CodeChange dialog(this);
    dialog.RecordNo = zd::DenpyouRecNo;
    dialog.Changed = false;
    dialog.ShowModal();
    if (dialog.Changed) showStoredSlip(zd::DenpyouRecNo);
}

void Sfrm_Main::Command4_Click() {
    int16_t key = zd::FKeySet.KeyCode[kListAction];
    numberStep({Group::HText01, 0}, [&] { entry.Fnc_HText01KeyDown(0, key, 0); });
}

void Sfrm_Main::Command5_Click(int Index) {
    int16_t key = zd::FKeySet.KeyCode[kListAction];
    const FieldRef cell{Group::MText01, int16_t(Index * zd::kMeisaiColumns)};
    numberStep(cell, [&] { entry.Fnc_MText01KeyDown(cell.index, key, 0); });
}

}  // namespace belvick
