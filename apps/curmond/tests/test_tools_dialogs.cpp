// The seven settings dialogs of the Tools menu, opened from the main window
// over a management file whose records are filled with sentinel bytes:
// each writes only the bytes it owns, from a fresh read under the lock, and
// writes nothing to a record another program holds locked.
#include "curmond/core/InputItemTables.h"
#include "curmond/ui/SFrm_Main.h"
#include "curmond/ui/SFrm_Sub02.h"
#include "curmond/ui/SFrm_Sub03.h"
#include "curmond/ui/SFrm_Sub05.h"
#include "curmond/ui/SFrm_Sub06.h"
#include "curmond/ui/SFrm_Sub07.h"
#include "curmond/ui/SFrm_Sub08.h"
#include "curmond/ui/SFrm_Sub09.h"
#include "golden.h"
#include "platform/ui/testing/NumberBoxes.h"
#include "curmond/ui/Common.h"
#include "screen_fixture.h"

#include <QAbstractButton>
#include <QProcess>
#include <QTabBar>
#include <map>
#include <set>

namespace {

using namespace curmondtest;
using namespace plat::ui;

// Bytes of the record other programs own, as they stood before and after
// another program's change made while a dialog is open.
uint8_t sentinel(int offset) { return uint8_t(0xA0 + (offset * 37) % 0x5F); }
uint8_t changed(int offset) { return uint8_t(0x21 + (offset * 11) % 0x5E); }

constexpr int kVersionOffset = 140 + 97;  // record 24: the data version stays 3

// Offsets in a record of Bytes n of its byte array.
QList<int> arrayBytes(std::initializer_list<std::pair<int, int>> runs) {
    QList<int> out;
    for (auto [from, to] : runs)
        for (int n = from; n <= to; ++n) out << 140 + n;
    return out;
}

// The bytes each dialog owns, from the field tables: record -> offsets.
using Owned = std::map<int, QList<int>>;

const Owned kSlipEntryItems = {{1, arrayBytes({{0, 50}})}};
const Owned kMoveOrder = {{5, arrayBytes({{0, 6}, {25, 35}, {50, 69}, {75, 89}})},
                          {6, arrayBytes({{0, 6}, {25, 35}, {50, 69}, {75, 89}})}};
const Owned kFKeys = {{23, [] {
                           QList<int> o;
                           for (int i = 0; i < 20; ++i) o << i << 40 + i;  // actions 0-9, numbers and codes
                           return o;
                       }()}};
const Owned kExcel = {{17, arrayBytes({{0, 99}})}, {19, arrayBytes({{0, 99}})}};
const QList<int> kSlipTabBytes = arrayBytes({{0, 6}, {25, 35}, {50, 69}, {75, 89}});
const Owned kIme = {{8, arrayBytes({{0, 10}})}, {10, arrayBytes({{0, 22}})}, {22, kSlipTabBytes}};
const Owned kKinds = {{9, arrayBytes({{0, 10}})}, {11, arrayBytes({{0, 22}})}, {7, kSlipTabBytes}};
const Owned kBehaviour = {{24, arrayBytes({{0, 2}, {50, 52}, {55, 64}})}};

// Rows that show a check box: the view draws one for every row that holds
// a check state.
int boxedRows(const ListBox* list) {
    int n = 0;
    for (int i = 0; i < list->listCount(); ++i) n += list->item(i)->data(Qt::CheckStateRole).isValid();
    return n;
}

const QList<int> kSentinelRecords = {1, 5, 6, 7, 8, 9, 10, 11, 17, 19, 22, 23, 24};

class ToolsDialogTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        image = readFile(data + "/KANRI.KMB");
        if (image.size() < 43 * 256) image.resize(43 * 256, '\0');
        // Every settings record full of sentinel bytes, the bytes a dialog
        // owns 0 so that every dialog has a plain start.
        std::set<std::pair<int, int>> owned;
        for (const Owned* o : {&kSlipEntryItems, &kMoveOrder, &kFKeys, &kExcel, &kIme, &kKinds, &kBehaviour})
            for (const auto& [record, offsets] : *o)
                for (int off : offsets) owned.insert({record, off});
        for (int record : kSentinelRecords)
            for (int off = 0; off < 256; ++off)
                image[(record - 1) * 256 + off] = owned.count({record, off}) ? 0 : char(sentinel(off));
        image[23 * 256 + kVersionOffset] = 3;
        writeFile(data + "/KANRI.KMB", image);
    }
    void TearDown() override {
        closeMain();
        DataTest::TearDown();
    }

    void openMain() {
        zd::Fnc_SetFKeyDefault(zd::FKeySet);
        main = std::make_unique<curmond::SFrm_Main>();
        main->Show();
        QApplication::setActiveWindow(main.get());
        settle();
    }
    void closeMain() {
        if (main && main->isLoaded()) {
            Script s;
            s.answer(vbYes);
            main->Unload();
        }
        main.reset();
    }

    QByteArray record(int n) { return readFile(data + "/KANRI.KMB").mid((n - 1) * 256, 256); }
    uint8_t byteAt(int n, int offset) { return uint8_t(record(n)[offset]); }

    // Another program stores new values in every byte of the records the
    // dialog does not own.
    void otherProgramWrites(const Owned& owned) {
        QFile f(data + "/KANRI.KMB");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (const auto& [n, offsets] : owned) {
            for (int off = 0; off < 256; ++off) {
                if (offsets.contains(off) || (n == 24 && off == kVersionOffset)) continue;
                f.seek(qint64(n - 1) * 256 + off);
                const char c = char(changed(off));
                f.write(&c, 1);
            }
        }
    }

    QByteArray image;
    std::unique_ptr<curmond::SFrm_Main> main;
};

