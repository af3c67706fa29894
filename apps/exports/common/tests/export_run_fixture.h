// What the tests of every export share: a stored item pattern, a search of
// slips by order date, the output run of a choice through its steps, and
// the export's window over the data folder with a say in its pumps, opened,
// keyed, typed into and closed as the clerk does.
#pragma once

#include "datastore/FKey.h"
#include "export_fixture.h"
#include "exports/common/core/ItemPatterns.h"
#include "exports/common/core/SlipSearch.h"
#include "exports/common/core/XlsOutDriver.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace exporttest {

// The item pattern of a management record of the per-computer file.
inline void setPattern(int32_t record, const QList<int>& codes) {
    zd::KanriRecord r;
    ASSERT_TRUE(zd::Fnc_ReadKanri(record, r, true));
    ASSERT_TRUE(exports::storePattern(codes, r));
    ASSERT_TRUE(zd::Fnc_WriteKanri(record, r, true));
}

// The slips of the order dates from to (texts as the range boxes take them).
inline exports::SlipCriteria orderDates(const QString& from, const QString& to) {
    exports::SlipCriteria c;
    c.keyKind = 2;
    c.item = {"発注日", 'D', 10, "yyyy/mm/dd"};
    c.from = from;
    c.to = to;
    return c;
}

// The output run of a choice over the folder of Folder; ran sees the steps
// after their run.
template <class Choice, class Steps, class Folder = ExportFolderTest>
class ExportRunTest : public Folder {
protected:
    exports::RunResult run(const Choice& c) {
        Steps steps(c, driver);
        const exports::RunResult r = exports::runOutput(steps, driver, hooks);
        ran(steps);
        return r;
    }
    virtual void ran(Steps&) {}
    exports::XlsOutDriver driver;
    RecordingHooks hooks;
    plat::uitest::RecordingDesktop desktop;
};

// The window with a say in its pumps: what it showed at the first one, the
// status and the bar at each; onPump runs at each one while a run goes on.
template <class Main>
class PumpedWindow : public Main {
public:
    std::function<void(PumpedWindow&, int)> onPump;
    int pumps = 0;
    QString cancelCaption, status;
    bool printEnabled = true, barShown = false, menuEnabled = true;
    int barMax = 0;
    QStringList statuses;
    QList<int> progress;
    void pumpEvents() override {
        ++pumps;
        if (pumps == 1) {
            cancelCaption = this->Cmd_Cancel->text();
            status = this->SBar_Bottom->simpleText();
            printEnabled = this->Cmd_Print->isEnabled();
            barShown = this->PBar_Print->isVisible();
            barMax = this->PBar_Print->maximum();
            menuEnabled = this->Mnu_File->menuAction()->isEnabled();
        }
        statuses << this->SBar_Bottom->simpleText();
        progress << this->PBar_Print->value();
        if (onPump) onPump(*this, pumps);
        Main::pumpEvents();
    }
};

// The window of an export over the folder of Folder; the test writes what
// the window starts over in fill.
template <class Main, class Folder = ExportFolderTest>
class ExportWindowTest : public Folder {
protected:
    using Window = PumpedWindow<Main>;

    virtual void fill() {}

    void SetUp() override {
        Folder::SetUp();
        if (::testing::Test::HasFatalFailure()) return;
        fill();
        if (::testing::Test::HasFatalFailure()) return;
        zd::FKeySet = zd::FKeySetting();
    }
    void TearDown() override {
        if (w && w->isLoaded()) {
            plat::uitest::Script s;
            s.answer(plat::ui::vbYes);
            w->Unload();
        }
        w.reset();
        Folder::TearDown();
    }
    // The window opens the data files itself, as at start-up.
    void open() {
        zd::closeAllFiles();
        w = std::make_unique<Window>();
        w->Show();
        ASSERT_TRUE(w->isLoaded());
        QApplication::setActiveWindow(w.get());
        QTest::qWait(5);
    }
    QWidget* focused() const {
        if (w && w->isVisible() && !QApplication::activeModalWidget() && QApplication::activeWindow() != w.get())
            QApplication::setActiveWindow(w.get());
        return QApplication::focusWidget();
    }
    void key(Qt::Key k) {
        QWidget* target = focused();
        QTest::keyClick(target ? target : w.get(), k);
    }
    bool focusIn(QWidget* c) const {
        QWidget* f = focused();
        return f && (f == c || c->isAncestorOf(f));
    }
    // As the clerk types after coming into the box from elsewhere.
    void typeInto(int box, const QString& text) {
        w->Cmb_SearchItem->setFocus();
        QTest::qWait(1);
        w->Txt_Range[box]->setFocus();
        QTest::qWait(1);
        plat::uitest::typeText(w->Txt_Range[box]->editor(), text);
    }
    std::unique_ptr<Window> w;
    plat::uitest::RecordingDesktop desktop;
};

}  // namespace exporttest
