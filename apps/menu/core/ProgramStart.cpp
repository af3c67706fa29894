#include "menu/core/ProgramStart.h"

#include "menu/core/MenuLibrary.h"
#include "platform/fs.h"
#include "platform/ui/desktop.h"
#include "platform/vbrt.h"

namespace menu {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringList splitArguments(const QString& text) {
    QStringList args;
    QString current;
    bool quoted = false, any = false;
    for (QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (isBlank(c) && !quoted) {
            if (any) args << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) args << current;
    return args;
}

}  // namespace

CommandLine splitCommandLine(const QString& commandLine) {
    const QString line = plat::vb::Trim(commandLine);
    CommandLine out;
    qsizetype end = -1;  // where the program ends
    qsizetype rest = -1;
    if (line.startsWith(u'"')) {
        const qsizetype close = line.indexOf(u'"', 1);
        out.program = close < 0 ? line.mid(1) : line.mid(1, close - 1);
        rest = close < 0 ? line.size() : close + 1;
    } else {
        for (qsizetype at = line.indexOf(u".EXE", 0, Qt::CaseInsensitive); at >= 0;
             at = line.indexOf(u".EXE", at + 1, Qt::CaseInsensitive)) {
            const qsizetype after = at + 4;
            if (after == line.size() || isBlank(line[after])) {
                end = after;
                break;
            }
        }
        if (end < 0) {
            end = 0;
            while (end < line.size() && !isBlank(line[end])) ++end;
        }
        out.program = line.left(end);
        rest = end;
    }
    out.program = plat::fs::native(out.program);
    out.arguments = splitArguments(line.mid(rest));
    return out;
}

QString installedName(const QString& program) {
    const QString p = plat::fs::native(program);
    const qsizetype cut = p.lastIndexOf(u'/');
    const QString name = p.mid(cut + 1);
    if (!name.endsWith(u".exe", Qt::CaseInsensitive) || name.size() <= 4) return p;
    return p.left(cut + 1) + name.left(name.size() - 4).toLower();
}

QString installedProgram(const QString& program) {
    const QString p = plat::fs::native(program);
    if (p.isEmpty()) return QString();
    const QString installed = installedName(p);
    if (Fnc_FileExists(installed)) return installed;
    return Fnc_FileExists(p) ? p : QString();
}

bool isWindowStyle(int16_t style) { return plat::ui::isWindowStyle(style); }

bool isPlainMenuSuffix(const QString& suffix) {
    return !suffix.contains(u'/') && !suffix.contains(u'\\') && !suffix.contains(u"..");
}

StartResult startCommand(const QString& commandLine, int16_t windowStyle, QString* programFile) {
    const CommandLine c = splitCommandLine(commandLine);
    if (programFile) *programFile = c.program;
    if (!isWindowStyle(windowStyle) || c.program.isEmpty()) return StartResult::Failed;
    const QString program = installedProgram(c.program);
    if (program.isEmpty()) {
        if (programFile) *programFile = installedName(c.program);
        return StartResult::NoProgram;
    }
    if (programFile) *programFile = program;
    return plat::ui::startProgram(program, c.arguments, windowStyle) ? StartResult::Started : StartResult::Failed;
}

}  // namespace menu
