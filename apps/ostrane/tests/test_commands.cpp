// The commands around the read slips: the settings entries of the combo box
// with their captions, printer pattern and the settings they load; the
// range print from where the page box says; the jump to the next slip not
// yet imported; a read that finds no slip.
#include "window_fixture.h"

#include "print/ui/SFrm_SelectPrint.h"
#include "ostrane/core/LayOutFile.h"
#include "ostrane/core/ReadDataMove.h"
#include "ostrane/core/SetFileList.h"
#include "ostrane/ui/SFrm_ReadDataMove.h"

#include "helpers/Mdl_FileHelpers.h"
#include "platform/files.h"
#include "platform/print/device.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QMessageBox>

#include <QRegularExpression>
#include <QTimer>

namespace {

using namespace ostwin;

QByteArray threeSlips() {
    return hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "1") + hdRecord("S2", "SC01") +
           mdRecord(u"乙"_qs, "4900000000001", "1") + hdRecord("S3", "SC01") +
           mdRecord(u"丙"_qs, "4900000000001", "2");
}

TEST_F(WindowTest, ASettingsEntryGivesItsCaptionsPatternAndSettings) {
    ostrane::SetFileList list;
    ostrane::SetFileEntry automatic;
    automatic.EntryName = u"自動取込"_qs;
    automatic.SetFileName = settingsFile;
    automatic.SelectMode = 2;
    automatic.PrnPattern = 3;
    automatic.MoveFolder = dir.path() + "/done";
    ostrane::SetFileEntry several = automatic;
    several.EntryName = u"複数"_qs;
    several.SelectMode = 1;
    list.Entries = {automatic, several};
    list.SetFileCount = 2;
    list.SetFileStartNo = 1;
    ASSERT_TRUE(ostrane::Fnc_WriteSetFileList(list));

    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    EXPECT_EQ(w.Cmb_SetFile->text(), u"自動取込"_qs);
    EXPECT_EQ(w.Command3[0]->text(), u"複数自動読込印刷(&E)"_qs);
    EXPECT_EQ(w.MENU_ReadPrint->text(), u"複数自動読込印刷(&E)"_qs);
    EXPECT_EQ(w.Command3[4]->text(), u"複数データ自動読込(&R)"_qs);
    EXPECT_EQ(w.Cmb_PrnSet->listIndex(), 3);
    EXPECT_EQ(w.PrnPatternNo, 3);
    EXPECT_EQ(w.MoveFolder, dir.path() + "/done");
    EXPECT_EQ(w.layouts.ReadSetting.FileKind, 1);  // the entry's settings file

    w.Cmb_SetFile->setListIndex(2);
    EXPECT_EQ(w.Command3[0]->text(), u"複数読込印刷(&E)"_qs);
    EXPECT_EQ(w.MENU_DATAREAD->text(), u"複数データ読込(&R)"_qs);

    // The program's own settings: pattern 0, the one-file captions, the
    // settings last loaded kept.
    w.Cmb_SetFile->setListIndex(0);
    EXPECT_EQ(w.Command3[0]->text(), u"読込印刷(&E)"_qs);
    EXPECT_EQ(w.MENU_ReadPrint->text(), u"読込印刷(&E)"_qs);
    EXPECT_EQ(w.Cmb_PrnSet->listIndex(), 0);
    EXPECT_EQ(w.MoveFolder, QString());
    EXPECT_EQ(w.layouts.ReadSetting.FileKind, 1);

    // A start-up number past the list selects nothing.
    EXPECT_FALSE(w.Fnc_SetSetFileCombo(3));
    EXPECT_EQ(w.Cmb_SetFile->listIndex(), -1);
}

