/*
 * Builds and skins the frame that windows share: outline, title bar, and the optional centre and
 * button bar. The constructor creates the widgets chosen by the bits of parts; skinChrome later
 * gives them colours and pictures from Form_Skin. Push buttons take three steps: createPushButton
 * makes the widgets, connectPushButton wires mouse, focus and keys, and skinPushButton colours
 * them. A button must exist before it is wired or named as a neighbour.
 */
#include "core/SkinnedForm.h"

#include "core/Form_Skin.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// A picture that stretches over its bar and lets the mouse through to it, so that
// the bar takes the title-bar drag.
Image *background(QWidget *bar, const char *name) {
  auto *image = new Image(bar, name);
  image->setStretch(true);
  image->setAttribute(Qt::WA_TransparentForMouseEvents);
  image->resize(bar->width(), bar->height());
  return image;
}

// The provisional width of the bars until the window's layout sizes them.
constexpr int Largura_Inicial = 300;

} // namespace

SkinnedWindow::SkinnedWindow(unsigned parts) {
  setAutoFillBackground(true);
  setKeyPreview(true);

  Shape_Contorno = new Shape(this, "Shape_Contorno");

  Barra_ControlBox = new PictureBox(this, "Barra_ControlBox");
  // Sized before background() is called, because that copies the bar's current size and does not
  // follow later changes.
  Barra_ControlBox->resize(Largura_Inicial, skin()->pictureSize("Fundo_Barra_ControlBox").height());
  // Created before the title and the buttons: Qt stacks later siblings on top, so the picture
  // stays behind them.
  Fundo_Barra_ControlBox = background(Barra_ControlBox, "Fundo_Barra_ControlBox");
  Label_Titulo = new Label(Barra_ControlBox, "Label_Titulo");
  QFont negrito = Label_Titulo->font();
  negrito.setBold(true);
  Label_Titulo->setFont(negrito);
  Label_Titulo->setAutoSize(true);
  Botao_Fechar = new Image(Barra_ControlBox, "Botao_Fechar");
  Botao_Fechar->setCursor(Qt::PointingHandCursor);
  auto botaoBarra = [this](const char *name) {
    auto *b = new Image(Barra_ControlBox, name);
    b->setCursor(Qt::PointingHandCursor);
    // The size comes from the normal-state picture: "Botao_Tray" measures "Botao_Tray_Normal".
    b->resize(skin()->pictureSize(QLatin1String(name) + "_Normal"));
    return b;
  };
  if (parts & MaxMin) {
    Botao_Maximizar = botaoBarra("Botao_Maximizar");
    Botao_Restaurar = botaoBarra("Botao_Restaurar");
    // Shares its role with Botao_Maximizar, so only one of the two shows at first.
    Botao_Restaurar->hide();
    Botao_Minimizar = botaoBarra("Botao_Minimizar");
  }
  if (parts & Tray) {
    Botao_Tray = botaoBarra("Botao_Tray");
  }

  if (parts & Centre) {
    Frame_Centro = new PictureBox(this, "Frame_Centro");
    Shape_Centro = new Shape(Frame_Centro, "Shape_Centro");
  }
  if (parts & ButtonBar) {
    Frame_Botoes = new PictureBox(this, "Frame_Botoes");
    Frame_Botoes->resize(Largura_Inicial, skin()->pictureSize("Fundo_Frame_Botoes").height());
    Fundo_Frame_Botoes = background(Frame_Botoes, "Fundo_Frame_Botoes");
  }

  // The label covers part of the bar and gets the mouse there, so both are connected to the drag.
  Module_Geral::connectTitleDrag(this, Barra_ControlBox);
  Module_Geral::connectTitleDrag(this, Label_Titulo);
}

// Goes through the close button's Click, so a close request runs whatever the window connected to
// that button; nothing is closed here directly.
void SkinnedWindow::closeRequested() {
  emit Botao_Fechar->Click();
}

// Without a parent the button goes into Frame_Botoes, which exists only when the window was built
// with ButtonBar. X names all three widgets: "Ok" gives "Botao_Ok", "Label_Ok" and "Contorno_Ok".
SkinnedWindow::PushButton SkinnedWindow::createPushButton(const QString &X, QWidget *parent) {
  PushButton b;
  b.Botao = new PictureBox(parent != nullptr ? parent : Frame_Botoes, "Botao_" + X);
  b.Botao->setFocusPolicy(Qt::StrongFocus);
  b.Legenda = new Label(b.Botao, "Label_" + X);
  b.Legenda->setAutoSize(true);
  b.Contorno = new Shape(b.Botao, "Contorno_" + X);
  // Rounded as the button picture is, so that no corner of it stands out.
  b.Contorno->setShapeKind(Shape::RoundedRectangle);
  b.Contorno->hide();
  return b;
}

