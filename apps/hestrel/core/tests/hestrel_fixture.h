// A program folder and a data folder of data version 3 in a temporary
// folder, opened as Hestrel opens it at start-up (management and product
// files in the read set), with byte helpers for hand-made record images and
// readers of the product key files.
#pragma once

#include "datastore/Goods.h"
#include "datastore/KeyRecords.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore_fixture.h"
#include "hestrel/core/GoodsFields.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/vbrt.h"

namespace hestreltest {

using zdtest::le;
using zdtest::put;
using zdtest::readFile;
using zdtest::writeFile;

inline int64_t getLe(const QByteArray& b, int off, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[off + i]);
    if (n < 8 && (v >> (8 * n - 1)) & 1) v |= ~uint64_t(0) << (8 * n);
    return int64_t(v);
}
// Text in code page 932 left-aligned and space-padded to width bytes.
inline void field(QByteArray& b, int off, int width, const QString& s) {
    QByteArray t = plat::cp932::encode(s);
    t.append(QByteArray(width - t.size(), ' '));
    put(b, off, t);
}

// A product as the tests type it.
struct Product {
    QString no, name, spec, code1, code2, color, units, size, unit, cost, selling, importCode;
};

// サンプル商品, 赤, 個 in code page 932.
inline const QByteArray kSampleName("\x83\x54\x83\x93\x83\x76\x83\x8b\x8f\xa4\x95\x69", 12);
inline const QByteArray kRed("\x90\xd4", 2);
inline const QByteArray kPiece("\x8c\xc2", 2);

inline Product sample() {
    return {"A001", QStringLiteral("サンプル商品"), "500ml", "4901234567894", "", QStringLiteral("赤"),
            "12.5", "L", QStringLiteral("個"), "1,234.56", "980", "IMP01"};
}

inline zd::GoodsRecord bufferOf(const Product& p, zd::GoodsRecord r = zd::Fnc_InitGoods()) {
    const hestrel::GoodsTexts t = {p.no,   p.name, p.spec, p.code1, p.code2,   p.color,
                                   p.units, p.size, p.unit, p.cost, p.selling, p.importCode};
    r.GoodsNo = plat::vb::Trim(p.no);
    hestrel::takeFieldTexts(t, r);
    return r;
}

inline Product named(const QString& no, const QString& name) {
    Product p = sample();
    p.no = no;
    p.name = name;
    p.code1 = "C" + no;
    p.importCode = "I" + no;
    return p;
}

// The 167 bytes of the sample product, from the record table.
inline QByteArray sampleRecordBytes() {
    QByteArray b(167, '\0');               // 0: 8 bytes never set
    field(b, 8, 13, "");                   // product code 2
    field(b, 21, 8, "A001");
    put(b, 29, kSampleName + QByteArray(13, ' '));
    field(b, 54, 25, "500ml");
    // 79: the 25-character text the screen never shows, NULs as the empty buffer holds it
    put(b, 104, kRed + QByteArray(5, ' '));
    le(b, 111, 125, 4);                    // 12.5 x 10
    field(b, 115, 5, "L");
    put(b, 120, kPiece + QByteArray(1, ' '));
    le(b, 123, uint64_t(1234560000), 8);   // 1,234.56 x 100 as currency
    le(b, 131, uint64_t(9800000), 8);      // 980 as currency
    field(b, 139, 13, "4901234567894");
    field(b, 152, 15, "IMP01");
    return b;
}

// The key entry of the sample product in table kind (96 bytes).
inline QByteArray sampleEntryBytes(int kind, int32_t rec) {
    QByteArray e(96, '\0');
    const QByteArray keys[] = {"A001", "4901234567894", "", kSampleName, "IMP01"};
    put(e, 2, keys[kind] + QByteArray(25 - keys[kind].size(), ' '));
    le(e, 27, uint32_t(rec), 4);
    put(e, 31, kSampleName + QByteArray(13, ' '));
    field(e, 56, 25, "500ml");
    return e;
}

// A padding record of a product key table: blank key and name.
inline QByteArray blankEntryBytes() {
    QByteArray e(96, '\0');
    put(e, 2, QByteArray(25, ' '));
    put(e, 31, QByteArray(25, ' '));
    return e;
}

class HestrelFolderTest : public zdtest::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        if (HasFatalFailure()) return;
        // Room for the key control records 25 to 29 and beyond.
        QByteArray kanri = zdtest::kanriWithVersion(3);
        kanri.append(QByteArray(43 * 256 - kanri.size(), '\0'));
        writeFile(data + "/KANRI.KMB", kanri);
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        ASSERT_TRUE(zd::Fnc_OpenGoodsFile());
    }

    // Number n of the first array of management record rec, as the file holds it.
    int32_t kanriNumber(int rec, int n) const {
        return int32_t(getLe(readFile(data + "/KANRI.KMB"), (rec - 1) * 256 + 60 + 4 * n, 4));
    }
    // Every product key file, for comparing before and after.
    QList<QByteArray> keyFiles(int kind) const {
        return {readFile(zd::Paths.GoodsKey[kind]), readFile(zd::Paths.GoodsKeyMirror[kind]),
                readFile(zd::Paths.GoodsKeyBlock[kind])};
    }
    QByteArray keyRecord(int kind, int rec) const {
        return readFile(zd::Paths.GoodsKey[kind]).mid((rec - 1) * 96, 96);
    }
    int32_t mirror(int kind, int rec) const {
        return int32_t(getLe(readFile(zd::Paths.GoodsKeyMirror[kind]), (rec - 1) * 4, 4));
    }

    // Record numbers found by an exact search of key kind for key.
    static QList<int32_t> search(int16_t kind, const QString& key, int16_t mode = 0) {
        QList<QString> keys, names, specs;
        QList<int32_t> recs;
        int32_t count = 0, position = 0;
        EXPECT_TRUE(zd::Fnc_SearchGoods(kind, 0, mode, key, keys, names, specs, recs, count, position));
        return recs.mid(0, count);
    }
};

}  // namespace hestreltest
