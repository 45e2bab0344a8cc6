// The skinned menu bar and its drop-down menus: building them from their item
// lists, placing them, opening, hot tracking, the hover of the items and closing.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "shell/LayoutMath.h"

using LayoutMath::centred;

namespace {

const QString Separador = QStringLiteral("-");

// View rows whose check mark is Menu_Check(0..4), in that order.
constexpr int Linhas_Check[] = {2, 3, 5, 6, 7};

QColor skinColour(const char *nome) {
  return Form_Skin::instance()->color(QLatin1String(nome));
}

QPixmap skinPicture(const char *nome) {
  return Form_Skin::instance()->picture(QLatin1String(nome));
}

// The controls of drop-down k.
struct Painel {
  // These are references into the form, so writing realcado through a Painel changes the form's
  // own field, and elements loaded through it stay in the form's arrays.
  ControlArray<Label> &itens;
  ControlArray<Label> &sombras;
  ControlArray<Label> &linhas;
  int &realcado;
};

// The index is the drop-down's number, the same one used for List_Menu, Frame_Menu and Label_Menu.
// Anything outside 0 to 4 falls to the last menu, so callers keep to 0 to 5.
Painel painel(Form_Principal &w, int k) {
  switch (k) {
  case 0:
    return {w.Menu_Ficheiro, w.Sombra_Ficheiro, w.Linha_Ficheiro, w.Item_Realcado_Ficheiro};
  case 1:
    return {w.Menu_Editar, w.Sombra_Editar, w.Linha_Editar, w.Item_Realcado_Editar};
  case 2:
    return {w.Menu_Ver, w.Sombra_Ver, w.Linha_Ver, w.Item_Realcado_Ver};
  case 3:
    return {w.Menu_Controlos, w.Sombra_Controlos, w.Linha_Controlos, w.Item_Realcado_Controlos};
  case 4:
    return {w.Menu_Ferramentas, w.Sombra_Ferramentas, w.Linha_Ferramentas,
            w.Item_Realcado_Ferramentas};
  default:
    return {w.Menu_Ajuda, w.Sombra_Ajuda, w.Linha_Ajuda, w.Item_Realcado_Ajuda};
  }
}

// A new element takes the look of element 0 of its array.
void copyLook(const Label *from, Label *to) {
  // Caption, position and visibility are not copied; the caller sets those for the new element.
  to->resize(from->size());
  to->setForeColor(from->ForeColor());
  to->setBackColor(from->BackColor());
  to->setBackStyle(from->BackStyle());
  to->setAlignment(from->Alignment());
  to->setAutoSize(from->AutoSize());
  to->setCursor(from->cursor());
}

// Builds drop-down k from List_Menu(k): one item label and one hover bar per item,
// 22 pixels apart from the top; a separator takes no height.
void construir(Form_Principal &w, int k) {
  // Controls take the index of their list entry, separators included, so the item and bar arrays
  // have gaps where the separators are. The click handlers' case numbers rely on this: in the File
  // menu 2, 6 and 8 are missing.
  ListBox *lista = w.List_Menu(k);
  PictureBox *quadro = w.Frame_Menu(k);
  Painel p = painel(w, k);
  Label *item0 = p.itens(0);
  Label *sombra0 = p.sombras(0);
  // A missing separator line is no reason to stop; the menu is then built without lines.
  if (lista == nullptr || quadro == nullptr || item0 == nullptr || sombra0 == nullptr ||
      lista->ListCount() == 0) {
    return;
  }
  lista->setListIndex(0);
  item0->setCaption(lista->List(0));
  // The first bar fixes the grid for the whole menu: its left edge, its height of 22 and the top
  // margin of 2, which Ajustar_Menus later doubles for the frame's height.
  sombra0->setGeometry(2, 2, sombra0->width(), 22);
  item0->move(item0->x(), sombra0->y() + centred(sombra0->height(), item0->height()));

  Label *linha0 = p.linhas(0);
  int ultima = 0;
  for (int i = 1; i < lista->ListCount(); ++i) {
    // Measured from the last real item, not the last entry. For item, separator, item the first
    // bar is at y 2, and both the separator and the second item get y 24.
    const int topo = p.sombras(ultima)->y() + sombra0->height();
    if (lista->List(i) != Separador) {
      Label *sombra = p.sombras.Load(i, quadro);
      copyLook(sombra0, sombra);
      sombra->move(sombra0->x(), topo);
      sombra->hide();
      Label *item = p.itens.Load(i, quadro);
      copyLook(item0, item);
      item->setCaption(lista->List(i));
      item->move(item0->x(), sombra->y() + centred(sombra->height(), item->height()));
      item->show();
      // The label has to lie above its bar, or the bar would cover the caption once it is shown.
      item->raise();
      ultima = i;
    } else if (linha0 != nullptr && !linha0->isHidden()) {
      Label *linha = p.linhas.Load(i, quadro);
      copyLook(linha0, linha);
      linha->move(item0->x(), topo);
      linha->show();
    } else if (linha0 != nullptr) {
      // The hidden element 0 serves the first separator. Showing it is also what sends later
      // separators to the branch above, where each loads a line of its own.
      linha0->move(linha0->x(), topo);
      linha0->show();
    }
  }

  // A menu starts with its first item highlighted, so the index, the visible bar and the text
  // colour are set together. Ocultar_menus restores this same state.
  p.realcado = 0;
  sombra0->show();
  item0->setForeColor(skinColour("Cor_Menu_ForeColorSel"));
  // A separator lies on the top edge of the next row's bar and stays in sight while
  // that row is highlighted.
  for (int l = p.linhas.LBound(); l <= p.linhas.UBound(); ++l) {
    if (Label *linha = p.linhas(l)) {
      linha->raise();
    }
  }
  // The check marks lie above the bars made after them.
  if (k == 2) {
    for (int a = 0; a < 5; ++a) {
      if (Image *c = w.Menu_Check(a)) {
        c->raise();
      }
    }
  }
}

// The mouse over item i of drop-down k; from an item label the texts follow too.
void realcar(Form_Principal &w, int k, int i, bool textos) {
  Painel p = painel(w, k);
  Label *novaSombra = p.sombras(i);
  // This check comes before anything is hidden: an index without a bar leaves the old highlight
  // standing, and repeated mouse moves over the same item cost nothing.
  if (i == p.realcado || novaSombra == nullptr) {
    return;
  }
  if (Label *velha = p.sombras(p.realcado)) {
    velha->hide();
  }
  if (textos) {
    if (Label *velho = p.itens(p.realcado)) {
      velho->setForeColor(skinColour("Cor_Menu_ForeColor"));
    }
  }
  novaSombra->show();
  if (textos) {
    if (Label *novo = p.itens(i)) {
      novo->setForeColor(skinColour("Cor_Menu_ForeColorSel"));
    }
  }
  // Set only after the old bar and text have been reset, because both are found through the
  // previous value.
  p.realcado = i;

  if (k == 2) {
    // All five marks go back to normal first, so the mark of the row just left is reset without
    // knowing which it was. Then the row's own mark changes: row 5 matches Linhas_Check[2], so
    // Menu_Check(2) gets the hover picture.
    const QPixmap normal = skinPicture("Menu_Check_Normal");
    for (int a = 0; a < 5; ++a) {
      if (Image *c = w.Menu_Check(a)) {
        c->setPicture(normal);
      }
    }
    for (int a = 0; a < 5; ++a) {
      if (Linhas_Check[a] == i) {
        if (Image *c = w.Menu_Check(a)) {
          c->setPicture(skinPicture("Menu_Check_Over"));
        }
      }
    }
  }
}

// An item's natural width: its caption measured in its font.
int naturalWidth(Label *item) {
  // Leaves auto-size switched on; the caller has to turn it off before giving the label a width of
  // its own.
  item->setAutoSize(true);
  return item->width();
}

} // namespace

