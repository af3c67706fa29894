// The window as a whole: start-up and its failures, one running instance,
// closing, the registration that cannot run twice and its wait for another
// program's slip lock, the function-key captions and tips, and the keys of
// the detail lines.
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/KeyFlushJournal.h"
#include "datastore/Mdl_Lock.h"
#include "ledgerui/SFrm_About.h"
#include "platform/fs.h"
#include "platform/ui/Mdl_Process.h"
#include "print/ui/SFrm_Option_PrtCoord.h"
#include "slip_folder.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTimer>

int runSecondStart(int argc, char** argv) {
    QApplication app(argc, argv);
    // The same first step as the program's own start.
    return zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr) ? 0 : 1;
}

namespace {

using namespace bvwin;

bool everyFileClosed() {
    for (int s = 0; s < zd::kSlotCount; ++s)
        if (zd::FileSlot[s] != 0) return false;
    return true;
}

class SlipWindow : public WindowTest {};

TEST_F(SlipWindow, AStartThatCannotOpenAFileEndsWithItsMessage) {
    zd::closeAllFiles();
    // A slip key file that cannot be opened (a folder in its place).
    const QString key = data + u"/DHEADS3.KMB"_qs;
    ASSERT_TRUE(QFile::remove(key));
    ASSERT_TRUE(QDir().mkpath(key));
    Script script;
    script.answer(vbOK);
    belvick::Sfrm_Main f;
    f.Show();
    EXPECT_FALSE(f.isLoaded());
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, u"伝票ファイルがオープンできません。"_qs);
    EXPECT_EQ(script.shown[0].icon, vbCritical);
    EXPECT_TRUE(everyFileClosed());
    EXPECT_EQ(printSetUps, 0);
}

TEST_F(SlipWindow, StartsOnAnEmptySlipWithTheKeysOfTheSettings) {
    // The list key on F11: the field-side list buttons go without brackets.
    QByteArray keys(80, '\0');
    const int16_t codes[10] = {113, 122, 115, 117, 118, 119, 120, 121, 123, 27};
    for (int a = 0; a < 10; ++a) {
        zdtest::le(keys, 2 * a, uint64_t(a + 1), 2);
        zdtest::le(keys, 40 + 2 * a, uint64_t(codes[a]), 2);
    }
    QByteArray kanri = file(u"KANRI.KMB"_qs);
    kanri.replace(22 * 256, 80, keys);
    zd::closeAllFiles();
    zdtest::writeFile(data + u"/KANRI.KMB"_qs, kanri);
    open();
    EXPECT_EQ(screen->caption(), u"Belvick"_qs);
    const QStringList captions = {screen->Command3[0]->text(), screen->Command3[1]->text(),
                                  screen->Command3[2]->text(), screen->Command3[3]->text(),
                                  screen->Command3[4]->text(), screen->Command1->text(),
                                  screen->Command2[0]->text(), screen->Command2[1]->text(),
                                  screen->Command4->text(),    screen->Command5[8]->text()};
    EXPECT_EQ(captions, (QStringList{u"登録[F7]"_qs, u"閉じる[ESC]"_qs, u"削除[F2]"_qs, u"印刷[F4]"_qs,
                                     u"新規[F6]"_qs, u"一覧[F11]"_qs, u"▼[F10]"_qs, u"▲[F9]"_qs, u"一覧F11"_qs,
                                     u"一覧F11"_qs}));
    EXPECT_EQ(printSetUps, 1);
    EXPECT_TRUE(focusIn(Text1()));
    EXPECT_FALSE(screen->MENU_ChangeCode->isEnabled());
    EXPECT_EQ(shown(RText02(27)), u"1"_qs);
    EXPECT_EQ(shown(MText01(8, 14)), u"0.00"_qs);
    // The tips, shown in the status bar as the cursor moves.
    EXPECT_EQ(screen->StatusBar1->simpleText(), u"自社伝票№を入力します。"_qs);
    const std::pair<FieldRef, const char16_t*> tips[] = {
        {HText01(8), u"発注日を入力します。(西暦)"},   {RText01(13), u"訂正区分無しを入力します。"},
        {MText01(0, 0), u"商品№を入力します。"},         {MText01(5, 19), u"売価金額を入力します。"},
        {RText02(27), u"伝票種類を入力します。[1:ターンアラウンド用 1型 2:ターンアラウンド用 2型 3:タイプ用 4:タイプ用1型 5:手書用]"},
    };
    for (const auto& [field, tip] : tips) {
        click(field);
        EXPECT_EQ(screen->StatusBar1->simpleText(), QString::fromUtf16(tip));
    }
    EXPECT_EQ(screen->Command5[8]->toolTip(), u"商品一覧画面を開きます。"_qs);
    // The supplier name lines: after the option, no tip.
    screen->Opt_Head[0]->click();
    click(Partner(1));
    EXPECT_EQ(screen->StatusBar1->simpleText(), QString());
}

