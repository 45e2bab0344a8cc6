/*
 * Runs a whole scan inside one call while the window goes on handling events: the scan calls back
 * a pump, which updates the progress lines, lets events run and answers whether to go on. Those
 * events can close the window, so the run watches for that and leaves the lines alone afterwards.
 * The lines depend on order: the reading start sets the bar's maximum, from which the later
 * updates work out their values. The remaining functions check the chosen folder and place its
 * button.
 */
#include "library/ScanWindowRun.h"

#include "core/Form_Skin.h"
#include "core/LvProgressBar.h"
#include "core/Module_Geral.h"
#include "library/LibraryScan.h"
#include "platform/forms/DoEvents.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/system/Class_Dialog.h"

#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace {

// The error numbers the scans report for a refused folder.
constexpr long PathNotFound = 76;
constexpr long PathAccessError = 75;

} // namespace

void ScanLines::place(const QWidget *box) {
  for (Label *l : {Label_Contador, Label_Ficheiro}) {
    l->setGeometry(box->x(), l->y(), box->width(), l->height());
  }
  Label_Adicionando->setGeometry(box->x(), Label_Ficheiro->y(), box->width(),
                                 Label_Adicionando->height());
  // Uses the adding line's new position, so that line must be moved first: at y 100 with a height
  // of 15, the bar goes to 118.
  ProgressBar1->setGeometry(box->x(), Label_Adicionando->y() + Label_Adicionando->height() + 3,
                            box->width(), ProgressBar1->height());
}

void ScanLines::reset() {
  Label_Ficheiro->setCaption(QString());
  Label_Contador->setCaption(QString());
  Label_Adicionando->setCaption(QString());
  ProgressBar1->setbackcolor(colourNumber(Form_Skin::instance()->color("Cor_Contorno_Caixas")));
}

QString ScanLines::counterText(qsizetype files) const {
  return Info_Files + QStringLiteral(" [") + QString::number(files) + u']';
}

void ScanLines::showWalk(const LibraryScan &scan) {
  if (scan.found().isEmpty()) {
    return;
  }
  Label_Contador->setCaption(counterText(scan.found().size()));
  Label_Ficheiro->setCaption(scan.found().last());
}

void ScanLines::startReading(qsizetype files) {
  Label_Contador->hide();
  Label_Ficheiro->hide();
  Label_Adicionando->setCaption(QString());
  Label_Adicionando->show();
  // The bar counts from 0, so 11 files give a maximum of 10; no files and one file both give 0.
  ProgressBar1->Max = int(std::max<qsizetype>(files - 1, 0));
  ProgressBar1->setValue(0);
  ProgressBar1->show();
}

void ScanLines::showInsertion(const LibraryScan &scan) {
  // Rounds to the nearest bar step: with a maximum of 10, progress 0.26 gives int(3.1) = 3, shown
  // as 4, and progress 1 gives 10, shown as 11.
  const int value = int(scan.insertionProgress() * ProgressBar1->Max + 0.5);
  Label_Adicionando->setCaption(Info_Add_1 + QStringLiteral(" [ ") + QString::number(value + 1) +
                                QStringLiteral(" ] ") + Info_Add_2 + u' ');
  ProgressBar1->setValue(value);
}

void ScanLines::endReading() {
  ProgressBar1->setValue(ProgressBar1->Max);
  ProgressBar1->hide();
}

ScanEnd runScanFromWindow(Form *window, LibraryScan &scan, const QString &folder, ScanLines &lines,
                          const std::function<bool()> &cancelled,
                          const std::function<void()> &readingStarts) {
  const QPointer<Form> self(window);
  bool closed = false;
  LibraryScan::StoreStep step = LibraryScan::StoreStep::None;
  scan.setPump([&] {
    const bool stepBegins = scan.storeStep() != step;
    step = scan.storeStep();
    // Calls between due times return before cancelled is asked, so a cancel takes effect only
    // after a call that ran events.
    if (!stepBegins && !DoEventsDue()) {
      return true;
    }
    if (closed) {
      // Past the commit the store still lets events run; the window is gone.
      DoEvents();
      return false;
    }
    if (scan.stage() == LibraryScan::Stage::Walking) {
      lines.showWalk(scan);
    } else {
      lines.showInsertion(scan);
    }
    if (stepBegins) {
      QCoreApplication::processEvents();
    } else {
      DoEvents();
    }
    // The pointer turns null if the form was destroyed, and isLoaded catches one unloaded but
    // still existing. This must come before cancelled, which may be asked only of a living window.
    if (!self || !self->isLoaded()) {
      closed = true;
      return false;
    }
    return !cancelled();
  });
  // The pump refers to this call's values: it goes with them.
  struct DropPump {
    LibraryScan &scan;
    ~DropPump() { scan.setPump({}); }
  } dropPump{scan};
  // Walk, readTags and store answer false for both endings; only the closed flag tells them apart.
  const auto ended = [&] { return closed ? ScanEnd::Closed : ScanEnd::Cancelled; };
  if (!scan.walk(folder)) {
    return ended();
  }
  // The pump may have skipped the last files found, so the final count is shown here.
  lines.showWalk(scan);
  readingStarts();
  lines.startReading(scan.found().size());
  if (!scan.readTags()) {
    return ended();
  }
  lines.showInsertion(scan);
  if (!scan.store()) {
    return ended();
  }
  if (!closed) {
    lines.endReading();
  }
  return ScanEnd::Stored;
}

QString colourNumber(const QColor &colour) {
  // Red 255, green 128 and blue 0 give 255 + 32768 = "33023".
  return QString::number(long(colour.red()) + 256L * colour.green() + 65536L * colour.blue());
}

bool acceptScanFolder(const QString &folder) {
  if (LibraryScan::isReadableFolder(folder)) {
    return true;
  }
  // A path that names a file counts as missing too, since isDir is false for it.
  const bool missing = !QFileInfo(folder).isDir();
  Module_Geral::Mostrar_Mensagem(
      QStringLiteral("Error"),
      Module_Geral::errorText(missing ? PathNotFound : PathAccessError,
                              (missing ? QStringLiteral("Path not found: ")
                                       : QStringLiteral("Path/File access error: ")) +
                                  folder));
  return false;
}

std::optional<QString> chooseScanFolder(Form *window, std::unique_ptr<Class_Dialog> &dialog) {
  if (!dialog) {
    dialog = std::make_unique<Class_Dialog>();
    dialog->sethwnd(window);
  }
  dialog->BrowseFolder(QStringLiteral("Selecionar pasta"), 0, false);
  if (dialog->cancel() || !acceptScanFolder(dialog->Path())) {
    return std::nullopt;
  }
  return dialog->Path();
}

void placeFolderButton(const PictureBox *box, PictureBox *button) {
  const QSize size = Form_Skin::instance()->pictureSize("Botao_Pesquisar");
  // A box 300 by 41 with a picture 25 by 25 gives a top of 8 and a left of 267.
  const int top = (box->height() - size.height()) / 2;
  button->setGeometry(box->width() - size.width() - top, top, size.width(), size.height());
  button->raise();
}
