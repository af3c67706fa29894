/*
 * Stands in for the printer system and writes what is printed as lines of text instead of putting
 * it on paper. While a RecordingPrinters object lives it is the installed system, answering
 * questions about printers from its list and handing out printers through open(). These hold a
 * reference to its one log, so they must not outlive it, and the lines of several stand there in
 * the order they were made. The line builders at the top are plain functions, so that other
 * recorders can write the same format.
 */
#include "platform/print/recording.h"

#include "basic.h"
#include "platform/print/forms.h"
#include "platform/print/papers.h"
#include "platform/text.h"

namespace plat::print {

// Four decimals, with the sign of a rounded zero dropped: -0.00001 would print as "-0.0000" and
// differ from a true zero in a comparison of logs.
QString inches(double value) {
    QString s = QString::number(value, 'f', 4);
    return s == QLatin1String("-0.0000") ? QStringLiteral("0.0000") : s;
}

namespace {
QString quoted(const QString& text) { return '"' + text + '"'; }
}  // namespace

// The three values go in by one arg() call, which replaces in a single pass: a "%1" or "%2" inside
// the text stays as it is.
QString textLogLine(QPointF at, const QString& text) {
    return QStringLiteral("text %1 %2 %3").arg(inches(at.x()), inches(at.y()), quoted(text));
}

// The colour is written only when it is not black, so a red line from the origin ends in "style 0
// #ff0000" and a black one in "style 0".
QString lineLogLine(QPointF a, QPointF b, int16_t style, const QColor& colour) {
    QString s = QStringLiteral("line %1 %2 %3 %4 style %5")
                    .arg(inches(a.x()), inches(a.y()), inches(b.x()), inches(b.y()))
                    .arg(style);
    if (colour != QColor(Qt::black)) s += ' ' + colour.name();
    return s;
}

QString boxLogLine(const QRectF& box, const QColor& colour, bool filled) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(filled ? QStringLiteral("fill") : QStringLiteral("box"), inches(box.left()), inches(box.top()),
             inches(box.right()), inches(box.bottom()), colour.name());
}

namespace {

// Works on its own copy of the printer's entry, so paper changes made here do not reach the list.
class RecordingPrinter final : public BasicPrinter {
public:
    RecordingPrinter(const RecordedPrinter& printer, QStringList& log, bool failing, bool failingEnd)
        : BasicPrinter(printer.name), made_(printer), log_(log), failing_(failing), failingEnd_(failingEnd) {
        // No printable area given means the whole sheet. This comes before the copy into held_, so
        // that going back to the held paper finds the filled-in area too.
        if (made_.printable.isEmpty()) made_.printable = QRectF(QPointF(0, 0), made_.paper);
        held_ = made_;
        log_ << "select " + quoted(name_);
        setFont({QStringLiteral("ＭＳ ゴシック"), 10});
    }

    // Half the font size for each byte in code page 932, so a full-width character is twice as
    // wide as a half-width one. Four bytes at 10 points make 4 * 10 / 2 / 72 = 0.2778 inches,
    // whatever fonts the machine has.
    double textWidth(const QString& text) const override {
        return cp932::byteLength(text) * font_.size / 2 / 72;
    }
    double textHeight(const QString&) const override { return font_.size / 72; }
    double printableWidth() const override { return made_.printable.width(); }
    double printableHeight() const override { return made_.printable.height(); }
    QSizeF pixelSize() const override { return {1.0 / 720, 1.0 / 720}; }
    QSizeF paperInches() const override { return made_.paper; }
    QPointF printableOrigin() const override { return made_.printable.topLeft(); }
    // The "# " prefix is what drawing() knows notes by.
    void note(const QString& text) override { log_ << "# " + text; }
    bool takesNotes() const override { return true; }

protected:
    // A refused job leaves an error text and no "begin" line. Otherwise the line carries the paper
    // as it stands now, after any change of size.
    bool beginJob() override {
        if (failing_) {
            error_ = QStringLiteral("プリンタ %1 に印刷できません。").arg(name_);
            return false;
        }
        log_ << QStringLiteral("begin paper %1 %2 printable %3 %4")
                    .arg(inches(made_.paper.width()), inches(made_.paper.height()),
                         inches(made_.printable.width()), inches(made_.printable.height()));
        return true;
    }
    void breakPage() override { log_ << QStringLiteral("page"); }
    // A failing end is logged as well, so the log tells it from a job that was dropped ("kill").
    bool finishJob() override {
        if (failingEnd_) {
            log_ << QStringLiteral("end failed");
            return false;
        }
        log_ << QStringLiteral("end");
        return true;
    }
    void dropJob() override { log_ << QStringLiteral("kill"); }
    void drawText(QPointF at, const QString& text) override { log_ << textLogLine(at, text); }
    void drawLine(QPointF a, QPointF b, int16_t style, const QColor& colour) override {
        log_ << lineLogLine(a, b, style, colour);
    }
    void drawBox(const QRectF& box, const QColor& colour, bool filled) override {
        log_ << boxLogLine(box, colour, filled);
    }
    // A number is accepted if it is a known form or one of the printer's own papers. The sheet
    // changes only on a printer with makesPages set, and only when pageSizeOf knows the number;
    // otherwise the answer is still true and the old size stays.
    bool acceptPaperSize(int16_t number) override {
        bool offered = number >= kFirstFormNumber && formOfNumber(number).has_value();
        for (const PaperEntry& p : made_.papers)
            if (p.number == number) offered = true;
        if (offered && made_.makesPages)
            if (const std::optional<QPageSize> size = pageSizeOf(number)) takePaper(size->size(QPageSize::Inch));
        return offered;
    }
    // Free sizes are for printers with makesPages set; the others refuse and log nothing.
    bool acceptPageInches(QSizeF size) override {
        if (!made_.makesPages) return false;
        takePaper(size);
        log_ << QStringLiteral("pagesize %1 %2").arg(inches(size.width()), inches(size.height()));
        return true;
    }
    // Undoes what takePaper() changed, margins included, and returns the number of the default
    // paper, where 0 stands for none.
    int16_t acceptHeldPaper() override {
        made_.paper = held_.paper;
        made_.printable = held_.printable;
        return held_.defaultPaper;
    }
    bool acceptPaperBin(int16_t number) override {
        for (const BinEntry& b : made_.bins)
            if (b.number == number) return true;
        return false;
    }
    void fontChanged() override {
        log_ << QStringLiteral("font %1 %2 bold %3 -> %4")
                    .arg(quoted(font_.name), QString::number(font_.size))
                    .arg(font_.bold ? 1 : 0)
                    .arg(family_.family + (family_.substituted ? QStringLiteral(" (substituted)") : QString()));
    }
    void settingChanged(const QString& what, int value) override {
        log_ << what + ' ' + QString::number(value);
    }

private:
    // The new sheet is printable to its edges, so the margins of the opened paper are gone until
    // acceptHeldPaper().
    void takePaper(QSizeF size) {
        made_.paper = size;
        made_.printable = QRectF(QPointF(0, 0), size);
    }