TEST_F(SlipWindow, TheFocusColourMovesWithTheCursor) {
    open();
    auto colour = [&](FieldRef f) { return screen->box(f)->editor()->palette().color(QPalette::Base); };
    const QColor focus(0xFF, 0xFF, 0xC0);  // &HC0FFFF
    EXPECT_EQ(colour(Text1()), focus);
    key(Qt::Key_Return);
    EXPECT_TRUE(focusIn(RText01(0)));
    EXPECT_EQ(colour(RText01(0)), focus);
    EXPECT_NE(colour(Text1()), focus);
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIn(Text1()));
    EXPECT_NE(colour(RText01(0)), focus);
}

// The help file and the maker's page open in the desktop's programs, never
// through a command line; the About box and the print settings of a kind.
TEST_F(SlipWindow, HelpAndSettingsMenus) {
    QList<int16_t> layouts, prints;
    belvick::slipServices().showLayoutSettings = [&](QWidget*, int16_t kind) { layouts << kind; };
    belvick::slipServices().showPrintSettings = [&](QWidget*, int16_t kind) { prints << kind; };
    open();
    plat::uitest::RecordingDesktop desktop;
    screen->MENU_HELP1->trigger();
    screen->MENU_HELP2->trigger();
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_TRUE(desktop.opened[0].toLocalFile().endsWith(u"/HELP/HELP.HTM"_qs)) << desktop.opened[0].toString().toStdString();
    EXPECT_EQ(desktop.opened[1].scheme().left(4), u"http"_qs);
    Script script;
    script.drive<zd::SFrm_About>([](zd::SFrm_About& a) { a.Unload(); });
    screen->MENU_HELP_SUB->trigger();
    screen->MENU_PrintInfo_Layout[3]->trigger();
    screen->MENU_PrintInfo_Prn[4]->trigger();
    EXPECT_EQ(layouts, QList<int16_t>{3});
    EXPECT_EQ(prints, QList<int16_t>{4});
    EXPECT_EQ(screen->MENU_PrintInfo_Layout[1]->text(), u"ターンアラウンド用 2型　レイアウト設定(&B)"_qs);
    EXPECT_EQ(screen->MENU_PrintInfo_Prn[2]->text(), u"タイプ用 印刷設定(&C)"_qs);
}

// The program's own layout settings entry opens the dialog of the kind.
TEST_F(SlipWindow, LayoutSettingsMenuOpensTheDialogOfItsKind) {
    open();
    Script script;
    QString caption;
    script.drive<zd::SFrm_Option_PrtCoord>([&](zd::SFrm_Option_PrtCoord& d) {
        caption = d.caption();
        d.Cmd_Cancel_Click();
    });
    screen->MENU_PrintInfo_Layout[2]->trigger();
    EXPECT_EQ(caption, u"レイアウト設定 - タイプ用"_qs);
}

TEST_F(SlipWindow, ClosingAsksAndEveryFileIsClosed) {
    open();
    Script no;
    no.answer(vbNo);
    key(Qt::Key_Escape);
    EXPECT_TRUE(screen->isLoaded());
    EXPECT_EQ(no.texts(), QStringList{u"プログラムを終了します。\r\nよろしいですか？"_qs});
    Script yes;
    yes.answer(vbYes);
    screen->MENU_END->trigger();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_TRUE(everyFileClosed());
}

