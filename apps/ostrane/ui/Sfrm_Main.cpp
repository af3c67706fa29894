// The main window: its controls in twips, frame by frame, every caption and
// tip in one place; the start-up, the first activation, the window keys and
// the closing.
#include "ostrane/ui/Sfrm_Main.h"

#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri2Defaults.h"
#include "datastore/RecordIO.h"
#include "datastore/ScreenHelpers.h"
#include "datastore/SystemPath.h"
#include "ledgerui/LedgerCommon.h"
#include "ledgerui/SFrm_About.h"
#include "ledgerui/SFrm_CodeInput.h"
#include "ledgerui/SlipScreenLayout.h"
#include "ostrane/core/KanriStartup.h"
#include "ostrane/core/LayOutFile.h"
#include "ostrane/core/StartSettings.h"
#include "ostrane/ui/OstraneServices.h"
#include "platform/ui/convert.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/ui/PrintNoticeBoxes.h"
#include "slipwriter/SlipBuffers.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolButton>

namespace ostrane {

using namespace plat::ui;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

using namespace ledgerui::slipscreen;
namespace slipscreen = ledgerui::slipscreen;

// Slip entry's screen with the name, shop and shop code of header group 2
// further right, a slip kind box of three characters and no billing date;
// the customer number keeps no tip.
const slipscreen::SlipScreenVariant kScreen{120, 3, false, 1};
// The shared slipscreen builders create the boxes and this window indexes them by its own counts,
// so a difference must stop the build. RText02 may have fewer boxes than the shared footer allows,
// which is why buildFooter is given kRText02Count.
static_assert(kHText01Count == slipscreen::kHeadCount && kRText01Count == slipscreen::kHeader1Count &&
              kRText02Count <= slipscreen::kFooterMost);

// A detail column: its slot (x and width), row (0 upper, 1 lower), most
// characters, right-aligned, and tip.
struct DetailColumn {
    // x and width are twips inside the line's frame, and row picks the top from kDetailRowTop.
    int x, width, row, length;
    bool right;
    const char16_t* tip;
};
// The position in this table is the column number within a line, and buildDetailLines,
// Fnc_InputKanri and Fnc_SetToolTipText rely on it: setting byte 17 belongs to column 1, byte 35
// to column 19. Moving an entry changes which setting and which item name a box gets. The lower
// half of the first slot is left to the Cmd_Syouhin button.
constexpr DetailColumn kDetail[zd::kMeisaiColumns] = {
    {330, 960, 0, 9, false, nullptr},
    {1320, 2490, 0, 26, false, u"品名を入力します。"},
    {1320, 2490, 1, 26, false, u"規格を入力します。"},
    {3840, 1410, 0, 14, false, u"商品コード(上段)を入力します。"},
    {3840, 1410, 1, 14, false, u"商品コード(下段)を入力します。"},
    {5280, 870, 0, 8, false, u"色を入力します。"},
    {5280, 870, 1, 8, true, u"入数を入力します。"},
    {6180, 870, 0, 6, false, u"サイズを入力します。"},
    {6180, 870, 1, 8, true, u"ケースを入力します。"},
    {7080, 510, 0, 4, false, u"単位を入力します。"},
    {8070, 960, 0, 8, true, u"訂正後数量を入力します。"},
    {8070, 960, 1, 8, true, u"数量を入力します。"},
    {7620, 420, 0, 3, false, u"引合を入力します。"},
    {7620, 420, 1, 3, false, u"区分を入力します。"},
    {9060, 1140, 0, 12, true, u"原単価を入力します。"},
    // An amount the reading worked out past its field is shown whole, with
    // its separators (a typed one is refused as beyond the field).
    {10230, 1320, 0, 12, true, u"訂正後原価金額を入力します。"},
    {10230, 1320, 1, 18, true, u"原価金額を入力します。"},
    {9060, 1140, 1, 8, true, u"売単価を入力します。"},
    {11580, 1320, 0, 12, true, u"訂正後売価金額を入力します。"},
    {11580, 1320, 1, 18, true, u"売価金額を入力します。"},
};

// The headings of the detail columns: caption, x, width, row; a heading of
// two fields (upper "/" lower) stands over both rows and wraps.
struct Heading {
    const char16_t* caption;
    int x, width, row;
};
// A row of -1 marks a heading over both rows. A heading meets its column through x and width
// alone, so this table and kDetail must change together when a slot moves.
constexpr Heading kHeadings[13] = {
    {u"商品", 330, 960, 0},           {u"品　名　・　規　格", 1320, 2490, 0},
    {u"商品コード", 3840, 1410, 0},   {u"色/入数", 5280, 870, -1},
    {u"サイズ/ケース", 6180, 870, -1}, {u"単位", 7080, 510, 0},
    {u"訂正/数量", 8070, 960, -1},    {u"原単価", 9060, 1140, 0},
    {u"訂正　　　/原価金額", 10230, 1320, -1}, {u"売単価", 9060, 1140, 1},
    {u"訂正売価　/売価金額", 11580, 1320, -1}, {u"引合", 7620, 420, 0},
    {u"区分", 7620, 420, 1},
};


QString text(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }

// The name of a field of a section as the item settings and the reading name it.
QString itemName(int section, int index) {
    // fieldNo starts as kNoField, so a failed lookup and a position without an item number both
    // end in an empty name.
    int16_t fieldNo = kNoField;
    if (!Fnc_GetItemNoOfSection(int16_t(section), int16_t(index), fieldNo) || fieldNo == kNoField) return {};
    return Fnc_GetItemName(fieldNo);
}

}  // namespace

// ---------------------------------------------------------------- up-down

