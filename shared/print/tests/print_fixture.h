// A program folder with a data folder of data version 3 whose per-computer
// print settings hold their defaults, a recording printer "Recorder" of
// 15 x 11 inches registered for every slip kind, the program-wide switches
// of the slip printing program, and a fixture slip with a plain, a corrected
// and a cancelled detail line. Helpers write single settings records as the
// settings screens would.
#pragma once

#include "datastore/CustomerPrintInfo.h"
#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/Mdl_File.h"
#include "datastore/SystemPath.h"
#include "platform/print/forms.h"
#include "platform/print/recording.h"
#include "platform/ui/testing/Script.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/PrintNotices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace prtest {

using plat::vb::Currency;

inline int64_t yen(int64_t v) { return v * Currency::kScale; }

struct Slip {
    zd::DHeadRecord head;
    std::array<zd::DMeisaiRecord, 9> lines;
};

// The fixture slip of slip kind `kind`: a plain line, a corrected line
// (訂正数量 100.0) and a cancelled line (訂正数量 0) among empty positions.
inline Slip fixtureSlip(uint8_t kind) {
    Slip s;
    zd::DHeadRecord& h = s.head;
    h = zd::Fnc_InitDHead();
    h.Status[2] = kind;
    h.OwnSlipNo = yen(12345678);
    h.ColumnA = {"A1", "A2", "A3"};
    h.ColumnB = {"B1", "B2", "B3"};
    h.ColumnC = {"C1", "C2", "C3"};
    h.ColumnD = {"Ｄ欄一", "D2", "D3"};
    h.ColumnE = {"E1", "E2", "E3"};
    h.ColumnF = {"F1", "F2"};
    h.ColumnG = {"G1", "G2", "G3"};
    h.ColumnH = {"H1", "H2"};
    h.ColumnI = {"I1", "I2", "I3"};
    h.ColumnJ = {"J1", "J2", "J3"};
    h.ColumnK = {"K1", "K2", "K3"};
    h.ColumnL = {"L1", "L2", "L3", "L4", "L5"};
    h.CompanyName = "サンプル商事";
    h.StoreName = "本店";
    h.CompanyStoreCode = "123456";
    h.ClassCode = "12";
    h.SlipCategory = "01";
    h.SlipNo = "123456789";
    h.SupplierCode = "5678";
    h.OrderDate = "20260105";
    h.DeliveryDate = "20260107";
    h.ActualDeliveryDate = "20260108";
    h.Shipment = "1";
    h.CorrectionWith = 1;
    h.PartnerName = {"仕入先名一", "", ""};
    h.TotalQuantity = 2750;
    h.CorrectedTotalQuantity = "2200";
    h.CostTotal = yen(26260);
    h.CorrectedCostTotal = "22760";
    h.SellingTotal = yen(32300);
    h.CorrectedSellingTotal = "28000";

    for (auto& l : s.lines) l = zd::Fnc_InitDMeisai();
    zd::DMeisaiRecord& a = s.lines[1];  // compacted to line 1
    a.Name = "ボールペン黒";
    a.Spec = "0.5mm";
    a.GoodsCode1 = "4901234567894";
    a.GoodsCode2 = "12345";
    a.Color = "BLACK";
    a.Size = "M";
    a.UnitsPerCase = 120;
    a.Cases = 25;
    a.Unit = "本";
    a.Quantity = 1200;
    a.Inquiry = "A1";
    a.Category = "01";
    a.CostUnitPrice = yen(12300);
    a.CostAmount = yen(14760);
    a.SellingUnitPrice = yen(150);
    a.SellingAmount = yen(18000);

    zd::DMeisaiRecord& b = s.lines[4];
    b.Name = "ノートA5";
    b.GoodsCode1 = "4901234567900";
    b.Unit = "冊";
    b.Quantity = 1250;
    b.CorrectedQuantity = "1000";
    b.CostUnitPrice = yen(8000);
    b.CostAmount = yen(10000);
    b.CorrectedCostAmount = "8000";
    b.SellingUnitPrice = yen(100);
    b.SellingAmount = yen(12500);
    b.CorrectedSellingAmount = "10000";

    zd::DMeisaiRecord& c = s.lines[7];
    c.Name = "消しゴム";
    c.GoodsCode1 = "4901234567917";
    c.Unit = "個";
    c.Quantity = 300;
    c.CorrectedQuantity = "0";
    c.CostUnitPrice = yen(5000);
    c.CostAmount = yen(1500);
    c.CorrectedCostAmount = "0";
    c.SellingUnitPrice = yen(60);
    c.SellingAmount = yen(1800);
    c.CorrectedSellingAmount = "0";
    return s;
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Group settings: strike style, the first row of strike switches on for
// 数量, 原価金額 and 売価金額, the second row all on, zero print setting, and
// both decimals options.
inline zd::GroupSettings groupSettings(int16_t strikeStyle, int16_t zeroPrint, int16_t decimals) {
    zd::GroupSettings g;
    g.CancelLineKind = strikeStyle;
    for (int c : {9, 14, 17}) g.CancelLineOne[size_t(c)] = -1;
    for (int c = 0; c < 19; ++c) g.CancelLineAll[size_t(c)] = -1;
    g.ZeroPrint = zeroPrint;
    g.DPSuu = decimals;
    g.DPGentanka = decimals;
    return g;
}

class PrintTest : public ::testing::Test {
public:
    void SetUp() override {
        zd::closeAllFiles();
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + "/prog";
        data = dir.path() + "/data";
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8()));
        QByteArray kanri(43 * 256, '\0');
        kanri[23 * 256 + 140 + 97] = 3;
        ASSERT_TRUE(writeFile(data + "/KANRI.KMB", kanri));
        zd::setProgramFolder(program);
        ASSERT_TRUE(zd::Fnc_SetSystemPath(true));
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
        plat::print::setSettingsFile(dir.path() + "/printers.ini");
        for (int t = 0; t < 5; ++t) setPrinter(t, 0, "Recorder");
        zd::clearNotices();
        zd::barCodeCalls().clear();
        zd::Fnc_BarCodeTableInit();
        zd::PrintState = zd::PrintSettingState();
        zd::PrintState.OwnSlipNoPrint = -1;
        zd::BarCodePrint = -1;
        zd::OwnSlipNoKind = 0;
        zd::CustomerPrintInfo = zd::CustomerPrintOptions();
    }
    void TearDown() override {
        zd::closeAllFiles();
        zd::setProgramFolder(QString());
        zd::Paths = zd::SystemPaths();
        plat::print::setSettingsFile(QString());
        zd::PrintState = zd::PrintSettingState();
        zd::OwnSlipNoKind = 0;
        zd::BarCodePrint = 0;
    }

    // ---- settings records of kind t, pattern p

    void setPrinter(int t, int p, const QString& name) {
        zd::PrinterRecord r;
        r.DeviceName = name;
        ASSERT_TRUE(zd::Fnc_WritePrinterInfo(zd::printBlockRecord(t, p), r, true));
    }
    void editFont(int t, int p, const std::function<void(zd::PaperRecord&)>& edit) {
        zd::PaperRecord r;
        ASSERT_TRUE(zd::Fnc_ReadPaperInfo(zd::printBlockRecord(t, p) + 1, r, true));
        edit(r);
        ASSERT_TRUE(zd::Fnc_WritePaperInfo(zd::printBlockRecord(t, p) + 1, r, true));
    }
    void editOption(int32_t record, const std::function<void(zd::PrintOptionRecord&)>& edit) {
        zd::PrintOptionRecord r;
        ASSERT_TRUE(zd::Fnc_ReadPrintOption(record, r, true));
        edit(r);
        ASSERT_TRUE(zd::Fnc_WritePrintOption(record, r, true));
    }
    void editCoord(int32_t record, const std::function<void(zd::PrtCoordRecord&)>& edit) {
        zd::PrtCoordRecord r;
        ASSERT_TRUE(zd::Fnc_ReadPrtCoord(record, r, true));
        edit(r);
        ASSERT_TRUE(zd::Fnc_WritePrtCoord(record, r, true));
    }
    // Item offsets in millimetres: whole parts and tenths digits.
    void setOffset(int t, int p, int item, int16_t xWhole, int16_t xTenths, int16_t yWhole, int16_t yTenths) {
        const int32_t r = zd::printBlockRecord(t, p), b = zd::barcodeBlockRecord(t, p);
        editCoord(r + 2, [&](zd::PrtCoordRecord& c) { c.Num[size_t(24 + item)] = xWhole; });
        editCoord(r + 3, [&](zd::PrtCoordRecord& c) { c.Num[size_t(24 + item)] = yWhole; });
        editCoord(b, [&](zd::PrtCoordRecord& c) { c.Num[size_t(24 + item)] = xTenths; });
        editCoord(b + 1, [&](zd::PrtCoordRecord& c) { c.Num[size_t(24 + item)] = yTenths; });
    }
    // Every item offset of the pattern 0, margins 0.
    void clearOffsets(int t, int p) {
        const int32_t r = zd::printBlockRecord(t, p), b = zd::barcodeBlockRecord(t, p);
        for (int32_t rec : {r + 2, r + 3, b, b + 1})
            editCoord(rec, [](zd::PrtCoordRecord& c) { c = zd::Fnc_InitPrtCoord(); });
    }
    void setItem(int t, int p, int item, bool on) {
        editOption(zd::printBlockRecord(t, p) + 6, [&](zd::PrintOptionRecord& o) { o.Bytes[size_t(item)] = on; });
    }
    // The bar codes of items 57 and 58 switched on (drawn bars).
    void enableBarCodes(int t, int p) {
        editOption(zd::barcodeBlockRecord(t, p) + 2, [](zd::PrintOptionRecord& o) {
            o.Bytes[0] = 1;
            o.Bytes[10] = 1;
            o.Bytes[11] = 0;
        });
    }

    // The recording printer of every slip kind: wide enough for every form.
    plat::print::RecordedPrinter recorder(QSizeF paper = {15, 11}) const {
        plat::print::RecordedPrinter p;
        p.name = "Recorder";
        p.paper = paper;
        p.papers = {{9, "A4"}};
        p.bins = {{7, "自動選択"}};
        return p;
    }

    // A run as the slip printing program makes it: load, prepare, then the
    // slips, each with its pattern and group, then the end and the restore.
    struct RunSlip {
        Slip slip;
        int16_t pattern;
        zd::GroupSettings group;
    };
    bool run(int32_t kind, const QList<RunSlip>& slips) {
        zd::PrintState.WarningShown = false;
        zd::PrintState.Cancelled = false;
        int16_t loaded = -2, err = 0;
        for (const RunSlip& s : slips) {
            if (s.pattern != loaded) {
                if (loaded != -2) zd::Fnc_PrinterRestore();
                if (!zd::Fnc_PrintSettingLoad(kind, s.pattern) || !zd::Fnc_PrinterInit(0, err)) return false;
                loaded = s.pattern;
            }
            zd::CustomerPrintInfo.Settings = s.group;
            zd::PrintState.Head = s.slip.head;
            zd::PrintState.Lines = s.slip.lines;
            if (!zd::Fnc_PrintDenpyo(-1, -1) || zd::PrintState.Cancelled) break;
        }
        zd::Fnc_PrintDenpyoEnd();
        zd::Fnc_PrinterRestore();
        return true;
    }

    QTemporaryDir dir;
    QString program, data;
};

}  // namespace prtest
