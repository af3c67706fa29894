#include "ostrane/core/CommandLine.h"

#include "datastore/Mdl_File.h"
#include "helpers/Mdl_FileHelpers.h"
#include "ostrane/core/LayOutFile.h"
#include "ostrane/core/ReadFileRule.h"
#include "ostrane/core/SettingsFile.h"
#include "platform/print/device.h"
#include "platform/vbrt.h"
#include "print/Mdl_PrintDenpyoK.h"

namespace ostrane {

namespace {

// An option at i ("/F:", any case): its letter, else 0.
QChar optionAt(const QString& t, qsizetype i) {
    if (i < 0 || i + 3 > t.size() || t[i] != u'/' || t[i + 2] != u':') return {};
    const QChar c = t[i + 1].toUpper();
    return c == u'F' || c == u'D' || c == u'P' ? c : QChar();
}

// The values of the options into the command line: the first place of an
// option counts, as the search found it; "/F:" and "/D:" must be there.
struct OptionValues {
    bool seenF = false, seenD = false, seenP = false;
    void take(CommandLine& c, QChar option, const QString& text) {
        const QString value = plat::vb::Trim(text);
        if (option == u'F' && !seenF) c.CmdSettingsFile = value, seenF = true;
        if (option == u'D' && !seenD) c.CmdDataPath = value, seenD = true;
        if (option == u'P' && !seenP) c.CmdPattern = value, seenP = true;
    }
    void finish(CommandLine& c) const {
        if (!seenF || !seenD) c.Wrong = true;
        if (!seenP) c.CmdPattern = QStringLiteral("0");
    }
};

}  // namespace

CommandLine Fnc_GetCommand(const QString& commandText) {
    CommandLine c;
    c.CommandText = plat::vb::Trim(commandText);
    if (c.CommandText.isEmpty()) return c;
    QString t = c.CommandText;
    if (t.startsWith(u'"')) t.remove(0, 1);
    if (t.endsWith(u'"')) t.chop(1);
    c.CommandText = t;
    if (t.contains(QStringLiteral("/?"))) {
        c.Wrong = true;
        return c;
    }
    // Tokens left to right: an option takes the text up to the next space,
    // or a quoted value up to its closing quote (the last one may have lost
    // it with the outer quotes). Text that is no option is passed over, and
    // an option's letters inside another's value are part of that value.
    OptionValues values;
    qsizetype i = 0;
    while (i < t.size()) {
        if (t[i] == u' ') {
            ++i;
            continue;
        }
        const QChar option = optionAt(t, i);
        qsizetype v = option.isNull() ? i : i + 3;
        QString value;
        if (v < t.size() && t[v] == u'"') {
            const qsizetype end = t.indexOf(u'"', v + 1);
            if (end < 0) {
                value = t.mid(v + 1);
                i = t.size();
            } else {
                value = t.mid(v + 1, end - v - 1);
                i = end + 1;
            }
        } else {
            const qsizetype end = t.indexOf(u' ', v);
            value = t.mid(v, end < 0 ? -1 : end - v);
            i = end < 0 ? t.size() : end;
        }
        if (!option.isNull()) values.take(c, option, value);
    }
    values.finish(c);
    return c;
}

CommandLine Fnc_GetCommand(const QStringList& arguments) {
    if (arguments.size() == 1) return Fnc_GetCommand(arguments[0]);
    // Arguments that are each one option (a start script's, or a shell's
    // with the values quoted): every value is taken whole, so that no
    // character of a path (a quote, a space, "/?") splits or ends it.
    bool eachAnOption = !arguments.isEmpty();
    for (const QString& a : arguments)
        if (a != QStringLiteral("/?") && optionAt(a, 0).isNull()) eachAnOption = false;
    if (eachAnOption) {
        CommandLine c;
        c.CommandText = arguments.join(u' ');
        OptionValues values;
        for (const QString& a : arguments) {
            if (a == QStringLiteral("/?")) {
                c.Wrong = true;
                return c;
            }
            QString value = a.mid(3);
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
            values.take(c, optionAt(a, 0), value);
        }
        values.finish(c);
        return c;
    }
    QStringList parts;
    for (const QString& a : arguments) {
        if (!a.contains(u' ') || a.contains(u'"')) {
            parts << a;
            continue;
        }
        // The system took the quotes away: put them round the value again.
        if (!optionAt(a, 0).isNull()) parts << a.left(3) + u'"' + a.mid(3) + u'"';
        else parts << u'"' + a + u'"';
    }
    return Fnc_GetCommand(parts.join(u' '));
}

QString commandUsageText(const QString& programName) {
    return QStringLiteral("コマンドラインで実行する場合は、下記パラメータを指定してください。") + QStringLiteral("\r\n\r\n") +
           programName + QStringLiteral(".exe /F:") + u'"' + QStringLiteral("設定ファイル名(*.") + QStringLiteral("PZN") +
           u')' + u'"' + QStringLiteral(" /D:") + u'"' + QStringLiteral("データファイル") + u'"' +
           QStringLiteral(" [/P:プリンターパターン番号]");
}

int16_t commandPattern(const QString& value) {
    bool ok = false;
    const int n = plat::vb::Trim(value).toInt(&ok);
    return ok && n >= 0 && n <= 10 ? int16_t(n) : 0;
}

int runBatch(const QStringList& arguments, LayOutState& state, const BatchIo& io) {
    const CommandLine cmd = Fnc_GetCommand(arguments);
    if (cmd.Wrong) {
        if (io.usage) io.usage(commandUsageText(io.programName));
        return kBatchUsage;
    }
    if (!cmd.batch()) return kBatchNone;
    const auto error = [&](const QString& text) {
        if (io.error) io.error(text);
    };

    bool problems = false;
    bool isFile = false;
    if (!zd::Fnc_IsPathExist(cmd.CmdSettingsFile, isFile) || !isFile) {
        error(QStringLiteral("設定ファイル「%1」が見つかりません。設定ファイルの名前と場所を確認して下さい。")
                  .arg(cmd.CmdSettingsFile));
        problems = true;
    }
    Fnc_ReadLayoutInfo(state, cmd.CmdSettingsFile);
    QString folder;
    zd::Fnc_GetLayOutFolder(cmd.CmdSettingsFile, folder);
    Fnc_ReadDataLayOut(state, folder);
    state.takeMarks(false);
    state.buildItemTable();

    ReadEngine engine(state);
    engine.hooks = io.hooks;
    // What the run has to say is said once, through error, at its end.
    engine.hooks.notice = nullptr;
    engine.screen.BatchMode = true;
    engine.screen.takeCalcSettings();
    engine.screen.Fnc_SetCalcInfo(false);
    const int32_t kind = state.ReadSetting.PrintDenpyou;
    engine.screen.RText02[kSlipKindBox] = QString::number(kind + 1);
    engine.screen.Fnc_SetFooterTextToBuff(kSlipKindBox);

    const int16_t pattern = commandPattern(cmd.CmdPattern);
    if (!zd::Fnc_PrintSettingLoad(kind, pattern)) {
        error(QStringLiteral("「%1」の印刷設定が読み込めません。").arg(zd::slipKindName(kind)));
        return kBatchProblems;
    }
    QStringList files;
    int32_t count = 0;
    isFile = false;
    if (zd::Fnc_IsPathExist(cmd.CmdDataPath, isFile) && !isFile) {
        Fnc_GetFileList(cmd.CmdDataPath, files, count);
    } else {
        files << cmd.CmdDataPath;
        count = 1;
    }
    const plat::print::PdfFilesWritten pdf;
    engine.Fnc_DataReadAndPrint(files, count, kind);
    // A file read as UTF-8 is said, as the window says it; the run is not
    // the worse for it.
    if (io.note)
        for (const QString& n : engine.FileNotes) io.note(n);
    for (const QString& n : engine.FileNotices) error(n);
    // Without a printer the slips are files; the log says where.
    if (const QString where = pdf.note(); !where.isEmpty() && io.note) io.note(where);
    return problems || !engine.FileNotices.isEmpty() ? kBatchProblems : kBatchDone;
}

}  // namespace ostrane
