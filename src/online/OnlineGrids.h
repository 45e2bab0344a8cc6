#pragma once

#include <QString>
#include <QStringList>

class FlexGrid;

// The layouts of the online grids of the main window, applied to any grid: each
// sets the header row to 270 twips, lets the user resize the columns, sets the
// column count and one row (so the data rows go), gives every column its width and
// the left-top alignment, and writes the header row. The grids of music links and
// of persons take the header texts the main window kept from its language step;
// messages, contacts and events read theirs from the current language file.
namespace Online {

// Music links (search results, recent, recommended, My music): "Hyperlink", the
// four texts Grid_Shop_Col_1..4 as kept, "ID".
void Formatar_Grelha(FlexGrid &Grelha, const QStringList &Idioma_Grid_Loja);
// Community and friends: "ID", then the eight texts Grid_Community_Col_1..8 as kept.
void Formatar_Grelha_Comunidade(FlexGrid &Grelha, const QStringList &Grid_Community);
void Formatar_Grelha_Amigos(FlexGrid &Grelha, const QStringList &Grid_Community);
void Formatar_Grelha_Mensagens(FlexGrid &Grelha);
void Formatar_Grelha_Contactos(FlexGrid &Grelha);
void Formatar_Grelha_Eventos(FlexGrid &Grelha);
void Formatar_Grelha_Ficheiros(FlexGrid &Grelha);

// The [Main] texts Prefix1 .. PrefixN of the current language file, as the main
// window keeps them ("Grid_Shop_Col_", 4; "Grid_Community_Col_", 8).
QStringList mainTexts(const QString &Prefix, int Count);

// The status counter of a grid: its data rows, a space and the unit word.
QString counterText(const FlexGrid &Grelha, const QString &Unit);

// While it lives, a list reader is filling the grid: a second search or fetch into
// the same grid is ignored meanwhile (the reader lets window events run).
class GridFill {
public:
  explicit GridFill(const FlexGrid &Grelha);
  ~GridFill();
  GridFill(const GridFill &) = delete;
  GridFill &operator=(const GridFill &) = delete;
  static bool busy(const FlexGrid &Grelha);

private:
  const FlexGrid *grid_;
};

} // namespace Online
