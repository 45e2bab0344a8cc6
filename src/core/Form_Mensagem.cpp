#include "core/Form_Mensagem.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

using namespace Module_Geral;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QFont fonte(const QStringList &familias, bool negrito = false) {
  QFont f;
  f.setFamilies(familias);
  f.setPointSizeF(8.25);
  f.setBold(negrito);
  return f;
}

QFont fonteTexto(bool negrito = false) {
  return fonte({"Verdana", "DejaVu Sans"}, negrito);
}
QFont fonteBotao() {
  return fonte({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
}

// The check box's height in the layout: fixed by design, not taken from the skin.
constexpr int Altura_Check = 13;

} // namespace

Form_Mensagem::Form_Mensagem() {
  setObjectName("Form_Mensagem");
  setWindowFlag(Qt::Tool); // not shown in the taskbar
  setAutoFillBackground(true);

  Shape_Contorno = new Shape(this, "Shape_Contorno");

  Barra_ControlBox = new PictureBox(this, "Barra_ControlBox");
  Barra_ControlBox->resize(300, skin()->pictureSize("Fundo_Barra_ControlBox").height());
  Fundo_Barra_ControlBox = new Image(Barra_ControlBox, "Fundo_Barra_ControlBox");
  Fundo_Barra_ControlBox->setAttribute(Qt::WA_TransparentForMouseEvents);
  Fundo_Barra_ControlBox->resize(300, skin()->pictureSize("Fundo_Barra_ControlBox").height());
  Label_Titulo = new Label(Barra_ControlBox, "Label_Titulo");
  Label_Titulo->setFont(fonteTexto(true));
  Label_Titulo->setAutoSize(true);
  Botao_Fechar = new Image(Barra_ControlBox, "Botao_Fechar");
  Botao_Fechar->setCursor(Qt::PointingHandCursor);

  Frame_Centro = new PictureBox(this, "Frame_Centro");
  Shape_Centro = new Shape(Frame_Centro, "Shape_Centro");
  Pic_Mensagem = new Image(Frame_Centro, "Pic_Mensagem");
  Pic_Mensagem->resize(skin()->pictureSize("Icon_Info"));
  Label_Mensagem = new Label(Frame_Centro, "Label_Mensagem");
  Label_Mensagem->setFont(fonteTexto());
  Label_Mensagem->setAutoSize(true);
  Check_Remover = new CheckBox(Frame_Centro, "Check_Remover");
  Check_Remover->setFont(fonteTexto());
  Check_Remover->setFocusPolicy(Qt::NoFocus);
  Check_Remover->setAutoFillBackground(true);
  Check_Remover->resize(200, Altura_Check);
  Check_Remover->hide();
  Pic_Remover = new PictureBox(Frame_Centro, "Pic_Remover");
  Pic_Remover->setCursor(Qt::PointingHandCursor);
  Pic_Remover->hide();
  Barra_Text_Servidor = new PictureBox(Frame_Centro, "Barra_Text_Servidor");
  Text_Servidor = new TextBox(Barra_Text_Servidor, "Text_Servidor");
  Text_Servidor->setFont(fonteTexto());
  Contorno_Servidor = new Shape(Barra_Text_Servidor, "Contorno_Servidor");
  Contorno_Servidor->hide();
  Barra_Text_Servidor->hide();

  Frame_Botoes = new PictureBox(this, "Frame_Botoes");
  Frame_Botoes->resize(300, skin()->pictureSize("Fundo_Frame_Botoes").height());
  Fundo_Frame_Botoes = new Image(Frame_Botoes, "Fundo_Frame_Botoes");
  Fundo_Frame_Botoes->setAttribute(Qt::WA_TransparentForMouseEvents);
  Fundo_Frame_Botoes->resize(300, skin()->pictureSize("Fundo_Frame_Botoes").height());
  const struct {
    PictureBox *&botao;
    Label *&legenda;
    Shape *&contorno;
    const char *nome;
  } botoes[] = {{Botao_Sim, Label_Sim, Contorno_Sim, "Sim"},
                {Botao_Ok, Label_Ok, Contorno_Ok, "Ok"},
                {Botao_Nao, Label_Nao, Contorno_Nao, "Nao"}};
  for (const auto &b : botoes) {
    b.botao = new PictureBox(Frame_Botoes, QStringLiteral("Botao_") + b.nome);
    b.botao->setFocusPolicy(Qt::StrongFocus);
    b.botao->setCursor(Qt::PointingHandCursor);
    b.legenda = new Label(b.botao, QStringLiteral("Label_") + b.nome);
    b.legenda->setFont(fonteBotao());
    b.legenda->setAutoSize(true);
    b.contorno = new Shape(b.botao, QStringLiteral("Contorno_") + b.nome);
    b.contorno->setShapeKind(Shape::RoundedRectangle);
    b.contorno->hide();
    b.botao->hide();
  }
  setTabOrder(Botao_Sim, Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Nao);
  setTabOrder(Botao_Nao, Text_Servidor);

  connect(Botao_Sim, &Control::Click, this, [this] { Botao_Sim_Click(); });
  connect(Label_Sim, &Control::Click, this, [this] { Botao_Sim_Click(); });
  connect(Botao_Nao, &Control::Click, this, [this] { Botao_Nao_Click(); });
  connect(Label_Nao, &Control::Click, this, [this] { Botao_Nao_Click(); });
  connect(Botao_Ok, &Control::Click, this, [this] { Botao_Ok_Click(); });
  connect(Label_Ok, &Control::Click, this, [this] { Botao_Ok_Click(); });
  connect(Botao_Fechar, &Control::Click, this, [this] { Botao_Fechar_Click(); });
  connect(Botao_Sim, &Control::KeyDown, this, [this](int &k, int s) { Botao_Sim_KeyDown(k, s); });
  connect(Botao_Nao, &Control::KeyDown, this, [this](int &k, int s) { Botao_Nao_KeyDown(k, s); });
  connect(Botao_Ok, &Control::KeyDown, this, [this](int &k, int s) { Botao_Ok_KeyDown(k, s); });
  const struct {
    QObject *fonte;
    Shape *contorno;
  } focos[] = {{Botao_Sim, Contorno_Sim},
               {Botao_Ok, Contorno_Ok},
               {Botao_Nao, Contorno_Nao},
               {Text_Servidor, Contorno_Servidor}};
  for (const auto &f : focos) {
    Shape *c = f.contorno;
    connect(static_cast<Control *>(f.fonte), &Control::GotFocus, this, [c] { c->show(); });
    connect(static_cast<Control *>(f.fonte), &Control::LostFocus, this, [c] { c->hide(); });
  }
  connect(Pic_Remover, &Control::Click, this, [this] { Pic_Remover_Click(); });
  connect(Check_Remover, &CheckBox::Click, this, [this] { Check_Remover_Click(); });
  Module_Geral::connectTitleDrag(this, Barra_ControlBox);
  Module_Geral::connectTitleDrag(this, Label_Titulo);

  // The box sees every key before its controls do.
  const QList<QWidget *> filhos = findChildren<QWidget *>();
  for (QWidget *w : filhos) {
    w->installEventFilter(this);
  }
}

void Form_Mensagem::Form_Load() {
  Carregar_Idioma();
  Desenhar_Formulario();
  Carregar_Skin();
  Label_Titulo->setCaption(QStringLiteral("Corvidane"));
  storeTwipsPerPixel();
}

void Form_Mensagem::Carregar_Idioma() {
  updateLanguageFile();
  Botao_Fechar->setToolTipText(languageText("Message", "Button_Close"));
  Label_Sim->setCaption(languageText("Message", "Label_Yes"));
  Label_Ok->setCaption(languageText("Message", "Label_Ok"));
  Label_Nao->setCaption(languageText("Message", "Label_No"));
  Check_Remover->setCaption(languageText("Message", "Check_Remove"));
  Check_Remover->resize(Check_Remover->sizeHint().width(), Altura_Check);
}

void Form_Mensagem::Desenhar_Formulario() {
  if (WindowState() == Minimized || desenhando_) {
    return;
  }
  desenhando_ = true;
  const int Wc = Barra_Text_Servidor->isVisibleTo(this)
                     ? skin()->pictureSize("Caixa_de_Texto").width()
                     : Label_Mensagem->width();
  const int largura = Pic_Mensagem->width() + Wc + 107;
  const int altura = Barra_ControlBox->height() + Frame_Botoes->height() +
                     Label_Mensagem->height() + Altura_Check + 96;
  Move(Left(), Top(), largura * Twips::perPixelX(), altura * Twips::perPixelY());

  Desenhar_Janela(this, false, false, true, true);
  Desenhar_Botao(this, Botao_Sim, Label_Sim, true, Contorno_Sim);
  Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  Desenhar_Botao(this, Botao_Nao, Label_Nao, true, Contorno_Nao);
  const int FW = Frame_Botoes->width();
  const int m = Botao_Sim->y();
  Botao_Sim->move(FW / 2 - Botao_Sim->width() - m / 2, Botao_Sim->y());
  Botao_Ok->move((FW - Botao_Ok->width()) / 2, Botao_Ok->y());
  Botao_Nao->move(FW / 2 + m / 2, Botao_Nao->y());
  Ajustar_Imagem_Check(Pic_Remover, Check_Remover);

  Pic_Mensagem->move(20, 20);
  Label_Mensagem->move(Pic_Mensagem->x() + Pic_Mensagem->width() + 20, Pic_Mensagem->y() + 10);
  const int abaixo = Label_Mensagem->y() + Label_Mensagem->height();
  Check_Remover->move(Label_Mensagem->x(), abaixo + 20);
  Pic_Remover->move(Check_Remover->pos());
  Desenhar_Caixa_de_Texto(Barra_Text_Servidor, Text_Servidor, Contorno_Servidor, false);
  Barra_Text_Servidor->move(Label_Mensagem->x(), abaixo + 5);

  // The outline keeps the whole client width: it draws inside its own rectangle, so
  // one pixel less would leave a column of the window outside the border.
  Shape_Contorno->setGeometry(0, 0, ScaleWidth(), Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
  desenhando_ = false;
}

void Form_Mensagem::Carregar_Skin() {
  const QColor fundo = skin()->color("Cor_do_Fundo_dos_Formularios");
  QPalette pal = palette();
  pal.setColor(QPalette::Window, fundo);
  setPalette(pal);
  Frame_Centro->setBackColor(fundo);
  Shape_Contorno->setBorderColor(skin()->color("Cor_Form_BorderColor"));
  Shape_Centro->setBorderColor(skin()->color("Cor_Contorno_Frame_Centro"));
  Fundo_Barra_ControlBox->setPicture(skin()->picture("Fundo_Barra_ControlBox"));
  Label_Titulo->setForeColor(skin()->color("Cor_Label_Barra_Titulo"));
  Botao_Fechar->setPicture(skin()->picture("Botao_Fechar"));
  Label_Mensagem->setForeColor(skin()->color("Cor_Letra_Label_Formulario"));
  Fundo_Frame_Botoes->setPicture(skin()->picture("Fundo_Frame_Botoes"));
  const QColor letraBotao = skin()->color("Cor_da_Letra_do_Botao");
  const QColor contorno = skin()->color("Cor_Contorno_Caixas");
  for (Label *l : {Label_Ok, Label_Sim, Label_Nao}) {
    l->setForeColor(letraBotao);
  }
  for (PictureBox *b : {Botao_Ok, Botao_Sim, Botao_Nao}) {
    b->setPicture(skin()->picture("Pic_Button"));
  }
  for (Shape *s : {Contorno_Ok, Contorno_Sim, Contorno_Nao, Contorno_Servidor}) {
    s->setBorderColor(contorno);
  }
  QPalette check = Check_Remover->palette();
  check.setColor(QPalette::Window, fundo);
  check.setColor(QPalette::WindowText, skin()->color("Cor_Letra_Label_Formulario"));
  Check_Remover->setPalette(check);
  Pic_Remover->setBackColor(fundo);
  Pic_Remover->setPicture(skin()->picture("Check_Normal"));
  Text_Servidor->setBackColor(skin()->color("Cor_Fundo_Textbox"));
  Text_Servidor->setForeColor(skin()->color("Cor_Letra_Textbox"));
  paintTextBoxFrame(Barra_Text_Servidor);
}

void Form_Mensagem::showCentredModal() {
  Desenhar_Formulario();
  if (const QScreen *ecra = QGuiApplication::primaryScreen()) {
    const QRect g = ecra->geometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
  Show(Modal);
}

void Form_Mensagem::showEvent(QShowEvent *e) {
  Form::showEvent(e);
  // The focus starts on the first answer shown: Ok, or Sim for a question.
  for (QWidget *w : {static_cast<QWidget *>(Botao_Sim), static_cast<QWidget *>(Botao_Ok),
                     static_cast<QWidget *>(Botao_Nao), static_cast<QWidget *>(Text_Servidor)}) {
    if (w->isVisibleTo(this) && (w != Text_Servidor || Barra_Text_Servidor->isVisibleTo(this))) {
      w->setFocus(Qt::OtherFocusReason);
      break;
    }
  }
}

void Form_Mensagem::Form_Activate() {
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
}

void Form_Mensagem::Form_Resize() {
  Desenhar_Formulario();
}

void Form_Mensagem::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    KeyCode = 0;
    Fechar();
  }
}

bool Form_Mensagem::eventFilter(QObject *watched, QEvent *e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
    int code = Keys::Escape;
    Form_KeyDown(code, 0);
    if (code == 0) {
      return true;
    }
  }
  return Form::eventFilter(watched, e);
}

