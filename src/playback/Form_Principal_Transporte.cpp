// The transport of the main window: play, pause, next, previous, stop, and the
// playing row found again by identity.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "online/Form_Legendas.h"
#include "online/Module_Online.h"
#include "online/SubtitlePlayback.h"
#include "platform/db/DbError.h"
#include "platform/player/MediaAddress.h"
#include "playback/PlaybackSurfaces.h"
#include "playback/PositionHold.h"
#include "playback/Transporte.h"

#include <QGuiApplication>

#include <cstdlib>
#include <exception>

using namespace Transporte;

namespace {

// The error number of a failure that carries none of its own.
constexpr long InternalErrorNumber = 51;

// The grids of songs on the web.
bool isOnlineSongGrid(const Form_Principal &f, const FlexGrid *grid) {
  return grid == f.Grelha_Loja || grid == f.Grelha_Minha_Musica || grid == f.Grelha_Recentes ||
         grid == f.Grelha_Favoritos;
}

// The column that tells a row apart beside column 0: the library id of the
// music and movie rows, the link id of the online songs, else the title (the
// genre of a station).
int identityColumn(const Form_Principal &f, const FlexGrid *grid) {
  if (isLocalMusicGrid(f, grid)) {
    return 9;
  }
  if (grid == f.Grelha_Filmes) {
    return 7;
  }
  if (isOnlineSongGrid(f, grid)) {
    return 5;
  }
  return 1;
}

// The data row nearest to near whose column 0 is key and, when detailCol is
// not negative, whose detailCol is detail; 0 when there is none.
qsizetype findRow(const FlexGrid *grid, const QString &key, int detailCol, const QString &detail,
                  qsizetype near) {
  qsizetype best = 0;
  qsizetype bestDistance = -1;
  for (int r = 1; r < grid->Rows(); ++r) {
    if (grid->TextView(r, 0) != key || (detailCol >= 0 && grid->TextView(r, detailCol) != detail)) {
      continue;
    }
    const qsizetype distance = std::abs(r - near);
    if (bestDistance < 0 || distance < bestDistance) {
      best = r;
      bestDistance = distance;
    }
  }
  return best;
}

// The grids whose items are addresses that take a moment to connect.
bool connectsFirst(const Form_Principal &f, const FlexGrid *grid) {
  return grid == f.Grelha_Minha_Musica || grid == f.Grelha_Loja || grid == f.Grelha_Radio;
}

// The main window's playback for the subtitles window: a saved subtitle restarts
// the media where the knob stood.
class MainWindowPlayback final : public SubtitlePlayback {
public:
  void attach(Form_Principal *window) { f_ = window; }
  int Slide_Left() const override { return f_ ? f_->Slide->x() : 0; }
  void Parar_o_Player() override {
    if (f_) {
      f_->Parar_o_Player();
    }
  }
  void Botao_Play_Click() override {
    if (f_) {
      f_->Botao_Play_Click();
    }
  }
  void Repor_Slides(int Esquerda) override {
    if (!f_) {
      return;
    }
    placeMainKnob(*f_, Esquerda);
    placeSeekKnobs(*f_, Fracao_Slide(), Held::Main);
  }
  double Fracao_Slide() const override {
    return f_ ? PlaybackRules::seekRatio(mainBar(*f_), f_->Slide->x()) : 0.0;
  }
  QList<MediaPlayer *> Players() const override {
    return f_ ? f_->playbackPlayers() : QList<MediaPlayer *>{};
  }

private:
  QPointer<Form_Principal> f_;
};

} // namespace

void Form_Principal::rememberPlayingRow(qsizetype row) {
  Musica_Linha_Pressionada = row;
  playingItem.grid = Grelha_Reproduzida;
  playingItem.row = row;
  // The header row names no item.
  const auto data = [&](int col) {
    return row >= 1 ? cell(Grelha_Reproduzida, row, col) : QString();
  };
  playingItem.key = data(0);
  playingItem.detail = data(identityColumn(*this, Grelha_Reproduzida));
  playingItem.title = data(1);
  playingItem.artist = data(2);
}

