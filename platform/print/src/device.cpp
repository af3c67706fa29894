/*
 * Runs the job, position and settings that printers share, and keeps the one current printer of
 * the process. Drawing calls pass through output(), which opens the job at the first of them and
 * makes the page breaks newPage() has counted; endDoc() and killDoc() close the job. printer()
 * opens a printer from the installed or the real system when none is kept, and selectPrinter() and
 * setPrinterSystem() replace it.
 */
#include "basic.h"

namespace plat::print {

// ------------------------------------------------------------ BasicPrinter

void BasicPrinter::setFont(const Font& font) {
    font_ = font;
    family_ = installedFamily(font.name);
    fontChanged();
}

// error_ is cleared here only as a job opens, so an error set during a job makes its later drawing
// calls return false too. When beginJob() fails, jobOpen_ stays false and the next drawing call
// tries again.
bool BasicPrinter::output() {
    if (!jobOpen_) {
        error_.clear();
        if (!beginJob()) return false;
        jobOpen_ = true;
        pendingBreaks_ = 0;
    }
    // Text, newPage(), newPage(), text arrives here with two breaks waiting and makes both,
    // leaving one blank page between.
    for (; pendingBreaks_ > 0; --pendingBreaks_) breakPage();
    return error_.isEmpty();
}

bool BasicPrinter::printText(const QString& text) {
    if (!output()) return false;
    if (!text.isEmpty()) drawText(QPointF(currentX, currentY), text);
    // Only x moves: text 0.3 inches wide printed at x 0.5 leaves currentX at 0.8 for the next
    // call.
    currentX += textWidth(text);
    return error_.isEmpty();
}

bool BasicPrinter::line(QPointF from, QPointF to, int16_t drawStyle, const QColor& colour) {
    if (!output()) return false;
    // An invisible line still opens the job, makes the waiting breaks and moves the position to
    // its end.
    if (drawStyle != vbInvisible) drawLine(from, to, drawStyle, colour);
    currentX = to.x();
    currentY = to.y();
    return error_.isEmpty();
}

bool BasicPrinter::fillBox(const QRectF& box, const QColor& colour) {
    if (!output()) return false;
    drawBox(box, colour, true);
    return error_.isEmpty();
}

bool BasicPrinter::outlineBox(const QRectF& box, const QColor& colour) {
    if (!output()) return false;
    drawBox(box, colour, false);
    return error_.isEmpty();
}

void BasicPrinter::setTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    settingChanged(QStringLiteral("transparent"), on ? 1 : 0);
}

bool BasicPrinter::setPaperSize(int16_t number) {
    // The back end decides first: a refused number leaves the stored one as it was and reports no
    // change.
    if (!acceptPaperSize(number)) return false;
    paperSize_ = number;
    settingChanged(QStringLiteral("papersize"), number);
    return true;
}

bool BasicPrinter::setPageInches(QSizeF inches) {
    // The negated test refuses a NaN side as well as zero and negative ones.
    if (!(inches.width() > 0 && inches.height() > 0) || !acceptPageInches(inches)) return false;
    paperSize_ = 0;
    return true;
}

void BasicPrinter::usePaperHeld() {
    paperSize_ = acceptHeldPaper();
    paperBin_ = 0;
}

bool BasicPrinter::setPaperBin(int16_t number) {
    if (!acceptPaperBin(number)) return false;
    paperBin_ = number;
    settingChanged(QStringLiteral("paperbin"), number);
    return true;
}

void BasicPrinter::setCopies(int16_t copies) {
    copies_ = copies < 1 ? 1 : copies;
    settingChanged(QStringLiteral("copies"), copies_);
}

void BasicPrinter::setOrientation(int16_t orientation) {
    orientation_ = orientation == 2 ? 2 : 1;
    settingChanged(QStringLiteral("orientation"), orientation_);
}

bool BasicPrinter::newPage() {
    // A break before the first output is not counted. Breaks still waiting when the job ends are
    // dropped, so a final newPage() adds no empty page.
    if (jobOpen_) ++pendingBreaks_;
    return true;
}

