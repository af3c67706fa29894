/*
 * Builds a form with a menu, text boxes, options, lists and buttons, then connects their events to
 * handlers that write to one shared log. An entry holds the handler's name and mostly its
 * arguments or the control's current value. Where a handler has a matching std::function, it logs
 * first and calls that function afterwards if one is set, so a test can change what happens
 * without a subclass. Key codes and the unload flag travel by reference, which lets such a
 * function hand a changed value back to the caller.
 */
#include "demo_form.h"

#include "platform/ui/vb.h"

#include <QMenuBar>

using namespace plat::ui;

namespace demo {

SFrm_Demo::SFrm_Demo(QWidget* owner) : Form(owner) {
    setCaption(QStringLiteral("デモ"));
    setBorderStyle(Border::FixedSingle);
    setClientSizeTwips(6000, 4560);
    setKeyPreview(true);

    QMenu* MENU = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MENU_END = MENU->addAction(QStringLiteral("閉じる(&X)"));
    connect(MENU_END, &QAction::triggered, this, &SFrm_Demo::MENU_END_Click);

    const QString names[] = {QStringLiteral("取引先名(1)(&C):"), QStringLiteral("取引先名(2)(&D):"),
                             QStringLiteral("データ用フォルダ(&G):")};
    // Rows are 420 twips apart: the boxes start at 120, 540 and 960. The last one is 630 high
    // instead of 315 and ends at 1590, still above the frame at 1700.
    for (int i = 0; i < 3; ++i) {
        Label1.add(new Label(this, names[i], {120, 180 + 420 * i, 1695, 255}));
        Text1.add(new TextBox(this, {1860, 120 + 420 * i, 3975, i == 2 ? 630 : 315},
                              i == 2 ? TextBox::MultiLine : TextBox::SingleLine));
        Text1[i]->setToolTip(i == 2 ? QStringLiteral("データ用フォルダを入力します。(必須)")
                                    : QStringLiteral("取引先名(%1)を入力します。").arg(i + 1));
    }
    Text1[0]->setMaxLength(21);
    Text1[2]->setOLEDropMode(true);

    Frame1 = new Frame(this, QStringLiteral("区分(&K)"), {120, 1700, 2700, 780});
    // Placed relative to Frame1, their parent: the second option ends at 1350 + 1300 = 2650,
    // inside the frame's width of 2700.
    Option1.add(new OptionButton(Frame1, QStringLiteral("連番(&R)"), {150, 330, 1150, 300}));
    Option1.add(new OptionButton(Frame1, QStringLiteral("入力年月(&M)"), {1350, 330, 1300, 300}));
    // A doubled ampersand shows as one, while the single one before S marks the access key.
    Check1 = new CheckBox(this, QStringLiteral("入力&&登録処理(&S)"), {3000, 1760, 2835, 300});
    Combo1 = new ComboBox(this, {3000, 2160, 2835, 330});
    Combo1->addItem(QStringLiteral("標準"));
    Combo1->addItem(QStringLiteral("1パターン"));
    List1 = new ListBox(this, {120, 2600, 2700, 900});
    // The tabs split a row into three columns, so two tab stops are enough to place the second and
    // third.
    List1->addItem(QStringLiteral("0001\t本社\t東京都"));
    List1->addItem(QStringLiteral("0002\t大阪支店\t大阪府"));
    List1->setTabStops({24, 60});
    Label2 = new Label(this, QStringLiteral("※データ用フォルダは、このシステムで使用する専用のフォルダを指定します。"),
                       {3000, 2560, 2835, 720});
    setForeColor(Label2, vbRed);
    ProgressBar1 = new ProgressBar(this, {3000, 3300, 2835, 225});
    ProgressBar1->setValue(40);
    Command1.add(new CommandButton(this, QStringLiteral("登録[F7]"), {2760, 3600, 1455, 390}));
    // Ends at 4380 + 1455 = 5835, the same right edge as the text boxes (1860 + 3975) and the
    // check box (3000 + 2835).
    Command1.add(new CommandButton(this, QStringLiteral("閉じる[ESC]"), {4380, 3600, 1455, 390}));
    Command1[0]->setToolTip(QStringLiteral("設定内容を登録します。"));
    Command1[1]->setToolTip(QStringLiteral("プログラムを終了します。"));
    StatusBar1 = new StatusBar(this);

    // Connected once the controls are filled, so what the set-up above sets off in them does not
    // reach the log.
    Text1.on(&TextBox::Change, this, &SFrm_Demo::Text1_Change);
    Text1.on(&TextBox::GotFocus, this, &SFrm_Demo::Text1_GotFocus);
    Text1.on(&TextBox::LostFocus, this, &SFrm_Demo::Text1_LostFocus);
    Text1.on(&TextBox::KeyDown, this, &SFrm_Demo::Text1_KeyDown);
    Text1.on(&TextBox::KeyPress, this, &SFrm_Demo::Text1_KeyPress);
    Text1.on(&TextBox::KeyUp, this, &SFrm_Demo::Text1_KeyUp);
    Text1.on(&TextBox::OLEDragDrop, this, &SFrm_Demo::Text1_OLEDragDrop);
    Command1.on(&CommandButton::Click, this, &SFrm_Demo::Command1_Click);
    Command1.on(&CommandButton::GotFocus, this, &SFrm_Demo::Command1_GotFocus);
    Command1.on(&CommandButton::LostFocus, this, &SFrm_Demo::Command1_LostFocus);
    Option1.on(&OptionButton::Click, this, &SFrm_Demo::Option1_Click);
    connect(Check1, &CheckBox::Click, this, &SFrm_Demo::Check1_Click);
    connect(Combo1, &ComboBox::Click, this, &SFrm_Demo::Combo1_Click);
    connect(List1, &ListBox::Click, this, &SFrm_Demo::List1_Click);
}

void SFrm_Demo::Form_Load() { log << QStringLiteral("Form_Load"); }

void SFrm_Demo::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    // Logged before the hook runs: the entry keeps the code as it arrived even if the hook sets it
    // to 0.
    log << QStringLiteral("Form_KeyDown(%1)").arg(KeyCode);
    if (formKeyDown) formKeyDown(KeyCode, Shift);
}

