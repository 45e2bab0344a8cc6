// The profile window's skin and layout.
#include "account/Form_Perfil.h"

#include "core/Form_Skin.h"
#include "core/WindowKit.h"
#include "platform/forms/Twips.h"

using namespace Module_Geral;

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// Gives the first free row under a widget: y 10 with height 25 gives 35. It reads the geometry as
// it stands, so the widget must be placed before others are hung below it.
int abaixo(const QWidget *w) {
  return w->y() + w->height();
}

// Designed sizes the window's height is computed from: the title-bar picture
// control (31, clipped to the bar) and the profile tab (25) before their layout,
// and the top of the gender caption on the profile page.
constexpr int Altura_Imagem_Barra = 31;
constexpr int Altura_Separador = 25;
// Has to agree with the chain of gaps in Desenhar_Formulario that places Label_Genero. The page's
// height comes from this number, not from where the caption lands, so a larger gap above the
// caption eats into the 16 pixels under it.
constexpr int Topo_Label_Genero = 229;
// The designed lefts of the two gender options.
constexpr int Esquerda_Masculino = 64;
constexpr int Esquerda_Feminino = 168;

} // namespace

// Works from the outside in: the sizes that the window's width and height depend on, then the
// window itself, then the tabs, the pages and their contents. Most positions are computed from a
// widget placed a few lines earlier, so the statements can't be reordered freely. A minimized
// window is left as it is.
void Form_Perfil::Desenhar_Formulario() {
  if (WindowState() == Minimized) {
    return;
  }
  const QSize caixa = skin()->pictureSize("Caixa_de_Texto");
  const QSize foto = skin()->pictureSize("Moldura_Foto");
  const QSize separador = skin()->pictureSize("Separador_Mini_Normal");
  // The height set here is the one Frame_Perfil keeps; the later setGeometry passes it back
  // unchanged.
  Frame_Perfil->resize(Frame_Perfil->width(), Topo_Label_Genero + Label_Genero->height() + 16);
  Moldura_Foto->resize(foto);
  nome_.Barra->resize(caixa.width(), nome_.Barra->height());

  // Photo and text box side by side plus 84 pixels of margins: a 120-pixel photo and a 250-pixel
  // box make 454.
  const int largura = Moldura_Foto->width() + nome_.Barra->width() + 16 + 16 + 20 + 32;
  // The fixed gaps and designed heights add up to 166 pixels; the rest comes from the captions,
  // four text boxes, the error band and the button bar's picture. The password page is not
  // counted, so it has to fit the height of the profile page.
  const int altura = Altura_Imagem_Barra + Altura_Separador + 16 + Erro.Shape_Erro->height() +
                     Label_Nome_Completo->height() + 3 + caixa.height() + 6 +
                     Label_Email->height() + 3 + caixa.height() + 6 +
                     Label_Data_Nascimento->height() + 3 + caixa.height() + 6 +
                     Label_Pais->height() + 3 + caixa.height() + 16 + Label_Genero->height() +
                     skin()->pictureSize("Fundo_Frame_Botoes").height() + 48;
  // Move takes twips while the sums above are in pixels, hence the factor on both sizes.
  Move(Left(), Top(), largura * Twips::perPixelX(), altura * Twips::perPixelX());

  Desenhar_Janela(this, false, false, true, true);
  for (const PushButton &b : {actualizar_, ok_, cancelar_}) {
    Desenhar_Botao(this, b.Botao, b.Legenda, true, b.Contorno);
  }
  // The buttons are placed from right to left, each one's own y serving as the gap to its right.
  // In a frame 480 wide, with buttons 80 wide at y 8, Cancel lands at 392, Ok at 304 and Update at
  // 216.
  Botao_Cancelar->move(Frame_Botoes->width() - Botao_Cancelar->width() - Botao_Cancelar->y(),
                       Botao_Cancelar->y());
  Botao_Ok->move(Botao_Cancelar->x() - Botao_Ok->width() - Botao_Ok->y(), Botao_Ok->y());
  Botao_Actualizar->move(Botao_Ok->x() - Botao_Actualizar->width() - Botao_Actualizar->y(),
                         Botao_Actualizar->y());

  for (const AccountParts::TextField &f : {nome_, email_, pais_, actual_, nova_, confirmar_}) {
    Desenhar_Caixa_de_Texto(f.Barra, f.Texto, f.Contorno, false);
  }
  for (const AccountParts::TextField &f : {dia_, mes_, ano_}) {
    Desenhar_Caixa_de_Texto_Mini(f.Barra, f.Texto, f.Contorno);
  }

  // Tabs over the page outline; the selected one is a pixel taller (selectTab).
  Separador_Perfil->setGeometry(0, 10, separador.width(), separador.height());
  // The one-pixel overlap lets the two tabs share a border column instead of showing a double
  // line.
  Separador_Senha->setGeometry(Separador_Perfil->x() + Separador_Perfil->width() - 1, 10,
                               separador.width(), separador.height());
  for (PictureBox *tab : {Separador_Perfil, Separador_Senha}) {
    Shape *contorno = tab == Separador_Perfil ? Shape_Perfil : Shape_Senha;
    Label *legenda = tab == Separador_Perfil ? Label_Perfil : Label_Senha;
    // The extra 6 pixels put the outline's bottom edge below the tab, so the tab looks open
    // towards the page.
    contorno->setGeometry(0, 0, tab->width(), tab->height() + 6);
    legenda->setGeometry(0, (tab->height() - legenda->height()) / 2, tab->width(),
                         legenda->height());
  }
  // With 25-pixel tabs the page outline starts at 35, and it ends 10 pixels above the bottom of
  // Frame_Centro.
  const int fundoSeparadores = 10 + separador.height();
  Shape_Frame->setGeometry(0, fundoSeparadores, Frame_Centro->width(),
                           Frame_Centro->height() - 10 - fundoSeparadores);

  // The page is 32 pixels wider than box and photo together, and the photo is set off from the box
  // by the box's height. A box taller than 32 pixels would push the photo past the page's right
  // edge.
  Frame_Perfil->setGeometry(16, fundoSeparadores + 16,
                            Moldura_Foto->width() + nome_.Barra->width() + 32,
                            Frame_Perfil->height());
  // Both pages occupy the same rectangle, so changing tabs needs no new layout.
  Frame_Senha->setGeometry(Frame_Perfil->geometry());

  Ajustar_Imagem_Check(Pic_Visualizar, Check_Visualizar);
  Ajustar_Imagem_Opcao(Pic_Masculino);
  Ajustar_Imagem_Opcao(Pic_Feminino);

  // Profile page.
  Erro.Shape_Erro->move(0, 0);
  for (const AccountParts::ErrorBand *b : {&Erro, &Erro2}) {
    b->Shape_Erro->setGeometry(0, 0, caixa.width(), b->Shape_Erro->height());
    // Centres the icon in the band: a band of 25 and an icon of 16 give 4. The text shares the
    // icon's top.
    const int topo = (b->Shape_Erro->height() - b->Image_Erro->height()) / 2;
    b->Image_Erro->move(4, topo);
    b->Label_Erro->move(24, topo);
  }
  Label_Nome_Completo->move(0, abaixo(Erro.Shape_Erro) + 3);
  nome_.Barra->move(0, abaixo(Label_Nome_Completo) + 3);
  Label_Email->move(0, abaixo(nome_.Barra) + 6);
  email_.Barra->move(0, abaixo(Label_Email) + 3);
  Label_Data_Nascimento->move(0, abaixo(email_.Barra) + 6);
  dia_.Barra->move(0, abaixo(Label_Data_Nascimento) + 3);
  mes_.Barra->move(dia_.Barra->x() + dia_.Barra->width() + 6, dia_.Barra->y());
  ano_.Barra->move(mes_.Barra->x() + mes_.Barra->width() + 6, dia_.Barra->y());
  Label_Pais->move(0, abaixo(dia_.Barra) + 6);
  pais_.Barra->move(0, abaixo(Label_Pais) + 3);
  Label_Genero->move(0, abaixo(pais_.Barra) + 16);
  Opcao_Masculino->move(Esquerda_Masculino, Label_Genero->y());
  Opcao_Feminino->move(Esquerda_Feminino, Label_Genero->y());
  // The mark pictures cover the options at the same position; raising them keeps the options from
  // being drawn over them.
  Pic_Masculino->move(Opcao_Masculino->pos());
  Pic_Feminino->move(Opcao_Feminino->pos());
  Pic_Masculino->raise();
  Pic_Feminino->raise();
  Moldura_Foto->move(nome_.Barra->x() + nome_.Barra->width() + nome_.Barra->height(),
                     nome_.Barra->y());
  // The male photo's size sets the area for either gender, so both default photos are expected to
  // have the same size.
  Image_Foto->setGeometry(
      (Moldura_Foto->width() - skin()->pictureSize("Foto_Masculino").width()) / 2,
      (Moldura_Foto->height() - skin()->pictureSize("Foto_Masculino").height()) / 2,
      skin()->pictureSize("Foto_Masculino").width(),
      skin()->pictureSize("Foto_Masculino").height());

  // Password page.
  Label_Senha_Actual->move(0, abaixo(Erro2.Shape_Erro) + 3);
  actual_.Barra->move(0, abaixo(Label_Senha_Actual) + 3);
  Label_Nova_Senha->move(0, abaixo(actual_.Barra) + 6);
  nova_.Barra->move(0, abaixo(Label_Nova_Senha) + 3);
  Label_Confirmar->move(0, abaixo(nova_.Barra) + 6);
  confirmar_.Barra->move(0, abaixo(Label_Confirmar) + 3);
  Check_Visualizar->setGeometry(0, abaixo(confirmar_.Barra) + 6, caixa.width(),
                                Check_Visualizar->height());
  Pic_Visualizar->move(Check_Visualizar->pos());
  Label_Esqueceu->move(0, abaixo(Check_Visualizar) + 16);

  Shape_Contorno->setGeometry(0, 0, ScaleWidth() - 1, Shape_Contorno->height());
  // Cuts one pixel from the present width, so it must run once per layout, and after the buttons
  // were placed against the full width.
  Frame_Botoes->resize(Frame_Botoes->width() - 1, Frame_Botoes->height());
}