UpDown::UpDown(QWidget* parent, const Twips& geometry) : QWidget(parent) {
    // The lower button takes what the halving leaves over: a height of 331 gives 165 and 166.
    place(this, geometry);
    const int half = geometry.height / 2;
    up = new QToolButton(this);
    down = new QToolButton(this);
    place(up, {0, 0, geometry.width, half});
    place(down, {0, half, geometry.width, geometry.height - half});
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        // Without focus of their own the buttons leave the caret in the field being typed, so a
        // click causes no LostFocus there.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(up, &QToolButton::clicked, this, [this] { setValue(value_ + 1); });
    connect(down, &QToolButton::clicked, this, [this] { setValue(value_ - 1); });
}

// Clamps v, then reports only a real change: with a maximum of 5, asking for 6 while at 5 emits
// nothing. value_ is stored before Change goes out, so a handler reads the new value, and one that
// sets the same value again ends at the early return instead of looping.
void UpDown::setValue(int v) {
    v = qBound(min_, v, max_);
    if (v == value_) return;
    value_ = v;
    emit Change();
}

// Pulls the value into the new range and emits Change only if it had to move: under a range of 1
// to 5, 8 becomes 5 and is reported, while 3 stays and is not.
void UpDown::setRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum is raised to it, so (1, 0) leaves the single value 1; qBound
    // needs its bounds in order.
    max_ = qMax(min, max);
    const int v = qBound(min_, value_, max_);
    if (v != value_) {
        value_ = v;
        emit Change();
    }
}

// ---------------------------------------------------------------- the window

Sfrm_Main::Sfrm_Main(QWidget* owner) : Form(owner) {
    zd::installPrintNoticeBoxes();
    setObjectName("Sfrm_Main");
    setCaption(QStringLiteral("Ostrane"));
    setBorderStyle(Border::FixedSingle);
    setStartUpPosition(StartUp::CenterScreen);
    setKeyPreview(true);
    setFormFont(QStringLiteral("ＭＳ ゴシック"), 9);
    // The height is provisional; stackFrames sets the final one from the bottom of Frame3.
    setClientSizeTwips(kClientWidth, 12500);

    layouts.setStandard();
    engine = std::make_unique<ReadEngine>(layouts);
    engine->hooks = windowHooks();
    nav.canFocus = [this](FieldRef f) { return usable(f); };
    nav.textOf = [this](FieldRef f) { return screen().text(f); };
    // Only corrections of slips not imported count: the read slips
    // themselves can be read again from their files.
    unsaved_ = new ledgerui::UnsavedGuard(this, QStringLiteral("読込伝票の修正"), ledgerui::UnsavedGuard::Ending::Program);
    unsaved_->setStored([] { return false; });
    unsaved_->setRegisterWords(QStringLiteral("取り込まれていません"), QStringLiteral("取り込まずに"));
    // The state handed to the guard is the list of slips whose corrections would be lost. With 5
    // and 2 in corrected_, 2 already imported and the shown slip 3 edited, it is 3, 5.
    unsaved_->setState([this] {
        QList<int32_t> open;
        for (int32_t i : corrected_)
            if (notImported(i)) open << i;
        const int32_t shown = engine->CurrentReadNo;
        // The slip on screen may have edits that corrected_ does not hold yet, so its texts are
        // compared with shownTexts_; the contains test keeps it from being listed twice.
        if (notImported(shown) && !open.contains(shown) && slipTexts() != shownTexts_) open << shown;
        // Sorted as numbers before they become text, so 9 comes before 10 and the order in which
        // slips were corrected does not alter the list.
        std::sort(open.begin(), open.end());
        QStringList out;
        for (int32_t i : open) out << QString::number(i);
        return out;
    });
    unsaved_->markClean();  // no slip read: nothing to lose

    // The build order counts: buildFooter also declares the fields of both headers, stackFrames
    // moves frames that must exist, and wireEvents comes last so that values set while building,
    // such as Opt_Head[0], reach no handler.
    buildMenus();
    buildCommandBar();
    buildHeader1();
    buildHeader2();
    buildDetailLines();
    buildFooter();
    StatusBar1 = new StatusBar(this, kStatusBarHeight);
    stackFrames();
    wireEvents();
}

Sfrm_Main::~Sfrm_Main() = default;