// An entry whose selection method chooses several files: the dialog takes
// several, starting in the entry's folder, and every file chosen is read,
// in the order of their upper-cased names; the program's own settings keep
// the one-file dialog.
TEST_F(WindowTest, AnEntryOfSeveralFilesReadsEveryChosenFileByItsName) {
    ostrane::SetFileList list;
    ostrane::SetFileEntry several;
    several.EntryName = u"複数"_qs;
    several.SetFileName = settingsFile;
    several.DataName = inbox;
    several.SelectMode = 1;
    list.Entries = {several};
    list.SetFileCount = 1;
    list.SetFileStartNo = 1;
    ASSERT_TRUE(ostrane::Fnc_WriteSetFileList(list));
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    // "a" before "B" only when both are upper-cased.
    const QString a = inboxFile("a.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "1"));
    const QString b = inboxFile("B.dat", hdRecord("S2", "SC01") + mdRecord(u"乙"_qs, "4900000000001", "1") +
                                             hdRecord("S3", "SC01") + mdRecord(u"丙"_qs, "4900000000001", "2"));
    Script script;
    script.answerFiles({b, a});
    w.Command3[4]->click();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.shown[0].several);
    EXPECT_EQ(script.shown[0].fileName, inbox);
    EXPECT_EQ(w.engine->ReadCount, 3);
    EXPECT_EQ(w.ReadFileMoveList.ReadFilePaths, QStringList({a, b}));
    EXPECT_EQ(w.HText01[6]->text(), "S1");
    EXPECT_EQ(w.Label4->caption(), "/3");

    w.Cmb_SetFile->setListIndex(0);
    script.answerFile(a);
    w.Command3[4]->click();
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_FALSE(script.shown[1].several);
    EXPECT_EQ(w.engine->ReadCount, 1);
}

TEST_F(WindowTest, RangePrintNextNotImportedAndAReadWithoutSlips) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    script.answerFile(inboxFile("three.dat", threeSlips()));
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 3);

    // A page box that holds no number prints from the first slip.
    w.UpDown1->setValue(2);
    w.Text1->setText("x");
    EXPECT_EQ(w.HText01[6]->text(), "S2");
    plat::print::RecordingPrinters rec({recorder()});
    script.drive<zd::SFrm_SelectPrint>([](zd::SFrm_SelectPrint& d) {
        EXPECT_EQ(d.Text1[0]->text(), "1");
        EXPECT_EQ(d.Text1[1]->text(), "3");
        d.Cmd_Ret[0]->click();
    });
    script.answer(vbYes);
    w.Command3[5]->click();
    EXPECT_EQ(rec.log.filter(QRegularExpression("伝票番号 .*\"S\\d\"")).size(), 3) << rec.log.join("\n").toStdString();
    EXPECT_EQ(w.HText01[6]->text(), "S3");
    EXPECT_TRUE(w.Command3[5]->isEnabled());  // the controls back after the command

    // The next slip not yet imported, from the one shown, round to the first.
    w.engine->ReadTmpBuff[1].GetMarkState = -1;
    w.UpDown1->setValue(1);
    w.Cmd_NextDenpyou->click();
    EXPECT_EQ(w.UpDown1->value(), 3);
    w.engine->ReadTmpBuff[2].GetMarkState = -1;
    w.Cmd_NextDenpyou->click();
    EXPECT_EQ(w.UpDown1->value(), 1);
    w.engine->ReadTmpBuff[0].GetMarkState = -1;
    w.UpDown1->setValue(2);
    w.Cmd_NextDenpyou->click();
    EXPECT_EQ(w.UpDown1->value(), 2);

    // A file without slips: said, and paging, range print and import off.
    const QString empty = inboxFile("empty.dat", QByteArray());
    script.shown.clear();
    script.answerFile(empty).answer(vbOK);
    w.Command3[4]->click();
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text,
              QStringLiteral("読込ファイル「%1」からは、読み込むデータがありませんでした（空のファイルです）。ファイルを確認して下さい。")
                  .arg(empty));
    EXPECT_EQ(w.engine->ReadCount, 0);
    EXPECT_FALSE(w.Command3[5]->isEnabled());
    EXPECT_FALSE(w.MENU_SELECTPRINT->isEnabled());
    EXPECT_FALSE(w.Cmd_GetData->isEnabled());
    EXPECT_FALSE(w.MENU_GetData->isEnabled());
    EXPECT_FALSE(w.Text1->isEnabled());
    EXPECT_EQ(w.Label4->caption(), "/0");
    EXPECT_EQ(w.HText01[6]->text(), "");
}

