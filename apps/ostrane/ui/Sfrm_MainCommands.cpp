// The commands of the main window: reading, printing, the import, paging
// through the read slips, the registration of customers and products met in
// them, and the menus of the settings files, layouts and print settings.
#include "ostrane/ui/Sfrm_Main.h"

#include "datastore/CutNullStr.h"
#include "datastore/Group.h"
#include "datastore/ScreenHelpers.h"
#include "ledgerui/customer/CustomerLedger.h"
#include "helpers/Mdl_FileHelpers.h"
#include "print/ui/SFrm_SelectPrint.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/ProductRegist.h"
#include "ostrane/core/LayOutFile.h"
#include "ostrane/ui/OstraneServices.h"
#include "platform/print/device.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipCalc.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>

namespace ostrane {

using namespace plat::ui;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSureQ = QStringLiteral("よろしいですか？");
// The print questions end with a half-width question mark.
const QString kSurePrint = QStringLiteral("よろしいですか?");

// Runs queued input and repaints while the calling command is still on the stack. This is how a
// click on the stop button gets in during a long read, and it means other handlers can run before
// the caller goes on.
void letEventsRun() { QApplication::processEvents(); }

// Decides what the import's closing message counts as newly imported: a slip stored incomplete, or
// one whose mark could not be written, counts along with the plain success.
bool isImported(ImportOutcome o) {
    return o == ImportOutcome::Imported || o == ImportOutcome::StoredIncomplete || o == ImportOutcome::MarkNotWritten;
}

}  // namespace

// The field counts from 1 and kind from 0: " 3 " gives kind 2 and the text for タイプ用. An empty
// result goes with kind -1, and callers test one or the other before they print.
QString Sfrm_Main::slipKindText(const QString& fieldText, int32_t& kind) {
    static const QString names[5] = {QStringLiteral(" ターンアラウンド用 1型"), QStringLiteral(" ターンアラウンド用 2型"),
                                     QStringLiteral(" タイプ用"), QStringLiteral(" タイプ用1型"),
                                     QStringLiteral(" 手書用")};
    const QString t = plat::vb::Trim(fieldText);
    kind = -1;
    // Compared as text, not as a number, so "03" or "6" matches nothing and leaves kind at -1.
    for (int k = 0; k < 5; ++k)
        if (t == QString::number(k + 1)) {
            kind = k;
            return QStringLiteral("伝票種類：") + names[k];
        }
    return QString();
}

// The lambdas hold this window's pointer, so the hooks must not be called once the window is gone.
ReadHooks Sfrm_Main::windowHooks() {
    ReadHooks h;
    h.progress = [this](const QString& t) { Fnc_PicBoxPrint(t); };
    h.letEventsRun = letEventsRun;
    h.askYesNo = [](const QString& q) { return MsgBox(q, vbYesNo + vbQuestion) == vbYes; };
    h.message = [](const QString& m) { MsgBox(m, vbOKOnly); };
    h.notice = [](const QString& n) { MsgBox(n, vbOKOnly + vbExclamation); };
    h.notImported = [this](int32_t n) { Fnc_DispNotTrikomiCount(n); };
    h.readFileCaption = [this](const QString& caption, const QString& name) {
        Lbl_ReadFile[0]->setCaption(caption);
        Lbl_ReadFile[1]->setCaption(name);
        Lbl_ReadFile[0]->setVisible(true);
        Lbl_ReadFile[1]->setVisible(true);
    };
    h.showReadSlip = [this](int32_t n) {
        // The import pages through the slips after it has put each one into
        // the slip writer's buffers, which are the screen's too: what they
        // hold then is no edit of the shown slip (the command stored that
        // before the import began), so it is not stored back.
        engine->CurrentReadNo = -1;
        // The flag marks the new value as the program's own. The paging is then done by the direct
        // call below, which also works when the up-down already stands at n and raises no Change.
        pagingUpDown_ = true;
        UpDown1->setValue(n);
        pagingUpDown_ = false;
        // With CurrentReadNo at -1, noteCorrections finds no shown slip here and records no
        // correction for what the import left in the buffers.
        Fnc_UpDownChangeValue();
    };
    return h;
}

// ---------------------------------------------------------------- command frame

void Sfrm_Main::commandBegin() {
    ++commandDepth_;
    // Left over from an earlier command, Cancelled would end a range print after its first slip
    // and keep printShown from telling of a failure.
    zd::PrintState.WarningShown = false;
    zd::PrintState.Cancelled = false;
    Fnc_SetCtrlEnabled(false);
    screen().resetCounters();
}

void Sfrm_Main::commandEnd() {
    --commandDepth_;
    Fnc_SetCtrlEnabled(true);
    Frame6->setEnabled(true);
}

// Works on the menus and frames, not on single controls. Qt keeps a child's own disabled state
// while its parent is switched off and on, so a registration button disabled for the shown slip
// stays disabled when its frame comes back.
bool Sfrm_Main::Fnc_SetCtrlEnabled(bool enabled) {
    for (QMenu* m : {MENU01, MENU_OPTION, MENU_HELP}) m->menuAction()->setEnabled(enabled);
    for (Frame* f : Frame1) f->setEnabled(enabled);
    for (Frame* f : {Frame2, Frame3, Frame4, Frame5, Frame6}) f->setEnabled(enabled);
    return true;
}

bool Sfrm_Main::Fnc_PicBoxPrint(const QString& text) {
    PictureText->setCaption(text);
    return true;
}

void Sfrm_Main::Command3_GotFocus(int Index) { StatusBar1->setSimpleText(Command3[Index]->toolTip()); }