// A record of another program on the same folder held locked.
class LockHolder {
public:
    LockHolder(const QString& kanri, int record) {
        p_.start(CURMOND_LOCK_HOLDER, {kanri, QString::number(record)});
        p_.waitForReadyRead(5000);
        ok_ = p_.readLine().trimmed() == "locked";
    }
    ~LockHolder() {
        p_.closeWriteChannel();
        p_.waitForFinished(5000);
    }
    bool ok() const { return ok_; }

private:
    QProcess p_;
    bool ok_ = false;
};

// How a case edits its dialog; meanwhile runs once the edit is made and
// before the register command, which is confirmed and acknowledged.
using Meanwhile = std::function<void()>;
struct DialogCase {
    const char* name;
    std::function<QAction*(curmond::SFrm_Main&)> menu;
    std::function<void(Script&, Meanwhile)> drive;
    QString question;
    Owned owned;
    QList<std::tuple<int, int, int>> expected;  // record, offset, value after the edit
    int lockedRecord;                           // the record another program holds in the lock case
    QList<int> writtenDespiteLock;              // records written before the lock is met
};

const QString kQuestionFirst = "よろしいですか？\r\n登録します。";
const QString kAskFirst = "登録します。\r\nよろしいですか？";

const QString kNotRegistered = "設定の変更が登録されていません。\r\n登録せずに前の画面に戻りますか？";

// Back from a dialog whose changes are not registered: asked, and Yes.
void backWithoutRegistering(CommandButton* back) {
    Script s;
    s.answer(vbYes);
    back->click();
    EXPECT_EQ(s.texts(), QStringList{kNotRegistered});
}

// The registration fails (another program holds a record): closing then
// asks about the settings not registered, and is answered Yes.
bool registrationFails = false;

template <class T>
void registerAndClose(Script& s, T& d, CommandButton* reg, CommandButton* close) {
    (void)d;
    s.answer(vbYes).answer(vbOK);
    reg->click();
    if (registrationFails) s.answer(vbYes);
    close->click();
}

