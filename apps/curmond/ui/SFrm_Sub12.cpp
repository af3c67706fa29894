/*
 * Sets the shared backup form to the layout set and its title.
 */
#include "curmond/ui/SFrm_Sub12.h"

namespace curmond {

SFrm_Sub12::SFrm_Sub12(QWidget* owner)
    : BackUpForm(owner, BackupSet::Layout, QStringLiteral("レイアウトのバックアップ&復元")) {
    setObjectName("SFrm_Sub12");
}

}  // namespace curmond
