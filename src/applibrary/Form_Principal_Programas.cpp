// The App library page of the main window: the category home, the list of
// programs with its 21 row slots, and the breadcrumb bar; the events of the page.
#include "shell/Form_Principal.h"

#include "applibrary/Catalogue.h"
#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "online/Module_Online.h"

namespace {

// &H00808080: the description of a collapsed row.
const QColor Cor_Descricao(128, 128, 128);
// &H00CBB534: the background of the expanded row.
const QColor Cor_Linha_Aberta(0x34, 0xB5, 0xCB);

// A row's height is that of its background picture, which is how Pic_Linha_Click tells open from
// closed.
int heightOf(const char *picture) {
  return Form_Skin::instance()->pictureSize(QString::fromLatin1(picture)).height();
}

QPixmap skinPicture(const char *picture) {
  return Form_Skin::instance()->picture(QString::fromLatin1(picture));
}

} // namespace

// ---- Categories ----

void Form_Principal::Icon_Pasta_Categoria_Click(int Index) {
  // A list still filling keeps its rows: the choice is ignored.
  if (Catalogue::busy()) {
    return;
  }
  // A new choice of category leaves the program shown before, so its tab and caption go.
  Separador_Frame_Programas(3)->hide();
  Label_Frame_Programas(3)->hide();
  Label_Frame_Programas(3)->setCaption(QString());
  // An index without a category gives an empty result, and nothing is loaded.
  const auto categoria = Catalogue::category(Index);
  if (!categoria) {
    return;
  }
  const Module_Online::Ampulheta ampulheta;
  Selecionar_Categoria(categoria->word, Module_Geral::languageText("Main", categoria->captionKey));
}

// Hovering puts the category's name in the title; an unknown index leaves the title unchanged.
void Form_Principal::Icon_Pasta_Categoria_MouseMove(int Index) {
  if (const auto categoria = Catalogue::category(Index)) {
    Label_Titulo_Frame_Programas(2)->setCaption(
        Module_Geral::languageText("Main", categoria->captionKey));
  }
}

void Form_Principal::Selecionar_Categoria(const QString &Categoria_Selecionada,
                                          const QString &texto_categoria) {
  Formatar_Lista_Programas();
  Label_Frame_Programas(2)->setCaption(texto_categoria);
  Label_Frame_Programas(2)->show();
  // Called once the caption is in place, because the tab is sized from the label's width.
  placeProgramsTab(2);
  Separador_Frame_Programas(2)->show();
  Carregar_Programas(Categoria_Selecionada);
}

void Form_Principal::Carregar_Programas(const QString &Categoria_Selecionada) {
  // The rows are emptied and stacked before the answer fills them.
  Formatar_Lista_Programas();
  // Needs the heights the first call has reset: with rows of 40 pixels the tops become 0, 40, 80
  // and so on.
  Ajustar_Linha_Lista_Programas();
  Formatar_Lista_Programas();
  // The callback receives a slot number and its data, so the catalogue itself never touches the
  // controls.
  const Catalogue::Outcome outcome =
      Catalogue::load(Categoria_Selecionada,
                      [this](int slot, const CatalogueRow &row) { fillProgramRow(slot, row); });
  switch (outcome) {
  // These two leave the current pane in place. The remaining outcomes go on to show the list,
  // which has no rows when there are no programs.
  case Catalogue::Outcome::Failed:
  case Catalogue::Outcome::Busy:
    return;
  case Catalogue::Outcome::NoPrograms:
    Label_Nenum_Resultado->show();
    break;
  case Catalogue::Outcome::Refused:
  case Catalogue::Outcome::Filled:
    break;
  }
  showAppLibraryPane(Frame_Lista);
}

// ---- Rows ----