// The six builds must come before Ajustar_Menus, which sizes and places only the controls that
// already exist.
void Form_Principal::Carregar_Menu_Ficheiro() {
  construir(*this, 0);
}

void Form_Principal::Carregar_Menu_Editar() {
  construir(*this, 1);
}

void Form_Principal::Carregar_Menu_Ver() {
  construir(*this, 2);
}

void Form_Principal::Carregar_Menu_Controlos() {
  construir(*this, 3);
}

void Form_Principal::Carregar_Menu_Ferramentas() {
  construir(*this, 4);
}

void Form_Principal::Carregar_Menu_Ajuda() {
  construir(*this, 5);
}

// Later steps read what earlier ones set: titles place their boxes, boxes place the drop-downs,
// and the frame's width decides the bars, lines and check marks. Widths are measured afresh from
// the captions, so it can run again after the texts change.
void Form_Principal::Ajustar_Menus() {
  // Titles after the window title, each framed by its highlight box.
  for (int k = 0; k < 6; ++k) {
    Label *titulo = Label_Menu(k);
    Label *caixa = Shape_Menu(k);
    if (titulo == nullptr || caixa == nullptr) {
      continue;
    }
    const Label *antes = k == 0 ? Label_Titulo : Label_Menu(k - 1);
    // Each title starts from the one before it, already moved in this loop. The gap of 16 equals
    // the 8 pixels of padding of two neighbouring boxes, so the boxes touch: a title at 200 that
    // is 50 wide has its box end at 258, where the next box begins.
    const int esquerda = antes == nullptr ? titulo->x()
                         : k == 0         ? antes->x() + antes->width() + 40
                                          : antes->x() + antes->width() + 16;
    titulo->move(esquerda, centred(Barra_ControlBox->height(), titulo->height()));
    caixa->setGeometry(titulo->x() - 8, titulo->y() - 5, titulo->width() + 16,
                       titulo->height() + 10);
  }
  // Each drop-down hangs under its title's box; the title bar's place counts, as
  // the drop-downs lie on the window.
  for (int k = 0; k < 6; ++k) {
    if (Frame_Menu(k) != nullptr && Shape_Menu(k) != nullptr) {
      const QRect caixa = Shape_Menu(k)->geometry().translated(Barra_ControlBox->pos());
      // Top plus height is used since QRect::bottom() is one pixel less, which would let the
      // drop-down overlap the box.
      Frame_Menu(k)->move(caixa.left(), caixa.top() + caixa.height());
    }
  }
  // Sizes: the widest item + 60 by 22 per item + 4.
  for (int k = 0; k < 6; ++k) {
    ListBox *lista = List_Menu(k);
    PictureBox *quadro = Frame_Menu(k);
    Painel p = painel(*this, k);
    Label *sombra0 = p.sombras(0);
    if (lista == nullptr || quadro == nullptr || p.itens(0) == nullptr || sombra0 == nullptr) {
      continue;
    }
    int largura = naturalWidth(p.itens(0));
    for (int i = 0; i < lista->ListCount(); ++i) {
      if (lista->List(i) == Separador || p.itens(i) == nullptr) {
        continue;
      }
      largura = std::max(largura, naturalWidth(p.itens(i)));
      p.itens(i)->setAutoSize(false);
    }
    // Item 0 was measured before the loop, so its auto-size is turned off here even when the list
    // is empty.
    p.itens(0)->setAutoSize(false);
    // Only real items have bars, so separators add no height: seven bars give 7 * 22 + 2 * 2 =
    // 158.
    quadro->resize(largura + 60, sombra0->height() * p.sombras.Count() + 2 * sombra0->y());
    for (int i = 0; i < lista->ListCount(); ++i) {
      if (lista->List(i) == Separador) {
        continue;
      }
      if (Label *item = p.itens(i)) {
        item->resize(quadro->width(), item->height());
      }
      if (Label *sombra = p.sombras(i)) {
        // The bar starts at x 2, so taking 4 off the width leaves the same 2 pixels on the right.
        sombra->resize(quadro->width() - 4, sombra->height());
      }
    }
    if (Shape *faixa = Shape_Vertical(k)) {
      faixa->setGeometry(2, 2, 22, quadro->height() - 4);
      // The strip goes to the bottom of the stack so that it does not cover the bars and captions.
      faixa->lower();
    }
    // Line indexes are list indexes, so this bound covers separators up to entry 10; a longer list
    // needs a higher one. In a frame 200 wide the bar is 196, and the line runs from 28 to 194,
    // clear of the left strip and 4 pixels short of the bar's end.
    for (int l = 0; l <= 10; ++l) {
      if (Label *linha = p.linhas(l)) {
        linha->move(2 + 22 + 4, linha->y());
        linha->resize(sombra0->width() - 22 - 8, linha->height());
      }
    }
  }
  // The View check marks, right-aligned and level with their rows.
  if (PictureBox *ver = Frame_Menu(2)) {
    // Done after the sizing loop because the marks are aligned to the final frame width: a mark 16
    // wide in a frame of 200 goes to x 174.
    for (int a = 0; a < 5; ++a) {
      Image *marca = Menu_Check(a);
      if (marca == nullptr) {
        continue;
      }
      marca->move(ver->width() - marca->width() - 10, marca->y());
      if (Label *linha = Menu_Ver(Linhas_Check[a])) {
        marca->move(marca->x(), linha->y());
      }
      marca->raise();
    }
  }
}

