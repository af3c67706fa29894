// The command line, parsed with its values as given, and the batch run that
// reads a settings file's data and prints every slip on the recording
// printer: its exit statuses, the usage text of a wrong command line, a data
// file that cannot be opened, a folder of data files, a file whose slip
// does not fit its form, the files of a run without a printer.
#include "read_fixture.h"

#include "datastore/Kanri2Defaults.h"
#include "helpers/Mdl_FileHelpers.h"
#include "ostrane/core/CommandLine.h"
#include "ostrane/core/LayOutFile.h"
#include "ostrane/core/SettingsFile.h"
#include "platform/print/forms.h"
#include "platform/print/recording.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "platform/ui/testing/Script.h"

#include <QDir>
#include <QRegularExpression>

namespace {

using namespace rdtest;
using ostrane::CommandLine;
using ostrane::Fnc_GetCommand;

TEST(CommandLineParse, ValuesAreKeptAsGiven) {
    struct Case {
        QString text;
        QString f, d, p;
        bool wrong;
    };
    const Case cases[] = {
        {"", "", "", "", false},
        {"/?", "", "", "", true},
        {"/F:a.PZN", "a.PZN", "", "0", true},
        {"/D:/data/x.csv", "", "/data/x.csv", "0", true},
        {"/F:\"/My Settings/a.PZN\" /D:\"/Data Dir/Slips.csv\" /P:3", "/My Settings/a.PZN", "/Data Dir/Slips.csv", "3",
         false},
        {"\"/f:Mixed.pzn /d:Data.CSV\"", "Mixed.pzn", "Data.CSV", "0", false},
        {"/D:/x/y.csv /p:11 /F:/s.PZN", "/s.PZN", "/x/y.csv", "11", false},
        {"/F:\"/a b/c.PZN\" /D:\"/d e/\"", "/a b/c.PZN", "/d e/", "0", false},
        // An option's letters inside another's value belong to the value.
        {"/F:/p/x/D:y.PZN /D:/data", "/p/x/D:y.PZN", "/data", "0", false},
        {"/F: /D:/data", "", "/data", "0", false},
    };
    for (const Case& c : cases) {
        const CommandLine l = Fnc_GetCommand(c.text);
        const std::string what = c.text.toStdString();
        EXPECT_EQ(l.CmdSettingsFile, c.f) << what;
        EXPECT_EQ(l.CmdDataPath, c.d) << what;
        if (!c.wrong) {
            EXPECT_EQ(l.CmdPattern, c.p) << what;
        }
        EXPECT_EQ(l.Wrong, c.wrong) << what;
    }
    EXPECT_FALSE(Fnc_GetCommand(u"/F: /D:/data"_qs).batch());  // an empty value: no batch

    // The program's arguments as the system splits them.
    const CommandLine l = Fnc_GetCommand(QStringList{"/F:/a b/c.PZN", "/d:/Data Dir/x.csv", "/P:2"});
    EXPECT_EQ(l.CmdSettingsFile, "/a b/c.PZN");
    EXPECT_EQ(l.CmdDataPath, "/Data Dir/x.csv");
    EXPECT_EQ(l.CmdPattern, "2");
    EXPECT_TRUE(l.batch());
    // Each argument one option: a value keeps its quotes, spaces and "/?".
    const CommandLine q = Fnc_GetCommand(QStringList{u"/F:/s/a \"b\".PZN"_qs, u"/D:/in/x 'y\" z/?.dat"_qs});
    EXPECT_EQ(q.CmdSettingsFile, u"/s/a \"b\".PZN"_qs);
    EXPECT_EQ(q.CmdDataPath, u"/in/x 'y\" z/?.dat"_qs);
    EXPECT_EQ(q.CmdPattern, "0");
    EXPECT_TRUE(q.batch());
    EXPECT_TRUE(Fnc_GetCommand(QStringList{"/F:/s.PZN", "/?"}).Wrong);

    EXPECT_EQ(ostrane::commandPattern("10"), 10);
    EXPECT_EQ(ostrane::commandPattern("11"), 0);
    EXPECT_EQ(ostrane::commandPattern("A"), 0);
    EXPECT_EQ(ostrane::commandUsageText("Ostrane"),
              u"コマンドラインで実行する場合は、下記パラメータを指定してください。\r\n\r\n"
              u"Ostrane.exe /F:\"設定ファイル名(*.PZN)\" /D:\"データファイル\" [/P:プリンターパターン番号]"_qs);
}

class BatchTest : public ReadTest {
public:
    void SetUp() override {
        ReadTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
        plat::print::setSettingsFile(dir.path() + "/printers.ini");
        for (int t = 0; t < 5; ++t) {
            zd::PrinterRecord r;
            r.DeviceName = "Recorder";
            ASSERT_TRUE(zd::Fnc_WritePrinterInfo(zd::printBlockRecord(t, 0), r, true));
        }
        zd::PrintState = zd::PrintSettingState();
        // A settings file of comma-separated slips, one line each, printed
        // on the turnaround form 2 (kind 1); its layouts in its own folder.
        ostrane::LayOutState s;
        s.setStandard();
        s.ReadSetting.PrintDenpyou = 1;
        for (ostrane::LayOutItem& item : s.DataLayOut[0].Item) item.Use = 0;
        for (int slot : {23, 18, 31, 41}) s.DataLayOut[0].Item[size_t(slot)].Use = -1;
        settingsFile = dir.path() + "/Settings Dir/Slips.PZN";
        QDir().mkpath(dir.path() + "/Settings Dir");
        ASSERT_TRUE(ostrane::Fnc_WriteLayoutInfo(s, settingsFile));
        QString folder;
        ASSERT_TRUE(zd::Fnc_GetLayOutFolder(settingsFile, folder));
        ASSERT_TRUE(ostrane::Fnc_SaveDataLayOut(s, folder));
        io.usage = [this](const QString& t) { usage << t; };
        io.error = [this](const QString& t) { errors << t; };
    }
    void TearDown() override {
        plat::print::setSettingsFile(QString());
        zd::PrintState = zd::PrintSettingState();
        ReadTest::TearDown();
    }
    // Settings of comma-separated slips of the items of the slots given,
    // the cost amounts and totals worked out, in a folder of their own.
    QString settingsOf(const QString& name, const QList<int>& items, int32_t skipLines) {
        ostrane::LayOutState s;
        s.setStandard();
        s.ReadSetting.PrintDenpyou = 1;
        s.ReadSetting.SkipLine = skipLines;
        for (ostrane::LayOutItem& item : s.DataLayOut[0].Item) item.Use = 0;
        for (int slot : items) s.DataLayOut[0].Item[size_t(slot)].Use = -1;
        for (int slot : {46, 51, 53}) s.DataLayOut[0].Item[size_t(slot)].AutoCalc = -1;
        const QString folder = dir.path() + "/" + name;
        QDir().mkpath(folder);
        const QString file = folder + "/" + name + ".PZN";
        QString layouts;
        if (!ostrane::Fnc_WriteLayoutInfo(s, file) || !zd::Fnc_GetLayOutFolder(file, layouts) ||
            !ostrane::Fnc_SaveDataLayOut(s, layouts))
            return {};
        return file;
    }
    static plat::print::RecordedPrinter recorder() {
        plat::print::RecordedPrinter p;
        p.name = "Recorder";
        p.paper = {15, 11};
        p.papers = {{9, "A4"}};
        p.bins = {{7, "自動選択"}};
        return p;
    }
    // The partner slip numbers printed, in order.
    static QStringList printed(const plat::print::RecordingPrinters& rec) {
        static const QRegularExpression slipNo(QStringLiteral("^# \\d+ 伝票番号 @\\S+ \"(.*)\"$"));
        QStringList out;
        for (const QString& line : rec.log)
            if (const QRegularExpressionMatch m = slipNo.match(line); m.hasMatch()) out << m.captured(1);
        return out;
    }

