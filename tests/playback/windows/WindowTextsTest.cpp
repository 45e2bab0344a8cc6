// The texts of the playback windows: their sections in the shipped language
// files, each control's key, and the language refresh reaching every window.
#include "WindowsFixture.h"

#include "core/LanguageRefresh.h"
#include "platform/profile/PrivateProfile.h"
#include "playback/Form_Lista.h"
#include "playback/Form_Mini_Player.h"
#include "playback/Form_PopUp.h"
#include "playback/Form_Wmp.h"
#include "startup/Form_Preferencias.h"

using namespace playbackwindows;

namespace {

// One table drives two uses: writeEcho() turns each entry into a line of the echo language, and
// the shipped-files test demands a text for each entry. A key added here is therefore at once
// required of both shipped files, and a key left out is neither echoed nor checked.
const struct {
  const char *section;
  QStringList keys;
} Sections[] = {
    {"PopUp",
     {"Simple_View", "Custom_View", "View_Library", "State_Window_Normal", "State_Window_Over"}},
    {"Wmp", {"Title", "Button_Close"}},
    {"Playlist", {"Title", "Button_Close"}},
    {"Mini_Player",
     {"Button_Tray", "Button_Minimize", "Button_Restore", "Button_Close", "Button_Mute_On",
      "Button_Mute_Off", "Button_Play", "Button_Pause", "Button_Previous_Track",
      "Button_Next_Track", "Label_Video_Display", "Label_Playlist"}},
};

class WindowTexts : public PlaybackWindows {
protected:
  // A language whose every text of these sections is "<section>.<key>", and
  // whose [Main] play and pause read "Main.<key>".
  void writeEcho() {
    // Each value names its own source, so a control that reads the wrong key shows which one it
    // read. The pair "Wmp" and "Title", for instance, gives the line Title=Wmp.Title under [Wmp].
    QByteArray bytes;
    for (const auto &s : Sections) {
      bytes += QByteArray("[") + s.section + "]\r\n";
      for (const QString &k : s.keys) {
        bytes += k.toLatin1() + '=' + s.section + '.' + k.toLatin1() + "\r\n";
      }
    }
    // Mini_Player has its own Button_Play and Button_Pause, so [Main] needs different values for
    // the same key names. Otherwise the test could not tell which section supplied a tooltip.
    bytes += "[Main]\r\nButton_Play=Main.Button_Play\r\nButton_Pause=Main.Button_Pause\r\n";
    folder.write("Languages/Echo.lng", bytes);
  }
};

TEST_F(WindowTexts, ShippedFilesHoldEveryKeyOfTheFourSections) {
  for (const char *file : {"English.lng", "Português.lng"}) {
    const PrivateProfile::Snapshot lng(folder.file("Languages/" + QString::fromUtf8(file)));
    for (const auto &s : Sections) {
      for (const QString &k : s.keys) {
        // Trimming makes a value of nothing but spaces fail like an empty one. The expectation
        // does not stop the loops, so one run reports every gap with its file, section and key.
        EXPECT_FALSE(lng.getString(s.section, k).trimmed().isEmpty())
            << file << " [" << s.section << "] " << k.toStdString();
      }
    }
  }
}

TEST_F(WindowTexts, EachControlTakesItsKeyAndTheRefreshReachesEveryWindow) {
  // The language file has to be in the folder before the refresh, and Text_Lingua has to name it
  // without the .lng ending.
  writeEcho();
  start();
  Form_Preferencias::instance()->Text_Lingua->setText("Echo");
  Module_Geral::Actualizar_Idioma_Janelas();
  // Existence is asked before this test's first instance() call for these two windows, so that
  // call cannot be what brought them into being.
  ASSERT_TRUE(Form_Lista::exists());
  ASSERT_TRUE(Form_Wmp::exists());
  Form_Mini_Player *m = Form_Mini_Player::instance();
  Form_PopUp *p = Form_PopUp::instance();
  Form_Wmp *v = Form_Wmp::instance();
  Form_Lista *l = Form_Lista::instance();
  // The refresh leaves them hidden.
  for (QWidget *janela : {static_cast<QWidget *>(m), static_cast<QWidget *>(p),
                          static_cast<QWidget *>(v), static_cast<QWidget *>(l)}) {
    EXPECT_FALSE(janela->isVisible()) << janela->objectName().toStdString();
  }
  // The texts are copied as the table is built, so it has to come after the refresh. Where a
  // control has a text for each of two states, only the one it holds now is expected:
  // Button_Mute_On, Custom_View and State_Window_Normal, not their counterparts.
  const struct {
    QString got;
    const char *want;
  } texts[] = {
      {m->Botao_Tray->ToolTipText(), "Mini_Player.Button_Tray"},
      {m->Botao_Minimizar->ToolTipText(), "Mini_Player.Button_Minimize"},
      {m->Botao_Restaurar->ToolTipText(), "Mini_Player.Button_Restore"},
      {m->Botao_Fechar->ToolTipText(), "Mini_Player.Button_Close"},
      {m->Botao_Mudo->ToolTipText(), "Mini_Player.Button_Mute_On"},
      {m->Botao_Antes->ToolTipText(), "Mini_Player.Button_Previous_Track"},
      {m->Botao_Seguinte->ToolTipText(), "Mini_Player.Button_Next_Track"},
      {m->Label_Video->Caption(), "Mini_Player.Label_Video_Display"},
      {m->Label_Lista->Caption(), "Mini_Player.Label_Playlist"},
      // Play and pause come last from the main window's own section.
      {m->Botao_Play->ToolTipText(), "Main.Button_Play"},
      {m->Botao_Pausa->ToolTipText(), "Main.Button_Pause"},
      {p->Botao_Play->ToolTipText(), "Main.Button_Play"},
      {p->Botao_Pausa->ToolTipText(), "Main.Button_Pause"},
      {p->Botao_Ampliar->ToolTipText(), "PopUp.Custom_View"},
      {p->Botao_Biblioteca->ToolTipText(), "PopUp.View_Library"},
      {p->Botao_Janela->ToolTipText(), "PopUp.State_Window_Normal"},
      {v->Label_Titulo->Caption(), "Wmp.Title"},
      {v->Botao_Fechar->ToolTipText(), "Wmp.Button_Close"},
      {l->Label_Titulo->Caption(), "Playlist.Title"},
      {l->Botao_Fechar->ToolTipText(), "Playlist.Button_Close"},
  };
  for (const auto &t : texts) {
    EXPECT_EQ(t.got, QLatin1String(t.want));
  }
  // The pop-up's design tooltips stay; the title stays fixed.
  EXPECT_EQ(p->Botao_Seguinte->ToolTipText(), "Faixa seguinte");
  EXPECT_EQ(m->Label_Titulo->Caption(), "Corvidane - Qet software");
}

TEST_F(WindowTexts, TheRefreshWritesThePlaylistWindowsHeaderRow) {
  Form_Principal *w = start();
  FlexGrid *lista = Form_Lista::instance()->Grelha_Lista_Em_Reproducao;
  // Column 9 is read below, so a grid of fewer columns ends the test here.
  ASSERT_EQ(lista->Cols(), 10);
  Form_Preferencias::instance()->Text_Lingua->setText(QString::fromUtf8("Português"));
  Module_Geral::Actualizar_Idioma_Janelas();
  EXPECT_EQ(lista->TextMatrix(0, 0), "Dir");
  // The outer columns keep the fixed texts "Dir" and "Id" in Portuguese too. The translated ones
  // are compared with the main window's own strings, so rewording the language file does not break
  // the test.
  EXPECT_EQ(lista->TextMatrix(0, 1), w->Idioma_Grid_Music_Col_1);
  EXPECT_EQ(lista->TextMatrix(0, 8), w->Idioma_Grid_Music_Col_8);
  EXPECT_EQ(lista->TextMatrix(0, 9), "Id");
  EXPECT_EQ(lista->TextMatrix(0, 1), w->Grelha_Musica->TextMatrix(0, 1));
}

} // namespace
