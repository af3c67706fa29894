// The input character kind settings (management records 9, 11, 7): the
// dialog of the input method modes over other records and another value
// list.
#pragma once

#include "curmond/ui/SFrm_Sub05.h"

namespace curmond {

class SFrm_Sub06 : public InputSettingsForm {
    Q_OBJECT

public:
    explicit SFrm_Sub06(QWidget* owner);
    bool Fnc_StringKindWrite() { return writeRecords(); }
};

}  // namespace curmond
