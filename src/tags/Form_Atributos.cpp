/*
 * Shows one file's path, date and size with four attribute boxes, and writes the boxes back as a
 * bit mask when Ok is pressed. Ver_Propriedades reads the path from Text_Ficheiro and fills the
 * value labels and, through GetInfo, the boxes; Label_Ok_Click goes the other way and closes the
 * window if the write succeeds. The list attributes_ ties each box to its mark picture and its
 * bit, so reading, writing, layout and skinning walk the same entries. On loading, captions are
 * set before the layout, which measures them.
 */
#include "tags/Form_Atributos.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowFont.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/system/FileAttributes.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QString texto(const char *chave) {
  return Module_Geral::languageText("Attributes", chave);
}

void mostrarErro(long numero, const QString &descricao) {
  Module_Geral::Mostrar_Mensagem("Error", Module_Geral::errorText(numero, descricao));
}

// The designed sizes the layout keeps.
constexpr int Margem = 16;
constexpr int Altura_Check = 13;
constexpr int Esquerda_Coluna_Direita = 184;
// Widths of Label2(1) to Label2(3), read with i - 1 because the control arrays are filled from
// index 1.
constexpr int Larguras_Valores[] = {291, 285, 292};

// The runtime's numbers of a missing file and of a refused change.
constexpr long FileNotFound = 53;
// These numbers go to Module_Geral::errorText together with the description built in
// Label_Ok_Click.
constexpr long PathFileAccessError = 75;

} // namespace

// Creates the controls and connects them, but gives the texts, colours and final positions no
// value yet, apart from the Cancel caption; Form_Load supplies those. Controls are children of
// their frames, so Qt deletes them with the window.
Form_Atributos::Form_Atributos()
    : SkinnedForm(Centre | ButtonBar), Label1(nullptr, "Label1"), Label2(nullptr, "Label2") {
  setObjectName("Form_Atributos");
  setWindowFlag(Qt::Tool); // not shown in the taskbar
  Label_Titulo->setFont(Module_Geral::verdanaFont(8.25, true));

  Label_Caminho = new Label(Frame_Centro, "Label_Caminho");
  Label_Caminho->setFont(Module_Geral::verdanaFont());
  Label_Caminho->setAutoSize(true);
  Barra_Text_Ficheiro = new PictureBox(Frame_Centro, "Barra_Text_Ficheiro");
  Text_Ficheiro = new TextBox(Barra_Text_Ficheiro, "Text_Ficheiro");
  Text_Ficheiro->setFont(Module_Geral::verdanaFont());
  // The path is read-only by default; Ver_Propriedades unlocks it when there is no path to show.
  Text_Ficheiro->setLocked(true);
  Contorno_Ficheiro = new Shape(Barra_Text_Ficheiro, "Contorno_Ficheiro");
  Contorno_Ficheiro->setShapeKind(Shape::RoundedRectangle);
  Contorno_Ficheiro->hide();

  Label1 = ControlArray<Label>(Frame_Centro, "Label1");
  Label2 = ControlArray<Label>(Frame_Centro, "Label2");
  for (int i = 1; i <= 3; ++i) {
    Label *legenda = Label1.Load(i);
    legenda->setFont(Module_Geral::verdanaFont());
    legenda->setAutoSize(true);
    legenda->show();
    Label *valor = Label2.Load(i);
    valor->setFont(Module_Geral::verdanaFont());
    valor->resize(Larguras_Valores[i - 1], QFontMetrics(valor->font()).height());
    valor->show();
  }

  // Makes a box and the picture that stands in for its mark, and records both with the attribute
  // bit. The picture is raised because the layout puts it at the same position as the box. A
  // further attribute needs a call here as well as a caption and a place in the layout.
  auto caixa = [this](const char *nome, const char *imagem, unsigned bit) {
    auto *c = new CheckBox(Frame_Centro, nome);
    c->setFont(Module_Geral::verdanaFont());
    c->setAutoFillBackground(true);
    c->resize(c->width(), Altura_Check);
    auto *p = new PictureBox(Frame_Centro, imagem);
    p->resize(Altura_Check, Altura_Check);
    p->setCursor(Qt::PointingHandCursor);
    p->raise();
    attributes_.append({c, p, bit});
    return c;
  };
  Check_Ler = caixa("Check_Ler", "Pic_Ler", FileAttributes::ReadOnly);
  // caixa has just appended its entry, so last() is the picture belonging to the box on the line
  // above. The two lines have to stay together.
  Pic_Ler = attributes_.last().imagem;
  Check_Ocultar = caixa("Check_Ocultar", "Pic_Ocultar", FileAttributes::Hidden);
  Pic_Ocultar = attributes_.last().imagem;
  Check_Arquivo = caixa("Check_Arquivo", "Pic_Arquivo", FileAttributes::Archive);
  Pic_Arquivo = attributes_.last().imagem;
  Check_Sistema = caixa("Check_Sistema", "Pic_Sistema", FileAttributes::System);
  Pic_Sistema = attributes_.last().imagem;

  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  for (const PushButton &b : {ok_, cancelar_}) {
    b.Botao->setCursor(Qt::PointingHandCursor);
    b.Legenda->setFont(Module_Geral::verdanaFont());
  }
  // The named members point at the same widgets as the parts of ok_ and cancelar_; nothing is
  // created twice.
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);
  // No language key serves this caption.
  Label_Cancelar->setCaption("Cancelar");
  // Ok stays disabled until Text_Ficheiro_Change sees a path in the box.
  Botao_Ok->setEnabled(false);
  Label_Ok->setEnabled(false);
  setTabOrder(Text_Ficheiro, Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Cancelar);

  connectEvents();
}

