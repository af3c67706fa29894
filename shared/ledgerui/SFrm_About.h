// The version dialog shared by the screen programs: the suite's name and the
// program title, the version (overridable in "Version.INI"), the legal
// notice, the support mail link and the system-information button.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/controls.h"

#include <QString>

namespace zd {

// The program file's own version and legal notice, set once by the program.
struct ProgramVersion {
    int major = 5;
    int minor = 0;
    int revision = 0;
    QString legalNotice = QStringLiteral("Copyright (C) Tervala");
};
extern ProgramVersion ThisProgramVersion;

// The caption of the program's main window as it recorded it for this box
// (empty until it does): the box then shows the suite's name from
// "Version.INI" before the program title; its message boxes carry it.
extern QString AboutRecordedTitle;

// Settings of the installation, in "Version.INI" section "Support": key
// "Mail" the support address, key "HomePage" the maker's web address.
QString supportMailAddress();
QString homePageAddress();

class SFrm_About : public plat::ui::Form {
    Q_OBJECT

public:
    explicit SFrm_About(QWidget* owner);

    plat::ui::Label* Img_Icon = nullptr;
    plat::ui::Label* lblTitle = nullptr;
    plat::ui::Label* lblVersion = nullptr;
    plat::ui::Label* lblLegal = nullptr;
    plat::ui::ControlArray<plat::ui::Line> Line1;
    plat::ui::ControlArray<plat::ui::Label> lblDisclaimer;
    plat::ui::CommandButton* cmdOK = nullptr;
    plat::ui::CommandButton* cmdSysInfo = nullptr;

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lblDisclaimer_Click(int index);
    void StartSysInfo();
    // One text value of the registry store; found false when there is none.
    bool GetKeyValue(const QString& root, const QString& keyPath, const QString& valueName,
                     QString& value, bool& found);

protected:
    void Form_Load() override;
};

}  // namespace zd
