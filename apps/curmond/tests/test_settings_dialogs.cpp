// The own slip number, invoice date, group, calculation and strike-through
// dialogs and the version dialog, each driven on its own.
#include "curmond/ui/SFrm_Sub11.h"
#include "curmond/ui/SFrm_Sub14.h"
#include "datastore/Group.h"
#include "datastore/Mdl_File.h"
#include "golden.h"
#include "datastore/Mdl_Lock.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_SetCalc.h"
#include "ledgerui/SFrm_Sub15.h"
#include "platform/Mdl_Registry.h"
#include "platform/ui/testing/Typing.h"
#include "screen_fixture.h"

namespace {

using namespace curmondtest;
using namespace plat::ui;

// ---- own slip number kind

class OwnSlipDialogTest : public ProgramFolderTest {};

TEST_F(OwnSlipDialogTest, KindsAndStartNumbers) {
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    curmond::SFrm_Sub11 d(nullptr);
    d.Show();
    EXPECT_TRUE(d.Option1[0]->value());
    EXPECT_EQ(d.Label3->caption(), "(1～99999999)");
    EXPECT_EQ(d.Command2->text(), "登録[F7]");
    d.Text1->setFocus();
    QTest::keyClicks(d.Text1->editor(), "12345");
    d.Option1[2]->setValue(true);
    EXPECT_EQ(d.Text1->text(), "1");
    EXPECT_EQ(d.Label3->caption(), "(1～9999)");
    {
        // Four digits at most: the fifth is refused with the range.
        Script refusal;
        refusal.answer(vbOK);
        QTest::keyClicks(d.Text1->editor(), "2345");
        EXPECT_EQ(d.Text1->text(), "1234");
        EXPECT_EQ(texts(refusal), QStringList{"開始伝票№は1～9999の整数で入力して下さい。"});
    }
    d.Option1[0]->setValue(true);
    EXPECT_EQ(d.Text1->text(), "1234");
    d.Text1->setText("99999999");
    d.Command2->click();
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(curmond::Gbl.DenpyouNoKind, 0);
    EXPECT_EQ(curmond::Gbl.DenpyouNoStart, 99999998);
}

// The start number is judged by the range of the kind chosen, not by kind
// 0's nor by the kind the dialog opened with: taken as typed, or refused
// with its range, the dialog open, the text and the values as they were: at
// the key that takes it past the range or out of a whole number, else (a 0,
// which more digits could still make a start) at 登録. An empty box is the
// first number 1.
TEST_F(OwnSlipDialogTest, StartNumberCheckedByTheChosenKind) {
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    const QString kind0 = "開始伝票№は1～99999999の整数で入力して下さい。";
    const QString kinds1to3 = "開始伝票№は1～9999の整数で入力して下さい。";
    const QString taken;
    const struct {
        int16_t shownWith, chosen;
        const char* typed;
        const char* atKey;  // the text standing when a key is refused; nullptr: none is
        int32_t stored;     // the start number minus 1
        const QString& refusal;
    } cases[] = {
        {2, 0, "12345", nullptr, 12344, taken}, {3, 0, "10000", nullptr, 9999, taken},
        {0, 2, "9999", nullptr, 9998, taken},   {2, 3, "25", nullptr, 24, taken},
        {0, 0, "", nullptr, 0, taken},          {3, 1, "0", nullptr, 0, kinds1to3},
        {0, 0, "0", nullptr, 0, kind0},         {0, 1, "10000", "1000", 0, kinds1to3},
        {0, 3, "1e", "1", 0, kinds1to3},        {0, 0, "1.", "1", 0, kind0},
        {0, 0, "a", "", 0, kind0},              {1, 0, "-", "", 0, kind0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shownWith << " -> " << c.chosen << " " << c.typed);
        curmond::Gbl.DenpyouNoKind = c.shownWith;
        curmond::Gbl.DenpyouNoStart = -5;
        curmond::SFrm_Sub11 d(nullptr);
        d.Show();
        d.Option1[c.chosen]->setValue(true);
        d.Text1->setFocus();
        d.Text1->setText("");
        Script script;
        if (!c.refusal.isEmpty()) script.answer(vbOK);
        QTest::keyClicks(d.Text1->editor(), c.typed);
        const QString standing = c.atKey ? QString::fromLatin1(c.atKey) : QString::fromLatin1(c.typed);
        ASSERT_EQ(d.Text1->text(), standing);
        if (!c.atKey) key(&d, Qt::Key_F7);
        if (c.refusal.isEmpty()) {
            EXPECT_FALSE(d.isLoaded());
            EXPECT_EQ(curmond::Gbl.DenpyouNoKind, c.chosen);
            EXPECT_EQ(curmond::Gbl.DenpyouNoStart, c.stored);
            continue;
        }
        EXPECT_EQ(texts(script), QStringList{c.refusal});
        EXPECT_EQ(script.shown.value(0).icon, vbExclamation);
        EXPECT_TRUE(d.isLoaded());
        EXPECT_EQ(d.Text1->text(), standing);
        if (!c.atKey) EXPECT_TRUE(d.Text1->editor()->hasFocus());  // put back there from 登録
        EXPECT_EQ(curmond::Gbl.DenpyouNoKind, c.shownWith);
        EXPECT_EQ(curmond::Gbl.DenpyouNoStart, -5);
        d.Unload();
    }
}

// The dialog opens with the focus in the start number: a number typed at
// once is the one taken.
TEST_F(OwnSlipDialogTest, ANumberTypedAtOnceGoesIntoTheStartNumber) {
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    curmond::SFrm_Sub11 d(nullptr);
    d.Show();
    QApplication::setActiveWindow(&d);
    settle();
    EXPECT_TRUE(d.Text1->editor()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "250");
    key(&d, Qt::Key_F7);
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(curmond::Gbl.DenpyouNoKind, 0);
    EXPECT_EQ(curmond::Gbl.DenpyouNoStart, 249);
}

// ESC and the close box leave the dialog without a choice: the values stay
// as they were and the caller hears that nothing was chosen.
TEST_F(OwnSlipDialogTest, EscAndTheCloseBoxLeaveWithoutAChoice) {
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "ESC");
        curmond::Gbl.DenpyouNoKind = 2;
        curmond::Gbl.DenpyouNoStart = 0;
        Script script;
        script.drive<curmond::SFrm_Sub11>([&](curmond::SFrm_Sub11& d) {
            EXPECT_TRUE(d.Option1[2]->value());
            d.Option1[1]->setValue(true);
            d.Text1->setFocus();
            QTest::keyClicks(d.Text1->editor(), "77");
            if (closeBox) d.close();
            else key(&d, Qt::Key_Escape);
            EXPECT_FALSE(d.isLoaded());
        });
        EXPECT_FALSE(curmond::SFrm_Sub11::choose(nullptr));
        EXPECT_EQ(curmond::Gbl.DenpyouNoKind, 2);
        EXPECT_EQ(curmond::Gbl.DenpyouNoStart, 0);
    }
}

