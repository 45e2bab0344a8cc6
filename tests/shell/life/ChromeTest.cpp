// The chrome's handlers: background clicks close the menus, hovers take back the
// marks and hide the video's mini bar, the player bar's double-click, the press
// effects of the skinned buttons, the title bar's drag and double-click, the grip.
#include "MainWindowFixture.h"

#include "core/Form_Skin.h"

#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

namespace {

// Each test opens its own main window through the base fixture's start(). The one addition here
// reads pictures from the skin, so that a test can compare what a control shows with a picture
// given by name.
class Chrome : public MainWindowTest {
protected:
  // Returned as a QImage because images compare by content: two separate copies of the same
  // picture are equal.
  static QImage picture(const char *name) { return Form_Skin::instance()->picture(name).toImage(); }
};

TEST_F(Chrome, BackgroundClicksCloseTheMenus) {
  Form_Principal *w = start();
  // The window itself comes last in the list, so its own background is held to the same rule as
  // the bars and frames inside it.
  const QList<QWidget *> backgrounds = {w->Barra_Player,
                                        w->Barra_Botoes,
                                        w->Barra_Faixa,
                                        w->Barra_Informacoes,
                                        w->Barra_Lateral,
                                        w->Frame_Separadores,
                                        w->Frame_Separador_Barra_Lateral(0),
                                        w->Frame_Separador_Barra_Lateral(2),
                                        w->Frame_Capa,
                                        w->Barra_Playlist,
                                        w->Barra_Mini_Player,
                                        w->Frame_Wmp,
                                        w->Frame_Album,
                                        w->Frame_Slide_Album,
                                        w->Frame_Slide,
                                        w->Frame_Grelhas_Pesquisa,
                                        w->Barra_Slider_Album,
                                        w->Barra_Slider_Album_Center,
                                        w->Frame_My_Drive,
                                        w->Frame_Home,
                                        w->Frame_Music_Link,
                                        w->Frame_Programas,
                                        w->Barra_Actualizar,
                                        w->Barra_ControlBox,
                                        w->Label_Titulo,
                                        w};
  for (QWidget *b : backgrounds) {
    // Shown again in each round, because the click before has hidden it. Without this, a
    // background that ignores clicks would pass on the strength of the one before it.
    w->Frame_Menu(0)->show();
    WindowTest::click(b, {1, 1});
    // isHidden() looks at the menu's own hidden state, so a menu that is merely out of sight with
    // its parent does not count as closed.
    EXPECT_TRUE(w->Frame_Menu(0)->isHidden()) << b->objectName().toStdString();
  }
}

TEST_F(Chrome, HoversAndDoubleClicks) {
  Form_Principal *w = start();
  // The two effects are independent, so each row states both. Barra_Player hides the mini bar and
  // leaves the marks, Barra_Informacoes does both, and the last two rows do neither, which catches
  // a handler that reacts everywhere.
  const struct {
    QWidget *control;
    bool hidesMiniBar;
    bool takesMarksBack;
  } moves[] = {
      {w->Barra_Player, true, false},        {w->Barra_Informacoes, true, true},
      {w->Barra_Botoes_Musica, false, true}, {w->Barra_Lateral, false, true},
      {w->Frame_Separadores, false, true},   {w->Frame_Separador_Barra_Lateral(1), false, true},
      {w->Frame_Capa, false, true},          {w->Frame_My_Drive, false, true},
      {w->Frame_Home, false, true},          {w->Frame_Music_Link, false, true},
      {w->Frame_Programas, false, true},     {w->Frame_Programas_Home, false, true},
      {w->Barra_Faixa, false, false},        {w->Frame_Album, false, false}};
  for (const auto &m : moves) {
    SCOPED_TRACE(m.control->objectName().toStdString());
    // Both states are set up afresh before each hover, so no row depends on what the row before
    // hid or cleared.
    w->Barra_Mini_Player->show();
    w->Label_Titulo_Frame_Programas(2)->setCaption("Tools");
    WindowTest::hover(m.control, {1, 1});
    EXPECT_EQ(w->Barra_Mini_Player->isHidden(), m.hidesMiniBar);
    // The caption "Tools" plays the part of a mark left by an earlier hover; an empty caption
    // means that it was taken back.
    EXPECT_EQ(w->Label_Titulo_Frame_Programas(2)->Caption().isEmpty(), m.takesMarksBack);
  }
  // A double-click on the player bar or its transport area, or on the title,
  // maximises a restored window and restores a maximised one.
  w->Botao_Restaurar_Click();
  // Each control flips the state the one before it left. From the restored window, Barra_Player
  // maximises, Barra_Botoes restores, Label_Titulo maximises and Barra_ControlBox restores, so a
  // change in this order changes the direction each control is tested in. The casts give the
  // braced list a single element type, which the loop needs.
  for (QWidget *c :
       {static_cast<QWidget *>(w->Barra_Player), static_cast<QWidget *>(w->Barra_Botoes),
        static_cast<QWidget *>(w->Label_Titulo), static_cast<QWidget *>(w->Barra_ControlBox)}) {
    SCOPED_TRACE(c->objectName().toStdString());
    const bool before = w->Maximizado;
    WindowTest::mouse(c, QEvent::MouseButtonDblClick, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    WindowTest::mouseUp(c, {2, 2});
    EXPECT_NE(w->Maximizado, before);
    // The flag holds the state before the double-click, so true means the window must now be
    // restored. Then only the size is really checked, as the position is taken from the window
    // itself; a maximised window must match the screen's available area in both.
    EXPECT_EQ(w->geometry(),
              before ? QRect(w->geometry().topLeft(), Form_Principal::restoredWindowSize())
                     : w->screen()->availableGeometry());
  }
}

TEST_F(Chrome, PressEffectsRestoreOnReleaseOffTheButton) {
  Form_Principal *w = start();
  // The control pressed and the control whose picture changes are separate columns: for
  // Botao_Legendas and Botao_Mensagens the effect shows on an icon of its own. The right and
  // middle buttons appear too, because the press effect does not depend on the left one.
  const struct {
    QWidget *pressed;
    Image *shows;
    const char *down;
    const char *normal;
    Qt::MouseButton button;
  } cases[] = {
      {w->Botao_Antes, w->Botao_Antes, "Botao_Antes_Down", "Botao_Antes_Normal", Qt::LeftButton},
      {w->Botao_Play, w->Botao_Play, "Botao_Play_Down", "Botao_Play_Normal", Qt::RightButton},
      {w->Botao_Pausa, w->Botao_Pausa, "Botao_Pausa_Down", "Botao_Pausa_Normal", Qt::LeftButton},
      {w->Botao_Seguinte, w->Botao_Seguinte, "Botao_Seguinte_Down", "Botao_Seguinte_Normal",
       Qt::MiddleButton},
      {w->Botao_Legendas, w->Icon_Legendas, "Icon_Subtitles_Down", "Icon_Subtitles_Normal",
       Qt::LeftButton},
      {w->Botao_Mensagens, w->Icon_Mensagens, "Icon_Mensagem_Down", "Icon_Mensagem_Normal",
       Qt::LeftButton},
      {w->Botao_Barra_Drive(0), w->Botao_Barra_Drive(0), "Icon_Seta_Anterior_Down",
       "Icon_Seta_Anterior_Normal", Qt::LeftButton},
      {w->Botao_Barra_Drive(2), w->Botao_Barra_Drive(2), "Icon_Home_Down", "Icon_Home_Normal",
       Qt::LeftButton},
      {w->Botao_Barra_Drive(9), w->Botao_Barra_Drive(9), "Botao_Barra_Down", "Botao_Barra_Normal",
       Qt::LeftButton},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.down);
    WindowTest::mouseDown(c.pressed, {2, 2}, c.button);
    // Checked between press and release, the only time the pressed picture is showing.
    EXPECT_EQ(c.shows->Picture().toImage(), picture(c.down));
    // Released far off the button: the release still goes to it.
    WindowTest::mouse(c.pressed, QEvent::MouseButtonRelease, {-300, -300}, c.button, Qt::NoButton);
    EXPECT_EQ(c.shows->Picture().toImage(), picture(c.normal));
  }
  // The status-bar buttons swap their own picture as well.
  WindowTest::mouseDown(w->Botao_Mensagens, {2, 2});
  EXPECT_EQ(w->Botao_Mensagens->Picture().toImage(), picture("Button_Menu_Standard_Down"));
  // Released off the button, so that no click opens the messages (and the log-in).
  WindowTest::mouse(w->Botao_Mensagens, QEvent::MouseButtonRelease, {-300, -300}, Qt::LeftButton,
                    Qt::NoButton);
  EXPECT_EQ(w->Botao_Mensagens->Picture().toImage(), picture("Button_Menu_Standard_Normal"));
}

TEST_F(Chrome, TitleBarDragsOnlyARestoredWindow) {
  Form_Principal *w = start();
  Module_Geral::storeTwipsPerPixel();
  // The restored round comes first and must move the window; the maximised round makes the same
  // drag and must leave it in place.
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised);
    if (maximised) {
      w->Botao_Maximizar_Click();
    } else {
      w->Botao_Restaurar_Click();
    }
    // Read after the state change, since maximising can itself move the window and would otherwise
    // be counted as part of the drag.
    const QPoint before = w->pos();
    WindowTest::drag(w->Label_Titulo, {3, 3}, {40, 25});
    // The window follows the pointer one to one: from (100, 80) this drag ends at (140, 105).
    EXPECT_EQ(w->pos(), maximised ? before : before + QPoint(40, 25));
  }
}

