// The run frame: settings load, printer preparation and restore, bar-code
// settings, customer print options, one slip and the end of the run.
#include "datastore/CustomerPrintInfo.h"
#include "datastore/CutNullStr.h"
#include "datastore/FileSlot.h"
#include "datastore/Kanri2Defaults.h"
#include "platform/print/device.h"
#include "platform/print/papers.h"
#include "print/Mdl_BarCode.h"
#include "print/Mdl_DotPrint.h"
#include "print/Mdl_PrintDenpyoK.h"
#include "print/Mdl_PrinterSetting.h"
#include "print/PrintNotices.h"
#include "print/SlipForms.h"

#include <cmath>
#include <utility>

namespace zd {

PrintSettingState PrintState;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The longest page the print settings may give in inches (a PDF page goes
// up to 200).
constexpr int32_t kLongestPageInches = 100;

// The own slip number position, the offsets of every item and the font size
// that a layout can hold; a stored value outside them would put fields off
// their boxes or off the paper without a word.
bool layoutValuesUsable(QString& why) {
    const PrintSettingState& s = PrintState;
    if (!(s.Font.FontSize > 0 && s.Font.FontSize <= 99.9f)) {
        why = QStringLiteral("フォントのサイズ（%1）が正しくありません。").arg(double(s.Font.FontSize));
        return false;
    }
    for (int item = 0; item < kPrintItems; ++item) {
        const struct {
            const PrtCoordRecord& whole;
            const PrtCoordRecord& tenths;
            const char* axis;
        } axes[] = {{s.OffsetX, s.TenthX, "横"}, {s.OffsetY, s.TenthY, "縦"}};
        for (const auto& a : axes) {
            const int16_t whole = a.whole.Num[24 + item], tenths = a.tenths.Num[24 + item];
            if (whole < -255 || whole > 255 || tenths < 0 || tenths > 9) {
                why = QStringLiteral("項目%1の%2方向の位置調整（%3.%4mm）が範囲外です。")
                          .arg(item)
                          .arg(QString::fromUtf8(a.axis))
                          .arg(whole)
                          .arg(tenths);
                return false;
            }
        }
    }
    return true;
}

// Sets a stored paper size or bin; one the printer does not offer is left
// out (the printer keeps its own) and said once. A printer that makes its
// pages (PDF) takes, where no paper size is set, the size in inches that the
// settings give, else the paper of the form: an A4 page would cut a slip.
// What the settings do not set is the paper the printer holds, never the
// paper of the kind or pattern prepared before.
void applyPaper() {
    plat::print::Printer& p = plat::print::printer();
    p.usePaperHeld();
    const PrintOptionRecord& paper = PrintState.Paper;
    const auto apply = [&](int32_t on, int32_t number, bool (plat::print::Printer::*set)(int16_t),
                           const char* key, const QString& what) {
        if (on != 1) return false;
        if ((p.*set)(int16_t(number))) return true;
        noticeOnce(QStringLiteral("%1:%2:%3").arg(QString::fromLatin1(key), p.deviceName()).arg(number),
                   QStringLiteral("プリンタ %1 には設定された%2（番号 %3）がありません。%4プリンタの%2で印刷します。")
                       .arg(p.deviceName(), what)
                       .arg(number)
                       .arg(kCrLf));
        return false;
    };
    apply(paper.NumB[0], paper.NumA[0], &plat::print::Printer::setPaperBin, "bin", QStringLiteral("給紙方法"));
    if (apply(paper.NumB[1], paper.NumA[1], &plat::print::Printer::setPaperSize, "paper", QStringLiteral("用紙サイズ")))
        return;
    const PaperRecord& given = PrintState.Font;
    const auto usable = [](int32_t inches) { return inches > 0 && inches <= kLongestPageInches; };
    if (given.PaperSizeGiven != 0 && usable(given.PaperSize1) && usable(given.PaperSize2) &&
        p.setPageInches(QSizeF(given.PaperSize1, given.PaperSize2)))
        return;
    if (const slipform::Layout* layout = slipform::layoutOfKind(PrintState.Kind)) p.setPageInches(layout->paper);
}

QString inchText(double inches) { return QString::number(std::round(inches * 100) / 100); }

// Measures the form of the kind against the printer's paper, once per kind
// in a run, and says so when the paper cannot hold it: what lies outside
// the printable area would otherwise be left off without a word.
void checkPaper(int32_t kind) {
    PrintSettingState& s = PrintState;
    const slipform::Layout* layout = slipform::layoutOfKind(kind);
    if (!layout || (s.PaperCheckedKinds & (1u << kind)) != 0) return;
    s.PaperCheckedKinds |= uint8_t(1u << kind);
    QString place;
    if (slipform::formFitsPage(*layout, place)) return;
    plat::print::Printer& p = plat::print::printer();
    const QSizeF paper = p.paperInches();
    QString name = p.paperSize() != 0 ? plat::print::paperName(p.paperSize()) : QString();
    if (name.isEmpty()) {
        name = plat::print::paperNameOfSize(paper);
        // Papers of one size (the turnaround forms' and タイプ用1型 are both 11 × 5)
        // are told apart by the form printed: a page of its size is its own paper.
        const auto near = [](double a, double b) { return std::abs(a - b) <= 0.01; };
        if (!name.isEmpty() && near(paper.width(), layout->paper.width()) &&
            near(paper.height(), layout->paper.height()))
            name = QString::fromUtf8(layout->paperName);
    }
    QString size = QStringLiteral("%1 × %2 インチ").arg(inchText(paper.width()), inchText(paper.height()));
    // A printer that cannot print to the paper's edges holds less than its paper.
    const QSizeF printable(p.printableWidth(), p.printableHeight());
    if (std::abs(printable.width() - paper.width()) > 0.005 || std::abs(printable.height() - paper.height()) > 0.005)
        size += QStringLiteral("、印刷できる範囲 %1 × %2 インチ")
                    .arg(inchText(printable.width()), inchText(printable.height()));
    const QString paperText =
        name.isEmpty() ? QStringLiteral("（%1）").arg(size) : QStringLiteral("「%1」（%2）").arg(name, size);
    printNotice(QStringLiteral("プリンタ %1 の用紙%2には、「%3」の伝票（用紙「%4」%5 × %6 インチ）が収まりません。")
                        .arg(p.deviceName(), paperText, slipKindName(kind), QString::fromUtf8(layout->paperName),
                             inchText(layout->paper.width()), inchText(layout->paper.height())) +
                    kCrLf + QStringLiteral("「%1」など、用紙からはみ出す部分は印刷されません。").arg(place) + kCrLf +
                    QStringLiteral("印刷設定の用紙サイズとレイアウト設定の位置を確かめてください。"),
                NoticeKind::Exclamation);
}

// The job is named after the program's documents and the lowest and highest
// own slip numbers it holds, so that a PDF file says which slips are in it.
void nameJob(const DHeadRecord& head) {
    PrintSettingState& s = PrintState;
    plat::print::Printer& p = plat::print::printer();
    if (!p.jobOpen()) {
        s.JobFirstText.clear();
        s.JobLastText.clear();
    }
    const QString text = ownSlipNoText(head);
    double value = 0;
    // A slip not registered yet (an import's) has no own slip number.
    if (plat::vb::CDbl(text, value) && value != 0) {
        if (s.JobFirstText.isEmpty() || value < s.JobFirstNo) {
            s.JobFirstNo = value;
            s.JobFirstText = text;
        }
        if (s.JobLastText.isEmpty() || value > s.JobLastNo) {
            s.JobLastNo = value;
            s.JobLastText = text;
        }
    }
    QString name = s.DocumentName;
    if (!s.JobFirstText.isEmpty()) name += '_' + s.JobFirstText;
    if (s.JobLastText != s.JobFirstText) name += '-' + s.JobLastText;
    p.setDocumentName(name);
}

// The slip as a notice names it: its own slip number, or the partner's slip
// number of a slip not registered yet (an import's).
QString slipLabel(const DHeadRecord& head) {
    const QString own = ownSlipNoText(head);
    double value = 0;
    if (plat::vb::CDbl(own, value) && value != 0) return QStringLiteral("自社伝票№ ") + own;
    return QStringLiteral("伝票番号 ") + plat::vb::Trim(Fnc_CutNullStr(head.SlipNo, 1));
}

void noteCutTexts(int32_t kind, const DHeadRecord& head, const QList<slipform::CutText>& cuts) {
    const QString slip = slipLabel(head);
    for (const slipform::CutText& c : cuts)
        PrintState.CutTexts.append({kind, c.field, c.cells, slip, c.stored, c.printed});
}

// A list of slips for a message box, which holds a few lines: the numbers
// of one kind after one caption ("自社伝票№ 12、15"), a long list cut.
QString slipList(const QStringList& slips) {
    constexpr qsizetype kShown = 20;
    QStringList captions;
    QList<QStringList> numbers;
    for (const QString& slip : slips.mid(0, kShown)) {
        const QString caption = slip.section(' ', 0, 0), number = slip.section(' ', 1);
        qsizetype at = captions.indexOf(caption);
        if (at < 0) {
            at = captions.size();
            captions << caption;
            numbers << QStringList();
        }
        numbers[at] << number;
    }
    QStringList parts;
    for (qsizetype i = 0; i < captions.size(); ++i)
        parts << captions[i] + ' ' + numbers[i].join(QStringLiteral("、"));
    QString text = parts.join(QStringLiteral("、"));
    if (slips.size() > kShown) text += QStringLiteral(" ほか %1 件").arg(slips.size() - kShown);
    return text;
}

}  // namespace

QString slipKindName(int32_t kind) {
    static const char* names[] = {"ターンアラウンド用 1型", "ターンアラウンド用 2型", "タイプ用", "タイプ用1型",
                                  "手書用", "追加用レイアウト1", "追加用レイアウト2"};
    return kind >= 0 && kind < 7 ? QString::fromUtf8(names[kind]) : QString();
}

QString noFormText(int32_t kind) {
    return QStringLiteral("伝票種類が「%1」の伝票を印刷する書式はありません。")
        .arg(slipKindName(kind).isEmpty() ? QString::number(kind) : slipKindName(kind));
}

QString ownSlipNoText(const DHeadRecord& header) {
    if (OwnSlipNoKind == 0) return QString::number(header.OwnSlipNo / Currency::kScale);
    return plat::vb::Trim(Fnc_CutNullStr(header.OwnSlipNoText, 1));
}

bool Fnc_PrintSettingLoad(int32_t kind, int16_t pattern) {
    if (pattern == -1) pattern = PrintState.DefaultPattern;
    PrintState.CurrentPattern = pattern;
    if (kind < 0 || kind >= kSlipKinds || pattern < 0 || pattern >= kPatterns) return false;
    PrintState.Cpi = 10.0f;
    PrintState.Lpi = 6.0f;

    const int32_t r = printBlockRecord(kind, pattern);
    const int32_t b = barcodeBlockRecord(kind, pattern);
    KanriRecord names;
    PrinterRecord printerRecord;
    PaperRecord font;
    PrtCoordRecord x, y, tx, ty;
    PrintOptionRecord paper, items;
    if (!Fnc_ReadKanri(1, names, false) || !Fnc_ReadPrinterInfo(r, printerRecord, true) ||
        !Fnc_ReadPaperInfo(r + 1, font, true) || !Fnc_ReadPrtCoord(r + 2, x, true) ||
        !Fnc_ReadPrtCoord(r + 3, y, true) || !Fnc_ReadPrtCoord(b, tx, true) || !Fnc_ReadPrtCoord(b + 1, ty, true) ||
        !Fnc_ReadPrintOption(r + 4, paper, true) || !Fnc_ReadPrintOption(r + 6, items, true))
        return false;

    const QString stored = Fnc_CutNullStr(printerRecord.DeviceName, 3);
    QString found = stored;
    for (const QString& name : plat::print::printerSystem().printerNames())
        if (plat::vb::Trim(name) == stored) {
            found = name;
            break;
        }

    PrintState.Kind = kind;
    for (int i = 0; i < 3; ++i) PrintState.PartnerNames[size_t(i)] = names.Texts[size_t(i)];
    PrintState.Printer = printerRecord;
    PrintState.Font = font;
    PrintState.OffsetX = x;
    PrintState.OffsetY = y;
    PrintState.TenthX = tx;
    PrintState.TenthY = ty;
    PrintState.Paper = paper;
    PrintState.ItemSwitch = items;
    PrintState.FoundDeviceName = found;

    PrintState.SavedDeviceName = plat::print::printer().deviceName();
    Fnc_GetCurrentBin(found, PrintState.SavedBin, PrintState.SavedBinName);
    Fnc_GetCurrentPaper(found, PrintState.SavedPaper, PrintState.SavedPaperName);
    return true;
}

bool Fnc_PrinterInit(int16_t report, int16_t& errorKind) {
    QString fontName = Fnc_CutNullStr(PrintState.Font.FontName, 1);
    fontName.remove(QChar(0));
    // A layout without a font name prints in the font the defaults give.
    if (fontName.isEmpty()) fontName = QStringLiteral("ＭＳ 明朝");
    const float fontSize = PrintState.Font.FontSize;

    QString device = PrintState.FoundDeviceName;
    device.remove(QChar(0));
    bool installed = false;
    for (const QString& name : plat::print::printerSystem().printerNames())
        if (name.toUpper() == PrintState.FoundDeviceName.toUpper()) installed = true;
    if (!installed) {
        const QString shown = plat::vb::Trim(device);
        const QString text =
            shown.isEmpty()
                ? QStringLiteral("印刷に使用するプリンタが選択されていません。") + kCrLf +
                      QStringLiteral("印刷設定画面を開きプリンタを登録してください。")
                : QStringLiteral("現在選択されているプリンタ ") + shown + QStringLiteral(" の情報がこのPCに存在しません。") +
                      kCrLf + QStringLiteral("印刷設定画面を開きプリンタを登録しなおしてください。");
        printNotice(text, NoticeKind::Exclamation);
        if (report) errorKind = 1;
        return false;
    }

    QString why;
    if (!layoutValuesUsable(why)) {
        printNotice(QStringLiteral("「%1」のレイアウト設定を使えません。").arg(slipKindName(PrintState.Kind)) + kCrLf +
                        why + kCrLf + QStringLiteral("レイアウト設定画面で設定しなおしてください。"),
                    NoticeKind::Exclamation);
        if (report) errorKind = 2;
        return false;
    }

    if (!Fnc_DotPrintStart(PrintState.FoundDeviceName, fontName, fontSize, 1)) {
        // The printer is there but cannot be chosen under the stored name
        // (its letter case differs): said, not left to a silent stop.
        printNotice(QStringLiteral("プリンタ ") + plat::vb::Trim(device) + QStringLiteral(" を印刷に使用できません。") +
                        kCrLf + QStringLiteral("印刷設定画面を開きプリンタを登録しなおしてください。"),
                    NoticeKind::Exclamation);
        if (report) errorKind = 2;
        return false;
    }
    const QString substitute = plat::print::printer().fontSubstitute();
    if (!substitute.isEmpty())
        noticeOnce(QStringLiteral("font:") + fontName,
                   QStringLiteral("フォント「%1」がこのパソコンにありません。%2「%3」で印刷します。")
                       .arg(fontName, kCrLf, substitute));
    applyPaper();
    return true;
}

bool Fnc_BarCodeSettingLoad(int16_t kind, int16_t pattern) {
    if (pattern == -1) pattern = PrintState.DefaultPattern;
    PrintState.BarCodePattern = pattern;
    PrintState.BarCodeOption = Fnc_InitPrintOption();
    PrintState.BarCode57 = Fnc_InitSPrint();
    PrintState.BarCode58 = Fnc_InitSPrint();
    if (kind >= 0 && kind < kSlipKinds && pattern >= 0 && pattern < kPatterns) {
        const int32_t b = barcodeBlockRecord(kind, pattern);
        Fnc_ReadPrintOption(b + 2, PrintState.BarCodeOption, true);
        Fnc_ReadBarCodeInfo(b + 3, PrintState.BarCode57, true);
        Fnc_ReadBarCodeInfo(b + 4, PrintState.BarCode58, true);
    }
    Fnc_SetBarCodeTarget(&plat::print::printer(), 1);
    return true;
}

bool Fnc_IsQuietZonePrint() {
    const auto drawsQuietZone = [](int16_t item, size_t enable, const FontRecord& r) {
        return PrintState.ItemSwitch.Bytes[size_t(item)] != 0 && PrintState.BarCodeOption.Bytes[enable] == 1 &&
               r.Bytes[0] == 0 && r.Bytes[7] != 0 && r.Bytes[8] != 0;
    };
    return drawsQuietZone(57, 0, PrintState.BarCode57) || drawsQuietZone(58, 10, PrintState.BarCode58);
}

bool Fnc_SetCustomerPrintInfo(int32_t recNo) { return zd::Fnc_SetCustomerPrintInfo(recNo, PrintState.Head); }

bool Fnc_PrintDenpyo(int16_t newJob, int16_t groupReady) {
    PrintSettingState& s = PrintState;
    s.FailureText.clear();
    s.Refused = false;
    const int32_t kind = s.Head.Status[2];
    Fnc_BarCodeSettingLoad(int16_t(kind), -1);

    if (!s.WarningShown) {
        s.WarningShown = true;
        s.PaperCheckedKinds = 0;
        if (Fnc_IsQuietZonePrint()) {
            const QString text =
                QStringLiteral("バーコードのクワイエットゾーンを印刷する設定になっています。") + kCrLf + kCrLf +
                QStringLiteral("クワイエットゾーンの印刷はバーコードの全体幅を確認するために印刷テスト用での印刷に使用します。") +
                kCrLf +
                QStringLiteral("※実際に使用する伝票の場合は、「クワイエットゾーンの出力」は[追加しない]で印刷してください。") +
                kCrLf + kCrLf + QStringLiteral("伝票を印刷します。") + kCrLf + QStringLiteral("よろしいですか？") + kCrLf;
            if (!printAsk(text)) {
                s.Cancelled = true;
                return true;
            }
        }
    }
    if (!groupReady) Fnc_SetCustomerPrintInfo(-1);
    s.StrikeKind = int16_t(CustomerPrintInfo.Settings.CancelLineKind + 1);

    if (newJob && s.Font.SetupEverySlip != 0) {
        int16_t unused = 0;
        if (!Fnc_PrinterInit(0, unused)) {
            s.FailureText = QStringLiteral("プリンタの準備ができませんでした。");
            return false;
        }
    }

    // Lines with data move to the front, numbered from 1.
    std::array<DMeisaiRecord, 9> packed;
    int16_t count = 0;
    for (const DMeisaiRecord& line : s.Lines) {
        bool hasData = false;
        Fnc_MeisaiDataCheck(line, hasData);
        if (!hasData) continue;
        packed[size_t(count)] = line;
        ++count;
        packed[size_t(count - 1)].LineNo = uint8_t(count);
    }
    for (int i = count; i < 9; ++i) packed[size_t(i)] = Fnc_InitDMeisai();
    s.Lines = packed;
    s.LineCount = count;

    // A slip the form cannot show as it is goes back unprinted, so that it
    // is never marked printed with lines or digits missing.
    const slipform::Layout* layout = slipform::layoutOfKind(kind);
    if (!layout) {
        s.FailureText = noFormText(kind);
        s.Refused = true;
        return false;
    }
    QList<slipform::CutText> cuts;
    if (!slipform::slipFitsForm(*layout, s.Head, s.Lines, count, s.FailureText, &cuts)) {
        s.Refused = true;
        return false;
    }
    checkPaper(kind);
    nameJob(s.Head);

    bool printed = false;
    switch (kind) {
        case 0: printed = Fnc_PrintDenpyo_T1(s.Head, s.Lines, count); break;
        case 1: printed = Fnc_PrintDenpyo_T2(s.Head, s.Lines, count); break;
        case 2: printed = Fnc_PrintDenpyo_Type(s.Head, s.Lines, count); break;
        case 3: printed = Fnc_PrintDenpyo_Type1(s.Head, s.Lines, count); break;
        case 4: printed = Fnc_PrintDenpyo_Tegaki(s.Head, s.Lines, count); break;
        default: break;
    }
    if (!printed) return false;
    noteCutTexts(kind, s.Head, cuts);
    const QString error = plat::print::printer().lastError();
    if (!error.isEmpty()) {
        s.FailureText = error;
        return false;
    }
    if (s.Font.SetupEverySlip != 0) {
        if (!Fnc_EndDoc()) {
            s.FailureText = plat::print::printer().lastError();
            return false;
        }
    } else {
        Fnc_NewPage();
    }
    return true;
}

bool Fnc_PrintDenpyoEnd() { return Fnc_EndDoc(); }

void Fnc_SayCutTexts() {
    const QList<CutTextSeen> seen = std::exchange(PrintState.CutTexts, {});
    for (int32_t kind = 0; kind < kPrintedSlipKinds; ++kind) {
        // Field by field in the order met, each with its slips and the first
        // text that was cut.
        QStringList fields;
        QList<QStringList> slips;
        QList<const CutTextSeen*> first;
        for (const CutTextSeen& c : seen) {
            if (c.kind != kind) continue;
            qsizetype at = fields.indexOf(c.field);
            if (at < 0) {
                at = fields.size();
                fields << c.field;
                slips << QStringList();
                first << &c;
            }
            if (!slips[at].contains(c.slip)) slips[at] << c.slip;
        }
        if (fields.isEmpty()) continue;
        QString text = QStringLiteral("「%1」の伝票で、次の項目は印刷欄より長いため、欄に入る分だけを印刷しました。")
                           .arg(slipKindName(kind));
        for (qsizetype i = 0; i < fields.size(); ++i)
            text += kCrLf + QStringLiteral("・%1（%2桁）：%3（例「%4」は「%5」と印刷）")
                                .arg(fields[i])
                                .arg(first[i]->cells)
                                .arg(slipList(slips[i]), first[i]->stored, first[i]->printed);
        text += kCrLf + QStringLiteral("伝票のデータは変わっていません。印刷した伝票で欠けた部分を確かめてください。");
        printNotice(text, NoticeKind::Exclamation);
    }
}

void Fnc_PrinterRestore() {
    plat::print::Printer& p = plat::print::printer();
    const bool same = p.deviceName() == PrintState.SavedDeviceName;
    if (PrintState.Paper.NumB[0] == 1 && same) p.setPaperBin(PrintState.SavedBin);
    if (PrintState.Paper.NumB[1] == 1 && same && PrintState.SavedPaper != 0) p.setPaperSize(PrintState.SavedPaper);
}

bool printCheckOfKind(int32_t kind, QString& message) {
    switch (kind) {
        case 0: return Fnc_PrintCheck_T1(message);
        case 1: return Fnc_PrintCheck_T2(message);
        case 2: return Fnc_PrintCheck_Type(message);
        case 3: return Fnc_PrintCheck_Type1(message);
        case 4: return Fnc_PrintCheck_Tegaki(message);
        default: return false;
    }
}

}  // namespace zd
