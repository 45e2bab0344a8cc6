// The album strip of the main window: its folders, building and removing its tiles,
// the cover drawing, and the events of the strip and of the status-bar and view icons.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "library/AlbumFolders.h"
#include "library/CoverFit.h"
#include "platform/forms/DoEvents.h"

namespace {

QPixmap skinPicture(const char *name) {
  return Form_Skin::instance()->picture(QLatin1String(name));
}

} // namespace

// Adds to the list without clearing it, so the caller empties it first. DoEvents lets waiting
// events run before this returns.
void Form_Principal::Listar_Pastas(const QString &Pasta) {
  for (const QString &pasta : AlbumFolders::list(Pasta)) {
    Lista_Pastas->AddItem(pasta);
  }
  DoEvents();
}

// Rebuilds the strip from the folders under Text_Caminho. Tile 0 is permanent and serves as the
// model: its size, colours and label positions are copied to tiles 1 and up, which are loaded as
// needed. The strip is hidden and the "no album" label shown first, which is already the right
// state if no folder turns up.
void Form_Principal::Criar_Album_Musica() {
  DoEvents();
  Lista_Pastas->Clear();
  Listar_Pastas(Text_Caminho->Text());
  Frame_Slide_Album->hide();
  Label_Nenhum_Album->show();
  const int count = Lista_Pastas->ListCount();
  // Tiles of an earlier build that this one does not reach go.
  const int ultimo = Image_Album.UBound();
  // Going from 8 tiles to 3 unloads 3 to 7. With no folders, max makes the loop start at 1, so the
  // permanent tile 0 is not unloaded. The upper bound is read beforehand because unloading may
  // change it.
  for (int k = std::max(count, 1); k <= ultimo; ++k) {
    Image_Album.Unload(k);
    Label_Directorio_Album.Unload(k);
    Label_Nome_Album.Unload(k);
  }
  if (count == 0) {
    // Nothing to scroll: the bar goes with the strip.
    Barra_Slider_Album->hide();
    return;
  }

  LightPicture *tile0 = Image_Album(0);
  LightText *nome0 = Label_Nome_Album(0);
  LightText *pasta0 = Label_Directorio_Album(0);
  const QRect t0 = tile0->geometry();
  if (Text_Visualizacao->Text() == QLatin1String("2")) {
    Frame_Slide_Album->show();
  }
  const QString dica = Module_INI::Ler_INI(QStringLiteral("Main"), QStringLiteral("Image_Album"),
                                           Module_Geral::Ficheiro_Idioma);
  const QPixmap capa = skinPicture("Image_Album");
  tile0->setToolTipText(dica);
  tile0->show();
  tile0->setPicture(capa);
  Label_Nenhum_Album->hide();
  // Like the strip window, the scroll bar shows in the album view only.
  Barra_Slider_Album->setVisible(Text_Visualizacao->Text() == QLatin1String("2"));

  // The directory label holds the full line from the list, the name label just its last part.
  pasta0->setCaption(Lista_Pastas->List(0));
  nome0->setText(AlbumFolders::lastPart(Lista_Pastas->List(0)));
  nome0->show();
  // Sets the name inside the tile, 10 from the left, right and bottom: on a 100 by 100 tile at 0,
  // 0 a name 20 high goes to 10, 70 and is 80 wide. The other names copy this y, so it must be set
  // before the loop.
  nome0->setGeometry(t0.x() + 10, t0.y() + t0.height() - nome0->height() - 10, t0.width() - 20,
                     nome0->height());
  // The name lies over the tile; letting the mouse through keeps clicks on it going to the tile,
  // which has the handlers.
  nome0->setMouseTransparent(true);
  tile0->setTakesFocus(true);

  for (int k = 1; k < count; ++k) {
    const QString linha = Lista_Pastas->List(k);
    LightPicture *tile = Image_Album.Load(k, Frame_Slide);
    tile->setPicture(capa);
    tile->setBackColor(tile0->BackColor());
    tile->setTakesFocus(true);
    // Measured from the tile before it, so the tiles must be made in rising order. With tiles 100
    // wide and the first at 0, they start at 110, 220 and so on.
    tile->setGeometry(Image_Album(k - 1)->x() + t0.width() + 10, t0.y(), t0.width(), t0.height());
    tile->setToolTipText(dica);
    tile->show();

    LightText *pasta = Label_Directorio_Album.Load(k, Frame_Slide);
    pasta->setGeometry(tile->x() + 10, pasta0->y(), t0.width() - 20, pasta0->height());
    pasta->setCaption(linha);

    LightText *nome = Label_Nome_Album.Load(k, Frame_Slide);
    nome->setForeColor(nome0->ForeColor());
    nome->setBackColor(nome0->BackColor());
    nome->setBackStyle(nome0->BackStyle());
    nome->setAlignment(nome0->Alignment());
    nome->setMouseTransparent(true);
    nome->setGeometry(tile->x() + 10, nome0->y(), t0.width() - 20, nome0->height());
    nome->setText(AlbumFolders::lastPart(linha));
    nome->show();
    nome->raise();
  }
  // Counts a gap of 10 after the last tile as well: three tiles 100 wide give 330.
  Frame_Slide->resize((t0.width() + 10) * count, Frame_Slide->height());
  // A new strip starts at its beginning, the knob with it.
  Frame_Slide->move(0, Frame_Slide->y());
  Slide_Album->move(0, Slide_Album->y());

  // The selected index and the highlighted picture go together. The highlight is set after the
  // loop, as tile 0 got the ordinary picture above.
  Album_Selecionado = 0;
  tile0->setPicture(skinPicture("Image_Album_Over"));
  Label_Album->setCaption(Label_Topico_Barra_Lateral(0)->Caption());
}

