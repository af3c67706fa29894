// The boxes of the import program's settings dialogs: every one says what
// it takes; the number boxes hold what their ranges need and refuse with a
// word what would pass them, typed or pasted; the texts and paths refuse a
// byte past their fields.
#include "dialog_fixture.h"
#include "ostrane/ui/SFrm_BAT.h"
#include "ostrane/ui/SFrm_EDITSetFile.h"
#include "ostrane/ui/SFrm_Jyouken.h"
#include "ostrane/ui/SFrm_ReadDataMove.h"
#include "ostrane/ui/SFrm_DataGetGroup.h"
#include "ostrane/ui/SFrm_DataLayOut.h"
#include "ostrane/ui/SFrm_DataLayOutSub.h"
#include "ostrane/ui/SFrm_ReadFileRule.h"
#include "platform/ui/testing/Boxes.h"

namespace {

using namespace dlgtest;
using namespace ostrane;

class NumberBoxes : public DialogTest {};

// Each block opens one dialog, sets the options its boxes depend on and walks it. The scopes close
// one form before the next opens.
TEST_F(NumberBoxes, EveryBoxOfTheDialogsSaysWhatItTakesAndRefusesWhatPassesIt) {
    ReadSlipHooks hooks{[] { return 0; }, [] {}};
    // Both lists collect over all the blocks, so the order of the blocks is the order of the names
    // expected at the end.
    QStringList walked, unrefused;
    // The expectation sits in the lambda and does not stop the test: a failing dialog is reported
    // and the next is still walked. All failures carry this same line, so the trace of the block
    // tells which dialog it was.
    auto walk = [&](Form& f) { EXPECT_EQ(plat::uitest::walkBoxes(f, {&walked, &unrefused}), QStringList()); };
    {
        SCOPED_TRACE("SFrm_DataLayOutSub");
        // A copy, so the layouts in force stay as they are for the later blocks. The field number
        // passed below is the slot plus one: slot 41 is field 42.
        LayOutItem item = state.DataLayOut[1].Item[41];  // 数量: decimals offered
        JyoukenList conditions;
        SFrm_DataLayOutSub f(item, conditions, 42, 1, true);
        open(f);
        f.Chk_AddData->setValue(vbChecked);
        walk(f);
    }
    {
        SCOPED_TRACE("SFrm_DataGetGroup");
        // Also a copy: FileKind is changed for this dialog alone.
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
    {
        SCOPED_TRACE("SFrm_Jyouken");
        LayOutJyouken edit;
        // The condition is brought to its initial values before the dialog reads it.
        Fnc_InitJyouken(edit);
        SFrm_Jyouken f(edit, 0, 19);
        open(f);
        walk(f);
    }
    {
        SCOPED_TRACE("SFrm_ReadDataMove");
        ReadFileList files;
        SFrm_ReadDataMove f(files, dir.path());
        open(f);
        walk(f);
    }
    {
        SCOPED_TRACE("SFrm_BAT");
        SFrm_BAT f(dir.path() + "/ostrane");
        open(f);
        walk(f);
    }
    {
        SCOPED_TRACE("SFrm_EDITSetFile");
        // Within this block the name hides the fixture's state, which the layout dialogs above
        // use.
        SetFileDialogState state;
        ReadFileList files;
        SFrm_EDITSetFile f(state, files);
        open(f);
        walk(f);
    }
    // The names stand in the order walked, dialog by dialog. 設定ファイル名 and 既定のデータファイル come twice
    // because both SFrm_BAT and SFrm_EDITSetFile have them. A box added to a dialog needs its name
    // at that dialog's place here.
    EXPECT_EQ(walked, (QStringList{"開始位置", "桁数", "小数桁数", "開始位置2", "桁数2", "追加データの前に追加する数",
                                   "固定値", "グループ№", "取込マーク位置", "取込マーク", "先頭読み飛ばし行数",
                                   "先頭読み飛ばしレコード数", "明細空欄行の上段", "明細空欄行の下段", "固定値の開始位置",
                                   "日付確認の開始位置", "固定値の値", "拡張子", "条件値", "変更先1", "変更先2",
                                   "移動先フォルダ", "バッチファイル名", "設定ファイル名", "既定のデータファイル",
                                   "作成フォルダ", "設定名", "設定ファイル名", "既定のデータファイル",
                                   "読込データの移動フォルダ"}));
    EXPECT_EQ(unrefused, QStringList());
}

}  // namespace
