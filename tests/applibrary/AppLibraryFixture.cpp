/*
 * Prepares and clears the state that the App library tests share, and builds their data. Each test
 * starts with a reset peer, a settings file that names this peer as the service, and a handler
 * that gathers messages in a list. The builders lead from a JSON record, as the peer's catalogue
 * takes it, to the ProgramRecord that the program works with.
 */
#include "AppLibraryFixture.h"

#include "core/Module_Geral.h"
#include "core/Module_INI.h"

#include <QDir>
#include <QDirIterator>

// Fixtures derived from this one share the pointer; each suite fills it at its start and empties
// it at its end.
std::unique_ptr<ServicePeer> AppLibrary::peer;

void AppLibrary::SetUpTestSuite() {
  peer = std::make_unique<ServicePeer>();
}

void AppLibrary::TearDownTestSuite() {
  peer.reset();
}

void AppLibrary::SetUp() {
  ASSERT_TRUE(peer->running());
  peer->reset(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  Module_Geral::Ficheiro_Idioma = folder.file("Languages/English.lng");
  Module_INI::Escrever_INI("Online", "Service_Host", peer->host(), folder.settings());
  // Written anew for each test, so a test may shorten it, as the one with a stalled picture does.
  Module_INI::Escrever_INI("Online", "Timeout", "10", folder.settings());
  Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
    messages.push_back({kind, text});
  });
}

void AppLibrary::TearDown() {
  Module_Geral::replaceMessageBox({});
}

QString AppLibrary::programs(const QString &relative) const {
  // An empty path gives the folder itself, without a slash at the end.
  return folder.file(relative.isEmpty() ? QString("Programs") : "Programs/" + relative);
}

QStringList AppLibrary::programsTree() const {
  QStringList out;
  const QDir root(programs());
  QDirIterator it(root.path(),
                  QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    // isDir follows links, so a link to a folder is told apart here and listed without the slash.
    const bool folderEntry = it.fileInfo().isDir() && !it.fileInfo().isSymLink();
    out << root.relativeFilePath(it.filePath()) + (folderEntry ? "/" : "");
  }
  // The iterator promises no order, so sorting makes trees comparable.
  out.sort();
  return out;
}

QJsonObject AppLibrary::record(const QString &programa, const QString &titulo, const QString &id,
                               const QString &downloads) {
  // The picture names are empty, so a plain record causes no picture request; tests that want one
  // set the field.
  return QJsonObject{{"programa", programa},
                     {"titulo", titulo},
                     {"descricao", "d " + titulo},
                     {"downloads", downloads},
                     {"observacoes", "n"},
                     {"icon", ""},
                     {"logotipo", ""},
                     {"tela", ""},
                     {"avaliacao", "0"},
                     {"id", id},
                     {"site", ""}};
}

ProgramRecord AppLibrary::toRecord(const QJsonObject &o) {
  ProgramRecord r;
  // A missing key or a value that is not a string becomes an empty string, so numbers must be
  // given as text.
  r.programa = o["programa"].toString();
  r.titulo = o["titulo"].toString();
  r.descricao = o["descricao"].toString();
  r.downloads = o["downloads"].toString();
  r.observacoes = o["observacoes"].toString();
  r.icon = o["icon"].toString();
  r.logotipo = o["logotipo"].toString();
  r.tela = o["tela"].toString();
  r.avaliacao = o["avaliacao"].toString();
  r.id = o["id"].toString();
  r.site = o["site"].toString();
  return r;
}

QJsonObject AppLibrary::entry(const QString &name, const QString &data, const QString &kind,
                              const QString &mode) {
  return QJsonObject{{"name", name}, {"data", data}, {"kind", kind}, {"mode", mode}};
}
