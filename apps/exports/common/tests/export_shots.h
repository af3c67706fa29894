// What the export programs' shots tools share: a fresh data folder seeded
// with a customer, three products and three stored slips of today, a desktop
// without a program for workbooks, and a window that is photographed at the
// second record of a run and then asked to stop.
#pragma once

#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/RecordIO.h"
#include "datastore/SCheck.h"
#include "datastore/SystemPath.h"
#include "datastore/Tokui.h"
#include "platform/text.h"
#include "platform/ui/desktop.h"
#include "platform/ui/testing/Shots.h"
#include "platform/vbdate.h"
#include "platform/vbrt.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace exportshots {

inline void seedSlips(zd::Program program) {
    zd::Fnc_SetSleepTime();
    // The group file as the settings program makes it: group 0 "未選択".
    {
        QByteArray groups(zd::kGroupCount * zd::kGroupRecordLength, '\0');
        groups.replace(0, 128, plat::cp932::encode(QStringLiteral("未選択")).leftJustified(128, ' '));
        QFile f(zd::Paths.Group);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(groups);
    }
    QList<zd::ShownMessage> messages;
    zd::openStartupGroups(zd::startupGroups(program), messages);
    zd::Fnc_SCheckFileInit();
    zd::Fnc_ClientKanriFileInit();
    zd::loadInputRegistSettings();
    zd::TokuiRecord t = zd::Fnc_InitTokui();
    t.TokuiNo = "000012";
    t.CompanyName = QStringLiteral("株式会社サンプル商事");
    t.StoreName = QStringLiteral("東京本店");
    zd::writeTokui(zd::kSlotTokui, 1, t);
    const QString names[3] = {QStringLiteral("天然水　南アルプス"), QStringLiteral("緑茶　静岡産"),
                              QStringLiteral("麦茶　国産")};
    for (int p = 0; p < 3; ++p) {
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        g.GoodsNo = QString::number(10000001 + p);
        g.Name = names[p];
        zd::writeGoods(zd::kSlotGoods, p + 1, g);
    }
    const QString today = plat::vb::Format(plat::vb::Date::today(), QStringLiteral("yyyymmdd"));
    for (int s = 0; s < 3; ++s) {
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        zd::DHeadRecord& h = zd::DHeadBuff[1];
        h.TokuiRecNo = 1;
        h.CompanyName = t.CompanyName;
        h.StoreName = t.StoreName;
        h.SlipNo = QString("A-%1").arg(100 + s);
        h.OrderDate = today;
        h.DeliveryDate = today;
        h.Status[2] = 1;
        for (int l = 0; l < 3; ++l) {
            zd::DMeisaiRecord& m = zd::DMeisaiBuff[size_t(l)][1];
            m.GoodsRecNo = l + 1;
            m.Name = names[l];
            m.Quantity = 120;
            m.SellingUnitPrice = 150 * plat::vb::Currency::kScale;
            m.SellingAmount = 1800 * plat::vb::Currency::kScale;
        }
        zd::Fnc_DenpyouInputWrite(false, false, 0);
    }
    zd::closeAllFiles();
}

// The desktop without a program for workbooks: the run only saves.
class NoDesktop final : public plat::ui::Desktop {
public:
    bool openUrl(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    bool hasProgramFor(const QString&) override { return false; }
};

template <class Main>
class RunningWindow final : public Main {
public:
    explicit RunningWindow(const plat::uitest::Shots& shots) : shots_(shots) {}
    // The window is the active one when the run starts, as after the clerk's
    // key; the question's box took that from it here.
    void setRunning(bool running) override {
        QApplication::setActiveWindow(this);
        QTest::qWait(50);
        Main::setRunning(running);
    }
    void pumpEvents() override {
        Main::pumpEvents();
        if (++pumps_ == 2) {
            shots_.grab(*this, "SFrm_Main-running");
            this->Cmd_Cancel->click();
        }
    }

private:
    const plat::uitest::Shots& shots_;
    int pumps_ = 0;
};

}  // namespace exportshots
