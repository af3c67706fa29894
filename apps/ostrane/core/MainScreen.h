// What Ostrane's main window shows of the working slip, as plain state the
// window binds its controls to, and the field handlers that write every field
// through into the working slip (the edit copies of the slip writer's
// buffers, zd::DHeadBuff[1] and zd::DMeisaiBuff[line][1]; the header's Work
// field holds the number of the data file the slip was read from): the
// header groups RText01 (columns A to E, correction flags, actual delivery
// date) and HText01 (customer and slip header), the footer RText02 (columns
// F to L, totals, slip kind), the supplier name lines and the detail grid of
// nine lines of twenty cells, whose cells the slip calculation shared with
// slip entry handles. A handler stores its field, shows the normalised text
// and applies the replacement conditions of the layout in use; the layout's
// fixed values give the defaults of a new slip; read items are cut out of a
// record by bytes and converted by their item settings.
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "ostrane/core/ItemCatalogue.h"
#include "platform/vbdate.h"
#include "slipwriter/SlipCalc.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ostrane {

constexpr int16_t kRText01Count = 18;
constexpr int16_t kHText01Count = 11;
constexpr int16_t kRText02Count = 28;
constexpr int16_t kPartnerCount = 3;
constexpr int16_t kSlipKindBox = 27;  // RText02 27, the slip kind shown as 1 to 5

// The field groups, numbered as Fnc_GetItemNoOfSection numbers them.
enum class Section : int16_t { RText01 = 0, HText01 = 1, RText02 = 2, MText01 = 3, Txt_Torihikisaki = 4 };

struct FieldRef {
    Section section = Section::RText01;
    int16_t index = 0;
};

// Byte widths to which a field's text is fitted (0: not fitted).
int16_t rtext01Width(int16_t index);
int16_t htext01Width(int16_t index);
int16_t rtext02Width(int16_t index);

// Fnc_ConvertGetStyle: text by get style 0-9 with the fixed value (cut at its
// first NUL and right-trimmed by the caller); dates of 2, 4 and 6 digits are
// completed from today. Any other style leaves the text.
QString Fnc_ConvertGetStyle(const QString& text, int16_t style, const QString& fixedValue);

// What a read item could not hold as given.
struct ReadItemNotes {
    bool cut = false;                            // a double-byte character cut by the item's end
    QByteArray cutBytes;                         // the bytes the record holds in the piece cut
    bool unreadable = false;                     // bytes code page 932 cannot read (a lone lead byte, a code of no character)
    QByteArray unreadableBytes;                  // the bytes of the piece that holds them
    zd::NumberText number = zd::NumberText::Value;  // a numeric item's text that is no number or too large
    QString text;                                // that text, as read
};

// The value of a read item (Fnc_ConvertReadItem without the target): its
// bytes cut out of record, zero suppression, decimals, get style and the
// additional piece. None when the item is not in use or has no position.
// notes, when given, receives what the value could not hold as read.
std::optional<QString> readItemValue(const LayOutItem& item, const QByteArray& record,
                                     ReadItemNotes* notes = nullptr);

// The count bytes of a fixed-length record from byte start (1-based)
// decoded as they stand, their characters counted from the piece's own
// first byte: a lead byte as its last byte is a double-byte character its
// end cuts, shown as "・" (the code page's replacement), and cut tells that
// it happened; the piece never takes a byte beyond its end. A lead byte that
// no trail byte follows inside it is a byte of no character ("・" as well).
// Empty past the end.
QString midBytes(const QByteArray& record, int64_t start, int64_t count, bool* cut = nullptr);

// Bytes as a notice quotes them: their code page 932 characters, each byte
// that reads as none as "<E9>".
QString bytesAsTold(const QByteArray& bytes);

// A slip total as its footer field shows it: whole yen with thousands
// separators in 11 characters by the rounding kind; a total too wide for
// them as its plain number, so that leaving the field keeps the value.
QString shownTotal(plat::vb::Currency value, int16_t roundKind);

