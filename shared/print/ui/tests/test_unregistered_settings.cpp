// The print, layout and bar code settings dialogs keep a change that is not
// registered: ESC, キャンセル and the close box ask first, No the default; No
// keeps the change and the cursor where it was, Yes goes back and writes
// nothing. Patterns or places only looked at, a change typed back, and
// settings registered by 設定確認 are asked nothing. Every button, ESC and
// the close box of the three dialogs are walked.
#include "print_settings_fixture.h"

#include "platform/files.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/TypedWork.h"
#include "platform/ui/testing/Typing.h"
#include "print/ui/Frm_BarCode.h"
#include "print/ui/SFrm_Option_PrtCoord.h"
#include "print/ui/SFrm_PrintCheck.h"

#include <QApplication>
#include <QTest>
#include <vector>

using namespace pstest;
using namespace plat::ui;
using plat::uitest::Script;
using plat::uitest::typeText;

namespace {

const QString kBack = u"設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？"_qs;

// One dialog: how it is made, the change a clerk makes in it (the control
// left with the cursor), and how its pattern or place is changed.
struct Dialog {
    const char* name;
    std::function<std::unique_ptr<Form>()> make;
    std::function<QWidget*(Form&)> change;
    std::function<void(Form&, int)> page;
};

void typeOver(TextBox* box, const QString& text) {
    box->setFocus();
    QTest::qWait(1);
    box->selectAll();
    typeText(box->editor(), text);
}

// The dialogs of slip kind 0 to 4, as the menus of the slip printing, slip
// entry and import programs open them.
QList<Dialog> dialogs(int kind = 0) {
    return {
        {"印刷設定", [kind] { return std::unique_ptr<Form>(new zd::SFrm_Option_Print(kind)); },
         [](Form& f) -> QWidget* {
             auto& d = static_cast<zd::SFrm_Option_Print&>(f);
             typeOver(d.Txt_FontSize, u"10.5"_qs);
             return d.Txt_FontSize->editor();
         },
         [](Form& f, int p) { static_cast<zd::SFrm_Option_Print&>(f).Cmb_Pattern->setListIndex(p); }},
        {"レイアウト設定", [kind] { return std::unique_ptr<Form>(new zd::SFrm_Option_PrtCoord(kind)); },
         [](Form& f) -> QWidget* {
             auto& d = static_cast<zd::SFrm_Option_PrtCoord&>(f);
             typeOver(d.Txt_Item[0], u"1.5"_qs);
             return d.Txt_Item[0]->editor();
         },
         [](Form& f, int p) { static_cast<zd::SFrm_Option_PrtCoord&>(f).Cmb_Pattern->setListIndex(p); }},
        {"バーコード設定", [kind] { return std::unique_ptr<Form>(new zd::Frm_BarCode(kind, 0)); },
         [](Form& f) -> QWidget* {
             auto& d = static_cast<zd::Frm_BarCode&>(f);
             d.Chk_BarCode[0]->setFocus();
             QTest::keyClick(d.Chk_BarCode[0], Qt::Key_Space);
             return d.Chk_BarCode[0];
         },
         [](Form& f, int p) { static_cast<zd::Frm_BarCode&>(f).Cmd_BarcodeKind->setListIndex(p); }},
    };
}

CommandButton* cancelOf(Form& f) {
    for (CommandButton* b : f.findChildren<CommandButton*>())
        if (b->text() == u"キャンセル(&C)"_qs) return b;
    return nullptr;
}

class UnregisteredSettings : public PrintSettingsTest {
protected:
    std::unique_ptr<Form> show(const Dialog& d) {
        std::unique_ptr<Form> f = d.make();
        f->Show();
        EXPECT_TRUE(f->isLoaded());
        QApplication::setActiveWindow(f.get());
        QTest::qWait(5);
        return f;
    }
};

TEST_F(UnregisteredSettings, EscCancelAndTheCloseBoxAskBeforeAChangeGoes) {
    const QByteArray before = kanri2();
    const struct {
        const char* way;
        std::function<void(Form&)> leave;
    } ways[] = {
        {"ESC", [](Form&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"キャンセル", [](Form& f) { QTest::mouseClick(cancelOf(f), Qt::LeftButton); }},
        {"the close box", [](Form& f) { f.close(); }},
    };
    for (const Dialog& d : dialogs()) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(d.name) + " " + way.way);
            std::unique_ptr<Form> f = show(d);
            QWidget* at = d.change(*f);
            const QStringList changed = ledgerui::typedState(f.get());
            {
                Script script;
                script.answer(vbNo);
                way.leave(*f);
                ASSERT_EQ(script.texts(), QStringList{kBack});
                EXPECT_EQ(script.shown[0].defaultButton, 2);
                EXPECT_EQ(script.shown[0].buttons, vbYesNo);
            }
            EXPECT_TRUE(f->isLoaded());
            EXPECT_EQ(ledgerui::typedState(f.get()), changed);
            EXPECT_EQ(QApplication::focusWidget(), at);
            Script script;
            script.answer(vbYes);
            way.leave(*f);
            EXPECT_EQ(script.texts(), QStringList{kBack});
            EXPECT_FALSE(f->isLoaded());
            EXPECT_TRUE(kanri2() == before);
        }
    }
}