// Button 0 reads and prints, 1 closes, 2 empties the window, 3 prints the shown slip, 4 reads, 5
// prints a range. Closing is dealt with before commandBegin, so a close that is cancelled leaves
// no disabled frames behind.
void Sfrm_Main::Command3_Click(int Index) {
    if (Index == 1) {
        Unload();
        return;
    }
    // The frames are disabled while the command runs; one that empties
    // nothing (declined, or a question answered No) leaves the cursor where
    // it was.
    Control* before = controlBeforeCommand();
    // A QPointer, because the command runs events and dialogs in which the widget could be
    // destroyed; it then reads as null and the focus is not given back.
    const QPointer<QWidget> was = before ? before->asWidget() : QApplication::focusWidget();
    commandBegin();
    // Created before the command runs, so that its note after the switch can tell of the files
    // written in between.
    const plat::print::PdfFilesWritten pdf;
    switch (Index) {
    case 0: readAndPrint(); break;
    case 2:
        // Corrections not imported are asked about instead, No the default.
        if (unsaved_->holdsChanges() ? unsaved_->mayDiscard()
                                     : MsgBox(QStringLiteral("新規入力状態に戻します。") + kCrLf + kSureQ, vbYesNo) == vbYes)
            Fnc_InputNew();
        break;
    case 3: printShown(); break;
    case 4: readData(); break;
    case 5: rangePrint(); break;
    default: break;
    }
    // Without a printer the slips are files; the clerk is told where.
    if (const QString where = pdf.note(); !where.isEmpty()) MsgBox(where, vbOKOnly + vbInformation);
    commandEnd();
    // Comes after commandEnd, since a field in a disabled frame counts as disabled. Where the
    // command has put the cursor somewhere itself, as Fnc_InputNew does, that place is kept.
    if (was && !QApplication::focusWidget() && was->isEnabled()) was->setFocus();
}

// Gives back the chosen paths in reading order. False means the search failed, was given up or
// named no file, and files is then untouched. On success there is at least one path, which the
// callers rely on when they take files[0].
bool Sfrm_Main::chooseDataFiles(int kind, QStringList& files) {
    (void)kind;
    ReadFileSearchHooks h;
    h.getDataFileName = [this](QStringList& names, bool multi) {
        FileRequest r;
        r.owner = this;
        r.filter = QStringLiteral("全てのファイル(*.*)|*.*");
        r.fileName = names.isEmpty() ? QString() : names[0];
        QStringList chosen;
        QString path;
        if (multi) {
            if (!openFilesDialog(r, chosen)) chosen.clear();
        } else if (openFileDialog(r, path)) {
            chosen = QStringList{path};
        }
        chosen.removeIf([](const QString& p) { return plat::vb::Trim(p).isEmpty(); });
        if (chosen.isEmpty()) {
            // A cancelled dialog leaves a list of one empty name, not an empty list, the same form
            // as names has at the start, so names[0] can still be read.
            names = QStringList{QString()};
            return false;
        }
        names = chosen;
        return true;
    };
    h.showReadFileList = [this](ReadFileList& list) {
        if (ostraneServices().showReadFileList) ostraneServices().showReadFileList(*this, list);
    };
    h.askYesNo = [](const QString& q) { return MsgBox(q, vbYesNo + vbQuestion) == vbYes; };
    h.setMoveFileEnabled = [this](bool on) { MENU_MOVE_FILE->setEnabled(on); };
    h.progressLabel = [](const QString&) {};
    h.letEventsRun = letEventsRun;
    QStringList names{QString()};
    bool giveUp = false;
    // The search works on a copy, so giving up the choice leaves the window's own list of movable
    // files as it was.
    ReadFileList found = ReadFileMoveList;
    if (!Fnc_ReadFileSearch(Cmb_SetFile->listIndex(), SetFiles, Std, found, h, names, giveUp) || giveUp) return false;
    if (names.isEmpty() || plat::vb::Trim(names[0]).isEmpty()) {
        MsgBox(QStringLiteral("データファイルを指定して下さい。"), vbOKOnly);
        return false;
    }
    // Stops at the first blank name: "a", "", "b" keeps "a" alone.
    QStringList kept;
    for (const QString& n : names) {
        if (plat::vb::Trim(n).isEmpty()) break;
        kept << n;
    }
    // Sorted by their upper-cased names; the names themselves are read as
    // they are (a file system that tells letter case apart finds them so).
    files = sortedForReading(kept);
    return true;
}

// Prints straight from the files without leaving the slips on the screen. The questions are nested
// instead of returning early, so that each way out passes the last line, which switches the
// calculation info off again.
void Sfrm_Main::readAndPrint() {
    screen().Fnc_SetCalcInfo(true);
    QStringList files;
    // The window is emptied after the print: corrections not imported go.
    if (chooseDataFiles(0, files) && unsaved_->mayDiscard()) {
        // The setting counts from 0 and the box from 1: a PrintDenpyou of 2 is shown as "3", and
        // slipKindText turns that back into kind 2. The text goes into the model, then the buffer,
        // then the field it is read from.
        screen().setText({Section::RText02, kSlipKindBox}, QString::number(layouts.ReadSetting.PrintDenpyou + 1));
        screen().Fnc_SetFooterTextToBuff(kSlipKindBox);
        showModel();
        int32_t kind = -1;
        const QString kindText = slipKindText(RText02[kSlipKindBox]->text(), kind);
        if (kindText.isEmpty()) {
            MsgBox(QStringLiteral("印刷する伝票種類を指定して下さい。"), vbOKOnly);
            RText02[kSlipKindBox]->setFocus();
        } else if (MsgBox(kindText + QStringLiteral("伝票を印刷します。") + kCrLf + kSurePrint, vbYesNo + vbQuestion) ==
                   vbYes) {
            MENU_MOVE_FILE->setEnabled(true);
            zd::PrintState.DefaultPattern = PrnPatternNo;
            zd::Fnc_PrintSettingLoad(kind, -1);
            ReadFileNames = files;
            // The list of movable files is filled before the read starts, so it covers the whole
            // choice and not just the files that were read through.
            ReadFileMoveList.ReadFilePaths = files;
            ReadFileMoveList.ReadFilePathCount = int32_t(files.size());
            Picture1->setVisible(true);
            engine->Fnc_DataReadAndPrint(files, int32_t(files.size()), kind);
            Picture1->setVisible(false);
            Std.ReadPrintFileName = files[0];
            // Copied because Fnc_InputNew empties the list and disables its menu entry; both are
            // put back below.
            const ReadFileList kept = ReadFileMoveList;
            Fnc_InputNew();
            // The files just printed can still be moved.
            ReadFileMoveList = kept;
            MENU_MOVE_FILE->setEnabled(true);
        }
    }
    screen().Fnc_SetCalcInfo(false);
}

