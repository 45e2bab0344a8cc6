// The sidebar: its sections stacked inside Frame_Separadores (scrolling when they are
// higher than it), opening and closing a section, the headers' events and the
// topics' highlight.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "navigation/SectionsScroller.h"
#include "shell/LayoutMath.h"

using LayoutMath::centred;
using LayoutMath::place;

namespace {

// The sidebar's row height: the height of the skin picture Bar_View_Cover.
int rowHeight() {
  return Form_Skin::instance()->pictureSize(QStringLiteral("Bar_View_Cover")).height();
}

// The playlist entries there are: element 0 counts only once a playlist shows in it.
int playlistEntries(const Form_Principal &w) {
  // isHidden() reads the label's own flag, not whether it is on screen, so the count holds even
  // while the section's body or the whole window is hidden. Gaps in the array come back as null
  // and are skipped.
  int n = 0;
  for (int i = w.Label_Topico_Lista.LBound(); i <= w.Label_Topico_Lista.UBound(); ++i) {
    if (const Label *l = w.Label_Topico_Lista(i); l != nullptr && !l->isHidden()) {
      ++n;
    }
  }
  return n;
}

// The topic rows of each section: 2, 4 and one per playlist.
int sectionRows(const Form_Principal &w, int k) {
  return k == 0 ? 2 : k == 1 ? 4 : playlistEntries(w);
}

// Fetches the frame's one scroller and makes it on first use. The lookup comes first so that the
// relayout callback and the watch on the playlist body are set up once, not at every layout.
SectionsScroller *scroller(Form_Principal &w) {
  auto *existing = w.Frame_Separadores->findChild<SectionsScroller *>(
      QStringLiteral("sectionsScroller"), Qt::FindDirectChildrenOnly);
  if (existing != nullptr) {
    return existing;
  }
  auto *s =
      SectionsScroller::of(w.Frame_Separadores, [&w] { w.Ajustar_Separadores_Barra_Lateral(); });
  s->watch(w.Frame_Separador_Barra_Lateral(2));
  return s;
}

// Base names in the index order of Shape_Topico and Icon_Topico; Repor_a_Cor_Dos_Topicos appends
// "_Normal" to get the picture's full name.
const char *const Icones_Topicos[] = {"Icon_Topico_Musica", "Icon_Topico_Filmes",
                                      "Icon_Topico_radio",  "Icon_Topico_MusicLink",
                                      "Icon_Topico_Drive",  "Icon_Topico_Programas"};

} // namespace

// Works in passes that depend on each other: total height first, then the scroll offset, then
// headers and bodies, then the rows inside the bodies. It recomputes everything from the current
// state, so it can be called after any change.
void Form_Principal::Ajustar_Separadores_Barra_Lateral() {
  const int h = rowHeight();
  const int largura = Barra_Lateral->width();

  // Open bodies take their rows and one row of space; closed ones keep height 0.
  int altura = 3 * h;
  // With rows of 24 and only section 1 open, that body gets (4 + 1) * 24 = 120 and the total is 72
  // + 120 = 192.
  for (int k = 0; k < 3; ++k) {
    PictureBox *corpo = Frame_Separador_Barra_Lateral(k);
    if (!corpo->isHidden()) {
      corpo->resize(corpo->width(), (sectionRows(*this, k) + 1) * h);
      altura += corpo->height();
    }
  }
  SectionsScroller *rolagem = scroller(*this);
  // The new height goes in before offset() is read below, so the positions come from an offset
  // taken after the scroller knows the content's size.
  rolagem->setContentHeight(altura, h);

  // Headers and bodies one under the other, from the scrolled top.
  int topo = -rolagem->offset();
  for (int k = 0; k < 3; ++k) {
    place(Separador_Barra_Lateral(k), 0, topo, largura, h);
    topo += h;
    PictureBox *corpo = Frame_Separador_Barra_Lateral(k);
    place(corpo, 0, topo, largura, corpo->height());
    // A hidden body is still placed but moves nothing down, so the next header follows directly
    // under its own header.
    topo += corpo->isHidden() ? 0 : corpo->height();
  }

  // Highlight rows, icons and captions, one row each.
  const int larguraCorpo = Frame_Separador_Barra_Lateral(0)->width();
  Label *const legendas[] = {Label_Topico_Musica,    Label_Topico_Filmes, Label_Topico_Radio,
                             Label_Topico_MusicLink, Label_Topico_Drive,  Label_Topico_Programas};
  for (int r = 0; r < 6; ++r) {
    // Topics 0 and 1 are the rows of body 0, topics 2 to 5 those of body 1, counted from the
    // body's own top: topic 4 lands on row 2, at 2 * h.
    const int linha = (r < 2 ? r : r - 2) * h;
    place(Shape_Topico(r), 0, linha, larguraCorpo, h);
    Image *icone = Icon_Topico(r);
    icone->move(16, linha + centred(h, icone->height()));
    Label *legenda = legendas[r];
    legenda->setAutoSize(false);
    place(legenda, 0, linha + centred(h, legenda->height()), larguraCorpo, legenda->height());
  }
  // Only element 0 of the playlist arrays is placed here; the positions of the other entries are
  // left as they are.
  place(Shape_Topico_Lista(0), 0, 0, Separador_Barra_Lateral(0)->width(), h);
  Icon_Topico_Lista(0)->move(16, centred(h, Icon_Topico_Lista(0)->height()));
  Label *lista0 = Label_Topico_Lista(0);
  lista0->setAutoSize(false);
  place(lista0, 0, centred(h, lista0->height()), larguraCorpo, lista0->height());

  const int topoLegenda = centred(h, Label_Topico_Barra_Lateral(0)->height());
  for (int k = 0; k < 3; ++k) {
    LayoutMath::putTop(Label_Topico_Barra_Lateral(k), topoLegenda);
  }
}

