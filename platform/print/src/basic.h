// What every printer of the layer does alike: the font and its installed
// family, the current position, the job that opens at the first output, the
// page breaks that wait for the next output, and the settings kept until a
// back end applies them. A back end draws, measures and runs the job.
#pragma once

#include "platform/print/device.h"
#include "platform/print/fonts.h"

namespace plat::print {

class BasicPrinter : public Printer {
public:
    explicit BasicPrinter(QString name) : name_(std::move(name)) {}

    Font font() const override { return font_; }
    void setFont(const Font& font) override;
    QString fontFamily() const override { return family_.family; }
    QString fontSubstitute() const override { return family_.substituted ? family_.family : QString(); }

    bool printText(const QString& text) override;
    bool line(QPointF from, QPointF to, int16_t drawStyle, const QColor& colour) override;
    bool fillBox(const QRectF& box, const QColor& colour) override;
    bool outlineBox(const QRectF& box, const QColor& colour) override;
    bool transparent() const override { return transparent_; }
    void setTransparent(bool on) override;

    QString deviceName() const override { return name_; }
    int16_t paperSize() const override { return paperSize_; }
    bool setPaperSize(int16_t number) override;
    bool setPageInches(QSizeF inches) override;
    void usePaperHeld() override;
    int16_t paperBin() const override { return paperBin_; }
    bool setPaperBin(int16_t number) override;
    int16_t copies() const override { return copies_; }
    void setCopies(int16_t copies) override;
    int16_t orientation() const override { return orientation_; }
    void setOrientation(int16_t orientation) override;
    void setDocumentName(const QString& name) override { documentName_ = name; }
    QString documentName() const override { return documentName_; }

    bool newPage() override;
    bool endDoc() override;
    void killDoc() override;
    bool jobOpen() const override { return jobOpen_; }
    QString lastError() const override { return error_; }

protected:
    // Back end: start the job (false with error_ set when it cannot), break
    // the page, finish or drop the job. A back end that writes files tells
    // the job watch their names itself.
    virtual bool beginJob() = 0;
    virtual void breakPage() = 0;
    virtual bool finishJob() = 0;
    virtual void dropJob() = 0;
    virtual bool writesFiles() const { return false; }
    // Back end drawing, the job being open.
    virtual void drawText(QPointF topLeft, const QString& text) = 0;
    virtual void drawLine(QPointF from, QPointF to, int16_t drawStyle, const QColor& colour) = 0;
    virtual void drawBox(const QRectF& box, const QColor& colour, bool filled) = 0;
    // Settings changed: applied now or at the next page.
    virtual bool acceptPaperSize(int16_t number) = 0;
    virtual bool acceptPaperBin(int16_t number) = 0;
    virtual bool acceptPageInches(QSizeF inches) { (void)inches; return false; }
    // Takes the paper and source held; the paper's number (0 when it has none).
    virtual int16_t acceptHeldPaper() { return 0; }
    virtual void fontChanged() {}
    virtual void settingChanged(const QString& what, int value) { (void)what; (void)value; }

    // Opens the job when needed and makes the waiting page breaks; false
    // when the job cannot take output.
    bool output();

    QString name_;
    QString documentName_ = QStringLiteral("印刷");
    Font font_;
    FontChoice family_;
    QString error_;

private:
    bool transparent_ = true;
    int16_t paperSize_ = 0;
    int16_t paperBin_ = 0;
    int16_t copies_ = 1;
    int16_t orientation_ = 1;
    bool jobOpen_ = false;
    int pendingBreaks_ = 0;
};

// Tells the job watch (setJobWatch) of a step, when there is one.
void watchJob(JobStep step, const JobFile& file);
// The watch's tag for part files; empty without one.
QString watchedPartTag();

// The printer of a system that has none: it takes every setting and
// refuses every output with the reason.
std::unique_ptr<Printer> makeMissingPrinter();

// The system a test installed (nullptr: the real one is in use).
PrinterSystem* installedSystem();

// The real system (CUPS printers and the PDF printer).
std::unique_ptr<PrinterSystem> makeQtSystem();

}  // namespace plat::print
