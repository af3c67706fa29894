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

}  // namespace
