// Typed work a window holds that is not registered: every window with a
// register command keeps one guard, and every command that replaces or
// clears what the window shows (new, paging, another number called up, a
// list choice, closing) asks it first. The guard compares what the window
// shows now with what it showed when it was last shown as stored (or as a
// new, empty entry); only a difference is asked about, with No the default,
// and No leaves everything and the cursor where they were.
//
//     unsaved_ = new ledgerui::UnsavedGuard(this, QStringLiteral("得意先"), UnsavedGuard::Ending::Program);
//     unsaved_->leaveOut(Text1[kNumber]);       // typing there calls a record up
//     ...
//     Fnc_CustomerBuffToText();  unsaved_->markClean();
//     ...
//     if (!unsaved_->mayDiscard()) return;      // before paging
//     ...
//     void Form_QueryUnload(bool& Cancel, int16_t) { if (!unsaved_->mayClose(usual)) Cancel = true; }
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace plat::ui {
class Form;
}

namespace ledgerui {

// What a window shows of its entry controls, one line each in the order the
// window holds them: the text of each text box, the state of each check box
// and option button, the choice of each combo box, the entries of each list
// (text, number and tick; not which one is selected). The controls in
// leftOut are not looked at, nor anything inside them, nor the dialogs
// the window owns.
QStringList typedState(const QWidget* window, const QSet<const QWidget*>& leftOut = {});

class UnsavedGuard final : public QObject {
    Q_OBJECT

public:
    // How closing the window is worded: the program ends, the window (a
    // sub-screen) closes, or the dialog goes back to the screen before.
    enum class Ending { Program, Window, Back };

    // what: what the window registers, as its questions name it ("伝票",
    // "得意先", "商品", "単価", "設定"). The guard belongs to the window.
    UnsavedGuard(plat::ui::Form* window, QString what, Ending ending);
    // The guard of a settings dialog: its settings, back to the screen before.
    static UnsavedGuard* forSettings(plat::ui::Form* dialog) {
        return new UnsavedGuard(dialog, QStringLiteral("設定"), Ending::Back);
    }

    // What is compared; by default typedState of the window without the
    // controls left out.
    void setState(std::function<QStringList()> state);
    void leaveOut(const QWidget* control);
    // Whether the window shows a stored record (its changes are what is not
    // registered) or a new one (the whole entry is not); stored by default.
    void setStored(std::function<bool()> stored);
    // The ending of the close question (an embedded sub-screen closes, a
    // program ends).
    void setEnding(Ending ending) { ending_ = ending; }
    // How the window's register command is named in the questions, where it
    // is not 登録: "取り込まれていません" and "取り込まずに".
    void setRegisterWords(QString notDone, QString without) {
        notDone_ = std::move(notDone);
        without_ = std::move(without);
    }

    // What the window shows now is as stored, registered, or a new entry
    // as it starts: later edits are measured against it. Until the first
    // call (a window whose start failed) nothing is asked.
    void markClean();
    // What the window shows is not registered whatever it holds (a stored
    // record's content kept as a new one), until the next markClean.
    void markUnregistered();
    bool holdsChanges() const;
    // A registration of the window stored what it shows.
    static void registered(const QWidget* window);

    // Before the window's content is replaced or cleared: true at once
    // without changes; else the question, No the default. No puts the
    // cursor back into back (by default the control that had it) and
    // answers false.
    bool mayDiscard(QWidget* back = nullptr);
    // Form_QueryUnload: with changes the one question that says what is not
    // registered, No the default (No puts the cursor back and answers
    // false); without, usual (the window's own question, Yes to close; an
    // empty one closes without asking).
    bool mayClose(const QString& usual = QString());
    // Form_QueryUnload of a dialog that asks nothing else: mayClose.
    void queryUnload(bool& Cancel) {
        if (!mayClose()) Cancel = true;
    }

    // The questions alone, No the default; true on Yes. For a window that
    // puts its cursor back in a way of its own.
    bool askDiscard() const;
    bool askClose() const;
    QString discardQuestion() const;
    QString closeQuestion() const;

    // The guard of a window, or nullptr (for the shared commands of the
    // settings dialogs).
    static UnsavedGuard* of(const QWidget* window);

private:
    QWidget* focusNow() const;
    QString firstLine() const;

    QPointer<plat::ui::Form> window_;
    QString what_;
    Ending ending_;
    std::function<QStringList()> state_;
    std::function<bool()> stored_;
    QSet<const QWidget*> leftOut_;
    QString notDone_ = QStringLiteral("登録されていません");
    QString without_ = QStringLiteral("登録せずに");
    bool armed_ = false;
    std::optional<QStringList> clean_;  // none: unregistered whatever it holds
};

}  // namespace ledgerui
