// Every character kind of the entry fields' KeyPress filter: Ctrl+A selects
// the field's whole text and the next character replaces it, and Alt with a
// key that is no access key puts nothing into the field.
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/Typing.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace plat::ui;

TEST(KeyFilters, CtrlASelectsAndAltKeysTypeNothingInEveryCharacterKind) {
    const struct {
        int16_t kind;
        QString first, next;  // two texts the kind takes
    } kinds[] = {
        {0, QStringLiteral("1"), QStringLiteral("a")},  {1, QStringLiteral("1"), QStringLiteral("a")},
        {2, QStringLiteral("あ"), QStringLiteral("い")}, {3, QStringLiteral("1"), QStringLiteral("2")},
        {4, QStringLiteral("1"), QStringLiteral(".")},  {5, QStringLiteral("1"), QStringLiteral("/")},
    };
    Form f;
    f.setClientSizeTwips(3000, 3000);
    ControlArray<TextBox> boxes;
    for (const auto& k : kinds) {
        TextBox* box = boxes.add(new TextBox(&f, {120, 120 + 400 * k.kind, 2000, 315}));
        QObject::connect(box, &TextBox::KeyPress, &f,
                         [kind = k.kind](int16_t& KeyAscii) { ledgerui::numberKeyPress(KeyAscii, kind); });
    }
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        TextBox* box = boxes[k.kind];
        box->setFocus();
        plat::uitest::typeText(box->editor(), k.first + k.first);
        ASSERT_EQ(box->text(), k.first + k.first);
        QTest::keyClick(box->editor(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selText(), k.first + k.first);
        plat::uitest::typeText(box->editor(), k.next);
        EXPECT_EQ(box->text(), k.next);
        for (Qt::Key key : {Qt::Key_P, Qt::Key_S, Qt::Key_1, Qt::Key_Minus, Qt::Key_Period, Qt::Key_Slash})
            QTest::keyClick(box->editor(), key, Qt::AltModifier);
        EXPECT_EQ(box->text(), k.next);
    }
}
