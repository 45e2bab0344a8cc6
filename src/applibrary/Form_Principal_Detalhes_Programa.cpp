// The App library's details pane: one program's details, its vote and web site,
// and the dispatch of the pane's buttons.
#include "shell/Form_Principal.h"

#include "applibrary/ProgramDetails.h"
#include "core/Form_Skin.h"
#include "online/Module_Online.h"

namespace {

// The vote count arrives as text, and ProgramDetails picks the name of the skin picture that goes
// with it.
QPixmap starsPicture(const QString &votes) {
  return Form_Skin::instance()->picture(ProgramDetails::starPicture(votes));
}

} // namespace

void Form_Principal::Label_Mais_Informacoes_Click(int Index) {
  if (!Pic_Linha.exists(Index)) {
    return;
  }
  // Selecionar_Programa takes texts only, so the two pictures are copied afterwards from the row's
  // own controls.
  Selecionar_Programa(programRow(Index));
  Image_Logo->setPicture(Logotipo_Programa(Index)->Picture());
  Image_Tela->setPicture(Tela_Programa(Index)->Picture());
  // The title has its new caption by now, so its width is current. A title at x 100 that is 80
  // wide puts the downloads label at 190.
  Label *nome = Label_Frame_Informacoes(0);
  Label_Frame_Informacoes(5)->move(nome->x() + nome->width() + 10, Label_Frame_Informacoes(5)->y());
}

void Form_Principal::Selecionar_Programa(const ProgramRecord &Programa) {
  Ocultar_Frame_Central();
  Frame_Programas->show();
  showAppLibraryPane(Frame_Informacoes);
  const Module_Online::Ampulheta ampulheta;

  Label_Frame_Programas(3)->setCaption(Programa.titulo);
  Label_Frame_Programas(3)->show();
  // The tab takes its width from the caption, so the caption has to be set first.
  placeProgramsTab(3);
  Separador_Frame_Programas(3)->show();

  // Stored before Verificar_Se_Programa_Existe, which reads it back, and kept for a later
  // startPaneDownload.
  shownProgram = Programa;
  Label_Frame_Informacoes(0)->setCaption(Programa.titulo);
  Label_Frame_Informacoes(1)->setCaption(Programa.descricao);
  Label_Transferencias->setCaption(Programa.downloads);
  Label_Frame_Informacoes(5)->setCaption(ProgramDetails::downloadsCaption(Programa.downloads));
  Label_Frame_Informacoes(3)->setCaption(Programa.programa);
  Text_Informacao->setText(Programa.observacoes);
  Frame_Avaliacao->setPicture(starsPicture(Programa.avaliacao));
  Label_Votos->setCaption(Programa.avaliacao);
  Label_Frame_Informacoes(2)->setCaption(Label_Rating + ": " + Programa.avaliacao);
  Label_Id_Programa->setCaption(Programa.id);
  Label_Site_Programa->setCaption(Programa.site);
  // The web site label is shown only when there is an address to open.
  Label_Frame_Informacoes(4)->setVisible(!Programa.site.isEmpty());
  // Comes last because, for an installed program, it replaces label 3 with the installation date
  // and sets the buttons.
  Verificar_Se_Programa_Existe();
}

void Form_Principal::Imagem_Votar_Click() {
  const ProgramDetails::Vote voto =
      ProgramDetails::vote(Label_Id_Programa->Caption(), Label_Votos->Caption());
  // A vote that is not accepted leaves the count and the stars as they were.
  if (!voto.accepted) {
    return;
  }
  // The hidden bookkeeping is in this caption: the next vote starts from the count stored here.
  Label_Votos->setCaption(voto.votes);
  Label *votos = Label_Frame_Informacoes(2);
  votos->setCaption(Label_Rating + ": " + voto.votes);
  votos->resize(Frame_Avaliacao->width(), votos->height());
  Frame_Avaliacao->setPicture(starsPicture(voto.votes));
}

void Form_Principal::Label_Frame_Informacoes_Click(int Index) {
  // All the pane's labels are wired to this handler, but only the web site label reacts.
  if (Index == 4) {
    ProgramDetails::openSite(Label_Site_Programa->Caption());
  }
}

void Form_Principal::Label_Botao_Frame_Informacoes_Click(int Index) {
  Ocultar_menus();
  switch (Index) {
  case 0: {
    // The download text is compared first: when both texts are equal it downloads.
    const QString legenda = Label_Botao_Frame_Informacoes(0)->Caption();
    // Button 0 has no state variable; its caption tells whether it downloads or removes, so
    // whoever changes the caption changes the action.
    if (legenda == Button_Transfer_Program) {
      startPaneDownload();
    } else if (legenda == Button_Remove_Program) {
      removePaneProgram();
    }
    break;
  }
  case 1:
    cancelPaneDownload();
    break;
  case 2:
    ProgramInstall::run(Label_Frame_Informacoes(0)->Caption());
    break;
  default:
    break;
  }
}
