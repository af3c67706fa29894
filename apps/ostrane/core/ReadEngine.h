// The reading side of Ostrane's main window, without the window: the read
// slips of the last reading run (ReadTmpBuff, kept in their file as
// ReadSlipStore.h says) and their counters, the
// customer list of the import group, the mapping of comma-separated lines
// and fixed-length records into the working slip through the fields of
// MainScreen, the reading run over a list of data files, the import of the
// read slips through the slip writer with the import mark written back into
// fixed-length files, and the read-and-print pass of the batch mode. The
// window supplies its dialogs, progress texts and event pump through
// ReadHooks; with none given, the engine asks nothing and shows nothing.
//
// A read slip is never filled field by field: each slip is built in the
// working slip (the mapping sets a field and runs its handler, as the window
// would) and then copied whole into its element by the store operation,
// which also matches the customer and the products. Problems of a data file
// (it cannot be opened or read to its end, bytes code page 932 cannot read)
// are gathered per file and line and told once at the end of a run, one
// notice a file and kind of problem of at most twenty items (ReadNotices.h);
// a slip whose records could not all be read is left out, never stored in
// part. A record the layout cannot split as it expects (fewer values than
// it reads, more than the file's other records of its kind, the lines after
// a quoted value left open, a quote after blanks, a mark of no kind, a
// detail before the first header, a footer twice or unlike its lines) is
// told, and its slip asked about at the import as a slip of told values is.
// So is every read value a field cannot hold as given (too wide, too long
// for a number, no number or date, a character cut by an item's end, a
// character stored otherwise than the file holds it, an amount worked out
// past its field) and a slip's detail lines beyond the ninth, which cannot
// be read into it:
// the slip shows 0 or empty there for the clerk to put right, a slip that
// still holds such a value goes into the slip files only when the import is
// asked to take it as it stands, a slip with lines left out is refused at
// the import, and the read-and-print pass, which has no screen, prints none
// of such slips (a character read otherwise it prints as it reads). A text
// cut to its field, records joined over line breaks, a quoted value never
// closed, amounts the layout leaves at 0 and a file from which nothing was
// read are told the same way.
#pragma once

#include "ostrane/core/DataLayOut.h"
#include "ostrane/core/DataReader.h"
#include "ostrane/core/MainScreen.h"
#include "ostrane/core/ReadNotices.h"
#include "ostrane/core/ReadSlipStore.h"
#include "helpers/CsvCut.h"
#include "datastore/DHead.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace zd {
struct SlipWriteReport;
}

