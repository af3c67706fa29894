// What the ledger screens and their dialogs share: the labels and tests of
// the function-key actions of the installation's key settings, the button
// captions that carry them, the start-up opening of the data files, the
// menus, keys, questions and field moves of the master screens, the steps
// of the small number dialogs, the checks of a number change, the focus
// colour of entry fields, and the cut of a field to its byte limit.
#pragma once

#include "datastore/Mdl_Text.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace zd {
struct ShownMessage;
}

namespace zd::keyindex {
struct LedgerTraits;
}

namespace ledgerui {

class UnsavedGuard;

// The help menu of the main windows: the help file under the program
// folder, the maker's page (nothing when none is set), the About box.
void openHelpFile();
void openHomePage();
void showAbout(QWidget* owner);

// The "登録中です。" notice a main window shows over itself while it
// registers (hidden until then).
plat::ui::TextBox* addRegisteringNotice(QWidget* parent, const plat::ui::Twips& place,
                                        const QString& font = QStringLiteral("ＭＳ Ｐゴシック"));

// Key label of function-key action a ("F7", "ESC"); empty when unset.
QString actionKeyLabel(int action);

// A button caption with the key of action a: "登録[F7]".
QString keyCaption(const QString& caption, int action);

// The captions of a ledger screen's buttons: previous, next, lookup,
// register, new and close, each with its action's key.
void setLedgerKeyCaptions(plat::ui::CommandButton* previous, plat::ui::CommandButton* next,
                          plat::ui::CommandButton* lookup, plat::ui::CommandButton* save,
                          plat::ui::CommandButton* fresh, plat::ui::CommandButton* close);

// A ledger file opened at start-up and what is said when it cannot be.
struct LedgerFile {
    bool (*open)();
    QString failure;
};

// The messages a start-up check handed back, shown in turn.
void showMessages(const QList<zd::ShownMessage>& messages);

// A write refused because another program held the ledger's lock for the
// whole wait: what failed, that another program writes `what` ("得意先",
// "商品", "単価"), and to try again a little later. action: "登録", "削除".
QString lockRefusedText(const QString& what, const QString& action = QStringLiteral("登録"));

// After a search that failed: when a wait for another program ran out
// during it (waitsBefore: zd::lockWaitsRunOut() before it), says that
// another program writes `what` and to search again, and answers true.
bool saySearchWaitedInVain(int waitsBefore, const QString& what);

// A field whose text the ledger would store as another value: the message
// said and the cursor kept in the box. False (nothing said) for an empty
// message.
bool refuseField(plat::ui::TextBox* box, const QString& message);

// Damage found in the data folder (datastore/DataDamage.h) is said once the
// step that found it has returned, so that no box stands while the step
// still holds a lock: in the notice the step shows of its outcome (one box
// for one refusal), else in a box of its own. Every program installs it at
// start-up; openLedgerFiles does.
void installDamageMessages();

// Start-up of a ledger program: the system paths (their messages shown),
// the management file, then the given files in turn. On a failure its
// message is shown, every file is closed again and the answer is false.
bool openLedgerFiles(std::initializer_list<LedgerFile> files);

// ---------------------------------------------------------------- master screens

// The menus every ledger master screen has: "ファイル(&F)" with register
// (Ctrl+W), new (Ctrl+N), a separator and close; "ツール(&T)" with the
// number change ("得意先№変更(&C)..."); "ヘルプ(&H)" with the help file.
// The screen adds the rest of its help menu.
struct LedgerMenus {
    QMenu* file;
    QAction *write, *fresh, *end;
    QMenu* tools;
    QAction* changeCode;
    QMenu* help;
    QAction* helpFile;
};
LedgerMenus addLedgerMenus(QMenuBar* bar, const QString& word);

// The first step of a master screen's load. Standalone: the suite's titles
// and the close button's tip "プログラムを終了します。". Embedded (the import
// program's registration sub-screen): the menus hidden and disabled and the
// tip "登録画面を閉じます。".
void prepareLedgerScreen(QMenuBar* bar, const QList<QMenu*>& menus, plat::ui::CommandButton* close, bool embedded);
// Once the files are open: the retry pause, the field colours and the
// function keys of the installation.
void readLedgerScreenSettings();

// The function keys of a ledger master screen, compared in the order of
// actions, the first match deciding: 3 new, 4 register, 6 previous, 7 next,
// 9 close; new and paging only standalone (embedded they do nothing). The
// keys of the other actions go on to the control.
struct MasterKeys {
    std::function<void()> fresh, save, previous, next, close;
};
void masterScreenKey(int16_t& KeyCode, const QList<int>& actions, bool embedded, const MasterKeys& keys);

// "編集中データをクリアします。" "よろしいですか？" (No preselected); true on Yes.
bool askClearEdits();
// The new key of a master screen: with changes not registered the guard's
// question, else askClearEdits; true on Yes.
bool mayClearEdits(UnsavedGuard& unsaved);

// Form_QueryUnload of a master screen: refused while a write runs; with
// changes not registered the guard's question; else without a question
// embedded or at a failed start, else "プログラムを終了します。".
void queryUnloadLedger(bool& Cancel, bool writing, bool quiet, UnsavedGuard* unsaved);

// "登録数(n件)" with the ledger's record count; false when it cannot be read.
bool showRecordCount(plat::ui::Label* label, const zd::keyindex::LedgerTraits& ledger);

// The first field after from (step 1) or before it (step -1) that is shown
// and enabled on form; nullptr when there is none.
plat::ui::TextBox* usableField(const plat::ui::ControlArray<plat::ui::TextBox>& fields, int from, int step,
                               const QWidget* form);

// ---------------------------------------------------------------- dialogs

// The checks of the number change dialogs before anything is written: the
// new number (trimmed) differs from the shown one and is not empty; a
// refusal is said in a message box.
bool numberChangeAccepted(const QString& shownNumber, const QString& newNumber);

// The first of the given actions, in the given order, whose key code is code;
// -1 when none (a code of 0 matches nothing).
int firstActionOfKey(int16_t code, const QList<int>& actions);
inline int firstActionOfKey(int16_t code, std::initializer_list<int> actions) {
    return firstActionOfKey(code, QList<int>(actions));
}

// Focus colour on, or the normal window colour back (an entry field or a combo).
void paintFocus(QWidget* field, bool focused);

// The GotFocus step of an entry field: its whole text selected, the focus
// colour, the input-method mode of its item.
void enterField(plat::ui::TextBox* field, int16_t imeMode);

// The number field of a small ledger dialog: Enter and characters refused
// for its character kind are dropped (KeyPress).
void numberKeyPress(int16_t& KeyAscii, int16_t charKind);

// A small dialog's register and back buttons: "登録[key]" and "戻る[key]"
// with the keys of actions 4 and 9.
void setRegisterBackCaptions(plat::ui::CommandButton* save, plat::ui::CommandButton* back);

// The button (0 register, 1 back) of a small dialog that a key stands for:
// the first of the actions whose key it is decides, 4 registers and 9 goes
// back; -1 for any other key. The key is consumed when it stands for one.
int registerBackButton(int16_t& KeyCode, const QList<int>& actions);

// The longest start of text that fits in maxBytes of code page 932.
using zd::cutToBytes;

// The Change step of a field with a byte limit: cuts the text and puts it
// back; a caret that stood after the start before and at the start after the
// cut goes to the end of the text. A number box keeps at least its range's
// width (what passes it its range refuses, with a word).
void keepByteLimit(plat::ui::TextBox* box, int maxBytes);

}  // namespace ledgerui
