#pragma once

#include <QList>
#include <QString>

#include <functional>

class MediaPlayer;
class PictureBox;
class QWidget;

// A window that shows the transport beside the main window: the compact player,
// the tray pop-up, the video window (and, in tests, a stand-in). It keeps no
// playback state: the main window writes every change of the transport to each
// registered surface, and the surface puts it on its own controls. Every function
// has an empty default, so a surface overrides only what it has.
//
// A surface registers itself with PlaybackSurfaces::add once its controls exist;
// its destructor takes it off the list.
class PlaybackSurface {
public:
  // The order the main window writes the surfaces in follows the kind.
  enum class Kind { CompactPlayer, PopUp, VideoWindow, Other };

  explicit PlaybackSurface(Kind kind) : kind_(kind) {}
  virtual ~PlaybackSurface();
  PlaybackSurface(const PlaybackSurface &) = delete;
  PlaybackSurface &operator=(const PlaybackSurface &) = delete;

  Kind surfaceKind() const { return kind_; }

  // --- Transport buttons: Botao_Play and Botao_Pausa, one of them visible.
  virtual void setPlayVisible(bool) {}
  virtual void setPauseVisible(bool) {}

  // --- Track display (Label_Faixa, Tempo_Estimado, Label_Duracao).
  virtual void setTitle(const QString &) {}
  virtual void setElapsed(const QString &) {}
  virtual void setDuration(const QString &) {}

  // --- Seek bar (Slide on its track, Image_Progresso).
  // The knob to Left 0 and the filled part to Left 0, Width 1.
  virtual void resetSeekKnob() {}
  // The knob and the filled part made visible.
  virtual void showSeekKnob() {}
  // The knob placed for a fraction 0..1 of the media with the bar's own widths:
  // track Left + 3 + Int((track Width - 5 - knob Width) x ratio); the filled
  // part's Width follows the knob's Left.
  virtual void placeSeekKnob(double) {}

  // --- Volume bar (Slide_Som) and mute button (Botao_Mudo).
  // The knob's Left in pixels; every surface's knob stands at the same number.
  virtual void setVolumeKnob(int) {}
  // The knob takes its picture at rest (Slide_Som_Normal).
  virtual void restVolumeKnob() {}
  // The volume chosen last, as decimal text (Text_Slide_Som).
  virtual void setVolumeText(const QString &) {}
  // The mute button's picture (Som_Off_Normal when muted, else Som_On_Normal)
  // and tooltip.
  virtual void setMuted(bool, const QString &) {}

  // --- Tray pop-up.
  // The playing track: Label_Contador, Label_Faixa, Label_Artista.
  virtual void showTrack(const QString &, const QString &, const QString &) {}
  // Shown modeless, its hide count (Tempo) back to 0 and its timer on.
  virtual void popUp() {}

  // --- Cover and video.
  // The box the playing track's cover is drawn into (Pic_Capa), or none.
  virtual PictureBox *coverBox() { return nullptr; }
  // The silent second player (Form_Wmp.Wmp), driven right after the main one.
  virtual MediaPlayer *mirrorPlayer() { return nullptr; }

  // --- On screen.
  // The window that shows this surface's buttons, times or knobs, watched for
  // being on screen; none for a surface that shows none of them.
  virtual QWidget *surfaceWindow() { return nullptr; }

private:
  Kind kind_;
};

// The registered surfaces. The main window writes them in the order compact
// player, pop-up, video window, others (registration order within a kind).
namespace PlaybackSurfaces {

void add(PlaybackSurface *surface);
void remove(PlaybackSurface *surface);
QList<PlaybackSurface *> all();

// Runs f on every surface in order; a surface that fails does not keep the
// others from their turn.
void forEach(const std::function<void(PlaybackSurface &)> &f);

// The mirror players of the surfaces that have one.
QList<MediaPlayer *> mirrorPlayers();
// Every mirror player silent.
void muteMirrors();

// Called after every change of the list (one listener; an empty one clears it).
void setChangeListener(std::function<void()> listener);

} // namespace PlaybackSurfaces
