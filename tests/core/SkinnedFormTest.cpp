/*
 * Builds skinned windows out of chosen parts and checks their chrome, push buttons, closing and
 * resizing. The helper window derives from the form template under test, hands its layout to the
 * window kit and records clicks in a list the tests read back. Construction makes the parts,
 * open() runs the load, and later resizes run the layout again, so a test that needs placed parts
 * opens the window first. The last test also sets program-wide paths and a message box handler.
 */
#include "core/SkinnedForm.h"
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <stdexcept>

namespace {

// A skinned window of the parts given, with two push buttons in its button bar (when
// it has one) and the layout of the kit for the flags given.
class Janela_Base : public SkinnedForm<Janela_Base> {
public:
  // Frame_Botoes is null unless the parts include the button bar, so the two buttons are made only
  // when they have a parent to sit in. Both are created before either is connected, because each
  // is passed as the other's neighbour for the arrow keys; a null neighbour marks the end of the
  // row.
  explicit Janela_Base(unsigned parts, bool menu = false) : SkinnedForm(parts), menu_(menu) {
    setObjectName("Janela_Base");
    resize(400, 300);
    if (Frame_Botoes != nullptr) {
      ok = createPushButton("Ok");
      cancelar = createPushButton("Cancelar");
      ok.Legenda->setCaption("Ok");
      cancelar.Legenda->setCaption("Cancelar");
      connectPushButton(
          ok, [this] { clicks << "Ok"; }, nullptr, &cancelar, "Botao_Play");
      connectPushButton(
          cancelar, [this] { clicks << "Cancelar"; }, &ok, nullptr);
    }
  }
  void open() { Load(); }
  QWidget *part(const char *name) const { return findChild<QWidget *>(QLatin1String(name)); }

