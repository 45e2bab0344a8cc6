/*
 * Gives side windows a common look and geometry. setUp styles a new window and makes the
 * background picture that layOut later stretches. The load template calls matchCompactPlayer first
 * and finishLoad last, around the window's own language, drawing and skin steps, so the corners
 * are rounded on a window that already has the compact player's size.
 */
#include "playback/SideWindow.h"

#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/SkinnedForm.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "playback/Form_Mini_Player.h"

namespace SideWindow {

Image *setUp(SkinnedWindow *w, int widthTwips, int heightTwips, const QString &title) {
  // No task-bar entry.
  w->setWindowFlag(Qt::Tool);
  w->setFont(Module_Geral::verdanaFont());
  QPalette paleta = w->palette();
  paleta.setColor(QPalette::Window, QColor(0x31, 0x31, 0x31));
  w->setPalette(paleta);
  // 15 twips make a pixel here, so 3000 twips become 200; a remainder is dropped.
  w->resize(widthTwips / 15, heightTwips / 15);
  w->Barra_ControlBox->setBackColor(QColor(0x2A, 0x2A, 0x2A));
  w->Label_Titulo->setFont(Module_Geral::verdanaFont(8.25, true));
  w->Label_Titulo->setCaption(title);
  w->Botao_Fechar->setToolTipText(QStringLiteral("Fechar"));
  w->Shape_Contorno->setBorderColor(QColor(0x21, 0x21, 0x21));

  auto *fundo = new Image(w, "Fundo_Barra_Player");
  // The picture takes no mouse input, so clicks pass to what lies under it.
  fundo->setEnabled(false);
  fundo->setAttribute(Qt::WA_TransparentForMouseEvents);
  return fundo;
}

void matchCompactPlayer(SkinnedWindow *w) {
  Form_Mini_Player *compacto = Form_Mini_Player::instance();
  w->setHeight(compacto->Height());
  w->setWidth(compacto->Width());
}

void finishLoad(SkinnedWindow *w) {
  Module_Geral::storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(w);
}

void loadLanguage(SkinnedWindow *w, const char *section) {
  Module_Geral::updateLanguageFile();
  const QString seccao = QLatin1String(section);
  w->Label_Titulo->setCaption(Module_Geral::languageText(seccao, "Title"));
  w->Botao_Fechar->setToolTipText(Module_Geral::languageText(seccao, "Button_Close"));
}

QRect layOut(SkinnedWindow *w, Image *background) {
  Module_Geral::Desenhar_Janela(w, false, false, false, false);
  const int topo = w->Barra_ControlBox->height() + w->Barra_ControlBox->y();
  background->setStretch(true);
  background->setGeometry(0, topo, w->ScaleWidth(),
                          w->ScaleHeight() - w->Barra_ControlBox->height());
  // A bar 24 high and 240 wide at y 1, with ScaleHeight 300, gives a content place at (5, 25), 230
  // wide and 269 high.
  return {5, topo, w->Barra_ControlBox->width() - 10,
          w->ScaleHeight() - w->Barra_ControlBox->height() - 2 - 5};
}

} // namespace SideWindow
