// The invoice layout dialogs, each opened modally over owner; they read the
// layout files when they open and write only on their register command.
#pragma once

class QWidget;

namespace elvaro {

void showKeisenEditor(QWidget* owner);    // Sfrm_Keisen, 罫線設定
void showItemEditor(QWidget* owner);      // SFrm_SeikyuLayOut, 印字位置設定
void showLayoutPreview(QWidget* owner);   // SFrm_PrintImage, レイアウトイメージ
void showJisyaInfo(QWidget* owner);       // SFrm_JisyaInfo, 自社情報設定
void showCalcInfo(QWidget* owner);        // SFrm_CalcInfo, 請求書計算設定

}  // namespace elvaro
