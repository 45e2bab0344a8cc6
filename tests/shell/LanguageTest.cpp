// The main window's language texts: the [Main] section of the shipped files, the
// captions, tooltips and kept texts it gives, the six menu lists, and the language
// refresh.
#include "shell/Form_Principal.h"

#include "core/LanguageRefresh.h"
#include "core/Module_Geral.h"
#include "library/LibraryGrids.h"
#include "platform/profile/PrivateProfile.h"
#include "platform/text/Windows1252.h"
#include "startup/Form_Preferencias.h"
#include "support/TempProgramFolder.h"
#include "support/WindowTestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Every [Main] key the window reads, by region, and the menus' item keys.
const QStringList MainKeys = {
    // menu bar and window buttons
    "Label_File", "Label_Edit", "Label_View", "Label_Controls", "Label_Tools", "Label_Help",
    "Button_Close", "Button_Restore", "Button_Minimize", "Button_Maximize",
    // transport
    "Button_Previous_Track", "Button_Play", "Button_Pause", "Button_Next_Track", "Button_Mute_On",
    "Button_Mute_Off", "Button_Fullscreen_On", "Button_Fullscreen_Off", "Close_Wmp",
    // sidebar
    "Topic_Library", "Topic_Music", "Topic_Movies", "Topic_Services", "Topic_Radio",
    "Topic_Playlist", "Label_Frame_Cover", "Name_Of_New_Playlist",
    // action bar
    "Button_New_Library", "Button_Download", "Button_Add_My_Music", "Button_Create_Account",
    "Button_Remove", "Button_Add_Link", "Button_Login", "Button_New_Playlist",
    "Button_Save_Playlist", "Button_View_Profile", "Button_Send_Invitation",
    "Button_What_listening", "Button_Send_Message", "Button_New_Contact", "Button_Edit_Contact",
    "Button_Delete_Contact", "Button_Send_Mail", "Button_New_Event", "Button_Edit_Event",
    "Button_Delete_Event", "Button_If_You_Like", "Button_I_Like", "Button_Subtitles",
    // album frame and update bar
    "Label_No_Album_Available", "Button_Update_Program", "Info_New_Version",
    "Info_Updates_Unavailable", "Close_Bar_Updated",
    // status bar
    "Label_Total_Music", "Label_Total_Movies", "Label_Total_Files_Online",
    "Label_Total_Radio_Stations", "Label_Total_Contacts", "Label_Total_Messages",
    "Label_Total_Users", "Label_Total_Friends", "Label_Total_Events", "New_Playlist",
    "Music_Randomize", "Music_Repete", "Icon_Open", "Icon_Cover_View", "Icon_Cover_Hide",
    "Icon_Playlist_View", "Icon_Playlist_Hide",
    // view icons
    "Icon_Simple", "Icon_Advanced_Search", "Icon_Album_Art",
    // grids
    "Grid_Music_Col_1", "Grid_Music_Col_2", "Grid_Music_Col_3", "Grid_Music_Col_4",
    "Grid_Music_Col_5", "Grid_Music_Col_6", "Grid_Music_Col_7", "Grid_Music_Col_8",
    "Grid_Movies_Col_1", "Grid_Movies_Col_2", "Grid_Movies_Col_3", "Grid_Movies_Col_4",
    "Grid_Movies_Col_5", "Grid_Movies_Col_6", "Grid_Radio_Col_1", "Grid_Shop_Col_1",
    "Grid_Shop_Col_2", "Grid_Shop_Col_3", "Grid_Shop_Col_4", "Grid_Community_Col_1",
    "Grid_Community_Col_2", "Grid_Community_Col_3", "Grid_Community_Col_4", "Grid_Community_Col_5",
    "Grid_Community_Col_6", "Grid_Community_Col_7", "Grid_Community_Col_8",
    // track display, Music link
    "Label_Connecting", "Label_Playing", "Label_MusicLink_2", "Text_Search_Music",
    // My other drive
    "Label_Servers_Demand", "Label_Free", "Label_Join_Now", "Label_Plans_To_Meet", "Label_Standard",
    "Label_Advanced", "Label_Professional", "Label_Most_Popular", "Label_Payment", "Label_Features",
    "Label_Storage0", "Label_Storage1", "Label_Storage2", "Label_Management0", "Label_Management1",
    "Label_Management2",
    // online tab strip
    "Label_Bar_Contacts", "Label_Bar_Events", "Label_Bar_Files", "Label_Bar_Recent",
    "Label_Bar_Favorites", "Topic_My_Music", "Topic_Search", "Label_Bar_Community",
    "Label_Bar_My_Friends", "Label_Bar_Messages", "Tolltiptext_Enread_Messages",
    // App library
    "Label_Programs_Installed", "Label_Programs_Category", "Button_Transfer_Program",
    "Button_Execute_Program", "Button_Remove_Program", "Button_Cancel_Program",
    "Button_More_Information", "Label_Program_Official_Website", "Label_Rating",
    "Label_Select_Category",
    // menus
    "Menu_File_New_Library", "Menu_File_Update_Library", "Menu_File_Add_Media",
    "Menu_File_New_Playlist", "Menu_File_Save_Playlist", "Menu_File_Open_Location",
    "Menu_File_Close", "Menu_Edit_Add_Playlist", "Menu_Edit_Remove_Library", "Menu_Edit_Copie_Url",
    "Menu_Edit_Clear_Playlist", "Menu_View_Compact_Mode", "Menu_View_Cover", "Menu_View_Playlist",
    "Menu_View_Video_Secreen", "Menu_Controls_Play", "Menu_Controls_Previous_Track",
    "Menu_Controls_Next_Track", "Menu_Controls_Mute", "Icon_Properties", "Icon_Tag",
    "Menu_Tools_Options", "Menu_Official_Website", "Menu_Technical_Support", "Menu_Check_Updates",
    "Menu_About"};

