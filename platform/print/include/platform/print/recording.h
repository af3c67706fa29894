// A printer system of made-up printers that draw nothing and write every
// call into one log instead, with its position in inches, for the tests of
// every printing program. Installed for its lifetime:
//
//     plat::print::RecordingPrinters printers({{"LBP-1"}});
//     ... print ...
//     EXPECT_EQ(printers.log, QStringList{...});
//
// Log lines (numbers in inches with 4 decimals, texts quoted):
//     select "LBP-1"                     the printer was opened
//     font "ＭＳ 明朝" 11 bold 0 -> IPAMincho   a font was set (its family)
//     papersize 9 / paperbin 7 / copies 2 / orientation 2
//     pagesize 11.0000 5.0000            a page size set (printers that make their pages)
//     begin paper 11.0000 5.0000 printable 11.0000 5.0000   first output of a job
//     text 0.5000 0.3333 "A"             text at its top-left corner
//     line 0.1900 0.5833 1.1900 0.5833 style 0
//     fill 0.1000 0.2000 0.3000 0.4000 #000000   / box ... (outline)
//     transparent 0 / transparent 1     background mode changed
//     page                               page break (at the next output)
//     end                                the job was ended
//     end failed                         the job failed as it ended (failingEnd)
//     # ...                              a note of the caller
// Text measures: a byte of code page 932 is half the font size wide, a line
// the font size high (ascent 0.88 of it).
#pragma once

#include "platform/print/device.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace plat::print {

struct RecordedPrinter {
    QString name;
    QSizeF paper{8.27, 11.69};   // inches
    QRectF printable;            // on the paper; empty: the whole paper
    QList<PaperEntry> papers;    // the printer's own sizes (the suite's forms are added)
    QList<BinEntry> bins;
    int16_t defaultPaper = 0;    // 0: none
    int16_t defaultBin = 0;
    QSizeF maxExtent;            // empty: unknown
    // Makes its pages in the size asked, as the PDF printer: a paper size or
    // page size set becomes its paper (the whole of it printable). Otherwise
    // the paper stays, whatever paper size is set, and page sizes are refused.
    bool makesPages = false;
    // Its queue's state (device.h QueueState).
    QueueState queue;
};

class RecordingPrinters final : public PrinterSystem {
public:
    explicit RecordingPrinters(QList<RecordedPrinter> printers, QString defaultName = QString());
    ~RecordingPrinters() override;
    RecordingPrinters(const RecordingPrinters&) = delete;
    RecordingPrinters& operator=(const RecordingPrinters&) = delete;

    QList<RecordedPrinter> printers;
    QString defaultName;
    QStringList log;
    // A printer name whose jobs fail at their first output (a printer gone away).
    QString failingPrinter;
    // A printer name whose jobs fail as they end (the job lost as it is handed over).
    QString failingEnd;
    // Printers asked for their properties, copies made.
    QStringList propertiesShown;

    // The log lines from the first "begin" on, notes left out (the drawing).
    QStringList drawing() const;

    QStringList printerNames() override;
    QString defaultPrinterName() override;
    std::unique_ptr<Printer> open(const QString& name) override;
    QList<PaperEntry> papers(const QString& name) override;
    QList<BinEntry> bins(const QString& name) override;
    bool defaultPaper(const QString& name, int16_t& number) override;
    bool defaultBin(const QString& name, int16_t& number) override;
    bool maxPaperExtent(const QString& name, QSizeF& inches) override;
    bool showProperties(const QString& name, QWidget* owner) override;
    bool addPrinterCopy(const QString& source, const QString& newName) override;
    QueueState queueState(const QString& name) override;

private:
    const RecordedPrinter* find(const QString& name) const;
    PrinterSystem* previous_ = nullptr;
};

// Inches as the log writes them.
QString inches(double value);

// The log lines of drawing calls, as the recording printers and the
// recording surface both write them.
QString textLogLine(QPointF at, const QString& text);
QString lineLogLine(QPointF from, QPointF to, int16_t style, const QColor& colour);
QString boxLogLine(const QRectF& box, const QColor& colour, bool filled);

}  // namespace plat::print
