// The key rebuilds of the four ledgers.
#include "keyindex/KeyRebuild.h"

#include "datastore/DataDamage.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_Date.h"
#include "datastore/Mdl_File.h"
#include "datastore/SCheck.h"
#include "helpers/Mdl_Lock.h"
#include "keyindex/KeyBuild.h"
#include "keyindex/KeySession.h"

#include <cmath>
#include <initializer_list>

namespace zd {

bool RebuildStopFlag = false;

using keyindex::KeySession;

namespace {

// Cached records are written out and dropped when they grow past this, so a
// rebuild of a large ledger holds a bounded amount in memory.
constexpr int64_t kCacheLimit = 64ll * 1024 * 1024;

bool openSlot(int slot) {
    int16_t err = 0;
    return Fnc_FileOpenRandom(slotPath(slot), FileSlot[slot], kRangeUpper, 3, 4,
                              fileRecordLength(slot), err);
}

void closeSlot(int slot) {
    int16_t err = 0;
    Fnc_FileCloseNo(FileSlot[slot], err);
}

// Ledger file, then per key kind its table, mirror and block file.
bool openSet(std::initializer_list<int> ledgers, int table, int mirror, int block, int kinds) {
    for (int s : ledgers)
        if (!openSlot(s)) return false;
    for (int k = 0; k < kinds; ++k)
        if (!openSlot(table + k) || !openSlot(mirror + k) || !openSlot(block + k)) return false;
    return true;
}

void closeSet(std::initializer_list<int> ledgers, int table, int mirror, int block, int kinds) {
    for (int s : ledgers) closeSlot(s);
    for (int k = 0; k < kinds; ++k) {
        closeSlot(table + k);
        closeSlot(mirror + k);
        closeSlot(block + k);
    }
}

void openKanri2() {
    if (FileSlot[kWriteSet + kSlotKanri] == 0) Fnc_OpenKanriFile2();
}

// The run common to every ledger: lock, count, one call of perRecord per
// record with progress and stop, everything written before the unlock.
class Run {
public:
    Run(KeySession& s, const RebuildProgress& p, int32_t lockRecord)
        : s_(s), p_(p), lockRecord_(lockRecord) {}
    ~Run() {
        if (locked_) {
            int16_t err = 0;
            Fnc_FileUnLock(FileSlot[kWriteSet + kSlotKanri], lockRecord_, err);
        }
    }

    bool lock() {
        int16_t err = 0;
        locked_ = Fnc_FileLock(FileSlot[kWriteSet + kSlotKanri], lockRecord_, err);
        return locked_;
    }

    // First number of a management record through slot 100.
    bool number(int32_t record, int index, int32_t& value) {
        QByteArray b;
        if (!readRecordBytes(kWriteSet + kSlotKanri, record, 240, b, s_.retry())) return false;
        value = getI32(b.constData() + 60 + 4 * index);
        return true;
    }

    // The number of records of the ledger in the slot (value 0 of its
    // management record), which the ledger file must hold: a larger count
    // would make up keys for records that are not there.
    bool ledgerCount(int32_t record, int ledgerSlot, int32_t& n) {
        return number(record, 0, n) &&
               countFitsFile(ledgerSlot, n, kWriteSet + kSlotKanri, ledgerCountSlack(ledgerSlot));
    }

    template <typename F>
    bool loop(int32_t n, const QString& text, F&& perRecord) {
        if (p_.setRange) p_.setRange(1, n <= 1 ? 2 : n);
        for (int32_t i = 1; i <= n; ++i) {
            if (p_.setCaption)
                p_.setCaption(text + u'(' + QString::number(rebuildPercent(i, n)) + QStringLiteral("%)"));
            if (p_.setValue) p_.setValue(i);
            if (p_.doEvents) p_.doEvents();
            if (RebuildStopFlag) break;
            if (!perRecord(i)) {
                // Nothing of a half-done record reaches the files.
                s_.discard();
                return false;
            }
            if (s_.cachedBytes() > kCacheLimit && !s_.flush(true)) return false;
        }
        return s_.flush(true);
    }

