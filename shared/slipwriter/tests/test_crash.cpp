// A writer process that ends at once (as if killed) as it begins each write
// group of a new slip and of a rewrite: what it leaves, and a program that
// goes on registering afterwards. The same killed just before each write of
// its key flush: the next registration finishes that flush.
#include "writers.h"
#include "datastore/KeyFlushJournal.h"

#include "datastore/DataDamage.h"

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
        {"OldBillingDate", 6, true, true},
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

        // Another program goes on: its next registration finishes the keys
        // of the registration that ended, from its journal (a new slip's,
        // or a rewritten slip's, old or new as its header stands).
        editNewSlip(slipHeader(9, "次", "NEXT", "20240301", "20240302", "20240331", 1), {slipLine("n", 10, 1)});
        zd::SlipWriteReport r;
        ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0, r)) << r.reason.toStdString();
        EXPECT_EQ(r.completedRecNo, 0);
        s.load(f);
        keyProblems.clear();
        checkSlipKeys(s, keyProblems);
        EXPECT_TRUE(keyProblems.isEmpty()) << keyProblems.join("\n").toStdString();
        // The dates of the registration that ended counted again from the
        // stored headers: none one too high either.
        EXPECT_EQ(billingDifferences(s), QStringList());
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

// Killed (SIGKILL) just before each write of the key flush of a new slip
// and of a rewrite, and before every tenth write of the 101st slip's (its
// rising keys open new blocks, the others move entries of two blocks), then
// another program registers a slip: before it writes, it finishes the flush
// that did not end, silently, and every slip is found exactly once by each
// of its keys.
TEST_F(Crash, KilledBeforeEachKeyWrite) {
    struct Case {
        const char* what;
        int slips, registration, reported;  // the worker's run, the registration killed, the slips it reported
        int step;                           // between the writes it is killed before
    };
    const Case cases[] = {{"a new slip", 6, 3, 2, 1}, {"a rewrite", 6, 6, 5, 1}, {"the 101st slip", 101, 121, 100, 10}};
    for (const Case& c : cases) {
        int writes = 0;
        for (int write = 1; write < 1000; write += c.step) {
            SCOPED_TRACE(std::string(c.what) + " killed before key write " + std::to_string(write));
            zd::closeAllFiles();
            QTemporaryDir d;
            Folder f;
            ASSERT_TRUE(f.create(d.path()));
            ASSERT_TRUE(f.start());
            zd::closeAllFiles();

            QProcess w;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("SLIPWORKER_KILL", QString("%1:%2").arg(c.registration).arg(write));
            w.setProcessEnvironment(env);
            w.start(QStringLiteral(SLIP_WORKER), {"register", f.program, "0", QString::number(c.slips), "7"});
            ASSERT_TRUE(w.waitForFinished(30000));
            if (w.exitStatus() == QProcess::NormalExit) {
                // The flush has fewer writes: it ran to its end.
                EXPECT_EQ(w.exitCode(), 0);
                break;
            }
            writes = write;
            Reported rep;
            for (const QByteArray& raw : w.readAllStandardOutput().split('\n')) {
                const QStringList p = QString::fromUtf8(raw).split(' ');
                if (p[0] == "new" && p.size() == 5) rep.slips[p[3]] = {0, p[1].toInt(), p[2], p[4].toInt()};
                if (p[0] == "rew" && p.size() == 4) rep.slips[p[2]].lines = p[3].toInt();
            }
            ASSERT_EQ(rep.slips.size(), c.reported);
            const QByteArray mark = readFile(f.path("KANRI.KMB")).mid(3 * 256 + 240, 16);
            EXPECT_NE(mark, QByteArray(16, '\0')) << "the flush leaves its mark";

            ASSERT_TRUE(f.start(false));
            zd::clearDamageReports();
            editNewSlip(slipHeader(9, "次", "NEXT", "20240301", "20240302", "20240331", 1), {slipLine("NEXT/1", 10, 1)});
            zd::SlipWriteReport r;
            ASSERT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0, r)) << r.reason.toStdString();
            // Finished by the mark, not by the completion of a slip stored without keys.
            EXPECT_EQ(r.completedRecNo, 0);
            rep.slips["NEXT"] = {1, r.headerRecNo, zd::slipNumberKeyText(zd::DHeadBuff[1].OwnSlipNo), 1};

            ASSERT_TRUE(zd::finishKeyBatches());
            StoredSlips s;
            s.load(f);
            QStringList problems, notes;
            checkSlips(s, rep, 0, problems, notes);
            EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
            checkSlipKeys(s, problems);
            EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
            for (int16_t k = 0; k < 5; ++k) EXPECT_EQ(sorted(searchAll(k)), expectedSearch(s, k)) << "key " << k;
            EXPECT_EQ(s.kanri.mid(3 * 256 + 240, 16), QByteArray(16, '\0'));
            EXPECT_EQ(zd::damagedFiles(), QStringList());
            zd::closeAllFiles();
        }
        // One write per kind at least.
        EXPECT_GE(writes, 5) << c.what;
        std::cout << "[ crash    ] " << c.what << " killed before key writes 1 to " << writes << " (every "
                  << c.step << "): finished by the next registration\n";
    }
}

