/*
 * Turns a postal code into address text by one of two routes, and cuts an address into two lines.
 * On the dictionary route Fnc_GetImmConversionList fills a candidate list from which
 * Fnc_PickPrefectureAddress takes one. On the helper route askFuriganaHelper writes the code to an
 * exchange file, runs an outside program, reads the same file back and deletes it. Both routes
 * take their settings from one INI file in the program folder.
 */
#include "ledgerui/customer/Address.h"

#include "datastore/CutNullStr.h"
#include "datastore/SystemPath.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/zipcode.h"

namespace {

const char16_t* const kPrefectures[47] = {
    u"北海道", u"青森県", u"岩手県", u"宮城県", u"秋田県", u"山形県", u"福島県", u"茨城県",
    u"栃木県", u"群馬県", u"埼玉県", u"千葉県", u"東京都", u"神奈川県", u"新潟県", u"富山県",
    u"石川県", u"福井県", u"山梨県", u"長野県", u"岐阜県", u"静岡県", u"愛知県", u"三重県",
    u"滋賀県", u"京都府", u"大阪府", u"兵庫県", u"奈良県", u"和歌山県", u"鳥取県", u"島根県",
    u"岡山県", u"広島県", u"山口県", u"徳島県", u"香川県", u"愛媛県", u"高知県", u"福岡県",
    u"佐賀県", u"長崎県", u"熊本県", u"大分県", u"宮崎県", u"鹿児島県", u"沖縄県",
};

QString settingsFile() { return zd::programFolder() + QStringLiteral("/ZidideV5.INI"); }

QString setting(const QString& key) {
    return plat::profile::readString(settingsFile(), QStringLiteral("FURIGANA"), key);
}

QString exchangePath() { return zd::programFolder() + QLatin1Char('/') + ledgerui::customer::kanaExchangeName(); }

}  // namespace

namespace zd {

bool Fnc_GetImmConversionList(const QString& text, QStringList& candidates, int16_t& count) {
    count = 0;
    candidates.clear();
    // A folder that is already set is kept, so the setting is consulted only while none is.
    if (plat::zipcode::dictionaryFolder().isEmpty())
        plat::zipcode::setDictionaryFolder(ledgerui::customer::zipcodeFolder());
    if (!plat::zipcode::addresses(text, candidates)) return false;
    // The count is capped to fit int16_t: 40000 candidates give 32767, where a bare cast would
    // give -25536. The list itself keeps every entry.
    count = int16_t(qMin<qsizetype>(candidates.size(), 32767));
    return true;
}

// The return value does not tell whether a match was found; test result for empty. The loop stops
// at the smaller of count and the list size, so a count that is too large reads nothing past the
// end.
bool Fnc_PickPrefectureAddress(int16_t count, const QStringList& candidates, QString& result) {
    result.clear();
    for (int i = 0; i < count && i < candidates.size(); ++i) {
        const QString& c = candidates[i];
        for (const char16_t* p : kPrefectures) {
            const QString name = QString::fromUtf16(p);
            if (c.left(int(name.size())) == name) {
                result = c;
                return true;
            }
        }
    }
    return true;
}

// The order of the searches decides, not the position in the text. 東京都港区芝 has only 区 and gives
// 東京都港区 and 芝, while 神奈川県横浜市西区 is cut after 市, leaving 西区 for line2. With no marker line2 is not
// written and keeps the caller's value.
bool Fnc_SplitAddress(const QString& address, QString& line1, QString& line2) {
    qsizetype at = address.lastIndexOf(u'郡');
    if (at < 0) at = address.lastIndexOf(u'市');
    if (at < 0) at = address.lastIndexOf(u'区');
    if (at < 0) {
        line1 = address;
        return true;
    }
    line1 = address.left(at + 1);
    line2 = address.mid(at + 1);
    return true;
}

bool Fnc_DeleteKanaFile(const QString& path) {
    if (!plat::fs::exists(path)) return true;
    return plat::fs::discardFile(path);
}

// Any direction other than 0 writes. text is input when writing and output when reading, and
// passes through code page 932 both ways. The folder is created first in either case, and
// exchangeName is set only once that has succeeded.
bool Fnc_KanaFileAccess(int16_t direction, QString& text, QString& exchangeName) {
    if (!plat::fs::makePath(zd::programFolder() + QStringLiteral("/CheckString"))) return false;
    const QString path = exchangePath();
    exchangeName = ledgerui::customer::kanaExchangeName();
    if (direction != 0) {
        if (!Fnc_DeleteKanaFile(path)) return false;
        return plat::fs::writeWhole(path, plat::cp932::encode(text)) == 0;
    }
    QByteArray bytes;
    if (plat::fs::readWhole(path, bytes) != 0) return false;
    text = plat::cp932::decode(bytes);
    return true;
}

QString Fnc_GetFuriganaExePath() {
    const QString path = setting(QStringLiteral("PATH"));
    return path.isEmpty() ? zd::programFolder() + QStringLiteral("/KMBFurigana.exe") : path;
}

QString Fnc_GetFuriganaIdText() { return setting(QStringLiteral("SN")); }

}  // namespace zd