void SkinnedWindow::connectPushButton(const PushButton &b, std::function<void()> click,
                                      const PushButton *left, const PushButton *right,
                                      const QString &picture) {
  connectGuarded(b.Botao, &Control::Click, this, click);
  // The caption lies over the button and takes clicks of its own, so it runs the same action.
  connectGuarded(b.Legenda, &Control::Click, this, click);
  Shape *contorno = b.Contorno;
  connectGuarded(b.Botao, &Control::GotFocus, contorno, [contorno] { contorno->show(); });
  connectGuarded(b.Botao, &Control::LostFocus, contorno, [contorno] { contorno->hide(); });
  // Copied, because the key handler outlives this call: the caller's PushButton structs may go,
  // but the widgets they point to must remain. A missing neighbour becomes an empty PushButton.
  const PushButton esquerda = left != nullptr ? *left : PushButton{};
  const PushButton direita = right != nullptr ? *right : PushButton{};
  connectGuarded(b.Botao, &Control::KeyDown, this,
                 [contorno, click, esquerda, direita](int &KeyCode, int) {
                   // The PushButton{} branch makes the whole expression a temporary copy, which
                   // the const reference keeps alive until the handler ends.
                   const PushButton &par = KeyCode == Keys::Left    ? esquerda
                                           : KeyCode == Keys::Right ? direita
                                                                    : PushButton{};
                   // The third argument is the arrow pressed when a neighbour lies that way, else
                   // 0. Left with a left neighbour passes Keys::Left and that button; Left without
                   // one, or another key, passes 0 and null widgets.
                   Module_Geral::pushButtonKeys(KeyCode, click, par.Botao ? KeyCode : 0, par.Botao,
                                                contorno, par.Contorno);
                 });
  // With an empty picture name, pressing leaves the button's picture unchanged.
  if (!picture.isEmpty()) {
    PictureBox *botao = b.Botao;
    connectGuarded(b.Botao, &Control::MouseDown, botao,
                   [botao, picture] { botao->setPicture(skin()->picture(picture + "_Down")); });
    connectGuarded(b.Botao, &Control::MouseUp, botao,
                   [botao, picture] { botao->setPicture(skin()->picture(picture + "_Normal")); });
  }
}

// Covers the frame only; each push button needs its own skinPushButton call.
void SkinnedWindow::skinChrome() {
  const QColor fundo = skin()->color("Cor_do_Fundo_dos_Formularios");
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, fundo);
  setPalette(paleta);
  Shape_Contorno->setBorderColor(skin()->color("Cor_Form_BorderColor"));
  Fundo_Barra_ControlBox->setPicture(skin()->picture("Fundo_Barra_ControlBox"));
  Label_Titulo->setForeColor(skin()->color("Cor_Label_Barra_Titulo"));
  Botao_Fechar->setPicture(skin()->picture("Botao_Fechar"));
  const struct {
    Image *botao;
    const char *imagem;
  } botoes[] = {{Botao_Maximizar, "Botao_Maximizar_Normal"},
                {Botao_Restaurar, "Botao_Restaurar_Normal"},
                {Botao_Minimizar, "Botao_Minimizar_Normal"},
                {Botao_Tray, "Botao_Tray_Normal"}};
  for (const auto &b : botoes) {
    // Null when the constructor was not asked for that button.
    if (b.botao != nullptr) {
      b.botao->setPicture(skin()->picture(b.imagem));
    }
  }
  if (Frame_Centro != nullptr) {
    Frame_Centro->setBackColor(fundo);
    Shape_Centro->setBorderColor(skin()->color("Cor_Contorno_Frame_Centro"));
  }
  // One test serves both pointers, since the frame and its background are created together.
  if (Frame_Botoes != nullptr) {
    Fundo_Frame_Botoes->setPicture(skin()->picture("Fundo_Frame_Botoes"));
  }
}

// Leaves the outline's visibility alone, so a focused button keeps its outline when skinned again.
void SkinnedWindow::skinPushButton(const PushButton &b) {
  b.Botao->setPicture(skin()->picture("Pic_Button"));
  b.Legenda->setForeColor(skin()->color("Cor_da_Letra_do_Botao"));
  b.Contorno->setBorderColor(skin()->color("Cor_Contorno_Caixas"));
}
