/*
 * Reads a menu definition from disk, lays the launcher's window out from it, and turns clicks and
 * typed numbers into program starts, submenus or closing. Form_Load reads the settings and calls
 * MenuINIT, which reads the definition and has MakeMenu lay it out; a submenu goes through the
 * same two with another suffix_. Clicks and Enter in the number box both end in RunApps. One index
 * from 0 ties together cmdMenu, PicUnder, PicRight and definition_.Items, so these must keep the
 * same order. Folder, program name and suffix have to be set before the window loads.
 */
#include "menu/ui/SFrm2_Menu.h"

#include "datastore/SystemPath.h"
#include "ledgerui/SFrm_About.h"
#include "menu/core/MenuLibrary.h"
#include "menu/core/NewExeCopy.h"
#include "menu/core/ProgramStart.h"
#include "menu/ui/Sfrm2_MsgBPlus.h"
#include "platform/fs.h"
#include "platform/ui/Mdl_Process.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <cmath>

namespace menu {

using namespace plat::ui;

namespace {

const QString kCannotRun = QStringLiteral("アプリケーションを実行できませんでした。");
const QString kNotRegistered = QStringLiteral("アプリケーションが登録されていません。");
const QString kCannotRead = QStringLiteral("メニュー設定ファイルが読み込めませんでした。");

// What Windows draws around the inside of a fixed single window: the
// menu files give the whole window's size.
constexpr int kFrameWidthPx = 6;
constexpr int kFrameHeightPx = 25;

// The face of a graphical button in a back colour (&HBBGGRR).
void setButtonFace(CommandButton* button, uint32_t colour) {
    const QColor c = vbColor(colour);
    // A value that gives no valid colour leaves the button with the face it had.
    if (!c.isValid()) return;
    QPalette p = button->palette();
    p.setColor(QPalette::Button, c);
    button->setPalette(p);
}

QString badSuffixMessage(const QString& suffix) {
    return QStringLiteral("メニュー名「") + suffix + QStringLiteral("」は使えません。\n") +
           QStringLiteral("フォルダの区切り(/ \\)や「..」のないメニュー名にして下さい。");
}

// The file that keeps the running launcher's caption: written by the launcher
// once its menu is built, read by a second start to find its window.
QString menuInfoFile(const QString& programFolder) {
    QString info;
    Fnc_PathCombine2(programFolder, QStringLiteral("MenuInfo.DAT"), info);
    // MenuINIT writes and endForRunningLauncher reads through this one path, so both look for the
    // same file.
    return fileOfAnyCase(info);
}

}  // namespace

bool endForRunningLauncher(const QString& programPath, const QString& programFolder) {
    QString caption;
    // A missing file gives no caption, and so no window to bring up.
    Fnc_ReadOneLine(menuInfoFile(programFolder), caption);
    switch (plat::ui::activatePrevInstance(programPath, nullptr, caption)) {
    case plat::ui::PrevInstance::None: return false;
    case plat::ui::PrevInstance::Raised: return true;
    case plat::ui::PrevInstance::NoWindow:
    case plat::ui::PrevInstance::NoAnswer: break;
    }
    // Reached when another launcher runs but could not be brought to the front. The title is empty
    // because this start has no window whose caption it could use; the box then takes the
    // application's title.
    launcherMessage(QStringLiteral("メニューはすでに起動されています。\n同時に二つは起動できません。"), QString());
    return true;
}

// Creates the controls once, with the 50 buttons and their strips hidden. MakeMenu later only
// moves, fills and shows them, so a change of menu creates no widgets.
SFrm2_Menu::SFrm2_Menu(QWidget* owner) : Form(owner) {
    setObjectName("SFrm2_Menu");
    setCaption(QStringLiteral("Form1"));
    setBorderStyle(Border::FixedSingle);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    setClientSizeTwips(4800, 3600);

    // The number box first: it is first in the tab order, the buttons follow
    // by their index.
    txt_MenuNo = new TextBox(this, {120, 120, 900, 330});
    // An item 1 to 50, or an item and a sub-menu's item: "50-50" at most.
    txt_MenuNo->setTextLimit({TextLimit::Code, QStringLiteral("メニュー番号"), 5, {}});
    for (int i = 0; i < kMenuItemCount; ++i) {
        CommandButton* b = cmdMenu.add(new CommandButton(this, QString(), {0, 0, 1200, 495}));
        b->hide();
    }
    for (int i = 0; i < kMenuItemCount; ++i) {
        // Each pass gives one strip to either list, so PicUnder[i] and PicRight[i] belong to
        // cmdMenu[i]. They take no focus and so stay out of the tab order.
        for (QList<QWidget*>* strips : {&PicUnder, &PicRight}) {
            auto* p = new QWidget(client());
            p->setFocusPolicy(Qt::NoFocus);
            p->setAutoFillBackground(true);
            p->hide();
            strips->append(p);
        }
    }
    LblTitle = new Label(this);
    LblTitle->setAutoSize(true);

    cmdMenu.on(&CommandButton::Click, this, &SFrm2_Menu::cmdMenu_Click);
    cmdMenu.on(&CommandButton::GotFocus, this, &SFrm2_Menu::cmdMenu_GotFocus);
    cmdMenu.on(&CommandButton::LostFocus, this, &SFrm2_Menu::cmdMenu_LostFocus);
    connect(txt_MenuNo, &TextBox::GotFocus, this, &SFrm2_Menu::txt_MenuNo_GotFocus);
    connect(txt_MenuNo, &TextBox::KeyDown, this, &SFrm2_Menu::txt_MenuNo_KeyDown);
    connect(txt_MenuNo, &TextBox::KeyPress, this, &SFrm2_Menu::txt_MenuNo_KeyPress);
}

void SFrm2_Menu::Form_Load() {
    // Only names left empty get a default, so a caller can point the launcher at another folder or
    // settings file. Both must be known before Fnc_ReadMenuIni, and the settings before MenuINIT,
    // which takes StartMenu from them.
    if (programFolder_.isEmpty()) programFolder_ = zd::programFolder();
    if (programName_.isEmpty()) programName_ = QFileInfo(plat::fs::programPath()).fileName();
    QString user;
    Fnc_GetUserName(user);
    Fnc_ReadMenuIni(programFolder_, programName_, user, settings_);

    // The suffix from the command line becomes part of a file name, so it is checked before a path
    // is built from it.
    if (!isPlainMenuSuffix(suffix_)) {
        launcherMessage(badSuffixMessage(suffix_), QString());
        Unload();
        return;
    }
    if (!MenuINIT()) {
        Unload();
        return;
    }
    // startItem leaves this true when it closes the window; a window loaded again has to ask its
    // closing question again.
    closingAfterStart_ = false;
}

// Reads and shows the menu that suffix_ names: StartMenu "MENU" with suffix "2" gives "MENU2.DAT".
// When the file cannot be read, MakeMenu is not called, the buttons on screen stay as they are,
// and false tells the caller to undo its own changes.
bool SFrm2_Menu::MenuINIT() {
    QString layout;
    Fnc_PathCombine2(programFolder_, settings_.StartMenu + suffix_ + QStringLiteral(".DAT"), layout);
    const bool ok = Fnc_ReadMenuFile(layout, programFolder_, definition_);
    if (ok) {
        MakeMenu();
        // Must follow MakeMenu, which sets the caption: a second start finds this window by the
        // text written here.
        Fnc_WriteOneLine(menuInfoFile(programFolder_), caption());
    } else {
        launcherMessage(kCannotRead, caption());
    }
    txt_MenuNo->setText(QString());
    return ok;
}

// Rounds to the nearest pixel, halves away from zero: with 400 pixels for 800 units, 25 units are
// 12.5 and become 13. Position and size are rounded separately.
int SFrm2_Menu::unitsX(double units) const { return int(std::lround(units * pxPerUnitX_)); }
int SFrm2_Menu::unitsY(double units) const { return int(std::lround(units * pxPerUnitY_)); }

// Lays the whole window out from definition_, for the first menu and again for each submenu. The
// scale factors have to be set before the first unitsX or unitsY call, since all positions from
// the file are in the window's own units.
void SFrm2_Menu::MakeMenu() {
    const MenuDefinition& d = definition_;
    const bool hideWhileBuilding = settings_.MainSubChangeType == 1 && isVisible();
    if (hideWhileBuilding) hide();

    // A file size of 406 x 325 leaves 400 x 300 inside the frame. The lower limit keeps at least
    // one pixel inside, even for a size of zero or less.
    const int outerWidth = std::max(d.WindowWidthPx, kFrameWidthPx + 1);
    const int outerHeight = std::max(d.WindowHeightPx, kFrameHeightPx + 1);
    const int insideWidth = outerWidth - kFrameWidthPx;
    const int insideHeight = outerHeight - kFrameHeightPx;
    setClientSizeTwips(pxToTwips(insideWidth), pxToTwips(insideHeight));
    // A scale of no units leaves the window in twips.
    pxPerUnitX_ = d.ScaleWidth > 0 ? double(insideWidth) / d.ScaleWidth : 1.0 / kTwipsPerPixel;
    pxPerUnitY_ = d.ScaleHeight > 0 ? double(insideHeight) / d.ScaleHeight : 1.0 / kTwipsPerPixel;
    setBackColor(client(), uint32_t(d.BackColor));
    setCaption(d.WindowCaption);
    setFormFont(QStringLiteral("ＭＳ 明朝"), 11);

    if (QScreen* s = screen()) {
        const QRect work = s->availableGeometry();
        QPoint at;
        // Code 0 centres on the whole screen, the others keep to the work area beside the task
        // bar; unknown codes go to its top left corner.
        switch (d.PositionCode) {
        case 0: at = s->geometry().center() - QPoint(outerWidth / 2, outerHeight / 2); break;
        // QRect::right() is the last pixel inside, hence the + 1: a work area of 1920 pixels from
        // 0 and a window of 406 give x = 1919 + 1 - 406 = 1514.
        case 2: at = QPoint(work.right() + 1 - outerWidth, work.top()); break;
        case 3: at = QPoint(work.left(), work.bottom() + 1 - outerHeight); break;
        case 4: at = QPoint(work.right() + 1 - outerWidth, work.bottom() + 1 - outerHeight); break;
        default: at = work.topLeft(); break;
        }
        move(at);
    }

    // The previous menu may have had more buttons than this one, so all are hidden before the grid
    // shows its own.
    for (int i = 0; i < kMenuItemCount; ++i) {
        cmdMenu[i]->hide();
        PicUnder[i]->hide();
        PicRight[i]->hide();
    }
    setCancelButton(nullptr);
    // Widened before multiplying, since both numbers come from the menu file and their product may
    // not fit an int.
    const int64_t count = int64_t(d.Rows) * d.Columns;
    const QFont buttonFont = vbFont(d.ButtonFontName, d.ButtonFontSize, d.ButtonFontBold, d.ButtonFontItalic);
    for (int c = 0; c < d.Columns; ++c) {
        bool laidOut = true;
        for (int r = 0; r < d.Rows; ++r) {
            // Numbers run down each column first: with 10 rows, column 1 and row 2 (both from 0)
            // give index 12, the item the user calls 13.
            const int64_t index = int64_t(d.Rows) * c + r;
            // A grid of more than 50 buttons ends at the last one there is.
            if (index < 0 || index >= kMenuItemCount) {
                laidOut = false;
                break;
            }
            const int i = int(index);
            const MenuItem& item = d.Items[size_t(i)];
            CommandButton* b = cmdMenu[i];
            // With top 40, height 40 and gap 5, row 2 starts at 40 + 2 * 45 = 130 units.
            const double top = double(d.ButtonTop) + double(r) * (double(d.ButtonHeight) + d.VerticalGap);
            const double left = double(d.ButtonLeft) + double(c) * (double(d.ButtonWidth) + d.HorizontalGap);
            const int x = unitsX(left), y = unitsY(top);
            const int w = unitsX(d.ButtonWidth), h = unitsY(d.ButtonHeight);
            b->setGeometry(x, y, w, h);
            b->show();
            // The last button of the grid answers Esc. A grid of 10 x 6 never reaches its 60th
            // button, so it has no Cancel button.
            if (index + 1 == count) setCancelButton(b);
            // One unit can round to zero pixels; the lower limit keeps the strip visible.
            PicUnder[i]->setGeometry(x, y + h, w, std::max(1, unitsY(1)));
            PicRight[i]->setGeometry(x + w, y, std::max(1, unitsX(1)), h);
            for (QWidget* strip : {PicUnder[i], PicRight[i]}) {
                setBackColor(strip, uint32_t(d.BackColor));
                strip->show();
                strip->raise();
            }
            b->setText(item.Caption);
            b->setFont(buttonFont);
            // Flag and group must both allow the item. usable() reads this state back, so a typed
            // number is bound by it as a click is.
            b->setEnabled(item.UsableFlag == 1 && Fnc_GroupMatch(settings_.Group, item.Group));
            setButtonFace(b, uint32_t(item.ButtonColor));
            QString picture;
            if (!item.PictureFile.isEmpty()) Fnc_PathCombine2(programFolder_, item.PictureFile, picture);
            picture = picture.isEmpty() ? QString() : fileOfAnyCase(picture);
            // Without a picture the pixmap is null, and setting it takes away the icon the
            // previous menu left on this button.
            const QPixmap image = Fnc_FileExists(picture) ? QPixmap(picture) : QPixmap();
            b->setIcon(QIcon(image));
            if (!image.isNull()) b->setIconSize(image.size());
        }
        // The break above leaves only the row loop; this one ends the columns as well.
        if (!laidOut) break;
    }

    LblTitle->setCaption(d.TitleText);
    LblTitle->setFont(vbFont(d.TitleFontName, d.TitleFontSize, d.TitleBold, d.TitleItalic));
    setForeColor(LblTitle, uint32_t(d.TitleColor));
    // Has to come after text and font, because centring below needs the final width.
    LblTitle->adjustSize();
    if (d.TitleLeft) LblTitle->move(unitsX(d.ButtonLeft), 0);
    else if (d.TitleCenter) LblTitle->move((insideWidth - LblTitle->width()) / 2, 0);
    // Otherwise the title stays where it is.
    LblTitle->raise();

    txt_MenuNo->setGeometry(unitsX(d.NumberLeft), unitsY(d.NumberTop), unitsX(d.NumberWidth),
                            unitsY(d.NumberHeight));
    txt_MenuNo->setFont(vbFont(QStringLiteral("ＭＳ 明朝"), 11));
    txt_MenuNo->setIMEMode(2);
    txt_MenuNo->selectAll();

    if (hideWhileBuilding) show();
}

// isHidden() tells whether the button itself was hidden, not whether it can be seen now, so the
// answer also holds while the window is hidden.
bool SFrm2_Menu::usable(int index) const {
    const CommandButton* b = cmdMenu[index];
    return b && !b->isHidden() && b->isEnabled();
}

void SFrm2_Menu::message(const QString& text) { launcherMessage(text, caption()); }

void SFrm2_Menu::focusNumberBox() { txt_MenuNo->setFocus(); }

bool SFrm2_Menu::openSubmenu(const QString& command) {
    // What follows the four letters is the suffix: "MENU2" gives "2", and "MENU" alone the empty
    // suffix of a start without a command line.
    const QString suffix = command.mid(4);
    if (!isPlainMenuSuffix(suffix)) {
        message(badSuffixMessage(suffix));
        return false;
    }
    const QString previous = suffix_;
    // Set before the call because MenuINIT builds the file name from suffix_.
    suffix_ = suffix;
    if (MenuINIT()) return true;
    suffix_ = previous;  // the menu on screen is still the previous one
    return false;
}

SFrm2_Menu::Step SFrm2_Menu::startItem(int index, bool copyFirst) {
    const MenuItem& item = definition_.Items[size_t(index)];
    const QString command = plat::vb::Trim(item.Command);
    // The copy has to come before the start, so that the program started is the newer one.
    if (copyFirst) {
        NewExeCopyReport report;
        Fnc_NewExeChkAndCopy(command, settings_, &report);
        // A refused source folder is only reported; the start below goes on with the program
        // already in place.
        if (report.result == NewExeCopyResult::UnsafeSource)
            message(QStringLiteral("新しいプログラムのフォルダ「") + report.unsafePath +
                    QStringLiteral("」は、持ち主以外のユーザーも書き換えられるため、") +
                    QStringLiteral("そこからはコピーしませんでした。\n") +
                    QStringLiteral("今のプログラムを起動します。フォルダとファイルの書き込みを持ち主だけにして下さい。"));
    }
    QString program;
    switch (startCommand(command, item.WindowStyle, &program)) {
    case StartResult::Started:
        break;
    case StartResult::NoProgram:
        message(QStringLiteral("プログラムが見つかりません。\n") + program + u'\n' +
                QStringLiteral("プログラムフォルダにプログラムを入れてから、もう一度選んで下さい。"));
        return Step::Failed;
    case StartResult::Failed:
        message(kCannotRun);
        return Step::Failed;
    }
    if (item.CloseFlag == 1) {
        // Set before Unload, because Form_Unload reads it to leave out the closing question.
        closingAfterStart_ = true;
        Unload();
    }
    return Step::Done;
}

// Runs what the user chose: "3" is one item, "3-12" opens the submenu of item 3 and then runs item
// 12 of that submenu. The first four letters of a command decide its kind in either case of
// letters, so "menu2" opens a submenu; what is neither MENU nor EXIT is started as a program.
void SFrm2_Menu::RunApps(const QString& text, const QString& /*addedCommand*/) {
    auto commandOf = [this](int index) { return plat::vb::Trim(definition_.Items[size_t(index)].Command); };
    auto kindOf = [](const QString& command) { return command.left(4).toUpper(); };
    // The index of an item number, -1 when the text is not one of 1 to 50.
    auto indexOf = [](const QString& number, bool& numeric) {
        int16_t n = 0;
        // numeric tells two failures apart that both return -1: "51" is a number out of range, "x"
        // is none. The a-b form reports the first and passes over the second in silence.
        numeric = plat::vb::IsNumeric(number) && plat::vb::CInt(number, n);
        return numeric && n >= 1 && n <= kMenuItemCount ? n - 1 : -1;
    };

    if (!text.contains(u'-')) {
        bool numeric = false;
        const int index = indexOf(text, numeric);
        // A typed number can name a hidden or disabled button, which a click cannot, so it is
        // checked here.
        if (index < 0 || !usable(index)) {
            message(kCannotRun);
            return;
        }
        const QString command = commandOf(index);
        const QString kind = kindOf(command);
        if (command.isEmpty()) {
            message(kNotRegistered);
        } else if (kind == u"MENU") {
            openSubmenu(command);
            focusNumberBox();
        } else if (kind == u"EXIT") {
            Unload();
        } else {
            startItem(index, true);
        }
        return;
    }

    suffix_.clear();
    bool numeric = false;
    const int a = indexOf(Fnc_GetSplitText(text, QStringLiteral("-"), 1), numeric);
    if (!numeric) return;
    if (a < 0) {
        message(kCannotRun);
        return;
    }
    if (!usable(a)) return;
    const QString command = commandOf(a);
    const QString kind = kindOf(command);
    if (command.isEmpty()) {
        message(kNotRegistered);
        return;
    }
    if (kind == u"EXIT") {
        Unload();
        return;
    }
    if (kind != u"MENU") {
        // With a program as item a the part after the hyphen is not used: "3-12" then starts item
        // 3 alone, without the newer-files copy.
        startItem(a, false);
        return;
    }
    // b belongs to the submenu: nothing of it runs when that menu did not open.
    const bool opened = openSubmenu(command);
    focusNumberBox();
    if (!opened) return;
    // From here usable() and commandOf() speak of the submenu, as MenuINIT has replaced
    // definition_ and the buttons. A second part that is no number just leaves the submenu open.
    const int b = indexOf(Fnc_GetSplitText(text, QStringLiteral("-"), 2), numeric);
    if (!numeric) return;
    if (b < 0) {
        message(kCannotRun);
        return;
    }
    if (!usable(b)) return;
    const QString second = commandOf(b);
    const QString secondKind = kindOf(second);
    if (second.isEmpty()) message(kNotRegistered);
    else if (secondKind == u"MENU") openSubmenu(second);
    else if (secondKind == u"EXIT") Unload();
    else startItem(b, true);
}

// Buttons count from 0 and items from 1, so the first button runs "1". Going through the text
// keeps clicks and typed numbers on one path.
void SFrm2_Menu::cmdMenu_Click(int index) { RunApps(QString::number(index + 1)); }

void SFrm2_Menu::cmdMenu_GotFocus(int index) {
    // Taken from the definition and not from the button, which may already show the focus colour.
    // cmdMenu_LostFocus paints it back.
    savedColor_ = uint32_t(definition_.Items[size_t(index)].ButtonColor);
    setButtonFace(cmdMenu[index], uint32_t(definition_.FocusColor));
    txt_MenuNo->setText(QString::number(index + 1));
}

void SFrm2_Menu::cmdMenu_LostFocus(int index) { setButtonFace(cmdMenu[index], savedColor_); }

void SFrm2_Menu::txt_MenuNo_GotFocus() { txt_MenuNo->selectAll(); }

// Moves from the number box into the grid: Down takes the first usable button, Up the last. With
// only buttons 2, 3 and 5 usable, Down goes to 2 and Up to 5; with none usable the focus stays.
void SFrm2_Menu::txt_MenuNo_KeyDown(int16_t& KeyCode, int16_t /*Shift*/) {
    if (KeyCode != vbKeyDown && KeyCode != vbKeyUp) return;
    const int64_t shown = std::min<int64_t>(int64_t(definition_.Rows) * definition_.Columns, kMenuItemCount);
    int target = -1;
    for (int i = 0; i < shown; ++i) {
        if (!usable(i)) continue;
        target = i;
        // Down stops at the first hit; Up runs on, so the last hit remains.
        if (KeyCode == vbKeyDown) break;
    }
    if (target >= 0) cmdMenu[target]->setFocus();
}

// Lets through digits, Backspace and a single hyphen. Setting KeyAscii to 0 swallows a key, which
// is also done with Enter once it is taken as the command to run.
void SFrm2_Menu::txt_MenuNo_KeyPress(int16_t& KeyAscii) {
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == vbKeyBack) return;
    if (KeyAscii == '-') {
        if (txt_MenuNo->text().contains(u'-')) KeyAscii = 0;
        return;
    }
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        // Selected before the run, so that the next number typed replaces this one if the window
        // stays open.
        txt_MenuNo->selectAll();
        RunApps(txt_MenuNo->text());
        return;
    }
    KeyAscii = 0;
}

void SFrm2_Menu::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    // Ctrl+Shift+F1: the version information of the launcher.
    if (KeyCode == vbKeyF1 && (Shift & vbCtrlMask) && (Shift & vbShiftMask)) {
        KeyCode = 0;
        zd::SFrm_About about(this);
        about.ShowModal();
    }
}

// Asks before closing unless an item with CloseFlag 1 is closing the window or the settings turn
// the question off. Any answer but Yes sets Cancel and keeps the window open.
void SFrm2_Menu::Form_Unload(bool& Cancel) {
    if (closingAfterStart_ || settings_.ExitMSG == 0) return;
    // Restored first, so that the question does not appear over a window the user cannot see.
    if (isMinimized()) showNormal();
    if (Fnc_MsgBPlus(QStringLiteral("本当に終了しますか？"), vbYesNo, caption(), QStringLiteral("System"), 11) != vbYes)
        Cancel = true;
}

}  // namespace menu
