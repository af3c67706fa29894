// The main window as a clerk uses it: a settings file read, a data file of
// three slips read and paged, a slip corrected, the missing customer and
// product registered through the embedded ledger screens, the slips
// imported and found by all five slip keys, the shown slip printed; a
// start-up refused by the data folder writes nothing; a program settings
// file refused at a bad key keeps the keys before it; the window's fields
// shown whole and the focus colour going with the cursor; starts while
// another Ostrane imports.
#include "window_fixture.h"

#include "datastore/FKey.h"
#include "ledgerui/customer/SFrm_CustomerMain.h"
#include "ledgerui/goods/SFrm_GoodsMain.h"
#include "platform/ui/convert.h"
#include "platform/ui/testing/Layout.h"
#include "slip_folder.h"

#include <QDirIterator>
#include <QProcess>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

using namespace ostwin;

QByteArray threeSlips() {
    return hdRecord("S1", "NOPE") + mdRecord(u"甲"_qs, "4900000000001", "1") + hdRecord("S2", "SC01") +
           mdRecord(u"乙"_qs, "9999", "1") + hdRecord("S3", "SC01") + mdRecord(u"丙"_qs, "4900000000001", "2") +
           mdRecord(u"丁"_qs, "4900000000001", "3");
}

// The window's cell of line j, column c.
TextBox* cell(ostrane::Sfrm_Main& w, int j, int c) { return w.MText01[j * zd::kMeisaiColumns + c]; }

uint32_t backColour(QWidget* w) {
    return uint32_t(static_cast<TextBox*>(w)->editor()->palette().color(QPalette::Base).rgb() & 0xFFFFFF);
}

