/*
 * Routes print notices and the yes/no question to one hook shared by the whole program, or to the
 * log when none is set, and remembers the keys already used so that noticeOnce can drop repeats.
 */
#include "print/PrintNotices.h"

#include <QSet>
#include <QtGlobal>

namespace zd {

namespace {

PrintNoticeHook* hook = nullptr;

QSet<QString>& shownNotices() {
    static QSet<QString> keys;
    return keys;
}

}  // namespace

void setPrintNoticeHook(PrintNoticeHook* h) { hook = h; }

PrintNoticeHook* printNoticeHook() { return hook; }

void printNotice(const QString& text, NoticeKind kind) {
    if (hook) {
        hook->notice(text, kind);
        return;
    }
    const char* said = kind == NoticeKind::Critical ? "error" : kind == NoticeKind::Exclamation ? "warning" : "notice";
    qWarning("print %s: %s", said, qUtf8Printable(text));
}

bool printAsk(const QString& question) {
    if (hook) return hook->ask(question);
    qWarning("print question answered No (nobody to ask): %s", qUtf8Printable(question));
    return false;
}

void noticeOnce(const QString& key, const QString& text) {
    if (shownNotices().contains(key)) return;
    // Stored before the notice goes out, so the same key coming up while it is being shown stays
    // silent.
    shownNotices().insert(key);
    printNotice(text, NoticeKind::Information);
}

void clearNotices() { shownNotices().clear(); }

}  // namespace zd
