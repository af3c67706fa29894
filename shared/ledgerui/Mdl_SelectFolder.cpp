/*
 * Picks the dialog's start folder from the caller's text and replaces that text with the choice.
 */
#include "ledgerui/Mdl_SelectFolder.h"

#include "platform/fs.h"
#include "platform/ui/dialogs.h"

namespace zd {

namespace {
// Where the Windows programs fell back to "C:\".
const QString kRootFolder = QStringLiteral("/");
}  // namespace

bool Fnc_SelectFolder(QWidget* owner, QString& folder, int32_t /*root*/) {
    QString start;
    if (!folder.trimmed().isEmpty()) {
        bool isFile = false;
        if (plat::fs::exists(folder, &isFile)) {
            if (!isFile) start = plat::fs::native(folder);
        } else {
            // start stays empty here, and the root remains in folder even after a cancel.
            folder = kRootFolder;
        }
    }
    // Kept apart from folder, so a cancelled dialog cannot overwrite the caller's text.
    QString chosen;
    if (!plat::ui::folderDialog(owner, QStringLiteral("フォルダを選択して下さい。"), start, chosen))
        return false;
    folder = chosen;
    return true;
}

}  // namespace zd