// While the registration waits in its message box, neither a second
// register nor closing gets anywhere.
TEST_F(SlipWindow, ARegistrationCannotRunTwiceNorTheWindowClose) {
    open();
    click(MText01(0, 1));
    typeText(focused(), u"一品"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    int boxes = 0;
    bool tried = false;
    AtEveryBox during([&](const QString& text) {
        ++boxes;
        // The writer speaks once the slip lock is released.
        EXPECT_TRUE(slipLockFree(data + u"/KANRI.KMB"_qs)) << text.toStdString();
        if (!text.startsWith(u"登録しました。"_qs) || tried) return;
        tried = true;
        EXPECT_TRUE(screen->registering());
        EXPECT_TRUE(screen->Text2->isVisible());
        screen->Command3_Click(0);
        screen->Command3[0]->click();
        key(Qt::Key_F7);
        EXPECT_FALSE(screen->Unload());
        EXPECT_FALSE(screen->close());
        EXPECT_TRUE(screen->isLoaded());
    });
    key(Qt::Key_F7);
    EXPECT_TRUE(tried);
    EXPECT_EQ(boxes, 2);  // no question came from the tries
    EXPECT_EQ(script.shown.size(), 2);
    EXPECT_FALSE(screen->registering());
    EXPECT_FALSE(screen->Text2->isVisible());
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    zd::DHeadRecord h;
    EXPECT_FALSE(zd::Fnc_ReadDHead(2, h, false) && h.OwnSlipNo != 0);
}

// Closed, the window is no longer the writer's: a registration made
// afterwards neither checks its fields nor shows its messages.
TEST_F(SlipWindow, ClosingLeavesTheWriterWithoutTheWindow) {
    open();
    zd::Fnc_ClearDenpyouBuff();
    Script whileOpen;
    whileOpen.answer(vbOK);
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(true, true, 0));
    EXPECT_EQ(whileOpen.texts(), QStringList{u"明細行が入力されていません。"_qs});
    Script yes;
    yes.answer(vbYes);
    screen->MENU_END->trigger();
    ASSERT_FALSE(screen->isLoaded());
    Script closed;  // no box may come
    EXPECT_FALSE(zd::Fnc_DenpyouInputWrite(true, true, 0));
    EXPECT_TRUE(closed.shown.isEmpty());
}

// Another program's short hold on the slip lock is waited out; a hold past
// the wait fails the registration, says another program is writing and to
// try again, and stores nothing.
TEST_F(SlipWindow, ARegistrationWaitsForTheSlipLockForAWhile) {
    open();
    EXPECT_EQ(zd::slipWriterOptions().lockWaitMs, belvick::kSlipLockWaitMs);
    click(MText01(0, 1));
    typeText(focused(), u"待つ品"_qs);
    {
        const auto other = holdSlipLock(data + u"/KANRI.KMB"_qs, 500);
        ASSERT_TRUE(other);
        Script script;
        script.answer(vbYes).answer(vbOK);
        other->channel().send('G');  // held 500 ms more
        key(Qt::Key_F7);
        EXPECT_EQ(script.texts(),
                  (QStringList{u"登録します。\r\nよろしいですか？"_qs, u"登録しました。\r\n自社伝票№：1"_qs}));
        EXPECT_EQ(other->wait(), 0);
    }
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    EXPECT_EQ(sltest::findKey(0, u"1"_qs), QList<int32_t>{1});

    // Held for longer than the wait (made short here): the change is not stored.
    click(MText01(0, 1));
    typeText(focused(), u"追記"_qs);  // over the name
    const auto before = sltest::snapshot(data);
    zd::setSlipWriterOptions({200});
    const auto other = holdSlipLock(data + u"/KANRI.KMB"_qs);
    ASSERT_TRUE(other);
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F7);
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[1].text, u"登録に失敗しました。\r\n他のプログラムが伝票を書き込み中です。"
                                     "しばらく待ってから、もう一度登録して下さい。"_qs);
    EXPECT_EQ(script.shown[1].icon, vbExclamation);
    other->channel().send('E');
    EXPECT_EQ(other->wait(), 0);
    EXPECT_EQ(sltest::snapshot(data), before);
    EXPECT_EQ(zd::DenpyouRecNo, 1);
    EXPECT_EQ(shown(MText01(0, 1)), u"追記"_qs);  // the edit stays on the screen
}

