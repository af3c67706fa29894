// An older generation's data folder made by hand from the old record
// tables: management records of known bytes with the three counts,
// products, customers with their details, slips and detail lines, each
// record slot filled past its packed length with 0xEE, which no conversion
// may carry over.
#pragma once

#include "import_fixture.h"
#include "platform/text.h"

namespace curmondtest {

// Builds an old-format data folder beside the registered current one and points HOME into the
// temporary folder for the length of each test. The static builders each return one record image,
// or the whole management file, as raw bytes at fixed offsets, without the current record codecs.
// writeOld strings them together into files, where a record's place in the list is its record
// number. The management counts, the line numbers in the slip headers and the order of the records
// must therefore agree.
class ConvertTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        old = dir.path() + "/old";
        ASSERT_TRUE(QDir().mkpath(old));
        // The link repair writes its report on the desktop.
        oldHome = qgetenv("HOME");
        // HOME belongs to the whole process, so the value saved just before is put back in
        // TearDown; otherwise later tests would inherit a folder that is gone.
        qputenv("HOME", (dir.path() + "/home").toLocal8Bit());
        QDir().mkpath(dir.path() + "/home/Desktop");
    }
    void TearDown() override {
        qputenv("HOME", oldHome);
        ImportTest::TearDown();
    }

    // Width counts encoded bytes, not characters: 旧商品1 takes 7 bytes, so a 25-byte field gets 18
    // blanks. Longer text is cut at the width, so the next field is never overwritten.
    static void text(QByteArray& b, int off, int width, const QString& s) {
        QByteArray t = plat::cp932::encode(s);
        t.append(QByteArray(width - t.size(), ' '));
        put(b, off, t.left(width));
    }

    // Management record r: byte i is (r * 37 + i * 11) % 251 + 1, numbers set after.
    static QByteArray oldKanri(int records, int32_t goods, int32_t tokui, int32_t slips) {
        QByteArray b(records * 256, '\0');
        // The values run from 1 to 251, never zero, so a byte that a conversion clears or skips
        // shows up in a comparison.
        for (int r = 1; r <= records; ++r)
            for (int i = 0; i < 256; ++i) b[(r - 1) * 256 + i] = char(1 + (r * 37 + i * 11) % 251);
        // Records count from 1, so 2 * 256 is the start of record 3. The counts sit where
        // setKanriNumber(record, 0, ...) puts them: products in record 3, customers in 2, slips in
        // 4.
        le(b, 2 * 256 + 60, uint32_t(goods), 4);
        le(b, 1 * 256 + 60, uint32_t(tokui), 4);
        le(b, 3 * 256 + 60, uint32_t(slips), 4);
        // Byte 97 of record 24, which is 3 in a new folder's defaults; 2 marks older data. The
        // caller must ask for at least 24 records.
        b[23 * 256 + 140 + 97] = 2;
        return b;
    }
    // Leaves out the last 16 bytes of the slot, where the current program keeps marks of its own,
    // as in record 2 for the customers.
    static QByteArray kanriRecordOf(const QByteArray& file, int r) { return file.mid((r - 1) * 256, 240); }

    // The fields follow one another without gaps up to byte 152; the rest stays 0xEE. Values
    // derive from r, so a misplaced record is noticed.
    static QByteArray oldGoods(int r) {
        QByteArray b(256, char(0xEE));
        le(b, 0, 0x11110000u + r, 4);
        le(b, 4, 0x22220000u + r, 4);
        text(b, 8, 13, QString("C2-%1").arg(r));
        text(b, 21, 8, QString("G%1").arg(r, 4, 10, QChar('0')));
        text(b, 29, 25, QStringLiteral("旧商品%1").arg(r));
        text(b, 54, 25, QStringLiteral("規格"));
        text(b, 79, 25, "third");
        text(b, 104, 7, QStringLiteral("赤"));
        le(b, 111, uint32_t(r * 10), 4);
        text(b, 115, 5, "L");
        text(b, 120, 3, QStringLiteral("個"));
        le(b, 123, uint64_t(r) * 1000000, 8);
        le(b, 131, uint64_t(r) * 2000000, 8);
        text(b, 139, 13, QString("49%1").arg(r, 11, 10, QChar('0')));
        return b;
    }
    static QByteArray oldTokui(int r) {
        QByteArray b(256, char(0xEE));
        le(b, 0, 0x33330000u + r, 4);
        le(b, 4, 0x44440000u + r, 4);
        text(b, 8, 12, "S01");
        text(b, 20, 8, QString("T%1").arg(r, 4, 10, QChar('0')));
        text(b, 28, 20, QStringLiteral("店%1").arg(r));
        text(b, 48, 20, QStringLiteral("会社%1").arg(r));
        text(b, 68, 4, "K1");
        text(b, 72, 2, "D");
        text(b, 74, 6, "P0001");
        le(b, 80, uint32_t(r % 3), 4);
        le(b, 84, 0x1234, 2);
        le(b, 86, 0x5678, 2);
        return b;
    }
    static QByteArray oldTokui2(int r) {
        QByteArray b(512, char(0xEE));
        // The alphabet starts one letter later for each record, B for record 1 and C for record 2,
        // so neighbouring records differ in every one of these bytes.
        for (int i = 0; i < 318; ++i) b[i] = char('A' + (i + r) % 26);
        le(b, 318, 15, 2);
        le(b, 320, 1, 2);
        le(b, 322, 25, 2);
        le(b, 324, 500, 8);
        for (int i = 0; i < 10; ++i) b[332 + i] = char(i + 1);
        return b;
    }
    // Header i with detail lines; deleted, own slip number and status as given.
    static QByteArray oldSlip(int i, const QList<int32_t>& lines, uint8_t deleted = 0, int64_t ownRaw = -1,
                              uint8_t status1 = 0) {
        QByteArray b(768, char(0xEE));
        // Must come before the field writes: it blanks the packed 708 bytes, so fields not set
        // below hold blanks and only the tail keeps 0xEE.
        put(b, 0, QByteArray(708, ' '));
        le(b, 0, 0x55550000u + i, 4);
        le(b, 4, 0x66660000u + i, 4);
        b[8] = char(deleted);
        le(b, 9, 1, 4);
        // The number is stored times 10000, so slip 2 holds 20000. A negative ownRaw selects this
        // default, while 0 is stored as given.
        le(b, 13, uint64_t(ownRaw >= 0 ? ownRaw : int64_t(i) * 10000), 8);
        text(b, 21, 20, QStringLiteral("会社"));
        text(b, 77, 11, QString("S%1").arg(i));
        text(b, 96, 8, "20240105");
        text(b, 104, 8, "20240103");
        le(b, 115, 10, 4);
        le(b, 119, 0, 8);
        le(b, 127, 0, 8);
        text(b, 592, 8, "20240106");
        b[600] = b[601] = 0;  // correction marks
        for (int k = 0; k < 10; ++k) b[602 + k] = 0;
        b[602 + 1] = char(status1);
        // Fills all 20 slots: {5, 9} gives 5, 9 and eighteen zeros. Entries past the twentieth are
        // dropped.
        for (int s = 0; s < 20; ++s) le(b, 612 + 4 * s, uint32_t(s < lines.size() ? lines[s] : 0), 4);
        text(b, 692, 8, QString::number(i));
        text(b, 700, 8, "20240131");
        return b;
    }
    static QByteArray oldLine(int n) {
        QByteArray b(256, char(0xEE));
        put(b, 0, QByteArray(170, ' '));
        b[0] = char(1);
        le(b, 5, uint32_t(n * 10), 4);
        text(b, 13, 25, QStringLiteral("明細%1").arg(n));
        return b;
    }
    static QByteArray records(const QList<QByteArray>& list) {
        QByteArray b;
        for (const QByteArray& r : list) b += r;
        return b;
    }

    // The old folder of generation kind: n products and customers, slips
    // 1 (deleted), 2 (lines 5 and 9) and 3 (line 7), ten detail lines.
    void writeOld(int kind, int n, const QString& ext = ".KMB") {
        QList<QByteArray> g, t, t2;
        for (int r = 1; r <= n; ++r) g << oldGoods(r), t << oldTokui(r), t2 << oldTokui2(r);
        writeFile(old + "/KANRI" + ext, oldKanri(44, n, n, 3));
        writeFile(old + "/GOODS" + ext, records(g));
        writeFile(old + "/TOKUI" + ext, records(t));
        // Kind 0 has no separate customer details file.
        if (kind != 0) writeFile(old + "/TOKUI2" + ext, records(t2));
        writeFile(old + "/DHEAD" + ext, records({oldSlip(1, {1}, 1), oldSlip(2, {5, 9}), oldSlip(3, {7})}));
        QList<QByteArray> lines;
        for (int l = 1; l <= 10; ++l) lines << oldLine(l);
        writeFile(old + "/DMEISAI" + ext, records(lines));
    }

    QString old;
    QByteArray oldHome;
};

}  // namespace curmondtest
