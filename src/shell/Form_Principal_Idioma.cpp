// The language texts of the main window: captions, tooltips, kept texts and the
// item lists of the six drop-down menus.
#include "shell/Form_Principal.h"

#include "applibrary/ProgramInstall.h"
#include "core/Module_Geral.h"
#include "platform/profile/PrivateProfile.h"
#include "playback/Form_Lista.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "startup/Form_Preferencias.h"

#include <stdexcept>

namespace {

// Element i of an array the window definition holds.
template <class T> T *at(const ControlArray<T> &a, int i) {
  T *c = a(i);
  // A gap ends the load with an exception that carries the array's name and the index, rather than
  // passing a null pointer on to the caller.
  if (c == nullptr) {
    throw std::logic_error((a.Name() + '(' + QString::number(i) + ") is missing").toStdString());
  }
  return c;
}

// What stands in front of every menu item's text.
const QString Recuo_Menu = QString(6, QLatin1Char(' '));
// Added to a list without the indent, so a separator is exactly this text.
const QString Separador = QStringLiteral("-");

// The entries of the six menus, in index order: a key of [Main], a separator
// (nullptr), or the fixed item of the Tools menu.
constexpr const char *Fixo_Media_Manager = "\x01";
// The position in a list is the item's index, separators counted: in File, "Menu_File_Close" is
// item 9. Inserting an entry moves all the later ones, so code that goes by the index must change
// with it.
const std::initializer_list<const char *> Menus[6] = {
    // File
    {"Menu_File_New_Library", "Menu_File_Update_Library", nullptr, "Menu_File_Add_Media",
     "Menu_File_New_Playlist", "Menu_File_Save_Playlist", nullptr, "Menu_File_Open_Location",
     nullptr, "Menu_File_Close"},
    // Edit
    {"Menu_Edit_Add_Playlist", "Menu_Edit_Remove_Library", nullptr, "Menu_Edit_Copie_Url", nullptr,
     "Menu_Edit_Clear_Playlist"},
    // View
    {"Menu_View_Compact_Mode", nullptr, "Menu_View_Cover", "Menu_View_Playlist", nullptr,
     "Icon_Simple", "Icon_Advanced_Search", "Icon_Album_Art", nullptr, "Menu_View_Video_Secreen"},
    // Controls
    {"Menu_Controls_Play", "Menu_Controls_Previous_Track", "Menu_Controls_Next_Track", nullptr,
     "Menu_Controls_Mute"},
    // Tools
    {"Icon_Properties", "Icon_Tag", Fixo_Media_Manager, nullptr, "Menu_Tools_Options"},
    // Help
    {"Menu_Official_Website", "Menu_Technical_Support", nullptr, "Menu_Check_Updates", nullptr,
     "Menu_About"},
};

// The language file, read once for the whole call.
class Textos {
public:
  explicit Textos(const QString &ficheiro) : ficheiro_(ficheiro) {}
  // Short form for [Main], where nearly all the texts are; the error texts have to ask for
  // message().
  QString operator()(const char *chave) const { return main(chave); }
  QString main(const char *chave) const {
    return ficheiro_.getString(QStringLiteral("Main"), QLatin1String(chave));
  }
  QString message(const char *chave) const {
    return ficheiro_.getString(QStringLiteral("Message"), QLatin1String(chave));
  }

private:
  PrivateProfile::Snapshot ficheiro_;
};

// Rebuilds the lists from nothing, so it can run again for each change of language. Both the table
// and List_Menu are walked by the same index, 0 to 5.
void fillMenuLists(Form_Principal &w, const Textos &texto) {
  for (int k = 0; k < 6; ++k) {
    ListBox *lista = at(w.List_Menu, k);
    // Without this, a second load would append the new language's items after the old ones.
    lista->Clear();
    for (const char *entrada : Menus[k]) {
      // Null is tested first, so no separator is looked up as a key. The fixed item is then known
      // by its address, not its characters, which works because the table holds that very pointer.
      if (entrada == nullptr) {
        lista->AddItem(Separador);
      } else if (entrada == Fixo_Media_Manager) {
        lista->AddItem(Recuo_Menu + QStringLiteral("Media manager"));
      } else {
        lista->AddItem(Recuo_Menu + texto(entrada));
      }
    }
  }
}

} // namespace

