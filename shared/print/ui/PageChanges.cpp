/*
 * Keeps a starting snapshot of record bytes and screen text for each page, and finds changes by
 * calling the same callbacks again and comparing.
 */
#include "print/ui/PageChanges.h"

namespace zd {

void PageChanges::shown(int page) {
    if (!valid(page)) return;
    shown_ = page;
    Start& s = start_[size_t(page)];
    // Filled only while empty, so coming back to a page does not turn its earlier edits into the
    // new start.
    if (!s.records) s.records = records_(page);
    if (!s.screen) s.screen = screen_();
}

void PageChanges::registered() {
    for (size_t p = 0; p < start_.size(); ++p) {
        Start& s = start_[p];
        if (s.records) s.records = records_(int(p));
        // A page not shown now shows what was registered when it comes back.
        s.screen.reset();
    }
    if (valid(shown_)) start_[size_t(shown_)].screen = screen_();
}

bool PageChanges::changed(int page) const {
    if (!valid(page)) return false;
    const Start& s = start_[size_t(page)];
    if (s.records && *s.records != records_(page)) return true;
    // screen_ describes the page on show, so the other pages are judged by their records alone.
    return page == shown_ && s.screen && *s.screen != screen_();
}

QStringList PageChanges::changed() const {
    QStringList out;
    for (size_t p = 0; p < start_.size(); ++p)
        if (changed(int(p))) out << QString::number(p);
    return out;
}

}  // namespace zd
