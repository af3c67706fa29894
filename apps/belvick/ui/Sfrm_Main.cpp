// The slip entry window: its controls in twips, frame by frame, every caption
// and tip in one place; the start-up of the program, the function keys and
// the closing.
#include "belvick/ui/Sfrm_Main.h"

#include "belvick/ui/SlipServices.h"
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/RecordIO.h"
#include "datastore/ScreenHelpers.h"
#include "datastore/SystemPath.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/ProductLookup.h"
#include "ledgerui/SFrm_TokuisakiHELP.h"
#include "ledgerui/SlipScreenLayout.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/longrun.h"
#include "platform/ui/vb.h"
#include "slipwriter/SlipBuffers.h"
#include "slipwriter/SlipWriter.h"

#include <QMenuBar>

namespace belvick {

using namespace plat::ui;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

using namespace ledgerui::slipscreen;
namespace slipscreen = ledgerui::slipscreen;

// The slip kind box holds ten characters and the billing date stands under it.
const slipscreen::SlipScreenVariant kScreen{0, 10, true, 0};
// The shared screen layout creates the header boxes by its own counts, while this window indexes
// them by these. A difference stops the build here instead of showing up as a wrong index at run
// time. The footer may have fewer boxes than the layout's most, since buildFooter is given the
// count.
static_assert(kHText01Count == slipscreen::kHeadCount && kRText01Count == slipscreen::kHeader1Count &&
              kRText02Count <= slipscreen::kFooterMost);

// A detail column: the slot it stands in (x and width in twips), the row
// (0 upper, 1 lower), its most characters, right-aligned, caption and tip.
struct DetailColumn {
    int x, width, row, length;
    bool right;
    const char16_t* caption;
    const char16_t* tip;
};
// The position in this table is the column number inside a line, so MText01[line * kMeisaiColumns
// + column] depends on this order, and so do the zd column constants such as kColGoodsNo. It is
// not the order on the screen: entries with the same x stand one above the other, as 品名 and 規格 do
// at 1320. The slot under 商品№ is left free for the list button of the line.
constexpr DetailColumn kDetail[zd::kMeisaiColumns] = {
    {330, 960, 0, 9, false, u"商品№", u"商品№を入力します。"},
    {1320, 2490, 0, 26, false, u"品名", u"品名を入力します。"},
    {1320, 2490, 1, 26, false, u"規格", u"規格を入力します。"},
    {3840, 1410, 0, 14, false, u"商品コード(上)", u"商品コード(上段)を入力します。"},
    {3840, 1410, 1, 14, false, u"商品コード(下)", u"商品コード(下段)を入力します。"},
    {5280, 870, 0, 8, false, u"色", u"色を入力します。"},
    {6180, 870, 0, 8, true, u"入数", u"入数を入力します。"},
    {5280, 870, 1, 6, false, u"サイズ", u"サイズを入力します。"},
    {6180, 870, 1, 6, true, u"ケース", u"ケースを入力します。"},
    {7530, 510, 1, 4, false, u"単位", u"単位を入力します。"},
    {8070, 960, 0, 8, true, u"訂正後数量", u"訂正後数量を入力します。"},
    {8070, 960, 1, 8, true, u"数量", u"数量を入力します。"},
    {7080, 420, 0, 3, true, u"引合", u"引合を入力します。"},
    {7080, 420, 1, 3, true, u"区分", u"区分を入力します。"},
    {9060, 1140, 0, 11, true, u"原単価", u"原単価を入力します。"},
    {10230, 1320, 0, 12, true, u"訂正後原価金額", u"訂正後原価金額を入力します。"},
    {10230, 1320, 1, 12, true, u"原価金額", u"原価金額を入力します。"},
    {9060, 1140, 1, 8, true, u"売単価", u"売単価を入力します。"},
    {11580, 1320, 0, 12, true, u"訂正後売価金額", u"訂正後売価金額を入力します。"},
    {11580, 1320, 1, 12, true, u"売価金額", u"売価金額を入力します。"},
};


// The table holds plain char16_t literals so that it can be constexpr, and they become QString
// here when a control needs them.
QString text(const char16_t* s) { return QString::fromUtf16(s); }

}  // namespace

