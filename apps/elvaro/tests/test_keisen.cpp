// The ruled-line editor "罫線設定" offscreen: the standard lines as rows,
// fields tied to the selected row, the key filter, the 151st line refused,
// bad values refused with the focus on their field and nothing written, a
// registration and one stopped whole by a record another open holds, the
// colour key, moving and deleting rows.
#include "dialog_fixture.h"

#include "platform/ui/testing/Layout.h"

#include <QRegularExpression>
#include "elvaro/ui/Sfrm_Keisen.h"

namespace {

using namespace elvarowin;
using elvaro::Sfrm_Keisen;

class KeisenWindow : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (HasFatalFailure()) return;
        standardLayout();
    }
    static QStringList fields(const Sfrm_Keisen& f) {
        QStringList out;
        for (TextBox* t : f.Text1) out << t->text();
        return out;
    }
};

TEST_F(KeisenWindow, RowsFieldsAndTheKeyFilter) {
    Sfrm_Keisen f;
    open(f);
    EXPECT_EQ(f.caption(), "罫線設定");
    // The check measures an entry's columns after the first as one run from
    // the first tab stop, more than the eight columns take: each column is
    // checked against its own stop here instead.
    const QStringList problems = plat::uitest::cutOffProblems(f).filter(QRegularExpression("^(?!.*entry is cut)"));
    EXPECT_EQ(problems, QStringList()) << "every control shown whole";
    const QList<int> stops = f.List1->tabStopsPx();
    ASSERT_EQ(stops.size(), 7);
    const QFontMetrics fm(f.List1->font());
    for (int i = 0; i < f.List1->listCount(); ++i) {
        const QStringList cols = f.List1->list(i).split('\t');
        for (int c = 0; c < 7; ++c)
            EXPECT_LT((c == 0 ? 0 : stops[c - 1]) + fm.horizontalAdvance(cols[c]), stops[c]) << i << " " << c;
        EXPECT_LT(stops[6] + fm.horizontalAdvance(cols[7]), f.List1->viewport()->width()) << i;
    }
    EXPECT_EQ(f.Command1[2]->text(), "登録[F7]");
    EXPECT_EQ(f.Command1[3]->text(), "戻る[ESC]");
    EXPECT_EQ(f.Text1[7]->toolTip(), "色を入力します。([F3]で色を選択できます。)");
    ASSERT_EQ(f.List1->listCount(), 29);
    EXPECT_EQ(f.List1->list(0), "  9    \t 68.5  \t 17.5  \t 19    \t 1\t0\t2\t&HCCCCCC");
    EXPECT_EQ(f.model().selected(), -1);
    EXPECT_TRUE(f.List1->selectedItems().isEmpty());
    EXPECT_EQ(fields(f), QStringList(8, QString()));

    f.List1->setListIndex(0);
    EXPECT_EQ(fields(f), QStringList({"9", "68.5", "17.5", "19", "1", "0", "2", "&HCCCCCC"}));
    EXPECT_EQ(f.Picture1->palette().color(QPalette::Window), QColor(0xCC, 0xCC, 0xCC));

    // Typing goes straight into the selected row.
    retype(f.Text1[1], "12.3456");
    EXPECT_EQ(f.Text1[1]->text(), "12.3456");
    EXPECT_EQ(f.List1->list(0).split('\t')[1], " 12.345");
    // A width of 0 or a cleared kind leaves the row's column as it was.
    retype(f.Text1[4], "0");
    retype(f.Text1[5], "");
    EXPECT_EQ(f.List1->list(0).split('\t')[4], " 1");
    EXPECT_EQ(f.List1->list(0).split('\t')[5], "0");
    // What no more keys could bring into a field's range is refused at its
    // key with the field's word; a letter is the filter's to drop.
    struct Typed {
        int field;
        QString keys, shown, said;
    };
    const Typed typed[] = {
        {0, "-5", "5", "X1は0～999.999の数（小数は3桁まで）で入力してください。"},  // no minus in a coordinate
        {5, "7", "", "種類は0～6の数で入力してください。"},                        // line kind 0-6
        {6, "3", "", "Boxは0～2の数で入力してください。"},                         // figure 0-2
        {7, "&hg0f", "&h0f", {}},
        {2, "１", "", "Y1は半角の数字で入力してください。"},                       // no full-width character
        {4, "1.5", "1.", "幅は1～99の数で入力してください。"},  // the point passes; a third character is refused
        {4, "100", "10", "幅は1～99の数で入力してください。"},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.field);
        Script script;
        if (!t.said.isEmpty()) script.answer(vbOK);
        retype(f.Text1[t.field], t.keys);
        EXPECT_EQ(f.Text1[t.field]->text(), t.shown);
        EXPECT_EQ(script.texts(), t.said.isEmpty() ? QStringList() : QStringList{t.said});
    }
    EXPECT_EQ(f.List1->list(0), "  5    \t 12.345\t\t 19    \t10\t0\t2\t&h0f");

    // Enter moves on, Up and Down go through the rows.
    focus(f.Text1[2]);
    key(Qt::Key_Return);
    EXPECT_TRUE(focusIn(f.Text1[3]));
    focus(f.Text1[7]);
    key(Qt::Key_Return);
    EXPECT_TRUE(focusIn(f.Text1[7])) << "the last field";
    key(Qt::Key_Down);
    EXPECT_EQ(f.List1->listIndex(), 1);
    EXPECT_EQ(f.Text1[7]->text(), "&H0");
    EXPECT_EQ(f.Text1[7]->selLength(), 3);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(f.List1->listIndex(), 0) << "stays on the first row";
    EXPECT_EQ(ground(f.Text1[7]), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(f.StatusBar1->simpleText(), f.Text1[7]->toolTip());
    closeLeavingChanges(f);
}

