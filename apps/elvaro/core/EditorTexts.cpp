#include "elvaro/core/EditorTexts.h"

namespace elvaro {

QString singleText(float value) {
    return QString::number(double(value), 'g', 7).toUpper();
}

}  // namespace elvaro
