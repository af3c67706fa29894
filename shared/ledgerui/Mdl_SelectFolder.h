// The folder browse dialog of the settings and maintenance windows.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace zd {

// Shows "フォルダを選択して下さい。" owned by owner. A folder text naming an
// existing folder opens with it selected; a file, or nothing, opens with no
// selection; a missing folder turns the text into the root "/" first.
// True with the chosen folder in folder; False when cancelled (folder keeps
// what the start rules gave it). root is kept for the callers' sake: the
// dialog always starts from the whole file system.
bool Fnc_SelectFolder(QWidget* owner, QString& folder, int32_t root = 0);

}  // namespace zd
