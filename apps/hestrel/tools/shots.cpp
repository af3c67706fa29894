// hestrel_shots DIR: shows every window of Hestrel over a temporary data
// folder with a few products and saves what the screen shows as
// DIR/<form>.png, to look at the texts with the real fonts. Run under
// xvfb-run; nothing is written outside the temporary folder.
#include "datastore/FileSlot.h"
#include "datastore/SystemPath.h"
#include "hestrel/core/GoodsFields.h"
#include "hestrel/core/GoodsStore.h"
#include "hestrel/ui/SFrm_CodeChange.h"
#include "hestrel/ui/SFrm_GoodsMain.h"
#include "ledgerui/ProductLookup.h"
#include "ledgerui/ProductRegist.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

QString g_out;

// The window as grabbed, under a title bar drawn like a Windows caption
// (there is no window manager under Xvfb).
bool grab(QWidget& w, const QString& name) {
    QTest::qWait(250);
    QScreen* screen = w.screen();
    if (!screen) return false;
    const QRect r = w.frameGeometry();
    const QPixmap body = screen->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    const int bar = 22;
    QPixmap all(body.width(), body.height() + bar);
    all.fill(Qt::white);
    {
        QPainter p(&all);
        p.fillRect(0, 0, all.width(), bar, QColor(0, 84, 166));
        p.setPen(Qt::white);
        QFont f = QApplication::font();
        f.setBold(true);
        p.setFont(f);
        const int buttons = (w.windowFlags() & Qt::WindowMinimizeButtonHint) ? 70 : 26;
        const QRect text(6, 0, all.width() - 6 - buttons, bar);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(w.windowTitle(), Qt::ElideRight, text.width()));
        p.drawText(QRect(all.width() - buttons, 0, buttons - 4, bar), Qt::AlignVCenter | Qt::AlignRight,
                   (w.windowFlags() & Qt::WindowMinimizeButtonHint) ? "_  □  X" : "X");
        p.drawPixmap(0, bar, body);
    }
    const bool ok = all.save(g_out + "/" + name + ".png");
    if (!ok) fprintf(stderr, "could not save %s\n", qPrintable(name));
    return ok;
}

void shoot(plat::ui::Form& f, const QString& name, const std::function<void()>& prepare = {}) {
    if (!f.isVisible()) f.Show();
    f.move(30, 30);
    QApplication::setActiveWindow(&f);
    if (prepare) prepare();
    QTest::qWait(300);
    grab(f, name);
}

void shootBox(const QString& name, const QString& text, int32_t style) {
    plat::ui::MsgBoxRequest r;
    r.prompt = text;
    r.title = plat::ui::appTitle();
    r.style = style;
    auto box = plat::ui::buildMessageBox(r);
    box->show();
    box->move(40, 40);
    grab(*box, name);
}

