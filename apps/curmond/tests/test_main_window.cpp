// The main window driven as a user would: registering a new data folder and
// an existing one, the keys and focus of the boxes, and the menu gate.
#include "curmond/ui/SFrm_Main.h"
#include "curmond/ui/SFrm_Sub11.h"
#include "curmond/ui/SFrm_Sub13.h"
#include "golden.h"
#include "ledgerui/SFrm_About.h"
#include "platform/profile.h"
#include "screen_fixture.h"

namespace {

using namespace curmondtest;
using namespace plat::ui;

class MainWindowTest : public ProgramFolderTest {
protected:
    void TearDown() override {
        if (form && form->isLoaded()) {
            Script s;
            s.answer(vbYes);
            form->Unload();
        }
        form.reset();
        ProgramFolderTest::TearDown();
    }
    void open() {
        form = std::make_unique<curmond::SFrm_Main>();
        form->Show();
        QApplication::setActiveWindow(form.get());
        form->Text1[0]->setFocus();
        settle();
    }
    void type(int box, const QString& text) {
        form->Text1[box]->setFocus();
        settle();
        typeText(form->Text1[box]->editor(), text);
    }
    std::unique_ptr<curmond::SFrm_Main> form;
};

// The user types the names and a folder that does not exist yet, presses the
// register key, chooses kind 3 from 25 and confirms everything.
TEST_F(MainWindowTest, RegisteringANewFolder) {
    open();
    EXPECT_EQ(form->caption(), "Curmond");
    EXPECT_EQ(form->Command1[0]->text(), "登録[F7]");
    EXPECT_EQ(form->Command1[1]->text(), "閉じる[ESC]");
    EXPECT_EQ(form->Command2->text(), "参照[F8]");
    EXPECT_FALSE(form->MENU_DATA_INIT->isVisible());
    EXPECT_FALSE(form->MENU_Excel->isVisible());

    const QString folder = dir.path() + "/DATA";
    type(0, "ABC商事  ");
    type(1, "  DEF");
    type(3, folder);

    Script script;
    script.drive<curmond::SFrm_Sub11>([](curmond::SFrm_Sub11& d) {
              EXPECT_TRUE(d.Option1[0]->value());
              d.Option1[3]->setValue(true);
              d.Text1->setText("25");
              d.Command2->click();
          })
        .answer(vbYes)   // 納品日年月 confirmed
        .answer(vbYes)   // register
        .answer(vbYes)   // create the folder
        .answer(vbOK);   // registered
    key(form.get(), Qt::Key_F7);

    ASSERT_EQ(script.shown.size(), 5);
    EXPECT_EQ(script.shown[0].title, "自社伝票№割り振りの設定");
    EXPECT_EQ(script.shown[1].text, "自社伝票№の自動割り振りは、納品日年月で行います。\r\nよろしいですか？");
    EXPECT_EQ(script.shown[1].defaultButton, 2);
    EXPECT_EQ(script.shown[1].title, "Curmond");
    EXPECT_EQ(script.shown[2].text, "登録します。\r\nよろしいですか？");
    EXPECT_EQ(script.shown[2].icon, vbQuestion);
    EXPECT_EQ(script.shown[3].text, "指定フォルダが存在しません。\r\nフォルダを作成します。\r\nよろしいですか？");
    EXPECT_EQ(script.shown[4].text, "登録しました。\r\nデータ用フォルダ：" + folder);
    EXPECT_EQ(script.shown[4].icon, vbInformation);

    EXPECT_EQ(plat::profile::readString(ini(), "FILE", "FOLDER"), folder);
    QByteArray names = blankSlot();
    put(names, 0, QByteArray::fromHex("4142438fa48e96") + "             ");  // ABC商事
    put(names, 20, QByteArray("  DEF"));
    ASSERT_NO_FATAL_FAILURE(expectNewFolderFiles(folder, 3, 24, names));
}

// The first registration by keyboard: the own slip number dialog takes the
// start number typed at once; ESC or the close box there ends the command
// with nothing asked further and nothing stored, and the command runs again
// as new.
TEST_F(MainWindowTest, TheFirstRegistrationByKeyboard) {
    open();
    const QString folder = dir.path() + "/DATA";
    type(0, "ABC商事");
    type(3, folder);
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "ESC");
        Script script;
        script.drive<curmond::SFrm_Sub11>([&](curmond::SFrm_Sub11& d) {
            EXPECT_TRUE(d.Text1->editor()->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), "25");
            if (closeBox) d.close();
            else key(&d, Qt::Key_Escape);
        });
        key(form.get(), Qt::Key_F7);
        EXPECT_EQ(texts(script), QStringList({"curmond::SFrm_Sub11"}));
        EXPECT_TRUE(form->isLoaded());
        EXPECT_FALSE(QFile::exists(ini()));
        EXPECT_FALSE(QFileInfo::exists(folder));
    }

    Script script;
    script.drive<curmond::SFrm_Sub11>([](curmond::SFrm_Sub11& d) {
              QTest::keyClicks(QApplication::focusWidget(), "25");
              key(&d, Qt::Key_F7);
          })
        .answer(vbYes)   // 連番 confirmed
        .answer(vbYes)   // register
        .answer(vbYes)   // create the folder
        .answer(vbOK);   // registered
    key(form.get(), Qt::Key_F7);
    ASSERT_EQ(script.shown.size(), 5);
    EXPECT_EQ(script.shown[1].text, "自社伝票№の自動割り振りは、連番で行います。\r\nよろしいですか？");
    EXPECT_EQ(script.shown[4].text, "登録しました。\r\nデータ用フォルダ：" + folder);
    QByteArray names = blankSlot();
    put(names, 0, QByteArray::fromHex("4142438fa48e96"));  // ABC商事
    ASSERT_NO_FATAL_FAILURE(expectNewFolderFiles(folder, 0, 24, names));
}