TEST_F(WindowTest, ReadPageCorrectRegisterImportAndPrint) {
    const QString data = inboxFile("three.dat", threeSlips());
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    EXPECT_EQ(w.Cmb_SetFile->text(), u"システムの設定値"_qs);
    EXPECT_FALSE(w.Cmd_GetData->isEnabled());
    EXPECT_FALSE(w.Command3[5]->isEnabled());

    Script script;
    script.answerFile(settingsFile);
    w.MENU_Read->trigger();
    EXPECT_EQ(w.Lbl_Group[1]->caption(), u"取込"_qs);
    EXPECT_EQ(w.layouts.ReadSetting.FileKind, 1);

    script.answerFile(data);
    w.Command3[4]->click();
    ASSERT_EQ(w.engine->ReadCount, 3);
    EXPECT_EQ(w.Label4->caption(), "/3");
    EXPECT_EQ(w.Lbl_GetData->caption(), "3");
    EXPECT_TRUE(w.Cmd_GetData->isEnabled());
    EXPECT_TRUE(w.Command3[5]->isEnabled());
    // Slip 1: its customer unknown, its product found.
    EXPECT_EQ(w.Text1->text(), "1");
    EXPECT_EQ(w.HText01[6]->text(), "S1");
    EXPECT_EQ(w.HText01[0]->text(), "");
    EXPECT_TRUE(w.Cmd_Customer->isEnabled());
    EXPECT_EQ(cell(w, 0, 0)->text(), "G0000001");
    EXPECT_FALSE(w.Cmd_Syouhin[0]->isEnabled());
    EXPECT_EQ(w.Lbl_ReadFile[0]->caption(), u"読込ファイル名(1)"_qs);
    EXPECT_EQ(w.Lbl_ReadFile[1]->caption(), "three.dat");

    // Typing a page number pages; slip 3 has its customer.
    typeInto(w.Text1, "3");
    EXPECT_EQ(w.HText01[6]->text(), "S3");
    EXPECT_EQ(w.HText01[0]->text(), "00000001");
    EXPECT_FALSE(w.Cmd_Customer->isEnabled());
    EXPECT_EQ(cell(w, 0, 11)->text(), "2");

    // A correction of the quantity survives paging away and back.
    typeInto(cell(w, 0, 11), "5");
    key(Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), cell(w, 0, 11)->editor());
    w.UpDown1->setValue(1);
    EXPECT_EQ(w.HText01[6]->text(), "S1");
    w.UpDown1->setValue(3);
    EXPECT_EQ(cell(w, 0, 11)->text(), "5");
    EXPECT_EQ(w.engine->ReadTmpBuff[2].Meisai[0].Quantity, 50);

    // The missing customer of slip 1, registered from it.
    w.UpDown1->setValue(1);
    script.drive<ledgerui::customer::SFrm_CustomerMain>([&](ledgerui::customer::SFrm_CustomerMain& s) {
        EXPECT_EQ(s.Typ_Tokui2Buff.Remark[0], u"外部データから取り込んだデータ"_qs);
        s.Text1[0]->setFocus();
        typeText(s.Text1[0]->editor(), "00000002");
        press(Qt::Key_Return);
        // The read slip had no name: the ledger wants one.
        s.Text1[ledgerui::customer::kCompany]->setFocus();
        typeText(s.Text1[ledgerui::customer::kCompany]->editor(), u"新規商事"_qs);
        s.Command1->click();
        EXPECT_FALSE(s.isLoaded());
    });
    script.answer(vbYes).answer(vbOK);
    w.Cmd_Customer->click();
    EXPECT_EQ(w.HText01[0]->text(), "00000002");
    EXPECT_FALSE(w.Cmd_Customer->isEnabled());

    // The missing product of slip 2, registered from its line.
    w.UpDown1->setValue(2);
    EXPECT_TRUE(w.Cmd_Syouhin[0]->isEnabled());
    script.drive<ledgerui::goods::SFrm_GoodsMain>([&](ledgerui::goods::SFrm_GoodsMain& s) {
        EXPECT_EQ(s.Text1[3]->text(), "9999");
        s.Text1[0]->setFocus();
        typeText(s.Text1[0]->editor(), "G0000002");
        press(Qt::Key_Return);
        press(Qt::Key_F7);
        EXPECT_FALSE(s.isLoaded());
    });
    script.answer(vbYes).answer(vbOK);
    w.Cmd_Syouhin[0]->click();
    EXPECT_EQ(cell(w, 0, 0)->text(), "G0000002");
    EXPECT_FALSE(w.Cmd_Syouhin[0]->isEnabled());

    // The import stores all three.
    script.answer(vbYes).answer(vbOK);
    w.Cmd_GetData->click();
    ASSERT_GE(script.shown.size(), 2);
    EXPECT_EQ(script.shown.last().text, u"データを取り込みを終了しました。\r\n\r\n全伝票数：3\r\n新たに取り込んだ件数：3\r\n"
                                        u"取り込まずに残した件数：0\r\n取り込めなかった件数：0\r\n"
                                        u"全体の取込済み件数：3\r\n"_qs);
    EXPECT_EQ(w.Lbl_GetData->caption(), "0");
    EXPECT_FALSE(w.Cmd_GetData->isEnabled());
    EXPECT_EQ(w.Lbl_SystemData->caption(), u"取込済"_qs);
    QStringList slipNos;
    for (const StoredSlip& s : stored()) slipNos << cut(s.head.SlipNo);
    EXPECT_EQ(slipNos, (QStringList{"S1", "S2", "S3"}));
    const QList<StoredSlip> slips = stored();
    ASSERT_EQ(slips.size(), 3);
    EXPECT_EQ(cut(slips[0].head.CompanyStoreCode), "NOPE");
    EXPECT_EQ(slips[0].head.TokuiRecNo, 2);
    EXPECT_EQ(slips[1].lines[0].GoodsRecNo, 2);
    EXPECT_EQ(slips[2].lines[0].Quantity, 50);
    sltest::Folder folder;
    folder.data = data.left(data.indexOf("/inbox")) + "/data";
    sltest::StoredSlips files;
    files.load(folder);
    QStringList problems;
    sltest::checkSlipKeys(files, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

    // The slip on the screen printed on the recording printer, on the form
    // its slip kind field names.
    w.UpDown1->setValue(2);
    typeInto(w.RText02[ostrane::kSlipKindBox], "2");
    plat::print::RecordingPrinters rec({recorder()});
    script.answer(vbYes);
    w.Command3[3]->click();
    EXPECT_EQ(script.shown.last().text, u"伝票種類： ターンアラウンド用 2型\r\n\r\n伝票を印刷します。\r\nよろしいですか?"_qs);
    EXPECT_EQ(rec.log.filter(QRegularExpression("伝票番号 .*\"S2\"")).size(), 1) << rec.log.join("\n").toStdString();
}

