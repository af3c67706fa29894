// The desktop's open call: a help file, a web page or a mail address opens
// in the program the user's desktop has for it (QDesktopServices), never
// through a command line. A program file is started directly, with its
// arguments as a list, and may be told how its main window opens. Tests
// install a recorder in place of the desktop.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>

namespace plat::ui {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // The same with the window style its main window opens in (see below).
    virtual bool startProgramStyled(const QString& program, const QStringList& arguments, int16_t windowStyle) {
        (void)windowStyle;
        return startProgram(program, arguments);
    }
    // Whether the user's desktop has a program for files of this kind (by
    // the file's name and content).
    virtual bool hasProgramFor(const QString& path) = 0;
};

// The desktop in use; installing nullptr brings back the real one.
Desktop& desktop();
void setDesktop(Desktop* service);

// A local file (a backslash counts as a separator) in its associated program.
bool openDocument(const QString& path);
// A file the program made for the user (a workbook) in the desktop's
// program for its kind: Opened, NoProgram when the desktop has none for it,
// Failed when the program could not be started.
enum class OpenResult { Opened, NoProgram, Failed };
OpenResult openInDesktopProgram(const QString& path);
// A web address; one without a scheme is taken as http.
bool openWebPage(const QString& address);
// A new mail to the address in the user's mail program.
bool openMail(const QString& address);
// Starts a program without waiting for it. False when it could not start.
bool startProgram(const QString& program, const QStringList& arguments = {});

// The window styles a started program of the suite opens its main window
// in (Form::Show): 0 hidden, 1 normal, 2 minimised, 3 maximised, 4 normal
// without the focus, 6 minimised without the focus. The style goes to the
// program in the environment variable below, never on its command line,
// which some programs read whole.
inline constexpr char kWindowStyleVariable[] = "ZIDIDE_WINDOW_STYLE";
inline constexpr int16_t kStyleHidden = 0, kStyleNormal = 1, kStyleMinimized = 2, kStyleMaximized = 3,
                         kStyleNormalNoFocus = 4, kStyleMinimizedNoFocus = 6;
bool isWindowStyle(int16_t style);
bool startProgram(const QString& program, const QStringList& arguments, int16_t windowStyle);

}  // namespace plat::ui
