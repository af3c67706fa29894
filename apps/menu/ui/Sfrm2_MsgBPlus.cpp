/*
 * Shows a message box modelled on VB's MsgBox, with a choice of font, size and button set.
 * Fnc_MsgBPlus has Prepare decode the flags and lay the box out, shows it modally and returns
 * result_, which a button click or a close by the window manager fills in. Cmd_bt, answers_ and
 * accessKeys_ share one index for the answer buttons; clicks, keys and press() all rely on it.
 * Sizes are reckoned in twips and turned into pixels only where a widget or the screen is
 * involved.
 */
#include "menu/ui/Sfrm2_MsgBPlus.h"

#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace menu {

using namespace plat::ui;

namespace {

// In twips: at 15 to the pixel a button is 105 x 25 pixels.
constexpr int kButtonWidth = 1575;
constexpr int kButtonHeight = 375;
constexpr int kIconSize = 480;
constexpr int kButtonGap = 105;
constexpr int kFrameWidth = 90;    // outer width - inside width
constexpr int kFrameHeight = 375;  // outer height - inside height
// The help button sits behind the three answer places, 0 to 2, and has no entry in answers_.
constexpr int16_t kHelpButton = 3;

// True while a box is shown modally; Fnc_MsgBPlus then does not open a second one of its own.
bool g_onScreen = false;

// captions and answers run in parallel: the button with captions[i] returns answers[i].
struct ButtonSet {
    QStringList captions;
    QList<int16_t> answers;
    int cancel;  // index of the Cancel button, -1 for none
};

// A custom set goes before the set from the flags. The custom Yes/No lets Esc answer No, while the
// plain Yes/No of set 4 has no Cancel button.
ButtonSet buttonSet(int set, int16_t custom) {
    const QString ok = QStringLiteral(" OK ");
    const QString cancel = QStringLiteral(" ｷｬﾝｾﾙ ");
    const QString yes = QStringLiteral("はい(&Y)");
    const QString no = QStringLiteral("いいえ(&N)");
    if (custom == kCustomYesCancel) return {{yes, QStringLiteral("ｷｬﾝｾﾙ")}, {vbYes, vbCancel}, 1};
    if (custom == kCustomYesNo) return {{yes, no}, {vbYes, vbNo}, 1};
    switch (set) {
    case 1: return {{ok, cancel}, {vbOK, vbCancel}, 1};
    case 2:
        return {{QStringLiteral("中止(&A)"), QStringLiteral("再試行(&R)"), QStringLiteral("無視(&I)")},
                {vbAbort, vbRetry, vbIgnore},
                -1};
    case 3: return {{yes, no, cancel}, {vbYes, vbNo, vbCancel}, 2};
    case 4: return {{yes, no}, {vbYes, vbNo}, -1};
    case 5: return {{QStringLiteral("再試行(&R)"), cancel}, {vbRetry, vbCancel}, 1};
    default: return {{ok}, {vbOK}, -1};
    }
}

// The letter after "(&" of a caption (null when none).
QChar accessKey(const QString& caption) {
    // "はい(&Y)" gives Y, " OK " gives a null character that no key matches. The size check covers a
    // caption ending in "(&".
    const qsizetype at = caption.indexOf(u"(&");
    return at >= 0 && at + 2 < caption.size() ? caption[at + 2].toUpper() : QChar();
}

}  // namespace

