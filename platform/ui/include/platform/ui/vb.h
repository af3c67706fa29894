// The constants the screen code compares with, under the names and values
// the VB runtime gives them, so that a handler reads as the screen's logic
// does ("If KeyCode = vbKeyF7", "MsgBox(..., vbYesNo + vbQuestion)").
#pragma once

#include <cstdint>

namespace plat::ui {

// Message box styles: one button set + one icon + one default button.
inline constexpr int32_t vbOKOnly = 0;
inline constexpr int32_t vbOKCancel = 1;
inline constexpr int32_t vbAbortRetryIgnore = 2;
inline constexpr int32_t vbYesNoCancel = 3;
inline constexpr int32_t vbYesNo = 4;
inline constexpr int32_t vbRetryCancel = 5;
inline constexpr int32_t vbCritical = 16;
inline constexpr int32_t vbQuestion = 32;
inline constexpr int32_t vbExclamation = 48;
inline constexpr int32_t vbInformation = 64;
inline constexpr int32_t vbDefaultButton1 = 0;
inline constexpr int32_t vbDefaultButton2 = 256;
inline constexpr int32_t vbDefaultButton3 = 512;

// Message box answers.
inline constexpr int16_t vbOK = 1;
inline constexpr int16_t vbCancel = 2;
inline constexpr int16_t vbAbort = 3;
inline constexpr int16_t vbRetry = 4;
inline constexpr int16_t vbIgnore = 5;
inline constexpr int16_t vbYes = 6;
inline constexpr int16_t vbNo = 7;

// Key codes (Windows virtual keys) of KeyDown and KeyUp.
inline constexpr int16_t vbKeyBack = 8;
inline constexpr int16_t vbKeyTab = 9;
inline constexpr int16_t vbKeyClear = 12;
inline constexpr int16_t vbKeyReturn = 13;
inline constexpr int16_t vbKeyShift = 16;
inline constexpr int16_t vbKeyControl = 17;
inline constexpr int16_t vbKeyMenu = 18;
inline constexpr int16_t vbKeyPause = 19;
inline constexpr int16_t vbKeyCapital = 20;
inline constexpr int16_t vbKeyEscape = 27;
inline constexpr int16_t vbKeySpace = 32;
inline constexpr int16_t vbKeyPageUp = 33;
inline constexpr int16_t vbKeyPageDown = 34;
inline constexpr int16_t vbKeyEnd = 35;
inline constexpr int16_t vbKeyHome = 36;
inline constexpr int16_t vbKeyLeft = 37;
inline constexpr int16_t vbKeyUp = 38;
inline constexpr int16_t vbKeyRight = 39;
inline constexpr int16_t vbKeyDown = 40;
inline constexpr int16_t vbKeyInsert = 45;
inline constexpr int16_t vbKeyDelete = 46;
inline constexpr int16_t vbKey0 = 48;   // to vbKey0 + 9
inline constexpr int16_t vbKeyA = 65;   // to vbKeyA + 25
inline constexpr int16_t vbKeyNumpad0 = 96;  // to vbKeyNumpad0 + 9
inline constexpr int16_t vbKeyMultiply = 106;
inline constexpr int16_t vbKeyAdd = 107;
inline constexpr int16_t vbKeySubtract = 109;
inline constexpr int16_t vbKeyDecimal = 110;
inline constexpr int16_t vbKeyDivide = 111;
inline constexpr int16_t vbKeyF1 = 112;  // to vbKeyF16 = 127
inline constexpr int16_t vbKeyF16 = 127;

// The Shift argument of KeyDown and KeyUp.
inline constexpr int16_t vbShiftMask = 1;
inline constexpr int16_t vbCtrlMask = 2;
inline constexpr int16_t vbAltMask = 4;

// Check box values.
inline constexpr int16_t vbUnchecked = 0;
inline constexpr int16_t vbChecked = 1;
inline constexpr int16_t vbGrayed = 2;

// Why a form unloads (Form_QueryUnload).
inline constexpr int16_t vbFormControlMenu = 0;  // the close box or Alt+F4
inline constexpr int16_t vbFormCode = 1;         // Unload in code

// Text alignment of text boxes and labels.
inline constexpr int16_t vbLeftJustify = 0;
inline constexpr int16_t vbRightJustify = 1;
inline constexpr int16_t vbCenter = 2;

// Colours: &HBBGGRR literals, and system colours (&H800000nn).
inline constexpr uint32_t vbBlack = 0x000000;
inline constexpr uint32_t vbRed = 0x0000FF;
inline constexpr uint32_t vbGreen = 0x00FF00;
inline constexpr uint32_t vbBlue = 0xFF0000;
inline constexpr uint32_t vbWhite = 0xFFFFFF;
inline constexpr uint32_t vbWindowBackground = 0x80000005;
inline constexpr uint32_t vbWindowText = 0x80000008;
inline constexpr uint32_t vbButtonFace = 0x8000000F;
inline constexpr uint32_t vbButtonText = 0x80000012;
inline constexpr uint32_t vbGrayText = 0x80000011;
inline constexpr uint32_t vbHighlight = 0x8000000D;
inline constexpr uint32_t vbHighlightText = 0x8000000E;
inline constexpr uint32_t vbInfoText = 0x80000017;
inline constexpr uint32_t vbInfoBackground = 0x80000018;

}  // namespace plat::ui