QList<DialogCase> dialogCases() {
    QList<DialogCase> cases;
    cases.append({"slip entry items", [](curmond::SFrm_Main& m) { return m.MENU_DenpyoInput; },
                  [](Script& s, Meanwhile meanwhile) {
                      s.drive<curmond::SFrm_Sub02>([&s, meanwhile](curmond::SFrm_Sub02& d) {
                          curmond::setEntryTicked(d.List1[0], 0, true);
                          d.List1[0]->setListIndex(7);  // 社名
                          d.Command1[0]->click();
                          meanwhile();
                          registerAndClose(s, d, d.Command2[0], d.Command2[1]);
                      });
                  },
                  kQuestionFirst, kSlipEntryItems, {{1, 140, 1}, {1, 147, 2}, {1, 141, 0}, {1, 190, 0}}, 1, {}});
    cases.append({"move order", [](curmond::SFrm_Main& m) { return m.MENU_ItemMove; },
                  [](Script& s, Meanwhile meanwhile) {
                      s.drive<curmond::SFrm_Sub03>([&s, meanwhile](curmond::SFrm_Sub03& d) {
                          d.List1[3]->setListIndex(0);
                          d.Command2[6]->click();  // ▼ of header 3
                          meanwhile();
                          registerAndClose(s, d, d.Command1[0], d.Command1[1]);
                      });
                  },
                  kQuestionFirst, kMoveOrder,
                  // Positions all 0: the first field keeps 0, the others follow in
                  // field order, not stopped at; header 3's last two keep their own.
                  {{5, 140, 0}, {5, 141, 1}, {6, 146, 6}, {6, 215, 1}, {6, 216, 0}, {5, 215, 0}, {5, 216, 1},
                   {6, 228, 13}, {6, 229, 14}, {5, 229, 0}},
                  6, {}});
    cases.append({"function keys", [](curmond::SFrm_Main& m) { return m.MENU_SETKEY; },
                  [](Script& s, Meanwhile meanwhile) {
                      s.drive<curmond::SFrm_Sub07>([&s, meanwhile](curmond::SFrm_Sub07& d) {
                          d.List1->setListIndex(0);
                          d.List2->setListIndex(1);  // <F5>
                          emit d.List2->DblClick();
                          meanwhile();
                          registerAndClose(s, d, d.Command2[0], d.Command2[1]);
                      });
                  },
                  kQuestionFirst, kFKeys, {{23, 0, 4}, {23, 1, 0}, {23, 40, 116}, {23, 18, 16}, {23, 58, 27}, {23, 59, 0}},
                  23, {}});
    cases.append({"spreadsheet items", [](curmond::SFrm_Main& m) { return m.MENU_Excel; },
                  [](Script& s, Meanwhile meanwhile) {
                      s.drive<curmond::SFrm_Sub08>([&s, meanwhile](curmond::SFrm_Sub08& d) {
                          d.Command1[2]->click();  // every item output
                          d.Combo1->setListIndex(1);
                          d.Command1[2]->click();
                          d.List1[0]->setListIndex(0);
                          d.Command1[0]->click();  // code 1 not output in pattern 2
                          meanwhile();
                          registerAndClose(s, d, d.Command2[0], d.Command2[1]);
                      });
                  },
                  kQuestionFirst, kExcel,
                  {{17, 140, 1}, {17, 192, 53}, {17, 193, 0}, {19, 140, 2}, {19, 191, 53}, {19, 192, 0}}, 19, {17}});
    cases.append({"input method modes", [](curmond::SFrm_Main& m) { return m.MENU_IME; },
                  [](Script& s, Meanwhile meanwhile) {
                      s.drive<curmond::SFrm_Sub05>([&s, meanwhile](curmond::SFrm_Sub05& d) {
                          d.List2[0]->setListIndex(3);
                          emit d.List2[0]->DblClick();  // 商品№
                          d.TabStrip1->setSelectedIndex(2);
                          d.List1[2]->setListIndex(52);  // 請求日
                          d.List2[0]->setListIndex(8);
                          QTest::keyClick(d.List2[0], Qt::Key_Space);
                          meanwhile();
                          registerAndClose(s, d, d.Command1[0], d.Command1[1]);
                      });
                  },
                  kAskFirst, kIme, {{8, 140, 3}, {22, 229, 8}, {22, 228, 0}}, 10, {8}});
    cases.append({"character kinds", [](curmond::SFrm_Main& m) { return m.MENU_InputKind; },
                  [](Script& s, Meanwhile meanwhile) {
                      s.drive<curmond::SFrm_Sub06>([&s, meanwhile](curmond::SFrm_Sub06& d) {
                          d.List2[0]->setListIndex(4);
                          emit d.List2[0]->DblClick();  // 商品№
                          d.TabStrip1->setSelectedIndex(2);
                          d.List1[2]->setListIndex(51);
                          d.List2[0]->setListIndex(3);
                          QTest::keyClick(d.List2[0], Qt::Key_Return);
                          d.List1[2]->setListIndex(52);
                          d.List2[0]->setListIndex(5);
                          emit d.List2[0]->DblClick();
                          meanwhile();
                          registerAndClose(s, d, d.Command1[0], d.Command1[1]);
                      });
                  },
                  kAskFirst, kKinds, {{9, 140, 4}, {7, 228, 3}, {7, 229, 5}}, 11, {9}});
    cases.append({"input behaviour", [](curmond::SFrm_Main& m) { return m.WriteInfo; },
                  [](Script& s, Meanwhile meanwhile) {
                      s.drive<curmond::SFrm_Sub09>([&s, meanwhile](curmond::SFrm_Sub09& d) {
                          d.Check1[0]->setValue(vbChecked);
                          d.Text1->setText("7");
                          d.Text2->setText("3");
                          d.Text3[0]->setText("5");
                          d.Text4->setText("2");
                          meanwhile();
                          registerAndClose(s, d, d.Command2[0], d.Command2[1]);
                      });
                  },
                  kAskFirst, kBehaviour,
                  {{24, 140, 1}, {24, 141, 0}, {24, 191, 7}, {24, 198, 3}, {24, 201, 5}, {24, 203, 0}, {24, 204, 2}},
                  24, {}});
    return cases;
}

// Each dialog through its menu entry: the edit reaches the bytes it owns,
// and what another program stored meanwhile in every other byte of those
// records survives; no other record changes.
TEST_F(ToolsDialogTest, EachDialogWritesOnlyItsOwnBytes) {
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        writeFile(data + "/KANRI.KMB", image);
        openMain();
        Script script;
        c.drive(script, [&] { otherProgramWrites(c.owned); });
        c.menu(*main)->trigger();
        EXPECT_EQ(texts(script).mid(1), QStringList({c.question, "登録しました。"}));
        EXPECT_EQ(script.shown.value(2).icon, vbInformation);
        EXPECT_EQ(zd::FileSlot[0], 0);

        const QByteArray after = readFile(data + "/KANRI.KMB");
        for (int n = 1; n <= int(image.size() / 256); ++n) {
            const auto own = c.owned.find(n);
            for (int off = 0; off < 256; ++off) {
                const uint8_t b = uint8_t(after[(n - 1) * 256 + off]);
                if (own == c.owned.end()) {
                    ASSERT_EQ(b, uint8_t(image[(n - 1) * 256 + off])) << "record " << n << " offset " << off;
                } else if (!own->second.contains(off)) {
                    const uint8_t want = n == 24 && off == kVersionOffset ? 3 : changed(off);
                    ASSERT_EQ(b, want) << "record " << n << " offset " << off;
                }
            }
        }
        for (const auto& [n, off, value] : c.expected) EXPECT_EQ(byteAt(n, off), value) << n << " @" << off;
        closeMain();
    }
}

