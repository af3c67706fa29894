// The slip entry logic behind Belvick's window Sfrm_Main, on the slip
// buffers of the slip writer (the edit copies DHeadBuff[1] and
// DMeisaiBuff[line][1], TokuiBuff, TokuiRecNo, InputRegistSettings) and the
// screen state of SlipScreen: field configuration and move orders from the
// management settings, the required-item check, the character-kind filter,
// the detail-line calculation, unit prices and the product fill of a line,
// line insert and delete, the showing of the buffers, the header and footer
// field checks, customer entry and the key movement between fields. No
// procedure here shows a message box except through showMessage (the slip
// writer's messages and the refused line insert), which the window answers.
#pragma once

#include "belvick/core/SlipScreen.h"
#include "datastore/Goods.h"
#include "datastore/Kanri.h"
#include "slipwriter/MoveOrder.h"
#include "slipwriter/SlipCalc.h"
#include "slipwriter/SlipWriter.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace belvick {

// The 51 slip entry items: 0-16 header, 17-35 detail columns 1-19, 36-50
// footer. Their settings (management record 1):
constexpr int16_t kSlipItemCount = 51;
constexpr uint8_t kItemAllowed = 0;
constexpr uint8_t kItemRequired = 1;
constexpr uint8_t kItemNotAllowed = 2;

constexpr int16_t kFirstDetailItem = 17;
constexpr int16_t kFirstFooterItem = 36;

// The fields of a header or footer item, or the detail column of a detail
// item; count 0 for an item number out of range.
struct ItemFields {
    Group group = Group::Text1;
    int16_t first = 0;
    int16_t count = 0;
};
ItemFields itemFields(int16_t item);

// Byte widths to which the change steps cut a field's text.
int16_t headerByteWidth(int16_t index);   // HText01
int16_t header1ByteWidth(int16_t index);  // RText01
int16_t footerByteWidth(int16_t index);   // RText02

// The move order of one field group (management records 5 and 6), built
// and walked by the slip writer's move-order code the import shares. An
// unbuilt table gives no move order.
using zd::MoveOrderTable;

// Said when a line is to be inserted while the ninth line holds data.
inline const QString kMsgMeisaiInsertFull =
    QStringLiteral("9行目に明細が入力されているため、行を挿入できません。9行目を削除してから挿入して下さい。");

// The billing date of an order date by the customer's two closing sets, the
// rule slip entry shares with the import (slipwriter/SlipBuffers.h).
using zd::billingDateOf;

class SlipEntry : public zd::SlipWriterHost {
public:
    SlipEntry();
    SlipEntry(const SlipEntry&) = delete;
    SlipEntry& operator=(const SlipEntry&) = delete;

    SlipScreen screen;

    // ---- window hooks
    // The customer lookup dialog SFrm_TokuisakiHELP, shown modally: True with
    // the chosen customer's record number, False when closed without one.
    std::function<bool(int32_t& recNo)> showCustomerLookup;
    // A message box with the OK button alone.
    std::function<void(const QString& text, zd::SlipMsgIcon icon)> onMessage;
    // The product lookup dialog SFrm_SyouhinHELP, shown modally: True with
    // the chosen product's record number.
    std::function<bool(int32_t& goodsRecNo)> showProductLookup;
    // The customer's price list, shown modally for a choice: True with the
    // chosen product's record number.
    std::function<bool(int32_t customerRecNo, int32_t& goodsRecNo)> showPriceList;

    // ---- settings and tables built at load
    zd::KanriRecord SlipItemSettings;  // management record 1
    zd::KanriRecord MoveTargetBuff;    // management record 5
    zd::KanriRecord MovePositionBuff;  // management record 6
    MoveOrderTable HeadMoveOrder1;     // RText01, 18 fields
    MoveOrderTable HeadMoveOrder2;     // HText01, 11 fields
    MoveOrderTable MeisaiMoveOrder;    // MText01, 180 cells
    MoveOrderTable FooterMoveOrder;    // RText02, 29 fields
    std::array<std::array<int16_t, zd::kSlipLines>, zd::kMeisaiColumns> MeisaiCell{};  // [column][line]
    zd::RoundKindTable RoundKind = zd::roundKindTable(0);
    QString IniFile, CommonIniFile;

