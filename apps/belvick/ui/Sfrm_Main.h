// The slip entry window of Belvick: one slip at a time, its own slip number,
// the two header groups, nine detail lines and the footer, typed by keyboard
// and registered through the slip writer; stored slips called up by number,
// from the slip list or by paging, deleted, renumbered and printed.
//
// The fields are bound to the slip entry logic's screen state
// (belvick::SlipScreen): a clerk's edit is copied into the state and its
// change step runs; what the logic writes comes back into the fields with
// their Change events held, and its focus moves move the cursor.
#pragma once

#include "belvick/core/SlipEntry.h"
#include "datastore/Kanri.h"
#include "ledgerui/SlipScreenLayout.h"
#include "ledgerui/UnsavedGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace plat::ui {
class LongRun;
}

namespace belvick {

// How long a registration, deletion or renumbering waits for another
// program's hold on management record 4 before it fails, with the busy
// cursor shown: a few seconds covers another computer's registration on a
// busy network.
constexpr int kSlipLockWaitMs = 5000;

// Ends the wait cursor of a step that waited for the slip lock (before a message).
void endBusyCursor();

// The caption of a detail column, as its field is named to the clerk.
QString detailColumnCaption(int column);

class Sfrm_Main : public plat::ui::Form {
    Q_OBJECT

public:
    explicit Sfrm_Main(QWidget* owner = nullptr);
    ~Sfrm_Main() override;

    // ---- controls
    plat::ui::Frame* Frame6 = nullptr;  // command bar
    plat::ui::Label* Label1 = nullptr;  // "自社伝票№"
    plat::ui::TextBox* Text1 = nullptr;
    plat::ui::TextBox* Text2 = nullptr;  // "登録中です。"
    plat::ui::CommandButton* Command1 = nullptr;               // slip list
    plat::ui::ControlArray<plat::ui::CommandButton> Command2;  // 0 next, 1 previous
    plat::ui::ControlArray<plat::ui::CommandButton> Command3;  // register, close, delete, print, new
    plat::ui::Frame* Frame5 = nullptr;  // columns A to E, correction or supplier names
    plat::ui::ControlArray<plat::ui::Label> Label2;  // captions of Frame5
    plat::ui::ControlArray<plat::ui::TextBox> RText01;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Head;  // 0 supplier names, 1 correction
    plat::ui::ControlArray<plat::ui::Frame> Frm_Head;          // 0 supplier names, 1 correction
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Torihikisaki;
    plat::ui::Frame* Frame2 = nullptr;  // slip header
    plat::ui::ControlArray<plat::ui::Label> Label3;
    plat::ui::ControlArray<plat::ui::TextBox> HText01;
    plat::ui::CommandButton* Command4 = nullptr;  // customer list
    plat::ui::Frame* Frame4 = nullptr;            // detail column captions
    plat::ui::ControlArray<plat::ui::Label> Label4;
    plat::ui::ControlArray<plat::ui::Frame> Frame1;  // detail lines
    plat::ui::ControlArray<plat::ui::Label> Label5;  // line numbers
    plat::ui::ControlArray<plat::ui::TextBox> MText01;
    plat::ui::ControlArray<plat::ui::CommandButton> Command5;  // product list per line
    plat::ui::Frame* Frame3 = nullptr;  // footer
    plat::ui::ControlArray<plat::ui::Label> Label6;
    plat::ui::ControlArray<plat::ui::TextBox> RText02;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    QMenu* MENU01 = nullptr;
    QAction* MENU_WRITE = nullptr;
    QAction* MENU_PRINT = nullptr;
    QAction* MENU_NEW = nullptr;
    QAction* MENU_DELETE = nullptr;
    QAction* MENU_END = nullptr;
    QMenu* MENU_OPTION = nullptr;
    std::array<QMenu*, 2> MENU_PrintInfo{};  // 0 layout settings, 1 print settings
    std::array<QAction*, 5> MENU_PrintInfo_Layout{};
    std::array<QAction*, 5> MENU_PrintInfo_Prn{};
    QAction* MENU_ChangeCode = nullptr;
    QMenu* MENU_HELP = nullptr;
    QAction* MENU_HELP1 = nullptr;
    QAction* MENU_HELP2 = nullptr;
    QAction* MENU_HELP_SUB = nullptr;

    // The slip entry logic and the screen state the fields show.
    SlipEntry entry;

    bool registering() const { return registering_; }
    // The text box of a field of the screen state.
    plat::ui::TextBox* box(FieldRef field) const;

    // ---- members
    bool Fnc_SetFKeyDisp();
    bool Fnc_SetToolTipText();
    bool Fnc_DenpyouDelete();

    // ---- commands
    void Command3_Click(int Index);
    void Command1_Click();
    void Command2_Click(int Index);
    void Command4_Click();
    void Command5_Click(int Index);
    void MENU_ChangeCode_Click();
    void MENU_HELP1_Click();
    void MENU_HELP2_Click();
    void MENU_HELP_SUB_Click();
    void MENU_PrintInfo_Layout_Click(int Index);
    void MENU_PrintInfo_Prn_Click(int Index);

