// The print settings dialog "印刷設定 - <slip kind>": printer, paper source
// and size, the paper size designation, font, alignment of the code fields,
// the own slip number's place and the printer set-up per slip, of one slip
// kind for all eleven patterns at once. It reads the records R, R+1 and R+4
// of every pattern when it loads and keeps a working copy of them; OK and
// the check button write all eleven, Cancel writes nothing (asking first
// when a pattern shows a change not registered). It finds or creates a
// paper form that fits the slip form (11 x 5 inches by default).
#pragma once

#include "datastore/FKey.h"
#include "datastore/Kanri.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"
#include "print/Mdl_PrinterSetting.h"
#include "print/ui/PageChanges.h"

#include <array>
#include <vector>

namespace zd {

class SFrm_Option_Print : public plat::ui::Form {
    Q_OBJECT

public:
    static constexpr int kPatternCount = 11;
    static constexpr int kAlignFields = 9;

    // The three records of one pattern.
    struct PatternRecords {
        PrinterRecord printer;     // R
        PaperRecord paper;         // R+1
        PrintOptionRecord option;  // R+4: bin NumA[0], paper NumA[1], their flags NumB[0], NumB[1]
    };

    // startPattern: the pattern the list starts on.
    explicit SFrm_Option_Print(int32_t kind, QWidget* owner = nullptr, int startPattern = 0);

    plat::ui::Label* Lbl_Pattern = nullptr;
    plat::ui::ComboBox* Cmb_Pattern = nullptr;
    plat::ui::Frame* Fram_Printer = nullptr;
    plat::ui::ComboBox* Cmb_Printer = nullptr;
    plat::ui::CheckBox* Chk_Kyuushi = nullptr;
    plat::ui::ComboBox* Cmb_Kyuushi = nullptr;
    plat::ui::CheckBox* Chk_Paper = nullptr;
    plat::ui::ComboBox* Cmb_PaperSize = nullptr;
    plat::ui::CommandButton* Cmd_PPropaty = nullptr;
    plat::ui::CommandButton* Cmd_AutoPaper = nullptr;
    plat::ui::Frame* Fram_PaperSize = nullptr;
    plat::ui::CheckBox* Chk_PSAssign = nullptr;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_PaperSize;  // 0 width, 1 height
    plat::ui::Frame* Fram_Font = nullptr;
    plat::ui::ComboBox* Cmb_FontName = nullptr;
    plat::ui::TextBox* Txt_FontSize = nullptr;
    plat::ui::Frame* Fram_PrtAlign = nullptr;
    plat::ui::ControlArray<plat::ui::ComboBox> Cmb_PrtAlign;
    plat::ui::Frame* Fram_DpNoPrint = nullptr;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_DpNoPrint;
    plat::ui::Frame* Fram_ChainPrt = nullptr;
    plat::ui::CheckBox* Chk_SetDefPerChk = nullptr;
    plat::ui::CommandButton* Cmd_Check = nullptr;
    plat::ui::CommandButton* Cmd_OK = nullptr;
    plat::ui::CommandButton* Cmd_Cancel = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Label1;

    // The paper test's work area.
    FormRecord FormWork;

    // Takes the screen into the working copy of pattern, or (-1) of the
    // pattern selected and then writes every pattern. False when the user
    // declined a question about the paper; nothing is written then.
    bool Fnc_StorePrintSettings(int pattern = -1);
    // Tests the form in the work area against the slip form; width 0 means
    // at least the default width. The first rule broken gives the message.
    bool Fnc_CheckSlipPaper(QString& message, float width);
    // Finds, or creates and then finds, a paper of the printer that fits,
    // by the automatic paper choice; paperNumber keeps its value when none.
    void Fnc_AutoPaperSearch(const QString& printer, int32_t& paperNumber);
    void Fnc_NextTabFocus();

    int chosenPattern() const { return chosen_; }
    const PatternRecords& working(int pattern) const { return work_[size_t(pattern)]; }

    void Cmb_Pattern_Click();
    void Cmb_Printer_Click();
    void Chk_Kyuushi_Click();
    void Chk_Paper_Click();
    void Chk_PSAssign_Click();
    void Txt_PaperSize_GotFocus(int index);
    void Txt_PaperSize_LostFocus(int index);
    void Txt_PaperSize_KeyPress(int index, int16_t& KeyAscii);
    void Txt_FontSize_GotFocus();
    void Txt_FontSize_LostFocus();
    void Txt_FontSize_KeyPress(int16_t& KeyAscii);
    void Cmd_PPropaty_Click();
    void Cmd_AutoPaper_Click();
    void Cmd_Check_Click();
    void Cmd_OK_Click();
    void Cmd_Cancel_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_KeyPress(int16_t& KeyAscii) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;

private:
    void showPattern();
    // The screen's printer, bin and paper choices into r.
    void takePrinterChoice(PatternRecords& r) const;
    // The screen's paper size, font and positions into r, each box as
    // leaving it leaves it; false when a box holds no number.
    bool takePaperAndFont(PatternRecords& r) const;
    // What registering would write for pattern now (the screen for the
    // pattern shown).
    QByteArray recordsNow(int pattern) const;
    QString selectedPrinter() const;
    bool offerNoPaperSize();

    int32_t kind_;
    int start_;
    std::array<PatternRecords, kPatternCount> work_{};
    int shown_ = -1;  // none before the first display
    int chosen_ = 0;
    FKeySetting keys_{};
    std::vector<QWidget*> tabOrder_;  // the controls that may take the focus
    PageChanges pages_;
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
};

// Opens the dialog for kind modally over owner.
void showPrintSettings(QWidget* owner, int32_t kind);

}  // namespace zd