namespace ostrane {

// What read slip r holds in field f, as the field's value is stored (the
// header's or the line's field the screen field is taken into).
QString toldFieldValue(const ReadTmpBuff& r, FieldRef f);

// "（伝票番号 n）" of a slip's number as the notices name a slip; nothing for
// a slip without one.
QString slipNoText(const QString& slipNo);

// The customer list of the import group, in the order the customer search
// returns the group's customers.
struct GroupCustomers {
    int32_t GroupTokuiCount = 0;
    QStringList GroupTokuiNo;
    QStringList GroupTokuiCode;  // store code (CustomerItem 0) or data import code (1), trimmed
    QList<int32_t> GroupTokuiRecNo;
};

// Customers and products registered from the main window since the last
// "新規(&N)", each with the code a read slip or line is matched by.
struct RegisteredLinks {
    QList<int32_t> recNo;
    QStringList number;
    QStringList code;
    void clear() { recNo.clear(), number.clear(), code.clear(); }
};

// What the window shows beside the fields of a read slip just shown.
struct ShownSlipState {
    bool customerButton = false;                    // Cmd_Customer enabled
    std::array<bool, zd::kSlipLines> goodsButton{};  // Cmd_Syouhin(j) enabled
    QString systemData;                             // Lbl_SystemData: "取込済" or empty
    int16_t readFileNo = 0;                         // for the read-file caption
};

struct ReadHooks {
    // Fnc_PicBoxPrint: the progress text of a reading.
    std::function<void(const QString&)> progress;
    // Pending window events run (the stop button is served there).
    std::function<void()> letEventsRun;
    // A question with Yes and No; True for Yes. None: Yes.
    std::function<bool(const QString&)> askYesNo;
    // A message box with the OK button alone.
    std::function<void(const QString&)> message;
    // What went wrong with the data files of a run, told once at its end.
    std::function<void(const QString&)> notice;
    // Fnc_DispNotTrikomiCount: the count of read slips not yet imported.
    std::function<void(int32_t)> notImported;
    // The read-and-print pass's caption of the file it reads, in
    // Lbl_ReadFile(0) and (1): "読込ファイル名(n)" and the file's name.
    std::function<void(const QString& caption, const QString& name)> readFileCaption;
    // Fnc_UpDownChangeValue during the import: the window stores the slip it
    // shows back into its element and shows read slip n (1-based).
    std::function<void(int32_t)> showReadSlip;
};

// What happened to one read slip in an import.
enum class ImportOutcome {
    Imported,            // stored, and marked in its file where marks are written
    StoredIncomplete,    // stored, the writer's completion finishes its keys: imported
    MarkNotWritten,      // stored, but its mark could not be written: imported, said
    AlreadyImported,
    NoCustomer,
    NoProduct,
    MarkNotPossible,     // not stored: its file cannot take its mark
    LinesLeftOut,        // not stored: detail lines beyond the ninth were not read into it
    LeftOutTold,         // not stored: it still holds values told at reading, and was to be left out
    Refused,             // the writer refused it (no lines, too many lines, a required item)
    LockRefused,         // the slip files stayed locked for the whole wait
    NotStored,           // the writer failed before it was stored
};

struct ImportReport {
    QList<ImportOutcome> outcomes;  // per read slip
    QStringList lines;              // per slip not imported for a reason worth saying, and marks not written
    // The text of the lines, for the window's notice (empty when nothing to say).
    QString text() const;
};

// Texts of the reading and the import, and the import's wait for the slip files.
inline const QString kMsgStopReading = QStringLiteral("読込を中止します。\r\nよろしいですか？");
inline const QString kMsgGroupUnknown = QStringLiteral("グループが不明です。\r\nグループ№を設定してください。");
inline const QString kMsgGroupEmpty = QStringLiteral("設定しているグループの得意先が存在しません。");
inline const QString kProgressReading = QStringLiteral("データ読み込み中");
// How long the import waits for the slip files a clerk is registering into.
constexpr int kImportLockWaitMs = 10000;

class ReadEngine {
public:
    explicit ReadEngine(LayOutState& state);
    ReadEngine(const ReadEngine&) = delete;
    ReadEngine& operator=(const ReadEngine&) = delete;

    LayOutState& state;
    MainScreen screen;
    DataReader reader;
    ReadHooks hooks;

    // ---- the read-slip buffer (Fnc_ReadDataAndBuffSet fills it)
    ReadSlipStore ReadTmpBuff;
    int32_t ReadCount = 0;
    int32_t TorikomiCount = 0;
    int32_t TorikomiZumiCount = 0;
    int32_t CurrentReadNo = -1;
    // The data files of the last reading run; ReadFileNo n is element n - 1.
    QStringList ReadFilePaths;
    int32_t ReadFilePathCount = 0;
    bool StopRequest = false;  // set by the window's stop button
    GroupCustomers Group;

    // ---- reading state of the run
    int64_t MarkPosPending = -1;     // the current header record's mark position
    int32_t MarkRoomPending = 0;     // bytes from it to the end of that record
    QByteArray LastHeaderRecord;     // raw bytes of the last fixed-length header record
    std::array<QString, kLayOutSlots> ReadColumns;  // columns of the current line

    // ---- customer list and counts
    // Fnc_SetBuff_CustomerGroup: the group's customers with their match
    // codes; empty and True for CustomerItem other than 0 and 1. A group
    // without customers: False (with its message when showMessage).
    bool Fnc_SetBuff_CustomerGroup(bool showMessage);
    // Fnc_DispImportGroupName: the trimmed name of group GroupNo.
    bool Fnc_DispImportGroupName(QString& name);
    // Fnc_DispNotTrikomiCount: ReadCount - TorikomiZumiCount to the window.
    int32_t Fnc_DispNotTrikomiCount();

    // ---- store (the main window's store operation)
    // Fnc_SetDispDataToReadTmpBuff: the working slip into element dataNo
    // (meisaiCount -1 keeps MeisaiCount), the customer and the products
    // matched, the import mark position taken and checked. False for an
    // element that does not exist.
    bool Fnc_SetDispDataToReadTmpBuff(int32_t dataNo, int32_t meisaiCount);

