/*
 * Helpers for the menu's files, paths, settings and group letters; they keep no state between
 * calls. Most hand their result back through a reference and return whether it worked. The readers
 * build on readWholeFile, which decodes a complete file from code page 932, and cut the text into
 * lines with splitLines. Fnc_IniFileRead prepares a text in which Fnc_IniGetValue can then look up
 * values.
 */
#include "menu/core/MenuLibrary.h"

#include "datastore/Mdl_Format.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/vbrt.h"

#include <QStringList>

namespace menu {

namespace {

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

}  // namespace

bool readWholeFile(const QString& path, QString& text) {
    // Cleared before the first check, so the text is empty whenever the result is false.
    text.clear();
    if (path.trimmed().isEmpty()) return false;
    bool isFile = false;
    if (!plat::fs::exists(path, &isFile) || !isFile) return false;
    const int16_t no = plat::files::freeFile(false);
    if (no == 0) return false;
    if (plat::files::open(path, no, plat::files::Mode::Input, plat::files::kAccessRead,
                          plat::files::kShareAll) != plat::kErrNone)
        return false;
    QByteArray bytes;
    const int16_t rc = plat::files::readAll(no, bytes);
    // Closed before the result is looked at, so that a failed read does not keep the file number
    // in use.
    plat::files::close(no);
    if (rc != plat::kErrNone) return false;
    // Decoded in one piece after reading, so no two-byte character is cut in half.
    text = plat::cp932::decode(bytes);
    return true;
}

namespace {

// Lines without their ends (CRLF, LF or CR); a last line end makes no
// empty line after it.
QStringList splitLines(const QString& text) {
    // "a", an empty line and "b" give three entries, whether or not a line end follows "b".
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// Half-width forms of the full-width katakana (voiced ones as two characters).
const char16_t* narrowKatakana(char16_t c) {
    // Indexed by the distance from U+30A1, so the order must stay that of the character codes,
    // with one entry for each of the 84 characters up to U+30F4. カ is U+30AB, distance 10, and
    // finds ｶ; ガ after it finds ｶﾞ.
    static const char16_t* const table[] = {
        u"ｧ", u"ｱ", u"ｨ", u"ｲ", u"ｩ", u"ｳ", u"ｪ", u"ｴ", u"ｫ", u"ｵ",              // ァ-オ
        u"ｶ", u"ｶﾞ", u"ｷ", u"ｷﾞ", u"ｸ", u"ｸﾞ", u"ｹ", u"ｹﾞ", u"ｺ", u"ｺﾞ",        // カ-ゴ
        u"ｻ", u"ｻﾞ", u"ｼ", u"ｼﾞ", u"ｽ", u"ｽﾞ", u"ｾ", u"ｾﾞ", u"ｿ", u"ｿﾞ",        // サ-ゾ
        u"ﾀ", u"ﾀﾞ", u"ﾁ", u"ﾁﾞ", u"ｯ", u"ﾂ", u"ﾂﾞ", u"ﾃ", u"ﾃﾞ", u"ﾄ", u"ﾄﾞ",  // タ-ド
        u"ﾅ", u"ﾆ", u"ﾇ", u"ﾈ", u"ﾉ",                                            // ナ-ノ
        u"ﾊ", u"ﾊﾞ", u"ﾊﾟ", u"ﾋ", u"ﾋﾞ", u"ﾋﾟ", u"ﾌ", u"ﾌﾞ", u"ﾌﾟ",              // ハ-プ
        u"ﾍ", u"ﾍﾞ", u"ﾍﾟ", u"ﾎ", u"ﾎﾞ", u"ﾎﾟ",                                  // ヘ-ポ
        u"ﾏ", u"ﾐ", u"ﾑ", u"ﾒ", u"ﾓ",                                            // マ-モ
        u"ｬ", u"ﾔ", u"ｭ", u"ﾕ", u"ｮ", u"ﾖ",                                      // ャ-ヨ
        u"ﾗ", u"ﾘ", u"ﾙ", u"ﾚ", u"ﾛ",                                            // ラ-ロ
        u"ﾜ", u"ﾜ", u"ｲ", u"ｴ", u"ｦ", u"ﾝ", u"ｳﾞ",                               // ヮ-ヴ
    };
    if (c >= 0x30A1 && c <= 0x30F4) return table[c - 0x30A1];
    switch (c) {
    case 0x30FB: return u"･";
    case 0x30FC: return u"ｰ";
    case 0x3001: return u"､";
    case 0x3002: return u"｡";
    case 0x300C: return u"｢";
    case 0x300D: return u"｣";
    case 0x309B: return u"ﾞ";
    case 0x309C: return u"ﾟ";
    // Null tells groupLetterForm to keep the character as it is.
    default: return nullptr;
    }
}

}  // namespace

// Joins with exactly one slash at the seam: "/app/" and "\x.exe" give "/app/x.exe". Separators at
// the end of the folder are all dropped, at the start of the name just one; those inside stay as
// they are. The result is true in every case.
bool Fnc_PathCombine2(const QString& folder, const QString& name, QString& path) {
    QString f = plat::vb::Trim(folder);
    while (!f.isEmpty() && isSeparator(f.back())) f.chop(1);
    QString n = plat::vb::Trim(name);
    if (!n.isEmpty() && isSeparator(n.front())) n.remove(0, 1);
    path = f + u'/' + n;
    return true;
}

QString Fnc_GetSplitText(const QString& text, const QString& separator, int n) {
    QString field;
    zd::Fnc_GetSplitItem(text, separator, n, field);
    return field;
}

// The type name picks the conversion, and its range decides: "40000" is a LONG but not an INTEGER.
// INT goes with the 32-bit names here, INTEGER with the 16-bit SINT. An unknown type name gives
// false even for a number.
bool Fnc_IsNumericType(const QString& text, const QString& typeName) {
    if (!plat::vb::IsNumeric(text)) return false;
    const QString type = typeName.trimmed().toUpper();
    if (type == u"INT" || type == u"LONG" || type == u"LNG") {
        int32_t v = 0;
        return plat::vb::CLng(text, v);
    }
    if (type == u"SINT" || type == u"INTEGER") {
        int16_t v = 0;
        return plat::vb::CInt(text, v);
    }
    if (type == u"SMNY") {
        plat::vb::Currency v;
        if (!plat::vb::Currency::fromText(text, v)) return false;
        const int64_t limit = 2147483647;  // 214748.3647 in ten-thousandths
        // The range is the same on both sides of zero: "214748.3647" passes, while "214748.3648"
        // and "-214748.3648" do not.
        return v.raw() >= -limit && v.raw() <= limit;
    }
    if (type == u"MNY" || type == u"CURRENCY" || type == u"CUR") {
        plat::vb::Currency v;
        return plat::vb::Currency::fromText(text, v);
    }
    if (type == u"SINGLE" || type == u"SNG") {
        float v = 0;
        return plat::vb::CSng(text, v);
    }
    if (type == u"DOUBLE" || type == u"DBL") {
        double v = 0;
        return plat::vb::CDbl(text, v);
    }
    return false;
}

// Brings letters to one form so that the way they were typed does not matter. か (U+304B) plus 0x60
// is カ and becomes ｶ; full-width ａ (U+FF41) less 0xFEE0 is a, and the upper case at the end makes
// it A. A voiced kana becomes two characters, so the result can be longer than the input.
QString groupLetterForm(const QString& letters) {
    QString out;
    for (QChar ch : letters) {
        char16_t c = ch.unicode();
        if (c >= 0x3041 && c <= 0x3096) c = char16_t(c + 0x60);  // hiragana to katakana
        if (c >= 0xFF01 && c <= 0xFF5E) {
            out += QChar(char16_t(c - 0xFEE0));
        } else if (c == 0x3000) {
            out += u' ';
        } else if (const char16_t* narrow = narrowKatakana(c)) {
            out += QString::fromUtf16(narrow);
        } else {
            out += QChar(c);
        }
    }
    return out.toUpper();
}

// One common letter is enough: "AB" and "BC" match through B. An empty text on either side matches
// nothing.
bool Fnc_GroupMatch(const QString& userLetters, const QString& itemLetters) {
    const QString user = groupLetterForm(userLetters);
    const QString item = groupLetterForm(itemLetters);
    for (QChar c : user)
        if (item.contains(c)) return true;
    return false;
}

bool Fnc_FileExists(const QString& path) {
    // A path ending in a separator names a folder, so it is refused before the disk is asked.
    if (path.isEmpty() || isSeparator(path.back())) return false;
    bool isFile = false;
    return plat::fs::exists(path, &isFile) && isFile;
}

bool Fnc_GetUserName(QString& name) {
    name = qEnvironmentVariable("USER");
    // Asked just when USER is unset or empty.
    if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
    // A name names the user's settings file beside the program.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\')) {
        name.clear();
        return false;
    }
    return true;
}

// Judges the form of the path and does not look at the disk. It has to begin with a slash and have
// something after it. "/app/../x" fails on "/.", as does a name beginning with a dot.
bool Fnc_IsValidPath(const QString& path) {
    const QString p = plat::fs::native(path);
    if (p.size() < 2 || p.front() != u'/') return false;
    if (p.endsWith(u'.') || p.endsWith(u'/')) return false;
    for (QChar c : p)
        if (QStringView(u":,;*?<>\"|").contains(c)) return false;
    return !p.contains(u"/.") && !p.contains(u"./") && !p.contains(u"//");
}

bool Fnc_WriteOneLine(const QString& path, const QString& text) {
    const int16_t no = plat::files::freeFile(false);
    if (no == 0) return false;
    if (plat::files::open(path, no, plat::files::Mode::Output, plat::files::kAccessWrite,
                          plat::files::kShareAll) != plat::kErrNone)
        return false;
    const int16_t rc = plat::files::printLine(no, text);
    // Closed even after a failed write, and its result counts too, since buffered text may reach
    // the disk only at the close.
    const int16_t closed = plat::files::close(no);
    return rc == plat::kErrNone && closed == plat::kErrNone;
}

bool Fnc_ReadOneLine(const QString& path, QString& text) {
    QString all;
    text.clear();
    if (!readWholeFile(path, all)) return false;
    const QStringList lines = splitLines(all);
    // An empty file gives true with an empty text; false means that the file could not be read.
    if (!lines.isEmpty()) text = lines.first();
    return true;
}

bool Fnc_IniFileRead(const QString& path, QString& text) {
    QString all;
    text.clear();
    if (!readWholeFile(path, all)) return false;
    for (const QString& line : splitLines(all)) {
        const QString t = plat::vb::Trim(line);
        // Trimming puts brackets and keys at the start of their lines, where Fnc_IniGetValue
        // expects them.
        if (!t.isEmpty()) text += t + QStringLiteral("\r\n");
    }
    return true;
}

// The result is true even when section or key is missing; the value is then empty. Letter case
// does not matter for section and key, but the value keeps its own.
bool Fnc_IniGetValue(const QString& text, const QString& section, const QString& key, QString& value) {
    value.clear();
    const QString head = u'[' + section.toUpper() + u']';
    const QString k = key.toUpper();
    bool inSection = false;
    for (const QString& line : splitLines(text)) {
        const QString upper = line.toUpper();
        if (!inSection) {
            inSection = upper.contains(head);
            continue;
        }
        // The next section ends the search, so a key of the same name further down is not taken.
        if (line.startsWith(u'[')) break;
        // The size test also makes sure there is a character after the key for the next step to
        // look at.
        if (k.isEmpty() || !upper.startsWith(k) || upper.size() == k.size()) continue;
        const QChar after = upper[k.size()];
        // Without this test the key FOLDER would also take a line such as "FOLDER2=x".
        if (after != u'=' && after != u' ') continue;
        // Position and value both come from the line as written, since upper case can change a
        // text's length. The first = divides: "A=b=c" gives "b=c".
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0) value = plat::vb::Trim(line.mid(eq + 1));
        return true;
    }
    return true;
}

// The exact name is tried first, and the folder is listed just when it is not there. Letter case
// is ignored in the last part of the path; the folders before it have to be exact.
QString fileOfAnyCase(const QString& path) {
    const QString p = plat::fs::native(path);
    bool isFile = false;
    if (plat::fs::exists(p, &isFile)) return p;
    const qsizetype cut = p.lastIndexOf(u'/');
    // A bare name is looked for in the current folder; a cut at 0 means the root, where the part
    // before the slash would be empty.
    const QString folder = cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : p.left(cut));
    const QString name = p.mid(cut + 1);
    QList<plat::fs::Entry> entries;
    if (name.isEmpty() || !plat::fs::listDir(folder, entries)) return p;
    for (const plat::fs::Entry& e : entries)
        if (!e.isDir && e.name.compare(name, Qt::CaseInsensitive) == 0) return plat::fs::join(folder, e.name);
    // With no match the path comes back as asked for, and the caller's own open then reports the
    // missing file.
    return p;
}

}  // namespace menu
