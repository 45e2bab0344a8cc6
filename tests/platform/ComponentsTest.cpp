/*
 * Checks the result codes and time limit of Components::registerLibrary, which files
 * Components::list gives, and where systemFolder points. The registration tests copy built
 * libraries into a temporary folder and steer them through environment variables that name a log
 * file and a sleeping time. The log shows whether an entry really ran, beyond the code that was
 * returned.
 */
#include "platform/system/Components.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

QString built(const QString &name) {
  // The macro has to be a string literal, as it is joined to the slash at compile time.
  return QStringLiteral(CORVIDANE_TEST_COMPONENTS "/") + name;
}

// A file that is missing reads as empty, so a log not yet written compares equal to "".
QString readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ComponentRegistration : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    log = dir.filePath("log.txt");
    qputenv("CORVIDANE_COMPONENT_LOG", QFile::encodeName(log));
  }
  // The variables belong to the whole process and would reach later tests if left set.
  void TearDown() override {
    qunsetenv("CORVIDANE_COMPONENT_LOG");
    qunsetenv("CORVIDANE_COMPONENT_SLEEP_MS");
  }
  // A copy of a built component under another name, as the program copies them.
  QString copy(const QString &name, const QString &as) {
    const QString target = dir.filePath(as);
    // EXPECT, not ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(QFile::copy(built(name), target));
    return target;
  }

  QTemporaryDir dir;
  QString log;
};

TEST_F(ComponentRegistration, CodesForEachKindOfFile) {
  const QString registering = copy("Registering.ocx", "Registering.ocx");
  const QString withoutEntry = copy("WithoutEntry.dll", "WithoutEntry.dll");
  const QString notALibrary = dir.filePath("Types.tlb");
  QFile f(notALibrary);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("MSFT type library, not an ELF file");
  // Closed before the table runs, so that the text is on disk when the loader tries the file.
  f.close();

  struct Case {
    QString path;
    int mode;
    int code;
  };
  // Mode 1 registers and mode 2 unregisters. The order of the last two rows matters: the log is
  // compared as one text, first register, then unregister, and the rows above must add nothing to
  // it.
  const Case cases[] = {
      {"", 1, Components::NothingDone},
      {dir.filePath("missing.ocx"), 1, Components::NotLoaded},
      {notALibrary, 1, Components::NotLoaded},
      {withoutEntry, 1, Components::NoEntry},
      {withoutEntry, 2, Components::NoEntry},
      {registering, 1, Components::Registered},
      {registering, 2, Components::Unregistered},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Components::registerLibrary(c.path, c.mode), c.code)
        << c.path.toStdString() << " mode " << c.mode;
  }
  EXPECT_EQ(readAll(log), "register " + registering + "\nunregister " + registering + "\n");
}

TEST_F(ComponentRegistration, ALongRegistrationTimesOutAndRunsOnWithItsLibraryLoaded) {
  const QString sleeping = copy("Sleeping.so", "Sleeping.so");
  qputenv("CORVIDANE_COMPONENT_SLEEP_MS", "1500");
  QElapsedTimer clock;
  clock.start();
  // Waits 200 ms for an entry that sleeps 1500 ms. Returning within 1400 ms with an empty log
  // shows that the call left while the entry was still asleep.
  EXPECT_EQ(Components::registerLibrary(sleeping, 1, 200), Components::TimedOut);
  EXPECT_LT(clock.elapsed(), 1400);
  EXPECT_EQ(readAll(log), "");
  // The entry goes on in its library and reaches its end.
  while (readAll(log).isEmpty() && clock.elapsed() < 10000) {
    QThread::msleep(20);
  }
  EXPECT_EQ(readAll(log), "slept\n");

  // A registration that ends within the wait counts as done.
  QFile::remove(log);
  qputenv("CORVIDANE_COMPONENT_SLEEP_MS", "100");
  EXPECT_EQ(Components::registerLibrary(sleeping, 1, 5000), Components::Registered);
  EXPECT_EQ(readAll(log), "slept\n");
}

TEST(ComponentFolders, ListsComponentFilesInNameOrder) {
  QTemporaryDir dir;
  // Suffixes match whatever their case. Left out are readme.txt, e.so.1 (its last suffix is 1),
  // the hidden .h.dll and the directory folder.dll made below.
  for (const char *name : {"b.dll", "A.OCX", "c.tlb", "d.so", "readme.txt", "e.so.1", ".h.dll"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QDir(dir.path()).mkdir("folder.dll");
  QStringList names;
  ASSERT_TRUE(Components::list(dir.path(), names));
  EXPECT_EQ(names, (QStringList{"A.OCX", "b.dll", "c.tlb", "d.so"}));

  // The list still holds four names, so a failed call has to clear it as well as return false.
  EXPECT_FALSE(Components::list(dir.filePath("missing"), names));
  EXPECT_TRUE(names.isEmpty());
}

TEST(ComponentFolders, SystemFolderFollowsXdgDataHome) {
  // A null value means unset, which the end of the test keeps apart from set but empty.
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", "/tmp/data/");
  EXPECT_EQ(Components::systemFolder(), "/tmp/data/corvidane/components");
  // An empty or relative value is passed over for .local/share under the home folder.
  for (const char *unusable : {"", "relative/data"}) {
    qputenv("XDG_DATA_HOME", unusable);
    EXPECT_EQ(Components::systemFolder(), QDir::homePath() + "/.local/share/corvidane/components");
  }
  if (saved.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", saved);
  }
}

} // namespace