// Prints from entry 1 of the slip buffers, not from the fields. The slip kind is therefore put
// into the buffer and shown again first, and the kind used is the one the clerk then sees.
void Sfrm_Main::printShown() {
    screen().Fnc_SetFooterTextToBuff(kSlipKindBox);
    showModel();
    int32_t kind = -1;
    const QString kindText = slipKindText(RText02[kSlipKindBox]->text(), kind);
    if (kindText.isEmpty()) {
        MsgBox(QStringLiteral("印刷する伝票種類を指定して下さい。"), vbOKOnly);
        RText02[kSlipKindBox]->setFocus();
        return;
    }
    if (MsgBox(kindText + kCrLf + kCrLf + QStringLiteral("伝票を印刷します。") + kCrLf + kSurePrint,
               vbYesNo + vbQuestion) != vbYes)
        return;
    zd::PrintState.DefaultPattern = PrnPatternNo;
    zd::Fnc_PrintSettingLoad(kind, -1);
    int16_t errorKind = 0;
    // A refused printer ends the command here, before there is a print job to end or a printer to
    // restore.
    if (!zd::Fnc_PrinterInit(1, errorKind)) return;
    // The print routine is handed copies in PrintState: the head and all detail lines have to be
    // filled before Fnc_PrintDenpyo is called.
    zd::PrintState.Head = zd::DHeadBuff[1];
    for (int i = 0; i < zd::kSlipLines; ++i) zd::PrintState.Lines[size_t(i)] = zd::DMeisaiBuff[size_t(i)][1];
    const bool printed = zd::Fnc_PrintDenpyo(-1, -1);
    // Ending the job and restoring the printer are done whether or not the print succeeded, and
    // before the message box holds things up.
    zd::Fnc_PrintDenpyoEnd();
    zd::Fnc_PrinterRestore();
    zd::Fnc_SayCutTexts();
    // A cancel by the clerk is not reported as a failure, and a failure without a text shows no
    // empty box.
    if (!printed && !zd::PrintState.Cancelled && !zd::PrintState.FailureText.isEmpty())
        MsgBox(zd::PrintState.FailureText, vbOKOnly + vbExclamation);
}

void Sfrm_Main::readData() {
    QStringList files;
    // The files are chosen first, so a clerk who cancels that dialog is not asked about giving up
    // corrections.
    if (!chooseDataFiles(1, files) || !unsaved_->mayDiscard()) return;
    // Must come before the file lists are filled below, because it clears both of them and
    // disables the move entry.
    Fnc_InputNew();
    screen().Fnc_SetCalcInfo(true);
    // Stopping an earlier read leaves this set; without the reset the new read would start with a
    // stop already asked for.
    engine->StopRequest = false;
    PictureText->setCaption(QString());
    Picture1->setVisible(true);
    // Lets the progress panel be painted before the read takes over the thread.
    letEventsRun();
    MENU_MOVE_FILE->setEnabled(true);
    ReadFileNames = files;
    ReadFileMoveList.ReadFilePaths = files;
    ReadFileMoveList.ReadFilePathCount = int32_t(files.size());
    engine->Fnc_SetBuff_CustomerGroup(true);
    engine->Fnc_ReadDataAndBuffSet(files, int32_t(files.size()), layouts.ReadSetting.PrintDenpyou);
    Picture1->setVisible(false);
    Std.DataReadFileName = files[0];
    screen().Fnc_SetCalcInfo(false);
    if (engine->ReadCount > 0) {
        // No slip counts as shown yet, so the paging below does not compare the screen with an
        // older slip and note a false correction.
        engine->CurrentReadNo = -1;
        setReadControls(true);
        pagingUpDown_ = true;
        // Fnc_InputNew left the range at 0 to 0, so it is widened before the value is set. The
        // first slip is then paged in by the direct call, with the up-down's own Change marked as
        // held.
        UpDown1->setRange(1, engine->ReadCount);
        UpDown1->setValue(1);
        pagingUpDown_ = false;
        Fnc_UpDownChangeValue();
        pagingText_ = true;
        Text1->setText(QStringLiteral("1"));
        pagingText_ = false;
        Label4->setCaption(QStringLiteral("/") + QString::number(engine->ReadCount));
        engine->Fnc_DispNotTrikomiCount();
    } else {
        // Nothing was read: the buffers are cleared first, since the screen is filled from them.
        zd::Fnc_ClearDenpyouBuff();
        screen().Fnc_SetDispReadData();
        showModel();
        engine->Fnc_ClearReadDataInfo();
        setReadControls(false);
    }
}

