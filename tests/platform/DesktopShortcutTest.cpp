/*
 * Checks launcher files by writing them with DesktopShortcut::save and reading them back the way a
 * desktop would. keyValue undoes the string escapes of one entry and execArguments then undoes the
 * quoting of Exec, so a path must survive both layers unchanged. validate adds the verdict of the
 * desktop-file-validate program. The tests also cover replacing an existing launcher, a disk
 * without room, and where the desktop folder is looked up, for which one test changes the process
 * environment and puts it back.
 */
#include "platform/system/DesktopShortcut.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The value of one key of the [Desktop Entry] group, string escapes undone.
QString keyValue(const QString &text, const QString &key) {
  // The key must be followed directly by '=', so a localized entry such as Name[pt]= does not
  // answer for Name. The first match wins; a missing key gives a null string, which compares equal
  // to "".
  for (const QString &line : text.split('\n')) {
    if (line.startsWith(key + '=')) {
      QString out;
      const QString raw = line.mid(key.size() + 1);
      for (qsizetype i = 0; i < raw.size(); ++i) {
        // A backslash takes the next character with it, and one not listed stands for itself, so a
        // doubled backslash becomes one. A lone backslash at the very end is kept as it is.
        if (raw[i] == '\\' && i + 1 < raw.size()) {
          const QChar n = raw[++i];
          out += n == 'n'   ? QChar('\n')
                 : n == 't' ? QChar('\t')
                 : n == 'r' ? QChar('\r')
                 : n == 's' ? QChar(' ')
                            : n;
        } else {
          out += raw[i];
        }
      }
      return out;
    }
  }
  return {};
}

// The arguments of an Exec value as a launcher reads them.
QStringList execArguments(const QString &exec) {
  QStringList args;
  QString current;
  // any records that an argument has begun, apart from its text: a quoted empty argument "" still
  // counts as one, while several spaces in a row add none.
  bool inQuotes = false, any = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (inQuotes) {
      if (c == '\\' && i + 1 < exec.size()) {
        current += exec[++i];
      } else if (c == '"') {
        inQuotes = false;
      } else {
        current += c;
      }
    } else if (c == '"') {
      inQuotes = any = true;
    } else if (c == ' ') {
      if (any) {
        args << current;
      }
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) {
    args << current;
  }
  // The doubled percent sign is undone last. For the awkward folder, one backslash in the path is
  // four in the file, two after keyValue and one after execArguments, and "100%" arrives here as
  // "100%%".
  for (QString &a : args) {
    a.replace("%%", "%");
  }
  return args;
}

// Returns an empty string for a file the tool accepts. A missing tool gives a message instead, so
// a machine without it fails the test rather than passing unchecked.
QString validate(const QString &file) {
  const QString tool = QStandardPaths::findExecutable("desktop-file-validate");
  if (tool.isEmpty()) {
    return "desktop-file-validate is not installed";
  }
  QProcess p;
  p.start(tool, {file});
  p.waitForFinished(30000);
  const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
  // The word "error" in the output counts as a refusal even when the exit code is 0.
  return p.exitCode() == 0 && !out.contains("error") ? QString() : out;
}

TEST(DesktopShortcut, AValidLauncherThatStartsTheProgramInItsFolder) {
  QTemporaryDir dir;
  struct Case {
    const char *name;
    QString folder;
  };
  const Case cases[] = {
      {"plain", dir.filePath("Corvidane")},
      {"awkward", dir.filePath("My \"Media\" $HOME `x` \\ 100% (new); a&b")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString program = c.folder + "/corvidane";
    // Nothing here creates the Desktop folder, the program or the icon, so save has to make the
    // missing folders and accept a target that does not exist.
    const QString file = dir.filePath(QString("Desktop/%1/Corvidane.desktop").arg(c.name));
    DesktopShortcut::Shortcut s;
    s.Name = "Corvidane";
    s.TargetPath = program;
    s.Description = QString::fromUtf8("Descrição do Atalho");
    s.WorkingDirectory = c.folder;
    s.IconLocation = c.folder + "/Corvidane.png";
    ASSERT_TRUE(DesktopShortcut::save(file, s));

    EXPECT_EQ(validate(file), "");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // One argument is expected although the awkward path has spaces, quotes and a semicolon; a
    // missing quote would split it into several.
    EXPECT_EQ(execArguments(keyValue(text, "Exec")), QStringList{program});
    EXPECT_EQ(keyValue(text, "Path"), c.folder);
    EXPECT_EQ(keyValue(text, "Icon"), s.IconLocation);
    EXPECT_EQ(keyValue(text, "Name"), "Corvidane");
    EXPECT_EQ(keyValue(text, "Comment"), s.Description);
    EXPECT_TRUE(QFileInfo(file).isExecutable());
  }
}

TEST(DesktopShortcut, ReplacesAnOlderLauncher) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Corvidane.desktop");
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The older entry is of another type and has a key the new launcher does not write, so merging
  // into it instead of replacing it would show up.
  old.write("[Desktop Entry]\nType=Link\nName=Old\nURL=http://old.example/\nExtra=stale\n");
  old.close();
  DesktopShortcut::Shortcut s{"Corvidane", "/opt/corvidane/corvidane", "", "/opt/corvidane", ""};
  ASSERT_TRUE(DesktopShortcut::save(file, s));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_FALSE(text.contains("stale"));
  // Read without execArguments, so a path free of special characters must also be written without
  // quotes.
  EXPECT_EQ(keyValue(text, "Exec"), "/opt/corvidane/corvidane");
  EXPECT_EQ(validate(file), "");
}

TEST(DesktopShortcut, AFullDiskIsAFailureAndKeepsTheOlderLauncher) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Corvidane.desktop");
  const QByteArray older = "[Desktop Entry]\nType=Link\nName=Old\nURL=http://old.example/\n";
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(older);
  old.close();
  // Made only after the older launcher is on the disk, which itself needs room.
  FullDisk disk(dir.path());
  DesktopShortcut::Shortcut s{"Corvidane", "/opt/corvidane/corvidane", "", "/opt/corvidane", ""};
  EXPECT_FALSE(DesktopShortcut::save(file, s));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), older);
}

TEST(DesktopShortcut, DesktopFolderComesFromTheUserDirsElseHomeDesktop) {
  QTemporaryDir home;
  // qgetenv gives a null array for a variable that is not set, which differs from one set to an
  // empty value; the restoring at the end relies on that.
  const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QFile::encodeName(home.path()));
  // Without this a configuration folder set outside the test would be consulted instead of .config
  // under the temporary home.
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DesktopShortcut::desktopFolder(), home.path() + "/Desktop");

  QDir(home.path()).mkpath(".config");
  QFile dirs(home.filePath(".config/user-dirs.dirs"));
  ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
  dirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  dirs.close();
  if (!QStandardPaths::findExecutable("xdg-user-dir").isEmpty()) {
    EXPECT_EQ(DesktopShortcut::desktopFolder(), home.path() + "/Schreibtisch");
  }
  qputenv("HOME", savedHome);
  if (!savedConfig.isNull()) {
    qputenv("XDG_CONFIG_HOME", savedConfig);
  }
}

} // namespace
