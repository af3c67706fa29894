// Where the slips of a data file begin and end, record by record, for the
// counting pass and the loading pass alike (they must find the same slips).
// Layout 0 begins a slip with its first record, whatever its key holds (an
// empty first column too), and then at each change of the slip key; every
// record is a detail line. The layouts with
// record marks begin a slip at each header record; detail and footer records
// belong to the slip begun, those before the first header to none (they are
// named, as is a record that holds none of the marks). One mark may stand
// for more than one kind of record.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <utility>

namespace ostrane {

// Key is QString (a record's text) or QByteArray (a line's bytes, compared
// in place as QByteArrayView).
template <class Key>
class SlipSplit {
public:
    // What one record does to the slips.
    struct Part {
        bool closes = false;  // it ends the open slip, before it is taken
        bool begins = false;  // it begins a slip and holds its header (layout 0: its footer too)
        bool detail = false;  // it is a detail line of the slip
        bool footer = false;  // it holds the slip's footer (the layouts with marks)
        bool unmarked = false;      // it holds none of the marks: no part of any slip
        bool beforeHeader = false;  // a detail or footer record before the first header
    };

    static SlipSplit byKey() {
        SlipSplit s;
        s.byKey_ = true;
        return s;
    }
    static SlipSplit byMarks(Key header, Key detail, Key footer) {
        SlipSplit s;
        s.header_ = std::move(header);
        s.detail_ = std::move(detail);
        s.footer_ = std::move(footer);
        return s;
    }

    // The next record that is not blank, by its slip key (layout 0) or its
    // record mark.
    template <class View>
    Part next(const View& key) {
        Part p;
        if (byKey_) {
            p.begins = !open_ || !same(key, key_);
            if (p.begins) key_ = own(key);
            p.detail = true;
        } else {
            p.begins = same(key, header_);
        }
        p.closes = p.begins && open_;
        if (p.closes) ++closed_;
        if (byKey_ || p.begins) open_ = true;
        if (!byKey_) {
            const bool detail = same(key, detail_), footer = same(key, footer_);
            p.detail = open_ && detail;
            p.footer = open_ && footer;
            p.unmarked = !p.begins && !detail && !footer;
            p.beforeHeader = !open_ && (detail || footer);
        }
        return p;
    }
    // A slip is open: the end of the file closes it.
    bool open() const { return open_; }
    // The slips ended by a record that began the next one.
    int32_t closed() const { return closed_; }
    // The slips met so far, the open one included.
    int32_t slips() const { return closed_ + (open_ ? 1 : 0); }

private:
    static bool same(const QString& a, const QString& b) { return a == b; }
    static bool same(QByteArrayView a, const QByteArray& b) { return a == QByteArrayView(b); }
    static QString own(const QString& k) { return k; }
    static QByteArray own(QByteArrayView k) { return k.toByteArray(); }

    bool byKey_ = false;
    bool open_ = false;
    int32_t closed_ = 0;
    Key key_, header_, detail_, footer_;
};

}  // namespace ostrane
