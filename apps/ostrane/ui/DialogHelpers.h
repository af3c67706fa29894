// Small pieces the import program's settings dialogs share: the trimmed
// text of a box, a message that puts the focus back where the user must
// type, and the path boxes that take a dropped file.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

namespace ostrane {

// The 32-bit whole number of a trimmed numeric text (halves to even); false
// for any other text, the value then unchanged.
inline bool wholeNumberOf(const QString& text, int32_t& value) {
    const QString t = plat::vb::Trim(text);
    int32_t v = 0;
    if (!plat::vb::IsNumeric(t) || !plat::vb::CLng(t, v)) return false;
    value = v;
    return true;
}

inline QString trimmedText(const plat::ui::TextBox* box) { return plat::vb::Trim(box->text()); }

// Says text with an OK button and puts the focus into box.
inline void sayAndFocus(const QString& text, plat::ui::TextBox* box) {
    plat::ui::MsgBox(text, plat::ui::vbOKOnly);
    if (box && box->isEnabled()) box->editor()->setFocus();
}

// A box that takes the path of the first file or folder dropped onto it.
inline void takeDroppedPaths(plat::ui::TextBox* box) {
    box->setOLEDropMode(true);
    QObject::connect(box, &plat::ui::TextBox::OLEDragDrop, box, [box](const QStringList& files) {
        if (!files.isEmpty()) box->setText(files.first());
    });
}

}  // namespace ostrane
