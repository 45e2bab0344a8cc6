/*
 * Defines the named screenshot states of the main window and the steps that lead to each.
 * openWindow brings the window to a fixed start: logged out, with empty music grids, on the music
 * page in list view at 1370 by 746. A state function then changes that window, partly through its
 * own click handlers and partly by setting widgets directly, and layOut settles the result. The
 * forms are single instances, so what a state changes in them stays until something sets it again.
 * states() joins the table here with the online, playback and album ones.
 */
#include "States.h"

#include "applibrary/ProgramInstall.h"
#include "core/Form_Skin.h"
#include "core/LanguageRefresh.h"
#include "core/Module_Geral.h"
#include "library/LibraryGrids.h"
#include "platform/system/ProgramFolder.h"
#include "shell/Form_Principal.h"
#include "startup/Form_Preferencias.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>

namespace MainWindowShots {

namespace {

// The captions are read from the window, so this gives the right texts only after Carregar_Idioma
// has run.
QStringList musicColumns(const Form_Principal &w) {
  return {w.Idioma_Grid_Music_Col_1, w.Idioma_Grid_Music_Col_2, w.Idioma_Grid_Music_Col_3,
          w.Idioma_Grid_Music_Col_4, w.Idioma_Grid_Music_Col_5, w.Idioma_Grid_Music_Col_6,
          w.Idioma_Grid_Music_Col_7, w.Idioma_Grid_Music_Col_8};
}

bool playlistPanelOn() {
  return Form_Preferencias::instance()->Check_Ver_Playlist->Value() == 1;
}

// The music page as its sidebar topic opens it: the music grid with the rating
// stars, the action labels 0 and 4, the playing list when that option is on.
void showMusicPage(Form_Principal &w) {
  // Sets each label of the control array, both bounds included, so a label left on by another page
  // is turned off.
  for (int i = w.Label_Botao.LBound(); i <= w.Label_Botao.UBound(); ++i) {
    w.Label_Botao(i)->setVisible(i == 0 || i == 4);
  }
  w.Imagem_Votar->hide();
  w.Botao_Legendas->hide();
  w.Botao_Mensagens->hide();
  w.Grelha_Musica->show();
  w.Barra_Playlist->setVisible(playlistPanelOn());
  w.Ajustar_Objectos_Na_Horizontal();
}

// A library view mode, as its icon switches it: 0 the list, 1 the browse grids,
// 2 the album tiles.
void setViewMode(Form_Principal &w, int modo) {
  // The visible grid is set before the icon's handler runs, so the switch starts from the music
  // grid whatever page was on show.
  w.Grelha_Visivel = w.Grelha_Musica;
  w.Icon_Visao_Click(modo);
}

// Does nothing, because openWindow already leaves the window at 1370 by 746.
void size1370(Form_Principal &) {}
// This width and the next are one pixel apart at the same height, so a layout change between them
// shows when the two shots are compared.
void size1143(Form_Principal &w) {
  layOut(w, 1143, 746);
}
void size1142(Form_Principal &w) {
  layOut(w, 1142, 746);
}
void size1920(Form_Principal &w) {
  layOut(w, 1920, 1080);
}

void updateBar(Form_Principal &w) {
  // The bar gets its text before it shows, and the vertical pass then makes room for it before the
  // full layout.
  w.Label_Nova_Versao->setCaption(w.Info_New_Version);
  w.Barra_Actualizar->show();
  w.Ajustar_Objectos_Na_Vertical();
  layOut(w, w.width(), w.height());
}

void viewMode0(Form_Principal &w) {
  setViewMode(w, 0);
}
void viewMode1(Form_Principal &w) {
  setViewMode(w, 1);
}
void viewMode2(Form_Principal &w) {
  // The start-up builds the tiles first: here from no album folder.
  w.Criar_Album_Musica();
  setViewMode(w, 2);
}

// Sets the option, the panel and the icon one by one, since no click handler runs here to keep the
// three in step.
void playlistPanelOff(Form_Principal &w) {
  Form_Preferencias::instance()->Check_Ver_Playlist->setValue(0);
  w.Barra_Playlist->hide();
  w.Icon_Barra_Informacoes(5)->setPicture(
      Form_Skin::instance()->picture("Button_Playlist_View_Normal"));
  layOut(w, w.width(), w.height());
}

void coverBoxOff(Form_Principal &w) {
  w.Frame_Capa->hide();
  w.Icon_Barra_Informacoes(3)->setPicture(
      Form_Skin::instance()->picture("Button_Cover_View_Normal"));
  layOut(w, w.width(), w.height());
}

// The playing list not kept between runs: its panel offers the favourites link.
void favouritesLink(Form_Principal &w) {
  // Switched off before the reload below, so the list is loaded under the new setting.
  Form_Preferencias::instance()->Check_Guardar_Lista->setValue(0);
  w.Carregar_Grelha_Lista_Em_Reproducao();
  layOut(w, w.width(), w.height());
}

// The central panes, the tab strip and the action labels hidden, as every page
// switch of the sidebar starts.
void hideCentre(Form_Principal &w) {
  // The element type is spelled out because the widgets are of different classes, from which a
  // plain braced list could not deduce one type.
  for (QWidget *painel : std::initializer_list<QWidget *>{
           w.Grelha_Musica,    w.Grelha_Filmes,       w.Grelha_Radio,    w.Grelha_Listas,
           w.Grelha_Loja,      w.Grelha_Minha_Musica, w.Grelha_Recentes, w.Grelha_Favoritos,
           w.Grelha_Contactos, w.Grelha_Comunidade,   w.Grelha_Amigos,   w.Grelha_Mensagens,
           w.Grelha_Eventos,   w.Grelha_Ficheiros,    w.Frame_Album,     w.Barra_Playlist,
           w.Frame_My_Drive,   w.Frame_Music_Link,    w.Frame_Programas, w.Frame_Perfil,
           w.Barra_Drive,      w.Imagem_Votar}) {
    painel->hide();
  }
  // Both bounds are included: buttons 0 to 14 are hidden, but only labels 3 to 14, so labels 0 to
  // 2 stay as they were.
  for (int i = 0; i <= 14; ++i) {
    w.Botao_Barra_Drive(i)->hide();
    if (i >= 3) {
      w.Label_Barra_Drive(i)->hide();
    }
  }
  for (int i = 0; i <= 20; ++i) {
    w.Label_Botao(i)->hide();
  }
  w.Label_Contador->setCaption({});
}

// Meant to follow hideCentre, which has hidden the labels. An empty list shows none and just runs
// the layout, which is how both callers here use it.
void showActions(Form_Principal &w, std::initializer_list<int> labels) {
  for (int i : labels) {
    w.Label_Botao(i)->show();
  }
  w.Ajustar_Objectos_Na_Horizontal();
  w.Ajustar_Objectos_Na_Vertical();
  layOut(w, w.width(), w.height());
}

// The online home pages as their sidebar topics open them.
void musicLinkPage(Form_Principal &w) {
  w.Label_Topico_MusicLink_Click();
  layOut(w, w.width(), w.height());
}

void myOtherDrivePage(Form_Principal &w) {
  w.Label_Topico_Drive_Click();
  layOut(w, w.width(), w.height());
}

void appLibraryPage(Form_Principal &w) {
  hideCentre(w);
  w.Frame_Programas->show();
  showActions(w, {});
}

// A drawn picture for the App library's sample programs: a rounded tile of one
// colour with a letter, or, for a screenshot, a window with lines of text.
QImage samplePicture(QSize size, const QColor &colour, const QString &letter) {
  // Starts fully transparent, so the corners outside the rounded tile stay clear on any
  // background.
  QImage im(size, QImage::Format_ARGB32_Premultiplied);
  im.fill(Qt::transparent);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
  if (letter.isEmpty()) {
    p.setBrush(Qt::white);
    // For the 205 by 124 screenshot this white area is 189 by 98, from (8, 18) to a bottom edge at
    // 116, which leaves a coloured title strip above and an 8 px border on the other sides.
    p.drawRect(QRectF(8, 18, size.width() - 16, size.height() - 26));
    p.setBrush(colour.lighter(150));
    // Bars start every 14 px and alternate in width. At a height of 124 they lie at y = 28, 42,
    // 56, 70, 84 and 98; 28, 56 and 84 divide by 28 and take 0.9 of the width, the others 0.6. The
    // next, at 112, would end past the limit.
    for (int y = 28; y + 6 < size.height() - 12; y += 14) {
      p.drawRect(QRectF(16, y, (size.width() - 32) * (y % 28 ? 0.6 : 0.9), 6));
    }
    return im;
  }
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  // Half the tile's height: 12 px for the 25 px icon and 32 px for the 64 px logo.
  f.setPixelSize(size.height() / 2);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, letter);
  return im;
}

// The Tools category as the service might answer it, the second program installed.
void fillAppLibraryList(Form_Principal &w) {
  struct Sample {
    const char *titulo, *descricao, *downloads, *votos;
    QColor cor;
  };
  const Sample samples[] = {
      {"Editor", "A small text editor with syntax colouring", "1", "39", QColor(52, 181, 203)},
      {"Conversor", "Converts audio files between formats", "218", "84", QColor(222, 74, 64)},
      {"Etiquetas", "Edits the tags of many songs at once", "57", "12", QColor(64, 170, 96)},
      {"Cronometro", "A stopwatch that stays on top", "9", "0", QColor(242, 180, 48)},
      {"Capas", "Finds the missing covers of your albums", "140", "101", QColor(120, 90, 200)},
  };
  // The program file must exist before the loop below asks ProgramInstall::state about each title;
  // its folder and file name match the title "Conversor".
  QDir().mkpath(ProgramFolder::file("Programs/Conversor"));
  QFile exe(ProgramFolder::file("Programs/Conversor/Conversor.exe"));
  if (exe.open(QIODevice::WriteOnly)) {
    exe.write("#!/bin/sh\n");
  }
  exe.close();
  hideCentre(w);
  w.Frame_Programas->show();
  w.Label_Frame_Programas(2)->setCaption(Module_Geral::languageText("Main", "Folder_Tools"));
  w.Label_Frame_Programas(2)->show();
  w.Separador_Frame_Programas(2)->show();
  w.Formatar_Lista_Programas();
  int slot = 0;
  for (const Sample &s : samples) {
    CatalogueRow row;
    row.record.titulo = QString::fromUtf8(s.titulo);
    row.record.programa = row.record.titulo + ".zip";
    row.record.descricao = QString::fromUtf8(s.descricao);
    row.record.downloads = QString::fromUtf8(s.downloads);
    row.record.avaliacao = QString::fromUtf8(s.votos);
    row.record.observacoes = row.record.descricao + '.';
    // Uses slot before fillProgramRow's argument raises it, so Conversor, in slot 1, has id 2.
    row.record.id = QString::number(slot + 1);
    row.record.site = QStringLiteral("https://example.org/") + row.record.titulo;
    const QString letra = row.record.titulo.left(1);
    row.icon = samplePicture(QSize(25, 25), s.cor, letra);
    row.logo = samplePicture(QSize(64, 64), s.cor, letra);
    // The empty letter selects the window drawing instead of the lettered tile.
    row.screenshot = samplePicture(QSize(205, 124), s.cor, QString());
    row.installed = ProgramInstall::state(row.record.titulo).installed;
    w.fillProgramRow(slot++, row);
  }
  showActions(w, {});
  // The same index 2 as the caption and separator shown above, so the tab marks the Tools
  // category.
  w.placeProgramsTab(2);
  w.showAppLibraryPane(w.Frame_Lista);
  w.Ajustar_Linha_Lista_Programas();
}

void appLibraryList(Form_Principal &w) {
  fillAppLibraryList(w);
  // Row 1 counts from 0, so this selects Conversor, the installed program.
  w.Pic_Linha_Click(1);
}

void appLibraryDetails(Form_Principal &w) {
  fillAppLibraryList(w);
  w.Label_Mais_Informacoes_Click(1);
  w.Ajustar_Objectos_Na_Horizontal();
}

// The language changed in the options: the refresh of every window.
void portuguese(Form_Principal &w) {
  // The option changes first, so the refresh below finds the new language in it.
  Form_Preferencias::instance()->Text_Lingua->setText(QString::fromUtf8("Português"));
  Module_Geral::Actualizar_Idioma_Janelas();
  layOut(w, w.width(), w.height());
}

// The Music link page open while the language changes: no layout pass follows.
void musicLinkPortuguese(Form_Principal &w) {
  musicLinkPage(w);
  Form_Preferencias::instance()->Text_Lingua->setText(QString::fromUtf8("Português"));
  Module_Geral::Actualizar_Idioma_Janelas();
}

// Menu k opened by its title, the mouse on one of its rows.
void openMenu(Form_Principal &w, int k, int row) {
  using Hover = void (Form_Principal::*)(int);
  // Indexed by the menu number, so the order must be that of the menus and k must be 0 to 5.
  const Hover hovers[] = {
      &Form_Principal::Menu_Ficheiro_MouseMove,    &Form_Principal::Menu_Editar_MouseMove,
      &Form_Principal::Menu_Ver_MouseMove,         &Form_Principal::Menu_Controlos_MouseMove,
      &Form_Principal::Menu_Ferramentas_MouseMove, &Form_Principal::Menu_Ajuda_MouseMove};
  // The start-up has built the six menus; the view mode's check shows, as the
  // view-mode step leaves it.
  const int modo = w.Visualizacao_Actual.toInt();
  // Checks 2, 3 and 4 stand for view modes 0, 1 and 2, so mode 1 shows check 3 alone. A text that
  // isn't a number counts as mode 0.
  for (int a = 2; a <= 4; ++a) {
    w.Menu_Check(a)->setVisible(a == 2 + modo);
  }
  w.Label_Menu_Click(k);
  (w.*hovers[k])(row);
}

// The first number is the menu and the second the row under the mouse, here and in the five
// functions below.
void menuFile(Form_Principal &w) {
  openMenu(w, 0, 3);
}
void menuEdit(Form_Principal &w) {
  openMenu(w, 1, 1);
}
void menuView(Form_Principal &w) {
  openMenu(w, 2, 5);
}
void menuControls(Form_Principal &w) {
  openMenu(w, 3, 2);
}
void menuTools(Form_Principal &w) {
  openMenu(w, 4, 4);
}
void menuHelp(Form_Principal &w) {
  openMenu(w, 5, 3);
}

// Playlist entries as the sidebar's playlist build leaves them, one per name.
void playlistEntries(Form_Principal &w, int count) {
  // The height of this picture is the row step of the entries.
  const int h = Form_Skin::instance()->pictureSize("Bar_View_Cover").height();
  QWidget *corpo = w.Frame_Separador_Barra_Lateral(2);
  const QPixmap icone = Form_Skin::instance()->picture("Icon_Topico_Lista_Normal");
  for (int i = 0; i < count; ++i) {
    Image *realce = w.Shape_Topico_Lista.Load(i, corpo);
    // Entry 0 is the pattern: its picture, text colour and label height go to each entry. The
    // highlight is given a place but no show(), unlike the icon and the caption.
    realce->setPicture(w.Shape_Topico_Lista(0)->Picture());
    realce->setGeometry(0, i * h, corpo->width(), h);
    Image *imagem = w.Icon_Topico_Lista.Load(i, corpo);
    imagem->setPicture(icone);
    // Centres the icon in its row: with rows of 24 px and an icon of 16 px, entry 2 would have it
    // at 48 + 4 = 52.
    imagem->setGeometry(16, i * h + (h - icone.height()) / 2, icone.width(), icone.height());
    imagem->show();
    Label *legenda = w.Label_Topico_Lista.Load(i, corpo);
    legenda->setForeColor(w.Label_Topico_Lista(0)->ForeColor());
    legenda->setGeometry(0, i * h + 3, corpo->width(), w.Label_Topico_Lista(0)->height());
    legenda->setCaption(
        LibraryGrids::playlistCaption(QStringLiteral("Playlist %1.ini").arg(i + 1)));
    legenda->show();
    // The caption covers the whole row, so it is raised above the icon and the highlight that
    // share the space.
    legenda->raise();
  }
  // One row higher than the entries need: 3 entries give a height of 4 rows. The sections are then
  // placed again to suit the new height.
  corpo->resize(corpo->width(), (count + 1) * h);
  w.Ajustar_Separadores_Barra_Lateral();
}

void sectionsClosed(Form_Principal &w) {
  playlistEntries(w, 3);
  for (int k = 0; k < 3; ++k) {
    w.Label_Topico_Barra_Lateral_DblClick(k);
  }
}

void playlists30Scrolled(Form_Principal &w) {
  playlistEntries(w, 30);
  Label *ultima = w.Label_Topico_Lista(29);
  // Turns the last entry's top into coordinates of Frame_Separadores, which must be an ancestor of
  // the label for mapTo. The entry's top and bottom then tell the scroll what to bring into view.
  const int topo = ultima->mapTo(w.Frame_Separadores, QPoint(0, 0)).y();
  w.scrollSectionsToShow(topo, topo + ultima->height());
}

void playlistRename(Form_Principal &w) {
  playlistEntries(w, 4);
  // Index 1 is the second entry, built from "Playlist 2.ini".
  w.Label_Topico_Lista_DblClick(1);
}

} // namespace

