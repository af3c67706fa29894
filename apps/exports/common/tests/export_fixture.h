// The data folder of the export tests: every ledger open as a program opens
// it, groups 0 and 7 named, customers and products written in record order,
// slips stored through the slip writer (so that their key entries exist);
// hooks that stand for an export window and log what a run showed; and the
// workbook of a run read back by openpyxl.
#pragma once

#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/SCheck.h"
#include "datastore/Tokui.h"
#include "exports/common/core/OutputRun.h"
#include "keyindex_fixture.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>

namespace exporttest {

using zdtest::readFile;
using zdtest::writeFile;

// A slip as the slip writer takes it: the header and nine line slots.
struct Slip {
    zd::DHeadRecord head = zd::Fnc_InitDHead();
    std::array<zd::DMeisaiRecord, 9> lines;
};

// A slip of order date 2024/05/10 with n filled lines; line i sells product
// record i + 1 (when given) at the quantity (i + 1) x 10.
inline Slip fixtureSlip(int n, int32_t customer = 0) {
    Slip s;
    zd::DHeadRecord& h = s.head;
    h.TokuiRecNo = customer;
    h.CompanyName = QStringLiteral("株式会社サンプル商事");
    h.StoreName = QStringLiteral("駅前店");
    h.CompanyStoreCode = QStringLiteral("123456");
    h.ClassCode = QStringLiteral("12");
    h.SlipNo = QStringLiteral("S0001");
    h.SlipCategory = QStringLiteral("01");
    h.SupplierCode = QStringLiteral("876543");
    h.OrderDate = QStringLiteral("20240510");
    h.DeliveryDate = QStringLiteral("20240512");
    h.ActualDeliveryDate = QStringLiteral("20240513");
    h.BillingDate = QStringLiteral("20240531");
    h.Shipment = QStringLiteral("1");
    h.ColumnA = {QStringLiteral("A1"), QStringLiteral("A2"), QString()};
    h.ColumnD = {QStringLiteral("ディー"), QString(), QStringLiteral("欄")};
    h.ColumnL = {QStringLiteral("L1"), QString(), QString(), QString(), QStringLiteral("L5")};
    h.PartnerName = {QStringLiteral("取引先"), QStringLiteral("名"), QString()};
    h.Status[2] = 1;
    int64_t cost = 0, selling = 0;
    int32_t quantity = 0;
    for (int i = 0; i < n; ++i) {
        zd::DMeisaiRecord& l = s.lines[size_t(i)];
        l = zd::Fnc_InitDMeisai();
        l.LineNo = uint8_t(i + 1);
        l.GoodsRecNo = i + 1;
        l.Name = QStringLiteral("商品%1").arg(i + 1);
        l.Spec = QStringLiteral("規格");
        l.GoodsCode1 = QStringLiteral("490000000000%1").arg(i + 1);
        l.Color = QStringLiteral("赤");
        l.Size = QStringLiteral("L");
        l.Unit = QStringLiteral("個");
        l.UnitsPerCase = 120;  // 12
        l.Cases = 25;          // 2.5
        l.Quantity = (i + 1) * 10;
        l.CostUnitPrice = int64_t(12345) * 10000;  // 123.45 yen, stored x 100
        l.SellingUnitPrice = int64_t(150) * 10000;
        l.CostAmount = int64_t(123) * (i + 1) * 10000;
        l.SellingAmount = int64_t(150) * (i + 1) * 10000;
        cost += l.CostAmount;
        selling += l.SellingAmount;
        quantity += l.Quantity;
    }
    for (size_t i = size_t(n); i < 9; ++i) s.lines[i] = zd::Fnc_InitDMeisai();
    h.TotalQuantity = quantity;
    h.CostTotal = cost;
    h.SellingTotal = selling;
    return s;
}

// The window as an output run sees it: questions answered from answers
// (Yes when it runs out), messages logged; onPump runs at every pump with
// the number of pumps so far.
class RecordingHooks : public exports::RunHooks {
public:
    std::deque<bool> answers;
    QStringList questions, messages, events;
    QList<exports::RunIcon> icons;
    int pumps = 0;
    bool cancel = false, endingNow = false;
    std::function<void(RecordingHooks&)> onPump;