// A data folder the start-up refuses: its message, the window ends, no file
// of the program folder or the data folder is written.
TEST_F(WindowTest, ARefusedDataFolderEndsTheStartAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString text;
    };
    const Case cases[] = {
        {"missing", [&] { writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + dir.path() + "/gone\r\n").toUtf8()); },
         u"管理台帳登録を先に行って下さい。"_qs},
        {"wrong version",
         [&] {
             writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8());
             writeFile(data + "/KANRI.KMB", zdtest::kanriWithVersion(2, 43));
         },
         u"データのバージョンが違います。"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        const auto listing = [&] {
            QStringList out;
            QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                out << it.filePath() + " " + QString::number(it.fileInfo().size()) + " " +
                           it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
            }
            out.sort();
            return out;
        };
        const QStringList before = listing();
        Script script;
        script.answer(vbOK);
        EXPECT_FALSE(open());
        ASSERT_GE(script.shown.size(), 1);
        EXPECT_TRUE(texts(script).join("\n").contains(c.text)) << texts(script).join("\n").toStdString();
        window.reset();
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(zd::FileSlot[zd::kSlotKanri], 0);
    }
}

// The program settings file refused at a number too large for its key: the
// keys before it are in force, that key and the later ones keep their
// defaults, the clerk is told, the window opens.
TEST_F(WindowTest, ABrokenProgramSettingsFileKeepsTheKeysBeforeTheBadOne) {
    writeFile(program + "/Ostrane.INI", plat::cp932::encode(u"[レイアウト情報]\r\n印刷伝票=3\r\nファイル形式=1\r\n"
                                                            u"スキップ行=99999999999\r\n端数処理=5\r\n"
                                                            u"[取込情報]\r\nGroupNo=7\r\n"_qs));
    Script script;
    script.answer(vbOK);
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    EXPECT_TRUE(w.SettingsReadFailed);
    EXPECT_EQ(w.layouts.ReadSetting.PrintDenpyou, 3);
    EXPECT_EQ(w.layouts.ReadSetting.FileKind, 1);
    EXPECT_EQ(w.layouts.ReadSetting.SkipLine, 0);
    EXPECT_EQ(w.layouts.ReadSetting.Hasuu, 1);
    EXPECT_EQ(w.layouts.ReadSetting.GroupNo, 0);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.shown[0].text.contains(u"読み込めない値があります"_qs));
    EXPECT_EQ(w.RText02[ostrane::kSlipKindBox]->text(), "4");
    // Closing asks, and No keeps the window; Yes writes the settings in
    // force back whole and the layouts beside them.
    script.answer(vbNo);
    w.Command3[1]->click();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(script.shown.last().text, u"プログラムを終了します。\r\nよろしいですか？"_qs);
    script.answer(vbYes);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w.isLoaded());
    ostrane::LayOutState back;
    back.setStandard();
    EXPECT_TRUE(ostrane::Fnc_ReadLayoutInfo(back, QString()));
    EXPECT_EQ(back.ReadSetting.PrintDenpyou, 3);
    EXPECT_EQ(back.ReadSetting.SkipLine, 0);
    EXPECT_TRUE(QFile::exists(program + "/" + ostrane::kLayOutFileName) ||
                QFile::exists(program + "/Data/" + ostrane::kLayOutFileName));
}

// The item settings of management record 1: an item set to "入力不可"
// disables its fields, every other value leaves them as they are.
TEST_F(WindowTest, ItemsNotToBeTypedAreDisabled) {
    zd::Fnc_SystemInit();
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
    zd::KanriRecord k = zd::Fnc_InitKanri();
    ASSERT_TRUE(zd::Fnc_ReadKanri(1, k, false));
    k.Bytes[0] = 2;   // A欄
    k.Bytes[4] = 2;   // 訂正区分
    k.Bytes[7] = 1;   // 社名, required: still typed
    k.Bytes[8] = 3;   // 店名, unknown value
    k.Bytes[27] = 2;  // 数量
    k.Bytes[42] = 2;  // L欄
    k.Bytes[50] = 2;  // 請求日: no field here
    ASSERT_TRUE(zd::Fnc_WriteKanri(1, k, false));
    zd::closeAllFiles();
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    QStringList off;
    const auto note = [&](const char* name, const ControlArray<TextBox>& a) {
        for (int i = 0; i < a.count(); ++i)
            if (a[i]->testAttribute(Qt::WA_ForceDisabled)) off << QString("%1 %2").arg(name).arg(i);
    };
    note("RText01", w.RText01);
    note("HText01", w.HText01);
    note("RText02", w.RText02);
    note("MText01", w.MText01);
    QStringList expected{"RText01 0", "RText01 1", "RText01 2", "RText01 12", "RText01 13"};
    expected << "RText02 16" << "RText02 17" << "RText02 18" << "RText02 19" << "RText02 20";
    for (int line = 0; line < zd::kSlipLines; ++line) expected << QString("MText01 %1").arg(line * 20 + 11);
    off.sort();
    expected.sort();
    EXPECT_EQ(off.join(", ").toStdString(), expected.join(", ").toStdString());
    // Enter passes over what cannot be typed.
    EXPECT_EQ(QApplication::focusWidget(), w.RText01[3]->editor());
}

