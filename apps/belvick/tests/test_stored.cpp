// Stored slips on the window: called up by own slip number, paged in own
// slip number order across key blocks with deleted slips between, found in
// the slip list, deleted and renumbered, with another program holding the
// slip lock; every message comes after the lock is released.
#include "belvick/core/SlipStore.h"
#include "belvick/ui/SFrm_CodeChange.h"
#include "datastore/DataDamage.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "platform/testing/FailingSyncs.h"
#include "platform/testing/PowerCut.h"
#include "slip_check.h"
#include "slip_folder.h"
#include "window_fixture.h"

#include <QDir>
#include <iostream>
#include <QKeyEvent>
#include <QTimer>

namespace {

using namespace bvwin;

// Own slip number key entries of the given headers, in key order.
QList<zd::DHeadKeyEntry> ownNumberEntries(const QList<std::pair<int32_t, uint8_t>>& slips) {
    QList<zd::DHeadKeyEntry> entries;
    for (const auto& [rec, deleted] : slips) {
        zd::DHeadKeyEntry e = KeyFiles::slip(zd::slipNumberKeyText(yen(rec * 10)), rec, deleted);
        e.JisyaDenpyoNo = yen(rec * 10);
        entries << e;
    }
    return entries;
}

class StoredSlips : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        zd::clearDamageReports();
    }
    // Own slip number rec x 10 for headers 1..n, with the given ones deleted,
    // in key blocks of the given sizes.
    void putSlips(int n, const QList<int32_t>& deleted, const QList<int>& blocks) {
        QList<std::pair<int32_t, uint8_t>> slips;
        for (int32_t r = 1; r <= n; ++r) {
            const uint8_t d = deleted.contains(r) ? 1 : 0;
            putSlip(r, r * 10, d);
            slips.append({r, d});
        }
        KeyFiles::writeSlipKey(0, ownNumberEntries(slips), blocks);
    }
    void callUp(const QString& number) {
        click(Text1());
        screen->Text1->setText(QString());
        typeText(editorOf(Text1()), number);
        key(Qt::Key_Return);
    }
    QString company() const { return shown(HText01(1)); }
};

TEST_F(StoredSlips, CalledUpByNumberAndPagedAcrossBlocks) {
    // Blocks [10 20] [30 40] [50 60]; 20, 30 and 60 deleted.
    putSlips(6, {2, 3, 6}, {2, 2, 2});
    open();
    callUp(u"40"_qs);
    EXPECT_EQ(zd::DenpyouRecNo, 4);
    EXPECT_EQ(company(), u"社4"_qs);
    EXPECT_EQ(shown(MText01(0, 1)), u"品4"_qs);
    EXPECT_TRUE(screen->MENU_ChangeCode->isEnabled());
    const QWidget* at = focused();

    // Next and previous, by the keys; the cursor stays where it was.
    const struct {
        Qt::Key key;
        int32_t rec;
    } steps[] = {{Qt::Key_F10, 5}, {Qt::Key_F10, 5}, {Qt::Key_F9, 4}, {Qt::Key_F9, 1},
                 {Qt::Key_F9, 1},  {Qt::Key_F10, 4}};
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(zd::DenpyouRecNo, s.rec);
        EXPECT_EQ(company(), QStringLiteral("社%1").arg(s.rec));
        EXPECT_EQ(focused(), at);
    }
    // From a new slip: next is the first, previous the last live slip.
    for (auto [k, rec] : {std::pair{Qt::Key_F10, 1}, std::pair{Qt::Key_F9, 5}}) {
        Script script;
        script.answer(vbNo);
        key(Qt::Key_F6);
        EXPECT_EQ(script.texts(), QStringList{u"読込伝票の内容を新規データにしますか？"_qs});
        EXPECT_EQ(zd::DenpyouRecNo, 0);
        EXPECT_EQ(company(), QString());
        EXPECT_FALSE(screen->MENU_ChangeCode->isEnabled());
        screen->Command2[k == Qt::Key_F10 ? 0 : 1]->click();
        EXPECT_EQ(zd::DenpyouRecNo, rec);
    }
    // A deleted slip's number, or one no slip has, is said and the slip
    // shown stays; only the emptied number gives a new slip.
    for (const QString& n : {u"30"_qs, u"99"_qs, QString()}) {
        callUp(u"40"_qs);
        ASSERT_EQ(zd::DenpyouRecNo, 4);
        Script script;
        if (!n.isEmpty()) script.answer(vbOK);
        callUp(n);
        SCOPED_TRACE(n.toStdString());
        if (n.isEmpty()) {
            EXPECT_TRUE(script.texts().isEmpty());
            EXPECT_EQ(zd::DenpyouRecNo, 0);
            EXPECT_EQ(company(), QString());
            EXPECT_FALSE(screen->MENU_ChangeCode->isEnabled());
        } else {
            EXPECT_EQ(script.texts(), QStringList{u"自社伝票№「"_qs + n + u"」の伝票はありません。"_qs});
            EXPECT_EQ(zd::DenpyouRecNo, 4);
            EXPECT_EQ(company(), u"社4"_qs);
            EXPECT_EQ(shown(Text1()), u"40"_qs);
            EXPECT_TRUE(screen->MENU_ChangeCode->isEnabled());
        }
    }
}

