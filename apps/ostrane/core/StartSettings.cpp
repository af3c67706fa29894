/*
 * Fills a caller's state from the settings file, in one read when the reader accepts the whole
 * file. Otherwise the fallback copies the keys one by one into a temporary file and reads that
 * again after each, keeping the last state that was accepted. The key list sets the order of the
 * copying, so it has to match the reader's own order.
 */
#include "ostrane/core/StartSettings.h"

#include "datastore/Mdl_File.h"
#include "helpers/Mdl_FileHelpers.h"
#include "ostrane/core/SettingsFile.h"
#include "platform/fs.h"


namespace ostrane {

const QList<QPair<QString, QString>>& settingsKeyOrder() {
    static const QList<QPair<QString, QString>> keys = [] {
        QList<QPair<QString, QString>> k;
        for (const char16_t* key :
             {u"印刷伝票", u"ファイル形式", u"レイアウト№", u"スキップ行", u"スキップバイト", u"訂正合計数の計算種類",
              u"端数処理", u"CSVデータ確認", u"Dummyデータ確認", u"レコードサイズ", u"改行コードの追加設定",
              u"明細空白行の設定", u"明細空白行①", u"明細空白行②", u"オーバーフロー処理", u"原単価小数点", u"数量小数点",
              u"DLayoutVersion"})
            k.append({kSectionLayOut, QString::fromUtf16(key)});
        for (const char16_t* key : {u"GroupNo", u"CustomerItem", u"GoodsItem", u"GetMarkOnOff", u"StateGetMark", u"Mark"})
            k.append({kSectionImport, QString::fromUtf16(key)});
        return k;
    }();
    return keys;
}

bool readProgramSettings(LayOutState& state, const QString& file) {
    const QString source = file.isEmpty() ? programSettingsFile() : file;
    // Taken before the first read, so the trials below do not depend on what a refused read leaves
    // in state.
    const LayOutState defaults = state;
    if (Fnc_ReadLayoutInfo(state, source)) return true;
    // The read refuses the whole file; the keys before the refused one are
    // found by reading ever longer beginnings of it.
    plat::fs::ScratchFolder tmp;
    if (!tmp.isValid()) return false;
    const QString part = tmp.path() + QStringLiteral("/part.INI");
    const auto& keys = settingsKeyOrder();
    LayOutState good = defaults;
    for (int n = 1; n <= keys.size(); ++n) {
        QString value;
        zd::Fnc_ReadIniString(source, keys[n - 1].first, keys[n - 1].second, value);
        // A key with no value is left out of the part file, so its round reads the same keys as
        // the one before.
        if (!value.isEmpty()) zd::Fnc_WriteIniString(part, keys[n - 1].first, keys[n - 1].second, value);
        LayOutState trial = defaults;
        // If the third key is refused, the loop ends at n = 3 and good holds the trial of n = 2;
        // if the first is, good is still the defaults.
        if (!Fnc_ReadLayoutInfo(trial, part)) break;
        good = trial;
    }
    state = good;
    return false;
}

}  // namespace ostrane