// A registered folder with data: the window shows its names; registering
// again changes the names in record 1 and nothing else.
TEST_F(MainWindowTest, RegisteringAnExistingFolder) {
    const QString data = dir.path() + "/d";
    QDir().mkpath(data);
    QByteArray kanri = curmond::defaultKanriImage(2, 99);
    put(kanri, 0, QByteArray("Alpha               Beta                Gamma               "));
    kanri[140 + 3] = 1;  // an item state another program stored in record 1
    writeFile(data + "/KANRI.KMB", kanri);
    writeFile(data + "/GROUP.KMB", QByteArray(256 * 512, 'g'));
    writeIni("FOLDER=" + data + "\r\nCLEATE=0\r\n");
    open();
    EXPECT_EQ(form->Text1[0]->text(), "Alpha");
    EXPECT_EQ(form->Text1[2]->text(), "Gamma");
    EXPECT_EQ(form->Text1[3]->text(), data);
    EXPECT_TRUE(form->MENU_DATA_INIT->isVisible());

    form->Text1[1]->setText("Delta");
    Script script;
    script.answer(vbYes).answer(vbOK);
    form->Command1[0]->click();
    EXPECT_EQ(texts(script), QStringList({"登録します。\r\nよろしいですか？", "登録しました。\r\nデータ用フォルダ：" + data}));

    put(kanri, 20, QByteArray("Delta               "));
    EXPECT_EQ(readFile(data + "/KANRI.KMB").toHex(), kanri.toHex());
    EXPECT_EQ(readFile(data + "/GROUP.KMB"), QByteArray(256 * 512, 'g'));
}

