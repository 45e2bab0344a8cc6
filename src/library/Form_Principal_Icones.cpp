// The status-bar icons and the view-mode icons of the main window.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "library/AlbumFolders.h"
#include "library/MediaFilesChooser.h"
#include "platform/system/Class_Dialog.h"
#include "startup/Form_Preferencias.h"

#include <QFileInfo>

namespace {

// The view-mode icons pass an index of 0 to 2; the other callers leave it at -1.
QPixmap skinPicture(const QString &name, int index = -1) {
  return Form_Skin::instance()->picture(name, index);
}

// The pictures of a status-bar icon, at rest and pressed, for its present state.
struct IconPictures {
  QString rest;
  QString pressed;
};

// The on flag picks the pair for the four toggles (1, 2, 3 and 5); 0 and 4 look the same in either
// state. An unknown index gives empty names, which the mouse handlers test for before they set a
// picture.
IconPictures iconPictures(int Index, bool on) {
  switch (Index) {
  case 0:
    return {"Button_New_Playlist_Normal", "Button_New_Playlist_Down"};
  case 1:
    return on ? IconPictures{"Button_Music_Randomize_Over", "Button_Music_Randomize_Over_Down"}
              : IconPictures{"Button_Music_Randomize_Normal", "Button_Music_Randomize_Down"};
  case 2:
    return on ? IconPictures{"Button_Music_Repete_Over", "Button_Music_Repete_Over_Down"}
              : IconPictures{"Button_Music_Repete_Normal", "Button_Music_Repete_Down"};
  case 3:
    return on ? IconPictures{"Button_Cover_Hide_Normal", "Button_Cover_Hide_Down"}
              : IconPictures{"Button_Cover_View_Normal", "Button_Cover_View_Down"};
  case 4:
    return {"Button_Folder_Normal", "Button_Folder_Down"};
  case 5:
    return on ? IconPictures{"Button_Playlist_Hide_Normal", "Button_Playlist_Hide_Down"}
              : IconPictures{"Button_Playlist_View_Normal", "Button_Playlist_View_Down"};
  default:
    return {};
  }
}

// The state an icon's pictures follow.
bool iconState(const Form_Principal &w, int Index) {
  // isHidden tells whether the pane itself was hidden, so a pane inside a window that is not on
  // screen yet still counts as shown.
  switch (Index) {
  case 1:
    return w.Aleatorio;
  case 2:
    return w.Repetir;
  case 3:
    return !w.Frame_Capa->isHidden();
  case 5:
    return !w.Barra_Playlist->isHidden();
  default:
    return false;
  }
}

} // namespace

// --- Status-bar icons ---------------------------------------------------------

void Form_Principal::Icon_Barra_Informacoes_MouseDown(int Index) {
  // The state does not change while the button is down, so the pressed picture belongs to the same
  // pair as the one at rest.
  const IconPictures p = iconPictures(Index, iconState(*this, Index));
  if (Image *icon = Icon_Barra_Informacoes(Index); icon && !p.pressed.isEmpty()) {
    icon->setPicture(skinPicture(p.pressed));
  }
}

void Form_Principal::Icon_Barra_Informacoes_MouseUp(int Index) {
  const IconPictures p = iconPictures(Index, iconState(*this, Index));
  if (Image *icon = Icon_Barra_Informacoes(Index); icon && !p.rest.isEmpty()) {
    icon->setPicture(skinPicture(p.rest));
  }
}

void Form_Principal::Icon_Barra_Informacoes_Click(int Index) {
  Ocultar_menus();
  Image *icon = Icon_Barra_Informacoes(Index);
  if (!icon) {
    return;
  }
  // Cases 3 and 5 must set this before they call alternar, which holds it by reference and uses it
  // without a null test.
  Form_Preferencias *preferencias = nullptr;
  // Shows or hides a pane, with its icon, its option and its View menu check mark.
  auto alternar = [&](QWidget *painel, CheckBox *opcao, int marca, const QString &dicaVer,
                      const QString &dicaOcultar) {
    // Read before the pane changes, this is the new state. With the cover hidden it is true, so
    // the pane appears and icon 3 gets Button_Cover_Hide_Normal and the hide tip: icon and tip
    // name what the next click will do.
    const bool mostrar = painel->isHidden();
    painel->setVisible(mostrar);
    icon->setPicture(skinPicture(iconPictures(Index, mostrar).rest));
    icon->setToolTipText(mostrar ? dicaOcultar : dicaVer);
    // The check box is set before Salvar_Valores, so the values are saved with the new choice
    // already in it.
    opcao->setValue(mostrar ? 1 : 0);
    preferencias->Salvar_Valores();
    if (Image *check = Menu_Check(marca)) {
      if (mostrar) {
        check->setPicture(skinPicture(QStringLiteral("Menu_Check_Normal")));
      }
      check->setVisible(mostrar);
    }
  };

  switch (Index) {
  case 0:
    Label_Botao_Click(7);
    break;
  case 1:
    // The flag is flipped first, so the picture is chosen for the new state.
    Aleatorio = !Aleatorio;
    icon->setPicture(skinPicture(iconPictures(1, Aleatorio).rest));
    break;
  case 2:
    Repetir = !Repetir;
    icon->setPicture(skinPicture(iconPictures(2, Repetir).rest));
    break;
  case 3:
    preferencias = Form_Preferencias::instance();
    alternar(Frame_Capa, preferencias->Check_Ver_Capa, 0, Icon_Cover_View, Icon_Cover_Hide);
    break;
  case 4: {
    // Files are added only while the playlist pane is shown. This return, like the one after a
    // dialog without a choice, also skips the layout calls at the end.
    if (Barra_Playlist->isHidden()) {
      return;
    }
    // The dialog is made at the first use and kept in the window, so later clicks use the same
    // object.
    if (!mediaFilesDialog) {
      mediaFilesDialog = std::make_shared<Class_Dialog>();
      mediaFilesDialog->sethwnd(this);
    }
    const std::optional<QStringList> escolha = MediaFilesChooser::choose(*mediaFilesDialog);
    if (!escolha) {
      return;
    }
    FlexGrid *lista = Grelha_Lista_Em_Reproducao;
    // Fewer than two rows means no song is listed, and the favourites label may be standing in the
    // list's place.
    if (lista->Rows() < 2) {
      lista->show();
      Label_Carregar_Favoritos->hide();
    }
    for (const QString &caminho : *escolha) {
      const QFileInfo ficheiro(caminho);
      // Folders and paths that no longer exist are passed over; the other chosen files are still
      // added.
      if (!ficheiro.isFile()) {
        continue;
      }
      // The old row count is also the index of the new row: with the header alone, Rows() is 1 and
      // the first file goes into row 1. Column 0 takes the full path and column 1 the title made
      // from the file name.
      const int linha = lista->Rows();
      lista->setRows(linha + 1);
      lista->setTextMatrix(linha, 0, caminho);
      lista->setTextMatrix(linha, 1, AlbumFolders::titleFromName(ficheiro.fileName()));
    }
    break;
  }
  case 5:
    preferencias = Form_Preferencias::instance();
    alternar(Barra_Playlist, preferencias->Check_Ver_Playlist, 1, Icon_Playlist_View,
             Icon_Playlist_Hide);
    break;
  default:
    break;
  }
  Desenhar_Formulario();
  Ajustar_Objectos_Na_Horizontal();
  Ajustar_Objectos_Na_Vertical();
}

