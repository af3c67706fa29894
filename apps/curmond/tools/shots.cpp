// curmond_shots DIR: shows every window of Curmond over a fresh data folder
// and saves what the screen shows as DIR/<form>.png, to look at the texts
// with the real fonts. Run under xvfb-run; nothing is registered outside a
// temporary folder.
#include "curmond/core/Registration.h"
#include "curmond/ui/SFrm_About.h"
#include "curmond/ui/SFrm_Main.h"
#include "curmond/ui/SFrm_SetCalc.h"
#include "curmond/ui/SFrm_Sub10.h"
#include "curmond/ui/SFrm_Sub11.h"
#include "curmond/ui/SFrm_Sub14.h"
#include "curmond/ui/SFrm_Sub15.h"
#include "datastore/FileSlot.h"
#include "datastore/Group.h"
#include "datastore/SystemPath.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPainter>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString g_out;

// The window as grabbed, under a title bar drawn like a Windows caption
// (there is no window manager under Xvfb): a caption that does not fit
// shows cut with an ellipsis.
bool grab(QWidget& w, const QString& name) {
    QTest::qWait(250);
    QScreen* screen = w.screen();
    const QRect r = w.frameGeometry();
    if (!screen) return false;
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
    f.Show();
    f.move(30, 30);
    if (prepare) prepare();
    QTest::qWait(400);  // a message box of Form_Activate comes and goes first
    grab(f, name);
    f.hide();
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

// Answers every message box at once with its default button (after
// taking its picture), so that no window waits.
class AutoAnswer final : public plat::ui::Dialogs {
public:
    int16_t msgBox(const plat::ui::MsgBoxRequest& r) override {
        shootBox(QString("msg-%1").arg(++count_), r.prompt, r.style);
        return r.defaultAnswer();
    }
    bool openFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool saveFile(const plat::ui::FileRequest&, QString&) override { return false; }
    bool selectFolder(QWidget*, const QString&, const QString&, QString&) override { return false; }
    bool chooseColor(QWidget*, uint32_t&) override { return false; }
    void showModal(plat::ui::Form& f) override { f.Unload(); }

private:
    int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    plat::ui::initApplication(QStringLiteral("Curmond"));
    AutoAnswer answers;
    plat::ui::setDialogs(&answers);

    QTemporaryDir dir;
    zd::setProgramFolder(dir.path());
    curmond::RegistrationInput in;
    in.folderText = dir.path() + "/データ";
    in.names = {QStringLiteral("株式会社サンプル商事"), QStringLiteral("テスト物産"), QString()};
    QDir().mkpath(in.folderText);
    curmond::Fnc_KanriWrite(in, [](const QString&, int32_t) { return plat::ui::vbYes; });

    curmond::SFrm_Main main;
    shoot(main, "SFrm_Main");
    main.Show();
    main.move(30, 30);
    main.menuBar()->setActiveAction(main.MENU_Option->menuAction());
    QTest::qWait(300);
    main.MENU_Option->popup(main.mapToGlobal(QPoint(60, 20)));
    QTest::qWait(300);
    {
        QScreen* s = main.screen();
        s->grabWindow(0, 0, 0, 900, 700).save(g_out + "/SFrm_Main-tools.png");
    }
    main.MENU_Option->hide();
    main.MENU_HELP->popup(main.mapToGlobal(QPoint(160, 20)));
    QTest::qWait(300);
    main.screen()->grabWindow(0, 0, 0, 900, 500).save(g_out + "/SFrm_Main-help.png");
    main.MENU_HELP->hide();

    curmond::Fnc_CheckKanriFile([](const QString&, int32_t) { return plat::ui::vbOK; });
    {
        curmond::SFrm_Sub11 f(&main);
        shoot(f, "SFrm_Sub11");
        f.Option1[3]->setValue(true);
        f.Text1->setText("25");
        shoot(f, "SFrm_Sub11-kind3");
        f.Unload();
    }
    {
        curmond::SFrm_Sub14 f(&main);
        f.Load();
        shoot(f, "SFrm_Sub14");
        f.Unload();
    }
    {
        curmond::SFrm_Sub10 f(&main);
        shoot(f, "SFrm_Sub10", [&] {
            f.Check1[2]->setValue(plat::ui::vbChecked);
            f.Check2->setValue(plat::ui::vbChecked);
            f.Label1->setVisible(true);
            f.Label1->setCaption(QStringLiteral("得意先検索キー再構築中(42%)"));
            f.ProgressBar1->setRange(1, 100);
            f.ProgressBar1->setValue(42);
        });
        f.Unload();
    }
    {
        zd::GroupListMode = 0;
        zd::SelectedGroupNo = 3;
        zd::SFrm_Sub15 f(&main);
        shoot(f, "SFrm_Sub15");
        zd::SelectedGroupNo = 3;
        zd::SelectedGroupName = QStringLiteral("003グループ");
        {
            zd::SFrm_Sub15_1 e(&f);
            shoot(e, "SFrm_Sub15_1");
            e.Unload();
        }
        zd::GroupListMode = 1;
        zd::SFrm_Sub15 g(&main);
        shoot(g, "SFrm_Sub15-choose");
        g.Unload();
        zd::GroupListMode = 0;
        f.Unload();
    }
    {
        zd::GroupSettingsWork = zd::defaultGroupRecord(1).Settings;
        zd::SFrm_SetCalc f(&main);
        shoot(f, "SFrm_SetCalc");
        f.Unload();
        zd::SFrm_Cancellationline c(&main);
        shoot(c, "SFrm_Cancellationline");
        c.Unload();
    }
    {
        zd::SFrm_About f(&main);
        shoot(f, "SFrm_About");
        f.Unload();
    }
    using namespace plat::ui;
    shootBox("msg-kind", QStringLiteral("自社伝票№の自動割り振りは、連番で行います。\r\nよろしいですか？"),
             vbYesNo + vbDefaultButton2);
    shootBox("msg-renew", QStringLiteral("再構築ではデータ件数によっては数分から数時間かかる場合があります。\r\n再構築を行いますか？"),
             vbYesNo + vbInformation + vbDefaultButton2);
    shootBox("msg-initfail", QStringLiteral("初期化に失敗しました。\r\n他のプログラムが起動している場合は、終了して再度実行してください。"),
             vbCritical);
    zd::closeAllFiles();
    plat::ui::setDialogs(nullptr);
    return 0;
}
