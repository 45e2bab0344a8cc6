/*
 * Keeps the My music grid in step with the service: each change is requested first and made in the
 * grid only after acceptance. Both changes start from the current data row and identify the link
 * by column 5. The last two functions serve row removal in any of the player's grids, giving the
 * question to ask before it and the played-row number to keep after it.
 */
#include "online/MyMusic.h"

#include "core/Module_Geral.h"
#include "online/Outcome.h"
#include "platform/forms/FlexGrid.h"

namespace Online {

namespace {

// The current row, or -1 when the grid has no data row or none is current.
int currentDataRow(const FlexGrid &Grelha) {
  // Row 0 is the header and never counts as data. The upper bound rejects a current row left
  // beyond the end of the grid.
  if (Grelha.Rows() <= 1 || Grelha.Row() < 1 || Grelha.Row() >= Grelha.Rows()) {
    return -1;
  }
  return Grelha.Row();
}

} // namespace

bool addToMyMusic(const FlexGrid &Grelha_Visivel, FlexGrid &Grelha_Minha_Musica,
                  const QString &Utilizador) {
  const int Linha = currentDataRow(Grelha_Visivel);
  if (Linha < 0) {
    return false;
  }
  const auto R = Module_Online::Pedir(
      request("adicionarnalista.asp",
              {{"Utilizador", Utilizador}, {"ID_Loja", Grelha_Visivel.TextMatrix(Linha, 5)}}));
  // The page is one that confirms, so accepted here means the body was exactly "sucesso".
  if (!R.Aceite()) {
    return false;
  }
  const int Nova = Grelha_Minha_Musica.Rows();
  Grelha_Minha_Musica.setRows(Nova + 1);
  // Column 5 must be among those copied: a later removal reads the link id from there.
  for (int c = 0; c <= 5; ++c) {
    Grelha_Minha_Musica.setTextMatrix(Nova, c, Grelha_Visivel.TextMatrix(Linha, c));
  }
  return true;
}

bool removeFromMyMusic(FlexGrid &Grelha_Minha_Musica, const QString &Utilizador) {
  const int Linha = currentDataRow(Grelha_Minha_Musica);
  if (Linha < 0) {
    return false;
  }
  const auto R = Module_Online::Pedir(
      request("removerminhamusica.asp",
              {{"ID", Grelha_Minha_Musica.TextMatrix(Linha, 5)}, {"Utilizador", Utilizador}}));
  // This page has no confirming word in the rules, so a complete answer with status 200 passes
  // unless it contains "HTTP Error".
  if (!R.Aceite()) {
    return false;
  }
  return Grelha_Minha_Musica.RemoveItem(Linha);
}

RemoveQuestion removeQuestion(RemovableGrid Grelha, const QString &Titulo) {
  const QString Quebra = QStringLiteral("\r\n");
  switch (Grelha) {
  case RemovableGrid::Movies:
    return {QStringLiteral("Pretende realmente remover o ficheiro da lista?") + Quebra + Titulo +
                QStringLiteral(" ?"),
            true};
  case RemovableGrid::MyMusic:
    return {Module_Geral::languageText("Message", "Quest_Remove_MyMusic") + Quebra + Titulo, false};
  case RemovableGrid::Music:
  case RemovableGrid::Playlist:
    break;
  }
  return {Module_Geral::languageText("Message", "Quest_Remove_File") + Quebra + Titulo +
              QStringLiteral(" ?"),
          true};
}

QString playedRowAfterRemoval(int Removida, const QString &Musica_Linha_Pressionada) {
  bool Numero = false;
  const int Reproduzida = Musica_Linha_Pressionada.trimmed().toInt(&Numero);
  if (!Numero) {
    // With no played number to adjust, removing row 1 gives "0".
    return QString::number(Removida - 1);
  }
  // With row 5 playing, removing row 3 or row 5 gives "4", while removing row 7 leaves "5".
  return QString::number(Removida <= Reproduzida ? Reproduzida - 1 : Reproduzida);
}

} // namespace Online