// Empties the strip without building a new one. Tile 0 and its labels are cleared but kept, since
// Criar_Album_Musica uses them as the model for the next strip; the tiles from 1 up are unloaded.
void Form_Principal::Apagar_Album_Musica() {
  Lista_Pastas->Clear();
  Label_Album->setCaption(QString());
  Label_Directorio_Album(0)->setCaption(QString());
  Label_Nome_Album(0)->setText(QString());
  Frame_Slide_Album->hide();
  Label_Nenhum_Album->show();
  Image_Album(0)->hide();
  const int ultimo = Image_Album.UBound();
  for (int k = 1; k <= ultimo; ++k) {
    // Hidden at once: the controls themselves go when the events run.
    for (LightControl *c : std::initializer_list<LightControl *>{
             Image_Album(k), Label_Directorio_Album(k), Label_Nome_Album(k)}) {
      // An index in the range may have no control; the test lets the loop pass over it.
      if (c) {
        c->hide();
      }
    }
    Image_Album.Unload(k);
    Label_Directorio_Album.Unload(k);
    Label_Nome_Album.Unload(k);
  }
}

// Paints the current cover into the box at the place and size that fitCover works out from the two
// sizes. With no box, no cover or an empty rectangle it returns without drawing or clearing, so
// the box keeps what it showed.
void Form_Principal::Desenhar_Capa_Ajustada(PictureBox *box) {
  if (!box || Imagem_Capa.isNull()) {
    return;
  }
  const QRect onde = fitCover(Imagem_Capa.size(), box->size());
  if (onde.isEmpty()) {
    return;
  }
  box->PaintPicture(QPixmap::fromImage(Imagem_Capa), onde.x(), onde.y(), onde.width(),
                    onde.height());
}

void Form_Principal::connectStripAndIconEvents() {
  // The tiles are wired through a function of tile and index, because Criar_Album_Musica loads and
  // unloads them long after a one-time connection could be made here. The index is captured by
  // value, so a tile keeps reporting its own number.
  Image_Album.setWire([this](LightPicture *tile, int k) {
    connectGuarded(tile, &LightControl::Click, this, [this, k] { Image_Album_Click(k); });
    connectGuarded(tile, &LightControl::DblClick, this, [this, k] { Image_Album_DblClick(k); });
    // KeyCode is passed on by reference, so a change made by the handler reaches the sender.
    connectGuarded(tile, &LightControl::KeyDown, this,
                   [this, k](int &KeyCode, int Shift) { Image_Album_KeyDown(k, KeyCode, Shift); });
  });
  connectGuarded(Fundo_Barra_Slider_Album_Dir, &Control::MouseDown, this,
                 &Form_Principal::Fundo_Barra_Slider_Album_Dir_MouseDown);
  connectGuarded(Fundo_Barra_Slider_Album_Dir, &Control::MouseUp, this,
                 &Form_Principal::Fundo_Barra_Slider_Album_Dir_MouseUp);
  connectGuarded(Fundo_Barra_Slider_Album_Esq, &Control::MouseDown, this,
                 &Form_Principal::Fundo_Barra_Slider_Album_Esq_MouseDown);
  connectGuarded(Fundo_Barra_Slider_Album_Esq, &Control::MouseUp, this,
                 &Form_Principal::Fundo_Barra_Slider_Album_Esq_MouseUp);
  connectGuarded(Slide_Album, &Control::MouseDown, this, &Form_Principal::Slide_Album_MouseDown);
  connectGuarded(Slide_Album, &Control::MouseMove, this, &Form_Principal::Slide_Album_MouseMove);
  connectGuarded(Slide_Album, &Control::MouseUp, this, &Form_Principal::Slide_Album_MouseUp);
  connectGuarded(Timer_Mover, &Timer::Tick, this, &Form_Principal::Timer_Mover_Timer);
  connectGuarded(Timer_Album, &Timer::Tick, this, &Form_Principal::Timer_Album_Timer);

  // The icons are a fixed set, 0 to 5 here and 0 to 2 below, so they are connected directly.
  // Capturing k by value matters: the handlers run after the loop has ended, when a reference to k
  // would no longer be valid.
  for (int k = 0; k <= 5; ++k) {
    Image *icon = Icon_Barra_Informacoes(k);
    connectGuarded(icon, &Control::Click, this, [this, k] { Icon_Barra_Informacoes_Click(k); });
    connectGuarded(icon, &Control::MouseDown, this,
                   [this, k] { Icon_Barra_Informacoes_MouseDown(k); });
    connectGuarded(icon, &Control::MouseUp, this, [this, k] { Icon_Barra_Informacoes_MouseUp(k); });
  }
  for (int k = 0; k <= 2; ++k) {
    Image *icon = Icon_Visao(k);
    connectGuarded(icon, &Control::Click, this, [this, k] { Icon_Visao_Click(k); });
    connectGuarded(icon, &Control::MouseDown, this, [this, k] { Icon_Visao_MouseDown(k); });
    connectGuarded(icon, &Control::MouseUp, this, [this, k] { Icon_Visao_MouseUp(k); });
  }
}
