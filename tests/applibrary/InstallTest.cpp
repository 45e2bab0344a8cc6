#include "AppLibraryFixture.h"
#include "applibrary/DownloadEngine.h"
#include "applibrary/ProgramFiles.h"
#include "applibrary/ProgramInstall.h"
#include "platform/system/FileTimes.h"
#include "platform/zip/ZipArchive.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {

const QString Script = "#!/bin/sh\npwd > marker\n";

// Fetches the download's archive as the page does; true when it completed.
bool fetch(const ProgramInstall::Download &d) {
  DownloadEngine engine;
  bool complete = false;
  QObject::connect(&engine, &DownloadEngine::DowloadComplete, [&] { complete = true; });
  engine.DownloadFile(d.address(), d.destination());
  return complete;
}

// Waits for a file the started program writes.
QByteArray waitForFile(const QString &path) {
  QDeadlineTimer deadline(15000);
  while (!deadline.hasExpired()) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = f.readAll();
      if (bytes.endsWith('\n')) {
        return bytes;
      }
    }
    QThread::msleep(50);
  }
  return QByteArray();
}

void writeScript(const QString &path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Script.toUtf8());
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

TEST_F(AppLibrary, DownloadInstallsStampsReportsAndRuns) {
  peer->setCatalogue(
      {{"Ferramentas", QJsonArray{record("Editor Pro.zip", "Editor", "7", "4")}}},
      {{"Editor Pro.zip", QJsonArray{entry("Editor/", "", "dir"),
                                     entry("Editor/Editor.exe", Script, "file", "100755"),
                                     entry("Editor/docs/Leia-me.txt", "leia")}}});
  ProgramRecord shown = toRecord(record("Editor Pro.zip", "Editor", "7", "4"));
  const auto download = ProgramInstall::prepare(shown, 3);
  ASSERT_TRUE(download);
  EXPECT_EQ(download->row, 3);
  EXPECT_EQ(download->address(), peer->host() + "/lumavox/applibrary/programas/Editor%20Pro.zip");
  EXPECT_EQ(download->destination(), programs("Editor Pro.zip"));
  ASSERT_TRUE(fetch(*download));
  EXPECT_EQ(programsTree(), QStringList({"Editor Pro.zip"}));

  // The details pane shows another program by the time the download ends.
  shown = toRecord(record("Outro.zip", "Outro", "9", "100"));
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  const ProgramInstall::Completion done = ProgramInstall::complete(*download);
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);

  EXPECT_EQ(peer->lastPath(),
            "/lumavox/applibrary/actualizardownloads.asp?id_programa=7&downloads=5");
  EXPECT_EQ(done.reportedCount, "5");
  EXPECT_TRUE(done.unpacked);
  EXPECT_TRUE(done.state.installed);
  EXPECT_EQ(programsTree(), QStringList({"Editor/", "Editor/Editor.exe", "Editor/docs/",
                                         "Editor/docs/Leia-me.txt"}));
  const QString exe = programs("Editor/Editor.exe");
  for (const QDateTime &t : {FileTimes::accessTime(exe), FileTimes::modificationTime(exe)}) {
    EXPECT_TRUE(t >= before && t <= after) << t.toString(Qt::ISODateWithMs).toStdString();
  }
  EXPECT_EQ(done.state.installedAt, FileTimes::modificationTime(exe));
  EXPECT_EQ(ProgramInstall::state("Editor").installedAt, done.state.installedAt);
  EXPECT_FALSE(ProgramInstall::dateText(done.state.installedAt).isEmpty());
  EXPECT_TRUE(messages.empty());

  // Run: in its own folder.
  ASSERT_TRUE(ProgramInstall::run("Editor"));
  EXPECT_EQ(waitForFile(programs("Editor/marker")).trimmed(),
            QFileInfo(programs("Editor")).canonicalFilePath().toUtf8());
  EXPECT_TRUE(messages.empty());

  // Removal.
  EXPECT_FALSE(ProgramInstall::remove("Editor").installed);
  EXPECT_TRUE(programsTree().isEmpty());
}