// While a registration waits for another program's slip lock the window
// goes on: a timer runs and the window paints, under the wait cursor. What
// the clerk types meanwhile is kept: it answers none of the messages that
// follow (the refusal comes after the wait, without the wait cursor), and
// acts once they are answered, in the order typed: the letters land in the
// field, F7 asks to register again. A click meanwhile is dropped.
TEST_F(SlipWindow, DuringTheLockWaitTheWindowPaintsAndKeepsTheKeysForAfter) {
    open();
    click(MText01(0, 1));
    typeText(focused(), u"待つ品"_qs);
    QWidget* field = editorOf(MText01(0, 1));
    const auto other = holdSlipLock(data + u"/KANRI.KMB"_qs);
    ASSERT_TRUE(other);
    zd::setSlipWriterOptions({600});

    struct Paints : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } paints;
    screen->installEventFilter(&paints);
    int cursor = -1, paintsAsked = -1, paintsLater = -1;
    QTimer::singleShot(150, screen.get(), [&] {
        cursor = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
        paintsAsked = paints.n;
        screen->update();
        // A direct press, then keys as the window system delivers them; a
        // click on the register button, as the window system sends it.
        QTest::keyClick(field, Qt::Key_Y);
        for (const auto& [k, text] : {std::pair{Qt::Key_X, u"x"_qs}, std::pair{Qt::Key_F7, QString()}}) {
            QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, text));
            QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, text));
        }
        QWidget* save = screen->Command3[0];
        QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          save->mapTo(screen.get(), save->rect().center()));
    });
    QTimer::singleShot(400, screen.get(), [&] { paintsLater = paints.n; });
    Script script;
    script.answer(vbYes).answer(vbOK);
    int cursorAtRefusal = 0;
    QString fieldAtRefusal;
    const AtEveryBox atBox([&](const QString&) {
        cursorAtRefusal = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
        fieldAtRefusal = shown(MText01(0, 1));
    });
    key(Qt::Key_F7);
    screen->removeEventFilter(&paints);
    other->channel().send('E');
    EXPECT_EQ(other->wait(), 0);

    EXPECT_EQ(cursor, int(Qt::WaitCursor));
    EXPECT_GE(paintsAsked, 0);
    EXPECT_GT(paintsLater, paintsAsked);
    EXPECT_EQ(script.texts(), (QStringList{u"登録します。\r\nよろしいですか？"_qs,
                                           u"登録に失敗しました。\r\n他のプログラムが伝票を書き込み中です。"
                                           "しばらく待ってから、もう一度登録して下さい。"_qs}));
    EXPECT_EQ(cursorAtRefusal, -1);
    EXPECT_EQ(fieldAtRefusal, u"待つ品"_qs);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    // Then the keys act: the letters, and F7 asks again (declined here).
    script.answer(vbNo);
    settle();
    EXPECT_EQ(script.texts().size(), 3);
    EXPECT_EQ(script.texts().value(2), u"登録します。\r\nよろしいですか？"_qs);
    EXPECT_EQ(shown(MText01(0, 1)), u"待つ品yx"_qs);
    EXPECT_EQ(zd::DenpyouRecNo, 0);
    typeText(focused(), u"z"_qs);  // and keys go in at once again
    EXPECT_EQ(shown(MText01(0, 1)), u"待つ品yxz"_qs);
}

// Started while another program holds management record 4 for the whole
// wait: a key rebuild (its mark standing) says the keys are being rebuilt,
// any other holder that another program is writing; either way to start
// again later, and the start ends with every file closed. The wait is made
// short here.
TEST_F(SlipWindow, AStartHeldOffForTheWholeWaitSaysWhoHoldsIt) {
    const struct {
        const char* what;
        bool rebuildMark;
        QString text;
    } cases[] = {
        {"a key rebuild", true, zd::kanriHeldText()},
        {"a registration", false,
         u"他のプログラムが伝票を書き込み中です。しばらく待ってから、もう一度起動して下さい。"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zd::closeAllFiles();
        zd::RetryCounter retry;
        ASSERT_TRUE(zd::Fnc_OpenKanriFile2());
        if (c.rebuildMark)
            ASSERT_TRUE(zd::markKeyRebuild(zd::KeyFamily::DHead, zd::kWriteSet + zd::kSlotKanri,
                                           zd::allKeyKinds(zd::KeyFamily::DHead), retry));
        else
            ASSERT_TRUE(zd::clearKeyFlushMark(zd::KeyFamily::DHead, zd::kWriteSet + zd::kSlotKanri, retry));
        zd::closeAllFiles();
        const auto other = holdSlipLock(data + u"/KANRI.KMB"_qs);
        ASSERT_TRUE(other);
        zd::setKanriStartWait(200);
        Script script;
        script.answer(vbOK);
        belvick::Sfrm_Main f;
        f.Show();
        zd::setKanriStartWait(zd::kLedgerLockWaitMs);
        EXPECT_FALSE(f.isLoaded());
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].text, c.text);
        EXPECT_EQ(script.shown[0].icon, vbExclamation);
        EXPECT_TRUE(everyFileClosed());
        other->channel().send('E');
        EXPECT_EQ(other->wait(), 0);
    }
}

