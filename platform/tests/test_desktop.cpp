// The desktop folder, where PDFs and report files go: XDG_DESKTOP_DIR of the
// environment, then of user-dirs.dirs, then ~/Desktop, then the home folder,
// each taken only where it is a folder.
#include "platform/fs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// An environment variable set for the scope, put back afterwards.
class EnvSet {
public:
    EnvSet(const char* name, const std::optional<QString>& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) old_ = qEnvironmentVariable(name);
        if (value) qputenv(name, value->toUtf8());
        else qunsetenv(name);
    }
    ~EnvSet() {
        if (old_) qputenv(name_, old_->toUtf8());
        else qunsetenv(name_);
    }
    EnvSet(const EnvSet&) = delete;
    EnvSet& operator=(const EnvSet&) = delete;

private:
    const char* name_;
    std::optional<QString> old_;
};

TEST(DesktopFolderTest, EnvironmentThenUserDirsThenDesktopThenHome) {
    const struct {
        const char* what;
        std::optional<QString> env;  // XDG_DESKTOP_DIR, "~" for the home folder
        QByteArray userDirs;         // the file's text; empty: no file
        QStringList folders;         // made under the home folder
        QString expected;            // under the home folder; "" the home folder
    } cases[] = {
        {"environment", "~/Bureau", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", {"Bureau", "Schreibtisch", "Desktop"},
         "/Bureau"},
        {"environment folder missing", "~/Bureau", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         {"Schreibtisch", "Desktop"}, "/Schreibtisch"},
        {"relative environment path", "Bureau", "", {"Bureau", "Desktop"}, "/Desktop"},
        {"user-dirs.dirs with $HOME", std::nullopt,
         "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n",
         {"デスクトップ", "Desktop"}, "/デスクトップ"},
        {"user-dirs.dirs absolute and escaped", std::nullopt, "XDG_DESKTOP_DIR=\"~/My \\\"Desk\\\"\"\n",
         {"My \"Desk\"", "Desktop"}, "/My \"Desk\""},
        {"user-dirs.dirs folder missing", std::nullopt, "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", {"Desktop"},
         "/Desktop"},
        {"~/Desktop", std::nullopt, "", {"Desktop"}, "/Desktop"},
        {"nothing: the home folder", std::nullopt, "", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString home = dir.path() + "/home";
        ASSERT_TRUE(QDir().mkpath(home + "/.config"));
        for (const QString& f : c.folders) ASSERT_TRUE(QDir().mkpath(home + '/' + f));
        if (!c.userDirs.isEmpty()) {
            QFile f(home + "/.config/user-dirs.dirs");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // An absolute path stands in the file as it is; "~" marks the test's home.
            f.write(QByteArray(c.userDirs).replace("~", home.toUtf8()));
        }
        std::optional<QString> env = c.env;
        if (env && env->startsWith('~')) env = home + env->mid(1);
        const EnvSet homeVar("HOME", home);
        const EnvSet config("XDG_CONFIG_HOME", std::nullopt);
        const EnvSet desktop("XDG_DESKTOP_DIR", env);
        EXPECT_EQ(plat::fs::desktopFolder(), home + c.expected);
    }
}

TEST(DesktopFolderTest, UserDirsFollowsXdgConfigHome) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.path() + "/home", config = dir.path() + "/config";
    for (const QString& f : {home + "/Desktop", home + "/Escritorio", config})
        ASSERT_TRUE(QDir().mkpath(f));
    QFile f(config + "/user-dirs.dirs");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n");
    f.close();
    const EnvSet homeVar("HOME", home);
    const EnvSet configVar("XDG_CONFIG_HOME", config);
    const EnvSet desktop("XDG_DESKTOP_DIR", std::nullopt);
    EXPECT_EQ(plat::fs::desktopFolder(), home + "/Escritorio");
}

// The temporary folder: $TMPDIR where it names a folder, else /tmp, never
// the root.
TEST(TempFolderTest, TmpdirWhereItIsAFolderElseTmp) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = QDir(dir.path()).canonicalPath();
    const struct {
        const char* what;
        std::optional<QString> tmpdir;
        QString expected;
    } cases[] = {
        {"a folder", real, real + "/"},
        {"a folder with a slash", real + "/", real + "/"},
        {"no such folder", real + "/missing", "/tmp/"},
        {"a file", real + "/file", "/tmp/"},
        {"unset", std::nullopt, "/tmp/"},
    };
    QFile file(real + "/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnvSet tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(plat::fs::tempFolder(), c.expected);
    }
}

}  // namespace
