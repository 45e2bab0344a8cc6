// The audible player's events and the radio stream's item information.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "online/Module_Online.h"
#include "platform/player/MediaAddress.h"
#include "playback/HandlerSteps.h"
#include "playback/PlaybackSurfaces.h"
#include "playback/Transporte.h"
#include "tags/Module_Capa_Online.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>

#include <stdexcept>

using namespace Transporte;

namespace {

// Stream covers download on threads of their own, never on the user-interface thread.
QThreadPool *coverPool() {
  static QPointer<QThreadPool> pool;
  if (!pool) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(2);
  }
  return pool;
}

using HandlerSteps::Hourglass;

// A stream attribute read as a whole number of the given width; a number too
// large ends the reading.
int numberOf(const QString &text, bool wide) {
  const double v = PlaybackRules::leadingNumber(text);
  const std::optional<int> n = wide ? PlaybackRules::toInt32(v) : PlaybackRules::toInt16(v);
  if (!n) {
    throw std::overflow_error("Overflow");
  }
  return *n;
}

} // namespace

void Form_Principal::Wmp_PlayStateChange(int) {
  // The state as it is now, not as the event carried it.
  switch (Wmp->playState()) {
  case PlayState::Stopped:
    Timer_Slider_Video->setEnabled(false);
    pausedButtons(*this);
    seekReset(*this);
    putTimes(*this, QStringLiteral("00:00"), QStringLiteral("00:00"));
    break;
  case PlayState::Paused:
    Botao_Pausa_Click();
    break;
  case PlayState::MediaEnded:
    endOfTrack();
    break;
  default:
    break;
  }
}

void Form_Principal::Wmp_Buffering(bool Start) {
  // The title of the playing item, whatever row the user has selected since.
  const QString titulo = playingCell(1);
  if (Start) {
    mediaErrorSinceBuffering = false;
  } else if (mediaErrorSinceBuffering) {
    // The media failed: the title alone, as the error left it.
    putTitle(*this, titulo);
    return;
  }
  const QString estado =
      Start ? Label_Connecting + QStringLiteral("...)") : Label_Playing + QStringLiteral(")");
  putTitle(*this, titulo + QStringLiteral(" (") + estado);
}

void Form_Principal::Wmp_Error() {}

void Form_Principal::Wmp_Warning(int, int, const QString &) {}

void Form_Principal::Wmp_CurrentMediaItemAvailable(const QString &) {
  if (Grelha_Reproduzida && Grelha_Reproduzida == Grelha_Radio) {
    GetInfo();
  }
  // An item with a picture of its own shows it, whatever its name.
  if (Timer_Slider_Video->Enabled() && Wmp->hasVideo() && !Frame_Wmp->Visible()) {
    Ver_Tela_de_Video();
  }
}

void Form_Principal::Wmp_MediaError() {
  if (Musica_Linha_Pressionada == 0) {
    return;
  }
  const QString titulo = cell(Grelha_Reproduzida, Musica_Linha_Pressionada, 1);
  // Nothing connects any more: the title line keeps the title alone.
  mediaErrorSinceBuffering = true;
  putTitle(*this, titulo);
  Module_Geral::Mostrar_Mensagem("Error", Module_Geral::languageText("Main", "Error_Playing_File") +
                                              "\r\n" + titulo);
}

void Form_Principal::Wmp_Click() {
  Ocultar_menus();
}

void Form_Principal::Wmp_MouseMove() {
  if (!Barra_Mini_Player->Visible()) {
    Barra_Mini_Player->show();
  }
}

void Form_Principal::GetInfo() {
  Hourglass ampulheta;
  const quint64 pedido = ++streamCoverRequest;
  try {
    Pic_Capa_Album->Cls();
    Pic_Capa_Album->setPicture(Form_Skin::instance()->picture("Image_Sem_Capa"));
    PlayerMedia *item = Wmp->currentMedia();
    StreamItemInfo &info = Informacao_Stream;
    const auto ler = [item](const char *nome) {
      return item->getItemInfo(QString::fromLatin1(nome));
    };
    info.AID = numberOf(ler("AID"), true);
    info.AUTHOR = ler("AUTHOR");
    info.Artist = ler("Artist");
    info.COPYRIGHT = ler("COPYRIGHT");
    info.TITLE = ler("TITLE");
    info.ADTYPE = ler("ADTYPE");
    // An advertisement goes by; the item read above is still the one shown.
    if (PlaybackRules::isAdvert(info.ADTYPE)) {
      Wmp->controls()->next();
    }
    if (info.TITLE.isEmpty()) {
      return;
    }
    info.ALBUMID = numberOf(ler("ALBUMID"), false);
    Pic_Capa_Album->setPicture(QPixmap());
    info.ALBUM.clear();
    info.SCOVER.clear();
    info.MCOVER.clear();
    info.LCOVER.clear();
    if (info.ALBUMID == 0) {
      return;
    }
    info.ALBUM = ler("ALBUM");
    info.SCOVER = ler("SCOVER");
    info.MCOVER = ler("MCOVER");
    info.LCOVER = ler("LCOVER");
    // The cover comes from the web only, off this thread; a later item drops it.
    const QString endereco = info.LCOVER.trimmed();
    if (!isNetworkAddress(endereco)) {
      return;
    }
    Module_Online::Aplicar_Tempo_Limite(); // the picture's time-out
    QPointer<Form_Principal> self(this);
    coverPool()->start([self, pedido, endereco] {
      const QImage capa = Module_Capa_Online::Carregar_Imagem(endereco);
      QCoreApplication *app = QCoreApplication::instance();
      if (!app) {
        return;
      }
      QMetaObject::invokeMethod(
          app,
          [self, pedido, capa] {
            if (!self || self->streamCoverRequest != pedido ||
                self->Grelha_Reproduzida != self->Grelha_Radio || capa.isNull()) {
              return;
            }
            EventGuard::run([&] {
              self->Pic_Capa_Album->setPicture(QPixmap::fromImage(capa));
              self->Imagem_Capa = capa;
              self->Desenhar_Capa_Ajustada(self->Pic_Capa_Album);
            });
          },
          Qt::QueuedConnection);
    });
  } catch (...) {
    // A failing step ends the reading; the box keeps what it has.
  }
}