// ---- invoice date

class InvoiceDateTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        curmond::Fnc_SetKanriFileName();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
    }
    const QString kNotice = "この請求書日付設定で設定を変更した場合。\r\n[検索キー再構築]で伝票検索キーを必ず再構築してください。";
    const QString kAfter = "[検索キー再構築]で、伝票検索キーを必ず再構築してください。";
};

// A new file shows the order date; the actual delivery date is stored as 2
// and the tax rate and rounding stay, also when the invoice program changed
// them while the dialog was open.
TEST_F(InvoiceDateTest, ChooseAndRegister) {
    Script script;
    script.answer(vbOK);
    curmond::SFrm_Sub14 d(nullptr);
    d.Show();
    QApplication::setActiveWindow(&d);
    settle();
    EXPECT_EQ(texts(script), QStringList({kNotice}));
    EXPECT_TRUE(d.Option1[0]->value());
    EXPECT_EQ(d.Command2[1]->text(), "戻る[ESC]");

    setKanriNumber(39, 0, 8);  // the invoice program's tax rate, changed meanwhile
    d.Option1[2]->setValue(true);
    script.answer(vbYes).answer(vbOK).answer(vbOK);
    key(&d, Qt::Key_F7);
    EXPECT_EQ(texts(script).mid(1), QStringList({"登録します。\r\nよろしいですか？", "登録しました。", kAfter}));
    EXPECT_EQ(script.shown[2].icon, vbInformation);
    EXPECT_EQ(script.shown[3].icon, vbExclamation);
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(kanriNumber(39, 2), 2);
    EXPECT_EQ(kanriNumber(39, 0), 8);
    EXPECT_EQ(kanriNumber(39, 1), 1);
    EXPECT_EQ(zd::FileSlot[0], 0);
}