// A slip whose detail line lies past the end of the detail file cannot be
// read whole: the screen becomes a new slip, so that no register can write
// the half-read buffers over the slip shown before. One box says so and
// names the damaged file.
TEST_F(StoredSlips, ACallUpThatFailsLeavesANewSlip) {
    putSlips(2, {}, {2});
    zd::DHeadRecord h;
    ASSERT_TRUE(zd::Fnc_ReadDHead(1, h, true));
    h.MeisaiRecNo[1] = 999;
    ASSERT_TRUE(zd::Fnc_WriteDHead(1, h, true));
    open();
    callUp(u"20"_qs);
    ASSERT_EQ(zd::DenpyouRecNo, 2);
    Script script;
    script.answer(vbOK);
    callUp(u"10"_qs);
    settle();  // nothing more comes once the step has returned
    EXPECT_EQ(script.texts(),
              (QStringList{u"伝票を読み込めませんでした。\r\n"_qs + zd::damageMessage(u"DMEISAI.KMB"_qs)}));
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    EXPECT_EQ(company(), QString());
    EXPECT_FALSE(zd::lineHoldsData(zd::DMeisaiBuff[0][1]));
}

// Another program's registration stopped half-way holds the slip keys: a
// call-up by number or a page that waited for it in vain says that another
// program is writing and to try again, and the screen keeps the slip it
// shows, its number included, so that a register cannot write the typed
// number over it. Once the other program is done the same steps work.
TEST_F(StoredSlips, ASearchThatMeetsAnotherProgramsRegistrationSaysSoAndKeepsTheSlip) {
    putSlips(3, {}, {3});
    open();
    callUp(u"20"_qs);
    ASSERT_EQ(zd::DenpyouRecNo, 2);
    const struct {
        const char* what;
        std::function<void()> step;
    } cases[] = {
        {"a number typed and Enter", [&] { callUp(u"30"_qs); }},
        {"next", [&] { key(Qt::Key_F10); }},
        {"previous", [&] { key(Qt::Key_F9); }},
        {"the next button", [&] { screen->Command2[0]->click(); }},
    };
    {
        const auto other = holdSlipLock(data + u"/KANRI.KMB"_qs);
        ASSERT_TRUE(other);
        zd::setKeyReadWait(100);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Script script;
            script.answer(vbOK);
            c.step();
            settle();
            EXPECT_EQ(script.texts(), QStringList{u"検索に失敗しました。\r\n他のプログラムが伝票を書き込み中です。"
                                                  "しばらく待ってから、もう一度検索して下さい。"_qs});
            EXPECT_EQ(zd::DenpyouRecNo, 2);
            EXPECT_EQ(shown(Text1()), u"20"_qs);
            EXPECT_EQ(company(), u"社2"_qs);
        }
        zd::setKeyReadWait(zd::kLedgerLockWaitMs);
        other->channel().send('E');
        EXPECT_EQ(other->wait(), 0);
    }
    Script none;
    callUp(u"30"_qs);
    EXPECT_EQ(zd::DenpyouRecNo, 3);
    key(Qt::Key_F9);
    EXPECT_EQ(zd::DenpyouRecNo, 2);
    EXPECT_TRUE(none.shown.isEmpty());
}

