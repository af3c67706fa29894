// The slip print engine: the print settings of one slip kind and layout
// pattern loaded from the per-computer file KANRI2.KMB, the printer
// preparation and its restore, the field output and range check on the
// character grid, and the print and range-check procedures of the five
// printed forms (0 ターンアラウンド用 1型, 1 ターンアラウンド用 2型,
// 2 タイプ用, 3 タイプ用1型, 4 手書用).
//
// A run, as every printing program makes it: clear WarningShown and
// Cancelled; Fnc_PrintSettingLoad; Fnc_PrinterInit; per slip put it into
// PrintState.Head and PrintState.Lines (reload and prepare again when the
// customer's pattern changes, after Fnc_PrinterRestore), then
// Fnc_PrintDenpyo, stopping when it fails or Cancelled is set; at the end
// Fnc_PrintDenpyoEnd, Fnc_PrinterRestore and Fnc_SayCutTexts. A stored slip is printed whole
// by Fnc_PrintStoredSlip (PrintStoredSlip.h).
//
// Fnc_PrintDenpyo refuses, before drawing anything, a slip its form cannot
// show as it is (more detail lines than the form has, a number longer than
// its cells or boxes, an own-slip-number text that is not a number, a slip
// kind without a form): it returns False with the reason in
// PrintState.FailureText and PrintState.Refused set, the page not advanced.
// A text longer than its cells (a 13-digit product code in the eight boxes
// of 手書用) prints as much as they hold, as it always has; the run names
// such fields and their slips at its end (Fnc_SayCutTexts).
//
// The paper: a paper size set for the layout, else, on a printer that makes
// its pages (the PDF printer), the size the print settings give in inches or
// else the paper of the form, and on a printer that holds its paper (a CUPS
// queue) the paper it holds: never a paper an earlier kind or pattern set.
// Positions are measured from the printable area the printer declares. Before the first slip of each kind in a run
// (WarningShown cleared) the form is measured against the printable area; a
// printer whose paper cannot hold it is named with the paper and the form
// once, and the slips print as the paper allows.
//
// A print job is named DocumentName, followed by the lowest and highest own
// slip numbers of the slips it holds ("伝票_12-34"; the PDF printer's file
// and a queue's job take the name it has at its end).
#pragma once

#include "datastore/DHead.h"
#include "datastore/Kanri.h"
#include "platform/vbrt.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace zd {

using plat::vb::Currency;

constexpr int kPrintedSlipKinds = 5;  // kinds 0-4 have a form
constexpr int kCheckPositions = 80;

// The name of slip kind 0 to 6 ("ターンアラウンド用 1型" ...); empty for others.
QString slipKindName(int32_t kind);
// Why a slip of a kind without a form is not printed.
QString noFormText(int32_t kind);
// The own slip number of a slip as the forms print it: the number, or with
// own slip number kinds 1 to 3 the slip's own-slip-number text, trimmed.
QString ownSlipNoText(const DHeadRecord& header);

// A text printed shorter than it is stored, as the run's notice names it.
struct CutTextSeen {
    int32_t kind = 0;
    QString field;      // the field's name on the form
    int16_t cells = 0;
    QString slip;       // "自社伝票№ 12", or the partner's slip number of a slip not registered
    QString stored, printed;
};

struct PrintSettingState {
    // Program-wide switches.
    int16_t DefaultPattern = 0;      // the pattern meant by -1
    int16_t OwnSlipNoPrint = 0;      // True (-1) prints the own slip number
    int16_t NameSourcePreference = 1;  // 0 management names first, 1 the slip's own lines
    QString DocumentName = QStringLiteral("伝票");  // the print jobs' name

    // Loaded by Fnc_PrintSettingLoad.
    int32_t Kind = -1;
    int16_t CurrentPattern = 0;
    std::array<QString, 3> PartnerNames;
    PrinterRecord Printer;
    PaperRecord Font;
    PrtCoordRecord OffsetX, OffsetY;    // margins and whole millimetres
    PrtCoordRecord TenthX, TenthY;      // tenths
    PrintOptionRecord Paper;
    PrintOptionRecord ItemSwitch;
    QString FoundDeviceName;
    QString SavedDeviceName;
    int16_t SavedBin = 0;
    QString SavedBinName;
    int16_t SavedPaper = 0;
    QString SavedPaperName;
    float Cpi = 10.0f;
    float Lpi = 6.0f;

    // Loaded by Fnc_BarCodeSettingLoad.
    int16_t BarCodePattern = 0;
    PrintOptionRecord BarCodeOption;
    FontRecord BarCode57, BarCode58;