    // ---- the shown read slip (paging, line keys)
    // Fnc_SetReadDataTmpToDisp: read slip dataNo on the screen, every header
    // and footer field through its handler, the lines into the working slip;
    // a slip or line not yet linked is linked to a customer or product
    // registered from the window. False, nothing shown, for an element that
    // does not exist.
    bool Fnc_SetReadDataTmpToDisp(int32_t dataNo);
    // Fnc_UpDownChangeValue: the shown slip stored back (its line count
    // kept), then read slip value - 1 shown (value 0 shows the first).
    bool Fnc_UpDownChangeValue(int32_t value);
    // The grid's delete-line and insert-line keys: the working slip's line
    // moved (MainScreen), and the product links of the shown read slip with
    // it. An insert refused because the ninth line holds data is said
    // through hooks.message (kMsgMeisaiInsertFull).
    bool Fnc_MeisaiDelete(int16_t line);
    bool Fnc_MeisaiInsert(int16_t line);
    RegisteredLinks RegisteredCustomers;
    RegisteredLinks RegisteredGoods;
    ShownSlipState Shown;

    // ---- mapping of comma-separated lines (ReadColumns)
    bool Fnc_SetReadDataToDimString(const QString& line, int32_t getCount);
    // The same from a line's bytes, trimmed of spaces, each column decoded
    // alone; readable as the line's text would be. False (nothing set) for a
    // line with a quote, which is cut as text.
    bool setColumnsFromBytes(const QByteArray& line, bool& readable);
    bool Fnc_SetHeaderData();
    bool Fnc_SetMeisaiData(int32_t lineNo);
    bool Fnc_SetFooterData();
    bool Fnc_SetMeisaiSpaceLineData(int32_t lineNo);
    // The column of the "伝票番号" item under the column rule (layout 0); 0
    // when the item takes none.
    int32_t Fnc_GetDenpyouNoBuffStateNo();

    // ---- mapping of fixed-length records (raw bytes of the record)
    bool Fnc_SetHeaderDataRecord(const QByteArray& record);
    bool Fnc_SetMeisaiDataRecord(const QByteArray& record, int32_t lineNo);
    bool Fnc_SetFooterDataRecord(const QByteArray& record);

    // ---- the reading run
    // Fnc_ReadDataAndBuffSet: the files in order into the read-slip buffer,
    // every slip of kind slipKind. True when it ended or was stopped.
    bool Fnc_ReadDataAndBuffSet(const QStringList& fileNames, int32_t fileCount, int32_t slipKind);
    // Fnc_ClearReadDataInfo: the buffer, its counts and the list of files
    // emptied.
    bool Fnc_ClearReadDataInfo();
    // Fnc_IsStop: asked only when StopRequest is set; Yes keeps it set.
    bool Fnc_IsStop();
    // Problems of the data files met by the last run (or read-and-print),
    // one notice a file and kind, and the notes that are no problem (a file
    // read as UTF-8); the window is told both at the end.
    QStringList FileNotices;
    QStringList FileNotes;
    // Every slip of a run built field by field through the handlers, nothing
    // taken over from the slips before it (the shortcuts are compared with it).
    bool PlainPath = false;
    // How often the last run took a slip's start or a line's fixed values over.
    struct {
        int32_t slipStarts = 0, lineDefaults = 0;
    } ShortcutsTaken;

    // ---- the import
    // Fnc_ReadDataToSystemData: every read slip whose customer and products
    // are found registered as a new slip with origin 1. False for invalid
    // group settings or an empty group (nothing imported), True otherwise.
    bool Fnc_ReadDataToSystemData();
    // Whether read slip i still holds a value told at reading in a field not
    // changed since, and how many slips not yet imported do.
    bool stillTold(int32_t i) const;
    int32_t toldSlipCount() const;
    // Whether one of them is told for records not split as the layout expects.
    bool toldRecords() const;
    // The import takes such slips as they stand; off, it leaves them out
    // (not marked, so that a later reading offers them again).
    bool ImportToldSlips = false;
    bool Fnc_SetReadDenpyouToHeaderBuff(int32_t dataNo);
    bool Fnc_SetReadDenpyouToMeisaiBuff(int32_t dataNo);
    ImportReport LastImport;
    // How long a registration waits for the slip files.
    int ImportLockWaitMs = kImportLockWaitMs;

