// The window over stored slips that a print run cannot simply take as they
// are. Dastrel's start finishes what a run killed before its marks left:
// the run's note (PRINTRUN.NOTE of the data folder) made here as its lines
// give it, acted on only when no run holds the claim (record 44).
// Slip files damaged under the run are named, file and cause, in one box; a
// first print without a printer says where to choose one.
#include "dastrel/core/PrintRunNote.h"
#include "datastore/DataDamage.h"
#include "datastore/SCheck.h"
#include "fixture_slip.h"
#include "platform/files.h"
#include "platform/print/device.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PowerCut.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>

namespace {

using namespace dwtest;

const QByteArray kRun = "ZDPRINTRUN 2\nRUN 0123456789abcdef\n";

class StoredSlips : public WindowTest {
protected:
    void TearDown() override {
        plat::print::setPdfOutputFile(QString());
        WindowTest::TearDown();
    }
    // Own slip numbers 1 to n, unprinted.
    QList<int32_t> storeSlips(int n) {
        openAll();
        [] { ASSERT_TRUE(zd::Fnc_SCheckFileInit()); }();
        zd::loadInputRegistSettings();
        QList<int32_t> out;
        for (int i = 1; i <= n; ++i) {
            const prtest::Slip s = prtest::fixtureSlip(0);
            zd::Fnc_ClearDenpyouBuff();
            zd::DHeadBuff[1] = s.head;
            for (int l = 0; l < 9; ++l) zd::DMeisaiBuff[size_t(l)][1] = s.lines[size_t(l)];
            zd::DenpyouRecNo = 0;
            zd::SlipWriteReport report;
            EXPECT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0, report)) << report.reason.toStdString();
            out << report.headerRecNo;
        }
        zd::DenpyouRecNo = 0;
        zd::closeAllFiles();
        return out;
    }
    // The claim's note of a run killed on PC-2, and the run's note file.
    void leaveNote(const QByteArray& lines) {
        leaveClaim({});
        kitest::writeFile(notePath(), lines);
    }
    // The claim's note of that run, with a name at bytes 160-224 as an
    // earlier build wrote (or damage leaves) there.
    void leaveClaim(const QByteArray& name) {
        QByteArray kanri = kitest::readFile(data + u"/KANRI.KMB"_qs);
        QByteArray note(256, '\0');
        note.replace(0, 4, "ZDPC");
        note.replace(8, 19, "2027/01/01 09:30:00");
        note.replace(32, 64, QByteArray("PC-2").leftJustified(64, ' '));
        note.replace(96, 64, QByteArray("dastrel").leftJustified(64, ' '));
        kanri = kanri.leftJustified(45 * 256, '\0');
        note.replace(160, 64, name.leftJustified(64, ' '));
        kanri.replace(44 * 256, 256, note);
        kitest::writeFile(data + u"/KANRI.KMB"_qs, kanri);
    }
    QString notePath() const { return data + u"/PRINTRUN.NOTE"_qs; }
    void closeWindow() {
        Script exit;
        exit.answer(vbYes);
        screen->Unload();
        screen.reset();
    }
    // The printed flag of each header (byte 602).
    QList<bool> marks(const QList<int32_t>& slips) const {
        const QByteArray head = kitest::readFile(data + u"/DHEAD.KMB"_qs);
        QList<bool> out;
        for (int32_t s : slips) out << (head.at(qsizetype(s - 1) * 1024 + 602) != 0);
        return out;
    }
};