// A read value the screen cannot hold as given, told by the reading run with
// its file and line. The field then shows what the handlers make of no
// value (0 or empty), or for a cut character the rest of the text.
enum class ReadProblem : uint8_t {
    TooWide,        // a number wider than its cell or box: cut, it would be another number
    TooLarge,       // a number beyond any amount
    NotANumber,     // in a number cell or box (full-width digits too)
    NotADate,       // in a date field: a date the calendar does not have
    CutCharacter,   // a double-byte character cut by the item's bounds
    CutCharacterInNumber,  // the same in a number, read as 0 (text: the bytes in hexadecimal)
    TextCut,        // a text longer than its field: the field holds its first bytes
    Unreadable,     // bytes code page 932 reads as no character: "・" there (text: bytesAsTold)
    UnreadableInNumber,  // the same in a number, read as 0
    Lacking,        // a character of a UTF-8 file the code page lacks, or a byte no UTF-8: "・" there
    Utf8AsCp932,    // a file without the UTF-8 mark that looks UTF-8: read as other characters (text: as UTF-8)
    PastRange,      // a number worked out (or read) beyond the range its field holds (limit: that range)
};
struct ReadValueNote {
    FieldRef field;
    ReadProblem problem = ReadProblem::NotANumber;
    QString text;   // the value as read
    QString limit;  // PastRange: "-99,999,999から999,999,999まで"
};
// Whether a note is of a character stored otherwise than the file holds it
// (its slip still prints as it reads).
bool characterProblem(ReadProblem problem);
// The name of a field in a notice: "社名", "明細2行目の数量".
QString readFieldName(FieldRef field);
// What the field shows for a value it cannot hold: "0" for the quantities,
// amounts and prices, "空欄" for corrected values, dates and the rest.
QString noValueShown(FieldRef field);

// Said when a line is to be inserted while the ninth line holds data.
inline const QString kMsgMeisaiInsertFull =
    QStringLiteral("9行目に明細が入力されているため、行を挿入できません。9行目を削除してから挿入して下さい。");

class MainScreen : public zd::SlipCalcView {
public:
    explicit MainScreen(const LayOutState& state);
    MainScreen(const MainScreen&) = delete;
    MainScreen& operator=(const MainScreen&) = delete;

    std::array<QString, kRText01Count> RText01;
    std::array<QString, kHText01Count> HText01;
    std::array<QString, kRText02Count> RText02;
    std::array<QString, zd::kMeisaiCells> MText01;
    std::array<QString, kPartnerCount> Txt_Torihikisaki;

    // Batch mode: the calculation switches follow the layout always.
    bool BatchMode = false;
    // The rounding-kind table of the amounts (Fnc_SetCalcHasuuSyori).
    zd::RoundKindTable RoundKind = zd::roundKindTable(1);

    QString text(FieldRef ref) const;
    // A program write of a field's text, fitted to its byte width as the
    // Change event of a header or footer field does; a grid cell's write
    // runs its handler (Change), once.
    void setText(FieldRef ref, const QString& text);
    // The clerk's own edit of a field: as setText, a unit price or amount
    // still being typed in the grid (98. on its way to 98.5) stays as typed
    // until the cell is left.
    void typedText(FieldRef ref, const QString& text);

    // ---- handlers
    bool Fnc_SetHeaderTextToBuff(int16_t index);    // RText01
    bool Fnc_SetHeadInfoTextToBuff(int16_t index);  // HText01
    bool Fnc_SetFooterTextToBuff(int16_t index);    // RText02
    bool Fnc_SetMeisaiTextToBuff(int16_t cell);     // MText01 through the slip calculation
    // The display form of a price or amount cell (columns 14 to 19) written
    // into it, which runs its handler.
    bool Fnc_MeisaiTextFormat(int16_t cell);
    // Said when the clerk's text for a grid cell is refused: a number the
    // cell cannot hold, or one that would take an amount (or a total) of the
    // slip past its field. Empty when the cell takes it.
    QString cellRefusal(int16_t cell, const QString& text) const;
    // Fnc_MText01GotFocus: a price or amount cell (columns 14 to 19) entered
    // shows its number without thousands separators for editing; the write
    // runs the cell's handler, which shows the amounts formatted again at
    // once, so only the cost unit price keeps the plain number.
    bool Fnc_MText01GotFocus(int16_t cell);
    bool Fnc_CalcTeiseiGenkaTotal();
    bool Fnc_CalcTeiseiBaikaTotal();
    // A supplier name line into the field and the working slip (trailing
    // blanks dropped).
    void setPartnerName(int16_t line, const QString& text);
    // The conditions of list for the value text; the first whose value list
    // holds it fills its targets and ends, each one before that clears its own.
    bool Fnc_SetJyoukenData(const QString& text, const QList<LayOutJyouken>& list);
    // The field of a field number set to text and stored; nothing for a
    // number that names no settable field.
    bool Fnc_SetItemNoTextToCtrl(int16_t fieldNo, const QString& text);
    // Every nesting counter back to 0 (the main window's commands do it).
    void resetCounters();

    // ---- whole slips
    // Fnc_SetDispReadData: every field from the working slip; no handler runs.
    bool Fnc_SetDispReadData();
    // The twenty cells of line l (0-8) from the working slip; no handler runs.
    void showLine(int l);
    // Fnc_SetDefDataDispHeader: the fixed values of the header, correction
    // and footer items of the layout in use into their fields, each handled.
    bool Fnc_SetDefDataDispHeader();
    // Fnc_SetDefDataDispMeisai: the fixed values of the detail items into
    // line lineNo (1-9), each cell handled and formatted. False for another line.
    bool Fnc_SetDefDataDispMeisai(int32_t lineNo);