// Paging and range printing need slips; the import and the search for the next slip also need one
// not yet imported. With 5 read and 5 imported, the slips can still be paged and printed but the
// import buttons are off.
void Sfrm_Main::setReadControls(bool haveSlips) {
    Text1->setEnabled(haveSlips);
    UpDown1->setEnabled(haveSlips);
    Command3[5]->setEnabled(haveSlips);
    MENU_SELECTPRINT->setEnabled(haveSlips);
    MENU_GetData->setEnabled(haveSlips && engine->ReadCount - engine->TorikomiZumiCount > 0);
    Cmd_GetData->setEnabled(haveSlips && engine->ReadCount - engine->TorikomiZumiCount > 0);
    Cmd_NextDenpyou->setEnabled(haveSlips && engine->ReadCount - engine->TorikomiZumiCount > 0);
    if (!haveSlips) {
        // The zeros below are the program's own changes, so both paging flags are held while they
        // go in.
        pagingText_ = pagingUpDown_ = true;
        Text1->setText(QStringLiteral("0"));
        UpDown1->setRange(0, 0);
        pagingText_ = pagingUpDown_ = false;
        Label4->setCaption(QStringLiteral("/0"));
        Lbl_GetData->setCaption(QStringLiteral("0"));
    }
}

// Pages through the chosen slips on the screen and prints each from the buffers, so the last slip
// reached stays shown afterwards.
void Sfrm_Main::rangePrint() {
    const int32_t count = engine->ReadCount;
    if (count <= 0) return;
    bool ok = false;
    int32_t from = plat::vb::Trim(Text1->text()).toInt(&ok);
    // The page box gives the suggested start, brought into the range of slips: with 5 slips "7"
    // becomes 5, and "0" or a text that is no number becomes 1. The suggested end is the last
    // slip.
    if (!ok || from < 1) from = 1;
    if (from > count) from = count;
    int32_t to = count;
    if (!zd::askPrintRange(this, count, from, to)) return;
    int32_t kind = -1;
    slipKindText(RText02[kSlipKindBox]->text(), kind);
    // Settings have to be loaded before the printer is set up, so a shown slip without a valid
    // kind starts with kind 0.
    if (kind < 0) kind = 0;
    zd::PrintState.DefaultPattern = PrnPatternNo;
    zd::Fnc_PrintSettingLoad(kind, -1);
    int16_t errorKind = 0;
    if (!zd::Fnc_PrinterInit(1, errorKind)) return;
    pagingText_ = pagingUpDown_ = true;
    for (int32_t i = from; i <= to; ++i) {
        Text1->setText(QString::number(i));
        UpDown1->setValue(i);
        // Brings the slip into the buffers that are copied for printing a few lines down, and
        // notes corrections to the slip being left.
        Fnc_UpDownChangeValue();
        int32_t k = -1;
        slipKindText(RText02[kSlipKindBox]->text(), k);
        // Print settings are loaded again when the kind changes: kinds 0, 0, 2 cause one more
        // load, at the third slip. A slip without a valid kind is printed with the settings in
        // force.
        if (k >= 0 && k != kind) {
            kind = k;
            zd::Fnc_PrintSettingLoad(kind, -1);
        }
        zd::PrintState.Head = zd::DHeadBuff[1];
        for (int l = 0; l < zd::kSlipLines; ++l) zd::PrintState.Lines[size_t(l)] = zd::DMeisaiBuff[size_t(l)][1];
        zd::Fnc_PrintDenpyo(-1, -1);
        // A cancel leaves the loop but not the method, so the job is still ended and the printer
        // restored.
        if (zd::PrintState.Cancelled) break;
        letEventsRun();
    }
    zd::Fnc_PrintDenpyoEnd();
    zd::Fnc_PrinterRestore();
    zd::Fnc_SayCutTexts();
    pagingText_ = pagingUpDown_ = false;
}

