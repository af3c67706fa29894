// The folder dialog's start rules and results, answered by the test script.
#include "ledgerui/Mdl_SelectFolder.h"

#include "platform/ui/testing/Script.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the folder dialog function once for each table row, with a script answering in the user's
// place, and compares the return value, the text left in the folder argument and the folder the
// dialog started on. That argument is input and output at once, so a row gives its text before and
// after. A cancelled dialog gives false, yet for a missing folder the text still changes to "/".
TEST(SelectFolder, StartRulesAndResults) {
    QTemporaryDir dir;
    QString file = dir.filePath("a.csv");
    // The file must really exist, or its path would fall under the missing-folder rule instead.
    QFile(file).open(QIODevice::WriteOnly);

    struct Case {
        const char* name;
        QString folder;
        bool choose;
        QString expectStart;   // folder the dialog opens with selected ("" none)
        QString expectFolder;  // folder text afterwards
        bool result;
    } cases[] = {
        {"existing folder, chosen", dir.path(), true, dir.path(), "/chosen", true},
        {"existing folder, cancelled", dir.path(), false, dir.path(), dir.path(), false},
        {"a file opens with no selection", file, false, "", file, false},
        {"missing folder falls back to the root", dir.filePath("none"), false, "", "/", false},
        {"blank text", "  ", true, "", "/chosen", true},
    };
    for (const Case& c : cases) {
        // A new script for each case keeps the count of shown dialogs at one.
        plat::uitest::Script script;
        if (c.choose) script.answerFolder("/chosen");
        else script.cancelFolder();
        QString folder = c.folder;
        EXPECT_EQ(zd::Fnc_SelectFolder(nullptr, folder), c.result) << c.name;
        EXPECT_EQ(folder, c.expectFolder) << c.name;
        // Asserted because the next lines index the first dialog.
        ASSERT_EQ(script.shown.size(), 1) << c.name;
        EXPECT_EQ(script.shown[0].text, QStringLiteral("フォルダを選択して下さい。")) << c.name;
        EXPECT_EQ(script.shown[0].start, c.expectStart) << c.name;
    }
}

}  // namespace
