// hestrel_shots DIR: shows every window of Hestrel over a temporary data
// folder with a few products and saves what the screen shows as
// DIR/<form>.png, to look at the texts with the real fonts. Run under
// xvfb-run; nothing is written outside the temporary folder.
#include "datastore/FileSlot.h"
#include "datastore/SystemPath.h"
#include "ledgerui/goods/GoodsFields.h"
#include "keyindex/LedgerWriteSet.h"
#include "ledgerui/goods/SFrm_CodeChange.h"
#include "ledgerui/goods/SFrm_GoodsMain.h"
#include "ledgerui/ProductLookup.h"
#include "ledgerui/ProductRegist.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/Shots.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// The truncating open makes the file hold exactly these bytes, whatever was there before.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// Makes a product record the way the screen would: the values go in as field texts and
// takeFieldTexts converts them, so prices and quantities are given as text. The number is not
// among these texts and is set on the record itself at the end.
zd::GoodsRecord product(const QString& no, const QString& name, const QString& spec, const QString& code1,
                        const QString& cost, const QString& selling) {
    zd::GoodsRecord r = zd::Fnc_InitGoods();
    ledgerui::goods::GoodsTexts t = ledgerui::goods::clearedTexts();
    t[ledgerui::goods::kFieldName] = name;
    t[ledgerui::goods::kFieldSpec] = spec;
    t[ledgerui::goods::kFieldCode1] = code1;
    t[ledgerui::goods::kFieldColor] = QStringLiteral("黒");
    t[ledgerui::goods::kFieldUnitsPerCase] = "12";
    t[ledgerui::goods::kFieldUnit] = QStringLiteral("個");
    t[ledgerui::goods::kFieldCost] = cost;
    t[ledgerui::goods::kFieldSelling] = selling;
    t[ledgerui::goods::kFieldImportCode] = "IMP-" + no;
    ledgerui::goods::takeFieldTexts(t, r);
    r.GoodsNo = no;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication has already taken its own options out of argv, so the first argument left is
    // the picture folder. A missing folder ends with 2, a data file that does not open with 1.
    if (argc < 2) return 2;
    // The main window stays shown from one picture to the next.
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]), {.hideAfter = false});
    plat::ui::initApplication(QStringLiteral("Hestrel"), QStringLiteral("下さい"));
    plat::uitest::AutoAnswer answers(&shots);

    // A data folder of data version 3 with three products.
    QTemporaryDir dir;
    const QString data = dir.path() + "/Data";
    QDir().mkpath(data);
    zd::setProgramFolder(dir.path());
    // The program folder and the INI file naming the data folder have to be in place before
    // Fnc_SetSystemPath looks for them.
    writeFile(dir.path() + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8());
    QByteArray kanri(43 * 256, '\0');
    // 23 * 256 = 5888 is the start of the 24th block of 256 bytes and 140 + 97 = 237 the place in
    // it, so byte 6125 of the 11008 holds the data version.
    kanri[23 * 256 + 140 + 97] = char(3);
    writeFile(data + "/KANRI.KMB", kanri);
    if (!zd::Fnc_SetSystemPath(true) || !zd::Fnc_OpenKanriFile() || !zd::Fnc_OpenGoodsFile()) return 1;
    for (const zd::GoodsRecord& p :
         {product("10", QStringLiteral("ボールペン　黒　０．５ｍｍ"), QStringLiteral("１０本入り　化粧箱"),
                  "4901234567894", "123456.78", "999999"),
          product("9", QStringLiteral("ノート"), "A4", "4909876543210", "85", "120"),
          product("A-100", QStringLiteral("鉛筆"), "", "", "30.5", "50")}) {
        int32_t n = 0;
        zd::keyindex::writeProduct(p, n);
    }
    // The main window is built with the data files closed, the sub-screen further down with them
    // open.
    zd::closeAllFiles();

    ledgerui::goods::SFrm_GoodsMain main;
    shots.shoot(main, "SFrm_GoodsMain-new");
    main.Command2_Click(0);  // the first product: the widest texts
    shots.shoot(main, "SFrm_GoodsMain");
    // Raised so that no sibling control covers it in the picture, and hidden again so that the
    // menu pictures do not show it.
    main.Text2->setVisible(true);
    main.Text2->raise();
    shots.shoot(main, "SFrm_GoodsMain-busy");
    main.Text2->setVisible(false);
    // popup returns at once, so the picture can be taken while the menu is open. A menu is a
    // window of its own, which is why the screen is grabbed here instead of the form; each menu is
    // hidden before the next opens.
    main.MENU_File->popup(main.mapToGlobal(QPoint(10, 20)));
    shots.grabScreen(main, "SFrm_GoodsMain-file", 700, 600);
    main.MENU_File->hide();
    main.MENU_Tool->popup(main.mapToGlobal(QPoint(90, 20)));
    shots.grabScreen(main, "SFrm_GoodsMain-tools", 700, 600);
    main.MENU_Tool->hide();
    main.MENU_Help->popup(main.mapToGlobal(QPoint(170, 20)));
    shots.grabScreen(main, "SFrm_GoodsMain-help", 700, 600);
    main.MENU_Help->hide();

    // Has to be set before the calls below, which open modal windows and come back only when these
    // close: the pictures are taken from inside those calls. The form's type picks the sample
    // input; a form of another type gets no picture here.
    answers.onModal = [&shots](plat::ui::Form& f) {
        if (auto* d = dynamic_cast<ledgerui::goods::SFrm_CodeChange*>(&f)) {
            d->Text1[1]->setText("12345678");
            shots.shoot(f, "SFrm_CodeChange");
        } else if (auto* h = dynamic_cast<ledgerui::SFrm_SyouhinHELP*>(&f)) {
            h->Combo1->setListIndex(3);
            // The click comes before the picture so that its effect is in it.
            h->Command1_Click();
            shots.shoot(f, "SFrm_SyouhinHELP");
        } else if (auto* c = dynamic_cast<ledgerui::SFrm_CodeInput*>(&f)) {
            c->Text1->setText("12345678");
            // The same form is shown in two layouts, and two names keep the second picture from
            // replacing the first.
            shots.shoot(f, zd::CodeInputImportLayout ? "SFrm_CodeInput-import" : "SFrm_CodeInput");
        }
    };
    main.MENU_ChangeCode_Click();
    main.Command4_Click();
    ledgerui::askNewCode(1, &main);
    // The window was left shown after its pictures, so it is put away before the import forms
    // appear.
    main.hide();

    // The import program's registration sub-screen over a detail line.
    zd::CodeInputImportLayout = true;
    ledgerui::askNewCode(1, nullptr);
    zd::DMeisaiRecord line = zd::Fnc_InitDMeisai();
    line.Name = QStringLiteral("消しゴム　特大");
    line.Spec = QStringLiteral("白");
    line.UnitsPerCase = 100;
    line.CostUnitPrice = 4500000;
    line.SellingUnitPrice = 800000;
    ledgerui::prepareProductRegist(line);
    if (!zd::Fnc_OpenKanriFile() || !zd::Fnc_OpenGoodsFile()) return 1;
    {
        // The inner block destroys the sub-screen before the data files are closed.
        ledgerui::goods::SFrm_GoodsMain sub;
        shots.shoot(sub, "SFrm_GoodsMain-sub");
        sub.Unload();
    }
    zd::closeAllFiles();
    return 0;
}
