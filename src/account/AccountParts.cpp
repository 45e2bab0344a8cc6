/*
 * Builds, colours and drives the small groups of controls that the account windows share. The
 * create functions return plain structs of pointers, which a window keeps and hands back to the
 * functions that connect, skin, place or show the group. Skin colours of text fields and check
 * boxes are set apart from creation, so a window can apply them again after a skin change; the
 * error band has fixed colours. KeptMessages is separate: read fills its store, and failure builds
 * its message from that store.
 */
#include "account/AccountParts.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "platform/forms/EventGuard.h"
#include "platform/net/NetError.h"

namespace AccountParts {

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// The designed check box height.
constexpr int CheckHeight = 13;

} // namespace

QFont font(bool bold, bool underline, double points) {
  return Module_Geral::verdanaFont(points, bold, underline);
}

TextField createTextField(QWidget *parent, const QString &X, const QString &caption,
                          bool multiLine) {
  TextField f;
  // Without a caption, Legenda stays null; skinTextField tests for that, and other users of the
  // struct must too.
  if (!caption.isEmpty()) {
    f.Legenda = new Label(parent, caption);
    f.Legenda->setFont(font());
    f.Legenda->setAutoSize(true);
  }
  f.Barra = new PictureBox(parent, "Barra_Text_" + X);
  // The box and its outline are children of the frame, so they move and hide with it. Their sizes
  // and places are left to the caller.
  f.Texto = new TextBox(f.Barra, "Text_" + X, multiLine);
  f.Texto->setFont(font());
  f.Contorno = new Shape(f.Barra, "Contorno_" + X);
  f.Contorno->setShapeKind(multiLine ? Shape::Rectangle : Shape::RoundedRectangle);
  f.Contorno->hide();
  return f;
}

void connectOutline(const TextField &f) {
  // The handlers capture the pointer and not f, which is a reference to a struct that may be gone
  // when the focus changes.
  Shape *contorno = f.Contorno;
  connectGuarded(f.Texto, &Control::GotFocus, contorno, [contorno] { contorno->show(); });
  connectGuarded(f.Texto, &Control::LostFocus, contorno, [contorno] { contorno->hide(); });
}

void skinTextField(const TextField &f) {
  if (f.Legenda != nullptr) {
    f.Legenda->setForeColor(skin()->color("Cor_Letra_Label_Formulario"));
  }
  f.Texto->setBackColor(skin()->color("Cor_Fundo_Textbox"));
  f.Texto->setForeColor(skin()->color("Cor_Letra_Textbox"));
  f.Contorno->setBorderColor(skin()->color("Cor_Contorno_Caixas"));
  if (f.Texto->MultiLine()) {
    paintBoxFrame(f.Barra);
  } else {
    Module_Geral::paintTextBoxFrame(f.Barra);
  }
}

void paintBoxFrame(PictureBox *frame) {
  Module_Geral::paintFramePieces(frame, Module_Geral::TopEdge::UnderCorner);
}

void ErrorBand::show(const QString &text) const {
  Label_Erro->setCaption(text);
  show();
}

void ErrorBand::show() const {
  Shape_Erro->show();
  Image_Erro->show();
  Label_Erro->show();
  // The icon and text are siblings of the filled rectangle, so they are raised or it could cover
  // them.
  Image_Erro->raise();
  Label_Erro->raise();
}

void ErrorBand::hide() const {
  Shape_Erro->hide();
  Image_Erro->hide();
  Label_Erro->hide();
}

