// The range check of the forms on a recording printer whose printable area is
// too small: the first ticked position that does not fit, named as the check
// names it.
#include "print_fixture.h"

using namespace prtest;

namespace {

class RangeCheckTest : public PrintTest {};

TEST_F(RangeCheckTest, ReportsTheFirstPositionThatDoesNotFit) {
    const int all = -1;
    const struct {
        int kind;
        QSizeF printable;
        int tick;  // one position, or all
        std::function<void(RangeCheckTest&)> setup;
        const char* message;  // empty: every position fits
    } cases[] = {
        {0, {8.0, 11}, all, {}, "E欄(1)が正常に印刷できません。"},
        {1, {11, 3.9}, all, {}, "明細行9行目、規格が正常に印刷できません。"},
        {1, {8.0, 11}, 76, {}, "訂正後原価金額合計が正常に印刷できません。"},
        {2, {11, 3.5}, all, {}, "明細行6行目、規格が正常に印刷できません。"},
        {2, {7.4, 11}, 77, {}, "訂正後売価金額合計が正常に印刷できません。"},  // its last box
        {3, {11, 3.85}, all, {}, "F欄(1)が正常に印刷できません。"},
        {3, {9.4, 11}, 50, {}, "明細行1行目、訂正売価金額が正常に印刷できません。"},
        {4, {4.8, 11}, 17, {}, "伝票区分が正常に印刷できません。"},
        {0, {15, 11}, all, {}, ""},
        {3, {15, 11}, all, {}, ""},
        // Column -0.5: off the left edge until the item's offset moves it.
        {2, {15, 11}, all, {}, "L欄(1)が正常に印刷できません。"},
        {0, {2, 1}, -2, {}, ""},  // nothing ticked
        // A bar code set to a bar-code font without a font name cannot print.
        {0, {15, 11}, 78,
         [](RangeCheckTest& t) {
             t.enableBarCodes(0, 0);
             zd::FontRecord r;
             ASSERT_TRUE(zd::Fnc_ReadBarCodeInfo(zd::barcodeBlockRecord(0, 0) + 3, r, true));
             r.Bytes[0] = 1;
             r.FontName.clear();
             ASSERT_TRUE(zd::Fnc_WriteBarCodeInfo(zd::barcodeBlockRecord(0, 0) + 3, r, true));
         },
         "伝票番号のバーコードが正常に印刷できません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        clearOffsets(c.kind, 0);
        if (c.setup) c.setup(*this);
        plat::print::RecordedPrinter p = recorder();
        p.printable = QRectF(QPointF(0, 0), c.printable);
        plat::print::RecordingPrinters rec({p});
        int16_t err = 0;
        ASSERT_TRUE(zd::Fnc_PrintSettingLoad(c.kind, 0));
        ASSERT_TRUE(zd::Fnc_PrinterInit(1, err));
        ASSERT_TRUE(zd::Fnc_BarCodeSettingLoad(int16_t(c.kind), 0));
        for (int i = 0; i < zd::kCheckPositions; ++i)
            zd::PrintState.CheckTicks[size_t(i)] = (c.tick == all || c.tick == i) ? -1 : 0;
        QString message = "unchanged";
        const bool fits = zd::printCheckOfKind(c.kind, message);
        EXPECT_EQ(fits, QString(c.message).isEmpty());
        EXPECT_EQ(message, fits ? QString("unchanged") : QString(c.message));
        EXPECT_TRUE(rec.drawing().isEmpty());  // the check prints nothing
    }
}

}  // namespace