void Form_Principal::fillProgramRow(int Index, const CatalogueRow &row) {
  // Data for a slot the window does not have is dropped.
  if (!Pic_Linha.exists(Index)) {
    return;
  }
  const ProgramRecord &r = row.record;
  // The row's labels are the only store for its record: programRow reads the same captions back,
  // so a field added here must be added there as well.
  Label_Programa(Index)->setCaption(r.programa);
  Label_Nome(Index)->setCaption(r.titulo);
  Label_Descricao(Index)->setCaption(r.descricao);
  Label_Downloads(Index)->setCaption(r.downloads);
  Label_Observacoes(Index)->setCaption(r.observacoes);
  Label_Icon(Index)->setCaption(r.icon);
  Label_Logotipo(Index)->setCaption(r.logotipo);
  Label_Tela(Index)->setCaption(r.tela);
  Label_Avaliacao(Index)->setCaption(r.avaliacao);
  Label_Id(Index)->setCaption(r.id);
  Label_Site(Index)->setCaption(r.site);
  // The images arrive as QImage and become pixmaps here; a null image gives a null pixmap and an
  // empty picture.
  Icon_Programa(Index)->setPicture(QPixmap::fromImage(row.icon));
  Logotipo_Programa(Index)->setPicture(QPixmap::fromImage(row.logo));
  Tela_Programa(Index)->setPicture(QPixmap::fromImage(row.screenshot));
  // Formatar_Lista_Programas hid every slot, so only those filled become visible.
  Pic_Linha(Index)->show();
  setRowInstalled(Index, row.installed);
}

ProgramRecord Form_Principal::programRow(int Index) const {
  ProgramRecord r;
  // A missing slot gives a record with empty fields, which callers have to expect.
  if (!Pic_Linha.exists(Index)) {
    return r;
  }
  r.programa = Label_Programa(Index)->Caption();
  r.titulo = Label_Nome(Index)->Caption();
  r.descricao = Label_Descricao(Index)->Caption();
  r.downloads = Label_Downloads(Index)->Caption();
  r.observacoes = Label_Observacoes(Index)->Caption();
  r.icon = Label_Icon(Index)->Caption();
  r.logotipo = Label_Logotipo(Index)->Caption();
  r.tela = Label_Tela(Index)->Caption();
  r.avaliacao = Label_Avaliacao(Index)->Caption();
  r.id = Label_Id(Index)->Caption();
  r.site = Label_Site(Index)->Caption();
  return r;
}

void Form_Principal::setRowInstalled(int Index, bool installed) {
  // Only an installed program can be run.
  Botao_Executar_Programa(Index)->setEnabled(installed);
  Label_Executar_Programa(Index)->setEnabled(installed);
  // This caption is also the switch that Label_Remover_Transferencia_Click reads, so it must be
  // one of these two texts.
  Label_Remover_Transferencia(Index)->setCaption(installed ? Button_Remove_Program
                                                           : Button_Transfer_Program);
}

// Brings every slot back to empty, hidden and closed. It sets heights but not positions, so a list
// that had an open row needs Ajustar_Linha_Lista_Programas afterwards.
void Form_Principal::Formatar_Lista_Programas() {
  const int normal = heightOf("Linha_Normal");
  for (int i = 0; i < Catalogue::RowSlots; ++i) {
    PictureBox *linha = Pic_Linha(i);
    linha->hide();
    linha->resize(linha->width(), normal);
    // The arrays are listed by pointer, so the loop works on the window's own arrays and not on
    // copies.
    for (ControlArray<Image> *p : {&Icon_Programa, &Logotipo_Programa, &Tela_Programa}) {
      (*p)(i)->setPicture(QPixmap());
    }
    for (ControlArray<Label> *h :
         {&Label_Programa, &Label_Nome, &Label_Descricao, &Label_Downloads, &Label_Observacoes,
          &Label_Icon, &Label_Logotipo, &Label_Tela, &Label_Avaliacao, &Label_Id, &Label_Site}) {
      (*h)(i)->setCaption(QString());
    }
    Label_Nome(i)->setForeColor(Qt::black);
    Label_Descricao(i)->setForeColor(Cor_Descricao);
    Progresso(i)->hide();
    linha->setBackColor(Qt::white);
    Botao_Mais_Informacoes(i)->setPicture(skinPicture("Botao_Linha_Normal"));
    Botao_Mais_Informacoes(i)->hide();
    Botao_Remover_Transferencia(i)->hide();
    Botao_Executar_Programa(i)->hide();
  }
  Label_Nenum_Resultado->hide();
}

// Stacks the slots without gaps, hidden ones included. With rows of 40 and slot 1 open at 80, the
// tops are 0, 40, 120, 160.
void Form_Principal::Ajustar_Linha_Lista_Programas() {
  int topo = 0;
  for (int i = 0; i < Catalogue::RowSlots; ++i) {
    PictureBox *linha = Pic_Linha(i);
    linha->move(linha->x(), topo);
    topo += linha->height();
  }
}

