/*
 * Supplies the ledger screens and their small dialogs with start-up, menus, key handling,
 * questions and field helpers as free functions. Start-up runs through openLedgerFiles, which
 * installs the damage and repair reporting before it touches a path or file.
 * readLedgerScreenSettings then fills the key table zd::FKeySet, which captions and key tests read
 * at the moment they are called, so it has to run before captions are set. Damage messages collect
 * in one list behind a mutex and leave it once, either inside the next notice or in a box of their
 * own.
 */
#include "ledgerui/LedgerCommon.h"

#include "datastore/DataDamage.h"
#include "datastore/FKey.h"
#include "ledgerui/KeyRepairProgress.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/desktop.h"
#include "datastore/FileSlot.h"
#include "datastore/Mdl_Lock.h"
#include "datastore/RecordIO.h"
#include "datastore/ScreenHelpers.h"
#include "datastore/SystemPath.h"
#include "keyindex/LedgerWriteSet.h"
#include "platform/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <algorithm>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMetaObject>
#include <QMutex>
#include <utility>

namespace ledgerui {

using namespace plat::ui;

void openHelpFile() { openDocument(zd::Paths.HelpFile); }

void openHomePage() {
    const QString address = zd::homePageAddress();
    if (!address.isEmpty()) openWebPage(address);
}

void showAbout(QWidget* owner) {
    zd::SFrm_About about(owner);
    about.ShowModal();
}

TextBox* addRegisteringNotice(QWidget* parent, const Twips& place, const QString& font) {
    auto* notice = new TextBox(parent, place);
    notice->setText(QStringLiteral("登録中です。"));
    notice->setLocked(true);
    notice->setAlignment(vbCenter);
    notice->setFont(vbFont(font, 20.25, true));
    setBackColor(notice, 0xC0FFC0);
    setForeColor(notice, vbRed);
    // Neither Tab nor a click can move the focus into the notice while it covers the screen.
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setVisible(false);
    return notice;
}

QString actionKeyLabel(int action) {
    // Actions run from 0 to 19. Any other number gives an empty label, which keyCaption shows as
    // empty brackets.
    if (action < 0 || action >= 20) return QString();
    return zd::Fnc_GetKeyName(zd::FKeySet.KeyCode[size_t(action)]);
}

QString keyCaption(const QString& caption, int action) { return caption + "[" + actionKeyLabel(action) + "]"; }

// The action numbers here are the ones masterScreenKey tests; a change on one side alone would
// make a button show a key that does something else.
void setLedgerKeyCaptions(CommandButton* previous, CommandButton* next, CommandButton* lookup, CommandButton* save,
                          CommandButton* fresh, CommandButton* close) {
    previous->setText(keyCaption(QStringLiteral("▲"), 6));
    next->setText(keyCaption(QStringLiteral("▼"), 7));
    lookup->setText(keyCaption(QStringLiteral("一覧"), 1));
    save->setText(keyCaption(QStringLiteral("登録"), 4));
    fresh->setText(keyCaption(QStringLiteral("新規"), 3));
    close->setText(keyCaption(QStringLiteral("閉じる"), 9));
}

void showMessages(const QList<zd::ShownMessage>& messages) {
    for (const zd::ShownMessage& m : messages)
        MsgBox(m.text, vbOKOnly + (m.icon == zd::MsgIcon::Critical      ? vbCritical
                                   : m.icon == zd::MsgIcon::Exclamation ? vbExclamation
                                                                        : 0));
}

QString lockRefusedText(const QString& what, const QString& action) {
    return action + QStringLiteral("に失敗しました。\r\n") + zd::othersWritingText(what, action);
}

// True means refused, so the caller stops its step. The focus is set after the message box has
// closed.
bool refuseField(TextBox* box, const QString& message) {
    if (message.isEmpty()) return false;
    MsgBox(message, vbOKOnly + vbExclamation);
    box->setFocus();
    return true;
}

bool saySearchWaitedInVain(int waitsBefore, const QString& what) {
    // The counter is compared, not read as a state: 3 before and 4 after means a wait ran out
    // during this search. Equal counts mean the search failed for another reason, which is left to
    // the caller to report.
    if (zd::lockWaitsRunOut() == waitsBefore) return false;
    MsgBox(lockRefusedText(what, QStringLiteral("検索")), vbOKOnly + vbExclamation);
    return true;
}

namespace {

// Damage messages reported and not said yet.
struct PendingDamage {
    QMutex mutex;
    QStringList messages;
    QStringList take() {
        QMutexLocker lock(&mutex);
        // Reads and empties the list under one lock, so each message is handed out once, whoever
        // asks first.
        return std::exchange(messages, {});
    }
};
PendingDamage& pendingDamage() {
    static PendingDamage p;
    return p;
}

}  // namespace

void installDamageMessages() {
    zd::setDamageHandler([](const QString& message) {
        QCoreApplication* app = QCoreApplication::instance();
        // Without an application object there is nothing to post the box to, and the message is
        // dropped.
        if (!app) return;
        {
            PendingDamage& p = pendingDamage();
            QMutexLocker lock(&p.mutex);
            p.messages << message;
        }
        // Said alone only when the step that found it said nothing.
        QMetaObject::invokeMethod(
            app,
            [] {
                // Runs from the event loop, after the reporting step has returned. Two reports in
                // one step post two calls: the first shows both messages joined, the second finds
                // the list empty and shows nothing.
                const QStringList left = pendingDamage().take();
                if (!left.isEmpty()) MsgBox(left.join(QStringLiteral("\r\n")), vbOKOnly + vbExclamation);
            },
            Qt::QueuedConnection);
    });
    // One box for one refusal: the notice that reports the step says why.
    setNoticeAddendum([](const QString& prompt) {
        QStringList add;
        // Taking the messages here leaves nothing for the queued call, which then stays silent.
        QStringList said = pendingDamage().take();
        // A write refused over a cut file says why at every refusal, not only
        // at the file's first report.
        if (const QString refusal = zd::takeWriteRefusal(); !refusal.isEmpty() && !said.contains(refusal))
            said << refusal;
        // Text the notice already contains is not repeated; when nothing is left, the result is an
        // empty string.
        for (const QString& m : said)
            if (!prompt.contains(m)) add << m;
        return add.join(QStringLiteral("\r\n"));
    });
}

bool openLedgerFiles(std::initializer_list<LedgerFile> files) {
    installDamageMessages();
    installKeyRepairProgress();
    QList<zd::ShownMessage> messages;
    const bool pathsSet = zd::Fnc_SetSystemPath(false, messages);
    // Shown whether or not the paths could be set, since a successful check may hand back messages
    // too.
    showMessages(messages);
    if (!pathsSet) return false;
    QList<LedgerFile> all{{zd::Fnc_OpenKanriFile, QStringLiteral("管理ファイルがオープンできません。")}};
    for (const LedgerFile& f : files) all << f;
    // Files open in list order and the first failure ends the start. The management file's entry
    // is recognised by its address, so it must stay first in the list.
    for (const LedgerFile& f : all) {
        if (f.open()) continue;
        // The management file says itself why: record 4 held past the wait
        // (by a rebuild or a writer) or the file itself.
        if (&f == &all.first())
            showMessages({zd::kanriOpenFailure()});
        else
            MsgBox(f.failure, vbCritical);
        // Also closes the files that earlier entries opened, so a failed start leaves none of them
        // open.
        zd::closeAllFiles();
        return false;
    }
    return true;
}

// Builds the menus only; the caller connects the returned actions.
LedgerMenus addLedgerMenus(QMenuBar* bar, const QString& word) {
    LedgerMenus m{};
    m.file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    m.write = m.file->addAction(QStringLiteral("登録(&W)"));
    m.write->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    m.fresh = m.file->addAction(QStringLiteral("新規(&N)"));
    m.fresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m.file->addSeparator();
    m.end = m.file->addAction(QStringLiteral("閉じる(&X)"));
    m.tools = bar->addMenu(QStringLiteral("ツール(&T)"));
    m.changeCode = m.tools->addAction(word + QStringLiteral("№変更(&C)..."));
    m.help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    m.helpFile = m.help->addAction(QStringLiteral("ヘルプ(&H)"));
    return m;
}

void prepareLedgerScreen(QMenuBar* bar, const QList<QMenu*>& menus, CommandButton* close, bool embedded) {
    if (!embedded) {
        zd::Fnc_SystemInit();
        close->setToolTip(QStringLiteral("プログラムを終了します。"));
        return;
    }
    for (QMenu* m : menus) {
        m->menuAction()->setVisible(false);
        m->menuAction()->setEnabled(false);
        // Hiding the bar is not enough: a disabled action does not answer its shortcut, so Ctrl+W
        // and Ctrl+N do nothing in the embedded screen.
        for (QAction* a : m->actions()) a->setEnabled(false);
    }
    bar->setVisible(false);
    close->setToolTip(QStringLiteral("登録画面を閉じます。"));
}

void readLedgerScreenSettings() {
    zd::Fnc_SetSleepTime();
    zd::Fnc_SetInputColor();
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
}

// Embedded, the keys for new and paging are still consumed although no command runs: the key of
// action 6 sets KeyCode to 0 and leaves command null. A key without a command here returns early
// with KeyCode unchanged.
void masterScreenKey(int16_t& KeyCode, const QList<int>& actions, bool embedded, const MasterKeys& keys) {
    const std::function<void()>* command = nullptr;
    switch (firstActionOfKey(KeyCode, actions)) {
    case 3: command = embedded ? nullptr : &keys.fresh; break;
    case 4: command = &keys.save; break;
    case 6: command = embedded ? nullptr : &keys.previous; break;
    case 7: command = embedded ? nullptr : &keys.next; break;
    case 9: command = &keys.close; break;
    default: return;  // the control's (1 is the fields' list key); no command for 5 and 8
    }
    // Cleared before the command runs, so the key already counts as used while the command shows
    // its boxes.
    KeyCode = 0;
    // A screen may leave a member of keys empty; its key is then consumed without effect.
    if (command && *command) (*command)();
}

bool askClearEdits() {
    return MsgBox(QStringLiteral("編集中データをクリアします。\r\nよろしいですか？"),
                  vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

bool mayClearEdits(UnsavedGuard& unsaved) {
    return unsaved.holdsChanges() ? unsaved.mayDiscard() : askClearEdits();
}

void queryUnloadLedger(bool& Cancel, bool writing, bool quiet, UnsavedGuard* unsaved) {
    // The order of the tests matters: a running write refuses even a quiet close, and unregistered
    // changes are asked about before quiet is looked at. Where closing is allowed without the
    // guard, Cancel keeps the value the caller gave it.
    if (writing) {
        Cancel = true;
        return;
    }
    if (unsaved && unsaved->holdsChanges()) {
        unsaved->queryUnload(Cancel);
        return;
    }
    if (quiet) return;
    if (MsgBox(QStringLiteral("プログラムを終了します。\r\nよろしいですか？"), vbYesNo + vbQuestion) != vbYes)
        Cancel = true;
}

bool showRecordCount(Label* label, const zd::keyindex::LedgerTraits& ledger) {
    int32_t count = 0;
    // On a failed read the label keeps its earlier caption.
    if (!zd::keyindex::ledgerCount(ledger, count)) return false;
    label->setCaption(QStringLiteral("登録数(") + QString::number(count) + QStringLiteral("件)"));
    return true;
}

// The field at from is not tested itself, so -1 with step 1 begins at the first field. The search
// does not wrap: from the last field, step 1 gives nullptr. step must not be 0, or j would never
// move.
TextBox* usableField(const ControlArray<TextBox>& fields, int from, int step, const QWidget* form) {
    for (int j = from + step; j >= 0 && j < fields.count(); j += step)
        if (fields[j]->isVisibleTo(form) && fields[j]->isEnabled()) return fields[j];
    return nullptr;
}

bool numberChangeAccepted(const QString& shownNumber, const QString& newNumber) {
    const QString oldNo = plat::vb::Trim(shownNumber);
    const QString newNo = plat::vb::Trim(newNumber);
    // Compared as text, so "007" and "7" are different numbers. This test comes first, so an empty
    // entry against an empty shown number is reported as the same number.
    if (oldNo == newNo) {
        MsgBox(QStringLiteral("同じ番号です。"), vbOKOnly + vbExclamation);
        return false;
    }
    if (newNo.isEmpty()) {
        MsgBox(QStringLiteral("変更番号を入力して下さい。"), vbOKOnly + vbExclamation);
        return false;
    }
    return true;
}

int firstActionOfKey(int16_t code, const QList<int>& actions) {
    // 0 is also what a consumed key leaves in KeyCode, so such a key matches no action.
    if (code == 0) return -1;
    // When two actions share a key, the order of the list decides: with {9, 4} the answer is 9.
    for (int a : actions)
        if (a >= 0 && a < 20 && zd::FKeySet.KeyCode[size_t(a)] == code) return a;
    return -1;
}

void paintFocus(QWidget* field, bool focused) {
    // The colours are set at start-up; a dialog shown on its own has the defaults.
    const int32_t focus = zd::FocusColor ? zd::FocusColor : zd::kFocusColor;
    const int32_t normal = zd::NormalColor ? zd::NormalColor : zd::kNormalColor;
    setBackColor(field, uint32_t(focused ? focus : normal));
}

void enterField(TextBox* field, int16_t imeMode) {
    field->selectAll();
    paintFocus(field, true);
    field->setIMEMode(imeMode);
}

void numberKeyPress(int16_t& KeyAscii, int16_t charKind) {
    if (KeyAscii == vbKeyReturn || !zd::Fnc_InputKeyCheck(charKind, KeyAscii)) KeyAscii = 0;
}

void setRegisterBackCaptions(CommandButton* save, CommandButton* back) {
    save->setText(keyCaption(QStringLiteral("登録"), 4));
    back->setText(keyCaption(QStringLiteral("戻る"), 9));
}

int registerBackButton(int16_t& KeyCode, const QList<int>& actions) {
    const int action = firstActionOfKey(KeyCode, actions);
    // If an action other than 4 or 9 stands earlier in the list with the same key, it wins: the
    // answer is -1 and the key goes on to the control.
    if (action != 4 && action != 9) return -1;
    KeyCode = 0;
    return action == 4 ? 0 : 1;
}


void keepByteLimit(TextBox* box, int maxBytes) {
    // A number box holds its range's widest value; its range refuses the rest.
    if (const NumberRange* range = box->numberRange()) maxBytes = std::max(maxBytes, range->width());
    const QString text = box->text();
    const QString cut = cutToBytes(text, maxBytes);
    // Text that fits is not written back, which keeps the caret in place while typing. It also
    // ends the matter if setText raises Change again, since the cut text fits.
    if (cut == text) return;
    const int caret = box->selStart();
    box->setText(cut);
    // Six full-width characters are 12 bytes; a limit of 9 keeps four of them, 8 bytes, and a
    // caret thrown back to the start is put after the fourth.
    if (caret != 0 && box->selStart() == 0) box->setSelStart(int(cut.size()));
}

}  // namespace ledgerui
