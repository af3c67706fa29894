// A writer process that ends at once (as if killed) as it begins each write
// group of a new slip and of a rewrite: what it leaves, and a program that
// goes on registering afterwards.
#include "writers.h"

namespace {

using namespace sltest;
using zd::SlipWriteOutcome;

// Billing-date counts never below what the headers give (one too high is
// harmless: a count is only asked whether it is 0).
QStringList undercounts(const StoredSlips& s) {
    const QMap<int32_t, int32_t> want = billingCounts(s);
    QStringList out;
    for (auto it = want.begin(); it != want.end(); ++it)
        if (s.checkCount(it.key()) < it.value()) out << QString("record %1: %2 < %3").arg(it.key()).arg(s.checkCount(it.key())).arg(it.value());
    return out;
}

int namedLineCount(const zd::DHeadRecord& h) {
    int n = 0;
    for (int i = 0; i < 9; ++i) n += h.MeisaiRecNo[size_t(i)] != 0;
    return n;
}

class Crash : public SlipTest {};

TEST_F(Crash, EndedInEachWriteGroup) {
    struct Case {
        const char* step;
        int registration;   // 3: the third new slip; 6: the rewrite after the fifth
        bool stored;        // the slip (new) or its new state (rewrite) is stored
        bool keysBehind;    // its key entries are missing or still the old slip's
    };
    const Case cases[] = {
        {"Lines", 3, false, false},   {"Header", 3, false, false},   {"BillingDate", 3, false, false},
        {"Counts", 3, false, false},  {"Keys", 3, true, true},
        {"Lines", 6, false, false},   {"Counts", 6, false, false},   {"BillingDate", 6, false, false},
        {"Header", 6, false, false},  {"OldLines", 6, true, true},   {"Keys", 6, true, true},
        {"OldBillingDate", 6, true, false},
    };
    for (const Case& c : cases) {
        const bool rewrite = c.registration == 6;
        const std::string what = std::string(rewrite ? "a rewrite" : "a new slip") + " ended before " + c.step;
        SCOPED_TRACE(what);
        zd::closeAllFiles();
        QTemporaryDir d;
        Folder f;
        ASSERT_TRUE(f.create(d.path()));
        ASSERT_TRUE(f.start());
        zd::closeAllFiles();

        QProcess w;
        w.start(QStringLiteral(SLIP_WORKER),
                {"register", f.program, "0", "6", "7", c.step, QString::number(c.registration)});
        ASSERT_TRUE(w.waitForFinished(30000));
        EXPECT_EQ(w.exitCode(), 9);
        Reported rep;
        int32_t rewritten = 0;
        for (const QByteArray& raw : w.readAllStandardOutput().split('\n')) {
            const QStringList p = QString::fromUtf8(raw).split(' ');
            if (p[0] == "new" && p.size() == 5) rep.slips[p[3]] = {0, p[1].toInt(), p[2], p[4].toInt()};
        }
        ASSERT_EQ(rep.slips.size(), rewrite ? 5 : 2);

        ASSERT_TRUE(f.start(false));
        StoredSlips s;
        s.load(f);
        QStringList problems, notes;
        checkSlips(s, rep, 0, problems, notes);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        EXPECT_EQ(s.kanriNum(4, 0), rewrite ? 5 : (c.stored ? 3 : 2));
        for (int32_t h = 1; h <= s.kanriNum(4, 0); ++h) {
            const QString tag = fieldOf(s.header(h).SlipNo);
            if (rep.slips.contains(tag) && rep.slips[tag].lines != namedLineCount(s.header(h))) rewritten = h;
        }
        EXPECT_EQ(rewritten != 0, rewrite && c.stored);
        QStringList keyProblems;
        checkSlipKeys(s, keyProblems);
        EXPECT_EQ(!keyProblems.isEmpty(), c.keysBehind) << keyProblems.join("\n").toStdString();
        EXPECT_EQ(undercounts(s), QStringList());
        std::cout << "[ crash    ] " << what << ": " << (notes.isEmpty() ? "no slip changed" : notes.join("; ").toStdString())
                  << (keyProblems.isEmpty() ? "" : "; keys behind (" + keyProblems.first().toStdString() + ")") << "\n";

        // Another program goes on: its next registration enters the keys of
        // a new slip stored without them; a rewritten slip is put right by
        // registering it again.
        editNewSlip(slipHeader(9, "次", "NEXT", "20240301", "20240302", "20240331", 1), {slipLine("n", 10, 1)});
        zd::SlipWriteReport r;
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0, r)) << r.reason.toStdString();
        EXPECT_EQ(r.completedRecNo, !rewrite && c.stored ? 3 : 0);
        if (rewritten) {
            zd::DHeadRecord h;
            QList<zd::DMeisaiRecord> lines;
            int16_t count = 0;
            ASSERT_TRUE(zd::Fnc_ReadDenpyouData(rewritten, h, lines, count, 1));
            zd::Fnc_ClearDenpyouBuff();
            zd::DHeadBuff[1] = h;
            for (int i = 0; i < 9; ++i) zd::DMeisaiBuff[size_t(i)][1] = lines[i];
            zd::DenpyouRecNo = rewritten;
            ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0, r)) << r.reason.toStdString();
        }
        s.load(f);
        keyProblems.clear();
        checkSlipKeys(s, keyProblems);
        EXPECT_TRUE(keyProblems.isEmpty()) << keyProblems.join("\n").toStdString();
        EXPECT_EQ(undercounts(s), QStringList());
        zd::closeAllFiles();
    }
}

}  // namespace
