// The main window's states: restored, maximised, minimised to the task bar or the
// notification area; the re-layout after a size change; the resize grip; the
// title's double-click.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "platform/forms/Twips.h"
#include "platform/system/ProgramFolder.h"
#include "playback/TrayClicks.h"
#include "startup/Form_Preferencias.h"

#include <QCursor>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindow>

#include <memory>

namespace {

// The product's icon for the notification area: the program folder's picture, or a
// plain mark when it is missing.
QIcon programIcon() {
  QIcon icon(ProgramFolder::file("Corvidane.png"));
  if (icon.isNull() || icon.availableSizes().isEmpty()) {
    QPixmap mark(32, 32);
    mark.fill(QColor(52, 181, 203));
    icon = QIcon(mark);
  }
  return icon;
}

} // namespace

QSize Form_Principal::minimumWindowSize() {
  return QSize(13200 / Twips::perPixelX(), 8616 / Twips::perPixelY());
}

QSize Form_Principal::restoredWindowSize() {
  return QSize(13200 / Twips::perPixelX(), 9000 / Twips::perPixelY());
}

void Form_Principal::Botao_Restaurar_Click() {
  // Centred in the work area, so that no panel covers it.
  const QRect area = screen()->availableGeometry();
  const QSize tamanho = restoredWindowSize();
  setGeometry(QRect(QPoint(area.x() + (area.width() - tamanho.width()) / 2,
                           area.y() + (area.height() - tamanho.height()) / 2),
                    tamanho));
  Maximizado = false;
  Form_Preferencias::instance()->Text_Tela_Cheia->setText(QStringLiteral("False"));
  Botao_Maximizar->show();
  Botao_Restaurar->hide();
}

void Form_Principal::PosFormRelativeTaskBar(Form *Formulario) {
  Formulario->setGeometry(Formulario->screen()->availableGeometry());
}

void Form_Principal::Botao_Maximizar_Click() {
  // The window's own sizing: the system state stays normal, the panels stay visible.
  PosFormRelativeTaskBar(this);
  Maximizado = true;
  Form_Preferencias::instance()->Text_Tela_Cheia->setText(QStringLiteral("True"));
  Botao_Maximizar->hide();
  Botao_Restaurar->show();
}

void Form_Principal::Botao_Minimizar_Click() {
  if (Form_Preferencias::instance()->Check_Tray->Value() == 1 &&
      QSystemTrayIcon::isSystemTrayAvailable()) {
    Adicionar_Tray_Icon();
  } else {
    setWindowState(Minimized);
  }
}

void Form_Principal::Adicionar_Tray_Icon() {
  if (trayIcon == nullptr) {
    trayIcon = new QSystemTrayIcon(programIcon(), this);
    trayIcon->setObjectName(QStringLiteral("trayIcon"));
    trayIcon->setToolTip(QStringLiteral("Lumavox"));
    connectGuarded(
        trayIcon, &QSystemTrayIcon::activated, this,
        [this, clicks = std::make_shared<TrayClicks>()](QSystemTrayIcon::ActivationReason reason) {
          if (const int message = clicks->message(reason)) {
            pichook_MouseMove(message);
          }
        });
    // The right button's menu is the icon's own: an XEmbed tray has Qt pop it at the
    // pointer, a StatusNotifier panel draws the one the icon exports.
    trayIcon->setContextMenu(Form_Skin::instance()->Menu_Icon);
  }
  trayIcon->show();
  // Hidden, the window has no task-bar entry either.
  Hide();
  Modo_Tray = true;
  Mostrar_Faixa_Musica_Formulario_Popup();
}

void Form_Principal::Form_Resize() {
  if (WindowState() == Minimized) {
    return;
  }
  Desenhar_Formulario();
  // The pass puts the video pane in its place; the full-window video stays full.
  if (Video_Tela_Cheia) {
    placeVideoPane(true);
  }
}

void Form_Principal::Label_Titulo_DblClick() {
  if (Maximizado) {
    Botao_Restaurar_Click();
  } else {
    Botao_Maximizar_Click();
  }
  Ocultar_menus();
}

void Form_Principal::Botao_Redimensionar_MouseDown(int Button, int, float, float) {
  if (Button != 1 || Maximizado) {
    return;
  }
  // The window system's own sizing drag, where it offers one; else the grip's.
  if (QWindow *janela = windowHandle();
      janela != nullptr && janela->startSystemResize(Qt::BottomEdge | Qt::RightEdge)) {
    return;
  }
  gripDragging_ = true;
  gripStart_ = QCursor::pos();
  gripStartSize_ = size();
}

void Form_Principal::Botao_Redimensionar_MouseMove(int Button, int, float, float) {
  Botao_Redimensionar->setCursor(Maximizado ? Qt::ArrowCursor : Qt::SizeFDiagCursor);
  if (gripDragging_ && (Button & 1) != 0) {
    const QPoint d = QCursor::pos() - gripStart_;
    resize(gripStartSize_ + QSize(d.x(), d.y()));
  }
}

void Form_Principal::Botao_Redimensionar_MouseUp(int, int, float, float) {
  if (!gripDragging_) {
    return;
  }
  gripDragging_ = false;
  resize(size().expandedTo(minimumSize()));
  Desenhar_Formulario();
}
