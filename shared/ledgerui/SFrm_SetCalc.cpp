#include "ledgerui/SFrm_SetCalc.h"

#include "datastore/Group.h"
#include "platform/ui/vb.h"

#include <cstdlib>

namespace zd {

using namespace plat::ui;

const char16_t* const kCancelLineColumns[19] = {
    u"品名", u"規格", u"商品コード1(上段)", u"商品コード2(下段)", u"色", u"入り数", u"サイズ",
    u"ケース", u"単位", u"数量", u"訂正後数量", u"引合", u"区分", u"原単価", u"原価金額",
    u"訂正原価金額", u"売単価", u"売価金額", u"訂正売価金額"};

namespace {

const QString kDecimalTexts[2] = {QStringLiteral("小数点以下の値が0は印刷しない"),
                                  QStringLiteral("小数点以下の値が0の場合も印刷する")};

bool inRange(int v, int count) { return v >= 0 && v < count; }

}  // namespace

// ---- SFrm_SetCalc -----------------------------------------------------------

SFrm_SetCalc::SFrm_SetCalc(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_SetCalc");
    setCaption(QStringLiteral("計算＆印刷設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(7560, 3900);

    Frm1 = new Frame(this, QStringLiteral("原価金額端数処理"), {240, 120, 3480, 1860});
    const QString round[4] = {QStringLiteral("切り捨て"), QStringLiteral("四捨五入"), QStringLiteral("切り上げ"),
                              QStringLiteral("入力＆登録処理設定で設定")};
    for (int i = 0; i < 4; ++i) Opt1.add(new OptionButton(Frm1, round[i], {240, 330 + 360 * i, 3060, 300}));

    Frm2 = new Frame(this, QStringLiteral("合計訂正数処理"), {3840, 120, 3480, 1140});
    Opt2.add(new OptionButton(Frm2, QStringLiteral("訂正数のみを集計"), {240, 330, 3060, 300}));
    Opt2.add(new OptionButton(Frm2, QStringLiteral("訂正数と数量を集計"), {240, 690, 3060, 300}));

    Frm_OverFlow = new Frame(this, QStringLiteral("オーバーフロー処理"), {3840, 1320, 3480, 660});
    Chk_OverFlow = new CheckBox(Frm_OverFlow, QStringLiteral("オーバーフローは出力しない。"), {240, 300, 3060, 300});

    Frm_DecimalPoint = new Frame(this, QStringLiteral("小数点以下の印刷設定"), {240, 2100, 7080, 1080});
    Lbl_DC_Suu = new Label(Frm_DecimalPoint, QStringLiteral("数量："), {240, 345, 1080, 255});
    Cmb_DP_Suu = new ComboBox(Frm_DecimalPoint, {1320, 300, 3960, 330});
    Label1 = new Label(Frm_DecimalPoint, QStringLiteral("原単価："), {240, 705, 1080, 255});
    Cmb_DP_Gentanka = new ComboBox(Frm_DecimalPoint, {1320, 660, 3960, 330});
    Lbl_DC_Suu->setBuddy(Cmb_DP_Suu);
    Label1->setBuddy(Cmb_DP_Gentanka);

    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {4320, 3330, 1440, 420}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {5880, 3330, 1440, 420}));
    setCancelButton(Cmd_Ret[1]);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_SetCalc::Cmd_Ret_Click);
}

void SFrm_SetCalc::Form_Load() {
    // A value a control cannot show stops the loading there, as it always did.
    const GroupSettings& w = GroupSettingsWork;
    overflowLoaded_ = false;
    if (!inRange(w.GenkaRound, 4)) return;
    Opt1[w.GenkaRound]->setValue(true);
    if (CalcDialogMode == 1) Opt1[3]->setEnabled(false);
    if (!inRange(w.TotalTeiseiKind, 2)) return;
    Opt2[w.TotalTeiseiKind]->setValue(true);
    Chk_OverFlow->setValue(w.OverFlowOff != 0 ? vbChecked : vbUnchecked);
    overflowLoaded_ = true;
    for (ComboBox* c : {Cmb_DP_Suu, Cmb_DP_Gentanka})
        for (const QString& t : kDecimalTexts) c->addItem(t);
    if (!inRange(w.DPSuu, 2)) return;
    Cmb_DP_Suu->setListIndex(w.DPSuu);
    if (!inRange(w.DPGentanka, 2)) return;
    Cmb_DP_Gentanka->setListIndex(w.DPGentanka);
}

void SFrm_SetCalc::Cmd_Ret_Click(int index) {
    if (index == 0) {
        GroupSettings& w = GroupSettingsWork;
        for (int i = 0; i < 4; ++i)
            if (Opt1[i]->value()) w.GenkaRound = int16_t(i);
        const int16_t mode = w.GenkaRound == 0 ? 10 : w.GenkaRound == 2 ? 1 : 5;
        GenkaRoundMode = {mode, mode};
        w.TotalTeiseiKind = Opt2[0]->value() ? 0 : 1;
        // A load stopped by a damaged value leaves controls that show nothing
        // of the record; those fields keep what they held instead of taking
        // an empty list's -1 or a box never set.
        const bool overflowTicked = Chk_OverFlow->value() == vbChecked;
        if (overflowLoaded_ || overflowTicked) w.OverFlowOff = overflowTicked ? -1 : 0;
        if (Cmb_DP_Suu->listIndex() >= 0) w.DPSuu = int16_t(Cmb_DP_Suu->listIndex());
        if (Cmb_DP_Gentanka->listIndex() >= 0) w.DPGentanka = int16_t(Cmb_DP_Gentanka->listIndex());
    }
    Unload();
}