// A key pressed while a slip is called up, as another program's
// registration keeps the search waiting, is kept and acts once the slip is
// on the screen: 新規[F6] then asks about the slip called up, pressed
// directly or delivered as the window system delivers keys.
TEST_F(StoredSlips, AKeyPressedWhileASlipIsCalledUpActsOnTheSlipOnceShown) {
    putSlips(3, {}, {3});
    open();
    for (const bool posted : {false, true}) {
        SCOPED_TRACE(posted ? "delivered" : "pressed");
        callUp(u"30"_qs);
        ASSERT_EQ(zd::DenpyouRecNo, 3);
        const auto other = holdSlipLock(data + u"/KANRI.KMB"_qs, 300);
        ASSERT_TRUE(other);
        other->channel().send('G');
        QTimer::singleShot(100, screen.get(), [&] {
            QWidget* at = QApplication::focusWidget();
            if (!posted) {
                QTest::keyClick(at, Qt::Key_F6);
                return;
            }
            QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier));
            QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F6, Qt::NoModifier));
        });
        Script script;
        script.answer(vbNo);
        int32_t shownThen = -1;
        QString companyThen;
        const AtEveryBox atBox([&](const QString&) {
            shownThen = zd::DenpyouRecNo;
            companyThen = company();
        });
        const int waited = zd::lockWaitsRunOut();
        callUp(u"20"_qs);
        EXPECT_EQ(zd::lockWaitsRunOut(), waited);  // the search waited and went on
        EXPECT_EQ(other->wait(), 0);
        settle();
        EXPECT_EQ(script.texts(), QStringList{u"読込伝票の内容を新規データにしますか？"_qs});
        EXPECT_EQ(shownThen, 2);
        EXPECT_EQ(companyThen, u"社2"_qs);
    }
}

TEST_F(StoredSlips, TheSlipListShowsAHundredLiveSlipsFromTheKeyOn) {
    putSlips(110, {4}, {110});
    open();
    int rows = 0;
    QString first, last;
    Script script;
    script.drive<belvick::SFrm_DenpyoHELP>([&](belvick::SFrm_DenpyoHELP& d) {
        EXPECT_EQ(d.caption(), u"伝票一覧"_qs);
        EXPECT_EQ(d.Combo1->listIndex(), 0);
        typeText(d.Text1->editor(), u"9999"_qs);
        QTest::keyClick(d.Text1->editor(), Qt::Key_Return);
        EXPECT_EQ(d.List1->listCount(), 0);
        d.Text1->setText(u"30"_qs);
        QTest::keyClick(d.Text1->editor(), Qt::Key_Return);
        rows = d.List1->listCount();
        first = d.List1->list(0);
        last = d.List1->list(rows - 1);
        QTest::keyClick(d.List1, Qt::Key_Down);
        QTest::keyClick(d.List1, Qt::Key_Return);
    });
    script.answer(vbOK);  // the search that finds nothing
    key(Qt::Key_F3);  // the list key in the own slip number box
    EXPECT_EQ(script.shown[1].text, u"検索データが見つかりません。"_qs);
    // 30 to 1,030 without the deleted 40: 100 rows, the number right-aligned.
    EXPECT_EQ(rows, 100);
    EXPECT_EQ(first, u"      30\t社3"_qs + QString(19, u' ') + u"店3"_qs);
    EXPECT_EQ(last, u"    1030\t社103"_qs + QString(17, u' ') + u"店103"_qs);
    EXPECT_EQ(zd::DenpyouRecNo, 5);
    EXPECT_EQ(company(), u"社5"_qs);
    EXPECT_TRUE(focusIn(Text1()));

    // Closed without a choice, the screen stays; the key kind chosen last
    // is where the dialog opens next time.
    Script again;
    again.drive<belvick::SFrm_DenpyoHELP>([](belvick::SFrm_DenpyoHELP& d) {
        d.Combo1->setListIndex(2);
        QTest::keyClick(d.Text1->editor(), Qt::Key_Escape);
    });
    again.drive<belvick::SFrm_DenpyoHELP>([](belvick::SFrm_DenpyoHELP& d) {
        EXPECT_EQ(d.Combo1->listIndex(), 2);
        d.Unload();
    });
    screen->Command1->click();
    screen->Command1->click();
    EXPECT_EQ(zd::DenpyouRecNo, 5);
}