// The list opens with no line chosen: its first Down, or Up, chooses the
// first line; the next Down the second.
TEST_F(KeisenWindow, FirstDownInTheListChoosesTheFirstLine) {
    for (Qt::Key first : {Qt::Key_Down, Qt::Key_Up}) {
        Sfrm_Keisen f;
        open(f);
        focus(f.List1);
        ASSERT_EQ(f.model().selected(), -1);
        key(first);
        EXPECT_EQ(f.model().selected(), 0);
        EXPECT_EQ(f.List1->listIndex(), 0);
        EXPECT_EQ(fields(f), QStringList({"9", "68.5", "17.5", "19", "1", "0", "2", "&HCCCCCC"}));
        key(Qt::Key_Down);
        EXPECT_EQ(f.model().selected(), 1);
        EXPECT_EQ(fields(f)[3], "21");
        closeLeavingChanges(f);
    }
}

TEST_F(KeisenWindow, TheHundredFiftyFirstLineAndBadValuesAreRefused) {
    const QByteArray before = files();
    Sfrm_Keisen f;
    open(f);
    for (int i = 29; i < 150; ++i) f.Command1_Click(0);
    ASSERT_EQ(f.List1->listCount(), 150);
    EXPECT_EQ(f.List1->listIndex(), 149);
    EXPECT_EQ(fields(f), QStringList({"0", "0", "0", "0", "1", "0", "0", "0"}));
    {
        Script script;
        script.answer(vbOK);
        focus(f.List1);
        f.Command1_Click(0);
        EXPECT_EQ(script.texts(), QStringList{"これ以上罫線は追加できません。"});
        EXPECT_EQ(f.List1->listCount(), 150);
        EXPECT_TRUE(focusIn(f.Text1[0]));
    }

    struct Case {
        int row, field;
        QString value;
        bool typed;  // else put there as a text the box holds already (its key would be refused)
    };
    const Case cases[] = {
        {3, 0, "1000", false},        // X1 of 1000 or more empties the column
        {140, 3, ".", true},          // no number
        {5, 7, "99999999999", true},  // a colour beyond 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Sfrm_Keisen g;
        open(g);
        for (int i = 29; i <= c.row; ++i) g.Command1_Click(0);
        g.List1->setListIndex(c.row);
        if (c.typed) retype(g.Text1[c.field], c.value);
        else g.Text1[c.field]->setText(c.value);
        g.List1->setListIndex(0);
        Script script;
        script.answer(vbOK);
        focus(g.List1);
        key(Qt::Key_F7);
        EXPECT_EQ(script.texts(), QStringList{"不正な値が入っています。"});
        EXPECT_EQ(g.List1->listIndex(), c.row);
        EXPECT_TRUE(focusIn(g.Text1[c.field]));
        EXPECT_EQ(files(), before);
        closeLeavingChanges(g);
    }
    closeLeavingChanges(f);
}

