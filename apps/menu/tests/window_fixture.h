// Window tests of the launcher: a temporary program folder with hand-made
// menu files and program files, the launcher's message boxes answered from
// the window layer's script, and program starts recorded instead of made.
#pragma once

#include "menu/ui/SFrm2_Menu.h"
#include "menu/ui/Sfrm2_MsgBPlus.h"
#include "platform/text.h"
#include "platform/ui/testing/Script.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace menutest {

using plat::uitest::RecordingDesktop;
using plat::uitest::Script;

inline void writeText(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(plat::cp932::encode(text));
}

inline QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? plat::cp932::decode(f.readAll()) : QString();
}

// The next launcher message box is answered with answer; its prompt goes
// into prompts.
inline void answerBox(Script& script, QStringList& prompts, int16_t answer = plat::ui::vbOK) {
    script.drive<menu::Sfrm2_MsgBPlus>([&prompts, answer](menu::Sfrm2_MsgBPlus& box) {
        prompts << box.Lbl_Prompt->text();
        EXPECT_TRUE(box.press(answer)) << "no button for " << answer;
    });
}

// A version 4 layout: one unit one pixel (the inside of the window is 400 x
// 300), buttons 150 x 40 from (10, 40), 5 apart in a column, 20 between
// columns; the title neither at the left nor centred.
inline QString layout(int rows, int columns, const QString& caption) {
    return QString("メニューファイルの設定,4\r\n%1,%2,40,10,0,0,40,150,5,20,0,65535\r\n"
                   "\"ＭＳ ゴシック\",11,False,False\r\n"
                   "\"テスト\",\"ＭＳ ゴシック\",12,True,False,0,False,False\r\n"
                   "5,300,25,90,\"%3\",14737632,300,400,325,406,0\r\n")
        .arg(rows)
        .arg(columns)
        .arg(caption);
}

class MenuWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder;
    RecordingDesktop desktop;
    std::unique_ptr<menu::SFrm2_Menu> form;
    QByteArray savedUser;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        savedUser = qgetenv("USER");
        qputenv("USER", "clerk");
        writeText(path("belvick"), "program");
        writeText(path("gorvane"), "program");
    }
    void TearDown() override {
        if (form && form->isLoaded()) {
            Script script;  // a question on closing fails the test that left the form open
            form->Unload();
        }
        form.reset();
        qputenv("USER", savedUser);
    }
    QString path(const QString& name) const { return folder + u'/' + name; }

    // MENU<suffix>.DAT and .SMN; items: the lines after the item file's head.
    void writeMenu(const QString& suffix, const QString& layoutText, const QStringList& items) {
        writeText(path("MENU" + suffix + ".DAT"), layoutText);
        writeText(path("MENU" + suffix + ".SMN"), "メニュー項目の設定,2\r\n" + items.join("\r\n") + "\r\n");
    }
    // Shows the launcher as the program does, started with commandLine.
    menu::SFrm2_Menu& open(const QString& commandLine = QString()) {
        form = std::make_unique<menu::SFrm2_Menu>();
        form->setProgramFolder(folder);
        form->setProgramName("menu");
        form->setCommandLine(commandLine);
        form->Show();
        QApplication::setActiveWindow(form.get());
        QTest::qWait(10);
        return *form;
    }
    // Types into the number box as the user does, then Enter.
    void typeNumber(const QString& text) {
        QApplication::setActiveWindow(form.get());
        form->txt_MenuNo->setFocus();
        form->txt_MenuNo->setText(QString());
        QTest::keyClicks(form->txt_MenuNo->editor(), text);
        QTest::keyClick(form->txt_MenuNo->editor(), Qt::Key_Return);
    }
};

}  // namespace menutest
