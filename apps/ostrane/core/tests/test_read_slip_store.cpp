// The read slips in their temporary file: every field of a slip comes back
// as it was put, from the file and from what is not yet written alike; a
// slip changed comes back changed; the file is the program's own, follows
// the program's files being closed, goes with the store, and one a killed
// program left is removed at the next start while one still held stays;
// where no file can be made the slips stay in memory. A reading kept in its
// file serves paging with an edit, the told count, a product registered from
// the window and the import.
#include "ostrane/core/ReadSlipStore.h"

#include "read_fixture.h"

#include "platform/files.h"
#include "platform/fs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ostrane::ReadSlipStore;
using ostrane::ReadTmpBuff;
using ostrane::Section;

// The temporary folder of the test, as the program's.
class TempFolder {
public:
    explicit TempFolder(const QString& path) : saved_(qgetenv("TMPDIR")) { qputenv("TMPDIR", path.toLocal8Bit()); }
    ~TempFolder() { qputenv("TMPDIR", saved_); }

private:
    QByteArray saved_;
};

QStringList slipFiles(const QString& folder) {
    return QDir(folder).entryList({"ostrane-slips-*.tmp"}, QDir::Files);
}

// Slip n, every field given: texts padded with blanks, with the NULs of a
// field never written, with a NUL inside, a character no code page holds,
// empty; numbers at their bounds; lines up to n % 10; told values.
ReadTmpBuff slipOf(int n) {
    ReadTmpBuff s;
    zd::DHeadRecord& h = s.Head = zd::Fnc_InitDHead();
    h.Reserve0 = n;
    h.Reserve4 = -n;
    h.DeleteFlag = uint8_t(n);
    h.TokuiRecNo = INT32_MAX - n;
    h.OwnSlipNo = INT64_MIN + n;
    h.CompanyName = QStringLiteral("社名%1").leftJustified(20, u' ').arg(n);
    h.CompanyStoreCode = QStringLiteral("SC%1").arg(n, 4, 10, QLatin1Char('0')) + QString(6, QChar(0));
    h.StoreName = QString(u"店\u0000名"_qs) + QChar(0xD83D) + QChar(0xDE00);
    h.SlipNo = QString::number(n);
    h.TotalQuantity = -n * 10;
    h.CostTotal = INT64_MAX - n;
    h.SellingTotal = n * 10000LL;
    h.ColumnD = {QString(30, u' '), QStringLiteral(" 前の空白"), QString()};
    h.ColumnL[4] = QStringLiteral("L欄%1 ").arg(n);
    h.CorrectionWith = 1;
    h.Status[2] = uint8_t(n % 5);
    h.MeisaiRecNo[19] = n;
    h.PartnerName = {QStringLiteral("取引先"), QString(20, QChar(0)), QStringLiteral("  ")};
    h.Work = int16_t(n);
    std::array<zd::DMeisaiRecord, zd::kSlipLines> lines;
    lines.fill(zd::Fnc_InitDMeisai());
    for (int l = 0; l < n % 10; ++l) {
        zd::DMeisaiRecord& m = lines[size_t(l)];
        m.LineNo = uint8_t(l + 1);
        m.Quantity = n + l;
        m.Name = QStringLiteral("品名%1-%2").arg(n).arg(l);
        m.GoodsCode1 = QStringLiteral("49%1").arg(n + l, 11, 10, QLatin1Char('0'));
        m.CorrectedSellingAmount = QString(9, u' ');
        m.SellingAmount = -int64_t(n) * l;
    }
    s.Meisai.assign(lines);
    s.ReadFileNo = int16_t(n % 3);
    s.GetMarkState = n % 4 == 0 ? -1 : 0;
    s.MarkPos = n % 7 == 0 ? -1 : n * 256LL;
    s.TokuiRecNo = n;
    s.TokuiNo = n % 2 ? QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) : QString();
    s.GoodsRecNo[size_t(n % 9)] = n;
    s.GoodsNo[size_t(n % 9)] = QStringLiteral("G%1").arg(n);
    s.MeisaiCount = n % 10;
    s.LinesLeftOut = n % 11 == 0 ? 3 : 0;
    if (n % 3 == 0) s.Told = {{{Section::MText01, int16_t(n % 180)}, QStringLiteral("１２")}, {{Section::HText01, 8}, {}}};
    s.RecordsTold = n % 5 == 0 ? 1 : 0;
    return s;
}

