/*
 * Sets up and takes down what tests of the scan's windows share. The trees live for the whole
 * suite, while each test gets its own program folder, settings and a library with one old row per
 * table. SetUp keeps a dump of those rows in before, so a test can tell whether the library
 * changed. actWhen lets a test act in the middle of a scan, from a timer that fires while events
 * run.
 */
#include "ScanWindows.h"

#include "ScanTrees.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "library/LibraryFile.h"
#include "library/LibraryStatements.h"
#include "platform/db/Connection.h"
#include "platform/forms/DoEvents.h"
#include "platform/forms/Form.h"
#include "startup/Form_Preferencias.h"
#include "support/Sqlite3Cli.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

void ScanWindows::SetUpTestSuite() {
  trees_ = std::make_unique<QTemporaryDir>();
  small = trees_->filePath("small");
  ScanTrees::make(small, {{"a.mp3"}, {"b.mp3"}, {"sub/c.mp3", QJsonObject{{"TIT2", "Cee"}}}});
}

// Built on the first call and then shared until the suite ends, so tests must leave it unchanged.
QString ScanWindows::large() {
  const QString tree = trees_->filePath("large");
  if (!QFileInfo::exists(tree)) {
    for (const char *sub : {"A", "B", "C", "D"}) {
      ScanTrees::makeEmpty(tree + '/' + sub, kLargeFiles / 4);
    }
  }
  return tree;
}

void ScanWindows::TearDownTestSuite() {
  trees_.reset();
}

void ScanWindows::SetUp() {
  folder = std::make_unique<TempProgramFolder>(true);
  folder->write("Options/Properties.ini",
                "[Settings]\r\nInstalled_Program=False\r\nLanguage=English\r\n[Library]\r\n"
                "Location_Of_Albuns=" +
                    kOldAlbumRoot.toUtf8() + "\r\n");
  Module_Geral::Ficheiro_Propriedades = folder->settings();
  Module_Geral::Importar_Media = true;
  setLanguage("English");
  // Messages are recorded instead of shown; the hook captures this fixture, so TearDown has to
  // remove it.
  Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
    messages.append({kind, text});
  });
  Db::Connection cn;
  LibraryFile::open(cn);
  LibraryStatements::insertRow(cn, LibraryStatements::Table::Music,
                               {"/old/x.mp3", "Old", "A", "B", "1990", "G", "C", "/old/", "5"}, 0);
  LibraryStatements::insertRow(cn, LibraryStatements::Table::Movies,
                               {"/old/y.avi", "Old film", "1991", "G", "C", "/old/", "4"}, 0);
  cn.Close();
  before = dump();
  ASSERT_EQ(before.size(), 2);
}

void ScanWindows::TearDown() {
  // Windows end and events settle while the message hook and the program folder still exist, as
  // late handlers may use either.
  Form::End();
  WindowTest::settle();
  Module_Geral::replaceMessageBox({});
  folder.reset();
}

QStringList ScanWindows::dump() const {
  return sqlite3Cli(LibraryFile::path(), "SELECT 'M', * FROM Tabela_Musica ORDER BY ID, ficheiro;"
                                         "SELECT 'F', * FROM Tabela_Filmes ORDER BY ID, ficheiro");
}

QByteArray ScanWindows::libraryBytes() {
  QFile f(LibraryFile::path());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

QString ScanWindows::albumRoot() const {
  return Module_INI::Ler_INI("Library", "Location_Of_Albuns", folder->settings());
}

void ScanWindows::setLanguage(const QString &name) {
  Form_Preferencias::instance()->Text_Lingua->setText(name);
}

void ScanWindows::actWhen(std::function<bool()> condition, std::function<void()> action) {
  // The scan lets events run only once their interval has passed since the last
  // run; a load just before (the main window's, made by a language refresh, runs
  // them) could let a short stage go by without any. Wait the interval out here.
  while (!DoEventsDue()) {
    QThread::msleep(1);
  }
  auto *timer = new QTimer;
  // A zero interval fires on each pass of the event loop, so the condition is polled as often as
  // events run.
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, condition, action] {
    if (condition()) {
      // Stopped before the action, which may run events itself and would otherwise be entered
      // again; deleteLater is used because the timer is still emitting its signal.
      timer->stop();
      timer->deleteLater();
      action();
    }
  });
  timer->start();
}
