/*
 * Builds the support window, fills its drop-down of subjects and sends what the user wrote. The
 * constructor creates the controls and wires their events; Form_Load then applies texts, skin and
 * geometry before the subject rows are built, because those rows copy the finished look of row 0.
 * Changes in the three text boxes lead to Verificar_o_Prenchimento, which turns Send on or off.
 * Label_Ok_Click checks the address, posts the request and either empties the fields or leaves
 * them for another try. Assunto_Realcado ties the list's bars and captions together: it holds the
 * index of the row drawn as highlighted.
 */
#include "account/Form_Reportar_Erro.h"

#include "account/SupportMessage.h"
#include "core/Form_Skin.h"
#include "core/Module_Cantos_Arredondados.h"
#include "core/Module_Geral.h"
#include "core/Module_Validar_Email.h"
#include "core/WindowKit.h"
#include "online/Module_Online.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <optional>

using namespace Module_Geral;
namespace Support = Account::Support;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

QString texto(const char *chave) {
  return languageText("Support", chave);
}

// First y below the widget, in its parent's coordinates: y 10 and height 20 give 30. The layout
// stacks siblings with it.
int abaixo(const QWidget *w) {
  return w->y() + w->height();
}

// The designed margin of the centre: the error band's left.
constexpr int m = 16;
// The designed drop-down: its height, and each row's height and caption indent.
constexpr int Altura_Lista = 65;
// Four rows of 16 take 64 of the list's 65 pixels; a fifth subject would need a taller list.
constexpr int Altura_Linha = 16;
constexpr int Recuo_Linha = 8;

// Keys handed to mensagens_ when the language is read; a text looked up later, such as
// Info_Posted, has to be named here.
const QStringList Mensagens = {"Label_Error",   "Label_Description", "Error_Execution",
                               "Error_Connect", "Error_Internet",    "Info_Posted"};

} // namespace

// The two control arrays start without a parent and are assigned again below, once Lista_Assunto
// exists to hold their rows.
Form_Reportar_Erro::Form_Reportar_Erro()
    : SkinnedForm(Centre | ButtonBar), Label_Assunto(nullptr, "Label_Assunto"),
      Shape_Sombra(nullptr, "Shape_Sombra") {
  setObjectName("Form_Reportar_Erro");
  setWindowFlag(Qt::Tool); // not shown in the taskbar
  setFont(AccountParts::font());
  Label_Titulo->setFont(AccountParts::font(true));

  Erro = AccountParts::createErrorBand(Frame_Centro);
  email_ = AccountParts::createTextField(Frame_Centro, "Email", "Label_De");
  Label_De = email_.Legenda;
  Barra_Text_Email = email_.Barra;
  Text_Email = email_.Texto;
  Contorno_Email = email_.Contorno;
  Label_Info = new Label(Frame_Centro, "Label_Info");
  Label_Info->setFont(AccountParts::font(false, false, 6.75));
  Label_Info->setAutoSize(true);

  assunto_ = AccountParts::createTextField(Frame_Centro, "Assunto", "Label_Texto");
  Label_Texto = assunto_.Legenda;
  Barra_Text_Assunto = assunto_.Barra;
  Text_Assunto = assunto_.Texto;
  Contorno_Assunto = assunto_.Contorno;
  // The subject is picked, not typed: its text comes from Label_Assunto_Click.
  Text_Assunto->setLocked(true);
  // A child of the subject box, so its position is reckoned from that box and not from the centre
  // frame.
  Seta_Assunto = new PictureBox(Barra_Text_Assunto, "Seta_Assunto");
  Seta_Assunto->setCursor(Qt::PointingHandCursor);

  mensagem_ = AccountParts::createTextField(Frame_Centro, "Mensagem", "Label_Mensagem", true);
  Label_Mensagem = mensagem_.Legenda;
  Barra_Text_Mensagem = mensagem_.Barra;
  Text_Mensagem = mensagem_.Texto;
  Contorno_Mensagem = mensagem_.Contorno;

  Lista_Assunto = new PictureBox(Frame_Centro, "Lista_Assunto");
  Lista_Assunto->resize(365, Altura_Lista);
  Lista_Assunto->hide();
  Shape_Sombra = ControlArray<Label>(Lista_Assunto, "Shape_Sombra", [](Label *l, int) {
    l->setBackStyle(1);
    l->resize(l->width(), Altura_Linha);
  });
  // The index is captured by value, so each row reports its own number to the click and move
  // handlers.
  Label_Assunto = ControlArray<Label>(Lista_Assunto, "Label_Assunto", [this](Label *l, int i) {
    l->setFont(AccountParts::font());
    l->resize(l->width(), Altura_Linha);
    l->setCursor(Qt::PointingHandCursor);
    connectGuarded(l, &Control::Click, this, [this, i] { Label_Assunto_Click(i); });
    connectGuarded(l, &Control::MouseMove, this, [this, i] { Label_Assunto_MouseMove(i); });
  });
  // Row 0 must exist before Form_Load, since the skin and layout steps address it directly;
  // buildSubjectRows adds the others.
  Shape_Sombra.Load(0)->move(0, 0);
  Label_Assunto.Load(0)->move(Recuo_Linha, 0);

  ok_ = createPushButton("Ok");
  cancelar_ = createPushButton("Cancelar");
  std::tie(Botao_Ok, Label_Ok, Contorno_Ok) = std::tuple(ok_.Botao, ok_.Legenda, ok_.Contorno);
  std::tie(Botao_Cancelar, Label_Cancelar, Contorno_Cancelar) =
      std::tuple(cancelar_.Botao, cancelar_.Legenda, cancelar_.Contorno);
  for (const PushButton &b : {ok_, cancelar_}) {
    b.Legenda->setFont(AccountParts::font());
  }
  // The boxes start empty, so Send starts off until Verificar_o_Prenchimento finds them filled.
  Botao_Ok->setEnabled(false);
  Label_Ok->setEnabled(false);

  setTabOrder(Text_Email, Text_Assunto);
  setTabOrder(Text_Assunto, Text_Mensagem);
  setTabOrder(Text_Mensagem, Botao_Ok);
  setTabOrder(Botao_Ok, Botao_Cancelar);

  connectEvents();
}

