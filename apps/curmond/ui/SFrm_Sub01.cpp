/*
 * Lets the user tick which of four kinds of data to empty and passes the choice on as one
 * DataInitRequest. The constructor lays out the controls, and Form_Load sets the system path and
 * adds key names to the button captions. Mouse and keyboard both end in Command1_Click, which
 * either starts the initialisation or closes the dialog. The deleting itself is done by the free
 * function curmond::Fnc_DataInit, which gets a message box and a chooser dialog to call back.
 */
#include "curmond/ui/SFrm_Sub01.h"

#include "curmond/core/DataInit.h"
#include "curmond/core/SearchKeyReNew.h"
#include "curmond/ui/Common.h"
#include "curmond/ui/SFrm_Sub11.h"
#include "datastore/SystemPath.h"
#include "platform/ui/vb.h"

namespace curmond {

using namespace plat::ui;

SFrm_Sub01::SFrm_Sub01(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_Sub01");
    setCaption(QStringLiteral("データ初期化"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(5400, 3900);

    Label1 = new Label(this, QStringLiteral("初期化するデータを選択してください。"), {240, 180, 4920, 255});
    Label2.add(new Label(this, QStringLiteral("注意)　データを初期化した場合は、"), {240, 540, 4920, 255}));
    Label2.add(new Label(this, QStringLiteral("初期化以前のデータは削除され復元できません。"), {600, 810, 4560, 255}));
    // The bold font has to be set before the indent is measured below, since bold text is usually
    // wider and the second line would otherwise start too far left.
    for (Label* l : Label2) {
        setForeColor(l, vbRed);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    // The second line of the note starts under the first one's text, after
    // "注意)　", in whatever width the bold font gives the mark.
    const int noteIndent = Label2[0]->fontMetrics().horizontalAdvance(QStringLiteral("注意)　"));
    // QRect::right() is x + width - 1, hence the + 1. With x = 16, width 328 and an indent of 50,
    // the second label starts at 66 and is 343 + 1 - 16 - 50 = 278 wide, so both labels end at
    // 343.
    Label2[1]->setGeometry(Label2[0]->x() + noteIndent, Label2[1]->y(),
                           Label2[0]->geometry().right() + 1 - Label2[0]->x() - noteIndent, Label2[1]->height());

    const QString captions[4] = {QStringLiteral("商品データの初期化(&G)"), QStringLiteral("得意先データの初期化(&C)"),
                                 QStringLiteral("伝票データの初期化(&D)"),
                                 QStringLiteral("得意先商品単価データの初期化(&T)")};
    const QString tips[4] = {QStringLiteral("商品データを初期化するときにチェックを付けます。"),
                             QStringLiteral("得意先データを初期化するときにチェックを付けます。"),
                             QStringLiteral("伝票データを初期化するときにチェックを付けます。"), QString()};
    // The wider step from 1980 to 2700 leaves room for Check2 at 2340. Creating Check2 inside the
    // loop also puts it between the third and fourth box in Qt's default tab order.
    const int tops[4] = {1260, 1620, 1980, 2700};
    for (int i = 0; i < 4; ++i) {
        Check1.add(new CheckBox(this, captions[i], {480, tops[i], 4680, 300}));
        Check1[i]->setToolTip(tips[i]);
        if (i == 2) {
            Check2 = new CheckBox(this, QStringLiteral("自社伝票№も初期化する。(&N)"), {840, 2340, 4320, 300});
            Check2->setToolTip(QStringLiteral("自社伝票№も初期化するときにチェックを付けます。"));
            Check2->setEnabled(false);
        }
    }

    Command1.add(new CommandButton(this, QStringLiteral("初期化"), {2160, 3300, 1440, 420}));
    Command1.add(new CommandButton(this, QStringLiteral("戻る"), {3720, 3300, 1440, 420}));
    Command1[0]->setToolTip(QStringLiteral("初期化を行います。"));
    Command1[1]->setToolTip(QStringLiteral("前の画面に戻ります。"));

    Check1.on(&CheckBox::Click, this, &SFrm_Sub01::Check1_Click);
    Command1.on(&CommandButton::Click, this, &SFrm_Sub01::Command1_Click);
}

void SFrm_Sub01::Form_Load() {
    QList<zd::ShownMessage> messages;
    zd::Fnc_SetSystemPath(false, messages);
    showMessages(messages);
    Fnc_SetFKeyDisp();
}

// Actions 4 and 9 named in the captions are the ones Form_KeyDown has to map to buttons 0 and 1;
// change both places together.
bool SFrm_Sub01::Fnc_SetFKeyDisp() {
    Command1[0]->setText(QStringLiteral("初期化[") + actionKeyLabel(4) + "]");
    Command1[1]->setText(QStringLiteral("戻る[") + actionKeyLabel(9) + "]");
    return true;
}

void SFrm_Sub01::Check1_Click(int index) {
    if (index != kLedgerDHead) return;
    Check2->setEnabled(Check1[kLedgerDHead]->value() == vbChecked);
}

// The member hides the free function of the same name, so the curmond:: prefix is needed for the
// call to compile. SFrm_Sub11 opens only if that function calls the chooser, and then with this
// dialog as its owner.
bool SFrm_Sub01::Fnc_DataInit() {
    DataInitRequest request;
    for (int i = 0; i < 4; ++i) request.ledgers[size_t(i)] = Check1[i]->value() == vbChecked;
    request.ownSlipNo = Check2->value() == vbChecked;
    return curmond::Fnc_DataInit(request, windowMsgBox(), [this] { return SFrm_Sub11::choose(this); });
}

// The result of Fnc_DataInit is ignored, so this method leaves the dialog open whether the
// initialisation succeeded or not.
void SFrm_Sub01::Command1_Click(int index) {
    if (index == 0)
        Fnc_DataInit();
    else
        Unload();
}

void SFrm_Sub01::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // [削除], [一覧], [印刷] & [出力], [参照] & [検索], [▲] and [▼] do nothing here.
    if (const int button = ledgerui::registerBackButton(KeyCode, {0, 1, 2, 4, 5, 6, 7, 9}); button >= 0)
        Command1_Click(button);
}

}  // namespace curmond
