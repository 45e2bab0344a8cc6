/*
 * Opens the main window on top of the base fixture and lets page tests fill the list, read the row
 * layout and build archives. The base is set up first, because the window needs its settings and
 * language files, and taken down last. Most tests start with showList, which hands the peer a
 * catalogue, clicks category 0 and clears the request log.
 */
#include "AppLibraryPageFixture.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "platform/forms/Form.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Preferencias.h"
#include "support/WindowTestHelpers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

void AppLibraryPage::SetUp() {
  AppLibrary::SetUp();
  // The language is set before the window loads its texts, so captions and the results of text()
  // come from the same file.
  Form_Preferencias::instance()->Text_Lingua->setText("English");
  Module_Geral::updateLanguageFile();
  w = Form_Principal::instance();
  w->Carregar_Skin();
  w->Carregar_Idioma();
  w->Show();
  w->resize(1370, 746);
  WindowTest::settle();
  w->Desenhar_Formulario();
  w->Frame_Programas->show();
}

void AppLibraryPage::TearDown() {
  // Closing the forms keeps their state out of the next test. It comes before the base TearDown,
  // so a message shown while closing is still caught.
  for (Form *f : Form::loadedForms()) {
    f->Unload();
  }
  WindowTest::settle();
  AppLibrary::TearDown();
}

QString AppLibraryPage::text(const char *key) {
  return Module_Geral::languageText("Main", QString::fromLatin1(key));
}

QImage AppLibraryPage::skinImage(const QString &picture) {
  return Form_Skin::instance()->picture(picture).toImage();
}

void AppLibraryPage::choose(int icon) {
  WindowTest::click(w->Icon_Pasta_Categoria(icon));
  WindowTest::settle();
}

void AppLibraryPage::showList(const QJsonArray &records, const QJsonObject &archives) {
  peer->setCatalogue({{"Ferramentas", records}}, archives);
  // Icon 0 sends the word Ferramentas, the one the records were just stored under.
  choose(0);
  peer->reset(); // the catalogue stays, the request log goes
}

QList<int> AppLibraryPage::rowTops() const {
  QList<int> tops;
  for (int i = 0; i <= 20; ++i) {
    tops << w->Pic_Linha(i)->y();
  }
  return tops;
}

QJsonObject AppLibraryPage::programEntry(const QString &titulo) {
  // The script needs its execute bit to run, and the newline that pwd prints last is the sign
  // waitForFile looks for.
  return entry(titulo + "/" + titulo + ".exe", "#!/bin/sh\npwd > marker\n", "file", "100755");
}

QByteArray AppLibraryPage::waitForFile(const QString &path) {
  // Tries every 50 ms for up to 15 seconds, then returns an empty array.
  QDeadlineTimer deadline(15000);
  while (!deadline.hasExpired()) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = f.readAll();
      // The file exists, still empty, before the script has written to it, so only a final newline
      // counts as finished.
      if (bytes.endsWith('\n')) {
        return bytes;
      }
    }
    QThread::msleep(50);
  }
  return QByteArray();
}

QJsonArray AppLibraryPage::numbered(int count) {
  QJsonArray records;
  for (int i = 1; i <= count; ++i) {
    const QString n = QString("P%1").arg(i, 2, 10, QChar('0'));
    records.append(record(n + ".zip", n, QString::number(i)));
  }
  return records;
}

ProgramRecord AppLibraryPage::program(const QString &votes, const QString &downloads,
                                      const QString &id) {
  ProgramRecord r = toRecord(record("Editor.zip", "Editor", id, downloads));
  r.avaliacao = votes;
  return r;
}

QJsonObject AppLibraryPage::slowArchive(const QString &titulo) {
  return QJsonObject{{"entries", QJsonArray{entry(titulo + "/", "", "dir"),
                                            QJsonObject{{"name", titulo + "/" + titulo + ".exe"},
                                                        {"random", 200000}}}},
                     {"slow", 20}};
}