QString Form_Principal::playingCell(int col) const {
  const FlexGrid *grid = Grelha_Reproduzida;
  if (grid && Musica_Linha_Pressionada >= 1 && Musica_Linha_Pressionada < grid->Rows()) {
    return cell(grid, Musica_Linha_Pressionada, col);
  }
  if (playingItem.grid != grid) {
    return {};
  }
  switch (col) {
  case 0:
    return playingItem.key;
  case 1:
    return playingItem.title;
  case 2:
    return playingItem.artist;
  default:
    return {};
  }
}

void Form_Principal::relocatePlayingRow() {
  FlexGrid *grid = Grelha_Reproduzida;
  if (!grid) {
    return;
  }
  // The identity recorded with the playing row holds while nobody else has
  // chosen another playing row since.
  const bool recorded = playingItem.grid == grid && playingItem.row == Musica_Linha_Pressionada &&
                        (!playingItem.key.isEmpty() || !playingItem.detail.isEmpty());
  qsizetype found = 0;
  if (recorded) {
    const int detailCol = identityColumn(*this, grid);
    found = findRow(grid, playingItem.key, detailCol, playingItem.detail, playingItem.row);
  } else if (!Faixa_em_Reproducao.isEmpty()) {
    found = findRow(grid, Faixa_em_Reproducao, -1, {}, Musica_Linha_Pressionada);
  } else {
    return;
  }
  // A row found is recorded anew (its title may have changed); an item no longer
  // listed keeps its identity and texts.
  Musica_Linha_Pressionada = found;
  if (found > 0) {
    rememberPlayingRow(found);
  } else if (recorded) {
    playingItem.row = 0;
  }
}

void Form_Principal::refreshSurface(PlaybackSurface *s) {
  if (!s) {
    return;
  }
  const bool playing = Botao_Play->isHidden();
  s->setPlayVisible(!playing);
  s->setPauseVisible(playing);
  s->setTitle(Label_Faixa->Caption());
  s->setElapsed(Tempo_Estimado->Caption());
  s->setDuration(Label_Duracao->Caption());
  if (!Slide->isHidden()) {
    s->showSeekKnob();
  }
  if (Slide->x() == 0) {
    s->resetSeekKnob();
  } else {
    s->placeSeekKnob(std::clamp(PlaybackRules::seekRatio(mainBar(*this), Slide->x()), 0.0, 1.0));
  }
  s->setVolumeKnob(Slide_Som->x());
  s->setVolumeText(Text_Slide_Som->Text());
  s->setMuted(Mudo, Mudo ? Button_Mute_Off : Button_Mute_On);
}

QList<MediaPlayer *> Form_Principal::playbackPlayers() {
  return QList<MediaPlayer *>{Wmp} + PlaybackSurfaces::mirrorPlayers();
}