// Enter and Down go to the next box, Up to the one before; the folder box
// takes no line break; the status bar shows the tip of the focused box; a
// name box keeps 20 bytes.
TEST_F(MainWindowTest, BoxesKeysAndTips) {
    open();
    ASSERT_TRUE(form->Text1[0]->editor()->hasFocus());
    EXPECT_EQ(form->StatusBar1->simpleText(), "取引先名(1)を入力します。");
    key(form.get(), Qt::Key_Return);
    EXPECT_TRUE(form->Text1[1]->editor()->hasFocus());
    key(form.get(), Qt::Key_Down);
    key(form.get(), Qt::Key_Down);
    EXPECT_TRUE(form->Text1[3]->editor()->hasFocus());
    EXPECT_EQ(form->StatusBar1->simpleText(), "データ用フォルダを入力します。(必須)");
    QTest::keyClicks(form->Text1[3]->editor(), "/x");
    key(form.get(), Qt::Key_Return);
    key(form.get(), Qt::Key_Down);
    EXPECT_TRUE(form->Text1[3]->editor()->hasFocus());
    EXPECT_EQ(form->Text1[3]->text(), "/x");
    key(form.get(), Qt::Key_Up);
    EXPECT_TRUE(form->Text1[2]->editor()->hasFocus());
    key(form.get(), Qt::Key_Up);
    key(form.get(), Qt::Key_Up);
    key(form.get(), Qt::Key_Up);
    EXPECT_TRUE(form->Text1[0]->editor()->hasFocus());

    {
        // The name past its 20 bytes is refused with a word; one the
        // program puts there is cut.
        Script refusal;
        refusal.answer(vbOK);
        typeText(form->Text1[0]->editor(), "あいうえおかきくけこさ");
        EXPECT_EQ(form->Text1[0]->text(), "あいうえおかきくけこ");
        EXPECT_EQ(refusal.texts(), QStringList{"取引先名(1)は全角10文字（半角20文字）までで入力して下さい。"});
    }
    form->Text1[1]->setText("12345678901234567890X");
    EXPECT_EQ(form->Text1[1]->text(), "12345678901234567890");

    // Alt with a label's letter goes to its box.
    key(form.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(form->Text1[3]->editor()->hasFocus());
}

TEST_F(MainWindowTest, BrowseAndDrop) {
    open();
    Script script;
    script.answerFolder(dir.path() + "/picked");
    key(form.get(), Qt::Key_F8);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].start, program);
    EXPECT_EQ(form->Text1[3]->text(), dir.path() + "/picked");
    script.cancelFolder();
    form->Command2->click();
    EXPECT_EQ(form->Text1[3]->text(), dir.path() + "/picked");

    ASSERT_TRUE(plat::uitest::dropFiles(form->Text1[3], {dir.path() + "/one", dir.path() + "/two"}));
    EXPECT_EQ(form->Text1[3]->text(), dir.path() + "/one");
}

// Every tools entry first needs a registered folder; then the import entry
// opens its dialog.
TEST_F(MainWindowTest, MenuGateAndTheImportEntry) {
    open();
    {
        Script script;
        for (int i = 0; i < 3; ++i) script.answer(vbOK);
        form->Menu_SearchReNew->trigger();
        form->MENU_GROUP->trigger();
        form->MENU_BackUp->trigger();
        EXPECT_EQ(texts(script), QStringList(3, "データ用フォルダを入力し、<登録>を先に行って下さい。"));
        EXPECT_EQ(script.shown[0].icon, vbExclamation);
    }
    const QString data = dir.path() + "/d";
    QDir().mkpath(data);
    writeFile(data + "/KANRI.KMB", curmond::defaultKanriImage(0, 0));
    writeIni("FOLDER=" + data + "\r\n");
    Script script;
    script.drive<curmond::SFrm_Sub13>([](curmond::SFrm_Sub13& d) { d.Command2[1]->click(); });
    form->Menu_GetData->trigger();
    EXPECT_EQ(texts(script), QStringList({"curmond::SFrm_Sub13"}));
    EXPECT_FALSE(form->Menu_DataConvert->isVisible());
}

// The close key asks first; No keeps the window.
TEST_F(MainWindowTest, ClosingAsksFirst) {
    open();
    Script script;
    script.answer(vbNo);
    key(form.get(), Qt::Key_Escape);
    EXPECT_EQ(texts(script), QStringList({"プログラムを終了します。\r\nよろしいですか？"}));
    EXPECT_TRUE(form->isLoaded());
    script.answer(vbYes);
    form->MENU_END->trigger();
    EXPECT_FALSE(form->isLoaded());
}

TEST_F(MainWindowTest, HelpEntries) {
    open();
    plat::uitest::RecordingDesktop desktop;
    form->MENU_HELP1->trigger();
    form->MENU_HELP2->trigger();
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), program + "/HELP/HELP.HTM");
    EXPECT_EQ(desktop.opened[1].scheme(), "https");
    Script script;
    script.drive<zd::SFrm_About>([](zd::SFrm_About& a) { a.cmdOK->click(); });
    form->MENU_HELP_SUB->trigger();
    EXPECT_EQ(script.shown.size(), 1);
}

}  // namespace