// Makes the three parts with a starting geometry and leaves them hidden. The left positions set
// here last, because placeErrorBand reads them back and changes just the vertical place and the
// width. The icon is taken from the skin once, at this point.
ErrorBand createErrorBand(QWidget *parent, const QString &suffix) {
  ErrorBand b;
  b.Shape_Erro = new Shape(parent, "Shape_Erro" + suffix);
  b.Shape_Erro->setFillStyle(0);
  b.Shape_Erro->setFillColor(QColor(255, 192, 192));
  b.Shape_Erro->setBorderColor(QColor(255, 128, 128));
  b.Shape_Erro->setGeometry(16, 16, 365, 21);
  b.Image_Erro = new Image(parent, "Image_Erro" + suffix);
  b.Image_Erro->setStretch(true);
  b.Image_Erro->setGeometry(20, 0, 14, 14);
  b.Image_Erro->setPicture(skin()->picture("Icon_Error"));
  b.Label_Erro = new Label(parent, "Label_Erro" + suffix);
  b.Label_Erro->setFont(font());
  b.Label_Erro->setAutoSize(true);
  b.Label_Erro->setForeColor(Qt::black);
  b.Label_Erro->move(40, 0);
  b.hide();
  return b;
}

void placeErrorBand(const ErrorBand &b, int m, int width) {
  const int left = b.Shape_Erro->x();
  b.Shape_Erro->setGeometry(left, m, width, b.Shape_Erro->height());
  const int top = (b.Shape_Erro->y() + b.Shape_Erro->height()) / 2;
  b.Image_Erro->move(b.Image_Erro->x(), top);
  b.Label_Erro->move(b.Label_Erro->x(), top);
}

// The picture is a sibling laid over the box, hence the raise. It stays without a check mark until
// showCheckPicture runs, and no click handler is connected here, so the window has to supply one.
CheckPicture createCheck(QWidget *parent, const QString &checkName, const QString &pictureName) {
  CheckPicture c;
  c.Caixa = new CheckBox(parent, checkName);
  c.Caixa->setFont(font());
  // Needed for the Window colour that skinCheck puts in the palette to be painted behind the box.
  c.Caixa->setAutoFillBackground(true);
  c.Caixa->resize(200, CheckHeight);
  c.Imagem = new PictureBox(parent, pictureName);
  c.Imagem->resize(CheckHeight, CheckHeight);
  c.Imagem->setCursor(Qt::PointingHandCursor);
  c.Imagem->raise();
  return c;
}

// Nothing here follows the box, so call this after a change of its value or of the skin. A value
// other than 1 shows the unticked picture.
void showCheckPicture(const CheckPicture &c) {
  c.Imagem->setPicture(skin()->picture(c.Caixa->Value() == 1 ? "Check_Over" : "Check_Normal"));
}

void skinCheck(const CheckPicture &c) {
  const QColor fundo = skin()->color("Cor_do_Fundo_dos_Formularios");
  // Starts from the box's own palette so that the roles not set below keep their colours.
  QPalette p = c.Caixa->palette();
  p.setColor(QPalette::Window, fundo);
  p.setColor(QPalette::WindowText, skin()->color("Cor_Letra_Label_Formulario"));
  c.Caixa->setPalette(p);
  c.Imagem->setBackColor(fundo);
}

Label *createLink(QWidget *parent, const QString &name) {
  auto *l = new Label(parent, name);
  l->setFont(font(false, true));
  l->setAutoSize(true);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

void KeptMessages::read(const QStringList &keys) {
  for (const QString &key : keys) {
    // A repeated key replaces its old text, so reading again after a language change refreshes the
    // store; keys left out of the new list keep their earlier text.
    texts_.insert(key, Module_Geral::languageText("Message", key));
  }
}

// The keys used here must have been given to read first, since text returns an empty string for an
// unknown key and the message would lack that part. An unreachable address gives two fixed lines
// and drops the number and description. Otherwise, number 13 with "Denied" gives three lines: the
// Error_Execution text, the Label_Error text with 13, and the Label_Description text with
// "Denied".
QString KeptMessages::failure(long number, const QString &description) const {
  if (number == Net::CannotConnect) {
    return text("Error_Connect") + "\r\n" + text("Error_Internet");
  }
  return text("Error_Execution") + "\r\n" + text("Label_Error") + ' ' + QString::number(number) +
         "\r\n" + text("Label_Description") + ' ' + description;
}

void KeptMessages::showFailure(long number, const QString &description) const {
  Module_Geral::Mostrar_Mensagem("Error", failure(number, description));
}

} // namespace AccountParts
