// A program folder with a data folder of data version 3, the management
// files and the three layout files of "Data2" open as at Elvaro's start-up,
// and the pieces for hand-made record images and for a record lock held by
// another open of a file.
#pragma once

#include "datastore_fixture.h"

#include "datastore/FileSlot.h"
#include "datastore/SystemPath.h"
#include "datastore/Mdl_Lock.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QByteArray>
#include <QString>
#include <cstring>
#include <gtest/gtest.h>

namespace elvarotest {

using zdtest::le;
using zdtest::put;
using zdtest::readFile;
using zdtest::writeFile;

// A Single as its four stored bytes (little-endian), from its IEEE bits.
inline QByteArray f32(uint32_t bits) {
    QByteArray b(4, '\0');
    le(b, 0, bits, 4);
    return b;
}
inline QByteArray i16(int16_t v) {
    QByteArray b(2, '\0');
    le(b, 0, uint16_t(v), 2);
    return b;
}
inline QByteArray i32(int32_t v) {
    QByteArray b(4, '\0');
    le(b, 0, uint32_t(v), 4);
    return b;
}
// Code page 932 bytes given in hex, padded with blanks to width.
inline QByteArray sjis(const char* hex, int width) {
    QByteArray b = QByteArray::fromHex(hex);
    b.append(QByteArray(width - b.size(), ' '));
    return b;
}

// Another open of a file (as another program's) that holds one record
// locked for its lifetime.
class LockedElsewhere {
public:
    LockedElsewhere(const QString& path, int32_t record) : record_(record) {
        fileNo_ = plat::files::freeFile(true);
        ok_ = plat::files::open(path, fileNo_, plat::files::Mode::Random, 3, 4, 256) == 0 &&
              plat::files::lock(fileNo_, record) == 0;
    }
    ~LockedElsewhere() { release(); }
    bool ok() const { return ok_; }
    void release() {
        if (fileNo_ == 0) return;
        plat::files::unlock(fileNo_, record_);
        plat::files::close(fileNo_);
        fileNo_ = 0;
    }

private:
    int16_t fileNo_ = 0;
    int32_t record_;
    bool ok_ = false;
};

class ElvaroTest : public zdtest::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        writeFile(data + "/KANRI.KMB", zdtest::kanriWithVersion(3, 43));
        ASSERT_TRUE(zd::Fnc_OpenKanriFile());
        sprint = zd::Paths.SPrint;
        sprint2 = zd::Paths.SPrint2;
        sprint3 = zd::Paths.SPrint3;
    }

    // Puts bytes at record n of the slot's open file, as another writer would.
    static void putRecord(int slot, int32_t n, const QByteArray& bytes) {
        ASSERT_EQ(plat::files::put(zd::FileSlot[slot], n, bytes.constData(), int32_t(bytes.size())), 0);
    }
    // The 256-byte slot of record n in a file image (zeros past its end).
    static QByteArray slotOf(const QByteArray& file, int32_t n) {
        QByteArray b = file.mid(qsizetype(n - 1) * 256, 256);
        b.append(QByteArray(256 - b.size(), '\0'));
        return b;
    }

    QString sprint, sprint2, sprint3;
};

}  // namespace elvarotest
