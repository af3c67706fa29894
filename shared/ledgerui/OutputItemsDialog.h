// The output item dialog of the spreadsheet outputs: two patterns of item
// codes, each in the 100-byte array of a management record, pattern 1 or 2
// shown, the items output in column order on the left and the others in
// code order on the right; buttons move one or all items across, move an
// output item up or down, register both patterns or go back. The programs
// hand in their records, captions and layout; the dialog is the same.
//
// Register locks each pattern's record in turn, reads it again and replaces
// only its array, and only for a pattern the lists showed: whatever another
// program stored meanwhile in the rest of the record, or in a pattern this
// dialog never showed, stays.
#pragma once

#include "datastore/Kanri.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace ledgerui {

// Where the controls lie and the fonts they take (empty font names leave
// the form's own).
struct OutputItemsLayout {
    plat::ui::Twips combo;
    std::array<plat::ui::Twips, 2> order;   // Command3: 0 down, 1 up
    std::array<plat::ui::Twips, 2> labels;  // Label1
    std::array<plat::ui::Twips, 2> lists;   // List1: 0 output, 1 not output
    std::array<plat::ui::Twips, 4> moves;   // Command1: 0 out, 1 in, 2 all in, 3 all out
    std::array<plat::ui::Twips, 2> frame;   // Command2: 0 register, 1 back
    int clientWidth = 0;
    int clientHeight = 0;          // above the status bar when statusBarHeight is given
    int statusBarHeight = 0;       // twips; 0 the status bar's own height, inside the client height
    QString formFont;
    double formFontSize = 0;
    QString controlFont;           // labels, lists, Command1 and Command2
    double controlFontSize = 0;
    QString orderFont;             // Command3
    double orderFontSize = 0;
};

struct OutputItemsSetup {
    QString caption;
    std::array<int32_t, 2> records{};  // patterns 1 and 2
    bool perComputer = false;          // KANRI2.KMB through slot 1, else KANRI.KMB through slot 0
    int lastCode = 0;                  // codes 1 to lastCode; bytes 0 to lastCode are read
    std::function<QString(int code)> itemCaption;
    // A stored code past lastCode: false keeps it in its column without a
    // caption; true says so and leaves it out, so register drops it.
    bool dropsUnknownCodes = false;
    // True: the settings frame's register command (asked first, reported,
    // the dialog stays); false: written at once, closed when written.
    bool asksBeforeRegister = false;
    OutputItemsLayout layout;
};

class OutputItemsDialog : public plat::ui::Form {
    Q_OBJECT

public:
    OutputItemsDialog(const OutputItemsSetup& setup, QWidget* owner);

    plat::ui::ComboBox* Combo1 = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> Command3;  // 0 down, 1 up
    plat::ui::ControlArray<plat::ui::Label> Label1;
    plat::ui::ControlArray<plat::ui::ListBox> List1;            // 0 output, 1 not output
    plat::ui::ControlArray<plat::ui::CommandButton> Command1;  // moves
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;  // 0 register, 1 back
    plat::ui::StatusBar* StatusBar1 = nullptr;

    bool Fnc_SetFKeyDisp();
    bool Fnc_KanriWrite();
    bool Fnc_SetItemString(QStringList& StrPara_Buff, QList<bool>& BlnPara_ItemCheck, int16_t& IntPara_ItemCount);
    bool Fnc_Shellsort(int IntPara_Index);
    bool Fnc_InputOnOffRead();

    void Combo1_Click();
    void Command1_Click(int Index);
    void Command2_Click(int Index);
    void Command3_Click(int Index);
    void List1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);

protected:
    // What a program does before the records are read (False leaves the
    // dialog empty) and once it closes.
    virtual bool openFiles() { return true; }
    virtual void closeFiles() {}

    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    QList<int> outputCodes() const;
    // The codes a pattern's array gives its output list; dropped (when
    // given) receives those past the table the program cannot output.
    QList<int> codesOf(const zd::KanriRecord& record, QList<int>* dropped = nullptr) const;
    // The output list back into the array of the pattern shown until now.
    bool keepShownPattern();

    OutputItemsSetup setup_;
    std::array<zd::KanriRecord, 2> records_;
    int shown_ = 0;
    bool filled_ = false;
    // Patterns the lists showed since load: only those are the user's to store.
    std::array<bool, 2> visited_{};
    // Both patterns as loaded or last registered: the one shown from its
    // list, the other from its array.
    UnsavedGuard* unsaved_ = nullptr;
};

}  // namespace ledgerui