void Form_Mensagem::Responder(const QString &Resposta) {
  Remover_Ficheiro = Check_Remover->Value() == 1;
  Resposta_Mensagem = Resposta;
  Fechar();
}

void Form_Mensagem::Fechar() {
  Unload();
}

void Form_Mensagem::Botao_Sim_Click() {
  Responder(QStringLiteral("Sim"));
}
void Form_Mensagem::Botao_Nao_Click() {
  Responder(QStringLiteral("Nao"));
}
void Form_Mensagem::Botao_Ok_Click() {
  Fechar();
}
void Form_Mensagem::Botao_Fechar_Click() {
  Fechar();
}

void Form_Mensagem::Botao_Sim_KeyDown(int &KeyCode, int) {
  Module_Geral::pushButtonKeys(
      KeyCode, [this] { Botao_Sim_Click(); }, Keys::Right, Botao_Nao, Contorno_Sim, Contorno_Nao);
}

void Form_Mensagem::Botao_Nao_KeyDown(int &KeyCode, int) {
  Module_Geral::pushButtonKeys(
      KeyCode, [this] { Botao_Nao_Click(); }, Keys::Left, Botao_Sim, Contorno_Nao, Contorno_Sim);
}

void Form_Mensagem::Botao_Ok_KeyDown(int &KeyCode, int) {
  Module_Geral::pushButtonKeys(KeyCode, [this] { Botao_Ok_Click(); });
}