class SlipChanges : public StoredSlips {
protected:
    void SetUp() override {
        StoredSlips::SetUp();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 3; ++i)
            storeSlip([i] {
                zd::DHeadBuff[1].CompanyName = QStringLiteral("社%1").arg(i + 1);
                zd::DHeadBuff[1].SlipNo = QStringLiteral("P%1").arg(i + 1);
                zd::DMeisaiBuff[0][1].Name = QStringLiteral("品%1").arg(i + 1);
                zd::DMeisaiBuff[0][1].Quantity = 10;
                zd::DMeisaiBuff[1][1].Name = QStringLiteral("副%1").arg(i + 1);
            });
    }
    // Every file of the slips and the management file, to see nothing changed.
    QMap<QString, QByteArray> slipFiles() const {
        QMap<QString, QByteArray> m = sltest::snapshot(data);
        for (auto it = m.begin(); it != m.end();)
            it = it.key().startsWith(u"DHEAD"_qs) || it.key().startsWith(u"DMEISAI"_qs) || it.key() == u"KANRI.KMB"_qs
                     ? std::next(it)
                     : m.erase(it);
        return m;
    }
    // Another program holding management record 4 while step runs.
    void whileLocked(const std::function<void()>& step) {
        const auto other = holdSlipLock(data + "/KANRI.KMB");
        ASSERT_TRUE(other);
        zd::SlipWriterOptions quick;
        quick.lockWaitMs = 100;
        zd::setSlipWriterOptions(quick);
        step();
        other->channel().send('E');
        EXPECT_EQ(other->wait(), 0);
    }
    // The lock is free whenever a message box or dialog shows (made after
    // the script, so that it sees the boxes first).
    std::unique_ptr<AtEveryBox> lockFreeAtEveryBox() {
        return std::make_unique<AtEveryBox>([this](const QString& text) {
            EXPECT_TRUE(slipLockFree(data + "/KANRI.KMB")) << text.toStdString();
        });
    }
    sltest::StoredSlips stored() const {
        sltest::Folder f;
        f.data = data;
        sltest::StoredSlips s;
        s.load(f);
        return s;
    }
};

