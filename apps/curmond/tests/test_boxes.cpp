// Every box of the settings program's windows says what it takes and takes
// it: the names and folders, the paths of the backup, the conversion and
// the import, the behaviour numbers and the first own slip number of each
// kind, each refused past its field with a word, typed or pasted.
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
#include "platform/ui/testing/Boxes.h"
#include "screen_fixture.h"

namespace {

using namespace curmondtest;
using namespace plat::ui;

class Boxes : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        curmond::Fnc_SetKanriFileName();
    }
    template <class T>
    static std::unique_ptr<Form> make() {
        return std::unique_ptr<Form>(new T(nullptr));
    }
};

TEST_F(Boxes, EveryBoxOfEveryWindowSaysWhatItTakes) {
    const std::pair<const char*, std::function<std::unique_ptr<Form>()>> windows[] = {
        {"SFrm_Main", [] { return std::unique_ptr<Form>(new curmond::SFrm_Main()); }},
        {"SFrm_Sub01", make<curmond::SFrm_Sub01>}, {"SFrm_Sub02", make<curmond::SFrm_Sub02>},
        {"SFrm_Sub03", make<curmond::SFrm_Sub03>}, {"SFrm_Sub04", make<curmond::SFrm_Sub04>},
        {"SFrm_Sub05", make<curmond::SFrm_Sub05>}, {"SFrm_Sub06", make<curmond::SFrm_Sub06>},
        {"SFrm_Sub07", make<curmond::SFrm_Sub07>}, {"SFrm_Sub08", make<curmond::SFrm_Sub08>},
        {"SFrm_Sub09", make<curmond::SFrm_Sub09>}, {"SFrm_Sub10", make<curmond::SFrm_Sub10>},
        {"SFrm_Sub11", make<curmond::SFrm_Sub11>}, {"SFrm_Sub12", make<curmond::SFrm_Sub12>},
        {"SFrm_Sub13", make<curmond::SFrm_Sub13>}, {"SFrm_Sub14", make<curmond::SFrm_Sub14>},
        {"SFrm_DataConvert", make<curmond::SFrm_DataConvert>},
    };
    QStringList walked;
    for (const auto& [name, maker] : windows) {
        SCOPED_TRACE(name);
        plat::uitest::detail::MessageTrace notices;  // what a window says as it opens or closes
        std::unique_ptr<Form> f = maker();
        f->Show();
        QApplication::setActiveWindow(f.get());
        // The backup windows' other tab, and the settings with every box open.
        if (auto* b = dynamic_cast<curmond::BackUpForm*>(f.get())) {
            EXPECT_EQ(plat::uitest::walkBoxes(*f, {&walked}), QStringList());
            b->TabStrip1->setSelectedIndex(1);
            b->TabStrip1_Click();
        }
        if (auto* s = dynamic_cast<curmond::SFrm_Sub09*>(f.get()))
            for (CheckBox* c : {s->Check2[0], s->Check4, s->Check6[0], s->Check6[1]}) c->setValue(vbChecked);
        EXPECT_EQ(plat::uitest::walkBoxes(*f, {&walked, nullptr, [](TextBox*) {}}), QStringList());
    }
    EXPECT_EQ(walked, (QStringList{"取引先名(1)", "取引先名(2)", "取引先名(3)", "データ用フォルダ", "バックアップフォルダ",
                                   "復元元フォルダ", "自社伝票№の桁数", "納品日の経過日数", "原価計算端数処理",
                                   "得意先№の桁数", "商品№の桁数", "開始伝票№", "バックアップフォルダ", "復元元フォルダ",
                                   "外部データファイル", "旧データのフォルダ"}));
}

// The first own slip number takes the range of the kind chosen: four digits
// under a month's run, eight under the plain one; one past it is refused
// with the range at its key, never cut.
TEST_F(Boxes, TheFirstOwnSlipNumberTakesTheRangeOfItsKind) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        curmond::SFrm_Sub11 d(nullptr);
        d.Show();
        QApplication::setActiveWindow(&d);
        d.Option1[kind]->setValue(true);
        QStringList walked;
        EXPECT_EQ(plat::uitest::walkBoxes(d, {&walked, nullptr, [](TextBox*) {}}), QStringList());
        EXPECT_EQ(d.Text1->numberRange()->highest, kind == 0 ? 99999999 : 9999);
        Script script;
        script.answer(vbOK);
        d.Text1->setText(QString());
        d.Text1->setFocus();
        QTest::keyClicks(d.Text1->editor(), kind == 0 ? QStringLiteral("123456789") : QStringLiteral("12345"));
        EXPECT_EQ(d.Text1->text(), kind == 0 ? QStringLiteral("12345678") : QStringLiteral("1234"));
        EXPECT_EQ(script.texts(), QStringList{kind == 0 ? QStringLiteral("開始伝票№は1～99999999の整数で入力して下さい。")
                                                        : QStringLiteral("開始伝票№は1～9999の整数で入力して下さい。")});
        d.Unload();
    }
}

}  // namespace
