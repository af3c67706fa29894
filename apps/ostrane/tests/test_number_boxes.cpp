// The number boxes of the import program's settings dialogs: each holds
// what its range needs and refuses with a word what would pass its width,
// typed or pasted; what fits the box the dialog takes by its own rules.
#include "dialog_fixture.h"
#include "ostrane/ui/SFrm_DataGetGroup.h"
#include "ostrane/ui/SFrm_DataLayOut.h"
#include "ostrane/ui/SFrm_DataLayOutSub.h"
#include "ostrane/ui/SFrm_ReadFileRule.h"
#include "platform/ui/testing/NumberBoxes.h"

namespace {

using namespace dlgtest;
using namespace ostrane;

class NumberBoxes : public DialogTest {};

TEST_F(NumberBoxes, EveryNumberBoxOfTheDialogsHoldsItsRangeAndRefusesWhatPassesIt) {
    ReadSlipHooks hooks{[] { return 0; }, [] {}};
    QStringList walked, unrefused;
    auto walk = [&](Form& f) { EXPECT_EQ(plat::uitest::walkNumberBoxes(f, &walked, {}, &unrefused), QStringList()); };
    {
        SCOPED_TRACE("SFrm_DataLayOutSub");
        LayOutItem item = state.DataLayOut[1].Item[41];  // 数量: decimals offered
        JyoukenList conditions;
        SFrm_DataLayOutSub f(item, conditions, 42, 1, true);
        open(f);
        f.Chk_AddData->setValue(vbChecked);
        walk(f);
    }
    {
        SCOPED_TRACE("SFrm_DataGetGroup");
        LayOutFileHeader h = state.ReadSetting;
        h.FileKind = 1;
        SFrm_DataGetGroup f(h, hooks);
        open(f);
        f.Cmb_CheckMark->setListIndex(1);
        walk(f);
    }
    {
        SCOPED_TRACE("SFrm_DataLayOut");
        SFrm_DataLayOut f(state, hooks);
        open(f);
        f.Opt_File[1]->setValue(true);  // fixed-length: records are skipped
        walk(f);
    }
    {
        SCOPED_TRACE("SFrm_ReadFileRule");
        SetFileEntry entry;
        ReadFileList files;
        SFrm_ReadFileRule f(entry, dir.path(), files);
        open(f);
        f.Chk_Day->setValue(vbChecked);
        walk(f);
    }
    EXPECT_EQ(walked, (QStringList{"開始位置", "桁数", "小数桁数", "開始位置2", "桁数2", "グループ№", "取込マーク位置",
                                   "先頭読み飛ばし行数", "先頭読み飛ばしレコード数", "固定値の開始位置",
                                   "日付確認の開始位置"}));
    // A group number of 256 fits the box; OK takes it as group 0.
    EXPECT_EQ(unrefused, (QStringList{"グループ№: 256 typed", "グループ№: 256 pasted"}));
}

}  // namespace