// Another program holds one of the records locked when the user registers:
// the failure message, and that record as it was; records handled before it
// are written, as the dialogs go through their records in turn.
TEST_F(ToolsDialogTest, ALockedRecordIsNotWritten) {
    registrationFails = true;
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        writeFile(data + "/KANRI.KMB", image);
        openMain();
        std::unique_ptr<LockHolder> holder;
        Script script;
        c.drive(script, [&] {
            holder = std::make_unique<LockHolder>(data + "/KANRI.KMB", c.lockedRecord);
            ASSERT_TRUE(holder->ok());
        });
        c.menu(*main)->trigger();
        EXPECT_EQ(texts(script).mid(1), QStringList({c.question, "登録に失敗しました。", kNotRegistered}));
        EXPECT_EQ(script.shown.value(2).icon, vbCritical);
        holder.reset();
        for (const auto& [n, offsets] : c.owned) {
            const QByteArray before = image.mid((n - 1) * 256, 256);
            if (c.writtenDespiteLock.contains(n)) EXPECT_NE(record(n), before) << n;
            else EXPECT_EQ(record(n), before) << n;
        }
        // The program's keys stay as they were when record 23 was not written.
        EXPECT_EQ(zd::FKeySet.KeyIndex[0], 1);
        closeMain();
    }
    registrationFails = false;
}

// A close key moved from ESC to F11 closes the settings dialogs at once,
// this one included, and the main window hears it too and names it on its
// close button.
TEST_F(ToolsDialogTest, ANewKeyWorksAtOnce) {
    openMain();
    Script script;
    script.drive<curmond::SFrm_Sub07>([&](curmond::SFrm_Sub07& d) {
        EXPECT_EQ(d.List1->list(9), "[閉じる] & [戻る]\t<ESC>");
        EXPECT_EQ(d.List2->list(2), "<F11>");
        d.List1->setListIndex(9);
        d.List2->setListIndex(2);
        emit d.List2->DblClick();
        EXPECT_EQ(d.List1->list(9), "[閉じる] & [戻る]\t<F11>");
        EXPECT_EQ(d.List2->list(6), "<ESC>");
        script.answer(vbYes).answer(vbOK);
        key(&d, Qt::Key_F7);
        key(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isLoaded());
        key(&d, Qt::Key_F11);
        EXPECT_FALSE(d.isLoaded());
    });
    main->MENU_SETKEY->trigger();
    EXPECT_EQ(byteAt(23, 18), 10);
    EXPECT_EQ(byteAt(23, 58), 122);
    EXPECT_EQ(main->Command1[1]->text(), "閉じる[F11]");
    EXPECT_EQ(main->Command1[0]->text(), "登録[F7]");

    script.drive<curmond::SFrm_Sub02>([](curmond::SFrm_Sub02& d) {
        EXPECT_EQ(d.Command2[1]->text(), "戻る[F11]");
        key(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isLoaded());
        key(&d, Qt::Key_F11);
        EXPECT_FALSE(d.isLoaded());
    });
    main->MENU_DenpyoInput->trigger();

    script.answer(vbNo);
    key(main.get(), Qt::Key_F11);
    EXPECT_EQ(texts(script).last(), "プログラムを終了します。\r\nよろしいですか？");
    EXPECT_TRUE(main->isLoaded());
}

// A key assigned, registered and the dialog closed with the keyboard alone:
// Enter on the key list assigns as the double click does.
TEST_F(ToolsDialogTest, KeysAssignedByKeyboardAlone) {
    openMain();
    Script script;
    script.drive<curmond::SFrm_Sub07>([&](curmond::SFrm_Sub07& d) {
        key(&d, Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), d.List1);
        key(&d, Qt::Key_Down);  // [一覧]
        key(&d, Qt::Key_K, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), d.List2);
        key(&d, Qt::Key_Down);  // <F5>
        key(&d, Qt::Key_Return);
        EXPECT_EQ(d.List1->list(1), "[一覧]\t<F5>");
        EXPECT_EQ(d.List2->list(1), "<F3>");
        EXPECT_EQ(d.List2->listIndex(), 0);
        EXPECT_EQ(boxedRows(d.List1), 0);
        EXPECT_EQ(boxedRows(d.List2), 0);
        key(&d, Qt::Key_Enter);  // the keypad's Enter: <F1> to [一覧]
        EXPECT_EQ(d.List1->list(1), "[一覧]\t<F1>");
        script.answer(vbYes).answer(vbOK);
        key(&d, Qt::Key_F7);
        key(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isLoaded());
    });
    main->MENU_SETKEY->trigger();
    ASSERT_EQ(texts(script).size(), 3);
    EXPECT_EQ(byteAt(23, 2), 0);    // key number of [一覧]: F1
    EXPECT_EQ(byteAt(23, 42), 112); // and its code
    EXPECT_EQ(byteAt(23, 0), 1);    // [削除] keeps F2
}