void Form_Reportar_Erro::connectEvents() {
  connectPushButton(
      ok_, [this] { Label_Ok_Click(); }, nullptr, &cancelar_);
  connectPushButton(
      cancelar_, [this] { closeWindow(); }, &ok_, nullptr);
  connectGuarded(Botao_Fechar, &Control::Click, this, &Form_Reportar_Erro::closeWindow);
  // The subject box is wired like the other two, as its content also counts towards enabling Send.
  for (const AccountParts::TextField &f : {email_, assunto_, mensagem_}) {
    AccountParts::connectOutline(f);
    connectGuarded(f.Texto, &TextBox::Change, this, &Form_Reportar_Erro::Verificar_o_Prenchimento);
    connectGuarded(f.Texto, &Control::Click, this, &Form_Reportar_Erro::hideList);
  }
  // A click on the bare parts of the window also closes an open drop-down.
  for (Control *c : {static_cast<Control *>(Barra_ControlBox), static_cast<Control *>(Frame_Centro),
                     static_cast<Control *>(Frame_Botoes)}) {
    connectGuarded(c, &Control::Click, this, &Form_Reportar_Erro::hideList);
  }
  connectGuarded(Seta_Assunto, &Control::Click, this, &Form_Reportar_Erro::Seta_Assunto_Click);
}

// The order matters. Captions come before the layout, which reads label sizes; skin colours and
// geometry of row 0 come before buildSubjectRows, which copies them; centring waits until the
// window has its size.
void Form_Reportar_Erro::Form_Load() {
  Carregar_Idioma();
  Carregar_Skin();
  Desenhar_Formulario();
  storeTwipsPerPixel();
  Module_Cantos_Arredondados::Arredondar_Cantos(this);
  centreOnScreen(this);
  buildSubjectRows();
}