// A start meets record 4 held as writers hold it: for a moment (a batch's
// checkpoint, a registration syncing on a network folder), or slip after
// slip by an import. It reads the record in a gap, under the wait cursor,
// and the window comes up with nothing said.
TEST_F(SlipWindow, AStartWaitsOutAShortHoldAndReadsBetweenAnImportsSlips) {
    const QString kanri = data + u"/KANRI.KMB"_qs;
    for (const bool importing : {false, true}) {
        SCOPED_TRACE(importing ? "an import round" : "held 0.3 s");
        zd::closeAllFiles();
        std::unique_ptr<plat::testing::ChildProcess> other;
        if (importing) {
            // Record 4 taken for each slip, given up for a moment between them.
            other = std::make_unique<plat::testing::ChildProcess>([kanri](plat::testing::Channel& ch) {
                const int16_t f = plat::files::freeFile(true);
                if (plat::files::open(kanri, f, plat::files::Mode::Random, 3, 4, 256) != 0) return 1;
                int16_t err = 0;
                for (bool first = true;; first = false) {
                    if (!zd::Fnc_FileLock(f, 4, err)) continue;
                    if (first) ch.send('L');
                    const char stop = ch.recv(150);
                    zd::Fnc_FileUnLock(f, 4, err);
                    if (stop == 'E') return 0;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
            ASSERT_EQ(other->channel().recv(), 'L');
        } else {
            other = holdSlipLock(kanri, 300);
            ASSERT_TRUE(other);
            other->channel().send('G');
        }
        // Seen from the window's own event loop while the start waits.
        int waitCursor = 0;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
                ++waitCursor;
        });
        look.start(5);
        Script script;
        open();
        look.stop();
        EXPECT_TRUE(screen->isLoaded());
        EXPECT_TRUE(script.shown.isEmpty());
        if (!importing) { EXPECT_GT(waitCursor, 0); }
        if (importing) other->channel().send('E');
        EXPECT_EQ(other->wait(), 0);
        Script closing;
        closing.answer(vbYes);
        screen->Unload();
        screen.reset();
    }
}

// Ctrl+A in a number or date cell selects its whole text, whatever the
// cell's filter takes: what is typed next replaces it, and is stored so.
TEST_F(SlipWindow, CtrlAInANumberOrDateCellSelectsItsTextForWhatIsTypedNext) {
    open();
    click(HText01(8));
    typeText(focused(), u"2024/01/15"_qs);
    key(Qt::Key_A, Qt::ControlModifier);
    typeText(focused(), u"2024/02/01"_qs);
    EXPECT_EQ(shown(HText01(8)), u"2024/02/01"_qs);
    click(MText01(0, 1));
    typeText(focused(), u"品"_qs);
    click(MText01(0, 8));
    typeText(focused(), u"1"_qs);
    key(Qt::Key_A, Qt::ControlModifier);
    typeText(focused(), u"3"_qs);
    EXPECT_EQ(shown(MText01(0, 8)), u"3"_qs);
    Script script;
    script.answer(vbYes).answer(vbOK);
    screen->Command3_Click(0);
    ASSERT_EQ(script.texts().size(), 2);
    const QByteArray cases = file(u"DMEISAI.KMB"_qs).mid(88, 4);
    EXPECT_EQ(cases, QByteArray::fromHex("1e000000"));  // ケース 3, in tenths
    EXPECT_EQ(file(u"DHEAD.KMB"_qs).mid(104, 8), QByteArray("20240201"));
}

// The delete and line insert keys work on whole lines from the product
// number; Up and Down move between the lines, the header and the footer.
TEST_F(SlipWindow, DetailLineKeys) {
    open();
    for (int l = 0; l < 4; ++l) {
        click(MText01(l, 1));
        typeText(focused(), QStringLiteral("品%1").arg(l + 1));
        click(MText01(l, 11));
        typeText(focused(), QString::number(l + 1));
    }
    EXPECT_EQ(shown(RText02(21)), u"10"_qs);
    // The delete key in the quantity does nothing to the lines: there it
    // is the delete command's key, and the slip is not stored yet.
    click(MText01(2, 11));
    {
        Script script;
        script.answer(vbOK);
        key(Qt::Key_F2);
        EXPECT_EQ(script.texts(), QStringList{u"削除する伝票を呼び出して下さい。"_qs});
    }
    EXPECT_EQ(shown(MText01(2, 1)), u"品3"_qs);
    click(MText01(2, 0));
    key(Qt::Key_F2);
    EXPECT_EQ(shown(MText01(2, 1)), u"品4"_qs);
    EXPECT_EQ(shown(MText01(3, 1)), QString());
    EXPECT_EQ(shown(RText02(21)), u"7"_qs);
    EXPECT_TRUE(focusIn(MText01(2, 0)));
    key(Qt::Key_F12);
    EXPECT_EQ(shown(MText01(2, 1)), QString());
    EXPECT_EQ(shown(MText01(3, 1)), u"品4"_qs);
    // Up from the first line's product number to the last header field;
    // Up from the first footer field to the last line the form holds (the
    // sixth of ターンアラウンド用 1型, the ninth of 2型).
    click(MText01(0, 0));
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIn(HText01(10)));
    click(RText02(0));
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIn(MText01(5, 0)));
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIn(RText02(0)));
    click(RText02(27));
    typeText(focused(), u"2"_qs);
    click(RText02(0));
    key(Qt::Key_Up);
    EXPECT_TRUE(focusIn(MText01(8, 0)));
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIn(RText02(0)));
}

