// A data folder opened as Ostrane opens it (management, products, customers,
// groups, slips and their write sets), the standard layouts in force, a
// reading engine without a window whose questions, messages and notices are
// recorded, and helpers that store customers and products with their key
// entries, write data files and read back the stored slips.
#pragma once

#include "datastore/DHead.h"
#include "datastore/FileSlot.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/Kanri.h"
#include "datastore/SCheck.h"
#include "datastore/Tokui.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeyOps.h"
#include "keyindex_fixture.h"
#include "ostrane/core/ReadEngine.h"
#include "platform/text.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace rdtest {

using zdtest::readFile;
using zdtest::writeFile;

inline QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }

// A fixed-length record of size bytes: blanks, with the pieces put at their
// 1-based byte positions.
struct Piece {
    int pos;
    QString text;
};
inline QByteArray record(int size, const QList<Piece>& pieces) {
    QByteArray b(size, ' ');
    for (const Piece& p : pieces) {
        const QByteArray t = sjis(p.text);
        for (int i = 0; i < t.size() && p.pos - 1 + i < size; ++i) b[p.pos - 1 + i] = t[i];
    }
    return b;
}

// One stored slip as its files hold it.
struct StoredSlip {
    int32_t recNo = 0;
    zd::DHeadRecord head;
    QList<zd::DMeisaiRecord> lines;
};

class ReadTest : public kitest::KeyFolderTest {
public:
    void SetUp() override {
        KeyFolderTest::SetUp();
        if (HasFatalFailure()) return;
        zd::Fnc_SetSleepTime();
        ASSERT_TRUE(zd::Fnc_OpenGroupFile());
        ASSERT_TRUE(zd::Fnc_SCheckFileInit());
        zd::InputRegistSettings = zd::Fnc_InitKanri();
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        zd::setSlipWriterOptions({});
        zd::setSlipWriteFaultHook({});
        setDate(2026, 3, 15);
        inbox = dir.path() + "/inbox";
        ASSERT_TRUE(QDir().mkpath(inbox));
        state.setStandard();
        state.takeMarks(false);
        state.buildItemTable();
        engine = std::make_unique<ostrane::ReadEngine>(state);
        engine->hooks.askYesNo = [this](const QString& q) {
            questions << q;
            return answerYes;
        };
        engine->hooks.message = [this](const QString& m) { messages << m; };
        engine->hooks.notice = [this](const QString& n) { notices << n; };
    }
    void TearDown() override {
        engine.reset();
        zd::setSlipClock({});
        zd::setSlipWriterOptions({});
        zd::setSlipWriteFaultHook({});
        zd::InputRegistSettings = zd::Fnc_InitKanri();
        zd::DenpyouRecNo = 0;
        KeyFolderTest::TearDown();
    }

    static void setDate(int y, int m, int d) {
        plat::vb::Date date;
        plat::vb::Date::fromParts(y, m, d, 0, 0, 0, date);
        zd::setSlipClock([date] { return date; });
    }

    ostrane::LayOutFileHeader& settings() { return state.ReadSetting; }
    ostrane::DataLayOut& layout(int n) { return state.DataLayOut[size_t(n)]; }

    // Only the slots given are read, in the order given (OrderNo follows it;
    // the other items come after them).
    void useOnly(int n, const QList<int>& slotList) {
        ostrane::DataLayOut& l = layout(n);
        for (ostrane::LayOutItem& item : l.Item) item.Use = 0;
        int16_t order = 0;
        QList<bool> placed(ostrane::kLayOutSlots, false);
        for (int slot : slotList) {
            l.Item[size_t(slot)].Use = -1;
            l.Item[size_t(slot)].OrderNo = order++;
            placed[slot] = true;
        }
        const int count = n == 1 ? ostrane::kLayOutSlots : ostrane::kLayOut0Items;
        for (int p = 0; p < count; ++p) {
            const int slot = ostrane::slotOfPosition(n, p);
            if (slot >= 0 && !placed[slot]) l.Item[size_t(slot)].OrderNo = order++;
        }
        state.buildItemTable();
    }
    // A fixed-length item at a byte position.
    void place(int n, int slot, int32_t start, int32_t length) {
        ostrane::LayOutItem& item = layout(n).Item[size_t(slot)];
        item.Use = -1;
        item.StartPos = start;
        item.Length = length;
    }
    // Fixed-length layout n with nothing read but the items placed afterwards.
    void fixedLayout(int n) {
        for (ostrane::LayOutItem& item : layout(n).Item) {
            item.Use = 0;
            item.StartPos = 0;
            item.Length = 0;
        }
        settings().FileKind = 1;
        settings().LayOutNo = n;
    }
    void marks(const QString& header, const QString& detail, const QString& footer) {
        layout(1).Item[0].FixedValue.set(header);
        layout(1).Item[ostrane::kDetailCheckSlot].FixedValue.set(detail);
        layout(1).Item[ostrane::kFooterCheckSlot].FixedValue.set(footer);
        state.takeMarks(false);
    }

