#pragma once

#include "core/Module_Geral.h"
#include "core/clsFlexSettings.h"
#include "platform/forms/FlexGrid.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QStringList>

// What the tests of the INI and grid files share.
namespace GridFileTests {

inline const QString kLoadError = "Ocorreu um erro ao carregar os dados da biblioteca.";
inline const QString kSaveError = "Ocorreu um erro ao guardar os dados da biblioteca.";

// Captures the fixed error boxes while it lives; with a file watched, its bytes as each box
// shows ("<missing>" without the file).
struct ErrorBoxes {
  QStringList shown;
  QString watched;
  QList<QByteArray> watchedAtBox;
  explicit ErrorBoxes(const QString &watch = {}) : watched(watch) {
    Module_Geral::replaceMessageBox([this](const QString &kind, const QString &text) {
      EXPECT_EQ(kind, "Erro");
      shown << text;
      if (!watched.isEmpty()) {
        QFile f(watched);
        watchedAtBox << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>"));
      }
    });
  }
  ~ErrorBoxes() { Module_Geral::replaceMessageBox({}); }
};

inline bool save(FlexGrid &g, const QString &file, bool general = true, bool layout = true,
                 bool data = true, bool cells = true) {
  clsFlexSettings s;
  s.setFlexGrid(&g);
  return s.SaveSettings(file, general, layout, data, cells);
}

// Loads the file; keepDamaged as for a list the user keeps. Answers whether it was read
// whole.
inline bool load(FlexGrid &g, const QString &file, bool keepDamaged = false) {
  clsFlexSettings s;
  s.setFlexGrid(&g);
  s.setKeepDamaged(keepDamaged);
  return s.LoadSettings(file, true, true, true, true) && s.LoadedWhole();
}

// A list of the music layout: the header and `rows` rows of 10 columns, cell (r, c)
// reading "r.c".
inline void makeList(FlexGrid &g, int rows) {
  g.setCols(10);
  g.setRows(rows + 1);
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c < 10; ++c) {
      g.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    }
  }
}

} // namespace GridFileTests
