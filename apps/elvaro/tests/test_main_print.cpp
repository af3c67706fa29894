// The window while a print run goes on: the running state (only the cancel
// button, the cancel key and the closing question act), the progress bar and
// the customer being printed, a cancel from the button, the closing question
// in the middle of a run, and whole runs of the customers and billing date
// the boxes hold, on the recording printer, with their messages.
#include "main_fixture.h"

namespace {

using namespace mwtest;
using elvaro::InvoiceRunHooks;
using elvaro::InvoiceRunInput;
using elvaro::InvoiceRunResult;

// What the window showed at each pump of a real run.
struct Seen {
    QString customer;  // Text1, when shown
    int value, max;
    bool barShown;
};

class MainPrint : public MainWindowTest {
protected:
    // A real run whose pumps are watched (and may act) before the window's own.
    void watchRuns(std::function<void(int pump)> atPump = {}) {
        screen->runner = [this, atPump](const InvoiceRunInput& in, InvoiceRunHooks& window) {
            struct Watch : InvoiceRunHooks {
                InvoiceRunHooks& w;
                MainPrint& t;
                std::function<void(int)> at;
                int pumps = 0;
                Watch(InvoiceRunHooks& window, MainPrint& test, std::function<void(int)> f)
                    : w(window), t(test), at(std::move(f)) {}
                void setPrintingState(bool idle) override { w.setPrintingState(idle); }
                void setProgressMax(int32_t m) override { w.setProgressMax(m); }
                void setProgress(int32_t v) override { w.setProgress(v); }
                void showCustomer(const QString& n) override { w.showCustomer(n); }
                void hideCustomer() override { w.hideCustomer(); }
                void pumpEvents() override {
                    elvaro::SFrm_Main& s = *t.screen;
                    t.seen.append({s.Text1->isVisible() ? s.Text1->text() : QString(), s.PBar_Print->value(),
                                   s.PBar_Print->maximum(), s.PBar_Print->isVisible()});
                    if (at) at(++pumps);
                    w.pumpEvents();
                }
                bool cancelRequested() const override { return w.cancelRequested(); }
                void clearCancelRequest() override { w.clearCancelRequest(); }
                void message(const QString& text, elvaro::RunIcon icon) override { w.message(text, icon); }
            } watch(window, *this, atPump);
            return elvaro::runInvoicePrint(in, watch);
        };
    }
    void threeCustomers() {
        customers({{"0001", "一の店"}, {"0002", "二の店"}, {"0003", "三の店"}});
        slips({{1, "20240331", "20240305", "P1", lines("一", 2)},
               {2, "20240331", "20240305", "P2", lines("二", 9)},
               {2, "20240331", "20240306", "P3", lines("二", 9, 10)},
               {2, "20240331", "20240307", "P4", lines("二", 7, 19)},
               {3, "20240331", "20240305", "P5", lines("三", 1)}});
    }
    static QStringList names(const plat::print::RecordingPrinters& printers) {
        QStringList out;
        for (const invtest::Job& j : invtest::jobsOf(printers.log))
            for (const auto& t : j.texts)
                if (t.first.endsWith(" 様")) out << t.first;
        return out;
    }

    QList<Seen> seen;
};

// During a run the range boxes, the print button and the menus are off, the
// cancel button reads "中断[ESC]" and the bar shows; the print key is ignored
// and the cancel key only asks the run to stop. After it the close button
// reads "閉じる[ESC]" again.
TEST_F(MainPrint, TheRunningState) {
    open();
    elvaro::SFrm_Main& w = *screen;
    int runs = 0;
    w.runner = [&](const InvoiceRunInput& in, InvoiceRunHooks& hooks) {
        ++runs;
        EXPECT_EQ(in.billingDate, today());
        hooks.setPrintingState(false);
        EXPECT_TRUE(w.printRunning());
        for (TextBox* b : w.Txt_Range) EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(w.Cmd_Print->isEnabled());
        EXPECT_TRUE(w.Cmd_Cancel->isEnabled());
        EXPECT_EQ(w.Cmd_Cancel->text(), "中断[ESC]");
        EXPECT_TRUE(w.PBar_Print->isVisible());
        for (QMenu* m : {w.Mnu_File, w.Mnu_Tool, w.Mnu_Help}) EXPECT_FALSE(m->menuAction()->isEnabled());
        EXPECT_FALSE(w.MENU_CalcInfo->isEnabled());
        key(Qt::Key_F4);  // not a second run
        w.Mnu_File_Sub[0]->trigger();
        EXPECT_FALSE(hooks.cancelRequested());
        key(Qt::Key_Escape);
        EXPECT_TRUE(hooks.cancelRequested());
        EXPECT_TRUE(w.isLoaded());
        hooks.clearCancelRequest();
        w.Cmd_Cancel->click();
        EXPECT_TRUE(hooks.cancelRequested());
        return InvoiceRunResult{};  // left without going idle: the window does
    };
    w.Cmd_Print->click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(w.printRunning());
    EXPECT_EQ(w.Cmd_Cancel->text(), "閉じる[ESC]");
    EXPECT_EQ(w.Cmd_Print->text(), "印刷[F4]");
    EXPECT_FALSE(w.PBar_Print->isVisible());
    for (TextBox* b : w.Txt_Range) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w.Mnu_Tool->menuAction()->isEnabled());
    key(Qt::Key_F4);
    EXPECT_EQ(runs, 2);
}

