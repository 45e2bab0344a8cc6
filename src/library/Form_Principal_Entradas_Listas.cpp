// The playlist entries of the sidebar.
#include "shell/Form_Principal.h"

#include "library/LibraryGrids.h"
#include "platform/system/ProgramFolder.h"
#include "shell/LayoutMath.h"

#include <QFileInfo>

// Builds one sidebar entry, made of a line picture, a caption and an icon, for each playlist file
// in the program's playlist folder. Entry 0 already exists and serves as the pattern; the others
// are loaded into the three control arrays under the same index, each placed below the one before.
// The captions and the height of the section come last, from the list of files found.
void Form_Principal::Carregar_Listas() {
  const QString pasta = ProgramFolder::file(QStringLiteral("Library/Playlist/"));
  Dir_Lista->setPath(pasta);
  File_Lista->setPattern(QStringLiteral("*.ini"));
  File_Lista->setPath(pasta);
  // Regular files only (a folder named like a playlist is none).
  QStringList ficheiros;
  for (int i = 0; i < File_Lista->ListCount(); ++i) {
    const QString nome = File_Lista->List(i);
    if (QFileInfo(pasta + nome).isFile()) {
      ficheiros << nome;
    }
  }
  // Without a playlist the entries and the section's height stay as they were.
  if (ficheiros.isEmpty()) {
    return;
  }

  Label *legenda0 = Label_Topico_Lista(0);
  Image *linha0 = Shape_Topico_Lista(0);
  Image *icone0 = Icon_Topico_Lista(0);
  legenda0->setCaption(QString());
  legenda0->show();
  linha0->hide();
  icone0->show();
  // Comes before the loop because the new captions copy the colours that entry 0 has after this
  // call.
  Repor_a_Cor_Dos_Topicos();

  QWidget *corpo = legenda0->parentWidget();
  for (int k = 1; k < ficheiros.size(); ++k) {
    Image *linhaAntes = Shape_Topico_Lista(k - 1);
    Image *linha = Shape_Topico_Lista.Load(k, corpo);
    linha->setPicture(linha0->Picture());
    linha->setStretch(linha0->Stretch());
    // The hidden line still carries the layout: its y and height place the next line and centre
    // the caption and icon. With entry 0 at y 10 and a height of 25, entry 1 is at 35 and entry 2
    // at 60.
    linha->setGeometry(linhaAntes->x(), linhaAntes->y() + linhaAntes->height(), linha0->width(),
                       linha0->height());
    linha->hide();

    Label *legenda = Label_Topico_Lista.Load(k, corpo);
    legenda->setFont(legenda0->font());
    legenda->setForeColor(legenda0->ForeColor());
    legenda->setBackColor(legenda0->BackColor());
    legenda->setBackStyle(legenda0->BackStyle());
    legenda->setAlignment(legenda0->Alignment());
    legenda->setAutoSize(legenda0->AutoSize());
    legenda->setCursor(legenda0->cursor());
    legenda->resize(legenda0->size());
    legenda->move(Label_Topico_Lista(k - 1)->x(),
                  linha->y() + LayoutMath::centred(linha->height(), legenda->height()));
    legenda->show();

    Image *icone = Icon_Topico_Lista.Load(k, corpo);
    icone->setPicture(icone0->Picture());
    icone->setStretch(icone0->Stretch());
    icone->setCursor(icone0->cursor());
    icone->setGeometry(Icon_Topico_Lista(k - 1)->x(),
                       linha->y() + LayoutMath::centred(linha->height(), icone0->height()),
                       icone0->width(), icone0->height());
    icone->show();

    // Goes behind its siblings, so that the line does not cover the caption and icon when it is
    // shown.
    linha->lower();
  }
  // Starts at 0, since the pattern entry got an empty caption above.
  for (int k = 0; k < ficheiros.size(); ++k) {
    Label_Topico_Lista(k)->setCaption(LibraryGrids::playlistCaption(ficheiros[k]));
  }
  PictureBox *cabecalho = Separador_Barra_Lateral(0);
  // One header height for the header itself and one for each entry: four playlists under a header
  // of 30 make 150.
  Frame_Separador_Barra_Lateral(2)->resize(Frame_Separador_Barra_Lateral(2)->width(),
                                           int(ficheiros.size() + 1) * cabecalho->height());
}
