/*
 * Fills and runs a modal version dialog whose texts can be overridden per installation in
 * "Version.INI". The constructor places empty controls and wires the clicks; Form_Load later reads
 * the file and fills in the title, version, legal notice and contact lines. Small helpers read one
 * key each and fall back to a built-in value, and the mail helper serves both the shown address
 * and the click that opens the mail. The system-information button looks up a program path in the
 * registry store and starts it, or reports that it cannot.
 */
#include "ledgerui/SFrm_About.h"

#include "datastore/CutNullStr.h"
#include "datastore/Mdl_File.h"
#include "datastore/SystemPath.h"
#include "platform/Mdl_Registry.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/vb.h"
#include "platform/vbrt.h"

#include <QApplication>
#include <QStyle>

namespace zd {

using namespace plat::ui;

ProgramVersion ThisProgramVersion;
QString AboutRecordedTitle;

namespace {

QString versionIni() { return Fnc_PathCombine(programFolder(), "Version.INI"); }

// The fallback works per part, not for the whole version: with own numbers 5, 0, 0 and a file that
// holds just Minor=2, the dialog shows 5.2.0. A value that is not a number, or that does not
// convert to a 32-bit integer, counts as missing.
QString versionText(const QString& key, int own) {
    QString v;
    Fnc_ReadIniString(versionIni(), "Version", key, v);
    int32_t n = 0;
    if (plat::vb::IsNumeric(v) && plat::vb::CLng(v, n)) return QString::number(n);
    return QString::number(own);
}

// A value made of blanks alone is trimmed to nothing and so gives the fallback, like a missing
// key.
QString supportKey(const QString& key, const QString& fallback) {
    QString v;
    Fnc_ReadIniString(versionIni(), "Support", key, v);
    v = v.trimmed();
    return v.isEmpty() ? fallback : v;
}

}  // namespace

QString supportMailAddress() { return supportKey("Mail", QStringLiteral("support@example.com")); }
QString homePageAddress() { return supportKey("HomePage", QStringLiteral("https://www.example.com/")); }

SFrm_About::SFrm_About(QWidget* owner) : Form(owner) {
    setObjectName("SFrm_About");
    setCaption(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setBorderStyle(Border::FixedDialog);
    setStartUpPosition(StartUp::CenterOwner);
    setClientSizeTwips(6180, 3600);

    Img_Icon = new Label(this, QString(), {240, 240, 540, 540});
    lblTitle = new Label(this, QString(), {1050, 240, 4890, 300});
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblVersion = new Label(this, QString(), {1050, 600, 4890, 255});
    lblLegal = new Label(this, QString(), {1050, 960, 4890, 480});
    Line1.add(new Line(this, 240, 1560, 5940, 1560, 0x808080));
    Line1.add(new Line(this, 240, 1575, 5940, 1575, vbWhite));
    for (int i = 0; i < 4; ++i) lblDisclaimer.add(new Label(this, QString(), {240, 1740, 4200, 255}));
    // The first label is made larger than its three neighbours because it takes a text of two
    // lines.
    lblDisclaimer[0]->setGeometry(twipsRect({240, 1740, 5700, 510}));

    cmdOK = new CommandButton(this, QStringLiteral("OK"), {4440, 2580, 1500, 375});
    cmdSysInfo = new CommandButton(this, QStringLiteral("ｼｽﾃﾑ情報(&S)..."), {4440, 3060, 1500, 375});
    // OK is both the default and the cancel button, so Enter and Esc close the dialog alike.
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);

    connect(cmdOK, &CommandButton::Click, this, &SFrm_About::cmdOK_Click);
    connect(cmdSysInfo, &CommandButton::Click, this, &SFrm_About::cmdSysInfo_Click);
    lblDisclaimer.on(&Label::Click, this, &SFrm_About::lblDisclaimer_Click);
}

void SFrm_About::Form_Load() {
    const QIcon icon = QApplication::windowIcon().isNull()
                           ? QApplication::style()->standardIcon(QStyle::SP_ComputerIcon)
                           : QApplication::windowIcon();
    Img_Icon->setPixmap(icon.pixmap(twipsToPx(480), twipsToPx(480)));
    lblLegal->setCaption(ThisProgramVersion.legalNotice);

    QString name;
    Fnc_ReadIniString(versionIni(), "Title", "Name", name);
    if (name.trimmed().isEmpty()) name = QStringLiteral("Ravelin5");
    const QString recorded = plat::vb::Trim(AboutRecordedTitle);
    const QString title = plat::ui::appTitle();
    // Whether a title was recorded decides the form of this caption; the recorded text itself is
    // not shown here.
    lblTitle->setCaption(recorded.isEmpty() ? QStringLiteral("Ravelin5 [") + title + "]"
                                            : name.trimmed() + " [" + title + "]");

    lblVersion->setCaption(QStringLiteral("バージョン ") + versionText("Major", ThisProgramVersion.major) + "." +
                           versionText("Minor", ThisProgramVersion.minor) + "." +
                           versionText("Revision", ThisProgramVersion.revision));

    lblDisclaimer[2]->setCursor(Qt::PointingHandCursor);
    setForeColor(lblDisclaimer[2], vbBlue);
    QFont link = lblDisclaimer[2]->font();
    link.setUnderline(true);
    lblDisclaimer[2]->setFont(link);

    lblDisclaimer[0]->setCaption(QStringLiteral("ご利用ありがとうございます。") + "\n" +
                                 QStringLiteral("ご不明な点、ご要望がございましたら"));
    // The label must take its final height before top is worked out from it, or the contact line
    // would overlap the second text line.
    lblDisclaimer[0]->adjustSize();
    const QString texts[3] = {QStringLiteral("メールで "), supportMailAddress(),
                              QStringLiteral(" までご連絡ください。")};
    int left = lblDisclaimer[0]->x();
    const int top = lblDisclaimer[0]->y() + lblDisclaimer[0]->height();
    // Labels 1 to 3 form one sentence on one line, with the mail address in the middle. Each label
    // sizes itself to its caption first, and its right edge is the next one's left: a label at x
    // 16 that is 60 wide puts the next at 76.
    for (int i = 1; i <= 3; ++i) {
        Label* l = lblDisclaimer[i];
        l->setAutoSize(true);
        l->setCaption(texts[i - 1]);
        l->move(left, top);
        left = l->x() + l->width();
        l->setVisible(true);
    }
    lblDisclaimer[0]->setVisible(true);
}

void SFrm_About::cmdOK_Click() { Unload(); }

void SFrm_About::cmdSysInfo_Click() { StartSysInfo(); }

void SFrm_About::lblDisclaimer_Click(int index) {
    // Label 2 carries the mail address; clicks on the other labels do nothing.
    if (index == 2) openMail(supportMailAddress());
}

// The answer is in found, since the return value is true in either case. The text ends at its
// first null character, and value is emptied when nothing was found.
bool SFrm_About::GetKeyValue(const QString& root, const QString& keyPath, const QString& valueName,
                             QString& value, bool& found) {
    RegValue v;
    int32_t count = 0;
    found = Fnc_GetRegValue(root + "\\" + keyPath, valueName, REG_SZ, count, v);
    value = found ? Fnc_CutNullStr(v.text, 0) : QString();
    return true;
}

void SFrm_About::StartSysInfo() {
    const QString noTool = QStringLiteral("この環境ではシステム情報を使用できません。");
    QString path;
    bool found = false;
    // This value is taken as the full path of the program, while the second one below is a folder
    // to which the program name is added.
    GetKeyValue("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path, found);
    if (!found) {
        QString folder;
        GetKeyValue("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", folder, found);
        bool isFile = false;
        path = Fnc_PathCombine(folder, "MSINFO32.EXE");
        // A composed path counts only if it names an existing file. The test of found comes first,
        // so a missing folder value cannot be made good by a bare file name.
        found = found && Fnc_IsPathExist(path, isFile) && isFile;
    }
    if (!found || !startProgram(path)) MsgBox(noTool, vbOKOnly, AboutRecordedTitle);
}

}  // namespace zd
