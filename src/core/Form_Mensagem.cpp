/*
 * Builds a modal message box around its text and hands the answer back through Resposta_Mensagem
 * and Remover_Ficheiro. showMessage and showFixedError fill the shared instance, show the parts
 * their kind needs and end in showCentredModal, which lays out, centres and waits for the box to
 * close. Sim and Nao store the result before unloading; Ok, the close button and Escape unload
 * without storing one. The layout measures the text and the visible parts, so content has to be
 * set before showCentredModal.
 */
#include "core/Form_Mensagem.h"

#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/WindowKit.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Module_Geral;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// The later families serve where the first is not installed. The size needs setPointSizeF because
// 8.25 is not a whole number.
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

Form_Mensagem::Form_Mensagem() : SkinnedForm(Centre | ButtonBar) {
  setObjectName("Form_Mensagem");
  setWindowFlag(Qt::Tool); // not shown in the taskbar

  Label_Titulo->setFont(fonteTexto(true));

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
  // Created after Check_Remover, so it stacks above it: the layout puts both at the same position
  // and the picture lies over the check box.
  Pic_Remover = new PictureBox(Frame_Centro, "Pic_Remover");
  Pic_Remover->setCursor(Qt::PointingHandCursor);
  Pic_Remover->hide();
  Barra_Text_Servidor = new PictureBox(Frame_Centro, "Barra_Text_Servidor");
  Text_Servidor = new TextBox(Barra_Text_Servidor, "Text_Servidor");
  Text_Servidor->setFont(fonteTexto());
  Contorno_Servidor = new Shape(Barra_Text_Servidor, "Contorno_Servidor");
  Contorno_Servidor->hide();
  Barra_Text_Servidor->hide();

  // Each row refers to the member itself, so the loop below fills sim_, ok_ and nao_ through it.
  const struct {
    PushButton &botao;
    const char *nome;
  } botoes[] = {{sim_, "Sim"}, {ok_, "Ok"}, {nao_, "Nao"}};
  for (const auto &b : botoes) {
    b.botao = createPushButton(QLatin1String(b.nome));
    b.botao.Botao->setCursor(Qt::PointingHandCursor);
    b.botao.Legenda->setFont(fonteBotao());
    b.botao.Botao->hide();
  }
  // The public names are copies of the pointers made in the loop, so this has to follow it.
  std::tie(Botao_Sim, Label_Sim, Contorno_Sim) =
      std::tuple(sim_.Botao, sim_.Legenda, sim_.Contorno);
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Nao, Label_Nao, Contorno_Nao) =
      std::tuple(nao_.Botao, nao_.Legenda, nao_.Contorno);
  setTabOrder(Botao_Sim, Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Nao);
  setTabOrder(Botao_Nao, Text_Servidor);

  connectEvents();
}

void Form_Mensagem::connectEvents() {
  connectPushButton(
      sim_, [this] { Botao_Sim_Click(); }, nullptr, &nao_);
  connectPushButton(
      nao_, [this] { Botao_Nao_Click(); }, &sim_, nullptr);
  connectPushButton(ok_, [this] { Botao_Ok_Click(); });
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Mensagem::Botao_Fechar_Click);
  connectGuarded(Text_Servidor, &Control::GotFocus, Contorno_Servidor, &QWidget::show);
  connectGuarded(Text_Servidor, &Control::LostFocus, Contorno_Servidor, &QWidget::hide);
  connectGuarded(Pic_Remover, &Control::Click, this, &Form_Mensagem::Pic_Remover_Click);
  connectGuarded(Check_Remover, &CheckBox::Click, this, &Form_Mensagem::Check_Remover_Click);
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
  // The width follows the translated caption; the height stays at 13, the figure the window's
  // height is worked out from.
  Check_Remover->resize(Check_Remover->sizeHint().width(), Altura_Check);
}

