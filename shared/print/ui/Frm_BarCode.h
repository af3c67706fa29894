// The bar code settings dialog of one slip kind and pattern.
#pragma once

#include <QWidget>
#include <cstdint>

namespace zd {

// Opens the dialog modally over owner.
void showBarCodeSettings(QWidget* owner, int32_t kind, int32_t pattern);

}  // namespace zd