// Closes the rows but, unlike Formatar_Lista_Programas, keeps their contents and visibility.
// Positions are left to the caller.
void Form_Principal::Repor_Altura_das_Linhas() {
  const int normal = heightOf("Linha_Normal");
  for (int i = 0; i < Catalogue::RowSlots; ++i) {
    Pic_Linha(i)->resize(Pic_Linha(i)->width(), normal);
    Pic_Linha(i)->setBackColor(Qt::white);
    Botao_Mais_Informacoes(i)->hide();
    Botao_Remover_Transferencia(i)->hide();
    Botao_Executar_Programa(i)->hide();
    Label_Nome(i)->setForeColor(Qt::black);
    Label_Descricao(i)->setForeColor(Cor_Descricao);
  }
}

void Form_Principal::Pic_Linha_Click(int Index) {
  if (!Pic_Linha.exists(Index)) {
    return;
  }
  PictureBox *linha = Pic_Linha(Index);
  const int normal = heightOf("Linha_Normal");
  // There is no flag for an open row: any height other than the closed one counts as open. The two
  // skin pictures therefore need different heights.
  const bool aberta = linha->height() != normal;
  // Opening a row closes the others first, so no more than one is open. Closing changes only the
  // row clicked.
  if (!aberta) {
    Repor_Altura_das_Linhas();
  }
  // From here on aberta still holds the state before the click, so each choice below picks the
  // opposite look.
  linha->resize(linha->width(), aberta ? normal : heightOf("Linha_Over"));
  linha->setBackColor(aberta ? QColor(Qt::white) : Cor_Linha_Aberta);
  Botao_Mais_Informacoes(Index)->setPicture(
      skinPicture(aberta ? "Botao_Linha_Normal" : "Botao_Linha_Over"));
  const QPixmap botao2 = skinPicture(aberta ? "Botao_Linha_2_Normal" : "Botao_Linha_2_Over");
  Botao_Remover_Transferencia(Index)->setPicture(botao2);
  Botao_Executar_Programa(Index)->setPicture(botao2);
  for (PictureBox *b : {Botao_Mais_Informacoes(Index), Botao_Remover_Transferencia(Index),
                        Botao_Executar_Programa(Index)}) {
    // The buttons belong to the open row only.
    b->setVisible(!aberta);
  }
  Label_Nome(Index)->setForeColor(aberta ? QColor(Qt::black) : QColor(Qt::white));
  Label_Descricao(Index)->setForeColor(aberta ? Cor_Descricao : QColor(Qt::white));
  // The clicked row has a new height, so the rows below it have to move.
  Ajustar_Linha_Lista_Programas();
}

// ---- Breadcrumb ----

void Form_Principal::placeProgramsTab(int k) {
  // Reads the tab before it, so k must be at least 1 and the tabs are placed from left to right.
  Image *antes = Separador_Frame_Programas(k - 1);
  Image *tab = Separador_Frame_Programas(k);
  Label *legenda = Label_Frame_Programas(k);
  // Leaves 20 pixels on each side of the caption. After a tab at 0 that is 100 wide, a 60-wide
  // caption gives a tab at 100, also 100 wide, with its text at 120.
  tab->setGeometry(antes->x() + antes->width(), tab->y(), legenda->width() + 40, tab->height());
  legenda->move(tab->x() + 20, legenda->y());
}

void Form_Principal::showAppLibraryPane(QWidget *pane) {
  // One loop shows the wanted pane and hides the rest, so two can never be left visible together;
  // a null pane hides all three.
  for (QWidget *p :
       {static_cast<QWidget *>(Frame_Programas_Home), static_cast<QWidget *>(Frame_Lista),
        static_cast<QWidget *>(Frame_Informacoes)}) {
    p->setVisible(p == pane);
  }
  // Voting makes sense for one program only, so its controls follow the details pane.
  const bool detalhes = pane == Frame_Informacoes;
  Label_Botao(20)->setVisible(detalhes);
  Imagem_Votar->setVisible(detalhes);
}

void Form_Principal::Separador_Frame_Programas_Click(int Index) {
  // Separator 0 leads home; the others act like the label of the same index.
  if (Index != 0) {
    Label_Frame_Programas_Click(Index);
    return;
  }
  // Nothing is done when the home pane is already up, which keeps the title that hovering has set.
  if (Frame_Programas_Home->isHidden()) {
    showAppLibraryPane(Frame_Programas_Home);
    Label_Titulo_Frame_Programas(2)->setCaption(QString());
  }
}

