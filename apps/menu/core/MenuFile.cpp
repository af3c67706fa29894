/*
 * Turns a menu's layout file and item file into one MenuDefinition. Fnc_ReadMenuFile lets
 * readLayout and then readItems fill a copy, and hands it over when both succeed. SequentialText
 * walks through the text and remembers its place; LayoutFields converts what it yields, so the
 * order of the reading calls is the file format itself. The item file starts with fields and goes
 * on with whole lines, read from the same position.
 */
#include "menu/core/MenuFile.h"

#include "datastore/Mdl_Format.h"
#include "menu/core/MenuLibrary.h"
#include "platform/vbrt.h"

namespace menu {

namespace {

const QString kLayoutMarker = QStringLiteral("メニューファイルの設定");
const QString kItemMarker = QStringLiteral("メニュー項目の設定");

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A text file read as the runtime's sequential input reads it: fields that
// end at a comma or a line end (a field in double quotes may hold commas;
// blanks around an unquoted field are dropped), or whole lines.
class SequentialText {
public:
    explicit SequentialText(QString text) : t_(std::move(text)) {}

    bool atEnd() const { return pos_ >= t_.size(); }

    // False past the end of the file.
    bool field(QString& out) {
        // Cleared first, so a false result leaves an empty text and not the previous field.
        out.clear();
        skipBlanks();
        // Empty lines between fields are no fields.
        while (atLineStart_ && !atEnd() && isLineEnd(t_[pos_])) {
            // Done just at the start of a line: after a comma a line end closes an empty field
            // instead. "1," followed by a line with "2" gives "1", "" and "2".
            skipLineEnd();
            skipBlanks();
        }
        if (atEnd()) return false;
        if (t_[pos_] == u'"') {
            // The closing quote is looked for across line ends; without one the field runs to the
            // end of the file. What stands between the closing quote and the next comma or line
            // end is dropped, so "a,b" x,5 in the file gives a,b and then 5.
            const qsizetype close = t_.indexOf(u'"', pos_ + 1);
            const qsizetype end = close < 0 ? t_.size() : close;
            out = t_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = close < 0 ? t_.size() : close + 1;
            while (!atEnd() && t_[pos_] != u',' && !isLineEnd(t_[pos_])) ++pos_;
        } else {
            const qsizetype start = pos_;
            while (!atEnd() && t_[pos_] != u',' && !isLineEnd(t_[pos_])) ++pos_;
            out = t_.mid(start, pos_ - start);
            while (!out.isEmpty() && isBlank(out.back())) out.chop(1);
        }
        if (atEnd()) {
            atLineStart_ = true;
        } else if (t_[pos_] == u',') {
            // A comma at the very end of the file is followed by no further field, as the next
            // call finds the end first.
            ++pos_;
            atLineStart_ = false;
        } else {
            skipLineEnd();
            atLineStart_ = true;
        }
        return true;
    }

    // The rest of the current line without its end; false at the end of the file.
    bool line(QString& out) {
        // Unlike field, this keeps blanks and quotes and returns an empty line as an empty text.
        out.clear();
        if (atEnd()) return false;
        const qsizetype start = pos_;
        while (!atEnd() && !isLineEnd(t_[pos_])) ++pos_;
        out = t_.mid(start, pos_ - start);
        if (!atEnd()) skipLineEnd();
        atLineStart_ = true;
        return true;
    }

private:
    void skipBlanks() {
        while (!atEnd() && isBlank(t_[pos_])) ++pos_;
    }
    void skipLineEnd() {
        // CR LF counts as one line end. The caller makes sure that pos_ is on a line end.
        if (t_[pos_] == u'\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == u'\n') ++pos_;
        ++pos_;
    }

    QString t_;
    qsizetype pos_ = 0;
    // True when the last read used up a line end, and at the start; field skips empty lines just
    // then.
    bool atLineStart_ = true;
};

// The typed fields of the layout file; each false when the file ends or the
// field does not convert. An empty field reads as 0 or False.
struct LayoutFields {
    // A reference, so reads through this struct move the reader of readLayout, which has to
    // outlive it.
    SequentialText& in;

