// The font dialog of the common dialog control (ShowFont): a face and a
// point size chosen among the installed scalable fonts. The face given first
// may be a Windows name ("ＭＳ 明朝"); the dialog opens on the font that
// stands for it. A test installs a chooser of its own, so that no test ever
// waits for the real dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace plat::ui {

struct FontChoice {
    QString face;
    double points = 0;
};

// In: the font shown first; out: the chosen one. False when cancelled, the
// font then unchanged.
bool fontDialog(QWidget* owner, FontChoice& font);

// Stands in for the real dialog until another is set; an empty chooser
// brings the real dialog back.
using FontChooser = std::function<bool(QWidget* owner, FontChoice& font)>;
void setFontChooser(FontChooser chooser);

}  // namespace plat::ui