void Form_Mensagem::Pic_Remover_Click() {
  Check_Remover->setValue(Check_Remover->Value() ? 0 : 1);
}

void Form_Mensagem::Check_Remover_Click() {
  Pic_Remover->setPicture(skin()->picture(Check_Remover->Value() ? "Check_Over" : "Check_Normal"));
}

void Form_Mensagem::showMessage(const QString &Tipo, const QString &Texto) {
  Form_Mensagem *box = instance();
  const struct {
    const char *tipo;
    const char *icone;
  } tipos[] = {{"Information", "Icon_Info"},
               {"Error", "Icon_Error"},
               {"Question", "Icon_Quest"},
               {"Invitation", "Icon_Invitation"},
               {"Hyperlink", "Icon_Link"}};
  for (const auto &t : tipos) {
    if (Tipo == QLatin1String(t.tipo)) {
      box->Pic_Mensagem->setPicture(skin()->picture(QLatin1String(t.icone)));
    }
  }
  if (Tipo == QLatin1String("Question")) {
    box->Botao_Sim->show();
    box->Botao_Nao->show();
  } else if (Tipo == QLatin1String("Information") || Tipo == QLatin1String("Error") ||
             Tipo == QLatin1String("Invitation")) {
    box->Botao_Ok->show();
  } else if (Tipo == QLatin1String("Hyperlink")) {
    box->Botao_Ok->show();
    box->Barra_Text_Servidor->show();
  }
  box->Label_Mensagem->setCaption(
      QString(Texto).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  box->showCentredModal();
}

void Form_Mensagem::showFixedError(const QString &Texto) {
  Form_Mensagem *box = instance();
  box->Label_Titulo->setCaption(QStringLiteral("Erro"));
  box->Pic_Mensagem->setPicture(skin()->picture("Icon_Error"));
  box->Label_Mensagem->setCaption(
      QString(Texto).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  box->Botao_Ok->show();
  box->showCentredModal();
}

void Form_Mensagem::discardPrepared() {
  if (exists()) {
    instance()->Unload();
  }
}