// A column outside the table gives an empty caption instead of a read past its end.
QString detailColumnCaption(int column) {
    return column >= 0 && column < zd::kMeisaiColumns ? text(kDetail[column].caption) : QString();
}

// Builds the controls and connects them, but opens no data file; that waits for Form_Load, which
// can still give up and close the window. The last part ties entry, which works on its own picture
// of the screen, to the real controls through callbacks.
Sfrm_Main::Sfrm_Main(QWidget* owner) : Form(owner) {
    setObjectName("Sfrm_Main");
    setCaption(QStringLiteral("Belvick"));
    setBorderStyle(Border::FixedSingle);
    setStartUpPosition(StartUp::CenterScreen);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
    // The height is provisional; stackFrames replaces it with the one the frames really need.
    setClientSizeTwips(kClientWidth, 11500);

    // The build steps come before stackFrames and wireEvents, which use the controls they create.
    // buildFooter must follow both header steps, because it declares the fields of all three areas
    // together.
    buildMenus();
    buildCommandBar();
    buildHeader1();
    buildHeader2();
    buildDetailLines();
    buildFooter();
    StatusBar1 = new StatusBar(this, kStatusBarHeight);
    stackFrames();
    wireEvents();

    unsaved_ = new ledgerui::UnsavedGuard(this, QStringLiteral("伝票"), ledgerui::UnsavedGuard::Ending::Program);
    unsaved_->setState([this] { return slipTexts(); });
    // A nonzero DenpyouRecNo means that the slip on the screen is already stored.
    unsaved_->setStored([] { return zd::DenpyouRecNo != 0; });

    entry.screen.onTextWritten = [this](FieldRef f) { showFieldText(f); };
    entry.screen.onFocusMoved = [this](FieldRef f) { moveFocusTo(f); };
    // A closed line's cells grey out with its list button; an open line's
    // cells take the state the item settings gave them.
    entry.screen.onLineOpened = [this](int16_t l) {
        const bool open = entry.screen.lineOpen[size_t(l)];
        for (int c = 0; c < zd::kMeisaiColumns; ++c)
            MText01[l * zd::kMeisaiColumns + c]->setEnabled(open && entry.screen.MText01[size_t(l * zd::kMeisaiColumns + c)].enabled);
        Command5[l]->setEnabled(open);
    };
    // The busy cursor ends first, so that the user does not face a waiting pointer over a box that
    // needs an answer. The icon value is added to the button style as a number, so SlipMsgIcon has
    // to carry the message box's own icon values.
    entry.onMessage = [](const QString& t, zd::SlipMsgIcon icon) {
        endBusyCursor();
        MsgBox(t, vbOKOnly + int32_t(icon));
    };
    // The record number comes back through the argument; zero or less counts as nothing chosen.
    // The product lookup below works the same way.
    entry.showCustomerLookup = [this](int32_t& recNo) {
        recNo = ledgerui::lookUpCustomer(this);
        return recNo > 0;
    };
    entry.showProductLookup = [this](int32_t& recNo) {
        recNo = ledgerui::showProductLookup(this);
        return recNo > 0;
    };
    // The price list is an optional service. Where none is set, the answer is the same as when
    // nothing was picked.
    entry.showPriceList = [this](int32_t customer, int32_t& recNo) {
        return slipServices().pickFromPriceList && slipServices().pickFromPriceList(this, customer, recNo);
    };
}

// The slip writer holds a bare pointer to entry, a member of this window. Form_Unload clears it
// too, but a window destroyed without being unloaded would leave the pointer dangling.
Sfrm_Main::~Sfrm_Main() { zd::setSlipWriterHost(nullptr); }