TEST_F(AppLibrary, HostileArchivesWriteNothing) {
  struct Case {
    const char *name;
    QJsonArray entries;
  };
  const QJsonObject exe = entry("Editor/Editor.exe", Script, "file", "100755");
  const QList<Case> cases = {
      {"an entry beside the program's folder", {exe, entry("Outro/x.txt", "x")}},
      {"an entry above Programs", {exe, entry("../x", "x")}},
      {"a parent step inside the folder", {exe, entry("Editor/../../x", "x")}},
      {"an absolute entry", {exe, entry("/tmp/x", "x")}},
      {"a link", {entry("Editor/Editor.exe", "/etc/passwd", "symlink")}},
      {"a file in the folder's place", {entry("Editor", "x")}},
      {"the folder's name in other case", {entry("editor/editor.exe", Script)}},
  };
  for (const Case &c : cases) {
    peer->setCatalogue({}, {{"Editor.zip", c.entries}});
    const auto download = ProgramInstall::prepare(toRecord(record("Editor.zip", "Editor")));
    ASSERT_TRUE(download);
    ASSERT_TRUE(fetch(*download)) << c.name;
    const ProgramInstall::Completion done = ProgramInstall::complete(*download);
    EXPECT_FALSE(done.unpacked) << c.name;
    EXPECT_FALSE(done.state.installed) << c.name;
    EXPECT_TRUE(programsTree().isEmpty())
        << c.name << ": " << programsTree().join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.file("x"))) << c.name;
    EXPECT_TRUE(
        QDir(folder.path()).entryList({"*unpacking*"}, QDir::AllEntries | QDir::Hidden).isEmpty())
        << c.name;
  }
}

// Archives are measured on the disk of Programs/ and unpacked inside it: one that
// would not fit, or that fails, leaves neither a program folder nor anything beside.
TEST_F(AppLibrary, ArchivesThatDoNotFitOrFailLeaveNoProgramFolder) {
  QJsonObject damaged = entry("Editor/Leia-me.txt", "leia");
  damaged.insert("bad_crc", true);
  const QJsonObject exe = entry("Editor/Editor.exe", Script, "file", "100755");
  struct Case {
    const char *name;
    QJsonArray entries;
    qint64 freeBytes;
  };
  const QList<Case> cases = {
      {"no room on the disk of Programs", {entry("Editor/", "", "dir"), exe}, 10},
      {"a damaged entry", {entry("Editor/", "", "dir"), exe, damaged}, qint64(1) << 40},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList asked;
    ZipArchive::setFreeSpaceQuery([&](const QString &where) {
      asked << where;
      return c.freeBytes;
    });
    peer->setCatalogue({}, {{"Editor.zip", c.entries}});
    const auto download = ProgramInstall::prepare(toRecord(record("Editor.zip", "Editor")));
    ASSERT_TRUE(download);
    ASSERT_TRUE(fetch(*download));
    const ProgramInstall::Completion done = ProgramInstall::complete(*download);
    ZipArchive::setFreeSpaceQuery({});
    EXPECT_FALSE(done.unpacked);
    EXPECT_FALSE(done.state.installed);
    EXPECT_EQ(asked, QStringList({QFileInfo(programs()).canonicalFilePath()}));
    EXPECT_TRUE(programsTree().isEmpty()) << programsTree().join(' ').toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList({".*unpacking*"}, QDir::AllEntries | QDir::Hidden),
              QStringList());
  }
}

TEST_F(AppLibrary, CompletionWithoutAnArchiveInstallsNothing) {
  const auto download = ProgramInstall::prepare(toRecord(record("Editor.zip", "Editor")));
  ASSERT_TRUE(download);
  const ProgramInstall::Completion done = ProgramInstall::complete(*download);
  EXPECT_FALSE(done.unpacked);
  EXPECT_FALSE(done.state.installed);
  EXPECT_EQ(done.reportedCount, "5");
}

