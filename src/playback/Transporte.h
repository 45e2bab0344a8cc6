#pragma once

#include "playback/PlaybackRules.h"

#include <QString>

class FlexGrid;
class Label;
class Form_Principal;
class PlaybackSurface;
class QWidget;

// The steps the transport's operations share, on the main window and on the
// registered surfaces.
namespace Transporte {

// The four Play buttons hidden, then the four Pause buttons shown (main, compact
// player, pop-up, mini bar); the paused buttons the other way round.
void playingButtons(Form_Principal &f);
void pausedButtons(Form_Principal &f);
// The seek knobs to the start, the filled parts 1 pixel wide, Duracao_Actual 0.
void seekReset(Form_Principal &f);
// The seek knobs and the filled parts made visible.
void knobsShown(Form_Principal &f);
// Both time texts on the main window and their copies.
void putTimes(Form_Principal &f, const QString &elapsed, const QString &duration);
// The title line and its copy on the compact player.
void putTitle(Form_Principal &f, const QString &title);
// A cell's text; empty for a cell outside the grid or no grid.
QString cell(const FlexGrid *grid, qsizetype row, int col);
// Puts the playing grid's current row on row, selected whole; the stars follow.
void selectPlayingRow(Form_Principal &f, qsizetype row);
// The main bar and the mini bar as seek bars.
PlaybackRules::SeekBar mainBar(const Form_Principal &f);
PlaybackRules::SeekBar miniBar(const Form_Principal &f);
// The main knob at Left left, its filled part as wide.
void placeMainKnob(Form_Principal &f, int left);
// A held seek knob's Left for a mouse X on it (less the X it was pressed at),
// held to the drag's range on its bar.
int seekDragLeft(const PlaybackRules::SeekBar &bar, const QWidget *knob, float x, int pressX);
// The seek knobs placed for a fraction of the media, each with its bar's own
// widths, but for the one the user holds (the main or mini knob, or a surface's).
enum class Held { None, Main, Mini };
void placeSeekKnobs(Form_Principal &f, double ratio, Held held,
                    PlaybackSurface *heldSurface = nullptr);
// A press on a volume track: every volume knob to left, the volume set and
// kept, the sound back on when muted.
void volumeTrackPressed(Form_Principal &f, int left);
// A held volume knob's Left for a mouse X on it (less the X it was pressed at),
// held within its track.
int volumeDragLeft(const QWidget *track, const QWidget *knob, float x, int pressX);
// A volume knob let go: the volume set and kept, the sound back on when muted,
// each step on its own.
void volumeReleased(Form_Principal &f);
// A control's Left, keeping its top.
void putLeft(QWidget *w, int left);
// A label's caption, only when it changes.
void putCaption(Label *label, const QString &text);
// The three local music grids (library, open playlist, now-playing list).
bool isLocalMusicGrid(const Form_Principal &f, const FlexGrid *grid);

} // namespace Transporte
