// The print settings dialogs over a fresh per-computer settings file and two
// recording printers: "伝票用LBP" (A4 and a paper that is no form, bins
// 自動選択 7 and 手差し 4, papers up to 15 inches wide) and "Recorder" (A4,
// 自動選択), the default. Paper forms go to the test's own forms file.
#pragma once

#include "print_fixture.h"

#include "platform/print/forms.h"
#include "platform/print/papers.h"
#include "platform/print/recording.h"
#include "platform/ui/testing/ButtonKeys.h"
#include "print/ui/SFrm_Option_Print.h"
#include "print/ui/SFrm_PaperSet.h"

#include <QFile>
#include <cmath>
#include <memory>

namespace pstest {

using plat::print::RecordedPrinter;
using plat::print::RecordingPrinters;

constexpr int kSlot = 256;
const QString kLbp = QStringLiteral("伝票用LBP");

class PrintSettingsTest : public prtest::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        zd::AutoPaper = zd::AutoPaperChoice();
        zd::Fnc_SetDefaultFormSize(-1.0f, -1.0f, QString());
        install({lbp(), recording()}, QStringLiteral("Recorder"));
    }
    void TearDown() override {
        if (form && form->isLoaded()) plat::uitest::closeWindow(*form);  // Yes to a question about changes
        form.reset();
        printers.reset();
        zd::AutoPaper = zd::AutoPaperChoice();
        zd::Fnc_SetDefaultFormSize(-1.0f, -1.0f, QString());
        PrintTest::TearDown();
    }

    static RecordedPrinter lbp(bool knowsItsWidth = true) {
        RecordedPrinter p;
        p.name = kLbp;
        p.papers = {{9, "A4"}, {999, "特殊紙"}};
        p.bins = {{7, "自動選択"}, {4, "手差し"}};
        if (knowsItsWidth) p.maxExtent = QSizeF(15, 22);
        return p;
    }
    static RecordedPrinter recording() {
        RecordedPrinter p;
        p.name = "Recorder";
        p.papers = {{9, "A4"}};
        p.bins = {{7, "自動選択"}};
        return p;
    }
    void install(const QList<RecordedPrinter>& list, const QString& defaultName) {
        printers.reset();  // the one before puts the real system back first
        printers = std::make_unique<RecordingPrinters>(list, defaultName);
    }

    zd::SFrm_Option_Print& open(int kind, int start = 0) {
        if (form && form->isLoaded()) plat::uitest::closeWindow(*form);  // Yes to a question about changes
        form = std::make_unique<zd::SFrm_Option_Print>(kind, nullptr, start);
        form->Show();
        EXPECT_TRUE(form->isLoaded());
        return *form;
    }

    QByteArray kanri2() const { return zdtest::readFile(zd::Paths.Kanri2); }
    // Slot n (from 1) of the per-computer file written as it stands.
    void putSlot(int n, const QByteArray& bytes) {
        QFile f(zd::Paths.Kanri2);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(n - 1) * kSlot));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // A paper form of the suite, in inches, with margins in thousandths of
    // a millimetre.
    static int32_t units(double inches) { return int32_t(std::lround(inches * 25400)); }
    static void addForm(const QString& name, double width, double height, int32_t left = 0, int32_t top = 0,
                        int32_t rightMargin = 0, int32_t bottomMargin = 0) {
        const int32_t w = units(width), h = units(height);
        ASSERT_TRUE(plat::print::addForm({0, name, w, h, left, top, w - rightMargin, h - bottomMargin, 0}));
    }
    static int16_t formNumber(const QString& name) {
        const auto f = plat::print::findForm(name);
        return f ? f->number : int16_t(-1);
    }

    std::unique_ptr<RecordingPrinters> printers;
    std::unique_ptr<zd::SFrm_Option_Print> form;
};

// Little-endian pieces of hand-made record images.
inline void put32(QByteArray& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}
// Bytes followed by spaces up to width.
inline void putPadded(QByteArray& b, int at, int width, const QByteArray& bytes) {
    for (int i = 0; i < width; ++i) b[at + i] = i < bytes.size() ? bytes[i] : ' ';
}

}  // namespace pstest
