// The printer as the programs use it, in place of the Windows printer object:
// the printers of this computer found by their exact names and the default
// one, and a drawing surface with a font, a current position, text placed by
// its top-left corner, lines, boxes, pages and a job that opens at its first
// output. Every printing program reaches printers only through this door;
// what stands behind it is a PrinterSystem (CUPS printers and PDF files, or
// a recorder in tests).
//
// Lengths are inches, positions measured from the top-left corner of the
// printable area (the origin Windows draws from), y growing downwards.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace plat::print {

// A font as the settings name it: the Windows face name ("ＭＳ 明朝") stays
// here; the surface maps it to an installed font (fonts.h).
struct Font {
    QString name;
    double size = 10.0;      // points
    bool bold = false;
    int16_t charset = 128;   // carried for save and restore only
    bool operator==(const Font&) const = default;
};

// Line styles of the draw style property: 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 inside solid (as solid).
enum DrawStyle : int16_t { vbSolid = 0, vbDash, vbDot, vbDashDot, vbDashDotDot, vbInvisible, vbInsideSolid };

// A surface that takes text and drawing: a printer, or a picture.
class Device {
public:
    virtual ~Device() = default;

    virtual Font font() const = 0;
    // The face is looked up among the installed fonts when it is set; a face
    // that is not installed draws in the fallback (fonts.h) and the
    // substitution can be read from fontSubstitute().
    virtual void setFont(const Font& font) = 0;
    // The installed family the current font draws with.
    virtual QString fontFamily() const = 0;
    // Non-empty when the current font's face is not installed: the family
    // drawn in its place.
    virtual QString fontSubstitute() const = 0;

    // The current position (CurrentX, CurrentY).
    double currentX = 0;
    double currentY = 0;

    // Prints text with its top-left corner at the current position (the
    // baseline falls one ascent lower) and moves currentX to its end.
    virtual bool printText(const QString& text) = 0;
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

    virtual bool line(QPointF from, QPointF to, int16_t drawStyle = vbSolid,
                      const QColor& colour = Qt::black) = 0;
    virtual bool fillBox(const QRectF& box, const QColor& colour) = 0;
    virtual bool outlineBox(const QRectF& box, const QColor& colour) = 0;

    // Text background: transparent (the default) or opaque in white.
    virtual bool transparent() const = 0;
    virtual void setTransparent(bool on) = 0;

    // The printable area (ScaleWidth, ScaleHeight in inches).
    virtual double printableWidth() const = 0;
    virtual double printableHeight() const = 0;
    // The size of one device pixel, horizontally and vertically.
    virtual QSizeF pixelSize() const = 0;
    // The pixel bar codes are aligned to: the device pixel, where the device
    // has one. A PDF has none of its own and takes 1/300 inch, so that its
    // bars stay whole pixels on a printer of 300, 600 or 1200 dpi.
    virtual QSizeF barCodePixel() const { return pixelSize(); }

    // A remark for whoever reads the drawing back (the recorder writes it into
    // its log; real printers ignore it).
    virtual void note(const QString& text) { (void)text; }
    // Whether notes are kept (so that callers form them only then).
    virtual bool takesNotes() const { return false; }
};

// A printer of this computer. Settings changed while a job is open apply
// from the next page.
class Printer : public Device {
public:
    virtual QString deviceName() const = 0;

    // Windows paper size and bin numbers (papers.h); false, unchanged, for a
    // number the printer does not offer.
    virtual int16_t paperSize() const = 0;
    virtual bool setPaperSize(int16_t number) = 0;
    // A page of that size (inches, width x height), for a printer that makes
    // its pages itself (the PDF printer); false, unchanged, for one that
    // prints on the paper it holds. paperSize() is then 0.
    virtual bool setPageInches(QSizeF inches) = 0;
    // Back to the paper and paper source the printer holds (its defaults, as
    // when it was opened; A4 for the PDF printer): what a document prints on
    // when its settings set none, whatever paper an earlier document took.
    virtual void usePaperHeld() = 0;
    virtual int16_t paperBin() const = 0;
    virtual bool setPaperBin(int16_t number) = 0;
    virtual int16_t copies() const = 0;
    virtual void setCopies(int16_t copies) = 0;
    // 1 portrait, 2 landscape.
    virtual int16_t orientation() const = 0;
    virtual void setOrientation(int16_t orientation) = 0;
    // The name of the job; the PDF printer names its file after the name the
    // document has when its job ends.
    virtual void setDocumentName(const QString& name) = 0;
    virtual QString documentName() const = 0;

    // The paper and where the printable area begins on it: on a printer of
    // CUPS the area its driver declares (the PPD's imageable area, its
    // hardware margins for a paper of its own size), the whole paper where it
    // declares none.
    virtual QSizeF paperInches() const = 0;
    virtual QPointF printableOrigin() const = 0;

    // Page break: the next output starts a new page (a page break followed
    // by the end of the job adds no empty page).
    virtual bool newPage() = 0;
    // Ends the job and hands it over (nothing happens when no job is open).
    virtual bool endDoc() = 0;
    // Drops the open job.
    virtual void killDoc() = 0;
    // Whether a job is open (output was made since the last endDoc).
    virtual bool jobOpen() const = 0;
    // The reason of the last failure (a file that cannot be written, a
    // printer that went away); empty while all is well. Cleared by endDoc.
    virtual QString lastError() const = 0;
};

struct PaperEntry {
    int16_t number = 0;  // Windows paper number (papers.h)
    QString name;
    bool operator==(const PaperEntry&) const = default;
};
struct BinEntry {
    int16_t number = 0;  // Windows bin number
    QString name;
    bool operator==(const BinEntry&) const = default;
};

