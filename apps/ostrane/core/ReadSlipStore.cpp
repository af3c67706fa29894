// The read slips in their temporary file: the compact form of a slip, the
// slips held decoded, the file made, written, read and removed.
#include "ostrane/core/ReadSlipStore.h"

#include "platform/files.h"
#include "platform/fs.h"
#include "platform/process.h"

#include <cstring>
#include <type_traits>

namespace ostrane {

namespace {

// A field added to a slip is a field to add to its compact form below.
static_assert(sizeof(zd::DHeadRecord) == 1472 && sizeof(zd::DMeisaiRecord) == 352 && sizeof(ReadTmpBuff) == 1840,
              "the compact form of a read slip names every field: add the new one");

// Slips are written out in pieces of this many bytes at least.
constexpr qsizetype kWriteBytes = 256 * 1024;
// No text or list of a slip comes near this.
constexpr uint64_t kMostCount = uint64_t(1) << 20;
const QString kFilePrefix = QStringLiteral("ostrane-slips-");
const QString kFileSuffix = QStringLiteral(".tmp");

// A slip into its compact form, at the end of bytes.
class Out {
public:
    explicit Out(QByteArray& b) : b_(b), from_(b.size()) { room(0); }
    // The bytes written; b holds them at its end.
    qsizetype finish() {
        const qsizetype n = p_ - (b_.data() + from_);
        b_.resize(from_ + n);
        return n;
    }
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void operator()(const T& v) {
        need(sizeof v);
        std::memcpy(p_, &v, sizeof v);
        p_ += sizeof v;
    }
    [[gnu::always_inline]] void operator()(const QString& s) {
        const qsizetype n = s.size();
        const QChar* d = s.constData();
        qsizetype kept = n;
        // A field's padding: blanks, or the NULs of a field never written.
        const bool nul = n > 0 && d[n - 1] == QChar(0);
        const char16_t fill = nul ? u'\0' : u' ';
        // Four units at a time: most of a slip's texts are padding.
        const uint64_t fills = uint64_t(fill) * 0x0001000100010001ULL;
        for (uint64_t w = 0; kept >= 4; kept -= 4) {
            std::memcpy(&w, d + kept - 4, sizeof w);
            if (w != fills) break;
        }
        while (kept > 0 && d[kept - 1] == fill) --kept;
        count(n);
        count((n - kept) * 2 + (nul ? 1 : 0));
        const size_t bytes = size_t(kept) * sizeof(QChar);
        need(bytes);
        std::memcpy(p_, d, bytes);
        p_ += bytes;
    }
    template <class T, size_t N>
    void operator()(const std::array<T, N>& a) {
        for (const T& v : a) (*this)(v);
    }
    [[gnu::always_inline]] void count(qsizetype n) {
        need(10);
        auto v = uint64_t(n);
        while (v >= 0x80) {
            *p_++ = char(uint8_t(v & 0x7F) | 0x80);
            v >>= 7;
        }
        *p_++ = char(v);
    }

private:
    [[gnu::always_inline]] void need(size_t n) {
        if (size_t(end_ - p_) < n) [[unlikely]]
            room(qsizetype(n));
    }
    // n bytes more room at p_ (b's data asked for only here: it may detach).
    void room(qsizetype n) {
        const qsizetype at = p_ ? p_ - b_.data() : from_;
        b_.resize(at + std::max<qsizetype>(n, 2048));
        p_ = b_.data() + at;
        end_ = b_.data() + b_.size();
    }
    QByteArray& b_;
    qsizetype from_;
    char* p_ = nullptr;
    char* end_ = nullptr;
};

// The compact form read back; ok turns False at the first thing that cannot
// be right (the slip then reads as an empty one).
class In {
public:
    In(const char* p, qsizetype n) : p_(p), end_(p + n) {}
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void operator()(T& v) {
        if (!take(sizeof v)) return;
        std::memcpy(&v, p_ - sizeof v, sizeof v);
    }
    void operator()(QString& s) {
        const qsizetype n = count(), padding = count(), fills = padding / 2;
        if (!ok || fills > n || !take(size_t(n - fills) * sizeof(QChar))) {
            ok = false;
            return;
        }
        if (n == 0) {
            s = QString();
            return;
        }
        s = QString(n, Qt::Uninitialized);
        QChar* d = s.data();
        std::memcpy(d, p_ - (n - fills) * qsizetype(sizeof(QChar)), size_t(n - fills) * sizeof(QChar));
        const QChar fill = padding % 2 != 0 ? QChar(0) : QChar(u' ');
        for (qsizetype k = n - fills; k < n; ++k) d[k] = fill;
    }
    template <class T, size_t N>
    void operator()(std::array<T, N>& a) {
        for (T& v : a) (*this)(v);
    }
    qsizetype count() {
        uint64_t v = 0;
        for (int shift = 0; shift < 63; shift += 7) {
            if (!take(1)) return 0;
            const auto c = uint8_t(p_[-1]);
            v |= uint64_t(c & 0x7F) << shift;
            if ((c & 0x80) == 0) {
                if (v > kMostCount) break;
                return qsizetype(v);
            }
        }
        ok = false;
        return 0;
    }
    bool ok = true;

private:
    bool take(size_t n) {
        if (!ok || size_t(end_ - p_) < n) return ok = false;
        p_ += n;
        return true;
    }
    const char* p_;
    const char* end_;
};

// Every field of a header and of a line in declaration order, for writing
// and reading alike.
template <class IO, class H>
void headFields(IO& io, H& h) {
    io(h.Reserve0), io(h.Reserve4), io(h.DeleteFlag), io(h.TokuiRecNo), io(h.OwnSlipNo);
    io(h.CompanyName), io(h.CompanyStoreCode), io(h.StoreName), io(h.ClassCode), io(h.SlipNo);
    io(h.SlipCategory), io(h.SupplierCode), io(h.DeliveryDate), io(h.OrderDate), io(h.Shipment);
    io(h.TotalQuantity), io(h.CostTotal), io(h.SellingTotal);
    io(h.CorrectedTotalQuantity), io(h.CorrectedCostTotal), io(h.CorrectedSellingTotal);
    io(h.ColumnB), io(h.ColumnA), io(h.ColumnD), io(h.ColumnC), io(h.ColumnE), io(h.ColumnF);
    io(h.ColumnG), io(h.ColumnK), io(h.ColumnH), io(h.ColumnI), io(h.ColumnJ), io(h.ColumnL);
    io(h.ActualDeliveryDate), io(h.CorrectionWith), io(h.CorrectionWithout), io(h.Status), io(h.MeisaiRecNo);
    io(h.OwnSlipNoText), io(h.BillingDate), io(h.PartnerName), io(h.Work);
}

template <class IO, class M>
void lineFields(IO& io, M& m) {
    io(m.LineNo), io(m.UnitsPerCase), io(m.Quantity), io(m.GoodsRecNo), io(m.Name), io(m.Spec);
    io(m.GoodsCode2), io(m.Color), io(m.Size), io(m.Cases), io(m.Unit), io(m.CorrectedQuantity);
    io(m.Inquiry), io(m.Category), io(m.CostUnitPrice), io(m.CostAmount), io(m.CorrectedCostAmount);
    io(m.SellingUnitPrice), io(m.CorrectedSellingAmount), io(m.SellingAmount), io(m.DeleteFlag), io(m.GoodsCode1);
}

template <class IO, class B>
void stateFields(IO& io, B& b) {
    io(b.ReadFileNo), io(b.GetMarkState), io(b.MarkPos), io(b.TokuiRecNo), io(b.TokuiNo);
    io(b.GoodsRecNo), io(b.GoodsNo), io(b.MeisaiCount), io(b.LinesLeftOut), io(b.RecordsTold);
}

// The slip's compact form appended to bytes; its size.
qsizetype encodeSlip(const ReadTmpBuff& b, QByteArray& bytes) {
    Out out(bytes);
    headFields(out, b.Head);
    out.count(qsizetype(b.Meisai.held()));
    for (size_t l = 0; l < b.Meisai.held(); ++l) lineFields(out, b.Meisai[l]);
    stateFields(out, b);
    out.count(b.Told.size());
    for (const ToldValue& t : b.Told) {
        out(t.field.section);
        out(t.field.index);
        out(t.held);
    }
    return out.finish();
}

bool decodeSlip(const QByteArray& bytes, ReadTmpBuff& b) {
    b = ReadTmpBuff();
    In in(bytes.constData(), bytes.size());
    headFields(in, b.Head);
    const qsizetype lines = in.count();
    if (!in.ok || lines > zd::kSlipLines) return false;
    b.Meisai.resize(size_t(lines));
    for (qsizetype l = 0; l < lines; ++l) lineFields(in, b.Meisai.line(size_t(l)));
    stateFields(in, b);
    const qsizetype told = in.count();
    if (!in.ok || told > bytes.size()) return false;
    b.Told.resize(told);
    for (ToldValue& t : b.Told) {
        in(t.field.section);
        in(t.field.index);
        in(t.held);
    }
    return in.ok;
}

}  // namespace

const zd::DMeisaiRecord& ReadSlipLines::empty() {
    static const zd::DMeisaiRecord e = zd::Fnc_InitDMeisai();
    return e;
}

bool ReadSlipLines::isEmpty(const zd::DMeisaiRecord& m) {
    // The same bytes are the very same texts and numbers.
    return std::memcmp(static_cast<const void*>(&m), static_cast<const void*>(&empty()), sizeof(m)) == 0 ||
           m == empty();
}

zd::DMeisaiRecord& ReadSlipLines::line(size_t i) {
    while (size_t(lines_.size()) <= i) lines_.append(empty());
    return lines_[qsizetype(i)];
}

void ReadSlipLines::assign(const std::array<zd::DMeisaiRecord, zd::kSlipLines>& lines) {
    size_t n = lines.size();
    while (n > 0 && isEmpty(lines[n - 1])) --n;
    lines_.resize(qsizetype(n));
    for (size_t i = 0; i < n; ++i) lines_[qsizetype(i)] = lines[i];
}

bool ReadSlipLines::operator==(const ReadSlipLines& other) const {
    for (size_t i = 0; i < size(); ++i)
        if (!((*this)[i] == other[i])) return false;
    return true;
}

ReadSlipStore::ReadSlipStore() = default;

ReadSlipStore::~ReadSlipStore() {
    if (fileNo_ != 0 && plat::files::openId(fileNo_) == openId_) plat::files::close(fileNo_);
    if (!path_.isEmpty()) plat::fs::discardFile(path_);
}

void ReadSlipStore::clear() {
    std::vector<Entry>().swap(index_);
    for (Decoded& d : decoded_) d = Decoded();
    pending_ = QByteArray();
    end_ = 0;
    inMemory_ = false;
    if (!path_.isEmpty() && fileOpen()) plat::files::setLength(fileNo_, 0);
}

void ReadSlipStore::resize(qsizetype n) {
    n = std::max<qsizetype>(n, 0);
    for (Decoded& d : decoded_)
        if (d.slip >= n) d = Decoded();
    index_.resize(size_t(n));
}

const ReadSlipStore::Decoded* ReadSlipStore::decodedOf(qsizetype i) const {
    for (const Decoded& d : decoded_)
        if (d.slip == i) return &d;
    return nullptr;
}

uint8_t ReadSlipStore::flagsOf(const ReadTmpBuff& b) {
    return uint8_t((b.GetMarkState != 0 ? kImported : 0) | (b.LinesLeftOut > 0 ? kLinesLeftOut : 0) |
                   (b.RecordsTold > 0 ? kToldRecords : 0) | (!b.Told.isEmpty() ? kToldValues : 0));
}

int16_t ReadSlipStore::markState(qsizetype i) const {
    if (i < 0 || i >= size()) return 0;
    if (const Decoded* d = decodedOf(i)) return d->buff.GetMarkState;
    return (index_[size_t(i)].flags & kImported) != 0 ? int16_t(-1) : int16_t(0);
}

bool ReadSlipStore::mayBeTold(qsizetype i) const {
    if (i < 0 || i >= size()) return false;
    const uint8_t f = [&] {
        const Decoded* d = decodedOf(i);
        return d ? flagsOf(d->buff) : index_[size_t(i)].flags;
    }();
    return (f & (kImported | kLinesLeftOut)) == 0 && (f & (kToldRecords | kToldValues)) != 0;
}

ReadTmpBuff& ReadSlipStore::held(qsizetype i, bool change) const {
    if (i < 0 || i >= size()) {
        // A caller past the end gets a slip of no one's, as an empty one.
        static thread_local ReadTmpBuff outside;
        outside = ReadTmpBuff();
        return outside;
    }
    Decoded* free = nullptr;
    for (Decoded& d : decoded_) {
        if (d.slip == i) {
            d.used = ++uses_;
            d.changed = d.changed || change;
            return d.buff;
        }
        if (!free || (free->slip != -1 && (d.slip == -1 || d.used < free->used))) free = &d;
    }
    if (free->changed) writeBack(*free);
    const Entry& e = index_[size_t(i)];
    QByteArray bytes;
    if (e.at < 0 || !readCopy(e, bytes) || !decodeSlip(bytes, free->buff)) {
        // An empty slip in the room of the one before.
        ReadSlipLines lines = std::move(free->buff.Meisai);
        lines.clear();
        free->buff = ReadTmpBuff();
        free->buff.Meisai = std::move(lines);
    }
    free->slip = i;
    free->changed = change;
    free->used = ++uses_;
    return free->buff;
}

void ReadSlipStore::writeBack(Decoded& d) const {
    Entry& e = index_[size_t(d.slip)];
    e.at = end_ + pending_.size();
    e.bytes = int32_t(encodeSlip(d.buff, pending_));
    e.flags = flagsOf(d.buff);
    d.changed = false;
    if (pending_.size() >= kWriteBytes) flushPending();
}

void ReadSlipStore::flushPending() const {
    if (inMemory_ || pending_.isEmpty()) return;
    if (!fileOpen() || plat::files::put(fileNo_, end_ + 1, pending_.constData(), int32_t(pending_.size())) != 0) {
        // Kept in memory from here on: nothing of a slip is lost.
        inMemory_ = true;
        return;
    }
    end_ += pending_.size();
    pending_.resize(0);
}

bool ReadSlipStore::readCopy(const Entry& e, QByteArray& bytes) const {
    bytes.resize(e.bytes);
    if (e.at >= end_) {
        if (e.at - end_ + e.bytes > pending_.size()) return false;
        std::memcpy(bytes.data(), pending_.constData() + (e.at - end_), size_t(e.bytes));
        return true;
    }
    int32_t got = 0;
    return fileOpen() && plat::files::getBytes(fileNo_, e.at, bytes.data(), e.bytes, &got) == 0 && got == e.bytes;
}

bool ReadSlipStore::fileOpen() const {
    if (fileNo_ != 0 && plat::files::openId(fileNo_) == openId_) return true;
    // Never made, or closed under it (every file of the program closed):
    // made, or opened again as it stands.
    fileNo_ = 0;
    const bool fresh = path_.isEmpty();
    if (fresh) {
        static int made = 0;
        path_ = plat::fs::tempFolder() + kFilePrefix +
                QStringLiteral("%1-%2").arg(plat::process::currentId()).arg(++made) + kFileSuffix;
    }
    const int16_t no = plat::files::freeFile(true);
    if (no == 0 || plat::files::openRegular(path_, no, plat::files::Mode::Binary, plat::files::kAccessReadWrite,
                                            plat::files::kShareDenyBoth) != 0) {
        if (fresh) path_.clear();
        return false;
    }
    if (fresh) {
        // Another's copies of a killed program's slips are not to be read here.
        plat::fs::setPermissions(path_, 0600);
        plat::files::setLength(no, 0);
    }
    fileNo_ = no;
    openId_ = plat::files::openId(no);
    return true;
}

void removeLeftReadSlipFiles() {
    const QString folder = plat::fs::tempFolder();
    QList<plat::fs::Entry> entries;
    if (!plat::fs::listDir(folder, entries)) return;
    for (const plat::fs::Entry& e : entries)
        if (!e.isDir && e.name.startsWith(kFilePrefix) && e.name.endsWith(kFileSuffix))
            plat::fs::removeFile(folder + e.name);  // refused while an Ostrane holds it open
}

}  // namespace ostrane
