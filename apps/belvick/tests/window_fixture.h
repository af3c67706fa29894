// The slip entry window over a temporary data folder: customers, products,
// prices and slips are stored first with every file open; the window then
// opens its own files as at start-up. Keys and typing reach it as a clerk's
// would, every message box and modal dialog is answered from a script, and
// the print engine and the price list stand behind test services.
#pragma once

#include "belvick/ui/SFrm_DenpyoHELP.h"
#include "belvick/ui/Sfrm_Main.h"
#include "belvick/ui/SlipServices.h"
#include "belvick_fixture.h"
#include "datastore/CutNullStr.h"
#include "datastore/SCheck.h"
#include "datastore/Mdl_Lock.h"
#include "key_search_fixture.h"
#include "ledgerui/ProductLookup.h"
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/vb.h"
#include "slipwriter/SlipWriter.h"

#include <QApplication>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace bvwin {

using namespace bvtest;
using namespace plat::ui;
using plat::uitest::Script;
using plat::uitest::typeText;

inline void settle() { QTest::qWait(5); }

// The hand-made key files of the shared library's search tests.
struct KeyFiles : zdtest::KeyFilesTest {
    using KeyFilesTest::slip;
    using KeyFilesTest::writeSlipKey;
    void TestBody() override {}
};

// Runs a step whenever a message box or modal form comes, before the
// script answers it (what the window shows and holds at that moment).
class AtEveryBox final : public Dialogs {
public:
    explicit AtEveryBox(std::function<void(const QString& text)> step)
        : step_(std::move(step)), next_(&dialogs()) {
        setDialogs(this);
    }
    ~AtEveryBox() override { setDialogs(next_ == this ? nullptr : next_); }
    int16_t msgBox(const MsgBoxRequest& r) override {
        step_(r.prompt);
        return next_->msgBox(r);
    }
    bool openFile(const FileRequest& r, QString& p) override { return next_->openFile(r, p); }
    bool saveFile(const FileRequest& r, QString& p) override { return next_->saveFile(r, p); }
    bool selectFolder(QWidget* o, const QString& t, const QString& s, QString& f) override {
        return next_->selectFolder(o, t, s, f);
    }
    bool chooseColor(QWidget* o, uint32_t& c) override { return next_->chooseColor(o, c); }
    void showModal(Form& f) override {
        step_(f.metaObject()->className());
        next_->showModal(f);
    }

private:
    std::function<void(const QString&)> step_;
    Dialogs* next_;
};

// Whether another open of KANRI.KMB can lock management record 4 now (it is
// released again at once).
inline bool slipLockFree(const QString& kanriPath) {
    const int16_t f = plat::files::freeFile(true);
    if (plat::files::open(kanriPath, f, plat::files::Mode::Random, 3, 4, 256) != 0) return false;
    int16_t err = 0;
    const bool free = zd::Fnc_FileLock(f, 4, err);
    if (free) zd::Fnc_FileUnLock(f, 4, err);
    plat::files::close(f);
    return free;
}

// Another program holding management record 4 of KANRI.KMB through an
// opening of its own: from the return until it is sent a byte, then for
// heldAfterMs more. None when it could not lock.
inline std::unique_ptr<plat::testing::ChildProcess> holdSlipLock(const QString& kanriPath, int heldAfterMs = 0) {
    auto other = std::make_unique<plat::testing::ChildProcess>([kanriPath, heldAfterMs](plat::testing::Channel& ch) {
        const int16_t f = plat::files::freeFile(true);
        if (plat::files::open(kanriPath, f, plat::files::Mode::Random, 3, 4, 256) != 0) return 1;
        int16_t err = 0;
        if (!zd::Fnc_FileLock(f, 4, err)) return 2;
        ch.send('L');
        ch.recv();
        std::this_thread::sleep_for(std::chrono::milliseconds(heldAfterMs));
        return 0;
    });
    if (other->channel().recv() == 'L') return other;
    ADD_FAILURE() << "the other program could not lock management record 4";
    return nullptr;
}