TEST_F(SlipChanges, DeleteAsksFirstAndMarksEverything) {
    open();
    Script script;
    script.answer(vbOK).answer(vbOK);
    key(Qt::Key_F2);  // the key of the delete command, in the own slip number box too
    click(HText01(0));
    key(Qt::Key_F2);
    EXPECT_EQ(script.texts(), (QStringList{u"削除する伝票を呼び出して下さい。"_qs, u"削除する伝票を呼び出して下さい。"_qs}));

    callUp(u"2"_qs);
    ASSERT_EQ(zd::DenpyouRecNo, 2);
    const auto before = slipFiles();
    const QPalette normal = screen->Frame2->palette();
    // Answered No: the frames were red while asking, nothing changed.
    {
        Script no;
        no.answer(vbNo);
        bool red = false;
        AtEveryBox look([&](const QString&) {
            red = screen->Frame1[8]->palette().color(QPalette::Window) == QColor(255, 0, 0) &&
                  screen->Frame2->palette().color(QPalette::Window) == QColor(255, 0, 0);
        });
        click(HText01(0));
        key(Qt::Key_F2);
        ASSERT_EQ(no.shown.size(), 1);
        EXPECT_EQ(no.shown[0].text, u"伝票を削除します。\r\n削除する自社伝票№：2\r\nよろしいですか？"_qs);
        EXPECT_EQ(no.shown[0].defaultButton, 2);
        EXPECT_TRUE(red);
        EXPECT_EQ(screen->Frame2->palette(), normal);
        EXPECT_EQ(slipFiles(), before);
        EXPECT_EQ(zd::DenpyouRecNo, 2);
    }
    // Another program holds the slip lock: the failure is said, nothing changed.
    whileLocked([&] {
        Script yes;
        yes.answer(vbYes).answer(vbOK);
        screen->Command3[2]->click();
        EXPECT_EQ(yes.shown.last().text,
              u"削除に失敗しました。\r\n他のプログラムが伝票を書き込み中です。しばらく待ってから、もう一度削除して下さい。"_qs);
        EXPECT_EQ(yes.shown.last().icon, vbExclamation);
    });
    EXPECT_EQ(slipFiles(), before);
    EXPECT_EQ(zd::DenpyouRecNo, 2);

    Script yes;
    yes.answer(vbYes).answer(vbOK);
    auto probe = lockFreeAtEveryBox();
    screen->MENU_DELETE->trigger();
    EXPECT_EQ(yes.shown.last().text, u"削除しました。"_qs);
    EXPECT_EQ(yes.shown.last().icon, vbInformation);
    // Header, both lines and the five key entries marked; one slip fewer.
    const sltest::StoredSlips s = stored();
    const zd::DHeadRecord h = s.header(2);
    EXPECT_EQ(h.DeleteFlag, 1);
    for (int l = 0; l < 2; ++l) EXPECT_EQ(s.line(h.MeisaiRecNo[size_t(l)]).DeleteFlag, 1) << l;
    EXPECT_EQ(s.line(s.header(1).MeisaiRecNo[0]).DeleteFlag, 0);
    for (int k = 0; k < 5; ++k) {
        const int32_t pos = sltest::i32At(s.mirror[k], 4);
        EXPECT_EQ(int(s.keyTable[k][(pos - 1) * 160 + 114]), 1) << k;
    }
    EXPECT_EQ(s.kanriNum(4, 2), 2);
    EXPECT_EQ(s.kanriNum(4, 0), 3);
    // A new slip with the cursor in the own slip number; paging passes it over.
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    EXPECT_TRUE(focusIn(Text1()));
    EXPECT_FALSE(screen->MENU_ChangeCode->isEnabled());
    screen->Command2[1]->click();
    EXPECT_EQ(zd::DenpyouRecNo, 3);
    screen->Command2[1]->click();
    EXPECT_EQ(zd::DenpyouRecNo, 1);
}