const std::vector<State> &states() {
  static const std::vector<State> table = {
      {"size_1370x746", size1370},
      {"size_1143x746", size1143},
      {"size_1142x746", size1142},
      {"size_1920x1080", size1920},
      {"update_bar", updateBar},
      {"view_mode_0", viewMode0},
      {"view_mode_1", viewMode1},
      {"view_mode_2", viewMode2},
      {"playlist_panel_off", playlistPanelOff},
      {"cover_box_off", coverBoxOff},
      {"favourites_link", favouritesLink},
      {"page_music_link", musicLinkPage},
      {"page_my_other_drive", myOtherDrivePage},
      {"page_app_library", appLibraryPage},
      {"page_app_library_list", appLibraryList},
      {"page_app_library_details", appLibraryDetails},
      {"language_portugues", portuguese},
      {"page_music_link_portugues", musicLinkPortuguese},
      {"menu_file", menuFile},
      {"menu_edit", menuEdit},
      {"menu_view", menuView},
      {"menu_controls", menuControls},
      {"menu_tools", menuTools},
      {"menu_help", menuHelp},
      {"sidebar_sections_closed", sectionsClosed},
      {"sidebar_30_playlists_scrolled", playlists30Scrolled},
      {"sidebar_playlist_rename", playlistRename},
  };
  // Joined once, on the first call, in the order own, online, playback, album. Being static, the
  // vector outlives each call, so the returned reference stays valid.
  static const std::vector<State> all = [] {
    std::vector<State> t = table;
    const std::vector<State> online = onlineStates();
    t.insert(t.end(), online.begin(), online.end());
    const std::vector<State> playback = playbackStates();
    t.insert(t.end(), playback.begin(), playback.end());
    const std::vector<State> album = albumStates();
    t.insert(t.end(), album.begin(), album.end());
    return t;
  }();
  return all;
}

