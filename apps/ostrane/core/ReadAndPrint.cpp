// The read-and-print pass: each data file read through the layout and every
// slip printed as soon as it is complete, one print job per file. The slips
// are built in the working slip only; the read-slip buffer, its counts and
// the slip files are not touched.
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
    zd::PrintState.WarningShown = false;
    zd::PrintState.Cancelled = false;

    const LayOutFileHeader& s = state.ReadSetting;
    const int32_t fileKind = s.FileKind;
    const int layOutNo = state.layOutNo();
    const bool csv = fileKind != 1;
    const bool lineFile = !readsBlocks(fileKind, s.RecordSize);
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
        if (csv && layOutNo == 0 && s.CsvDataCheck == 1) keyColumn = Fnc_GetDenpyouNoBuffStateNo();
        int64_t recordCount = reader.Fnc_GetRecordCount(path);
        if (!reader.Fnc_ReadDataOpen(fileKind, path, s.RecordSize)) {
            noteOpenFailed(path);
            zd::Fnc_PrintDenpyoEnd();
            zd::Fnc_PrinterRestore();
            continue;
        }
        notePath_ = path;
        noteLineFile_ = lineFile;
        QString folder, name;
        zd::Fnc_SplitPath(path, folder, name);
        if (hooks.readFileCaption) hooks.readFileCaption(QStringLiteral("読込ファイル名(%1)").arg(j + 1), name);
        letEventsRun();
        reader.Fnc_ReadDataSkip(csv ? s.SkipLine : s.SkipByte, s.RecordSize);
        if (!csv) recordCount -= s.SkipByte;
        QString lastKey(QChar(0)), record;
        bool open = false, eof = false, failed = false;
        int32_t line = 0;

        const auto start = [&] {
            beginSlipNotes();
            zd::Fnc_ClearDenpyouBuff();
            zd::DHeadBuff[1].Status[2] = uint8_t(slipKind);
            zd::DHeadBuff[1].Work = int16_t(j);
            screen.Fnc_SetDispReadData();
        };
        // Prints the open slip; False when the user stopped the printing.
        const auto close = [&] {
            if (!open) return true;
            open = false;
            Fnc_SetMeisaiSpaceLineData(line);
            letEventsRun();
            // Without a screen no one could put right what the slip could not
            // hold as read: such a slip is named and not printed.
            const int32_t seen = line - 1;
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
        const auto detail = [&](const auto& map) {
            if (line >= 1 && line <= zd::kSlipLines) {
                screen.Fnc_SetDefDataDispMeisai(line);
                map();
            }
            ++line;
        };

        while (csv || recordCount > 0) {
            reader.RecordStartPos = reader.ReadBytePos;
            if (!readRecord(eof, record, failed)) break;
            if (!zd::Fnc_CutNullStr(record, 1).isEmpty()) {
                if (!reader.CurrentReadable) noteUnreadable(path, reader.RecordLine, lineFile);
                const QByteArray& raw = reader.CurrentBytes;
                bool go = true;
                if (csv) {
                    Fnc_SetReadDataToDimString(record, 0);
                    if (layOutNo == 0) {
                        if (ReadColumns[size_t(keyColumn)] != lastKey) {
                            go = close();
                            if (go) {
                                start();
                                screen.Fnc_SetDefDataDispHeader();
                                Fnc_SetHeaderData();
                                Fnc_SetFooterData();
                                lastKey = ReadColumns[size_t(keyColumn)];
                                line = 1;
                            }
                        }
                        if (go) {
                            detail([&] { Fnc_SetMeisaiData(line); });
                            open = true;
                        }
                    } else {
                        if (ReadColumns[0] == state.HeaderMark) {
                            go = close();
                            if (go) {
                                start();
                                screen.Fnc_SetDefDataDispHeader();
                                Fnc_SetHeaderData();
                                line = 1;
                                open = true;
                            }
                        }
                        if (go && ReadColumns[0] == state.MeisaiMark && open) detail([&] { Fnc_SetMeisaiData(line); });
                        if (go && ReadColumns[0] == state.FooterMark && open) Fnc_SetFooterData();
                    }
                } else {
                    const QString key = Fnc_GetDataCheckValue(state, record);
                    if (layOutNo == 0) {
                        if (key != lastKey) {
                            go = close();
                            if (go) {
                                start();
                                screen.Fnc_SetDefDataDispHeader();
                                Fnc_SetHeaderDataRecord(raw);
                                Fnc_SetFooterDataRecord(raw);
                                lastKey = key;
                                line = 1;
                            }
                        }
                        if (go) {
                            detail([&] { Fnc_SetMeisaiDataRecord(raw, line); });
                            open = true;
                        }
                    } else {
                        if (key == state.HeaderMark) {
                            go = close();
                            if (go) {
                                start();
                                screen.Fnc_SetDefDataDispHeader();
                                Fnc_SetHeaderDataRecord(raw);
                                line = 1;
                                open = true;
                            }
                        }
                        if (go && key == state.MeisaiMark && open) detail([&] { Fnc_SetMeisaiDataRecord(raw, line); });
                        if (go && key == state.FooterMark && open) Fnc_SetFooterDataRecord(raw);
                    }
                }
                if (!go) {
                    cancelled = true;
                    break;
                }
            }
            if (!csv) --recordCount;
        }
        if (cancelled) break;
        if (failed) {
            // A slip whose records could not all be read is not printed.
            noteReadFailed(path, reader.LineNo + 1, lineFile);
            open = false;
        }
        if (!close()) {
            cancelled = true;
            break;
        }
        zd::Fnc_PrintDenpyoEnd();
        zd::Fnc_PrinterRestore();
        reader.Fnc_ReadDataClose();
    }
    reader.Fnc_ReadDataClose();
    if (cancelled) zd::Fnc_PrinterRestore();
    screen.Fnc_SetCalcInfo(false);
    screen.endRun();
    tellNotices();
    return true;
}

}  // namespace ostrane
