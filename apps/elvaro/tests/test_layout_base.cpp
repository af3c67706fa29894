// The layout base settings dialog offscreen: what it shows over the
// standard layout, the text boxes' characters, byte limits and Enter moves,
// a registration by the register key written byte for byte into records 1
// and 2, the standard values put on the screen and left with 戻る (nothing
// written), a record held by another program (nothing written), and the
// buttons that open the other layout dialogs.
#include "elvaro/ui/LayoutDialogs.h"
#include "elvaro/ui/SFrm_LayOut.h"
#include "elvaro_fixture.h"
#include "main_fixture.h"

namespace {

using namespace mwtest;
using elvarotest::f32;
using elvarotest::i16;
using elvarotest::sjis;

// A general record as stored: font name (hex of code page 932, space-padded
// to 64), size, bold, column, row, numbers 0 to 4, switches 0 to 9.
QByteArray general(const char* nameHex, uint32_t size, const QList<uint32_t>& numbers, const QList<uint8_t>& bytes) {
    QByteArray b = sjis(nameHex, 64) + f32(size) + i16(0) + f32(0) + f32(0);
    for (int i = 0; i < 10; ++i) b += f32(i < numbers.size() ? numbers[i] : 0);
    for (int i = 0; i < 10; ++i) b += char(i < bytes.size() ? bytes[i] : 0);
    return b + i16(0) + i16(0) + QByteArray(124, '\0');
}

class LayoutBase : public DialogTest<elvaro::SFrm_LayOut> {};

TEST_F(LayoutBase, OpensOnTheStandardLayout) {
    open();
    elvaro::SFrm_LayOut& d = *dialog;
    EXPECT_EQ(d.caption(), "請求レイアウト設定");
    EXPECT_EQ(d.Command1[0]->text(), "登録[F7]");
    EXPECT_EQ(d.Command1[1]->text(), "戻る[ESC]");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(d.Combo1[i]->listCount(), 4);
        EXPECT_EQ(d.Combo1[i]->list(0), "ｺﾞｼｯｸ");
        EXPECT_EQ(d.Combo1[i]->list(3), "ＭＳ 明朝");
        EXPECT_EQ(d.Combo1[i]->text(), "ＭＳ ゴシック");
        EXPECT_TRUE(d.Option1[2 * i]->value());
        EXPECT_TRUE(d.Text1[i]->isEnabled());
        EXPECT_FALSE(d.Text2[i]->isEnabled());
        EXPECT_FALSE(d.Combo1[i]->isEnabled());
    }
    EXPECT_EQ(d.Text1[0]->text(), "240");
    EXPECT_EQ(d.Text1[1]->text(), "110");
    EXPECT_EQ(d.Text2[0]->text(), "12");
    EXPECT_EQ(d.Text2[1]->text(), "11");
    EXPECT_EQ(d.Text3[0]->text(), "480");
    EXPECT_EQ(d.Text3[1]->text(), "0");
    EXPECT_EQ(d.Text4[0]->text(), "2");
    EXPECT_EQ(d.Text4[1]->text(), "19");
    for (plat::ui::CheckBox* c : d.Check1) EXPECT_EQ(c->value(), vbChecked);
    EXPECT_EQ(d.Check1[5]->text(), "頁計はカンマをつける(&T)");
    EXPECT_EQ(d.Option1[0]->text(), "指定サイズ(&A): [1インチ=1440,1センチ=567]");
    EXPECT_EQ(d.Text4[1]->toolTip(), "1頁に入る明細行数を入力します。");
    // Choosing the font size switches the fields of its frame only.
    d.Option1[1]->setValue(true);
    EXPECT_FALSE(d.Text1[0]->isEnabled());
    EXPECT_TRUE(d.Text2[0]->isEnabled());
    EXPECT_TRUE(d.Combo1[0]->isEnabled());
    EXPECT_TRUE(d.Text1[1]->isEnabled());
}

