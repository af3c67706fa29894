// The import dialog opened from the main window's menu: its captions and
// keys, the file chosen with the browse key or dropped, a run with its
// choices and closing message, the back command that stops a run between
// two lines, and a file that cannot be taken in.
#include "curmond/ui/SFrm_Sub13.h"
#include "data_fixture.h"
#include "datastore/KeySearchLedgers.h"
#include "main_window_fixture.h"
#include "platform/text.h"
#include "platform/ui/testing/Layout.h"
#include "screen_fixture.h"

#include <QTimer>

namespace {

using namespace curmondtest;
using namespace plat::ui;

const QString kAsk = "商品データを取り込みます。\r\nよろしいですか？";
const QString kStopAsk = "データの取り込みを中止します。\r\nそれまでに取り込んだデータは残ります。\r\n中止してよろしいですか？";

class ImportDialogTest : public MainWindowTest<DataTest> {
protected:
    void withDialog(Script& script, const std::function<void(curmond::SFrm_Sub13&)>& drive) {
        script.drive<curmond::SFrm_Sub13>([&](curmond::SFrm_Sub13& d) {
            drive(d);
            if (d.isLoaded()) d.Command2[1]->click();
        });
        main->Menu_GetData->trigger();
    }
    QString csv(const QString& name, const QStringList& lines) {
        const QString p = dir.path() + "/" + name;
        writeFile(p, plat::cp932::encode(lines.join("\r\n") + "\r\n"));
        return p;
    }
    // Record numbers the product number key lists from the empty key on.
    static int productsFound() {
        zd::Fnc_OpenKanriFile();
        zd::Fnc_OpenGoodsFile();
        QList<QString> a, b, c;
        QList<int32_t> recs;
        int32_t n = 0, pos = 0;
        zd::Fnc_SearchGoods(0, 0, 2, "", a, b, c, recs, n, pos);
        zd::closeAllFiles();
        return n;
    }
};

TEST_F(ImportDialogTest, ChosenFileImportedByTheKeys) {
    const QString path = csv("goods.csv", {"No,Name", "1,ペン", "2,ノート", "x,bad"});
    Script script;
    withDialog(script, [&](curmond::SFrm_Sub13& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("外部データ取り込み"));
        EXPECT_EQ(d.Command1->text(), "参照[F8]");
        EXPECT_EQ(d.Command2[0]->text(), QStringLiteral("取り込み[F7]"));
        EXPECT_EQ(d.Command2[1]->text(), "戻る[ESC]");
        EXPECT_EQ(d.Combo1->listCount(), 2);
        EXPECT_EQ(d.Combo1->text(), QStringLiteral("商品"));
        EXPECT_EQ(d.Combo1->list(1), QStringLiteral("得意先"));
        EXPECT_FALSE(d.ProgressBar1->isVisible());

        // The browse key: a cancelled dialog leaves its last name (none yet).
        script.cancelFile();
        key(&d, Qt::Key_F8);
        EXPECT_EQ(d.Text1->text(), "");
        script.answerFile(" " + path + " ");
        key(&d, Qt::Key_F8);
        EXPECT_EQ(d.Text1->text(), path);
        ASSERT_TRUE(plat::uitest::dropFiles(d.Text1, {path, dir.path() + "/other.csv"}));
        EXPECT_EQ(d.Text1->text(), path);

        d.Check3->setValue(vbChecked);
        script.answer(vbYes).answer(vbOK);
        key(&d, Qt::Key_F7);
        EXPECT_FALSE(d.ProgressBar1->isVisible());
        EXPECT_TRUE(d.isLoaded());  // the dialog stays open after a run
        key(&d, Qt::Key_Delete);    // [削除]: nothing
    });
    ASSERT_EQ(script.shown.size(), 5);
    EXPECT_EQ(script.shown[3].text, kAsk);
    EXPECT_EQ(script.shown[3].defaultButton, 2);
    EXPECT_EQ(script.shown[4].text, QStringLiteral("データを取り込みました。\r\n取り込み件数：2件\r\n\r\n"
                                                   "取り込まなかった行：1行\r\n　4行目：商品№が数字ではありません。"));
    EXPECT_EQ(script.shown[4].icon, 0);
    EXPECT_EQ(productsFound(), 2);
}

// 戻る during a run asks, and Yes stops it between two lines: the lines
// before are stored and keyed.
TEST_F(ImportDialogTest, BackStopsARun) {
    QStringList lines;
    for (int i = 1; i <= 400; ++i) lines << QString("%1,品%2").arg(i).arg(i);
    const QString path = csv("many.csv", lines);
    Script script;
    withDialog(script, [&](curmond::SFrm_Sub13& d) {
        d.Text1->setText(path);
        bool asked = false;
        QObject::connect(d.ProgressBar1, &QProgressBar::valueChanged, &d, [&](int v) {
            if (v == 10 && !asked) {
                asked = true;
                QTimer::singleShot(0, &d, [&d] { d.Command2[1]->click(); });
            }
        });
        script.answer(vbYes).answer(vbYes).answer(vbOK);
        d.Command2[0]->click();
        EXPECT_TRUE(asked);
        EXPECT_TRUE(d.isLoaded());
    });
    ASSERT_EQ(script.shown.size(), 4);
    EXPECT_EQ(script.shown[2].text, kStopAsk);
    EXPECT_TRUE(script.shown[3].text.startsWith(QStringLiteral("データの取り込みを中止しました。\r\n取り込み件数：")));
    const int stored = productsFound();
    EXPECT_GE(stored, 9);
    EXPECT_LT(stored, 400);
    EXPECT_EQ(script.shown[3].text, QStringLiteral("データの取り込みを中止しました。\r\n取り込み件数：") +
                                        QString::number(stored) + QStringLiteral("件"));
}

TEST_F(ImportDialogTest, AFileThatCannotBeTakenIn) {
    const QString path = dir.path() + "/bin.csv";
    writeFile(path, QByteArray("1,a\0b", 5));
    Script script;
    withDialog(script, [&](curmond::SFrm_Sub13& d) {
        d.Combo1->setListIndex(1);
        d.Check1->setValue(vbChecked);
        d.Text1->setText(path);
        script.answer(vbYes).answer(vbOK).answer(vbOK);
        d.Command2[0]->click();
    });
    EXPECT_EQ(texts(script).mid(1),
              QStringList({QStringLiteral("得意先データを取り込みます。\r\nよろしいですか？"),
                           QStringLiteral("外部データファイル「bin.csv」はテキスト形式のファイルではありません。\r\n"
                                          "取り込むファイルを確認して下さい。"),
                           QStringLiteral("データの取り込みに失敗しました。")}));
}

// Every caption fits its control and every control the window; with
// CURMOND_SHOTS_DIR set the window is saved there as a picture.
TEST_F(ImportDialogTest, NothingIsCutOff) {
    Script script;
    withDialog(script, [&](curmond::SFrm_Sub13& d) {
        settle();
        EXPECT_EQ(plat::uitest::cutOffProblems(d), QStringList());
        const QString shots = qEnvironmentVariable("CURMOND_SHOTS_DIR");
        if (!shots.isEmpty()) d.grab().save(shots + "/SFrm_Sub13.png");
    });
}

}  // namespace