// Reads the chosen language file and puts its texts on the controls, or in members where other
// code needs them later. It can run again on a live window, so steps that set a default caption
// must then restore what depends on the present state. Kept texts are read before the lines that
// show them. A missing array element throws out of the middle, with the later steps not done. The
// grid headers are left to afterLanguageRefresh.
void Form_Principal::Carregar_Idioma() {
  // 1. The current language file.
  Module_Geral::Ficheiro_Idioma =
      Module_Geral::languageFile(Form_Preferencias::instance()->Text_Lingua->Text());
  // Built only after Ficheiro_Idioma has its new value; all later steps read from this one copy.
  const Textos texto(Module_Geral::Ficheiro_Idioma);

  // 2. Menu bar and window buttons.
  static const char *const menus[] = {"Label_File",     "Label_Edit",  "Label_View",
                                      "Label_Controls", "Label_Tools", "Label_Help"};
  // The captions stand in the same order as the lists in Menus, so label 3, "Label_Controls",
  // heads the list of playback commands.
  for (int k = 0; k < 6; ++k) {
    at(Label_Menu, k)->setCaption(texto(menus[k]));
  }
  Botao_Fechar->setToolTipText(texto("Button_Close"));
  Botao_Restaurar->setToolTipText(texto("Button_Restore"));
  Botao_Minimizar->setToolTipText(texto("Button_Minimize"));
  Botao_Maximizar->setToolTipText(texto("Button_Maximize"));

  // 3. Transport buttons, on the player bar and the video pane's mini bar.
  static const char *const transporte[] = {"Button_Previous_Track", "Button_Play", "Button_Pause",
                                           "Button_Next_Track"};
  // Must keep the order of transporte, and the mini bar's indexes follow it as well: 1 is play and
  // 2 is pause, as the shut-down also assumes when it shows one and hides the other.
  Image *const botoes[] = {Botao_Antes, Botao_Play, Botao_Pausa, Botao_Seguinte};
  for (int k = 0; k < 4; ++k) {
    botoes[k]->setToolTipText(texto(transporte[k]));
    at(Botao_Player_Mini, k)->setToolTipText(texto(transporte[k]));
  }
  // Play and pause of the compact player and the tray pop-up (this loads them, hidden).
  Form_Mini_Player *compacto = Form_Mini_Player::instance();
  compacto->Botao_Play->setToolTipText(texto("Button_Play"));
  compacto->Botao_Pausa->setToolTipText(texto("Button_Pause"));
  Form_PopUp *popup = Form_PopUp::instance();
  popup->Botao_Play->setToolTipText(texto("Button_Play"));
  popup->Botao_Pausa->setToolTipText(texto("Button_Pause"));

  // 4. Sidebar captions.
  at(Label_Topico_Barra_Lateral, 0)->setCaption(texto("Topic_Library"));
  Label_Topico_Musica->setCaption(Prefixo_Topico + texto("Topic_Music"));
  Label_Topico_Filmes->setCaption(Prefixo_Topico + texto("Topic_Movies"));
  // Music link, App library and My other drive are fixed names: they do not come from the language
  // file and read the same in every language.
  Label_Topico_MusicLink->setCaption(Prefixo_Topico + QStringLiteral("Music link"));
  Label_Topico_Programas->setCaption(Prefixo_Topico + QStringLiteral("App library"));
  at(Label_Topico_Barra_Lateral, 1)->setCaption(texto("Topic_Services"));
  Label_Topico_Radio->setCaption(Prefixo_Topico + texto("Topic_Radio"));
  Label_Topico_Drive->setCaption(Prefixo_Topico + QStringLiteral("My other drive"));
  at(Label_Topico_Barra_Lateral, 2)->setCaption(texto("Topic_Playlist"));

  // 5. Mute tooltips.
  Button_Mute_On = texto("Button_Mute_On");
  Button_Mute_Off = texto("Button_Mute_Off");

  // 6. Action captions.
  static const char *const accoes[] = {
      "Button_New_Library",    "Button_Download",        "Button_Add_My_Music",
      "Button_Create_Account", "Button_Remove",          "Button_Add_Link",
      "Button_Login",          "Button_New_Playlist",    "Button_Save_Playlist",
      "Button_View_Profile",   "Button_Send_Invitation", "Button_What_listening",
      "Button_Send_Message",   "Button_New_Contact",     "Button_Edit_Contact",
      "Button_Delete_Contact", "Button_Send_Mail",       "Button_New_Event",
      "Button_Edit_Event",     "Button_Delete_Event",    "Button_If_You_Like"};
  // The position in accoes is the control's index: entry 7, "Button_New_Playlist", goes to
  // Label_Botao(7). The table has 21 entries, and its length and the loop's limit must change
  // together.
  for (int i = 0; i < 21; ++i) {
    at(Label_Botao, i)->setCaption(texto(accoes[i]));
  }

  // 7.
  Imagem_Votar->setToolTipText(texto("Button_I_Like"));
  Name_Of_New_Playlist = texto("Name_Of_New_Playlist");
  Label_Legendas->setCaption(texto("Button_Subtitles"));
  // Relies on step 5 having read the text. This is the tooltip for sound on; afterLanguageRefresh
  // puts it right when the window is muted.
  Botao_Mudo->setToolTipText(Button_Mute_On);
  Botao_Mudo_Mini->setToolTipText(Button_Mute_On);
  Label_Nenhum_Album->setCaption(texto("Label_No_Album_Available"));
  Label_Actualizar_Programa->setCaption(texto("Button_Update_Program"));

  // 8. Kept texts: the update bar's, the counter's unit words, the column headers.
  Info_New_Version = texto("Info_New_Version");
  Info_Updates_Unavailable = texto("Info_Updates_Unavailable");
  // Nothing on screen changes here: the counter takes its new word when afterLanguageRefresh calls
  // Verificar_Contador.
  Label_Total_Music = texto("Label_Total_Music");
  Label_Total_Movies = texto("Label_Total_Movies");
  Label_Total_Files_Online = texto("Label_Total_Files_Online");
  Label_Total_Radio_Stations = texto("Label_Total_Radio_Stations");
  Label_Total_Contacts = texto("Label_Total_Contacts");
  Label_Total_Messages = texto("Label_Total_Messages");
  Label_Total_Users = texto("Label_Total_Users");
  Label_Total_Friends = texto("Label_Total_Friends");
  Label_Total_Events = texto("Label_Total_Events");
  // Pointers to the members let one loop fill them. They too are only stored; afterLanguageRefresh
  // writes them into the header rows.
  QString *const musica[] = {&Idioma_Grid_Music_Col_1, &Idioma_Grid_Music_Col_2,
                             &Idioma_Grid_Music_Col_3, &Idioma_Grid_Music_Col_4,
                             &Idioma_Grid_Music_Col_5, &Idioma_Grid_Music_Col_6,
                             &Idioma_Grid_Music_Col_7, &Idioma_Grid_Music_Col_8};
  // Keys count from 1 and the array from 0, so c = 0 reads "Grid_Music_Col_1". The temporary
  // string behind c_str() lives until the statement ends, long enough for the lookup.
  for (int c = 0; c < 8; ++c) {
    *musica[c] = texto(("Grid_Music_Col_" + std::to_string(c + 1)).c_str());
  }
  QString *const filmes[] = {&Idioma_Grid_Movies_Col_1, &Idioma_Grid_Movies_Col_2,
                             &Idioma_Grid_Movies_Col_3, &Idioma_Grid_Movies_Col_4,
                             &Idioma_Grid_Movies_Col_5, &Idioma_Grid_Movies_Col_6};
  for (int c = 0; c < 6; ++c) {
    *filmes[c] = texto(("Grid_Movies_Col_" + std::to_string(c + 1)).c_str());
  }
  Idioma_Grid_Radio_Col_1 = texto("Grid_Radio_Col_1");
  QString *const loja[] = {&Idioma_Grid_Loja_Col_1, &Idioma_Grid_Loja_Col_2,
                           &Idioma_Grid_Loja_Col_3, &Idioma_Grid_Loja_Col_4};
  // The member names say Loja, but the keys in the language file say Shop.
  for (int c = 0; c < 4; ++c) {
    *loja[c] = texto(("Grid_Shop_Col_" + std::to_string(c + 1)).c_str());
  }
  Text_Search_Music = texto("Text_Search_Music");
  Button_Fullscreen_On = texto("Button_Fullscreen_On");
  Button_Fullscreen_Off = texto("Button_Fullscreen_Off");
  at(Botao_Player_Mini, 4)->setToolTipText(Button_Fullscreen_On);

  // 9. The six menu item lists.
  fillMenuLists(*this, texto);

  // 10. Music link, update bar and My other drive pages.
  at(Label_Texto, 4)->setCaption(QStringLiteral("MUSIC LINK"));
  at(Label_Texto, 5)->setCaption(texto("Label_MusicLink_2"));
  // Uses the text stored in step 8, so that step has to come first.
  Label_Nova_Versao->setCaption(Info_Updates_Unavailable);
  Close_Barra_Actualizar->setToolTipText(texto("Close_Bar_Updated"));
  // Label_Texto serves two pages: 4 and 5 belong to Music link, 0 to 3 to My other drive.
  at(Label_Texto, 0)->setCaption(QStringLiteral("MY OTHER DRIVE"));
  at(Label_Texto, 1)->setCaption(texto("Label_Servers_Demand"));
  at(Label_Texto, 2)->setCaption(texto("Label_Free"));
  Label_Aderir_Agora->setCaption(texto("Label_Join_Now"));
  at(Label_Texto, 3)->setCaption(texto("Label_Plans_To_Meet"));
  static const char *const planos[] = {"Label_Standard", "Label_Advanced", "Label_Professional"};
  for (int i = 0; i < 3; ++i) {
    at(Label_Plano, i)->setCaption(texto(planos[i]));
  }
  Label_Popular->setCaption(texto("Label_Most_Popular"));
  // One key fills all three plans here and for the features; storage and management below have a
  // key for each plan.
  for (int i = 0; i < 3; ++i) {
    at(Label_Mensalidade, i)->setCaption(texto("Label_Payment"));
  }
  for (int i = 0; i < 3; ++i) {
    at(Label_Funcionalidades, i)->setCaption(texto("Label_Features"));
  }
  static const char *const dados[] = {"Label_Storage0", "Label_Storage1", "Label_Storage2"};
  for (int i = 0; i < 3; ++i) {
    at(Label_Dados, i)->setCaption(texto(dados[i]));
  }
  static const char *const ficheiros[] = {"Label_Management0", "Label_Management1",
                                          "Label_Management2"};
  for (int i = 0; i < 3; ++i) {
    at(Label_Ficheiros, i)->setCaption(texto(ficheiros[i]));
  }

  // 11. Kept tooltips of the status icons; the view-mode icons.
  Icon_Cover_View = texto("Icon_Cover_View");
  Icon_Cover_Hide = texto("Icon_Cover_Hide");
  Icon_Playlist_View = texto("Icon_Playlist_View");
  Icon_Playlist_Hide = texto("Icon_Playlist_Hide");
  // The View menu uses the same three keys, so icon and menu item always carry the same words.
  static const char *const visao[] = {"Icon_Simple", "Icon_Advanced_Search", "Icon_Album_Art"};
  for (int k = 0; k < 3; ++k) {
    at(Icon_Visao, k)->setToolTipText(texto(visao[k]));
  }

  // 12. The track display's words and the error box texts.
  Label_Connecting = texto("Label_Connecting");
  Label_Playing = texto("Label_Playing");
  // These five come from [Message], not [Main]; read through the short form they would be looked
  // up in the wrong section.
  Label_Error = texto.message("Label_Error");
  Label_Description = texto.message("Label_Description");
  Error_Execution = texto.message("Error_Execution");
  Error_Connect = texto.message("Error_Connect");
  Error_Internet = texto.message("Error_Internet");

  // 13. Status-bar icons, the video pane's close button, the cover caption.
  at(Icon_Barra_Informacoes, 0)->setToolTipText(texto("New_Playlist"));
  at(Icon_Barra_Informacoes, 1)->setToolTipText(texto("Music_Randomize"));
  at(Icon_Barra_Informacoes, 2)->setToolTipText(texto("Music_Repete"));
  // Index 3 is passed over, so that icon keeps the tooltip it has.
  at(Icon_Barra_Informacoes, 4)->setToolTipText(texto("Icon_Open"));
  Close_Wmp->setToolTipText(texto("Close_Wmp"));
  at(Label_Topico_Barra_Lateral, 3)->setCaption(texto("Label_Frame_Cover"));

  // 14. Online tab strip.
  static const char *const separadores[] = {
      "Label_Bar_Contacts",  "Label_Bar_Events",     "Label_Bar_Files",    "Label_Bar_Files",
      "Label_Bar_Recent",    "Label_Bar_Favorites",  "Topic_My_Music",     "Topic_Search",
      "Label_Bar_Community", "Label_Bar_My_Friends", "Label_Bar_Messages", "Button_View_Profile"};
  // The table starts at tab 3, hence i - 3: tab 3 takes "Label_Bar_Contacts" and tab 14
  // "Button_View_Profile". Tabs 5 and 6 both read "Label_Bar_Files".
  for (int i = 3; i <= 14; ++i) {
    at(Label_Barra_Drive, i)->setCaption(texto(separadores[i - 3]));
  }

  // 15. Community headers; the messages button.
  QString *const comunidade[] = {
      &Grid_Community_Col_1, &Grid_Community_Col_2, &Grid_Community_Col_3, &Grid_Community_Col_4,
      &Grid_Community_Col_5, &Grid_Community_Col_6, &Grid_Community_Col_7, &Grid_Community_Col_8};
  for (int c = 0; c < 8; ++c) {
    *comunidade[c] = texto(("Grid_Community_Col_" + std::to_string(c + 1)).c_str());
  }
  Label_Mensagens->setToolTipText(texto("Tolltiptext_Enread_Messages"));
  Botao_Mensagens->setToolTipText(texto("Tolltiptext_Enread_Messages"));

  // 16. App library.
  at(Label_Frame_Programas, 1)->setCaption(texto("Label_Programs_Installed"));
  at(Label_Frame_Programas, 2)->setCaption(texto("Label_Programs_Category"));
  // These four words are stored before the loops below, which use them for the rows and the
  // details pane.
  Button_Transfer_Program = texto("Button_Transfer_Program");
  Button_Execute_Program = texto("Button_Execute_Program");
  Button_Remove_Program = texto("Button_Remove_Program");
  Button_Cancel_Program = texto("Button_Cancel_Program");
  // One count drives three other label arrays, so each must have an element for every index below
  // it; otherwise at() throws.
  for (int i = 0; i < Botao_Mais_Informacoes.Count(); ++i) {
    at(Label_Remover_Transferencia, i)->setCaption(Button_Remove_Program);
    at(Label_Executar_Programa, i)->setCaption(Button_Execute_Program);
    at(Label_Mais_Informacoes, i)->setCaption(texto("Button_More_Information"));
  }
  // The default for a program that is not installed; the check below the row loop replaces it
  // where needed.
  at(Label_Botao_Frame_Informacoes, 0)->setCaption(Button_Transfer_Program);
  // Rows and a details pane that show a program keep the caption of its state.
  for (int i = 0; i < Pic_Linha.Count(); ++i) {
    // isHidden() tells whether the row itself was hidden, not whether it can be seen now. A row in
    // use is therefore still refreshed while its page is out of view, which isVisible() would
    // miss.
    if (!at(Pic_Linha, i)->isHidden()) {
      // The name shown in the row is the key to the install state, so it must be the program's
      // name and not a translated text.
      setRowInstalled(i, ProgramInstall::state(at(Label_Nome, i)->Caption()).installed);
    }
  }
  const QString programa = at(Label_Frame_Informacoes, 0)->Caption();
  // An empty name means the pane shows no program, and the state is not asked for. For an
  // installed one, the first button goes from the transfer caption set above to the remove
  // caption.
  if (!programa.isEmpty() && ProgramInstall::state(programa).installed) {
    at(Label_Botao_Frame_Informacoes, 0)->setCaption(Button_Remove_Program);
  }
  at(Label_Botao_Frame_Informacoes, 1)->setCaption(Button_Cancel_Program);
  at(Label_Botao_Frame_Informacoes, 2)->setCaption(Button_Execute_Program);
  at(Label_Frame_Informacoes, 4)->setCaption(texto("Label_Program_Official_Website"));
  Label_Rating = texto("Label_Rating");
  at(Label_Titulo_Frame_Programas, 1)->setCaption(texto("Label_Select_Category"));

  // 17. Caption widths have changed: the tabs are sized and chained again, and their
  // captions follow them.
  Ajustar_Objectos_Na_Horizontal();
  placeTabCaptions();
}