void Form_Principal::Label_Frame_Programas_Click(int Index) {
  switch (Index) {
  case 1:
    // No list of installed programs: the tab shows no pane.
    showAppLibraryPane(nullptr);
    break;
  case 2:
    // The list is only brought back, not loaded again, so its rows and any open row are as the
    // user left them.
    if (Frame_Lista->isHidden()) {
      showAppLibraryPane(Frame_Lista);
    }
    break;
  case 3:
    // Shows the details last selected, without checking the installation again.
    if (Frame_Informacoes->isHidden()) {
      showAppLibraryPane(Frame_Informacoes);
    }
    break;
  default:
    break;
  }
}

// ---- Events ----

void Form_Principal::connectAppLibraryEvents() {
  // Connects each existing element of a control array to one handler. The index is captured by
  // value, because the loop variable is gone when the click comes; gaps in an array are skipped.
  const auto porIndice = [this](auto &array, auto handler) {
    for (int i = array.LBound(); i <= array.UBound(); ++i) {
      if (array.exists(i)) {
        connectGuarded(array(i), &Control::Click, this,
                       [this, handler, i] { (this->*handler)(i); });
      }
    }
  };
  // Unlike porIndice this loop does not test for gaps, so the category icons need an unbroken run
  // of indexes.
  for (int i = Icon_Pasta_Categoria.LBound(); i <= Icon_Pasta_Categoria.UBound(); ++i) {
    connectGuarded(Icon_Pasta_Categoria(i), &Control::MouseMove, this,
                   [this, i] { Icon_Pasta_Categoria_MouseMove(i); });
  }
  porIndice(Icon_Pasta_Categoria, &Form_Principal::Icon_Pasta_Categoria_Click);
  porIndice(Separador_Frame_Programas, &Form_Principal::Separador_Frame_Programas_Click);
  porIndice(Label_Frame_Programas, &Form_Principal::Label_Frame_Programas_Click);
  connectGuarded(Separador_Frame_Programas(0), &Control::MouseMove, this,
                 &Form_Principal::Repor_Objectos);

  // The name and description labels cover parts of the row and take the clicks there, so they lead
  // to the same handler.
  porIndice(Pic_Linha, &Form_Principal::Pic_Linha_Click);
  porIndice(Label_Nome, &Form_Principal::Pic_Linha_Click);
  porIndice(Label_Descricao, &Form_Principal::Pic_Linha_Click);
  // A button and the caption on it are separate controls; both are connected so that a click
  // anywhere on the button works. The same holds for the pairs below.
  porIndice(Botao_Mais_Informacoes, &Form_Principal::Label_Mais_Informacoes_Click);
  porIndice(Label_Mais_Informacoes, &Form_Principal::Label_Mais_Informacoes_Click);
  porIndice(Botao_Remover_Transferencia, &Form_Principal::Label_Remover_Transferencia_Click);
  porIndice(Label_Remover_Transferencia, &Form_Principal::Label_Remover_Transferencia_Click);
  porIndice(Botao_Executar_Programa, &Form_Principal::Label_Executar_Programa_Click);
  porIndice(Label_Executar_Programa, &Form_Principal::Label_Executar_Programa_Click);

  connectGuarded(Imagem_Votar, &Control::Click, this, &Form_Principal::Imagem_Votar_Click);
  porIndice(Label_Frame_Informacoes, &Form_Principal::Label_Frame_Informacoes_Click);
  porIndice(Botao_Frame_Informacoes, &Form_Principal::Label_Botao_Frame_Informacoes_Click);
  porIndice(Label_Botao_Frame_Informacoes, &Form_Principal::Label_Botao_Frame_Informacoes_Click);

  // The pane and the rows have separate handlers, so a download in one never changes the progress
  // shown in the other. The handlers read paneDownload here and rowDownload for the rows.
  connectGuarded(dl, &dl::DownloadProgress, this, &Form_Principal::dl_DownloadProgress);
  connectGuarded(dl, &dl::DownloadErrors, this, &Form_Principal::dl_DownloadErrors);
  connectGuarded(dl, &dl::DowloadComplete, this, &Form_Principal::dl_DowloadComplete);
  connectGuarded(Download_Programa, &dl::DownloadProgress, this,
                 &Form_Principal::Download_Programa_DownloadProgress);
  connectGuarded(Download_Programa, &dl::DownloadErrors, this,
                 &Form_Principal::Download_Programa_DownloadErrors);
  connectGuarded(Download_Programa, &dl::DowloadComplete, this,
                 &Form_Principal::Download_Programa_DowloadComplete);
}
