// The words the layout dialogs show, and the number texts of their fields.
#pragma once

#include <QString>
#include <QStringList>

namespace elvaro {

inline const QString kRegistered = QStringLiteral("登録しました。");
inline const QString kRegisterFailed = QStringLiteral("登録に失敗しました。");
inline const QString kBadValue = QStringLiteral("不正な値が入っています。");
// A dialog whose records could not be read registers nothing over them.
inline const QString kReadFailed = QStringLiteral("請求書レイアウトを読み込めませんでした。\r\n"
                                                  "画面を閉じて、開き直してください。");
inline const QString kSettingsReadFailed = QStringLiteral("請求書計算設定を読み込めませんでした。\r\n"
                                                          "画面を閉じて、開き直してください。");

// A Single as its field shows it: the decimal text of at most seven
// significant digits ("18", "16.75", "21.425").
QString singleText(float value);

// Lines for a message box, each after CR LF and two blanks; a box holds a
// few lines, so after the 20th the rest are counted ("  ほか 5 件").
QString listedLines(const QStringList& lines);

}  // namespace elvaro
