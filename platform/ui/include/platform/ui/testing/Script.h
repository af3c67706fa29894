// Test support: answers the windows that ask the user something from a
// script, and records what they showed. A window that comes when the script
// holds no answer for it, or an answer of the wrong kind, fails the test at
// once (and is answered with a cancel) instead of waiting; answers left over
// when the script ends fail it too.
//
//     plat::uitest::Script script;
//     script.answer(vbYes).answerFolder("/data");
//     form.Command1_Click(0);
//     ASSERT_EQ(script.shown.size(), 2);
//     EXPECT_EQ(script.shown[0].text, "登録します。\nよろしいですか？");
//     EXPECT_EQ(script.shown[0].icon, vbQuestion);
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <deque>

namespace plat::uitest {

using namespace plat::ui;

class Script final : public Dialogs {
public:
    enum class Kind { MsgBox, OpenFile, SaveFile, Folder, Colour, Modal };

    // What a window showed.
    struct Shown {
        Kind kind;
        QString text;       // prompt; for the others the title (modal: the form's class)
        QString title;      // caption (modal: the form's caption)
        int16_t icon = 0;   // message box: vbCritical ... or 0
        int16_t buttons = 0;        // message box: vbOKOnly ... vbRetryCancel
        int16_t defaultButton = 0;  // message box: 1-3
        QString start;      // file and folder dialogs: the start folder; open/save: the filter
        bool several = false;  // an open dialog that takes several files
        QString fileName;      // open/save: the name or path it starts at
    };
    QList<Shown> shown;
    // The texts of what was shown, in order, for short checks.
    QStringList texts() const {
        QStringList out;
        for (const Shown& x : shown) out << x.text;
        return out;
    }

    Script() : previous_(&dialogs()) { setDialogs(this); }
    ~Script() override {
        setDialogs(previous_ == this ? nullptr : previous_);
        for (const Answer& a : queue_) ADD_FAILURE() << "script answer never asked for: " << name(a.kind);
    }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    Script& answer(int16_t vbAnswer) { return push({Kind::MsgBox, vbAnswer, {}, 0, {}}); }
    Script& answerFile(const QString& path) { return push({Kind::OpenFile, 1, path, 0, {}}); }
    Script& cancelFile() { return push({Kind::OpenFile, 0, {}, 0, {}}); }
    // The files chosen in an open dialog that takes several.
    Script& answerFiles(const QStringList& paths) {
        Answer a{Kind::OpenFile, 1, paths.value(0), 0, {}};
        a.files = paths;
        return push(std::move(a));
    }
    Script& answerSaveFile(const QString& path) { return push({Kind::SaveFile, 1, path, 0, {}}); }
    Script& cancelSaveFile() { return push({Kind::SaveFile, 0, {}, 0, {}}); }
    Script& answerFolder(const QString& folder) { return push({Kind::Folder, 1, folder, 0, {}}); }
    Script& cancelFolder() { return push({Kind::Folder, 0, {}, 0, {}}); }
    Script& answerColor(uint32_t vbColor) { return push({Kind::Colour, 1, {}, vbColor, {}}); }
    Script& cancelColor() { return push({Kind::Colour, 0, {}, 0, {}}); }
    // The next modal form, of class T, is shown and handed to drive; a form
    // still loaded when drive returns fails the test and is closed.
    template <class T>
    Script& drive(std::function<void(T&)> driver) {
        return push({Kind::Modal, 1, {}, 0, [driver](Form& f) {
                         if (auto* t = dynamic_cast<T*>(&f)) driver(*t);
                         else ADD_FAILURE() << "modal form of another class: " << f.metaObject()->className();
                     }});
    }
    int pending() const { return static_cast<int>(queue_.size()); }

