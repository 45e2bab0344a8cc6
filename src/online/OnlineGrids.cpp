/*
 * Lays out the online grids. The public layouts differ only in their widths and header texts,
 * which they collect into a list of Column for applyLayout to write to the grid. Separately, a set
 * shared by the whole program holds the grids now being filled: a GridFill object enters its grid
 * on construction and takes it out on destruction, and a loader asks GridFill::busy() before it
 * starts.
 */
#include "online/OnlineGrids.h"

#include "core/Module_Geral.h"
#include "platform/forms/FlexGrid.h"

#include <QSet>

#include <vector>

namespace Online {

namespace {

struct Column {
  int width;
  QString header;
};

void applyLayout(FlexGrid &Grelha, const std::vector<Column> &Colunas) {
  Grelha.setRowHeight(0, 270);
  Grelha.setAllowUserResizing(FlexGrid::flexResizeColumns);
  // The column count is set before the loops, which address columns by index up to that count.
  Grelha.setCols(int(Colunas.size()));
  Grelha.setRows(1);
  for (int c = 0; c < int(Colunas.size()); ++c) {
    Grelha.setColWidth(c, Colunas[size_t(c)].width);
    Grelha.setColAlignment(c, FlexGrid::flexAlignLeftTop);
  }
  for (int c = 0; c < int(Colunas.size()); ++c) {
    Grelha.setTextMatrix(0, c, Colunas[size_t(c)].header);
  }
}

QString mainText(const QString &Chave) {
  return Module_Geral::languageText("Main", Chave);
}

// The kept text i (from 1), empty when the caller kept fewer.
QString kept(const QStringList &Textos, int i) {
  return Textos.value(i - 1);
}

// Larguras[0] is the width of the ID column and Larguras[i] goes with kept text i, so one index
// serves both.
void personLayout(FlexGrid &Grelha, const QStringList &Textos, const int (&Larguras)[9]) {
  std::vector<Column> Colunas{{Larguras[0], QStringLiteral("ID")}};
  for (int i = 1; i <= 8; ++i) {
    Colunas.push_back({Larguras[i], kept(Textos, i)});
  }
  applyLayout(Grelha, Colunas);
}

// Holds addresses only and owns no grid. The set has no lock, so fills and busy() checks belong on
// one thread.
QSet<const FlexGrid *> &gridsBeingFilled() {
  static QSet<const FlexGrid *> grids;
  return grids;
}

} // namespace

void Formatar_Grelha(FlexGrid &Grelha, const QStringList &Idioma_Grid_Loja) {
  // The order must match linkColumns(), which puts servidor in column 0 and id in column 5. Both
  // have width 0, so a row carries them without showing them.
  applyLayout(Grelha, {{0, QStringLiteral("Hyperlink")},
                       {8000, kept(Idioma_Grid_Loja, 1)},
                       {3000, kept(Idioma_Grid_Loja, 2)},
                       {3000, kept(Idioma_Grid_Loja, 3)},
                       {10000, kept(Idioma_Grid_Loja, 4)},
                       {0, QStringLiteral("ID")}});
}

void Formatar_Grelha_Comunidade(FlexGrid &Grelha, const QStringList &Grid_Community) {
  // The zeros at 0, 6 and 7 hide the ID, foto and email columns; the friends layout gives email
  // 3000 instead.
  personLayout(Grelha, Grid_Community, {0, 4000, 5000, 1000, 2000, 2200, 0, 0, 10000});
}

void Formatar_Grelha_Amigos(FlexGrid &Grelha, const QStringList &Grid_Community) {
  personLayout(Grelha, Grid_Community, {0, 3000, 3000, 1500, 2000, 2500, 0, 3000, 10000});
}

void Formatar_Grelha_Mensagens(FlexGrid &Grelha) {
  const int Larguras[] = {3000, 3000, 6000, 2000, 3000, 10000};
  std::vector<Column> Colunas{{0, QStringLiteral("ID")}};
  // Larguras starts at column 1, hence i - 1: for i = 3 the width is 6000 and the text
  // Grid_Messages_Col_3, over the column where the reader puts mensagem.
  for (int i = 1; i <= 6; ++i) {
    Colunas.push_back({Larguras[i - 1], mainText(QStringLiteral("Grid_Messages_Col_%1").arg(i))});
  }
  applyLayout(Grelha, Colunas);
}

void Formatar_Grelha_Contactos(FlexGrid &Grelha) {
  const int Larguras[] = {3000, 2700, 2000, 1500, 2000, 1000, 1000, 1000, 1000, 1000, 1000};
  std::vector<Column> Colunas{{0, QStringLiteral("ID")}};
  // The bound is the length of Larguras. A further column needs a width, a language text and an
  // entry in the contacts reader's table.
  for (int i = 1; i <= 11; ++i) {
    Colunas.push_back({Larguras[i - 1], mainText(QStringLiteral("Grid_Contacts_Col_%1").arg(i))});
  }
  applyLayout(Grelha, Colunas);
}

void Formatar_Grelha_Eventos(FlexGrid &Grelha) {
  const int Larguras[] = {3000, 6000, 2000, 2000, 10000};
  std::vector<Column> Colunas{{0, QStringLiteral("ID_Evento")}};
  for (int i = 1; i <= 5; ++i) {
    Colunas.push_back({Larguras[i - 1], mainText(QStringLiteral("Grid_Events_Col_%1").arg(i))});
  }
  applyLayout(Grelha, Colunas);
}

void Formatar_Grelha_Ficheiros(FlexGrid &Grelha) {
  applyLayout(Grelha, {{0, {}}, {3000, {}}, {6000, {}}, {2000, {}}, {2000, {}}, {10000, {}}});
}

QStringList mainTexts(const QString &Prefix, int Count) {
  QStringList Textos;
  for (int i = 1; i <= Count; ++i) {
    Textos << mainText(Prefix + QString::number(i));
  }
  return Textos;
}

QString counterText(const FlexGrid &Grelha, const QString &Unit) {
  // The header row is not counted: 13 rows give 12. A grid without rows would give -1, which is
  // shown as 0.
  const qsizetype Linhas = qsizetype(Grelha.Rows()) - 1;
  return QString::number(Linhas < 0 ? 0 : Linhas) + ' ' + Unit;
}

// The set holds a grid once, without counting, so ask busy() first: of two objects on one grid,
// the first to end would clear the mark for both.
GridFill::GridFill(const FlexGrid &Grelha) : grid_(&Grelha) {
  gridsBeingFilled().insert(grid_);
}

// Runs on every way out of the scope, exceptions included, so a fill that breaks off does not
// leave its grid marked as busy.
GridFill::~GridFill() {
  gridsBeingFilled().remove(grid_);
}

bool GridFill::busy(const FlexGrid &Grelha) {
  return gridsBeingFilled().contains(&Grelha);
}

} // namespace Online