  PushButton ok, cancelar;
  QStringList clicks;
  int layouts = 0;

protected:
  // Lays out at load for windows with a button bar or a menu. A window with the centre panel alone
  // skips this, so its first layout comes with a resize; the missing-part test depends on that.
  void Form_Load() override {
    if (Frame_Botoes != nullptr || menu_) {
      Desenhar_Formulario();
    }
  }
  void Form_Resize() override { Desenhar_Formulario(); }

private:
  void Desenhar_Formulario() {
    ++layouts;
    const bool centro = Frame_Centro != nullptr;
    if (menu_) {
      Module_Geral::Desenhar_Janela_Com_Menu(this, true, true, false, false);
    } else {
      Module_Geral::Desenhar_Janela(this, false, Botao_Maximizar != nullptr, centro, true);
    }
  }
  bool menu_;
};

// Compares contents by way of QImage, whose equality looks at the pixels.
bool shows(PictureBox *p, const char *picture) {
  return p->Picture().toImage() == Form_Skin::instance()->picture(picture).toImage();
}

TEST(SkinnedForm, MakesTheChromeOfItsPartsByName) {
  const struct {
    unsigned parts;
    QStringList present, absent;
  } cases[] = {
      {SkinnedWindow::Centre | SkinnedWindow::ButtonBar,
       {"Frame_Centro", "Shape_Centro", "Frame_Botoes", "Fundo_Frame_Botoes"},
       {"Botao_Maximizar", "Botao_Restaurar", "Botao_Minimizar", "Botao_Tray"}},
      // The main window: title-bar buttons and a tray button, no centre panel or button bar.
      {SkinnedWindow::MaxMin | SkinnedWindow::Tray,
       {"Botao_Maximizar", "Botao_Restaurar", "Botao_Minimizar", "Botao_Tray"},
       {"Frame_Centro", "Frame_Botoes"}},
  };
  for (const auto &c : cases) {
    Janela_Base w(c.parts);
    for (const char *always : {"Shape_Contorno", "Barra_ControlBox", "Fundo_Barra_ControlBox",
                               "Label_Titulo", "Botao_Fechar"}) {
      EXPECT_NE(w.part(always), nullptr) << always;
    }
    for (const QString &name : c.present) {
      EXPECT_NE(w.part(qPrintable(name)), nullptr) << name.toStdString();
    }
    for (const QString &name : c.absent) {
      EXPECT_EQ(w.part(qPrintable(name)), nullptr) << name.toStdString();
    }
    EXPECT_TRUE(w.KeyPreview());
  }
  // The bars start at the heights of their skin pictures.
  Janela_Base w(SkinnedWindow::Centre | SkinnedWindow::ButtonBar);
  EXPECT_EQ(w.Barra_ControlBox->height(), 24);
  EXPECT_EQ(w.Frame_Botoes->height(), 41);
}

TEST(SkinnedForm, TheKitLaysOutTheChromeOfTheMainWindowShape) {
  Janela_Base w(SkinnedWindow::MaxMin | SkinnedWindow::Tray, true);
  w.open();
  // The places are counted from the right: the close button starts at 400 - 12 - 6 = 382, and the
  // tray button ends 8 pixels short of the minimise button.
  EXPECT_EQ(w.Botao_Fechar->geometry(), QRect(400 - 12 - 6, 5, 12, 13));
  EXPECT_EQ(w.Botao_Tray->x(), w.Botao_Minimizar->x() - w.Botao_Tray->width() - 8);
  EXPECT_EQ(w.Label_Titulo->x(), 26);
}

TEST(SkinnedForm, PushButtonsClickFocusKeysAndPressedPicture) {
  Janela_Base w(SkinnedWindow::Centre | SkinnedWindow::ButtonBar);
  w.open();
  EXPECT_EQ(w.ok.Botao->objectName(), "Botao_Ok");
  EXPECT_EQ(w.ok.Legenda->objectName(), "Label_Ok");
  EXPECT_EQ(w.ok.Contorno->objectName(), "Contorno_Ok");
  EXPECT_EQ(w.ok.Legenda->parentWidget(), w.ok.Botao);
  EXPECT_EQ(w.ok.Botao->parentWidget(), w.Frame_Botoes);
  EXPECT_TRUE(w.ok.Contorno->isHidden());

  WindowTest::click(w.ok.Botao);
  WindowTest::click(w.cancelar.Legenda);
  EXPECT_EQ(w.clicks, QStringList({"Ok", "Cancelar"}));

  // The focus shows the outline; the arrows move it to the neighbour, not past the ends.
  w.show();
  w.ok.Botao->setFocus();
  // The signal is sent by hand, so the outline shows even where the platform does not activate the
  // test window.
  emit w.ok.Botao->GotFocus();
  EXPECT_FALSE(w.ok.Contorno->isHidden());
  // The Ok button has no left neighbour, so the outline stays; Right then hides it and shows the
  // one on Cancelar.
  WindowTest::key(w.ok.Botao, Qt::Key_Left);
  EXPECT_FALSE(w.ok.Contorno->isHidden());
  WindowTest::key(w.ok.Botao, Qt::Key_Right);
  EXPECT_TRUE(w.ok.Contorno->isHidden());
  EXPECT_FALSE(w.cancelar.Contorno->isHidden());
  emit w.cancelar.Botao->LostFocus();
  EXPECT_TRUE(w.cancelar.Contorno->isHidden());
  // Enter presses.
  WindowTest::key(w.cancelar.Botao, Qt::Key_Return);
  EXPECT_EQ(w.clicks.last(), "Cancelar");

  // A button with its own pictures shows them pressed and released.
  WindowTest::mouseDown(w.ok.Botao, QPointF(3, 3));
  // The name given at connection, Botao_Play, is a prefix: _Down is shown while the mouse is held,
  // _Normal after release.
  EXPECT_TRUE(shows(w.ok.Botao, "Botao_Play_Down"));
  WindowTest::mouseUp(w.ok.Botao, QPointF(3, 3));
  EXPECT_TRUE(shows(w.ok.Botao, "Botao_Play_Normal"));
}

TEST(SkinnedForm, ACloseRequestFromOutsideDoesWhatTheCloseButtonDoes) {
  auto *w = new Janela_Base(SkinnedWindow::Centre | SkinnedWindow::ButtonBar);
  // Turns null if closing deletes the window, so the assertion below stops the test before it
  // touches a dead pointer.
  const QPointer<Janela_Base> alive(w);
  w->open();
  // This window's close button only hides it.
  QObject::connect(w->Botao_Fechar, &Control::Click, w, [w] {
    w->clicks << "Fechar";
    w->Hide();
  });
  w->show();
  w->close(); // as the window manager's close arrives
  WindowTest::settle();
  ASSERT_TRUE(alive);
  EXPECT_EQ(w->clicks, QStringList({"Fechar"}));
  EXPECT_TRUE(w->isHidden());
  EXPECT_TRUE(w->isLoaded());
  delete w;
}

TEST(SkinnedForm, AMissingPartInAResizeShowsTheErrorBoxOnceAndKeepsThePlacedParts) {
  TempProgramFolder folder(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  Module_Geral::Ficheiro_Idioma = Module_Geral::languageFile("English");
  QList<QPair<QString, QString>> shown;
  Module_Geral::replaceMessageBox([&shown](const QString &kind, const QString &text) {
    shown.append({kind, text});
  });
  {
    // The layout asks for the button bar this window lacks; its load does not lay out.
    Janela_Base w(SkinnedWindow::Centre);
    w.open();
    w.show();
    // Both resizes happen before events are processed, so two failed layouts must still give one
    // box, and that only once settle() runs.
    w.resize(500, 350);
    w.resize(520, 360);
    EXPECT_TRUE(shown.isEmpty()) << "no box inside the resize";
    WindowTest::settle();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].first, "Error");
    EXPECT_EQ(shown[0].second, Module_Geral::errorText(51, "window Janela_Base has no part named "
                                                           "Frame_Botoes"));
    EXPECT_EQ(w.Barra_ControlBox->width(), 520) << "the parts before it stay placed";
  }
  // The handler refers to the local list shown, so it is taken out before that list goes out of
  // scope.
  Module_Geral::replaceMessageBox({});
}

} // namespace