// These keys belong to the [Message] section, so they stay out of MainKeys: each list is looked up
// under its own section name, and a key moved to the wrong list would be searched in the wrong
// section.
const QStringList MessageKeys = {"Label_Error", "Label_Description", "Error_Execution",
                                 "Error_Connect", "Error_Internet"};

// A language file in which every key reads as "<key>" (or longer, with a tail).
QByteArray echoFile(const QString &tail = {}) {
  // Builds the file as section headers followed by key=value lines ending in CR LF. With no tail
  // the first entry reads Label_File=<Label_File>; with the tail " and some more words" it reads
  // Label_File=<Label_File> and some more words.
  QString text = "[Main]\r\n";
  for (const QString &k : MainKeys) {
    text += k + '=' + '<' + k + '>' + tail + "\r\n";
  }
  // Starts the second section; every line after this one belongs to [Message]. The tail is left
  // off here, so a file built with a tail differs from the plain one in its [Main] texts only.
  text += "[Message]\r\n";
  for (const QString &k : MessageKeys) {
    text += k + '=' + '<' + k + '>' + "\r\n";
  }
  return Windows1252::encode(text);
}

// Gives the text that the plain echo file holds for a key, so echo("Label_File") is
// "<Label_File>". Since each value names its own key, a target filled from the wrong key shows in
// the failure which key it got.
QString echo(const char *key) {
  return '<' + QLatin1String(key) + '>';
}

// The sidebar topics carry nine leading blanks that are not in the language file, so the expected
// caption is these blanks plus the key's text.
const QString Blanks9(9, ' ');
// Entries of the menu lists are indented by six blanks in the same way; separators are not.
const QString Blanks6(6, ' ');

