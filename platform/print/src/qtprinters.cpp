// CUPS printers and the PDF printer through Qt print support.
#include "basic.h"
#include "platform/print/forms.h"
#include "platform/print/papers.h"
#include "platform/files.h"
#include "platform/fs.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QRawFont>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <cerrno>
#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

namespace plat::print {

namespace {

QString g_pdfOverride;
QString g_lastPdf;
QStringList g_pdfWritten;  // every PDF file written, in the order the jobs ended
PlacingHook g_placing;

QString pdfStamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")); }

// The tag of a job's part file: the watch's, or one at random.
QString partTag() {
    const QString tag = watchedPartTag();
    const bool plain = !tag.isEmpty() && std::all_of(tag.begin(), tag.end(), [](QChar c) {
        return c.unicode() < 128 && c.isLetterOrNumber();
    });
    return plain ? tag : QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
}

// A job is written under this name beside its file and takes the file's
// name only once it is whole and on the disk: a program killed or a power
// cut mid-job leaves no unreadable file under a PDF's name.
QString partPath(const QString& path, const QString& tag) {
    return path + u'.' + tag + QStringLiteral(".part");
}

// A file name for the document that does not overwrite an earlier job nor
// one being written.
QString newPdfPath(const QString& documentName, const QString& stamp, const QString& tag) {
    QString base = documentName;
    for (QChar bad : QStringLiteral("/\\:*?\"<>|")) base.replace(bad, '_');
    if (base.trimmed().isEmpty()) base = QStringLiteral("印刷");
    const QString folder = pdfFolder();
    QDir().mkpath(folder);
    QString path = QDir(folder).filePath(base + '_' + stamp + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(partPath(path, tag)); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1_%2(%3).pdf").arg(base, stamp).arg(n));
    return path;
}

// Whether the test's hook lets a call of the placing go ahead; a call it
// refuses fails with err.
bool callGoesAhead(PlacingCall call, const QString& path, int err = EIO) {
    if (!g_placing || g_placing(call, path)) return true;
    errno = err;
    return false;
}

// The written part file durable, then under its name (replacing a file
// there only when replace), then the name durable.
enum class Placed { Done, NameTaken, Failed };
Placed putPdfInPlace(const QString& part, const QString& path, bool replace) {
    const QByteArray from = QFile::encodeName(part), to = QFile::encodeName(path);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Placed::Failed;
    const bool synced = callGoesAhead(PlacingCall::Sync, part) && ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) return Placed::Failed;
    if (replace) {
        if (!callGoesAhead(PlacingCall::Rename, path) || ::rename(from.constData(), to.constData()) != 0)
            return Placed::Failed;
    } else if (callGoesAhead(PlacingCall::Link, path, EPERM) && ::link(from.constData(), to.constData()) == 0) {
        // Never over a file another job placed there meanwhile.
        if (callGoesAhead(PlacingCall::Unlink, part)) ::unlink(from.constData());
    } else if (errno == EEXIST) {
        return Placed::NameTaken;
    } else {
        // A file system without links: checked, then renamed.
        if (QFileInfo::exists(path)) return Placed::NameTaken;
        if (!callGoesAhead(PlacingCall::Rename, path) || ::rename(from.constData(), to.constData()) != 0)
            return Placed::Failed;
    }
    const QString folder = QFileInfo(path).absolutePath();
    return callGoesAhead(PlacingCall::SyncFolder, folder) && plat::files::syncFolder(folder) == 0 ? Placed::Done
                                                                                                  : Placed::Failed;
}

// The paper sources the driver reports (Qt has no public list of them off
// Windows but the print engine's property).
QList<QPrinter::PaperSource> sourcesOf(QPrinter& p) {
    QList<QPrinter::PaperSource> out;
    if (!p.printEngine()) return out;
    for (const QVariant& v : p.printEngine()->property(QPrintEngine::PPK_PaperSources).toList())
        out << QPrinter::PaperSource(v.toInt());
    return out;
}

Qt::PenStyle penOf(int16_t drawStyle) {
    switch (drawStyle) {
        case vbDash: return Qt::DashLine;
        case vbDot: return Qt::DotLine;
        case vbDashDot: return Qt::DashDotLine;
        case vbDashDotDot: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

class QtPrinter final : public BasicPrinter {
public:
    QtPrinter(const QString& name, bool pdf)
        : BasicPrinter(name), printer_(QPrinter::HighResolution), pdf_(pdf) {
        if (pdf_) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setFullPage(true);
            printer_.setPageSize(QPageSize(QPageSize::A4));
            printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
        } else {
            printer_.setOutputFormat(QPrinter::NativeFormat);
            printer_.setPrinterName(name);
            heldSize_ = QPrinterInfo::printerInfo(name).defaultPageSize();
            heldSource_ = printer_.paperSource();
            acceptHeldPaper();
        }
        dpiX_ = printer_.logicalDpiX();
        dpiY_ = printer_.logicalDpiY();
        setFont({QStringLiteral("ＭＳ ゴシック"), 10});
    }
    ~QtPrinter() override { killDoc(); }

    double textWidth(const QString& text) const override {
        if (text.size() == 1) {
            // The grid prints one character at a time: its widths are kept.
            auto it = widths_.find(text.at(0));
            if (it == widths_.end()) it = widths_.insert(text.at(0), metrics().horizontalAdvance(text) / dpiX_);
            return *it;
        }
        return metrics().horizontalAdvance(text) / dpiX_;
    }
    double textHeight(const QString&) const override { return metrics().height() / dpiY_; }
    double printableWidth() const override { return page().width(); }
    double printableHeight() const override { return page().height(); }
    QSizeF pixelSize() const override { return {1.0 / dpiX_, 1.0 / dpiY_}; }
    QSizeF barCodePixel() const override { return pdf_ ? QSizeF(1.0 / 300, 1.0 / 300) : pixelSize(); }
    QSizeF paperInches() const override { return printer_.paperRect(QPrinter::Inch).size(); }
    QPointF printableOrigin() const override {
        return page().topLeft() - printer_.paperRect(QPrinter::Inch).topLeft();
    }

protected:
    bool beginJob() override {
        printer_.setDocName(documentName_);
        if (pdf_) {
            jobStamp_ = pdfStamp();
            jobTag_ = partTag();
            jobName_ = documentName_;
            jobPath_ = g_pdfOverride.isEmpty() ? newPdfPath(documentName_, jobStamp_, jobTag_) : g_pdfOverride;
            printer_.setOutputFileName(partPath(jobPath_, jobTag_));
            watchJob(JobStep::Begins, JobFile{partPath(jobPath_, jobTag_)});
        }
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&printer_)) {
            painter_.reset();
            error_ = pdf_ ? QStringLiteral("PDFファイル %1 に書き込めません。").arg(jobPath_)
                          : QStringLiteral("プリンタ %1 に印刷できません。").arg(name_);
            return false;
        }
        painter_->setFont(qfont_);
        ascent_ = metrics().ascent();
        pageLayout_ = printer_.pageLayout();
        return true;
    }
    void breakPage() override {
        flush();
        if (!printer_.newPage()) error_ = QStringLiteral("プリンタ %1 の改ページに失敗しました。").arg(name_);
        pageLayout_ = printer_.pageLayout();
    }
    bool finishJob() override {
        flush();
        // The queue's job is named as its document is at its end, after the
        // slips it holds (a PDF file takes the name below).
        if (!pdf_ && printer_.printEngine())
            printer_.printEngine()->setProperty(QPrintEngine::PPK_DocumentName, documentName_);
        const QString part = printer_.outputFileName();
        // A queue takes its job's paper from the layout in force as the job
        // ends: a paper set after the last page (a restore, the next
        // document's) would put the whole job on it. The job ends on the
        // paper of its last page; the one set waits for the next job.
        const QPageLayout waiting = printer_.pageLayout();
        if (!pdf_ && painter_) printer_.setPageLayout(pageLayout_);
        // The document's last bytes go into the part file as the painter ends.
        const bool written = !pdf_ || callGoesAhead(PlacingCall::Write, part);
        bool ok = painter_ && painter_->end() && written;
        painter_.reset();
        if (!pdf_) {
            printer_.setPageLayout(waiting);
            page_.reset();
        }
        ok = ok && printer_.printerState() != QPrinter::Error;
        if (!pdf_) {
            // Qt hands the job to CUPS and keeps its answer to itself: a queue
            // that refused it (one not accepting jobs) is told here, or its
            // slips would count as printed.
            if (ok && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
                error_ = QStringLiteral("プリンタ %1 が印刷を受け付けませんでした（%2）。")
                             .arg(name_, QString::fromUtf8(cupsLastErrorString()));
                return false;
            }
            return ok;
        }
        // What the file is once whole, for the watch to keep before it takes
        // its name.
        JobFile file = ok ? jobFileNow(part) : JobFile{};
        if (file.length < 0) {
            QFile::remove(part);
            error_ = QStringLiteral("PDFファイル %1 に書き込めません。").arg(jobPath_);
            return false;
        }
        // A document named while it printed (the slips it holds are known
        // only at its end) takes that name, with the time its job began.
        const bool named = g_pdfOverride.isEmpty();
        file.path = named && documentName_ != jobName_ ? newPdfPath(documentName_, jobStamp_, jobTag_) : jobPath_;
        watchJob(JobStep::Ends, file);
        Placed placed = putPdfInPlace(part, file.path, !named);
        // Another job took the name meanwhile: a new one, once.
        if (placed == Placed::NameTaken) {
            file.path = newPdfPath(documentName_, jobStamp_, jobTag_);
            watchJob(JobStep::Ends, file);
            placed = putPdfInPlace(part, file.path, false);
        }
        if (placed != Placed::Done) {
            // Where it did take its name it stays there, whole.
            QFile::remove(part);
            error_ = QStringLiteral("PDFファイル %1 を保存できません。").arg(file.path);
            return false;
        }
        g_lastPdf = file.path;
        g_pdfWritten << file.path;
        return true;
    }
    bool writesFiles() const override { return pdf_; }
    void dropJob() override {
        run_.clear();
        printer_.abort();
        if (painter_) painter_->end();
        painter_.reset();
        if (pdf_) QFile::remove(printer_.outputFileName());
    }
    void drawText(QPointF at, const QString& text) override {
        const QPointF origin(at.x() * dpiX_, at.y() * dpiY_ + ascent_);
        if (transparent()) {
            // Blanks on a transparent background leave no mark.
            if (text.trimmed().isEmpty()) return;
            // The page's text goes out as one run of placed glyphs at the next
            // box, font or page: the grid's one call per character then costs
            // no text layout each. Lines may go before it: black on white, the
            // order of text and lines shows nowhere.
            run_.push_back({origin, text});
            return;
        }
        flush();
        painter_->setBackgroundMode(Qt::OpaqueMode);
        painter_->setBackground(Qt::white);
        painter_->setPen(Qt::black);
        painter_->drawText(origin, text);
        painter_->setBackgroundMode(Qt::TransparentMode);
    }
    void drawLine(QPointF a, QPointF b, int16_t style, const QColor& colour) override {
        // As on Windows, a line of no length draws nothing (Qt would draw a dot).
        if (a == b) return;
        QPen pen(colour);
        pen.setStyle(penOf(style));
        pen.setWidthF(std::max(1.0, dpiX_ / 150));
        painter_->setPen(pen);
        painter_->drawLine(QPointF(a.x() * dpiX_, a.y() * dpiY_), QPointF(b.x() * dpiX_, b.y() * dpiY_));
    }
    void drawBox(const QRectF& box, const QColor& colour, bool filled) override {
        flush();
        const QRectF r(box.left() * dpiX_, box.top() * dpiY_, box.width() * dpiX_, box.height() * dpiY_);
        if (filled) {
            painter_->fillRect(r, colour);
        } else {
            QPen pen(colour);
            pen.setWidthF(std::max(1.0, dpiX_ / 150));
            painter_->setPen(pen);
            painter_->setBrush(Qt::NoBrush);
            painter_->drawRect(r);
        }
    }
    bool acceptPaperSize(int16_t number) override {
        const std::optional<QPageSize> size = pageSizeOf(number);
        if (!size) return false;
        // A driver names its papers in its own words ("US Letter"): the size
        // is what counts.
        if (!pdf_ && number < kFirstFormNumber) {
            const QList<QPageSize> offered = QPrinterInfo(printer_).supportedPageSizes();
            if (std::none_of(offered.cbegin(), offered.cend(), [&](const QPageSize& s) { return s.isEquivalentTo(*size); }))
                return false;
        }
        page_.reset();
        const bool taken = printer_.setPageSize(*size);
        fitMargins();
        return taken;
    }
    int16_t acceptHeldPaper() override {
        page_.reset();
        if (pdf_) {
            printer_.setPageSize(QPageSize(QPageSize::A4));
            return 9;
        }
        if (heldSize_.isValid()) printer_.setPageSize(heldSize_);
        if (printer_.paperSource() != heldSource_) printer_.setPaperSource(heldSource_);
        fitMargins();
        return paperNumberOf(printer_.pageLayout().pageSize());
    }
    bool acceptPageInches(QSizeF inches) override {
        if (!pdf_) return false;
        page_.reset();
        return printer_.setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    }
    bool acceptPaperBin(int16_t number) override {
        const BinKind* bin = binOf(number);
        if (pdf_ || !bin || !sourcesOf(printer_).contains(bin->source)) return false;
        printer_.setPaperSource(bin->source);
        return true;
    }
    void fontChanged() override {
        flush();
        metrics_.reset();
        raw_.reset();
        widths_.clear();
        glyphs_.clear();
        qfont_ = QFont(family_.family);
        qfont_.setPointSizeF(font_.size > 0 ? font_.size : 10);
        qfont_.setBold(font_.bold);
        qfont_.setKerning(false);
        if (painter_) {
            painter_->setFont(qfont_);
            ascent_ = metrics().ascent();
        }
    }
    void settingChanged(const QString& what, int value) override {
        if (what == QLatin1String("copies")) printer_.setCopyCount(value);
        else if (what == QLatin1String("orientation")) {
            page_.reset();
            printer_.setPageOrientation(value == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
            fitMargins();
        }
    }

private:
    // A printer's page is the printable area its driver declares for the
    // paper (Qt reads it from the PPD as the page's least margins), measured
    // from its top-left corner as Windows measures it. Qt's own margins of
    // 10 points would move every field and cut the paper's edges.
    void fitMargins() {
        if (pdf_) return;
        const QPageLayout layout = printer_.pageLayout();
        printer_.setPageMargins(layout.minimumMargins(), layout.units());
        page_.reset();
    }

    const QFontMetricsF& metrics() const {
        if (!metrics_) metrics_.emplace(qfont_, &printer_);
        return *metrics_;
    }
    QRectF page() const {
        if (!page_) page_ = printer_.pageRect(QPrinter::Inch);
        return *page_;
    }
    const QRawFont& rawFont() {
        if (!raw_) {
            raw_ = QRawFont::fromFont(qfont_);
            raw_->setPixelSize(qfont_.pointSizeF() * dpiY_ / 72);
        }
        return *raw_;
    }

    // Draws the text waiting to go out.
    void flush() {
        if (run_.empty() || !painter_) {
            run_.clear();
            return;
        }
        const QRawFont& raw = rawFont();
        QList<quint32> glyphs;
        QList<QPointF> positions;
        painter_->setPen(Qt::black);
        for (const Piece& piece : run_) {
            if (piece.text.size() == 1) {
                // The grid's single characters: glyph and advance kept per character.
                auto it = glyphs_.find(piece.text.at(0));
                if (it == glyphs_.end()) {
                    const QList<quint32> g = raw.glyphIndexesForString(piece.text);
                    const quint32 glyph = g.size() == 1 ? g[0] : 0;
                    const double advance = glyph ? raw.advancesForGlyphIndexes(g).value(0).x() : 0;
                    it = glyphs_.insert(piece.text.at(0), {glyph, advance});
                }
                if (raw.isValid() && it->first != 0) {
                    glyphs << it->first;
                    positions << piece.at;
                    continue;
                }
            }
            const QList<quint32> g = raw.glyphIndexesForString(piece.text);
            if (!raw.isValid() || g.isEmpty() || g.contains(0u)) {
                // A character the font lacks goes through text layout, which
                // finds it in another font.
                painter_->drawText(piece.at, piece.text);
                continue;
            }
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(g);
            QPointF at = piece.at;
            for (qsizetype i = 0; i < g.size(); ++i) {
                glyphs << g[i];
                positions << at;
                at.rx() += advances[i].x();
            }
        }
        if (!glyphs.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            painter_->drawGlyphRun(QPointF(0, 0), run);
        }
        run_.clear();
    }

    struct Piece {
        QPointF at;  // device pixels, on the baseline
        QString text;
    };

    QPrinter printer_;
    bool pdf_;
    QPageSize heldSize_;  // the printer's default paper
    QPageLayout pageLayout_;  // that of the page being drawn
    QPrinter::PaperSource heldSource_ = QPrinter::Auto;
    QString jobStamp_, jobTag_, jobName_, jobPath_;
    std::unique_ptr<QPainter> painter_;
    QFont qfont_;
    double dpiX_ = 1200, dpiY_ = 1200;
    double ascent_ = 0;
    mutable std::optional<QFontMetricsF> metrics_;
    mutable std::optional<QRectF> page_;
    mutable QHash<QChar, double> widths_;
    QHash<QChar, std::pair<quint32, double>> glyphs_;
    std::optional<QRawFont> raw_;
    std::vector<Piece> run_;
};

class QtPrinterSystem final : public PrinterSystem {
public:
    QStringList printerNames() override {
        QStringList names = QPrinterInfo::availablePrinterNames();
        if (!names.contains(kPdfPrinterName)) names << kPdfPrinterName;
        return names;
    }
    QString defaultPrinterName() override {
        const QString name = QPrinterInfo::defaultPrinterName();
        return name.isEmpty() ? kPdfPrinterName : name;
    }
    std::unique_ptr<Printer> open(const QString& name) override {
        if (!printerNames().contains(name)) return nullptr;
        return std::make_unique<QtPrinter>(name, isPdf(name));
    }
    QList<PaperEntry> papers(const QString& name) override {
        QList<PaperEntry> out;
        if (!printerNames().contains(name)) return out;
        if (isPdf(name)) {
            for (const PaperKind& k : paperTable()) out << PaperEntry{k.number, QString::fromUtf8(k.name)};
        } else {
            // A driver may offer one paper under several names (Tabloid, 11x17
            // and ANSI B): it is listed once.
            for (const QPageSize& size : QPrinterInfo::printerInfo(name).supportedPageSizes())
                if (int16_t n = paperNumberOf(size);
                    n != 0 && std::none_of(out.cbegin(), out.cend(), [n](const PaperEntry& e) { return e.number == n; }))
                    out << PaperEntry{n, paperName(n)};
        }
        for (const Form& f : forms())
            if (f.flags == 0) out << PaperEntry{f.number, f.name};
        return out;
    }
    QList<BinEntry> bins(const QString& name) override {
        QList<BinEntry> out;
        if (isPdf(name) || !printerNames().contains(name)) return out;
        QPrinter p(QPrinterInfo::printerInfo(name));
        for (QPrinter::PaperSource source : sourcesOf(p))
            if (const BinKind* b = binOfSource(source)) out << BinEntry{b->number, QString::fromUtf8(b->name)};
        return out;
    }
    bool defaultPaper(const QString& name, int16_t& number) override {
        if (!printerNames().contains(name)) return false;
        const int16_t n = isPdf(name) ? int16_t(9) : paperNumberOf(QPrinterInfo::printerInfo(name).defaultPageSize());
        if (n == 0) return false;
        number = n;
        return true;
    }
    bool defaultBin(const QString& name, int16_t& number) override {
        if (isPdf(name) || !printerNames().contains(name)) return false;
        QPrinter p(QPrinterInfo::printerInfo(name));
        const BinKind* b = binOfSource(p.paperSource());
        if (!b) return false;
        number = b->number;
        return true;
    }
    bool maxPaperExtent(const QString& name, QSizeF& inchesOut) override {
        if (!printerNames().contains(name)) return false;
        if (isPdf(name)) {
            // A PDF page may be as wide as the widest continuous forms.
            inchesOut = QSizeF(15.0, 100.0);
            return true;
        }
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        QSizeF mm = info.supportsCustomPageSizes() ? info.maximumPhysicalPageSize().size(QPageSize::Millimeter)
                                                   : QSizeF();
        if (mm.isEmpty())
            for (const QPageSize& s : info.supportedPageSizes()) mm = mm.expandedTo(s.size(QPageSize::Millimeter));
        if (mm.isEmpty()) return false;
        inchesOut = mm / 25.4;
        return true;
    }
    bool showProperties(const QString& name, QWidget*) override {
        // CUPS keeps a printer's settings in its own administration pages.
        if (isPdf(name) || !printerNames().contains(name)) return false;
        return QDesktopServices::openUrl(QUrl(QStringLiteral("http://localhost:631/printers/") +
                                              QString::fromUtf8(QUrl::toPercentEncoding(name))));
    }
    bool addPrinterCopy(const QString&, const QString&) override { return false; }
    QueueState queueState(const QString& name) override {
        QueueState state;
        if (isPdf(name) || !printerNames().contains(name)) return state;
        // Qt lists a queue's instances as "queue/instance"; the state is the queue's.
        const QByteArray queue = name.section(u'/', 0, 0).toUtf8();
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         queue.constData());
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-is-accepting-jobs"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
        // No answer (no scheduler): nothing to say before the job, which then
        // fails on its own.
        ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        if (!answer) return state;
        if (ipp_attribute_t* a = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM))
            state.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
        if (ipp_attribute_t* a = ippFindAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
            state.rejecting = !ippGetBoolean(a, 0);
        if (ipp_attribute_t* a = ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT))
            state.message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
        ippDelete(answer);
        return state;
    }

private:
    static bool isPdf(const QString& name) {
        return name == kPdfPrinterName && !QPrinterInfo::availablePrinterNames().contains(name);
    }
};

}  // namespace