void Form_Principal::Tocar_Media() {
  FlexGrid *grid = Grelha_Reproduzida;
  if (!grid) {
    return;
  }
  const QList<MediaPlayer *> players = playbackPlayers();
  ++streamCoverRequest;
  // 1. The cover box back to the no-cover picture.
  Pic_Capa_Album->Cls();
  Pic_Capa_Album->setPicture(Form_Skin::instance()->picture("Image_Sem_Capa"));
  // 2, 3, 4.
  rememberPlayingRow(grid->Row());
  seekReset(*this);
  for (MediaPlayer *p : players) {
    p->controls()->stop();
  }
  // 5.
  putTimes(*this, QStringLiteral("00:00"), QStringLiteral("00:00"));
  // 6. A station plays through the provider's web player. The online lists
  // name web addresses only: anything else reaches the players as a refused
  // address and fails as a bad one does.
  QString address = Faixa_em_Reproducao;
  if (grid == Grelha_Radio) {
    address = PlaybackRules::radioAddress(Module_Online::Anfitriao_Radio(), Faixa_em_Reproducao);
  } else if (isOnlineSongGrid(*this, grid) && !isNetworkAddress(address)) {
    address.prepend(QStringLiteral("file:"));
  }
  for (MediaPlayer *p : players) {
    p->setURL(address);
  }
  // 7, 8, 9.
  Timer_Slider_Video->setEnabled(true);
  for (MediaPlayer *p : players) {
    p->controls()->play();
    if (p != Wmp) {
      p->settings()->setMute(true);
    }
  }
  knobsShown(*this);
  // 10, 11.
  QString titulo = cell(grid, grid->Row(), 1);
  if (connectsFirst(*this, grid)) {
    titulo += QStringLiteral(" (") + Label_Connecting + QStringLiteral("...)");
  }
  putTitle(*this, titulo);
  playingButtons(*this);
  // 12.
  for (MediaPlayer *p : players) {
    p->settings()->setMute(p == Wmp ? Mudo : true);
  }
  // 13. In the notification area every start shows the pop-up.
  if (Modo_Tray) {
    const QString contador =
        QString::number(grid->Row()) + QStringLiteral(" / ") + QString::number(grid->Rows() - 1);
    const QString artista = cell(grid, Musica_Linha_Pressionada, 2);
    const QString faixa = Label_Faixa->Caption();
    PlaybackSurfaces::forEach([&](PlaybackSurface &s) {
      s.showTrack({}, {}, {});
      s.showTrack(contador, faixa, artista);
      s.popUp();
    });
  }
  // 14, 15, 16.
  Ver_Capa_Album();
  if (grid == Grelha_Filmes) {
    Ver_Tela_de_Video();
  } else if (isLocalMusicGrid(*this, grid) && PlaybackRules::hasVideoExtension(Wmp->URL())) {
    Ver_Tela_de_Video();
  }
}

void Form_Principal::Botao_Play_Click() {
  try {
    FlexGrid *grid = Grelha_Reproduzida;
    if (!grid || grid->Rows() <= 1) {
      return;
    }
    // No row chosen and nothing loaded: Next picks the row. A loaded item resumes
    // whatever a filter or a refill did to the rows.
    if (Faixa_em_Reproducao.isEmpty() && grid->Row() == 0) {
      Botao_Seguinte_Click();
    }
    if (Faixa_em_Reproducao.isEmpty()) {
      // Nothing loaded: the playing row plays, and is the row shown and recorded.
      qsizetype row = Musica_Linha_Pressionada;
      if (row < 1 || row >= grid->Rows()) {
        row = std::max(1, grid->Row());
      }
      selectPlayingRow(*this, row);
      Faixa_em_Reproducao = cell(grid, row, 0);
      Tocar_Media();
    }
    const QList<MediaPlayer *> players = playbackPlayers();
    for (MediaPlayer *p : players) {
      p->controls()->play();
      if (p != Wmp) {
        p->settings()->setMute(true);
      }
    }
    putTitle(*this, playingCell(1) + QStringLiteral(" (") + Label_Playing + QStringLiteral(")"));
    Timer_Slider_Video->setEnabled(true);
    playingButtons(*this);
    knobsShown(*this);
    Ver_Capa_Album();
    if (grid == Grelha_Filmes && !Frame_Wmp->Visible()) {
      Ver_Tela_de_Video();
    }
  } catch (const std::exception &e) {
    QGuiApplication::restoreOverrideCursor();
    const auto *db = dynamic_cast<const Db::Error *>(&e);
    Module_Geral::Mostrar_Mensagem(
        "Error", Error_Execution + "\r\n" + Label_Error + ' ' +
                     QString::number(db ? db->Number() : InternalErrorNumber) + "\r\n" +
                     Label_Description + ' ' + QString::fromUtf8(e.what()));
  }
}

