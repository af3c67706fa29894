#include "dastrel/core/PrintRunTexts.h"

namespace dastrel {

QString numberList(const QStringList& numbers) {
    constexpr qsizetype kShown = 20;
    QString text = numbers.mid(0, kShown).join(QStringLiteral("、"));
    if (numbers.size() > kShown) text += QStringLiteral(" ほか %1 件").arg(numbers.size() - kShown);
    return text;
}

// They would come out again in the next new issue without a word; named, so
// that the clerk can find them in the pile.
QString unmarkedNote(const QStringList& numbers) {
    return QStringLiteral("印刷した伝票のうち ") + QString::number(numbers.size()) +
           QStringLiteral(" 件は、印刷済みにできませんでした。") + kCrLf +
           QStringLiteral("これらの伝票は未印刷のまま残り、次に新規発行で印刷すると再び印刷されます。") + kCrLf +
           QStringLiteral("同じ伝票を二重に発行しないよう、今回印刷した伝票と照らし合わせてください。") + kCrLf +
           QStringLiteral("印刷済みにできなかった伝票（自社伝票№）：") + numberList(numbers);
}

QString writerNote(const QStringList& printed) {
    return QStringLiteral("他のプログラムが伝票を書き込み中です。") + kCrLf +
           (printed.isEmpty() ? QStringLiteral("伝票は印刷していません。")
                              : QStringLiteral("印刷した伝票（自社伝票№）：") + numberList(printed)) +
           kCrLf + QStringLiteral("しばらく待ってから、もう一度印刷してください。");
}

}  // namespace dastrel
