// The set-paper prompt of a print run: before the slips of a kind are
// printed the clerk is asked to load that kind's paper.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace dastrel {

// The prompt's answer: 1 OK, 2 cancel (also when it was closed otherwise).
extern int16_t PrintMessageAnswer;

// Shows SFrm_PrintMessage modally over owner with the slip kind's name and
// the message (line breaks "\r\n" or "\n"); the answer.
int16_t Fnc_PrintMessageShow(const QString& kindName, const QString& message, QWidget* owner = nullptr);

}  // namespace dastrel
