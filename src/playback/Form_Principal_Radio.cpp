// The internet radio stations.
#include "shell/Form_Principal.h"

#include "playback/RadioStations.h"

void Form_Principal::Carregar_Estacoes_Radio() {
  FlexGrid *g = Grelha_Radio;
  g->setRows(int(RadioStations.size()) + 1);
  g->setCols(3);
  g->setTextMatrix(0, 1, Idioma_Grid_Radio_Col_1);
  g->setRowHeight(0, 270);
  // Only the genre shows; the station id and the third column are hidden.
  g->setColWidth(0, 0);
  g->setColWidth(1, 22000);
  g->setColWidth(2, 0);
  for (int i = 0; i < int(RadioStations.size()); ++i) {
    g->setTextMatrix(i + 1, 0, QString::fromLatin1(RadioStations[size_t(i)].id));
    g->setTextMatrix(i + 1, 1, QString::fromLatin1(RadioStations[size_t(i)].genre));
  }
}