// Text typed into the own slip number: digits only, eight at most.
// A letter is the filter's to drop; a ninth digit is refused with a word.
TEST_F(SlipWindow, TheOwnSlipNumberTakesEightDigits) {
    open();
    Script script;
    script.answer(vbOK);
    typeText(editorOf(Text1()), u"12a345678"_qs);
    EXPECT_EQ(script.texts(), QStringList());
    typeText(editorOf(Text1()), u"9"_qs);
    EXPECT_EQ(shown(Text1()), u"12345678"_qs);
    EXPECT_EQ(script.texts(), QStringList{u"自社伝票№は半角8文字までで入力して下さい。"_qs});
}

TEST_F(SlipWindow, ASecondStartRaisesTheFirstWindow) {
    ASSERT_FALSE(zd::Fnc_ActivatePrevInstance(plat::fs::programPath(), nullptr));
    auto* server = plat::ui::InstanceServer::current();
    ASSERT_NE(server, nullptr);
    open();
    server->setMainWindow(screen.get());
    screen->showMinimized();
    QSignalSpy raised(server, &plat::ui::InstanceServer::activated);
    QProcess second;
    second.start(plat::fs::programPath(), {u"--second-start"_qs});
    ASSERT_TRUE(second.waitForStarted(10000));
    for (int i = 0; i < 500 && second.state() != QProcess::NotRunning; ++i) QTest::qWait(20);
    EXPECT_EQ(second.exitCode(), 0);
    if (raised.isEmpty()) raised.wait(5000);
    ASSERT_EQ(raised.count(), 1);
    EXPECT_EQ(raised.first().first().value<QWidget*>(), screen.get());
    EXPECT_FALSE(screen->isMinimized());
}

// The program itself runs once: a second start ends at once. A copy of it
// in the test's program folder, whose settings name the test's data folder.
TEST_F(SlipWindow, TheProgramRunsOnce) {
    zd::closeAllFiles();
    const QString exe = program + u"/belvick"_qs;
    ASSERT_TRUE(QFile::copy(QStringLiteral(BELVICK_EXE), exe));
    QProcess first, second;
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    QTest::qWait(1500);
    ASSERT_EQ(first.state(), QProcess::Running);
    second.start(exe, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

}  // namespace
