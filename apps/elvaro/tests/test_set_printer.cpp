// The printer settings dialog offscreen over recording printers: a new
// computer opens on the current printer with no paper chosen; another
// printer refills the paper list; the register writes exactly record 300 of
// the three files (checked byte for byte); a stored printer that is gone;
// 戻る and the back key write nothing; a record held by another program
// writes none of the three; a computer without printers.
#include "elvaro/ui/SFrm_SetPrinter.h"
#include "elvaro_fixture.h"
#include "main_fixture.h"

namespace {

using namespace mwtest;
using elvarotest::i32;
using elvarotest::sjis;

plat::print::RecordedPrinter printer(const QString& name, const QList<plat::print::PaperEntry>& papers) {
    plat::print::RecordedPrinter p;
    p.name = name;
    p.papers = papers;
    return p;
}

class SetPrinter : public DialogTest<elvaro::SFrm_SetPrinter> {
protected:
    QStringList papers() const {
        QStringList out;
        for (int i = 0; i < dialog->Cmb_PaperSize->listCount(); ++i) out << dialog->Cmb_PaperSize->list(i);
        return out;
    }
    QStringList printerList() const {
        QStringList out;
        for (int i = 0; i < dialog->Combo1->listCount(); ++i) out << dialog->Combo1->list(i);
        return out;
    }
    void choosePaper(const QString& name) {
        for (int i = 0; i < dialog->Cmb_PaperSize->listCount(); ++i)
            if (dialog->Cmb_PaperSize->list(i) == name) dialog->Cmb_PaperSize->setListIndex(i);
    }
    // The three records 300 as a registration writes them, all else of the
    // slots as a new computer has them (nothing).
    static QByteArray paperRecord(int32_t number, int32_t on) {
        QByteArray b(256, '\0');
        zdtest::put(b, 60, i32(number));
        zdtest::put(b, 100, i32(on));
        return b;
    }

