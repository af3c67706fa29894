// The print engine's notices and question as message boxes: a notice in an
// OK box with its icon, the question in a Yes/No box. A program that prints
// sets them once its window opens (installPrintNoticeBoxes); setting them
// again changes nothing.
#pragma once

#include "print/PrintNotices.h"

namespace zd {

class PrintNoticeBoxes final : public PrintNoticeHook {
public:
    void notice(const QString& text, NoticeKind kind) override;
    bool ask(const QString& question) override;
};

void installPrintNoticeBoxes();

}  // namespace zd