// A value another program wrote shows as the order date; back asks nothing.
TEST_F(InvoiceDateTest, UnknownValueAndBack) {
    setKanriNumber(39, 2, 7);
    Script script;
    script.answer(vbOK);
    curmond::SFrm_Sub14 d(nullptr);
    d.Show();
    QApplication::setActiveWindow(&d);
    settle();
    EXPECT_TRUE(d.Option1[0]->value());
    key(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(script.shown.size(), 1);
    EXPECT_EQ(kanriNumber(39, 2), 7);
}

// ---- groups

class GroupDialogTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        QByteArray groups;
        for (int n = 0; n < 256; ++n) {
            QByteArray g = zd::packed(zd::defaultGroupRecord(n));
            for (int i = 226; i < 512; ++i) g[i] = char(n + i);  // reserve bytes of another program
            g[132 + 2 * 19] = 5;                                 // a flag no dialog shows
            groups += g;
        }
        writeFile(data + "/GROUP.KMB", groups);
        curmond::Fnc_SetKanriFileName();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        zd::GroupChosen = false;
        zd::SelectedGroupNo = 0;
    }
    QByteArray group(int n) { return readFile(data + "/GROUP.KMB").mid(n * 512, 512); }
};

// Mode 0: group 3 edited through both settings dialogs, their OK untouched
// but for one choice; the name and settings stored, every other byte kept.
TEST_F(GroupDialogTest, EditAGroupFromTheSettingsProgram) {
    zd::GroupListMode = 0;
    zd::SelectedGroupNo = 3;
    zd::SFrm_Sub15 list(nullptr);
    list.Show();
    EXPECT_EQ(list.caption(), "得意先グループ名登録");
    EXPECT_EQ(list.ListView1->topLevelItemCount(), 255);
    EXPECT_EQ(list.ListView1->itemText(6, 0), "  7");
    EXPECT_EQ(list.ListView1->selectedIndex(), 2);
    EXPECT_EQ(list.Command2[1]->text(), "戻る[ESC]");
    const QByteArray before = group(3);

    Script script;
    script.drive<zd::SFrm_Sub15_1>([&](zd::SFrm_Sub15_1& e) {
        EXPECT_EQ(e.Label2->caption(), "3");
        EXPECT_EQ(e.Txt_Name->text(), "003グループ");
        EXPECT_TRUE(e.Txt_Name->isEnabled());
        e.Txt_Name->setText("  卸 関東  ");
        e.Cmd_Option[0]->click();
        e.Cmd_Option[1]->click();
        e.Command2[0]->click();
    });
    script.drive<zd::SFrm_Cancellationline>([](zd::SFrm_Cancellationline& c) {
        EXPECT_EQ(c.Cmb_Cancellationline->listIndex(), 0);
        EXPECT_EQ(c.Chk_One[9]->value(), vbChecked);
        EXPECT_FALSE(c.Chk_One[0]->isEnabled());
        c.Chk_ALL[0]->setValue(vbChecked);
        c.Opt_Zero[2]->setValue(true);
        c.Cmd_Ret[0]->click();
    });
    script.drive<zd::SFrm_SetCalc>([](zd::SFrm_SetCalc& c) {
        EXPECT_TRUE(c.Opt1[3]->value());
        EXPECT_TRUE(c.Opt1[3]->isEnabled());
        c.Opt1[2]->setValue(true);
        c.Cmd_Ret[0]->click();
    });
    key(list.ListView1, Qt::Key_Return);
    EXPECT_EQ(list.ListView1->itemText(2, 1), "卸 関東");
    EXPECT_EQ(zd::GenkaRoundMode[0], 1);

    QByteArray expected = before;
    put(expected, 0, QByteArray::fromHex("89b5208ad6938c") + QByteArray(121, ' '));  // 卸 関東
    expected[128] = 2;                                    // 切り上げ
    expected[174] = expected[175] = char(0xFF);           // CancelLineAll(0)
    expected[216] = 2;                                    // ZeroPrint
    EXPECT_EQ(group(3).toHex(), expected.toHex());
    list.Command2[1]->click();
    EXPECT_FALSE(list.isLoaded());
    EXPECT_EQ(zd::FileSlot[53], 0);
    EXPECT_EQ(zd::FileSlot[0], 0);
}

