// The desktop's open call: a help file, a web page or a mail address opens
// in the program the user's desktop has for it (QDesktopServices), never
// through a command line. A program file is started directly, with its
// arguments as a list. Tests install a recorder in place of the desktop.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace plat::ui {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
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

}  // namespace plat::ui
