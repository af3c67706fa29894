// A program folder with a data folder of data version 3 whose per-computer
// print settings hold their defaults, a recording printer "Recorder" of
// 15 x 11 inches registered for every slip kind, the program-wide switches
// of the slip printing program (fixture_slip.h holds the slip). Helpers write
// single settings records as the settings screens would.
#pragma once

#include "datastore/CustomerPrintInfo.h"
#include "datastore_fixture.h"
#include "fixture_slip.h"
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

namespace prtest {

using zdtest::readFile;
using zdtest::writeFile;

class PrintTest : public zdtest::DataFolderTest {
public:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The slip writer of the stored-slip tests counts on the management
        // records up to the slip key blocks.
        zdtest::writeFile(data + "/KANRI.KMB", zdtest::kanriWithVersion(3, 43));
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_ClientKanriFileInit());
        plat::print::setSettingsFile(dir.path() + "/printers.ini");
        for (int t = 0; t < 5; ++t) setPrinter(t, 0, "Recorder");
        zd::clearNotices();
        zd::Fnc_BarCodeTableInit();
        zd::PrintState = zd::PrintSettingState();
        zd::PrintState.OwnSlipNoPrint = -1;
        zd::BarCodePrint = -1;
        zd::OwnSlipNoKind = 0;
        zd::CustomerPrintInfo = zd::CustomerPrintOptions();
    }
    void TearDown() override {
        plat::print::setSettingsFile(QString());
        zd::PrintState = zd::PrintSettingState();
        zd::OwnSlipNoKind = 0;
        zd::BarCodePrint = 0;
        DataFolderTest::TearDown();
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
};

}  // namespace prtest