    QString settingsFile;
    ostrane::BatchIo io;
    QStringList usage, errors;
};

TEST_F(BatchTest, ReadsPrintsAndEnds) {
    const QString folder = inbox + "/Mixed Case Dir";
    QDir().mkpath(folder);
    const QString data = folder + "/Slips A.csv";
    writeFile(data, sjis("A,1,x,1\r\nA,1,y,2\r\nB,2,z,3\r\n"));
    plat::print::RecordingPrinters rec({recorder()});
    ostrane::LayOutState s;
    s.setStandard();
    EXPECT_EQ(ostrane::runBatch({"/F:" + settingsFile, "/D:" + data, "/P:11"}, s, io), ostrane::kBatchDone);
    EXPECT_EQ(printed(rec), (QStringList{"1", "2"}));
    EXPECT_EQ(rec.log.filter(QRegularExpression("^end$")).size(), 1);  // one job for the file
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_TRUE(stored().isEmpty());  // nothing registered

    // A folder: every file in it, one job each.
    writeFile(folder + "/more.csv", sjis("C,3,w,1\r\n"));
    rec.log.clear();
    EXPECT_EQ(ostrane::runBatch({"/F:" + settingsFile, "/D:" + folder}, s, io), ostrane::kBatchDone);
    EXPECT_EQ(printed(rec).size(), 3);
    EXPECT_EQ(rec.log.filter(QRegularExpression("^end$")).size(), 2);
}

TEST_F(BatchTest, AWrongCommandLineShowsTheUsageText) {
    ostrane::LayOutState s;
    EXPECT_EQ(ostrane::runBatch({"/F:" + settingsFile}, s, io), ostrane::kBatchUsage);
    EXPECT_EQ(ostrane::runBatch({"/?"}, s, io), ostrane::kBatchUsage);
    EXPECT_EQ(usage.size(), 2);
    EXPECT_EQ(usage[0], ostrane::commandUsageText("Ostrane"));
    EXPECT_EQ(ostrane::runBatch({}, s, io), ostrane::kBatchNone);
}

TEST_F(BatchTest, AFileThatCannotBeOpenedIsSkippedAndNamed) {
    plat::print::RecordingPrinters rec({recorder()});
    ostrane::LayOutState s;
    const QString gone = inbox + "/Gone.csv";
    EXPECT_EQ(ostrane::runBatch({"/F:" + settingsFile, "/D:" + gone}, s, io), ostrane::kBatchProblems);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(gone));
    EXPECT_TRUE(printed(rec).isEmpty());

