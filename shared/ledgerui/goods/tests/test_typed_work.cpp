// A product being typed is never lost without a question: paging, the
// number change, a number called up, the new key and closing ask first, No
// the default, and every button, key and the close box of the screen,
// standalone and as the import program's sub-screen, keep a new or a stored
// product's edits unless the user says otherwise. Checked in the bytes of
// GOODS.KMB.
#include "ledgerui/ProductLookup.h"
#include "ledgerui/goods/SFrm_CodeChange.h"
#include "platform/text.h"
#include "platform/ui/testing/TypedWork.h"
#include "screen_fixture.h"

namespace {

using namespace hestreltest;
using namespace plat::ui;

const QString kDiscardStored = u"商品の変更が登録されていません。\r\n変更を破棄してよろしいですか？"_qs;
const QString kCloseStored = u"商品の変更が登録されていません。\r\n登録せずにプログラムを終了しますか？"_qs;

class GoodsTypedWork : public ScreenTest {
protected:
    QByteArray storedBytes(int32_t r, int offset, int width) const {
        return readFile(zd::Paths.Goods).mid((r - 1) * 256 + offset, width);
    }
};

TEST_F(GoodsTypedWork, ChangesAreAskedAboutBeforeTheyGo) {
    for (const char* no : {"A010", "A020"}) seed(named(no, u"品"_qs + QString::fromLatin1(no)));
    open();
    type(0, "A010");
    key(Qt::Key_Return);
    ASSERT_EQ(form->currentRecordNo(), 1);
    // Passing through a price, as it shows, is no change: ▼ asks nothing.
    form->Text1[ledgerui::goods::kFieldCost]->setFocus();
    settle();
    {
        Script script;
        key(Qt::Key_F10);
        EXPECT_EQ(texts(script), QStringList());
    }
    ASSERT_EQ(form->currentRecordNo(), 2);
    type(ledgerui::goods::kFieldName, "変更");
    const QString changed = form->Text1[ledgerui::goods::kFieldName]->text();
    const QByteArray before = readFile(zd::Paths.Goods);
    const struct {
        const char* way;
        std::function<void(Script&)> step;  // its answers, No to the question
        QString asked;
    } ways[] = {
        {"previous", [](Script& s) { s.answer(vbNo); key(Qt::Key_F9); }, kDiscardStored},
        {"previous by its button", [this](Script& s) { s.answer(vbNo); form->Command2[1]->click(); }, kDiscardStored},
        {"number change", [this](Script& s) { s.answer(vbNo); form->MENU_ChangeCode->trigger(); }, kDiscardStored},
        {"another number", [this](Script& s) {
             s.answer(vbNo);
             type(0, "A010");
             key(Qt::Key_Return);
         }, kDiscardStored},
        {"the new key", [](Script& s) { s.answer(vbNo); key(Qt::Key_F6); }, kDiscardStored},
        {"the list", [this](Script& s) {
             s.drive<ledgerui::SFrm_SyouhinHELP>([](ledgerui::SFrm_SyouhinHELP&) {
                 key(Qt::Key_Return);  // every product listed
                 key(Qt::Key_Return);  // the first chosen
             });
             s.answer(vbNo);
             form->Command4->click();
         }, kDiscardStored},
        {"the new button, copy declined",
         [this](Script& s) { s.answer(vbNo).answer(vbNo); form->Command5->click(); }, kDiscardStored},
        {"closing", [](Script& s) { s.answer(vbNo); key(Qt::Key_Escape); }, kCloseStored},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        form->Text1[ledgerui::goods::kFieldName]->setFocus();
        settle();
        Script script;
        w.step(script);
        ASSERT_FALSE(script.shown.isEmpty());
        EXPECT_EQ(script.shown.last().text, w.asked);
        EXPECT_EQ(script.shown.last().defaultButton, 2);
        EXPECT_TRUE(form->isLoaded());
        EXPECT_EQ(form->currentRecordNo(), 2);
        EXPECT_EQ(form->Text1[0]->text(), u"A020"_qs);
        EXPECT_EQ(form->Text1[ledgerui::goods::kFieldName]->text(), changed);
    }
    EXPECT_EQ(readFile(zd::Paths.Goods), before);
    // Yes goes on; the change was never stored.
    form->Text1[ledgerui::goods::kFieldName]->setFocus();
    settle();
    {
        Script script;
        script.answer(vbYes);
        key(Qt::Key_F9);
    }
    EXPECT_EQ(form->currentRecordNo(), 1);
    EXPECT_EQ(storedBytes(2, 29, 25), plat::cp932::fixedField(u"品A020"_qs, 25));
    // Kept and registered, it is stored.
    type(ledgerui::goods::kFieldName, "新名");
    const QString typed = form->Text1[ledgerui::goods::kFieldName]->text();
    ASSERT_TRUE(typed.contains(u"新名"_qs));
    {
        Script script;
        script.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        EXPECT_EQ(texts(script).value(1), u"登録しました。"_qs);
    }
    EXPECT_EQ(storedBytes(1, 29, 25), plat::cp932::fixedField(typed, 25));
}

// Every button, its key, the close box and ESC keep a product's edits: a
// new one, a stored one, and one the import program handed over.
TEST_F(GoodsTypedWork, NoButtonOrKeyDropsTypedWorkWithoutAQuestion) {
    for (const char* no : {"A030", "A020", "A010"}) seed(named(no, u"品"_qs));
    plat::uitest::TypedWorkWalk walk;
    walk.change = [](Form& f) {
        TextBox* spec = static_cast<ledgerui::goods::SFrm_GoodsMain&>(f).Text1[ledgerui::goods::kFieldSpec];
        spec->setFocus();
        typeText(spec->editor(), u"前"_qs);
    };
    enum Mode { New, Stored, Embedded };
    for (const Mode mode : {New, Stored, Embedded}) {
        SCOPED_TRACE(mode == New ? "new" : mode == Stored ? "stored" : "embedded");
        const plat::uitest::WindowMaker make = [mode] {
            zd::closeAllFiles();
            zd::GoodsSubScreen = mode == Embedded;
            if (mode == Embedded) {
                zd::GoodsSubBuff = bufferOf(named("B001", u"輸入品"_qs));
                zd::Fnc_OpenKanriFile();
                zd::Fnc_OpenGoodsFile();
            }
            auto f = std::make_unique<ledgerui::goods::SFrm_GoodsMain>();
            f->Show();
            if (mode == Stored) f->Command2_Click(0);
            return std::unique_ptr<Form>(std::move(f));
        };
        EXPECT_EQ(plat::uitest::walkTypedWork(make, walk), QStringList());
    }
}

}  // namespace
