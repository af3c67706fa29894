// The backup and restore dialog of the layout and print-settings files of
// "Data2": the screen of the data backup dialog over the layout set.
#pragma once

#include "curmond/ui/SFrm_Sub04.h"

namespace curmond {

class SFrm_Sub12 : public BackUpForm {
    Q_OBJECT

public:
    explicit SFrm_Sub12(QWidget* owner);
};

}  // namespace curmond