TEST_F(AppLibrary, ReportNeedsACount) {
  EXPECT_TRUE(ProgramInstall::reportDownload("7", "").isEmpty());
  EXPECT_EQ(peer->requestCount(), 0);
  EXPECT_EQ(ProgramInstall::reportDownload("7", "abc"), "1");
  EXPECT_EQ(peer->lastPath(),
            "/lumavox/applibrary/actualizardownloads.asp?id_programa=7&downloads=1");
}

TEST_F(AppLibrary, CancelLeavesNoArchive) {
  peer->setCatalogue(
      {},
      {{"Grande.zip", QJsonObject{{"entries", QJsonArray{QJsonObject{{"name", "Grande/Grande.exe"},
                                                                     {"random", 200000}}}},
                                  {"slow", 20}}}});
  const auto download = ProgramInstall::prepare(toRecord(record("Grande.zip", "Grande")));
  ASSERT_TRUE(download);
  DownloadEngine engine;
  bool complete = false;
  QObject::connect(&engine, &DownloadEngine::DowloadComplete, [&] { complete = true; });
  QObject::connect(&engine, &DownloadEngine::DownloadProgress, [&] { engine.cancel(); });
  EXPECT_FALSE(engine.DownloadFile(download->address(), download->destination()));
  EXPECT_FALSE(complete);
  EXPECT_TRUE(programsTree().isEmpty()) << programsTree().join(' ').toStdString();
}

TEST_F(AppLibrary, LinksAreNeitherRunNorFollowedOnRemoval) {
  QTemporaryDir outside;
  const QString target = outside.filePath("Editor.exe");
  writeScript(target);
  QDir().mkpath(programs("Editor"));
  ASSERT_TRUE(QFile::link(target, programs("Editor/Editor.exe")));
  QDir().mkpath(outside.filePath("Outro"));
  writeScript(outside.filePath("Outro/Outro.exe"));
  ASSERT_TRUE(QFile::link(outside.filePath("Outro"), programs("Outro")));

  for (const QString name : {"Editor", "Outro"}) {
    messages.clear();
    EXPECT_TRUE(ProgramInstall::state(name).installed) << name.toStdString();
    EXPECT_FALSE(ProgramInstall::run(name)) << name.toStdString();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, "Error");
    EXPECT_FALSE(ProgramInstall::remove(name).installed);
  }
  EXPECT_TRUE(programsTree().isEmpty());
  EXPECT_TRUE(QFileInfo(target).isFile());
  EXPECT_TRUE(QFileInfo(outside.filePath("Outro/Outro.exe")).isFile());
  QThread::msleep(300);
  EXPECT_FALSE(QFileInfo::exists(outside.filePath("marker")));
  EXPECT_FALSE(QFileInfo::exists(outside.filePath("Outro/marker")));
}

TEST_F(AppLibrary, AFileThatCannotStartShowsTheError) {
  folder.write("Programs/Editor/Editor.exe", Script.toUtf8()); // no execute bit
  EXPECT_FALSE(ProgramInstall::run("Editor"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, "Error");
  messages.clear();
  EXPECT_FALSE(ProgramInstall::run("Nada")); // not installed
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(AppLibrary, RefusedNamesActOnNothing) {
  folder.write("Programs/Keep/Keep.exe", "x");
  folder.write("Programs/.exe", "x");
  for (const QString name : {"", ".", "..", "Keep/..", "../Programs", "Keep\\..", "a:b"}) {
    EXPECT_FALSE(ProgramInstall::remove(name).installed) << name.toStdString();
    EXPECT_FALSE(ProgramInstall::run(name)) << name.toStdString();
    EXPECT_FALSE(ProgramInstall::prepare(toRecord(record(name, "Keep"))));
    EXPECT_FALSE(ProgramInstall::prepare(toRecord(record("Keep.zip", name))));
    EXPECT_FALSE(ProgramInstall::install(name, "Keep"));
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(programsTree(), QStringList({".exe", "Keep/", "Keep/Keep.exe"}));
  EXPECT_TRUE(QFileInfo(folder.settings()).isFile());
}

} // namespace
