#pragma once

#include <QImage>
#include <QString>

namespace Module_Online {
class Registo;
}

// One program of the service's catalogue, as a "resultado" record holds it.
struct ProgramRecord {
  QString programa;    // file name of the program's archive on the service
  QString titulo;      // program name, also its folder and executable once installed
  QString descricao;   // one-line description
  QString downloads;   // downloads so far
  QString observacoes; // longer notes
  QString icon;        // file names of the pictures
  QString logotipo;
  QString tela;
  QString avaliacao; // votes
  QString id;        // the program's identifier at the service
  QString site;      // address of the program's web site

  // A missing element leaves its field empty.
  static ProgramRecord fromRecord(const Module_Online::Registo &r);
};

// A filled row of the catalogue list: the record, its pictures (null when empty
// or not loaded) and whether the program is installed.
struct CatalogueRow {
  ProgramRecord record;
  QImage icon;
  QImage logo;
  QImage screenshot;
  bool installed = false;
};
