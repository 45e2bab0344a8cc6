#include "online/SubtitlePlayback.h"

#include "platform/forms/EventGuard.h"
#include "platform/player/MediaPlayer.h"

#include <QPointer>

#include <cmath>

namespace Online {

namespace {

// Sets the players to the fraction of the main player's media once its duration
// is known, then goes; a media that fails or stops first ends it too.
class ResumeAt : public QObject {
public:
  ResumeAt(const QList<MediaPlayer *> &players, double fraction)
      : QObject(players.first()), fraction_(fraction) {
    for (MediaPlayer *p : players) {
      players_ << p;
    }
    MediaPlayer *main = players.first();
    connectGuarded(main, &MediaPlayer::PlayStateChange, this,
                   [this](int state) { onState(state); });
    connectGuarded(main, &MediaPlayer::MediaError, this, [this] { deleteLater(); });
  }

  void onState(int state) {
    if (done_) {
      return;
    }
    if (state == PlayState::Playing || state == PlayState::Paused) {
      MediaPlayer *main = players_.first();
      const double duration = main ? main->currentMedia()->duration() : 0;
      if (duration > 0) {
        const double seconds = std::floor(fraction_ * duration);
        for (const QPointer<MediaPlayer> &p : players_) {
          if (p) {
            p->controls()->setCurrentPosition(seconds);
          }
        }
      }
      finish();
    } else if (state == PlayState::Stopped || state == PlayState::MediaEnded ||
               state == PlayState::Undefined) {
      finish();
    }
  }

private:
  void finish() {
    done_ = true;
    deleteLater();
  }

  QList<QPointer<MediaPlayer>> players_;
  double fraction_;
  bool done_ = false;
};

} // namespace

double seekFraction(int Slide_Left, int Barra_Left, int Barra_Width, int Slide_Width) {
  const int Curso = Barra_Width - 10 - Slide_Width;
  if (Curso <= 0) {
    return 0;
  }
  return double(Slide_Left - Barra_Left - 3) / Curso;
}

bool restartWithSubtitles(SubtitlePlayback &Reproducao) {
  const QList<MediaPlayer *> Players = Reproducao.Players();
  if (Players.isEmpty() || Players.first() == nullptr || Players.first()->URL().isEmpty()) {
    return false;
  }
  const int Guardado = Reproducao.Slide_Left();
  Reproducao.Parar_o_Player();
  Reproducao.Botao_Play_Click();
  if (Players.first()->URL().isEmpty()) {
    return false; // nothing to play again
  }
  Reproducao.Repor_Slides(Guardado);
  auto *Retomar = new ResumeAt(Players, Reproducao.Fracao_Slide());
  // A media that is already playing with its length known goes there at once.
  if (Players.first()->currentMedia()->duration() > 0) {
    Retomar->onState(Players.first()->playState());
  }
  return true;
}

} // namespace Online
