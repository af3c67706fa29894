// What the tests of the ledger exports (Lorvick's customers, Morvane's
// products) share: the record count of a ledger, a stored item pattern,
// the output run of a choice with what its search finds, and their window
// over the data folder with a say in its pumps, opened, typed into and
// closed as the clerk does.
#pragma once

#include "datastore/FKey.h"
#include "export_fixture.h"
#include "exports/common/core/ItemPatterns.h"
#include "exports/common/core/XlsOutDriver.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace exporttest {

// The record count of a ledger (management record 2 customers, 3 products).
inline void ledgerCount(int32_t record, int32_t n) {
    zd::KanriRecord r;
    ASSERT_TRUE(zd::Fnc_ReadKanri(record, r, false));
    r.NumA[0] = n;
    ASSERT_TRUE(zd::Fnc_WriteKanri(record, r, false));
}

// The item pattern of a management record of the per-computer file.
inline void setPattern(int32_t record, const QList<int>& codes) {
    zd::KanriRecord r;
    ASSERT_TRUE(zd::Fnc_ReadKanri(record, r, true));
    ASSERT_TRUE(exports::storePattern(codes, r));
    ASSERT_TRUE(zd::Fnc_WriteKanri(record, r, true));
}

// The output run of a ledger export's choice over the data folder, and the
// records its search finds.
template <class Choice, class Steps, bool (*Search)(const Choice&, QList<int32_t>&, int32_t&)>
class LedgerExportTest : public ExportFolderTest {
protected:
    static Choice choice(int16_t item, const QString& from = {}, const QString& to = {}) {
        Choice c;
        c.item = item;
        c.from = from;
        c.to = to;
        return c;
    }
    exports::RunResult run(const Choice& c) {
        Steps steps(c, driver);
        return exports::runOutput(steps, driver, hooks);
    }
    static QStringList found(const Choice& c) {
        QList<int32_t> list;
        int32_t count = -1;
        EXPECT_TRUE(Search(c, list, count));
        EXPECT_EQ(list.size(), count);
        QStringList numbers;
        for (int32_t r : list) numbers << QString::number(r);
        return numbers;
    }
    exports::XlsOutDriver driver;
    RecordingHooks hooks;
    plat::uitest::RecordingDesktop desktop;
};

// The window with a say in its pumps: onPump runs at each one while a run goes on.
template <class Main>
class PumpedWindow : public Main {
public:
    std::function<void(PumpedWindow&, int)> onPump;
    int pumps = 0;
    QString cancelCaption, status;
    bool printEnabled = true, barShown = false;
    int barMax = 0;
    void pumpEvents() override {
        ++pumps;
        if (pumps == 1) {
            cancelCaption = this->Cmd_Cancel->text();
            status = this->SBar_Bottom->simpleText();
            printEnabled = this->Cmd_Print->isEnabled();
            barShown = this->PBar_Print->isVisible();
            barMax = this->PBar_Print->maximum();
        }
        if (onPump) onPump(*this, pumps);
        Main::pumpEvents();
    }
};

// The window of a ledger export over the data folder; the test fills the
// ledger in fillLedger.
template <class Main>
class LedgerWindowTest : public ExportFolderTest {
protected:
    using Window = PumpedWindow<Main>;

    virtual void fillLedger() = 0;

    void SetUp() override {
        ExportFolderTest::SetUp();
        if (HasFatalFailure()) return;
        fillLedger();
        if (HasFatalFailure()) return;
        zd::FKeySet = zd::FKeySetting();
    }
    void TearDown() override {
        if (w && w->isLoaded()) {
            plat::uitest::Script s;
            s.answer(plat::ui::vbYes);
            w->Unload();
        }
        w.reset();
        ExportFolderTest::TearDown();
    }
    void open() {
        zd::closeAllFiles();
        w = std::make_unique<Window>();
        w->Show();
        ASSERT_TRUE(w->isLoaded());
        QApplication::setActiveWindow(w.get());
        QTest::qWait(5);
    }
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
