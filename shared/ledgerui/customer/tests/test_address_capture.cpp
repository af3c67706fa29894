// The address command of the customer screen: the postal-code dictionary in
// place of the input method, and the reading helper program with its time
// limit.
#include "ledgerui/customer/Address.h"
#include "platform/profile.h"
#include "platform/zipcode.h"
#include "screen_fixture.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

using namespace gorvanetest;
using namespace plat::ui;

class AddressCaptureTest : public ScreenTest {
protected:
    const QString kNoAddress = "郵便番号「%1」に該当する住所がありません。\r\n"
                               "郵便番号を確かめるか、住所を入力して下さい。";
    void helper(const QString& body, int waitSeconds) {
        const QString path = program + "/helper.sh";
        kitest::writeFile(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        const QString ini = program + "/ZidideV5.INI";
        ASSERT_TRUE(plat::profile::writeString(ini, "FURIGANA", "PATH", path));
        ASSERT_TRUE(plat::profile::writeString(ini, "FURIGANA", "SN", "ID"));
        ASSERT_TRUE(plat::profile::writeString(ini, "FURIGANA", "WAIT", QString::number(waitSeconds)));
        setting(24, 2, 1);
    }
};

TEST_F(AddressCaptureTest, PostalCode1000001FillsBothAddressLines) {
    const QString folder = ledgerui::customer::zipcodeFolder();
    if (!QFile::exists(folder + "/zip7.json")) GTEST_SKIP() << "dictionary not installed: " << folder.toStdString();
    open();
    // The button with no postal code only moves the focus.
    screen->Cmd_Address_Click();
    EXPECT_EQ(focused(), editor(9));
    type(8, "1000001");
    key(Qt::Key_Return);
    EXPECT_EQ(text(8), "100-0001");
    EXPECT_EQ(text(9), "東京都千代田区");
    EXPECT_EQ(text(10), "千代田");
    EXPECT_EQ(focused(), editor(10));
    // A code the dictionary does not know keeps both lines and says so.
    type(8, "0000000");
    Script script;
    script.answer(vbOK);
    screen->Cmd_Address_Click();
    EXPECT_EQ(texts(script), QStringList{kNoAddress.arg("0000000")});
    EXPECT_EQ(text(9), "東京都千代田区");
    EXPECT_EQ(text(10), "千代田");
}

// A code with no address, by the button's access key after the address was
// typed: the lines stay, the window says why, and the address typed is
// what a registration stores.
TEST_F(AddressCaptureTest, ACodeWithNoAddressKeepsTheAddressLines) {
    const struct {
        const char* what;
        const char* helperBody;
    } answers[] = {
        {"the code echoed back", "f=\"${1#FL:}\"\nprintf '9999999' > \"$f\""},
        {"no answer", "f=\"${1#FL:}\"\n: > \"$f\""},
    };
    helper(answers[0].helperBody, 5);
    open();
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(answers[k].what);
        helper(answers[k].helperBody, 5);
        type(0, QString::number(12 + k));
        key(Qt::Key_Return);
        type(1, "山田商事");
        type(9, "東京都千代田区");
        type(10, "千代田1-1");
        type(8, "9999999");
        Script script;
        script.answer(vbOK);
        key(Qt::Key_J, Qt::AltModifier);
        EXPECT_EQ(texts(script), QStringList{kNoAddress.arg("9999999")});
        EXPECT_EQ(script.shown.value(0).icon, vbExclamation);
        EXPECT_EQ(text(9), "東京都千代田区");
        EXPECT_EQ(text(10), "千代田1-1");

        script.answer(vbYes).answer(vbOK);
        key(Qt::Key_F7);
        ASSERT_EQ(texts(script).value(2), "登録しました。");
        const QByteArray details = kitest::readFile(zd::Paths.Tokui2).mid(512 * k);
        ASSERT_GE(details.size(), 360);
        EXPECT_EQ(details.mid(8, 50), plat::cp932::encode("東京都千代田区").leftJustified(50, ' '));
        EXPECT_EQ(details.mid(58, 50), plat::cp932::encode("千代田1-1").leftJustified(50, ' '));
    }
}

TEST_F(AddressCaptureTest, TheHelperProgramAnswersThroughItsExchangeFile) {
    // Answers 大阪府大阪市北区梅田 with blanks after it.
    helper("f=\"${1#FL:}\"\nprintf '\\221\\345\\215\\343\\225\\173\\221\\345\\215\\343\\216\\163"
           "\\226\\153\\213\\346\\224\\176\\223\\143  ' > \"$f\"", 5);
    open();
    type(8, "5300001");
    screen->Cmd_Address_Click();
    EXPECT_EQ(text(9), "大阪府大阪市");
    EXPECT_EQ(text(10), "北区梅田");
}

TEST_F(AddressCaptureTest, AHungHelperEndsWithAMessageWithinItsTimeLimit) {
    helper("exec sleep 30", 1);
    open();
    type(9, "元の住所");
    type(8, "1000001");
    Script script;
    script.answer(vbOK);
    QElapsedTimer clock;
    clock.start();
    screen->Cmd_Address_Click();
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text,
              "住所取得プログラムが時間内に終了しませんでした。\r\n住所を入力して下さい。");
    EXPECT_EQ(text(9), "元の住所");
    EXPECT_TRUE(screen->isLoaded());

    // A helper that is not there says so too.
    ASSERT_TRUE(plat::profile::writeString(program + "/ZidideV5.INI", "FURIGANA", "PATH", program + "/none"));
    script.answer(vbOK);
    screen->Cmd_Address_Click();
    EXPECT_EQ(script.shown.last().text,
              "住所取得プログラムを起動できませんでした。\r\n住所取得プログラムの設定を確認して下さい。");
}

}  // namespace