void Sfrm_Main::buildMenus() {
    MENU01 = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MENU_WRITE = MENU01->addAction(QStringLiteral("登録(&W)"));
    MENU_PRINT = MENU01->addAction(QStringLiteral("印刷(&P)"));
    MENU_NEW = MENU01->addAction(QStringLiteral("新規(&N)"));
    MENU_DELETE = MENU01->addAction(QStringLiteral("削除(&D)"));
    MENU01->addSeparator();
    MENU_END = MENU01->addAction(QStringLiteral("閉じる(&X)"));
    MENU_OPTION = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    MENU_PrintInfo[0] = MENU_OPTION->addMenu(QStringLiteral("レイアウト設定(&R)..."));
    MENU_PrintInfo[1] = MENU_OPTION->addMenu(QStringLiteral("印刷設定(&O)..."));
    // The loop index is the number that wireEvents passes to the two menu handlers, so captions,
    // actions and settings dialogs stay in step from 0 to 4.
    for (int i = 0; i < 5; ++i) {
        MENU_PrintInfo_Layout[size_t(i)] = MENU_PrintInfo[0]->addAction(slipscreen::layoutMenuCaption(i));
        MENU_PrintInfo_Prn[size_t(i)] = MENU_PrintInfo[1]->addAction(slipscreen::printMenuCaption(i));
    }
    MENU_ChangeCode = MENU_OPTION->addAction(QStringLiteral("自社伝票№変更(&C)..."));
    MENU_HELP = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP1 = MENU_HELP->addAction(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP->addSeparator();
    MENU_HELP2 = MENU_HELP->addAction(QStringLiteral("Tervalaのホームページ(&N)"));
    MENU_HELP->addSeparator();
    MENU_HELP_SUB = MENU_HELP->addAction(QStringLiteral("バージョン情報(&V)..."));
}

void Sfrm_Main::buildCommandBar() {
    Frame6 = new Frame(this, QString(), {kFrameLeft, 0, kFrameWidth, 540});
    Label1 = new Label(Frame6, QStringLiteral("自社伝票№"), {90, 180, 1020, 240});
    Text1 = new TextBox(Frame6, {1140, 120, fieldWidth(9), kFieldHeight});
    Text1->setMaxLength(9);
    Text1->setTextLimit({TextLimit::Code, QStringLiteral("自社伝票№"), 8, {}});
    Text1->setAlignment(vbRightJustify);
    Label1->setBuddy(Text1);
    // Text1 is not made by addField and has to be entered in refOf_ by hand. Without the entry it
    // would miss the enabled state that Form_Load applies.
    refOf_[Text1] = {Group::Text1, 0};
    Command1 = new CommandButton(Frame6, QStringLiteral("一覧..."), {2190, 90, 1020, 360});
    // The index follows the meaning, not the place: 0 is the next slip and stands on the right at
    // 4290, 1 is the previous one at 3270.
    Command2.add(new CommandButton(Frame6, QStringLiteral("▼"), {4290, 90, 1020, 360}));
    Command2.add(new CommandButton(Frame6, QStringLiteral("▲"), {3270, 90, 1020, 360}));
    struct Button {
        const char16_t* caption;
        int x;
        const char16_t* tip;
    };
    // The order of the rows sets the Command3 index: 0 register, 1 close, 2 delete, 3 print, 4
    // new. Menus and function keys use these numbers, so a new button belongs at the end. The
    // place on the screen comes from x alone, which puts close, index 1, at the far right.
    const Button buttons[5] = {{u"登録", 6360, u"伝票を登録します。"},
                               {u"閉じる", 11460, u"プログラムを終了します。"},
                               {u"削除", 7640, u"伝票を削除します。"},
                               {u"印刷", 8920, u"伝票を印刷します。"},
                               {u"新規", 10200, u"新規入力状態にします。"}};
    for (const Button& b : buttons) {
        Command3.add(new CommandButton(Frame6, text(b.caption), {b.x, 90, 1200, 360}))->setToolTip(text(b.tip));
    }
    Command1->setToolTip(QStringLiteral("伝票一覧画面を開きます。"));
    Command2[0]->setToolTip(QStringLiteral("自社伝票№順で次の伝票を呼び出します。"));
    Command2[1]->setToolTip(QStringLiteral("自社伝票№順で前の伝票を呼び出します。"));
}

// Adds the box to its control array and records in refOf_ which field it is. Events use the array
// index and refOf_ the index in ref, so callers must add the boxes of a group in ascending order
// for the two to agree.
TextBox* Sfrm_Main::addField(ControlArray<TextBox>& array, QWidget* parent, FieldRef ref, const Twips& place,
                             int maxLength, bool right) {
    TextBox* b = array.add(new TextBox(parent, place));
    b->setMaxLength(maxLength);
    b->setAlignment(right ? vbRightJustify : vbLeftJustify);
    refOf_[b] = ref;
    return b;
}

// The returned function keeps a reference to the array and a pointer to the window, so it must not
// outlive them. The arrays passed in here are members of the window.
slipscreen::AddField Sfrm_Main::fieldAdder(ControlArray<TextBox>& array, Group group) {
    return [this, &array, group](QWidget* parent, int index, const Twips& place, int length, bool right) {
        return addField(array, parent, {group, int16_t(index)}, place, length, right);
    };
}

void Sfrm_Main::buildHeader1() {
    Frame5 = new Frame(this, QString(), {kFrameLeft, 540, kFrameWidth, 1290});
    slipscreen::buildHeader1(Frame5, &Label2, Opt_Head, Frm_Head, fieldAdder(RText01, Group::RText01));
    // The name boxes sit inside Frm_Head[0], so this loop has to follow the shared builder that
    // fills that array.
    for (int i = 0; i < kPartnerNameCount; ++i)
        addField(Txt_Torihikisaki, Frm_Head[0], {Group::Txt_Torihikisaki, int16_t(i)},
                 {960, 15 + kRowPitch * i, fieldWidth(20), kFieldHeight}, 20, false)
            ->setTextLimit({TextLimit::Text, QStringLiteral("取引先名%1").arg(i + 1), 20, {}});
    // The window opens with the correction fields in front.
    Frm_Head[0]->setVisible(false);
    Frm_Head[0]->setEnabled(false);
    // Chosen before wireEvents connects Opt_Head_Click, so the handler cannot run while the window
    // is half built.
    Opt_Head[1]->setValue(true);
}

void Sfrm_Main::buildHeader2() {
    Frame2 = new Frame(this, QString(), {kFrameLeft, 1830, kFrameWidth, 780});
    slipscreen::buildHeader2(Frame2, &Label3, kScreen, fieldAdder(HText01, Group::HText01));
    Command4 = new CommandButton(Frame2, QStringLiteral("一覧..."), {1680, 30, 960, 360});
    Command4->setToolTip(QStringLiteral("得意先一覧画面を開きます。"));
    // By default Qt tabs in the order of creation, which would put the button after the header
    // fields. These two calls place it between the first field and the second.
    QWidget::setTabOrder(HText01[0], Command4);
    QWidget::setTabOrder(Command4, HText01[1]);
}

void Sfrm_Main::buildDetailLines() {
    Frame4 = new Frame(this, QString(), {kFrameLeft, 2610, kFrameWidth, 540});
    for (int c = 0; c < zd::kMeisaiColumns; ++c) {
        const DetailColumn& d = kDetail[c];
        // The captions stand in two rows like the cells: row 0 at 45 and row 1 at 45 + 240 = 285
        // twips.
        Label* l = Label4.add(new Label(Frame4, text(d.caption), {d.x, 45 + 240 * d.row, d.width, 225}));
        l->setAlignment(vbCenter);
    }
    for (int n = 0; n < zd::kSlipLines; ++n) {
        Frame* f = Frame1.add(new Frame(this, QString(), {kFrameLeft, 3150 + kDetailFrameHeight * n, kFrameWidth,
                                                          kDetailFrameHeight}));
        Label5.add(new Label(f, QString::number(n + 1), {60, 210, 240, 240}))->setAlignment(vbCenter);
        for (int c = 0; c < zd::kMeisaiColumns; ++c) {
            const DetailColumn& d = kDetail[c];
            TextBox* cell = addField(MText01, f, {Group::MText01, int16_t(n * zd::kMeisaiColumns + c)},
                                     {d.x, kDetailRowTop[d.row], d.width, kFieldHeight}, d.length, d.right);
            slipscreen::declareDetailCell(cell, c, text(d.caption));
        }
        Command5.add(new CommandButton(f, QStringLiteral("一覧..."), {330, kDetailRowTop[1], 960, kFieldHeight}));
    }
    // The other lines get this tip in Fnc_SetToolTipText, which copies it from button 0.
    Command5[0]->setToolTip(QStringLiteral("商品一覧画面を開きます。"));
    // The list button of a line comes after its product number.
    for (int n = 0; n < zd::kSlipLines; ++n) {
        QWidget::setTabOrder(MText01[n * zd::kMeisaiColumns], Command5[n]);
        QWidget::setTabOrder(Command5[n], MText01[n * zd::kMeisaiColumns + 1]);
    }
}

void Sfrm_Main::buildFooter() {
    Frame3 = new Frame(this, QString(), {kFrameLeft, 9225, kFrameWidth, kFooterHeight});
    slipscreen::buildFooter(Frame3, &Label6, kScreen, kRText02Count, fieldAdder(RText02, Group::RText02));
    slipscreen::declareFields(RText01, HText01, RText02, kScreen);

    // The notice lies across the detail lines, from 5400 to 6300 twips, and is made after them
    // because Qt stacks later children above earlier ones.
    Text2 = ledgerui::addRegisteringNotice(this, {2400, 5400, 8400, 900});
}

void Sfrm_Main::stackFrames() {
    // Each frame under the one before; the window ends with the status bar
    // directly under the footer.
    auto under = [](QWidget* above, QWidget* frame) { frame->move(frame->x(), above->y() + above->height()); };
    // Frame5 stays where it is and is the anchor for the rest. The calls must run from top to
    // bottom, since each reads the place the frame above has just been given. Running the method
    // again with unchanged heights changes nothing, so Form_Load can repeat it.
    under(Frame5, Frame2);
    under(Frame2, Frame4);
    under(Frame4, Frame1[0]);
    for (int i = 1; i < zd::kSlipLines; ++i) under(Frame1[i - 1], Frame1[i]);
    under(Frame1[zd::kSlipLines - 1], Frame3);
    // Frame places are in pixels and the client size is in twips, hence the conversion before the
    // status bar height is added.
    setClientSizeTwips(kClientWidth, pxToTwips(Frame3->y() + Frame3->height()) + kStatusBarHeight);
}

void Sfrm_Main::wireEvents() {
    // The text boxes report the same five events group by group: Change, GotFocus, KeyDown,
    // KeyPress and LostFocus. A new group needs all five lines, as nothing reports a missing one.
    // For control arrays the handler also receives the index of the box.
    connect(Text1, &TextBox::Change, this, &Sfrm_Main::Text1_Change);
    connect(Text1, &TextBox::GotFocus, this, &Sfrm_Main::Text1_GotFocus);
    connect(Text1, &TextBox::KeyDown, this, &Sfrm_Main::Text1_KeyDown);
    connect(Text1, &TextBox::KeyPress, this, &Sfrm_Main::Text1_KeyPress);
    connect(Text1, &TextBox::LostFocus, this, &Sfrm_Main::Text1_LostFocus);
    HText01.on(&TextBox::Change, this, &Sfrm_Main::HText01_Change);
    HText01.on(&TextBox::GotFocus, this, &Sfrm_Main::HText01_GotFocus);
    HText01.on(&TextBox::KeyDown, this, &Sfrm_Main::HText01_KeyDown);
    HText01.on(&TextBox::KeyPress, this, &Sfrm_Main::HText01_KeyPress);
    HText01.on(&TextBox::LostFocus, this, &Sfrm_Main::HText01_LostFocus);
    RText01.on(&TextBox::Change, this, &Sfrm_Main::RText01_Change);
    RText01.on(&TextBox::GotFocus, this, &Sfrm_Main::RText01_GotFocus);
    RText01.on(&TextBox::KeyDown, this, &Sfrm_Main::RText01_KeyDown);
    RText01.on(&TextBox::KeyPress, this, &Sfrm_Main::RText01_KeyPress);
    RText01.on(&TextBox::LostFocus, this, &Sfrm_Main::RText01_LostFocus);
    Txt_Torihikisaki.on(&TextBox::Change, this, &Sfrm_Main::Txt_Torihikisaki_Change);
    Txt_Torihikisaki.on(&TextBox::GotFocus, this, &Sfrm_Main::Txt_Torihikisaki_GotFocus);
    Txt_Torihikisaki.on(&TextBox::KeyDown, this, &Sfrm_Main::Txt_Torihikisaki_KeyDown);
    Txt_Torihikisaki.on(&TextBox::KeyPress, this, &Sfrm_Main::Txt_Torihikisaki_KeyPress);
    Txt_Torihikisaki.on(&TextBox::LostFocus, this, &Sfrm_Main::Txt_Torihikisaki_LostFocus);
    Opt_Head.on(&OptionButton::Click, this, &Sfrm_Main::Opt_Head_Click);
    Opt_Head.on(&OptionButton::KeyDown, this, &Sfrm_Main::Opt_Head_KeyDown);
    MText01.on(&TextBox::Change, this, &Sfrm_Main::MText01_Change);
    MText01.on(&TextBox::GotFocus, this, &Sfrm_Main::MText01_GotFocus);
    MText01.on(&TextBox::KeyDown, this, &Sfrm_Main::MText01_KeyDown);
    MText01.on(&TextBox::KeyPress, this, &Sfrm_Main::MText01_KeyPress);
    MText01.on(&TextBox::LostFocus, this, &Sfrm_Main::MText01_LostFocus);
    RText02.on(&TextBox::Change, this, &Sfrm_Main::RText02_Change);
    RText02.on(&TextBox::GotFocus, this, &Sfrm_Main::RText02_GotFocus);
    RText02.on(&TextBox::KeyDown, this, &Sfrm_Main::RText02_KeyDown);
    RText02.on(&TextBox::KeyPress, this, &Sfrm_Main::RText02_KeyPress);
    RText02.on(&TextBox::LostFocus, this, &Sfrm_Main::RText02_LostFocus);

    Command3.on(&CommandButton::Click, this, &Sfrm_Main::Command3_Click);
    connect(Command1, &CommandButton::Click, this, &Sfrm_Main::Command1_Click);
    Command2.on(&CommandButton::Click, this, &Sfrm_Main::Command2_Click);
    connect(Command4, &CommandButton::Click, this, &Sfrm_Main::Command4_Click);
    Command5.on(&CommandButton::Click, this, &Sfrm_Main::Command5_Click);

    // The numbers are Command3 indexes, so a menu entry runs the same code as its button.
    const std::pair<QAction*, int> commands[] = {
        {MENU_WRITE, 0}, {MENU_END, 1}, {MENU_DELETE, 2}, {MENU_PRINT, 3}, {MENU_NEW, 4}};
    // The index is copied into a capture of its own, because the structured binding belongs to the
    // loop and the action fires long after it.
    for (const auto& [action, index] : commands)
        connect(action, &QAction::triggered, this, [this, i = index] { Command3_Click(i); });
    for (int i = 0; i < 5; ++i) {
        connect(MENU_PrintInfo_Layout[size_t(i)], &QAction::triggered, this,
                [this, i] { MENU_PrintInfo_Layout_Click(i); });
        connect(MENU_PrintInfo_Prn[size_t(i)], &QAction::triggered, this, [this, i] { MENU_PrintInfo_Prn_Click(i); });
    }
    connect(MENU_ChangeCode, &QAction::triggered, this, &Sfrm_Main::MENU_ChangeCode_Click);
    connect(MENU_HELP1, &QAction::triggered, this, &Sfrm_Main::MENU_HELP1_Click);
    connect(MENU_HELP2, &QAction::triggered, this, &Sfrm_Main::MENU_HELP2_Click);
    connect(MENU_HELP_SUB, &QAction::triggered, this, &Sfrm_Main::MENU_HELP_SUB_Click);
}

// ---------------------------------------------------------------- start-up

bool Sfrm_Main::openDataFiles() {
    using G = zd::FileGroup;
    // Each opener is paired with the text for its failure. A false result makes Form_Load end the
    // program before anything is read.
    return ledgerui::openLedgerFiles({
        {zd::Fnc_OpenGoodsFile, zd::openFailureText(G::Goods)},
        {zd::Fnc_OpenTokuiFile, zd::openFailureText(G::Tokui)},
        {zd::Fnc_OpenC_G_TankaFile, zd::openFailureText(G::CGTanka)},
        {zd::Fnc_OpenGroupFile, zd::openFailureText(G::Group)},
        {zd::Fnc_OpenDenpyoFile, zd::openFailureText(G::Denpyo)},
    });
}

void Sfrm_Main::Form_Load() {
    zd::Fnc_SystemInit();
    zd::AboutRecordedTitle = caption();
    if (!openDataFiles()) {
        // Set before Unload, because Form_QueryUnload runs inside it and would otherwise ask
        // whether to end a program that never started.
        endingAtStart_ = true;
        Unload();
        // Unload does not leave this method; without the return the steps below would work on
        // files that did not open.
        return;
    }
    zd::Fnc_SetSleepTime();
    zd::Fnc_SetInputColor();
    // Has to come before Fnc_SetFKeyDisp, which writes the key names into the button captions.
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    entry.Fnc_ReadCommonIni();
    registering_ = false;
    // Gives the fields in entry.screen their enabled state, which the loop below copies to the
    // boxes, so it must run first.
    entry.Fnc_InputKanri();
    // The fields take the enabled state the item settings gave them.
    for (const auto& [widget, ref] : refOf_.asKeyValueRange())
        if (const Field* f = entry.screen.field(ref)) const_cast<QWidget*>(widget)->setEnabled(f->enabled);
    Fnc_SetToolTipText();
    imeModes_ = zd::Fnc_InitKanri();
    charKinds_ = zd::Fnc_InitKanri();
    zd::Fnc_ReadKanri(22, imeModes_, false);
    zd::Fnc_ReadKanri(7, charKinds_, false);
    zd::loadInputRegistSettings();
    stackFrames();
    Fnc_SetFKeyDisp();
    // At the start no stored slip is shown whose number could be changed.
    MENU_ChangeCode->setEnabled(false);
    entry.Fnc_SetRoundKind();
    zd::Fnc_ClientKanriFileInit();
    zd::Fnc_SetDefReadSetting();
    // Printing is an optional service, and the window also works without it.
    if (slipServices().setUpPrinting) slipServices().setUpPrinting();
    zd::SlipWriterOptions options;
    options.lockWaitMs = kSlipLockWaitMs;
    zd::setSlipWriterOptions(options);
    // From here on the slip writer can reach the window through entry. The lock wait is set before
    // that, so no write starts with other options.
    zd::setSlipWriterHost(&entry);
    // The window opens on a new slip: the shared buffers are emptied and the record number cleared
    // before showBuffers copies them to the screen.
    zd::Fnc_ClearDenpyouBuff();
    zd::DenpyouRecNo = 0;
    showBuffers();
    slipShown();
    Text1->setFocus();
}

bool Sfrm_Main::Fnc_SetFKeyDisp() {
    using ledgerui::keyCaption;
    // The second argument is the action number of the key settings, not the button index: delete
    // is Command3[2] but action 0, register is Command3[0] but action 4. Form_KeyDown uses the
    // same pairs, and both places must change together, or a caption would name the wrong key.
    Command2[1]->setText(keyCaption(QStringLiteral("▲"), 6));
    Command2[0]->setText(keyCaption(QStringLiteral("▼"), 7));
    Command3[2]->setText(keyCaption(QStringLiteral("削除"), 0));
    Command1->setText(keyCaption(QStringLiteral("一覧"), 1));
    // The field-side list buttons are narrow: a long key name goes without brackets.
    const QString name = ledgerui::actionKeyLabel(1);
    // F1 has two characters and gets the usual caption; F12 has three and is simply put after the
    // word.
    const QString list = name.size() < 3 ? keyCaption(QStringLiteral("一覧"), 1) : QStringLiteral("一覧") + name;
    Command4->setText(list);
    for (CommandButton* b : Command5) b->setText(list);
    Command3[3]->setText(keyCaption(QStringLiteral("印刷"), 2));
    Command3[0]->setText(keyCaption(QStringLiteral("登録"), 4));
    Command3[4]->setText(keyCaption(QStringLiteral("新規"), 3));
    Command3[1]->setText(keyCaption(QStringLiteral("閉じる"), 9));
    return true;
}

bool Sfrm_Main::Fnc_SetToolTipText() {
    Text1->setToolTip(QStringLiteral("自社伝票№を入力します。"));
    slipscreen::setTips(RText01, HText01, RText02, kScreen);
    for (int n = 0; n < zd::kSlipLines; ++n)
        for (int c = 0; c < zd::kMeisaiColumns; ++c)
            MText01[n * zd::kMeisaiColumns + c]->setToolTip(text(kDetail[c].tip));
    // Starts at 1, because button 0 is the source of the text.
    for (int i = 1; i < zd::kSlipLines; ++i) Command5[i]->setToolTip(Command5[0]->toolTip());
    return true;
}

// ---------------------------------------------------------------- keys and closing

void Sfrm_Main::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    // The first action of this order whose key it is decides; list and
    // search are the fields' own, and so is delete in a product number,
    // where it deletes the line. Elsewhere it is the delete command's key.
    switch (ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 4, 3, 5, 6, 7, 9})) {
    case 0: {
        // The active control can be missing or be something other than a field, such as a button.
        // Both end as constEnd and so count as not being a product number.
        Control* active = activeControl();
        const auto f = active ? refOf_.constFind(active->asWidget()) : refOf_.constEnd();
        const bool productCell = f != refOf_.constEnd() && f->group == Group::MText01 &&
                                 f->index % zd::kMeisaiColumns == zd::kColGoodsNo;
        // Leaves KeyCode as it is, so the key goes on to the cell, which deletes the line.
        if (productCell) break;
        KeyCode = 0;
        Command3_Click(2);
        break;
    }
    // Action numbers and Command3 indexes differ: action 2 prints through index 3, and action 4
    // registers through index 0. KeyCode is cleared before the command runs, so that the field
    // with the focus does not act on the same key.
    case 2: KeyCode = 0; Command3_Click(3); break;
    case 4: KeyCode = 0; Command3_Click(0); break;
    case 3: KeyCode = 0; Command3_Click(4); break;
    case 6: KeyCode = 0; Command2_Click(1); break;
    case 7: KeyCode = 0; Command2_Click(0); break;
    case 9: KeyCode = 0; Command3_Click(1); break;
    // Actions 1 and 5 end here with their key untouched. They are still in the list above, where
    // they take precedence over 6, 7 and 9 if a key is assigned twice.
    default: break;
    }
}

