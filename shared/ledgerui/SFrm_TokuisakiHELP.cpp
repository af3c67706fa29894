#include "ledgerui/SFrm_TokuisakiHELP.h"

#include "datastore/KeySearchLedgers.h"
#include "ledgerui/LedgerCommon.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QListWidgetItem>

namespace zd {

// HelpSelected and HelpSelectNo are defined with the product lookup.
int16_t TokuisakiHelpMode = 0;
int16_t TokuisakiHelpKind = 0;

bool Fnc_SetListTabStop(plat::ui::ListBox* list, int16_t n, const QList<int32_t>& widths) {
    // A quarter of the average character width of the 96-dpi system font (8 pixels).
    constexpr int kUnit = 2;
    QList<int> stops;
    for (int i = 1; i <= n && i < widths.size(); ++i) stops << kUnit * widths[i];
    list->setTabStops(stops);
    list->update();
    return true;
}

}  // namespace zd

namespace ledgerui {

using namespace plat::ui;

SFrm_TokuisakiHELP::SFrm_TokuisakiHELP(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_TokuisakiHELP");
    setCaption(QStringLiteral("得意先一覧"));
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

    connect(Combo1, &ComboBox::Click, this, &SFrm_TokuisakiHELP::Combo1_Click);
    connect(Combo1, &ComboBox::KeyDown, this, &SFrm_TokuisakiHELP::Combo1_KeyDown);
    connect(Command1, &CommandButton::Click, this, &SFrm_TokuisakiHELP::Command1_Click);
    connect(Text1, &TextBox::GotFocus, this, &SFrm_TokuisakiHELP::Text1_GotFocus);
    connect(Text1, &TextBox::KeyDown, this, &SFrm_TokuisakiHELP::Text1_KeyDown);
    connect(Text1, &TextBox::KeyPress, this, &SFrm_TokuisakiHELP::Text1_KeyPress);
    connect(List1, &ListBox::DblClick, this, &SFrm_TokuisakiHELP::List1_DblClick);
    connect(List1, &ListBox::KeyDown, this, &SFrm_TokuisakiHELP::List1_KeyDown);
}

void SFrm_TokuisakiHELP::Form_Load() {
    Combo1->clear();
    Combo1->addItem(QStringLiteral("得意先№"));
    Combo1->addItem(zd::TokuisakiHelpMode == 1 ? QStringLiteral("社名リスト") : QStringLiteral("社名"));
    Combo1->addItem(QStringLiteral("店名"));
    Combo1->setListIndex(zd::TokuisakiHelpKind >= 0 && zd::TokuisakiHelpKind <= 2 ? zd::TokuisakiHelpKind : 0);
}

void SFrm_TokuisakiHELP::Combo1_Click() {
    if (Combo1->listIndex() >= 0) zd::TokuisakiHelpKind = int16_t(Combo1->listIndex());
}

void SFrm_TokuisakiHELP::Combo1_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Text1->setFocus();
    }
}

void SFrm_TokuisakiHELP::Command1_Click() {
    const int16_t kind = int16_t(qMax(0, Combo1->listIndex()));
    const QString text = Text1->text().trimmed();
    const bool listOnce = zd::TokuisakiHelpMode == 1 && kind == 1;

    QList<QString> keys, display;
    QList<int32_t> recs;
    int32_t count = 0, position = 0;
    const bool ok = zd::Fnc_SearchTokui(kind, 100, 2, text, keys, display, recs, count, position, 0);
    List1->clear();
    if (!ok || count <= 0) {
        MsgBox(QStringLiteral("検索データが見つかりません。"), vbOKOnly + vbExclamation);
        Text1->setFocus();
        return;
    }
    zd::Fnc_SetListTabStop(List1, 1, {0, kind == 0 ? 20 : 44});
    QString last;
    for (int i = 0; i < count && i < keys.size(); ++i) {
        const QString key = keys[i].trimmed();
        QString line;
        if (listOnce) {
            if (key == last) continue;
            last = key;
            line = key;
        } else {
            line = key + QLatin1Char('\t') + display.value(i).trimmed();
        }
        auto* item = new QListWidgetItem(line);
        item->setData(Qt::UserRole, recs.value(i));
        List1->addItem(item);
    }
    List1->setFocus();
    if (List1->listCount() > 0) List1->setListIndex(0);
}

int32_t SFrm_TokuisakiHELP::recordOfLine(int i) const {
    const QListWidgetItem* item = List1->item(i);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

bool SFrm_TokuisakiHELP::Fnc_SelectListData() {
    const int i = List1->listIndex();
    if (i < 0 || i >= List1->listCount()) return false;
    zd::HelpSelectNo = recordOfLine(i);
    zd::HelpSelected = true;
    return true;
}

void SFrm_TokuisakiHELP::Text1_GotFocus() { Text1->selectAll(); }

void SFrm_TokuisakiHELP::Text1_KeyDown(int16_t& KeyCode, int16_t) {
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

void SFrm_TokuisakiHELP::Text1_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii == vbKeyReturn) KeyAscii = 0;
}

void SFrm_TokuisakiHELP::List1_DblClick() {
    Fnc_SelectListData();
    Unload();
}

void SFrm_TokuisakiHELP::List1_KeyDown(int16_t& KeyCode, int16_t) {
    if (KeyCode == vbKeyUp && List1->listIndex() <= 0) {
        KeyCode = 0;
        Text1->setFocus();
    } else if (KeyCode == vbKeyReturn) {
        KeyCode = 0;
        Fnc_SelectListData();
        Unload();
    }
}

void SFrm_TokuisakiHELP::Form_KeyDown(int16_t& KeyCode, int16_t) {
    const int action = firstActionOfKey(KeyCode, {5, 9});
    if (action == 5) {
        KeyCode = 0;
        Command1_Click();
    } else if (action == 9) {
        KeyCode = 0;
        Unload();
    }
}

int32_t lookUpCustomer(QWidget* owner) {
    zd::HelpSelected = false;
    zd::HelpSelectNo = 0;
    SFrm_TokuisakiHELP dialog(owner);
    dialog.ShowModal();
    return zd::HelpSelected ? zd::HelpSelectNo : 0;
}

}  // namespace ledgerui
