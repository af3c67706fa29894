/*
 * Asks for the first and last slip to print and passes the answer through the shared SelectPrint
 * values. A caller uses askPrintRange, which stores the count and the proposed range, clears the
 * chosen flag and shows the dialog. Form_Load puts the proposal into the two boxes, and the OK
 * branch of Cmd_Ret_Click corrects the typed numbers, has them confirmed and writes them back. The
 * flag is set last, so a dialog closed in another way counts as no answer.
 */
#include "print/ui/SFrm_SelectPrint.h"

#include "datastore/FKey.h"
#include "datastore/ScreenHelpers.h"
#include "platform/ui/dialogs.h"
#include "platform/vbrt.h"

#include <algorithm>
#include <cmath>

namespace zd {

int32_t SelectPrintCount = 0;
int32_t SelectPrintStart = 0;
int32_t SelectPrintEnd = 0;
bool SelectPrintChosen = false;

using namespace plat::ui;

namespace {

// The box's number, or nothing for a text that is not one. A number too
// large for the range counts as large, not as a failure.
bool numberIn(const TextBox* box, double& value) {
    return plat::vb::CDbl(plat::vb::Trim(box->text()), value) && std::isfinite(value);
}

int32_t whole(double v) {
    int32_t out = 0;
    // The callers pass values from 1 to the slip count, so the result fits 32 bits.
    plat::vb::CLng(v, out);
    return out;
}

}  // namespace

SFrm_SelectPrint::SFrm_SelectPrint(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_SelectPrint");
    setCaption(QStringLiteral("印刷範囲の指定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
    setClientSizeTwips(4215, 1260);
    Label1.add(new Label(this, QStringLiteral("印刷範囲(&S)："), {120, 180, 1215, 195}));
    Text1.add(new TextBox(this, {1380, 120, 1095, 315}));
    Label1.add(new Label(this, QStringLiteral("～"), {2535, 180, 255, 195}));
    Text1.add(new TextBox(this, {2880, 120, 1095, 315}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {1380, 660, 1215, 375}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {2760, 660, 1215, 375}));
    for (TextBox* box : Text1) {
        box->setAlignment(vbRightJustify);
        // A provisional limit; Form_Load replaces it once the number of slips is known.
        box->setNumberRange({QStringLiteral("印刷範囲"), 1, 99999999, 0});
    }
    setCancelButton(Cmd_Ret[1]);

    Text1.on(&TextBox::GotFocus, this, &SFrm_SelectPrint::Text1_GotFocus);
    Text1.on(&TextBox::LostFocus, this, &SFrm_SelectPrint::Text1_LostFocus);
    Text1.on(&TextBox::KeyPress, this, &SFrm_SelectPrint::Text1_KeyPress);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_SelectPrint::Cmd_Ret_Click);
}

void SFrm_SelectPrint::Form_Load() {
    // The slips of the run, from the first to the last.
    const double last = std::max<int32_t>(zd::SelectPrintCount, 1);
    Text1[0]->setNumberRange({QStringLiteral("印刷範囲の始め"), 1, last, 0});
    Text1[1]->setNumberRange({QStringLiteral("印刷範囲の終わり"), 1, last, 0});
    Text1[0]->setText(QString::number(zd::SelectPrintStart));
    Text1[1]->setText(QString::number(zd::SelectPrintEnd));
}

void SFrm_SelectPrint::Text1_GotFocus(int Index) {
    Text1[Index]->selectAll();
    // A shared color of 0 means that none is set, and the built-in one is used.
    setBackColor(Text1[Index]->editor(), uint32_t(zd::FocusColor ? zd::FocusColor : zd::kFocusColor));
}

void SFrm_SelectPrint::Text1_LostFocus(int Index) {
    setBackColor(Text1[Index]->editor(), uint32_t(zd::NormalColor ? zd::NormalColor : zd::kNormalColor));
}

void SFrm_SelectPrint::Text1_KeyPress(int Index, int16_t& KeyAscii) {
    if (!zd::Fnc_InputKeyCheck(3, KeyAscii)) {
        // Clearing the code drops the refused character before it reaches the box.
        KeyAscii = 0;
        return;
    }
    // Enter walks through the dialog: from the first box to the second, and from there to OK.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        if (Index == 0) Text1[1]->editor()->setFocus();
        else Cmd_Ret_Click(0);
    }
}

void SFrm_SelectPrint::Cmd_Ret_Click(int Index) {
    if (Index != 0) {
        Unload();
        return;
    }
    const int32_t n = zd::SelectPrintCount;
    double v = 0;
    int32_t start = 1, end = n;
    // Bad input is corrected without a message. With 50 slips, a first number of 80 becomes 50 and
    // one of 0 or plain text becomes 1. For the last number, 80, 0 and plain text all become 50.
    // The upper limit is tested before the conversion, so a huge number is not converted at all.
    if (numberIn(Text1[0], v)) start = v > n ? n : (v < 1 ? 1 : whole(v));
    if (numberIn(Text1[1], v)) end = v > n ? n : (v < 1 ? n : whole(v));
    // Numbers typed the wrong way round are exchanged: 30 and 10 become 10 and 30. Equal numbers
    // take the other branch with the same result.
    if (start < end) {
        Text1[0]->setText(QString::number(start));
        Text1[1]->setText(QString::number(end));
    } else {
        Text1[0]->setText(QString::number(end));
        Text1[1]->setText(QString::number(start));
    }
    start = Text1[0]->text().toInt();
    end = Text1[1]->text().toInt();
    const QString prompt = QStringLiteral("%1 ～ %2\nを印刷します。よろしいですか？").arg(start).arg(end);
    // On No the dialog stays open with the corrected numbers in its boxes, and the shared range is
    // unchanged.
    if (MsgBox(prompt, vbYesNo + vbQuestion) != vbYes) return;
    zd::SelectPrintStart = start;
    zd::SelectPrintEnd = end;
    zd::SelectPrintChosen = true;
    Unload();
}

bool askPrintRange(QWidget* owner, int32_t count, int32_t& start, int32_t& end) {
    zd::SelectPrintCount = count;
    zd::SelectPrintStart = start;
    zd::SelectPrintEnd = end;
    zd::SelectPrintChosen = false;
    SFrm_SelectPrint form(owner);
    form.ShowModal();
    // Without a confirmed range the caller's start and end keep the values they came with.
    if (!zd::SelectPrintChosen) return false;
    start = zd::SelectPrintStart;
    end = zd::SelectPrintEnd;
    return true;
}

}  // namespace zd