    bool text(QString& out) { return in.field(out); }
    bool trimmed(QString& out) {
        if (!in.field(out)) return false;
        out = plat::vb::Trim(out);
        return true;
    }
    bool number(int32_t& out) {
        QString f;
        if (!in.field(f)) return false;
        if (plat::vb::Trim(f).isEmpty()) {
            out = 0;
            return true;
        }
        return plat::vb::CLng(f, out);
    }
    bool number16(int16_t& out) {
        QString f;
        if (!in.field(f)) return false;
        if (plat::vb::Trim(f).isEmpty()) {
            out = 0;
            return true;
        }
        return plat::vb::CInt(f, out);
    }
    // Takes True and False in any letter case, or a number: "-1" gives true, "0" false. A text
    // that is neither fails.
    bool flag(bool& out) {
        QString f;
        if (!in.field(f)) return false;
        f = plat::vb::Trim(f);
        if (f.compare(u"True", Qt::CaseInsensitive) == 0) out = true;
        else if (f.compare(u"False", Qt::CaseInsensitive) == 0 || f.isEmpty()) out = false;
        else {
            double v = 0;
            if (!plat::vb::CDbl(f, v)) return false;
            out = v != 0;
        }
        return true;
    }
    // Uses up a field without converting it, so its content does not matter, but it has to be
    // there.
    bool skip() {
        QString f;
        return in.field(f);
    }
};

// The fields of one layout version, in the order the file holds them.
bool readLayoutFields(LayoutFields& f, int version, MenuDefinition& d) {
    // && works from left to right and stops at the first failure, so this order is the order in
    // the file. After the version field, version 1 has 28 fields, version 2 31, version 3 34 and
    // version 4 35; a field added or moved here shifts the meaning of those after it.
    if (!(f.number(d.Rows) && f.number(d.Columns) && f.number(d.ButtonTop) && f.number(d.ButtonLeft) &&
          f.number(d.Unused5) && f.number(d.Unused6) && f.number(d.ButtonHeight) && f.number(d.ButtonWidth) &&
          f.number(d.VerticalGap) && f.number(d.HorizontalGap)))
        return false;
    // With version 1 these two keep the value the definition came with.
    if (version >= 2 && !(f.number(d.Unused11) && f.number(d.FocusColor))) return false;
    if (version >= 3) {
        if (!(f.trimmed(d.ButtonFontName) && f.number16(d.ButtonFontSize) && f.flag(d.ButtonFontBold) &&
              f.flag(d.ButtonFontItalic)))
            return false;
    } else {
        // Older versions carry no button font, so a fixed one is set; otherwise the font of the
        // menu read before would stay.
        d.ButtonFontName = QStringLiteral("ＭＳ 明朝");
        d.ButtonFontSize = 11;
        d.ButtonFontBold = false;
        d.ButtonFontItalic = false;
    }
    if (!(f.trimmed(d.TitleText) && f.trimmed(d.TitleFontName) && f.number(d.TitleFontSize) &&
          f.flag(d.TitleBold) && f.flag(d.TitleItalic) && f.number(d.TitleColor) && f.flag(d.TitleLeft) &&
          f.flag(d.TitleCenter)))
        return false;
    if (!(f.number(d.NumberTop) && f.number(d.NumberLeft) && f.number(d.NumberHeight) &&
          f.number(d.NumberWidth)))
        return false;
    if (!(f.trimmed(d.WindowCaption) && f.number(d.BackColor) && f.number(d.ScaleHeight) &&
          f.number(d.ScaleWidth)))
        return false;
    if (version == 1) {
        // Version 1 has the window size fields but a fixed window.
        if (!(f.skip() && f.skip())) return false;
        // The two size fields were read past just above and these values take their place. The
        // return leaves PositionCode as the definition had it.
        d.WindowHeightPx = 600;
        d.WindowWidthPx = 800;
        return true;
    }
    if (!(f.number(d.WindowHeightPx) && f.number(d.WindowWidthPx))) return false;
    // Version 2 has one more field here, whose value is not kept.
    if (version == 2 && !f.skip()) return false;
    if (version == 4) return f.number(d.PositionCode);
    // Reached by versions 2 and 3, which have no position field: the window is centred.
    d.PositionCode = 0;
    return true;
}

bool readLayout(const QString& path, MenuDefinition& d) {
    QString text;
    if (!readWholeFile(path, text)) return false;
    SequentialText in(text);
    LayoutFields f{in};
    QString marker, version;
    if (!f.text(marker)) return false;
    if (marker != kLayoutMarker) return true;  // not a layout file: changes nothing
    if (!f.trimmed(version)) return false;
    // Compared as text, so "04" or "1.0" is an unknown version, and the definition stays as it is.
    const int v = version == u"1" ? 1 : version == u"2" ? 2 : version == u"3" ? 3 : version == u"4" ? 4 : 0;
    if (v == 0) return true;
    return readLayoutFields(f, v, d);
}

QString field(const QString& line, int n) {
    QString f;
    zd::Fnc_GetSplitItem(line, QStringLiteral(","), n, f);
    return f;
}

// Unlike LayoutFields::number16 this does not turn an empty text into 0, so an item line has to
// carry its three numbers.
bool number16(const QString& text, int16_t& out) { return plat::vb::CInt(text, out); }

bool readItems(const QString& path, const QString& programFolder, MenuDefinition& d) {
    QString text;
    if (!readWholeFile(path, text)) return false;
    SequentialText in(text);
    QString marker, version;
    if (!in.field(marker)) return false;
    if (plat::vb::Trim(marker) != kItemMarker) return true;
    if (!in.field(version)) return false;
    version = plat::vb::Trim(version);
    if (version != u"1" && version != u"2") return true;
    const bool v2 = version == u"2";
    int slot = 0;
    QString line;
    // Reading the version field also used up its line end, so the first call gives the first item.
    // An empty line is not skipped; it counts as an item line.
    while (in.line(line)) {
        // Tested before the slot is used: a 51st line fails, while a line end after the 50th line
        // is no further line.
        if (slot >= kMenuItemCount) return false;
        if (v2) line = plat::vb::Trim(line);
        MenuItem item;
        item.Caption = field(line, 1);
        item.Command = menuCommand(field(line, 2), programFolder);
        if (!number16(field(line, 3), item.WindowStyle) || !number16(field(line, 4), item.CloseFlag) ||
            !number16(field(line, 5), item.UsableFlag))
            return false;
        // Version 1 items keep this colour and group; in version 2 they stand where the line gives
        // none.
        item.ButtonColor = kDefaultButtonColor;
        item.Group = QStringLiteral("C");
        if (v2) {
            const QString colour = plat::vb::Trim(field(line, 6));
            int32_t c = 0;
            // A colour that is no number keeps the default and does not make the file fail, unlike
            // the three numbers above.
            if (plat::vb::IsNumeric(colour) && plat::vb::CLng(colour, c)) item.ButtonColor = c;
            item.PictureFile = plat::vb::Trim(field(line, 7));
            const QString group = plat::vb::Trim(field(line, 8));
            if (!group.isEmpty()) item.Group = group;
        }
        d.Items[size_t(slot++)] = item;
    }
    // Slots the file has no line for are empty, not left from another menu.
    for (; slot < kMenuItemCount; ++slot) d.Items[size_t(slot)] = MenuItem{};
    return true;
}

}  // namespace

// "MENU1.DAT" gives "MENU1.SMN": the first six characters stay, with the dot. The lower bound of 0
// matters for paths under three characters, since QString::left returns the whole text for a
// negative length.
QString itemFilePath(const QString& layoutPath) {
    return layoutPath.left(std::max<qsizetype>(0, layoutPath.size() - 3)) + QStringLiteral("SMN");
}

QString menuCommand(const QString& f, const QString& programFolder) {
    if (plat::vb::Trim(f).isEmpty()) return QString();
    if (f.compare(u"EXIT", Qt::CaseInsensitive) == 0) return f;
    if (f.startsWith(u"MENU", Qt::CaseInsensitive)) return f;
    // The blank belongs to the search text, so a slash inside a path does not start the switches.
    // In "TOOLS/RUN.EXE /A" the program is "TOOLS/RUN.EXE"; it is not absolute, so the whole
    // command, switches included, is joined to the program folder.
    const qsizetype switches = f.indexOf(u" /");
    const QString program = switches < 0 ? f : f.left(switches);
    if (Fnc_IsValidPath(program)) return f;
    QString joined;
    Fnc_PathCombine2(programFolder, f, joined);
    return joined;
}

bool Fnc_ReadMenuFile(const QString& layoutPath, const QString& programFolder, MenuDefinition& definition) {
    MenuDefinition read = definition;
    if (!readLayout(fileOfAnyCase(layoutPath), read)) return false;
    // The item file is searched for by itself from the given path, so the endings of the two files
    // may differ in letter case.
    if (!readItems(fileOfAnyCase(itemFilePath(layoutPath)), programFolder, read)) return false;
    definition = read;
    return true;
}

}  // namespace menu