bool BasicPrinter::endDoc() {
    if (!jobOpen_) return true;
    // Cleared before finishJob(), so the next output begins a new job even when this one fails to
    // finish.
    jobOpen_ = false;
    pendingBreaks_ = 0;
    // Read before finishJob(): a job that had an error earlier returns false even if it finishes.
    const bool failedBefore = !error_.isEmpty();
    if (!writesFiles()) watchJob(JobStep::Ends, JobFile{});
    const bool finished = finishJob();
    if (finished && !failedBefore) {
        error_.clear();
        return true;
    }
    if (error_.isEmpty()) error_ = QStringLiteral("プリンタ %1 の印刷を終了できませんでした。").arg(name_);
    return false;
}

void BasicPrinter::killDoc() {
    if (!jobOpen_) return;
    jobOpen_ = false;
    pendingBreaks_ = 0;
    dropJob();
}

// ------------------------------------------------------- missing printer

namespace {

class MissingPrinter final : public BasicPrinter {
public:
    MissingPrinter() : BasicPrinter(QString()) { setFont({QStringLiteral("ＭＳ ゴシック"), 10}); }
    double textWidth(const QString&) const override { return 0; }
    double textHeight(const QString&) const override { return 0; }
    double printableWidth() const override { return 0; }
    double printableHeight() const override { return 0; }
    QSizeF pixelSize() const override { return {1.0 / 600, 1.0 / 600}; }
    QSizeF paperInches() const override { return {}; }
    QPointF printableOrigin() const override { return {}; }

protected:
    bool beginJob() override {
        error_ = QStringLiteral("このコンピュータには印刷に使えるプリンタがありません。");
        return false;
    }
    void breakPage() override {}
    bool finishJob() override { return false; }
    void dropJob() override {}
    void drawText(QPointF, const QString&) override {}
    void drawLine(QPointF, QPointF, int16_t, const QColor&) override {}
    void drawBox(const QRectF&, const QColor&, bool) override {}
    bool acceptPaperSize(int16_t) override { return false; }
    bool acceptPaperBin(int16_t) override { return false; }
};

JobWatch g_watch;
QString g_partTag;
PrinterSystem* g_installed = nullptr;
std::unique_ptr<PrinterSystem> g_real;
std::unique_ptr<Printer> g_printer;

}  // namespace

std::unique_ptr<Printer> makeMissingPrinter() { return std::make_unique<MissingPrinter>(); }

void setJobWatch(JobWatch watch, const QString& partTag) {
    g_watch = std::move(watch);
    g_partTag = g_watch ? partTag : QString();
}

void watchJob(JobStep step, const JobFile& file) {
    if (g_watch) g_watch(step, file);
}

QString watchedPartTag() { return g_partTag; }

// ------------------------------------------------------------- the door

PrinterSystem* installedSystem() { return g_installed; }

PrinterSystem& printerSystem() {
    if (g_installed) return *g_installed;
    if (!g_real) g_real = makeQtSystem();
    return *g_real;
}

void setPrinterSystem(PrinterSystem* system) {
    // The current printer came from the system being replaced, so it goes first; the next
    // printer() call opens another. The system is not owned here and must outlive its use.
    g_printer.reset();
    g_installed = system;
}

Printer& printer() {
    if (!g_printer) {
        PrinterSystem& s = printerSystem();
        const QString name = s.defaultPrinterName();
        if (!name.isEmpty()) g_printer = s.open(name);
        if (!g_printer) {
            const QStringList names = s.printerNames();
            if (!names.isEmpty()) g_printer = s.open(names.first());
        }
        // The missing printer is kept like any other, so later calls do not search again until it
        // is replaced.
        if (!g_printer) g_printer = makeMissingPrinter();
    }
    return *g_printer;
}

bool selectPrinter(const QString& name) {
    // The same printer again keeps its settings and its open job; another
    // printer first hands over the job of the one it replaces.
    if (!printerSystem().printerNames().contains(name)) return false;
    if (g_printer && g_printer->deviceName() == name) return true;
    std::unique_ptr<Printer> p = printerSystem().open(name);
    if (!p) return false;
    // Ended only once the new printer is open, so a failed open leaves the current printer and its
    // job as they were.
    if (g_printer) g_printer->endDoc();
    g_printer = std::move(p);
    return true;
}

}  // namespace plat::print
