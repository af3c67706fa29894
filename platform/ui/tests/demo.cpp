// "--demo FILE.png": shows the demo form and a message box on the display
// and saves what the screen shows (FILE.png, FILE-msgbox.png), to look at
// the Japanese texts with the real fonts. Run under xvfb-run.
#include "demo_form.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

namespace {

bool grab(QWidget& w, const QString& file) {
    QScreen* screen = w.screen();
    const QRect r = w.frameGeometry();
    return screen && screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file);
}

}  // namespace

int runDemo(int argc, char** argv) {
    if (argc < 3) return 2;
    QApplication app(argc, argv);
    plat::ui::initApplication(QStringLiteral("デモ"), QStringLiteral("下さい"));
    const QString file = QString::fromLocal8Bit(argv[2]);

    demo::SFrm_Demo form;
    form.Show();
    form.move(20, 20);
    form.Text1[0]->setFocus();
    QTest::qWait(300);
    QInputMethodEvent typed;  // as the input method hands over a converted text
    typed.setCommitString(QStringLiteral("株式会社サンプル商事"));
    QCoreApplication::sendEvent(form.Text1[0]->editor(), &typed);
    form.Text1[2]->setText(QStringLiteral("/home/user/データ"));
    form.Option1[1]->setValue(true);
    form.Check1->setValue(plat::ui::vbChecked);
    form.Combo1->setListIndex(0);
    QTest::qWait(500);
    bool ok = grab(form, file);

    plat::ui::MsgBoxRequest r;
    r.prompt = QStringLiteral("データ用フォルダを入力し、<登録>を先に行って下さい。\nよろしいですか？");
    r.title = plat::ui::appTitle();
    r.style = plat::ui::vbYesNoCancel + plat::ui::vbExclamation + plat::ui::vbDefaultButton2;
    auto box = plat::ui::buildMessageBox(r);
    box->show();
    box->move(40, 360);
    QTest::qWait(500);
    QString boxFile = file;
    boxFile.replace(QStringLiteral(".png"), QStringLiteral("-msgbox.png"));
    ok = grab(*box, boxFile) && ok;
    return ok ? 0 : 1;
}