// A whole run of every customer: the bar by customer and the invoice name of
// the customer being printed, the pages, the closing message; then one
// customer of the range.
TEST_F(MainPrint, RunsOfTheRangeInTheBoxes) {
    threeCustomers();
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    open();
    elvaro::SFrm_Main& w = *screen;
    w.Txt_Range[0]->setText("2024/03/31");
    watchRuns();
    {
        Script script;
        script.answer(vbOK);
        key(Qt::Key_F4);
        EXPECT_EQ(script.texts(), QStringList{invtest::kDone});
        EXPECT_EQ(script.shown[0].icon, vbInformation);
    }
    EXPECT_EQ(names(printers), QStringList({"一の店 様", "二の店 様", "二の店 様", "三の店 様"}));
    QStringList shown;
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.barShown);
        if (!s.customer.isEmpty() && !shown.contains(s.customer)) shown << s.customer;
    }
    EXPECT_EQ(shown, QStringList({"一の店", "二の店", "三の店"}));
    EXPECT_EQ(seen.last().value, 2);
    EXPECT_EQ(seen.last().max, 2);
    EXPECT_FALSE(w.Text1->isVisible());
    EXPECT_FALSE(w.PBar_Print->isVisible());

    printers.log.clear();
    w.Txt_Range[2]->setText("0003");
    w.Txt_Range[3]->setText("0003");
    Script script;
    script.answer(vbOK);
    w.Mnu_File_Sub[0]->trigger();
    EXPECT_EQ(names(printers), QStringList{"三の店 様"});

    // A billing date that is none: said, and no closing message, as nothing
    // was printed.
    printers.log.clear();
    w.Txt_Range[0]->setText("2024/02/30");
    Script bad;
    bad.answer(vbOK);
    w.Cmd_Print->click();
    EXPECT_EQ(bad.texts(), QStringList({"請求日が不正です。"}));
    EXPECT_EQ(bad.shown[0].icon, 0);
    EXPECT_TRUE(names(printers).isEmpty());
}

// The cancel button in the middle of the second customer's invoice: its
// page in progress is finished, the third customer is passed over.
TEST_F(MainPrint, TheCancelButtonStopsTheRun) {
    threeCustomers();
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    open();
    elvaro::SFrm_Main& w = *screen;
    w.Txt_Range[0]->setText("2024/03/31");
    watchRuns([&](int) {
        if (seen.last().customer == "二の店" && seen.size() > 15) w.Cmd_Cancel->click();
    });
    Script script;
    script.answer(vbOK);
    w.Cmd_Print->click();
    EXPECT_EQ(script.texts(), QStringList{invtest::kStopped});
    EXPECT_EQ(names(printers), QStringList({"一の店 様", "二の店 様"}));
    const QList<invtest::Job> jobs = invtest::jobsOf(printers.log);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(jobs[1].has("二3"));
    EXPECT_FALSE(jobs[1].has("二4"));
    EXPECT_FALSE(w.printRunning());
}

// The closing question during a run: No goes on; Yes stops the run after its
// line without further messages and ends the program with the files closed.
TEST_F(MainPrint, ClosingInTheMiddleOfARun) {
    threeCustomers();
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    open();
    elvaro::SFrm_Main& w = *screen;
    w.Txt_Range[0]->setText("2024/03/31");
    Script script;
    script.answer(vbNo).answer(vbYes);
    watchRuns([&](int pump) {
        if (pump == 3 || pump == 8) w.Unload();
    });
    w.Cmd_Print->click();
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].text, "現在印刷を行っています。\r\n印刷を中断しプログラムを終了しますか？");
    EXPECT_EQ(script.shown[0].defaultButton, 2);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(everyFileClosed());
    EXPECT_EQ(names(printers), QStringList{"一の店 様"});
}

