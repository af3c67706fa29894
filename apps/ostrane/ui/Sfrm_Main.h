// Ostrane's main window: the slips read from external data files shown one
// at a time (correction and free columns, slip header, nine detail lines,
// footer), corrected by keyboard, printed on the slip forms and imported
// into the slip files; the menus of the settings files, layouts and print
// settings, and the customer and product registration screens.
//
// The fields are bound to the screen model of the reading engine
// (ostrane::MainScreen): a clerk's edit goes into the model and its handler
// runs; whatever the handler wrote comes back into the fields with their
// Change events held.
#pragma once

#include "datastore/Kanri.h"
#include "ledgerui/SlipScreenLayout.h"
#include "ledgerui/UnsavedGuard.h"
#include "ostrane/core/ReadEngine.h"
#include "ostrane/core/ReadFileRule.h"
#include "ostrane/core/ReadSlipView.h"
#include "ostrane/core/ScreenNavigation.h"
#include "ostrane/core/SetFileList.h"
#include "ostrane/core/SettingsFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <memory>

namespace ostrane {

// The up-down control beside the page box: its value is the number of the
// slip shown, Change raised on every change of it.
class UpDown : public QWidget, public plat::ui::Control {
    Q_OBJECT
public:
    UpDown(QWidget* parent, const plat::ui::Twips& geometry);
    int value() const { return value_; }
    void setValue(int v);
    void setRange(int min, int max);
    int min() const { return min_; }
    int max() const { return max_; }
    QWidget* asWidget() override { return this; }
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

signals:
    void Change();

private:
    int value_ = 0, min_ = 0, max_ = 0;
};

class Sfrm_Main : public plat::ui::Form {
    Q_OBJECT

public:
    explicit Sfrm_Main(QWidget* owner = nullptr);
    ~Sfrm_Main() override;

    // ---- controls
    plat::ui::Frame* Frame5 = nullptr;  // columns A to E, correction or supplier names
    plat::ui::ControlArray<plat::ui::TextBox> RText01;
    plat::ui::ControlArray<plat::ui::TextBox> Txt_Torihikisaki;
    plat::ui::ControlArray<plat::ui::OptionButton> Opt_Head;  // 0 supplier names, 1 correction
    plat::ui::ControlArray<plat::ui::Frame> Frm_Head;
    plat::ui::Label* Lbl_SystemData = nullptr;  // "取込済"
    plat::ui::Frame* Frame2 = nullptr;          // slip header
    plat::ui::ControlArray<plat::ui::TextBox> HText01;
    plat::ui::CommandButton* Cmd_Customer = nullptr;
    plat::ui::Frame* Frame4 = nullptr;  // detail headings
    plat::ui::ControlArray<plat::ui::Label> Label2;
    plat::ui::ControlArray<plat::ui::Frame> Frame1;  // detail lines
    plat::ui::ControlArray<plat::ui::TextBox> MText01;
    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_Syouhin;
    plat::ui::Frame* Frame3 = nullptr;  // footer
    plat::ui::ControlArray<plat::ui::TextBox> RText02;
    plat::ui::ControlArray<plat::ui::Label> Lbl_Group;     // 0 caption, 1 group name
    plat::ui::ControlArray<plat::ui::Label> Lbl_ReadFile;  // 0 caption, 1 file name
    plat::ui::Frame* Frame6 = nullptr;  // commands
    plat::ui::ControlArray<plat::ui::CommandButton> Command3;
    plat::ui::CommandButton* Cmd_GetData = nullptr;
    plat::ui::CommandButton* Cmd_NextDenpyou = nullptr;
    plat::ui::ControlArray<plat::ui::Label> Label7;  // "設定名", "表示ページ", "未取込数"
    plat::ui::ComboBox* Cmb_SetFile = nullptr;
    plat::ui::Label* Lbl_PrnSet = nullptr;
    plat::ui::ComboBox* Cmb_PrnSet = nullptr;
    plat::ui::TextBox* Text1 = nullptr;
    UpDown* UpDown1 = nullptr;
    plat::ui::Label* Label4 = nullptr;  // "/" and the count
    plat::ui::Label* Lbl_GetData = nullptr;
    plat::ui::Frame* Picture1 = nullptr;  // shown while a read runs
    plat::ui::Label* PictureText = nullptr;
    plat::ui::CommandButton* Cmd_Stop = nullptr;
    plat::ui::StatusBar* StatusBar1 = nullptr;