constexpr int kSlips = 1500;  // past the pieces written out at once

TEST(ReadSlipStore, EverySlipComesBackAsPutAndAsChanged) {
    QTemporaryDir temp;
    TempFolder folder(temp.path());
    ReadSlipStore store;
    store.resize(kSlips);
    for (int i = 0; i < kSlips; ++i) store[i] = slipOf(i);
    // Some in the file, the last ones still in memory.
    ASSERT_EQ(slipFiles(temp.path()).size(), 1);
    EXPECT_GT(QFileInfo(store.filePath()).size(), 0);
    EXPECT_LT(QFileInfo(store.filePath()).size(), store.storedBytes());
    for (int i = kSlips - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        const ReadTmpBuff& s = std::as_const(store)[i];
        ASSERT_EQ(s, slipOf(i));
        EXPECT_EQ(store.markState(i), s.GetMarkState);
        EXPECT_EQ(store.mayBeTold(i), s.GetMarkState == 0 && s.LinesLeftOut == 0 && (s.RecordsTold > 0 || !s.Told.isEmpty()));
    }

    // A slip changed through a reference: still so after every other slip
    // was asked for, and its marks with it.
    ReadTmpBuff& changed = store[3];
    changed.Head.SlipNo = QStringLiteral("直した");
    changed.GetMarkState = 0;
    changed.Told.clear();
    changed.RecordsTold = 0;
    for (int i = 0; i < kSlips; ++i) (void)std::as_const(store)[i];
    EXPECT_EQ(std::as_const(store)[3].Head.SlipNo, QStringLiteral("直した"));
    EXPECT_EQ(store.markState(3), 0);
    EXPECT_FALSE(store.mayBeTold(3));
    EXPECT_EQ(std::as_const(store)[4], slipOf(4));

    // Fewer slips, then more: the new ones empty, the kept ones as they were.
    store.resize(10);
    store.resize(12);
    EXPECT_EQ(std::as_const(store)[9], slipOf(9));
    EXPECT_EQ(std::as_const(store)[11], ReadTmpBuff());
    EXPECT_EQ(store.markState(11), 0);
    store.clear();
    EXPECT_TRUE(store.isEmpty());
    EXPECT_EQ(QFileInfo(store.filePath()).size(), 0);
    EXPECT_EQ(std::as_const(store)[0], ReadTmpBuff());  // past the end: an empty slip
}

TEST(ReadSlipStore, TheFileIsTheProgramsOwnAndGoesWithTheStore) {
    QTemporaryDir temp;
    TempFolder folder(temp.path());
    QString path;
    {
        ReadSlipStore store;
        // A reading begun, and a small one: no file.
        store.clear();
        store.resize(20);
        for (int i = 0; i < 20; ++i) store[i] = slipOf(i);
        EXPECT_TRUE(slipFiles(temp.path()).isEmpty());
        store.resize(kSlips);
        for (int i = 0; i < kSlips; ++i) store[i] = slipOf(i);
        path = store.filePath();
        ASSERT_EQ(slipFiles(temp.path()), QStringList{QFileInfo(path).fileName()});
        EXPECT_EQ(plat::fs::permissions(path) & 0777, 0600);
        // Held by the store: not taken for a killed program's.
        ostrane::removeLeftReadSlipFiles();
        EXPECT_TRUE(QFile::exists(path));
        // Every file of the program closed (its end, a test's clean-up): the
        // slips are read from the file opened again.
        plat::files::closeAll();
        EXPECT_EQ(std::as_const(store)[0], slipOf(0));
        EXPECT_EQ(std::as_const(store)[kSlips / 2], slipOf(kSlips / 2));
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(slipFiles(temp.path()).isEmpty());
}

TEST(ReadSlipStore, AKilledProgramsFileIsRemovedAtTheNextStart) {
    QTemporaryDir temp;
    TempFolder folder(temp.path());
    const QString left = temp.path() + "/ostrane-slips-99999-1.tmp";
    const QString other = temp.path() + "/ostrane-notes.tmp";
    for (const QString& p : {left, other}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("slips");
    }
    ostrane::removeLeftReadSlipFiles();
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(other));
}