// A deletion whose header sync fails: once, the header is put back and the
// slip stays on the screen, not deleted; lasting, it may be deleted, the
// screen leaves it as after a deletion and the box says to call it up.
TEST_F(SlipChanges, ADeletionWhoseSyncFailsSaysWhatStands) {
    open();
    for (bool lasting : {false, true}) {
        SCOPED_TRACE(lasting ? "lasting" : "once");
        callUp(u"2"_qs);
        ASSERT_EQ(zd::DenpyouRecNo, 2);
        Script yes;
        yes.answer(vbYes).answer(vbOK);
        {
            plat::testing::FailingSyncs disk(data);
            disk.failFile(u"DHEAD.KMB"_qs, lasting);
            screen->MENU_DELETE->trigger();
        }
        ASSERT_EQ(yes.shown.size(), 2);
        EXPECT_EQ(yes.shown[1].icon, vbCritical);
        EXPECT_EQ(stored().header(2).DeleteFlag, lasting ? 1 : 0);
        if (lasting) {
            EXPECT_EQ(yes.shown[1].text, u"削除に失敗しました。\r\nDHEAD.KMBへの書き込みをディスクに確定できなかったため、"
                                         u"伝票は削除されている可能性があります。伝票を呼び出して確かめて下さい。"_qs);
            EXPECT_EQ(zd::DenpyouRecNo, 0);
        } else {
            EXPECT_EQ(yes.shown[1].text, u"削除に失敗しました。\r\nDHEAD.KMBへの書き込みをディスクに確定できなかったため、"
                                         u"伝票は削除されていません。ディスクの状態を確かめてから、もう一度削除して下さい。"_qs);
            EXPECT_EQ(zd::DenpyouRecNo, 2);
        }
    }
}

// New on a stored slip, keeping its contents: a new slip with new lines,
// also when the key is pressed in the own slip number box (leaving it then
// calls nothing up).
TEST_F(SlipChanges, NewKeepingTheContents) {
    open();
    callUp(u"2"_qs);
    click(Text1());
    Script script;
    script.answer(vbYes).answer(vbYes).answer(vbOK);
    key(Qt::Key_F6);
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    EXPECT_EQ(shown(Text1()), QString());
    EXPECT_EQ(company(), u"社2"_qs);
    EXPECT_EQ(shown(MText01(1, 1)), u"副2"_qs);
    EXPECT_FALSE(screen->MENU_ChangeCode->isEnabled());
    EXPECT_TRUE(focusIn(RText01(0)));
    key(Qt::Key_F7);
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_EQ(script.shown[2].text, u"登録しました。\r\n自社伝票№：4"_qs);
    const sltest::StoredSlips s = stored();
    const zd::DHeadRecord copy = s.header(4), original = s.header(2);
    EXPECT_EQ(zd::Fnc_CutNullStr(copy.CompanyName, 1), u"社2"_qs);
    for (int l = 0; l < 2; ++l) {
        EXPECT_NE(copy.MeisaiRecNo[size_t(l)], original.MeisaiRecNo[size_t(l)]) << l;
        EXPECT_EQ(s.line(original.MeisaiRecNo[size_t(l)]).DeleteFlag, 0) << l;
    }
}

