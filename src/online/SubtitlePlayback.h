#pragma once

#include <QList>

class MediaPlayer;

// What a saved subtitle file asks of playback: the media in the players starts
// again, so that the players take up the new file, and goes back to where the
// main seek knob stood. The main window provides these operations.
class SubtitlePlayback {
public:
  virtual ~SubtitlePlayback() = default;

  // The left of the main seek knob (Slide), in pixels.
  virtual int Slide_Left() const = 0;
  // Stops both players and clears the main player's media (Parar_o_Player).
  virtual void Parar_o_Player() = 0;
  // Opens the current row of the playing grid anew and plays it (Botao_Play_Click).
  virtual void Botao_Play_Click() = 0;
  // Puts the seek knobs at the left given and lets the progress fills follow them.
  virtual void Repor_Slides(int Esquerda) = 0;
  // The knob's place on its track as the fraction seekFraction() computes.
  virtual double Fracao_Slide() const = 0;
  // The audible main player first, then the video window's muted one.
  virtual QList<MediaPlayer *> Players() const = 0;
};

namespace Online {

// The place of the seek knob on its track: (knob left - track left - 3) divided by
// (track width - 10 - knob width); 0 when the track leaves the knob no room.
double seekFraction(int Slide_Left, int Barra_Left, int Barra_Width, int Slide_Width);

// Restarts the media so that it takes up a new subtitle file: remembers the knob,
// stops, plays the playing grid's row again, puts the knobs back and, once the
// media's duration is known, sets both players to floor(fraction x duration)
// seconds. Nothing when no media was loaded. True when the media started again.
bool restartWithSubtitles(SubtitlePlayback &Reproducao);

} // namespace Online