    // ---- state of the window's fields
    std::array<QString, kHText01Count> HeadFocusText;
    bool BlnTokuisakiChosen = false;  // set by Enter on a found customer number
    bool BlnHText01Busy = false;
    bool BlnRText01Busy = false;
    bool BlnRText02Busy = false;
    zd::GoodsRecord GoodsBuff;  // the product last read for a line
    // Per line, the text of its cell that last got the focus (after the
    // plain-number step); Enter and leave compare the product number with it.
    std::array<QString, zd::kSlipLines> MeisaiFocusText;
    bool BlnSyouhinChosen = false;  // a product was just filled into a line
    // The last product taken into a line was not: its customer's price search failed.
    bool PriceSearchFailed = false;
    // Set by the leave step of a date field that refused its text: it was
    // said and the cursor stays there (the register command then stops).
    bool BlnDateRefused = false;
    // A refusal put the cursor back in this field: until it is there again
    // (or leaves it), no other field's leave step runs on the way.
    std::optional<FieldRef> FocusReturning;
    // The clerk typed the billing date of this slip (left 請求日 with a date
    // after editing it): neither the order date nor the customer derives it
    // then. BillingDateEdited: 請求日 edited since it was last left.
    bool BillingDateTyped = false;
    bool BillingDateEdited = false;

    // ---- set-up (the window's load event, in this order)
    // Cell map of the detail grid and the paths of the settings files.
    bool Fnc_ReadCommonIni();
    // Rounding-kind table from the current customer's group (CustomerPrintInfo).
    bool Fnc_SetRoundKind();
    // Management record 1 into SlipItemSettings, its "not allowed" items
    // disabled, records 5 and 6 read and the move orders built.
    bool Fnc_InputKanri();
    bool Fnc_SetKanriToInput();

    // ---- slip writer's window (required items)
    bool Fnc_InputNecessaryCheck(int16_t& IntPara_NecessaryCheckNo, int16_t& IntPara_GyouNo) override;
    bool MoveNecessaryCtrl(int16_t IntPara_NecessaryCheckNo, int16_t IntPara_GyouNo) override;
    void showMessage(const QString& text, zd::SlipMsgIcon icon) override;

    // ---- key names, own slip number, input filter
    QString Fnc_GetFKeyString(int16_t IntPara_KeyCode, QString& StrPara_FKey);
    bool Fnc_GetDenpyoNo(int32_t LngPara_RecodeNo, QString& StrPara_DenpyoNo);
    bool Fnc_InputCodeCheck(int16_t IntPara_StringKind, int16_t IntPara_KeyAscii);

    // ---- detail lines
    // The change of cell index (MText01 Change): see zd::SlipCalc.
    bool Fnc_MeisaiCalc(int16_t index);
    // The same for the clerk's own edit of the cell: a unit price or amount
    // still being typed (98. on its way to 98.5) stays as typed until the
    // cell is left.
    bool meisaiTyped(int16_t index);
    // The first amount (or quantity, unit price, total) of the slip that
    // text typed into cell index would take past its field; none when all fit.
    std::optional<zd::CalcOverflow> typedOverflow(int16_t index, const QString& text);
    bool Fnc_TeiseiGenkaGoukeiCalc();
    bool Fnc_TeiseiBaikaGoukeiCalc();
    // The unit prices of goods replaced by the group's and then the
    // customer's own prices (one hit each, else no change). False when
    // skipped (no product, no customer) or a search failed.
    bool Fnc_GetC_G_Tanka(int32_t goodsRecNo, zd::GoodsRecord& goods);
    // Line takes GoodsBuff (the product goodsRecNo, 0 none), cell by cell.
    bool Fnc_SetGoodsToMeisai(int16_t line, int32_t goodsRecNo);
    // Line insert and delete of the edit copies; totals and screen anew. An
    // insert while line 9 holds data is refused with kMsgMeisaiInsertFull.
    bool Fnc_MeisaiDelete(int16_t IntPara_GyouNo);
    bool Fnc_MeisaiInsert(int16_t IntPara_GyouNo);
    // Shows the buffers in every field; the current customer and its group's
    // settings follow the edit header.
    bool Fnc_SetDispReadData();
    // The own slip number of the edit header as 自社伝票№ shows it; none for
    // a slip not stored.
    QString ownSlipNoShown() const;
    // Opens the lines the form of the edit header's slip kind holds and every
    // line beyond them that holds data; the others close. A cursor on a line
    // that closed goes to the nearest cell above it.
    bool openFormLines();

    // ---- product entry on the detail lines, detail and footer keys
    // GotFocus of MText01(index): unit price and amount cells as plain
    // numbers for editing; the line's entry value.
    bool Fnc_MeisaiTextGotFocus(int16_t index);
    bool Fnc_SyouhinNoZeroPad(int16_t index);
    // Enter (key 13) in MText01(index): a changed product number looked up
    // and the line filled, then on along the move order.
    bool Fnc_SetSyouhinData(int16_t index, int16_t key, bool& registerNow);
    // LostFocus of MText01(index).
    bool Fnc_MeisaiInputCheck(int16_t index);
    // A number text a detail cell cannot hold: the limit to tell the clerk
    // ("-99,999から999,999まで"); empty when the cell holds it, or it is no
    // number, or the cell takes no number.
    QString cellLimit(int16_t index, const QString& text) const;
    // Up, Down and the list key in the detail grid (Shift: the customer's
    // price list); Up and Down are consumed.
    bool Fnc_MText01KeyDown(int16_t index, int16_t& keyCode, int16_t shift);
    bool Fnc_FooterUpDownKeyMove(int16_t index, int16_t& keyCode);
    bool Fnc_FooterEnterKeyMove(int16_t index, int16_t key, bool& registerNow);

