// The print settings dialog "印刷設定 - <slip kind>" of one slip kind, all eleven patterns.
#pragma once

#include <QWidget>
#include <cstdint>

namespace zd {

// Opens the dialog modally over owner.
void showPrintSettings(QWidget* owner, int32_t kind);

}  // namespace zd