void Sfrm_Main::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    // A registration waiting in its message boxes keeps the window.
    if (registering_) {
        // This test comes before the others, so that not even a yes to the closing question can
        // take the window away under a running registration.
        Cancel = true;
        return;
    }
    if (endingAtStart_) return;
    // A slip not registered is said in the one question, No the default.
    if (!unsaved_->holdsChanges()) {
        // Anything but Yes keeps the window, including a box closed without an answer.
        if (MsgBox(QStringLiteral("プログラムを終了します。") + kCrLf + QStringLiteral("よろしいですか？"),
                   vbYesNo + vbQuestion) != vbYes)
            Cancel = true;
        return;
    }
    // With unsaved changes the guard asks instead, so the user gets one question in either case.
    if (unsaved_->askClose()) return;
    Cancel = true;
    // After a refusal the focus goes back to the field that entry last had it on, if there was
    // one.
    if (entry.screen.focus) returnFocusTo(*entry.screen.focus);
}

void Sfrm_Main::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // The host goes first, so the slip writer no longer calls into the window while the files are
    // closed.
    zd::setSlipWriterHost(nullptr);
    zd::closeAllFiles();
}

// ---------------------------------------------------------------- menus

void Sfrm_Main::MENU_HELP1_Click() { ledgerui::openHelpFile(); }

void Sfrm_Main::MENU_HELP2_Click() { ledgerui::openHomePage(); }

void Sfrm_Main::MENU_HELP_SUB_Click() { ledgerui::showAbout(this); }

void Sfrm_Main::MENU_PrintInfo_Layout_Click(int Index) {
    // Without this service the menu entry does nothing. The print settings below follow the same
    // rule.
    if (slipServices().showLayoutSettings) slipServices().showLayoutSettings(this, int16_t(Index));
}

void Sfrm_Main::MENU_PrintInfo_Prn_Click(int Index) {
    if (slipServices().showPrintSettings) slipServices().showPrintSettings(this, int16_t(Index));
}

}  // namespace belvick
