// CUPS printers and the PDF printer through Qt print support.
#include "basic.h"
#include "platform/print/forms.h"
#include "platform/print/papers.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <cmath>

namespace plat::print {

namespace {

QString g_pdfOverride;
QString g_lastPdf;

// A file name for the document that does not overwrite an earlier job.
QString newPdfPath(const QString& documentName) {
    QString base = documentName;
    for (QChar bad : QStringLiteral("/\\:*?\"<>|")) base.replace(bad, '_');
    if (base.trimmed().isEmpty()) base = QStringLiteral("印刷");
    const QString folder = pdfFolder();
    QDir().mkpath(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(folder).filePath(base + '_' + stamp + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1_%2(%3).pdf").arg(base, stamp).arg(n));
    return path;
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
        }
        dpiX_ = printer_.logicalDpiX();
        dpiY_ = printer_.logicalDpiY();
        setFont({QStringLiteral("ＭＳ ゴシック"), 10});
    }
    ~QtPrinter() override { killDoc(); }

    double textWidth(const QString& text) const override {
        return QFontMetricsF(qfont_, &printer_).horizontalAdvance(text) / dpiX_;
    }
    double textHeight(const QString&) const override {
        return QFontMetricsF(qfont_, &printer_).height() / dpiY_;
    }
    double printableWidth() const override { return printer_.pageRect(QPrinter::Inch).width(); }
    double printableHeight() const override { return printer_.pageRect(QPrinter::Inch).height(); }
    QSizeF pixelSize() const override { return {1.0 / dpiX_, 1.0 / dpiY_}; }
    QSizeF paperInches() const override { return printer_.paperRect(QPrinter::Inch).size(); }
    QPointF printableOrigin() const override {
        return printer_.pageRect(QPrinter::Inch).topLeft() - printer_.paperRect(QPrinter::Inch).topLeft();
    }

protected:
    bool beginJob() override {
        printer_.setDocName(documentName_);
        if (pdf_) {
            const QString path = g_pdfOverride.isEmpty() ? newPdfPath(documentName_) : g_pdfOverride;
            printer_.setOutputFileName(path);
            g_lastPdf = path;
        }
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&printer_)) {
            painter_.reset();
            error_ = pdf_ ? QStringLiteral("PDFファイル %1 に書き込めません。").arg(printer_.outputFileName())
                          : QStringLiteral("プリンタ %1 に印刷できません。").arg(name_);
            return false;
        }
        painter_->setFont(qfont_);
        ascent_ = QFontMetricsF(qfont_, &printer_).ascent();
        return true;
    }
    void breakPage() override {
        if (!printer_.newPage()) error_ = QStringLiteral("プリンタ %1 の改ページに失敗しました。").arg(name_);
    }
    bool finishJob() override {
        const bool ok = painter_ && painter_->end();
        painter_.reset();
        return ok && printer_.printerState() != QPrinter::Error;
    }
    void dropJob() override {
        printer_.abort();
        if (painter_) painter_->end();
        painter_.reset();
    }
    void drawText(QPointF at, const QString& text) override {
        // Blanks on a transparent background leave no mark.
        if (transparent() && text.trimmed().isEmpty()) return;
        if (!transparent()) {
            painter_->setBackgroundMode(Qt::OpaqueMode);
            painter_->setBackground(Qt::white);
        } else {
            painter_->setBackgroundMode(Qt::TransparentMode);
        }
        painter_->setPen(Qt::black);
        painter_->drawText(QPointF(at.x() * dpiX_, at.y() * dpiY_ + ascent_), text);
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
        if (!pdf_ && number < kFirstFormNumber && !QPrinterInfo(printer_).supportedPageSizes().contains(*size))
            return false;
        return printer_.setPageSize(*size);
    }
    bool acceptPaperBin(int16_t number) override {
        const BinKind* bin = binOf(number);
        if (pdf_ || !bin || !sourcesOf(printer_).contains(bin->source)) return false;
        printer_.setPaperSource(bin->source);
        return true;
    }
    void fontChanged() override {
        qfont_ = QFont(family_.family);
        qfont_.setPointSizeF(font_.size > 0 ? font_.size : 10);
        qfont_.setBold(font_.bold);
        qfont_.setKerning(false);
        if (painter_) {
            painter_->setFont(qfont_);
            ascent_ = QFontMetricsF(qfont_, &printer_).ascent();
        }
    }
    void settingChanged(const QString& what, int value) override {
        if (what == QLatin1String("copies")) printer_.setCopyCount(value);
        else if (what == QLatin1String("orientation"))
            printer_.setPageOrientation(value == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

private:
    QPrinter printer_;
    bool pdf_;
    std::unique_ptr<QPainter> painter_;
    QFont qfont_;
    double dpiX_ = 1200, dpiY_ = 1200;
    double ascent_ = 0;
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
            for (const QPageSize& size : QPrinterInfo::printerInfo(name).supportedPageSizes())
                if (int16_t n = paperNumberOf(size)) out << PaperEntry{n, paperName(n)};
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

private:
    static bool isPdf(const QString& name) {
        return name == kPdfPrinterName && !QPrinterInfo::availablePrinterNames().contains(name);
    }
};

}  // namespace

std::unique_ptr<PrinterSystem> makeQtSystem() { return std::make_unique<QtPrinterSystem>(); }

void setPdfOutputFile(const QString& path) { g_pdfOverride = path; }
QString lastPdfFile() { return g_lastPdf; }

}  // namespace plat::print