    // ---- header group 2 and footer field checks
    bool Fnc_HeadTextChange(int16_t index);
    bool Fnc_HeadInputCheck(int16_t index);
    bool Fnc_FooterTextChange(int16_t index);
    bool Fnc_FooterInputCheck(int16_t index);
    // The billing date of the edit header from its order date and its
    // customer's closing days (empty without either), shown in 請求日.
    bool deriveBillingDate();
    // Before registration: an empty billing date derived when the slip has
    // an order date and a customer.
    bool fillBillingDate();

    // ---- customer entry and header key movement
    bool Fnc_TokuisakiNoZeroPad();
    // Enter (key 13) in HText01(index); registerNow True when it passed the
    // last field and the settings register then.
    bool Fnc_SetTokuisakiData(int16_t index, int16_t key, bool& registerNow);
    bool Fnc_SetTokuisakiDisp(int32_t recNo);
    bool Fnc_HText01KeyDown(int16_t index, int16_t& keyCode, int16_t shift);
    // GotFocus of HText01(index).
    bool Fnc_SaveHText01Text(int16_t index);
    bool Fnc_HeaderEnterKeyMove(int16_t index, int16_t key, bool& registerNow);
    bool Fnc_HeaderUpDownKeyMove(int16_t index, int16_t& keyCode, int16_t shift);
    // The first usable field of the move order, group by group (header
    // group 1, header group 2, detail lines, footer); False when there is none.
    bool focusFirstField();
    bool Fnc_HeaderTextChange(int16_t index);
    bool Fnc_SetHeaderData(int16_t index);
    // The supplier name lines: leaving one stores it; Up and Down move
    // between them and on into header group 1; Enter moves on (after the
    // third, as Enter after the field they stand in for).
    bool partnerNameLeave(int16_t line);
    bool partnerNameKeyDown(int16_t line, int16_t& keyCode);
    bool partnerNameEnter(int16_t line, bool& registerNow);

    // ---- next and previous field of a group (-1 none; i = -1 the first
    // move target)
    bool Fnc_GetBeforeHText01(int16_t i, int16_t& j);
    bool Fnc_GetBeforeRText01(int16_t i, int16_t& j);
    bool Fnc_GetBeforeRText02(int16_t i, int16_t& j);
    bool Fnc_GetBeforeMText01(int16_t i, int16_t& j);
    bool Fnc_GetNextHText01(int16_t i, int16_t& j, bool blankFirst = false);
    bool Fnc_GetNextRText01(int16_t i, int16_t& j);
    bool Fnc_GetNextRText02(int16_t i, int16_t& j);
    bool Fnc_GetNextMText01(int16_t i, int16_t& j, bool blankFirst = false);

    zd::SlipCalc& calc() { return calc_; }

private:
    bool keepByteWidth(FieldRef field, int16_t width, bool& busy);
    // A date field left with a text that is no date of the calendar: told
    // under the field's caption, the cursor put back, nothing taken in.
    // True when it refused.
    bool refuseDate(FieldRef field, const QString& text);
    bool nextInOrder(const MoveOrderTable& order, Group group, int16_t i, int16_t& j, bool blankFirst);
    bool moveAfterHeader(bool& registerNow);
    // The footer's first move target, else registerNow as the settings say.
    bool moveToFooter(bool& registerNow);
    // Up from HText01(index): the nearest header field above, else the last
    // of header group 1, else the own slip number.
    bool moveUpFromHText01(int16_t index);
    bool focusHeader1(int16_t j, bool forward);
    bool readCustomer(int32_t recNo);
    // The calculation takes the rounding and aggregation of the customer's group.
    void takeGroupSettings();
    // The product of record goodsRecNo into line, at the customer's prices;
    // refused (said, the line unchanged) when its prices would take an
    // amount past its field.
    enum class GoodsFill { Filled, Refused, Failed };
    GoodsFill fillLineWithGoods(int16_t line, int32_t goodsRecNo);
    // The cell writes that fill line with GoodsBuff, its product number number.
    QList<zd::SlipCalc::CellWrite> goodsWrites(int16_t line, const QString& number) const;
    // The product number cell of line shows the line's product (empty for none).
    void showLineGoodsNo(int16_t line);
    void showLine(int16_t line);
    void showFooterTotals();

    zd::SlipCalc calc_;
};

}  // namespace belvick