// Whether a printer's queue prints what it is sent: a queue stopped (CUPS
// "cupsdisable", or stopped by an error) holds its jobs until it is started
// again; one that does not accept jobs ("cupsreject") refuses them.
struct QueueState {
    bool stopped = false;
    bool rejecting = false;
    QString message;  // the queue's own words on its state, where it has any
    bool prints() const { return !stopped && !rejecting; }
    bool operator==(const QueueState&) const = default;
};

// The printers of this computer and what their drivers offer.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    // Device names in the system's order.
    virtual QStringList printerNames() = 0;
    // Empty when the system has none.
    virtual QString defaultPrinterName() = 0;
    // The printer of exactly that name (letter case counts); nullptr when
    // there is none.
    virtual std::unique_ptr<Printer> open(const QString& name) = 0;
    // The paper sizes the printer offers, the suite's paper forms (forms.h)
    // among them; empty for an unknown printer.
    virtual QList<PaperEntry> papers(const QString& name) = 0;
    // Its paper sources; empty when it has none.
    virtual QList<BinEntry> bins(const QString& name) = 0;
    // Its default paper size and bin; false when it has none.
    virtual bool defaultPaper(const QString& name, int16_t& number) = 0;
    virtual bool defaultBin(const QString& name, int16_t& number) = 0;
    // The largest paper it takes; false when unknown.
    virtual bool maxPaperExtent(const QString& name, QSizeF& inches) = 0;
    // Opens the printer's settings where the system keeps them.
    virtual bool showProperties(const QString& name, QWidget* owner) = 0;
    // A new printer with the settings of another; false where the system
    // leaves creating printers to its own tools.
    virtual bool addPrinterCopy(const QString& source, const QString& newName) = 0;
    // The state of its queue now; a printer without a queue (the PDF
    // printer) always prints.
    virtual QueueState queueState(const QString& name) {
        (void)name;
        return {};
    }
};

// The system in use: CUPS and PDF files unless a test installed another.
// Installing nullptr brings the real one back. Either way the program's
// printer goes back to the default printer.
PrinterSystem& printerSystem();
void setPrinterSystem(PrinterSystem* system);

// The real system lists the CUPS printers and, after them, the PDF printer
// "PDF" (unless CUPS has a printer of that name): each of its jobs becomes
// one PDF file in pdfFolder() (forms.h) named after the document and the
// time. A job is written beside its file under the file's name, a tag and
// ".part" (<file>.<tag>.part: the job watch's tag, else one the job makes at
// random, so that no two writers' part files share a name), and takes the
// name, synced, when it ends (endDoc true): a PDF file is whole once its
// name is there. It is the default printer when CUPS has none.
inline const QString kPdfPrinterName = QStringLiteral("PDF");
// Every PDF job goes to this file instead (tests, benches); empty: the folder.
void setPdfOutputFile(const QString& path);
// The CUPS scheduler this program's printers are those of (tests: a socket
// or host:port of a scheduler of their own); empty: the system's.
void setCupsServer(const QString& server);
// The folder PDF jobs write into now: that file's folder, else pdfFolder().
QString pdfOutputFolder();
// The file the last PDF job was written to (empty before).
QString lastPdfFile();

// The PDF files written from its making on, in the order their jobs ended,
// each under the name it took: a print run holds one from its start, so
// that its closing words can say where the print went.
class PdfFilesWritten {
public:
    PdfFilesWritten();
    QStringList files() const;
    // The file, or for several their folder and number, as a message says
    // it (lines end in CR LF); empty when no PDF file was written.
    QString note() const;

private:
    qsizetype first_ = 0;
};

// Whether a PDF file of this layer stands whole under its name: a regular
// file that begins as a PDF file and ends with its end mark.
bool pdfFileWhole(const QString& path);

// A file of a job: the part file of a PDF job that begins; the file a PDF
// job's document takes, with the length and the SHA-256 (lower-case hex) of
// its bytes as they stand whole in the part file before it takes the name;
// nothing for a printer's job.
struct JobFile {
    QString path;
    int64_t length = -1;
    QByteArray sha256;
    bool operator==(const JobFile&) const = default;
};
// The file at path as it stands now, to be compared with one a job wrote:
// length -1 when there is no regular file there (a link is not followed) or
// it cannot be read.
JobFile jobFileNow(const QString& path);

// The steps of a job that a print run notes as they come, so that a run
// killed part-way can be finished by the next one: a PDF job begins (its
// part file, before its first byte), and a job ends, before it is handed
// over (the file a PDF job's document is about to take, again with another
// name when another job took that one meanwhile; no file for a printer's
// job). Called on the printing thread; one watch at a time, an empty
// function removes it. The part files of PDF jobs carry partTag in their
// names while the watch stands (letters and digits; empty: a tag at random).
enum class JobStep { Begins, Ends };
using JobWatch = std::function<void(JobStep step, const JobFile& file)>;
void setJobWatch(JobWatch watch, const QString& partTag = QString());

// The system calls that place a PDF job's file, in their order: the
// document's last bytes written into its part file, the part file synced,
// linked to its name (or renamed there: over a file, or where the file
// system takes no links), the part file's own name removed, the folder
// synced. A hook, for tests, is called before each with the path it acts
// on; false makes that call fail as a file system that refuses it would.
enum class PlacingCall { Write, Sync, Link, Rename, Unlink, SyncFolder };
using PlacingHook = std::function<bool(PlacingCall call, const QString& path)>;
void setPlacingHook(PlacingHook hook);

// The program's printer: the default printer until another is chosen. When
// the system offers none at all it is a printer that draws nothing and
// reports why.
Printer& printer();
// Makes the printer of exactly that name the program's printer. False, the
// printer unchanged, when there is none of that name.
bool selectPrinter(const QString& name);


}  // namespace plat::print
