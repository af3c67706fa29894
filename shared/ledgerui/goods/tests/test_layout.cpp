// The windows as they show: every caption and button fits its control,
// every control its window and nothing lies under the status bar; each
// entry field shows its widest content whole.
#include "ledgerui/goods/SFrm_CodeChange.h"
#include "ledgerui/ProductLookup.h"
#include "platform/ui/testing/Layout.h"
#include "screen_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace hestreltest;
using namespace plat::ui;
using plat::uitest::captionCut;
using plat::uitest::controlName;
using plat::uitest::placementProblems;
using plat::uitest::shownControls;

// What does not fit, one line per control.
QStringList cutOff(Form& form) {
    QStringList problems;
    for (QWidget* w : shownControls(form)) {
        problems << placementProblems(form, w);
        const QString name = controlName(w);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->sizeHint().width() > l->width()) problems << name + " is cut";
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (captionCut(b)) problems << name + " is cut";
        } else if (auto* t = qobject_cast<TextBox*>(w)) {
            auto* edit = qobject_cast<QLineEdit*>(t->editor());
            if (!edit) continue;
            const int room = edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right() - 4;
            if (edit->fontMetrics().horizontalAdvance(edit->text()) > room)
                problems << name + QString(" is cut (%1 > %2)").arg(edit->fontMetrics().horizontalAdvance(edit->text())).arg(room);
        } else if (auto* list = qobject_cast<ListBox*>(w)) {
            const QFontMetrics fm(list->font());
            const int room = list->viewport()->width() - 4;
            for (int i = 0; i < list->listCount(); ++i) {
                const QString text = list->list(i);
                const int tab = int(text.indexOf('\t'));
                const int stop = list->tabStopsPx().value(0);
                if (tab >= 0 && fm.horizontalAdvance(text.left(tab)) >= stop)
                    problems << name + " entry runs into its column: " + text;
                if (stop + fm.horizontalAdvance(text.mid(tab + 1)) > room) problems << name + " entry is cut: " + text;
            }
        }
    }
    return problems;
}

// The widest text of field i: full-width characters in the texts, digits
// and separators in the numbers, to the field's byte width.
QString widest(int i) {
    switch (i) {
    case ledgerui::goods::kFieldNo: return "WWWWWWWW";
    case ledgerui::goods::kFieldUnitsPerCase: return "99999.9";
    case ledgerui::goods::kFieldCost: return "999,999.99";
    case ledgerui::goods::kFieldSelling: return "999,999";
    case ledgerui::goods::kFieldCode1:
    case ledgerui::goods::kFieldCode2: return "8888888888888";
    default: break;
    }
    return QString(ledgerui::goods::fieldSpecs()[size_t(i)].byteWidth / 2, QChar(0x7530));  // 田
}

class LayoutTest : public ScreenTest {};

TEST_F(LayoutTest, NothingIsCutOff) {
    seed(named("A001", "N"));
    open();
    for (int i = 0; i < ledgerui::goods::kFieldCount; ++i) form->Text1[i]->setText(widest(i));
    EXPECT_EQ(cutOff(*form), QStringList());
    form->Text2->setVisible(true);  // the notice across the window
    EXPECT_EQ(cutOff(*form), QStringList());
    form->Text2->setVisible(false);

    Script script;
    script.answer(vbYes);  // the widest texts typed go for the product paged to
    script.drive<ledgerui::goods::SFrm_CodeChange>([](ledgerui::goods::SFrm_CodeChange& d) {
        d.Text1[1]->setText("WWWWWWWW");
        EXPECT_EQ(cutOff(d), QStringList());
        d.Unload();
    });
    script.drive<ledgerui::SFrm_SyouhinHELP>([](ledgerui::SFrm_SyouhinHELP& d) {
        d.Command1_Click();
        EXPECT_EQ(d.List1->listCount(), 1);
        EXPECT_EQ(cutOff(d), QStringList());
        d.Unload();
    });
    form->Text1[0]->setText("A001");
    key(Qt::Key_F10);
    form->MENU_ChangeCode->trigger();
    form->Command4_Click();
}

}  // namespace