    QMenu* MENU01 = nullptr;
    QAction* MENU_Read = nullptr;
    QAction* MENU_WRITE = nullptr;
    QAction* MENU_DATALREAD = nullptr;
    QAction* MENU_DATALSAVE = nullptr;
    QAction* MENU_BAT = nullptr;
    QAction* MENU_MOVE_FILE = nullptr;
    QAction* MENU_NEW = nullptr;
    QAction* MENU_DATAREAD = nullptr;
    QAction* MENU_PRINT = nullptr;
    QAction* MENU_SELECTPRINT = nullptr;
    QAction* MENU_ReadPrint = nullptr;
    QAction* MENU_GetData = nullptr;
    QAction* MENU_END = nullptr;
    QMenu* MENU_OPTION = nullptr;
    std::array<QAction*, 7> MENU_PrintInfo{};  // 1 and 4 separators
    QMenu* MENU_PrintInfo_LayoutMenu = nullptr;
    QMenu* MENU_PrintInfo_PrnMenu = nullptr;
    std::array<QAction*, 5> MENU_PrintInfo_Layout{};
    std::array<QAction*, 5> MENU_PrintInfo_Prn{};
    QMenu* MENU_HELP = nullptr;
    QAction* MENU_HELP1 = nullptr;
    QAction* MENU_HELP_SUB = nullptr;

    // ---- state
    LayOutState layouts;
    std::unique_ptr<ReadEngine> engine;
    MainScreen& screen() { return engine->screen; }
    bool BatchMode = false;
    int16_t PrnPatternNo = 0;
    StdDenpyouInfo Std;
    SetFileList SetFiles;
    ReadFileList ReadFileMoveList;
    QString MoveFolder;
    int32_t NewImportedCount = 0;
    ScreenNavigation nav;
    // The program settings file read at start-up was refused at a bad key.
    bool SettingsReadFailed = false;

    // ---- members
    bool Fnc_InitSystemData();
    bool Fnc_SetFKeyDisp() { return true; }
    bool Fnc_InputKanri();
    bool Fnc_SetToolTipText();
    bool Fnc_SetTextBoxAppearance(bool allOff, int16_t setLineNo);
    bool Fnc_SetSetFileCombo(int32_t number);
    bool Fnc_SetReadFileInfo(int16_t readFileNo);
    bool Fnc_GetReadFileName(QString& fileName) { return fileDialog(fileName, QStringLiteral("PZN"), false); }
    bool Fnc_GetSaveFileName(QString& fileName) { return fileDialog(fileName, QStringLiteral("PZN"), true); }
    bool Fnc_GetDataLayoutFileName(QString& fileName) { return fileDialog(fileName, QStringLiteral("DLF"), false); }
    bool Fnc_GetSaveDataLayoutFileName(QString& fileName) { return fileDialog(fileName, QStringLiteral("DLF"), true); }
    bool Fnc_SetReadDataTmpToDisp(int32_t index);
    bool Fnc_UpDownChangeValue();
    bool Fnc_InputNew();
    bool Fnc_SetCtrlEnabled(bool enabled);
    bool Fnc_PicBoxPrint(const QString& text);
    bool Fnc_DispGroupName();
    void Fnc_DispNotTrikomiCount(int32_t count);
    // What the settings in force mean for the screen (calculation switches,
    // rounding, slip-kind field).
    bool applySettingsToScreen();

    // ---- commands
    void Command3_Click(int Index);
    void Command3_GotFocus(int Index);
    void Cmd_GetData_Click();
    void Cmd_NextDenpyou_Click();
    void Cmd_Stop_Click();
    void Cmd_Customer_Click();
    void Cmd_Syouhin_Click(int Index);
    void Cmb_SetFile_Click();
    void Cmb_PrnSet_Click();
    void MENU_Read_Click();
    void MENU_WRITE_Click();
    void MENU_DATALREAD_Click();
    void MENU_DATALSAVE_Click();
    void MENU_BAT_Click();
    void MENU_MOVE_FILE_Click();
    void MENU_PrintInfo_Click(int Index);
    void MENU_PrintInfo_Layout_Click(int Index);
    void MENU_PrintInfo_Prn_Click(int Index);
    void MENU_HELP1_Click();
    void MENU_HELP_SUB_Click();

