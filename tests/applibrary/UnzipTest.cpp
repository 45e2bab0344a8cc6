#include "applibrary/Module_Zip.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

struct Entrada {
  QString name;
  QString data;
  QString kind = "file";
  QString mode = "100644";
  qint64 zeros = -1;   // the data is this many zero bytes
  qint64 declare = -1; // the size the archive declares, whatever the data
  bool badCrc = false;
  bool encrypted = false;
};

// Writes an archive with Python's zipfile, hostile names included.
QString makeZip(const QTemporaryDir &dir, const QString &name, const QList<Entrada> &entries) {
  QJsonArray list;
  for (const Entrada &e : entries) {
    QJsonObject o{{"name", e.name}, {"data", e.data}, {"kind", e.kind}, {"mode", e.mode}};
    if (e.zeros >= 0) {
      o.insert("zeros", e.zeros);
    }
    if (e.declare >= 0) {
      o.insert("declare", e.declare);
    }
    o.insert("bad_crc", e.badCrc);
    o.insert("encrypted", e.encrypted);
    list.append(o);
  }
  const QString listing = dir.filePath(name + ".json");
  QFile f(listing);
  f.open(QIODevice::WriteOnly);
  f.write(QJsonDocument(list).toJson());
  f.close();
  const QString archive = dir.filePath(name);
  QProcess p;
  p.start("/usr/bin/python3",
          {QStringLiteral(CORVIDANE_SOURCE_DIR "/tests/peers/make_zip.py"), archive, listing});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0);
  return archive;
}

QStringList tree(const QString &folder) {
  QStringList out;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    out << QDir(folder).relativeFilePath(it.next());
  }
  out.sort();
  return out;
}

QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Unzip, ExtractsFoldersAndFilesIntoTheTarget) {
  QTemporaryDir dir;
  const QString archive =
      makeZip(dir, "app.zip",
              {{"App/", "", "dir"},
               {"App/App.exe", "binary", "file", "100755"},
               {"App/docs/Leia-me.txt", "leia"},
               {"App/data/empty/", "", "dir"},
               {"App/plain.txt", "p", "file", "600"}}); // no file type in its mode
  const QString target = dir.filePath("Programs");
  QDir().mkpath(target);
  QFile old(target + "/App/App.exe");
  QDir().mkpath(target + "/App");
  old.open(QIODevice::WriteOnly);
  old.write("old version");
  old.close();

  ASSERT_TRUE(Module_Zip::Extrair_Ficheiros(archive, "*.*", target, true));
  EXPECT_EQ(tree(target), QStringList({"App", "App/App.exe", "App/data", "App/data/empty",
                                       "App/docs", "App/docs/Leia-me.txt", "App/plain.txt"}));
  EXPECT_EQ(readFile(target + "/App/App.exe"), "binary"); // replaced
  EXPECT_TRUE(QFileInfo(target + "/App/App.exe").isExecutable());
  EXPECT_EQ(readFile(target + "/App/docs/Leia-me.txt"), "leia");

  // Without folders, and with a mask.
  const QString flat = dir.filePath("Flat");
  ASSERT_TRUE(Module_Zip::Extrair_Ficheiros(archive, "*.TXT", flat, false));
  EXPECT_EQ(tree(flat), QStringList({"Leia-me.txt", "plain.txt"}));
}

