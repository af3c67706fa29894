// Menu definition files: a layout file "<name>.DAT" (window, button grid,
// fonts, title, number box) and an item file of the same name ending "SMN"
// (one line per button), both code page 932 text in the program folder.
//
// Layout file: comma-separated fields, a field in double quotes may hold
// commas; first the marker "メニューファイルの設定", then the version "1" to
// "4", then the fields of that version (see readLayoutFields). Item file:
// the marker "メニュー項目の設定" and the version "1" or "2" as fields, then
// one line per item: caption, command, window style, close flag, usable
// flag and, in version 2, button colour, picture file and group letters,
// split at every comma (no quoting).
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace menu {

inline constexpr int kMenuItemCount = 50;
inline constexpr int32_t kDefaultButtonColor = 0xC0C0C0;  // light grey

struct MenuItem {
    QString Caption;
    QString Command;            // empty, "EXIT", "MENU" + suffix, or a program command line
    // The style the started program's main window opens in: 0 hidden, 1 normal,
    // 2 minimised, 3 maximised, 4 normal without the focus, 6 minimised
    // without the focus; another number starts nothing.
    int16_t WindowStyle = 0;
    int16_t CloseFlag = 0;      // 1: the launcher closes after the start
    int16_t UsableFlag = 0;     // 1: usable (subject to the group letters)
    int32_t ButtonColor = 0;    // &HBBGGRR
    QString PictureFile;        // relative to the program folder
    QString Group;              // group letters
};

// The current menu definition. Positions and sizes are in the window's
// scale units; colours &HBBGGRR.
struct MenuDefinition {
    int32_t Rows = 0;           // buttons per column
    int32_t Columns = 0;
    int32_t ButtonTop = 0;      // of the first button
    int32_t ButtonLeft = 0;
    int32_t Unused5 = 0;
    int32_t Unused6 = 0;
    int32_t ButtonHeight = 0;
    int32_t ButtonWidth = 0;
    int32_t VerticalGap = 0;    // between the buttons of a column
    int32_t HorizontalGap = 0;  // between columns
    int32_t Unused11 = 0;
    int32_t FocusColor = 0;     // back colour of the button that has the focus
    QString ButtonFontName;
    int16_t ButtonFontSize = 0;
    bool ButtonFontBold = false;
    bool ButtonFontItalic = false;
    QString TitleText;
    QString TitleFontName;
    int32_t TitleFontSize = 0;
    bool TitleBold = false;
    bool TitleItalic = false;
    int32_t TitleColor = 0;
    bool TitleLeft = false;     // title at the left of the first column
    bool TitleCenter = false;   // title centred
    int32_t NumberTop = 0;      // the number box
    int32_t NumberLeft = 0;
    int32_t NumberHeight = 0;
    int32_t NumberWidth = 0;
    QString WindowCaption;
    int32_t BackColor = 0;
    int32_t ScaleHeight = 0;    // units the inside of the window is divided into
    int32_t ScaleWidth = 0;
    int32_t WindowHeightPx = 0;
    int32_t WindowWidthPx = 0;
    int32_t PositionCode = 0;   // 0 centred, 2 top right, 3 bottom left, 4 bottom right, else top left
    std::array<MenuItem, kMenuItemCount> Items;
};

// The item file of a layout file: its path with the last three characters
// replaced by "SMN".
QString itemFilePath(const QString& layoutPath);

// Reads the layout file and its item file into definition. What a file's
// version does not carry keeps the definition's value; a wrong marker or an
// unknown version makes that file change nothing. The files are read into a
// copy, so definition changes only when both were read: false for a missing
// file, a layout file that ends before its last field, a field that does not
// convert, an item line without its numbers, or more than 50 item lines.
// Item slots past the item file's last line are emptied (no caption, no
// command, not usable). Program commands not given as an absolute path are
// taken relative to programFolder. File names are found without regard to
// letter case.
bool Fnc_ReadMenuFile(const QString& layoutPath, const QString& programFolder, MenuDefinition& definition);

// The command of an item as stored: empty after trimming gives the empty
// text; "EXIT" (any case) and anything beginning "MENU" (any case) stay as
// they stand; otherwise a program command line, kept when the part before
// its first " /" (its switches) is an absolute path, else joined to the
// program folder.
QString menuCommand(const QString& field, const QString& programFolder);

}  // namespace menu
