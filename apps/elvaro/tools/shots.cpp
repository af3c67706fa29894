// elvaro_shots DIR: shows the layout dialogs of Elvaro over a fresh data
// folder holding the standard layout and saves what the screen shows as
// DIR/<form>.png, to look at the layout with the real fonts. Run under
// xvfb-run; nothing is written outside a temporary folder.
#include "datastore/FKey.h"
#include "datastore/FileSlot.h"
#include "datastore/RecordIO.h"
#include "datastore/SystemPath.h"
#include "elvaro/core/LayoutDefaults.h"
#include "elvaro/ui/SFrm_CalcInfo.h"
#include "elvaro/ui/SFrm_JisyaInfo.h"
#include "elvaro/ui/SFrm_PrintImage.h"
#include "elvaro/ui/SFrm_SeikyuLayOut.h"
#include "elvaro/ui/LayoutImage.h"
#include "elvaro/ui/Sfrm_Keisen.h"
#include "platform/print/device.h"
#include "platform/ui/testing/Shots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// A program folder whose data folder holds a management file of data
// version 3, with the tax settings of a new one (rate 5, rounding 1).
void makeFolder(const QString& root) {
    const QString program = root + "/prog", data = root + "/data";
    QDir().mkpath(program);
    QDir().mkpath(data);
    writeFile(program + "/ZidideV5.INI", ("[FILE]\r\nFOLDER=" + data + "\r\n").toUtf8());
    QByteArray kanri(43 * 256, '\0');
    kanri[23 * 256 + 140 + 97] = 3;
    kanri[38 * 256 + 60] = 5;
    kanri[38 * 256 + 64] = 1;
    writeFile(data + "/KANRI.KMB", kanri);
    zd::setProgramFolder(program);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const plat::uitest::Shots shots(QString::fromLocal8Bit(argv[1]));
    plat::ui::initApplication(QStringLiteral("Elvaro"), QStringLiteral("ください"));
    plat::uitest::AutoAnswer answers(&shots);

    QTemporaryDir dir;
    makeFolder(dir.path());
    plat::print::setPdfOutputFile(dir.path() + "/out.pdf");
    QList<zd::ShownMessage> messages;
    zd::Fnc_SetSystemPath(true, messages);
    zd::Fnc_SetSleepTime();
    zd::Fnc_OpenKanriFile();
    zd::Fnc_ReadFKeySetting(zd::FKeySet);
    zd::Fnc_SetInputColor();
    elvaro::Fnc_SeikyuLayoutFileInit();

    {
        elvaro::SFrm_SeikyuLayOut f;
        shots.shoot(f, "SFrm_SeikyuLayOut", [&] { f.Text1[1]->setFocus(); });
        shots.shoot(f, "SFrm_SeikyuLayOut-detail", [&] {
            f.TabStrip1->setSelectedIndex(3);
            f.Text4[154]->setFocus();
        });
        for (int k : {1, 2, 4}) {
            shots.shoot(f, QStringLiteral("SFrm_SeikyuLayOut-tab%1").arg(k), [&] { f.TabStrip1->setSelectedIndex(k); });
        }
        f.Unload();
    }
    {
        elvaro::Sfrm_Keisen f;
        shots.shoot(f, "Sfrm_Keisen", [&] {
            f.List1->setListIndex(1);
            f.Text1[2]->setFocus();
        });
        f.Unload();
    }
    {
        elvaro::SFrm_PrintImage f;
        shots.shoot(f, "SFrm_PrintImage");
        shots.shoot(f, "SFrm_PrintImage-lower", [&] { f.VScroll1->setValue(f.VScroll1->maximum()); });
        shots.shoot(f, "SFrm_PrintImage-copy", [&] { f.Command1_Click(1); });
        f.picture().save(shots.folder() + "/SFrm_PrintImage-page.png");
        f.Unload();
    }
    {
        elvaro::SFrm_JisyaInfo f;
        shots.shoot(f, "SFrm_JisyaInfo", [&] {
            f.Text1[2]->setText(QStringLiteral("株式会社サンプル商事"));
            f.Text1[1]->setFocus();
        });
        f.Unload();
    }
    {
        elvaro::SFrm_CalcInfo f;
        shots.shoot(f, "SFrm_CalcInfo", [&] { f.Text1->setFocus(); });
        f.Unload();
    }
    {
        // The same layout printed, to hold against the preview.
        plat::print::setPdfOutputFile(shots.folder() + "/layout.pdf");
        elvaro::InvoiceLayout layout;
        QString damage;
        if (elvaro::readInvoiceLayout(layout, damage)) elvaro::printLayoutImage(layout, true);
    }
    zd::closeAllFiles();
    return 0;
}