TEST(Unzip, RefusesHostileArchivesWhole) {
  struct Case {
    const char *name;
    QList<Entrada> entries;
  };
  const QList<Case> cases = {
      {"parentStep", {{"good.txt", "g"}, {"../escaped.txt", "x"}}},
      {"deepParentStep", {{"a/../../escaped.txt", "x"}}},
      {"absolute", {{"good.txt", "g"}, {"/tmp/corvidane-escaped.txt", "x"}}},
      {"backslash", {{"..\\escaped.txt", "x"}}},
      {"drive", {{"C:/escaped.txt", "x"}}},
      {"symlink", {{"link", "/etc/passwd", "symlink"}, {"good.txt", "g"}}},
      {"symlinkThenWriteThrough", {{"out", "..", "symlink"}, {"out/escaped.txt", "x"}}},
  };
  for (const Case &c : cases) {
    QTemporaryDir dir;
    const QString archive = makeZip(dir, "bad.zip", c.entries);
    const QString target = dir.filePath("Programs");
    QDir().mkpath(target);
    const QStringList before = tree(dir.path());
    EXPECT_FALSE(Module_Zip::Extrair_Ficheiros(archive, "*.*", target, true)) << c.name;
    EXPECT_EQ(tree(dir.path()), before) << c.name;
    EXPECT_TRUE(tree(target).isEmpty()) << c.name;
  }
  EXPECT_FALSE(QFileInfo::exists("/tmp/corvidane-escaped.txt"));
}

Entrada zeros(const QString &name, qint64 size, qint64 declared = -1) {
  Entrada e{name, ""};
  e.zeros = size;
  e.declare = declared;
  return e;
}

void writeFile(const QString &path, const QByteArray &data) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(data);
}

TEST(Unzip, AnArchiveWithAFailingEntryWritesNothing) {
  Entrada badCrc{"App/b.txt", "second"};
  badCrc.badCrc = true;
  Entrada encrypted{"App/b.txt", "second"};
  encrypted.encrypted = true;
  struct Case {
    const char *name;
    QList<Entrada> entries;
  };
  const QList<Case> cases = {
      {"badCrc", {{"App/a.txt", "first"}, {"App/new.txt", "n"}, badCrc}},
      {"encrypted", {{"App/a.txt", "first"}, {"App/new.txt", "n"}, encrypted}},
      // A bomb: 64 MiB of zeros declared as 1000 bytes.
      {"moreThanDeclared",
       {{"App/a.txt", "first"}, {"App/new.txt", "n"}, zeros("App/b.bin", 64 << 20, 1000)}},
      {"lessThanDeclared",
       {{"App/a.txt", "first"}, {"App/new.txt", "n"}, zeros("App/b.bin", 1000, 5000)}},
      // A file where the target holds a folder.
      {"fileOverAFolder", {{"App/a.txt", "first"}, {"App/new.txt", "n"}, {"App/dir", "x"}}},
  };
  for (const Case &c : cases) {
    QTemporaryDir dir;
    const QString archive = makeZip(dir, "app.zip", c.entries);
    const QString target = dir.filePath("Programs");
    writeFile(target + "/App/a.txt", "old");
    QDir().mkpath(target + "/App/dir");
    const QStringList before = tree(dir.path());
    EXPECT_FALSE(Module_Zip::Extrair_Ficheiros(archive, "*.*", target, true)) << c.name;
    EXPECT_EQ(tree(dir.path()), before) << c.name;
    EXPECT_EQ(readFile(target + "/App/a.txt"), "old") << c.name;
  }

  // Refused before anything: no target folder is made either.
  QTemporaryDir dir;
  const QString archive = makeZip(dir, "app.zip", {{"a.txt", "first"}, badCrc});
  EXPECT_FALSE(Module_Zip::Extrair_Ficheiros(archive, "*.*", dir.filePath("New"), true));
  EXPECT_EQ(tree(dir.path()), QStringList({"app.zip", "app.zip.json"}));
}

// Free space as the test says, for the life of the object.
struct FreeSpace {
  explicit FreeSpace(qint64 bytes) {
    ZipArchive::setFreeSpaceQuery([this, bytes](const QString &folder) {
      asked << folder;
      return bytes;
    });
  }
  ~FreeSpace() { ZipArchive::setFreeSpaceQuery({}); }
  QStringList asked;
};