    // ---- detail lines (the grid's delete-line and insert-line keys)
    // Fnc_MeisaiDelete: line (0-8) of the working slip taken out, the lines
    // below moved up whole, the ninth emptied. Fnc_MeisaiInsert: an empty
    // line opened at line, the lines from it moved down; refused (False,
    // nothing moved) while the ninth line holds data, which would be pushed
    // out of the slip. Both then work out the six totals from the nine lines
    // (the calculation switches not consulted, the corrected total quantity
    // from the corrected quantities alone) and show the working slip again.
    bool Fnc_MeisaiDelete(int16_t line);
    bool Fnc_MeisaiInsert(int16_t line);
    // Whether the insert at any line would be refused.
    bool insertRefused() const;

    // ---- settings in force
    // Fnc_SetCalcInfo: all calculation switches on, or (readData, and always
    // in batch mode) those of the layout in use.
    bool Fnc_SetCalcInfo(bool readData);
    // Fnc_SetCalcHasuuSyori: the rounding kinds from the rounding setting.
    bool Fnc_SetCalcHasuuSyori();
    // The slip calculation's settings from the settings in force (rounding,
    // corrected-total kind).
    void takeCalcSettings();
    // A reading run's frame: the settings, the layout's fixed values and
    // today's date are taken once at its start and held until its end.
    void beginRun();
    void endRun();

    // Fnc_ConvertReadItem: the item's value into target; a grid cell is
    // handled once. True also when the item gives nothing.
    bool Fnc_ConvertReadItem(const LayOutItem& item, const QByteArray& record, FieldRef target);

    // Told, during a reading run, of each read value a field cannot hold as
    // given (the field already shows what it holds instead).
    std::function<void(const ReadValueNote&)> onReadValue;
    // What the reading run knows of the fixed-length record being mapped
    // beyond its bytes: its file looks UTF-8 without the mark (an item with
    // bytes beyond ASCII is then told), and where in it each "・" standing
    // for a character of a UTF-8 file the code page lacks begins.
    struct RecordFacts {
        bool looksUtf8 = false;
        QList<qsizetype> lackingAt;
    } recordFacts;

    zd::SlipCalc& calc() { return calc_; }
    const LayOutState& state() const { return state_; }

    // zd::SlipCalcView
    QString cellText(int16_t index) const override;
    void putCellText(int16_t index, const QString& text) override;
    void putFooterText(int16_t box, const QString& text) override;

private:
    QString fixedOf(int slot) const;
    void takeFixedValues();
    bool linesMoved();
    plat::vb::Date today() const;
    // A typed date as shown ("yyyy/mm/dd", empty when no date) and stored.
    QString shownTypedDate(const QString& text, QString& stored);
    bool applyConditions(int16_t fieldNo, const QString& text, int16_t depth);
    void fit(FieldRef ref);
    void setFitted(Section section, int16_t index, const QString& text);
    void noteRead(FieldRef field, ReadProblem problem, const QString& text);
    // The text last given to field by setText during a run (before it was
    // fitted to the field), else text: a notice quotes the value as read.
    QString asRead(FieldRef field, const QString& text) const;
    // A date field's read text: told when it is no date, or when it was cut
    // to the field (shown: what the field shows of it).
    void noteDate(FieldRef field, const QString& shown, const QString& text);
    // A read text that loses more than blanks when fitted to width bytes is told.
    void noteCut(FieldRef field, const QString& text, int width);
    // A read text for a number cell or footer box: the text, or when the
    // cell cannot hold it as given what the cell takes instead (told).
    QString readNumberText(FieldRef field, const QString& text);

    const LayOutState& state_;
    zd::SlipCalc calc_;
    bool showing_ = false;  // Fnc_SetDispReadData fills the fields
    struct {
        bool set = false;
        FieldRef field;
        QString text;
    } lastRead_;
    bool running_ = false;
    bool fixedTaken_ = false;
    std::array<QString, kLayOutSlots> fixed_;
    plat::vb::Date today_;
    std::array<QList<LayOutJyouken>, kLastFieldNo + 1> conditions_;  // of a run, by source field
    QHash<QString, std::pair<QString, QString>> dates_;              // of a run: shown, stored
    std::array<int16_t, kRText01Count> nest01_{};
    std::array<int16_t, kHText01Count> nestHead_{};
    std::array<int16_t, kRText02Count> nest02_{};
    std::array<int16_t, zd::kMeisaiCells> nestCell_{};
};

}  // namespace ostrane