// A settings file of comma-separated slips, one line each, of the items of
// slots given, in that order (the cost amounts and totals worked out), in a folder
// of its own with its layouts.
QString csvSettingsFile(const QString& folder, const QList<int>& items) {
    ostrane::LayOutState s;
    s.setStandard();
    for (ostrane::LayOutItem& item : s.DataLayOut[0].Item) item.Use = 0;
    int16_t order = 0;
    for (int slot : items) {
        s.DataLayOut[0].Item[size_t(slot)].Use = -1;
        s.DataLayOut[0].Item[size_t(slot)].OrderNo = order++;
    }
    for (int slot : {46, 51, 53}) s.DataLayOut[0].Item[size_t(slot)].AutoCalc = -1;
    s.ReadSetting.GroupNo = 1;
    QDir().mkpath(folder);
    const QString file = folder + "/Csv.PZN";
    QString layouts;
    if (!ostrane::Fnc_WriteLayoutInfo(s, file) || !zd::Fnc_GetLayOutFolder(file, layouts) ||
        !ostrane::Fnc_SaveDataLayOut(s, layouts))
        return {};
    return file;
}

// A file whose company name holds 5,000 characters and product name 10,000:
// the reading's notice quotes each up to a bound, and its box fits a screen
// of 1,200 pixels, its OK button on it.
TEST_F(WindowTest, TheNoticeOfALongValueFitsTheScreen) {
    const QString settings = csvSettingsFile(dir.path() + "/Csv", {18, 23, 20, 31, 33, 41});
    ASSERT_FALSE(settings.isEmpty());
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settings);
    w.MENU_Read->trigger();
    const QString p = csvFile("long.csv", {QString(5000, u'社') + ",1,SC01," + QString(10000, u'品') + ",4900000000001,1"});
    script.shown.clear();
    script.answerFile(p).answer(vbOK);
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 1);
    ASSERT_EQ(script.shown.size(), 2) << texts(script).join("\n").toStdString();
    const QString notice = script.shown[1].text;
    EXPECT_TRUE(notice.contains(u"…（10000文字）"_qs)) << notice.left(300).toStdString();
    plat::ui::MsgBoxRequest r;
    r.prompt = notice;
    r.title = u"Ostrane"_qs;
    r.style = vbOKOnly + vbExclamation;
    auto box = plat::ui::buildMessageBox(r);
    box->show();
    QApplication::processEvents();
    EXPECT_LE(box->height(), 1200);
    box->hide();
}

// An amount the reading works out past its field (9,999 x 123,456): told,
// and its cell shows it whole with its separators, before and after the
// clerk has been in it.
TEST_F(WindowTest, AnAmountPastItsFieldIsShownWithItsSeparators) {
    const QString settings = csvSettingsFile(dir.path() + "/Csv", {23, 20, 31, 33, 41, 44});
    ASSERT_FALSE(settings.isEmpty());
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settings);
    w.MENU_Read->trigger();
    script.shown.clear();
    script.answerFile(csvFile("wide.csv", {"1,SC01,a,4900000000001,9999,123456"})).answer(vbOK);
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 1);
    ASSERT_EQ(script.shown.size(), 2) << texts(script).join("\n").toStdString();
    EXPECT_TRUE(script.shown[1].text.contains(
        u"  1行目 明細1行目の原価金額「1,234,436,544」: 欄に入る範囲（-99,999,999から999,999,999まで）を超えています。"_qs))
        << script.shown[1].text.toStdString();
    EXPECT_EQ(w.MText01[16]->text(), "1,234,436,544");
    w.MText01[16]->setFocus();
    QTest::qWait(5);
    EXPECT_EQ(w.MText01[16]->text(), "1234436544");
    w.MText01[11]->setFocus();
    QTest::qWait(5);
    EXPECT_EQ(w.MText01[16]->text(), "1,234,436,544");
    EXPECT_EQ(zd::DMeisaiBuff[0][1].CostAmount, int64_t(1234436544) * 10000);
}