// What the start says and does for each kind of note: a whole PDF file's
// slips are marked and named; for a printer the clerk is asked with No
// first, and Yes marks them; the note is gone afterwards either way.
TEST_F(StoredSlips, TheStartFinishesAKilledRunsNote) {
    const QList<int32_t> slips = storeSlips(3);
    const QString pdf = dir.path() + u"/伝票_1-3_20270101-093000.pdf"_qs;
    kitest::writeFile(pdf, "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n");
    // The run's folder for PDF files.
    plat::print::setPdfOutputFile(dir.path() + u"/out.pdf"_qs);
    const plat::print::JobFile whole = plat::print::jobFileNow(pdf);
    const QByteArray slipLines = "SLIP 1 1\nSLIP 2 2\nSLIP 3 3\n";
    const QString question = u"前回の印刷は、伝票をプリンタ LBP-9 に送ったあと、印刷済みにする前に終わっていました。\r\n"
                             "送った伝票 3 件（自社伝票№）：1、2、3\r\n\r\nこれらの伝票は印刷されましたか？\r\n"
                             "［はい］印刷済みにします。\r\n"
                             "［いいえ］未印刷のまま残し、次に新規発行で印刷すると再び印刷されます。"_qs;
    const struct {
        const char* what;
        QByteArray note;
        int16_t answer;
        QString text;
        int16_t icon, buttons, defaultButton;
        bool marked;
    } cases[] = {
        {"its PDF file whole",
         kRun + "PART " + pdf.toUtf8() + ".0123456789abcdef.part\nPDF " + QByteArray::number(whole.length) + ' ' +
             whole.sha256 + ' ' + pdf.toUtf8() + "\n" + slipLines + "END\n",
         vbOK,
         u"前回の印刷は、伝票をPDFファイルに印刷したあと、印刷済みにする前に終わっていました。\r\n"_qs + pdf +
             u"\r\nこのファイルにある伝票 3 件を印刷済みにしました。\r\n印刷済みにした伝票（自社伝票№）：1、2、3"_qs,
         vbInformation, vbOKOnly, 1, true},
        {"a printer that printed them", kRun + "PRINTER LBP-9\n" + slipLines + "END\n", vbYes, question,
         vbQuestion, vbYesNo, 2, true},
        {"a printer that did not", kRun + "PRINTER LBP-9\n" + slipLines + "END\n", vbNo, question, vbQuestion,
         vbYesNo, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        leaveNote(c.note);
        Script script;
        script.answer(c.answer);
        open();
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, c.text);
        EXPECT_EQ(script.shown[0].icon, c.icon);
        EXPECT_EQ(script.shown[0].buttons, c.buttons);
        EXPECT_EQ(script.shown[0].defaultButton, c.defaultButton);
        EXPECT_FALSE(QFile::exists(notePath()));
        closeWindow();
        EXPECT_EQ(marks(slips), QList<bool>(3, c.marked));
        // Each case from unprinted slips again.
        if (c.marked) {
            QByteArray head = kitest::readFile(data + u"/DHEAD.KMB"_qs);
            for (int32_t s : slips) head[qsizetype(s - 1) * 1024 + 602] = 0;
            kitest::writeFile(data + u"/DHEAD.KMB"_qs, head);
        }
    }
}

// Record 45 naming a data file, a path out of the folder, a link or a
// folder, with no note left: the start says nothing and every file keeps
// its bytes. A folder at the note's own name is named and left, its files
// in it.
TEST_F(StoredSlips, TheStartRemovesNothingARecordOrANoteNames) {
    const QList<int32_t> slips = storeSlips(2);
    kitest::writeFile(dir.path() + u"/outside.part"_qs, "x");
    ASSERT_TRUE(QFile::link(data + u"/DHEAD.KMB"_qs, data + u"/HEADS.LNK"_qs));
    ASSERT_TRUE(QDir().mkpath(data + u"/SUB"_qs));
    for (const QByteArray& name : QList<QByteArray>{"DHEAD.KMB", "KANRI.KMB", "DHEADS.JNL", "DHEADS1.KMB", "../outside.part",
                                  (dir.path() + u"/outside.part"_qs).toUtf8(), "HEADS.LNK", "SUB"}) {
        SCOPED_TRACE(name.toStdString());
        leaveClaim(name);
        QMap<QString, QByteArray> before = plat::testing::folderFiles(data);
        Script script;
        open();
        EXPECT_TRUE(script.shown.isEmpty());
        closeWindow();
        QMap<QString, QByteArray> after = plat::testing::folderFiles(data);
        EXPECT_EQ(after.keys(), before.keys());
        EXPECT_TRUE(after.value(u"DHEAD.KMB"_qs) == before.value(u"DHEAD.KMB"_qs));
        EXPECT_TRUE(QFileInfo(data + u"/HEADS.LNK"_qs).isSymLink());
        EXPECT_TRUE(QFileInfo(data + u"/SUB"_qs).isDir());
        EXPECT_TRUE(QFile::exists(dir.path() + u"/outside.part"_qs));
    }
    EXPECT_EQ(marks(slips), QList<bool>(2, false));

    leaveClaim({});
    ASSERT_TRUE(QDir().mkpath(notePath()));
    kitest::writeFile(notePath() + u"/A.TXT"_qs, "a");
    Script script;
    script.answer(vbOK);
    open();
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, u"印刷の記録の名前「"_qs + notePath() + u"」にあるのは、フォルダです。\r\n"
                                    "これには手を付けていませんが、このままでは印刷の記録を残せないため、伝票を印刷できません。\r\n"
                                    "データフォルダからこれを取り除いてから、印刷してください。"_qs);
    EXPECT_EQ(script.shown[0].icon, vbExclamation);
    closeWindow();
    EXPECT_EQ(kitest::readFile(notePath() + u"/A.TXT"_qs), "a");
}

