// The program settings file as the start-up reads it: a file refused at a
// key (a number too large for its setting) still gives the settings of the
// keys before that key; that key and the later ones keep their defaults,
// and the start-up goes on.
#pragma once

#include "ostrane/core/DataLayOut.h"

#include <QString>

namespace ostrane {

// The keys of the two sections in the order Fnc_ReadLayoutInfo reads them.
const QList<QPair<QString, QString>>& settingsKeyOrder();

// state must hold the defaults. False when a key was refused (the settings
// before it are in force then).
bool readProgramSettings(LayOutState& state, const QString& file = QString());

}  // namespace ostrane