// Digits, "." and "-" only, never a double-byte character; every box holds
// the widest value of its range, and a digit past it is refused with the
// box's message (a count of lines 100 is never kept as 10); Enter moves on
// and types nothing.
TEST_F(LayoutBase, TheTextBoxes) {
    open();
    elvaro::SFrm_LayOut& d = *dialog;
    struct Case {
        plat::ui::TextBox* box;
        QString typed, kept, message;
    };
    const Case typed[] = {
        {d.Text4[1], "123", "12", "1頁の明細件数は1～99の数で入力してください。"},
        {d.Text4[0], "34", "3", "1明細の行数は1～9の数で入力してください。"},
        {d.Text1[0], "1a2b3", "123", {}},
        {d.Text3[0], "-12.5x", "-12.5", {}},
        {d.Text3[1], "１", "", "左マージンは半角の数字で入力してください。"},
        {d.Text1[1], "9999", "9999", {}},
        {d.Text1[1], "24480.01", "24480.0", "基準の幅の指定サイズは0より大きく24480以下の数で入力してください。"},
    };
    for (const Case& c : typed) {
        SCOPED_TRACE(c.typed.toStdString());
        c.box->setText(QString());
        Script script;
        if (!c.message.isEmpty()) script.answer(vbOK);
        typeInto(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.kept);
        EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    d.Text2[1]->setText("1234567");
    EXPECT_EQ(d.Text2[1]->text(), "123456");
    d.Text3[0]->setText("１２３４５");  // four full-width characters fit the margin's width
    EXPECT_EQ(d.Text3[0]->text(), "１２３４");

    d.Text3[0]->setText("1");
    d.Text3[0]->setFocus();
    settle();
    QList<QWidget*> walked;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Return);
        walked << QApplication::focusWidget();
    }
    EXPECT_EQ(walked, (QList<QWidget*>{d.Text3[1]->editor(), d.Text4[0]->editor(), d.Text4[1]->editor(), d.Check1[0]}));
    EXPECT_EQ(d.Text3[0]->text(), "1");
    d.Text1[0]->setFocus();
    settle();
    key(Qt::Key_Return);
    EXPECT_TRUE(focusIn(d.Option1[2]));
    d.Option1[1]->setValue(true);
    d.Option1[1]->setFocus();
    settle();
    key(Qt::Key_Return);
    EXPECT_TRUE(focusIn(d.Combo1[0]));
    EXPECT_TRUE(d.Option1[1]->value());
}

// The register key writes exactly the two records; the enabled fields
// follow the choice again; the dialog stays open.
TEST_F(LayoutBase, ARegistrationByteForByte) {
    const QByteArray before = zdtest::readFile(zd::Paths.SPrint);
    open();
    elvaro::SFrm_LayOut& d = *dialog;
    d.Option1[1]->setValue(true);
    d.Combo1[0]->setListIndex(3);
    d.Text2[0]->setText("10.5");
    d.Text1[0]->setText("0");  // not above 0: the fixed height stays 240
    d.Text3[0]->setText("-120");
    d.Text4[0]->setText("3");
    d.Text4[1]->setText("15");
    for (int k : {1, 3, 5}) d.Check1[k]->setValue(vbUnchecked);
    Script script;
    script.answer(vbOK);
    key(Qt::Key_F7);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "登録しました。");
    EXPECT_EQ(script.shown[0].icon, 0);
    EXPECT_TRUE(d.isLoaded());
    EXPECT_FALSE(d.Text1[0]->isEnabled());
    EXPECT_TRUE(d.Text2[0]->isEnabled());

    const QString sprint = zd::Paths.SPrint;
    EXPECT_EQ(slotOf(sprint, 1),
              general("826c82722096be92a9", 0x41280000, {0x43700000, 0xC2F00000, 0, 0x40400000, 0x41700000}, {1}));
    EXPECT_EQ(slotOf(sprint, 2), general("826c827220835383568362834e", 0x41300000,
                                         {0x42DC0000, 0x43F00000, 0, 0x40000000, 0x41980000}, {0, 1, 0, 1, 0, 1, 0}));
    const QByteArray after = zdtest::readFile(sprint);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.mid(512), before.mid(512));
}

// "標準に戻す(&R)" puts the standard values on the screen only; 戻る and the
// back key leave with nothing written.
TEST_F(LayoutBase, StandardValuesAndBackWriteNothing) {
    open();
    elvaro::SFrm_LayOut& d = *dialog;
    d.Text4[1]->setText("9");
    d.Check1[0]->setValue(vbUnchecked);
    Script script;
    script.answer(vbOK);
    d.Command1_Click(0);
    const QByteArray registered = zdtest::readFile(zd::Paths.SPrint);
    d.Option1[1]->setValue(true);
    d.Text2[0]->setText("8");
    script.answer(vbYes);  // the values typed go for the standard ones
    d.Command1[4]->click();
    EXPECT_EQ(script.texts().last(), u"設定の変更が登録されていません。\r\n変更を破棄してよろしいですか？"_qs);
    EXPECT_EQ(d.Text4[1]->text(), "19");
    EXPECT_EQ(d.Text2[0]->text(), "12");
    EXPECT_EQ(d.Check1[0]->value(), vbChecked);
    EXPECT_TRUE(d.Option1[0]->value());
    EXPECT_TRUE(d.Option1[2]->value());
    EXPECT_TRUE(d.Text1[0]->isEnabled());
    EXPECT_EQ(d.screenFields(), elvaro::LayoutBaseModel::defaults());
    script.answer(vbYes);  // not registered: asked, and left
    key(Qt::Key_Escape);
    EXPECT_EQ(script.texts().last(), kNotRegistered);
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(zdtest::readFile(zd::Paths.SPrint), registered);

    open();
    EXPECT_EQ(dialog->Text4[1]->text(), "9");
    dialog->Text4[1]->setText("7");
    script.answer(vbYes);
    dialog->Command1[1]->click();
    EXPECT_EQ(script.texts().last(), kNotRegistered);
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_EQ(zdtest::readFile(zd::Paths.SPrint), registered);
}

