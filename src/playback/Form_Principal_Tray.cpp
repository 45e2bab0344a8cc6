// The notification-area icon of the main window and the tray pop-up's track.
#include "shell/Form_Principal.h"

#include "core/Module_Geral.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "playback/HandlerSteps.h"

#include <QSystemTrayIcon>

#include <stdexcept>

namespace {

// Set while a tray message is handled; one that comes meanwhile is dropped.
bool &trayBusy() {
  static bool busy = false;
  return busy;
}

// The playing grid; without one the step that needs it fails.
const FlexGrid &playingGrid(const Form_Principal &f) {
  if (f.Grelha_Reproduzida == nullptr) {
    throw std::logic_error("no playing grid");
  }
  return *f.Grelha_Reproduzida;
}

using HandlerSteps::step;

} // namespace

void Form_Principal::pichook_MouseMove(int message) {
  if (trayBusy()) {
    return;
  }
  trayBusy() = true;
  try {
    switch (message) {
    case 513: {
      Mostrar_Faixa_Musica_Formulario_Popup();
      Form_PopUp::instance()->popUp();
      break;
    }
    case 515:
      Remover_Tray_Icon();
      break;
    default:
      break;
    }
  } catch (...) {
    trayBusy() = false;
    throw;
  }
  trayBusy() = false;
}

void Form_Principal::Remover_Tray_Icon() {
  if (Form_PopUp::exists()) {
    Form_PopUp::instance()->Hide();
  }
  // Shown again, the window has its task-bar entry back.
  Show();
  Modo_Tray = false;
  if (trayIcon != nullptr) {
    trayIcon->hide();
  }
  if (Form_Mini_Player::exists()) {
    Form_Mini_Player::instance()->removeTrayIcon();
  }
}

void Form_Principal::Mostrar_Faixa_Musica_Formulario_Popup() {
  // Each step on its own: one that fails leaves its label as it was.
  Form_PopUp *popup = Form_PopUp::instance();
  step([] { Module_Geral::updateLanguageFile(); });
  step([&] {
    const FlexGrid &grelha = playingGrid(*this);
    popup->Label_Contador->setCaption(QString::number(grelha.Row()) + QStringLiteral(" / ") +
                                      QString::number(grelha.Rows() - 1));
  });
  step([&] { popup->Label_Faixa->setCaption(Label_Faixa->Caption()); });
  // The playing item's artist, also while a filter hides its row (no row listed).
  step([&] {
    const FlexGrid &grelha = playingGrid(*this);
    if (Musica_Linha_Pressionada < 0 || Musica_Linha_Pressionada >= grelha.Rows()) {
      throw std::out_of_range("the playing row is not a row of the playing grid");
    }
    popup->Label_Artista->setCaption(playingCell(2));
  });
}
