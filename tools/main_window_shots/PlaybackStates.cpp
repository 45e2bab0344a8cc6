// The screenshot states of the playback windows: the compact player, the tray
// pop-up in both views, the video and playlist windows, and the main window's
// video pane. Each puts a track on show the way the transport writes one.
#include "States.h"

#include "playback/Form_Lista.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "playback/Form_Wmp.h"
#include "playback/Transporte.h"
#include "shell/Form_Principal.h"

#include <QApplication>

namespace MainWindowShots {

namespace {

// A playing list of four songs in the music grid, the second one playing, as the
// transport shows it halfway through.
void playing(Form_Principal &w) {
  FlexGrid *g = w.Grelha_Musica;
  const QStringList titulos = {"Northern Lights", "A Song for the Long Road Home", "Tidewater",
                               "Little Window"};
  g->setRows(int(titulos.size()) + 1);
  for (int i = 0; i < titulos.size(); ++i) {
    g->setTextMatrix(i + 1, 0, QStringLiteral("/music/%1.mp3").arg(i + 1));
    g->setTextMatrix(i + 1, 1, titulos[i]);
    g->setTextMatrix(i + 1, 2, QStringLiteral("The Lanterns"));
  }
  w.Grelha_Reproduzida = g;
  w.Grelha_Visivel = g;
  w.Verificar_Contador();
  g->setRow(2);
  w.Musica_Linha_Pressionada = 2;
  Transporte::putTitle(w, titulos[1]);
  Transporte::putTimes(w, QStringLiteral("01:42"), QStringLiteral("03:55"));
  Transporte::playingButtons(w);
  Transporte::knobsShown(w);
  Transporte::placeSeekKnobs(w, 0.43, Transporte::Held::None);
}

QWidget *compactPlayerShot(Form_Principal &) {
  return Form_Mini_Player::instance();
}

void compactPlayer(Form_Principal &w) {
  playing(w);
  w.Hide();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  m->Show();
  // The video window open: its toggle shows on.
  m->setToggle(m->Label_Video, true);
}

QWidget *popUpShot(Form_Principal &) {
  return Form_PopUp::instance();
}

void trayPopUp(Form_Principal &w) {
  playing(w);
  w.Mostrar_Faixa_Musica_Formulario_Popup();
  Form_PopUp::instance()->popUp();
}

void trayPopUpLarge(Form_Principal &w) {
  trayPopUp(w);
  Form_PopUp *p = Form_PopUp::instance();
  // The enlarge button, as a click gives it.
  emit p->Botao_Ampliar->Click();
}

QWidget *videoWindowShot(Form_Principal &) {
  return Form_Wmp::instance();
}

void videoWindow(Form_Principal &w) {
  playing(w);
  Form_Wmp::instance()->Show();
}

QWidget *playlistShot(Form_Principal &) {
  return Form_Lista::instance();
}

void playlistWindow(Form_Principal &w) {
  playing(w);
  w.Hide();
  Form_Mini_Player *m = Form_Mini_Player::instance();
  m->Show();
  m->Label_Lista_Click();
}

void videoPane(Form_Principal &w) {
  playing(w);
  w.Ver_Tela_de_Video();
  QApplication::processEvents();
  // The next tick places the mini bar's knob in the bar as the pane lays it out.
  Transporte::placeSeekKnobs(w, 0.43, Transporte::Held::None);
}

} // namespace

std::vector<State> playbackStates() {
  return {
      {"compact_player", compactPlayer, compactPlayerShot},
      {"tray_popup", trayPopUp, popUpShot},
      {"tray_popup_large", trayPopUpLarge, popUpShot},
      {"video_window", videoWindow, videoWindowShot},
      {"playlist_window", playlistWindow, playlistShot},
      {"video_pane", videoPane},
  };
}

} // namespace MainWindowShots