void Sfrm_Main::buildMenus() {
    MENU01 = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MENU_Read = MENU01->addAction(QStringLiteral("設定ファイル読込(&D)..."));
    MENU_WRITE = MENU01->addAction(QStringLiteral("設定ファイル書込(&W)..."));
    MENU01->addSeparator();
    MENU_DATALREAD = MENU01->addAction(QStringLiteral("データレイアウトファイル読込(&A)..."));
    MENU_DATALSAVE = MENU01->addAction(QStringLiteral("データレイアウトファイル書込(&B)..."));
    MENU01->addSeparator();
    MENU_BAT = MENU01->addAction(QStringLiteral("コマンドライン用バッチファイル作成(&C)"));
    MENU01->addSeparator();
    MENU_MOVE_FILE = MENU01->addAction(QStringLiteral("読込データファイルの移動(&M)"));
    MENU01->addSeparator();
    MENU_NEW = MENU01->addAction(QStringLiteral("新規(&N)"));
    MENU_DATAREAD = MENU01->addAction(QStringLiteral("データ読込(&R)"));
    MENU_PRINT = MENU01->addAction(QStringLiteral("印刷(&P)"));
    MENU_PRINT->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MENU_SELECTPRINT = MENU01->addAction(QStringLiteral("範囲印刷(&S)..."));
    MENU_ReadPrint = MENU01->addAction(QStringLiteral("読込印刷(&E)"));
    MENU01->addSeparator();
    MENU_GetData = MENU01->addAction(QStringLiteral("データ取込(&G)"));
    MENU01->addSeparator();
    MENU_END = MENU01->addAction(QStringLiteral("閉じる(&X)"));

    MENU_OPTION = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
    // The slot numbers matter: 1 and 4 hold separators and 5 and 6 the actions of submenus, so
    // wireEvents connects just 0, 2 and 3, and Form_Load enables or disables the same three.
    MENU_PrintInfo[0] = MENU_OPTION->addAction(QStringLiteral("設定ファイルリストの設定(&L)..."));
    MENU_PrintInfo[1] = MENU_OPTION->addSeparator();
    MENU_PrintInfo[2] = MENU_OPTION->addAction(QStringLiteral("読込データ設定(&D)..."));
    MENU_PrintInfo[3] = MENU_OPTION->addAction(QStringLiteral("計算＆印刷設定(&C)..."));
    MENU_PrintInfo[4] = MENU_OPTION->addSeparator();
    MENU_PrintInfo_LayoutMenu = MENU_OPTION->addMenu(QStringLiteral("レイアウト設定(&R)..."));
    MENU_PrintInfo[5] = MENU_PrintInfo_LayoutMenu->menuAction();
    MENU_PrintInfo_PrnMenu = MENU_OPTION->addMenu(QStringLiteral("印刷設定(&O)..."));
    MENU_PrintInfo[6] = MENU_PrintInfo_PrnMenu->menuAction();
    for (int i = 0; i < 5; ++i) {
        MENU_PrintInfo_Layout[size_t(i)] = MENU_PrintInfo_LayoutMenu->addAction(slipscreen::layoutMenuCaption(i));
        MENU_PrintInfo_Prn[size_t(i)] = MENU_PrintInfo_PrnMenu->addAction(slipscreen::printMenuCaption(i));
    }
    MENU_HELP = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP1 = MENU_HELP->addAction(QStringLiteral("ヘルプ(&H)"));
    MENU_HELP->addSeparator();
    MENU_HELP_SUB = MENU_HELP->addAction(QStringLiteral("バージョン情報(&V)..."));
}

void Sfrm_Main::buildCommandBar() {
    Frame6 = new Frame(this, QString(), {kFrameLeft, 0, kFrameWidth, 900});
    Label7.add(new Label(Frame6, QStringLiteral("設定名"), {90, 105, 600, 240}));
    Cmb_SetFile = new ComboBox(Frame6, {690, 60, 3150, 315});
    Lbl_PrnSet = new Label(Frame6, QStringLiteral("プリンタ設定パターン:"), {3930, 105, 1950, 240});
    Cmb_PrnSet = new ComboBox(Frame6, {5880, 60, 1380, 315});
    Label7.add(new Label(Frame6, QStringLiteral("表示ページ"), {7440, 105, 960, 240}));
    Text1 = new TextBox(Frame6, {8400, 60, 720, kFieldHeight});
    Text1->setAlignment(vbRightJustify);
    Text1->setMaxLength(6);
    Text1->setNumberRange({QStringLiteral("表示ページ"), 0, 999999, 0});
    UpDown1 = new UpDown(Frame6, {9120, 45, 255, 330});
    Label4 = new Label(Frame6, QStringLiteral("/0"), {9420, 105, 780, 240});
    Label7.add(new Label(Frame6, QStringLiteral("未取込数"), {10260, 105, 780, 240}));
    Lbl_GetData = new Label(Frame6, QStringLiteral("0"), {11040, 105, 720, 240});
    Lbl_GetData->setAlignment(vbRightJustify);
    Cmd_NextDenpyou = new CommandButton(Frame6, QStringLiteral("▼"), {11880, 45, 1020, 330});
    Cmd_NextDenpyou->setToolTip(QStringLiteral("次の未取込伝票を表示します。"));

    struct Button {
        const char16_t* caption;
        int x, width;
        const char16_t* tip;
    };
    // The position in this table is the index Command3_Click receives; the place on screen comes
    // from x, so index 4 at 2280 stands right of index 0 at 60. The menu table in wireEvents and
    // Form_KeyDown use the same numbers, so a new button belongs at the end.
    const Button buttons[6] = {{u"読込印刷(&E)", 60, 2160, u"データを読み込み印刷します。"},
                               {u"閉じる(&X)", 11520, 1440, u"プログラムを終了します。"},
                               {u"新規(&N)", 10020, 1440, u"新規状態にします。"},
                               {u"印刷(&P)", 6300, 1440, u"伝票を印刷します。"},
                               {u"データ読込(&R)", 2280, 2160, u"データを読み込みます。"},
                               {u"範囲印刷(&S)", 4440, 1800, u"読込伝票を範囲印刷します。"}};
    for (const Button& b : buttons)
        Command3.add(new CommandButton(Frame6, text(b.caption), {b.x, 450, b.width, 390}))->setToolTip(text(b.tip));
    Cmd_GetData = new CommandButton(Frame6, QStringLiteral("データ取込(&G)"), {7920, 450, 1980, 390});
    Cmd_GetData->setToolTip(QStringLiteral("読込伝票を伝票ファイルに取り込みます。"));
}

// Adds one box to its array and records in refOf_ which section and index it stands for, so that a
// widget can be traced back to its FieldRef. The array position comes from the order of the calls
// while refOf_ takes the index given, so boxes have to be added in index order for the two to
// agree.
TextBox* Sfrm_Main::addField(ControlArray<TextBox>& array, QWidget* parent, Section s, int index, const Twips& place,
                             int maxLength, bool right) {
    TextBox* b = array.add(new TextBox(parent, place));
    b->setMaxLength(maxLength);
    b->setAlignment(right ? vbRightJustify : vbLeftJustify);
    refOf_[b] = {s, int16_t(index)};
    return b;
}