TEST_F(Chrome, GripKeepsTheMinimumAndDoesNothingMaximised) {
  Form_Principal *w = start();
  w->Botao_Restaurar_Click();
  // Kept for the last check of the test, after the grip and the maximise button have both changed
  // the size.
  const QSize restored = w->size();
  // Dragged well below the minimum.
  WindowTest::drag(w->Botao_Redimensionar, {2, 2}, {-400, -300});
  // The size stops exactly at the minimum in both directions, however far the pointer goes past
  // it.
  EXPECT_EQ(w->size(), w->minimumSize());
  // Dragged larger: the size stays.
  WindowTest::drag(w->Botao_Redimensionar, {2, 2}, {300, 200});
  // This drag starts from the minimum, so its whole distance must be added. A grip that carried
  // over the excess of the drag before would fall short here.
  EXPECT_EQ(w->size(), w->minimumSize() + QSize(300, 200));
  // The cursor tells the user whether the grip works: the diagonal arrow while restored, the plain
  // one while maximised.
  EXPECT_EQ(w->Botao_Redimensionar->cursor().shape(), Qt::SizeFDiagCursor);

  w->Botao_Maximizar_Click();
  const QRect full = w->geometry();
  WindowTest::drag(w->Botao_Redimensionar, {2, 2}, {-200, -100});
  EXPECT_EQ(w->geometry(), full);
  EXPECT_EQ(w->Botao_Redimensionar->cursor().shape(), Qt::ArrowCursor);
  // A right-button press does nothing either.
  w->Botao_Restaurar_Click();
  WindowTest::mouseDown(w->Botao_Redimensionar, {2, 2}, Qt::RightButton);
  // Moved far enough that a resize wrongly begun by the right button would show in the size.
  WindowTest::hover(w->Botao_Redimensionar, {-100, -100});
  // Restoring brings back the size read at the start, not the larger one the grip gave before the
  // window was maximised.
  EXPECT_EQ(w->size(), restored);
}

TEST_F(Chrome, MinimiseWithoutANotificationAreaGoesToTheTaskBar) {
  // Written before start(), so that the option is already in the file when the window loads.
  writeSettings({"[Preferences]", "Check_Tray=1"});
  Form_Principal *w = start();
  // With a notification area present the case cannot be produced, so the test is skipped instead
  // of failing.
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    GTEST_SKIP() << "this display has a notification area";
  }
  w->Botao_Minimizar_Click();
  // Although Check_Tray is on, the window must neither enter tray mode nor create an icon: hidden
  // without an icon to click, it could not be brought back.
  EXPECT_FALSE(w->Modo_Tray);
  EXPECT_EQ(w->trayIcon, nullptr);
  EXPECT_EQ(w->WindowState(), Form::Minimized);
}

TEST_F(Chrome, TrayDoubleClickRestores) {
  Form_Principal *w = start();
  w->Hide();
  // The tray state is set by hand, so this test runs on a display without a notification area as
  // well.
  w->Modo_Tray = true;
  // The handler is called directly with 515, the value it must answer by showing the window and
  // leaving tray mode.
  w->pichook_MouseMove(515);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->Modo_Tray);
}

} // namespace
