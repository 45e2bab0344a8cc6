// Opens the recent, recommended and community tabs of the main window while the
// local service stand-in answers each with 100,000 records, and prints the time
// from the click to the last row and the counter (the request included), beside
// the request alone and the reading of the same answer without a grid. Goal:
// every list within 10 s on two cores (run it under `taskset -c 0,1`); exit 1
// when one is slower.
#include "BenchSupport.h"
#include "ServicePeer.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "online/Module_Online.h"
#include "online/Outcome.h"
#include "platform/forms/FlexGrid.h"
#include "platform/system/ProgramFolder.h"
#include "shell/Form_Principal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kRounds = 3;
constexpr double kGoalSeconds = 10;

struct List {
  const char *name;
  int tab;
  const char *page;
  const char *kind;
  QList<QPair<QString, QString>> query;
  FlexGrid *Form_Principal::*grid;
};

double seconds(const QElapsedTimer &clock) {
  return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv) {
  preferOffscreen();
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ServicePeer peer;
  if (!peer.running()) {
    std::fprintf(stderr, "the service stand-in did not start\n");
    return 2;
  }
  QTemporaryDir folder;
  ProgramFolder::setPath(folder.path());
  Module_Geral::Ficheiro_Propriedades = folder.filePath("Properties.ini");
  Module_INI::Escrever_INI("Online", "Service_Host", peer.host(),
                           Module_Geral::Ficheiro_Propriedades);

  Form_Principal w;
  w.resize(1280, 800);
  w.show();
  QApplication::processEvents();

  const List lists[] = {
      {"recent songs",
       7,
       "carregarrecentes.asp",
       "links",
       {{"total", "30"}},
       &Form_Principal::Grelha_Recentes},
      {"recommended songs",
       8,
       "musicasrecomendadas.asp",
       "links",
       {{"Recebe_Pesquisa", "sim"}},
       &Form_Principal::Grelha_Favoritos},
      {"community", 11, "comunidade.asp", "persons", {}, &Form_Principal::Grelha_Comunidade},
  };
  std::printf("%d records a list, the request included; medians of %d rounds\n\n", kRecords,
              kRounds);
  std::printf("%-20s %14s %10s %16s  %s\n", "list", "to last row s", "request s", "without grid s",
              "goal <= 10 s");
  bool allMet = true;
  for (const List &l : lists) {
    peer.largeList(QStringLiteral("/lumavox/") + l.page, "pesquisa", l.kind, kRecords);
    FlexGrid *grid = w.*l.grid;
    std::vector<double> requests, withoutGrid, toLastRow;
    bool filled = true;
    bool readAll = true;
    for (int round = 0; round < kRounds; ++round) {
      // The answer (the stand-in makes it once): the request alone, then read record
      // by record into nothing.
      QElapsedTimer clock;
      clock.start();
      const Module_Online::Resultado answer =
          Module_Online::Pedir(Online::request(l.page, l.query));
      requests.push_back(seconds(clock));
      int read = 0;
      clock.start();
      Module_Online::Ler_Lista(answer.Texto(), "/pesquisa/resultado",
                               [&read](const Module_Online::Registo &) { ++read; });
      withoutGrid.push_back(seconds(clock));
      readAll = readAll && read == kRecords;

      // The tab with its grid empty: the request, the fill and the counter.
      grid->setRows(1);
      QApplication::processEvents();
      clock.start();
      w.Label_Barra_Drive_Click(l.tab);
      toLastRow.push_back(seconds(clock));
      filled = filled && grid->Rows() == kRecords + 1 &&
               w.Label_Contador->Caption().startsWith(QString::number(kRecords) + ' ');
    }
    const double last = median(toLastRow);
    const bool met = filled && readAll && last <= kGoalSeconds;
    allMet = allMet && met;
    std::printf("%-20s %14.2f %10.2f %16.2f  %s%s\n", l.name, last, median(requests),
                median(withoutGrid), met ? "yes" : "no",
                filled && readAll ? "" : " (rows or the counter short)");
  }
  std::printf("\nresident memory at the end: %ld kB\n", residentKb());
  return allMet ? 0 : 1;
}
