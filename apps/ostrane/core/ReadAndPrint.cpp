// The read-and-print pass: each data file read through the layout and every
// slip printed as soon as it is complete, one print job per file. The slips
// are built in the working slip only, as the reading run builds them; the
// read-slip buffer, its counts and the slip files are not touched.
#include "ostrane/core/ReadEngine.h"

#include "datastore/CutNullStr.h"
#include "helpers/Mdl_FileHelpers.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "slipwriter/SlipBuffers.h"

namespace ostrane {

bool ReadEngine::Fnc_DataReadAndPrint(const QStringList& fileNames, int32_t fileCount, int32_t slipKind) {
    PrintedSlipCount = 0;
    PrintFailedCount = 0;
    FileNotices.clear();
    unreadable_.clear();
    valueNotes_.clear();
    screen.beginRun();
    screen.Fnc_SetCalcInfo(true);
    screen.resetCounters();
    buildColumns();
    forgetShortcuts();
    ShortcutsTaken = {};
    zd::PrintState.WarningShown = false;
    zd::PrintState.Cancelled = false;

    const LayOutFileHeader& s = state.ReadSetting;
    const bool csv = s.FileKind != 1;
    const bool lineFile = !readsBlocks(s.FileKind, s.RecordSize);
    const int32_t files = qBound(0, fileCount, int32_t(fileNames.size()));
    int keyColumn = 0;
    bool cancelled = false;

    for (int32_t j = 0; j < files && !cancelled; ++j) {
        const QString& path = fileNames[j];
        int16_t errorKind = 0;
        if (!zd::Fnc_PrinterInit(1, errorKind)) {
            // The print stack has said why; the file is named for the run's end.
            FileNotices << QStringLiteral("読込ファイル「%1」は、プリンタの準備ができないため印刷しませんでした。").arg(path);
            continue;
        }
        if (csv && state.layOutNo() == 0 && s.CsvDataCheck == 1) keyColumn = Fnc_GetDenpyouNoBuffStateNo();
        FileReading file;
        file.path = path;
        file.slipKind = slipKind;
        file.fileNo = int16_t(j);
        file.keyColumn = keyColumn;
        // The first record always starts a slip.
        file.firstKey = QString(QChar(0));
        file.recordCount = reader.Fnc_GetRecordCount(path);
        if (!reader.Fnc_ReadDataOpen(s.FileKind, path, s.RecordSize)) {
            noteOpenFailed(path);
            zd::Fnc_PrintDenpyoEnd();
            zd::Fnc_PrinterRestore();
            continue;
        }
        QString folder, name;
        zd::Fnc_SplitPath(path, folder, name);
        if (hooks.readFileCaption) hooks.readFileCaption(QStringLiteral("読込ファイル名(%1)").arg(j + 1), name);
        letEventsRun();
        reader.Fnc_ReadDataSkip(csv ? s.SkipLine : s.SkipByte, s.RecordSize);
        if (!csv) file.recordCount -= s.SkipByte;

        // Prints the slip built; False when the user stopped the printing.
        const auto print = [&](const SlipLines& slip, bool) {
            Fnc_SetMeisaiSpaceLineData(slip.lineNo);
            letEventsRun();
            // Without a screen no one could put right what the slip could not
            // hold as read: such a slip is named and not printed.
            const int32_t seen = slip.lineNo - 1;
            if (seen > zd::kSlipLines || slip_.noted) {
                const QString no = zd::Fnc_CutNullStr(zd::DHeadBuff[1].SlipNo, 1);
                FileNotices << (seen > zd::kSlipLines
                                    ? linesLeftOutText(path, seen) + QStringLiteral("この伝票は印刷しませんでした。")
                                    : QStringLiteral("読込ファイル「%1」の%2%3目からの伝票%4は、そのまま読み込めない値があるため"
                                                     "印刷しませんでした。")
                                          .arg(path, QString::number(slip_.firstLine), lineFile ? QStringLiteral("行") : QStringLiteral("レコード"),
                                               no.isEmpty() ? QString() : QStringLiteral("（伝票番号 %1）").arg(no)));
                return true;
            }
            zd::PrintState.Head = zd::DHeadBuff[1];
            for (int i = 0; i < zd::kSlipLines; ++i) zd::PrintState.Lines[size_t(i)] = zd::DMeisaiBuff[size_t(i)][1];
            const bool printed = zd::Fnc_PrintDenpyo(-1, -1);
            if (zd::PrintState.Cancelled) return false;
            if (printed) {
                ++PrintedSlipCount;
            } else {
                ++PrintFailedCount;
                const QString no = zd::Fnc_CutNullStr(zd::PrintState.Head.SlipNo, 1);
                FileNotices << QStringLiteral("読込ファイル「%1」の伝票%2を印刷できませんでした。%3")
                                   .arg(path, no.isEmpty() ? QString() : QStringLiteral("（伝票番号 %1）").arg(no),
                                        zd::PrintState.FailureText);
            }
            return true;
        };
        if (readSlipsOfFile(file, print) == FileEnd::Stopped) {
            cancelled = true;
            break;
        }
        zd::Fnc_PrintDenpyoEnd();
        zd::Fnc_PrinterRestore();
        reader.Fnc_ReadDataClose();
    }
    reader.Fnc_ReadDataClose();
    if (cancelled) zd::Fnc_PrinterRestore();
    forgetShortcuts();
    screen.Fnc_SetCalcInfo(false);
    screen.endRun();
    tellNotices();
    return true;
}

}  // namespace ostrane