// Gives each test its own program folder and a way to pick a language. Tests that call
// Carregar_Idioma directly mostly use a window of their own on the stack, while those going
// through Actualizar_Idioma_Janelas, which takes no window, use the shared
// Form_Principal::instance().
class Language : public ::testing::Test {
protected:
  // Writes three files beside the shipped ones: Echo, where each text names its key; Long, the
  // same with longer [Main] texts; and Few, which holds a single key so that the others count as
  // missing.
  void SetUp() override {
    // The settings path is static and outlives a test, so it is pointed at this test's folder
    // before any window is created.
    Module_Geral::Ficheiro_Propriedades = folder.settings();
    folder.write("Languages/Echo.lng", echoFile());
    folder.write("Languages/Long.lng", echoFile(" and some more words"));
    folder.write("Languages/Few.lng", "[Main]\r\nLabel_File=Only this\r\n");
  }
  // Windows on the stack are already destroyed when this runs; what is left to unload are the
  // shared instances, such as the preferences form that use() creates. The folder member is
  // destroyed after TearDown, so the forms go while their files still exist.
  void TearDown() override {
    for (Form *f : Form::loadedForms()) {
      f->Unload();
    }
    WindowTest::settle();
  }
  // Only puts the name into the preferences field, without the .lng ending. The window keeps its
  // old texts until Carregar_Idioma or Actualizar_Idioma_Janelas runs, so each use() is followed
  // by one of them.
  void use(const QString &language) {
    Form_Preferencias::instance()->Text_Lingua->setText(language);
  }

  // Tests read English.lng and Português.lng from here without writing them, so the folder has to
  // come with the shipped language files in place.
  TempProgramFolder folder{true};
};

// Reads the files directly, with no window involved, so a failure names the file and the key at
// fault. A key added to either list has to be present in both shipped files.
TEST_F(Language, ShippedFilesHoldEveryKeyTheWindowReads) {
  for (const char *file : {"English.lng", "Português.lng"}) {
    const PrivateProfile::Snapshot lng(folder.file("Languages/" + QString::fromUtf8(file)));
    for (const QString &k : MainKeys) {
      // Trimming makes a value of blanks count as missing; the [Message] check below accepts such
      // a value.
      EXPECT_FALSE(lng.getString("Main", k).trimmed().isEmpty()) << file << " " << k.toStdString();
    }
    for (const QString &k : MessageKeys) {
      EXPECT_FALSE(lng.getString("Message", k).isEmpty()) << file << " " << k.toStdString();
    }
  }
}