TEST(Unzip, DeclaredSizesAreComparedWithTheFreeSpace) {
  constexpr qint64 MiB = 1 << 20;
  struct Case {
    const char *name;
    QList<Entrada> entries;
    QString mask;
    qint64 free;
    bool unpacked;
  };
  const QList<Case> cases = {
      {"fits", {zeros("a.bin", 600 * 1024), zeros("b.bin", 600 * 1024)}, "*.*", 2 * MiB, true},
      {"togetherTooLarge",
       {zeros("a.bin", 600 * 1024), zeros("b.bin", 600 * 1024)},
       "*.*",
       MiB,
       false},
      {"maskedOutEntriesDoNotCount",
       {zeros("a.bin", 4 * MiB), {"b.txt", "small"}},
       "*.txt",
       MiB,
       true},
      // Gigabytes declared against a small disk: refused before a byte is read.
      {"declaresGigabytes", {zeros("big.bin", 1000, qint64(3) << 30)}, "*.*", 10 * MiB, false},
  };
  for (const Case &c : cases) {
    QTemporaryDir dir;
    const QString archive = makeZip(dir, "app.zip", c.entries);
    const QString target = dir.filePath("Programs");
    QDir().mkpath(target);
    FreeSpace space(c.free);
    EXPECT_EQ(Module_Zip::Extrair_Ficheiros(archive, c.mask, target, true), c.unpacked) << c.name;
    EXPECT_EQ(tree(target).isEmpty(), !c.unpacked) << c.name;
    // Asked of the target itself, where the entries land.
    EXPECT_EQ(space.asked, QStringList({QFileInfo(target).canonicalFilePath()})) << c.name;
  }
  // A target still to be made is measured in the folder it is made in.
  QTemporaryDir dir;
  const QString archive = makeZip(dir, "app.zip", {{"a.txt", "first"}});
  FreeSpace space(MiB);
  EXPECT_TRUE(Module_Zip::Extrair_Ficheiros(archive, "*.*", dir.filePath("New/Programs"), true));
  EXPECT_EQ(space.asked, QStringList({QFileInfo(dir.path()).canonicalFilePath()}));
  EXPECT_EQ(tree(dir.filePath("New")), QStringList({"Programs", "Programs/a.txt"}));
}

// The names made directly in a folder while the object lives.
class MadeIn {
public:
  explicit MadeIn(const QString &folder) : fd_(inotify_init1(IN_NONBLOCK)) {
    EXPECT_GE(
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO), 0);
  }
  ~MadeIn() { ::close(fd_); }
  QStringList names() {
    QStringList out;
    alignas(inotify_event) char buffer[8192];
    ssize_t n = 0;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
      for (char *p = buffer; p < buffer + n;) {
        const auto *e = reinterpret_cast<const inotify_event *>(p);
        if (e->len > 0) {
          out << QFile::decodeName(e->name);
        }
        p += sizeof(inotify_event) + e->len;
      }
    }
    return out;
  }

private:
  int fd_;
};

TEST(Unzip, TheEntriesAreStagedInsideTheTarget) {
  QTemporaryDir dir;
  const QString archive = makeZip(dir, "app.zip", {{"App/a.txt", "first"}, {"App/b.txt", "b"}});
  const QString target = dir.filePath("Programs");
  QDir().mkpath(target);
  MadeIn beside(dir.path());
  MadeIn inside(target);
  ASSERT_TRUE(Module_Zip::Extrair_Ficheiros(archive, "*.*", target, true));
  EXPECT_EQ(beside.names(), QStringList());
  const QStringList made = inside.names();
  ASSERT_EQ(made.size(), 2) << made.join(' ').toStdString();
  EXPECT_TRUE(made[0].startsWith(".unpacking-")) << made[0].toStdString();
  EXPECT_EQ(made[1], "App");
  EXPECT_EQ(tree(target), QStringList({"App", "App/a.txt", "App/b.txt"}));
}

