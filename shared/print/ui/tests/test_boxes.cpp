// Every box of the print dialogs that no settings test walks says what it
// takes and takes it: the bar code settings in either place, the paper
// width, the new printer's name and the print range of a run.
#include "print_fixture.h"

#include "platform/ui/testing/Boxes.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/testing/Typing.h"
#include "print/ui/Frm_BarCode.h"
#include "print/ui/SFrm_AddPrinter.h"
#include "print/ui/SFrm_PaperSet.h"
#include "print/ui/SFrm_SelectPrint.h"

#include <QApplication>

using namespace prtest;

namespace {

class PrintBoxes : public PrintTest {};

TEST_F(PrintBoxes, EveryBoxOfTheDialogsSaysWhatItTakes) {
    QStringList walked, unrefused;
    // The bar code settings, their place changed by the test, ask before
    // they close unsaved.
    const auto walk = [&](plat::ui::Form& f, bool changed = false) {
        f.Show();
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(plat::uitest::walkBoxes(f, {&walked, &unrefused, [](plat::ui::TextBox*) {}}), QStringList());
        plat::uitest::Script script;
        if (changed) script.answer(plat::ui::vbYes);
        f.Unload();
        EXPECT_EQ(script.shown.size(), changed ? 1 : 0);
    };
    {
        SCOPED_TRACE("Frm_BarCode");
        zd::Frm_BarCode d(0, 0);
        d.Show();
        d.Chk_BarCode[0]->setValue(plat::ui::vbChecked);  // every box of the place open
        walk(d, true);
    }
    {
        SCOPED_TRACE("SFrm_PaperSet");
        zd::SFrm_PaperSet d;
        d.Show();
        d.Opt_Select[1]->setValue(true);
        walk(d);
    }
    {
        SCOPED_TRACE("SFrm_AddPrinter");
        zd::AddPrinterValues values;
        zd::SFrm_AddPrinter d(values);
        walk(d);
    }
    {
        SCOPED_TRACE("SFrm_SelectPrint");
        zd::SelectPrintCount = 12;
        zd::SelectPrintStart = 1;
        zd::SelectPrintEnd = 12;
        zd::SFrm_SelectPrint d;
        walk(d);
    }
    EXPECT_EQ(walked, (QStringList{"フォントのサイズ", "バーコードの高さ", "細線の幅", "細線と太線の比率",
                                   "キャラクタ間のギャップ補正値", "フォント名", "指定幅", "作成するプリンタ名",
                                   "印刷範囲の始め", "印刷範囲の終わり"}));
    // What may still become a width of 10 to 15, OK says; a range starts at 1.
    EXPECT_EQ(unrefused, (QStringList{"指定幅: 9 typed", "指定幅: 9 pasted", "指定幅: 9 pasted by Ctrl+V",
                                      "印刷範囲の始め: 0 typed", "印刷範囲の始め: 0 pasted",
                                      "印刷範囲の始め: 0 pasted by Ctrl+V", "印刷範囲の終わり: 0 typed",
                                      "印刷範囲の終わり: 0 pasted", "印刷範囲の終わり: 0 pasted by Ctrl+V"}));
}

// The print range runs from the first slip of the run to its last, the
// paper width from 10 to 15 inches, a bar's size to 999.99: a key past
// them is refused with the box's word, the text as it stood.
TEST_F(PrintBoxes, AKeyPastTheRangeIsRefused) {
    const auto refused = [](plat::ui::Form& f, plat::ui::TextBox* box, const QString& typed, const QString& shown,
                            const QString& message) {
        f.Show();
        QApplication::setActiveWindow(&f);
        box->setEnabled(true);
        box->setFocus();
        box->setText(QString());
        plat::uitest::Script script;
        script.answer(plat::ui::vbOK);
        plat::uitest::typeText(box->editor(), typed);
        EXPECT_EQ(box->text(), shown);
        EXPECT_EQ(script.texts(), QStringList{message});
    };
    {
        SCOPED_TRACE("SFrm_SelectPrint");
        zd::SelectPrintCount = 12;
        zd::SelectPrintStart = 1;
        zd::SelectPrintEnd = 12;
        zd::SFrm_SelectPrint d;
        refused(d, d.Text1[0], QStringLiteral("13"), QStringLiteral("1"),
                QStringLiteral("印刷範囲の始めは1～12の整数で入力して下さい。"));
        refused(d, d.Text1[1], QStringLiteral("13"), QStringLiteral("1"),
                QStringLiteral("印刷範囲の終わりは1～12の整数で入力して下さい。"));
        d.Unload();
    }
    {
        SCOPED_TRACE("SFrm_PaperSet");
        zd::SFrm_PaperSet d;
        d.Show();
        d.Opt_Select[1]->setValue(true);
        refused(d, d.Txt_Width, QStringLiteral("16"), QStringLiteral("1"), QStringLiteral("指定幅が10～15インチを指定します。"));
        d.Unload();
    }
    {
        SCOPED_TRACE("Frm_BarCode");
        zd::Frm_BarCode d(0, 0);
        d.Show();
        d.Chk_BarCode[0]->setValue(plat::ui::vbChecked);
        refused(d, d.Txt_BarCode[0], QStringLiteral("1000"), QStringLiteral("100"),
                QStringLiteral("バーコードの高さは-99.99～999.99の数（小数は2桁まで）で入力して下さい。"));
        plat::uitest::Script script;
        script.answer(plat::ui::vbYes);
        d.Unload();
    }
}

}  // namespace
