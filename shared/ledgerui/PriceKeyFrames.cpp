/*
 * Builds three key frames from one table of texts and turns what is typed in their number boxes
 * into record keys. The frames, texts and controls are all indexed by key kind, so buildKeyFrames
 * has to run before any method that touches a control. A typed number goes through keyOfBox, which
 * pads it in the box, trims it and hands it to keyOfNumber. In the other direction, readKeyTexts
 * turns a key into the three texts that showKey displays. keyGuard_ keeps text set by the code
 * apart from text typed by the user.
 */
#include "ledgerui/PriceKeyFrames.h"

#include "datastore/CutNullStr.h"
#include "datastore/Goods.h"
#include "datastore/Group.h"
#include "datastore/KeySearchLedgers.h"
#include "datastore/Mdl_Format.h"
#include "datastore/PriceNavigation.h"
#include "keyindex/LedgerWriteSet.h"
#include "datastore/ScreenHelpers.h"
#include "datastore/Tokui.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/ProductLookup.h"
#include "ledgerui/SFrm_Sub15.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <algorithm>
#include <cmath>

namespace ledgerui {

namespace {

const QString kGroupNumberText = QStringLiteral("グループ№は1から255までの数字で入力して下さい。");

}  // namespace

using namespace plat::ui;

namespace {

struct FrameTexts {
    QString caption, label, boxTip, nextTip, previousTip, lookupTip, newTip;
};

// Indexed by key kind, so the rows must stay in the order customer, product, group. The frame
// caption also forms the field name of the text limit, as in 得意先 + №.
const FrameTexts kFrames[3] = {
    {QStringLiteral("得意先"), QStringLiteral("得意先№(&N)："), QStringLiteral("得意先№を入力します。"),
     QStringLiteral("得意先№順で次の得意先を呼び出します。"), QStringLiteral("得意先№順で前の得意先を呼び出します。"),
     QStringLiteral("得意先一覧画面を開きます。"), QStringLiteral("得意先№を新規に戻します。")},
    {QStringLiteral("商品"), QStringLiteral("商品№(&N)："), QStringLiteral("商品№を入力します。"),
     QStringLiteral("商品№順で次の商品を呼び出します。"), QStringLiteral("商品№順で前の商品を呼び出します。"),
     QStringLiteral("商品一覧画面を開きます。"), QStringLiteral("商品№を新規に戻します。")},
    {QStringLiteral("得意先グループ"), QStringLiteral("グループ№(&N)："), QStringLiteral("得意先グループ№を入力します。"),
     QStringLiteral("得意先グループ№順で次の得意先グループ№を呼び出します。"),
     QStringLiteral("得意先グループ№順で前の得意先グループ№を呼び出します。"),
     QStringLiteral("得意先グループ名一覧画面を開きます。"), QStringLiteral("得意先グループ№を新規に戻します。")},
};

QString cut(const QString& s) { return zd::Fnc_CutNullStr(s, 1); }

}  // namespace

// An unknown kind gives nullptr, which the callers here do not test, so kind must be 0 to 2.
TextBox* PriceKeyFrames::keyBox(int kind) const {
    switch (kind) {
    case kKeyCustomer: return Txt_Std0[0];
    case kKeyProduct: return Txt_Std1[0];
    case kKeyGroup: return Txt_Std2[0];
    default: return nullptr;
    }
}

Label* PriceKeyFrames::nameLabel(int kind, int i) const {
    switch (kind) {
    case kKeyCustomer: return Lbl_NAME0[i];
    case kKeyProduct: return Lbl_NAME1[i];
    case kKeyGroup: return Lbl_NAME2[i];
    default: return nullptr;
    }
}

CommandButton* PriceKeyFrames::stepButton(int kind, int index) const {
    switch (kind) {
    case kKeyCustomer: return Command01[index];
    case kKeyProduct: return Command02[index];
    case kKeyGroup: return Command03[index];
    default: return nullptr;
    }
}

void PriceKeyFrames::buildKeyFrames(QWidget* parent, const KeyFrameLayout& l) {
    // Tables of pointers to the member arrays let one loop build all kinds. Each of these arrays
    // belongs to a single kind, while Frm_Table, Command4 and Cmd_Clear gain one element per pass
    // and are therefore indexed by kind.
    ControlArray<Label>* labels[3] = {&Lbl_Std0, &Lbl_Std1, &Lbl_Std2};
    ControlArray<TextBox>* boxes[3] = {&Txt_Std0, &Txt_Std1, &Txt_Std2};
    ControlArray<Label>* names[3] = {&Lbl_NAME0, &Lbl_NAME1, &Lbl_NAME2};
    ControlArray<CommandButton>* steps[3] = {&Command01, &Command02, &Command03};
    for (int kind = 0; kind < 3; ++kind) {
        const FrameTexts& t = kFrames[kind];
        Frame* f = Frm_Table.add(new Frame(parent, t.caption, l.frame));
        Label* label = labels[kind]->add(new Label(f, t.label, l.label));
        label->setAlignment(vbRightJustify);
        TextBox* box = boxes[kind]->add(new TextBox(f, l.box));
        box->setToolTip(t.boxTip);
        box->setMaxLength(keyByteLimit(kind));
        // A group number is limited by value as well as by length: three digits would still admit
        // 256 to 999.
        if (kind == kKeyGroup) box->setNumberRange({QStringLiteral("グループ№"), 1, 255, 0, false, kGroupNumberText});
        else box->setTextLimit({TextLimit::Code, t.caption + QStringLiteral("№"), keyByteLimit(kind), {}});
        label->setBuddy(box);
        // The buttons in the order of the tab keys: list, ▲, ▼, new.
        const auto at = [&](int i) {
            // Slot i counts from the left. With buttonLeft 100, width 600 and gap 60, slot 2
            // starts at 100 + 2 * 660 = 1420.
            return Twips{l.buttonLeft + i * (l.buttonWidth + l.buttonGap), l.buttonTop, l.buttonWidth, l.buttonHeight};
        };
        Command4.add(new CommandButton(f, QStringLiteral("一覧..."), at(0)))->setToolTip(t.lookupTip);
        CommandButton* next = new CommandButton(f, QStringLiteral("▼"), at(2));
        CommandButton* previous = new CommandButton(f, QStringLiteral("▲"), at(1));
        // ▼ is added first and so becomes index 0, although it stands to the right of ▲.
        // stepButton and setKeyFrameCaptions rely on this order.
        steps[kind]->add(next)->setToolTip(t.nextTip);
        steps[kind]->add(previous)->setToolTip(t.previousTip);
        Cmd_Clear.add(new CommandButton(f, QStringLiteral("新規"), at(3)))->setToolTip(t.newTip);
        // The tab chain follows the positions on screen, not the array indexes. Each call
        // continues from the control placed by the one before.
        QWidget::setTabOrder(box, Command4[kind]);
        QWidget::setTabOrder(Command4[kind], previous);
        QWidget::setTabOrder(previous, next);
        QWidget::setTabOrder(next, Cmd_Clear[kind]);
        // The group frame gets a second name label too, because showKey writes both labels for
        // every kind. It is hidden below, as a group has only one name.
        for (const Twips& g : {kind == kKeyGroup ? l.groupName : l.name0, l.name1}) {
            Label* name = names[kind]->add(new Label(f, QString(), g));
            setForeColor(name, vbRed);
        }
        if (kind == kKeyGroup) Lbl_NAME2[1]->setVisible(false);

        // Cutting the text to its byte limit can raise Change again, and the guard stops that
        // inner call. The connection lives as long as parent and its box, so this object must not
        // be destroyed before them.
        QObject::connect(box, &TextBox::Change, parent, [this, kind] {
            if (keyGuard_) return;
            keyGuard_ = true;
            keepByteLimit(keyBox(kind), keyByteLimit(kind));
            keyGuard_ = false;
        });
        QObject::connect(box, &TextBox::KeyPress, parent, [](int16_t& KeyAscii) {
            // Setting KeyAscii to 0 drops the character. Enter is dropped here as well, so it
            // never reaches the box as text.
            if (KeyAscii == vbKeyReturn || !zd::Fnc_InputKeyCheck(3, KeyAscii)) KeyAscii = 0;
        });
        QObject::connect(box, &TextBox::GotFocus, parent, [box] {
            box->selectAll();
            paintFocus(box, true);
            box->setIMEMode(3);
        });
        QObject::connect(box, &TextBox::LostFocus, parent, [box] { paintFocus(box, false); });
    }
}

// Changes only the frame of kind. Since the frames overlap, the caller has to hide the one shown
// before.
void PriceKeyFrames::showKeyFrame(int kind, bool shown) {
    Frm_Table[kind]->setVisible(shown);
    Frm_Table[kind]->setEnabled(shown);
}

void PriceKeyFrames::setKeyText(int kind, const QString& text) {
    // With the guard up the byte limit is not applied either, so the text passed in should already
    // fit.
    keyGuard_ = true;
    keyBox(kind)->setText(text);
    keyGuard_ = false;
}

void PriceKeyFrames::clearKeyTexts() {
    for (int kind = 0; kind < 3; ++kind) showKey(kind, QString(), QString(), QString());
}

void PriceKeyFrames::showKey(int kind, const QString& number, const QString& name0, const QString& name1) {
    setKeyText(kind, number);
    nameLabel(kind, 0)->setCaption(name0);
    nameLabel(kind, 1)->setCaption(name1);
}

void PriceKeyFrames::setKeyFrameCaptions() {
    for (int kind = 0; kind < 3; ++kind) {
        // The buttons carry plain captions until this runs; the key names are added here.
        stepButton(kind, 1)->setText(keyCaption(QStringLiteral("▲"), 6));
        stepButton(kind, 0)->setText(keyCaption(QStringLiteral("▼"), 7));
        Command4[kind]->setText(keyCaption(QStringLiteral("一覧"), 1));
        Cmd_Clear[kind]->setText(keyCaption(QStringLiteral("新規"), 3));
    }
}

bool PriceKeyFrames::Fnc_SetTokuisakiNoToText(int) {
    setKeyText(kKeyCustomer, zeroFilledNumber(kKeyCustomer, Txt_Std0[0]->text(), keySettings));
    return true;
}

bool PriceKeyFrames::Fnc_SetSyouhinNoToText(int) {
    setKeyText(kKeyProduct, zeroFilledNumber(kKeyProduct, Txt_Std1[0]->text(), keySettings));
    return true;
}

// Padding comes first because it rewrites the box, so number is the text the user then sees.
// number is filled in even when the search fails, and the result must be checked before key is
// trusted to mean "not found".
bool PriceKeyFrames::keyOfBox(int kind, int32_t& key, QString& number) {
    if (kind == kKeyCustomer) Fnc_SetTokuisakiNoToText(0);
    if (kind == kKeyProduct) Fnc_SetSyouhinNoToText(0);
    number = plat::vb::Trim(keyBox(kind)->text());
    return keyOfNumber(kind, number, key);
}

// ---------------------------------------------------------------- keys

void sayNotAKey(StatusBar* bar, int kind, const QString& number) {
    // An empty box is not an error and leaves the status bar as it is.
    if (number.isEmpty()) return;
    QString text;
    switch (kind) {
    case kKeyCustomer: text = QStringLiteral("得意先№「%1」は登録されていません。").arg(number); break;
    case kKeyProduct: text = QStringLiteral("商品№「%1」は登録されていません。").arg(number); break;
    default: text = kGroupNumberText; break;
    }
    // The queued call runs only when control returns to the event loop. The text is captured by
    // value for that reason, and the call is dropped if bar is destroyed first.
    QMetaObject::invokeMethod(bar, [bar, text] { bar->setSimpleText(text); }, Qt::QueuedConnection);
}

int keyByteLimit(int kind) { return kind == kKeyGroup ? 3 : 8; }

QString zeroFilledNumber(int kind, const QString& text, const zd::KanriRecord& settings) {
    if (kind == kKeyGroup) return text;
    return zd::keyindex::paddedNumber(kind == kKeyCustomer ? zd::keyindex::customerLedger() : zd::keyindex::productLedger(),
                                      settings, text);
}

bool keyOfNumber(int kind, const QString& text, int32_t& key) {
    // Cleared first, so every path without a match leaves 0, including a failed search.
    key = 0;
    const QString number = plat::vb::Trim(text);
    if (kind == kKeyGroup) {
        plat::vb::Currency v;
        // The remainder test refuses fractions: 12.5 leaves half a unit over, while 12.0 leaves
        // nothing and gives 12. Text that is no number, 0 or 256 keeps key at 0 and still returns
        // true, since nothing failed.
        if (zd::numericValue(number, v) && v.raw() % plat::vb::Currency::kScale == 0 &&
            v >= plat::vb::Currency::fromInteger(1) && v <= plat::vb::Currency::fromInteger(255))
            key = int32_t(v.raw() / plat::vb::Currency::kScale);
        return true;
    }
    QList<QString> keys, a, b;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    const bool ok = kind == kKeyCustomer
                        ? zd::Fnc_SearchTokui(0, 1, 0, number, keys, a, recs, count, position, 0)
                        : zd::Fnc_SearchGoods(0, 1, 0, number, keys, a, b, recs, count, position);
    if (!ok) return false;
    // Only a single hit counts. Several records with the same number are treated like none, so no
    // arbitrary one is picked.
    if (count == 1) key = recs.value(0);
    return true;
}

int32_t stepGroup(int32_t group, bool next) {
    // Forward wraps round: 254 gives 255, then 1. Backward does not: 1 gives 0, which the clamp
    // turns back into 1, and only 0 (no group) leads to 255. The clamp also pulls in a group from
    // outside the range, so 300 becomes 255.
    int32_t g = next ? (group == 0 || group == 255 ? 1 : group + 1) : (group == 0 ? 255 : group - 1);
    return std::clamp(g, 1, 255);
}

int32_t stepKey(int kind, int32_t key, bool next) {
    int32_t to = key;
    switch (kind) {
    case kKeyCustomer:
        // A failed step returns the key unchanged, so the caller cannot tell it from standing at
        // either end.
        if (!zd::stepCustomerByNumber(key, next, to)) return key;
        return to;
    case kKeyProduct:
        if (!zd::stepProductByNumber(key, next, to)) return key;
        return to;
    case kKeyGroup: return stepGroup(key, next);
    default: return key;
    }
}

int32_t lookUpKey(int kind, QWidget* owner, int32_t current) {
    switch (kind) {
    case kKeyCustomer: return lookUpCustomer(owner);
    case kKeyProduct: return showProductLookup(owner);
    case kKeyGroup: {
        // The group list takes its input and gives its answer through globals, so they are set
        // before the dialog is built. GroupChosen is cleared to keep an earlier choice from
        // counting as this one. The other two kinds ignore current.
        zd::GroupListMode = 1;
        zd::SelectedGroupNo = int16_t(current);
        zd::GroupChosen = false;
        zd::SFrm_Sub15 list(owner);
        list.ShowModal();
        return zd::GroupChosen ? zd::SelectedGroupNo : 0;
    }
    default: return 0;
    }
}

bool readKeyTexts(int kind, int32_t key, KeyTexts& t) {
    // Emptied first, so a failed read leaves no texts of the previous key behind.
    t = KeyTexts();
    switch (kind) {
    case kKeyCustomer: {
        zd::TokuiRecord c;
        if (key < 1 || !zd::Fnc_ReadTokui(key, c)) return false;
        t = {cut(c.TokuiNo), cut(c.CompanyName), cut(c.StoreName)};
        return true;
    }
    case kKeyProduct: {
        zd::GoodsRecord g;
        if (key < 1 || !zd::Fnc_ReadGoods(key, g)) return false;
        t = {cut(g.GoodsNo), cut(g.Name), cut(g.Spec)};
        return true;
    }
    case kKeyGroup: {
        zd::GroupRecord g;
        // The range is tested before the read, so a key outside 1 to 255 never reaches the file.
        // The number shown comes from the key itself, not from the record.
        if (key < 1 || key > 255 || !zd::Fnc_ReadGroup(key, g)) return false;
        t = {QString::number(key), cut(g.GroupName), QString()};
        return true;
    }
    default: return false;
    }
}

}  // namespace ledgerui