// Header 3 positions as older versions and a broken writer left them: the
// last two fields at 0 beside the real first field, and two fields on one
// position. The dialog shows a sound order and registering stores it.
TEST_F(ToolsDialogTest, MoveOrderRepairsHeaderThreePositions) {
    QByteArray b = image;
    auto set = [&](int n, int field, int v) { b[(n - 1) * 256 + 140 + field] = char(v); };
    for (int i = 0; i < 15; ++i) set(6, 75 + i, i);
    set(6, 75 + 13, 0);  // 伝票種類
    set(6, 75 + 14, 0);  // 請求日
    set(6, 75 + 4, 2);   // J欄 on H欄's position
    set(5, 75 + 4, 0);   // J欄 stopped at
    set(5, 75 + 5, 1);   // K欄 skipped
    set(6, 75 + 6, 200); // L欄 past the section
    writeFile(data + "/KANRI.KMB", b);
    openMain();
    Script script;
    script.drive<curmond::SFrm_Sub03>([&](curmond::SFrm_Sub03& d) {
        QStringList shown;
        QList<bool> ticks;
        for (int i = 0; i < d.List1[3]->listCount(); ++i) {
            shown << d.List1[3]->list(i);
            ticks << curmond::entryTicked(d.List1[3], i);
        }
        EXPECT_EQ(shown, QStringList({"F欄", "G欄", "H欄", "I欄", "J欄", "K欄", "L欄", "合計数量", "訂正後合計数量",
                                      "原価金額合計", "訂正後原価金額合計", "売価金額合計", "訂正後売価金額合計",
                                      "伝票種類", "請求日"}));
        EXPECT_EQ(d.List1[3]->list(4), "J欄");  // took the first free position, 4
        EXPECT_FALSE(ticks[4]);                  // not stopped at, as a repaired field
        EXPECT_FALSE(ticks[5]);
        EXPECT_FALSE(ticks[6]);
        EXPECT_TRUE(ticks[13] && ticks[14]);
        script.answer(vbYes).answer(vbOK);
        d.Command1[0]->click();
        d.Command1[1]->click();
    });
    main->MENU_ItemMove->trigger();
    std::set<int> positions;
    for (int i = 0; i < 15; ++i) positions.insert(byteAt(6, 140 + 75 + i));
    EXPECT_EQ(positions.size(), 15u);
    EXPECT_EQ(*positions.rbegin(), 14);
    EXPECT_EQ(byteAt(6, 140 + 75 + 4), 4);
    EXPECT_EQ(byteAt(5, 140 + 75 + 4), 1);
    EXPECT_EQ(byteAt(6, 140 + 75 + 6), 6);
    EXPECT_EQ(byteAt(6, 140 + 88), 13);
    EXPECT_EQ(byteAt(6, 140 + 89), 14);
}

// Pattern 2 is never shown while another program changes it: registering
// pattern 1 leaves pattern 2 as that program stored it, not as it was read
// when the dialog opened.
TEST_F(ToolsDialogTest, SpreadsheetPatternNeverShownIsLeftAlone) {
    QByteArray b = image;
    for (int i = 0; i < 53; ++i) b[16 * 256 + 140 + i] = b[18 * 256 + 140 + i] = char(i + 1);
    writeFile(data + "/KANRI.KMB", b);
    openMain();
    Script script;
    script.drive<curmond::SFrm_Sub08>([&](curmond::SFrm_Sub08& d) {
        EXPECT_EQ(d.List1[0]->listCount(), 53);
        EXPECT_EQ(d.List1[0]->list(7), "");  // code 8 has no label
        d.List1[0]->setListIndex(0);
        d.Command1[0]->click();  // 自社伝票№ not output
        QFile f(data + "/KANRI.KMB");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(18 * 256 + 140);
        f.write(QByteArray::fromHex("0b0c0d") + QByteArray(97, '\0'));  // 社名, 店名, 社・店コード
        f.close();
        script.answer(vbYes).answer(vbOK);
        d.Command2[0]->click();
        d.Command2[1]->click();
    });
    main->MENU_Excel->trigger();
    EXPECT_EQ(record(19).mid(140, 100), QByteArray::fromHex("0b0c0d") + QByteArray(97, '\0'));
    EXPECT_EQ(byteAt(17, 140), 2);
    EXPECT_EQ(byteAt(17, 191), 53);
    EXPECT_EQ(byteAt(17, 192), 0);
}

// Slip entry items: a required item does not move, moving all leaves the
// required ones, and an unknown state byte shows in the list of the item
// before it.
TEST_F(ToolsDialogTest, SlipEntryItemMoves) {
    QByteArray b = image;
    b[140 + 3] = 2;  // D欄 disabled
    b[140 + 4] = 9;  // 訂正区分: unknown, after a disabled item
    b[140 + 5] = 1;  // 実納品日 required
    writeFile(data + "/KANRI.KMB", b);
    curmond::Fnc_SetKanriFileName();
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    curmond::SFrm_Sub02 d(nullptr);
    d.Show();
    EXPECT_EQ(d.List1[1]->listCount(), 2);
    EXPECT_EQ(d.List1[1]->list(1), "訂正区分");
    d.List1[0]->setListIndex(3);
    ASSERT_EQ(d.List1[0]->list(3), "実納品日");
    Script script;
    script.answer(vbOK);
    d.Command1[0]->click();
    EXPECT_EQ(texts(script), QStringList({"必須入力に指定されています。"}));
    EXPECT_EQ(d.List1[0]->listCount(), 49);
    d.Command1[3]->click();
    ASSERT_EQ(d.List1[0]->listCount(), 1);
    EXPECT_EQ(d.List1[0]->list(0), "実納品日");
    d.List1[1]->setListIndex(49);
    d.Command1[1]->click();  // 請求日 back, optional
    EXPECT_EQ(d.List1[0]->list(1), "請求日");
    EXPECT_FALSE(curmond::entryTicked(d.List1[0], 1));
    EXPECT_EQ(d.List1[1]->listIndex(), 48);  // the last one now
    script.answer(vbYes).answer(vbOK);
    key(&d, Qt::Key_F7);
    const QByteArray states = record(1).mid(140, 51);
    QByteArray want(51, 2);
    want[5] = 1;
    want[50] = 0;
    EXPECT_EQ(states.toHex(), want.toHex());
    key(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isLoaded());
}