// Read and print: the question names the settings' slip kind, every slip of
// the file is printed, nothing is kept for import, the file can be moved.
TEST_F(WindowTest, ReadAndPrintPrintsEverySlipAndKeepsNothing) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    w.layouts.ReadSetting.PrintDenpyou = 3;
    plat::print::RecordingPrinters rec({recorder()});
    script.answerFile(inboxFile("three.dat", threeSlips())).answer(vbYes);
    w.Command3[0]->click();
    EXPECT_EQ(script.shown.last().text, u"伝票種類： タイプ用1型伝票を印刷します。\r\nよろしいですか?"_qs);
    EXPECT_EQ(rec.log.filter(QRegularExpression("伝票番号 .*\"S\\d\"")).size(), 3) << rec.log.join("\n").toStdString();
    EXPECT_EQ(w.engine->ReadCount, 0);
    EXPECT_FALSE(w.Cmd_GetData->isEnabled());
    EXPECT_TRUE(w.MENU_MOVE_FILE->isEnabled());
    EXPECT_EQ(w.ReadFileMoveList.ReadFilePathCount, 1);
    EXPECT_TRUE(stored().isEmpty());
}

// Read and print on 手書用 without a printer: the codes longer than the
// form's eight boxes are named once with their slips, then the file of the
// print.
TEST_F(WindowTest, ReadAndPrintToThePdfPrinterSaysWhereAndWhatWasCut) {
    const QString folder = dir.path() + "/pdf";
    zdtest::writeFile(plat::print::settingsFile(), ("[PDF]\nFolder=" + folder + "\n").toUtf8());
    plat::print::setPrinterSystem(nullptr);
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    for (int t = 0; t < 5; ++t) {
        zd::PrinterRecord r;
        r.DeviceName = plat::print::kPdfPrinterName;
        ASSERT_TRUE(zd::Fnc_WritePrinterInfo(zd::printBlockRecord(t, 0), r, true));
    }
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    w.layouts.ReadSetting.PrintDenpyou = 4;
    script.answerFile(inboxFile("three.dat", threeSlips())).answer(vbYes).answer(vbOK).answer(vbOK);
    w.Command3[0]->click();
    plat::print::setPrinterSystem(nullptr);
    const QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    ASSERT_EQ(script.shown.size(), 5) << texts(script).join("\n---\n").toStdString();
    EXPECT_EQ(script.shown[3].text,
              u"「手書用」の伝票で、次の項目は印刷欄より長いため、欄に入る分だけを印刷しました。\r\n"
              "・商品コード1(上段)（8桁）：伝票番号 S1、S2、S3（例「4900000000001」は「49000000」と印刷）\r\n"
              "伝票のデータは変わっていません。印刷した伝票で欠けた部分を確かめてください。"_qs);
    EXPECT_EQ(script.shown[4].text, u"PDFファイルに印刷しました。\r\n"_qs + QDir(folder).filePath(files[0]));
    EXPECT_EQ(script.shown[4].icon, vbInformation);
}

// The delete-line and insert-line keys in a line's product name: the lines
// move with their product numbers and registration buttons.
TEST_F(WindowTest, TheLineKeysMoveTheLinesOfTheShownSlip) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    script.answerFile(inboxFile("two.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "9999", "1") +
                                              mdRecord(u"乙"_qs, "4900000000001", "2")));
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 1);
    EXPECT_TRUE(w.Cmd_Syouhin[0]->isEnabled());
    EXPECT_FALSE(w.Cmd_Syouhin[1]->isEnabled());
    w.MText01[1]->setFocus();
    key(Qt::Key_F2);
    EXPECT_EQ(w.MText01[1]->text(), u"乙"_qs);
    EXPECT_EQ(w.MText01[0]->text(), "G0000001");
    EXPECT_EQ(w.MText01[21]->text(), "");
    EXPECT_EQ(w.RText02[21]->text(), "2");  // the total of the line left
    w.MText01[1]->setFocus();
    key(Qt::Key_F12);
    EXPECT_EQ(w.MText01[1]->text(), "");
    EXPECT_EQ(w.MText01[21]->text(), u"乙"_qs);
    EXPECT_EQ(w.MText01[20]->text(), "G0000001");
}

