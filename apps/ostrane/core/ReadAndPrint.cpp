// The read-and-print pass: each data file read through the layout and every
// slip printed as soon as it is complete, one print job per file. The slips
// are built in the working slip only, as the reading run builds them; the
// read-slip buffer, its counts and the slip files are not touched.
#include "ostrane/core/ReadEngine.h"

#include "helpers/Mdl_FileHelpers.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "slipwriter/SlipBuffers.h"

namespace ostrane {

bool ReadEngine::Fnc_DataReadAndPrint(const QStringList& fileNames, int32_t fileCount, int32_t slipKind) {
    PrintedSlipCount = 0;
    PrintFailedCount = 0;
    beginPass();
    zd::PrintState.WarningShown = false;
    zd::PrintState.Cancelled = false;

    const int32_t files = qBound(0, fileCount, int32_t(fileNames.size()));
    bool cancelled = false;
    for (int32_t j = 0; j < files && !cancelled; ++j) cancelled = !printSlipsOfFile(fileNames[j], j, slipKind);
    reader.Fnc_ReadDataClose();
    if (cancelled) zd::Fnc_PrinterRestore();
    endPass();
    zd::Fnc_SayCutTexts();
    tellNotices(true);
    return true;
}

bool ReadEngine::printSlipsOfFile(const QString& path, int32_t j, int32_t slipKind) {
    int16_t errorKind = 0;
    if (!zd::Fnc_PrinterInit(1, errorKind)) {
        // The print stack has said why; the file is named for the run's end.
        notices_.printerNotReady(path);
        return true;
    }
    FileReading file;
    file.path = path;
    file.slipKind = slipKind;
    file.fileNo = int16_t(j);
    file.keyColumn = slipKeyColumn();
    // The shape of the file's records first, as the reading run's counting
    // pass finds it: a record is told against the others of its kind.
    countSlipsOfFile(path, file.keyColumn, file.shape);
    if (!openDataFile(file)) {
        notices_.openFailed(path);
        zd::Fnc_PrintDenpyoEnd();
        zd::Fnc_PrinterRestore();
        return true;
    }
    QString folder, name;
    zd::Fnc_SplitPath(path, folder, name);
    if (hooks.readFileCaption) hooks.readFileCaption(QStringLiteral("読込ファイル名(%1)").arg(j + 1), name);
    letEventsRun();
    skipLeadingPart(file);

    const auto print = [&](const SlipLines& slip, bool) { return printReadSlip(path, slip); };
    // Stopped: the print job is left to the end of the pass.
    if (readSlipsOfFile(file, print) == FileEnd::Stopped) return false;
    zd::Fnc_PrintDenpyoEnd();
    zd::Fnc_PrinterRestore();
    reader.Fnc_ReadDataClose();
    return true;
}

bool ReadEngine::unprintedSlip(const QString& path, const SlipLines& slip) {
    const int32_t seen = slip.lineNo - 1;
    if (seen > zd::kSlipLines) {
        notices_.linesLeftOut(path, noteLineFile_, builtSlip(), seen);
        return true;
    }
    if (!slip_.noted) return false;
    notices_.unprinted(path, noteLineFile_, builtSlip());
    return true;
}

bool ReadEngine::printReadSlip(const QString& path, const SlipLines& slip) {
    Fnc_SetMeisaiSpaceLineData(slip.lineNo);
    checkValuesInRange();
    letEventsRun();
    // Without a screen no one could put right what the slip could not hold
    // as read: such a slip is named and not printed.
    if (unprintedSlip(path, slip)) return true;
    zd::PrintState.Head = zd::DHeadBuff[1];
    for (int i = 0; i < zd::kSlipLines; ++i) zd::PrintState.Lines[size_t(i)] = zd::DMeisaiBuff[size_t(i)][1];
    const bool printed = zd::Fnc_PrintDenpyo(-1, -1);
    if (zd::PrintState.Cancelled) return false;
    if (printed) {
        ++PrintedSlipCount;
        // Amounts the layout leaves at 0 are printed so, and said.
        ostrane::ReadTmpBuff built;
        built.Head = zd::PrintState.Head;
        built.Meisai.assign(zd::PrintState.Lines);
        built.MeisaiCount = slip.lineCount;
        noteMissingAmounts(path, built);
    } else {
        ++PrintFailedCount;
        notices_.printFailed(path, builtSlip(), zd::PrintState.FailureText);
    }
    return true;
}

}  // namespace ostrane