    // ---- read and print
    // Fnc_DataReadAndPrint: every file read through the layout, each slip
    // printed on form slipKind as soon as it is complete, one print job per
    // file. Nothing is stored. True when all files were gone through or the
    // user stopped the printing.
    bool Fnc_DataReadAndPrint(const QStringList& fileNames, int32_t fileCount, int32_t slipKind);
    int32_t PrintedSlipCount = 0;  // slips printed by the last pass
    int32_t PrintFailedCount = 0;  // slips the print engine could not print

private:
    void buildColumns();
    // The stored slip's lines with quantities and prices but no amounts (or
    // totals) while the layout does not compute them: told, and its fields
    // kept as told (printed: told that it was printed so).
    void noteMissingAmounts(const QString& path, ostrane::ReadTmpBuff& slip);
    // A read value the screen could not hold, at the record being mapped
    // (or at line).
    void noteValue(const ReadValueNote& note, int64_t line = 0);
    // A record not split as the layout expects, at line (0: the record being
    // read): told, and the slip it goes into (or the next one begun) told.
    void noteSplit(const QString& reason, int64_t line = 0);
    // The slip being built as the notices name it.
    NoticeSlip builtSlip() const;
    void tellNotices(bool printed = false);
    void progress(const QString& text);
    void letEventsRun();
    bool matchCustomer(ostrane::ReadTmpBuff& slip);
    // The import's steps. The group settings checked (a message when they
    // are invalid) and the group's customers listed.
    bool importGroupReady();
    // The import mark in its file's code page where marks are written into
    // the data files; empty where none is.
    QByteArray importMarkToWrite() const;
    // Every line of the slip linked to its product; False when one is not found.
    bool matchImportGoods(ostrane::ReadTmpBuff& slip);
    // Read slip i through the slip writer as a new slip of origin 1.
    zd::SlipWriteReport registerReadSlip(int32_t i);
    // Read slip i imported (mark: importMarkToWrite), its line said in
    // LastImport where there is one.
    ImportOutcome importReadSlip(int32_t i, const QByteArray& mark);
    bool matchGoods(ostrane::ReadTmpBuff& slip, int line, bool& searched);
    void startSlip(int32_t slipKind, int16_t fileNo);
    bool readRecord(bool& endOfFile, QString& record, bool& failed);