void Form_Principal::Botao_Pausa_Click() {
  // Each step runs whatever became of the one before.
  const auto step = [](auto &&f) {
    try {
      f();
    } catch (...) {
    }
  };
  step([&] {
    for (MediaPlayer *p : playbackPlayers()) {
      p->controls()->pause();
    }
  });
  step([&] {
    putTitle(*this, playingCell(1) + QStringLiteral(" (") + Botao_Pausa->ToolTipText() +
                        QStringLiteral(")"));
  });
  step([&] { Timer_Slider_Video->setEnabled(false); });
  step([&] { pausedButtons(*this); });
}

namespace {

// Next or previous past the end of the list: everything stops where it is.
void endOfList(Form_Principal &f) {
  for (MediaPlayer *p : f.playbackPlayers()) {
    p->controls()->stop();
  }
  f.Timer_Slider_Video->setEnabled(false);
  pausedButtons(f);
  seekReset(f);
  putCaption(f.Label_Duracao, QStringLiteral("00:00  |  "));
  putCaption(f.Tempo_Estimado, QStringLiteral("00:00"));
}

} // namespace

void Form_Principal::Botao_Seguinte_Click() {
  FlexGrid *grid = Grelha_Reproduzida;
  if (!grid || grid->Rows() <= 1) {
    return;
  }
  // The last-row test is on the playing row, not on the selection.
  if (Musica_Linha_Pressionada >= grid->Rows() - 1) {
    endOfList(*this);
    return;
  }
  const qsizetype row = std::max<qsizetype>(Musica_Linha_Pressionada, 0) + 1;
  selectPlayingRow(*this, row);
  rememberPlayingRow(row);
  Faixa_em_Reproducao = cell(grid, row, 0);
  Tocar_Media();
}

void Form_Principal::Botao_Antes_Click() {
  FlexGrid *grid = Grelha_Reproduzida;
  if (!grid || grid->Rows() <= 1) {
    return;
  }
  if (Musica_Linha_Pressionada <= 1) {
    endOfList(*this);
    return;
  }
  const qsizetype row = std::min<qsizetype>(Musica_Linha_Pressionada, grid->Rows()) - 1;
  selectPlayingRow(*this, row);
  rememberPlayingRow(row);
  Faixa_em_Reproducao = cell(grid, row, 0);
  Tocar_Media();
}

void Form_Principal::Parar_o_Player() {
  if (Grelha_Reproduzida) {
    rememberPlayingRow(Grelha_Reproduzida->Row());
  }
  Timer_Slider_Video->setEnabled(false);
  seekReset(*this);
  for (MediaPlayer *p : playbackPlayers()) {
    p->controls()->stop();
  }
  ++streamCoverRequest;
  Wmp->setURL(QString());
  Faixa_em_Reproducao.clear();
  putTimes(*this, QStringLiteral("00:00"), QStringLiteral("00:00"));
}

