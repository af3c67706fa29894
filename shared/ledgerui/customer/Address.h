// Address capture from postal codes: address candidates from the postal-code
// dictionary (in place of the input method's conversion list) or from the
// outside reading helper program, the choice of the candidate that begins
// with a prefecture, and its split into the two address lines.
//
// The helper program route: its program path and identification text are
// settings ("ZidideV5.INI", section "FURIGANA", keys "PATH", "SN" and "WAIT"
// in seconds); the program is started with an argument list, never through
// a shell, in the program folder; each process has its own exchange file
// "CheckString/Kana<process id>.txt", so that two programs started from one
// folder never read each other's answer; a helper that does not end within
// its time limit is stopped.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace zd {

// Address candidates of a postal code from the dictionary: True with the
// list (also empty); False when the dictionary cannot be read.
bool Fnc_GetImmConversionList(const QString& text, QStringList& candidates, int16_t& count);

// The first of the count candidates that begins with a prefecture name
// (the four-character ones compared with four characters, the others with
// three); empty when none does. True.
bool Fnc_PickPrefectureAddress(int16_t count, const QStringList& candidates, QString& result);

// Splits after the last "郡", else the last "市", else the last "区"; an
// address without any of them is line 1 whole. True.
bool Fnc_SplitAddress(const QString& address, QString& line1, QString& line2);

// Exchange file: direction -1 writes text (the old file deleted first), 0
// reads it back. exchangeName is the path relative to the program folder
// that the helper is given. False on a failed write or read.
bool Fnc_KanaFileAccess(int16_t direction, QString& text, QString& exchangeName);
// Deletes the exchange file at path (True also when there was none).
bool Fnc_DeleteKanaFile(const QString& path);
// Helper program path and identification text, from the settings.
QString Fnc_GetFuriganaExePath();
QString Fnc_GetFuriganaIdText();

}  // namespace zd

namespace ledgerui::customer {

// The exchange file of this process, relative to the program folder.
QString kanaExchangeName();

// Time limit of the helper program in milliseconds (setting "WAIT", default 30 s).
int furiganaTimeLimitMs();

enum class HelperResult { Ended, NotStarted, TimedOut };

// The helper's answer for a postal code: written to the exchange file, the
// helper run (plat::process::run) in the program folder with "FL:" exchange,
// "CH:2" and "SN:" identification text and its time limit, the answer read
// back, cut at its first NUL and right-trimmed. pump runs between short
// waits (the window's pending events) and may return false to give up; a
// helper still running at the limit or then is killed.
HelperResult askFuriganaHelper(const QString& postalCode, QString& answer, bool& read,
                               const std::function<bool()>& pump);

// The dictionary folder from the settings, else the one of this build.
QString zipcodeFolder();

}  // namespace ledgerui::customer