void SFrm_Demo::Form_KeyPress(int16_t& KeyAscii) {
    log << QStringLiteral("Form_KeyPress(%1)").arg(KeyAscii);
    if (formKeyPress) formKeyPress(KeyAscii);
}

void SFrm_Demo::Form_Unload(bool& Cancel) {
    log << QStringLiteral("Form_Unload");
    if (formUnload) formUnload(Cancel);
}

void SFrm_Demo::Command1_Click(int index) {
    log << QStringLiteral("Command1_Click(%1)").arg(index);
    if (command1Click) command1Click(index);
}

void SFrm_Demo::Text1_Change(int index) {
    log << QStringLiteral("Text1_Change(%1)").arg(index);
    if (text1Change) text1Change(index);
}

void SFrm_Demo::Text1_GotFocus(int index) {
    log << QStringLiteral("Text1_GotFocus(%1)").arg(index);
    if (text1GotFocus) text1GotFocus(index);
}

void SFrm_Demo::Text1_LostFocus(int index) {
    log << QStringLiteral("Text1_LostFocus(%1)").arg(index);
    if (text1LostFocus) text1LostFocus(index);
}

void SFrm_Demo::Text1_KeyDown(int index, int16_t& KeyCode, int16_t Shift) {
    // Key code 86 in box 1 with Shift 0 gives "Text1_KeyDown(1,86,0)".
    log << QStringLiteral("Text1_KeyDown(%1,%2,%3)").arg(index).arg(KeyCode).arg(Shift);
    if (text1KeyDown) text1KeyDown(index, KeyCode, Shift);
}

void SFrm_Demo::Text1_KeyPress(int index, int16_t& KeyAscii) {
    log << QStringLiteral("Text1_KeyPress(%1,%2)").arg(index).arg(KeyAscii);
    // With a hook that takes digits only, an "x" is logged as 120 and goes back to the caller as
    // 0.
    if (text1KeyPress) text1KeyPress(index, KeyAscii);
}

void SFrm_Demo::Text1_KeyUp(int index, int16_t& KeyCode, int16_t) {
    log << QStringLiteral("Text1_KeyUp(%1,%2)").arg(index).arg(KeyCode);
}

void SFrm_Demo::Text1_OLEDragDrop(int index, const QStringList& files) {
    log << QStringLiteral("Text1_OLEDragDrop(%1)").arg(index);
    // The whole list is kept but only its first file is shown: dropping a and b puts a in the box.
    // An empty list clears dropped and leaves the text as it was.
    dropped = files;
    if (!files.isEmpty()) Text1[index]->setText(files.first());
}

void SFrm_Demo::Command1_GotFocus(int index) { log << QStringLiteral("Command1_GotFocus(%1)").arg(index); }
void SFrm_Demo::Command1_LostFocus(int index) { log << QStringLiteral("Command1_LostFocus(%1)").arg(index); }
void SFrm_Demo::Option1_Click(int index) { log << QStringLiteral("Option1_Click(%1)").arg(index); }
// Takes no argument, so the state is read from the control at the time the handler runs.
void SFrm_Demo::Check1_Click() { log << QStringLiteral("Check1_Click(%1)").arg(Check1->value()); }
void SFrm_Demo::Combo1_Click() { log << QStringLiteral("Combo1_Click(%1)").arg(Combo1->listIndex()); }
void SFrm_Demo::List1_Click() { log << QStringLiteral("List1_Click(%1)").arg(List1->listIndex()); }
void SFrm_Demo::MENU_END_Click() { log << QStringLiteral("MENU_END_Click"); }

}  // namespace demo
