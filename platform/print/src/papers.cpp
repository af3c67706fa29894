/*
 * Translates between paper and bin numbers, Qt's page sizes and paper sources, and the names shown
 * to the user. Two fixed tables hold the standard entries, and the lookups scan them from the top
 * and take the first match. Paper numbers and sizes the table can't answer go on to the forms kept
 * in the settings file. A failed lookup gives an empty optional, 0, an empty string or a null
 * pointer, which callers must check.
 */
#include "platform/print/papers.h"

#include "platform/print/forms.h"

#include <cmath>

namespace plat::print {

// Built once, on the first call. Numbers must stay unique, since a second row with the same number
// would never be reached by pageSizeOf or paperName.
const QList<PaperKind>& paperTable() {
    static const QList<PaperKind> table = {
        {1, "レター", QPageSize::Letter},
        {3, "タブロイド", QPageSize::Tabloid},
        {4, "レジャー", QPageSize::Ledger},
        {5, "リーガル", QPageSize::Legal},
        {6, "ステートメント", QPageSize::Statement},
        {7, "エグゼクティブ", QPageSize::ExecutiveStandard},
        {8, "A3", QPageSize::A3},
        {9, "A4", QPageSize::A4},
        {11, "A5", QPageSize::A5},
        {12, "B4 (JIS)", QPageSize::JisB4},
        {13, "B5 (JIS)", QPageSize::JisB5},
        {15, "クォート", QPageSize::Quarto},
        {16, "10x14", QPageSize::Imperial10x14},
        {20, "封筒 #10", QPageSize::Comm10E},
        {27, "封筒 DL", QPageSize::EnvelopeDL},
        {28, "封筒 C5", QPageSize::EnvelopeC5},
        {39, "US 標準ファンフォールド", QPageSize::FanFoldUS},
        {40, "ドイツ標準ファンフォールド", QPageSize::FanFoldGerman},
        {41, "ドイツリーガルファンフォールド", QPageSize::FanFoldGermanLegal},
        {43, "はがき", QPageSize::Postcard},
        {69, "往復はがき", QPageSize::DoublePostcard},
        {70, "A6", QPageSize::A6},
        {71, "角形2号", QPageSize::EnvelopeKaku2},
        {72, "角形3号", QPageSize::EnvelopeKaku3},
        {73, "長形3号", QPageSize::EnvelopeChou3},
        {74, "長形4号", QPageSize::EnvelopeChou4},
    };
    return table;
}

const QList<BinKind>& binTable() {
    static const QList<BinKind> table = {
        {1, "上段トレイ", QPrinter::Upper},
        {2, "下段トレイ", QPrinter::Lower},
        {3, "中段トレイ", QPrinter::Middle},
        {4, "手差し", QPrinter::Manual},
        {5, "封筒", QPrinter::Envelope},
        {6, "封筒手差し", QPrinter::EnvelopeManual},
        {7, "自動選択", QPrinter::Auto},
        {8, "トラクタ", QPrinter::Tractor},
        {9, "小型用紙", QPrinter::SmallFormat},
        {10, "大型用紙", QPrinter::LargeFormat},
        {11, "大容量トレイ", QPrinter::LargeCapacity},
        {14, "カセット", QPrinter::Cassette},
        {15, "用紙に合わせる", QPrinter::FormSource},
    };
    return table;
}

std::optional<QPageSize> pageSizeOf(int16_t number) {
    for (const PaperKind& k : paperTable())
        if (k.number == number) return QPageSize(k.id);
    // Numbers below the first form number can't belong to an added form, so the settings file
    // isn't read for them.
    if (number >= kFirstFormNumber) {
        if (auto f = formOfNumber(number))
            return QPageSize(QSizeF(f->width / 1000.0, f->height / 1000.0), QPageSize::Millimeter,
                             f->name, QPageSize::ExactMatch);
    }
    return std::nullopt;
}

// Compares Qt's page id, not the dimensions, so a custom size gives 0. Callers take 0 as no known
// paper.
int16_t paperNumberOf(const QPageSize& size) {
    for (const PaperKind& k : paperTable())
        if (k.id == size.id()) return k.number;
    return 0;
}

QString paperName(int16_t number) {
    for (const PaperKind& k : paperTable())
        if (k.number == number) return QString::fromUtf8(k.name);
    if (auto f = formOfNumber(number)) return f->name;
    return QString();
}

QString paperNameOfSize(QSizeF inches) {
    // The tolerance of 0.01 inch absorbs rounding: A4 works out at 8.268 by 11.693, so a request
    // for 8.27 by 11.69 still finds it.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 0.01; };
    // Added forms come first and win over a standard paper of the same size. As either orientation
    // matches, 17 by 11 finds the tabloid row before the ledger one.
    for (const Form& f : forms()) {
        const double w = f.width / 25400.0, h = f.height / 25400.0;
        if ((near(w, inches.width()) && near(h, inches.height())) ||
            (near(h, inches.width()) && near(w, inches.height())))
            return f.name;
    }
    return QString();
}

// The pointer leads into the static table, so it stays valid and must not be deleted.
const BinKind* binOf(int16_t number) {
    for (const BinKind& k : binTable())
        if (k.number == number) return &k;
    return nullptr;
}

const BinKind* binOfSource(QPrinter::PaperSource source) {
    for (const BinKind& k : binTable())
        if (k.source == source) return &k;
    return nullptr;
}

}  // namespace plat::print