// The slip entry tab of both per-item dialogs: every row takes its own
// value and lands in the byte of the field table; bytes of no item keep
// theirs. Rows shown as name, tab, value in two characters.
TEST_F(ToolsDialogTest, SlipTabRowsMapToTheirBytes) {
    // row -> byte, from the item table of the slip entry tab.
    const struct {
        int row;
        int byte;
        const char* name;
    } rows[] = {{0, 0, "A欄"},       {6, 6, "E欄"},          {7, 25, "得意先"},      {17, 35, "便"},
                {18, 50, "商品"},     {37, 69, "売価金額"},    {38, 75, "F欄"},        {50, 87, "訂正後売価金額合計"},
                {51, 88, "伝票種類"}, {52, 89, "請求日"}};
    struct Setting {
        const char* name;
        int record;
        int values;
        std::function<QAction*(curmond::SFrm_Main&)> menu;
    } settings[] = {{"modes", 22, 9, [](curmond::SFrm_Main& m) { return m.MENU_IME; }},
                    {"kinds", 7, 6, [](curmond::SFrm_Main& m) { return m.MENU_InputKind; }}};
    for (const Setting& st : settings) {
        SCOPED_TRACE(st.name);
        QByteArray b = image;
        b[(st.record - 1) * 256 + 140 + 89] = char(105);  // a value no entry stands for
        writeFile(data + "/KANRI.KMB", b);
        openMain();
        Script script;
        auto edit = [&](curmond::InputSettingsForm& d) {
            d.TabStrip1->setSelectedIndex(2);
            ListBox* items = d.List1[2];
            ASSERT_EQ(items->listCount(), 53);
            EXPECT_EQ(items->list(52), "請求日\t05");
            items->setListIndex(0);
            d.List2[0]->setListIndex(2);
            items->setListIndex(52);
            EXPECT_EQ(d.List2[0]->listIndex(), 2);  // left as it was
            for (int row = 0; row < 52; ++row) {
                items->setListIndex(row);
                d.List2[0]->setListIndex((row + 1) % st.values);
                emit d.List2[0]->DblClick();
            }
            EXPECT_EQ(items->list(7), "得意先\t " + QString::number(8 % st.values));
            script.answer(vbYes).answer(vbOK);
            d.Command1[0]->click();
            d.Command1[1]->click();
        };
        if (st.record == 22) script.drive<curmond::SFrm_Sub05>(edit);
        else script.drive<curmond::SFrm_Sub06>(edit);
        st.menu(*main)->trigger();
        for (const auto& r : rows) {
            SCOPED_TRACE(r.name);
            const int want = r.row == 52 ? 105 : (r.row + 1) % st.values;
            EXPECT_EQ(byteAt(st.record, 140 + r.byte), want);
        }
        for (int n : {7, 24, 36, 49, 70, 74, 90, 99}) EXPECT_EQ(byteAt(st.record, 140 + n), sentinel(140 + n)) << n;
        closeMain();
    }
}