// Takes the captions anew from the lists without making or removing controls, so the lists must
// keep their entries and separators at the same indexes. The layout follows because the new texts
// may be wider.
void Form_Principal::recaptionMenuItems() {
  for (int k = 0; k < 6; ++k) {
    ListBox *lista = List_Menu(k);
    if (lista == nullptr) {
      continue;
    }
    Painel p = painel(*this, k);
    for (int i = 0; i < lista->ListCount(); ++i) {
      Label *item = p.itens(i);
      if (item != nullptr && lista->List(i) != Separador) {
        item->setCaption(lista->List(i));
      }
    }
  }
  Ajustar_Menus();
}

// Besides closing the drop-downs it hides the playlist rename box, and it puts every menu back to
// its starting highlight so the next opening begins at the first item. It does not depend on a
// menu being open, so commands and other clicks can call it at any time.
void Form_Principal::Ocultar_menus() {
  Text_Nome_Lista->hide();
  Menu_Aberto = false;
  for (int k = 0; k < 6; ++k) {
    if (PictureBox *quadro = Frame_Menu(k)) {
      quadro->hide();
    }
  }
  const QColor normal = skinColour("Cor_Menu_ForeColor");
  const QColor realce = skinColour("Cor_Menu_ForeColorSel");
  for (int k = 0; k < 6; ++k) {
    Painel p = painel(*this, k);
    for (int i = p.itens.LBound(); i <= p.itens.UBound(); ++i) {
      if (Label *item = p.itens(i)) {
        item->setForeColor(normal);
      }
    }
    // The highlighted bar is hidden while realcado still names it; resetting the index first would
    // leave that bar showing beside the first one.
    if (Label *sombra = p.sombras(p.realcado)) {
      sombra->hide();
    }
    p.realcado = 0;
    if (Label *sombra = p.sombras(0)) {
      sombra->show();
    }
    if (Label *item = p.itens(0)) {
      item->setForeColor(realce);
    }
  }
  Definir_Fundo_Menus(0, 0, 0, 0, 0, 0);
  for (int k = 0; k < 6; ++k) {
    if (Label *titulo = Label_Menu(k)) {
      titulo->setForeColor(Qt::white);
    }
  }
}