    // A missing settings file is named too; the run goes on with the defaults.
    errors.clear();
    EXPECT_EQ(ostrane::runBatch({"/F:" + dir.path() + "/none.PZN", "/D:" + gone}, s, io), ostrane::kBatchProblems);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains("none.PZN"));
}

// With no screen to put them right on, slips with values read as no value
// or lines beyond the ninth are named once each and not printed; the others are.
TEST_F(BatchTest, SlipsThatCannotBeReadAsTheyStandAreNamedAndNotPrinted) {
    // Slips break at the first column.
    QByteArray b = sjis(u"A,1,x,1\r\nB,2,y,１２\r\n"_qs);
    for (int n = 1; n <= 12; ++n) b += sjis(QStringLiteral("C,3,n%1,1\r\n").arg(n));
    b += sjis(u"D,4,z,\"1,5\"\r\n"_qs);
    const QString data = inboxFile("values.csv", b);
    plat::print::RecordingPrinters rec({recorder()});
    ostrane::LayOutState s;
    s.setStandard();
    EXPECT_EQ(ostrane::runBatch({"/F:" + settingsFile, "/D:" + data}, s, io), ostrane::kBatchProblems);
    EXPECT_EQ(printed(rec), (QStringList{"1", "4"}));
    ASSERT_EQ(errors.size(), 3) << errors.join("\n").toStdString();
    EXPECT_EQ(errors[0], QStringLiteral("読込ファイル「%1」の2行目からの伝票（伝票番号 2）は、そのまま読み込めない値があるため印刷しませんでした。")
                             .arg(data));
    EXPECT_EQ(errors[1], QStringLiteral("読込ファイル「%1」の3行目からの伝票（伝票番号 3）は、明細が12行あり、伝票に入る9行を超えています。"
                                        "この伝票は印刷しませんでした。")
                             .arg(data));
    EXPECT_EQ(errors[2], QStringLiteral("読込ファイル「%1」に、そのまま画面の欄に読み込めない値が1件あります。"
                                        "読込データを確認し、画面で直してから取り込んで下さい。\r\n"
                                        "  2行目 明細1行目の数量「１２」: 数値ではないため、0にしました。")
                             .arg(data));
}

