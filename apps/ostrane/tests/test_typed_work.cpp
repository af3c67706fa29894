// Corrections typed into read slips that are not imported yet are never
// lost without a question: the new command, a new read, another settings
// entry and closing ask first, No the default, whether the corrected slip
// is on the screen or was paged away from; paging keeps them. Checked in the
// slips the import stores afterwards.
#include "platform/ui/testing/TypedWork.h"
#include "window_fixture.h"

namespace {

using namespace ostwin;

const QString kDiscard = u"読込伝票の修正が取り込まれていません。\r\n入力内容を破棄してよろしいですか？"_qs;
const QString kClose = u"読込伝票の修正が取り込まれていません。\r\n取り込まずにプログラムを終了しますか？"_qs;

QByteArray twoSlips() {
    return hdRecord("S1", "SC01") + mdRecord(u"甲"_qs, "4900000000001", "1") + hdRecord("S2", "SC01") +
           mdRecord(u"乙"_qs, "4900000000001", "1");
}

class TypedWork : public WindowTest {
protected:
    void readSlips(Script& script) {
        script.answerFile(settingsFile);
        window->MENU_Read->trigger();
        script.answerFile(inboxFile("two.dat", twoSlips()));
        window->Command3[4]->click();
    }
};

TEST_F(TypedWork, CorrectionsNotImportedAreAskedAboutFirst) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    {
        Script script;
        readSlips(script);
    }
    ASSERT_EQ(w.engine->ReadCount, 2);
    // Read, not corrected: 新規 asks as before.
    {
        Script script;
        script.answer(vbNo);
        w.Command3[2]->click();
        EXPECT_EQ(texts(script), QStringList{u"新規入力状態に戻します。\r\nよろしいですか？"_qs});
    }
    typeInto(w.MText01[11], "7");
    // Paged away, the correction stays in its slip and still counts.
    w.UpDown1->setValue(2);
    EXPECT_EQ(w.HText01[6]->text(), "S2");
    const struct {
        const char* way;
        std::function<void(Script&)> step;
        QString asked;
    } ways[] = {
        {"new", [&](Script& s) { s.answer(vbNo); w.Command3[2]->click(); }, kDiscard},
        {"another read", [&](Script& s) {
             s.answerFile(inboxFile("other.dat", twoSlips())).answer(vbNo);
             w.Command3[4]->click();
         }, kDiscard},
        {"closing", [&](Script& s) { s.answer(vbNo); key(Qt::Key_Escape); }, kClose},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        typeInto(w.HText01[6], QString());
        Script script;
        way.step(script);
        ASSERT_FALSE(script.shown.isEmpty());
        EXPECT_EQ(script.shown.last().text, way.asked);
        EXPECT_EQ(script.shown.last().defaultButton, 2);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.engine->ReadCount, 2);
        EXPECT_EQ(w.HText01[6]->text(), "S2");
        EXPECT_EQ(QApplication::focusWidget(), w.HText01[6]->editor());
    }
    w.UpDown1->setValue(1);
    EXPECT_EQ(w.MText01[11]->text(), "7");
    // Imported, the corrections are registered: nothing more is asked.
    {
        Script script;
        script.answer(vbYes).answer(vbOK);
        w.Cmd_GetData->click();
    }
    zd::Fnc_OpenDenpyoFile();
    const QList<StoredSlip> slips = stored();
    ASSERT_EQ(slips.size(), 2);
    EXPECT_EQ(slips[0].lines[0].Quantity, 70);
    EXPECT_EQ(slips[1].lines[0].Quantity, 10);
    Script script;
    script.answer(vbNo);
    key(Qt::Key_Escape);
    EXPECT_EQ(texts(script), QStringList{u"プログラムを終了します。\r\nよろしいですか？"_qs});
}

// No to the question gives the cursor back to the cell the correction was
// typed in, however the command came (its access key and a mouse click move
// the focus onto the button first): the next key typed lands in the cell.
TEST_F(TypedWork, NoLeavesTheCursorInTheCellForTheNextKey) {
    ASSERT_TRUE(open());
    ostrane::Sfrm_Main& w = *window;
    {
        Script script;
        readSlips(script);
    }
    TextBox* cell = w.MText01[11];
    const struct {
        const char* way;
        std::function<void(Script&)> step;
    } ways[] = {
        {"新規 by its access key", [&](Script& s) { s.answer(vbNo); key(Qt::Key_N, Qt::AltModifier); }},
        {"データ読込 by its access key", [&](Script& s) {
             s.answerFile(inboxFile("other.dat", twoSlips())).answer(vbNo);
             key(Qt::Key_R, Qt::AltModifier);
         }},
        {"新規 clicked", [&](Script& s) {
             s.answer(vbNo);
             QTest::mouseClick(w.Command3[2], Qt::LeftButton);
         }},
        {"データ読込 clicked", [&](Script& s) {
             s.answerFile(inboxFile("other.dat", twoSlips())).answer(vbNo);
             QTest::mouseClick(w.Command3[4], Qt::LeftButton);
         }},
    };
    int typed = 7;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        w.HText01[6]->setFocus();  // the cell selects its text as it is entered
        typeInto(cell, QString::number(typed));
        ASSERT_EQ(cell->text(), QString::number(typed));
        Script script;
        way.step(script);
        QTest::qWait(5);
        EXPECT_TRUE(texts(script).contains(kDiscard));
        EXPECT_EQ(QApplication::focusWidget(), cell->editor());
        // The cell takes the next key whether it selected its text again or not.
        key(Qt::Key_End);
        key(Qt::Key_5);
        EXPECT_EQ(cell->text(), QString::number(typed) + u'5');
        ++typed;
    }
}

// Every button of the window, ESC and the close box keep a correction of a
// read slip not imported.
TEST_F(TypedWork, NoButtonOrKeyDropsTypedWorkWithoutAQuestion) {
    plat::uitest::TypedWorkWalk walk;
    walk.change = [](Form& f) {
        TextBox* cell = static_cast<ostrane::Sfrm_Main&>(f).MText01[11];
        cell->setFocus();
        typeText(cell->editor(), u"7"_qs);
    };
    walk.keys = {Qt::Key_Escape};
    walk.leftOut = {{u"データ取込(&G)"_qs, "the import registers the corrections"},
                    {u"▼"_qs, "the next slip: the correction stays in its slip"}};
    const plat::uitest::WindowMaker make = [this] {
        zd::closeAllFiles();
        auto f = std::make_unique<ostrane::Sfrm_Main>();
        f->Show();
        QApplication::setActiveWindow(f.get());
        Script script;
        script.answerFile(settingsFile);
        f->MENU_Read->trigger();
        script.answerFile(inboxFile("two.dat", twoSlips()));
        f->Command3[4]->click();
        return std::unique_ptr<Form>(std::move(f));
    };
    EXPECT_EQ(plat::uitest::walkTypedWork(make, walk), QStringList());
}

}  // namespace