TEST_F(KeisenWindow, RegistersTheListAndNothingWhenARecordIsHeld) {
    Sfrm_Keisen f;
    open(f);
    // ▲ on the second row: it is drawn first.
    f.List1->setListIndex(1);
    f.Command2_Click(1);
    EXPECT_EQ(f.List1->listIndex(), 0);
    EXPECT_EQ(f.List1->list(0).split('\t')[3], " 21    ");
    // The colour key opens the colour dialog; cancelled, the field is
    // written again in hexadecimal.
    {
        Script script;
        script.answerColor(0x00FF00).cancelColor();
        focus(f.Text1[7]);
        key(Qt::Key_F3);
        EXPECT_EQ(f.Text1[7]->text(), "&HFF00");
        retype(f.Text1[7], "255");
        key(Qt::Key_F3);
        EXPECT_EQ(f.Text1[7]->text(), "&HFF");
        EXPECT_EQ(f.Picture1->palette().color(QPalette::Window), QColor(255, 0, 0));
        focus(f.Text1[6]);
        key(Qt::Key_F3);  // nothing in another field
        EXPECT_EQ(script.shown.size(), 2);
    }
    // 削除 asks first; No keeps the row.
    f.List1->setListIndex(28);
    {
        Script script;
        script.answer(vbNo).answer(vbYes);
        f.Command1_Click(1);
        EXPECT_EQ(f.List1->listCount(), 29);
        f.Command1_Click(1);
        EXPECT_EQ(f.List1->listCount(), 28);
        EXPECT_EQ(f.List1->listIndex(), 27) << "the new last row";
        EXPECT_EQ(script.texts(), QStringList({"選択データを削除します。\r\nよろしいですか？",
                                               "選択データを削除します。\r\nよろしいですか？"}));
        EXPECT_EQ(script.shown[0].defaultButton, 2);
    }
    {
        Script script;
        script.answer(vbOK);
        f.Command1_Click(2);
        EXPECT_EQ(script.texts(), QStringList{"登録しました。"});
    }
    elvaro::KeisenRecord r;
    ASSERT_TRUE(elvaro::Fnc_ReadKeisen(3, r));
    EXPECT_EQ(r.Count, 28);
    EXPECT_FLOAT_EQ(r.Y2[0], 21);
    EXPECT_EQ(r.Width[0], 5);
    EXPECT_EQ(r.Color[0], 255);
    EXPECT_FLOAT_EQ(r.Y2[1], 19);
    ASSERT_TRUE(elvaro::Fnc_ReadKeisen(6, r));
    EXPECT_EQ(r.Width[3], 1);
    EXPECT_EQ(r.Width[4], 0) << "line 29 is gone";

    // Held by another open: nothing written, and said so.
    f.List1->setListIndex(0);
    retype(f.Text1[4], "9");
    const QByteArray registered = files();
    {
        LockedElsewhere other(sprint, 3);
        ASSERT_TRUE(other.ok());
        Script script;
        script.answer(vbOK);
        focus(f.Text1[4]);
        key(Qt::Key_F7);
        EXPECT_EQ(script.texts(), QStringList{"登録に失敗しました。"});
        EXPECT_EQ(files(), registered);
    }
    // 標準に戻す (asked: the change not registered goes), then the back key
    // (asked again): the file keeps what was registered.
    {
        Script script;
        script.answer(vbYes);
        f.Command1_Click(4);
        EXPECT_EQ(script.texts(), QStringList{u"設定の変更が登録されていません。\r\n変更を破棄してよろしいですか？"_qs});
    }
    EXPECT_EQ(f.List1->listCount(), 29);
    EXPECT_EQ(f.model().selected(), -1);
    {
        Script script;
        script.answer(vbOK);
        f.Command2_Click(0);
        EXPECT_EQ(script.texts(), QStringList{"データを選択してください。"});
    }
    {
        Script script;
        script.answer(vbYes);
        key(Qt::Key_Escape);
        EXPECT_EQ(script.texts(),
                  QStringList{u"設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？"_qs});
    }
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(files(), registered);
}

TEST_F(KeisenWindow, ADamagedCountIsSaidWhenItOpens) {
    zd::closeAllFiles();
    QByteArray file = readFile(sprint);
    file.replace(2 * 256, 2, QByteArray("\xff\x7f", 2));  // a count of 32767
    writeFile(sprint, file);
    ASSERT_TRUE(zd::Fnc_OpenKanriFile());
    Script script;
    script.answer(vbOK);
    Sfrm_Keisen f;
    open(f);
    EXPECT_EQ(script.texts(), QStringList{elvaro::layoutDamageMessage("SPRINT.KMB")});
    EXPECT_EQ(f.List1->listCount(), 160) << "no more than the file's slots";
    closeLeavingChanges(f);
}

}  // namespace