TEST_F(SlipChanges, OwnSlipNumberChange) {
    ASSERT_TRUE(zd::Fnc_SetPrintFlag(1));
    EXPECT_EQ(belvick::deleteStoredSlip(3), belvick::SlipDeleteResult::Deleted);
    open();
    callUp(u"1"_qs);
    ASSERT_EQ(zd::DenpyouRecNo, 1);
    // The dialog driven with a new number; what it said.
    auto change = [&](const QString& number, bool closes = true, bool locked = false) {
        Script script;
        script.drive<belvick::SFrm_CodeChange>([number, closes](belvick::SFrm_CodeChange& d) {
            EXPECT_EQ(d.caption(), u"自社伝票№変更"_qs);
            EXPECT_FALSE(d.Text1[0]->isEnabled());
            typeText(d.Text1[1]->editor(), number);
            d.Command1[0]->click();
            if (!closes) d.Command1[1]->click();
        });
        script.answer(vbOK);
        auto probe = locked ? nullptr : lockFreeAtEveryBox();
        screen->MENU_ChangeCode->trigger();
        return script.shown.last().text;
    };
    // Refusals: taken by a live or a deleted slip (dialog closed), the same
    // number, an empty one (dialog kept open).
    const struct {
        const char16_t* number;
        const char16_t* said;
        bool closes;
    } refusals[] = {{u"2", u"同一自社伝票№が存在します。", true},
                    {u"3", u"同一自社伝票№が存在します。", true},
                    {u" 1 ", u"同じ番号です。", false},
                    {u"", u"変更番号を入力して下さい。", false}};
    const auto before = slipFiles();
    for (const auto& r : refusals)
        EXPECT_EQ(change(QString::fromUtf16(r.number), r.closes), QString::fromUtf16(r.said));
    EXPECT_EQ(slipFiles(), before);
    whileLocked([&] {
        EXPECT_EQ(change(u"500"_qs, true, true),
                  u"変更に失敗しました。\r\n他のプログラムが伝票を書き込み中です。しばらく待ってから、もう一度変更して下さい。"_qs);
    });
    EXPECT_EQ(slipFiles(), before);

    EXPECT_EQ(change(u"500"_qs), u"変更しました。"_qs);
    EXPECT_EQ(shown(Text1()), u"500"_qs);
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    EXPECT_EQ(sltest::findKey(0, u"500"_qs), QList<int32_t>{1});
    EXPECT_EQ(sltest::findKey(0, u"1"_qs), QList<int32_t>{});
    // Its entry moved to the end of the key, still marked printed.
    const QStringList order = sltest::searchAll(0);
    ASSERT_EQ(order.size(), 3);
    EXPECT_TRUE(order.last().startsWith(u"500"_qs) && order.last().endsWith(u"#1"_qs)) << order.last().toStdString();
    const sltest::StoredSlips s = stored();
    const int32_t pos = sltest::i32At(s.mirror[0], 0);
    EXPECT_EQ(int(s.keyTable[0][(pos - 1) * 160 + 115]), 1);
    EXPECT_EQ(s.header(1).OwnSlipNo, yen(500));
    // Every copy of the number holds the new one: the header's text, and the
    // entries of all five keys, so lists and a rebuild show it.
    EXPECT_EQ(zd::Fnc_CutNullStr(s.header(1).OwnSlipNoText, 1), u"500"_qs);
    for (int k = 0; k < 5; ++k) {
        const int32_t p = sltest::i32At(s.mirror[k], 0);
        EXPECT_EQ(zd::getI64(s.keyTable[k].constData() + (p - 1) * 160 + 31), yen(500)) << k;
    }

    // Changed by another program after the dialog read it.
    Script late;
    late.drive<belvick::SFrm_CodeChange>([](belvick::SFrm_CodeChange& d) {
        EXPECT_EQ(belvick::changeOwnSlipNo(1, yen(500), u"600"_qs), belvick::OwnSlipNoChangeResult::Changed);
        typeText(d.Text1[1]->editor(), u"700"_qs);
        d.Command1[0]->click();
    });
    late.answer(vbOK);
    screen->MENU_ChangeCode->trigger();
    EXPECT_EQ(late.shown.last().text, u"変更のコードが既に変更されています。"_qs);
    EXPECT_EQ(shown(Text1()), u"600"_qs);
}

}  // namespace