// Looking at another pattern or place and back, or typing a value back as
// it was, is no change; a text typed is one even where it leaves the value
// as stored; a change on a pattern left for another still is, until 設定確認
// registers it.
TEST_F(UnregisteredSettings, OnlyAChangeNotRegisteredIsAskedAbout) {
    QByteArray before = kanri2();
    for (const Dialog& d : dialogs()) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<Form> f = show(d);
        d.page(*f, 1);
        d.page(*f, 0);
        Script script;  // nothing may be asked
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), Qt::Key_Escape);
        EXPECT_FALSE(f->isLoaded());
        EXPECT_TRUE(kanri2() == before);
    }
    {
        SCOPED_TRACE("typed back");
        std::unique_ptr<Form> f = show(dialogs()[0]);
        auto& d = static_cast<zd::SFrm_Option_Print&>(*f);
        typeOver(d.Txt_FontSize, u"10.5"_qs);
        typeOver(d.Txt_FontSize, u"11"_qs);
        Script script;
        QTest::keyClick(d.Txt_FontSize->editor(), Qt::Key_Escape);
        EXPECT_FALSE(f->isLoaded());
    }
    {
        SCOPED_TRACE("typed, the value as it was");
        std::unique_ptr<Form> f = show(dialogs()[1]);
        auto& d = static_cast<zd::SFrm_Option_PrtCoord&>(*f);
        typeOver(d.Txt_Margin[0], u"0.001"_qs);  // 0 hundredths of a millimetre, as stored
        Script script;
        script.answer(vbNo);
        QTest::keyClick(d.Txt_Margin[0]->editor(), Qt::Key_Escape);
        EXPECT_EQ(script.texts(), QStringList{kBack});
        EXPECT_TRUE(f->isLoaded());
    }
    const QString check = u"設定の確認を行う前に、設定データを登録します。\r\nよろしいですか？"_qs;
    for (const Dialog& d : dialogs().mid(0, 2)) {
        SCOPED_TRACE(std::string(d.name) + " left for another pattern");
        before = kanri2();
        std::unique_ptr<Form> f = show(d);
        d.change(*f);
        d.page(*f, 2);
        {
            Script script;
            script.answer(vbNo);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(script.texts(), QStringList{kBack});
        }
        EXPECT_TRUE(kanri2() == before);
        // Back on its pattern, it still is one.
        d.page(*f, 0);
        {
            Script script;
            script.answer(vbNo);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(script.texts(), QStringList{kBack});
        }
        d.page(*f, 2);
        // Registered, the change is asked about no more, on its pattern either.
        Script script;
        script.answer(vbYes).drive<zd::SFrm_PrintCheck>([](zd::SFrm_PrintCheck& c) { c.CancelButton_Click(); });
        if (auto* p = dynamic_cast<zd::SFrm_Option_Print*>(f.get())) p->Cmd_Check->click();
        if (auto* l = dynamic_cast<zd::SFrm_Option_PrtCoord*>(f.get())) l->Cmd_Check->click();
        EXPECT_EQ(script.texts(), (QStringList{check, u"zd::SFrm_PrintCheck"_qs}));
        EXPECT_FALSE(kanri2() == before);
        d.page(*f, 0);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), Qt::Key_Escape);
        EXPECT_FALSE(f->isLoaded());
        EXPECT_EQ(script.shown.size(), 2);
    }
}