// A box holding no number of its range, typed and registered with the
// register key: the message names the box and its range, the focus goes to
// it, nothing is written. Typed right, the numbers go into record 1.
TEST_F(LayoutBase, NumbersOffTheirRangeAreRefusedInTheirBox) {
    open();
    elvaro::SFrm_LayOut& d = *dialog;
    const QByteArray before = zdtest::readFile(zd::Paths.SPrint);
    // Refused at the key that takes the value past what more keys could
    // mend (standing: the text then), else by the register, in its box.
    struct Case {
        TextBox* box;
        const char* typed;
        const char* standing;  // nullptr: refused by the register
        const char* message;
    };
    const Case cases[] = {
        {d.Text4[1], "-", "", "1頁の明細件数は1～99の数で入力してください。"},
        {d.Text4[0], "0", nullptr, "1明細の行数は1～9の数で入力してください。"},
        {d.Text1[1], "0", nullptr, "基準の幅の指定サイズは0より大きく24480以下の数で入力してください。"},
        {d.Text3[0], "99999", "9999", "上マージンは-24480～24480の数で入力してください。"},
        {d.Text3[1], "-", nullptr, "左マージンは-24480～24480の数で入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const QString kept = c.box->text();
        Script script;
        script.answer(vbOK);
        typeInto(c.box, QString::fromUtf8(c.typed));
        // An empty standing: the text as it was, the key refused over it.
        if (c.standing) EXPECT_EQ(c.box->text(), *c.standing ? QString::fromUtf8(c.standing) : kept);
        else key(Qt::Key_F7);
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(script.shown.value(0).icon, vbExclamation);
        EXPECT_TRUE(focusIn(c.box->editor()));
        EXPECT_EQ(zdtest::readFile(zd::Paths.SPrint), before);
        c.box->setText(kept);
    }
    typeInto(d.Text3[0], "-24480");
    typeInto(d.Text4[0], "1");
    typeInto(d.Text4[1], "99");
    Script script;
    script.answer(vbOK);
    key(Qt::Key_F7);
    EXPECT_EQ(script.texts(), QStringList{"登録しました。"});
    EXPECT_EQ(slotOf(zd::Paths.SPrint, 1).mid(78 + 4, 16).toHex(),
              (f32(0xC6BF4000) + f32(0) + f32(0x3F800000) + f32(0x42C60000)).toHex());
}

TEST_F(LayoutBase, AHeldRecordWritesNothing) {
    open();
    elvaro::SFrm_LayOut& d = *dialog;
    d.Text4[1]->setText("9");
    const QByteArray before = zdtest::readFile(zd::Paths.SPrint);
    elvarotest::LockedElsewhere other(zd::Paths.SPrint, 2);
    ASSERT_TRUE(other.ok());
    Script script;
    script.answer(vbOK);
    d.Command1[0]->click();
    EXPECT_EQ(script.texts(), QStringList{"登録に失敗しました。"});
    EXPECT_EQ(zdtest::readFile(zd::Paths.SPrint), before);
    EXPECT_TRUE(d.isLoaded());
}

// Buttons 2, 3, 5 and 6 open the ruled lines, the print positions, the
// layout image and the own-company texts over the dialog.
TEST_F(LayoutBase, TheLayoutDialogButtons) {
    open();
    elvaro::SFrm_LayOut& d = *dialog;
    using Opener = void (*)(QWidget*);
    const std::pair<std::function<void(QWidget*)>*, Opener> defaults[] = {
        {&d.openKeisen, &elvaro::showKeisenEditor},
        {&d.openItems, &elvaro::showItemEditor},
        {&d.openPreview, &elvaro::showLayoutPreview},
        {&d.openJisya, &elvaro::showJisyaInfo},
    };
    for (const auto& [opener, function] : defaults) {
        ASSERT_NE(opener->target<Opener>(), nullptr);
        EXPECT_EQ(*opener->target<Opener>(), function);
    }
    QStringList opened;
    auto record = [&](const QString& name) {
        return [&opened, &d, name](QWidget* owner) {
            EXPECT_EQ(owner, &d);
            opened << name;
        };
    };
    d.openKeisen = record("罫線");
    d.openItems = record("印字位置");
    d.openPreview = record("イメージ");
    d.openJisya = record("自社情報");
    for (int b : {2, 3, 5, 6}) d.Command1[b]->click();
    EXPECT_EQ(opened, QStringList({"罫線", "印字位置", "イメージ", "自社情報"}));
    EXPECT_EQ(d.Command1[2]->text(), "罫線設定(&V)");
    EXPECT_EQ(d.Command1[5]->toolTip(), "登録されている内容のレイアウトイメージを表示します。");
}

}  // namespace