// A group name of the whole 128 bytes of its field, typed, is stored whole;
// a byte more is refused as it is typed.
TEST_F(GroupDialogTest, ANameOfTheWholeFieldIsStoredWhole) {
    zd::GroupListMode = 0;
    zd::SelectedGroupNo = 3;
    zd::SFrm_Sub15 list(nullptr);
    list.Show();
    const QString name(64, QChar(0x3042));  // あ, two bytes each
    Script script;
    script.drive<zd::SFrm_Sub15_1>([&](zd::SFrm_Sub15_1& e) {
        e.Txt_Name->setText(QString());
        e.Txt_Name->setFocus();
        plat::uitest::typeText(e.Txt_Name->editor(), name);
        script.answer(vbOK);
        plat::uitest::typeText(e.Txt_Name->editor(), u"a"_qs);
        EXPECT_EQ(e.Txt_Name->text(), name);
        e.Command2[0]->click();
    });
    key(list.ListView1, Qt::Key_Return);
    EXPECT_EQ(script.texts(), (QStringList{u"zd::SFrm_Sub15_1"_qs, u"グループ名は全角64文字（半角128文字）までで入力して下さい。"_qs}));
    QByteArray stored;
    for (int i = 0; i < 64; ++i) stored += QByteArray::fromHex("82a0");
    EXPECT_EQ(group(3).left(128).toHex(), stored.toHex());
    list.Command2[1]->click();
}

// Group 0 through its own button, its name fixed; cancelling after a change
// in a settings dialog writes nothing.
TEST_F(GroupDialogTest, GroupZeroAndCancel) {
    zd::GroupListMode = 0;
    zd::SFrm_Sub15 list(nullptr);
    list.Show();
    const QByteArray before = readFile(data + "/GROUP.KMB");
    Script script;
    script.drive<zd::SFrm_Sub15_1>([&](zd::SFrm_Sub15_1& e) {
        EXPECT_EQ(e.Label2->caption(), "0");
        EXPECT_EQ(e.Txt_Name->text(), "未選択");
        EXPECT_FALSE(e.Txt_Name->isEnabled());
        e.Cmd_Option[1]->click();
        script.answer(vbYes);  // the settings changed there go unregistered
        key(&e, Qt::Key_Escape);
    });
    script.drive<zd::SFrm_SetCalc>([](zd::SFrm_SetCalc& c) {
        c.Opt1[0]->setValue(true);
        c.Cmd_Ret[0]->click();
    });
    list.Cmd_Std->click();
    EXPECT_EQ(readFile(data + "/GROUP.KMB"), before);
    EXPECT_FALSE(zd::GroupChosen);
    list.Unload();
}

// Mode 1 chooses by Enter and double click; mode 2 edits by Enter and
// chooses by double click.
TEST_F(GroupDialogTest, ChoosingModes) {
    zd::Fnc_OpenKanriFile();
    zd::Fnc_OpenGroupFile();
    {
        zd::GroupListMode = 1;
        zd::SFrm_Sub15 list(nullptr);
        list.Show();
        EXPECT_EQ(list.caption(), "得意先グループ名一覧");
        EXPECT_FALSE(list.Cmd_Edit->isVisible());
        list.ListView1->selectIndex(9);
        key(list.ListView1, Qt::Key_Return);
        EXPECT_FALSE(list.isLoaded());
        EXPECT_TRUE(zd::GroupChosen);
        EXPECT_EQ(zd::SelectedGroupNo, 10);
    }
    {
        zd::GroupListMode = 2;
        zd::GroupChosen = false;
        zd::SFrm_Sub15 list(nullptr);
        list.Show();
        list.ListView1->selectIndex(4);
        Script script;
        script.drive<zd::SFrm_Sub15_1>([](zd::SFrm_Sub15_1& e) { e.Command2[1]->click(); });
        key(list.ListView1, Qt::Key_Return);
        EXPECT_TRUE(list.isLoaded());
        emit list.ListView1->DblClick();
        EXPECT_FALSE(list.isLoaded());
        EXPECT_EQ(zd::SelectedGroupNo, 5);
    }
    EXPECT_NE(zd::FileSlot[53], 0);  // the caller's files stay open
}