// A file mounted over another while the object lives: the place is busy, so a rename
// onto it fails as on a real system. Needs the right to mount (root, as in CI).
class BindMount {
public:
  BindMount(const QString &source, const QString &over)
      : over_(QFile::encodeName(over)),
        mounted_(::mount(QFile::encodeName(source).constData(), over_.constData(), nullptr, MS_BIND,
                         nullptr) == 0) {}
  ~BindMount() {
    if (mounted_) {
      ::umount2(over_.constData(), MNT_DETACH);
    }
  }
  BindMount(const BindMount &) = delete;
  BindMount &operator=(const BindMount &) = delete;
  bool mounted() const { return mounted_; }

private:
  QByteArray over_;
  bool mounted_;
};

TEST(Unzip, AFinalMoveThatFailsLeavesNoFolderItMade) {
  QTemporaryDir dir;
  const QString target = dir.filePath("Programs");
  writeFile(target + "/Old/busy.exe", "old");
  writeFile(dir.filePath("other.exe"), "other");
  // New/ and its subfolder are made by the move; Old/busy.exe cannot be replaced.
  const QString archive =
      makeZip(dir, "app.zip",
              {{"New/New.exe", "new"}, {"New/docs/a.txt", "a"}, {"Old/busy.exe", "replacement"}});
  {
    BindMount busy(dir.filePath("other.exe"), target + "/Old/busy.exe");
    if (!busy.mounted()) {
      GTEST_SKIP() << "needs the right to mount";
    }
    EXPECT_FALSE(Module_Zip::Extrair_Ficheiros(archive, "*.*", target, true));
  }
  EXPECT_EQ(tree(target), QStringList({"Old", "Old/busy.exe"}));
  EXPECT_EQ(readFile(target + "/Old/busy.exe"), "old");
}

TEST(Unzip, MissingOrDamagedArchivesFail) {
  QTemporaryDir dir;
  EXPECT_FALSE(Module_Zip::Extrair_Ficheiros(dir.filePath("none.zip"), "*.*", dir.path(), true));
  QFile bad(dir.filePath("bad.zip"));
  bad.open(QIODevice::WriteOnly);
  bad.write("PK\x03\x04 not really an archive");
  bad.close();
  EXPECT_FALSE(Module_Zip::Extrair_Ficheiros(bad.fileName(), "*.*", dir.filePath("t"), true));
}

TEST(UnzipStatus, FieldsCodesAndNames) {
  EXPECT_EQ(Module_Zip::Ler_Campo("ab|cd", "|", 1), "ab");
  EXPECT_EQ(Module_Zip::Ler_Campo("ab|cd", "|", 2), "cd");
  EXPECT_EQ(Module_Zip::Ler_Campo("ab|cd", "|", 3), "");
  EXPECT_EQ(Module_Zip::Ler_Campo("ab|cd", "|", 0), "");
  EXPECT_EQ(Module_Zip::Ler_Campo("a||c", "|", 2), "");
  EXPECT_EQ(Module_Zip::Ler_Campo("a||c", "|", 3), "c");

  struct Case {
    QString estado;
    qint16 codigo, percentagem;
  };
  const QList<Case> cases = {
      {"x|14|a|b|c|d|45x", 14, 45},
      {"x|abc|a|b|c|d|", 0, 0},
      {"x|12.5|a|b|c|d|13.5", 12, 14}, // halves to the even neighbour
      {"x| 15|a", 15, 0},              // fewer than seven fields
      {"", 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Module_Zip::Ler_Codigo_Estado(c.estado), c.codigo) << c.estado.toStdString();
    EXPECT_EQ(Module_Zip::Ler_Percentagem(c.estado), c.percentagem) << c.estado.toStdString();
  }

  EXPECT_EQ(Module_Zip::Nome_do_Estado(14), "Deszipando");
  EXPECT_EQ(Module_Zip::Nome_do_Estado(11), "Comentário");
  EXPECT_EQ(Module_Zip::Nome_do_Estado(255), "Abortando");
  EXPECT_EQ(Module_Zip::Nome_do_Estado(27), "-=Desconhecido=-");
  EXPECT_EQ(Module_Zip::Nome_do_Estado(254), "-=Desconhecido=-");
}

} // namespace