    plat::print::RecordingPrinters printers{
        {printer("LBP-1", {{9, "A4"}, {13, "B5"}}), printer("LBP-2", {{1, "Letter"}, {9, "A4"}})}, "LBP-2"};
};

TEST_F(SetPrinter, ANewComputerAndARegistrationByteForByte) {
    open();
    elvaro::SFrm_SetPrinter& d = *dialog;
    EXPECT_EQ(d.caption(), "印刷設定");
    EXPECT_EQ(d.Command1[0]->text(), "登録[F7]");
    EXPECT_EQ(d.Command1[1]->text(), "戻る[ESC]");
    EXPECT_EQ(printerList(), QStringList({"LBP-1", "LBP-2"}));
    EXPECT_EQ(d.Combo1->text(), "LBP-2");  // the current printer
    EXPECT_EQ(papers().mid(0, 2), QStringList({"Letter", "A4"}));
    EXPECT_EQ(d.Cmb_PaperSize->listIndex(), -1);
    EXPECT_EQ(d.Chk_Paper->value(), vbUnchecked);
    EXPECT_FALSE(d.Cmb_PaperSize->isEnabled());
    EXPECT_FALSE(d.Check1->isVisible());
    EXPECT_FALSE(d.Text1[0]->isVisible());

    d.Combo1->setListIndex(0);
    EXPECT_EQ(papers().mid(0, 2), QStringList({"A4", "B5"}));
    d.Chk_Paper->setValue(vbChecked);
    EXPECT_TRUE(d.Cmb_PaperSize->isEnabled());
    choosePaper("B5");
    Script script;
    script.answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(script.texts(), QStringList{"登録しました。"});
    EXPECT_EQ(script.shown[0].icon, 0);
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(slotOf(zd::Paths.SPrint, 300), QByteArray(256, '\0'));  // custom size off, 0 by 0
    EXPECT_EQ(zdtest::readFile(zd::Paths.SPrint).size(), 299 * 256 + 132);
    EXPECT_EQ(slotOf(zd::Paths.SPrint2, 300), sjis("4c42502d31", 256));  // "LBP-1"
    EXPECT_EQ(zdtest::readFile(zd::Paths.SPrint2).size(), 300 * 256);
    EXPECT_EQ(slotOf(zd::Paths.SPrint3, 300), paperRecord(13, 1));
    EXPECT_EQ(zdtest::readFile(zd::Paths.SPrint3).size(), 299 * 256 + 240);

    // Opened again: the stored printer and paper; the switch off still
    // stores the chosen paper's number.
    d.Unload();
    open();
    EXPECT_EQ(dialog->Combo1->text(), "LBP-1");
    EXPECT_EQ(dialog->Cmb_PaperSize->text(), "B5");
    EXPECT_EQ(dialog->Chk_Paper->value(), vbChecked);
    dialog->Chk_Paper->setValue(vbUnchecked);
    EXPECT_FALSE(dialog->Cmb_PaperSize->isEnabled());
    dialog->Combo1->setListIndex(1);  // LBP-2 has no B5
    EXPECT_EQ(dialog->Cmb_PaperSize->listIndex(), -1);
    choosePaper("A4");
    Script again;
    again.answer(vbOK);
    dialog->Command1[0]->click();
    EXPECT_EQ(slotOf(zd::Paths.SPrint2, 300), sjis("4c42502d32", 256));
    EXPECT_EQ(slotOf(zd::Paths.SPrint3, 300), paperRecord(9, 0));
}

// A stored printer that is no longer installed: the current printer is
// chosen and registered; every field of the records the dialog does not own
// stays as it was.
TEST_F(SetPrinter, AStoredPrinterThatIsGone) {
    elvaro::SPrintTextRecord gone{"Gone"};
    ASSERT_TRUE(elvaro::Fnc_WriteSPrint2(300, gone));
    QByteArray paper = paperRecord(13, 1);
    zdtest::put(paper, 0, QByteArray("KEEP"));
    zdtest::put(paper, 64, i32(77));
    paper.replace(240, 16, QByteArray(16, char(0xEE)));
    putRecord(zd::kSlotSPrint3, 300, paper);
    open();
    elvaro::SFrm_SetPrinter& d = *dialog;
    EXPECT_EQ(d.Combo1->text(), "LBP-2");
    EXPECT_EQ(d.Cmb_PaperSize->listIndex(), -1);  // LBP-2 has no paper 13
    EXPECT_EQ(d.Chk_Paper->value(), vbChecked);
    Script script;
    script.answer(vbOK);
    d.Command1_Click(0);
    EXPECT_EQ(slotOf(zd::Paths.SPrint2, 300), sjis("4c42502d32", 256));
    QByteArray expected = paper;
    zdtest::put(expected, 60, i32(0));
    EXPECT_EQ(slotOf(zd::Paths.SPrint3, 300), expected);
}

// 戻る, the back key and a record held by another program leave all three
// files as they were.
TEST_F(SetPrinter, NothingWrittenWithoutARegistration) {
    const QString files[3] = {zd::Paths.SPrint, zd::Paths.SPrint2, zd::Paths.SPrint3};
    auto images = [&] {
        QList<QByteArray> out;
        for (const QString& f : files) out << zdtest::readFile(f);
        return out;
    };
    const QList<QByteArray> before = images();
    open();
    dialog->Combo1->setListIndex(0);
    dialog->Chk_Paper->setValue(vbChecked);
    {
        Script script;
        script.answer(vbYes);
        key(Qt::Key_Escape);
        EXPECT_EQ(script.texts(), QStringList{kNotRegistered});
    }
    EXPECT_FALSE(dialog->isLoaded());
    open();
    dialog->Chk_Paper->setValue(vbChecked);
    {
        Script script;
        script.answer(vbYes);
        dialog->Command1[1]->click();
        EXPECT_EQ(script.texts(), QStringList{kNotRegistered});
    }
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_EQ(images(), before);

    open();
    dialog->Combo1->setListIndex(0);
    for (const QString& f : files) {
        elvarotest::LockedElsewhere other(f, 300);
        ASSERT_TRUE(other.ok());
        Script script;
        script.answer(vbOK);
        dialog->Command1[0]->click();
        EXPECT_EQ(script.texts(), QStringList{"登録に失敗しました。"});
        EXPECT_EQ(images(), before);
    }
}

// No printer on the computer: both lists empty; the register stores a blank
// name and paper 0.
TEST_F(SetPrinter, NoPrinterInstalled) {
    plat::print::RecordingPrinters none({});
    open();
    elvaro::SFrm_SetPrinter& d = *dialog;
    EXPECT_EQ(d.Combo1->listCount(), 0);
    EXPECT_EQ(d.Cmb_PaperSize->listCount(), 0);
    Script script;
    script.answer(vbOK);
    d.Command1[0]->click();
    EXPECT_EQ(script.texts(), QStringList{"登録しました。"});
    EXPECT_EQ(slotOf(zd::Paths.SPrint2, 300), QByteArray(256, ' '));
    EXPECT_EQ(slotOf(zd::Paths.SPrint3, 300), paperRecord(0, 0));
}

}  // namespace
