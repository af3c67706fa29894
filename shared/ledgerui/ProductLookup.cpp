#include "ledgerui/ProductLookup.h"

#include "datastore/KeySearchLedgers.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QListWidgetItem>

namespace zd {

bool HelpSelected = false;
int32_t HelpSelectNo = 0;
int16_t SyouhinHelpKind = 0;

}  // namespace zd

namespace ledgerui {

using namespace plat::ui;

namespace {

struct KindColumn {
    const char16_t* caption;
    int width;  // characters of the key column
};
// The import-code key of the ledger is not offered.
constexpr KindColumn kKinds[] = {
    {u"商品№", 10}, {u"商品コード1", 15}, {u"商品コード2", 15}, {u"品名", 27}};
constexpr int kKindCount = 4;
constexpr int32_t kHitLimit = 100;

}  // namespace

SFrm_SyouhinHELP::SFrm_SyouhinHELP(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_SyouhinHELP");
    setCaption(QStringLiteral("商品一覧"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75);
    setClientSizeTwips(9360, 3495);

    const QFont fixed = vbFont(QStringLiteral("ＭＳ ゴシック"), 9.75);
    Combo1 = new ComboBox(this, {60, 210, 1815, 315});
    Combo1->setFont(fixed);
    Combo1->setToolTip(QStringLiteral("検索種類を選択します。"));
    Text1 = new TextBox(this, {1980, 210, 6555, 315});
    Text1->setFont(fixed);
    Text1->setToolTip(QStringLiteral("検索する文字列を入力します。"));
    Command1 = new CommandButton(this, QStringLiteral("検索"), {8640, 210, 615, 315});
    Command1->setToolTip(QStringLiteral("データを検索します。"));
    List1 = new ListBox(this, {60, 630, 9195, 2400});
    List1->setFont(fixed);
    List1->setToolTip(QStringLiteral("一覧表から選択します。"));
    StatusBar1 = new StatusBar(this, 345);

    connect(Combo1, &ComboBox::Click, this, &SFrm_SyouhinHELP::Combo1_Click);
    connect(Combo1, &ComboBox::KeyDown, this, &SFrm_SyouhinHELP::Combo1_KeyDown);
    connect(Command1, &CommandButton::Click, this, &SFrm_SyouhinHELP::Command1_Click);
    connect(Text1, &TextBox::GotFocus, this, &SFrm_SyouhinHELP::Text1_GotFocus);
    connect(Text1, &TextBox::KeyDown, this, &SFrm_SyouhinHELP::Text1_KeyDown);
    connect(List1, &ListBox::DblClick, this, &SFrm_SyouhinHELP::List1_DblClick);
    connect(List1, &ListBox::KeyDown, this, &SFrm_SyouhinHELP::List1_KeyDown);
}

void SFrm_SyouhinHELP::Form_Load() {
    Combo1->clear();
    for (const KindColumn& k : kKinds) Combo1->addItem(QString::fromUtf16(k.caption));
    const int kind = zd::SyouhinHelpKind >= 0 && zd::SyouhinHelpKind < kKindCount ? zd::SyouhinHelpKind : 0;
    Combo1->setListIndex(kind);
    // The search text is what the user types first.
    Text1->setFocus();
}

void SFrm_SyouhinHELP::Combo1_Click() {
    if (Combo1->listIndex() >= 0) zd::SyouhinHelpKind = int16_t(Combo1->listIndex());
}

void SFrm_SyouhinHELP::Combo1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyReturn) Text1->setFocus();
}

void SFrm_SyouhinHELP::Command1_Click() {
    const int kind = Combo1->listIndex();
    if (kind < 0 || kind >= kKindCount) return;
    const QString text = plat::vb::Trim(Text1->text());
    QList<QString> keys, names, specs;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    const bool found = zd::Fnc_SearchGoods(int16_t(kind), kHitLimit, 2, text, keys, names, specs, recs,
                                           count, position);
    List1->clear();
    if (!found || count <= 0) {
        MsgBox(QStringLiteral("検索データが見つかりません。"), vbOKOnly + vbExclamation);
        Text1->setFocus();
        return;
    }
    // One tab stop at twice the key column's width.
    zd::Fnc_SetListTabStop(List1, 1, {0, 2 * kKinds[kind].width});
    for (int32_t i = 0; i < count && i < recs.size(); ++i) {
        auto* item = new QListWidgetItem(plat::vb::Trim(keys[i]) + u'\t' + plat::vb::Trim(names[i]) + u' ' +
                                         plat::vb::Trim(specs[i]));
        item->setData(Qt::UserRole, recs[i]);
        List1->addItem(item);
    }
    List1->setFocus();
    List1->setListIndex(0);
}

bool SFrm_SyouhinHELP::Fnc_SelectListData() {
    const int row = List1->listIndex();
    if (row < 0 || row >= List1->listCount()) return false;
    zd::HelpSelectNo = List1->item(row)->data(Qt::UserRole).toInt();
    zd::HelpSelected = true;
    return true;
}

void SFrm_SyouhinHELP::Text1_GotFocus() { Text1->selectAll(); }

void SFrm_SyouhinHELP::Text1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Command1_Click();
    } else if (KeyCode == vbKeyDown) {
        if (List1->listCount() > 0) {
            KeyCode = 0;
            List1->setFocus();
        }
    } else if (KeyCode == vbKeyLeft) {
        if (Text1->selLength() == 0 && Text1->selStart() == 0) Combo1->setFocus();
    }
}

void SFrm_SyouhinHELP::List1_DblClick() {
    Fnc_SelectListData();
    Unload();
}

void SFrm_SyouhinHELP::List1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (KeyCode == vbKeyUp) {
        if (List1->listIndex() <= 0) {
            KeyCode = 0;
            Text1->setFocus();
        }
    } else if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Fnc_SelectListData();
        Unload();
    }
}

void SFrm_SyouhinHELP::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    const int action = firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    if (action == 5) {
        KeyCode = 0;
        Command1_Click();
    } else if (action == 9) {
        KeyCode = 0;
        Unload();
    }
}

int32_t showProductLookup(QWidget* owner) {
    zd::HelpSelected = false;
    zd::HelpSelectNo = 0;
    SFrm_SyouhinHELP dialog(owner);
    dialog.ShowModal();
    return zd::HelpSelected ? zd::HelpSelectNo : 0;
}

}  // namespace ledgerui