    // ---- field events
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
    void RText02_Change(int Index);
    void RText02_GotFocus(int Index);
    void RText02_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void RText02_KeyPress(int Index, int16_t& KeyAscii);
    void RText02_LostFocus(int Index);
    void MText01_Change(int Index);
    void MText01_GotFocus(int Index);
    void MText01_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void MText01_KeyPress(int Index, int16_t& KeyAscii);
    void MText01_LostFocus(int Index);
    void Txt_Torihikisaki_GotFocus(int Index);
    void Txt_Torihikisaki_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void Txt_Torihikisaki_KeyPress(int Index, int16_t& KeyAscii);
    void Txt_Torihikisaki_LostFocus(int Index);
    void Opt_Head_Click(int Index);
    void Opt_Head_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
    void Text1_Change();
    void UpDown1_Change();

    // The slip-kind text of RText02 27 and its kind (-1 none).
    static QString slipKindText(const QString& fieldText, int32_t& kind);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;
    void Form_Unload(bool& Cancel) override;

private:
    void buildMenus();
    void buildCommandBar();
    void buildHeader1();
    void buildHeader2();
    void buildDetailLines();
    void buildFooter();
    void wireEvents();
    void stackFrames();
    plat::ui::TextBox* addField(plat::ui::ControlArray<plat::ui::TextBox>& array, QWidget* parent, Section s,
                                int index, const plat::ui::Twips& place, int maxLength, bool right);
    // addField for the shared slip screen builders, into array as section s.
    ledgerui::slipscreen::AddField fieldAdder(plat::ui::ControlArray<plat::ui::TextBox>& array, Section s);
    bool fileDialog(QString& fileName, const QString& ext, bool save);
    bool openDataFiles();
    // The data folder beside the program prepared, the management file
    // opened again; False ends the start-up (its message shown).
    bool prepareDefaultDataFolder();
    void readCommandCaptions(int32_t method);

    // The model's texts into every field whose text differs, Change held.
    void showModel();
    // The box of a field and back.
    plat::ui::TextBox* box(FieldRef ref) const;
    // A clerk's edit of a header or footer field fitted into the model.
    void takeEdit(FieldRef ref);
    // A clerk's edit of a grid cell the cell refuses (MainScreen::cellRefusal):
    // said, the text as it stood before, the cursor where the edit began.
    bool refuseCellText(int Index);
    void enterField(plat::ui::TextBox* b, int16_t imeSlot);
    void leaveField(plat::ui::TextBox* b);
    bool keyAccepted(int16_t slot, int16_t key) const;
    // Moves; true when a field took the focus.
    bool focusField(FieldRef ref);
    bool usable(FieldRef ref) const;
    // A move of the navigation carried out; from is stored first when it
    // ends the entry. False when the key is to go on to the control.
    bool applyMove(const FocusMove& move, FieldRef from);
    // The field taken into the working slip by its handler. A date field
    // whose text is no date of the calendar is refused instead: said, the
    // cursor put back, the slip keeping its date (False).
    bool storeField(FieldRef ref);

    void commandBegin();
    void commandEnd();
    bool chooseDataFiles(int kind, QStringList& files);
    void readAndPrint();
    void printShown();
    void readData();
    void rangePrint();
    void setReadControls(bool haveSlips);
    ReadHooks windowHooks();
    // Settings files and layouts taken into force by the menus.
    void layoutsChanged();
    // The shown read slip's fields, buttons and captions.
    void showShownSlip();
    // What the fields of the shown slip hold, a price as it shows once left.
    QStringList slipTexts() const;
    // The shown slip's fields differ from what it showed when shown: it
    // counts as corrected (before it leaves the screen).
    void noteCorrections();
    // A read slip of that index that no import has taken yet.
    bool notImported(int32_t index) const;

    QHash<const QWidget*, FieldRef> refOf_;
    zd::KanriRecord kanri1_, imeModes_, charKinds_;
    bool showing_ = false;     // the model's texts going into the fields
    bool activated_ = false;
    bool pagingText_ = false, pagingUpDown_ = false;
    bool endingAtStart_ = false;
    int commandDepth_ = 0;
    QStringList ReadFileNames;
    // Corrections typed into read slips not imported yet: the slips left
    // corrected, and what the shown one showed when it was shown.
    QSet<int32_t> corrected_;
    QStringList shownTexts_;
    ledgerui::UnsavedGuard* unsaved_ = nullptr;
    // The settings entry the window reads with, for a change declined.
    int setFileShown_ = -1;
};

}  // namespace ostrane
