// The data initialisation over a management file whose every byte is known:
// per ledger exactly its files deleted and the first ten numbers of its
// control records zeroed (record 4 by its own rule), every other byte kept,
// the new check file; a lock record or a file another program holds leaves
// the ledger as it was and says so; the questions of the command in turn.
#include "curmond/core/DataInit.h"
#include "curmond/core/SearchKeyReNew.h"
#include "data_fixture.h"
#include "datastore/FileSlot.h"
#include "datastore/Mdl_File.h"
#include "other_program.h"
#include "platform/files.h"
#include "platform/ui/vb.h"

namespace {

using namespace curmondtest;
using namespace curmond;
using namespace plat::ui;

constexpr int kRecords = 44;
constexpr int32_t kAsk = vbYesNo + vbQuestion + vbDefaultButton2;
const QString kWarning = "データを初期化すると初期化以前のデータは削除され復元できません。\r\nデータを初期化しますか？";

// Byte i of record r (from 1) of the hand-made management file.
char patternByte(int r, int i) { return char(1 + (r * 37 + i * 11) % 251); }

// Little-endian 32-bit value at byte off of record r.
void setNumber(QByteArray& b, int r, int off, int32_t v) { le(b, (r - 1) * 256 + off, uint32_t(v), 4); }

class DataInitTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        image = QByteArray(kRecords * 256, '\0');
        for (int r = 1; r <= kRecords; ++r)
            for (int i = 0; i < 256; ++i) image[(r - 1) * 256 + i] = patternByte(r, i);
        image[23 * 256 + 140 + 97] = 3;  // data version
        setNumber(image, 4, 60 + 4 * 1, 4711);  // own slip number counter
        setNumber(image, 4, 60 + 4 * 3, 2);     // its kind: 発注日年月
        writeFiles();
    }
    void writeFiles() {
        writeFile(data + "/KANRI.KMB", image);
        for (int l = 0; l < 4; ++l)
            for (const QString& f : ledgerDataFiles(l)) writeFile(f, "ledger " + QByteArray::number(l));
    }
    void TearDown() override {
        plat::files::closeAll();
        DataTest::TearDown();
    }
    // The image with bytes 60-99 of the records zeroed.
    // The counters of the records zeroed; the first, the ledger's lock
    // record, also loses what stands in its mark bytes (240-255): the pattern
    // there is no mark, and the emptied keys leave nothing to finish.
    static QByteArray zeroed(QByteArray b, const QList<int32_t>& records) {
        for (int32_t r : records)
            for (int i = 60; i < 100; ++i) b[(r - 1) * 256 + i] = 0;
        for (int i = 240; i < 256; ++i) b[(records.first() - 1) * 256 + i] = 0;
        return b;
    }
    LedgerInitResult initialise(int ledger, bool ownSlipNo = false, QString* held = nullptr) {
        int16_t err = 0;
        EXPECT_TRUE(zd::Fnc_FileOpenRandom(zd::Paths.Kanri, zd::FileSlot[zd::kSlotKanri], zd::kRangeUpper, 3, 4,
                                           256, err));
        const LedgerInitResult r = initialiseLedger(ledger, ownSlipNo, held);
        zd::Fnc_FileCloseNo(zd::FileSlot[zd::kSlotKanri], err);
        return r;
    }
    bool filesThere(int ledger) const {
        for (const QString& f : ledgerDataFiles(ledger))
            if (readFile(f) != "ledger " + QByteArray::number(ledger)) return false;
        return true;
    }
    bool filesGone(int ledger) const {
        for (const QString& f : ledgerDataFiles(ledger))
            if (QFileInfo::exists(f) && !(ledger == kLedgerDHead && f == zd::Paths.SCheck)) return false;
        return true;
    }
    QByteArray image;
};