Form_Principal &openWindow() {
  // The live settings as the settings file holds them.
  Form_Preferencias::instance()->Verificar_Opcoes_Programa();
  // No user is logged in when the program opens.
  Module_Geral::Sessao_Iniciada = false;
  Form_Principal &w = *Form_Principal::instance();
  // Skin and language load before the grids are laid out, because the column captions below come
  // from the loaded language.
  w.Carregar_Skin();
  w.Carregar_Idioma();
  // An empty library: the grids hold their header rows alone.
  for (FlexGrid *grelha : {w.Grelha_Musica, w.Grelha_Lista_Em_Reproducao}) {
    grelha->setRows(1);
    LibraryGrids::applyMusicLayout(*grelha, musicColumns(w));
  }
  // The browse grids for artist, album and genre reuse captions 2, 3 and 5 of the music grid, so
  // both views name a column alike.
  LibraryGrids::applyBrowseLayout(*w.Grelha_Artista, w.Idioma_Grid_Music_Col_2);
  LibraryGrids::applyBrowseLayout(*w.Grelha_Album, w.Idioma_Grid_Music_Col_3);
  LibraryGrids::applyBrowseLayout(*w.Grelha_Genero, w.Idioma_Grid_Music_Col_5);
  w.Show();
  showMusicPage(w);
  setViewMode(w, 0);
  // Comes last, so the layout measures the page and view mode already chosen.
  layOut(w, 1370, 746);
  return w;
}

void layOut(Form_Principal &w, int width, int height) {
  w.resize(width, height);
  // Lets the resize reach the widgets before the drawing passes read their sizes; the call at the
  // end handles what those passes queued. Callers that pass the current width and height get a
  // fresh layout without a change of size.
  QApplication::processEvents();
  // Some values of a pass come from the one before: the second pass settles them.
  w.Desenhar_Formulario();
  w.Desenhar_Formulario();
  QApplication::processEvents();
}

} // namespace MainWindowShots