void Form_Atributos::connectEvents() {
  connectPushButton(
      ok_, [this] { Label_Ok_Click(); }, nullptr, &cancelar_);
  connectPushButton(
      cancelar_, [this] { Botao_Cancelar_Click(); }, &ok_, nullptr);
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Atributos::closeWindow);
  connectGuarded(Text_Ficheiro, &TextBox::Change, this, &Form_Atributos::Text_Ficheiro_Change);
  connectGuarded(Text_Ficheiro, &Control::GotFocus, Contorno_Ficheiro, &QWidget::show);
  connectGuarded(Text_Ficheiro, &Control::LostFocus, Contorno_Ficheiro, &QWidget::hide);
  for (const Attribute &a : attributes_) {
    CheckBox *c = a.caixa;
    // The lambda copies the pointer c, since the loop's reference to the list entry is gone by the
    // time a click arrives.
    connectGuarded(c, &CheckBox::Click, this, [this, c] { Actualizar_Check(c); });
    // The picture lies over the box's own mark and receives the clicks there, so it has to flip
    // the box itself: 1 becomes 0, and another value becomes 1.
    connectGuarded(a.imagem, &Control::Click, c, [c] { c->setValue(c->Value() == 1 ? 0 : 1); });
  }
}

void Form_Atributos::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  Module_Geral::storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  for (int i = 1; i <= 3; ++i) {
    Label2(i)->setCaption(QString());
  }
  if (const QScreen *ecra = QGuiApplication::primaryScreen()) {
    // The screen's origin is added because a primary screen need not start at 0,0. A window 420
    // wide on a screen 1920 wide goes to 750 pixels from the left edge.
    const QRect g = ecra->geometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
}

void Form_Atributos::Carregar_Idioma() {
  Module_Geral::updateLanguageFile();
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Label_Caminho->setCaption(texto("Label_File"));
  Label1(1)->setCaption(texto("Label_Name"));
  Label1(2)->setCaption(texto("Label_Date"));
  Label1(3)->setCaption(texto("Label_Size"));
  Check_Ler->setCaption(texto("Check_Read_Only"));
  Check_Ocultar->setCaption(texto("Check_Hide"));
  Check_Arquivo->setCaption(texto("Check_File"));
  Check_Sistema->setCaption(texto("Check_System"));
  Label_Ok->setCaption(texto("Button_Ok"));
  // The width follows the new caption, while the height stays at the size of the mark picture.
  for (const Attribute &a : attributes_) {
    a.caixa->resize(a.caixa->sizeHint().width(), Altura_Check);
  }
  // A caption of another width moves the values.
  if (isLoaded()) {
    Desenhar_Formulario();
  }
}

