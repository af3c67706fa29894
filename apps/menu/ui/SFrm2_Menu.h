// The launcher's window: a grid of up to 50 buttons laid out from the
// current menu definition, a title and a number box. A button, Enter on it,
// or its number typed into the number box ("a-b": item a, then item b of the
// submenu a opens) starts a program, opens a submenu or closes the launcher.
#pragma once

#include "menu/core/MenuFile.h"
#include "menu/core/MenuSettings.h"
#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QString>
#include <cstdint>

namespace menu {

// The start's test for a running launcher of this program file: the one
// running brings its window of the caption kept in "MenuInfo.DAT" of the
// program folder to the front. Where it has no such window, or does not
// answer within a few seconds, the launcher says it runs already. True when
// another launcher runs: this start ends.
bool endForRunningLauncher(const QString& programPath, const QString& programFolder);

class SFrm2_Menu : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm2_Menu(QWidget* owner = nullptr);

    plat::ui::TextBox* txt_MenuNo = nullptr;
    plat::ui::ControlArray<plat::ui::CommandButton> cmdMenu;
    // One-unit strips over the bottom and right edges of each button, in
    // the window's back colour.
    QList<QWidget*> PicUnder;
    QList<QWidget*> PicRight;
    plat::ui::Label* LblTitle = nullptr;

    // Before the window loads: the whole command line (the first menu's
    // suffix), the program folder and the program file's name (for its
    // settings file). Defaults: empty, the folder and name of this program.
    void setCommandLine(const QString& commandLine) { suffix_ = commandLine; }
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }
    void setProgramName(const QString& name) { programName_ = name; }

    const MenuSettings& settings() const { return settings_; }
    const MenuDefinition& definition() const { return definition_; }
    QString menuSuffix() const { return suffix_; }

    bool MenuINIT();
    void MakeMenu();
    void RunApps(const QString& text, const QString& addedCommand = QString());

    void cmdMenu_Click(int index);
    void cmdMenu_GotFocus(int index);
    void cmdMenu_LostFocus(int index);
    void txt_MenuNo_GotFocus();
    void txt_MenuNo_KeyDown(int16_t& KeyCode, int16_t Shift);
    void txt_MenuNo_KeyPress(int16_t& KeyAscii);

protected:
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_Unload(bool& Cancel) override;

private:
    enum class Step { Done, Stopped, Failed };
    // A button that is laid out and enabled (index from 0).
    bool usable(int index) const;
    // Opens the submenu of a "MENU" command; false when it was not opened.
    bool openSubmenu(const QString& command);
    // Starts an item's program; the newer-files copy first when copyFirst.
    Step startItem(int index, bool copyFirst);
    void message(const QString& text);
    void focusNumberBox();
    // Units of the window's scale to pixels.
    int unitsX(double units) const;
    int unitsY(double units) const;

    MenuSettings settings_;
    MenuDefinition definition_;
    QString programFolder_;
    QString programName_;
    QString suffix_;
    bool closingAfterStart_ = false;
    uint32_t savedColor_ = 0;
    double pxPerUnitX_ = 1.0 / 15;
    double pxPerUnitY_ = 1.0 / 15;
};

}  // namespace menu
