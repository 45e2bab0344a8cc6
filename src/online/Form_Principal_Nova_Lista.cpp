// The new-playlist action of the action bar: an empty playlist with its sidebar entry.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/clsFlexSettings.h"
#include "online/ActionBar.h"

#include <QDir>

namespace {

// A new element of a sidebar array, made like the one before it.
template <class T> T *loadLike(ControlArray<T> &array, int index) {
  T *antes = array(index - 1);
  T *novo = array.Load(index, antes->parentWidget());
  novo->resize(antes->size());
  novo->setFont(antes->font());
  return novo;
}

} // namespace

void Form_Principal::newPlaylist() {
  Grelha_Listas->Clear();
  Formatar_Grelha_Musica(Grelha_Listas);
  Grelha_Listas->setRows(1);
  // The grid no longer holds the playlist opened before: no save may write it there.
  Lista_Actual = -1;
  Verificar_Contador();

  const QString Pasta = Online::playlistFolder();
  const QString Nome =
      Online::newPlaylistName(Pasta, Name_Of_New_Playlist, Nome_Nova_Lista, Contador_Listas);
  clsFlexSettings Ficheiro;
  Ficheiro.setFlexGrid(Grelha_Listas);
  if (!Ficheiro.SaveSettings(QDir(Pasta).filePath(Nome), true, true, true, true)) {
    return; // the grid-file writer has said why
  }
  File_Lista->setPattern(QStringLiteral("*.ini"));
  File_Lista->setPath(Pasta);
  File_Lista->Refresh();
  if (File_Lista->ListCount() == 0) {
    return;
  }

  QString Legenda = Nome;
  if (Legenda.endsWith(QLatin1String(".ini"))) {
    Legenda.chop(4);
  }
  Legenda.prepend(Prefixo_Topico);
  const QColor Destaque = Form_Skin::instance()->color("Cor_Letra_Topico_Over");
  int C = 0;
  if (!Label_Topico_Lista(0)->isHidden()) {
    Repor_a_Cor_Dos_Topicos();
    C = Label_Topico_Lista.UBound() + 1;
    Image *Destaque_Antes = Shape_Topico_Lista(C - 1);
    Image *Fundo = loadLike(Shape_Topico_Lista, C);
    Fundo->setPicture(Destaque_Antes->Picture());
    Fundo->move(Destaque_Antes->x(), Destaque_Antes->y() + Destaque_Antes->height());
    Label *Topico = loadLike(Label_Topico_Lista, C);
    Topico->setAutoSize(Label_Topico_Lista(C - 1)->AutoSize());
    Topico->setBackStyle(Label_Topico_Lista(C - 1)->BackStyle());
    Topico->setBackColor(Label_Topico_Lista(C - 1)->BackColor());
    Topico->setCaption(Legenda);
    Topico->move(Label_Topico_Lista(C - 1)->x(),
                 Fundo->y() + (Fundo->height() - Topico->height()) / 2);
    Image *Icone = loadLike(Icon_Topico_Lista, C);
    Icone->move(Icon_Topico_Lista(C - 1)->x(),
                Fundo->y() + (Fundo->height() - Icone->height()) / 2);
    Fundo->setVisible(true);
    Topico->setVisible(true);
    Icone->setVisible(true);
    Fundo->lower();
    Topico->setForeColor(Destaque);
  } else {
    Label_Topico_Lista(0)->setCaption(Legenda);
    Label_Topico_Lista(0)->setVisible(true);
    Shape_Topico_Lista(0)->setVisible(true);
    Icon_Topico_Lista(0)->setVisible(true);
    Label_Topico_Lista(0)->setForeColor(Destaque);
  }
  // The new playlist is the open one: its saves write its own file.
  Lista_Actual = C;
  Icon_Topico_Lista(C)->setPicture(Form_Skin::instance()->picture("Icon_Topico_Lista_Over"));
  Frame_Separador_Barra_Lateral(2)->resize(Frame_Separador_Barra_Lateral(2)->width(),
                                           (Shape_Topico_Lista.Count() + 1) *
                                               Separador_Barra_Lateral(0)->height());
  Label_Topico_Lista_DblClick(C);
}
