// Notices of the print engine that the user should read once, not at every
// slip: a font that is not installed, a paper size or bin the printer does
// not offer.
#pragma once

#include <QString>

namespace zd {

// Shows text (information icon) the first time key comes up in this program.
void noticeOnce(const QString& key, const QString& text);
// Forgets the notices shown (tests).
void clearNotices();

}  // namespace zd
