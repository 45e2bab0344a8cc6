/*
 * Slides a small window up, lets it rest and slides it down by handing over from timer to timer.
 * Form_Load puts the top at the screen's bottom edge and starts Timer1; its arrival starts Timer2,
 * whose tick starts Timer3, which unloads the window. topo_ holds the position in twips, and
 * setTopo turns it into pixels at every step. Screen sizes come through ecraActual, so a
 * substituted screen governs the whole path.
 */
#include "core/Form_Notificacao.h"

#include "platform/forms/EventGuard.h"

#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

std::function<Form_Notificacao::Ecra()> &fonteEcra() {
  static std::function<Form_Notificacao::Ecra()> f;
  return f;
}

Form_Notificacao::Ecra ecraActual() {
  if (fonteEcra()) {
    return fonteEcra()();
  }
  const QScreen *s = QGuiApplication::primaryScreen();
  if (!s) {
    return {QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)};
  }
  return {s->geometry(), s->availableGeometry()};
}

// The information sign of the toast: a blue disc with a white "i".
QPixmap sinalInformacao(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(22, 92, 170), 1));
  p.setBrush(QColor(44, 126, 214));
  p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // Shapes are drawn on a 32-unit grid scaled to size: at 32 pixels u is 1 and the dot spans 14 to
  // 18, centred on 16.
  const double u = size / 32.0;
  p.drawEllipse(QRectF(14 * u, 6 * u, 4 * u, 4 * u));
  p.drawRoundedRect(QRectF(14 * u, 12.5 * u, 4 * u, 13.5 * u), 1 * u, 1 * u);
  return pm;
}

} // namespace

Form_Notificacao::Form_Notificacao() {
  // A frameless tool window placed exactly where it is put (also below the
  // screen's edge) that never takes the focus.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                 Qt::X11BypassWindowManagerHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFont(Module_Geral::verdanaFont());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(238, 238, 238));
  setPalette(pal);
  resize(6105 / Twips::perPixelX(), 975 / Twips::perPixelY());

  Icon_Info = new Image(this, "Icon_Info");
  Icon_Info->setStretch(true);
  Icon_Info->setGeometry(120 / Twips::perPixelX(), 0, 480 / Twips::perPixelX(),
                         480 / Twips::perPixelY());
  Icon_Info->setPicture(sinalInformacao(Icon_Info->width()));
  Label_Musica_Adicionada = new Label(this, "Label_Musica_Adicionada");
  Label_Musica_Adicionada->setAutoSize(true);
  Label_Musica_Adicionada->setFont(Module_Geral::verdanaFont());
  Label_Musica_Adicionada->setForeColor(Qt::black);
  Label_Musica_Adicionada->move(720 / Twips::perPixelX(), 0);

  Timer1 = new Timer(this, "Timer1");
  Timer1->setInterval(15);
  Timer2 = new Timer(this, "Timer2");
  Timer2->setInterval(4000);
  Timer3 = new Timer(this, "Timer3");
  Timer3->setInterval(15);
  connectGuarded(Timer1, &Timer::Tick, this, &Form_Notificacao::Timer1_Tick);
  connectGuarded(Timer2, &Timer::Tick, this, &Form_Notificacao::Timer2_Tick);
  connectGuarded(Timer3, &Timer::Tick, this, &Form_Notificacao::Timer3_Tick);
}

void Form_Notificacao::Substituir_Ecra(std::function<Ecra()> Fonte) {
  fonteEcra() = std::move(Fonte);
}

void Form_Notificacao::Show(int) {
  show();
}

void Form_Notificacao::Carregar_Idioma() {
  Module_Geral::updateLanguageFile();
  Label_Musica_Adicionada->setCaption(
      Module_Geral::languageText("Notification", "Label_Add_Music"));
}

void Form_Notificacao::Form_Load() {
  Carregar_Idioma();
  const Ecra e = ecraActual();
  const int tpx = Twips::perPixelX();
  setTopo(e.Tela.height() * Twips::perPixelY());
  // Right-aligned with a 50-twip gap. At 15 twips per pixel on a 1920-wide screen, (28800 - 6105 -
  // 50) / 15 = 1509, so the 407-pixel window ends 4 short of the edge.
  move(e.Tela.x() + (e.Tela.width() * tpx - Width() - 50) / tpx, y());
  setWindowOpacity(1.0);
  Contador_Saida = 100;
  Icon_Info->move(Icon_Info->x(), (ScaleHeight() - Icon_Info->height()) / 2);
  Label_Musica_Adicionada->move(Label_Musica_Adicionada->x(),
                                (ScaleHeight() - Label_Musica_Adicionada->height()) / 2);
  Timer1->setEnabled(true);
}

void Form_Notificacao::setTopo(int twips) {
  topo_ = twips;
  move(x(), ecraActual().Tela.y() + twips / Twips::perPixelY());
}

void Form_Notificacao::Definir_Sempre_Visivel(bool on) {
  if (QWindow *w = windowHandle()) {
    // Changing the flag on the native window keeps it shown and in place.
    w->setFlag(Qt::WindowStaysOnTopHint, on);
  } else {
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
  }
  if (on) {
    raise();
  }
}

void Form_Notificacao::Timer1_Tick() {
  const Ecra e = ecraActual();
  const int tpy = Twips::perPixelY();
  const int alturaTela = e.Tela.height() * tpy;
  const int fundoArea = e.Area_de_Trabalho.y() + e.Area_de_Trabalho.height() - e.Tela.y();
  Altura_Barra_Tarefas =
      static_cast<int>(std::lround((static_cast<double>(alturaTela) / tpy - fundoArea) * tpy));
  // With a 1080-pixel screen, a 40-pixel taskbar and 15 twips per pixel, the window moves while
  // topo_ + 975 + 600 > 16200: 53 steps of 30 take it from 16200 to 14610, one pixel above the
  // taskbar.
  if (topo_ + Height() + Altura_Barra_Tarefas > alturaTela) {
    setTopo(topo_ - 30);
    return;
  }
  // Arrived: on top of every window, and the stay starts once.
  Definir_Sempre_Visivel(true);
  // Timer1 goes on ticking during the stay, so the window climbs if the work area shrinks; the
  // test keeps those ticks from starting the stay again.
  if (!Timer2->Enabled()) {
    Timer2->setEnabled(true);
  }
}

void Form_Notificacao::Timer2_Tick() {
  // Timer1 has to stop before the way down, or it would lift the window while Timer3 lowers it.
  Timer1->setEnabled(false);
  Timer2->setEnabled(false);
  Timer3->setEnabled(true);
  Definir_Sempre_Visivel(false);
}

void Form_Notificacao::Timer3_Tick() {
  if (topo_ >= ecraActual().Tela.height() * Twips::perPixelY() || Contador_Saida <= 0) {
    Timer3->setEnabled(false);
    Unload();
    return;
  }
  setTopo(topo_ + 30);
  // nearbyint takes halves to the even number: 100 gives 98.5 and so 98, then 96.5 and so 96. The
  // counter thus falls by 2 and ends the slide after 50 steps if the screen's bottom is not
  // reached first.
  Contador_Saida = static_cast<short>(std::nearbyint(Contador_Saida - 1.5));
}

void Form_Notificacao::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), QColor(238, 238, 238));
  p.setPen(QColor(160, 160, 160));
  // A one-pixel pen draws a rectangle's right and bottom lines one pixel outside it, hence the -1.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}
