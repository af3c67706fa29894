// Every button of the settings program that shows a key in its caption does
// on that key what it does on a click, in every window; a backup into a
// folder not made yet, from the backup window's keys; and no button or key
// of a window that registers drops settings not registered.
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
#include "platform/ui/testing/TypedWork.h"
#include "screen_fixture.h"

namespace {

using namespace curmondtest;
using namespace plat::ui;
using plat::uitest::TypedWorkWalk;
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
    // A change made by the dialog's own controls, the cursor then in focus.
    template <class T>
    static std::function<void(Form&)> change(std::function<QWidget*(T&)> edit) {
        return [edit](Form& f) {
            QWidget* at = edit(static_cast<T&>(f));
            if (at) at->setFocus();
        };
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

// Settings changed and not registered are never lost without a question: in
// every window with a register command, every button, its key, ESC and the
// close box keep the change unless the user says otherwise. The buttons
// that themselves edit a dialog's lists are the change, not a loss of it.
TEST_F(ButtonKeys, NoButtonOrKeyDropsSettingsWithoutAQuestion) {
    const QList<std::pair<QString, QString>> listMoves = {
        {"入力不可(&R) ->", "moves an item"}, {"<- 入力可(&A)", "moves an item"},
        {"<- 全入力可(&P)", "moves every item"}, {"全入力不可(&C) ->", "moves every item"}};
    const QList<std::pair<QString, QString>> orderMoves = {{"▼", "moves an item down"}, {"▲", "moves an item up"}};
    const QList<std::pair<QString, QString>> outputMoves = {
        {"出力不可(&R) ->", "moves an item"}, {"<- 出力可(&A)", "moves an item"},
        {"<-全出力可(&P)", "moves every item"}, {"全出力不可(&C) ->", "moves every item"},
        {"▼", "moves an item down"}, {"▲", "moves an item up"}};
    const auto valueChosen = [](curmond::InputSettingsForm& d) -> QWidget* {
        d.List1[0]->setListIndex(0);
        d.List2[0]->setListIndex(2);
        emit d.List2[0]->DblClick();
        return d.List2[0];
    };
    struct Window {
        const char* name;
        WindowMaker make;
        TypedWorkWalk walk;
    };
    const Window windows[] = {
        {"SFrm_Main", [] { return std::unique_ptr<Form>(new curmond::SFrm_Main()); }, {}},
        {"SFrm_Sub02", maker<curmond::SFrm_Sub02>(),
         {change<curmond::SFrm_Sub02>([](curmond::SFrm_Sub02& d) -> QWidget* {
              d.List1[0]->setListIndex(7);
              d.Command1[0]->click();
              return d.List1[0];
          }),
          listMoves, {}, {}}},
        {"SFrm_Sub03", maker<curmond::SFrm_Sub03>(),
         {change<curmond::SFrm_Sub03>([](curmond::SFrm_Sub03& d) -> QWidget* {
              d.List1[0]->setListIndex(0);
              d.Command2[0]->click();
              return d.List1[0];
          }),
          orderMoves, {}, {}}},
        {"SFrm_Sub05", maker<curmond::SFrm_Sub05>(), {change<curmond::SFrm_Sub05>(valueChosen), {}, {}, {}}},
        {"SFrm_Sub06", maker<curmond::SFrm_Sub06>(), {change<curmond::SFrm_Sub06>(valueChosen), {}, {}, {}}},
        {"SFrm_Sub07", maker<curmond::SFrm_Sub07>(),
         {change<curmond::SFrm_Sub07>([](curmond::SFrm_Sub07& d) -> QWidget* {
              d.List1->setListIndex(0);
              d.List2->setListIndex(1);
              emit d.List2->DblClick();
              return d.List1;
          }),
          {}, {}, {}}},
        {"SFrm_Sub08", maker<curmond::SFrm_Sub08>(),
         {change<curmond::SFrm_Sub08>([](curmond::SFrm_Sub08& d) -> QWidget* {
              d.Command1[d.List1[1]->listCount() > 0 ? 2 : 3]->click();  // every item across
              return d.List1[0];
          }),
          outputMoves, {}, {}}},
        {"SFrm_Sub09", maker<curmond::SFrm_Sub09>(), {}},
        {"SFrm_Sub14", maker<curmond::SFrm_Sub14>(),
         {change<curmond::SFrm_Sub14>([](curmond::SFrm_Sub14& d) -> QWidget* {
              OptionButton* other = d.Option1[d.Option1[0]->value() ? 1 : 0];
              other->setValue(true);
              return other;
          }),
          {}, {}, {}}},
        {"SFrm_Sub15_1", [] {  // group 1 chosen in the list
             zd::SelectedGroupNo = 1;
             zd::SelectedGroupName = QStringLiteral("グループ1");
             return std::unique_ptr<Form>(new zd::SFrm_Sub15_1(nullptr));
         }, {}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(plat::uitest::walkTypedWork(w.make, w.walk), QStringList());
    }
    zd::SelectedGroupNo = 0;
    zd::SelectedGroupName.clear();
}

}  // namespace