// Rows changed, moved and sorted in lists without check boxes show none;
// in the lists that have them every row keeps its box and its tick.
TEST_F(ToolsDialogTest, CheckBoxesOnlyInListsThatHaveThem) {
    curmond::Fnc_SetKanriFileName();
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    {
        curmond::SFrm_Sub05 d(nullptr);
        d.Show();
        d.List1[0]->setListIndex(1);
        d.List2[0]->setListIndex(7);
        QTest::keyClick(d.List2[0], Qt::Key_Return);
        EXPECT_EQ(d.List1[0]->list(1), "品名\t 7");
        for (ListBox* l : {d.List1[0], d.List1[1], d.List1[2], d.List2[0]}) EXPECT_EQ(boxedRows(l), 0);
        backWithoutRegistering(d.Command1[1]);
    }
    {
        curmond::SFrm_Sub08 d(nullptr);
        d.Show();
        d.Command1[2]->click();  // every item output
        d.List1[0]->setListIndex(0);
        d.Command3[0]->click();  // one place down
        d.Command1[0]->click();  // not output, sorted in
        d.Command1[3]->click();  // none output, sorted
        d.List1[1]->setListIndex(2);
        d.Command1[1]->click();
        EXPECT_EQ(d.List1[0]->listCount(), 1);
        EXPECT_EQ(boxedRows(d.List1[0]), 0);
        EXPECT_EQ(boxedRows(d.List1[1]), 0);
        backWithoutRegistering(d.Command2[1]);
    }
    {
        curmond::SFrm_Sub02 d(nullptr);
        d.Show();
        ListBox* enabled = d.List1[0];
        ListBox* disabled = d.List1[1];
        curmond::setEntryTicked(enabled, 2, true);
        const int ticked = curmond::entryData(enabled, 2);
        enabled->setListIndex(0);
        d.Command1[0]->click();  // to the list without boxes
        ASSERT_EQ(disabled->listCount(), 1);
        EXPECT_EQ(boxedRows(disabled), 0);
        curmond::setEntryTicked(disabled, 0, true);  // no box, no tick
        EXPECT_FALSE(curmond::entryTicked(disabled, 0));
        d.Command1[3]->click();  // every item not required
        EXPECT_EQ(boxedRows(disabled), 0);
        d.Command1[2]->click();  // all back, sorted
        EXPECT_EQ(boxedRows(enabled), enabled->listCount());
        for (int i = 0; i < enabled->listCount(); ++i)
            EXPECT_EQ(curmond::entryTicked(enabled, i), curmond::entryData(enabled, i) == ticked) << i;
        backWithoutRegistering(d.Command2[1]);
    }
    {
        curmond::SFrm_Sub03 d(nullptr);
        d.Show();
        ListBox* list = d.List1[0];
        curmond::setEntryTicked(list, 0, true);
        curmond::setEntryTicked(list, 1, false);
        const QString first = list->list(0);
        list->setListIndex(0);
        d.Command2[0]->click();  // ▼
        EXPECT_EQ(list->list(1), first);
        EXPECT_TRUE(curmond::entryTicked(list, 1));
        EXPECT_FALSE(curmond::entryTicked(list, 0));
        EXPECT_EQ(boxedRows(list), list->listCount());
        backWithoutRegistering(d.Command1[1]);
    }
}

// The value lists and the rows of the other two tabs, as the dialogs show
// them.
TEST_F(ToolsDialogTest, ValueListsAndTabs) {
    const QStringList modes = {"0-なし", "1-オン", "2-オフ", "3-オフ固定", "4-全角ひらがな", "5-全角カタカナ",
                               "6-半角カタカナ", "7-全角英数", "8-半角英数"};
    const QStringList kinds = {"0-全て", "1-半角文字", "2-全角文字", "3-半角数字", "4-半角通貨", "5-半角日付"};
    writeFile(data + "/KANRI.KMB", curmond::defaultKanriImage(0, 0));
    curmond::Fnc_SetKanriFileName();
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    {
        curmond::SFrm_Sub05 d(nullptr);
        d.Show();
        EXPECT_EQ(d.caption(), "入力時IMEモード設定");
        QStringList shown;
        for (int i = 0; i < d.List2[0]->listCount(); ++i) shown << d.List2[0]->list(i);
        EXPECT_EQ(shown, modes);
        EXPECT_EQ(d.Label1->caption(), "IMEモード(&I)");
        EXPECT_TRUE(d.Frame1[0]->isVisible());
        EXPECT_FALSE(d.Frame1[2]->isVisible());
        const QStringList goods = {"商品№\t 3", "品名\t 4", "規格\t 4", "商品コード1\t 3", "商品コード2\t 3",
                                   "色\t 4", "入り数\t 3", "サイズ\t 4", "単位\t 4", "原単価\t 3", "売単価\t 3"};
        for (int i = 0; i < goods.size(); ++i) EXPECT_EQ(d.List1[0]->list(i), goods[i]);
        EXPECT_EQ(d.List2[0]->listIndex(), 3);
        EXPECT_EQ(d.List1[1]->list(22), "データ取込コード\t 3");
        EXPECT_EQ(d.List1[2]->toolTip(), "IMEモードを指定する入力項目を選択します。");
        d.TabStrip1->setSelectedIndex(1);
        EXPECT_TRUE(d.Frame1[1]->isVisible());
        EXPECT_FALSE(d.Frame1[0]->isVisible());
        EXPECT_EQ(d.Command1[0]->text(), "登録[F7]");
        key(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isLoaded());
    }
    {
        curmond::SFrm_Sub06 d(nullptr);
        d.Show();
        EXPECT_EQ(d.caption(), "入力文字種設定");
        QStringList shown;
        for (int i = 0; i < d.List2[0]->listCount(); ++i) shown << d.List2[0]->list(i);
        EXPECT_EQ(shown, kinds);
        EXPECT_EQ(d.Label1->caption(), "文字種");
        EXPECT_EQ(d.List1[2]->list(5), "実納品日\t 5");
        EXPECT_EQ(d.List1[2]->list(26), "ケース\t 4");
        EXPECT_EQ(d.List1[2]->list(38), "F欄\t 0");
        EXPECT_EQ(d.List1[1]->list(21), "グループ№\t 3");
        d.Command1[1]->click();
    }
}

