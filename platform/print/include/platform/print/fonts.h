// The Windows face names the settings files keep, mapped to installed fonts:
// the MS Mincho and MS Gothic families (full-width, half-width or Latin
// spelling, with or without the space) to IPA Mincho and IPA Gothic, their
// proportional forms to IPA P Mincho and IPA P Gothic. Any other name is
// used when a font of that family is installed; otherwise IPA Gothic draws
// in its place and the substitution is reported. Needs the application
// object (the font database).
#pragma once

#include <QString>

namespace plat::print {

struct FontChoice {
    QString family;            // installed family to draw with
    bool substituted = false;  // the name is not installed: family is the fallback
};

FontChoice installedFamily(const QString& faceName);

// The family drawn in place of a face that is not installed.
QString fallbackFamily();

}  // namespace plat::print