namespace {

using namespace bvwin;

// A disk whose sync fails under a deletion or an own slip number change, at
// each sync it makes, once or lasting: the answer is what the next program
// finds (checked key by key), and doing it again leaves one slip of it.
class SlipChangeSyncFailure : public SlipChanges {
protected:
    void restart() {
        zd::closeAllFiles();
        openAll();
        openWriteSets();
    }
    // The next program: registers a slip of its own (finishing what the
    // journal names) and ends.
    slipcheck::Folder nextProgram() {
        zd::closeAllFiles();
        zd::finishKeyBatches();
        restart();
        storeSlip([] {
            zd::DHeadBuff[1].SlipNo = QStringLiteral("NEXT");
            zd::DMeisaiBuff[0][1].Name = QStringLiteral("次");
        });
        zd::closeAllFiles();
        EXPECT_TRUE(zd::finishKeyBatches());
        restart();
        return {plat::testing::folderFiles(data)};
    }
};

TEST_F(SlipChangeSyncFailure, DeletionAndOwnNumberChangeAtEverySyncOnceAndLasting) {
    using belvick::OwnSlipNoChangeResult;
    using belvick::SlipDeleteResult;
    zd::closeAllFiles();
    ASSERT_TRUE(zd::finishKeyBatches());
    const QMap<QString, QByteArray> base = plat::testing::folderFiles(data);
    restart();
    zd::DHeadRecord h2;
    ASSERT_TRUE(zd::Fnc_ReadDHead(2, h2, false));
    // 0 done, 1 not done, 2 may be done, 3 anything else.
    const struct {
        const char* name;
        std::function<int()> once;
        std::function<bool(const slipcheck::Folder&)> done;
    } changes[] = {
        {"deletion",
         [] {
             switch (belvick::deleteStoredSlip(2)) {
             case SlipDeleteResult::Deleted: return 0;
             case SlipDeleteResult::NotSynced: return 1;
             case SlipDeleteResult::MayBeDeleted: return 2;
             default: return 3;
             }
         },
         [](const slipcheck::Folder& f) { return f.header(2).deleted() == 1; }},
        {"own slip number",
         [h2] {
             switch (belvick::changeOwnSlipNo(2, h2.OwnSlipNo, QStringLiteral("500"))) {
             case OwnSlipNoChangeResult::Changed: return 0;
             case OwnSlipNoChangeResult::NotSynced: return 1;
             case OwnSlipNoChangeResult::MayBeChanged: return 2;
             default: return 3;
             }
         },
         [](const slipcheck::Folder& f) { return f.header(2).ownSlipNo() == 500 * 10000; }},
    };
    int cases = 0;
    for (const auto& c : changes) {
        QStringList syncs;
        {
            zd::closeAllFiles();
            ASSERT_TRUE(plat::testing::putFolder(data, base));
            restart();
            plat::testing::FailingSyncs disk(data);
            disk.listOnly();
            ASSERT_EQ(c.once(), 0) << c.name;
            syncs = disk.seen();
        }
        for (const plat::testing::SyncFault& fault : plat::testing::everySyncFault(c.name, syncs)) {
            const int n = fault.n;
            const bool lasting = fault.lasting;
            SCOPED_TRACE(fault.trace.toStdString());
            ++cases;
            zd::closeAllFiles();
            ASSERT_TRUE(plat::testing::putFolder(data, base));
            restart();
            int said = 3;
            {
                plat::testing::FailingSyncs disk(data);
                disk.failAt(size_t(n), lasting);
                said = c.once();
                ASSERT_EQ(disk.failed(), syncs[n - 1]);
                if (said == 1 || said == 2) {
                    EXPECT_EQ(zd::failedSyncFile(), syncs[n - 1]);
                }
                zd::closeAllFiles();
                zd::finishKeyBatches();
            }
            EXPECT_NE(said, 3) << "a failed sync is named";
            // A sync that fails once is taken back; the header's, lasting,
            // cannot be: it may be done.
            EXPECT_EQ(said == 2, lasting && syncs[n - 1] == "DHEAD.KMB");
            const slipcheck::Folder after = nextProgram();
            const QStringList keys = slipcheck::checkKeys(after);
            EXPECT_TRUE(keys.isEmpty()) << keys.join("\n").toStdString();
            EXPECT_EQ(c.done(after), said != 1 && said != 3);
            // Done again where it was not: once.
            restart();
            if (!c.done(after)) {
                EXPECT_EQ(c.once(), 0);
            }
            zd::closeAllFiles();
            ASSERT_TRUE(zd::finishKeyBatches());
            const slipcheck::Folder twice{plat::testing::folderFiles(data)};
            const QStringList keys2 = slipcheck::checkKeys(twice);
            EXPECT_TRUE(keys2.isEmpty()) << keys2.join("\n").toStdString();
            EXPECT_TRUE(c.done(twice));
            EXPECT_EQ(twice.headers(), 4);
            if (HasFatalFailure()) return;
        }
    }
    std::cout << "[ sync     ] " << cases << " failed syncs under slip changes\n";
}

}  // namespace