// An import refused by another program's hold on the slip files loses
// nothing: the clerk is told, the corrected slip stays to be imported, and
// the next import stores it as corrected.
TEST_F(WindowTest, AnImportRefusedByALockKeepsTheCorrectedSlip) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    script.answerFile(inboxFile("one.dat", hdRecord("S4", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "1")));
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 1);
    typeInto(w.MText01[11], "7");
    key(Qt::Key_Return);

    const int16_t no = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(zd::slotPath(zd::kSlotKanri), no, plat::files::Mode::Random,
                                plat::files::kAccessReadWrite, plat::files::kShareAll, 256),
              0);
    ASSERT_EQ(plat::files::lock(no, 4), 0);
    w.engine->ImportLockWaitMs = 50;
    script.answer(vbYes).answer(vbOK).answer(vbOK);
    w.Cmd_GetData->click();
    ASSERT_EQ(script.shown.size(), 5);
    EXPECT_TRUE(script.shown[3].text.contains(u"もう一度取り込んで下さい"_qs)) << script.shown[3].text.toStdString();
    EXPECT_TRUE(script.shown[4].text.contains(u"新たに取り込んだ件数：0"_qs));
    EXPECT_EQ(w.Lbl_GetData->caption(), "1");
    EXPECT_TRUE(w.Cmd_GetData->isEnabled());
    EXPECT_EQ(w.MText01[11]->text(), "7");
    plat::files::unlock(no, 4);
    plat::files::close(no);

    script.answer(vbYes).answer(vbOK);
    w.Cmd_GetData->click();
    zd::Fnc_OpenDenpyoFile();
    const QList<StoredSlip> slips = stored();
    ASSERT_EQ(slips.size(), 1);
    EXPECT_EQ(slips[0].lines[0].Quantity, 70);
    EXPECT_EQ(w.Lbl_SystemData->caption(), u"取込済"_qs);
}