class WindowTest : public BelvickTest {
protected:
    void SetUp() override {
        BelvickTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(zd::Fnc_SCheckFileInit());
        // Every field in its index order.
        for (int k = 0; k < 7; ++k) setKanriByte(6, k, uint8_t(k));
        for (int k = 25; k <= 35; ++k) setKanriByte(6, k, uint8_t(k - 25));
        for (int k = 50; k <= 69; ++k) setKanriByte(6, k, uint8_t(k - 50));
        for (int k = 75; k <= 89; ++k) setKanriByte(6, k, uint8_t(k - 75));
        saved = belvick::slipServices();
        auto& s = belvick::slipServices();
        s.setUpPrinting = [this] { ++printSetUps; };
        s.printStoredSlip = [this](QWidget*, int32_t rec) {
            printed << rec;
            return belvick::SlipPrintResult::Printed;
        };
        s.pickFromPriceList = [this](QWidget*, int32_t customer, int32_t&) {
            priceListsOf << customer;
            return false;
        };
    }
    void TearDown() override {
        if (screen && screen->isLoaded()) {
            Script s;
            s.answer(vbYes);
            screen->Unload();
        }
        screen.reset();
        belvick::slipServices() = saved;
        zd::setSlipWriterOptions({});
        zd::setSlipWriterHost(nullptr);
        zd::HelpSelected = false;
        zd::HelpSelectNo = 0;
        belvick::DenpyoHelpKind = 0;
        BelvickTest::TearDown();
    }

    // The program as it starts: its own opening of the data files.
    void open() {
        zd::closeAllFiles();
        screen = std::make_unique<belvick::Sfrm_Main>();
        screen->Show();
        ASSERT_TRUE(screen->isLoaded());
        QApplication::setActiveWindow(screen.get());
        settle();
    }

    // The key as the clerk presses it where the focus is.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (screen && screen->isVisible() && !QApplication::activeModalWidget())
            QApplication::setActiveWindow(screen.get());
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : screen.get(), k, m);
    }
    // Typed where the focus is, then Enter.
    void enter(const QString& text) {
        if (!text.isEmpty()) typeText(QApplication::focusWidget(), text);
        key(Qt::Key_Return);
    }
    QWidget* editorOf(FieldRef f) const { return screen->box(f)->editor(); }
    // The field with the focus once the window is active again (after a
    // modal dialog the window layer activates it on its own).
    QWidget* focused() const {
        if (screen && screen->isVisible() && !QApplication::activeModalWidget() &&
            QApplication::activeWindow() != screen.get())
            QApplication::setActiveWindow(screen.get());
        return QApplication::focusWidget();
    }
    bool focusIn(FieldRef f) const { return focused() == editorOf(f); }
    QString shown(FieldRef f) const { return screen->box(f)->text(); }
    void click(FieldRef f) {
        screen->box(f)->setFocus();
        settle();
    }

    // A slip stored through the writer before the window opens: the edit
    // copies filled as the caller says, no check, no messages.
    int32_t storeSlip(const std::function<void()>& fill) {
        zd::Fnc_ClearDenpyouBuff();
        zd::DenpyouRecNo = 0;
        fill();
        zd::setSlipWriterHost(nullptr);
        EXPECT_TRUE(zd::Fnc_DenpyouInputWrite(false, false, 0));
        openWriteSets();  // the writer closes its write set after itself
        return zd::DenpyouRecNo;
    }
    // A header written straight into DHEAD.KMB with one detail line, for
    // slips whose keys a test writes by hand.
    static void putSlip(int32_t rec, int64_t ownNo, uint8_t deleted = 0) {
        zd::DMeisaiRecord m = zd::Fnc_InitDMeisai();
        m.Name = QStringLiteral("品%1").arg(rec);
        m.Quantity = 10;
        m.DeleteFlag = deleted;
        ASSERT_TRUE(zd::Fnc_FileRecordPad(133, rec));
        ASSERT_TRUE(zd::writeDMeisai(133, rec, m));
        zd::DHeadRecord h = zd::Fnc_InitDHead();
        h.OwnSlipNo = yen(ownNo);
        h.CompanyName = QStringLiteral("社%1").arg(rec);
        h.StoreName = QStringLiteral("店%1").arg(rec);
        h.MeisaiRecNo[0] = rec;
        h.TotalQuantity = 10;
        h.DeleteFlag = deleted;
        ASSERT_TRUE(zd::Fnc_FileRecordPad(132, rec));
        ASSERT_TRUE(zd::Fnc_WriteDHead(rec, h, true));
    }

    QByteArray file(const QString& name) const { return zdtest::readFile(data + "/" + name); }

    std::unique_ptr<belvick::Sfrm_Main> screen;
    belvick::SlipServices saved;
    int printSetUps = 0;
    QList<int32_t> printed;
    QList<int32_t> priceListsOf;
};

}  // namespace bvwin
