// The Tab key walks every window of the settings program in the order of
// its controls as the user reads them, top to bottom and left to right.
#include "curmond/ui/SFrm_Main.h"
#include "curmond/ui/SFrm_Sub10.h"
#include "curmond/ui/SFrm_Sub11.h"
#include "curmond/ui/SFrm_Sub14.h"
#include "screen_fixture.h"

namespace {

using namespace curmondtest;
using namespace plat::ui;

// The named controls the focus visits from the first one, once round; a
// control stands for the widgets inside it (a text box's editor).
QStringList tabWalk(QWidget& form, const QList<QPair<QString, QWidget*>>& controls) {
    auto nameOf = [&](QWidget* w) {
        for (const auto& [name, c] : controls)
            if (c == w || c->isAncestorOf(w)) return name;
        return QStringLiteral("?");
    };
    QApplication::setActiveWindow(&form);
    QWidget* first = controls.first().second;
    (first->focusProxy() ? first->focusProxy() : first)->setFocus();
    settle();
    QStringList seen;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < 30; ++i) {
        QWidget* w = QApplication::focusWidget();
        seen << nameOf(w);
        QTest::keyClick(w, Qt::Key_Tab);
        if (QApplication::focusWidget() == start) break;
    }
    return seen;
}

QStringList namesOf(const QList<QPair<QString, QWidget*>>& controls) {
    QStringList out;
    for (const auto& c : controls) out << c.first;
    return out;
}

using TabOrderTest = DataTest;

TEST_F(TabOrderTest, MainWindow) {
    curmond::SFrm_Main main;
    main.Show();
    const QList<QPair<QString, QWidget*>> controls = {
        {"Text1(0)", main.Text1[0]}, {"Text1(1)", main.Text1[1]}, {"Text1(2)", main.Text1[2]},
        {"Text1(3)", main.Text1[3]}, {"Command2", main.Command2}, {"Command1(0)", main.Command1[0]},
        {"Command1(1)", main.Command1[1]}};
    EXPECT_EQ(tabWalk(main, controls), namesOf(controls));
    {
        Script s;
        s.answer(vbYes);
        main.Unload();
    }
}

// Option buttons are one stop, at the chosen one; the two slip repair boxes
// are stops once the slip keys are ticked.
TEST_F(TabOrderTest, Dialogs) {
    curmond::Fnc_SetKanriFileName();
    {
        curmond::SFrm_Sub10 d(nullptr);
        d.Show();
        d.Check1[2]->setValue(vbChecked);
        const QList<QPair<QString, QWidget*>> controls = {
            {"Check1(0)", d.Check1[0]}, {"Check1(1)", d.Check1[1]}, {"Check1(2)", d.Check1[2]},
            {"Check2", d.Check2},       {"Check3", d.Check3},       {"Check1(3)", d.Check1[3]},
            {"Command2(0)", d.Command2[0]}, {"Command2(1)", d.Command2[1]}};
        EXPECT_EQ(tabWalk(d, controls), namesOf(controls));
        d.Unload();
    }
    {
        curmond::SFrm_Sub11 d(nullptr);
        d.Show();
        const QList<QPair<QString, QWidget*>> controls = {
            {"Option1(0)", d.Option1[0]}, {"Text1", d.Text1}, {"Command2", d.Command2}};
        EXPECT_EQ(tabWalk(d, controls), namesOf(controls));
        d.Unload();
    }
    {
        Script s;
        s.answer(vbOK);
        curmond::SFrm_Sub14 d(nullptr);
        d.Show();
        settle();
        const QList<QPair<QString, QWidget*>> controls = {
            {"Option1(0)", d.Option1[0]}, {"Command2(0)", d.Command2[0]}, {"Command2(1)", d.Command2[1]}};
        EXPECT_EQ(tabWalk(d, controls), namesOf(controls));
        d.Unload();
    }
}

}  // namespace