// The input behaviour dialog over a new management file, its number boxes
// and the defaults stored for boxes left empty or out of range.
TEST_F(ToolsDialogTest, BehaviourBoxes) {
    writeFile(data + "/KANRI.KMB", curmond::defaultKanriImage(0, 0));
    curmond::Fnc_SetKanriFileName();
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    const QByteArray before = readFile(data + "/KANRI.KMB").mid(23 * 256, 256);
    curmond::SFrm_Sub09 d(nullptr);
    d.Show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.caption(), "入力&登録処理設定");
    EXPECT_EQ(d.Check1[2]->value(), vbUnchecked);
    for (CheckBox* c : {d.Check1[0], d.Check1[1], d.Check2[0], d.Check2[1], d.Check2[2], d.Check3, d.Check4,
                        d.Check5, d.Check6[0], d.Check6[1]})
        EXPECT_EQ(c->value(), vbChecked) << c->text().toStdString();
    EXPECT_EQ(QStringList({d.Text1->text(), d.Text2->text(), d.Text3[0]->text(), d.Text3[1]->text(), d.Text4->text()}),
              QStringList({"11", "1", "5", "5", "1"}));

    // Only 2 to 8 in the digit counts (one past them refused with a word,
    // one the box's filter takes not dropped), Backspace discarded; Enter
    // moves on.
    d.Text3[0]->setFocus();
    d.Text3[0]->selectAll();
    {
        Script refusal;
        refusal.answer(vbOK);
        QTest::keyClicks(d.Text3[0]->editor(), "91");
        EXPECT_EQ(texts(refusal), QStringList{"得意先№の桁数は2～8の整数で入力して下さい。"});
    }
    EXPECT_EQ(d.Text3[0]->text(), "5");
    QTest::keyClick(d.Text3[0]->editor(), Qt::Key_Backspace);
    EXPECT_EQ(d.Text3[0]->text(), "5");
    d.Text3[0]->selectAll();
    QTest::keyClicks(d.Text3[0]->editor(), "7");
    EXPECT_EQ(d.Text3[0]->text(), "7");
    QTest::keyClick(d.Text3[0]->editor(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Check6[1]);
    // Up to 11 in the slip number digits: a 12 is refused with a word at its key.
    d.Text1->setFocus();
    d.Text1->setText("");
    {
        Script refusal;
        refusal.answer(vbOK);
        QTest::keyClicks(d.Text1->editor(), "1a2");
        EXPECT_EQ(texts(refusal), QStringList{"自社伝票№の桁数は1～11の整数で入力して下さい。"});
    }
    EXPECT_EQ(d.Text1->text(), "1");

    d.Check2[0]->setValue(vbUnchecked);
    EXPECT_FALSE(d.Text1->isEnabled());
    EXPECT_FALSE(d.Check3->isEnabled());
    d.Check4->setValue(vbUnchecked);
    d.Check4->setFocus();
    QTest::keyClick(d.Check4, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Check4);  // Text2 is disabled

    d.Text2->setText("");
    d.Text4->setText("");
    d.Text3[1]->setText("");
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(&d, Qt::Key_F7);
    EXPECT_EQ(texts(script), QStringList({kAskFirst, "登録しました。"}));
    const QByteArray after = readFile(data + "/KANRI.KMB").mid(23 * 256, 256);
    EXPECT_EQ(uint8_t(after[140 + 50]), 0);
    EXPECT_EQ(uint8_t(after[140 + 51]), 1);  // stored even though disabled
    EXPECT_EQ(uint8_t(after[140 + 57]), 0);
    EXPECT_EQ(uint8_t(after[140 + 58]), 0);   // empty
    EXPECT_EQ(uint8_t(after[140 + 61]), 7);
    EXPECT_EQ(uint8_t(after[140 + 63]), 0);   // empty though ticked
    EXPECT_EQ(uint8_t(after[140 + 64]), 1);   // empty
    EXPECT_EQ(after.mid(140 + 65), before.mid(140 + 65));  // the data version among them
    key(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isLoaded());
}

// Every number box of the input behaviour dialog holds the numbers its
// label gives and refuses with a word a digit that takes it past them,
// typed or pasted; a value that may still become one is the dialog's to
// take by its defaults.
TEST_F(ToolsDialogTest, TheBehaviourBoxesHoldTheirRangesAndRefuseWhatPassesThem) {
    writeFile(data + "/KANRI.KMB", curmond::defaultKanriImage(0, 0));
    curmond::Fnc_SetKanriFileName();
    zd::Fnc_SetFKeyDefault(zd::FKeySet);
    curmond::SFrm_Sub09 d(nullptr);
    d.Show();
    QApplication::setActiveWindow(&d);
    QStringList walked, unrefused;
    EXPECT_EQ(plat::uitest::walkNumberBoxes(d, &walked, {}, &unrefused), QStringList());
    EXPECT_EQ(walked, (QStringList{"自社伝票№の桁数", "納品日の経過日数", "原価計算端数処理", "得意先№の桁数",
                                   "商品№の桁数"}));
    // Below a lowest above 0 a value may still become one; 登録 stores the
    // default for it.
    EXPECT_EQ(unrefused, (QStringList{"自社伝票№の桁数: 0 typed", "自社伝票№の桁数: 0 pasted",
                                      "自社伝票№の桁数: 0 pasted by Ctrl+V", "得意先№の桁数: 1 typed: no key taken",
                                      "得意先№の桁数: 1 pasted", "得意先№の桁数: 1 pasted by Ctrl+V",
                                      "商品№の桁数: 1 typed: no key taken", "商品№の桁数: 1 pasted",
                                      "商品№の桁数: 1 pasted by Ctrl+V"}));
    d.Command2[1]->click();
}

}  // namespace
