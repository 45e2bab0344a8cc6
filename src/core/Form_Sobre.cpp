/*
 * Builds and runs the borderless About window. The constructor creates the controls and connects
 * the two clicks; Form_Load then sets the texts, lays the window out, colours it from the skin and
 * clips its corners. The autosized rights line decides the window's width, so texts come before
 * layout, and the rounded region comes after both. Dragging goes from the Qt mouse events through
 * the Form_Mouse methods to the move functions of Module_Geral.
 */
#include "core/Form_Sobre.h"

#include "platform/forms/EventGuard.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/system/WebAddress.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

namespace {

// The product logo: a teal tile with a white note.
QPixmap logotipo(int size) {
  // The drawing is laid out on a 64-unit grid and u scales it to the wanted size: at 64 a unit is
  // one pixel, at 128 it is two. Coordinates added here need the factor u as well, or they drift
  // at other sizes.
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double u = size / 64.0;
  QLinearGradient g(0, 0, 0, size);
  g.setColorAt(0, QColor(72, 201, 223));
  g.setColorAt(1, QColor(28, 122, 140));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1 * u, 1 * u, 62 * u, 62 * u), 14 * u, 14 * u);
  p.setBrush(Qt::white);
  // two note heads joined by a beam
  p.save();
  // The origin moves to the centre of the note head before the turn, so the ellipse tilts in
  // place. The save and restore around it keep the turn from reaching the stems and the beam.
  p.translate(22 * u, 46 * u);
  p.rotate(-20);
  p.drawEllipse(QRectF(-7 * u, -5 * u, 14 * u, 10 * u));
  p.restore();
  p.save();
  p.translate(44 * u, 41 * u);
  p.rotate(-20);
  p.drawEllipse(QRectF(-7 * u, -5 * u, 14 * u, 10 * u));
  p.restore();
  p.drawRect(QRectF(26.5 * u, 16 * u, 3.5 * u, 29 * u));
  p.drawRect(QRectF(48.5 * u, 11 * u, 3.5 * u, 29 * u));
  // The beam spans from the left edge of the first stem (26.5) to the right edge of the second
  // (48.5 + 3.5 = 52) and is 8 units thick at both ends.
  QPainterPath beam;
  beam.moveTo(26.5 * u, 16 * u);
  beam.lineTo(52 * u, 9 * u);
  beam.lineTo(52 * u, 17 * u);
  beam.lineTo(26.5 * u, 24 * u);
  beam.closeSubpath();
  p.drawPath(beam);
  return pm;
}

} // namespace

Form_Sobre::Form_Sobre() {
  // Borderless and kept off the taskbar.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setFont(Module_Geral::verdanaFont(8.25));

  Image1 = new Image(this, "Image1");
  Image1->setStretch(true);
  Image1->setGeometry(24, 24, 64, 64);
  Image1->setPicture(logotipo(64));

  // Every label autosizes, so the positions given here fix only the left and top edges; width and
  // height follow the caption and font. Desenhar_Formulario later reads those sizes.
  auto rotulo = [this](const char *nome, const QFont &f, int left, int top) {
    auto *l = new Label(this, nome);
    l->setFont(f);
    l->setAutoSize(true);
    l->move(left, top);
    return l;
  };
  Label_Programa = rotulo("Label_Programa", Module_Geral::verdanaFont(9.75, true), 104, 40);
  Label_Versao = rotulo("Label_Versao", Module_Geral::verdanaFont(6.75), 104, 56);
  Label_Autor = rotulo("Label_Autor", Module_Geral::verdanaFont(8.25), 24, 120);
  Label_Direitos = rotulo("Label_Direitos", Module_Geral::verdanaFont(8.25), 24, 136);
  Label_Web = rotulo("Label_Web", Module_Geral::verdanaFont(8.25), 24, 184);
  // This caption and the site address are the same in every language, so they are set once here;
  // Carregar_Idioma fills the other labels.
  Label_Web->setCaption("Web:");
  Label_Site = rotulo("Label_Site", Module_Geral::verdanaFont(8.25, false, true), 64, 184);
  Label_Site->setCaption(Endereco_Site);
  Label_Site->setCursor(Qt::PointingHandCursor);

  Botao_Fechar = new PictureBox(this, "Botao_Fechar");

  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Sobre::Botao_Fechar_Click);
  connectGuarded(Label_Site, &Control::Click, this, &Form_Sobre::Label_Site_Click);
}

// a_carregar_ keeps Carregar_Idioma from doing its own layout and clipping, as both follow here
// anyway. Retangulo stands last because it reads the window's final size.
void Form_Sobre::Form_Load() {
  a_carregar_ = true;
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  Module_Geral::storeTwipsPerPixel();
  // Opens centred on the screen.
  if (const QScreen *s = QGuiApplication::primaryScreen()) {
    // Centres on the whole screen, including any taskbar area: a window 400 pixels wide on a 1920
    // pixel screen starts 760 pixels from its left edge. Adding tela.x() and tela.y() keeps this
    // right for a screen whose origin is not 0.
    const QRect tela = s->geometry();
    move(tela.x() + (tela.width() - width()) / 2, tela.y() + (tela.height() - height()) / 2);
  }
  Retangulo(this, 5);
  a_carregar_ = false;
}