// Wraps addField for the shared slipscreen builders, which place boxes without knowing this
// window's arrays or sections. The array is captured by reference, so it has to outlive the adder;
// those passed in are members of the window.
slipscreen::AddField Sfrm_Main::fieldAdder(ControlArray<TextBox>& array, Section s) {
    return [this, &array, s](QWidget* parent, int index, const Twips& place, int length, bool right) {
        return addField(array, parent, s, index, place, length, right);
    };
}

void Sfrm_Main::buildHeader1() {
    Frame5 = new Frame(this, QString(), {kFrameLeft, 900, kFrameWidth, 1290});
    slipscreen::buildHeader1(Frame5, nullptr, Opt_Head, Frm_Head, fieldAdder(RText01, Section::RText01));
    for (int i = 0; i < kPartnerCount; ++i)
        addField(Txt_Torihikisaki, Frm_Head[0], Section::Txt_Torihikisaki, i,
                 {960, 15 + kRowPitch * i, fieldWidth(20), kFieldHeight}, 21, false)
            ->setTextLimit({TextLimit::Text, itemName(int(Section::Txt_Torihikisaki), i), 20, {}});
    Lbl_SystemData = new Label(Frame5, QString(), {11580, 30, 1320, 240});
    Lbl_SystemData->setAlignment(vbCenter);
    QPalette p = Lbl_SystemData->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    Lbl_SystemData->setPalette(p);
    // The first header group is the one shown at the start. Setting the option here runs no
    // handler, as wireEvents has not been called yet; Form_Activate calls Opt_Head_Click itself.
    Opt_Head[0]->setValue(true);
    Frm_Head[1]->setVisible(false);
    Frm_Head[1]->setEnabled(false);
}

void Sfrm_Main::buildHeader2() {
    Frame2 = new Frame(this, QString(), {kFrameLeft, 2190, kFrameWidth, 780});
    slipscreen::buildHeader2(Frame2, nullptr, kScreen, fieldAdder(HText01, Section::HText01));
    Cmd_Customer = new CommandButton(Frame2, QStringLiteral("得意先登録"), {1650, 15, 1110, 360});
    Cmd_Customer->setToolTip(QStringLiteral("得意先登録画面を開きます。"));
    Cmd_Customer->setEnabled(false);
    // Qt's tab order follows creation, which would put the button after the last box of the
    // header. The two calls place it between HText01[0] and HText01[1].
    QWidget::setTabOrder(HText01[0], Cmd_Customer);
    QWidget::setTabOrder(Cmd_Customer, HText01[1]);
}

void Sfrm_Main::buildDetailLines() {
    Frame4 = new Frame(this, QString(), {kFrameLeft, 2970, kFrameWidth, 540});
    for (const Heading& h : kHeadings) {
        // A single-row heading is 225 high and starts at 45 or 285. One over both rows starts at
        // 45 and is 465 high, so it ends at 510, level with the bottom of the lower row (285 +
        // 225).
        const Twips place = h.row < 0 ? Twips{h.x, 45, h.width, 465} : Twips{h.x, 45 + 240 * h.row, h.width, 225};
        Label* l = Label2.add(new Label(Frame4, text(h.caption), place));
        l->setAlignment(vbCenter);
        // A heading of two fields too wide for one line breaks after its "/".
        if (h.row < 0 && l->fontMetrics().horizontalAdvance(l->caption()) > l->width())
            l->setCaption(QString(l->caption()).replace(u'/', QStringLiteral("/\n")));
    }
    // One frame per slip line, with its number, boxes and product button. The y given here is a
    // starting position that stackFrames corrects.
    for (int n = 0; n < zd::kSlipLines; ++n) {
        Frame* f = Frame1.add(
            new Frame(this, QString(), {kFrameLeft, 3510 + kDetailFrameHeight * n, kFrameWidth, kDetailFrameHeight}));
        new Label(f, QString::number(n + 1), {60, 210, 240, 240});
        for (int c = 0; c < zd::kMeisaiColumns; ++c) {
            const DetailColumn& d = kDetail[c];
            // The boxes of all lines share one array, line after line: column 3 of the second line
            // is cell kMeisaiColumns + 3.
            const int cell = n * zd::kMeisaiColumns + c;
            slipscreen::declareDetailCell(addField(MText01, f, Section::MText01, cell,
                                                   {d.x, kDetailRowTop[d.row], d.width, kFieldHeight}, d.length, d.right),
                                          c, itemName(int(Section::MText01), cell));
        }
        CommandButton* b =
            Cmd_Syouhin.add(new CommandButton(f, QStringLiteral("商品登録"), {330, kDetailRowTop[1] - 15, 960, 330}));
        b->setToolTip(QStringLiteral("商品登録画面を開きます。"));
        b->setEnabled(false);
    }
    // Tab goes from column 0 of a line to its button and then to column 1; by creation order the
    // button would come after the line's last box.
    for (int n = 0; n < zd::kSlipLines; ++n) {
        QWidget::setTabOrder(MText01[n * zd::kMeisaiColumns], Cmd_Syouhin[n]);
        QWidget::setTabOrder(Cmd_Syouhin[n], MText01[n * zd::kMeisaiColumns + 1]);
    }
}