// Makes one caption and one highlight bar per subject, each copied from the row above and placed
// right under it. Row 0 comes from the constructor, so loading starts at 1. Called once, after
// assuntos_ has been filled.
void Form_Reportar_Erro::buildSubjectRows() {
  List1 = assuntos_;
  Label_Assunto(0)->setCaption(QString());
  Label_Assunto(0)->show();
  for (int i = 1; i < List1.size(); ++i) {
    Label *anterior = Label_Assunto(i - 1);
    Label *legenda = Label_Assunto.Load(i);
    legenda->setFont(anterior->font());
    legenda->setForeColor(anterior->ForeColor());
    // With row 0 at y 0 and 16 high, rows 1, 2 and 3 land at 16, 32 and 48; the bars follow the
    // same steps.
    legenda->setGeometry(anterior->x(), anterior->y() + anterior->height(), anterior->width(),
                         anterior->height());
    legenda->show();
    Label *barraAnterior = Shape_Sombra(i - 1);
    Label *barra = Shape_Sombra.Load(i);
    barra->setBackColor(barraAnterior->BackColor());
    barra->setGeometry(barraAnterior->x(), barraAnterior->y() + barraAnterior->height(),
                       barraAnterior->width(), barraAnterior->height());
    barra->hide();
    // A new child widget is stacked on top of its siblings; without this the bar would cover the
    // captions when shown.
    barra->lower();
  }
  for (int i = 0; i < List1.size(); ++i) {
    Label_Assunto(i)->setCaption(List1[i]);
  }
  // Row 0 starts out highlighted, so the first move to another row has a bar to hide.
  Assunto_Realcado = 0;
  Shape_Sombra(0)->show();
  Shape_Sombra(0)->lower();
  // Done after the loops: each row copies its text colour from the one before, so an earlier
  // change would spread the highlight colour down the list.
  Label_Assunto(0)->setForeColor(skin()->color("Cor_Fundo_Textbox"));
}

void Form_Reportar_Erro::Carregar_Idioma() {
  updateLanguageFile();
  Label_Titulo->setCaption(texto("Title"));
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Erro.Label_Erro->setCaption(texto("Label_Error"));
  Label_Info->setCaption(texto("Label_Info"));
  Label_De->setCaption(texto("Label_Of"));
  Label_Texto->setCaption(texto("Label_Subject"));
  Label_Mensagem->setCaption(texto("Label_Message"));
  // This order fixes the row indexes: the first text becomes row 0, the last row 3.
  assuntos_ = {texto("Label_Report"), texto("Label_Suggestion"), texto("Label_Question"),
               texto("Label_Other")};
  Label_Ok->setCaption(texto("Button_Ok"));
  Label_Cancelar->setCaption(texto("Button_Cancel"));
  mensagens_.read(Mensagens);
}