void Form_Perfil::Carregar_Skin() {
  skinChrome();
  const QColor fundo = skin()->color("Cor_do_Fundo_dos_Formularios");
  const QColor letra = skin()->color("Cor_Letra_Label_Formulario");
  for (PictureBox *p : {Frame_Perfil, Frame_Senha, Separador_Perfil, Separador_Senha, Pic_Masculino,
                        Pic_Feminino}) {
    p->setBackColor(fundo);
  }
  for (OptionButton *o : {Opcao_Masculino, Opcao_Feminino}) {
    // The options are coloured through a copy of their palette; the changes take effect with
    // setPalette.
    QPalette p = o->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, letra);
    o->setPalette(p);
  }
  for (Label *l : {Label_Genero, Label_Perfil, Label_Senha}) {
    l->setForeColor(letra);
  }
  for (const AccountParts::TextField &f :
       {nome_, email_, dia_, mes_, ano_, pais_, actual_, nova_, confirmar_}) {
    AccountParts::skinTextField(f);
  }
  AccountParts::skinCheck(visualizar_);
  // From here the pictures go to their starting state, unticked and male, without asking the
  // controls. A gender chosen earlier has to be selected again after this call for its mark and
  // photo to show.
  Pic_Visualizar->setPicture(skin()->picture("Check_Normal"));
  Label_Esqueceu->setForeColor(skin()->color("Cor_Contorno_Caixas"));
  Pic_Masculino->setPicture(skin()->picture("Opcao_Over"));
  Pic_Feminino->setPicture(skin()->picture("Opcao_Normal"));
  Image_Foto->setPicture(skin()->picture("Foto_Masculino"));
  Moldura_Foto->setBackColor(skin()->color("Cor_Fundo_Textbox"));
  AccountParts::paintBoxFrame(Moldura_Foto);
  for (const PushButton &b : {actualizar_, ok_, cancelar_}) {
    skinPushButton(b);
  }
  // Page and tab outlines share one colour so that they read as a single line.
  const QColor linha = skin()->color("Cor_Line_Border_Frames");
  for (Shape *s : {Shape_Frame, Shape_Perfil, Shape_Senha}) {
    s->setBorderColor(linha);
  }
}
