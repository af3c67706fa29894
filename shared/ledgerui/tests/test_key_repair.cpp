// A writing program meets the mark of a key update that another program
// left unfinished, with no journal to finish it from: the keys the mark
// names are rebuilt before the write, in the repair window, which is shown
// with the rebuild's caption and closed after it.
#include "datastore/KeyFlushJournal.h"
#include "keyindex/KeyRebuild.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledger_fixture.h"
#include "ledgerui/KeyRepairProgress.h"

#include <QEvent>
#include <QFile>
#include <QLabel>

namespace {

using namespace zd::keyindex;

class ShowCounter : public QObject {
public:
    int shown = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shown;
        return false;
    }
};

class KeyRepairTest : public ledgertest::CustomerFolderTest {
protected:
    void TearDown() override {
        zd::setKeyRepairProgress({});
        CustomerFolderTest::TearDown();
    }
};

TEST_F(KeyRepairTest, AMarkWithoutItsJournalIsRepairedInTheRepairWindow) {
    std::map<int32_t, zd::TokuiRecord> customers;
    auto add = [&](const QString& no) {
        const zd::TokuiRecord t = ledgertest::customer(no, u"青木"_qs);
        int32_t rec = 0;
        ASSERT_EQ(writeCustomer(t, zd::Fnc_InitTokui2(), rec), WriteResult::Written);
        customers[rec] = t;
    };
    for (const char* no : {"300", "100", "200"}) add(no);

    // The mark of a flush of kinds 0 and 2 that never ended, its journal gone.
    openWriteSets();
    zd::RetryCounter retry;
    ASSERT_TRUE(zd::beginKeyIntent(zd::KeyFamily::Tokui, 100, zd::IntentKind::LedgerWrite, {1}, 0b101, {}, retry));
    zd::closeAllFiles();
    ASSERT_TRUE(QFile::remove(zd::keyJournalPath(zd::KeyFamily::Tokui)));
    openAll();
    closeWriteSets();

    ledgerui::installKeyRepairProgress();
    QWidget* window = ledgerui::keyRepairWindow();
    ASSERT_NE(window, nullptr);
    ShowCounter counter;
    window->installEventFilter(&counter);
    add("150");

    EXPECT_EQ(counter.shown, 1);
    EXPECT_FALSE(window->isVisible());
    QStringList texts;
    for (const QLabel* l : window->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(u"得意先検索キー再構築中(100%)"_qs)) << texts.join('|').toStdString();
    EXPECT_EQ(checkKeys(customers), "");

    // Nothing is left to repair: the next write shows no window.
    add("250");
    EXPECT_EQ(counter.shown, 1);
    EXPECT_EQ(checkKeys(customers), "");
}

}  // namespace
