/*
 * Asks the user for a font, through the installed chooser if there is one and Qt's own dialog
 * otherwise; the caller's choice changes only on acceptance.
 */
#include "platform/ui/fontdialog.h"

#include "internal.h"
#include "platform/ui/convert.h"

#include <QApplication>
#include <QFontDialog>

namespace plat::ui {

namespace {

FontChooser& installed() {
    static FontChooser chooser;
    return chooser;
}

bool realFontDialog(QWidget* owner, FontChoice& font) {
    if (detail::noRealWindows()) detail::refuseRealWindow("font dialog", font.face);
    QFont initial(installedFontFamily(font.face));
    // A size of 0 or less leaves the QFont its default size.
    if (font.points > 0) initial.setPointSizeF(font.points);
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, initial, owner, QStringLiteral("フォント"), QFontDialog::ScalableFonts);
    if (!ok) return false;
    font.face = chosen.family();
    font.points = chosen.pointSizeF();
    return true;
}

}  // namespace

bool fontDialog(QWidget* owner, FontChoice& font) {
    if (!owner) owner = QApplication::activeModalWidget();
    if (!owner) owner = QApplication::activeWindow();
    // Lives until the return, so its destructor runs after the dialog has closed.
    const detail::FocusReturn back(owner);
    // A chooser may alter this copy and still return false.
    FontChoice chosen = font;
    const bool ok = installed() ? installed()(owner, chosen) : realFontDialog(owner, chosen);
    if (ok) font = chosen;
    return ok;
}

void setFontChooser(FontChooser chooser) { installed() = std::move(chooser); }

}  // namespace plat::ui