// Loads the echo file once and compares three kinds of target with their keys: captions, tooltips
// and the strings the window keeps in members for later use.
TEST_F(Language, CaptionsTooltipsAndKeptTextsComeFromTheirKeys) {
  Form_Principal w;
  use("Echo");
  w.Carregar_Idioma();
  // The chosen name becomes a full path: "Echo" gives Languages/Echo.lng inside the program
  // folder.
  EXPECT_EQ(Module_Geral::Ficheiro_Idioma, folder.file("Languages/Echo.lng"));

  // The texts are copied while the table is built, so the table has to come after Carregar_Idioma.
  // Rows without echo(), such as "Music link" and "MUSIC LINK", hold fixed texts that no key
  // supplies.
  const struct {
    QString got;
    QString want;
  } captions[] = {
      {w.Label_Menu(0)->Caption(), echo("Label_File")},
      {w.Label_Menu(5)->Caption(), echo("Label_Help")},
      {w.Botao_Restaurar->ToolTipText(), echo("Button_Restore")},
      {w.Botao_Player_Mini(0)->ToolTipText(), echo("Button_Previous_Track")},
      {w.Botao_Pausa->ToolTipText(), echo("Button_Pause")},
      {w.Botao_Player_Mini(4)->ToolTipText(), echo("Button_Fullscreen_On")},
      {w.Botao_Mudo->ToolTipText(), echo("Button_Mute_On")},
      {w.Botao_Mudo_Mini->ToolTipText(), echo("Button_Mute_On")},
      {w.Label_Topico_Barra_Lateral(0)->Caption(), echo("Topic_Library")},
      {w.Label_Topico_Musica->Caption(), Blanks9 + echo("Topic_Music")},
      {w.Label_Topico_Radio->Caption(), Blanks9 + echo("Topic_Radio")},
      {w.Label_Topico_MusicLink->Caption(), Blanks9 + "Music link"},
      {w.Label_Topico_Barra_Lateral(3)->Caption(), echo("Label_Frame_Cover")},
      {w.Label_Botao(2)->Caption(), echo("Button_Add_My_Music")},
      {w.Label_Botao(20)->Caption(), echo("Button_If_You_Like")},
      {w.Imagem_Votar->ToolTipText(), echo("Button_I_Like")},
      {w.Label_Nova_Versao->Caption(), echo("Info_Updates_Unavailable")},
      {w.Close_Barra_Actualizar->ToolTipText(), echo("Close_Bar_Updated")},
      {w.Label_Texto(4)->Caption(), "MUSIC LINK"},
      {w.Label_Texto(5)->Caption(), echo("Label_MusicLink_2")},
      {w.Label_Aderir_Agora->Caption(), echo("Label_Join_Now")},
      {w.Label_Dados(2)->Caption(), echo("Label_Storage2")},
      {w.Icon_Visao(1)->ToolTipText(), echo("Icon_Advanced_Search")},
      {w.Icon_Barra_Informacoes(4)->ToolTipText(), echo("Icon_Open")},
      {w.Close_Wmp->ToolTipText(), echo("Close_Wmp")},
      {w.Label_Barra_Drive(9)->Caption(), echo("Topic_My_Music")},
      {w.Label_Barra_Drive(14)->Caption(), echo("Button_View_Profile")},
      {w.Label_Mensagens->ToolTipText(), echo("Tolltiptext_Enread_Messages")},
      {w.Botao_Mensagens->ToolTipText(), echo("Tolltiptext_Enread_Messages")},
      {w.Label_Frame_Programas(2)->Caption(), echo("Label_Programs_Category")},
      {w.Label_Botao_Frame_Informacoes(1)->Caption(), echo("Button_Cancel_Program")},
      {w.Label_Titulo_Frame_Programas(1)->Caption(), echo("Label_Select_Category")},
  };
  for (const auto &c : captions) {
    EXPECT_EQ(c.got, c.want);
  }
  // Keys read for several targets give each the same text.
  EXPECT_EQ(w.Label_Barra_Drive(5)->Caption(), echo("Label_Bar_Files"));
  EXPECT_EQ(w.Label_Barra_Drive(6)->Caption(), echo("Label_Bar_Files"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.Label_Mensalidade(i)->Caption(), echo("Label_Payment"));
    EXPECT_EQ(w.Label_Funcionalidades(i)->Caption(), echo("Label_Features"));
  }
  // Every row of the App library list, not only the first.
  for (int i = 0; i <= 20; ++i) {
    // The streamed index names the failing row; rows 0 to 20 make 21 in all.
    EXPECT_EQ(w.Label_Remover_Transferencia(i)->Caption(), echo("Button_Remove_Program")) << i;
    EXPECT_EQ(w.Label_Executar_Programa(i)->Caption(), echo("Button_Execute_Program")) << i;
    EXPECT_EQ(w.Label_Mais_Informacoes(i)->Caption(), echo("Button_More_Information")) << i;
  }

  // The first field refers to the window's member instead of copying it, so the table is valid
  // only while w exists. Member and key names can differ: Idioma_Grid_Loja_Col_1 is filled from
  // Grid_Shop_Col_1. The Error_ rows come from [Message], the others from [Main].
  const struct {
    const QString &kept;
    const char *key;
  } kept[] = {
      {w.Idioma_Grid_Music_Col_1, "Grid_Music_Col_1"},
      {w.Idioma_Grid_Music_Col_8, "Grid_Music_Col_8"},
      {w.Idioma_Grid_Movies_Col_5, "Grid_Movies_Col_5"},
      {w.Idioma_Grid_Radio_Col_1, "Grid_Radio_Col_1"},
      {w.Idioma_Grid_Loja_Col_1, "Grid_Shop_Col_1"},
      {w.Idioma_Grid_Loja_Col_4, "Grid_Shop_Col_4"},
      {w.Grid_Community_Col_8, "Grid_Community_Col_8"},
      {w.Label_Total_Music, "Label_Total_Music"},
      {w.Label_Total_Events, "Label_Total_Events"},
      {w.Button_Mute_Off, "Button_Mute_Off"},
      {w.Button_Fullscreen_Off, "Button_Fullscreen_Off"},
      {w.Name_Of_New_Playlist, "Name_Of_New_Playlist"},
      {w.Info_New_Version, "Info_New_Version"},
      {w.Text_Search_Music, "Text_Search_Music"},
      {w.Icon_Playlist_Hide, "Icon_Playlist_Hide"},
      {w.Label_Connecting, "Label_Connecting"},
      {w.Label_Playing, "Label_Playing"},
      {w.Error_Execution, "Error_Execution"},
      {w.Error_Internet, "Error_Internet"},
      {w.Button_Remove_Program, "Button_Remove_Program"},
      {w.Label_Rating, "Label_Rating"},
  };
  for (const auto &k : kept) {
    EXPECT_EQ(k.kept, echo(k.key));
  }
}

