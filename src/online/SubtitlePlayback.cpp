#include "online/SubtitlePlayback.h"

#include "platform/forms/EventGuard.h"
#include "platform/player/MediaPlayer.h"

#include <QPointer>
#include <QTimer>

#include <cmath>

namespace Online {

namespace {

// Sets each player to the fraction of the media once that player plays it and the
// media's duration is known, then goes. Players open the media at their own pace
// and the duration may come after the playing starts, so each is looked at again
// until it has been set, or stops, ends or fails; a live stream that shows no
// duration for a while ends it too.
class ResumeAt : public QObject {
public:
  ResumeAt(const QList<MediaPlayer *> &players, double fraction)
      : QObject(players.first()), fraction_(fraction) {
    for (MediaPlayer *p : players) {
      if (p != nullptr) {
        waiting_ << p;
        connectGuarded(p, &MediaPlayer::PlayStateChange, this, [this] { check(); });
        connectGuarded(p, &MediaPlayer::MediaError, this, [this, p] {
          waiting_.removeAll(p);
          check();
        });
      }
    }
    main_ = players.first();
    retry_.setInterval(RetryMs);
    connectGuarded(&retry_, &QTimer::timeout, this, [this] {
      if (++tries_ > MaxTries) {
        finish();
      } else {
        check();
      }
    });
    retry_.start();
  }

  void check() {
    if (done_) {
      return;
    }
    for (qsizetype i = waiting_.size() - 1; i >= 0; --i) {
      const QPointer<MediaPlayer> p = waiting_[i];
      if (p.isNull()) {
        waiting_.removeAt(i);
        continue;
      }
      const int state = p->playState();
      if (state == PlayState::Stopped || state == PlayState::MediaEnded ||
          state == PlayState::Undefined) {
        waiting_.removeAt(i);
      } else if (state == PlayState::Playing || state == PlayState::Paused) {
        const double mainDuration = main_ ? main_->currentMedia()->duration() : 0;
        const double duration = mainDuration > 0 ? mainDuration : p->currentMedia()->duration();
        if (duration > 0) {
          p->controls()->setCurrentPosition(std::floor(fraction_ * duration));
          waiting_.removeAt(i);
        }
      }
    }
    if (waiting_.isEmpty()) {
      finish();
    }
  }

private:
  static constexpr int RetryMs = 100;
  static constexpr int MaxTries = 300; // 30 s without a duration: a live stream

  void finish() {
    done_ = true;
    retry_.stop();
    deleteLater();
  }

  QList<QPointer<MediaPlayer>> waiting_;
  QPointer<MediaPlayer> main_;
  double fraction_;
  QTimer retry_;
  int tries_ = 0;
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
  Retomar->check();
  return true;
}

} // namespace Online