// Modal forms are shown and photographed without waiting; message boxes
// are photographed and answered with their default button.
class AutoAnswer final : public plat::ui::Dialogs {
public:
    std::function<void(plat::ui::Form&)> onModal;
    int16_t msgBox(const plat::ui::MsgBoxRequest& r) override {
        shootBox(QString("msg-%1").arg(++count_), r.prompt, r.style);
        return r.defaultAnswer();
    }
    bool openFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool saveFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool selectFolder(QWidget*, const QString&, const QString&, QString&) override { return false; }
    bool chooseColor(QWidget*, uint32_t&) override { return false; }
    void showModal(plat::ui::Form& f) override {
        f.Show();
        if (onModal) onModal(f);
        if (f.isLoaded()) f.Unload();
    }

private:
    int count_ = 0;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

zd::GoodsRecord product(const QString& no, const QString& name, const QString& spec, const QString& code1,
                        const QString& cost, const QString& selling) {
    zd::GoodsRecord r = zd::Fnc_InitGoods();
    hestrel::GoodsTexts t = hestrel::clearedTexts();
    t[hestrel::kFieldName] = name;
    t[hestrel::kFieldSpec] = spec;
    t[hestrel::kFieldCode1] = code1;
    t[hestrel::kFieldColor] = QStringLiteral("黒");
    t[hestrel::kFieldUnitsPerCase] = "12";
    t[hestrel::kFieldUnit] = QStringLiteral("個");
    t[hestrel::kFieldCost] = cost;
    t[hestrel::kFieldSelling] = selling;
    t[hestrel::kFieldImportCode] = "IMP-" + no;
    hestrel::takeFieldTexts(t, r);
    r.GoodsNo = no;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    plat::ui::initApplication(QStringLiteral("Hestrel"));
    AutoAnswer answers;
    plat::ui::setDialogs(&answers);

    // A data folder of data version 3 with three products.
    QTemporaryDir dir;
    const QString data = dir.path() + "/Data";
    QDir().mkpath(data);
    zd::setProgramFolder(dir.path());
    writeFile(dir.path() + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8());
    QByteArray kanri(43 * 256, '\0');
    kanri[23 * 256 + 140 + 97] = char(3);
    writeFile(data + "/KANRI.KMB", kanri);
    if (!zd::Fnc_SetSystemPath(true) || !zd::Fnc_OpenKanriFile() || !zd::Fnc_OpenGoodsFile()) return 1;
    int32_t n = 0;
    hestrel::storeGoods(product("10", QStringLiteral("ボールペン　黒　０．５ｍｍ"), QStringLiteral("１０本入り　化粧箱"),
                                "4901234567894", "123456.78", "999999"), 0, n);
    hestrel::storeGoods(product("9", QStringLiteral("ノート"), "A4", "4909876543210", "85", "120"), 0, n);
    hestrel::storeGoods(product("A-100", QStringLiteral("鉛筆"), "", "", "30.5", "50"), 0, n);
    zd::closeAllFiles();

    hestrel::SFrm_GoodsMain main;
    shoot(main, "SFrm_GoodsMain-new");
    main.Command2_Click(0);  // the first product: the widest texts
    shoot(main, "SFrm_GoodsMain");
    main.Text2->setVisible(true);
    main.Text2->raise();
    shoot(main, "SFrm_GoodsMain-busy");
    main.Text2->setVisible(false);
    main.MENU_File->popup(main.mapToGlobal(QPoint(10, 20)));
    QTest::qWait(300);
    main.screen()->grabWindow(0, 0, 0, 700, 600).save(g_out + "/SFrm_GoodsMain-file.png");
    main.MENU_File->hide();
    main.MENU_Tool->popup(main.mapToGlobal(QPoint(90, 20)));
    QTest::qWait(300);
    main.screen()->grabWindow(0, 0, 0, 700, 600).save(g_out + "/SFrm_GoodsMain-tools.png");
    main.MENU_Tool->hide();
    main.MENU_Help->popup(main.mapToGlobal(QPoint(170, 20)));
    QTest::qWait(300);
    main.screen()->grabWindow(0, 0, 0, 700, 600).save(g_out + "/SFrm_GoodsMain-help.png");
    main.MENU_Help->hide();

    answers.onModal = [](plat::ui::Form& f) {
        if (auto* d = dynamic_cast<hestrel::SFrm_CodeChange*>(&f)) {
            d->Text1[1]->setText("12345678");
            shoot(f, "SFrm_CodeChange");
        } else if (auto* h = dynamic_cast<ledgerui::SFrm_SyouhinHELP*>(&f)) {
            h->Combo1->setListIndex(3);
            h->Command1_Click();
            shoot(f, "SFrm_SyouhinHELP");
        } else if (auto* c = dynamic_cast<ledgerui::SFrm_CodeInput*>(&f)) {
            c->Text1->setText("12345678");
            shoot(f, zd::CodeInputImportLayout ? "SFrm_CodeInput-import" : "SFrm_CodeInput");
        }
    };
    main.MENU_ChangeCode_Click();
    main.Command4_Click();
    ledgerui::askNewCode(1, &main);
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
        hestrel::SFrm_GoodsMain sub;
        shoot(sub, "SFrm_GoodsMain-sub");
        sub.Unload();
    }
    zd::closeAllFiles();
    return 0;
}
