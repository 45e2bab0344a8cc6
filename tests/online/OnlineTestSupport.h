#pragma once

#include "ServiceFixture.h"
#include "platform/forms/FlexGrid.h"

#include <QStringList>

#include <memory>

// The online content against the local service, with grids to fill.
class OnlineTest : public ServiceFixture {
protected:
  void setLanguageText(const QString &section, const QString &key, const QString &value) {
    Module_INI::Escrever_INI(section, key, value, Module_Geral::Ficheiro_Idioma);
  }

public:
  // A grid with the columns and rows, every cell empty.
  static std::unique_ptr<FlexGrid> grid(int cols, int rows = 1) {
    auto g = std::make_unique<FlexGrid>();
    g->setCols(cols);
    g->setRows(rows);
    return g;
  }
  static QStringList row(const FlexGrid &g, int r) {
    QStringList cells;
    for (int c = 0; c < g.Cols(); ++c) {
      cells << g.TextMatrix(r, c);
    }
    return cells;
  }
  static void setRow(FlexGrid &g, int r, const QStringList &cells) {
    for (int c = 0; c < cells.size(); ++c) {
      g.setTextMatrix(r, c, cells[c]);
    }
  }
};
