// A writing program meets the mark of a key update that another program
// left unfinished, with no journal to finish it from, or a damaged mark: the
// keys are rebuilt before the write, in the repair window, which says why,
// is shown with the rebuild's caption and is closed after it.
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

// The window says why: a registration that ended half-way, or the journal
// found damaged (here its mark in KANRI.KMB), named.
TEST_F(KeyRepairTest, KeysLeftHalfWrittenOrADamagedJournalAreRepairedInTheRepairWindow) {
    const struct {
        const char* what;
        bool damaged;
        QString note;
    } cases[] = {
        {"a mark without its journal", false,
         u"前回の登録が途中で終わったため、検索キーを作り直しています。\n終わるまでお待ち下さい。"_qs},
        {"a damaged mark", true,
         u"登録の記録「TOKUIS.JNL」が壊れていたため、検索キーを作り直しています。\n終わるまでお待ち下さい。"_qs},
    };
    ledgerui::installKeyRepairProgress();
    QWidget* window = ledgerui::keyRepairWindow();
    ASSERT_NE(window, nullptr);
    std::map<int32_t, zd::TokuiRecord> customers;
    auto add = [&](const QString& no) {
        const zd::TokuiRecord t = ledgertest::customer(no, u"青木"_qs);
        int32_t rec = 0;
        ASSERT_EQ(writeCustomer(t, zd::Fnc_InitTokui2(), rec), WriteResult::Written);
        customers[rec] = t;
    };
    for (const char* no : {"300", "100", "200"}) add(no);
    int n = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWriteSets();
        zd::RetryCounter retry;
        if (c.damaged) {
            zd::closeAllFiles();
            // Customers' lock record 2, bytes 240-255: no mark of any build.
            QFile kanri(data + "/KANRI.KMB");
            ASSERT_TRUE(kanri.open(QIODevice::ReadWrite) && kanri.seek(256 + 240));
            kanri.write(QByteArray(16, 'x'));
            kanri.close();
        } else {
            // The mark of a flush of kinds 0 and 2 that never ended, its journal gone.
            ASSERT_TRUE(
                zd::beginKeyIntent(zd::KeyFamily::Tokui, 100, zd::IntentKind::LedgerWrite, {1}, 0b101, {}, retry));
            zd::closeAllFiles();
            ASSERT_TRUE(QFile::remove(zd::keyJournalPath(zd::KeyFamily::Tokui)));
        }
        openAll();
        closeWriteSets();

        ShowCounter counter;
        window->installEventFilter(&counter);
        add(QString::number(n++));
        window->removeEventFilter(&counter);
        EXPECT_EQ(counter.shown, 1);
        EXPECT_FALSE(window->isVisible());
        QStringList texts;
        for (const QLabel* l : window->findChildren<QLabel*>()) texts << l->text();
        EXPECT_TRUE(texts.contains(c.note)) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(u"得意先検索キー再構築中(100%)"_qs)) << texts.join('|').toStdString();
        EXPECT_EQ(checkKeys(customers), "");

        // Nothing is left to repair: the next write shows no window.
        window->installEventFilter(&counter);
        add(QString::number(n++));
        window->removeEventFilter(&counter);
        EXPECT_EQ(counter.shown, 1);
        EXPECT_EQ(checkKeys(customers), "");
    }
}

}  // namespace
