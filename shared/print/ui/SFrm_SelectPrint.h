// The print-range dialog "印刷範囲の指定" of the import program: the first and
// the last of the read slips (numbered 1 to their count) to print, corrected
// into a valid range, confirmed, and handed back in the shared range values.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace zd {

// Shared with the import program: the number of slips read (read only
// here), the range the caller proposes and the dialog hands back, and the
// flag the dialog sets only when the user confirms a range.
extern int32_t SelectPrintCount;
extern int32_t SelectPrintStart;
extern int32_t SelectPrintEnd;
extern bool SelectPrintChosen;

class SFrm_SelectPrint : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_SelectPrint(QWidget* owner = nullptr);

    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::TextBox> Text1;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Ret;

    void Text1_GotFocus(int Index);
    void Text1_LostFocus(int Index);
    void Text1_KeyPress(int Index, int16_t& KeyAscii);
    void Cmd_Ret_Click(int Index);

protected:
    void Form_Load() override;
};

// The whole protocol of a caller: proposes start and end, shows the dialog
// modally over owner, and gives back whether a range was chosen (start and
// end then hold it).
bool askPrintRange(QWidget* owner, int32_t count, int32_t& start, int32_t& end);

}  // namespace zd
