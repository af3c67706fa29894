// Registrations over a damaged data folder: counts of management record 4
// or the slip key beyond their files, and a stored header naming a detail
// line that is not there. Each is refused with the file named and nothing
// written.
#include "slip_test.h"

#include "datastore/DataDamage.h"

#include <functional>

namespace {

using namespace sltest;

class Damage : public SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        zd::clearDamageReports();
        start();
        // Slip A: header 1, detail lines 1 and 2.
        editNewSlip(slipHeader(5, "A社", "A", "20240115", "20240120", "20240131", 1),
                    {slipLine("a1", 10, 1), slipLine("a2", 20, 1)});
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 1));
    }
    void TearDown() override {
        zd::clearDamageReports();
        SlipTest::TearDown();
    }
    bool patchHeader(int32_t rec, int off, uint32_t v) const {
        QFile f(folder.path("DHEAD.KMB"));
        QByteArray b(4, '\0');
        le(b, 0, v, 4);
        return f.open(QIODevice::ReadWrite) && f.seek((rec - 1) * 1024 + off) && f.write(b) == 4;
    }
};

TEST_F(Damage, CountsOrLinesBeyondTheSlipFiles) {
    const struct {
        const char* name;
        std::function<bool()> damage;
        bool rewrite;
        QString file;
    } cases[] = {
        {"header count past DHEAD.KMB", [this] { return folder.setKanriNum(4, 0, 5); }, false,
         "KANRI.KMB"},
        {"negative header count", [this] { return folder.setKanriNum(4, 0, -1); }, false,
         "KANRI.KMB"},
        // The keys hold header 1 that the file lost: the file is to blame.
        {"DHEAD.KMB cut before its last header", [this] { return writeFile(folder.path("DHEAD.KMB"), QByteArray()); },
         false, "DHEAD.KMB"},
        {"detail count past DMEISAI.KMB", [this] { return folder.setKanriNum(4, 5, 9); }, false,
         "KANRI.KMB"},
        {"block count of the own slip number key 2^31 - 1",
         [this] {
             return folder.setKanriNum(34, 0, INT32_MAX) && folder.setKanriNum(34, 1, INT32_MAX);
         },
         false, "KANRI.KMB"},
        {"a rewrite whose stored header names line 50",
         [this] { return patchHeader(1, 612 + 4, 50); }, true, "DHEAD.KMB"},
    };
    const QMap<QString, QByteArray> sound = snapshot(folder.data);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto it = sound.begin(); it != sound.end(); ++it) ASSERT_TRUE(writeFile(folder.path(it.key()), *it));
        zd::clearDamageReports();
        ASSERT_TRUE(c.damage());
        const QMap<QString, QByteArray> before = snapshot(folder.data);
        if (c.rewrite) {
            zd::DenpyouRecNo = 1;
            zd::DHeadBuff[1].SlipNo = "A2";
        } else {
            editNewSlip(slipHeader(6, "B社", "B", "20240116", "20240121", "20240229", 1),
                        {slipLine("b1", 10, 1)});
        }
        const zd::SlipWriteReport r = registerSlip();
        EXPECT_EQ(r.outcome, zd::SlipWriteOutcome::NotStored) << r.reason.toStdString();
        EXPECT_EQ(zd::damagedFiles(), QStringList{c.file});
        EXPECT_EQ(snapshot(folder.data), before);
    }
}

// A slip file, the billing-date counts or the management file that ends
// inside its last record (the last slip's header or line, a count, a
// management record lost its end): a new slip and a rewrite are refused
// before anything is written, the file is named with its length, and the
// folder is byte for byte as it was (no padding over the cut record).
TEST_F(Damage, AFileCutInsideItsLastRecordIsNamedAndNothingIsWritten) {
    const struct {
        const char* file;
        qsizetype keep;  // bytes of it kept: inside its last record's packed bytes
    } files[] = {
        {"DHEAD.KMB", 500},          // of header 1's 768
        {"DMEISAI.KMB", 256 + 100},  // of line 2's 170
        {"SCHECK.KMB", 0},           // 2 bytes of the last count (set below)
        {"KANRI.KMB", 42 * 256 + 120},
    };
    QStringList said;
    zd::setDamageHandler([&](const QString& m) { said << m; });
    const QMap<QString, QByteArray> sound = snapshot(folder.data);
    for (const auto& f : files) {
        const qsizetype keep = f.keep ? f.keep : sound.value(f.file).size() - 2;
        ASSERT_LT(keep, sound.value(f.file).size()) << f.file;
        for (bool rewrite : {false, true}) {
            SCOPED_TRACE(QString("%1 %2").arg(f.file, rewrite ? "rewrite" : "new slip").toStdString());
            for (auto it = sound.begin(); it != sound.end(); ++it) ASSERT_TRUE(writeFile(folder.path(it.key()), *it));
            ASSERT_TRUE(writeFile(folder.path(f.file), sound.value(f.file).left(keep)));
            zd::clearDamageReports();
            said.clear();
            const QMap<QString, QByteArray> before = snapshot(folder.data);
            if (rewrite) {
                zd::DenpyouRecNo = 1;
                zd::DHeadBuff[1].SlipNo = "A2";
            } else {
                editNewSlip(slipHeader(6, "B社", "B", "20240116", "20240121", "20240229", 1),
                            {slipLine("b1", 10, 1)});
            }
            const zd::SlipWriteReport r = registerSlip();
            EXPECT_EQ(r.outcome, zd::SlipWriteOutcome::NotStored) << r.reason.toStdString();
            EXPECT_EQ(said, QStringList{zd::cutFileMessage(f.file, keep)});
            EXPECT_EQ(snapshot(folder.data), before);
        }
    }
    zd::setDamageHandler({});
}

}  // namespace