// Separates two cases: a file that exists but lacks a key gives an empty text, with no fallback
// for that key, while a language whose file does not exist falls back to the shipped texts as a
// whole.
TEST_F(Language, MissingKeysGiveEmptyTextsButTheFixedOnes) {
  folder.write("Languages/Empty.lng", "");
  // Empty has no sections at all and Few has [Main] with one key; both have to give the same
  // results. A new window per round keeps texts of the previous language out of the checks.
  for (const char *language : {"Empty", "Few"}) {
    SCOPED_TRACE(language);
    Form_Principal w;
    use(language);
    w.Carregar_Idioma();
    // Index 1 is used because Few defines Label_File, which fills index 0.
    EXPECT_EQ(w.Label_Menu(1)->Caption(), "");
    EXPECT_EQ(w.Label_Botao(6)->Caption(), "");
    EXPECT_EQ(w.Idioma_Grid_Music_Col_1, "");
    EXPECT_EQ(w.Error_Execution, "");
    EXPECT_EQ(w.Botao_Play->ToolTipText(), "");
    // The blanks are added to whatever the key gives, so a missing topic leaves nine blanks and
    // not an empty caption.
    EXPECT_EQ(w.Label_Topico_Musica->Caption(), Blanks9);
    EXPECT_EQ(w.Label_Topico_Filmes->Caption(), Blanks9);
    EXPECT_EQ(w.Label_Topico_Radio->Caption(), Blanks9);
    EXPECT_EQ(w.Label_Topico_MusicLink->Caption(), Blanks9 + "Music link");
    EXPECT_EQ(w.Label_Topico_Programas->Caption(), Blanks9 + "App library");
    EXPECT_EQ(w.Label_Topico_Drive->Caption(), Blanks9 + "My other drive");
    EXPECT_EQ(w.Label_Texto(4)->Caption(), "MUSIC LINK");
    EXPECT_EQ(w.Label_Texto(0)->Caption(), "MY OTHER DRIVE");
    // A missing entry still takes its row, as six blanks, so the rows after it keep their
    // positions.
    EXPECT_EQ(w.List_Menu(0)->List(0), Blanks6);
    EXPECT_EQ(w.List_Menu(4)->List(2), Blanks6 + "Media manager");
  }
  Form_Principal w;
  use("Few");
  w.Carregar_Idioma();
  EXPECT_EQ(w.Label_Menu(0)->Caption(), "Only this");
  // A language without its file speaks the shipped one.
  use("Absent");
  // The same window is loaded again, so "Only this" also has to be replaced by the fallback text.
  w.Carregar_Idioma();
  EXPECT_EQ(w.Label_Menu(0)->Caption(), "File");
}