void Form_Mensagem::Desenhar_Formulario() {
  // Move below can change the size and so reach Form_Resize, which calls this method again;
  // desenhando_ makes that inner call return at once. A new early return after the flag is set
  // must clear it, or the box would never be laid out again.
  if (WindowState() == Minimized || desenhando_) {
    return;
  }
  desenhando_ = true;
  // isVisibleTo answers for a box not yet on screen, where isVisible would be false. With the text
  // field shown its frame's 365 pixels set the width, 48 + 365 + 107 = 520, and the label's width
  // does not count; a plain 200-pixel text gives 355.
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
  // The button's top margin doubles as the gap between Sim and Nao. With a bar 400 wide, buttons
  // of 96 and m = 8, Sim covers 100 to 196 and Nao starts at 204; Ok sits at 152.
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

  // The outline keeps the whole client width and the button bar the kit's width: the
  // outline draws inside its own rectangle, so one pixel less would leave a column of
  // the window outside the border, and a narrower bar a gap before it.
  Shape_Contorno->setGeometry(0, 0, ScaleWidth(), Shape_Contorno->height());
  desenhando_ = false;
}

void Form_Mensagem::Carregar_Skin() {
  const QColor fundo = skin()->color("Cor_do_Fundo_dos_Formularios");
  skinChrome();
  Label_Mensagem->setForeColor(skin()->color("Cor_Letra_Label_Formulario"));
  for (const PushButton &b : {ok_, sim_, nao_}) {
    skinPushButton(b);
  }
  Contorno_Servidor->setBorderColor(skin()->color("Cor_Contorno_Caixas"));
  // The check box paints its own background, so its Window colour has to match the form's or it
  // would show as a patch.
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

// The size has to be final before the centring: on a 1920-pixel-wide screen a box 520 wide lands
// at 700. The screen's x and y are added for a primary screen that does not start at 0, 0.
void Form_Mensagem::showCentredModal() {
  Desenhar_Formulario();
  if (const QScreen *ecra = QGuiApplication::primaryScreen()) {
    const QRect g = ecra->geometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
  Show(Modal);
}

// The candidates are tried in tab order and the first visible one wins, so a Hyperlink box starts
// on Ok, not on its text field.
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
    // Clears the key, then closes without an answer: Resposta_Mensagem keeps the value it had
    // before the box opened.
    KeyCode = 0;
    closeBox();
  }
}

// Reads the check box before closeBox, because unloading destroys the box and its controls.
void Form_Mensagem::answer(const QString &Resposta) {
  Remover_Ficheiro = Check_Remover->Value() == 1;
  Resposta_Mensagem = Resposta;
  closeBox();
}

void Form_Mensagem::closeBox() {
  Unload();
}

void Form_Mensagem::Botao_Sim_Click() {
  answer(QStringLiteral("Sim"));
}
void Form_Mensagem::Botao_Nao_Click() {
  answer(QStringLiteral("Nao"));
}
void Form_Mensagem::Botao_Ok_Click() {
  closeBox();
}
void Form_Mensagem::Botao_Fechar_Click() {
  closeBox();
}

void Form_Mensagem::Pic_Remover_Click() {
  Check_Remover->setValue(Check_Remover->Value() ? 0 : 1);
}

void Form_Mensagem::Check_Remover_Click() {
  Pic_Remover->setPicture(skin()->picture(Check_Remover->Value() ? "Check_Over" : "Check_Normal"));
}

// Only shows parts and never hides any, so it counts on a box fresh from the constructor; what a
// caller already showed on a prepared one stays. Tipo is compared exactly, and a kind outside the
// table gets neither icon nor answer button.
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
  // The label sizes itself to this caption, so the text must be in before the layout reads its
  // width. Texto is copied because replace changes the string in place.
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

// exists() is asked first because instance() would make a box just to unload it.
void Form_Mensagem::discardPrepared() {
  if (exists()) {
    instance()->Unload();
  }
}