// The second half of a change of language, to be run after Carregar_Idioma: the headers, counter
// and mute texts are built from members which that call fills.
void Form_Principal::afterLanguageRefresh() {
  Ajustar_Objectos_Na_Horizontal();

  // The header rows the grids' own layouts write, each only in the columns the grid has.
  const QStringList musica = {QStringLiteral("Dir"),   Idioma_Grid_Music_Col_1,
                              Idioma_Grid_Music_Col_2, Idioma_Grid_Music_Col_3,
                              Idioma_Grid_Music_Col_4, Idioma_Grid_Music_Col_5,
                              Idioma_Grid_Music_Col_6, Idioma_Grid_Music_Col_7,
                              Idioma_Grid_Music_Col_8, QStringLiteral("Id")};
  const QStringList filmes = {QStringLiteral("Dir"),    Idioma_Grid_Movies_Col_1,
                              Idioma_Grid_Movies_Col_2, Idioma_Grid_Movies_Col_3,
                              Idioma_Grid_Movies_Col_4, Idioma_Grid_Movies_Col_5,
                              Idioma_Grid_Movies_Col_6, QStringLiteral("Id")};
  const QStringList loja = {QStringLiteral("Hyperlink"), Idioma_Grid_Loja_Col_1,
                            Idioma_Grid_Loja_Col_2,      Idioma_Grid_Loja_Col_3,
                            Idioma_Grid_Loja_Col_4,      QStringLiteral("ID")};
  // Writes row 0 from column primeira and stops at the shorter of list and grid. Ten texts on a
  // grid of eight columns fill 0 to 7 and drop the last two, so grids of different widths can
  // share a list.
  auto cabecalho = [](FlexGrid *grelha, const QStringList &textos, int primeira = 0) {
    for (int c = primeira; c < textos.size() && c < grelha->Cols(); ++c) {
      grelha->setTextMatrix(0, c, textos[c]);
    }
  };
  cabecalho(Grelha_Musica, musica);
  cabecalho(Grelha_Filmes, filmes);
  // Starts at column 1, so the header of column 0 is left as it is; the first entry only holds the
  // place that brings the radio text to index 1.
  cabecalho(Grelha_Radio, {QString(), Idioma_Grid_Radio_Col_1}, 1);
  cabecalho(Grelha_Listas, musica);
  // Shares the music headers, as the library and list grids do, so a new music column has to fit
  // all of them.
  cabecalho(Grelha_Lista_Em_Reproducao, musica);
  // The playlist window's copy.
  cabecalho(Form_Lista::instance()->Grelha_Lista_Em_Reproducao, musica);
  cabecalho(Grelha_Loja, loja);
  // This grid takes the shop's headers, not those of the music library.
  cabecalho(Grelha_Minha_Musica, loja);
  // The counter's unit word.
  Verificar_Contador();

  // The menu items take the new texts, then the menu bar is placed for them.
  recaptionMenuItems();
  // The texts above are the sound-on ones; while muted, the mute controls say how to
  // turn the sound back on.
  if (Mudo) {
    showMuteState();
  }
}