// What a clerk sees: nothing of the window cut off or under the status bar,
// and the focus colour going with the cursor as Enter moves it on.
TEST_F(WindowTest, TheWindowShowsItsFieldsWholeAndTheCursorColoured) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    const QStringList problems = plat::uitest::cutOffProblems(w);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w.RText01[0]->editor());
    EXPECT_EQ(backColour(w.RText01[0]), 0xFFFFC0u);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.RText01[1]->editor());
    EXPECT_EQ(backColour(w.RText01[1]), 0xFFFFC0u);
    EXPECT_NE(backColour(w.RText01[0]), 0xFFFFC0u);
    EXPECT_EQ(w.StatusBar1->simpleText(), u"A欄を入力します。"_qs);
    // The slip kind goes back to the first correction field.
    w.RText02[ostrane::kSlipKindBox]->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.RText01[0]->editor());
    EXPECT_EQ(cell(w, 8, 10)->toolTip(), u"訂正後数量を入力します。"_qs);
    EXPECT_EQ(cell(w, 8, 0)->toolTip(), QString());
    // The flat look for one detail line, nothing for a group that is none.
    EXPECT_TRUE(w.Fnc_SetTextBoxAppearance(false, 5));
    for (int i = 0; i < 180; ++i) EXPECT_EQ(w.MText01[i]->lineEdit()->hasFrame(), i < 40 || i >= 60) << i;
    EXPECT_TRUE(w.Fnc_SetTextBoxAppearance(true, 13));
    EXPECT_FALSE(w.MText01[40]->lineEdit()->hasFrame());
    // Moving without a read says so.
    Script script;
    script.answer(vbOK);
    w.MENU_MOVE_FILE->setEnabled(true);
    w.MENU_MOVE_FILE->trigger();
    EXPECT_EQ(texts(script), QStringList{u"移動するファイルがありません。"_qs});
}

// The data folder beside the program while another Ostrane imports into it:
// every start opens the window, taking the management file in the gaps the
// import leaves between its slips, and says nothing.
TEST_F(WindowTest, AStartDuringAnImportOpensTheWindow) {
    QByteArray bytes;
    for (int n = 1; n <= 5000; ++n)
        bytes += hdRecord(QStringLiteral("S%1").arg(n), "SC01") + mdRecord(u"甲"_qs, "4900000000001", "1");
    const QString p = inboxFile("many.dat", bytes);
    zd::closeAllFiles();
    // The program's own "Data" is the data folder.
    const QString own = program + "/Data";
    ASSERT_TRUE(QDir().mkpath(own));
    for (const QString& f : QDir(data).entryList(QDir::Files)) ASSERT_TRUE(QFile::rename(data + "/" + f, own + "/" + f));
    writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + own + "\r\n").toUtf8());

    QProcess importer;
    QByteArray out;
    ASSERT_TRUE(startWorkerUntil(importer, QStringLiteral(IMPORT_WORKER), {program, p, "0"}, "slip 2", out))
        << out.constData();
    int startsDuringImport = 0;
    for (int i = 0; i < 10 && importer.state() == QProcess::Running; ++i) {
        SCOPED_TRACE(i);
        Script script;
        ASSERT_TRUE(open());
        EXPECT_TRUE(script.shown.isEmpty()) << texts(script).join("\n").toStdString();
        window.reset();
        zd::closeAllFiles();
        importer.waitForReadyRead(0);
        out += importer.readAllStandardOutput();
        if (!out.contains("done")) ++startsDuringImport;
    }
    EXPECT_GE(startsDuringImport, 5) << "the import ended before the starts could meet it";
    // The import went on undisturbed; the rest of it is not waited for.
    if (importer.state() == QProcess::NotRunning) {
        out += importer.readAllStandardOutput();
        EXPECT_EQ(importer.exitCode(), 0) << out.constData();
        EXPECT_TRUE(out.contains("done"));
    } else {
        importer.kill();
        importer.waitForFinished(10000);
    }
}

}  // namespace
