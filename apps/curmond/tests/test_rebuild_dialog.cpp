// The search-key rebuild dialog on a fixture data folder, opened from the
// main window's menu: every ticked family rebuilt so that every search finds
// every record, the cancel between two records, a key file held open by
// another program, and the two slip repairs with their worked cases.
#include "keyindex/KeySession.h"
#include "curmond/ui/SFrm_Sub10.h"
#include "datastore/DataDamage.h"
#include "main_window_fixture.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "rebuild_fixture.h"
#include "screen_fixture.h"

#include <QTimer>
#include <set>

namespace {

using namespace curmondtest;
using namespace plat::ui;
using plat::testing::Channel;
using plat::testing::ChildProcess;

constexpr int kRecords = 25;
const QString kCancelAsk = "再構築を中止します。\r\n中止をした場合、再度再構築を行って下さい。\r\n中止しますよろしいですか?";

class RebuildDialogTest : public MainWindowTest<RebuildDataTest> {
protected:
    void SetUp() override {
        RebuildDataTest::SetUp();
        writeRebuildData(kRecords);
        openMain();
    }
    // Opens the dialog from the menu and hands it to drive.
    // answers: the message boxes the dialog shows, in turn.
    void withDialog(Script& script, const QList<int16_t>& answers,
                    const std::function<void(curmond::SFrm_Sub10&)>& drive) {
        script.drive<curmond::SFrm_Sub10>([&](curmond::SFrm_Sub10& d) {
            drive(d);
            if (d.isLoaded()) d.Command2[1]->click();
        });
        for (int16_t a : answers) script.answer(a);
        main->Menu_SearchReNew->trigger();
    }
    // How many records kind 0 of each family finds from the empty key on.
    std::array<int, 4> found() {
        zd::Fnc_OpenKanriFile();
        zd::Fnc_OpenGoodsFile();
        zd::Fnc_OpenTokuiFile();
        zd::Fnc_OpenDenpyoFile();
        zd::Fnc_OpenC_G_TankaFile();
        std::array<int, 4> n{};
        QList<QString> a, b, c, d, e, f, g;
        QList<int64_t> nums;
        QList<int32_t> recs;
        int32_t pos = 0;
        zd::Fnc_SearchGoods(0, 0, 2, "", a, b, c, recs, n[0], pos);
        zd::Fnc_SearchTokui(0, 0, 2, "", a, b, recs, n[1], pos, 0);
        zd::Fnc_SearchDHead(0, 0, 2, "", a, nums, b, c, d, e, f, g, recs, n[2], pos, 0);
        zd::Fnc_SearchC_G_Tanka(0, 0, 2, "", a, recs, n[3], pos, 0, 0, 0, 0, 0);
        zd::closeAllFiles();
        return n;
    }
    // Every slip key kind finds every slip by its own key text.
    void expectEverySlipFound() {
        zd::Fnc_OpenKanriFile();
        zd::Fnc_OpenDenpyoFile();
        for (int16_t k = 0; k < 5; ++k) {
            QList<QString> a, b, c, d, e, f, g;
            QList<int64_t> nums;
            QList<int32_t> recs;
            int32_t n = 0, pos = 0;
            ASSERT_TRUE(zd::Fnc_SearchDHead(k, 0, 2, "", a, nums, b, c, d, e, f, g, recs, n, pos, 0));
            EXPECT_EQ(std::set<int32_t>(recs.begin(), recs.end()).size(), size_t(kRecords)) << k;
        }
        for (int i = 1; i <= kRecords; ++i) {
            QList<QString> a, b, c, d, e, f, g;
            QList<int64_t> nums;
            QList<int32_t> recs;
            int32_t n = 0, pos = 0;
            zd::Fnc_SearchDHead(0, 1, 0, QString::number(i), a, nums, b, c, d, e, f, g, recs, n, pos, 1);
            EXPECT_EQ(n, 1) << i;
            EXPECT_EQ(recs.value(0), i) << i;
        }
        zd::closeAllFiles();
    }
};

TEST_F(RebuildDialogTest, EveryTickedFamilyIsRebuilt) {
    Script script;
    withDialog(script, {vbYes, vbOK}, [&](curmond::SFrm_Sub10& d) {
        EXPECT_EQ(d.Command2[0]->text(), "再構築[F7]");
        EXPECT_EQ(d.Command2[1]->text(), "戻る[ESC]");
        EXPECT_FALSE(d.Check2->isEnabled());
        for (int i = 0; i < 4; ++i) d.Check1[i]->setValue(vbChecked);
        EXPECT_TRUE(d.Check2->isEnabled());
        EXPECT_TRUE(d.Check3->isEnabled());
        d.Command2[0]->click();
        EXPECT_FALSE(d.Label1->isVisible());
        EXPECT_EQ(d.Label1->caption(), "得意先商品単価の検索キー再構築中(100%)");
        EXPECT_TRUE(d.Command2[0]->isEnabled());
    });
    EXPECT_EQ(texts(script).mid(1), QStringList({kConfirm, kDone}));
    EXPECT_EQ(found(), (std::array<int, 4>{kRecords, kRecords, kRecords, kRecords}));
    expectEverySlipFound();
}

// Nothing ticked: the warning, no file touched. Slips ticked, the repair
// box ticked, slips unticked: the box is disabled, keeps its mark, and no
// repair runs because no slip keys are rebuilt.
TEST_F(RebuildDialogTest, NothingTickedAndTheSlipOptions) {
    Script script;
    withDialog(script, {vbOK, vbYes, vbOK}, [&](curmond::SFrm_Sub10& d) {
        key(&d, Qt::Key_F7);
        d.Check1[2]->setValue(vbChecked);
        d.Check2->setValue(vbChecked);
        d.Check1[2]->setValue(vbUnchecked);
        EXPECT_FALSE(d.Check2->isEnabled());
        EXPECT_EQ(d.Check2->value(), vbChecked);
        d.Check1[0]->setValue(vbChecked);
        d.Command2[0]->click();
    });
    EXPECT_EQ(texts(script).mid(1), QStringList({"再構築する検索キーを選択してください。", kConfirm, kDone}));
    EXPECT_EQ(found()[0], kRecords);
    EXPECT_EQ(kanriNumber(34, 7), 77);
}

// The back button pressed while the fifth product is shown asks; Yes stops
// the products before that record and starts no further family.
TEST_F(RebuildDialogTest, CancelStopsBetweenRecords) {
    Script script;
    withDialog(script, {vbYes, vbYes, vbOK}, [&](curmond::SFrm_Sub10& d) {
        for (int i = 0; i < 4; ++i) d.Check1[i]->setValue(vbChecked);
        QObject::connect(d.ProgressBar1, &QProgressBar::valueChanged, &d, [&d](int v) {
            if (v == 5 && !zd::RebuildStopFlag) QTimer::singleShot(0, &d, [&d] { d.Command2[1]->click(); });
        });
        d.Command2[0]->click();
        EXPECT_TRUE(d.isLoaded());
    });
    EXPECT_EQ(texts(script).mid(1), QStringList({kConfirm, kCancelAsk, kStopped}));
    // The products stopped half-way keep the rebuild's mark: the next search
    // builds them again, whole.
    EXPECT_NE(readFile(data + "/KANRI.KMB").mid(2 * 256 + 240, 16), QByteArray(16, '\0'));
    zd::RebuildStopFlag = false;
    const std::array<int, 4> n = found();
    EXPECT_EQ(n[0], kRecords);
    for (int r : {30, 34, 42}) EXPECT_EQ(kanriNumber(r, 7), 77) << r;
}

// The cancel question answered No: the run goes on to its end.
TEST_F(RebuildDialogTest, CancelAnsweredNoGoesOn) {
    Script script;
    withDialog(script, {vbYes, vbNo, vbOK}, [&](curmond::SFrm_Sub10& d) {
        d.Check1[1]->setValue(vbChecked);
        QTimer::singleShot(0, &d, [&d] { key(&d, Qt::Key_Escape); });
        d.Command2[0]->click();
    });
    EXPECT_EQ(texts(script).mid(1), QStringList({kConfirm, kCancelAsk, kDone}));
    EXPECT_EQ(found()[1], kRecords);
}

// A customer key table held open by another program: the customers fail
// with the initialisation text and keep their counts; the rest is rebuilt.
TEST_F(RebuildDialogTest, AKeyFileHeldByAnotherProgram) {
    const QString held = data + "/TOKUIS1.KMB";
    writeFile(held, QByteArray(96 * 101, '\0'));
    ChildProcess other([&](Channel& ch) {
        const int16_t f = plat::files::freeFile(true);
        if (plat::files::open(held, f, plat::files::Mode::Random, 3, 4, 96) != 0) return 1;
        ch.send('O');
        ch.recv();
        return 0;
    });
    ASSERT_EQ(other.channel().recv(), 'O');
    Script script;
    withDialog(script, {vbYes, vbOK, vbOK}, [&](curmond::SFrm_Sub10& d) {
        for (int i = 0; i < 4; ++i) d.Check1[i]->setValue(vbChecked);
        d.Command2[0]->click();
    });
    other.channel().send('E');
    EXPECT_EQ(other.wait(), 0);
    EXPECT_EQ(texts(script).mid(1), QStringList({kConfirm, kInitFailed, kDone}));
    EXPECT_EQ(script.shown[2].icon, vbCritical);
    EXPECT_EQ(kanriNumber(30, 7), 77);
    const std::array<int, 4> n = found();
    EXPECT_EQ(n[0], kRecords);
    EXPECT_EQ(n[2], kRecords);
    EXPECT_EQ(n[3], kRecords);
}

// The customer file lost its end (the details still hold every customer
// counted): the customers are refused with the damage message naming it,
// and nothing more is said of them; the other families are rebuilt.
TEST_F(RebuildDialogTest, AShortCustomerFileIsNamedByItsDamageMessageAlone) {
    writeFile(data + "/TOKUI.KMB", readFile(data + "/TOKUI.KMB").left(10 * 256));
    Script script;
    withDialog(script, {vbYes, vbOK, vbOK}, [&](curmond::SFrm_Sub10& d) {
        for (int i = 0; i < 4; ++i) d.Check1[i]->setValue(vbChecked);
        d.Command2[0]->click();
    });
    EXPECT_EQ(texts(script).mid(1),
              QStringList({kConfirm, zd::damageMessage("TOKUI.KMB", zd::DamageCause::Cut), kDone}));
    EXPECT_EQ(script.shown.value(2).icon, vbExclamation);
    EXPECT_EQ(kanriNumber(30, 7), 77);
    const std::array<int, 4> n = found();
    EXPECT_EQ(n[0], kRecords);
    EXPECT_EQ(n[2], kRecords);
    EXPECT_EQ(n[3], kRecords);
}

// The slip header file lost 300 bytes: its last slip keeps 468 of its 768
// bytes, its detail-line numbers among what is gone. The file is named as
// cut before the repairs are asked and before any key file goes: no slip is
// written over, the slip keys keep their bytes and their counts; the other
// families are rebuilt.
TEST_F(RebuildDialogTest, ASlipFileCutInsideASlipIsNamedAndNotRebuiltOver) {
    buildSlipKeys();
    setKanriNumber(34, 7, 77);
    writeFile(data + "/DHEAD.KMB", readFile(data + "/DHEAD.KMB").chopped(300));
    const QByteArray heads = readFile(data + "/DHEAD.KMB"), key = readFile(zd::Paths.DHeadKey[0]),
                     mirror = readFile(zd::Paths.DHeadKeyMirror[4]);
    Script script;
    withDialog(script, {vbYes, vbOK, vbOK}, [&](curmond::SFrm_Sub10& d) {
        for (int i = 0; i < 4; ++i) d.Check1[i]->setValue(vbChecked);
        d.Check2->setValue(vbChecked);
        d.Check3->setValue(vbChecked);
        d.Command2[0]->click();
    });
    EXPECT_EQ(texts(script).mid(1),
              QStringList({kConfirm,
                           "データフォルダのファイル「DHEAD.KMB」が壊れています(ファイルの終わりが切れています)。\r\n"
                           "バックアップから元に戻して下さい。",
                           kDone}));
    EXPECT_EQ(script.shown.value(2).icon, vbExclamation);
    EXPECT_EQ(readFile(data + "/DHEAD.KMB"), heads);
    EXPECT_EQ(readFile(zd::Paths.DHeadKey[0]), key);
    EXPECT_EQ(readFile(zd::Paths.DHeadKeyMirror[4]), mirror);
    EXPECT_EQ(kanriNumber(34, 7), 77);
    const std::array<int, 4> n = found();
    EXPECT_EQ(n[0], kRecords);
    EXPECT_EQ(n[1], kRecords);
    EXPECT_EQ(n[3], kRecords);
}

// Both repairs from the dialog: slips 1, 2, 2, 3 and two slips sharing a
// detail record; afterwards every own slip number finds one slip.
TEST_F(RebuildDialogTest, RepairsBeforeTheSlipKeys) {
    qputenv("HOME", (dir.path() + "/home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
    QDir().mkpath(dir.path() + "/home/Desktop");
    QList<Slip> slips = {{1, "00000001"}, {2, "00000002"}, {2, "00000002"}, {3, "00000003"}};
    slips[0].lines = {1};
    slips[1].lines = {2, 3};
    slips[2].lines = {3};
    slips[3].lines = {4};
    writeSlips(slips);
    writeFile(data + "/DMEISAI.KMB", QByteArray(4 * 256, 'm'));
    setKanriNumber(4, 5, 4);
    buildSlipKeys();

    Script script;
    withDialog(script, {vbYes, vbYes, vbYes, vbOK}, [&](curmond::SFrm_Sub10& d) {
        d.Check1[2]->setValue(vbChecked);
        d.Check2->setValue(vbChecked);
        d.Check3->setValue(vbChecked);
        d.Command2[0]->click();
    });
    EXPECT_EQ(texts(script).mid(1),
              QStringList({kConfirm,
                           "重複伝票№を確認し、存在する場合は自動的にあらたな伝票№に割り当てます。\r\n"
                           "重複伝票№の修復を行います。\r\n\r\nよろしいですか？",
                           "明細行の連動を確認し、存在する場合は自動的に分岐します。\r\nよろしいですか？", kDone}));
    EXPECT_EQ(slipsNumbered("2"), QList<int32_t>({2}));
    EXPECT_EQ(slipsNumbered("5"), QList<int32_t>({3}));
    EXPECT_EQ(kanriNumber(4, 5), 5);
    const QStringList reports = QDir(dir.path() + "/home/Desktop").entryList({"*_連動明細の伝票.txt"});
    ASSERT_EQ(reports.size(), 1);
    const QStringList lines =
        plat::cp932::decode(readFile(dir.path() + "/home/Desktop/" + reports[0])).split("\r\n");
    EXPECT_EQ(lines.value(8), "2 - 2 , 5 - 1");
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