void Sfrm_Main::buildFooter() {
    Frame3 = new Frame(this, QString(), {kFrameLeft, 9585, kFrameWidth, kFooterHeight});
    slipscreen::buildFooter(Frame3, nullptr, kScreen, kRText02Count, fieldAdder(RText02, Section::RText02));
    // The fields under the names the reading's messages give them.
    slipscreen::declareFields(RText01, HText01, RText02, kScreen, itemName);
    // In each pair index 0 is the fixed caption and index 1 the empty label for its value.
    Lbl_Group.add(new Label(Frame3, QStringLiteral("取込グループ"), {60, kStackTop + kRowPitch * 3 + 45, 1140, 240}));
    Lbl_Group.add(new Label(Frame3, QString(), {1260, kStackTop + kRowPitch * 3 + 45, 5880, 240}));
    Lbl_ReadFile.add(new Label(Frame3, QStringLiteral("読込ファイル名"), {60, kStackTop + kRowPitch * 4 + 45, 1740, 240}));
    Lbl_ReadFile.add(new Label(Frame3, QString(), {1800, kStackTop + kRowPitch * 4 + 45, 5340, 240}));
    Lbl_ReadFile[0]->setVisible(false);
    Lbl_ReadFile[1]->setVisible(false);

    // This panel is a child of the window and not of a frame, so it can lie over the detail lines;
    // stackFrames raises it above them.
    Picture1 = new Frame(this, QString(), {3060, 6000, 7020, 1260});
    PictureText = new Label(Picture1, QString(), {120, 180, 6780, 300});
    PictureText->setAlignment(vbCenter);
    Cmd_Stop = new CommandButton(Picture1, QStringLiteral("中止"), {2910, 660, 1200, 420});
    // The button has to react while a command is running, the one time it is of use.
    Cmd_Stop->setWorksWhileBusy(true);
    Picture1->setVisible(false);
}

// Puts each frame directly under the one before it, from the top down, because each step uses the
// position the previous one has just set. It goes by real pixel positions, so rounding the twips
// of single frames leaves no gap or overlap. A second call gives the same result, which lets
// Form_Load repeat it.
void Sfrm_Main::stackFrames() {
    auto under = [](QWidget* above, QWidget* frame) { frame->move(frame->x(), above->y() + above->height()); };
    under(Frame6, Frame5);
    under(Frame5, Frame2);
    under(Frame2, Frame4);
    under(Frame4, Frame1[0]);
    for (int i = 1; i < zd::kSlipLines; ++i) under(Frame1[i - 1], Frame1[i]);
    under(Frame1[zd::kSlipLines - 1], Frame3);
    setClientSizeTwips(kClientWidth, pxToTwips(Frame3->y() + Frame3->height()) + kStatusBarHeight);
    Picture1->raise();
}

// Connects the controls once all of them exist. A ControlArray passes the index of the control
// that raised the event, so one handler serves the whole array.
void Sfrm_Main::wireEvents() {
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
    RText02.on(&TextBox::Change, this, &Sfrm_Main::RText02_Change);
    RText02.on(&TextBox::GotFocus, this, &Sfrm_Main::RText02_GotFocus);
    RText02.on(&TextBox::KeyDown, this, &Sfrm_Main::RText02_KeyDown);
    RText02.on(&TextBox::KeyPress, this, &Sfrm_Main::RText02_KeyPress);
    RText02.on(&TextBox::LostFocus, this, &Sfrm_Main::RText02_LostFocus);
    MText01.on(&TextBox::Change, this, &Sfrm_Main::MText01_Change);
    MText01.on(&TextBox::GotFocus, this, &Sfrm_Main::MText01_GotFocus);
    MText01.on(&TextBox::KeyDown, this, &Sfrm_Main::MText01_KeyDown);
    MText01.on(&TextBox::KeyPress, this, &Sfrm_Main::MText01_KeyPress);
    MText01.on(&TextBox::LostFocus, this, &Sfrm_Main::MText01_LostFocus);
    Txt_Torihikisaki.on(&TextBox::GotFocus, this, &Sfrm_Main::Txt_Torihikisaki_GotFocus);
    Txt_Torihikisaki.on(&TextBox::KeyDown, this, &Sfrm_Main::Txt_Torihikisaki_KeyDown);
    Txt_Torihikisaki.on(&TextBox::KeyPress, this, &Sfrm_Main::Txt_Torihikisaki_KeyPress);
    Txt_Torihikisaki.on(&TextBox::LostFocus, this, &Sfrm_Main::Txt_Torihikisaki_LostFocus);
    Opt_Head.on(&OptionButton::Click, this, &Sfrm_Main::Opt_Head_Click);
    Opt_Head.on(&OptionButton::KeyDown, this, &Sfrm_Main::Opt_Head_KeyDown);
    connect(Text1, &TextBox::Change, this, &Sfrm_Main::Text1_Change);
    connect(Text1, &TextBox::GotFocus, this, [this] { enterField(Text1, -1); });
    connect(Text1, &TextBox::LostFocus, this, [this] { leaveField(Text1); });
    connect(UpDown1, &UpDown::Change, this, &Sfrm_Main::UpDown1_Change);

    Command3.on(&CommandButton::Click, this, &Sfrm_Main::Command3_Click);
    Command3.on(&CommandButton::GotFocus, this, &Sfrm_Main::Command3_GotFocus);
    connect(Cmd_GetData, &CommandButton::Click, this, &Sfrm_Main::Cmd_GetData_Click);
    connect(Cmd_NextDenpyou, &CommandButton::Click, this, &Sfrm_Main::Cmd_NextDenpyou_Click);
    connect(Cmd_Stop, &CommandButton::Click, this, &Sfrm_Main::Cmd_Stop_Click);
    connect(Cmd_Customer, &CommandButton::Click, this, &Sfrm_Main::Cmd_Customer_Click);
    Cmd_Syouhin.on(&CommandButton::Click, this, &Sfrm_Main::Cmd_Syouhin_Click);
    connect(Cmb_SetFile, &ComboBox::Click, this, &Sfrm_Main::Cmb_SetFile_Click);
    connect(Cmb_PrnSet, &ComboBox::Click, this, &Sfrm_Main::Cmb_PrnSet_Click);

    // Each menu entry runs the command of the button with the same number, so both ways share one
    // handler.
    const std::pair<QAction*, int> commands[] = {
        {MENU_ReadPrint, 0}, {MENU_END, 1}, {MENU_NEW, 2}, {MENU_PRINT, 3}, {MENU_DATAREAD, 4}, {MENU_SELECTPRINT, 5}};
    // The index is copied into a capture of its own, since C++17 does not let a lambda capture a
    // structured binding.
    for (const auto& [action, index] : commands)
        connect(action, &QAction::triggered, this, [this, i = index] { Command3_Click(i); });
    connect(MENU_GetData, &QAction::triggered, this, &Sfrm_Main::Cmd_GetData_Click);
    connect(MENU_Read, &QAction::triggered, this, &Sfrm_Main::MENU_Read_Click);
    connect(MENU_WRITE, &QAction::triggered, this, &Sfrm_Main::MENU_WRITE_Click);
    connect(MENU_DATALREAD, &QAction::triggered, this, &Sfrm_Main::MENU_DATALREAD_Click);
    connect(MENU_DATALSAVE, &QAction::triggered, this, &Sfrm_Main::MENU_DATALSAVE_Click);
    connect(MENU_BAT, &QAction::triggered, this, &Sfrm_Main::MENU_BAT_Click);
    connect(MENU_MOVE_FILE, &QAction::triggered, this, &Sfrm_Main::MENU_MOVE_FILE_Click);
    for (int i : {0, 2, 3})
        connect(MENU_PrintInfo[size_t(i)], &QAction::triggered, this, [this, i] { MENU_PrintInfo_Click(i); });
    for (int i = 0; i < 5; ++i) {
        connect(MENU_PrintInfo_Layout[size_t(i)], &QAction::triggered, this,
                [this, i] { MENU_PrintInfo_Layout_Click(i); });
        connect(MENU_PrintInfo_Prn[size_t(i)], &QAction::triggered, this, [this, i] { MENU_PrintInfo_Prn_Click(i); });
    }
    connect(MENU_HELP1, &QAction::triggered, this, &Sfrm_Main::MENU_HELP1_Click);
    connect(MENU_HELP_SUB, &QAction::triggered, this, &Sfrm_Main::MENU_HELP_SUB_Click);
}

