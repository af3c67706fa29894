// Eight writer processes registering and rewriting slips in one data folder
// at the same time; then one of them killed in the middle of its run.
#include "writers.h"

namespace {

using namespace sltest;

constexpr int kWriters = 8;
constexpr int kSlips = 200;

class Concurrent : public SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        start();  // makes every slip file and an empty billing-date file
        zd::closeAllFiles();
    }
};

TEST_F(Concurrent, ManyWritersAtOnce) {
    QString log;
    const Reported rep = runWriters(folder, kWriters, kSlips, -1, 0, &log);
    std::cout << "[ writers  ] " << log.toStdString() << ", " << rep.slips.size() << " slips\n";
    EXPECT_TRUE(rep.failures.isEmpty()) << rep.failures.join("\n").toStdString();
    EXPECT_EQ(rep.finished.size(), kWriters);
    ASSERT_EQ(rep.slips.size(), kWriters * kSlips);

    // Every writer joined the batch standing when it registered; the last to
    // end checkpointed what was left.
    EXPECT_EQ(readFile(folder.path("KANRI.KMB")).mid(3 * 256 + 240, 16), QByteArray(16, '\0'));

    ASSERT_TRUE(folder.start(false));
    const StoredSlips s = stored();
    EXPECT_EQ(s.kanriNum(4, 0), kWriters * kSlips);
    QStringList problems, notes;
    checkSlips(s, rep, -1, problems, notes);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    for (const QString& n : notes) EXPECT_TRUE(n.contains("past the count")) << n.toStdString();
    checkSlipKeys(s, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    EXPECT_EQ(billingDifferences(s), QStringList());

    QList<QStringList> found;
    for (int16_t k = 0; k < 5; ++k) {
        found << sorted(searchAll(k));
        EXPECT_EQ(found.last(), expectedSearch(s, k)) << "key " << k;
    }

    // A rebuild of the slip keys from the headers finds the same.
    Folder copy;
    ASSERT_TRUE(rebuildCopy(folder, copy, dir.path() + "/copy"));
    StoredSlips rebuilt;
    rebuilt.load(copy);
    for (int16_t k = 0; k < 5; ++k) EXPECT_EQ(sorted(searchAll(k)), found[k]) << "key " << k;
    EXPECT_EQ(rebuilt.check, s.check);
    QStringList rebuiltProblems;
    checkSlipKeys(rebuilt, rebuiltProblems);
    EXPECT_TRUE(rebuiltProblems.isEmpty()) << rebuiltProblems.join("\n").toStdString();
}

// Numbered by the order date's year and month (kind 2), every order date in
// January: the slip the killed writer stored without its keys holds the
// month's highest number, which the key does not show yet and the survivors
// must not hand out again.
TEST_F(Concurrent, OneWriterKilledInTheMiddle) {
    constexpr int kKilled = 3;
    ASSERT_TRUE(folder.setKanriNum(4, 3, 2));
    qputenv("SLIPWORKER_DAYS", "31");
    QString log;
    Reported rep = runWriters(folder, kWriters, kSlips, kKilled, kSlips / 3, &log);
    qunsetenv("SLIPWORKER_DAYS");
    const char* groups[] = {"lines", "header", "billing date", "counts", "old lines", "keys", "old billing date"};
    ASSERT_GE(rep.killedAt, 0);
    std::cout << "[ writers  ] " << log.toStdString() << ", writer " << kKilled
              << " killed (SIGKILL) as it began writing the " << groups[rep.killedAt]
              << " of a registration\n";
    QStringList failures;
    for (const QString& f : rep.failures)
        if (!f.startsWith(QString("writer %1").arg(kKilled))) failures << f;
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    EXPECT_EQ(rep.finished.size(), kWriters - 1);
    EXPECT_FALSE(rep.finished.contains(kKilled));

    // The next program's registration. On a busy machine the survivors may
    // all have ended before the killed writer stored its slip; then this one
    // completes it.
    ASSERT_TRUE(folder.start(false));
    editNewSlip(slipHeader(9, "次", "NEXT", "20240110", "20240111", "20240131", 1), {slipLine("NEXT/1", 10, 1)});
    const zd::SlipWriteReport next = registerSlip();
    ASSERT_EQ(next.outcome, zd::SlipWriteOutcome::Stored) << next.reason.toStdString();
    rep.slips["NEXT"] = {kWriters, next.headerRecNo, zd::slipNumberKeyText(zd::DHeadBuff[1].OwnSlipNo), 1};
    if (next.completedRecNo) rep.completed << QString("the next program completed the keys of header %1").arg(next.completedRecNo);

    const StoredSlips s = stored();
    QStringList problems, notes;
    checkSlips(s, rep, kKilled, problems, notes);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    QStringList keyProblems;
    checkSlipKeys(s, keyProblems);
    const QStringList checkProblems = billingDifferences(s);
    // Killed as its keys were to be written, its slip stored and its billing
    // date counted: the next registration of any program entered its keys
    // (once; none when the kill came only after the keys' journal, which the
    // next one then finished).
    EXPECT_TRUE(keyProblems.isEmpty()) << keyProblems.join("\n").toStdString();
    EXPECT_TRUE(checkProblems.isEmpty()) << checkProblems.join("\n").toStdString();
    EXPECT_LE(rep.completed.size(), 1);

    std::cout
        << "[ killed   ] What a writer killed in the middle of a registration can leave behind:\n"
           "[ killed   ]  - a header and detail lines written past the counts of management record 4:\n"
           "[ killed   ]    no slip, found by nothing; the next registration writes over them;\n"
           "[ killed   ]  - killed before the counts were written: a billing-date count one\n"
           "[ killed   ]    too high (a count is only asked whether it is 0);\n"
           "[ killed   ]  - killed after the counts were written: the last stored slip without\n"
           "[ killed   ]    its key entries, until the next registration of any program\n"
           "[ killed   ]    enters them; its own slip number is not handed out again\n"
           "[ killed   ]    meanwhile;\n"
           "[ killed   ]  - killed while the key tables were being written: key tables that are\n"
           "[ killed   ]    half changed until the slip keys are rebuilt;\n"
           "[ killed   ]  - in a rewrite: new detail records reserved but unused, old ones not yet\n"
           "[ killed   ]    marked deleted, key entries still of the old slip, the old billing\n"
           "[ killed   ]    date still counted; the slip itself is the old one or the new one,\n"
           "[ killed   ]    whole, and registering it again puts its keys right.\n"
           "[ killed   ] It never leaves a slip lost, doubled or half stored. In this run:\n";
    for (const QString& n : notes + rep.completed) std::cout << "[ killed   ]  - " << n.toStdString() << "\n";
    std::cout << "[ killed   ]  - key tables: "
              << (keyProblems.isEmpty() ? std::string("consistent")
                                        : keyProblems.join("; ").left(400).toStdString())
              << "\n[ killed   ]  - billing-date counts: "
              << (checkProblems.isEmpty() ? std::string("as the headers give")
                                          : checkProblems.join("; ").toStdString())
              << "\n";

    // Whatever the keys were left as, a rebuild makes them whole again.
    Folder copy;
    ASSERT_TRUE(rebuildCopy(folder, copy, dir.path() + "/copy"));
    StoredSlips rebuilt;
    rebuilt.load(copy);
    for (int16_t k = 0; k < 5; ++k) EXPECT_EQ(sorted(searchAll(k)), expectedSearch(rebuilt, k)) << "key " << k;
    QStringList rebuiltProblems;
    checkSlipKeys(rebuilt, rebuiltProblems);
    EXPECT_TRUE(rebuiltProblems.isEmpty()) << rebuiltProblems.join("\n").toStdString();
    EXPECT_EQ(billingDifferences(rebuilt), QStringList());
}

}  // namespace