TEST_F(BatchTest, ASlipItsFormCannotShowIsNamed) {
    // Kind 2 (タイプ用) takes six lines; this slip has seven.
    ostrane::LayOutState s;
    s.setStandard();
    QString folder;
    ASSERT_TRUE(zd::Fnc_GetLayOutFolder(settingsFile, folder));
    ASSERT_TRUE(ostrane::Fnc_ReadLayoutInfo(s, settingsFile));
    ASSERT_TRUE(ostrane::Fnc_ReadDataLayOut(s, folder));
    s.ReadSetting.PrintDenpyou = 2;
    // Both places hold the settings, as the main window saves them.
    ASSERT_TRUE(ostrane::Fnc_WriteLayoutInfo(s, settingsFile));
    ASSERT_TRUE(ostrane::Fnc_SaveDataLayOut(s, folder));
    QByteArray b;
    for (int i = 0; i < 7; ++i) b += sjis(QStringLiteral("A,9,n%1,1\r\n").arg(i));
    const QString data = inboxFile("seven.csv", b);
    plat::print::RecordingPrinters rec({recorder()});
    plat::uitest::Script script;
    EXPECT_EQ(ostrane::runBatch({"/F:" + settingsFile, "/D:" + data}, s, io), ostrane::kBatchProblems);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(u"伝票番号 9"_qs)) << errors[0].toStdString();
    EXPECT_TRUE(printed(rec).isEmpty());
}

