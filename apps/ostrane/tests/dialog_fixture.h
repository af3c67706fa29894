// Ostrane's settings dialogs offscreen over the data folder of the reading
// tests (groups open, the standard layouts in force), their message boxes
// and modal windows answered by a script.
#pragma once

#include "read_fixture.h"

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "platform/ui/testing/Layout.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidgetItem>

namespace dlgtest {

using namespace plat::ui;
using plat::uitest::Script;

class DialogTest : public rdtest::ReadTest {
protected:
    static void settle() { QTest::qWait(5); }
    static void open(Form& form) {
        form.Show();
        QApplication::setActiveWindow(&form);
        settle();
    }
    static void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    static void retype(TextBox* box, const QString& text) { box->setText(text); }
    // A row's check box changed as the user's click changes it.
    static void toggle(ListView* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    static bool checked(ListView* list, int row) { return list->topLevelItem(row)->checkState(0) == Qt::Checked; }
    static QStringList cutOff(Form& f) { return plat::uitest::cutOffProblems(f); }
};

}  // namespace dlgtest
