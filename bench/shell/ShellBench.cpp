// Times the main window's layout: one full pass at 1920 x 1080 (median of 200), and
// a storm of 500 resizes between 880 x 574 and 1920 x 1080, each painted. A plain
// window with as many child widgets (as many of them hidden), laid out by nested
// layouts, goes through the same sizes. Prints both and the ratio.
#include "BenchSupport.h"
#include "core/Module_Geral.h"
#include "platform/system/ProgramFolder.h"
#include "shell/Form_Principal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPasses = 200;
constexpr int kResizes = 500;

// The sizes of the storm: back and forth between the two corners.
QSize stormSize(int i) {
  const double t = 0.5 - 0.5 * std::cos(i * 0.1);
  return QSize(880 + static_cast<int>(std::lround(t * (1920 - 880))),
               574 + static_cast<int>(std::lround(t * (1080 - 574))));
}

// Resizes, lays out and paints the window kResizes times; milliseconds in all.
template <class Layout> double storm(QWidget &w, Layout layout) {
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < kResizes; ++i) {
    w.resize(stormSize(i));
    layout();
    QApplication::processEvents();
    w.repaint();
  }
  return clock.nsecsElapsed() / 1e6;
}

// A window with the given numbers of shown and hidden widgets in nested layouts:
// a title row, a player row, a body of a sidebar column and a central column with
// the grids in a grid layout and rows of labels, and a status row.
struct Peer {
  QWidget window;
  int count = 0;

  Peer(int gridsShown, int gridsHidden, int shown, int hidden) {
    auto *outer = new QVBoxLayout(&window);
    outer->setContentsMargins(1, 0, 1, 0);
    outer->setSpacing(0);
    auto *title = new QHBoxLayout;
    auto *player = new QHBoxLayout;
    auto *body = new QHBoxLayout;
    auto *side = new QVBoxLayout;
    auto *central = new QVBoxLayout;
    auto *gridBox = new QGridLayout;
    auto *status = new QHBoxLayout;
    outer->addLayout(title);
    outer->addLayout(player);
    outer->addLayout(body, 1);
    outer->addLayout(status);
    body->addLayout(side);
    body->addLayout(central, 1);
    central->addLayout(gridBox, 1);
    for (int g = 0; g < gridsShown + gridsHidden; ++g) {
      auto *t = new QTableWidget(2, 2);
      gridBox->addWidget(t, g / 6, g % 6);
      t->setVisible(g < gridsShown);
      ++count;
    }
    QHBoxLayout *row = nullptr;
    const int total = shown + hidden;
    for (int i = 0; i < total; ++i) {
      auto *l = new QLabel(QStringLiteral("Label %1").arg(i));
      QBoxLayout *into;
      switch (i % 5) {
      case 0:
        into = title;
        break;
      case 1:
        into = player;
        break;
      case 2:
        into = side;
        break;
      case 3:
        if (!row || row->count() >= 10) {
          row = new QHBoxLayout;
          central->addLayout(row);
        }
        into = row;
        break;
      default:
        into = status;
        break;
      }
      into->addWidget(l);
      l->setVisible(i < shown);
      ++count;
    }
  }
};

void print(const char *what, double ms, double target = -1) {
  std::printf("%-58s %9.2f ms", what, ms);
  if (target > 0) {
    std::printf("  target < %.0f ms: %s", target, ms < target ? "ok" : "OVER");
  }
  std::printf("\n");
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QTemporaryDir folder;
  ProgramFolder::setPath(folder.path());
  Module_Geral::Ficheiro_Propriedades = folder.filePath("Properties.ini");

  Form_Principal w;
  w.resize(1920, 1080);
  w.show();
  QApplication::processEvents();
  w.Desenhar_Formulario();

  // The widgets of the window's own tree (not the insides of its controls).
  int gridsShown = 0, gridsHidden = 0, shown = 0, hidden = 0;
  for (const QWidget *c : w.findChildren<QWidget *>()) {
    if (c->objectName().isEmpty()) {
      continue;
    }
    const bool grid = c->inherits("FlexGrid");
    if (c->isVisibleTo(&w)) {
      ++(grid ? gridsShown : shown);
    } else {
      ++(grid ? gridsHidden : hidden);
    }
  }
  std::printf("main window: %d named widgets (grids %d shown, %d hidden; others %d shown, %d "
              "hidden)\n\n",
              gridsShown + gridsHidden + shown + hidden, gridsShown, gridsHidden, shown, hidden);

  // Each timed pass starts from the layout of another size, so every control moves.
  std::vector<double> passes;
  for (int i = 0; i < kPasses; ++i) {
    w.resize(1600, 900);
    w.Desenhar_Formulario();
    w.resize(1920, 1080);
    QElapsedTimer clock;
    clock.start();
    w.Desenhar_Formulario();
    passes.push_back(clock.nsecsElapsed() / 1e6);
  }
  const double pass = median(passes);
  print("Desenhar_Formulario at 1920 x 1080, median of 200", pass, 16);

  const double ours = storm(w, [&w] { w.Desenhar_Formulario(); });
  w.hide();

  Peer peer(gridsShown, gridsHidden, shown, hidden);
  peer.window.resize(1920, 1080);
  peer.window.show();
  QApplication::processEvents();
  std::vector<double> peerPasses;
  for (int i = 0; i < kPasses; ++i) {
    peer.window.resize(1600, 900);
    peer.window.layout()->activate();
    peer.window.resize(1920, 1080);
    QElapsedTimer clock;
    clock.start();
    peer.window.layout()->invalidate();
    peer.window.layout()->activate();
    peerPasses.push_back(clock.nsecsElapsed() / 1e6);
  }
  const double peerPass = median(peerPasses);
  print("QLayout peer: one full layout at 1920 x 1080, median of 200", peerPass);
  const double theirs = storm(peer.window, [] {});

  std::printf("\n");
  print("storm of 500 painted resizes, main window", ours);
  print("storm of 500 painted resizes, QLayout peer", theirs);
  std::printf("%-58s %9.2f\n", "ratio main window / peer, full pass", pass / peerPass);
  std::printf("%-58s %9.2f  goal <= 1: %s\n", "ratio main window / peer, storm", ours / theirs,
              ours <= theirs ? "ok" : "OVER");
  return 0;
}