// Before the first invoice the run asks, in one box, about what its
// invoices would lack: an item off the paper (the date at column 223.5,
// past the last of A4),
// the own-company lines not set, and customers with
// slips on the date whose 請求書名称 is empty; with the tax in force. No
// prints nothing and says nothing more; Yes prints (without the date) and
// the closing words name the tax. The window shows the tax in force too.
TEST_F(MainPrint, WhatTheInvoicesWouldLackIsAskedBeforeTheFirstInvoice) {
    invtest::Customer two{"0002", ""};
    two.company = "二の店本店";
    customers({{"0001", "一の店"}, two, {"0003", "三の店"}});
    slips({{1, "20240331", "20240305", "P1", lines("一", 2)},
           {2, "20240331", "20240305", "P2", lines("二", 3)},
           {3, "20240331", "20240305", "P3", lines("三", 1)}});
    elvaro::SPrintFontRecord date;
    ASSERT_TRUE(elvaro::Fnc_ReadSPrint(51, date));
    date.X = 223.5f;
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint(51, date));
    calc(10, 0, 0);
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    open();
    elvaro::SFrm_Main& w = *screen;
    EXPECT_EQ(w.Lbl_Tax->caption(), "基準消費税率 10%　消費税端数 切り捨て");
    w.Txt_Range[0]->setText("2024/03/31");
    w.runner = elvaro::runInvoicePrint;
    const QString question =
        "次の項目は印字位置が用紙の外にあるため、印刷されません。\r\n"
        "  「日付」 X位置 223.5（文字単位で0～109.261）\r\n"
        "ツール → レイアウト設定 → 印字位置設定 で直してください。\r\n\r\n"
        "請求書に印刷する自社情報のうち、名称、住所、郵便番号、電話番号が設定されていません。\r\n"
        "取引先銀行1、取引先銀行2は初めの見本の文字のままのため、印刷しません。\r\n"
        "ツール → レイアウト設定 → 自社情報設定 で設定してください。\r\n\r\n"
        "次の得意先は請求書名称が設定されていないため、請求書に宛名が印刷されません。\r\n"
        "  得意先№ 0002　二の店本店\r\n"
        "得意先台帳で請求書名称を入力してください。\r\n\r\n"
        "基準消費税率 10%　消費税端数 切り捨て\r\n\r\n"
        "このまま印刷します。\r\nよろしいですか？";
    {
        Script script;
        script.answer(vbNo);
        key(Qt::Key_F4);
        EXPECT_EQ(script.texts(), QStringList{question});
        EXPECT_EQ(script.shown[0].icon, vbQuestion);
        EXPECT_TRUE(printers.drawing().isEmpty());
    }
    EXPECT_FALSE(w.printRunning());
    Script script;
    script.answer(vbYes).answer(vbOK);
    key(Qt::Key_F4);
    EXPECT_EQ(script.texts(), QStringList({question, "印刷が終了しました。\r\n基準消費税率 10%　消費税端数 切り捨て"}));
    EXPECT_EQ(names(printers), QStringList({"一の店 様", " 様", "三の店 様"}));
    const QList<invtest::Job> jobs = invtest::jobsOf(printers.log);
    ASSERT_EQ(jobs.size(), 3);
    for (const invtest::Job& j : jobs) {
        EXPECT_TRUE(j.all().filter(QRegularExpression("^\\d{4} 年")).isEmpty()) << "no issue date";
        EXPECT_TRUE(j.has("ご請求書"));
    }
}

}  // namespace

namespace {

// A layout whose files cannot be read prints nothing: the run says the
// layout was not read, never that it finished (nor asks for the sender
// from a layout it holds only in part).
TEST_F(MainPrint, ALayoutThatCannotBeReadPrintsNothing) {
    threeCustomers();
    plat::print::RecordingPrinters printers({{"LBP-1"}});
    open();
    elvaro::SFrm_Main& w = *screen;
    w.Txt_Range[0]->setText("2024/03/31");
    w.runner = elvaro::runInvoicePrint;
    // As a folder gone away under the program: the texts' file reads fail.
    plat::files::close(zd::FileSlot[zd::kSlotSPrint2]);
    Script script;
    script.answer(vbOK);
    key(Qt::Key_F4);
    EXPECT_EQ(script.texts(), QStringList{elvaro::kLayoutReadFailed});
    EXPECT_TRUE(printers.drawing().isEmpty());
    EXPECT_FALSE(w.printRunning());
}

}  // namespace