void Form_Principal::connectPlaybackEvents() {
  // The transport buttons close an open menu first.
  const auto withMenusClosed = [this](void (Form_Principal::*op)()) {
    return [this, op] {
      Ocultar_menus();
      (this->*op)();
    };
  };
  connectGuarded(Botao_Play, &Control::Click, this,
                 withMenusClosed(&Form_Principal::Botao_Play_Click));
  connectGuarded(Botao_Pausa, &Control::Click, this,
                 withMenusClosed(&Form_Principal::Botao_Pausa_Click));
  connectGuarded(Botao_Seguinte, &Control::Click, this,
                 withMenusClosed(&Form_Principal::Botao_Seguinte_Click));
  connectGuarded(Botao_Antes, &Control::Click, this,
                 withMenusClosed(&Form_Principal::Botao_Antes_Click));
  connectGuarded(Botao_Mudo, &Control::Click, this,
                 withMenusClosed(&Form_Principal::Botao_Mudo_Click));
  connectGuarded(Botao_Mudo_Mini, &Control::Click, this, &Form_Principal::Botao_Mudo_Mini_Click);

  // The position timer and the seek bars; the track picture and the filled part
  // let a press through to the bar.
  connectGuarded(Timer_Slider_Video, &Timer::Tick, this, &Form_Principal::Timer_Slider_Video_Timer);
  Timer_Slider_Video->setPace([this] { return positionPace(); });
  connect(Wmp, &MediaPlayer::PlayStateChange, Timer_Slider_Video, &Timer::nudge);
  Image_Barra_Slide->setAttribute(Qt::WA_TransparentForMouseEvents);
  Image_Progresso->setAttribute(Qt::WA_TransparentForMouseEvents);
  connectGuarded(Slide, &Control::MouseDown, this, &Form_Principal::Slide_MouseDown);
  connectGuarded(Slide, &Control::MouseMove, this, &Form_Principal::Slide_MouseMove);
  connectGuarded(Slide, &Control::MouseUp, this, &Form_Principal::Slide_MouseUp);
  connectGuarded(Slide_Mini, &Control::MouseDown, this, &Form_Principal::Slide_Mini_MouseDown);
  connectGuarded(Slide_Mini, &Control::MouseMove, this, &Form_Principal::Slide_Mini_MouseMove);
  connectGuarded(Slide_Mini, &Control::MouseUp, this, &Form_Principal::Slide_Mini_MouseUp);
  connectGuarded(SliderBar, &Control::MouseDown, this, &Form_Principal::SliderBar_MouseDown);

  // The volume bars.
  connectGuarded(Picture_Slide_Som, &Control::MouseDown, this,
                 &Form_Principal::Picture_Slide_Som_MouseDown);
  connectGuarded(Picture_Slide_Som, &Control::Click, this,
                 &Form_Principal::Picture_Slide_Som_Click);
  connectGuarded(Slide_Som, &Control::MouseDown, this, &Form_Principal::Slide_Som_MouseDown);
  connectGuarded(Slide_Som, &Control::MouseMove, this, &Form_Principal::Slide_Som_MouseMove);
  connectGuarded(Slide_Som, &Control::MouseUp, this, &Form_Principal::Slide_Som_MouseUp);
  connectGuarded(Slide_Som_Mini, &Control::MouseDown, this,
                 &Form_Principal::Slide_Som_Mini_MouseDown);
  connectGuarded(Slide_Som_Mini, &Control::MouseMove, this,
                 &Form_Principal::Slide_Som_Mini_MouseMove);
  connectGuarded(Slide_Som_Mini, &Control::MouseUp, this, &Form_Principal::Slide_Som_Mini_MouseUp);

  // The audible player's events.
  connectGuarded(Wmp, &MediaPlayer::PlayStateChange, this, &Form_Principal::Wmp_PlayStateChange);
  connectGuarded(Wmp, &MediaPlayer::Buffering, this, &Form_Principal::Wmp_Buffering);
  connectGuarded(Wmp, &MediaPlayer::Error, this, &Form_Principal::Wmp_Error);
  connectGuarded(Wmp, &MediaPlayer::Warning, this, &Form_Principal::Wmp_Warning);
  connectGuarded(Wmp, &MediaPlayer::CurrentMediaItemAvailable, this,
                 &Form_Principal::Wmp_CurrentMediaItemAvailable);
  connectGuarded(Wmp, &MediaPlayer::MediaError, this, [this] { Wmp_MediaError(); });
  connectGuarded(Wmp, &MediaPlayer::Click, this, [this] { Wmp_Click(); });
  connectGuarded(Wmp, &MediaPlayer::MouseMove, this, [this] { Wmp_MouseMove(); });
  connectGuarded(Wmp, &MediaPlayer::StreamLevelChange, this,
                 &Form_Principal::Wmp_StreamLevelChange);
  // The notification-area icon's menu closes the program as the close button does.
  connectGuarded(Form_Skin::instance(), &Form_Skin::closeChosen, this,
                 &Form_Principal::Botao_Fechar_Click);

  // The position timer runs only while a window that shows it is on screen.
  positionHold_ = std::make_unique<PositionHold>(this);

  // A saved subtitle restarts the media through this transport.
  static MainWindowPlayback subtitlePlayback;
  subtitlePlayback.attach(this);
  Form_Legendas::setPlayback(&subtitlePlayback);
}
