// Print runs of Dastrel without its window: the data folder of the print
// tests with the slip files open, slips stored through the slip writer (so
// their key entries exist), customers with a layout pattern and a group, and
// hooks that answer the set-paper prompt from a list and log what the run
// showed.
#pragma once

#include "dastrel/core/PrintRun.h"
#include "print_fixture.h"

#include "datastore/KeyRecords.h"
#include "datastore/KeySearchTable.h"
#include "datastore/SCheck.h"
#include "datastore/Tokui.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QRegularExpression>
#include <deque>
#include <functional>

namespace dastreltest {

using prtest::Slip;

// The window as the run sees it. Prompts are answered from answers (OK
// when it runs out); pumpEvents calls onPump with the number of pumps so
// far, which may request the cancel.
class RecordingHooks : public dastrel::PrintRunHooks {
public:
    struct Progress {
        int32_t value, max;
        QString status;
    };
    std::deque<int16_t> answers;
    QStringList prompts;         // kind names, in order
    QStringList promptMessages;
    QStringList events;          // "paper <kind>", "printing", "idle", "message <text>", "ask <text>"
    QList<Progress> progress;
    QList<dastrel::RunIcon> icons;
    QStringList messages;
    std::deque<bool> yesNo;  // answers to ask (No when it runs out)
    QStringList questions;
    int pumps = 0;
    bool cancel = false;
    std::function<void(RecordingHooks&)> onPump;
    std::function<void()> onMessage;  // after each message is taken down

    int16_t askPaper(const QString& kindName, const QString& message) override {
        prompts << kindName;
        promptMessages << message;
        events << "paper " + kindName;
        if (answers.empty()) return 1;
        const int16_t a = answers.front();
        answers.pop_front();
        return a;
    }
    void setPrintingMode(bool idle) override { events << (idle ? "idle" : "printing"); }
    void showProgress(int32_t value, int32_t max, const QString& status) override {
        progress.append({value, max, status});
    }
    void pumpEvents() override {
        ++pumps;
        if (onPump) onPump(*this);
    }
    bool cancelRequested() const override { return cancel; }
    void clearCancelRequest() override { cancel = false; }
    void message(const QString& text, dastrel::RunIcon icon) override {
        messages << text;
        icons << icon;
        events << "message " + text;
        if (onMessage) onMessage();
    }
    bool ask(const QString& question) override {
        questions << question;
        events << "ask " + question;
        if (yesNo.empty()) return false;
        const bool a = yesNo.front();
        yesNo.pop_front();
        return a;
    }
    // The progress texts shown, empty ones left out.
    QStringList statusTexts() const {
        QStringList out;
        for (const Progress& p : progress)
            if (!p.status.isEmpty()) out << p.status;
        return out;
    }
};

class DastrelTest : public prtest::PrintTest {
public:
    void SetUp() override {
        PrintTest::SetUp();
        if (HasFatalFailure()) return;
        zd::Fnc_SetSleepTime();
        ASSERT_TRUE(zd::Fnc_SearchTableInit());
        ASSERT_TRUE(zd::Fnc_OpenTokuiFile());
        ASSERT_TRUE(zd::Fnc_OpenGroupFile());
        ASSERT_TRUE(zd::Fnc_OpenDenpyoFile());
        ASSERT_TRUE(zd::Fnc_SCheckFileInit());
        zd::loadInputRegistSettings();
    }
    void TearDown() override {
        zd::DenpyouRecNo = 0;
        PrintTest::TearDown();
    }

    // The fixture slip of the kind with a partner slip number of its own
    // ("S" and n, printed as 伝票番号), stored as a new slip.
    int32_t store(uint8_t kind, int n, int32_t customer = 0, uint8_t origin = 0,
                  const std::function<void(Slip&)>& edit = {}) {
        Slip s = prtest::fixtureSlip(kind);
        s.head.SlipNo = QStringLiteral("S%1").arg(n);
        s.head.TokuiRecNo = customer;
        if (edit) edit(s);
        zd::Fnc_ClearDenpyouBuff();
        zd::DHeadBuff[1] = s.head;
        for (int i = 0; i < 9; ++i) zd::DMeisaiBuff[size_t(i)][1] = s.lines[size_t(i)];
        zd::DenpyouRecNo = 0;
        zd::SlipWriteReport report;
        EXPECT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, origin, report)) << report.reason.toStdString();
        return report.headerRecNo;
    }
    // The partner slip numbers of the slips on the recording printers, in
    // order; those sent to the failing printer did not come out.
    static QStringList printedSlips(const plat::print::RecordingPrinters& rec) {
        static const QRegularExpression slipNo(QStringLiteral("^# 9 伝票番号 @\\S+ \"(.*)\"$"));
        QStringList out;
        bool failing = false;
        for (const QString& line : rec.log) {
            if (line.startsWith(QStringLiteral("select ")))
                failing = !rec.failingPrinter.isEmpty() && line == "select \"" + rec.failingPrinter + '"';
            else if (const QRegularExpressionMatch m = slipNo.match(line); m.hasMatch() && !failing)
                out << m.captured(1);
        }
        return out;
    }
    // The printed flag of a slip as its files hold it: the header's, then
    // its entry's in each of the five key tables (found through the mirrors),
    // "-" for an entry that is missing.
    static QString printedMarks(int32_t recNo) {
        const QByteArray head = prtest::readFile(zd::slotPath(zd::kSlotDHead));
        const int64_t h = int64_t(recNo - 1) * zd::fileRecordLength(zd::kSlotDHead) + 602;
        QString out = h < head.size() ? QString::number(uint8_t(head.at(qsizetype(h)))) : QStringLiteral("-");
        for (int k = 0; k < 5; ++k) {
            const QByteArray mirror = prtest::readFile(zd::slotPath(zd::kSlotDHeadKeyMirror + k));
            const QByteArray table = prtest::readFile(zd::slotPath(zd::kSlotDHeadKey + k));
            const int64_t m = int64_t(recNo - 1) * 4;
            const int32_t p = m + 4 <= mirror.size() ? zd::getI32(mirror.constData() + m) : 0;
            const int64_t e = int64_t(p - 1) * zd::fileRecordLength(zd::kSlotDHeadKey + k);
            if (p < 1 || e + 160 > table.size() || zd::getI32(table.constData() + e + 27) != recNo) {
                out += u'-';
                continue;
            }
            out += QString::number(uint8_t(table.at(qsizetype(e + 115))));
        }
        return out;
    }

    // Customer record n (written in order from 1) with its layout pattern and group.
    static void customer(int32_t n, int16_t pattern, int32_t group = 0) {
        zd::TokuiRecord t = zd::Fnc_InitTokui();
        t.TokuiNo = QString::number(n);
        t.PrintPattern = pattern;
        t.GroupNo = group;
        ASSERT_TRUE(zd::writeTokui(zd::kSlotTokui, n, t));
    }

    // Every slip stored, by its own slip number, new issue, slips entered in
    // slip entry, all kinds.
    static dastrel::PrintRunCriteria allSlips() {
        dastrel::PrintRunCriteria c;
        c.keyKind = 0;
        c.from = QStringLiteral("1");
        c.to = QStringLiteral("99999999");
        return c;
    }
};

}  // namespace dastreltest