// A mark whose journal is no use (here damaged after the writer was killed
// in its flush): the next registration rebuilds the slip keys the mark
// names, with progress, and every slip is found once by each of its keys.
TEST_F(Crash, AMarkWithoutItsJournalIsPutRightByARebuild) {
    ASSERT_TRUE(folder.start());
    zd::closeAllFiles();
    QProcess w;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SLIPWORKER_KILL", "6:2");
    w.setProcessEnvironment(env);
    w.start(QStringLiteral(SLIP_WORKER), {"register", folder.program, "0", "6", "7"});
    ASSERT_TRUE(w.waitForFinished(30000));
    ASSERT_EQ(w.exitStatus(), QProcess::CrashExit);
    QByteArray j = readFile(folder.path("DHEADS.JNL"));
    ASSERT_GT(j.size(), 296);
    j[296] = char(j[296] ^ 1);
    ASSERT_TRUE(writeFile(folder.path("DHEADS.JNL"), j));

    ASSERT_TRUE(folder.start(false));
    QStringList captions;
    zd::setKeyRepairProgress({[&](const QString& c) { captions << c; }, {}, {}, {}});
    editNewSlip(slipHeader(9, "次", "NEXT", "20240301", "20240302", "20240331", 1), {slipLine("NEXT/1", 10, 1)});
    const zd::SlipWriteReport r = registerSlip();
    zd::setKeyRepairProgress({});
    ASSERT_EQ(r.outcome, SlipWriteOutcome::Stored) << r.reason.toStdString();
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.last(), u"伝票検索キー再構築中(100%)"_qs);
    ASSERT_TRUE(zd::finishKeyBatches());
    const StoredSlips st = stored();
    QStringList problems;
    checkSlipKeys(st, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    for (int16_t k = 0; k < 5; ++k) EXPECT_EQ(sorted(searchAll(k)), expectedSearch(st, k)) << "key " << k;
    EXPECT_EQ(st.kanri.mid(3 * 256 + 240, 16), QByteArray(16, '\0'));
}

// A program that knows no mark, killed in its flush after the newest slip's
// entry and mirror value were written but before its block counted it: the
// entry lies past the block's end and is no entry. The next registration
// enters it, where the next insertion would have written over it.
TEST_F(Crash, AnEntryPastItsBlocksEndIsEnteredByTheCompletion) {
    start();
    for (int i = 1; i <= 2; ++i) {
        editNewSlip(slipHeader(i, "社", QString("S%1").arg(i), "20240105", "20240106", "20240131", 1),
                    {slipLine(QString("S%1/1").arg(i), 10, 1)});
        ASSERT_EQ(registerSlip().outcome, SlipWriteOutcome::Stored);
    }
    // The other program's slip 3; own slip numbers rise, so it is the last
    // entry of key 1's only block.
    zd::closeAllFiles();
    QProcess w;
    w.start(QStringLiteral(SLIP_WORKER), {"register", folder.program, "0", "1", "7"});
    ASSERT_TRUE(w.waitForFinished(30000));
    ASSERT_EQ(w.exitCode(), 0);
    QByteArray blocks = readFile(folder.path("DHEADS1S.KMB"));
    ASSERT_EQ(i32At(blocks, 12), 103);
    le(blocks, 12, 102, 4);
    ASSERT_TRUE(writeFile(folder.path("DHEADS1S.KMB"), blocks));
    ASSERT_TRUE(folder.start(false));

    editNewSlip(slipHeader(4, "社", "S4", "20240105", "20240106", "20240131", 1), {slipLine("S4/1", 10, 1)});
    const zd::SlipWriteReport r = registerSlip();
    ASSERT_EQ(r.outcome, SlipWriteOutcome::Stored) << r.reason.toStdString();
    EXPECT_EQ(r.completedRecNo, 3);
    const StoredSlips st = stored();
    QStringList problems;
    checkSlipKeys(st, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    EXPECT_EQ(sorted(searchAll(0)), expectedSearch(st, 0));
}

}  // namespace
