#include "elvaro/ui/SFrm_LayOut.h"

#include "datastore/Mdl_Text.h"
#include "elvaro/core/InvoiceLayout.h"
#include "elvaro/core/LayoutItems.h"
#include "elvaro/ui/LayoutDialogs.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace elvaro {

using namespace plat::ui;

namespace {

const QString kSizeCaption = QStringLiteral("指定サイズ(&%1): [1インチ=1440,1センチ=567]");

// Bytes a box of the array keeps.
int bytesOf(int array, int index) {
    switch (array) {
    case 1: return LayoutBaseModel::fixedSizeBytes();
    case 2: return LayoutBaseModel::fontSizeBytes();
    case 3: return LayoutBaseModel::marginBytes();
    default: return LayoutBaseModel::countBytes(index);
    }
}

}  // namespace

SFrm_LayOut::SFrm_LayOut(QWidget* owner) : Form(owner) {
    unsaved_ = ledgerui::UnsavedGuard::forSettings(this);
    setObjectName("SFrm_LayOut");
    setCaption(QStringLiteral("請求レイアウト設定"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    setKeyPreview(true);
    setClientSizeTwips(9060, 5700);

    openKeisen = showKeisenEditor;
    openItems = showItemEditor;
    openPreview = showLayoutPreview;
    openJisya = showJisyaInfo;

    // The height and the width, each a frame of its own.
    const QString frames[2] = {QStringLiteral("基準の高さ"), QStringLiteral("基準の幅")};
    const QString fromFont[2] = {QStringLiteral("フォントサイズ(&B)"), QStringLiteral("フォントサイズ(&F)")};
    const QChar sizeKeys[2] = {u'A', u'E'};
    const QString tips[2][3] = {
        {QStringLiteral("基準の高さ（1行）を入力します。"), QStringLiteral("基準の高さ用のフォント名を選択します。"),
         QStringLiteral("基準の高さ（1行）用のフォントサイズを入力します。")},
        {QStringLiteral("基準の幅（1桁）を入力します。"), QStringLiteral("基準の幅用のフォント名を選択します。"),
         QStringLiteral("基準の幅（1桁）のフォントサイズを入力します。")}};
    const QString nameLabels[2] = {QStringLiteral("フォント名(&C):"), QStringLiteral("フォント名(&G):")};
    const QString sizeLabels[2] = {QStringLiteral("フォントサイズ(&D):"), QStringLiteral("フォントサイズ(&H):")};
    Label* names[2] = {};
    Label* sizes[2] = {};
    for (int i = 0; i < 2; ++i) {
        Frame* f = Frame1.add(new Frame(this, frames[i], {120, 120 + 2220 * i, 4800, 2100}));
        Option1.add(new OptionButton(f, kSizeCaption.arg(sizeKeys[i]), {240, 300, 4440, 270}));
        TextBox* fixed = Text1.add(new TextBox(f, {600, 600, 780, 300}));  // 24480.0 shown whole
        Option1.add(new OptionButton(f, fromFont[i], {240, 990, 2400, 270}));
        names[i] = new Label(f, nameLabels[i], {600, 1335, 1800, 255});
        ComboBox* font = Combo1.add(new ComboBox(f, {2400, 1290, 2160, 300}));
        sizes[i] = new Label(f, sizeLabels[i], {600, 1695, 1800, 255});
        TextBox* size = Text2.add(new TextBox(f, {2400, 1650, 720, 300}));
        fixed->setToolTip(tips[i][0]);
        font->setToolTip(tips[i][1]);
        size->setToolTip(tips[i][2]);
        fixed->setMaxLength(LayoutBaseModel::fixedSizeBytes() + 1);
        size->setMaxLength(LayoutBaseModel::fontSizeBytes() + 1);
        names[i]->setBuddy(font);
        sizes[i]->setBuddy(size);
    }
    // Label1 by its index: 0 and 1 the height's, 2 and 3 the width's size and name.
    Label1.add(names[0]);
    Label1.add(sizes[0]);
    Label1.add(sizes[1]);
    Label1.add(names[1]);

    Frame2 = new Frame(this, QStringLiteral("マージン設定[1インチ=1440,1センチ=567]"), {5040, 120, 3900, 1080});
    Label2.add(new Label(Frame2, QStringLiteral("上マージン(&I):"), {240, 345, 1560, 255}));
    Label2.add(new Label(Frame2, QStringLiteral("左マージン(&J):"), {240, 705, 1560, 255}));
    Text3.add(new TextBox(Frame2, {1920, 300, 900, 300}))->setToolTip(QStringLiteral("上マージンを入力します。"));
    Text3.add(new TextBox(Frame2, {1920, 660, 900, 300}))->setToolTip(QStringLiteral("左マージンを入力します。"));

    Frame3 = new Frame(this, QStringLiteral("データ設定"), {5040, 1320, 3900, 1080});
    Label3.add(new Label(Frame3, QStringLiteral("1明細の行数(&K):"), {240, 345, 1800, 255}));
    Label3.add(new Label(Frame3, QStringLiteral("1頁の明細件数(&L):"), {240, 705, 1800, 255}));
    Text4.add(new TextBox(Frame3, {2160, 300, 480, 300}))->setToolTip(QStringLiteral("1明細行を何行で表示するかを指定します。"));
    Text4.add(new TextBox(Frame3, {2160, 660, 480, 300}))->setToolTip(QStringLiteral("1頁に入る明細行数を入力します。"));
    for (int i = 0; i < 2; ++i) {
        Text3[i]->setMaxLength(LayoutBaseModel::marginBytes() + 1);
        Text4[i]->setMaxLength(LayoutBaseModel::countBytes(i) + 1);
        Label2[i]->setBuddy(Text3[i]);
        Label3[i]->setBuddy(Text4[i]);
    }

    Frame4 = new Frame(this, QStringLiteral("3桁句切のカンマ設定"), {5040, 2520, 3900, 1920});
    const QString checks[6] = {QStringLiteral("今回金額はカンマをつける(&M)"), QStringLiteral("消費税額はカンマをつける(&N)"),
                               QStringLiteral("今回御請求額はカンマをつける(&O)"), QStringLiteral("明細単価はカンマをつける(&P)"),
                               QStringLiteral("明細金額はカンマをつける(&Q)"), QStringLiteral("頁計はカンマをつける(&T)")};
    for (int k = 0; k < 6; ++k) Check1.add(new CheckBox(Frame4, checks[k], {240, 300 + 255 * k, 3540, 255}));

    for (auto* boxes : {&Text1, &Text2, &Text3, &Text4})
        for (TextBox* b : *boxes) b->setAlignment(vbRightJustify);
    // What each box takes: twips and points with a decimal, the counts whole.
    auto takes = [](BaseField field, int i, double lowest, double highest, int decimals) {
        return NumberRange{LayoutBaseModel::fieldName(field, i), lowest, highest, decimals, false,
                           LayoutBaseModel::refusalMessage(field, i)};
    };
    const double most[2] = {kMaxRowsPerDetailLine, kMaxDetailLinesPerPage};
    for (int i = 0; i < 2; ++i) {
        Text1[i]->setNumberRange(takes(BaseField::FixedSize, i, 0, kLongestPaperTwips, 1));
        Text2[i]->setNumberRange(takes(BaseField::FontSize, i, 0, kMaxItemFontSize, 1));
        Text3[i]->setNumberRange(takes(BaseField::Margin, i, -kLongestPaperTwips, kLongestPaperTwips, 1));
        Text4[i]->setNumberRange(takes(BaseField::Count, i, 1, most[i], 0));
    }

    // Buttons by their index; the dialogs on the first row, the commands below.
    struct Button {
        QString caption, tip;
        Twips place;
    };
    const Button buttons[7] = {
        {QStringLiteral("登録"), QStringLiteral("設定内容を登録します。"), {4620, 5160, 2130, 420}},
        {QStringLiteral("戻る"), QStringLiteral("前の画面に戻ります。"), {6870, 5160, 2130, 420}},
        {QStringLiteral("罫線設定(&V)"), QStringLiteral("罫線設定を開きます。"), {120, 4620, 2130, 420}},
        {QStringLiteral("印字位置設定(&W)"), QStringLiteral("印刷位置設定を開きます。"), {2370, 4620, 2130, 420}},
        {QStringLiteral("標準に戻す(&R)"), QStringLiteral("レイアウト設定を標準に戻します。"), {120, 5160, 2130, 420}},
        {QStringLiteral("レイアウトイメージ(&S)"), QStringLiteral("登録されている内容のレイアウトイメージを表示します。"),
         {4620, 4620, 2130, 420}},
        {QStringLiteral("自社情報設定(&U)"), QStringLiteral("自社情報設定を開きます。"), {6870, 4620, 2130, 420}},
    };
    for (const Button& b : buttons) Command1.add(new CommandButton(this, b.caption, b.place))->setToolTip(b.tip);

    // Tab order: the height, the width, the margins and counts, the
    // separators, the buttons.
    QList<QWidget*> order;
    for (int i = 0; i < 2; ++i) order << Option1[2 * i] << Text1[i] << Option1[2 * i + 1] << Combo1[i] << Text2[i];
    order << Text3[0] << Text3[1] << Text4[0] << Text4[1];
    for (CheckBox* c : Check1) order << c;
    for (int b : {2, 3, 5, 6, 4, 0, 1}) order << Command1[b];
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    Command1.on(&CommandButton::Click, this, &SFrm_LayOut::Command1_Click);
    Option1.on(&OptionButton::Click, this, &SFrm_LayOut::Option1_Click);
    Option1.on(&OptionButton::KeyPress, this, &SFrm_LayOut::Option1_KeyPress);
    wireTexts(Text1, 1);
    wireTexts(Text2, 2);
    wireTexts(Text3, 3);
    wireTexts(Text4, 4);
    for (ComboBox* c : Combo1) {
        connect(c, &ComboBox::GotFocus, this, [c] { ledgerui::paintFocus(c, true); });
        connect(c, &ComboBox::LostFocus, this, [c] { ledgerui::paintFocus(c, false); });
    }
}

void SFrm_LayOut::wireTexts(ControlArray<TextBox>& boxes, int array) {
    for (int i = 0; i < boxes.count(); ++i) {
        TextBox* b = boxes[i];
        connect(b, &TextBox::Change, this, [this, b, array, i] { textChange(b, bytesOf(array, i)); });
        connect(b, &TextBox::GotFocus, this, [b] {
            b->selectAll();
            ledgerui::paintFocus(b, true);
        });
        connect(b, &TextBox::LostFocus, this, [b] { ledgerui::paintFocus(b, false); });
        connect(b, &TextBox::KeyPress, this, [this](int16_t& k) { textKeyPress(k); });
        connect(b, &TextBox::KeyDown, this, [this, array, i](int16_t& k, int16_t) { textKeyDown(array, i, k); });
    }
}

// ---------------------------------------------------------------- load

void SFrm_LayOut::Form_Load() {
    QString message;
    model_.read(&message);
    for (ComboBox* c : Combo1) {
        c->clear();
        c->addItems(invoiceFontNames());
    }
    showFields(model_.fields());
    Fnc_SetFKeyDisp();
    // A file that could not be read, or is damaged, is said once.
    if (!message.isEmpty()) MsgBox(message, vbOKOnly + vbExclamation);
    unsaved_->markClean();
}

void SFrm_LayOut::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    unsaved_->queryUnload(Cancel);
}

void SFrm_LayOut::showFields(const LayoutBaseFields& f) {
    for (int i = 0; i < 2; ++i) {
        Combo1[i]->setListIndex(f.font[size_t(i)]);
        Text2[i]->setText(f.fontSize[size_t(i)]);
        Text1[i]->setText(f.fixedSize[size_t(i)]);
        Option1[2 * i + (f.fromFont[size_t(i)] ? 1 : 0)]->setValue(true);
        Text3[i]->setText(f.margins[size_t(i)]);
        Text4[i]->setText(f.counts[size_t(i)]);
    }
    for (int k = 0; k < 6; ++k) Check1[k]->setValue(f.separators[size_t(k)] ? vbChecked : vbUnchecked);
    Option1_Click(0);
}

bool SFrm_LayOut::Fnc_SetFKeyDisp() {
    ledgerui::setRegisterBackCaptions(Command1[0], Command1[1]);
    return true;
}

LayoutBaseFields SFrm_LayOut::screenFields() const {
    LayoutBaseFields f;
    for (int i = 0; i < 2; ++i) {
        f.fromFont[size_t(i)] = !Option1[2 * i]->value();
        f.fixedSize[size_t(i)] = Text1[i]->text();
        f.font[size_t(i)] = Combo1[i]->listIndex();
        f.fontSize[size_t(i)] = Text2[i]->text();
        f.margins[size_t(i)] = Text3[i]->text();
        f.counts[size_t(i)] = Text4[i]->text();
    }
    for (int k = 0; k < 6; ++k) f.separators[size_t(k)] = Check1[k]->value() == vbChecked;
    return f;
}

// ---------------------------------------------------------------- commands

void SFrm_LayOut::Command1_Click(int Index) {
    switch (Index) {
    case 0: {
        const LayoutBaseRegistration r = model_.write(screenFields());
        Option1_Click(0);
        if (r.written) unsaved_->markClean();
        if (r.field == BaseField::None) {
            MsgBox(r.message, vbOKOnly);
            return;
        }
        MsgBox(r.message, vbOKOnly + vbExclamation);
        ControlArray<TextBox>& boxes = r.field == BaseField::FixedSize  ? Text1
                                       : r.field == BaseField::FontSize ? Text2
                                       : r.field == BaseField::Margin   ? Text3
                                                                        : Text4;
        boxes[r.index]->setFocus();
        return;
    }
    case 1: Unload(); return;
    case 2: if (openKeisen) openKeisen(this); return;
    case 3: if (openItems) openItems(this); return;
    case 4:
        // The standard values replace what was typed.
        if (unsaved_->mayDiscard()) showFields(LayoutBaseModel::defaults());
        return;
    case 5: if (openPreview) openPreview(this); return;
    case 6: if (openJisya) openJisya(this); return;
    default: return;
    }
}

void SFrm_LayOut::Option1_Click(int Index) {
    (void)Index;
    for (int i = 0; i < 2; ++i) {
        const bool fixed = Option1[2 * i]->value();
        Text1[i]->setEnabled(fixed);
        Text2[i]->setEnabled(!fixed);
        Combo1[i]->setEnabled(!fixed);
    }
}

void SFrm_LayOut::Option1_KeyPress(int Index, int16_t& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    KeyAscii = 0;
    QWidget* next[4] = {Text1[0], Combo1[0], Text1[1], Combo1[1]};
    next[Index]->setFocus();
}

// ---------------------------------------------------------------- text boxes

void SFrm_LayOut::textChange(TextBox* box, int bytes) {
    if (busy_) return;
    busy_ = true;
    ledgerui::keepByteLimit(box, bytes);
    busy_ = false;
}

void SFrm_LayOut::textKeyPress(int16_t& KeyAscii) {
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == '.' || KeyAscii == vbKeyBack || KeyAscii == vbKeyEscape) return;
    if (!Fnc_InputCodeCheck(KeyAscii)) KeyAscii = 0;
}

void SFrm_LayOut::textKeyDown(int array, int index, int16_t& KeyCode) {
    if (KeyCode != vbKeyReturn) return;
    QWidget* next = nullptr;
    if (array == 1 && index == 0) next = Option1[2]->value() ? Option1[2] : Option1[3];
    else if (array == 2 && index == 0) next = Option1[2]->value() ? static_cast<QWidget*>(Text1[1]) : Text2[1];
    else if (array == 1 || array == 2) next = Text3[0];
    else if (array == 3) next = index == 0 ? Text3[1] : Text4[0];
    else next = index == 0 ? static_cast<QWidget*>(Text4[1]) : Check1[0];
    KeyCode = 0;
    next->setFocus();
}

// ---------------------------------------------------------------- keys

void SFrm_LayOut::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int button = ledgerui::registerBackButton(KeyCode, {0, 1, 2, 4, 5, 6, 7, 9});
    if (button >= 0) Command1_Click(button);
}

}  // namespace elvaro
