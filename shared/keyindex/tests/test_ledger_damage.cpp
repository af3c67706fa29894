// Both ledger write sets over small damaged data folders: a record count
// that the ledger file cannot hold, and mirror values that cannot name the
// record's entry. Each is refused alike, reported once as damage of the file
// that holds the value, and leaves every file as it was; the states a valid
// folder can be in still work.
#include "datastore/DataDamage.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledger_fixture.h"

#include <limits>

namespace {

using namespace zd::keyindex;
using ledgertest::readFile;
using ledgertest::writeFile;

struct Ledger {
    const char* name;
    const LedgerTraits& (*traits)();
    // The records of a new entry with this number and name.
    QList<QByteArray> (*records)(const QString& no, const QString& name);
};

const Ledger kLedgers[] = {
    {"customers", customerLedger,
     [](const QString& no, const QString& name) {
         return QList<QByteArray>{zd::packed(ledgertest::customer(no, name, "店")),
                                  zd::packed(zd::Fnc_InitTokui2())};
     }},
    {"products", productLedger,
     [](const QString& no, const QString& name) {
         return QList<QByteArray>{zd::packed(ledgertest::bufferOf(ledgertest::named(no, name)))};
     }},
};

void PrintTo(const Ledger& l, std::ostream* os) { *os << l.name; }

class LedgerDamageTest : public kitest::KeyFolderTest, public ::testing::WithParamInterface<Ledger> {
protected:
    void SetUp() override {
        KeyFolderTest::SetUp();
        closeWriteSets();
        zd::clearDamageReports();
    }
    void TearDown() override {
        zd::clearDamageReports();
        KeyFolderTest::TearDown();
    }
    const LedgerTraits& t() const { return GetParam().traits(); }
    const zd::keyindex::FamilyTraits& keys() const { return zd::keyindex::FamilyTraits::of(t().family); }

