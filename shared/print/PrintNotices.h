// How the print engine speaks to the user: it never shows a window itself
// but hands every notice and its one question (the quiet-zone print) to the
// hook its caller set. The programs that print set the message boxes of
// print/ui/PrintNoticeBoxes.h.
//
// With no hook set, a notice goes to the log (standard error) and the
// question is answered No: a run nobody can be asked about stops rather
// than prints test bar codes onto real slips.
//
// Notices that the user should read once, not at every slip (a font that is
// not installed, a paper size or bin the printer does not offer) go through
// noticeOnce.
#pragma once

#include <QString>

namespace zd {

enum class NoticeKind { Information, Exclamation, Critical };

class PrintNoticeHook {
public:
    virtual ~PrintNoticeHook() = default;
    virtual void notice(const QString& text, NoticeKind kind) = 0;
    // A Yes/No question; true on Yes.
    virtual bool ask(const QString& question) = 0;
};

// The hook the engine reports through (nullptr: none). The caller keeps it
// alive while it is set.
void setPrintNoticeHook(PrintNoticeHook* hook);
PrintNoticeHook* printNoticeHook();

// What the engine's own code calls.
void printNotice(const QString& text, NoticeKind kind);
bool printAsk(const QString& question);

// Says text (information) the first time key comes up in this program.
void noticeOnce(const QString& key, const QString& text);
// Forgets the notices shown (tests).
void clearNotices();

}  // namespace zd