// OK that cannot write every record keeps the dialog open, and what it could
// not write is still a change: ESC asks.
TEST_F(UnregisteredSettings, ALayoutNotWrittenWholeIsStillAskedAbout) {
    std::unique_ptr<Form> f = show(dialogs()[1]);
    auto& d = static_cast<zd::SFrm_Option_PrtCoord&>(*f);
    dialogs()[1].change(d);
    const int16_t other = plat::files::freeFile(true);
    ASSERT_EQ(plat::files::open(zd::Paths.Kanri2, other, plat::files::Mode::Random, 3, 4, 256), 0);
    const int32_t held = zd::printBlockRecord(0, 0) + 2;
    ASSERT_EQ(plat::files::lock(other, held), 0);
    QTest::mouseClick(d.Cmd_OK, Qt::LeftButton);
    plat::files::unlock(other, held);
    plat::files::close(other);
    EXPECT_TRUE(d.isLoaded());
    Script script;
    script.answer(vbNo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(script.texts(), QStringList{kBack});
    EXPECT_TRUE(d.isLoaded());
}

// Every button of the three dialogs of every slip kind, its access key,
// ESC and the close box keep a change not registered, or ask first; No
// leaves the cursor where it was.
TEST_F(UnregisteredSettings, NoButtonOrKeyDropsSettingsWithoutAQuestion) {
    const QByteArray before = kanri2();
    for (int kind = 0; kind < 5; ++kind) {
        for (const Dialog& d : dialogs(kind)) {
            SCOPED_TRACE(std::string(d.name) + " " + std::to_string(kind));
            plat::uitest::TypedWorkWalk walk;
            walk.change = [&d](Form& f) { d.change(f); };
            walk.keys = {Qt::Key_Escape};
            walk.leftOut = {{u"&OK"_qs, "registers the settings"}};
            // What 設定確認 registered is put back for the next try.
            walk.beforeEachTry = [this, &before] { zdtest::writeFile(zd::Paths.Kanri2, before); };
            EXPECT_EQ(plat::uitest::walkTypedWork(d.make, walk), QStringList());
        }
    }
}

// A page holds a change from what it held and showed when first shown since
// it was read or registered: its records at any time, its screen while it
// is shown. A page never shown holds none.
TEST(PageChanges, AChangeCountsFromTheFirstShowingOrTheLastRegistration) {
    std::vector<QByteArray> records = {"a", "b", "c"};
    QStringList screen = {"x"};
    zd::PageChanges pages(3, [&](int p) { return records[size_t(p)]; }, [&] { return screen; });
    records[1] = "B";
    EXPECT_EQ(pages.changed(), QStringList());
    records[1] = "b";
    pages.shown(0);
    screen = {"x "};  // typed, the value as it was
    EXPECT_EQ(pages.changed(), QStringList{"0"});
    screen = {"x"};
    EXPECT_EQ(pages.changed(), QStringList());
    // Page 0 changed and left: its records hold the change.
    records[0] = "A";
    screen = {"y"};
    pages.shown(1);
    EXPECT_EQ(pages.changed(), QStringList{"0"});
    // Back, each page is measured from its first showing, records and screen.
    screen = {"x"};
    pages.shown(0);
    EXPECT_EQ(pages.changed(), QStringList{"0"});
    screen = {"y2"};
    pages.shown(1);
    EXPECT_EQ(pages.changed(), (QStringList{"0", "1"}));
    // Registered: every page starts from now, one not shown from what it
    // shows when it comes back.
    pages.registered();
    EXPECT_EQ(pages.changed(), QStringList());
    records[0] = "A2";
    EXPECT_EQ(pages.changed(), QStringList{"0"});
    records[0] = "A";
    screen = {"x3"};
    pages.shown(0);
    EXPECT_EQ(pages.changed(), QStringList());
}

}  // namespace
