// The candidate choice and split of the address capture, the dictionary
// route, and the helper program route with its exchange file and time limit.
#include "ledgerui/customer/Address.h"
#include "gorvane_fixture.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/zipcode.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace ledgerui::customer;

namespace {

TEST(AddressChoice, FirstCandidateWithAPrefectureIsSplitAfterCountyCityOrWard) {
    const struct {
        QStringList candidates;
        const char* line1;
        const char* line2;
    } cases[] = {
        {{"東京都千代田区千代田1"}, "東京都千代田区", "千代田1"},
        {{"大阪府大阪市北区梅田"}, "大阪府大阪市", "北区梅田"},
        {{"長野県北安曇郡白馬村北城"}, "長野県北安曇郡", "白馬村北城"},
        {{"1000001", "神奈川県横浜市中区", "東京都港区"}, "神奈川県横浜市", "中区"},
        {{"和歌山県有田郡湯浅町"}, "和歌山県有田郡", "湯浅町"},
        {{"北海道上川町"}, "北海道上川町", ""},
        {{"神奈川横浜市"}, "", ""},  // no prefecture name
        {{}, "", ""},
    };
    for (const auto& c : cases) {
        // Starts non-empty so that the two rows without a usable candidate show that the pick
        // clears it; an "x" left standing would reach the split.
        QString a = "x";
        // True is expected even for an empty list, so "nothing found" shows only as an empty
        // address.
        ASSERT_TRUE(zd::Fnc_PickPrefectureAddress(int16_t(c.candidates.size()), c.candidates, a));
        QString l1, l2;
        ASSERT_TRUE(zd::Fnc_SplitAddress(a, l1, l2));
        EXPECT_EQ(l1, QString::fromUtf8(c.line1)) << c.candidates.join(",").toStdString();
        EXPECT_EQ(l2, QString::fromUtf8(c.line2));
    }
}

class HelperTest : public gorvanetest::GorvaneTest {
protected:
    // A helper script: writes answer into the exchange file named by FL:, or
    // sleeps for ever.
    void helper(const QString& body) {
        const QString path = program + "/helper.sh";
        kitest::writeFile(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
        // The script is started directly by its path, which needs the execute bit.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        ASSERT_TRUE(plat::profile::writeString(program + "/ZidideV5.INI", "FURIGANA", "PATH", path));
        ASSERT_TRUE(plat::profile::writeString(program + "/ZidideV5.INI", "FURIGANA", "SN", "ID_TEXT-1"));
        // WAIT is in seconds; one second keeps the hung-helper test short.
        ASSERT_TRUE(plat::profile::writeString(program + "/ZidideV5.INI", "FURIGANA", "WAIT", "1"));
    }
};

TEST_F(HelperTest, AnswerComesBackThroughTheExchangeFile) {
    // The helper records its arguments and answers with a NUL and blanks after the address.
    helper("echo \"$@\" > args.txt\nf=\"${1#FL:}\"\ncat \"$f\" > asked.txt\n"
           "printf '\\223\\214\\213\\236\\223\\163\\220\\347\\221\\343\\223\\143\\213\\346   \\000x' > \"$f\"");
    QString answer;
    bool read = false;
    int pumped = 0;
    ASSERT_EQ(askFuriganaHelper("100-0001", answer, read, [&] { ++pumped; return true; }),
              HelperResult::Ended);
    EXPECT_TRUE(read);
    EXPECT_EQ(answer, "東京都千代田区");
    // Both files were written under relative names, so finding them here also shows that the
    // helper ran in the program folder. The code arrives with its hyphen, as it was passed.
    EXPECT_EQ(kitest::readFile(program + "/asked.txt"), "100-0001");
    EXPECT_EQ(QString::fromUtf8(kitest::readFile(program + "/args.txt")).trimmed(),
              "FL:" + kanaExchangeName() + " CH:2 SN:ID_TEXT-1");
    EXPECT_TRUE(kanaExchangeName().startsWith("CheckString/Kana"));
    // The exchange file of this process is gone afterwards.
    EXPECT_FALSE(QFile::exists(program + "/" + kanaExchangeName()));
}

TEST_F(HelperTest, AHungHelperIsStoppedAtItsTimeLimit) {
    // exec puts sleep in place of the shell, so stopping the helper's process stops the sleep
    // itself and leaves no child behind.
    helper("exec sleep 30");
    QElapsedTimer clock;
    clock.start();
    QString answer;
    bool read = true;
    EXPECT_EQ(askFuriganaHelper("1000001", answer, read, [] { return true; }), HelperResult::TimedOut);
    // Far above the limit of one second, to allow for a slow machine, yet far below the 30 seconds
    // the helper would take by itself.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(read);
    EXPECT_TRUE(answer.isEmpty());
}

TEST_F(HelperTest, AMissingHelperDoesNotStart) {
    ASSERT_TRUE(plat::profile::writeString(program + "/ZidideV5.INI", "FURIGANA", "PATH", program + "/none"));
    QString answer;
    // Starts true so that the false expected below must have been set by the call.
    bool read = true;
    EXPECT_EQ(askFuriganaHelper("1000001", answer, read, {}), HelperResult::NotStarted);
    EXPECT_FALSE(read);
}

// The helper scripted in the process door: what it is run with, and what
// comes of its end.
class ScriptedHelperTest : public HelperTest {
protected:
    void TearDown() override {
        // The runner is process-wide and its lambda holds this fixture's pointer, so it must go
        // before the fixture does.
        plat::process::setRunner({});
        HelperTest::TearDown();
    }
    // The helper answers answer in the exchange file and ends as end says.
    void script(const QString& answer, plat::process::End end) {
        plat::process::setRunner([=, this](const plat::process::Run& run, const std::function<bool()>&) {
            runs << run;
            // Drops the three characters of "FL:", leaving the exchange file's name relative to
            // the run folder.
            const QString exchange = run.folder + "/" + run.arguments.value(0).mid(3);
            kitest::writeFile(exchange, plat::cp932::encode(answer));
            plat::process::Result r;
            r.end = end;
            r.exitCode = 0;
            return r;
        });
    }
    QList<plat::process::Run> runs;
};

TEST_F(ScriptedHelperTest, TheHelperRunsWithItsSettingsAndItsTimeLimit) {
    // The scripted runner stands in for this body; the call is needed for the settings it writes.
    helper("exit 0");
    // QStringLiteral keeps the embedded NUL and the x after it, so the answer expected below shows
    // the cut at the NUL.
    script(QStringLiteral("大阪府大阪市北区梅田\0x"), plat::process::End::Ended);
    const struct {
        const char* wait;
        // Seconds become milliseconds, 45 giving 45000; zero, empty and non-numeric settings fall
        // back to 30000.
        int32_t limitMs;
    } cases[] = {{"1", 1000}, {"45", 45000}, {"0", 30000}, {"", 30000}, {"x", 30000}};
    for (const auto& c : cases) {
        ASSERT_TRUE(plat::profile::writeString(program + "/ZidideV5.INI", "FURIGANA", "WAIT", c.wait));
        // Emptied for each row, so that runs[0] is this row's call.
        runs.clear();
        QString answer;
        bool read = false;
        ASSERT_EQ(askFuriganaHelper("530-0001", answer, read, {}), HelperResult::Ended);
        EXPECT_TRUE(read);
        EXPECT_EQ(answer, "大阪府大阪市北区梅田");
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].program, program + "/helper.sh");
        EXPECT_EQ(runs[0].arguments, QStringList({"FL:" + kanaExchangeName(), "CH:2", "SN:ID_TEXT-1"}));
        EXPECT_EQ(runs[0].folder, program);
        EXPECT_EQ(runs[0].limitMs, c.limitMs) << c.wait;
        EXPECT_FALSE(QFile::exists(program + "/" + kanaExchangeName()));
    }
}