    bool unlock() {
        int16_t err = 0;
        const bool ok = Fnc_FileUnLock(FileSlot[kWriteSet + kSlotKanri], lockRecord_, err);
        locked_ = false;
        return ok;
    }

private:
    KeySession& s_;
    const RebuildProgress& p_;
    int32_t lockRecord_;
    bool locked_ = false;
};

// Days since 2000-01-01 of a billing date as the date normalisation reads it;
// false when it gives no date.
bool billingDay(const QString& billing, int32_t& day) {
    const QString text = billing.section(QChar(0), 0, 0).trimmed();
    if (text.isEmpty()) return false;
    QString norm;
    if (!Fnc_CreateDateTime(text, norm, kDateKindDate, plat::vb::Date::today())) return false;
    plat::vb::Date d, base;
    if (!plat::vb::Date::fromParts(norm.mid(0, 4).toInt(), norm.mid(5, 2).toInt(),
                                   norm.mid(8, 2).toInt(), 0, 0, 0, d) ||
        !plat::vb::Date::fromParts(2000, 1, 1, 0, 0, 0, base))
        return false;
    day = int32_t(std::llround(d.serial() - base.serial()));
    return true;
}

bool digitsOnly(const QString& field) {
    const QString t = field.section(QChar(0), 0, 0).trimmed();
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool headerInvalid(const DHeadRecord& h) {
    if (h.DeleteFlag > 1) return true;
    if (h.OwnSlipNo > int64_t(99999999) * 10000) return true;
    if (h.CorrectionWith > 1 || h.CorrectionWithout > 1) return true;
    if (h.Status[0] > 1 || h.Status[1] != 0 || h.Status[2] > 4) return true;
    return !digitsOnly(h.DeliveryDate) || !digitsOnly(h.OrderDate) ||
           !digitsOnly(h.ActualDeliveryDate) || !digitsOnly(h.BillingDate);
}

}  // namespace

int32_t rebuildPercent(int32_t i, int32_t n) {
    // As the caption always showed it: the quotient in double, times 100, truncated.
    return int32_t(std::trunc(double(i) / double(n) * 100.0));
}

bool Fnc_SyouhinFileOpen2() {
    return openSet({kWriteSet + kSlotGoods}, kWriteSet + kSlotGoodsKey,
                   kWriteSet + kSlotGoodsKeyMirror, kWriteSet + kSlotGoodsKeyBlock, 5);
}

bool Fnc_SyouhinFileClose2() {
    closeSet({kWriteSet + kSlotGoods}, kWriteSet + kSlotGoodsKey, kWriteSet + kSlotGoodsKeyMirror,
             kWriteSet + kSlotGoodsKeyBlock, 5);
    return true;
}

bool Fnc_DenpyouFileClose() {
    closeSet({kSlotDHead, kSlotDMeisai}, kSlotDHeadKey, kSlotDHeadKeyMirror, kSlotDHeadKeyBlock, 5);
    closeSlot(kSlotSCheck);
    return true;
}

bool Fnc_DenpyouSearchKeyBuild(const RebuildProgress& progress, const QString& text) {
    const QString caption = text.isEmpty() ? QStringLiteral("伝票検索キー再構築中") : text;
    Fnc_OpenDenpyoFile2();
    openKanri2();
    KanriRecord invoice;
    Fnc_ReadKanri(39, invoice, false);
    bool result = false;
    {
        KeySession s(KeyFamily::DHead);
        s.setDataCountCached(true);
        Run run(s, progress, 4);
        int32_t n = 0, ownKind = 0;
        if (run.lock() && run.ledgerCount(4, kWriteSet + kSlotDHead, n) && run.number(4, 3, ownKind)) {
            // One rule with the opening of the management file: a kind outside
            // 0-3 is the running number.
            OwnSlipNoKind = normalOwnSlipKind(ownKind);
            s.setNumericSlipNo(isNumericOwnSlipKind(OwnSlipNoKind));
            keyindex::RecordFileCache scheck(kWriteSet + kSlotSCheck, 4, QByteArray(4, '\0'), 1024);
            const int32_t slipDateKind = invoice.NumA[2];
            const bool numeric = s.numericSlipNo();
            result = run.loop(n, caption, [&](int32_t i) {
                DHeadRecord h;
                if (!Fnc_ReadDHead(i, h, true)) return false;
                const bool empty = h.OwnSlipNo == 0 && h.OwnSlipNoText.section(QChar(0), 0, 0)
                                                           .trimmed()
                                                           .isEmpty();
                if (empty || headerInvalid(h)) {
                    h.DeleteFlag = 1;
                    if (!Fnc_FileRecordPad(kWriteSet + kSlotDHead, i) ||
                        !Fnc_WriteDHead(i, h, true))
                        return false;
                }
                int32_t day = 0;
                // A day before 2000-01-01 has no count record: it is not counted
                // (the run used to end there, leaving the later slips unindexed).
                if (billingDay(h.BillingDate, day) && day >= 0) {
                    char v[4];
                    if (!scheck.read(day + 1, v, s.retry())) return false;
                    putI32(v, getI32(v) + 1);
                    if (!scheck.write(day + 1, v, s.retry())) return false;
                }
                for (int16_t k = 0; k < 5; ++k)
                    if (!s.insertEntry(k, dheadKeyEntry(k, h, i, numeric, slipDateKind).toBytes()))
                        return false;
                return true;
            });
            if (result) result = scheck.flush(s.retry(), true);
            if (result) result = run.unlock();
        }
    }
    Fnc_CloseDenpyoFile2();
    Fnc_CloseKanriFile2();
    return result;
}

bool Fnc_SyouhinSearchKeyBuild(const RebuildProgress& progress, const QString& text) {
    const QString caption = text.isEmpty() ? QStringLiteral("商品検索キー再構築中") : text;
    Fnc_SyouhinFileOpen2();
    openKanri2();
    bool result = false;
    {
        KeySession s(KeyFamily::Goods);
        s.setDataCountCached(true);
        Run run(s, progress, 3);
        int32_t n = 0;
        if (run.lock() && run.ledgerCount(3, kWriteSet + kSlotGoods, n)) {
            result = run.loop(n, caption, [&](int32_t i) {
                GoodsRecord g = Fnc_InitGoods();
                if (!readGoods(kWriteSet + kSlotGoods, i, g)) return false;
                for (int16_t k = 0; k < 5; ++k)
                    if (!s.insertEntry(k, goodsKeyEntry(k, g, i).toBytes())) return false;
                return true;
            });
            if (result) result = run.unlock();
        }
    }
    Fnc_SyouhinFileClose2();
    Fnc_CloseKanriFile2();
    return result;
}

bool Fnc_CustomerSearchKeyBuild(const RebuildProgress& progress, const QString& text) {
    const QString caption = text.isEmpty() ? QStringLiteral("得意先検索キー再構築中") : text;
    const auto ledgers = {kWriteSet + kSlotTokui, kWriteSet + kSlotTokui2};
    openSet(ledgers, kWriteSet + kSlotTokuiKey, kWriteSet + kSlotTokuiKeyMirror,
            kWriteSet + kSlotTokuiKeyBlock, 4);
    openKanri2();
    bool result = false;
    {
        KeySession s(KeyFamily::Tokui);
        s.setDataCountCached(true);
        Run run(s, progress, 2);
        int32_t n = 0;
        if (run.lock() && run.ledgerCount(2, kWriteSet + kSlotTokui, n)) {
            result = run.loop(n, caption, [&](int32_t i) {
                TokuiRecord t = Fnc_InitTokui();
                if (!readTokui(kWriteSet + kSlotTokui, i, t)) return false;
                for (int16_t k = 0; k < 4; ++k)
                    if (!s.insertEntry(k, tokuiKeyEntry(k, t, i).toBytes())) return false;
                return true;
            });
            if (result) result = run.unlock();
        }
    }
    closeSet(ledgers, kWriteSet + kSlotTokuiKey, kWriteSet + kSlotTokuiKeyMirror,
             kWriteSet + kSlotTokuiKeyBlock, 4);
    Fnc_CloseKanriFile2();
    return result;
}

bool Fnc_C_G_T_SearchKeyBuild(const RebuildProgress& progress) {
    Fnc_OpenC_G_TankaFile2();
    openKanri2();
    bool result = false;
    {
        KeySession s(KeyFamily::CGTanka);
        s.setDataCountCached(true);
        Run run(s, progress, 41);
        int32_t n = 0;
        if (run.lock() && run.ledgerCount(41, kWriteSet + kSlotCGTanka, n)) {
            result = run.loop(n, QStringLiteral("得意先商品単価の検索キー再構築中"), [&](int32_t i) {
                CGTankaRecord r = Fnc_InitC_G_Tanka();
                if (!readCGTanka(kWriteSet + kSlotCGTanka, i, r)) return false;
                for (int16_t k = 0; k < 2; ++k)
                    if (!s.insertEntry(k, cgTankaKeyEntry(k, r, i).toBytes())) return false;
                return true;
            });
            if (result) result = run.unlock();
        }
    }
    Fnc_CloseC_G_TankaFile2();
    Fnc_CloseKanriFile2();
    return result;
}

}  // namespace zd
