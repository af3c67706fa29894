/*
 * Prepares and draws the on-screen image of a slip. One table, built on first use, holds the
 * background picture's file and size in twips for each of the five kinds. For the drawing,
 * loadPrImageSettings fills a sheet with the stored font, offsets and flags of a kind and pattern;
 * Fnc_PrintPicDenpyouData then adds the slip's head, lines and names and runs the layout of the
 * kind on the target. It does not load the settings itself, so they have to be in the sheet
 * beforehand.
 */
#include "print/Mdl_PrImage.h"

#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "datastore/Kanri.h"
#include "datastore/Mdl_File.h"
#include "datastore/Mdl_Format.h"
#include "datastore/SystemPath.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_PrintDenpyoK.h"

#include <cmath>

namespace zd {

namespace {

// The scale starts at 15 twips per pixel, which is 1440 / 96 for a 96 dpi display.
struct PictureTable {
    bool built = false;
    double twipsX = 15, twipsY = 15;
    std::array<PrImagePicture, 5> entries;
};

// The table lives as long as the program, so a pointer from prImagePicture stays valid;
// resetPrImageTable changes what it points to.
PictureTable& table() {
    static PictureTable t;
    return t;
}

bool allBlank(const std::array<QString, 3>& names) {
    for (const QString& n : names)
        if (!Fnc_CutNullStr(n, 1).isEmpty()) return false;
    return true;
}

}  // namespace

QSize prImagePixels(int32_t kind) {
    static const QSize sizes[] = {{1062, 480}, {1064, 480}, {960, 480}, {1062, 480}, {1008, 480}};
    return kind >= 0 && kind < 5 ? sizes[kind] : QSize();
}

bool Fnc_GetPicFileName(int32_t& kind) {
    if (kind < 0 || kind >= 5) return false;
    const QString folder = programFolder();
    QString name;
    Fnc_ReadIniString(folder + QStringLiteral("/PicFile.ini"), QStringLiteral("伝票イメージ"),
                      QString::number(kind) + QStringLiteral("File"), name);
    name = plat::vb::Trim(name);
    // A drive letter, a leading double backslash or a leading slash marks a full path. Any other
    // name is taken relative to the program folder, so an empty one leaves just the folder and a
    // slash.
    const bool absolute = (name.size() > 1 && name[1] == ':') || name.startsWith(QLatin1String("\\\\")) ||
                          name.startsWith('/');
    table().entries[size_t(kind)].file = absolute ? name : folder + '/' + name;
    return true;
}

bool Fnc_PrImageInit() {
    PictureTable& t = table();
    if (t.built) return true;
    for (int32_t kind = 0; kind < 5; ++kind) {
        // Fnc_GetPicFileName takes its argument by non-const reference; the copy keeps the loop
        // counter out of its reach.
        int32_t k = kind;
        Fnc_GetPicFileName(k);
        const QSize px = prImagePixels(kind);
        // At 15 twips per pixel, kind 0 becomes 1062 * 15 = 15930 wide and 480 * 15 = 7200 high.
        t.entries[size_t(kind)].width = int32_t(std::nearbyint(px.width() * t.twipsX));
        t.entries[size_t(kind)].height = int32_t(std::nearbyint(px.height() * t.twipsY));
    }
    t.built = true;
    return true;
}

const PrImagePicture* prImagePicture(int32_t kind) {
    if (kind < 0 || kind >= 5) return nullptr;
    Fnc_PrImageInit();
    return &table().entries[size_t(kind)];
}

void resetPrImageTable(double twipsPerPixelX, double twipsPerPixelY) {
    // The fresh table comes first, as it also puts the scale back to 15. It clears built too, so
    // the next prImagePicture works the sizes out again with the new scale.
    table() = PictureTable{};
    table().twipsX = twipsPerPixelX;
    table().twipsY = twipsPerPixelY;
}

void loadPrImageSettings(int32_t kind, int16_t pattern, primage::Sheet& sheet, plat::print::Font& font) {
    // A pattern takes 8 records here and 7 in the bar-code block, with room for 11 patterns per
    // kind (88 and 77). Kind 1, pattern 2 gives 17 + 88 + 16 = 121 and 633 + 77 + 14 = 724.
    const int32_t r = 17 + 88 * kind + 8 * pattern;
    const int32_t b = 633 + 77 * kind + 7 * pattern;
    PrinterRecord printerRecord = Fnc_InitPrinterInfo();
    PrintOptionRecord options = Fnc_InitPrintOption();
    sheet.font = Fnc_InitPaperInfo();
    sheet.itemFlags = sheet.barCodeOption = Fnc_InitPrintOption();
    sheet.canvas.OffsetX = sheet.canvas.OffsetY = sheet.canvas.TenthX = sheet.canvas.TenthY = Fnc_InitPrtCoord();
    sheet.barCode57 = sheet.barCode58 = Fnc_InitSPrint();
    Fnc_ReadPrinterInfo(r, printerRecord, true);
    Fnc_ReadPaperInfo(r + 1, sheet.font, true);
    Fnc_ReadPrintOption(r + 4, options, true);
    Fnc_ReadPrtCoord(r + 2, sheet.canvas.OffsetX, true);
    Fnc_ReadPrtCoord(r + 3, sheet.canvas.OffsetY, true);
    Fnc_ReadPrtCoord(b, sheet.canvas.TenthX, true);
    Fnc_ReadPrtCoord(b + 1, sheet.canvas.TenthY, true);
    Fnc_ReadPrintOption(r + 6, sheet.itemFlags, true);
    Fnc_ReadPrintOption(b + 2, sheet.barCodeOption, true);
    Fnc_ReadBarCodeInfo(b + 3, sheet.barCode57, true);
    Fnc_ReadBarCodeInfo(b + 4, sheet.barCode58, true);

    QString face = sheet.font.FontName;
    // NULs are removed before trimming, since one at the end would shield the spaces in front of
    // it.
    face.remove(QChar(0));
    face = plat::vb::Trim(face);
    font = plat::print::Font{};
    font.name = face.isEmpty() ? QStringLiteral("ＭＳ ゴシック") : face;
    font.size = sheet.font.FontSize == 0 ? 11 : double(sheet.font.FontSize);

    const QString device = Fnc_CutNullStr(printerRecord.DeviceName, 1);
    plat::print::PrinterSystem& system = plat::print::printerSystem();
    // The size is read back from the stored printer after setting the font, so the preview uses
    // the size that printer reports. When no name matches or the printer cannot be opened, the
    // requested size stays.
    for (const QString& name : system.printerNames()) {
        if (name.compare(device, Qt::CaseInsensitive) != 0) continue;
        if (const auto p = system.open(name)) {
            p->setFont(font);
            font.size = p->font().size;
        }
        break;
    }
}

bool Fnc_PrintPicDenpyouData(primage::Sheet& sheet, int32_t kind, plat::print::Device& target,
                             const DHeadRecord& head, const std::array<DMeisaiRecord, 9>& lines,
                             bool loadCustomer) {
    sheet.head = head;
    int16_t count = 0;
    for (const DMeisaiRecord& line : lines) {
        bool hasData = false;
        Fnc_MeisaiDataCheck(line, hasData);
        if (!hasData) continue;
        DMeisaiRecord moved = line;
        moved.LineNo = uint8_t(count + 1);
        sheet.lines[size_t(count++)] = moved;
    }
    // The sheet may hold lines from an earlier drawing, so the slots left over are emptied.
    for (int16_t i = count; i < 9; ++i) sheet.lines[size_t(i)] = Fnc_InitDMeisai();
    sheet.lineCount = count;

    KanriRecord names = Fnc_InitKanri();
    Fnc_ReadKanri(1, names, false);
    sheet.partnerNames = names.Texts;

    sheet.canvas.Target = &target;
    Fnc_SetBarCodeTarget(&target, 0);
    // This comes before the strike kind is read from the shared CustomerPrintInfo; without
    // loadCustomer, whatever that already holds is used.
    if (loadCustomer) Fnc_SetCustomerPrintInfo(-1, sheet.head);
    sheet.strikeKind = int16_t(CustomerPrintInfo.Settings.CancelLineKind + 1);
    // The choice looks at partnerNames and the head, so both must be in the sheet by now.
    sheet.nameKind = Fnc_GetCustomerNamePrintKind_Print(sheet);
    sheet.ownSlipNo = PrintState.OwnSlipNoPrint != 0;
    sheet.barCodes = BarCodePrint != 0;

    // A kind without a preview layout draws nothing, and the result is still true.
    if (const primage::Layout* layout = primage::previewLayoutOfKind(kind)) primage::drawLayout(*layout, sheet);

    // The target belongs to the caller, so neither the bar-code drawer nor the canvas keeps a
    // pointer to it after the drawing.
    Fnc_SetBarCodeTarget(nullptr, 0);
    sheet.canvas.Target = nullptr;
    return true;
}

// 0 stands for partnerNames and 1 for the names in the slip's head. The preferred source gives way
// when all three of its names are blank, without a look at the other: with both blank, preference
// 0 gives 1 and preference 1 gives 0.
int16_t Fnc_GetCustomerNamePrintKind_Print(const primage::Sheet& sheet) {
    switch (PrintState.NameSourcePreference) {
        case 0: return allBlank(sheet.partnerNames) ? 1 : 0;
        case 1: return allBlank(sheet.head.PartnerName) ? 0 : 1;
        default: return 0;
    }
}

QString Fnc_GetNoData(const QString& data, int32_t len, int32_t decLen) {
    if (data.isEmpty() || !plat::vb::IsNumeric(data)) return QString();
    Currency value;
    if (!Currency::fromText(data, value)) return QString();
    double v = value.toDouble();
    // Shifts the decimals into the whole part: "12.5" with decLen 2 becomes 1250. Rounding at four
    // decimals removes the binary residue of the multiplication.
    if (decLen != 0) v = std::nearbyint(v * std::pow(10.0, decLen) * 10000) / 10000;
    QString out;
    if (!Fnc_NumFormat(v, int16_t(len), 0, false, 10, QStringLiteral(" "), false, out)) return QString();
    return out;
}

}  // namespace zd