std::unique_ptr<PrinterSystem> makeQtSystem() { return std::make_unique<QtPrinterSystem>(); }

void setPdfOutputFile(const QString& path) { g_pdfOverride = path; }
void setCupsServer(const QString& server) {
    // libcups keeps the server it found first; Qt's printers ask through it.
    cupsSetServer(server.isEmpty() ? nullptr : server.toUtf8().constData());
}
QString pdfOutputFolder() { return g_pdfOverride.isEmpty() ? pdfFolder() : QFileInfo(g_pdfOverride).absolutePath(); }
void setPlacingHook(PlacingHook hook) { g_placing = std::move(hook); }
QString lastPdfFile() { return g_lastPdf; }

bool pdfFileWhole(const QString& path) {
    if (plat::fs::notRegular(path)) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-")) return false;
    // The end mark, with the line ends and blanks a writer may put after it.
    constexpr qint64 kTail = 1024;
    f.seek(std::max<qint64>(0, f.size() - kTail));
    return f.read(kTail).contains("%%EOF");
}

JobFile jobFileNow(const QString& path) {
    JobFile out{path};
    if (plat::fs::notRegular(path)) return out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    QCryptographicHash sha(QCryptographicHash::Sha256);
    if (!sha.addData(&f) || f.error() != QFileDevice::NoError) return out;
    out.length = f.size();
    out.sha256 = sha.result().toHex();
    return out;
}

PdfFilesWritten::PdfFilesWritten() : first_(g_pdfWritten.size()) {}

QStringList PdfFilesWritten::files() const {
    // Jobs sent to one file (setPdfOutputFile) leave that one file.
    QStringList written = g_pdfWritten.mid(first_);
    written.removeDuplicates();
    return written;
}

QString PdfFilesWritten::note() const {
    const QStringList written = files();
    if (written.isEmpty()) return QString();
    if (written.size() == 1)
        return QStringLiteral("PDFファイルに印刷しました。\r\n") + QDir::toNativeSeparators(written.first());
    // One file per slip or page: the folder says where to look.
    QStringList folders;
    QList<int> counts;
    for (const QString& file : written) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
        const qsizetype at = folders.indexOf(folder);
        if (at >= 0) {
            ++counts[at];
        } else {
            folders << folder;
            counts << 1;
        }
    }
    QString text = QStringLiteral("PDFファイル %1 件に印刷しました。保存先のフォルダ：").arg(written.size());
    for (qsizetype i = 0; i < folders.size(); ++i)
        text += QStringLiteral("\r\n") + folders[i] +
                (folders.size() > 1 ? QStringLiteral("（%1 件）").arg(counts[i]) : QString());
    return text;
}

}  // namespace plat::print
