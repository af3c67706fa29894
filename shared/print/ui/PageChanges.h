// What a print settings dialog of several pages (the eleven patterns of a
// slip kind, the two places of a bar code) holds that is not registered. A
// page holds a change when the records its registration would write differ
// from what they were when the page was first shown (the records as read,
// as the screen shows them) or last registered, or, while it is shown, when
// the screen differs from what it showed then (a text typed that leaves the
// value as it was, a value not yet taken). A page never shown holds none.
// The dialog's UnsavedGuard compares the list of pages that hold one.
//
//     pages_ = PageChanges(kPatternCount, [this](int p) { return recordsNow(p); },
//                          [this] { return ledgerui::typedState(this, {Cmb_Pattern}); });
//     unsaved_->setState([this] { return pages_.changed(); });
//     ...
//     showPattern(); pages_.shown(p);
//     ...
//     written: pages_.registered(); unsaved_->markClean();
#pragma once

#include "datastore/RecordBytes.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zd {

class PageChanges {
public:
    PageChanges() = default;
    // records(page): the bytes registering would write for the page now;
    // screen(): what the screen shows of the page shown.
    PageChanges(int pages, std::function<QByteArray(int page)> records, std::function<QStringList()> screen)
        : records_(std::move(records)), screen_(std::move(screen)), start_(size_t(pages)) {}

    // The page is shown; the first time since it was read or registered,
    // what it holds and shows is its start.
    void shown(int page);
    // Everything was registered: every page starts again from now.
    void registered();
    bool changed(int page) const;
    // The pages that hold a change, by number.
    QStringList changed() const;

private:
    struct Start {
        std::optional<QByteArray> records;
        std::optional<QStringList> screen;
    };
    bool valid(int page) const { return page >= 0 && size_t(page) < start_.size(); }

    std::function<QByteArray(int)> records_;
    std::function<QStringList()> screen_;
    std::vector<Start> start_;
    int shown_ = -1;
};

// A record as its writer lays it out.
template <class Record>
QByteArray recordBytes(const Record& r) {
    RecordBytes out(Record::kSize);
    encode(r, out);
    return out.bytes();
}

}  // namespace zd