// --- View-mode icons ----------------------------------------------------------

void Form_Principal::Repor_Icons_Visao() {
  for (int k = 0; k <= 2; ++k) {
    if (Image *icon = Icon_Visao(k)) {
      icon->setPicture(skinPicture(QStringLiteral("Icon_Visao_Normal"), k));
    }
  }
}

void Form_Principal::Icon_Visao_Click(int Index) {
  Ocultar_menus();
  // The view modes belong to the music grid; with another grid visible the click does no more than
  // close the menus.
  if (Grelha_Visivel != Grelha_Musica) {
    return;
  }
  Repor_Icons_Visao();
  // The mode is kept as text, which Icon_Visao_MouseUp compares with the index of the released
  // icon. It has to be set before Salvar_Valores runs below.
  Visualizacao_Actual = QString::number(Index);
  Text_Visualizacao->setText(Visualizacao_Actual);
  const QPixmap marca = skinPicture(QStringLiteral("Menu_Check_Normal"));
  for (int k = Menu_Check.LBound(); k <= Menu_Check.UBound(); ++k) {
    if (Image *check = Menu_Check(k)) {
      check->setPicture(marca);
    }
  }
  if (Index >= 0 && Index <= 2) {
    // Mode 0 hides the album frame, mode 1 shows it with the browse grids and mode 2 with the
    // album strip.
    Frame_Album->setVisible(Index != 0);
    if (Index == 1) {
      Frame_Grelhas_Pesquisa->show();
      Frame_Slide_Album->hide();
      // The strip's scroll bar would lie over the bottom rows of the browse grids.
      Barra_Slider_Album->hide();
    } else if (Index == 2) {
      Frame_Grelhas_Pesquisa->hide();
      // With no album folder listed, the strip and its scroll bar stay hidden and the label is
      // shown.
      const bool albuns = Lista_Pastas->ListCount() > 0;
      Frame_Slide_Album->setVisible(albuns);
      Barra_Slider_Album->setVisible(albuns);
      if (!albuns) {
        Label_Nenhum_Album->show();
      }
    }
    Icon_Visao(Index)->setPicture(skinPicture(QStringLiteral("Icon_Visao_Down"), Index));
    // Checks 2 to 4 stand for modes 0 to 2, because checks 0 and 1 belong to the cover and
    // playlist panes. Mode 1 therefore shows check 3 and hides 2 and 4.
    for (int k = 0; k <= 2; ++k) {
      if (Image *check = Menu_Check(k + 2)) {
        check->setVisible(k == Index);
      }
    }
  }
  Form_Preferencias::instance()->Salvar_Valores();
  Ajustar_Objectos_Na_Vertical();
}

void Form_Principal::Icon_Visao_MouseDown(int Index) {
  // The range test comes before the icon lookup, whose result is used without a null test.
  if (Grelha_Visivel != Grelha_Musica || Index < 0 || Index > 2) {
    return;
  }
  Icon_Visao(Index)->setPicture(skinPicture(QStringLiteral("Icon_Visao_Down"), Index));
}

void Form_Principal::Icon_Visao_MouseUp(int Index) {
  if (Grelha_Visivel != Grelha_Musica || Index < 0 || Index > 2) {
    return;
  }
  // The icon of the current mode stays down after the release; the others go back to normal.
  const bool actual = Visualizacao_Actual == QString::number(Index);
  Icon_Visao(Index)->setPicture(skinPicture(
      actual ? QStringLiteral("Icon_Visao_Down") : QStringLiteral("Icon_Visao_Normal"), Index));
}