    // The values most records of each kind of a comma-separated file hold
    // (header, detail and footer in a file of separate lines; layout 0 has
    // the one kind), found by a pass over the file before its slips are
    // built; -1 where it holds none of the kind.
    struct FileShape {
        std::array<int64_t, 3> usual{-1, -1, -1};
        // Read to its end, every byte of its lines was UTF-8 beyond ASCII,
        // and it has no mark.
        bool looksUtf8 = false;
    };
    // The counts of a kind met by that pass, of the records that hold what
    // the layout reads (need or more).
    struct ShapeCounts {
        QList<std::pair<int64_t, int64_t>> seen;  // count, records
        void add(int64_t count);
        // need (the count the layout reads) where a record holds it; else
        // the count most records hold, of equals the one nearest need.
        int64_t usual(int64_t need) const;
    };
    // The slips of a data file, opened and its leading part skipped, as both
    // the reading run's loading pass and the read-and-print pass build them.
    struct FileReading {
        QString path;
        int32_t slipKind = 0;
        int16_t fileNo = 0;        // the header's Work of every slip
        int32_t keyColumn = 0;     // comma-separated, layout 0: the slip-number column
        bool keepHeaderRecord = false;  // LastHeaderRecord for the import-mark check
        int64_t recordCount = 0;   // fixed-length: the records left after the skip
        FileShape shape;
    };
    // The slip being built when it is closed.
    struct SlipLines {
        int32_t lineNo = 0;     // the next detail record's line (1-based)
        int32_t lineCount = 0;  // the detail lines read into it, at most nine
        int32_t footers = 0;    // its footer records
        int64_t footerLine = 0; // the line (or record) of the last of them
    };
    enum class FileEnd { Read, Stopped, Failed };
    // Every record through the layout into slips in the working slip. A slip
    // is handed to close when a record starts the next one (atEnd False) and
    // at the end of the file (atEnd True); close returns False to stop the
    // file there. A file that cannot be read to its end is named and its open
    // slip dropped.
    FileEnd readSlipsOfFile(const FileReading& file,
                            const std::function<bool(const SlipLines& slip, bool atEnd)>& close);
    // The next record that is not blank: its columns cut (comma-separated)
    // and its unreadable bytes noted. False at the end or when reading failed.
    bool nextRecord(const FileReading& file, QString& record, int64_t& recordCount, bool& failed);
    // The file's record count taken and the file opened for reading.
    bool openDataFile(FileReading& file);
    // The lines or bytes before the data passed over (fixed-length: and
    // taken off the record count).
    void skipLeadingPart(FileReading& file);
    // The counting pass: how many slips the file holds (SlipSplit) and the
    // shape of its records; 0 for a file that cannot be opened (named).
    int32_t countSlipsOfFile(const QString& path, int32_t keyColumn, FileShape& shape);
    // The record just read against the layout and the file's shape (a
    // record of kind 0 header, 1 detail, 2 footer), its quote and its
    // marks: what it was not split as the layout expects, told.
    // beforeHeader: the kind of a detail or footer record before the first
    // header, else -1.
    void checkRecordSplit(const FileReading& file, int kind, bool unmarked, int beforeHeader);
    // The slip built: a footer's totals against its lines, told where they differ.
    void checkFooterTotals(const SlipLines& slip);
    // The slip built: an amount of a line or a total beyond the range its
    // field holds (worked out by the reading, or read so), told.
    void checkValuesInRange();
    // The columns of the line just cut whose characters the slip would hold
    // otherwise than the file does (bytes of no character, characters code
    // page 932 lacks, a file that looks UTF-8): found, for the mapping to
    // tell in the fields they go to.
    void findToldColumns(const FileReading& file);
    void noteToldColumn(int column, FieldRef field);
    // A value of the field was told already in the slip being built.
    bool toldInSlip(FieldRef field) const;
    // Why nothing was read from the file just gone through.
    QString nothingReadWhy() const;
    // The values or bytes of the record just read.
    int64_t recordSize() const;
    // The record that begins a slip: the slip started and its header mapped
    // (layout 0: its footer too).
    void beginSlipOfRecord(const FileReading& file, const QByteArray& raw, SlipLines& slip);
    // A detail record into the slip's next line, while it has one.
    void takeDetailOfRecord(const QByteArray& raw, SlipLines& slip);
    void takeFooterOfRecord(const QByteArray& raw);
    // What a reading run and a read-and-print pass start and end with: the
    // notices and notes emptied, the screen in run mode, the columns and the
    // shortcuts afresh.
    void beginPass();
    void endPass();
    // The column of the slip number where comma-separated slips break on it.
    int32_t slipKeyColumn();
    // The loading pass over file fileNo (1-based) of the run: its slips
    // stored as the read slips from element stored on, which is moved past
    // them; counted, the counting pass's figure, is for the progress.
    void loadSlipsOfFile(const QString& path, int16_t fileNo, int32_t slipKind, int32_t keyColumn, int32_t counted,
                         const FileShape& shape, int32_t& stored);
    // The read-and-print pass over file j (0-based): its slips printed in
    // one print job. False when the user stopped the printing.
    bool printSlipsOfFile(const QString& path, int32_t j, int32_t slipKind);
    // The slip built printed (or said why not); False when the user stopped.
    bool printReadSlip(const QString& path, const SlipLines& slip);
    // The slip built is not printed (lines beyond the ninth, a value it
    // could not hold as read): True, and told.
    bool unprintedSlip(const QString& path, const SlipLines& slip);
    // The slip built stored as read slip i, then i moved on; False when the
    // stop is confirmed between slips.
    bool storeReadSlip(const QString& path, const SlipLines& slip, bool atEnd, int32_t& i, int32_t counted);
    // The fixed values of a detail line (Fnc_SetDefDataDispMeisai), taken
    // over from an earlier line when they are all blank.
    void defaultLine(int32_t lineNo);
    void forgetShortcuts();