TEST_F(DataInitTest, EachLedgerResetsExactlyItsCounters) {
    const struct {
        int ledger;
        QList<int32_t> records;
    } cases[] = {
        {kLedgerGoods, {3, 25, 26, 27, 28, 29}},
        {kLedgerTokui, {2, 30, 31, 32, 33}},
        {kLedgerCGTanka, {41, 42, 43}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ledger);
        writeFiles();
        EXPECT_EQ(initialise(c.ledger), LedgerInitResult::Done);
        EXPECT_EQ(readFile(data + "/KANRI.KMB"), zeroed(image, c.records));
        EXPECT_TRUE(filesGone(c.ledger));
        for (int other = 0; other < 4; ++other)
            if (other != c.ledger) {
                EXPECT_TRUE(filesThere(other)) << other;
            }
    }
}

// The slips keep their own slip number counter and kind unless the
// numbering restarts, and get a new check file of 144,400 zero bytes.
TEST_F(DataInitTest, SlipsAndTheOwnSlipNumber) {
    QByteArray kept = zeroed(image, {4, 34, 35, 36, 37, 38});
    setNumber(kept, 4, 64, 4711);
    setNumber(kept, 4, 72, 2);
    EXPECT_EQ(initialise(kLedgerDHead), LedgerInitResult::Done);
    EXPECT_EQ(readFile(data + "/KANRI.KMB"), kept);
    EXPECT_EQ(readFile(zd::Paths.SCheck), QByteArray(144400, '\0'));
    EXPECT_TRUE(filesGone(kLedgerDHead));
    EXPECT_TRUE(filesThere(kLedgerGoods));

    writeFile(zd::Paths.SCheck, QByteArray(200000, '\7'));
    Gbl.DenpyouNoKind = 1;
    Gbl.DenpyouNoStart = 99;
    QByteArray restarted = zeroed(image, {4, 34, 35, 36, 37, 38});
    setNumber(restarted, 4, 64, 99);
    setNumber(restarted, 4, 72, 1);
    writeFile(data + "/KANRI.KMB", image);
    EXPECT_EQ(initialise(kLedgerDHead, true), LedgerInitResult::Done);
    EXPECT_EQ(readFile(data + "/KANRI.KMB"), restarted);
    EXPECT_EQ(readFile(zd::Paths.SCheck), QByteArray(144400, '\0'));
}

TEST_F(DataInitTest, AMissingFileCountsAsDeleted) {
    QFile::remove(zd::Paths.GoodsKeyMirror[3]);
    EXPECT_EQ(initialise(kLedgerGoods), LedgerInitResult::Done);
    EXPECT_TRUE(filesGone(kLedgerGoods));
}