void Form_Atributos::Desenhar_Formulario() {
  // A minimized window keeps its layout, as sizes set now would not be those of the visible
  // window.
  if (WindowState() == Minimized) {
    return;
  }
  const int m = Margem;
  const QSize caixa = skin()->pictureSize("Caixa_de_Texto");
  Barra_Text_Ficheiro->resize(caixa.width(), Barra_Text_Ficheiro->height());
  // The skin's text box picture sets the window's width: a picture 380 wide gives 2 * 16 + 380 +
  // 20 = 432 pixels, which setWidth below receives in twips.
  const int largura = 2 * m + Barra_Text_Ficheiro->width() + 20;
  const int altura = skin()->pictureSize("Fundo_Barra_ControlBox").height() +
                     Label_Caminho->height() + caixa.height() + Label1(1)->height() +
                     Label1(2)->height() + Label1(3)->height() + Check_Ler->height() +
                     Check_Sistema->height() + skin()->pictureSize("Fundo_Frame_Botoes").height() +
                     8 * m + 15;
  setWidth(largura * Twips::perPixelX());
  setHeight(altura * Twips::perPixelY());

  Module_Geral::Desenhar_Janela(this, false, false, true, true);
  Module_Geral::Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  Module_Geral::Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  // The button's distance from the top of the bar also serves as its gap on the right. In a bar
  // 400 wide, a button 80 wide at y 8 goes to x 312, and an Ok button of the same size to 312 - 80
  // - 8 = 224.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());
  Module_Geral::Desenhar_Caixa_de_Texto(Barra_Text_Ficheiro, Text_Ficheiro, Contorno_Ficheiro,
                                        false);

  auto abaixo = [](const QWidget *w) { return w->y() + w->height(); };
  Label_Caminho->move(m, m);
  Barra_Text_Ficheiro->move(m, abaixo(Label_Caminho) + 3);
  Label1(1)->move(m, abaixo(Barra_Text_Ficheiro) + 2 * m);
  Label1(2)->move(m, abaixo(Label1(1)) + 6);
  Label1(3)->move(m, abaixo(Label1(2)) + 6);
  // The three values share one left edge, taken from the first caption: a caption 60 wide gives 60
  // + 16 + 16 = 92.
  const int valores = Label1(1)->width() + m + 16;
  for (int i = 1; i <= 3; ++i) {
    Label2(i)->move(valores, Label1(i)->y());
  }
  Check_Ler->move(m, abaixo(Label1(3)) + 2 * m);
  Check_Ocultar->move(Esquerda_Coluna_Direita, Check_Ler->y());
  Check_Arquivo->move(m, abaixo(Check_Ler) + m);
  Check_Sistema->move(Esquerda_Coluna_Direita, Check_Arquivo->y());
  // The pictures are moved last, because they copy the positions their boxes have just been given.
  for (const Attribute &a : attributes_) {
    a.imagem->move(a.caixa->pos());
  }

  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

void Form_Atributos::Carregar_Skin() {
  Form_Skin *s = skin();
  const QColor fundo = s->color("Cor_do_Fundo_dos_Formularios");
  const QColor letra = s->color("Cor_Letra_Label_Formulario");
  skinChrome();
  for (const PushButton &b : {ok_, cancelar_}) {
    skinPushButton(b);
  }
  Contorno_Ficheiro->setBorderColor(s->color("Cor_Contorno_Caixas"));
  Label_Caminho->setForeColor(letra);
  for (int i = 1; i <= 3; ++i) {
    Label1(i)->setForeColor(letra);
    Label2(i)->setForeColor(letra);
  }
  for (const Attribute &a : attributes_) {
    QPalette cores = a.caixa->palette();
    cores.setColor(QPalette::Window, fundo);
    cores.setColor(QPalette::WindowText, letra);
    a.caixa->setPalette(cores);
    a.imagem->setBackColor(fundo);
    a.imagem->setPicture(s->picture("Check_Normal"));
  }
  Module_Geral::paintTextBoxFrame(Barra_Text_Ficheiro);
  Text_Ficheiro->setBackColor(s->color("Cor_Fundo_Textbox"));
  Text_Ficheiro->setForeColor(s->color("Cor_Letra_Textbox"));
}

void Form_Atributos::Ver_Propriedades() {
  const QString caminho = Text_Ficheiro->Text();
  if (caminho.isEmpty()) {
    // With no path the box is opened for typing, and the labels and attribute boxes are left as
    // they were. A typed path then enables Ok through Text_Ficheiro_Change.
    Text_Ficheiro->setLocked(false);
    return;
  }
  GetInfo(caminho);
  const QFileInfo ficheiro(caminho);
  if (ficheiro.isFile()) {
    FileSize = ficheiro.size();
    Filedate = Module_Geral::generalDateText(ficheiro.lastModified());
    Label2(2)->setCaption(Filedate);
    Label2(3)->setCaption(QString::number(FileSize) + " Byte(s)");
  } else {
    // Nothing to read: the date and size lines stay empty.
    FileSize = 0;
    Filedate.clear();
    Label2(2)->setCaption(QString());
    Label2(3)->setCaption(QString());
  }
  // The name line gets the full path, which the opener may replace with a title afterwards.
  Label2(1)->setCaption(caminho);
  Text_Ficheiro->setLocked(true);
}

void Form_Atributos::GetInfo(const QString &filen) {
  const std::optional<unsigned> valor = FileAttributes::get(filen);
  // When the attributes cannot be read the boxes keep their present values rather than being
  // cleared.
  if (!valor) {
    return;
  }
  for (const Attribute &a : attributes_) {
    a.caixa->setValue((*valor & a.bit) ? 1 : 0);
  }
}

// Redraws the mark picture of the one box that changed. The entry is found by comparing pointers,
// so a box that is not in attributes_ changes nothing.
void Form_Atributos::Actualizar_Check(CheckBox *Caixa) {
  for (const Attribute &a : attributes_) {
    if (a.caixa == Caixa) {
      a.imagem->setPicture(skin()->picture(Caixa->Value() == 1 ? "Check_Over" : "Check_Normal"));
    }
  }
}

void Form_Atributos::Text_Ficheiro_Change() {
  const bool com_caminho = !Text_Ficheiro->Text().isEmpty();
  Botao_Ok->setEnabled(com_caminho);
  Label_Ok->setEnabled(com_caminho);
}

void Form_Atributos::Label_Ok_Click() {
  // The handler checks the button's state itself, so a disabled Ok does nothing whichever control
  // the call came from.
  if (!Botao_Ok->isEnabled()) {
    return;
  }
  const QString caminho = Text_Ficheiro->Text();
  // The path may have been typed, or the file removed since the window was filled, so it is tested
  // again before the write.
  if (!QFileInfo(caminho).isFile()) {
    mostrarErro(FileNotFound, QStringLiteral("File not found: ") + caminho);
    return;
  }
  // The mask is built from nothing: with Check_Ler and Check_Arquivo ticked it is ReadOnly |
  // Archive, and with no box ticked it is 0. After a refused write the window stays open with the
  // ticks as the user set them.
  unsigned valor = 0;
  for (const Attribute &a : attributes_) {
    if (a.caixa->Value() == 1) {
      valor |= a.bit;
    }
  }
  if (!FileAttributes::set(caminho, valor)) {
    mostrarErro(PathFileAccessError, QStringLiteral("Path/File access error: ") + caminho);
    return;
  }
  closeWindow();
}

void Form_Atributos::Botao_Cancelar_Click() {
  closeWindow();
}

void Form_Atributos::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    // KeyCode is a reference, so zeroing it tells the caller that the key has been used.
    KeyCode = 0;
    closeWindow();
  }
}

void Form_Atributos::closeWindow() {
  Unload();
}