// Another program holds the group write lock: the edit says so and stays.
TEST_F(GroupDialogTest, AWriteThatFailsIsSaid) {
    zd::GroupListMode = 0;
    zd::SFrm_Sub15 list(nullptr);
    list.Show();
    int16_t holder = 0, err = 0;
    ASSERT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri, holder, zd::kRangeLower, 3, 4, 256, err));
    ASSERT_TRUE(zd::Fnc_FileLock(holder, 40, err));
    const QByteArray before = readFile(data + "/GROUP.KMB");
    list.ListView1->selectIndex(0);
    Script script;
    script.drive<zd::SFrm_Sub15_1>([&](zd::SFrm_Sub15_1& e) {
        e.Txt_Name->setText("X");
        script.answer(vbOK);
        e.Command2[0]->click();
        EXPECT_TRUE(e.isLoaded());
        script.answer(vbYes);
        e.Command2[1]->click();
    });
    list.Cmd_Edit->click();
    EXPECT_EQ(script.shown.value(1).text, "登録に失敗しました。");
    EXPECT_EQ(script.shown.value(2).text, "得意先グループの変更が登録されていません。\r\n登録せずに前の画面に戻りますか？");
    EXPECT_EQ(list.ListView1->itemText(0, 1), "001グループ");
    EXPECT_EQ(readFile(data + "/GROUP.KMB"), before);
    zd::Fnc_FileUnLock(holder, 40, err);
    zd::Fnc_FileCloseNo(holder, err);
    list.Unload();
}

// ---- calculation settings

TEST(SetCalcDialog, ModeOneAndRounding) {
    struct Case {
        int option;
        int16_t genka, mode;
    } cases[] = {{0, 0, 10}, {1, 1, 5}, {2, 2, 1}};
    for (const Case& c : cases) {
        zd::GroupSettingsWork = zd::defaultGroupRecord(1).Settings;
        zd::SFrm_SetCalc d(nullptr);
        d.Show();
        d.Opt1[c.option]->setValue(true);
        d.Cmd_Ret[0]->click();
        EXPECT_EQ(zd::GroupSettingsWork.GenkaRound, c.genka);
        EXPECT_EQ(zd::GenkaRoundMode[1], c.mode);
    }
    // Mode 1: the fourth choice shows selected but cannot be chosen; OK keeps 3.
    zd::GroupSettingsWork = zd::defaultGroupRecord(1).Settings;
    zd::GroupSettingsWork.OverFlowOff = -1;
    zd::CalcDialogMode = 1;
    zd::SFrm_SetCalc d(nullptr);
    d.Show();
    EXPECT_TRUE(d.Opt1[3]->value());
    EXPECT_FALSE(d.Opt1[3]->isEnabled());
    EXPECT_EQ(d.Chk_OverFlow->value(), vbChecked);
    d.Cmd_Ret[0]->click();
    EXPECT_EQ(zd::GroupSettingsWork.GenkaRound, 3);
    EXPECT_EQ(zd::GroupSettingsWork.OverFlowOff, -1);
    zd::CalcDialogMode = 0;

    // A stored value the options cannot show stops the loading there.
    zd::GroupSettingsWork.GenkaRound = 7;
    zd::SFrm_SetCalc broken(nullptr);
    broken.Show();
    EXPECT_EQ(broken.Cmb_DP_Suu->listCount(), 0);
    broken.Cmd_Ret[1]->click();
    EXPECT_EQ(zd::GroupSettingsWork.GenkaRound, 7);
}