// Every settings entry of the menus opens its dialog over the window.
TEST_F(WindowTest, TheMenusOpenTheirDialogs) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    struct Case {
        QAction* entry;
        const char* form;
    };
    const Case cases[] = {
        {w.MENU_PrintInfo[0], "ostrane::SFrm_SetFile"},
        {w.MENU_PrintInfo[2], "ostrane::SFrm_DataLayOut"},
        {w.MENU_PrintInfo[3], "zd::SFrm_SetCalc"},
        {w.MENU_BAT, "ostrane::SFrm_BAT"},
        {w.MENU_PrintInfo_Layout[1], "zd::SFrm_Option_PrtCoord"},
        {w.MENU_PrintInfo_Prn[4], "zd::SFrm_Option_Print"},
        {w.MENU_HELP_SUB, "zd::SFrm_About"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_TRUE(c.entry->isEnabled());
        Script script;
        script.drive<Form>([](Form& f) { f.Unload(); });
        c.entry->trigger();
        ASSERT_FALSE(script.shown.isEmpty());
        EXPECT_EQ(script.shown[0].text, c.form);
    }
    // The move of the files just read.
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    script.answerFile(inboxFile("one.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "1")));
    w.Command3[4]->click();
    EXPECT_TRUE(w.MENU_MOVE_FILE->isEnabled());
    // Its question counts the slip not imported, which a move clears.
    script.drive<ostrane::SFrm_ReadDataMove>([&](ostrane::SFrm_ReadDataMove& f) {
        f.Txt_Move->setText(dir.path() + "/moved");
        script.answer(vbNo);
        f.Cmd_Ret_Click(0);
        f.Unload();
    });
    w.MENU_MOVE_FILE->trigger();
    ASSERT_GE(script.shown.size(), 2);
    EXPECT_EQ(script.shown[script.shown.size() - 2].text, "ostrane::SFrm_ReadDataMove");
    EXPECT_EQ(script.shown.last().text, ostrane::moveQuestionText(1));
    EXPECT_EQ(w.engine->ReadCount, 1);  // nothing moved, nothing cleared
}

// The stop button during a read: asked, No reads on, Yes stops with the
// slips read so far.
TEST_F(WindowTest, TheStopButtonAsksAndStopsTheRead) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    const QString data = inboxFile("three.dat", threeSlips());
    for (const int16_t answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        script.answerFile(data).answer(answer);
        QTimer::singleShot(0, &w, [&w] {
            EXPECT_TRUE(w.Picture1->isVisible());
            w.Cmd_Stop->click();
        });
        w.Command3[4]->click();
        EXPECT_EQ(script.shown.last().text, u"読込を中止します。\r\nよろしいですか？"_qs);
        EXPECT_FALSE(w.Picture1->isVisible());
        if (answer == vbNo) EXPECT_EQ(w.engine->ReadCount, 3);
        else EXPECT_LT(w.engine->ReadCount, 3);
    }
}

// Slips that still hold values the reading told of go in only when the
// clerk says so: the import asks with their count (No the default), leaves
// them out unmarked for a later import, and a slip put right on the screen
// goes in as corrected; answered Yes, a told slip goes in as it stands.
TEST_F(WindowTest, TheImportAsksBeforeTakingSlipsWithToldValues) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    const QString p = inboxFile("told.dat", hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", u"１２"_qs) +
                                                hdRecord("S2", "SC01", "20260230") +
                                                mdRecord(u"乙"_qs, "4900000000001", "2") + hdRecord("S3", "SC01") +
                                                mdRecord(u"丙"_qs, "4900000000001", "3"));
    script.answerFile(p).answer(vbOK);
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 3);
    const auto markOf = [&](int header) { return readFile(p).mid(header * kImportRecord + kImportMarkAt - 1, 2); };
    const struct {
        std::function<void()> before;  // what the clerk does first
        int told;                      // the count asked about
        int16_t answer;
        QString closing;
        QStringList stored;            // slip numbers and quantities stored so far
        QByteArray marks;              // the import marks of S1, S2 and S3 in the file
    } steps[] = {
        {[] {}, 2, vbNo, u"新たに取り込んだ件数：1\r\n取り込まずに残した件数：2\r\n取り込めなかった件数：0\r\n"_qs, {"S3=3"},
         "    **"},
        {[&] {
             w.UpDown1->setValue(1);
             typeInto(w.MText01[11], "12");
             key(Qt::Key_Return);
         },
         1, vbNo, u"新たに取り込んだ件数：1\r\n取り込まずに残した件数：1\r\n取り込めなかった件数：0\r\n"_qs,
         {"S3=3", "S1=12"}, "**  **"},
        {[] {}, 1, vbYes, u"新たに取り込んだ件数：1\r\n取り込まずに残した件数：0\r\n取り込めなかった件数：0\r\n"_qs,
         {"S3=3", "S1=12", "S2=2"}, "******"},
    };
    for (const auto& s : steps) {
        s.before();
        script.shown.clear();
        script.answer(vbYes).answer(s.answer);
        if (s.answer == vbNo) script.answer(vbOK);  // the slips left out, named
        script.answer(vbOK);
        w.Cmd_GetData->click();
        ASSERT_GE(script.shown.size(), 3);
        EXPECT_TRUE(script.shown[1].text.contains(QStringLiteral("伝票が%1件あります。").arg(s.told)))
            << script.shown[1].text.toStdString();
        EXPECT_TRUE(script.shown[1].text.endsWith(u"\r\nよろしいですか？"_qs));
        EXPECT_EQ(script.shown[1].defaultButton, 2);
        EXPECT_TRUE(script.shown.last().text.contains(s.closing)) << script.shown.last().text.toStdString();
        QStringList stored;
        for (const StoredSlip& slip : this->stored())
            stored << cut(slip.head.SlipNo) + u'=' + zd::tenthsText(slip.lines.value(0).Quantity);
        EXPECT_EQ(stored, s.stored);
        // Marks only on the slips stored: one left out is offered again by a new reading.
        EXPECT_EQ(markOf(0) + markOf(2) + markOf(4), s.marks);
    }
    // The order date the reading could not take stays blank in the slip stored as it stood.
    EXPECT_EQ(cut(this->stored().last().head.OrderDate), "");
}

}  // namespace