void Form_Sobre::Carregar_Idioma() {
  Module_Geral::updateLanguageFile();
  Botao_Fechar->setToolTipText(Module_Geral::languageText("About", "Button_Close"));
  const QString versao = Module_Geral::languageText("About", "Label_Version");
  const QString programador = Module_Geral::languageText("About", "Label_Developer");
  const QString informatica = Module_Geral::languageText("About", "Label_Informatic");
  Label_Programa->setCaption(Nome_Produto);
  // With "Version" as the language text, the line reads "Version 0.0.3".
  Label_Versao->setCaption(versao + " " + QString::number(Versao_Maior) + "." +
                           QString::number(Versao_Menor) + "." + QString::number(Versao_Revisao));
  Label_Direitos->setCaption(Aviso_Direitos + " . " + informatica);
  Label_Autor->setCaption(programador + " " + Nome_Programador);
  // A later language change can widen or narrow the rights line: lay the window
  // and its region out again so the line is never cut.
  if (isLoaded() && !a_carregar_) {
    Desenhar_Formulario();
    Retangulo(this, 5);
  }
}

void Form_Sobre::Carregar_Skin() {
  const Form_Skin *skin = Form_Skin::instance();
  // paintEvent fills the window with this palette colour, so the background colour is changed here
  // and not there.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, skin->color("Cor_do_Fundo_dos_Formularios"));
  setPalette(pal);
  fundo_ = skin->picture("BackGround_Form_About");
  Botao_Fechar->setPicture(skin->picture("Botao_Fechar"));
  const QColor letra = skin->color("Cor_Form_About_Letter");
  for (Label *l : {Label_Programa, Label_Versao, Label_Direitos, Label_Autor, Label_Web}) {
    l->setForeColor(letra);
  }
  Label_Site->setForeColor(skin->color("Cor_Contorno_Caixas"));
  update();
}

// Sizes the window from the rights label and the background picture, then places the controls that
// depend on that size. Setting the size can bring Form_Resize back here; this settles because
// neither measure depends on the window's current size.
void Form_Sobre::Desenhar_Formulario() {
  if (WindowState() == Minimized) {
    return;
  }
  const Form_Skin *skin = Form_Skin::instance();
  // The label's left margin counts on both sides, plus 40 pixels: a label at 24 that is 300 wide
  // gives 388. setWidth and setHeight take twips, hence the factors.
  const int largura = 2 * Label_Direitos->x() + Label_Direitos->width() + 40;
  setWidth(largura * Twips::perPixelX());
  setHeight(skin->pictureSize("BackGround_Form_About").height() * Twips::perPixelY());
  Label_Versao->move(Label_Programa->x(), Label_Programa->y() + Label_Programa->height() + 3);
  Label_Web->move(Label_Web->x(), ScaleHeight() - Label_Web->height() - 20);
  Label_Site->move(Label_Site->x(), Label_Web->y());
  const QSize botao = skin->pictureSize("Botao_Fechar");
  // Keeps the button 6 pixels from the top and right edges: a 20 pixel button in a 388 pixel
  // window starts at 362.
  Botao_Fechar->setGeometry(ScaleWidth() - botao.width() - 6, 6, botao.width(), botao.height());
}

void Form_Sobre::Form_Resize() {
  Desenhar_Formulario();
}

// The mask is computed for the size at the time of the call and does not follow later changes, so
// a caller runs this after the layout.
void Form_Sobre::Retangulo(QWidget *Janela, quint8 Tamanho) {
  const int w = Janela->width();
  const int h = Janela->height();
  const int d = Tamanho;
  QRegion regiao(0, 0, w, h);
  if (d >= 2) {
    // Each corner: cut the corner square, then give back its quarter of the ellipse.
    const int r = d / 2;
    // For a Tamanho of 5, r is 2: each corner loses a 2 by 2 square and regains the part of it
    // covered by a 5 by 5 ellipse. Below 2 the region stays a plain rectangle.
    const QRect cantos[] = {QRect(0, 0, d, d), QRect(w - d, 0, d, d), QRect(0, h - d, d, d),
                            QRect(w - d, h - d, d, d)};
    const QRect quadrados[] = {QRect(0, 0, r, r), QRect(w - r, 0, r, r), QRect(0, h - r, r, r),
                               QRect(w - r, h - r, r, r)};
    for (int i = 0; i < 4; ++i) {
      regiao -= QRegion(quadrados[i]);
      regiao += QRegion(cantos[i], QRegion::Ellipse).intersected(QRegion(quadrados[i]));
    }
  }
  Janela->setMask(regiao);
  Janela->update();
}

void Form_Sobre::Botao_Fechar_Click() {
  Unload();
}

void Form_Sobre::Label_Site_Click() {
  // Only a web address is handed to the desktop's opener.
  WebAddress::open(Label_Site->Caption());
}

void Form_Sobre::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    // KeyCode is a reference, so the caller finds 0 after Esc; other keys pass unchanged.
    KeyCode = 0;
    Unload();
  }
}

void Form_Sobre::Form_MouseDown() {
  Module_Geral::Iniciar_Mover_Janela(this);
}
void Form_Sobre::Form_MouseMove() {
  Module_Geral::Mover_Janela(this);
}
void Form_Sobre::Form_MouseUp() {
  Module_Geral::Terminar_Mover_Janela(this);
}

// The button is not looked at, so any of them starts a drag. Accepting the event keeps Qt from
// passing it on to a parent widget.
void Form_Sobre::mousePressEvent(QMouseEvent *e) {
  Form_MouseDown();
  e->accept();
}

void Form_Sobre::mouseMoveEvent(QMouseEvent *e) {
  Form_MouseMove();
  e->accept();
}

void Form_Sobre::mouseReleaseEvent(QMouseEvent *e) {
  Form_MouseUp();
  e->accept();
}

void Form_Sobre::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // The fill comes first because the picture is drawn at its own size from the top left, while the
  // width follows the rights line; where the picture ends, this colour shows.
  p.fillRect(rect(), palette().color(QPalette::Window));
  p.drawPixmap(0, 0, fundo_);
}
