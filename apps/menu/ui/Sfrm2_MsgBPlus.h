// The launcher's message box: the system message box's button sets, icons
// and default buttons, with the prompt in a chosen font and Japanese button
// captions, laid out in twips of the inside of the box.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace menu {

// The button sets beyond the flags' own: 1 Yes and Cancel, 2 Yes and No.
inline constexpr int16_t kCustomYesCancel = 1;
inline constexpr int16_t kCustomYesNo = 2;

// Shows the box and returns the answer (vbOK ... vbNo); 0 when it could not
// be shown. flags: button set + icon + default button (+ 4096 system modal,
// shown modal to the program; + 16384 a help button, shown when a help file
// is given, which opens the file). width and height 0: fitted to the prompt.
// While one box is on screen a further one is the plain message box.
int16_t Fnc_MsgBPlus(const QString& prompt, int32_t flags, const QString& title, const QString& fontName,
                     double fontSize, bool italic = false, bool bold = false, int width = 0, int height = 0,
                     const QString& helpFile = QString(), int32_t helpContext = 0, int16_t customSet = 0);

// The launcher's messages: OK only, no icon, font "System" 11.
int16_t launcherMessage(const QString& prompt, const QString& title, int32_t flags = 0);

class Sfrm2_MsgBPlus : public plat::ui::Form {
    Q_OBJECT

public:
    Sfrm2_MsgBPlus();

    plat::ui::ControlArray<plat::ui::CommandButton> Cmd_bt;  // 0-2 the answers, 3 help
    plat::ui::ControlArray<plat::ui::Label> Img_Icons;       // 0 unused; 1 critical ... 4 information
    plat::ui::Label* Lbl_Prompt = nullptr;

    // Lays the box out; false for nothing to show.
    bool Prepare(const QString& prompt, int32_t flags, const QString& title, const QString& fontName,
                 double fontSize, bool italic, bool bold, int width, int height, const QString& helpFile,
                 int16_t customSet);

    // The answers of the shown buttons, in order.
    QList<int16_t> answers() const { return answers_; }
    // The answer given (0 before a button was pressed).
    int16_t result() const { return result_; }
    // Presses the shown button that gives the answer; false when none does.
    bool press(int16_t answer);

    void Cmd_bt_Click(int index);

protected:
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void Form_QueryUnload(bool& Cancel, int16_t UnloadMode) override;

private:
    QList<int16_t> answers_;
    QList<QChar> accessKeys_;
    int cancelIndex_ = -1;
    int16_t result_ = 0;
    QString helpFile_;
};

}  // namespace menu