namespace ledgerui::customer {

QString kanaExchangeName() {
    return QStringLiteral("CheckString/Kana%1.txt").arg(plat::process::currentId());
}

// A setting of 45 gives 45000; a missing, non-numeric, zero or negative one gives 30000.
int furiganaTimeLimitMs() {
    bool ok = false;
    const int seconds = setting(QStringLiteral("WAIT")).toInt(&ok);
    return ok && seconds > 0 ? seconds * 1000 : 30000;
}

HelperResult askFuriganaHelper(const QString& postalCode, QString& answer, bool& read,
                               const std::function<bool()>& pump) {
    // Both outputs are reset first, so a helper that did not end normally leaves an empty answer
    // and read false.
    answer.clear();
    read = false;
    QString text = postalCode, name;
    // A failed write is not looked at: the helper answers what it can.
    zd::Fnc_KanaFileAccess(-1, text, name);
    const QStringList arguments{QStringLiteral("FL:") + name, QStringLiteral("CH:2"),
                                QStringLiteral("SN:") + zd::Fnc_GetFuriganaIdText()};
    plat::process::Run helper;
    helper.program = zd::Fnc_GetFuriganaExePath();
    helper.arguments = arguments;
    // The FL: argument is a path relative to the program folder, so the helper has to start there
    // to find the file.
    helper.folder = zd::programFolder();
    helper.limitMs = furiganaTimeLimitMs();
    const plat::process::End end = plat::process::run(helper, pump).end;
    // Every end other than Ended and TimedOut is reported as NotStarted.
    const HelperResult r = end == plat::process::End::Ended      ? HelperResult::Ended
                           : end == plat::process::End::TimedOut ? HelperResult::TimedOut
                                                                 : HelperResult::NotStarted;
    if (r == HelperResult::Ended) {
        QString back;
        // Question and answer share one file: if the helper leaves it untouched, the postal code
        // itself comes back as the answer. Ended with read false means the file could not be read.
        read = zd::Fnc_KanaFileAccess(0, back, name);
        answer = zd::Fnc_CutNullStr(back, 3);
    }
    // Runs for every outcome, so neither the question nor an old answer is left for the next call.
    zd::Fnc_DeleteKanaFile(exchangePath());
    return r;
}

// The INI setting wins over the folder compiled in. An empty result means that neither exists.
QString zipcodeFolder() {
    const QString folder =
        plat::profile::readString(settingsFile(), QStringLiteral("ZIPCODE"), QStringLiteral("FOLDER"));
    if (!folder.isEmpty()) return folder;
#ifdef ZIDIDE_ZIPCODE_DIR
    return QStringLiteral(ZIDIDE_ZIPCODE_DIR);
#else
    return QString();
#endif
}

}  // namespace ledgerui::customer