    // Every field the window shows, as one piece.
    struct ScreenFields {
        std::array<QString, kRText01Count> rtext01;
        std::array<QString, kHText01Count> htext01;
        std::array<QString, kRText02Count> rtext02;
        std::array<QString, zd::kMeisaiCells> mtext01;
        std::array<QString, kPartnerCount> partners;
        void take(const MainScreen& s);
        void put(MainScreen& s) const;
    };
    // A new slip, cleared and its fixed values handled, as the first slip of
    // the run with the same kind, file and preset order date left it: the
    // handlers give every slip of a run the same start.
    struct SlipStart {
        int32_t kind = 0;
        int16_t fileNo = 0;
        QString orderDate;
        zd::DHeadRecord head;
        std::array<zd::DMeisaiRecord, zd::kSlipLines> lines;
        std::array<bool, zd::kSlipLines> emptyLines{};  // as the clear leaves them
        ScreenFields fields;
    };
    QList<SlipStart> slipStarts_;
    // A fresh detail line after its blank fixed values: its cells and record,
    // and the totals the handlers worked out again on the way.
    struct LineDefault {
        bool taken = false, usable = false, lineKept = false;
        std::array<QString, zd::kMeisaiColumns> before, after;
        zd::DMeisaiRecord beforeLine, afterLine;
        QList<int16_t> totals;
    } lineDefault_;
    bool blankLineDefaults_ = false;

    // The last line cut by setColumnsFromBytes: its bytes, where each column
    // lay in them and how many columns it had, and their unreadable counts.
    // ReadColumns holds its columns, the others empty, while known.
    struct LastColumns {
        bool known = false;
        QByteArray line;
        std::array<qsizetype, kLayOutSlots> from{}, size{}, unreadable{};
        int count = 0;
    } lastColumns_;
    // Columns decoded lately, by their bytes.
    struct DecodedColumn {
        QByteArray bytes;
        QString text;
        qsizetype unreadable = 0;
    };
    std::array<DecodedColumn, 1024> decoded_;

    // Per layout part, the slot and column of each item that receives one.
    struct ColumnMap {
        QList<QPair<int, int>> header, detail, footer;
        int slipNoColumn = -1;
        // The values (comma-separated) or bytes (fixed-length) a record of
        // each kind must hold for every item the layout reads from it.
        std::array<int64_t, 3> need{};
        // The footer's totals read (quantity, cost, selling).
        std::array<bool, 3> footerTotals{};
    } columns_;
    // The last line cut: how many values it held, and whether a quote after
    // blanks opened one.
    zd::CsvCutResult lastCut_;
    // Its columns to be told where they go (findToldColumns).
    struct ToldColumns {
        bool any = false;
        std::array<bool, kLayOutSlots> told{};
        std::array<ReadValueNote, kLayOutSlots> notes;
    } toldColumns_;
    // The line (or record) each detail line of the slip being built was read from.
    std::array<int64_t, zd::kSlipLines> detailLines_{};
    // The last line looked at for a quote left open: the records beginning
    // on the lines up to it are told.
    int64_t openQuoteTo_ = 0;
    int64_t openQuoteLine_ = 0;
    ReadNotices notices_;
    // The file and record being mapped (only values of a record are told),
    // and what the slip being built met.
    QString notePath_;
    bool noteLineFile_ = true;
    bool mapping_ = false;
    struct {
        bool noted = false;        // a value noted
        int64_t firstLine = 0;     // the record it begins with
        QList<FieldRef> values;    // the fields of its values noted
        int32_t split = 0;         // its records noted as not split as the layout expects
    } slip_;
    // A slip is being built; records noted before a slip was begun, for the
    // next one.
    bool inSlip_ = false;
    int32_t splitPending_ = 0;
    // Marks the mapping of one record for the notes.
    struct Mapping {
        explicit Mapping(bool& on) : on_(on) { on_ = true; }
        ~Mapping() { on_ = false; }
        bool& on_;
    };
    void beginSlipNotes();
    // Product searches of one reading run by key kind and code: a run reads
    // the same codes over and over.
    struct FoundGoods {
        int32_t recNo = 0;
        QString goodsNo;
    };
    std::array<QHash<QString, FoundGoods>, 5> goodsFound_;  // by key kind 1, 2, 4
    bool keepGoodsFound_ = false;
};

}  // namespace ostrane
