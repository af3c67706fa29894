// A customer being typed is never lost without a question: closing says
// what is not registered, No the default, and every button, key and the
// close box of the screen, standalone and as the import program's
// sub-screen, keep a new or a stored customer's edits unless the clerk
// says otherwise. Checked in the bytes of TOKUI.KMB.
#include "platform/text.h"
#include "platform/ui/testing/TypedWork.h"
#include "screen_fixture.h"

namespace {

using namespace gorvanetest;
using namespace plat::ui;

const QString kCloseNew = u"得意先が登録されていません。\r\n登録せずにプログラムを終了しますか？"_qs;
const QString kCloseStored = u"得意先の変更が登録されていません。\r\n登録せずにプログラムを終了しますか？"_qs;
const QString kDiscardStored = u"得意先の変更が登録されていません。\r\n変更を破棄してよろしいですか？"_qs;
const QString kClear = u"編集中データをクリアします。\r\nよろしいですか？"_qs;
const QString kEnd = u"プログラムを終了します。\r\nよろしいですか？"_qs;

class CustomerTypedWork : public ScreenTest {
protected:
    QByteArray storedBytes(int32_t r, int offset, int width) const {
        return kitest::readFile(zd::Paths.Tokui).mid((r - 1) * 256 + offset, width);
    }
};

// ESC on a customer typed and not registered asks the one question that
// says so, No the default; No keeps the customer and the cursor, and the
// register stores what was typed. Without changes closing asks as before.
TEST_F(CustomerTypedWork, ClosingSaysWhatIsNotRegistered) {
    const int32_t first = store(customer("00010", "青木"));
    open();
    type(0, "40");
    key(Qt::Key_Return);
    ASSERT_EQ(screen->Lng_TokuiRecNo, 0);
    {
        Script script;
        script.answer(vbNo);
        key(Qt::Key_Escape);
        EXPECT_EQ(texts(script), QStringList{kEnd});  // the number alone is no customer
    }
    type(1, "山田商事");
    type(2, "本店");
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "ESC" : "its button");
        Script script;
        script.answer(vbNo);
        if (byKey) key(Qt::Key_Escape);
        else screen->Command3->click();
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, kCloseNew);
        EXPECT_EQ(script.shown[0].defaultButton, 2);
        EXPECT_TRUE(screen->isLoaded());
        EXPECT_EQ(text(1), u"山田商事"_qs);
        EXPECT_EQ(focused(), editor(2));
    }
    {
        Script script;
        script.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        ASSERT_EQ(texts(script).value(1), u"登録しました。"_qs);
    }
    const int32_t r = first + 1;
    EXPECT_EQ(storedBytes(r, 20, 8), plat::cp932::fixedField(u"00040"_qs, 8));
    EXPECT_EQ(storedBytes(r, 28, 20), plat::cp932::fixedField(u"本店"_qs, 20));
    EXPECT_EQ(storedBytes(r, 48, 20), plat::cp932::fixedField(u"山田商事"_qs, 20));

    // A stored customer changed: the new key and closing ask about the
    // changes; nothing of them is stored.
    const QByteArray before = kitest::readFile(zd::Paths.Tokui);
    type(0, "10");
    key(Qt::Key_Return);
    ASSERT_EQ(screen->Lng_TokuiRecNo, first);
    {
        Script script;
        script.answer(vbNo);
        key(Qt::Key_F6);
        EXPECT_EQ(texts(script), QStringList{kClear});  // as before: nothing changed
    }
    type(2, "駅前店");
    {
        Script script;
        script.answer(vbNo).answer(vbNo);
        key(Qt::Key_F6);
        key(Qt::Key_Escape);
        EXPECT_EQ(texts(script), (QStringList{kDiscardStored, kCloseStored}));
    }
    EXPECT_EQ(text(2), u"駅前店"_qs);
    EXPECT_EQ(screen->Lng_TokuiRecNo, first);
    EXPECT_EQ(kitest::readFile(zd::Paths.Tokui), before);
}

// Every button, its key, the close box and ESC keep a customer's edits: a
// new one, a stored one, and one the import program handed over.
TEST_F(CustomerTypedWork, NoButtonOrKeyDropsTypedWorkWithoutAQuestion) {
    for (const char* no : {"00030", "00020", "00010"}) store(customer(no, "社"));
    plat::uitest::TypedWorkWalk walk;
    walk.change = [](Form& f) {
        TextBox* store = static_cast<ledgerui::customer::SFrm_CustomerMain&>(f).Text1[2];
        store->setFocus();
        typeText(store->editor(), u"前"_qs);
    };
    enum Mode { New, Stored, Embedded };
    for (const Mode mode : {New, Stored, Embedded}) {
        SCOPED_TRACE(mode == New ? "new" : mode == Stored ? "stored" : "embedded");
        const plat::uitest::WindowMaker make = [mode] {
            zd::closeAllFiles();
            zd::Gbl_TokuiRegistMode = mode == Embedded;
            if (mode == Embedded) {
                zd::Gbl_TokuiRegistBuff = customer("00050", "輸入商事", "本店", 7);
                zd::Gbl_Tokui2RegistBuff = zd::Fnc_InitTokui2();
                zd::Fnc_OpenKanriFile();
                zd::Fnc_OpenTokuiFile();
                zd::Fnc_OpenGroupFile();
            }
            auto f = std::make_unique<ledgerui::customer::SFrm_CustomerMain>();
            f->Show();
            if (mode == Stored) f->Command2_Click(0);
            return std::unique_ptr<Form>(std::move(f));
        };
        EXPECT_EQ(plat::uitest::walkTypedWork(make, walk), QStringList());
    }
}

}  // namespace
