// The notification-area icon of the main window and the tray pop-up's track.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

void Form_Principal::pichook_MouseMove(int message) {
  switch (message) {
  case 515:
    Remover_Tray_Icon();
    break;
  case 517:
    Form_Skin::instance()->Menu_Icon->popup(QCursor::pos());
    break;
  default:
    // 513 opens the tray pop-up, which comes with the playback windows.
    break;
  }
}

void Form_Principal::Remover_Tray_Icon() {
  Show();
  Modo_Tray = false;
  if (trayIcon != nullptr) {
    trayIcon->hide();
  }
}

void Form_Principal::Mostrar_Faixa_Musica_Formulario_Popup() {}