// ---------------------------------------------------------------- start-up

bool Sfrm_Main::openDataFiles() {
    using G = zd::FileGroup;
    // Each opener is paired with the text for its own failure. False ends the start in Form_Load
    // before any settings are read.
    return ledgerui::openLedgerFiles({
        {zd::Fnc_OpenGoodsFile, zd::openFailureText(G::Goods)},
        {zd::Fnc_OpenTokuiFile, zd::openFailureText(G::Tokui)},
        {zd::Fnc_OpenGroupFile, zd::openFailureText(G::Group)},
        {zd::Fnc_OpenDenpyoFile, zd::openFailureText(G::Denpyo)},
    });
}

// Prepares the default data folder, sets the paths again and opens the management file. A default
// folder that fails ends the start only when it is the folder in use. The files opened by
// openDataFiles are still open, so each failing exit closes them.
bool Sfrm_Main::prepareDefaultDataFolder() {
    // A management file that could not be filled matters only when it is the
    // one in use; it is said then, as the start ends.
    QString unfilled;
    // The two folder messages are shown at once, with the hint about the program folder. Any other
    // text is held in unfilled, a later one replacing an earlier one, until it is known which
    // folder is in use.
    const bool prepared = Fnc_KanriWrite([&unfilled](const QString& text) {
        if (text != kMsgFolderNotCreated && text != kMsgRegisterFailed) {
            unfilled = text;
            return;
        }
        MsgBox(text + QStringLiteral("\r\nプログラムのフォルダ「%1」に書き込めるか確認して下さい。").arg(zd::programFolder()),
               vbOKOnly + vbCritical);
    });
    // The management file is opened again on the paths of the data folder.
    QList<zd::ShownMessage> pathMessages;
    // The folders can be compared only after the paths are set, yet the path messages wait in
    // pathMessages: a failed default folder in use ends the start first, and they are then not
    // shown.
    const bool paths = zd::Fnc_SetSystemPath(false, pathMessages);
    // The default folder that could not be prepared is no folder to work in
    // when it is the one in use.
    if (!prepared && QDir::cleanPath(zd::Paths.DataFolder).compare(QDir::cleanPath(defaultDataFolder()),
                                                                   Qt::CaseInsensitive) == 0) {
        // The comparison ignores letter case and a trailing slash, so C:/Data/ and c:/data count
        // as the same folder. An empty unfilled means nothing was held back.
        if (!unfilled.isEmpty()) MsgBox(unfilled, vbOKOnly + vbExclamation);
        zd::closeAllFiles();
        return false;
    }
    if (!paths) {
        ledgerui::showMessages(pathMessages);
        zd::closeAllFiles();
        return false;
    }
    if (!zd::Fnc_OpenKanriFile()) {
        ledgerui::showMessages({zd::kanriOpenFailure()});
        zd::closeAllFiles();
        return false;
    }
    return true;
}

bool Sfrm_Main::Fnc_InitSystemData() {
    PrnPatternNo = 0;
    return true;
}