// Row positions matter as well as texts, so sizes and separator rows are compared for a present
// file and for the fallback.
TEST_F(Language, MenuListsKeepTheirEntriesAndSeparatorsWhateverTheFile) {
  const QList<int> sizes = {10, 6, 10, 5, 5, 6};
  // Indexed by list, then by row. List 0 has 10 rows with separators at 2, 6 and 8, which leaves
  // seven entries, the last of them at row 9.
  const QList<QList<int>> separators = {{2, 6, 8}, {2, 4}, {1, 4, 8}, {3}, {3}, {2, 4}};
  for (const char *language : {"English", "Absent", "English"}) {
    SCOPED_TRACE(language);
    Form_Principal w;
    use(language);
    // Filled twice: each list holds its entries once.
    w.Carregar_Idioma();
    w.Carregar_Idioma();
    for (int k = 0; k < 6; ++k) {
      const ListBox *lista = w.List_Menu(k);
      // Stops the test on a wrong count, since the checks below depend on the rows. A second load
      // that added to list 0 without clearing it would give 20 rows instead of 10.
      ASSERT_EQ(lista->ListCount(), sizes[k]) << k;
      for (int i = 0; i < lista->ListCount(); ++i) {
        // A separator is exactly "-" with no indent. Other rows are checked for their indent only,
        // because their words depend on the language.
        if (separators[k].contains(i)) {
          EXPECT_EQ(lista->List(i), "-") << k << " " << i;
        } else {
          EXPECT_TRUE(lista->List(i).startsWith(Blanks6)) << k << " " << i;
        }
      }
    }
    EXPECT_EQ(w.List_Menu(4)->List(2), Blanks6 + "Media manager");
  }
  Form_Principal w;
  use("English");
  w.Carregar_Idioma();
  EXPECT_EQ(w.List_Menu(0)->List(9), Blanks6 + "Exit");
  EXPECT_EQ(w.List_Menu(2)->List(6), Blanks6 + "Advanced search");
  use("Echo");
  w.Carregar_Idioma();
  // The key's spelling is the one used in the shipped files, so correcting it in one place alone
  // would break the lookup.
  EXPECT_EQ(w.List_Menu(2)->List(9), Blanks6 + echo("Menu_View_Video_Secreen"));
  EXPECT_EQ(w.List_Menu(5)->List(5), Blanks6 + echo("Menu_About"));
}

// Uses one window for both languages, so the difference in width comes from the texts alone.
TEST_F(Language, LongerTextsWidenCaptionsAndTheirChains) {
  Form_Principal w;
  use("Echo");
  w.Carregar_Idioma();
  // Both widths are saved before the longer file is loaded, as that load overwrites them.
  const int login = w.Label_Botao(6)->width();
  const int tab7 = w.Botao_Barra_Drive(7)->width();
  use("Long");
  w.Carregar_Idioma();
  EXPECT_GT(w.Label_Botao(6)->width(), login);
  // The action labels and the tabs follow their captions (the horizontal adjustment).
  EXPECT_EQ(w.Label_Botao(3)->x(), w.Label_Botao(6)->x() + w.Label_Botao(6)->width() + 20);
  // The 40 is 20 on each side of the caption: a caption 100 wide gives a tab 140 wide.
  EXPECT_EQ(w.Botao_Barra_Drive(7)->width(), w.Label_Barra_Drive(7)->width() + 40);
  EXPECT_GT(w.Botao_Barra_Drive(7)->width(), tab7);
  // Each tab starts where the one before it ends, so widening tab 7 also moves tab 8.
  EXPECT_EQ(w.Botao_Barra_Drive(8)->x(),
            w.Botao_Barra_Drive(7)->x() + w.Botao_Barra_Drive(7)->width());
}

// After a language change made while the window is laid out, every tab of both groups is
// its caption's width plus 40, chained from the home button, with its caption 20 inside it.
TEST_F(Language, ALiveLanguageChangeLaysTheTabStripOutAgain) {
  use("English");
  Form_Principal *w = Form_Principal::instance();
  // Lays the window out in English first, so that the loop tests a change to an existing layout
  // and not the first one.
  w->Desenhar_Formulario();
  // Long comes first so that later languages also have to shrink the tabs: Echo has the same texts
  // without the tail.
  for (const QString language : {QStringLiteral("Long"), QString::fromUtf8("Português"),
                                 QStringLiteral("Echo"), QStringLiteral("English")}) {
    SCOPED_TRACE(language.toStdString());
    use(language);
    Module_Geral::Actualizar_Idioma_Janelas();
    for (int i = 3; i <= 14; ++i) {
      SCOPED_TRACE(i);
      const Image *tab = w->Botao_Barra_Drive(i);
      const Label *caption = w->Label_Barra_Drive(i);
      // Tabs 3 to 6 and 7 to 14 form two groups that both start at the right edge of button 2. So
      // i = 3 and i = 7 are compared with button 2, and i = 8 with tab 7.
      const Image *before = w->Botao_Barra_Drive(i == 3 || i == 7 ? 2 : i - 1);
      EXPECT_EQ(tab->width(), caption->width() + 40);
      EXPECT_EQ(tab->x(), before->x() + before->width());
      EXPECT_EQ(caption->x(), tab->x() + 20);
    }
  }
}

