/*
 * Checks on a real X server that the message box's corners are cut away, by reading screen pixels
 * with a red full-screen window behind it. Mostrar_Mensagem does not return until the box is
 * closed, so the checks are queued on a zero timer beforehand, run while the box is open and end
 * by unloading it.
 */
#include "core/Form_Mensagem.h"
#include "core/Module_Geral.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include <functional>

// Run by the core_x11_tests entry of CTest (X11 platform); skipped offscreen.
// With CORVIDANE_SCREENSHOT_DIR set, each box is also saved there for review.

using namespace Module_Geral;

namespace {

// Waits at least ms while still handling events; a plain sleep would hold up the painting and
// activation the test waits for.
void esperar(int ms) {
  QDeadlineTimer fim(ms);
  while (!fim.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

bool vermelho(const QColor &c) {
  return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

TEST(X11RoundedCorners, MaskedCornersOfTheMessageBoxShowWhatLiesBehind) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "needs an X server";
  }
  TempProgramFolder folder(true);
  replaceMessageBox({});
  Ficheiro_Propriedades = folder.settings();
  Form_Preferencias::instance()->Text_Lingua->setText("English");
  const QString pasta = qEnvironmentVariable("CORVIDANE_SCREENSHOT_DIR");

  // a red backdrop behind the box: the cut corners must show it
  QWidget fundo(nullptr, Qt::FramelessWindowHint);
  QPalette pal = fundo.palette();
  pal.setColor(QPalette::Window, Qt::red);
  fundo.setPalette(pal);
  fundo.setAutoFillBackground(true);
  fundo.setGeometry(QGuiApplication::primaryScreen()->geometry());
  fundo.show();
  esperar(200);

  const struct {
    const char *tipo;
    const char *texto;
  } casos[] = {
      {"Information", "Your profile was saved."},
      {"Error", "Sorry, something went wrong while doing this.\r\nError: 53\r\nDescription: "
                "File not found"},
      {"Question", "Do you want to remove this item?"},
      {"Invitation", "Your invitation was sent."},
      {"Hyperlink", "The address of this song:"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.tipo);
    // The extra controls have to be set up before Mostrar_Mensagem, which holds this loop until
    // the box closes.
    if (QLatin1String(c.tipo) == QLatin1String("Question")) {
      Form_Mensagem::instance()->Check_Remover->show();
      Form_Mensagem::instance()->Pic_Remover->show();
    }
    if (QLatin1String(c.tipo) == QLatin1String("Hyperlink")) {
      Form_Mensagem::instance()->Text_Servidor->setText("http://music.example.org/songs/4711.mp3");
    }
    bool visto = false;
    // Capturing by reference works because this runs inside the Mostrar_Mensagem call below, while
    // c and visto still exist.
    QTimer::singleShot(0, [&] {
      Form_Mensagem *box = Form_Mensagem::instance();
      // the box rounds itself when it becomes active; give the server time to show it
      QDeadlineTimer limite(5000);
      // mask() is an empty region until a mask is set. After 5 seconds the checks run anyway and
      // report what they find.
      while (!(box->isActiveWindow() && !box->mask().isEmpty()) && !limite.hasExpired()) {
        esperar(20);
      }
      esperar(250);
      const QRect g = box->geometry();
      // Window 0 is the whole screen, so the picture includes the backdrop seen through the cut
      // corners, which a grab of the box alone would not.
      const QImage im = QGuiApplication::primaryScreen()
                            ->grabWindow(0, g.x(), g.y(), g.width(), g.height())
                            .toImage();
      ASSERT_EQ(im.size(), g.size());
      const int w = im.width() - 1, h = im.height() - 1;
      for (const QPoint &p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)}) {
        EXPECT_TRUE(vermelho(im.pixelColor(p))) << p.x() << "," << p.y();
      }
      // Points 3 pixels in from each corner and halfway along the top and left edges must still
      // belong to the box, so the cut has to stay small.
      for (const QPoint &p : {QPoint(3, 3), QPoint(w - 3, 3), QPoint(3, h - 3),
                              QPoint(w - 3, h - 3), QPoint(w / 2, 0), QPoint(0, h / 2)}) {
        EXPECT_FALSE(vermelho(im.pixelColor(p))) << p.x() << "," << p.y();
      }
      if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        QGuiApplication::primaryScreen()
            ->grabWindow(0, g.x() - 12, g.y() - 12, g.width() + 24, g.height() + 24)
            .save(pasta + "/" + c.tipo + ".png");
      }
      visto = true;
      box->Unload();
    });
    Mostrar_Mensagem(c.tipo, c.texto);
    // Fails if the queued checks did not run to their end.
    EXPECT_TRUE(visto);
  }
}

} // namespace