// Runs the start in a fixed order: data files, stored settings, default data folder, data layouts,
// field settings, then the screen and the lists. The data files and the default folder can end the
// program early; settings that could not be read do not.
void Sfrm_Main::Form_Load() {
    zd::Fnc_SystemInit();
    activated_ = false;
    pagingText_ = pagingUpDown_ = false;
    zd::AboutRecordedTitle = caption();
    // The registration screens speak as the import program's.
    zd::CodeInputImportLayout = true;
    Lbl_SystemData->setCaption(QString());
    // Nothing is written before the data folder has passed its checks.
    if (!openDataFiles()) {
        // Set before Unload, because Form_QueryUnload then asks nothing and Form_Unload writes no
        // settings. None have been read at this point, so writing would put the standard layouts
        // over the stored ones.
        endingAtStart_ = true;
        Unload();
        return;
    }
    zd::Fnc_SetSleepTime();
    zd::Fnc_SetInputColor();
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    Fnc_SetFKeyDisp();

    // The program's own settings; a file refused at a bad key still gives
    // the keys before it, the others their defaults.
    layouts.setStandard();
    // Remembered here and told further down, once the screen is set up.
    SettingsReadFailed = !readProgramSettings(layouts);
    Fnc_ReadStdDenpyouInfo(Std);
    zd::Fnc_ClientKanriFileInit();
    screen().Fnc_SetCalcInfo(false);
    if (!prepareDefaultDataFolder()) {
        endingAtStart_ = true;
        Unload();
        return;
    }
    Fnc_ReadDataLayOut(layouts, QString());
    layouts.takeMarks(false);
    layouts.buildItemTable();
    zd::Fnc_ConvertPrintSetting();
    Fnc_InitSystemData();
    Fnc_InputKanri();
    Fnc_SetToolTipText();
    imeModes_ = zd::Fnc_InitKanri();
    charKinds_ = zd::Fnc_InitKanri();
    zd::Fnc_ReadKanri(22, imeModes_, false);
    zd::Fnc_ReadKanri(7, charKinds_, false);
    zd::loadInputRegistSettings();
    nav.EnterEndsEntry = zd::InputRegistSettings.Bytes[1] == 1;
    stackFrames();

    // Patterns 0 to 10 are added in order, so the list index equals the pattern number and
    // PrnPatternNo can select directly.
    for (int p = 0; p <= 10; ++p) Cmb_PrnSet->addItem(zd::Fnc_GetPatternName(p));
    Cmb_PrnSet->setListIndex(PrnPatternNo);
    MENU_MOVE_FILE->setEnabled(false);
    zd::Fnc_ClearDenpyouBuff();
    screen().Fnc_SetDispReadData();
    applySettingsToScreen();
    zd::Fnc_SetDefReadSetting();
    zd::Fnc_BarCodeTableInit();
    // Ostrane never prints the own slip number as a bar code text.
    zd::PrintState.OwnSlipNoPrint = 0;
    Fnc_DispGroupName();
    engine->ReadCount = 0;
    NewImportedCount = 0;
    engine->TorikomiZumiCount = 0;
    setReadControls(false);
    if (SettingsReadFailed)
        MsgBox(QStringLiteral("プログラムの設定ファイル「%1」に読み込めない値があります。"
                              "読み込めた設定のほかは初期値で起動します。設定を確認して登録し直して下さい。")
                   .arg(programSettingsFile()),
               vbOKOnly + vbExclamation);

    // A dialog this program was built without leaves its entry disabled.
    const OstraneServices& services = ostraneServices();
    MENU_BAT->setEnabled(bool(services.showBat));
    MENU_PrintInfo[0]->setEnabled(bool(services.showSetFileList));
    MENU_PrintInfo[2]->setEnabled(bool(services.showDataLayOut));
    MENU_PrintInfo[3]->setEnabled(bool(services.showCalcSettings));

    // SetFileStartNo is the number, counted from 1, that SFrm_SetFile stores for its ticked row,
    // with 0 for none.
    Fnc_ReadSetFileList(SetFiles);
    Fnc_SetSetFileCombo(SetFiles.SetFileStartNo);
}

// Works at the first activation alone; a later one, as after a dialog closes, must not take the
// focus from the field in use.
void Sfrm_Main::Form_Activate() {
    if (activated_) return;
    activated_ = true;
    Opt_Head_Click(0);
    // The first field that can be typed, when the first one cannot.
    int16_t first = 0;
    // first stays 0 when RText01[0] is usable. If Fnc_InputKanri has disabled it, the search
    // starts before the array with -1, and a negative result leaves the focus where it is.
    if (!usable({Section::RText01, 0})) nav.Fnc_GetNextRText01(-1, first);
    if (first >= 0) RText01[first]->setFocus();
}

// Takes just action 9, which runs the command of the close button. KeyCode is set to 0 so that the
// field with the focus does not act on the same key; a key of another action passes on unchanged.
void Sfrm_Main::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    (void)Shift;
    if (ledgerui::firstActionOfKey(KeyCode, {0, 1, 2, 3, 4, 5, 6, 7, 9}) == 9) {
        KeyCode = 0;
        Command3_Click(1);
    }
}

void Sfrm_Main::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    (void)UnloadMode;
    // A start that failed has no corrections to lose, and in batch mode a question would hold up
    // the run.
    if (endingAtStart_ || BatchMode) return;
    // A command under way keeps the window.
    if (commandDepth_ > 0) {
        Cancel = true;
        return;
    }
    if (!unsaved_->mayClose(QStringLiteral("プログラムを終了します。") + kCrLf + QStringLiteral("よろしいですか？")))
        Cancel = true;
}