// The runner writes a complete answer before reporting the timeout, so the result must depend on
// how the helper ended and not on what the file holds.
TEST_F(ScriptedHelperTest, AnAnswerOfAHelperThatTimedOutIsNotRead) {
    helper("exit 0");
    script(QStringLiteral("東京都千代田区"), plat::process::End::TimedOut);
    QString answer;
    bool read = true;
    EXPECT_EQ(askFuriganaHelper("1000001", answer, read, {}), HelperResult::TimedOut);
    EXPECT_FALSE(read);
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_FALSE(QFile::exists(program + "/" + kanaExchangeName()));
}

TEST(AddressDictionary, PostalCode1000001InTheInstalledDictionary) {
    const QString folder = zipcodeFolder();
    if (!QFile::exists(folder + "/zip7.json")) GTEST_SKIP() << "dictionary not installed: " << folder.toStdString();
    plat::zipcode::setDictionaryFolder(folder);
    QStringList candidates;
    int16_t count = 0;
    ASSERT_TRUE(zd::Fnc_GetImmConversionList("1000001", candidates, count));
    EXPECT_EQ(candidates, QStringList{"東京都千代田区千代田"});
    EXPECT_EQ(count, 1);
    // The folder is a process-wide setting, put back for the tests that follow.
    plat::zipcode::setDictionaryFolder(QString());
}

}  // namespace