// Stores the shown slip, asks about slips with told values, runs the import and sums up its
// outcomes. The first question comes before commandBegin, so a No has nothing to undo.
void Sfrm_Main::Cmd_GetData_Click() {
    if (MsgBox(QStringLiteral("データを取り込みます。") + kCrLf + kSureQ, vbYesNo) != vbYes) return;
    commandBegin();
    // The slip on the screen, as the clerk corrected it, goes in.
    noteCorrections();
    if (engine->CurrentReadNo >= 0) engine->Fnc_SetDispDataToReadTmpBuff(engine->CurrentReadNo, -1);
    // Slips still holding what the reading told of go in only when the
    // clerk says so; left out is the answer that loses nothing.
    engine->ImportToldSlips = false;
    // Counted after the shown slip has been stored back, so the count is taken from what the clerk
    // left on the screen.
    if (const int32_t told = engine->toldSlipCount(); told > 0)
        engine->ImportToldSlips =
            MsgBox((engine->toldRecords()
                        ? QStringLiteral("読込時にお知らせした値（0や空欄にした値、「・」にした文字、欄に入りきらなかった文字、"
                                         "欄の範囲を超える金額など）が画面で直されないまま残っている伝票や、"
                                         "データレイアウトどおりに分けられなかったデータのある伝票が%1件あります。")
                        : QStringLiteral("読込時にお知らせした値（0や空欄にした値、「・」にした文字、欄に入りきらなかった文字、"
                                         "欄の範囲を超える金額など）が画面で直されないまま残っている伝票が%1件あります。"))
                           .arg(told) +
                       kCrLf + QStringLiteral("これらの伝票もそのまま取り込みます。（「いいえ」で、これらの伝票を除いて取り込みます。）") +
                       kCrLf + kSureQ,
                   vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
    engine->Fnc_ReadDataToSystemData();
    // The answer holds for this one import; the next one asks again.
    engine->ImportToldSlips = false;
    // Imported, StoredIncomplete, LeftOutTold and AlreadyImported in the outcomes give 2 new, 1
    // left out and 0 refused. A slip imported earlier is in none of these three counts, just in
    // the overall figure of the message.
    NewImportedCount = 0;
    int32_t leftOut = 0, refused = 0;
    for (ImportOutcome o : engine->LastImport.outcomes) {
        if (isImported(o)) ++NewImportedCount;
        else if (o == ImportOutcome::LeftOutTold) ++leftOut;
        else if (o != ImportOutcome::AlreadyImported) ++refused;
    }
    const int32_t left = engine->Fnc_DispNotTrikomiCount();
    Fnc_DispNotTrikomiCount(left);
    commandEnd();
    MsgBox(QStringLiteral("データを取り込みを終了しました。") + kCrLf + kCrLf + QStringLiteral("全伝票数：") +
               QString::number(engine->ReadCount) + kCrLf + QStringLiteral("新たに取り込んだ件数：") +
               QString::number(NewImportedCount) + kCrLf + QStringLiteral("取り込まずに残した件数：") +
               QString::number(leftOut) + kCrLf + QStringLiteral("取り込めなかった件数：") + QString::number(refused) +
               kCrLf + QStringLiteral("全体の取込済み件数：") + QString::number(engine->TorikomiZumiCount) + kCrLf,
           vbOKOnly);
}

// Keeps the count and the three controls that depend on it in step; at 0 there is nothing to
// import or to look for.
void Sfrm_Main::Fnc_DispNotTrikomiCount(int32_t count) {
    Lbl_GetData->setCaption(QString::number(count));
    const bool some = count > 0;
    Cmd_NextDenpyou->setEnabled(some);
    Cmd_GetData->setEnabled(some);
    MENU_GetData->setEnabled(some);
}

// Looks from the slip after the current one to the end, then from the first up to the current one.
// With 5 slips, index 3 shown and index 1 alone not imported, the first loop tries 4, the second
// finds 1 and the up-down goes to 2.
void Sfrm_Main::Cmd_NextDenpyou_Click() {
    const auto& slips = engine->ReadTmpBuff;
    const int32_t cur = engine->CurrentReadNo;
    int found = -1;
    for (int i = cur + 1; i < slips.size() && found < 0; ++i)
        if (slips.markState(i) == 0) found = i;
    for (int i = 0; i <= cur && i < slips.size() && found < 0; ++i)
        if (slips.markState(i) == 0) found = i;
    // No paging flag is held, so the Change of the up-down does the paging. If the slip found is
    // the one shown, the value stays the same and nothing moves.
    if (found >= 0) UpDown1->setValue(found + 1);
}

// Just leaves a request for the reading engine. The click gets here while a read is running
// because the read lets events run.
void Sfrm_Main::Cmd_Stop_Click() { engine->StopRequest = true; }

// ---------------------------------------------------------------- paging

QStringList Sfrm_Main::slipTexts() const {
    const MainScreen& s = engine->screen;
    QStringList texts;
    for (const QString& t : s.RText01) texts << t;
    for (const QString& t : s.HText01) texts << t;
    for (int i = 0; i < zd::kMeisaiCells; ++i) {
        const int16_t c = int16_t(i % zd::kMeisaiColumns);
        const QString& t = s.MText01[size_t(i)];
        // Price cells are compared in the form they take once the cursor has left them. Without
        // this, passing through a price field would look like a correction.
        const QString shown = c >= zd::kColCostUnitPrice ? zd::priceCellText(c, t, s.RoundKind) : QString();
        // Where no price form comes back, the cell's own text is compared, so other columns and
        // unformatted texts still count.
        texts << (shown.isEmpty() ? t : shown);
    }
    for (const QString& t : s.RText02) texts << t;
    for (const QString& t : s.Txt_Torihikisaki) texts << t;
    return texts;
}

// An index outside the list, such as -1 for no slip shown, answers False, so callers need not
// check it.
bool Sfrm_Main::notImported(int32_t index) const {
    return index >= 0 && index < engine->ReadTmpBuff.size() && engine->ReadTmpBuff[index].GetMarkState == 0;
}

// Has to run before the model or CurrentReadNo changes, as it compares the model with the texts
// remembered when the slip was shown. The index goes into a set, so noting a slip twice does no
// harm.
void Sfrm_Main::noteCorrections() {
    const int32_t shown = engine->CurrentReadNo;
    if (shown >= 0 && slipTexts() != shownTexts_) corrected_.insert(shown);
}

bool Sfrm_Main::Fnc_UpDownChangeValue() {
    // Paging keeps the corrections in the read slip; they still count.
    noteCorrections();
    const bool ok = engine->Fnc_UpDownChangeValue(UpDown1->value());
    pagingText_ = true;
    // The page number comes from where the engine ended up, not from the up-down, so the box names
    // the slip really shown.
    Text1->setText(QString::number(engine->CurrentReadNo + 1));
    pagingText_ = false;
    showShownSlip();
    return ok;
}

// When the engine refuses the index, the fields, buttons and captions stay as they are.
bool Sfrm_Main::Fnc_SetReadDataTmpToDisp(int32_t index) {
    if (!engine->Fnc_SetReadDataTmpToDisp(index)) return false;
    showShownSlip();
    return true;
}

void Sfrm_Main::showShownSlip() {
    const ShownSlipState& shown = engine->Shown;
    showModel();
    // The baseline for noteCorrections. It is taken right after the model is shown; whatever
    // changes the model's texts later makes the slip count as corrected.
    shownTexts_ = slipTexts();
    Cmd_Customer->setEnabled(shown.customerButton);
    for (int j = 0; j < zd::kSlipLines; ++j) Cmd_Syouhin[j]->setEnabled(shown.goodsButton[size_t(j)]);
    Fnc_SetReadFileInfo(shown.readFileNo);
    Lbl_SystemData->setCaption(shown.systemData);
}

// Number 0 stands for no file and hides both labels. If no caption can be made for another number,
// the labels keep what they showed and False is returned.
bool Sfrm_Main::Fnc_SetReadFileInfo(int16_t readFileNo) {
    if (readFileNo == 0) {
        Lbl_ReadFile[1]->setVisible(false);
        Lbl_ReadFile[1]->setCaption(QString());
        Lbl_ReadFile[0]->setVisible(false);
        Lbl_ReadFile[0]->setProperty("tag", QStringLiteral("0"));
        return true;
    }
    QString caption, name;
    // The engine's own list of paths comes first; the names kept by the window serve while the
    // engine has none.
    if (!readFileCaption(engine->ReadFilePaths.isEmpty() ? ReadFileNames : engine->ReadFilePaths, readFileNo,
                         caption, name))
        return false;
    Lbl_ReadFile[1]->setVisible(true);
    Lbl_ReadFile[1]->setCaption(name);
    Lbl_ReadFile[0]->setVisible(true);
    Lbl_ReadFile[0]->setProperty("tag", QString::number(readFileNo));
    Lbl_ReadFile[0]->setCaption(caption);
    return true;
}

// Empties the window without asking, so corrections not imported are lost: a caller that must ask
// does it beforehand. The lists of files are forgotten too, and a caller that still needs them
// saves them first or fills them afterwards.
bool Sfrm_Main::Fnc_InputNew() {
    corrected_.clear();
    engine->Fnc_ClearReadDataInfo();
    zd::Fnc_ClearDenpyouBuff();
    screen().Fnc_SetDispReadData();
    showModel();
    // The frames must be enabled before the next line, because a field in a disabled frame cannot
    // take the focus.
    Fnc_SetCtrlEnabled(true);
    if (RText01[0]->isEnabled() && RText01[0]->isVisible()) RText01[0]->setFocus();
    Lbl_SystemData->setCaption(QString());
    engine->ReadCount = 0;
    engine->TorikomiCount = 0;
    engine->TorikomiZumiCount = 0;
    Fnc_DispNotTrikomiCount(engine->Fnc_DispNotTrikomiCount());
    // Customers and products registered during one read are not carried over to the slips of the
    // next.
    engine->RegisteredCustomers.clear();
    engine->RegisteredGoods.clear();
    Cmd_GetData->setEnabled(false);
    MENU_GetData->setEnabled(false);
    setReadControls(false);
    ReadFileMoveList = ReadFileList();
    ReadFileNames.clear();
    MENU_MOVE_FILE->setEnabled(false);
    Cmd_Customer->setEnabled(false);
    for (CommandButton* b : Cmd_Syouhin) b->setEnabled(false);
    Fnc_SetReadFileInfo(0);
    // The empty screen becomes the new baseline in place of the last slip's texts.
    shownTexts_ = slipTexts();
    return true;
}

// ---------------------------------------------------------------- registration

void Sfrm_Main::Cmd_Customer_Click() {
    const int32_t i = engine->CurrentReadNo;
    if (i < 0 || i >= engine->ReadTmpBuff.size() || !ostraneServices().registerCustomer) return;
    // What the clerk corrected goes with the slip into the registration.
    engine->Fnc_SetDispDataToReadTmpBuff(i, -1);
    // A reference into the engine's list, held while the registration screen is open: the list
    // must not be emptied or resized until this handler is done.
    ReadTmpBuff& slip = engine->ReadTmpBuff[i];
    zd::Gbl_TokuiRegistMode = true;
    customerRegistInput(slip, layouts.ReadSetting, zd::Gbl_TokuiRegistBuff, zd::Gbl_Tokui2RegistBuff);
    // The registration screen answers through these globals. They are reset first, so leaving the
    // screen without registering is not taken for an earlier success.
    zd::Gbl_TokuiRegistOK = false;
    zd::Gbl_TokuiRegistRecNo = 0;
    ostraneServices().registerCustomer(this);
    if (!zd::Gbl_TokuiRegistOK || zd::Gbl_TokuiRegistRecNo <= 0) return;
    // The record is read back from the file, so the slip is linked with what was stored and not
    // with what was proposed.
    zd::TokuiRecord c;
    if (!zd::Fnc_ReadTokui(zd::Gbl_TokuiRegistRecNo, c)) return;
    if (!linkRegisteredCustomer(slip, layouts.ReadSetting, zd::Gbl_TokuiRegistRecNo, c, engine->RegisteredCustomers))
        return;
    // The link is made in the read slip; the number is put into the model as well, or the field
    // would keep its old text.
    screen().HText01[0] = slip.TokuiNo;
    showModel();
    Cmd_Customer->setEnabled(false);
}

void Sfrm_Main::Cmd_Syouhin_Click(int Index) {
    const int32_t i = engine->CurrentReadNo;
    if (i < 0 || i >= engine->ReadTmpBuff.size() || !ostraneServices().registerGoods) return;
    engine->Fnc_SetDispDataToReadTmpBuff(i, -1);
    ReadTmpBuff& slip = engine->ReadTmpBuff[i];
    ledgerui::prepareProductRegist(slip.Meisai[size_t(Index)]);
    zd::GoodsSubBuff = goodsRegistInput(slip, Index);
    ostraneServices().registerGoods(this);
    if (!zd::GoodsSubWritten || zd::GoodsSubWriteNo <= 0) return;
    zd::GoodsRecord g;
    if (!zd::Fnc_ReadGoods(zd::GoodsSubWriteNo, g)) return;
    // One registration can settle several lines of the slip. The list returned holds the lines
    // linked, and the loop brings the model, the buffer and the button of each up to date.
    const QList<int> linked =
        linkRegisteredGoods(slip, layouts.ReadSetting, Index, zd::GoodsSubWriteNo, g, engine->RegisteredGoods);
    for (int j : linked) {
        // The cells lie line after line, so j times the column count is the first cell of line j.
        screen().MText01[size_t(j * zd::kMeisaiColumns)] = slip.GoodsNo[size_t(j)];
        // The record number has no field on the screen, so it is put straight into the buffer
        // beside the visible product number.
        zd::DMeisaiBuff[size_t(j)][1].GoodsRecNo = slip.GoodsRecNo[size_t(j)];
        Cmd_Syouhin[j]->setEnabled(false);
    }
    showModel();
}

// ---------------------------------------------------------------- combo boxes

void Sfrm_Main::readCommandCaptions(int32_t method) {
    // These captions also serve a method other than 1 and 2. The button and its menu entry get the
    // same text, so they cannot differ.
    QString readPrint = QStringLiteral("読込印刷(&E)"), read = QStringLiteral("データ読込(&R)");
    if (method == 1) {
        readPrint = QStringLiteral("複数読込印刷(&E)");
        read = QStringLiteral("複数データ読込(&R)");
    } else if (method == 2) {
        readPrint = QStringLiteral("複数自動読込印刷(&E)");
        read = QStringLiteral("複数データ自動読込(&R)");
    }
    Command3[0]->setText(readPrint);
    MENU_ReadPrint->setText(readPrint);
    Command3[4]->setText(read);
    MENU_DATAREAD->setText(read);
}

bool Sfrm_Main::Fnc_SetSetFileCombo(int32_t number) {
    Cmb_SetFile->clear();
    // Item 0 is the system setting, which moves the list entries up by one: item 3 is Entries[2].
    Cmb_SetFile->addItem(kSystemSettingName);
    for (const SetFileEntry& e : SetFiles.Entries) Cmb_SetFile->addItem(e.EntryName);
    if (number < 0 || number >= Cmb_SetFile->listCount()) return false;
    // Choosing the item already chosen raises no Click, so the handler is called directly to take
    // the entry into force.
    if (Cmb_SetFile->listIndex() == number)
        Cmb_SetFile_Click();
    else
        Cmb_SetFile->setListIndex(number);
    return true;
}

void Sfrm_Main::Cmb_SetFile_Click() {
    const int n = Cmb_SetFile->listIndex();
    // Another settings entry empties the window: declined, the entry read
    // with stays chosen.
    if (n >= 1 && n != setFileShown_ && !unsaved_->mayDiscard()) {
        // Putting the old entry back would otherwise run this handler again for a choice nobody
        // made.
        const QSignalBlocker quiet(Cmb_SetFile);
        Cmb_SetFile->setListIndex(setFileShown_);
        return;
    }
    setFileShown_ = n;
    // The system setting resets the print pattern, move folder and captions. It reads no settings
    // file and leaves the slips in place, which is why the question above is not asked for it.
    if (n == 0) {
        PrnPatternNo = 0;
        MoveFolder.clear();
        Cmb_PrnSet->setListIndex(0);
        readCommandCaptions(0);
    } else if (n >= 1 && n <= SetFiles.Entries.size()) {
        const SetFileEntry& e = SetFiles.Entries[n - 1];
        MoveFolder = e.MoveFolder;
        // Held between 0 and 10 before it is used as a combo index: 12 becomes 10 and -2 becomes
        // 0.
        PrnPatternNo = int16_t(qBound(0, e.PrnPattern, 10));
        Cmb_PrnSet->setListIndex(PrnPatternNo);
        // A settings file that cannot be read is reported, but the entry stays chosen: its
        // captions are set and the window is emptied all the same.
        if (!Fnc_ReadInfoFileAndSetting(layouts, e.SetFileName, [this] { return applySettingsToScreen(); }))
            MsgBox(QStringLiteral("設定ファイル「%1」を読み込めませんでした。設定ファイルリストの設定を確認して下さい。")
                       .arg(e.SetFileName),
                   vbOKOnly + vbExclamation);
        readCommandCaptions(e.SelectMode);
        Fnc_DispGroupName();
        Fnc_InputNew();
    }
}

void Sfrm_Main::Cmb_PrnSet_Click() {
    // An index of -1, no item chosen, keeps the pattern in force.
    if (Cmb_PrnSet->listIndex() >= 0) PrnPatternNo = int16_t(Cmb_PrnSet->listIndex());
}

// Handed to the settings and layout readers as their callback, and called directly after changes
// in the settings screens. The result is a fixed True, so it does not make a reader fail.
bool Sfrm_Main::applySettingsToScreen() {
    MainScreen& s = screen();
    s.takeCalcSettings();
    s.Fnc_SetCalcInfo(false);
    s.Fnc_SetCalcHasuuSyori();
    s.setText({Section::RText02, kSlipKindBox}, QString::number(layouts.ReadSetting.PrintDenpyou + 1));
    s.Fnc_SetFooterTextToBuff(kSlipKindBox);
    showModel();
    return true;
}

bool Sfrm_Main::Fnc_DispGroupName() {
    QString name;
    engine->Fnc_DispImportGroupName(name);
    Lbl_Group[1]->setCaption(name);
    return true;
}

void Sfrm_Main::layoutsChanged() {
    // The marks and the item table are brought up to date with the changed layouts before the
    // screen and the group name are.
    layouts.takeMarks(false);
    layouts.buildItemTable();
    applySettingsToScreen();
    Fnc_DispGroupName();
}

// ---------------------------------------------------------------- menus

bool Sfrm_Main::fileDialog(QString& fileName, const QString& ext, bool save) {
    FileRequest r;
    r.owner = this;
    r.filter = QStringLiteral("設定ファイル（*.") + ext + QStringLiteral(")|*.") + ext +
               QStringLiteral("|全てのファイル(*.*)|*.*");
    r.fileName = fileName;
    QString path;
    const bool chosen = save ? saveFileDialog(r, path) : openFileDialog(r, path);
    // Cancelling empties the caller's string. The menu handlers therefore pass a local copy, and
    // the remembered name survives.
    fileName = chosen ? path : QString();
    letEventsRun();
    return !fileName.isEmpty();
}

void Sfrm_Main::MENU_Read_Click() {
    QString file = Std.SetFileName;
    if (!Fnc_GetReadFileName(file)) return;
    if (!Fnc_ReadInfoFileAndSetting(layouts, file, [this] { return applySettingsToScreen(); }))
        MsgBox(QStringLiteral("設定ファイル「%1」を読み込めませんでした。ファイルを確認して下さい。").arg(file),
               vbOKOnly + vbExclamation);
    // Remembered even after a failed read, so the next dialog opens with the same name.
    Std.SetFileName = file;
    Fnc_DispGroupName();
}

void Sfrm_Main::MENU_WRITE_Click() {
    QString file = Std.SetFileName;
    if (!Fnc_GetSaveFileName(file)) return;
    bool ok = Fnc_WriteLayoutInfo(layouts, file);
    QString folder;
    zd::Fnc_GetLayOutFolder(file, folder);
    // The save stands before "&& ok" on purpose: the other way round, a failed settings file would
    // skip writing the layouts.
    ok = Fnc_SaveDataLayOut(layouts, folder) && ok;
    Std.SetFileName = file;
    // A settings file half written is said, not passed over.
    if (!ok)
        MsgBox(QStringLiteral("設定ファイル「%1」の書き込みに失敗しました。書き込める場所か確認して下さい。").arg(file),
               vbOKOnly + vbExclamation);
}

void Sfrm_Main::MENU_DATALREAD_Click() {
    QString file = Std.DataLayOutFileName;
    // The window is emptied after the layouts are read.
    if (!Fnc_GetDataLayoutFileName(file) || !unsaved_->mayDiscard()) return;
    // Goes back to the system setting before the layouts are read, which resets pattern, move
    // folder and captions. That branch asks nothing, so the clerk is not questioned twice.
    if (Cmb_SetFile->listIndex() != 0) Cmb_SetFile->setListIndex(0);
    if (!Fnc_ReadAllDataLayOutFile(layouts, file, [this] { return applySettingsToScreen(); }))
        MsgBox(QStringLiteral("データレイアウトファイル「%1」を読み込めませんでした。ファイルを確認して下さい。").arg(file),
               vbOKOnly + vbExclamation);
    Std.DataLayOutFileName = file;
    layoutsChanged();
    Fnc_InputNew();
}

void Sfrm_Main::MENU_DATALSAVE_Click() {
    QString file = Std.DataLayOutFileName;
    if (!Fnc_GetSaveDataLayoutFileName(file)) return;
    if (!Fnc_SaveAllDataLayOutFile(layouts, file))
        MsgBox(QStringLiteral("データレイアウトファイル「%1」の書き込みに失敗しました。書き込める場所か確認して下さい。")
                   .arg(file),
               vbOKOnly + vbExclamation);
    Std.DataLayOutFileName = file;
}

void Sfrm_Main::MENU_BAT_Click() {
    // The other screens are reached through optional services; where none is set, the menu entry
    // does nothing.
    if (ostraneServices().showBat) ostraneServices().showBat(*this);
}

void Sfrm_Main::MENU_MOVE_FILE_Click() {
    if (ReadFileMoveList.ReadFilePathCount <= 0) {
        MsgBox(QStringLiteral("移動するファイルがありません。"), vbOKOnly);
        return;
    }
    if (!ostraneServices().showReadDataMove) {
        MsgBox(QStringLiteral("読込データファイルの移動画面は、このプログラムにはまだありません。"), vbOKOnly);
        return;
    }
    ostraneServices().showReadDataMove(*this, ReadFileMoveList);
    // Once no file is left in the list, the window is emptied as well.
    if (ReadFileMoveList.ReadFilePathCount <= 0) Fnc_InputNew();
}

// Entries 0, 2 and 3 open a screen here; other indexes fall through without effect.
void Sfrm_Main::MENU_PrintInfo_Click(int Index) {
    OstraneServices& s = ostraneServices();
    if (Index == 0 && s.showSetFileList) {
        // Taking an entry into force below can run Fnc_InputNew, which forgets the files that can
        // be moved; the copy brings them back.
        const ReadFileList kept = ReadFileMoveList;
        if (s.showSetFileList(*this)) {
            Fnc_WriteSetFileList(SetFiles);
            Fnc_SetSetFileCombo(SetFiles.SetFileStartNo);
        }
        ReadFileMoveList = kept;
    } else if (Index == 2 && s.showDataLayOut) {
        s.showDataLayOut(*this);
        layoutsChanged();
    } else if (Index == 3 && s.showCalcSettings) {
        // The calculation screen edits a shared work area. The settings are copied in before it
        // opens and copied back when it is accepted, so cancelling changes nothing in force.
        zd::GroupSettings& w = zd::GroupSettingsWork;
        LayOutFileHeader& r = layouts.ReadSetting;
        // Brought into 0 to 3 for the screen: a stored 5 is offered as 3, and accepting the screen
        // stores that 3.
        w.GenkaRound = int16_t(qBound(0, r.Hasuu, 3));
        w.TotalTeiseiKind = r.TeiseiGoukeiKind;
        w.OverFlowOff = r.OverFlow;
        w.DPSuu = r.SuuryouDecimals;
        w.DPGentanka = r.GenTankaDecimals;
        if (s.showCalcSettings(this)) {
            r.Hasuu = w.GenkaRound;
            r.TeiseiGoukeiKind = w.TotalTeiseiKind;
            r.OverFlow = w.OverFlowOff;
            r.SuuryouDecimals = w.DPSuu;
            r.GenTankaDecimals = w.DPGentanka;
            applySettingsToScreen();
        }
    }
}

void Sfrm_Main::MENU_PrintInfo_Layout_Click(int Index) {
    if (ostraneServices().showLayoutSettings) ostraneServices().showLayoutSettings(this, int16_t(Index));
}

void Sfrm_Main::MENU_PrintInfo_Prn_Click(int Index) {
    if (ostraneServices().showPrintSettings) ostraneServices().showPrintSettings(this, int16_t(Index));
}

void Sfrm_Main::MENU_HELP1_Click() { ledgerui::openHelpFile(); }

void Sfrm_Main::MENU_HELP_SUB_Click() { ledgerui::showAbout(this); }

}  // namespace ostrane