// A non-zero flag shows the drop-down and 0 hides it. One that is already open is left alone, so
// repeated mouse moves do not restack the window.
void Form_Principal::Mostrar_Frames_Menu(int Menu0, int Menu1, int Menu2, int Menu3, int Menu4,
                                         int Menu5) {
  const int flags[] = {Menu0, Menu1, Menu2, Menu3, Menu4, Menu5};
  for (int k = 0; k < 6; ++k) {
    PictureBox *quadro = Frame_Menu(k);
    if (quadro == nullptr) {
      continue;
    }
    if (flags[k] == 0) {
      quadro->hide();
    } else if (quadro->isHidden()) {
      // Above every other control but the event box and the window's border.
      quadro->show();
      quadro->raise();
      // Each raise() goes on top of the one before, so the order matters: drop-down, then event
      // box, then border.
      Frame_Evento->raise();
      Shape_Contorno->raise();
    }
  }
}

void Form_Principal::Definir_Fundo_Menus(int Menu0, int Menu1, int Menu2, int Menu3, int Menu4,
                                         int Menu5) {
  const int estilos[] = {Menu0, Menu1, Menu2, Menu3, Menu4, Menu5};
  for (int k = 0; k < 6; ++k) {
    if (Label *caixa = Shape_Menu(k)) {
      // Any non-zero flag becomes style 1, whatever its value.
      caixa->setBackStyle(estilos[k] == 0 ? 0 : 1);
    }
  }
}