// Sizes the window from the skin's pictures, then places the controls from top to bottom, each
// from the lower edge of the one above. Runs at load and again at each resize.
void Form_Reportar_Erro::Desenhar_Formulario() {
  if (WindowState() == Minimized) {
    return;
  }
  const QSize caixa = skin()->pictureSize("Caixa_de_Texto");
  // Widened first, because the window width on the next line is derived from it.
  Barra_Text_Email->resize(caixa.width(), Barra_Text_Email->height());
  // A text box 300 wide gives 32 + 300 + 20 = 352 pixels.
  const int largura = 2 * m + Barra_Text_Email->width() + 20;
  // Sums the stacked parts: two single-line boxes, the message box, captions, error band and both
  // bars, plus fixed gaps. A control added to the column needs its height added here too.
  const int altura = 3 * m + skin()->pictureSize("Fundo_Barra_ControlBox").height() +
                     Erro.Shape_Erro->height() + Label_De->height() + Label_Texto->height() +
                     Label_Mensagem->height() + 2 * caixa.height() +
                     skin()->pictureSize("Caixa_de_Observacoes").height() +
                     skin()->pictureSize("Fundo_Frame_Botoes").height() + 36;
  // Move takes twips, so the pixel sizes are converted: at 15 twips per pixel, 352 pixels become
  // 5280.
  Move(Left(), Top(), largura * Twips::perPixelX(), altura * Twips::perPixelY());

  Desenhar_Janela(this, false, false, true, true);
  Desenhar_Botao(this, Botao_Cancelar, Label_Cancelar, true, Contorno_Cancelar);
  Desenhar_Botao(this, Botao_Ok, Label_Ok, true, Contorno_Ok);
  // The button's top offset serves as its right margin too: in a bar 352 wide, a button 80 wide at
  // y 8 goes to x 264. Ok is then set to its left by the same rule.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());
  Desenhar_Caixa_de_Texto(Barra_Text_Email, Text_Email, Contorno_Email, false);
  Desenhar_Caixa_de_Texto(Barra_Text_Assunto, Text_Assunto, Contorno_Assunto, false);
  Desenhar_Caixa_de_Texto(Barra_Text_Mensagem, Text_Mensagem, Contorno_Mensagem, true);
  Shape_Sombra(0)->resize(Lista_Assunto->width(), Altura_Linha);
  Label_Assunto(0)->resize(Lista_Assunto->width(), Altura_Linha);

  AccountParts::placeErrorBand(Erro, m, Barra_Text_Email->width());
  Label_De->move(m, abaixo(Erro.Shape_Erro) + 3);
  // Sits beside Label_De, so it depends on that caption's width and must follow its placing.
  Label_Info->move(Label_De->x() + Label_De->width() + 3, Label_De->y());
  Barra_Text_Email->move(m, abaixo(Label_De) + 3);
  Label_Texto->move(m, abaixo(Barra_Text_Email) + 6);
  Barra_Text_Assunto->move(m, abaixo(Label_Texto) + 3);
  Label_Mensagem->move(m, abaixo(Barra_Text_Assunto) + 6);
  Barra_Text_Mensagem->move(m, abaixo(Label_Mensagem) + 3);
  const QSize seta = skin()->pictureSize("Seta_Combo");
  // Centres the arrow and reuses the gap as its right margin: a box 21 high and an arrow 9 high
  // give 6 on both sides.
  const int topoSeta = (Barra_Text_Assunto->height() - seta.height()) / 2;
  Seta_Assunto->setGeometry(Barra_Text_Assunto->width() - seta.width() - topoSeta, topoSeta,
                            seta.width(), seta.height());
  Seta_Assunto->raise();
  // Starts one pixel up, over the box's bottom edge, so the two join without a gap.
  Lista_Assunto->setGeometry(m, Barra_Text_Assunto->y() + Barra_Text_Assunto->height() - 1,
                             Barra_Text_Assunto->width(), Altura_Lista);
  // The open list lies over the message caption and box, so it has to be above them in the
  // stacking order.
  Lista_Assunto->raise();
  // The list has its final width only now, so the bar is fitted to it again; its y is kept.
  Shape_Sombra(0)->setGeometry(0, Shape_Sombra(0)->y(), Lista_Assunto->width(), Altura_Linha);

  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

// Colours just row 0 of the list; the further rows take their colours from it in buildSubjectRows.
void Form_Reportar_Erro::Carregar_Skin() {
  skinChrome();
  for (const AccountParts::TextField &f : {email_, assunto_, mensagem_}) {
    AccountParts::skinTextField(f);
  }
  Label_Info->setForeColor(skin()->color("Cor_Letra_Label_Formulario"));
  Lista_Assunto->setBackColor(skin()->color("Cor_Fundo_Textbox"));
  Label_Assunto(0)->setForeColor(skin()->color("Cor_Letra_Textbox"));
  Shape_Sombra(0)->setBackColor(skin()->color("Cor_Contorno_Caixas"));
  Seta_Assunto->setPicture(skin()->picture("Seta_Combo"));
  for (const PushButton &b : {ok_, cancelar_}) {
    skinPushButton(b);
  }
}

void Form_Reportar_Erro::Form_Resize() {
  Desenhar_Formulario();
}

void Form_Reportar_Erro::Form_KeyDown(int &KeyCode, int) {
  if (KeyCode == Keys::Escape) {
    // Passed by reference: the caller sees 0, so the Escape counts as used.
    KeyCode = 0;
    closeWindow();
  }
}

void Form_Reportar_Erro::mouseReleaseEvent(QMouseEvent *e) {
  SkinnedForm::mouseReleaseEvent(e);
  // This Qt override is not reached through connectGuarded, so the handler is wrapped in the guard
  // by hand.
  EventGuard::run([this] { hideList(); });
}

void Form_Reportar_Erro::closeWindow() {
  Unload();
}

void Form_Reportar_Erro::hideList() {
  Lista_Assunto->hide();
}

void Form_Reportar_Erro::Seta_Assunto_Click() {
  // isHidden tells whether the list itself was hidden, whatever its parents' state, so each click
  // flips it.
  Lista_Assunto->setVisible(Lista_Assunto->isHidden());
}

// Moves the highlight: from row 0 to row 2, bar 0 is hidden and caption 0 gets its normal colour
// back, then row 2 takes both. The early return spares the work while the mouse stays within one
// row.
void Form_Reportar_Erro::Label_Assunto_MouseMove(int Index) {
  if (Index == Assunto_Realcado) {
    return;
  }
  Shape_Sombra(Assunto_Realcado)->hide();
  Label_Assunto(Assunto_Realcado)->setForeColor(skin()->color("Cor_Letra_Textbox"));
  Shape_Sombra(Index)->show();
  Label_Assunto(Index)->setForeColor(skin()->color("Cor_Fundo_Textbox"));
  Assunto_Realcado = Index;
}

// The highlight is left alone, so the list opens again with the same row marked.
void Form_Reportar_Erro::Label_Assunto_Click(int Index) {
  Text_Assunto->setText(Label_Assunto(Index)->Caption());
  hideList();
  Text_Assunto->SetFocus();
}

void Form_Reportar_Erro::Verificar_o_Prenchimento() {
  const bool cheio =
      Support::filled({Text_Email->Text(), Text_Assunto->Text(), Text_Mensagem->Text()});
  Botao_Ok->setEnabled(cheio);
  Label_Ok->setEnabled(cheio);
}

void Form_Reportar_Erro::Limpa_Campos() {
  Text_Email->setText(QString());
  Text_Assunto->setText(QString());
  Text_Mensagem->setText(QString());
}

void Form_Reportar_Erro::Desactivar_Objectos() {
  Text_Mensagem->setEnabled(false);
}

void Form_Reportar_Erro::Activar_Objectos() {
  Text_Mensagem->setEnabled(true);
}

// A bad address stops here with the error band and no request. A failed request shows its error
// and keeps the fields; an accepted one empties them; any other answer changes nothing and says
// nothing, leaving Send on.
void Form_Reportar_Erro::Label_Ok_Click() {
  Erro.hide();
  if (!Module_Validar_Email::Validar_Email(Text_Email->Text())) {
    Erro.show();
    Text_Email->SetFocus();
    return;
  }
  // Held in an optional so that it can be ended before a message box appears, and still ends if
  // the request throws.
  std::optional<Module_Online::Ampulheta> ampulheta(std::in_place);
  // Turned off before the request goes out, against a second click on Send.
  Botao_Ok->setEnabled(false);
  Label_Ok->setEnabled(false);
  Contorno_Ok->hide();
  // The box gives its line breaks as LF; the message carries them as CR LF.
  QString mensagem = Text_Mensagem->Text();
  // Pairs are reduced to LF first; otherwise an existing CR LF would come out as CR CR LF.
  mensagem.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\n', QLatin1String("\r\n"));
  const Module_Online::Resultado r = Module_Online::Pedir(
      Support::request({Text_Email->Text(), Text_Assunto->Text(), mensagem}), false);
  ampulheta.reset();
  if (r.Falhou) {
    mensagens_.showFailure(r.Numero_Erro, r.Descricao_Erro);
  } else if (Support::accepted(r)) {
    Mostrar_Mensagem("Information", mensagens_.text("Info_Posted"));
    Limpa_Campos();
    Botao_Ok->setEnabled(true);
    Label_Ok->setEnabled(true);
    Contorno_Ok->show();
    // Has the last word on Send after the lines above, judging by the fields just emptied.
    Verificar_o_Prenchimento();
    Contorno_Ok->hide();
    Text_Email->SetFocus();
    return;
  }
  // Reached after a failure or an unaccepted answer: the text is still there, so it can be sent
  // again.
  Botao_Ok->setEnabled(true);
  Label_Ok->setEnabled(true);
}
