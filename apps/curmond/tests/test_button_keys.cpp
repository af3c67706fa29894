// Every button of the settings program that shows a key in its caption does
// on that key what it does on a click, in every window; and a backup into a
// folder not made yet, from the backup window's keys.
#include "backup_fixture.h"
#include "curmond/ui/SFrm_DataConvert.h"
#include "curmond/ui/SFrm_Main.h"
#include "curmond/ui/SFrm_Sub01.h"
#include "curmond/ui/SFrm_Sub02.h"
#include "curmond/ui/SFrm_Sub03.h"
#include "curmond/ui/SFrm_Sub04.h"
#include "curmond/ui/SFrm_Sub05.h"
#include "curmond/ui/SFrm_Sub06.h"
#include "curmond/ui/SFrm_Sub07.h"
#include "curmond/ui/SFrm_Sub08.h"
#include "curmond/ui/SFrm_Sub09.h"
#include "curmond/ui/SFrm_Sub10.h"
#include "curmond/ui/SFrm_Sub11.h"
#include "curmond/ui/SFrm_Sub12.h"
#include "curmond/ui/SFrm_Sub13.h"
#include "curmond/ui/SFrm_Sub14.h"
#include "ledgerui/SFrm_Sub15.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "screen_fixture.h"

namespace {

using namespace curmondtest;
using namespace plat::ui;
using plat::uitest::WindowMaker;

class ButtonKeys : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        curmond::Fnc_SetKanriFileName();
    }
    template <class T>
    static WindowMaker maker() {
        return [] { return std::unique_ptr<Form>(new T(nullptr)); };
    }
};

TEST_F(ButtonKeys, EveryKeyShownDoesWhatItsButtonDoes) {
    // The restore tab of a backup window, chosen before the keys are pressed.
    auto onRestoreTab = [](WindowMaker make) -> WindowMaker {
        return [make] {
            std::unique_ptr<Form> f = make();
            f->Show();
            auto* b = static_cast<curmond::BackUpForm*>(f.get());
            b->TabStrip1->setSelectedIndex(1);
            b->TabStrip1_Click();
            return f;
        };
    };
    const std::pair<const char*, WindowMaker> windows[] = {
        {"SFrm_Main", [] { return std::unique_ptr<Form>(new curmond::SFrm_Main()); }},
        {"SFrm_Sub01", [] {  // with a ledger ticked, so that the command asks
             auto f = std::make_unique<curmond::SFrm_Sub01>(nullptr);
             f->Show();
             f->Check1[0]->setValue(vbChecked);
             return std::unique_ptr<Form>(std::move(f));
         }},
        {"SFrm_Sub02", maker<curmond::SFrm_Sub02>()},
        {"SFrm_Sub03", maker<curmond::SFrm_Sub03>()},
        {"SFrm_Sub04", maker<curmond::SFrm_Sub04>()},
        {"SFrm_Sub04 復元", onRestoreTab(maker<curmond::SFrm_Sub04>())},
        {"SFrm_Sub05", maker<curmond::SFrm_Sub05>()},
        {"SFrm_Sub06", maker<curmond::SFrm_Sub06>()},
        {"SFrm_Sub07", maker<curmond::SFrm_Sub07>()},
        {"SFrm_Sub08", maker<curmond::SFrm_Sub08>()},
        {"SFrm_Sub09", maker<curmond::SFrm_Sub09>()},
        {"SFrm_Sub10", maker<curmond::SFrm_Sub10>()},
        {"SFrm_Sub11", maker<curmond::SFrm_Sub11>()},
        {"SFrm_Sub12", maker<curmond::SFrm_Sub12>()},
        {"SFrm_Sub12 復元", onRestoreTab(maker<curmond::SFrm_Sub12>())},
        {"SFrm_Sub13", maker<curmond::SFrm_Sub13>()},
        {"SFrm_Sub14", maker<curmond::SFrm_Sub14>()},
        {"SFrm_DataConvert", maker<curmond::SFrm_DataConvert>()},
        {"SFrm_Sub15", maker<zd::SFrm_Sub15>()},
        {"SFrm_Sub15_1", [] {  // group 1 chosen in the list
             zd::SelectedGroupNo = 1;
             zd::SelectedGroupName = QStringLiteral("グループ1");
             return std::unique_ptr<Form>(new zd::SFrm_Sub15_1(nullptr));
         }},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plat::uitest::walkButtonKeys(make), QStringList());
    }
    zd::SelectedGroupNo = 0;
    zd::SelectedGroupName.clear();
}

// A folder typed but not made yet: the backup key asks to make it; No makes
// nothing, Yes makes it and backs up into it.
TEST_F(ButtonKeys, ABackupIntoAFolderNotMadeYetAsksToMakeIt) {
    curmond::SFrm_Sub04 d(nullptr);
    d.Show();
    settle();
    const QString fresh = dir.path() + "/usb/zidide";
    const QString ask = "バックアップ先フォルダがありません。\r\n" + fresh + "\r\nフォルダを作成しますか？";
    d.Text1[1]->setFocus();
    typeText(d.Text1[1]->editor(), fresh);
    {
        Script no;
        no.answer(vbNo);
        key(&d, Qt::Key_F7);
        EXPECT_EQ(no.texts(), QStringList({ask}));
        EXPECT_EQ(no.shown[0].defaultButton, 2);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/usb"));
    {
        Script yes;
        yes.answer(vbYes).answer(vbYes).answer(vbOK);
        key(&d, Qt::Key_F7);
        ASSERT_EQ(yes.texts().size(), 3);
        EXPECT_EQ(yes.texts()[0], ask);
        EXPECT_EQ(yes.texts()[2], "バックアップが成功しました。");
    }
    EXPECT_EQ(folderState(fresh).size(), 57u);
    EXPECT_TRUE(d.isLoaded());
    d.Unload();
}

}  // namespace
