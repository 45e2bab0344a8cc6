#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Class_Dialog;
class Form;
class Label;
class LibraryScan;
class LvProgressBar;
class PictureBox;
class QWidget;

// The designed heights of the scan windows' title-bar and button-bar pictures.
inline constexpr int Altura_Fundo_Barra_ControlBox = 31;
inline constexpr int Altura_Fundo_Frame_Botoes = 41;

// What the two library-scan windows (the import and the new-library windows) share:
// their progress lines and the run of a scan from the start button's handler.
//
// The lines change only when the scan lets events run (DoEvents' time budget): the
// counter shows the Info_Files text and the number of files found, the last-file
// line the path found last; while the tags are read and the rows stored, the progress
// bar runs from 0 to its maximum, the number of files less one, as the scan's
// insertion progress goes, and the adding line shows the Info_Add texts around the
// bar's value plus one.
struct ScanLines {
  Label *Label_Contador = nullptr;
  Label *Label_Ficheiro = nullptr;
  Label *Label_Adicionando = nullptr;
  LvProgressBar *ProgressBar1 = nullptr;
  QString Info_Files, Info_Add_1, Info_Add_2;

  // Under the folder box frame, at its left and its width: the counter and last-file
  // lines where they are, the adding line in the last-file line's place, the bar 3
  // pixels under it.
  void place(const QWidget *box);
  // The lines empty; the bar in the skin's Cor_Contorno_Caixas.
  void reset();
  // The counter line for a number of files.
  QString counterText(qsizetype files) const;
  void showWalk(const LibraryScan &scan);
  // The counter and last-file lines give way to the adding line and the bar.
  void startReading(qsizetype files);
  void showInsertion(const LibraryScan &scan);
  // The bar full, then hidden.
  void endReading();
};

// How a run ended: the rows stored; cancelled by the window (its cancel flag); or the
// window closed meanwhile, in which case nothing of it may be touched again.
enum class ScanEnd { Stored, Cancelled, Closed };

// Runs the scan on the folder inside the window's handler: walk, tag reading, store.
// Between steps events run on DoEvents' budget, and at once as each step of the store
// begins, and the lines follow. cancelled is asked (only while the window lives) after
// events ran; readingStarts runs once the walk is over, before the lines turn to the
// reading. Throws Db::Error from the store, after the rollback. Once the store has
// committed, the run ends Stored even when the window was closed meanwhile.
ScanEnd runScanFromWindow(Form *window, LibraryScan &scan, const QString &folder, ScanLines &lines,
                          const std::function<bool()> &cancelled,
                          const std::function<void()> &readingStarts);

// The colour number of a colour (red + 256 green + 65536 blue) as decimal text, the
// way the progress bar takes its colour.
QString colourNumber(const QColor &colour);

// The scans' check of a chosen folder: a folder that is missing or cannot be listed
// shows the standard error box and answers false.
bool acceptScanFolder(const QString &folder);

// The folder button: the folder browser (made at its first use, kept in dialog)
// titled "Selecionar pasta"; the folder chosen, when it passes acceptScanFolder.
std::optional<QString> chooseScanFolder(Form *window, std::unique_ptr<Class_Dialog> &dialog);

// The folder button at its skin picture's size inside the folder box frame, centred
// in its height, its right margin equal to its top one.
void placeFolderButton(const PictureBox *box, PictureBox *button);