// A file read as UTF-8 is said on standard error as the window's closing
// box says it, and the run still ends as done.
TEST_F(BatchTest, AFileReadAsUtf8IsSaid) {
    const QString data = inboxFile("utf8.csv", QByteArray("\xEF\xBB\xBF") + u"A,1,品名,1\r\nB,2,ｶﾅ,2\r\n"_qs.toUtf8());
    QStringList notes;
    io.note = [&notes](const QString& t) { notes << t; };
    plat::print::RecordingPrinters rec({recorder()});
    ostrane::LayOutState s;
    s.setStandard();
    EXPECT_EQ(ostrane::runBatch({"/F:" + settingsFile, "/D:" + data}, s, io), ostrane::kBatchDone);
    EXPECT_EQ(printed(rec), (QStringList{"1", "2"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(notes, QStringList{QStringLiteral("読込ファイル「%1」は、先頭にUTF-8の印（BOM）があるため、UTF-8として読み込みました。")
                                     .arg(data)});
}

// A file from which nothing is read is named on standard error with why,
// and the run ends with the status of a problem; the mark of a file that is
// nothing else is no news of its own.
TEST_F(BatchTest, AFileFromWhichNothingIsReadIsAProblem) {
    // The same settings with a title line to pass over.
    const QString titledFile = settingsOf("Titled", {23, 18, 31, 41}, 1);
    ASSERT_FALSE(titledFile.isEmpty());
    const struct {
        const char* what;
        QString settings;
        QByteArray file;
        QString why;
    } cases[] = {
        {"an empty file", settingsFile, {}, u"空のファイルです"_qs},
        {"the mark alone", settingsFile, "\xEF\xBB\xBF", u"UTF-8の印（BOM）だけのファイルです"_qs},
        {"the title line alone", titledFile, sjis(u"社名,伝票番号,品名,数量\r\n"_qs),
         u"読み飛ばす先頭の1行のほかに行がありません"_qs},
        {"blank lines alone", settingsFile, "  \r\n\r\n", u"空白の行しかありません"_qs},
    };
    QStringList notes;
    io.note = [&notes](const QString& t) { notes << t; };
    plat::print::RecordingPrinters rec({recorder()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        notes.clear();
        const QString data = inboxFile("nothing.csv", c.file);
        ostrane::LayOutState s;
        s.setStandard();
        EXPECT_EQ(ostrane::runBatch({"/F:" + c.settings, "/D:" + data}, s, io), ostrane::kBatchProblems);
        EXPECT_EQ(errors, QStringList{QStringLiteral("読込ファイル「%1」からは、読み込むデータがありませんでした（%2）。"
                                                     "ファイルを確認して下さい。")
                                          .arg(data, c.why)});
        EXPECT_TRUE(notes.isEmpty()) << notes.join("\n").toStdString();
        EXPECT_TRUE(printed(rec).isEmpty());
    }
    // One slip after the title line reads and prints as ever.
    errors.clear();
    ostrane::LayOutState s;
    s.setStandard();
    const QString data = inboxFile("one.csv", sjis(u"社名,伝票番号,品名,数量\r\n甲,5,a,1\r\n"_qs));
    EXPECT_EQ(ostrane::runBatch({"/F:" + titledFile, "/D:" + data}, s, io), ostrane::kBatchDone);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(printed(rec), QStringList{"5"});
}

// A character code page 932 lacks is told, and its slip printed as it
// reads all the same (it is no value the screen would have put right).
TEST_F(BatchTest, ACharacterTheCodePageLacksIsToldAndPrinted) {
    const QString data = inboxFile("lacks.csv", QByteArray("\xEF\xBB\xBF") + u"鷗,1,品名,1\r\n"_qs.toUtf8());
    plat::print::RecordingPrinters rec({recorder()});
    ostrane::LayOutState s;
    s.setStandard();
    EXPECT_EQ(ostrane::runBatch({"/F:" + settingsFile, "/D:" + data}, s, io), ostrane::kBatchProblems);
    EXPECT_EQ(printed(rec), QStringList{"1"});
    ASSERT_EQ(errors.size(), 2) << errors.join("\n").toStdString();
    EXPECT_TRUE(errors[1].contains(u"  1行目 社名「鷗」: シフトJISにない文字"_qs)) << errors[1].toStdString();
}

// An amount worked out past its field is told and its slip not printed.
TEST_F(BatchTest, AnAmountWorkedOutPastItsFieldIsNotPrinted) {
    const QString settings = settingsOf("Priced", {18, 23, 31, 41, 44}, 0);
    ASSERT_FALSE(settings.isEmpty());
    const QString data = inboxFile("wide.csv", sjis(u"甲,1,a,9999,123456\r\n乙,2,b,2,10\r\n"_qs));
    plat::print::RecordingPrinters rec({recorder()});
    ostrane::LayOutState s;
    s.setStandard();
    EXPECT_EQ(ostrane::runBatch({"/F:" + settings, "/D:" + data}, s, io), ostrane::kBatchProblems);
    EXPECT_EQ(printed(rec), QStringList{"2"});
    const QString all = errors.join("\n");
    EXPECT_TRUE(all.contains(u"  1行目 明細1行目の原価金額「1,234,436,544」: 欄に入る範囲（-99,999,999から999,999,999まで）を超えています。"_qs))
        << all.toStdString();
    EXPECT_TRUE(all.contains(u"の1行目からの伝票（伝票番号 1）は、そのまま読み込めない値があるため印刷しませんでした。"_qs))
        << all.toStdString();
}

// Without a printer each data file's job is a PDF file: the run's log says
// where they went, and the run has done its work.
TEST_F(BatchTest, APrintToThePdfPrinterSaysWhereItWent) {
    const QString pdfFolder = dir.path() + "/pdf";
    writeFile(plat::print::settingsFile(), ("[PDF]\nFolder=" + pdfFolder + "\n").toUtf8());
    for (int t = 0; t < 5; ++t) {
        zd::PrinterRecord r;
        r.DeviceName = plat::print::kPdfPrinterName;
        ASSERT_TRUE(zd::Fnc_WritePrinterInfo(zd::printBlockRecord(t, 0), r, true));
    }
    const QString folder = inbox + "/two";
    QDir().mkpath(folder);
    writeFile(folder + "/a.csv", sjis("A,1,x,1\r\n"));
    writeFile(folder + "/b.csv", sjis("B,2,y,1\r\n"));
    QStringList notes;
    io.note = [&notes](const QString& t) { notes << t; };
    plat::print::setPrinterSystem(nullptr);
    ostrane::LayOutState s;
    s.setStandard();
    const struct {
        QString data;
        int files;
    } runs[] = {{folder + "/a.csv", 1}, {folder, 2}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.data.toStdString());
        notes.clear();
        const QStringList before = QDir(pdfFolder).entryList({"*.pdf"}, QDir::Files);
        EXPECT_EQ(ostrane::runBatch({"/F:" + settingsFile, "/D:" + run.data}, s, io), ostrane::kBatchDone);
        EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
        QStringList made = QDir(pdfFolder).entryList({"*.pdf"}, QDir::Files);
        for (const QString& f : before) made.removeOne(f);
        ASSERT_EQ(made.size(), run.files);
        const QString where = run.files == 1
                                  ? u"PDFファイルに印刷しました。\r\n"_qs + QDir::toNativeSeparators(QDir(pdfFolder).filePath(made[0]))
                                  : QStringLiteral("PDFファイル %1 件に印刷しました。保存先のフォルダ：\r\n").arg(run.files) +
                                        QDir::toNativeSeparators(pdfFolder);
        EXPECT_EQ(notes, QStringList{where});
    }
    plat::print::setPrinterSystem(nullptr);
}

}  // namespace