// Covers texts that were copied out of the window into grid cells and a menu item. Loading new
// strings does not reach such copies by itself, so the refresh has to write them again.
TEST_F(Language, ALanguageChangeRecaptionsTheWindowGridHeadersAndMenuItems) {
  use("English");
  Form_Principal *w = Form_Principal::instance();
  w->Carregar_Idioma();
  // Holds the English headings in column order; entry 0 ends up in grid column 1, because column 0
  // is taken by the fixed "Dir".
  const QStringList musica = {w->Idioma_Grid_Music_Col_1, w->Idioma_Grid_Music_Col_2,
                              w->Idioma_Grid_Music_Col_3, w->Idioma_Grid_Music_Col_4,
                              w->Idioma_Grid_Music_Col_5, w->Idioma_Grid_Music_Col_6,
                              w->Idioma_Grid_Music_Col_7, w->Idioma_Grid_Music_Col_8};
  for (FlexGrid *g : {w->Grelha_Musica, w->Grelha_Lista_Em_Reproducao, w->Grelha_Listas}) {
    LibraryGrids::applyMusicLayout(*g, musica);
  }
  // Six columns leave room for the fixed first and last headings, "Hyperlink" and "ID", with four
  // translated ones between them.
  w->Grelha_Loja->setCols(6);
  w->Grelha_Filmes->setCols(3); // fewer columns than the movie headers
  // Gives the menu item its English text from the list, so the last check can pass only if the
  // refresh renews it.
  w->Menu_Ficheiro(0)->setCaption(w->List_Menu(0)->List(0));
  // Confirms the English starting point; without it the later checks would not prove that the
  // headings changed.
  EXPECT_EQ(w->Grelha_Musica->TextMatrix(0, 1), "Title");

  use(QString::fromUtf8("Português"));
  Module_Geral::Actualizar_Idioma_Janelas();
  EXPECT_EQ(w->Label_Menu(0)->Caption(), "Ficheiro");
  EXPECT_EQ(w->Label_Botao(0)->Caption(), "Nova biblioteca");
  for (FlexGrid *g : {w->Grelha_Musica, w->Grelha_Lista_Em_Reproducao, w->Grelha_Listas}) {
    // "Dir" and "Id" are the same in each language; only columns 1 to 8 are translated.
    EXPECT_EQ(g->TextMatrix(0, 0), "Dir") << g->objectName().toStdString();
    EXPECT_EQ(g->TextMatrix(0, 1), QString::fromUtf8("Título"));
    EXPECT_EQ(g->TextMatrix(0, 8), QString::fromUtf8("Classificação"));
    EXPECT_EQ(g->TextMatrix(0, 9), "Id");
  }
  EXPECT_EQ(w->Grelha_Loja->TextMatrix(0, 0), "Hyperlink");
  EXPECT_EQ(w->Grelha_Loja->TextMatrix(0, 4), "Adicionado por");
  EXPECT_EQ(w->Grelha_Loja->TextMatrix(0, 5), "ID");
  // The refresh has to fill just the columns that exist: the grid stays at three, and column 2,
  // the last, still gets its heading.
  EXPECT_EQ(w->Grelha_Filmes->Cols(), 3);
  EXPECT_EQ(w->Grelha_Filmes->TextMatrix(0, 2), "Ano");
  // The item keeps the six blanks of the list entry it mirrors.
  EXPECT_EQ(w->Menu_Ficheiro(0)->Caption(), Blanks6 + "Nova biblioteca...");
}

} // namespace