// While another run holds the claim its note is its own: the start says
// nothing and leaves the note and the slips as they are.
TEST_F(StoredSlips, TheStartLeavesTheNoteOfARunUnderWay) {
    const QList<int32_t> slips = storeSlips(2);
    leaveNote(kRun + "PRINTER LBP-9\nSLIP 1 1\nSLIP 2 2\nEND\n");
    const QString kanri = data + u"/KANRI.KMB"_qs;
    plat::testing::ChildProcess other([kanri](plat::testing::Channel& ch) {
        const int16_t f = plat::files::freeFile(true);
        if (plat::files::open(kanri, f, plat::files::Mode::Random, 3, 4, 256) != 0 || plat::files::lock(f, 44) != 0)
            return 1;
        ch.send('L');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(other.channel().recv(), 'L');
    Script script;
    open();
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_TRUE(QFile::exists(notePath()));
    other.channel().send('E');
    EXPECT_EQ(other.wait(), 0);
    closeWindow();
    EXPECT_EQ(marks(slips), QList<bool>(2, false));
}

// A key table emptied and a slip header cut short, met by a run the clerk
// starts: one box names the file and the cause, and no other follows.
// The first print on a computer whose print settings name no printer (as
// the start creates them) says so before anything else, with where the
// printer is chosen: no paper prompt, no word of the engine after it.
TEST_F(StoredSlips, AFirstPrintWithoutAPrinterSaysWhereToChooseOne) {
    const QList<int32_t> slips = storeSlips(1);
    open();
    dastrel::SFrm_Main& w = *screen;
    w.Cmb_SearchItem->setListIndex(0);
    typeInto(0, u"1"_qs);
    typeInto(1, u"1"_qs);
    Script script;
    script.answer(vbOK);
    w.Cmd_Print->click();
    QTest::qWait(20);
    EXPECT_EQ(script.texts(), QStringList{u"「ターンアラウンド用 1型」の印刷に使用するプリンタが選択されていません。\r\n"
                                          "「ツール」メニューの「印刷設定」→「ターンアラウンド用 1型 印刷設定」で"
                                          "プリンタを選択して登録してから、もう一度印刷してください。"_qs});
    EXPECT_EQ(script.shown.value(0).icon, vbExclamation);
    EXPECT_EQ(marks(slips), QList<bool>{false});
    EXPECT_EQ(w.Cmd_Cancel->text(), u"閉じる[ESC]"_qs);
    closeWindow();
}

TEST_F(StoredSlips, DamageUnderARunIsNamedInOneBox) {
    storeSlips(3);
    const struct {
        const char* what;
        QString file;
        qsizetype keep;
        QString first;  // the message's first lines
    } cases[] = {
        {"key table emptied", data + u"/DHEADS1.KMB"_qs, 0,
         u"伝票の検索に失敗しました。\r\nデータフォルダのファイル「DHEADS1.KMB」が壊れています。\r\n"_qs},
        {"last header cut", data + u"/DHEAD.KMB"_qs, 2 * 1024 + 468,
         u"伝票の種別ごとのカウントに失敗しました。\r\nデータフォルダのファイル「DHEAD.KMB」が壊れています。\r\n"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray whole = kitest::readFile(c.file);
        kitest::writeFile(c.file, whole.left(c.keep));
        zd::clearDamageReports();
        open();
        dastrel::SFrm_Main& w = *screen;
        w.Cmb_SearchItem->setListIndex(0);
        typeInto(0, u"1"_qs);
        typeInto(1, u"99999999"_qs);
        Script script;
        script.answer(vbOK);
        w.Cmd_Print->click();
        QTest::qWait(20);
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_TRUE(script.shown[0].text.startsWith(c.first)) << script.shown[0].text.toStdString();
        EXPECT_EQ(script.shown[0].icon, vbCritical);
        closeWindow();
        kitest::writeFile(c.file, whole);
    }
}

}  // namespace