TEST(ReadSlipStore, WithoutAFileTheSlipsStayInMemory) {
    // A folder in which no one, root included, can make a file.
    TempFolder folder("/proc");
    ReadSlipStore store;
    store.resize(kSlips);
    for (int i = 0; i < kSlips; ++i) store[i] = slipOf(i);
    EXPECT_TRUE(store.filePath().isEmpty());
    for (int i = 0; i < kSlips; ++i) ASSERT_EQ(std::as_const(store)[i], slipOf(i)) << i;
}

// Comma-separated, one line a slip after a title line: slip number, store
// code, order date, name, product code, quantity, selling unit price.
class ManySlips : public rdtest::ImportFolderTest {
public:
    static constexpr int kRead = 1200;
    static bool told(int n) { return n % 100 == 50; }
    QString file() {
        settings().FileKind = 0;
        settings().LayOutNo = 0;
        settings().SkipLine = 1;
        settings().CsvDataCheck = 1;
        useOnly(0, {23, 20, 28, 31, 33, 41, 47});
        for (int slot : {49, 51, 55}) layout(0).Item[size_t(slot)].AutoCalc = -1;
        QStringList lines{"伝票番号,店コード,発注日,品名,商品コード,数量,売単価"};
        for (int n = 1; n <= kRead; ++n)
            lines << QStringLiteral("%1,SC01,20260320,品名%1,%2,%3,%4")
                         .arg(n)
                         .arg(n == 3 ? QStringLiteral("4999") : QStringLiteral("4900000000001"))
                         .arg(told(n) ? u"１２"_qs : QString::number(n % 9 + 1))
                         .arg(100 + n % 50);
        return csvFile("many.csv", lines);
    }
};

TEST_F(ManySlips, AReadingKeptInItsFileServesPagingTheToldCountRegistrationAndTheImport) {
    QTemporaryDir temp;
    TempFolder folder(temp.path());
    ASSERT_TRUE(read({file()}));
    ASSERT_EQ(engine->ReadCount, kRead);
    ASSERT_EQ(slipFiles(temp.path()).size(), 1);
    EXPECT_EQ(cut(slip(kRead - 1).Head.SlipNo), QString::number(kRead));
    EXPECT_EQ(slip(kRead - 1).Meisai[0].SellingAmount, (kRead % 9 + 1) * (100 + kRead % 50) * 10000LL);
    EXPECT_EQ(engine->toldSlipCount(), kRead / 100);

    // An edit of the first slip is kept while every other is shown.
    ASSERT_TRUE(engine->Fnc_UpDownChangeValue(1));
    engine->screen.setText({Section::HText01, 6}, "EDITED");
    engine->screen.Fnc_SetHeadInfoTextToBuff(6);
    for (int n = 2; n <= kRead; n += 37) ASSERT_TRUE(engine->Fnc_UpDownChangeValue(n));
    ASSERT_TRUE(engine->Fnc_UpDownChangeValue(kRead));
    EXPECT_EQ(cut(slip(0).Head.SlipNo), "EDITED");
    // A product registered from the window links the slip that lacked it.
    const int32_t added = addGoods("G0000002", "4999");
    engine->RegisteredGoods.recNo << added;
    engine->RegisteredGoods.number << "G0000002";
    engine->RegisteredGoods.code << "4999";
    ASSERT_TRUE(engine->Fnc_UpDownChangeValue(3));
    EXPECT_EQ(slip(2).GoodsRecNo[0], added);
    ASSERT_TRUE(engine->Fnc_UpDownChangeValue(1));

    ASSERT_TRUE(engine->Fnc_ReadDataToSystemData());
    EXPECT_EQ(engine->TorikomiCount, kRead - kRead / 100);
    EXPECT_EQ(engine->toldSlipCount(), kRead / 100);
    for (int i = 0; i < kRead; ++i) ASSERT_EQ(engine->ReadTmpBuff.markState(i), told(i + 1) ? 0 : -1) << i;
    const QList<rdtest::StoredSlip> slips = stored();
    ASSERT_EQ(slips.size(), kRead - kRead / 100);
    EXPECT_EQ(cut(slips[0].head.SlipNo), "EDITED");
    EXPECT_EQ(slips[2].lines.value(0).GoodsRecNo, added);
    EXPECT_EQ(cut(slips.last().head.SlipNo), QString::number(kRead));
}

}  // namespace