// Another program holds the lock record, or a file of the ledger open:
// nothing is deleted, no byte of the management file changes, and the
// command says why.
TEST_F(DataInitTest, AnotherProgramKeepsTheLedgerAsItWas) {
    const struct {
        const char* what;
        int ledger;
        QString path;
        int32_t lockRecord;
        LedgerInitResult result;
        QString message;
    } cases[] = {
        {"lock", kLedgerGoods, data + "/KANRI.KMB", 3, LedgerInitResult::LockRefused,
         "商品データは他のプログラムが更新中のため、初期化できません。\r\n"
         "他のプログラムを終了してから、再度、初期化を行って下さい。"},
        {"open file", kLedgerTokui, zd::Paths.TokuiKeyBlock[1], 0, LedgerInitResult::FileHeld,
         "「TOKUIS2S.KMB」を他のプログラムが使用しているため、得意先データを初期化できません。\r\n"
         "他のプログラムを終了してから、再度、初期化を行って下さい。"},
        {"check file", kLedgerDHead, zd::Paths.SCheck, 0, LedgerInitResult::FileHeld,
         "「SCHECK.KMB」を他のプログラムが使用しているため、伝票データを初期化できません。\r\n"
         "他のプログラムを終了してから、再度、初期化を行って下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = otherProgram(c.path, c.lockRecord);
        QString held;
        EXPECT_EQ(initialise(c.ledger, false, &held), c.result);
        if (c.result == LedgerInitResult::FileHeld) {
            EXPECT_EQ(held, c.path);
        }
        EXPECT_TRUE(filesThere(c.ledger));
        EXPECT_EQ(readFile(data + "/KANRI.KMB"), image);

        DataInitRequest request;
        request.ledgers[size_t(c.ledger)] = true;
        ScriptedBox box{{vbYes}, {}, {}};
        EXPECT_TRUE(Fnc_DataInit(request, box.fn(), {}));
        ASSERT_EQ(box.shown.size(), 2);
        EXPECT_EQ(box.shown[1], c.message);
        EXPECT_EQ(box.styles[1], vbCritical);
        EXPECT_TRUE(filesThere(c.ledger));
        release(*other);
    }
}

TEST_F(DataInitTest, QuestionsOfTheCommand) {
    ScriptedBox box;
    DataInitRequest request;
    EXPECT_TRUE(Fnc_DataInit(request, box.fn(), {}));
    EXPECT_TRUE(box.shown.isEmpty());

    // Products and slips: two confirmations, the first declined.
    request.ledgers = {true, false, true, false};
    box = ScriptedBox{{vbNo, vbYes}, {}, {}};
    EXPECT_TRUE(Fnc_DataInit(request, box.fn(), {}));
    EXPECT_EQ(box.shown, QStringList({"商品データを初期化します。\r\n" + kWarning,
                                      "伝票データを初期化します。\r\n伝票番号種類：発注日年月\r\n\r\n" + kWarning,
                                      "伝票データを初期化しました。"}));
    EXPECT_EQ(box.styles, QList<int32_t>({kAsk, kAsk, vbInformation}));
    EXPECT_TRUE(filesThere(kLedgerGoods));
    EXPECT_TRUE(filesGone(kLedgerDHead));
}

// A new numbering: the own slip number dialog opens with the stored kind
// and comes again while the kind is declined; a declined confirmation
// leaves record 4 as it was.
TEST_F(DataInitTest, ANewOwnSlipNumbering) {
    DataInitRequest request;
    request.ledgers[kLedgerDHead] = true;
    request.ownSlipNo = true;
    QList<int16_t> shownKinds;
    int dialogs = 0;
    auto dialog = [&] {
        shownKinds << Gbl.DenpyouNoKind;
        Gbl.DenpyouNoKind = int16_t(++dialogs == 1 ? 1 : 0);
        Gbl.DenpyouNoStart = 0;
        return true;
    };
    const QString kindAsk = "自社伝票№の自動割り振りは、%1で行います。\r\nよろしいですか？";
    const QString confirm = "伝票データを初期化します。\r\n伝票番号種類：連番\r\n開始伝票№：1";
    ScriptedBox box{{vbNo, vbYes, vbNo}, {}, {}};
    EXPECT_TRUE(Fnc_DataInit(request, box.fn(), dialog));
    EXPECT_EQ(shownKinds, QList<int16_t>({2, 1}));
    EXPECT_EQ(box.shown, QStringList({kindAsk.arg("入力年月"), kindAsk.arg("連番"), confirm}));
    EXPECT_EQ(box.styles[0], vbYesNo + vbDefaultButton2);
    EXPECT_EQ(readFile(data + "/KANRI.KMB"), image);
    EXPECT_TRUE(filesThere(kLedgerDHead));

    // The dialog left without a numbering: no question, the slips stay.
    box = ScriptedBox{{}, {}, {}};
    EXPECT_TRUE(Fnc_DataInit(request, box.fn(), [] { return false; }));
    EXPECT_EQ(box.shown, QStringList());
    EXPECT_EQ(readFile(data + "/KANRI.KMB"), image);
    EXPECT_TRUE(filesThere(kLedgerDHead));

    dialogs = 1;
    box = ScriptedBox{{vbYes, vbYes}, {}, {}};
    EXPECT_TRUE(Fnc_DataInit(request, box.fn(), dialog));
    EXPECT_EQ(box.shown.last(), "伝票データを初期化しました。");
    EXPECT_EQ(kanriNumber(4, 1), 0);
    EXPECT_EQ(kanriNumber(4, 3), 0);
}

}  // namespace