Sfrm2_MsgBPlus::Sfrm2_MsgBPlus() : Form(nullptr) {
    setObjectName("Sfrm2_MsgBPlus");
    setBorderStyle(Border::FixedDialog);
    // No control box: the box ends by its buttons.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    setStartUpPosition(StartUp::CenterScreen);
    setKeyPreview(true);
    // An empty label takes index 0, so that 1 to 4 are the icon numbers Prepare gets from the
    // flags; the order of the pictures below must match them.
    Img_Icons.add(new Label(this));
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                              QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    for (QStyle::StandardPixmap p : pictures) {
        Label* icon = Img_Icons.add(new Label(this, QString(), {150, 120, kIconSize, kIconSize}));
        icon->setPixmap(QApplication::style()->standardIcon(p).pixmap(twipsToPx(kIconSize)));
        icon->hide();
    }
    Img_Icons[0]->hide();
    Lbl_Prompt = new Label(this);
    // Keeps a prompt with "<" or "&lt;" in it from being read as rich text.
    Lbl_Prompt->setTextFormat(Qt::PlainText);
    for (int i = 0; i < 4; ++i) {
        CommandButton* b = Cmd_bt.add(new CommandButton(this, QString(), {0, 0, kButtonWidth, kButtonHeight}));
        b->hide();
    }
    Cmd_bt[kHelpButton]->setText(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    Cmd_bt.on(&CommandButton::Click, this, &Sfrm2_MsgBPlus::Cmd_bt_Click);
}

// Fills and lays out the box; has to run before it is shown. A width or height of 0 means fitted
// to the prompt, and a given width still grows when the buttons need more.
bool Sfrm2_MsgBPlus::Prepare(const QString& prompt, int32_t flags, const QString& title, const QString& fontName,
                             double fontSize, bool italic, bool bold, int width, int height,
                             const QString& helpFile, int16_t customSet) {
    setCaption(title.isEmpty() ? appTitle() : title);
    Lbl_Prompt->setFont(vbFont(fontName, fontSize, bold, italic));
    Lbl_Prompt->setAlignment(vbLeftJustify);
    Lbl_Prompt->setAutoSize(true);
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Lbl_Prompt->setCaption(text);

    // The flags, taken off from the highest.
    int32_t f = flags;
    bool help = false;
    // Each step leaves a remainder for the next, so the order matters: 307 takes off 256 (second
    // button is the default), then 48 (icon 3), and leaves 3, the set Yes, No, Cancel.
    if (f >= 16384) {
        help = true;
        f -= 16384;
    }
    if (f >= 4096) f -= 4096;
    int defaultButton = 1;
    if (f >= 768) defaultButton = 4, f -= 768;
    else if (f >= 512) defaultButton = 3, f -= 512;
    else if (f >= 256) defaultButton = 2, f -= 256;
    int icon = 0;
    if (f >= 64) icon = 4, f -= 64;
    else if (f >= 48) icon = 3, f -= 48;
    else if (f >= 32) icon = 2, f -= 32;
    else if (f >= 16) icon = 1, f -= 16;
    // A remainder that names no set gives the single OK button.
    const int set = f > 5 || f < 0 ? 0 : f;
    // The help flag alone is not enough: without a file there is nothing the button could open.
    const bool showHelp = help && !helpFile.trimmed().isEmpty();
    helpFile_ = helpFile;
    const int hw = showHelp ? kButtonWidth + kButtonGap : 0;
    const int iconWidth = icon ? kIconSize : 0;
    const int iconHeight = icon ? kIconSize : 0;

    int promptWidth = pxToTwips(Lbl_Prompt->width());
    int promptHeight = pxToTwips(Lbl_Prompt->height());
    QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? pxToTwips(screen->availableGeometry().width()) : 15 * 1024;
    // The prompt's left margin takes the icon in, so that an icon never
    // pushes the prompt out of the box.
    auto fitted = [&] { return (icon ? iconWidth + 150 : 150) + promptWidth + 250 + kFrameWidth; };
    const bool fitting = width == 0;
    if (width == 0) {
        // A prompt of 1500 twips with an icon gives 480 + 150 + 1500 + 250 + 90 = 2470.
        width = fitted();
        if (width > screenWidth) {
            // The 490 are the margins of 150 and 250 and the frame of 90, so the second fitted()
            // comes out at the screen's width.
            promptWidth = std::max(1, screenWidth - (iconWidth + 490));
            Lbl_Prompt->setWordWrap(true);
            Lbl_Prompt->setFixedWidth(twipsToPx(promptWidth));
            Lbl_Prompt->setFixedHeight(Lbl_Prompt->heightForWidth(twipsToPx(promptWidth)));
            // The wrapped prompt is taller, and the box height below is reckoned from this value.
            promptHeight = pxToTwips(Lbl_Prompt->height());
            width = fitted();
        }
    }
    if (height == 0) height = std::max(promptHeight, iconHeight) + 120 + 120 + kButtonHeight + 120 + kFrameHeight;

    const ButtonSet b = buttonSet(set, customSet);
    const int n = int(b.captions.size());
    // Two buttons without help take 2 * 1575 + 105 = 3255 twips, so the box must be at least 3255
    // + 240 + 90 = 3585 wide.
    const int row = n * kButtonWidth + (n - 1) * kButtonGap + hw;
    const int needed = 120 + row + 120 + kFrameWidth;
    if (width - kFrameWidth < row + 240) width = needed;
    // A fitted box shows its title whole in the title bar too.
    if (fitting) width = std::max(width, pxToTwips(titleBarWidth(caption())) + kFrameWidth);
    const int inside = width - kFrameWidth;
    const int insideHeight = height - kFrameHeight;
    setClientSizeTwips(inside, insideHeight);

    const int top = insideHeight - kButtonHeight - 120;
    int left = (inside - row) / 2;
    // Both lists are filled again from the buttons shown, so index i means the same in them and in
    // Cmd_bt.
    answers_.clear();
    accessKeys_.clear();
    for (int i = 0; i < 3; ++i) {
        CommandButton* button = Cmd_bt[i];
        button->setVisible(i < n);
        if (i >= n) continue;
        button->setText(b.captions[i]);
        button->setGeometry(twipsRect({left, top, kButtonWidth, kButtonHeight}));
        left += kButtonWidth + kButtonGap;
        answers_ << b.answers[i];
        accessKeys_ << accessKey(b.captions[i]);
    }
    Cmd_bt[kHelpButton]->setVisible(showHelp);
    // left now stands behind the last answer button, in the room that hw kept free in the row.
    Cmd_bt[kHelpButton]->setGeometry(twipsRect({left, top, kButtonWidth, kButtonHeight}));
    cancelIndex_ = b.cancel;
    setCancelButton(b.cancel >= 0 ? Cmd_bt[b.cancel] : nullptr);

    for (int i = 1; i <= 4; ++i) Img_Icons[i]->setVisible(i == icon);
    // Centred in the height left above the button row.
    if (icon) Img_Icons[icon]->move(twipsToPx(150), twipsToPx((insideHeight - (kButtonHeight + 120) - iconHeight) / 2));
    const int promptTop = std::max(120, (insideHeight - (kButtonHeight + 120) - promptHeight) / 2);
    // Centred in the space right of the icon, but never starting further left than the icon's
    // edge.
    const int promptLeft = icon ? std::max(iconWidth + 150, (inside - (iconWidth + 150) - promptWidth) / 2 + iconWidth + 150)
                                : (inside - promptWidth) / 2;
    Lbl_Prompt->move(twipsToPx(promptLeft), twipsToPx(promptTop));

    // The default button: as asked where the box has it; a second one on a
    // one-button box, a third on a two-button box and a fourth go to the
    // help button when shown, else to the first; a third on a one-button
    // box to the first.
    int focus = 0;
    const int helpOrFirst = showHelp ? kHelpButton : 0;
    switch (defaultButton) {
    case 2: focus = n >= 2 ? 1 : helpOrFirst; break;
    case 3: focus = n >= 3 ? 2 : (n == 2 ? helpOrFirst : 0); break;
    case 4: focus = helpOrFirst; break;
    default: focus = 0; break;
    }
    setDefaultButton(Cmd_bt[focus]);
    Cmd_bt[focus]->setFocus();
    return true;
}

// Gives an answer from code by a real click, so it takes the same way as the user's. False when
// the box has no such button.
bool Sfrm2_MsgBPlus::press(int16_t answer) {
    const int i = int(answers_.indexOf(answer));
    if (i < 0) return false;
    Cmd_bt[i]->click();
    return true;
}

void Sfrm2_MsgBPlus::Cmd_bt_Click(int index) {
    if (index == kHelpButton) {
        // Help opens the document and leaves the box up, still waiting for an answer.
        openDocument(helpFile_);
        return;
    }
    if (index < 0 || index >= answers_.size()) return;
    // Stored before Unload, because Form_QueryUnload lets a box with an answer close without
    // further question.
    result_ = answers_[index];
    Unload();
}

// Lets a bare letter press its button, as Y does for "はい(&Y)". Letters with Ctrl or Alt are left
// alone.
void Sfrm2_MsgBPlus::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    if (Shift & (vbCtrlMask | vbAltMask)) return;
    if (KeyCode < vbKeyA || KeyCode > vbKeyA + 25) return;
    // The key codes of A to Z are the capital letters themselves, and accessKey() gives capitals
    // too, so they compare directly.
    const QChar letter{char16_t(KeyCode)};
    const int i = int(accessKeys_.indexOf(letter));
    if (i >= 0) {
        KeyCode = 0;
        Cmd_bt[i]->click();
    } else if (letter == u'H' && Cmd_bt[kHelpButton]->isVisible()) {
        KeyCode = 0;
        Cmd_bt[kHelpButton]->click();
    }
}