    RecordedPrinter made_;
    RecordedPrinter held_;  // as it was opened
    QStringList& log_;
    bool failing_;
    bool failingEnd_;
};

}  // namespace

// The system in place is remembered before this one replaces it. Objects that overlap must be
// destroyed in reverse order, or a destructor puts back a system that is already gone.
RecordingPrinters::RecordingPrinters(QList<RecordedPrinter> list, QString defaultPrinter)
    : printers(std::move(list)), defaultName(std::move(defaultPrinter)), previous_(installedSystem()) {
    setPrinterSystem(this);
}

RecordingPrinters::~RecordingPrinters() {
    setPrinterSystem(previous_);
}

// Leaves out what comes before the first "begin" line, such as the selection and the first font,
// and the notes throughout. Once on it stays on, so later jobs and the lines between them are
// included.
QStringList RecordingPrinters::drawing() const {
    QStringList out;
    bool on = false;
    for (const QString& line : log) {
        if (line.startsWith(QLatin1String("begin "))) on = true;
        if (on && !line.startsWith(QLatin1String("# "))) out << line;
    }
    return out;
}

// Names must match exactly, and the first match wins. The pointer leads into the list and holds
// only until the list changes.
const RecordedPrinter* RecordingPrinters::find(const QString& name) const {
    for (const RecordedPrinter& p : printers)
        if (p.name == name) return &p;
    return nullptr;
}

QStringList RecordingPrinters::printerNames() {
    QStringList names;
    for (const RecordedPrinter& p : printers) names << p.name;
    return names;
}

// A default name that was set is returned even if no printer in the list bears it.
QString RecordingPrinters::defaultPrinterName() {
    if (!defaultName.isEmpty()) return defaultName;
    return printers.isEmpty() ? QString() : printers.first().name;
}

// The two failure names are compared here, so changing them later does not affect a printer
// already open. A failing printer still opens; it is beginJob() or finishJob() that fails.
std::unique_ptr<Printer> RecordingPrinters::open(const QString& name) {
    const RecordedPrinter* p = find(name);
    if (!p) return nullptr;
    return std::make_unique<RecordingPrinter>(*p, log, name == failingPrinter, name == failingEnd);
}

// The printer's own papers come first, then the forms whose flags are 0.
QList<PaperEntry> RecordingPrinters::papers(const QString& name) {
    const RecordedPrinter* p = find(name);
    if (!p) return {};
    QList<PaperEntry> out = p->papers;
    for (const Form& f : forms())
        if (f.flags == 0) out << PaperEntry{f.number, f.name};
    return out;
}

QList<BinEntry> RecordingPrinters::bins(const QString& name) {
    const RecordedPrinter* p = find(name);
    return p ? p->bins : QList<BinEntry>();
}

// A default of 0 means the printer has none. On false, number keeps the caller's value;
// defaultBin() does the same.
bool RecordingPrinters::defaultPaper(const QString& name, int16_t& number) {
    const RecordedPrinter* p = find(name);
    if (!p || p->defaultPaper == 0) return false;
    number = p->defaultPaper;
    return true;
}

bool RecordingPrinters::defaultBin(const QString& name, int16_t& number) {
    const RecordedPrinter* p = find(name);
    if (!p || p->defaultBin == 0) return false;
    number = p->defaultBin;
    return true;
}

bool RecordingPrinters::maxPaperExtent(const QString& name, QSizeF& inchesOut) {
    const RecordedPrinter* p = find(name);
    if (!p || p->maxExtent.isEmpty()) return false;
    inchesOut = p->maxExtent;
    return true;
}

// No dialog appears: the name is noted in propertiesShown, and true is returned at once.
bool RecordingPrinters::showProperties(const QString& name, QWidget*) {
    if (!find(name)) return false;
    propertiesShown << name;
    return true;
}

QueueState RecordingPrinters::queueState(const QString& name) {
    const RecordedPrinter* p = find(name);
    return p ? p->queue : QueueState{};
}

bool RecordingPrinters::addPrinterCopy(const QString& source, const QString& newName) {
    const RecordedPrinter* p = find(source);
    if (!p || find(newName)) return false;
    // Copied before the append, which may move the list's storage and leave p dangling.
    RecordedPrinter copy = *p;
    copy.name = newName;
    printers << copy;
    return true;
}

}  // namespace plat::print
