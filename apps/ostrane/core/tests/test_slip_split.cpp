// Where slips begin and end in a data file's records: by a change of the slip
// key or at header records, what a record before the first slip does, equal
// marks, an empty first key; the split of a line's bytes (the counting
// pass) finds what the split of its text (the loading pass) finds, and a
// reading run's counting pass counts the slips its loading pass stores.
#include "read_fixture.h"

#include "ostrane/core/SlipSplit.h"

#include <type_traits>

namespace {

using namespace rdtest;
using ostrane::SlipSplit;

// Each record's part, space-separated: c closes, b begins, d detail, f
// footer, - nothing; then "=" and the slips met.
// Records as text (the loading pass) or as a view of their bytes (the
// counting pass).
template <class Key>
QString trace(SlipSplit<Key> split, const QStringList& records) {
    QStringList parts;
    for (const QString& r : records) {
        typename SlipSplit<Key>::Part p;
        if constexpr (std::is_same_v<Key, QString>) {
            p = split.next(r);
        } else {
            const QByteArray bytes = r.toLatin1();
            p = split.next(QByteArrayView(bytes));
        }
        QString t;
        if (p.closes) t += u'c';
        if (p.begins) t += u'b';
        if (p.detail) t += u'd';
        if (p.footer) t += u'f';
        parts << (t.isEmpty() ? QStringLiteral("-") : t);
    }
    return parts.join(u' ') + QStringLiteral(" =%1").arg(split.slips());
}

TEST(SlipSplit, SlipsOfRecordsByKeyOrByMarks) {
    struct Case {
        const char* what;
        bool byKey;
        QStringList records;
        QString parts;
    };
    const Case cases[] = {
        {"a slip at each change of the key", true, {"1", "1", "2", "2", "2"}, "bd d cbd d d =2"},
        {"a key met again begins a slip again", true, {"1", "2", "1"}, "bd cbd cbd =3"},
        {"an empty key on the first records: they begin the first slip, no line lost", true, {"", "", "1"},
         "bd d cbd =2"},
        {"an empty key on every record: one slip of them all", true, {"", "", ""}, "bd d d =1"},
        {"no records, no slip", true, {}, " =0"},
        {"header, details and footer", false, {"H", "D", "D", "F", "H", "D"}, "b d d f cb d =2"},
        {"records before the first header belong to no slip", false, {"D", "F", "H", "D"}, "- - b d =1"},
        {"a record of no kind is passed over", false, {"H", "Z", "D"}, "b - d =1"},
        {"details only: no slip", false, {"D", "D"}, "- - =0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto text = c.byKey ? SlipSplit<QString>::byKey() : SlipSplit<QString>::byMarks("H", "D", "F");
        EXPECT_EQ(trace(text, c.records), c.parts);
        // The counting pass compares the line's bytes, in place.
        const auto bytes = c.byKey ? SlipSplit<QByteArray>::byKey()
                                   : SlipSplit<QByteArray>::byMarks("H", "D", "F");
        EXPECT_EQ(trace(bytes, c.records), c.parts);
    }
    // One mark for the header and the detail records: each is both.
    EXPECT_EQ(trace(SlipSplit<QString>::byMarks("X", "X", "F"), {"X", "X", "F"}), "bd cbd f =2");
}

class CountingPassTest : public ReadTest {};

TEST_F(CountingPassTest, CountsTheSlipsTheLoadingPassStores) {
    struct Case {
        const char* what;
        std::function<void(CountingPassTest&)> layout;
        QByteArray bytes;
        int slips;
    };
    const auto csv = [](const QStringList& lines) {
        QByteArray b;
        for (const QString& l : lines) b += sjis(l) + "\r\n";
        return b;
    };
    const auto fixed = [](const QStringList& marks) {
        QByteArray b;
        for (const QString& m : marks) b += record(128, {{1, m}, {3, u"品"_qs}});
        return b;
    };
    const Case cases[] = {
        {"comma-separated, by the slip number",
         [](CountingPassTest& t) {
             t.settings().FileKind = 0;
             t.settings().LayOutNo = 0;
             t.useOnly(0, {23, 18, 31});
         },
         csv({"1,A,x", "1,A,y", "", u"2,Ｂ,z"_qs, "3,C,x"}), 3},
        {"comma-separated records with marks, a detail before the first header",
         [](CountingPassTest& t) {
             t.settings().FileKind = 0;
             t.settings().LayOutNo = 1;
             t.marks("H", "D", "F");
             t.useOnly(1, {0, 23, ostrane::kDetailCheckSlot, 31});
         },
         csv({"D,lost", "H,1", "D,x", "H,2", "D,y", "D,z"}), 2},
        {"fixed-length records with marks",
         [](CountingPassTest& t) {
             t.fixedLayout(1);
             t.place(1, 0, 1, 2);
             t.marks("HD", "MD", "FD");
             t.place(1, 31, 3, 25);
         },
         fixed({"HD", "MD", "MD", "HD", "MD", "FD", "HD"}), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.setStandard();
        state.takeMarks(false);
        c.layout(*this);
        QStringList progress;
        engine->hooks.progress = [&progress](const QString& t) { progress << t; };
        ASSERT_TRUE(read({inboxFile("count.dat", c.bytes)}));
        EXPECT_EQ(engine->ReadCount, c.slips);
        // The loading pass's count over the counting pass's.
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(progress.last(), QStringLiteral("データ読み込み中(%1/%1)").arg(c.slips));
    }
}

}  // namespace