void Sfrm2_MsgBPlus::Form_QueryUnload(bool& Cancel, int16_t UnloadMode) {
    if (result_ != 0 || UnloadMode != vbFormControlMenu) return;
    // Closed by the window manager: as Esc where the box has a Cancel button.
    if (cancelIndex_ >= 0) result_ = answers_[cancelIndex_];
    else Cancel = true;
}

int16_t Fnc_MsgBPlus(const QString& prompt, int32_t flags, const QString& title, const QString& fontName,
                     double fontSize, bool italic, bool bold, int width, int height, const QString& helpFile,
                     int32_t /*helpContext*/, int16_t customSet) {
    // A call made while a box is up, such as from a timer or event during ShowModal, goes to the
    // plain MsgBox. The help and 4096 flags are taken off first, and the font, size and custom set
    // do not apply.
    if (g_onScreen) return MsgBox(prompt, flags & ~(16384 | 4096), title);
    Sfrm2_MsgBPlus box;
    if (!box.Prepare(prompt, flags, title, fontName, fontSize, italic, bold, width, height, helpFile, customSet))
        return 0;
    g_onScreen = true;
    box.ShowModal();
    // Cleared as soon as the box has closed, so that the next message gets a box of this kind
    // again.
    g_onScreen = false;
    return box.result();
}

int16_t launcherMessage(const QString& prompt, const QString& title, int32_t flags) {
    return Fnc_MsgBPlus(prompt, flags, title, QStringLiteral("System"), 11);
}

}  // namespace menu