void Sfrm_Main::Form_Unload(bool& Cancel) {
    (void)Cancel;
    if (!endingAtStart_ && !BatchMode) {
        bool ok = Fnc_SaveDataLayOut(layouts, QString());
        // The call stands before && ok so that it runs even after an earlier failure: if the data
        // layouts cannot be saved, the other two writes are still tried, and one message covers
        // all three.
        ok = Fnc_WriteLayoutInfo(layouts, QString()) && ok;
        ok = Fnc_WriteStdDenpyouInfo(Std) && ok;
        if (!ok)
            MsgBox(QStringLiteral("設定の保存に失敗しました。プログラムのフォルダに書き込めるか確認して下さい。"),
                   vbOKOnly + vbExclamation);
    }
    zd::closeAllFiles();
}

// ---------------------------------------------------------------- dressing

bool Sfrm_Main::Fnc_InputKanri() {
    // Reads record 1 and disables the boxes it switches off. A byte of 2 means off; any other
    // value leaves the box as it is, since nothing here enables one. The bytes follow the screen:
    // 0 to 6 the groups of RText01, 7 to 16 HText01, 17 to 35 the detail columns, 36 to 49
    // RText02. If a record cannot be read the result is false and Fnc_SetKanriToInput is not
    // called.
    kanri1_ = zd::Fnc_InitKanri();
    if (!zd::Fnc_ReadKanri(1, kanri1_, false)) return false;
    const auto off = [&](int k) { return kanri1_.Bytes[size_t(k)] == 2; };
    // Each entry is a byte, then the first box and the number of boxes it governs: {4, {12, 2}}
    // covers RText01[12] and [13]. The ranges join up and cover boxes 0 to 17.
    const std::pair<int, std::pair<int, int>> header1[] = {{0, {0, 3}},   {1, {3, 3}},   {2, {6, 3}}, {3, {9, 3}},
                                                           {4, {12, 2}},  {5, {14, 1}},  {6, {15, 3}}};
    for (const auto& [k, range] : header1)
        if (off(k))
            for (int i = range.first; i < range.first + range.second; ++i) RText01[i]->setEnabled(false);
    // Byte 7 goes with HText01[1] and byte 16 with HText01[10], so HText01[0] cannot be switched
    // off by this record.
    for (int k = 7; k <= 16; ++k)
        if (off(k)) HText01[k - 6]->setEnabled(false);
    // One byte governs a column on all lines: byte 20 switches off column 4 everywhere. Column 0
    // has no byte.
    for (int line = 0; line < zd::kSlipLines; ++line)
        for (int k = 17; k <= 35; ++k)
            if (off(k)) MText01[line * zd::kMeisaiColumns + (k - 16)]->setEnabled(false);
    const std::pair<int, std::pair<int, int>> footer[] = {{36, {0, 2}},  {37, {2, 3}},  {38, {5, 2}}, {39, {7, 3}},
                                                          {40, {10, 3}}, {41, {13, 3}}, {42, {16, 5}}};
    for (const auto& [k, range] : footer)
        if (off(k))
            for (int i = range.first; i < range.first + range.second; ++i) RText02[i]->setEnabled(false);
    // The rest of the footer has one byte per box: 43 gives RText02[21], right after the last
    // group (16 to 20), and 49 gives RText02[27].
    for (int k = 43; k <= 49; ++k)
        if (off(k)) RText02[k - 22]->setEnabled(false);
    nav.MoveTargetBuff = zd::Fnc_InitKanri();
    nav.MovePositionBuff = zd::Fnc_InitKanri();
    if (!zd::Fnc_ReadKanri(5, nav.MoveTargetBuff, false) || !zd::Fnc_ReadKanri(6, nav.MovePositionBuff, false))
        return false;
    return nav.Fnc_SetKanriToInput();
}

// Column 0 has no tip in kDetail, so the detail columns start at 1.
bool Sfrm_Main::Fnc_SetToolTipText() {
    slipscreen::setTips(RText01, HText01, RText02, kScreen);
    for (int n = 0; n < zd::kSlipLines; ++n)
        for (int c = 1; c < zd::kMeisaiColumns; ++c)
            MText01[n * zd::kMeisaiColumns + c]->setToolTip(text(kDetail[c].tip));
    for (TextBox* b : Txt_Torihikisaki) b->setToolTip(QStringLiteral("取引先名を入力します。"));
    return true;
}

// Draws the line-edit frames (allOff true) or removes them for one part of the screen. setLineNo
// picks the part: 0 the page box, 1 RText01, 2 HText01, 3 to 11 a detail line, 12 RText02, and -1
// all of these; another value changes nothing. Txt_Torihikisaki is not reached by any value.
bool Sfrm_Main::Fnc_SetTextBoxAppearance(bool allOff, int16_t setLineNo) {
    QList<TextBox*> boxes;
    const auto all = [&](const ControlArray<TextBox>& a) {
        for (TextBox* b : a) boxes << b;
    };
    if (setLineNo == 0 || setLineNo == -1) boxes << Text1;
    if (setLineNo == 1 || setLineNo == -1) all(RText01);
    if (setLineNo == 2 || setLineNo == -1) all(HText01);
    if (setLineNo >= 3 && setLineNo <= 11)
        for (int c = 0; c < zd::kMeisaiColumns; ++c) boxes << MText01[(setLineNo - 3) * zd::kMeisaiColumns + c];
    if (setLineNo == -1) all(MText01);
    if (setLineNo == 12 || setLineNo == -1) all(RText02);
    for (TextBox* b : boxes)
        if (QLineEdit* e = b->lineEdit()) e->setFrame(allOff);
    return true;
}

}  // namespace ostrane
