#include "print/ui/PrintNoticeBoxes.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"

namespace zd {

using namespace plat::ui;

void PrintNoticeBoxes::notice(const QString& text, NoticeKind kind) {
    const int32_t icon = kind == NoticeKind::Critical      ? vbCritical
                         : kind == NoticeKind::Exclamation ? vbExclamation
                                                           : vbInformation;
    MsgBox(text, vbOKOnly | icon);
}

// No icon: the question reads as the engine has always asked it.
bool PrintNoticeBoxes::ask(const QString& question) { return MsgBox(question, vbYesNo) != vbNo; }

void installPrintNoticeBoxes() {
    static PrintNoticeBoxes boxes;
    setPrintNoticeHook(&boxes);
}

}  // namespace zd