void Form_Principal::Label_Menu_Click(int Index) {
  const QPixmap normal = skinPicture("Menu_Check_Normal");
  for (int a = 0; a < 5; ++a) {
    if (Image *c = Menu_Check(a)) {
      c->setPicture(normal);
    }
  }
  PictureBox *quadro = Frame_Menu(Index);
  if (quadro == nullptr) {
    return;
  }
  // A second click on the title of an open menu closes it, and clearing Menu_Aberto stops the hot
  // tracking.
  if (!quadro->isHidden()) {
    Ocultar_menus();
    Menu_Aberto = false;
    Shape_Menu(Index)->setBackStyle(0);
    Label_Menu(Index)->setForeColor(Qt::white);
    return;
  }
  int flags[6];
  for (int k = 0; k < 6; ++k) {
    // Other drop-downs keep their present state: -1 if open, 0 if closed. A click therefore opens
    // its own menu without closing another; moving between menus is Label_Menu_MouseMove's work.
    flags[k] = k == Index ? -1 : (Frame_Menu(k) != nullptr && !Frame_Menu(k)->isHidden() ? -1 : 0);
  }
  Mostrar_Frames_Menu(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
  Menu_Aberto = true;
  Shape_Menu(Index)->setBackStyle(1);
  Label_Menu(Index)->setForeColor(skinColour("Cor_Menu_ForeColorSel"));
}

void Form_Principal::Label_Menu_MouseMove(int Index) {
  // Titles react to the mouse only after a click has opened a menu.
  if (!Menu_Aberto || Index < 0 || Index > 5) {
    return;
  }
  // Picks one value for the title under the mouse and another for the rest: with Index 2 the
  // frames get 0, 0, -1, 0, 0, 0 and the boxes 0, 0, 1, 0, 0, 0. This closes the menu that was
  // open before.
  auto so = [Index](int k, int sim, int nao) { return k == Index ? sim : nao; };
  Mostrar_Frames_Menu(so(0, -1, 0), so(1, -1, 0), so(2, -1, 0), so(3, -1, 0), so(4, -1, 0),
                      so(5, -1, 0));
  Definir_Fundo_Menus(so(0, 1, 0), so(1, 1, 0), so(2, 1, 0), so(3, 1, 0), so(4, 1, 0), so(5, 1, 0));
  const QColor aberto = skinColour("Cor_Menu_ForeColorSel");
  for (int k = 0; k < 6; ++k) {
    if (Label *titulo = Label_Menu(k)) {
      titulo->setForeColor(k == Index ? aberto : QColor(Qt::white));
    }
  }
}

// Over an item's label both the bar and the text colours move to the new item.
void Form_Principal::Menu_Ficheiro_MouseMove(int Index) {
  realcar(*this, 0, Index, true);
}
void Form_Principal::Menu_Editar_MouseMove(int Index) {
  realcar(*this, 1, Index, true);
}
void Form_Principal::Menu_Ver_MouseMove(int Index) {
  realcar(*this, 2, Index, true);
}
void Form_Principal::Menu_Controlos_MouseMove(int Index) {
  realcar(*this, 3, Index, true);
}
void Form_Principal::Menu_Ferramentas_MouseMove(int Index) {
  realcar(*this, 4, Index, true);
}
void Form_Principal::Menu_Ajuda_MouseMove(int Index) {
  realcar(*this, 5, Index, true);
}

// Over a bar, outside the label, only the bar and the highlighted index move; the text colours
// stay as they are.
void Form_Principal::Sombra_Ficheiro_MouseMove(int Index) {
  realcar(*this, 0, Index, false);
}
void Form_Principal::Sombra_Editar_MouseMove(int Index) {
  realcar(*this, 1, Index, false);
}
void Form_Principal::Sombra_Ver_MouseMove(int Index) {
  realcar(*this, 2, Index, false);
}
void Form_Principal::Sombra_Controlos_MouseMove(int Index) {
  realcar(*this, 3, Index, false);
}
void Form_Principal::Sombra_Ferramentas_MouseMove(int Index) {
  realcar(*this, 4, Index, false);
}
void Form_Principal::Sombra_Ajuda_MouseMove(int Index) {
  realcar(*this, 5, Index, false);
}

void Form_Principal::connectNavigationEvents() {
  // Menu titles.
  for (int k = 0; k < 6; ++k) {
    connectGuarded(Label_Menu(k), &Control::Click, this, [this, k] { Label_Menu_Click(k); });
    connectGuarded(Label_Menu(k), &Control::MouseMove, this,
                   [this, k] { Label_Menu_MouseMove(k); });
  }
  // Items and hover bars, those the builds make too.
  using Clique = void (Form_Principal::*)(int);
  // Ties a menu's two arrays to its three handlers, so one loop can wire all six menus.
  struct Ligacao {
    ControlArray<Label> &itens;
    ControlArray<Label> &sombras;
    Clique clique, sobreItem, sobreSombra;
  };
  const Ligacao menus[] = {
      {Menu_Ficheiro, Sombra_Ficheiro, &Form_Principal::Menu_Ficheiro_Click,
       &Form_Principal::Menu_Ficheiro_MouseMove, &Form_Principal::Sombra_Ficheiro_MouseMove},
      {Menu_Editar, Sombra_Editar, &Form_Principal::Menu_Editar_Click,
       &Form_Principal::Menu_Editar_MouseMove, &Form_Principal::Sombra_Editar_MouseMove},
      {Menu_Ver, Sombra_Ver, &Form_Principal::Menu_Ver_Click, &Form_Principal::Menu_Ver_MouseMove,
       &Form_Principal::Sombra_Ver_MouseMove},
      {Menu_Controlos, Sombra_Controlos, &Form_Principal::Menu_Controlos_Click,
       &Form_Principal::Menu_Controlos_MouseMove, &Form_Principal::Sombra_Controlos_MouseMove},
      {Menu_Ferramentas, Sombra_Ferramentas, &Form_Principal::Menu_Ferramentas_Click,
       &Form_Principal::Menu_Ferramentas_MouseMove, &Form_Principal::Sombra_Ferramentas_MouseMove},
      {Menu_Ajuda, Sombra_Ajuda, &Form_Principal::Menu_Ajuda_Click,
       &Form_Principal::Menu_Ajuda_MouseMove, &Form_Principal::Sombra_Ajuda_MouseMove},
  };
  for (const Ligacao &m : menus) {
    // The handlers are copied out because the wires outlive this function: the table is local, and
    // a captured reference to it would dangle by the time a control is loaded or clicked.
    const Clique clique = m.clique, sobreItem = m.sobreItem, sobreSombra = m.sobreSombra;
    m.itens.setWire([this, clique, sobreItem](Label *item, int i) {
      connectGuarded(item, &Control::Click, this, [this, clique, i] { (this->*clique)(i); });
      connectGuarded(item, &Control::MouseMove, this,
                     [this, sobreItem, i] { (this->*sobreItem)(i); });
    });
    m.sombras.setWire([this, sobreSombra](Label *sombra, int i) {
      connectGuarded(sombra, &Control::MouseMove, this,
                     [this, sobreSombra, i] { (this->*sobreSombra)(i); });
    });
  }

  // Sidebar headers, their captions and the cover box.
  for (int k = 0; k <= 3; ++k) {
    // Four headers are wired though the layout stacks only three; the double-click handlers check
    // the index for that reason.
    PictureBox *cabecalho = Separador_Barra_Lateral(k);
    connectGuarded(cabecalho, &Control::Click, this,
                   [this, k] { Separador_Barra_Lateral_Click(k); });
    connectGuarded(cabecalho, &Control::DblClick, this,
                   [this, k] { Separador_Barra_Lateral_DblClick(k); });
    connectGuarded(cabecalho, &Control::MouseMove, this,
                   [this, k] { Separador_Barra_Lateral_MouseMove(k); });
    Label *legenda = Label_Topico_Barra_Lateral(k);
    connectGuarded(legenda, &Control::Click, this,
                   [this, k] { Label_Topico_Barra_Lateral_Click(k); });
    connectGuarded(legenda, &Control::DblClick, this,
                   [this, k] { Label_Topico_Barra_Lateral_DblClick(k); });
  }
  connectGuarded(Pic_Capa_Album, &Control::MouseMove, this,
                 &Form_Principal::Pic_Capa_Album_MouseMove);

  // Topics, playlist entries (those made later too) and the rename box.
  connectGuarded(Label_Topico_Musica, &Control::Click, this,
                 &Form_Principal::Label_Topico_Musica_Click);
  connectGuarded(Label_Topico_Filmes, &Control::Click, this,
                 &Form_Principal::Label_Topico_Filmes_Click);
  connectGuarded(Label_Topico_Radio, &Control::Click, this,
                 &Form_Principal::Label_Topico_Radio_Click);
  connectGuarded(Label_Topico_MusicLink, &Control::Click, this,
                 &Form_Principal::Label_Topico_MusicLink_Click);
  connectGuarded(Label_Topico_Drive, &Control::Click, this,
                 &Form_Principal::Label_Topico_Drive_Click);
  connectGuarded(Label_Topico_Programas, &Control::Click, this,
                 &Form_Principal::Label_Topico_Programas_Click);
  // setWire rather than a plain loop, since playlist entries are added while the program runs and
  // need the same two events.
  Label_Topico_Lista.setWire([this](Label *legenda, int i) {
    connectGuarded(legenda, &Control::Click, this, [this, i] { Label_Topico_Lista_Click(i); });
    connectGuarded(legenda, &Control::DblClick, this,
                   [this, i] { Label_Topico_Lista_DblClick(i); });
  });
  connectGuarded(Text_Nome_Lista, &Control::KeyDown, this,
                 &Form_Principal::Text_Nome_Lista_KeyDown);

  // The tab strip's pictures.
  for (int i = Botao_Barra_Drive.LBound(); i <= Botao_Barra_Drive.UBound(); ++i) {
    // A plain loop wires only the pictures that exist at this call; one added later would need its
    // own connection.
    if (Image *botao = Botao_Barra_Drive(i)) {
      connectGuarded(botao, &Control::Click, this, [this, i] { Botao_Barra_Drive_Click(i); });
    }
  }
}