// OK after a load that a damaged value stopped: the fields whose controls
// the load never set keep their values (no -1 from an empty list, no flags
// wiped); a box the user ticks is still taken.
TEST(SetCalcDialog, OkAfterStoppedLoadKeepsWhatWasNotShown) {
    zd::GroupSettingsWork = zd::defaultGroupRecord(1).Settings;
    zd::GroupSettingsWork.GenkaRound = 7;
    zd::GroupSettingsWork.OverFlowOff = -1;
    zd::GroupSettingsWork.DPSuu = 1;
    zd::GroupSettingsWork.DPGentanka = 1;
    {
        zd::SFrm_SetCalc d(nullptr);
        d.Show();
        d.Cmd_Ret[0]->click();
    }
    EXPECT_EQ(zd::GroupSettingsWork.GenkaRound, 7);
    EXPECT_EQ(zd::GroupSettingsWork.OverFlowOff, -1);
    EXPECT_EQ(zd::GroupSettingsWork.DPSuu, 1);
    EXPECT_EQ(zd::GroupSettingsWork.DPGentanka, 1);

    zd::GroupSettingsWork = zd::defaultGroupRecord(1).Settings;
    zd::GroupSettingsWork.CancelLineKind = 9;
    zd::GroupSettingsWork.CancelLineOne[0] = -1;  // hidden column
    zd::GroupSettingsWork.ZeroPrint = 1;
    const zd::GroupSettings before = zd::GroupSettingsWork;
    {
        zd::SFrm_Cancellationline d(nullptr);
        d.Show();
        EXPECT_EQ(d.Cmb_Cancellationline->listIndex(), -1);
        d.Chk_ALL[1]->setValue(vbChecked);
        d.Cmd_Ret[0]->click();
    }
    zd::GroupSettings expected = before;
    expected.CancelLineAll[1] = -1;
    expected.ZeroPrint = 2;  // no zero option shown: the last one, as always
    EXPECT_EQ(zd::GroupSettingsWork.CancelLineKind, 9);
    EXPECT_EQ(zd::GroupSettingsWork.CancelLineOne, expected.CancelLineOne);
    EXPECT_EQ(zd::GroupSettingsWork.CancelLineAll, expected.CancelLineAll);
    EXPECT_EQ(zd::GroupSettingsWork.ZeroPrint, expected.ZeroPrint);
}

// ---- version dialog

class AboutTest : public ProgramFolderTest {};

TEST_F(AboutTest, TitleAndVersion) {
    struct Case {
        const char* ini;
        const char* recorded;
        const char* title;
        const char* version;
    } cases[] = {
        {nullptr, "Curmond", "Ravelin5 [Curmond]", "バージョン 5.0.0"},
        {"[Title]\r\nName=Zidide\r\n[Version]\r\nMajor=5a\r\nMinor=07\r\nRevision=12\r\n", "Curmond",
         "Zidide [Curmond]", "バージョン 5.7.12"},
        {"[Title]\r\nName=Zidide\r\n", "", "Ravelin5 [Curmond]", "バージョン 5.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QFile::remove(program + "/Version.INI");
        if (c.ini) writeFile(program + "/Version.INI", c.ini);
        zd::AboutRecordedTitle = c.recorded;
        zd::SFrm_About d(nullptr);
        d.Show();
        EXPECT_EQ(d.caption(), "ﾊﾞｰｼﾞｮﾝ情報");
        EXPECT_EQ(d.lblTitle->caption(), c.title);
        EXPECT_EQ(d.lblVersion->caption(), c.version);
        key(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isLoaded());
    }
}

// The mail link is the one label that reacts; no system-information tool
// here gives the message and the box stays.
TEST_F(AboutTest, LinkAndSystemInformation) {
    writeFile(program + "/Version.INI", "[Support]\r\nMail=help@tervala.example\r\n");
    plat::uitest::RecordingDesktop desktop;
    zd::SFrm_About d(nullptr);
    d.Show();
    EXPECT_EQ(d.lblDisclaimer[2]->caption(), "help@tervala.example");
    EXPECT_EQ(d.lblDisclaimer[2]->x(), d.lblDisclaimer[1]->x() + d.lblDisclaimer[1]->width());
    for (int i : {0, 1, 3}) emit d.lblDisclaimer[i]->Click();
    EXPECT_TRUE(desktop.opened.isEmpty());
    emit d.lblDisclaimer[2]->Click();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toString(), "mailto:help@tervala.example");

    plat::registry::setStoreFile(dir.path() + "/registry.ini");
    Script script;
    script.answer(vbOK);
    d.cmdSysInfo->click();
    EXPECT_EQ(texts(script), QStringList({"この環境ではシステム情報を使用できません。"}));
    EXPECT_TRUE(d.isLoaded());
    plat::registry::setStoreFile(QString());
    d.cmdOK->click();
}

}  // namespace
