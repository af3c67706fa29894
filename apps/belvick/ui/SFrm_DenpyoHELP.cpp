#include "belvick/ui/SFrm_DenpyoHELP.h"

#include "datastore/CutNullStr.h"
#include "datastore/KeySearchDHead.h"
#include "datastore/Mdl_Date.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/ProductLookup.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "slipwriter/SlipBuffers.h"

#include <QListWidgetItem>

namespace belvick {

using namespace plat::ui;

int16_t DenpyoHelpKind = 0;

namespace {

constexpr int kHits = 100;
constexpr int kOwnSlipNoColumn = 8;

// A typed or stored date as "yyyy/mm/dd"; empty when it is no date.
QString dateText(const QString& text) {
    QString shown;
    zd::Fnc_CreateDateTime(text.trimmed(), shown, zd::kDateKindDate, zd::slipToday());
    return shown;
}

}  // namespace

SFrm_DenpyoHELP::SFrm_DenpyoHELP(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_DenpyoHELP");
    setCaption(QStringLiteral("伝票一覧"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setKeyPreview(true);
    setClientSizeTwips(6645, 3405);

    Combo1 = new ComboBox(this, {60, 120, 1575, 300}, ComboBox::DropdownList);
    Combo1->setToolTip(QStringLiteral("検索種類を選択します。"));
    Text1 = new TextBox(this, {1740, 120, 4155, 315});
    Text1->setToolTip(QStringLiteral("検索する文字列を入力します。"));
    Command1 = new CommandButton(this, QStringLiteral("検索"), {6000, 120, 615, 315});
    Command1->setToolTip(QStringLiteral("データを検索します。"));
    List1 = new ListBox(this, {60, 540, 6555, 2400});
    List1->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), 9.75));
    List1->setToolTip(QStringLiteral("一覧表から選択します。"));
    StatusBar1 = new StatusBar(this);

    connect(Combo1, &ComboBox::Click, this, &SFrm_DenpyoHELP::Combo1_Click);
    connect(Combo1, &ComboBox::KeyDown, this, &SFrm_DenpyoHELP::Combo1_KeyDown);
    connect(Command1, &CommandButton::Click, this, &SFrm_DenpyoHELP::Command1_Click);
    connect(Text1, &TextBox::GotFocus, this, &SFrm_DenpyoHELP::Text1_GotFocus);
    connect(Text1, &TextBox::KeyDown, this, &SFrm_DenpyoHELP::Text1_KeyDown);
    connect(Text1, &TextBox::KeyPress, this, &SFrm_DenpyoHELP::Text1_KeyPress);
    connect(List1, &ListBox::DblClick, this, &SFrm_DenpyoHELP::List1_DblClick);
    connect(List1, &ListBox::KeyDown, this, &SFrm_DenpyoHELP::List1_KeyDown);
}

void SFrm_DenpyoHELP::Form_Load() {
    Combo1->clear();
    for (const char16_t* kind : {u"自社伝票№", u"相手先伝票№", u"発注日", u"納品日"})
        Combo1->addItem(QString::fromUtf16(kind));
    Combo1->setListIndex(DenpyoHelpKind >= 0 && DenpyoHelpKind <= 3 ? DenpyoHelpKind : 0);
}

void SFrm_DenpyoHELP::Combo1_Click() {
    if (Combo1->listIndex() >= 0) DenpyoHelpKind = int16_t(Combo1->listIndex());
}

void SFrm_DenpyoHELP::Combo1_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode != vbKeyReturn) return;
    KeyCode = 0;
    Text1->setFocus();
}

void SFrm_DenpyoHELP::Command1_Click() {
    const int16_t kind = int16_t(qMax(0, Combo1->listIndex()));
    QString key = Text1->text().trimmed();
    const bool dates = kind == 2 || kind == 3;
    // A date is searched as stored; one that is no date as typed.
    if (dates && !dateText(key).isEmpty()) key = dateText(key).remove(u'/');

    QList<QString> keys, names, stores, slipNos, orders, deliveries, actuals;
    QList<int64_t> numbers;
    QList<int32_t> records;
    int32_t count = 0, position = 0;
    const bool ok = zd::Fnc_SearchDHead(kind, kHits, 2, key, keys, numbers, names, stores, slipNos, orders,
                                        deliveries, actuals, records, count, position, 1);
    List1->clear();
    if (!ok || count <= 0) {
        MsgBox(QStringLiteral("検索データが見つかりません。"), vbOKOnly + vbExclamation);
        Text1->setFocus();
        return;
    }
    // The stops fall after the key column and the company name, per key kind.
    const int stops[4][2] = {{10, 32}, {13, 35}, {12, 34}, {12, 34}};
    zd::Fnc_SetListTabStop(List1, 2, {0, stops[kind][0] * 2, stops[kind][1] * 2});
    for (int i = 0; i < count && i < keys.size(); ++i) {
        QString first = zd::Fnc_CutNullStr(keys[i], 1);
        if (kind == 0) first = first.size() > kOwnSlipNoColumn ? first.right(kOwnSlipNoColumn)
                                                                : first.rightJustified(kOwnSlipNoColumn);
        else if (dates) first = dateText(first);
        const QString line = first + QLatin1Char('\t') + zd::Fnc_CutNullStr(names.value(i), 1) +
                             QLatin1Char('\t') + zd::Fnc_CutNullStr(stores.value(i), 1);
        auto* item = new QListWidgetItem(line);
        item->setData(Qt::UserRole, records.value(i));
        List1->addItem(item);
    }
    List1->setFocus();
    List1->setListIndex(0);
}

bool SFrm_DenpyoHELP::Fnc_SelectListData() {
    const QListWidgetItem* item = List1->item(List1->listIndex());
    if (!item) return false;
    zd::HelpSelectNo = item->data(Qt::UserRole).toInt();
    zd::HelpSelected = true;
    return true;
}

void SFrm_DenpyoHELP::Text1_GotFocus() { Text1->selectAll(); }

void SFrm_DenpyoHELP::Text1_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Command1_Click();
    } else if (KeyCode == vbKeyDown) {
        if (List1->listCount() > 0) {
            KeyCode = 0;
            List1->setFocus();
        }
    } else if (KeyCode == vbKeyLeft && Text1->selLength() == 0 && Text1->selStart() == 0) {
        Combo1->setFocus();
    }
}

void SFrm_DenpyoHELP::Text1_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii == vbKeyReturn) KeyAscii = 0;
}

void SFrm_DenpyoHELP::List1_DblClick() {
    Fnc_SelectListData();
    Unload();
}

void SFrm_DenpyoHELP::List1_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode == vbKeyUp && List1->listIndex() <= 0) {
        KeyCode = 0;
        Text1->setFocus();
    } else if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Fnc_SelectListData();
        Unload();
    }
}

void SFrm_DenpyoHELP::Form_KeyDown(int16_t& KeyCode, int16_t) {
    const int action = ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    if (action == 5) {
        KeyCode = 0;
        Command1_Click();
    } else if (action == 9) {
        KeyCode = 0;
        Unload();
    }
}

}  // namespace belvick