    QString inboxFile(const QString& name, const QByteArray& bytes) {
        const QString p = inbox + "/" + name;
        writeFile(p, bytes);
        return p;
    }
    // Lines in code page 932, each ended by CR LF.
    QString csvFile(const QString& name, const QStringList& lines) {
        QByteArray b;
        for (const QString& l : lines) b += sjis(l) + "\r\n";
        return inboxFile(name, b);
    }

    bool read(const QStringList& files, int32_t slipKind = 1) {
        return engine->Fnc_ReadDataAndBuffSet(files, int32_t(files.size()), slipKind);
    }
    const ostrane::ReadTmpBuff& slip(int i) const { return engine->ReadTmpBuff[i]; }
    static QString cut(const QString& s) { return zd::Fnc_CutNullStr(s, 1); }

    // A customer with its records and its number and group keys.
    int32_t addCustomer(const QString& number, const QString& storeCode, int32_t group,
                        const QString& importCode = QString()) {
        const int32_t n = ++customers_;
        zd::TokuiRecord c = zd::Fnc_InitTokui();
        c.TokuiNo = number;
        c.CompanyName = QStringLiteral("得意先") + number;
        c.StoreCode = storeCode;
        c.GroupNo = group;
        c.DataImportCode = importCode;
        zd::Tokui2Record d = zd::Fnc_InitTokui2();
        d.ClosingDay = {20, 0, 0, 0};
        d.BillingMonth = {1, 0, 0, 0};
        d.BillingDay = {10, 0, 0, 0};
        EXPECT_TRUE(zd::Fnc_FileRecordPad(118, n));
        EXPECT_TRUE(zd::writeTokui(118, n, c));
        EXPECT_TRUE(zd::Fnc_FileRecordPad(119, n));
        EXPECT_TRUE(zd::writeTokui2(119, n, d));
        for (int16_t k : {0, 3}) {
            zd::TokuiKeyEntry e = zd::tokuiKeyEntry(k, c, n);
            EXPECT_TRUE(zd::Fnc_TokuiKeyEntryAdd(k, e));
        }
        return n;
    }
    // A product with its number and code keys.
    int32_t addGoods(const QString& number, const QString& code1, const QString& code2 = QString()) {
        const int32_t n = ++goods_;
        zd::GoodsRecord g = zd::Fnc_InitGoods();
        g.GoodsNo = number;
        g.Name = QStringLiteral("商品") + number;
        g.GoodsCode1 = code1;
        g.GoodsCode2 = code2;
        EXPECT_TRUE(zd::Fnc_FileRecordPad(102, n));
        EXPECT_TRUE(zd::writeGoods(102, n, g));
        for (int16_t k : {0, 1, 2}) EXPECT_TRUE(zd::goodsKeyEntryAdd(k, zd::goodsKeyEntry(k, g, n)));
        return n;
    }
    static void addGroup(int32_t n, const QString& name) {
        zd::GroupRecord g = zd::defaultGroupRecord(n);
        g.GroupName = name;
        ASSERT_TRUE(zd::Fnc_WriteGroup(n, g, true));
    }

    // Every slip header stored, with its lines, in record order.
    static QList<StoredSlip> stored() {
        QList<StoredSlip> out;
        const int32_t count = number(4, 0);
        for (int32_t h = 1; h <= count; ++h) {
            StoredSlip s;
            s.recNo = h;
            int16_t lines = 0;
            EXPECT_TRUE(zd::Fnc_ReadDenpyouData(h, s.head, s.lines, lines, 1));
            while (s.lines.size() > lines) s.lines.removeLast();
            out << s;
        }
        return out;
    }

public:
    ostrane::LayOutState state;
    std::unique_ptr<ostrane::ReadEngine> engine;
    QString inbox;
    QStringList questions, messages, notices;
    bool answerYes = true;

private:
    int32_t customers_ = 0, goods_ = 0;
};

// A folder one comma-separated import can go into: group 1, customer
// 00000001 (store code SC01) of that group, product 4900000000001, both
// found by their first item.
class ImportFolderTest : public ReadTest {
public:
    void SetUp() override {
        ReadTest::SetUp();
        if (HasFatalFailure()) return;
        addGroup(1, QStringLiteral("取込"));
        addCustomer("00000001", "SC01", 1);
        addGoods("G0000001", "4900000000001");
        settings().GroupNo = 1;
        settings().CustomerItem = 0;
        settings().GoodsItem = 0;
    }
};

}  // namespace rdtest