    int32_t add(const QString& no, const QString& name) {
        int32_t r = 0;
        EXPECT_EQ(writeLedger(t(), GetParam().records(no, name), r), WriteResult::Written) << no.toStdString();
        return r;
    }
    WriteResult rewrite(int32_t r, const QString& no, const QString& name) {
        return writeLedger(t(), GetParam().records(no, name), r);
    }
    // Every file a write may touch.
    QList<QByteArray> everything() const {
        QList<QByteArray> all{readFile(data + "/KANRI.KMB")};
        for (int s : t().dataSlots) all << readFile(kitest::pathOf(s));
        for (int k = 0; k < keys().kinds; ++k)
            for (int s : {keys().tableSlot, keys().mirrorSlot, keys().blockSlot}) all << readFile(kitest::pathOf(s + k));
        return all;
    }
    QString mirrorFile(int kind) const { return QFileInfo(kitest::pathOf(keys().mirrorSlot + kind)).fileName(); }
    void setMirror(int kind, int32_t rec, const QByteArray& value) {
        const QString path = kitest::pathOf(keys().mirrorSlot + kind);
        QByteArray m = readFile(path);
        m.replace((rec - 1) * 4, 4, value);
        writeFile(path, m);
    }
};

TEST_P(LedgerDamageTest, ACountTheLedgerFileCannotHoldWritesNothing) {
    add("A1", "B");
    add("A2", "C");
    const QByteArray ledgerFile = readFile(kitest::pathOf(t().dataSlots.first()));
    // Beyond the two records (and the one a write stopped before could leave),
    // up to where the next record number would overflow, or below zero.
    for (int32_t count : {4, std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max(), -1}) {
        SCOPED_TRACE(count);
        zd::clearDamageReports();
        setNumber(t().lockRecord(), 0, count);
        const QList<QByteArray> before = everything();
        int32_t r = 0;
        EXPECT_EQ(writeLedger(t(), GetParam().records("A3", "D"), r), WriteResult::Damaged);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(rewrite(1, "A1", "E"), WriteResult::Damaged);
        EXPECT_EQ(changeLedgerNumber(t(), 1, "A1", "Z1"), ChangeResult::Damaged);
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(readFile(kitest::pathOf(t().dataSlots.first())).size(), ledgerFile.size());
        EXPECT_EQ(zd::damagedFiles(), QStringList{"KANRI.KMB"});
    }
    // A count one above the file (a write stopped after raising it) is valid:
    // the next record takes the number after it.
    setNumber(t().lockRecord(), 0, 3);
    EXPECT_EQ(add("A3", "D"), 4);
    EXPECT_EQ(number(t().lockRecord(), 0), 4);
    EXPECT_EQ(rewrite(1, "A1", "E"), WriteResult::Written);
}

TEST_P(LedgerDamageTest, AMirrorValueThatCannotNameTheRecordsEntryWritesNothing) {
    add("A1", "B");
    const int32_t other = add("A2", "C");
    add("A3", "D");
    const QList<QByteArray> valid = everything();
    struct Case {
        const char* what;
        int kind;
        QByteArray value;
    };
    const QByteArray otherEntry = readFile(kitest::pathOf(keys().mirrorSlot + 1)).mid((other - 1) * 4, 4);
    QByteArray low(4, '\0'), negative(4, '\0');
    zd::putI32(low.data(), 50);
    zd::putI32(negative.data(), -1);
    const Case cases[] = {
        {"garbage beyond the table", 0, QByteArray("AAAA")},
        {"another record's entry", 1, otherEntry},
        {"a record of the first hundred", 1, low},
        {"negative", 0, negative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zd::clearDamageReports();
        setMirror(c.kind, 1, c.value);
        const QList<QByteArray> before = everything();
        // Unchanged and with another name: both refused before anything is written.
        EXPECT_EQ(rewrite(1, "A1", "B"), WriteResult::Damaged);
        EXPECT_EQ(rewrite(1, "A1", "X"), WriteResult::Damaged);
        if (c.kind == 0) {
            EXPECT_EQ(changeLedgerNumber(t(), 1, "A1", "Z1"), ChangeResult::Damaged);
        }
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(zd::damagedFiles(), QStringList{mirrorFile(c.kind)});
        // Paging from the record finds nothing to go to rather than a wrong place.
        if (c.kind == 0 && c.value == QByteArray("AAAA")) {
            int32_t found = -1;
            EXPECT_TRUE(pageLedger(t(), 1, true, found));
            EXPECT_EQ(found, 0);
        }
        // Back to the valid folder for the next case.
        writeFile(kitest::pathOf(keys().mirrorSlot + c.kind),
                  valid[1 + t().dataSlots.size() + 3 * c.kind + 1]);
    }
    EXPECT_EQ(everything(), valid);
    // The valid folder takes the same writes.
    zd::clearDamageReports();
    EXPECT_EQ(rewrite(1, "A1", "X"), WriteResult::Written);
    EXPECT_TRUE(zd::damagedFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothLedgers, LedgerDamageTest, ::testing::ValuesIn(kLedgers),
                         [](const auto& info) { return std::string(info.param.name); });

// The customers are kept in two files at one record number. Either file
// short of the count (the other holding every record counted) is that
// file's damage: a new customer, a rewrite and a number change are refused
// with the damage message naming it, and no byte of the data folder changes
// (the write does not pad the short file up to its record).
class CustomerFilesDamage : public ledgertest::CustomerFolderTest {
protected:
    QMap<QString, QByteArray> folder() const {
        QMap<QString, QByteArray> m;
        for (const QString& name : QDir(data).entryList(QDir::Files)) m[name] = readFile(data + "/" + name);
        return m;
    }
    void TearDown() override {
        zd::setDamageHandler({});
        zd::clearDamageReports();
        CustomerFolderTest::TearDown();
    }
    // Customers C1 to C3.
    void seed() {
        for (const char* no : {"C1", "C2", "C3"}) {
            int32_t r = 0;
            ASSERT_EQ(writeCustomer(ledgertest::customer(no, "社"), zd::Fnc_InitTokui2(), r), WriteResult::Written);
        }
    }
    // The files opened again as a program opens them, with the damage it
    // reports from now on in said.
    void reopen() {
        openAll();
        closeWriteSets();
        zd::clearDamageReports();
        said.clear();
        zd::setDamageHandler([this](const QString& m) { said << m; });
    }
    QStringList said;
};

TEST_F(CustomerFilesDamage, AShortCustomerFileIsNamedAndNothingIsWritten) {
    seed();
    const QMap<QString, QByteArray> seeded = folder();
    const struct {
        const char* what;
        const char* file;
        int keep;  // bytes of it kept
    } cases[] = {
        {"TOKUI2.KMB empty", "TOKUI2.KMB", 0},
        {"TOKUI2.KMB holding one record", "TOKUI2.KMB", 512},
        {"TOKUI.KMB holding one record", "TOKUI.KMB", 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zd::closeAllFiles();
        for (auto it = seeded.begin(); it != seeded.end(); ++it) writeFile(data + "/" + it.key(), it.value());
        writeFile(data + "/" + c.file, seeded.value(c.file).left(c.keep));
        reopen();
        const QMap<QString, QByteArray> before = folder();

        int32_t r = 0;
        EXPECT_EQ(writeCustomer(ledgertest::customer("C4", "社"), zd::Fnc_InitTokui2(), r), WriteResult::Damaged);
        EXPECT_EQ(r, 0);
        r = 1;
        EXPECT_EQ(writeCustomer(ledgertest::customer("C1", "新社"), zd::Fnc_InitTokui2(), r), WriteResult::Damaged);
        EXPECT_EQ(changeLedgerNumber(customerLedger(), 1, "C1", "C9"), ChangeResult::Damaged);
        EXPECT_EQ(folder(), before);
        EXPECT_EQ(said, QStringList{zd::damageMessage(c.file, zd::DamageCause::Cut)});
    }
}

// The keys must be rebuilt (their mark is damaged) over a customer file
// that ends inside its last record, or a customer file short of the count
// whose details hold every record counted: the rebuild names the file as
// cut before any key file is emptied, and the write stores nothing.
TEST_F(CustomerFilesDamage, ARebuildOverACutCustomerFileNamesItAndEmptiesNothing) {
    seed();
    ASSERT_TRUE(zd::finishKeyBatches());
    zd::closeAllFiles();
    const QMap<QString, QByteArray> seeded = folder();
    const struct {
        const char* file;
        int keep;  // bytes of it kept, -1: all but its last 50
    } cases[] = {{"TOKUI.KMB", -1}, {"TOKUI2.KMB", -1}, {"TOKUI.KMB", 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " keeping " + std::to_string(c.keep));
        zd::closeAllFiles();
        for (auto it = seeded.begin(); it != seeded.end(); ++it) writeFile(data + "/" + it.key(), it.value());
        QByteArray kanri = seeded.value("KANRI.KMB");
        kanri.replace(256 + 240, 16, QByteArray(16, 'x'));
        writeFile(data + "/KANRI.KMB", kanri);
        const QByteArray whole = seeded.value(c.file);
        writeFile(data + "/" + c.file, c.keep < 0 ? whole.chopped(50) : whole.left(c.keep));
        reopen();
        const QMap<QString, QByteArray> before = folder();
        int32_t r = 0;
        EXPECT_NE(writeCustomer(ledgertest::customer("C4", "社"), zd::Fnc_InitTokui2(), r), WriteResult::Written);
        EXPECT_EQ(folder(), before);
        EXPECT_EQ(said, QStringList{zd::damageMessage(c.file, zd::DamageCause::Cut)});
    }
}

}  // namespace