// ---- SFrm_Cancellationline --------------------------------------------------

SFrm_Cancellationline::SFrm_Cancellationline(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_Cancellationline");
    setCaption(QStringLiteral("取り消し線の印刷設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(8280, 5520);

    Lbl_Cancellationline = new Label(this, QStringLiteral("取り消し線の種類："), {240, 285, 1800, 255});
    Cmb_Cancellationline = new ComboBox(this, {2040, 240, 2880, 330});
    Lbl_Cancellationline->setBuddy(Cmb_Cancellationline);

    Frame1.add(new Frame(this, QStringLiteral("訂正数量が0でない場合"), {240, 720, 7800, 720}));
    Frame1.add(new Frame(this, QStringLiteral("訂正数量が0の場合"), {240, 1560, 7800, 3240}));

    // Only quantity, cost amount and selling amount are offered when the
    // corrected quantity is not 0; the other flags pass through unseen.
    int shown = 0;
    for (int i = 0; i < 19; ++i) {
        const bool offered = i == 9 || i == 14 || i == 17;
        auto* c = Chk_One.add(new CheckBox(Frame1[0], QString::fromUtf16(kCancelLineColumns[i]),
                                           offered ? Twips{240 + 1920 * shown++, 300, 1800, 300} : Twips{}));
        c->setEnabled(offered);
        c->setVisible(offered);
    }
    for (int i = 0; i < 19; ++i) {
        const int col = i % 4, row = i / 4;
        Chk_ALL.add(new CheckBox(Frame1[1], QString::fromUtf16(kCancelLineColumns[i]),
                                 {240 + 1920 * col, 300 + 330 * row, 1860, 300}));
    }
    Frame2 = new Frame(Frame1[1], QStringLiteral("訂正数量、訂正金額の「0」印刷設定"), {240, 2040, 7320, 1080});
    const QString zero[3] = {QStringLiteral("訂正数量=0 印刷する　、　訂正金額=0 印字する"),
                             QStringLiteral("訂正数量=0 印刷する　、　訂正金額=0 印字しない"),
                             QStringLiteral("訂正数量=0 印刷しない、　訂正金額=0 印字しない")};
    for (int i = 0; i < 3; ++i) Opt_Zero.add(new OptionButton(Frame2, zero[i], {240, 270 + 255 * i, 6840, 255}));

    Cmd_Ret.add(new CommandButton(this, QStringLiteral("&OK"), {5040, 4950, 1440, 420}));
    Cmd_Ret.add(new CommandButton(this, QStringLiteral("キャンセル(&C)"), {6600, 4950, 1440, 420}));
    setCancelButton(Cmd_Ret[1]);
    Cmd_Ret.on(&CommandButton::Click, this, &SFrm_Cancellationline::Cmd_Ret_Click);
}

void SFrm_Cancellationline::Form_Load() {
    const GroupSettings& w = GroupSettingsWork;
    for (const char16_t* t : {u"1本線", u"二重線", u"'='文字で重ね書き", u"'*'文字で重ね書き"})
        Cmb_Cancellationline->addItem(QString::fromUtf16(t));
    flagsLoaded_ = false;
    if (!inRange(w.CancelLineKind, 4)) return;
    Cmb_Cancellationline->setListIndex(w.CancelLineKind);
    for (int i = 0; i < 19; ++i) {
        Chk_One[i]->setValue(int16_t(std::abs(w.CancelLineOne[size_t(i)]) != 0 ? vbChecked : vbUnchecked));
        Chk_ALL[i]->setValue(int16_t(std::abs(w.CancelLineAll[size_t(i)]) != 0 ? vbChecked : vbUnchecked));
    }
    flagsLoaded_ = true;
    if (!inRange(w.ZeroPrint, 3)) return;
    Opt_Zero[w.ZeroPrint]->setValue(true);
}

void SFrm_Cancellationline::Cmd_Ret_Click(int index) {
    if (index == 0) {
        GroupSettings& w = GroupSettingsWork;
        // After a load stopped by a damaged kind, the boxes show nothing of
        // the record: a flag is taken from its box only when the user ticked
        // it, and the kind only when one is chosen.
        if (Cmb_Cancellationline->listIndex() >= 0) w.CancelLineKind = int16_t(Cmb_Cancellationline->listIndex());
        auto take = [this](const CheckBox* box, int16_t& flag) {
            const bool ticked = box->value() != vbUnchecked;
            if (flagsLoaded_ || ticked) flag = ticked ? -1 : 0;
        };
        for (int i = 0; i < 19; ++i) {
            take(Chk_One[i], w.CancelLineOne[size_t(i)]);
            take(Chk_ALL[i], w.CancelLineAll[size_t(i)]);
        }
        w.ZeroPrint = Opt_Zero[0]->value() ? 0 : Opt_Zero[1]->value() ? 1 : 2;
    }
    Unload();
}

}  // namespace zd
