// The preview on a recording surface: the settings of a slip kind with every
// item and both bar codes on, the fixture slip or the placeholders drawn
// with given customer print options, and the golden logs of the layouts.
#pragma once

#include "platform/print/surface.h"
#include "print/Mdl_PrImage.h"
#include "print_fixture.h"

#include <QDir>

namespace prtest {

class PreviewTest : public PrintTest {
public:
    // Every item and both bar codes (bars) on in pattern p of kind t, the own
    // slip number at position own (1 top, 2 bottom).
    void everyItemOn(int t, int p, uint8_t own) {
        editFont(t, p, [own](zd::PaperRecord& f) { f.SlipNoPosition = own; });
        enableBarCodes(t, p);
        for (int item = 0; item < zd::kPrintItems; ++item) setItem(t, p, item, true);
    }

    // The log of one preview drawing of kind (pattern 0) on a surface of its
    // picture's size at 96 pixels per inch.
    QStringList previewLog(int32_t kind, bool placeholders, const Slip& slip, const zd::GroupSettings& group) {
        zd::primage::Sheet sheet;
        plat::print::Font font;
        zd::loadPrImageSettings(kind, 0, sheet, font);
        sheet.placeholders = placeholders;
        const QSize px = zd::prImagePixels(kind);
        plat::print::RecordingSurface surface(QSizeF(px.width() / 96.0, px.height() / 96.0));
        surface.setFont(font);
        zd::CustomerPrintInfo.Settings = group;
        zd::Fnc_PrintPicDenpyouData(sheet, kind, surface, slip.head, slip.lines, false);
        return surface.log;
    }

    // Compares log with the golden file (ZIDIDE_UPDATE_GOLDEN=1 writes it).
    static void expectGolden(const QString& file, const QStringList& log) {
        const QString actual = log.join('\n') + '\n';
        const QString path = QStringLiteral(GOLDEN_DIR) + '/' + file;
        if (qEnvironmentVariableIsSet("ZIDIDE_UPDATE_GOLDEN")) {
            writeFile(path, actual.toUtf8());
            return;
        }
        if (actual != QString::fromUtf8(readFile(path))) {
            const QString out = QDir::temp().filePath(QStringLiteral("golden-") + file);
            writeFile(out, actual.toUtf8());
            ADD_FAILURE() << "drawing differs from " << path.toStdString() << "; this run's log: " << out.toStdString();
        }
    }
};

}  // namespace prtest
