// The test fixture of the writer: a started program on a fresh data folder,
// the window as a recorder of messages and focus moves, a fixed computer
// date, and writer processes of their own.
#pragma once

#include "slip_folder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace sltest {

struct Shown {
    QString text;
    zd::SlipMsgIcon icon;
    bool operator==(const Shown&) const = default;
};
[[maybe_unused]] static void PrintTo(const Shown& s, std::ostream* os) {
    *os << '"' << s.text.toStdString() << "\" icon " << int(s.icon);
}

class RecordingWindow : public zd::SlipWriterHost {
public:
    int16_t missingItem = -1, missingLine = 0;
    QList<Shown> shown;
    QList<QPair<int16_t, int16_t>> moved;

    bool Fnc_InputNecessaryCheck(int16_t& item, int16_t& line) override {
        item = missingItem;
        line = missingLine;
        return true;
    }
    bool MoveNecessaryCtrl(int16_t item, int16_t line) override {
        moved.append({item, line});
        return true;
    }
    void showMessage(const QString& text, zd::SlipMsgIcon icon) override { shown.append({text, icon}); }
};

class SlipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(folder.create(dir.path()));
        setDate(2026, 12, 15);
        zd::setSlipWriterHost(&window);
        zd::setSlipWriterOptions({});
        zd::setSlipWriteFaultHook({});
        zd::InputRegistSettings = zd::Fnc_InitKanri();
    }
    void TearDown() override {
        zd::closeAllFiles();
        zd::setSlipWriterHost(nullptr);
        zd::setSlipWriteFaultHook({});
        zd::setSlipClock({});
        zd::setSlipWriterOptions({});
        zd::setRetrySleeper({});
        zd::setProgramFolder(QString());
        zd::Paths = zd::SystemPaths();
        zd::OwnSlipNoKind = 0;
        zd::DenpyouRecNo = 0;
        zd::InputRegistSettings = zd::Fnc_InitKanri();
    }

    void start() { ASSERT_TRUE(folder.start()); }

    static void setDate(int y, int m, int d) {
        plat::vb::Date date;
        plat::vb::Date::fromParts(y, m, d, 0, 0, 0, date);
        zd::setSlipClock([date] { return date; });
    }

    // Registers the edit copies as the import program does (no check, no
    // messages, origin 1) unless told otherwise.
    zd::SlipWriteReport registerSlip(bool messages = false, uint8_t origin = 1) {
        zd::SlipWriteReport r;
        zd::Fnc_DenpyouInputWrite(false, messages, origin, r);
        return r;
    }

    StoredSlips stored() const {
        StoredSlips s;
        s.load(folder);
        return s;
    }

    // Reads the process's output until a line says `line`.
    static bool waitForLine(QProcess* p, const QString& line) {
        while (p->waitForReadyRead(10000))
            while (p->canReadLine())
                if (QString::fromUtf8(p->readLine()).trimmed() == line) return true;
        return false;
    }

    // A writer process of its own: see tests/worker/slip_worker.cpp.
    static QProcess* startWorker(const QStringList& args, QObject* parent = nullptr) {
        auto* p = new QProcess(parent);
        p->setProgram(QStringLiteral(SLIP_WORKER));
        p->setArguments(args);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start();
        return p;
    }

    QTemporaryDir dir;
    Folder folder;
    RecordingWindow window;
};

}  // namespace sltest
