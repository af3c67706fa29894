// The unit the screens were drawn in: twips at 96 dpi, 15 twips to one
// pixel. The slip printer's bar codes take one screen pixel as their least
// module, so the print side needs it without the window layer.
#pragma once

namespace plat::ui {

inline constexpr int kTwipsPerPixel = 15;

}  // namespace plat::ui
