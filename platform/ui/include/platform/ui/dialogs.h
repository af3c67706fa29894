// Every window that asks the user something goes through one service: the
// message boxes, the file open and save dialogs, the folder and colour
// dialogs, and the modal showing of a form. The program uses the real
// windows; a test installs a script (platform/ui/testing/Script.h) that
// answers them in turn and records what was shown, so that no test ever
// waits for a window.
#pragma once

#include "platform/ui/vb.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace plat::ui {

class Form;

// One message box as the code asked for it.
struct MsgBoxRequest {
    QString prompt;          // as given; a line break is "\n" or "\r\n"
    QString title;           // the caption (the program title unless given)
    int32_t style = vbOKOnly;  // button set + icon + default button
    QWidget* owner = nullptr;

    int16_t buttonSet() const { return static_cast<int16_t>(style & 0x7); }
    int16_t icon() const { return static_cast<int16_t>(style & 0x70); }  // vbCritical ... or 0
    int16_t defaultButton() const { return static_cast<int16_t>(((style >> 8) & 0x3) + 1); }  // 1-4
    // The answers of the button set, in the order the buttons stand
    // (empty for an unknown set).
    QList<int16_t> answers() const;
    // The answer Esc and the close box give (vbCancel, vbOK for a lone OK
    // button), 0 when they do nothing.
    int16_t escapeAnswer() const;
    // The answer of the button that has the focus when the box opens (the
    // default button; the first one when the set has fewer buttons).
    int16_t defaultAnswer() const;
};

// The Japanese text of an answer's button ("OK", "キャンセル", "はい(&Y)", ...).
QString buttonText(int16_t answer);

// A file open or save dialog as the common dialog control took it.
struct FileRequest {
    QWidget* owner = nullptr;
    QString title;
    QString filter;        // "全てのファイル(*.*)|*.*|テキスト(*.txt)|*.txt"
    int filterIndex = 1;   // 1-based
    QString initDir;
    QString fileName;      // proposed name or path
    QString defaultExt;    // added to a typed name without extension (save)
    bool overwritePrompt = false;  // save: ask before replacing a file
    bool fileMustExist = false;    // open: only existing files
};
// The Qt name filters of a "description|patterns|..." filter; "*.*" means
// every file, as it does on Windows.
QStringList qtNameFilters(const QString& vbFilter);

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a message box; returns the answer (vbOK ... vbNo).
    virtual int16_t msgBox(const MsgBoxRequest& request) = 0;
    // True with the chosen path; false when cancelled.
    virtual bool openFile(const FileRequest& request, QString& path) = 0;
    virtual bool saveFile(const FileRequest& request, QString& path) = 0;
    // The open dialog that takes several files: true with the chosen paths
    // (at least one); false when cancelled. Without its own, the one-file
    // dialog answers.
    virtual bool openFiles(const FileRequest& request, QStringList& paths) {
        QString path;
        if (!openFile(request, path)) return false;
        paths = QStringList{path};
        return true;
    }
    // True with the chosen folder; false when cancelled.
    virtual bool selectFolder(QWidget* owner, const QString& title, const QString& startFolder,
                              QString& folder) = 0;
    // In: the colour shown first; out: the chosen one (&HBBGGRR). False when cancelled.
    virtual bool chooseColor(QWidget* owner, uint32_t& vbColor) = 0;
    // Shows a loaded form modally and returns once it has unloaded.
    virtual void showModal(Form& form) = 0;
};

// The service in use. Installing nullptr brings back the real windows.
Dialogs& dialogs();
void setDialogs(Dialogs* service);

// Message box: MsgBox("登録します。\nよろしいですか？", vbYesNo + vbQuestion).
// An empty title gives the program title. An unknown button set shows
// nothing and gives 0. A notice (the OK button alone) carries on new lines
// what the notice addendum hands it.
int16_t MsgBox(const QString& prompt, int32_t style = vbOKOnly, const QString& title = QString());

// What a step found on its way and has not said yet (a damaged file), said
// in the notice that reports the step rather than in a box of its own: given
// the notice's text, the function returns the lines to add to it (empty:
// none) and forgets them. An empty function removes it.
void setNoticeAddendum(std::function<QString(const QString& prompt)> addendum);

bool openFileDialog(const FileRequest& request, QString& path);
// Several existing files; a fileName that is a folder opens the dialog in it.
bool openFilesDialog(const FileRequest& request, QStringList& paths);
bool saveFileDialog(const FileRequest& request, QString& path);
bool folderDialog(QWidget* owner, const QString& title, const QString& startFolder, QString& folder);
bool colorDialog(QWidget* owner, uint32_t& vbColor);

// The real message box of a request, not yet shown: the texts, the icon,
// the buttons in Windows order with their Japanese texts, the default and
// the escape button, and at least as wide as its title needs
// (titleBarWidth). resultOf gives the answer of a clicked button.
std::unique_ptr<QMessageBox> buildMessageBox(const MsgBoxRequest& request);
int16_t resultOf(const QMessageBox& box);

// The width in pixels a window needs for the window manager to show its
// title whole, with the title bar's icon and buttons: a box narrower than
// that shows "Belvick" as "B... ck".
int titleBarWidth(const QString& title);

}  // namespace plat::ui