    int16_t msgBox(const MsgBoxRequest& r) override {
        shown.append({Kind::MsgBox, r.prompt, r.title, r.icon(), r.buttonSet(), r.defaultButton(), {}});
        Answer a;
        if (!next(Kind::MsgBox, r.prompt, a)) return r.escapeAnswer() ? r.escapeAnswer() : r.answers().last();
        if (!r.answers().contains(static_cast<int16_t>(a.result))) {
            ADD_FAILURE() << "message box has no such button: " << a.result << " for " << r.prompt.toStdString();
            return r.answers().last();
        }
        return static_cast<int16_t>(a.result);
    }
    bool openFile(const FileRequest& r, QString& path) override { return file(Kind::OpenFile, r, path); }
    bool openFiles(const FileRequest& r, QStringList& paths) override {
        QString first;
        if (!file(Kind::OpenFile, r, first, true)) return false;
        paths = lastFiles_.isEmpty() ? QStringList{first} : lastFiles_;
        return true;
    }
    bool saveFile(const FileRequest& r, QString& path) override { return file(Kind::SaveFile, r, path); }
    bool selectFolder(QWidget*, const QString& title, const QString& start, QString& folder) override {
        shown.append({Kind::Folder, title, {}, 0, 0, 0, start});
        Answer a;
        if (!next(Kind::Folder, title, a) || !a.result) return false;
        folder = a.text;
        return true;
    }
    bool chooseColor(QWidget*, uint32_t& colour) override {
        shown.append({Kind::Colour, {}, {}, 0, 0, 0, {}});
        Answer a;
        if (!next(Kind::Colour, QString(), a) || !a.result) return false;
        colour = a.colour;
        return true;
    }
    void showModal(Form& form) override {
        const QString cls = QString::fromLatin1(form.metaObject()->className());
        shown.append({Kind::Modal, cls, form.windowTitle(), 0, 0, 0, {}});
        Answer a;
        if (next(Kind::Modal, cls, a)) {
            form.show();
            QApplication::setActiveWindow(&form);
            a.driver(form);
            if (form.isLoaded()) ADD_FAILURE() << "modal form left open: " << cls.toStdString();
        }
        if (form.isLoaded()) form.Unload();
        form.hide();
    }

private:
    struct Answer {
        Kind kind;
        int result = 0;  // the message box answer; 1 chosen, 0 cancelled for the others
        QString text;
        uint32_t colour = 0;
        std::function<void(Form&)> driver;
        QStringList files;  // answerFiles
    };

    static const char* name(Kind k) {
        switch (k) {
        case Kind::MsgBox: return "message box";
        case Kind::OpenFile: return "open dialog";
        case Kind::SaveFile: return "save dialog";
        case Kind::Folder: return "folder dialog";
        case Kind::Colour: return "colour dialog";
        case Kind::Modal: return "modal form";
        }
        return "";
    }

    Script& push(Answer a) {
        queue_.push_back(std::move(a));
        return *this;
    }

    bool next(Kind kind, const QString& what, Answer& out) {
        if (queue_.empty()) {
            ADD_FAILURE() << "unexpected " << name(kind) << ": " << what.toStdString();
            return false;
        }
        if (queue_.front().kind != kind) {
            ADD_FAILURE() << "expected a " << name(queue_.front().kind) << " but got a " << name(kind)
                          << ": " << what.toStdString();
            queue_.pop_front();  // one failure for one mistake
            return false;
        }
        out = queue_.front();
        queue_.pop_front();
        return true;
    }

    bool file(Kind kind, const FileRequest& r, QString& path, bool several = false) {
        Shown s{kind, r.title, {}, 0, 0, 0, r.initDir};
        s.several = several;
        s.fileName = r.fileName;
        shown.append(s);
        Answer a;
        lastFiles_.clear();
        if (!next(kind, r.title, a) || !a.result) return false;
        if (!several && a.files.size() > 1) ADD_FAILURE() << "several files for a one-file dialog";
        path = a.text;
        lastFiles_ = a.files;
        return true;
    }

    Dialogs* previous_;
    std::deque<Answer> queue_;
    QStringList lastFiles_;
};

// Records the desktop's open calls and program starts instead of making them.
class RecordingDesktop final : public Desktop {
public:
    QList<QUrl> opened;
    QList<QStringList> started;  // program, then its arguments
    QList<int> styles;           // the window style of each start (-1: none given)
    bool result = true;
    bool hasPrograms = true;  // what hasProgramFor answers

    RecordingDesktop() : previous_(&desktop()) { setDesktop(this); }
    ~RecordingDesktop() override { setDesktop(previous_ == this ? nullptr : previous_); }
    bool openUrl(const QUrl& url) override {
        opened << url;
        return result;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        started << (QStringList{program} + arguments);
        styles << -1;
        return result;
    }
    bool startProgramStyled(const QString& program, const QStringList& arguments, int16_t windowStyle) override {
        started << (QStringList{program} + arguments);
        styles << windowStyle;
        return result;
    }
    bool hasProgramFor(const QString&) override { return hasPrograms; }

private:
    Desktop* previous_;
};

// Drops files onto a widget as the desktop would: drag enter, move, drop.
// True when the widget took the drop. A text box gets them on its field.
inline bool dropFiles(QWidget* target, const QStringList& paths) {
    if (auto* box = qobject_cast<TextBox*>(target)) target = box->editor();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace plat::uitest
