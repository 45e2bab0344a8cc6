/*
 * Fetches one category's programs and hands them to the caller's sink as rows. load() sends the
 * word, sorts out failed, empty and refused answers, and leaves the rest to readAnswer(). Window
 * events can run during the reading, so a shared flag turns away a second load() started
 * meanwhile.
 */
#include "applibrary/Catalogue.h"

#include "applibrary/ProgramFiles.h"
#include "applibrary/ProgramInstall.h"
#include "online/Module_Online.h"
#include "tags/Module_Capa_Online.h"

namespace Catalogue {

namespace {

bool filling = false;

// Marks a list being filled while it lives.
struct FillingMark {
  FillingMark() { filling = true; }
  ~FillingMark() { filling = false; }
  FillingMark(const FillingMark &) = delete;
  FillingMark &operator=(const FillingMark &) = delete;
};

QImage picture(const QString &name) {
  if (name.isEmpty()) {
    return QImage();
  }
  const QString address = ProgramFiles::pictureAddress(name);
  return address.isEmpty() ? QImage() : Module_Capa_Online::Carregar_Imagem(address);
}

} // namespace

std::optional<Category> category(int icon) {
  switch (icon) {
  case 0:
    return Category{"Folder_Tools", "Ferramentas"};
  case 1:
    return Category{"Folder_Media", "Som e video"};
  // Shares its word with icon 0: both send the same request and differ only in caption.
  case 2:
    return Category{"Folder_Accessibility", "Ferramentas"};
  case 3:
    return Category{"Folder_Internet", "Internet"};
  case 4:
    return Category{"Folder_Games", "Jogos"};
  default:
    return std::nullopt;
  }
}

bool readAnswer(const QString &answer, const RowSink &sink) {
  int slot = 0;
  return Module_Online::Ler_Lista(
      answer, "/meusprogramas/resultado", [&](const Module_Online::Registo &r) {
        // Slots run from 0 to 20; a 22nd record is skipped before its pictures are loaded.
        if (slot >= RowSlots) {
          return;
        }
        CatalogueRow row;
        row.record = ProgramRecord::fromRecord(r);
        row.icon = picture(row.record.icon);
        row.logo = picture(row.record.logotipo);
        row.screenshot = picture(row.record.tela);
        row.installed = ProgramInstall::state(row.record.titulo).installed;
        sink(slot++, row);
      });
}

bool busy() {
  return filling;
}

Outcome load(const QString &word, const RowSink &sink) {
  if (filling) {
    return Outcome::Busy;
  }
  // Set only after the busy test: a refused call holding a mark would clear the running load's
  // flag on return. Its destructor resets the flag on every way out.
  const FillingMark mark;
  Module_Online::Pedido request;
  request.Pagina = "applibrary/carregarprogramas.asp";
  request.Valores = {{"Recebe_Categoria", word}};
  const Module_Online::Resultado answer = Module_Online::Pedir(request);
  if (answer.Falhou) {
    return Outcome::Failed;
  }
  if (answer.Primeira_Palavra()) {
    return Outcome::NoPrograms;
  }
  if (!answer.Aceite()) {
    return Outcome::Refused;
  }
  const Module_Online::Ampulheta busy;
  // The result is dropped, so text that is not XML also ends as Filled, without rows.
  readAnswer(answer.Texto(), sink);
  return Outcome::Filled;
}

} // namespace Catalogue