    // ---- field events
    void Text1_Change();
    void Text1_GotFocus();
    void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int16_t& KeyAscii);
    void Text1_LostFocus();
    void HText01_Change(int Index);
    void HText01_GotFocus(int Index);
    void HText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void HText01_KeyPress(int Index, int16_t& KeyAscii);
    void HText01_LostFocus(int Index);
    void RText01_Change(int Index);
    void RText01_GotFocus(int Index);
    void RText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void RText01_KeyPress(int Index, int16_t& KeyAscii);
    void RText01_LostFocus(int Index);
    void Txt_Torihikisaki_Change(int Index);
    void Txt_Torihikisaki_GotFocus(int Index);
    void Txt_Torihikisaki_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void Txt_Torihikisaki_KeyPress(int Index, int16_t& KeyAscii);
    void Txt_Torihikisaki_LostFocus(int Index);
    void Opt_Head_Click(int Index);
    void Opt_Head_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void MText01_Change(int Index);
    void MText01_GotFocus(int Index);
    void MText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void MText01_KeyPress(int Index, int16_t& KeyAscii);
    void MText01_LostFocus(int Index);
    void RText02_Change(int Index);
    void RText02_GotFocus(int Index);
    void RText02_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void RText02_KeyPress(int Index, int16_t& KeyAscii);
    void RText02_LostFocus(int Index);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    // Construction, one frame at a time.
    void buildMenus();
    void buildCommandBar();
    void buildHeader1();
    void buildHeader2();
    void buildDetailLines();
    void buildFooter();
    void wireEvents();
    // The frames stacked top to bottom, the status bar under the footer.
    void stackFrames();
    plat::ui::TextBox* addField(plat::ui::ControlArray<plat::ui::TextBox>& array, QWidget* parent,
                                FieldRef ref, const plat::ui::Twips& place, int maxLength, bool right);
    // addField for the shared slip screen builders, into array as group.
    ledgerui::slipscreen::AddField fieldAdder(plat::ui::ControlArray<plat::ui::TextBox>& array, Group group);

    bool openDataFiles();
    // The logic's write of a field's text, and its focus moves.
    void showFieldText(FieldRef field);
    void moveFocusTo(FieldRef field);
    // A clerk's edit of a field into the screen state.
    void takeEdit(FieldRef field);
    // The clerk's edit taken, then the field's change step, whose cut of
    // this field keeps the caret at the end.
    void changeStep(FieldRef field, const std::function<bool(int16_t)>& step);
    void gotFocus(FieldRef field, int16_t item);
    // The normal colour; False when the field's leave step is not to run
    // (the cursor only passes it on its way back to a refused field).
    bool lostFocus(FieldRef field);
    // The cursor put back in field after a refusal, no field on the way
    // taken in.
    void returnFocusTo(FieldRef field);
    // A clerk's edit of a detail cell that makes a number the cell cannot
    // hold: said, and the text as it stood before kept. True when refused.
    bool refuseCellText(FieldRef field);
    // The leave step of the field that has the focus, so that a command
    // given from the keyboard works on what the field shows. False when the
    // field refused what it shows (a wrong date) or its number could not be
    // searched: the command stops.
    bool takeInFocusedField();
    bool charAccepted(int16_t item, int16_t keyAscii);
    // A typed character: the item's character-kind filter (none for -1),
    // then the field's Enter step; Enter is consumed, and a registration the
    // step asks for follows.
    void keyPressStep(int16_t item, int16_t& KeyAscii, const std::function<bool(int16_t key, bool& registerNow)>& enter);
    int16_t imeMode(int16_t item) const;

    // Stored slip recNo into the buffers and onto the screen; a slip that
    // cannot be read gives an empty new slip and a message.
    void showStoredSlip(int32_t recNo);
    void showBuffers();
    // A search for a stored slip failed: after a wait that ran out (waits
    // counted before it were waitsBefore) it says that another program is
    // writing; the fields go back to the slip on the screen either way.
    void searchFailed(int waitsBefore);
    // A step of the customer number or of a product number cell: when one of
    // its searches waited in vain for another program, that is said and the
    // field shows the slip's number again (False then).
    bool numberStep(FieldRef field, const std::function<void()>& step);
    void firstFieldFocus();
    // The slip on the screen is as stored (or a new slip as cleared): what
    // the fields show now is what later edits are measured against.
    void slipShown();
    QStringList slipTexts() const;
    // Asks, when the slip holds changes not registered, whether to discard
    // them (No the default). No: the own slip number shows the slip's again
    // and the cursor goes back to from. True to go on.
    bool mayDiscard(std::optional<FieldRef> from);

    void registerSlip();
    void deleteSlip();
    void printSlip();
    void newSlip();

    QHash<const QWidget*, FieldRef> refOf_;
    zd::KanriRecord imeModes_;   // record 22
    zd::KanriRecord charKinds_;  // record 7
    bool registering_ = false;
    // What the fields showed when the slip was shown (slipTexts), against
    // what they show now.
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
    // The clerk kept the changes when the own slip number was left: left
    // again with the slip's number, it calls nothing up.
    bool ownNoKept_ = false;
    bool endingAtStart_ = false;
    // While a command runs: its depth, and the bar's buttons held.
    int commandDepth_ = 0;
    std::unique_ptr<plat::ui::LongRun> commandRun_;
    // The field whose edit is being taken, and its caret before.
    std::optional<FieldRef> editing_;
    int caretBefore_ = 0;
};

}  // namespace belvick
