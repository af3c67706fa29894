// The preview layouts of タイプ用, タイプ用1型 and 手書用 until they are built:
// empty, so that those kinds show the picture alone.
#include "print/PrImageLayouts.h"

namespace zd::primage {

namespace {

const Layout& emptyLayout(int32_t kind) {
    static Layout layouts[3];
    Layout& l = layouts[kind - 2];
    l.kind = kind;
    l.placeholderLines = 0;
    l.maxLines = 0;
    return l;
}

}  // namespace

const Layout& previewLayoutType() { return emptyLayout(2); }
const Layout& previewLayoutType1() { return emptyLayout(3); }
const Layout& previewLayoutTegaki() { return emptyLayout(4); }

}  // namespace zd::primage
