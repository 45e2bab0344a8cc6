/*
 * Checks which display variables reach programs started through four routes: a plain program, a
 * web page, a folder and the lookup of the desktop folder. For each of four user environments, the
 * test sets the variables, runs DisplaySetup::beforeApplication(), and then has each route return
 * the environment its child saw. That setup changes the test process itself, so the children's
 * values are compared with what the user had, not with what the process holds now.
 */
#include "platform/forms/DisplaySetup.h"
#include "platform/system/DesktopOpen.h"
#include "platform/system/DesktopShortcut.h"
#include "platform/system/ProgramStart.h"
#include "platform/system/UserEnvironment.h"
#include "platform/system/WebAddress.h"
#include "support/ExecutableFile.h"
#include "support/FakeDesktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Sets or clears a variable for one scope.
class Variable {
public:
  // The old value is read before set() changes it. had_ is kept apart because qgetenv gives an
  // empty array both for an unset variable and for one set to nothing.
  Variable(const char *name, const std::optional<QByteArray> &value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    set(value);
  }
  ~Variable() { set(had_ ? std::optional<QByteArray>(old_) : std::nullopt); }

private:
  void set(const std::optional<QByteArray> &value) {
    if (value) {
      qputenv(name_, *value);
    } else {
      qunsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char *name_;
  bool had_;
  QByteArray old_;
};

using Environment = QMap<QString, QString>;

// The program sets its display platform for itself; whatever it starts gets the
// display variables as the user had them: unset, or the user's own value.
TEST(StartedPrograms, SeeTheDisplayVariablesAsTheUserHadThem) {
  FakeDesktop desktop;
  QTemporaryDir dir;
  // A program of the user's, as the App library installs and starts them.
  const QString program = dir.filePath("App.exe");
  // The script writes under another name and then renames, so env.app appears only when complete.
  // Both names are relative, so they land in the working folder given to start().
  ASSERT_TRUE(writeExecutable(program, "#!/bin/sh\nenv > env.part && mv env.part env.app\n"));
  struct Site {
    const char *name;
    std::function<Environment()> start;
  };
  const QList<Site> sites = {
      {"a program",
       [&] {
         EXPECT_TRUE(ProgramStart::start(program, {}, dir.path()));
         return FakeDesktop::takeEnvironmentFile(dir.filePath("env.app"));
       }},
      {"a web page",
       [&] {
         EXPECT_TRUE(WebAddress::open("http://example.org/"));
         return desktop.takeEnvironment("xdg-open");
       }},
      {"a folder",
       [&] {
         EXPECT_TRUE(DesktopOpen::open(QUrl::fromLocalFile(dir.path())));
         return desktop.takeEnvironment("xdg-open");
       }},
      {"the desktop folder's name",
       [&] {
         EXPECT_EQ(DesktopShortcut::desktopFolder(), desktop.folder() + "/Desktop");
         return desktop.takeEnvironment("xdg-user-dir");
       }},
  };
  struct User {
    const char *name;
    std::optional<QByteArray> platform, noSharedMemory;
  };
  const QList<User> users = {
      {"neither set", std::nullopt, std::nullopt},
      {"own platform", "wayland", std::nullopt},
      {"no shared memory", std::nullopt, "1"},
      {"both", "offscreen", "0"},
  };
  for (const User &user : users) {
    // An existing DISPLAY is kept; an unset or empty one becomes ":0" for this round.
    Variable display("DISPLAY", qEnvironmentVariableIsEmpty("DISPLAY")
                                    ? std::optional<QByteArray>(":0")
                                    : std::optional<QByteArray>(qgetenv("DISPLAY")));
    Variable platform("QT_QPA_PLATFORM", user.platform);
    Variable noSharedMemory("QT_XCB_NO_MITSHM", user.noSharedMemory);
    // Must come after the Variable objects, so that it meets this user's values. With "neither
    // set", the process then has "xcb" while QT_XCB_NO_MITSHM stays unset.
    DisplaySetup::beforeApplication();
    // What the program itself runs with.
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), user.platform.value_or("xcb")) << user.name;
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), user.noSharedMemory.has_value())
        << user.name;
    for (const Site &site : sites) {
      const Environment env = site.start();
      ASSERT_FALSE(env.isEmpty()) << site.name << ", " << user.name << ": did not start";
      for (const auto &[name, value] : {std::pair{"QT_QPA_PLATFORM", user.platform},
                                        std::pair{"QT_XCB_NO_MITSHM", user.noSharedMemory}}) {
        // Presence and value are checked separately, because value() gives an empty string for a
        // missing name as well. For "no shared memory", the child must lack QT_QPA_PLATFORM and
        // have QT_XCB_NO_MITSHM as "1".
        EXPECT_EQ(env.contains(name), value.has_value()) << site.name << ", " << user.name;
        EXPECT_EQ(env.value(name), QString::fromUtf8(value.value_or(QByteArray())))
            << site.name << ", " << user.name;
      }
    }
  }
  // The test program's own environment is the user's again.
  UserEnvironment::remember({"QT_QPA_PLATFORM"});
}

} // namespace
