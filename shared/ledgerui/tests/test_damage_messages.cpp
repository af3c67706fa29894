// Damage found by a step is said in the notice the step shows of its
// outcome, one box for one refusal; a step that says nothing, or only asks,
// leaves it to a box of its own once it has returned; a notice that says it
// already is not told twice.
#include "datastore/DataDamage.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/testing/Script.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace plat::ui;
using plat::uitest::Script;

class DamageMessages : public ::testing::Test {
protected:
    void SetUp() override {
        zd::clearDamageReports();
        ledgerui::installDamageMessages();
    }
    void TearDown() override {
        zd::setDamageHandler({});
        setNoticeAddendum({});
        zd::clearDamageReports();
    }
    // Lets the window events of the step's return run.
    static void returned() { QTest::qWait(5); }
};

TEST_F(DamageMessages, OneBoxForOneRefusal) {
    const QString dhead = zd::damageMessage("DHEAD.KMB", zd::DamageCause::Cut);
    const QString goods = zd::damageMessage("GOODS.KMB");
    const struct {
        const char* what;
        std::function<void()> step;  // after the reports
        QList<int16_t> answers;
        QStringList shown;
    } cases[] = {
        {"a refusal said", [] { MsgBox("登録に失敗しました。", vbOKOnly + vbCritical); }, {vbOK},
         {"登録に失敗しました。\r\n" + dhead + "\r\n" + goods}},
        {"nothing said", [] {}, {vbOK}, {dhead + "\r\n" + goods}},
        {"a question asked", [] { MsgBox("印刷しますか？", vbYesNo + vbQuestion); }, {vbNo, vbOK},
         {"印刷しますか？", dhead + "\r\n" + goods}},
        {"the damage said by the step itself", [dhead] { MsgBox(dhead, vbOKOnly + vbExclamation); }, {vbOK},
         {dhead + "\r\n" + goods}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zd::clearDamageReports();
        Script script;
        for (int16_t a : c.answers) script.answer(a);
        zd::reportDamageOf("DHEAD.KMB", zd::DamageCause::Cut);
        zd::reportDamageOf("GOODS.KMB");
        c.step();
        returned();
        EXPECT_EQ(script.texts(), c.shown);
    }
}

}  // namespace
