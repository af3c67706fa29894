/*
 * Runs the dialog for the own-company lines, bank lines and messages, with one text box per field
 * of JisyaInfoModel. The same index selects the label, the text box, the byte limit and the model
 * text. Each change goes straight to the model, which may cut it, so registering only has to write
 * what the model holds. An UnsavedGuard is marked clean after loading and after a successful
 * write, and is asked when the form closes.
 */
#include "elvaro/ui/SFrm_JisyaInfo.h"

#include "elvaro/ui/DialogCommon.h"
#include "elvaro/ui/LayoutDialogs.h"
#include "platform/ui/vb.h"

namespace elvaro {

using namespace plat::ui;

namespace {

struct Field {
    const char16_t* label;
    const char16_t* tip;
};
const char16_t* const kBankTip = u"お振込み銀行の情報を入力します。(銀行名、名義種類、口座番号)";
const char16_t* const kMessageTip = u"請求書に印刷するメッセージを入力します。";
// Row i describes field i of the model, so moving a row would put its label on another field's
// text.
const Field kFields[kJisyaFields] = {
    {u"郵便番号(&Y):", u"郵便番号を入力します。"},
    {u"住所(&J):", u"住所を入力します。"},
    {u"名称(&N):", u"正式名称を入力します。"},
    {u"電話番号(&T):", u"電話番号を入力します。"},
    {u"FAX番号(&F):", u"FAX番号を入力します。"},
    {u"取引先銀行1(&A):", kBankTip},
    {u"取引先銀行2(&B):", kBankTip},
    {u"取引先銀行3(&C):", kBankTip},
    {u"取引先銀行4(&D):", kBankTip},
    {u"取引先銀行5(&E):", kBankTip},
    {u"メッセージ1(&O):", kMessageTip},
    {u"メッセージ2(&P):", kMessageTip},
    {u"メッセージ3(&Q):", kMessageTip},
    {u"メッセージ4(&R):", kMessageTip},
    {u"[2枚目以降](&T):", u"請求書(2枚目以降)に印刷するメッセージを入力します。"},
};

// The widest fields end at 1920 + 10635 = 12555, which leaves the same 120 twips on the right as
// before the labels. Field 0 has to stay narrow because the buttons share its height from x 6180
// on; they end at y 465, above field 1 at 510.
int fieldWidth(int i) { return i == 0 ? 1755 : (i == 3 || i == 4) ? 5355 : 10635; }

}  // namespace

SFrm_JisyaInfo::SFrm_JisyaInfo(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_JisyaInfo");
    setCaption(QStringLiteral("自社情報設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(12675, 5490);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);

    // A row every 330 twips from 180; the label of the last field stands
    // under the heading "メッセージ".
    for (int i = 0; i < kJisyaFields; ++i) {
        const int y = 180 + 330 * i;
        const int labelY = i < kJisyaFields - 1 ? y + 45 : y + 195;
        Label1.add(new Label(this, QString::fromUtf16(kFields[i].label), {120, labelY, 1755, 255}));
        TextBox* t = Text1.add(new TextBox(this, {1920, y, fieldWidth(i), 315}));
        // This bound is one above the byte limit and so does not hold the text to it alone;
        // setTextLimit gets the exact figure, and Text1_Change puts back what the model kept.
        t->setMaxLength(JisyaInfoModel::byteLimit(i) + 1);
        QString name = QString::fromUtf16(kFields[i].label);
        // Cuts the key mark off the label, so "住所(&J):" becomes "住所". A label without "(&" would
        // give an empty name, since indexOf then returns -1.
        name.truncate(name.indexOf(QStringLiteral("(&")));
        // The last label makes sense only under its heading, so the field gets a name that stands
        // alone.
        if (i == kJisyaFields - 1) name = QStringLiteral("メッセージ(2枚目以降)");
        t->setTextLimit({i == 0 ? TextLimit::Code : TextLimit::Text, name, JisyaInfoModel::byteLimit(i), {}});
        t->setToolTip(QString::fromUtf16(kFields[i].tip));
        Label1[i]->setBuddy(t);
    }
    // The heading runs from 4755 to 4995, exactly where the label of the last field begins (4800 +
    // 195).
    Label2 = new Label(this, QStringLiteral("メッセージ"), {120, 180 + 330 * 14 - 45, 1755, 240});

    Command1.add(new CommandButton(this, QStringLiteral("登録"), {6180, 60, 1695, 405}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {10980, 60, 1575, 405}));
    Command1.add(new CommandButton(this, QStringLiteral("レイアウトイメージ(&S)"), {7980, 60, 2895, 405}));
    Command1[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));
    Command1[2]->setToolTip(QStringLiteral("登録されている内容のレイアウトイメージを表示します。"));
    // The preview button has index 2 but stands between the other two, so the tab order follows
    // the screen and not the indexes.
    QWidget::setTabOrder(Text1[kJisyaFields - 1]->editor(), Command1[0]);
    QWidget::setTabOrder(Command1[0], Command1[2]);
    QWidget::setTabOrder(Command1[2], Command1[1]);

    Command1.on(&CommandButton::Click, this, &SFrm_JisyaInfo::Command1_Click);
    Text1.on(&TextBox::Change, this, &SFrm_JisyaInfo::Text1_Change);
    Text1.on(&TextBox::KeyDown, this, &SFrm_JisyaInfo::Text1_KeyDown);
    Text1.on(&TextBox::KeyPress, this, &SFrm_JisyaInfo::Text1_KeyPress);
    Text1.on(&TextBox::GotFocus, this, &SFrm_JisyaInfo::Text1_GotFocus);
    Text1.on(&TextBox::LostFocus, this, &SFrm_JisyaInfo::Text1_LostFocus);
}

// Captions are set at load because they carry the keys of the function-key table. markClean comes
// last, so that filling the fields does not count as an edit.
void SFrm_JisyaInfo::Form_Load() {
    QString message;
    model_.read(&message);
    for (int i = 0; i < kJisyaFields; ++i) Text1[i]->setText(model_.text(i));
    // Fnc_SetFKeyDisp
    Command1[0]->setText(registerCaption());
    Command1[1]->setText(backCaption());
    if (!message.isEmpty()) sayDamage(message);
    unsaved_->markClean();
}

void SFrm_JisyaInfo::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

// cutting_ keeps the Change raised by putBack's own setText from running this again for the text
// just cut.
void SFrm_JisyaInfo::Text1_Change(int index) {
    if (cutting_) return;
    cutting_ = true;
    putBack(Text1[index], model_.setText(index, Text1[index]->text()));
    cutting_ = false;
}

void SFrm_JisyaInfo::Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    int to = -1;
    // Down in field 13 goes to 14, while Return or Down in field 14 and Up in field 0 leave the
    // target at -1 and the key unconsumed.
    if ((KeyCode == vbKeyReturn || KeyCode == vbKeyDown) && index < kJisyaFields - 1) to = index + 1;
    else if (KeyCode == vbKeyUp && index > 0) to = index - 1;
    if (to < 0) return;
    KeyCode = 0;
    Text1[to]->setFocus();
}

void SFrm_JisyaInfo::Text1_KeyPress(int index, int16_t& KeyAscii) {
    (void)index;
    // Return is dropped as a character in each field, also in the last one, where Text1_KeyDown
    // lets the key pass.
    if (KeyAscii == vbKeyReturn) KeyAscii = 0;
}

void SFrm_JisyaInfo::Text1_GotFocus(int index) { enterEntry(Text1[index]); }

void SFrm_JisyaInfo::Text1_LostFocus(int index) { leaveEntry(Text1[index]); }

void SFrm_JisyaInfo::Command1_Click(int index) {
    switch (index) {
    case 0: {
        const JisyaRegistration r = model_.write();
        // Only a successful write clears the unsaved state; after a failure, closing still counts
        // the entries as unsaved.
        if (r.written) unsaved_->markClean();
        sayRegistration(r.message, r.written);
        break;
    }
    case 1: Unload(); break;
    // The preview reads the layout files itself, so entries not yet registered do not appear in
    // it.
    case 2: showLayoutPreview(this); break;
    default: break;
    }
}

void SFrm_JisyaInfo::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int command = dialogCommandOfKey(KeyCode);
    // Only 0 and 1 can come from a key here; the preview is reached through its button.
    if (command >= 0) Command1_Click(command);
}

}  // namespace elvaro