    void setRunning(bool running) override { events << (running ? "running" : "idle"); }
    void showStatus(const QString& text) override { statuses << text; }
    void showProgress(int32_t value, int32_t max) override { progress << QString("%1/%2").arg(value).arg(max); }
    void pumpEvents() override {
        ++pumps;
        if (onPump) onPump(*this);
    }
    bool cancelRequested() const override { return cancel; }
    void clearCancelRequest() override { cancel = false; }
    bool ending() const override { return endingNow; }
    void message(const QString& text, exports::RunIcon icon) override {
        messages << text;
        icons << icon;
        events << "message " + text;
    }
    bool ask(const QString& question) override {
        questions << question;
        events << "ask";
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList statuses, progress;
};

// The workbook as openpyxl reads it (XLSX_READ_SCRIPT): "sheets", "cells"
// of the first sheet by address ({"v", "fmt", "lines" top, bottom, left,
// right, "fill"}; dates as ISO texts), "widths", "titles", "rows" (the last
// row). Empty when it cannot be read.
inline QJsonObject readXlsx(const QString& path, QString* problem = nullptr) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(XLSX_READ_SCRIPT), path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        if (problem) *problem = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// A cell's value as text ("" for none); numbers in their shortest form.
inline QString cellText(const QJsonObject& book, const QString& address) {
    const QJsonValue v = book["cells"].toObject()[address].toObject()["v"];
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}
inline QString cellFormat(const QJsonObject& book, const QString& address) {
    return book["cells"].toObject()[address].toObject()["fmt"].toString();
}

class ExportFolderTest : public kitest::KeyFolderTest {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        if (HasFatalFailure()) return;
        // Groups 0 and 7 named as the settings program names them.
        QByteArray groups(zd::kGroupCount * zd::kGroupRecordLength, '\0');
        auto name = [&](int n, const QString& text) {
            groups.replace(n * zd::kGroupRecordLength, 128, plat::cp932::encode(text).leftJustified(128, ' '));
        };
        name(0, QStringLiteral("未選択"));
        name(7, QStringLiteral("007グループ"));
        writeFile(data + "/GROUP.KMB", groups);
        ASSERT_TRUE(zd::Fnc_OpenGroupFile());
        ASSERT_TRUE(zd::Fnc_SCheckFileInit());
        ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
        zd::loadInputRegistSettings();
        zd::Fnc_SetSleepTime();
        savedTmp = qgetenv("TMPDIR");
        ASSERT_TRUE(temp.isValid());
        qputenv("TMPDIR", temp.path().toUtf8());
    }
    void TearDown() override {
        qputenv("TMPDIR", savedTmp);
        zd::DenpyouRecNo = 0;
        zd::GroupListMode = 0;
        zd::GroupChosen = false;
        KeyFolderTest::TearDown();
    }

    // Customer record n (written in order from 1).
    static void customer(int32_t n, const QString& number, int32_t group = 0) {
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = number;
        t.CompanyName = QStringLiteral("得意先%1").arg(n);
        t.GroupNo = group;
        ASSERT_TRUE(zd::writeTokui(zd::kSlotTokui, n, t));
    }
    // Product record n.
    static void product(int32_t n, const QString& number) {
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        g.GoodsNo = number;
        g.Name = QStringLiteral("商品%1").arg(n);
        ASSERT_TRUE(zd::writeGoods(zd::kSlotGoods, n, g));
    }

    // Stores the slip as a new slip of the origin (0 slip entry, 1 import).
    static int32_t store(const Slip& s, uint8_t origin = 0) {
        zd::Fnc_ClearDenpyouBuff();
        zd::DHeadBuff[1] = s.head;
        for (size_t i = 0; i < 9; ++i) zd::DMeisaiBuff[i][1] = s.lines[i];
        zd::DenpyouRecNo = 0;
        zd::SlipWriteReport report;
        EXPECT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, origin, report)) << report.reason.toStdString();
        return report.headerRecNo;
    }

    // The workbooks and the parts of workbooks in the programs' temporary folder.
    QStringList workbooks() const {
        return QDir(temp.path() + "/Zidide").entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString workbookFolder() const { return temp.path() + "/Zidide"; }

    QTemporaryDir temp;
    QByteArray savedTmp;
};

}  // namespace exporttest
