/*
 * Opens each layout dialog through one template that builds the form, runs it modally and drops
 * it.
 */
#include "elvaro/ui/LayoutDialogs.h"

#include "elvaro/ui/SFrm_CalcInfo.h"
#include "elvaro/ui/SFrm_JisyaInfo.h"
#include "elvaro/ui/SFrm_PrintImage.h"
#include "elvaro/ui/SFrm_SeikyuLayOut.h"
#include "elvaro/ui/Sfrm_Keisen.h"

namespace elvaro {

namespace {
template <class F>
void showModal(QWidget* owner) {
    // The form is a local object, so it is gone once ShowModal returns, and no entry carries over
    // to the next opening.
    F form(owner);
    form.ShowModal();
}
}  // namespace

void showKeisenEditor(QWidget* owner) { showModal<Sfrm_Keisen>(owner); }
void showItemEditor(QWidget* owner) { showModal<SFrm_SeikyuLayOut>(owner); }
void showLayoutPreview(QWidget* owner) { showModal<SFrm_PrintImage>(owner); }
void showJisyaInfo(QWidget* owner) { showModal<SFrm_JisyaInfo>(owner); }
void showCalcInfo(QWidget* owner) { showModal<SFrm_CalcInfo>(owner); }

}  // namespace elvaro