// Being const, it only looks for the scroller and never makes one; before the first layout the
// offset is 0.
int Form_Principal::sectionsScrollOffset() const {
  auto *s = Frame_Separadores->findChild<SectionsScroller *>(QStringLiteral("sectionsScroller"),
                                                             Qt::FindDirectChildrenOnly);
  return s == nullptr ? 0 : s->offset();
}

void Form_Principal::scrollSectionsToShow(int top, int bottom) {
  SectionsScroller *rolagem = scroller(*this);
  const int offset = rolagem->offset();
  // Callers give positions as now seen in the frame. Adding the offset turns them into content
  // positions: 300 seen at offset 48 is 348. The layout runs again only when reveal() reports a
  // change.
  if (rolagem->reveal(top + offset, bottom + offset)) {
    Ajustar_Separadores_Barra_Lateral();
  }
}

void Form_Principal::Label_Topico_Barra_Lateral_DblClick(int Index) {
  // Header 3 is wired to this handler too but has no body here, so for it only the layout runs.
  if (Index >= 0 && Index <= 2) {
    PictureBox *corpo = Frame_Separador_Barra_Lateral(Index);
    if (corpo->isHidden()) {
      corpo->show();
      corpo->resize(corpo->width(), (sectionRows(*this, Index) + 1) * rowHeight());
    } else {
      corpo->hide();
      // The layout sizes open bodies only, so a closing body has to be brought to height 0 here.
      corpo->resize(corpo->width(), 0);
    }
  }
  Ajustar_Separadores_Barra_Lateral();
}

// A click on any header closes the menus, but only header 0 passes the click on to its caption's
// handler.
void Form_Principal::Separador_Barra_Lateral_Click(int Index) {
  Ocultar_menus();
  if (Index == 0) {
    Label_Topico_Barra_Lateral_Click(0);
  }
}

void Form_Principal::Separador_Barra_Lateral_DblClick(int Index) {
  if (Index >= 0 && Index <= 2) {
    Label_Topico_Barra_Lateral_DblClick(Index);
  }
}

void Form_Principal::Separador_Barra_Lateral_MouseMove(int) {
  Repor_Objectos();
}

void Form_Principal::Pic_Capa_Album_MouseMove() {
  Repor_Objectos();
}

// Clears the highlight from the fixed topics and the playlist entries alike, without asking which
// one had it. The playlist arrays are walked by their own bounds, with null checks for gaps.
void Form_Principal::Repor_a_Cor_Dos_Topicos() {
  Form_Skin *skin = Form_Skin::instance();
  const QColor normal = skin->color(QStringLiteral("Cor_Letra_Topico_Normal"));
  Label *const legendas[] = {Label_Topico_Musica,    Label_Topico_Filmes, Label_Topico_Radio,
                             Label_Topico_MusicLink, Label_Topico_Drive,  Label_Topico_Programas};
  for (int r = 0; r < 6; ++r) {
    Shape_Topico(r)->hide();
    legendas[r]->setForeColor(normal);
  }
  for (int i = Shape_Topico_Lista.LBound(); i <= Shape_Topico_Lista.UBound(); ++i) {
    if (Image *realce = Shape_Topico_Lista(i)) {
      realce->hide();
    }
  }
  for (int i = Label_Topico_Lista.LBound(); i <= Label_Topico_Lista.UBound(); ++i) {
    if (Label *legenda = Label_Topico_Lista(i)) {
      legenda->setForeColor(normal);
    }
  }
  for (int r = 0; r < 6; ++r) {
    Icon_Topico(r)->setPicture(skin->picture(QLatin1String(Icones_Topicos[r]) + "_Normal"));
  }
  const QPixmap lista = skin->picture(QStringLiteral("Icon_Topico_Lista_Normal"));
  for (int i = Icon_Topico_Lista.LBound(); i <= Icon_Topico_Lista.UBound(); ++i) {
    if (Image *icone = Icon_Topico_Lista(i)) {
      icone->setPicture(lista);
    }
  }
}
