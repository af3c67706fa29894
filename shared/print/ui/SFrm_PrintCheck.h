// The print-range check dialog "印刷設定確認" of one slip kind and pattern.
#pragma once

#include <QWidget>
#include <cstdint>

namespace zd {

// Opens the dialog modally over owner.
void showPrintCheck(QWidget* owner, int32_t kind, int32_t pattern);

}  // namespace zd