    // Per run.
    int16_t StrikeKind = 0;  // group strike style + 1
    bool WarningShown = false;
    bool Cancelled = false;
    uint8_t PaperCheckedKinds = 0;  // bit k: the paper was measured for kind k in this run

    // The own slip numbers of the open print job, lowest and highest.
    double JobFirstNo = 0, JobLastNo = 0;
    QString JobFirstText, JobLastText;

    // The tick list of the range check: nonzero tests that position.
    std::array<int16_t, kCheckPositions> CheckTicks{};
    // False: the check dialog takes the ticks from the stored item flags
    // again (at the first opening, and after the layout settings took over
    // or registered a pattern); it sets it True once it has.
    bool CheckTicksKept = false;

    // The current slip (Fnc_PrintDenpyo compacts the lines in place).
    DHeadRecord Head;
    std::array<DMeisaiRecord, 9> Lines;
    int16_t LineCount = 0;

    // Why the last Fnc_PrintDenpyo returned False; Refused when the slip was
    // turned away before anything was drawn.
    QString FailureText;
    bool Refused = false;

    // The texts printed cut since Fnc_SayCutTexts last said them.
    QList<CutTextSeen> CutTexts;
};
extern PrintSettingState PrintState;

// ---- run frame

bool Fnc_PrintSettingLoad(int32_t kind, int16_t pattern);
// errorKind (written only when report is nonzero): 1 printer missing,
// 2 printer could not be prepared.
bool Fnc_PrinterInit(int16_t report, int16_t& errorKind);
bool Fnc_BarCodeSettingLoad(int16_t kind, int16_t pattern);
bool Fnc_IsQuietZonePrint();
// recNo -1: the current slip's customer; 0 none.
bool Fnc_SetCustomerPrintInfo(int32_t recNo);
bool Fnc_PrintDenpyo(int16_t newJob, int16_t groupReady);
// Ends the open document (none open: True): False when it could not be
// ended whole (the printer's lastError says why).
bool Fnc_PrintDenpyoEnd();
void Fnc_PrinterRestore();
// At the end of a run: says, once for each slip kind, the fields whose text
// was printed cut and on which slips (through the notice hook), then
// forgets them.
void Fnc_SayCutTexts();

// ---- field output (check mode: nothing printed)

bool Fnc_PrintItemData(const QString& text, float column, float row, int16_t item, int16_t strikeKind,
                       const QString& strikeText, int16_t width, int16_t stripCount, int16_t zeroBlank,
                       int16_t stripSwitch);
bool Fnc_CheckItemData(const QString& text, float column, float row, int16_t item, int16_t strikeKind,
                       const QString& strikeText, int16_t width, int16_t stripCount, int16_t zeroBlank);
bool Fnc_PrintItemText(const QString& text, float column, float row, int16_t item);
bool Fnc_CheckItemText(const QString& text, float column, float row, int16_t item);
bool Fnc_PrintItemBarCode(const QString& text, float column, float row, int16_t startStop, int16_t checkDigit,
                          int16_t item);
bool Fnc_CheckItemBarCode(const QString& text, float column, float row, int16_t startStop, int16_t checkDigit,
                          int16_t item);
bool Fnc_PrintTextAt(float column, float row, const QString& text, Currency xOffsetMm, Currency yOffsetMm,
                     float cpi, float lpi);
// -1 when the text is a number equal to 0, else 0.
Currency Fnc_IsZero(const QString& value);
QString Fnc_ZeroToSpace(int16_t enable, const QString& text, int16_t quantity);
int32_t Fnc_GetNameSource(const DHeadRecord& header);

// The item's offsets in millimetres (margins included): currency, or whole
// millimetres for check mode, lines and bar codes. False for an item above
// 99 or tenths that cannot be read as a number.
bool itemOffsets(int16_t item, Currency& x, Currency& y);
bool itemOffsetsWhole(int16_t item, int16_t& x, int16_t& y);

// ---- the forms

bool Fnc_PrintDenpyo_T1(DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount);
bool Fnc_PrintDenpyo_T2(DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount);
bool Fnc_PrintDenpyo_Type(DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount);
bool Fnc_PrintDenpyo_Type1(DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount);
bool Fnc_PrintDenpyo_Tegaki(DHeadRecord& header, std::array<DMeisaiRecord, 9>& lines, int16_t lineCount);
bool Fnc_PrintCheck_T1(QString& message);
bool Fnc_PrintCheck_T2(QString& message);
bool Fnc_PrintCheck_Type(QString& message);
bool Fnc_PrintCheck_Type1(QString& message);
bool Fnc_PrintCheck_Tegaki(QString& message);
// The range check of slip kind 0 to 4 (False, message unchanged, for others).
bool printCheckOfKind(int32_t kind, QString& message);

}  // namespace zd
