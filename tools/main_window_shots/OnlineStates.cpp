// The screenshot states of the online pages: the Music link tabs with their lists,
// the community and a profile, and a logged-in user's own lists with the messages
// button and the event reminder. The lists are read from answers written here, the
// way the service sends them, so no state needs the service.
#include "States.h"

#include "account/Form_Perfil.h"
#include "core/Module_Geral.h"
#include "online/ActionBar.h"
#include "online/Form_Adicionar.h"
#include "online/Form_Legendas.h"
#include "online/OnlineReaders.h"
#include "shell/Form_Principal.h"

#include <QDate>

namespace MainWindowShots {

namespace {

// The value is escaped, so "Rock & Roll" travels as "Rock &amp; Roll"; the name goes in as it is.
// Both are filled in by one arg call, so a "%1" inside a value stays untouched.
QString element(const char *name, const QString &value) {
  return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), value.toHtmlEscaped());
}

// An answer of records under "/<root>/resultado", one record per row of fields.
QString answer(const char *root, const QList<QStringList> &records,
               const QList<const char *> &names) {
  QString texto = QStringLiteral("<%1>").arg(QLatin1String(root));
  for (const QStringList &campos : records) {
    texto += QStringLiteral("<resultado>");
    // Fields and names pair up by position and the shorter list ends the record: missing fields at
    // the end give no element, while an empty field still gives an empty one.
    for (int i = 0; i < names.size() && i < campos.size(); ++i) {
      texto += element(names[i], campos[i]);
    }
    texto += QStringLiteral("</resultado>");
  }
  return texto + QStringLiteral("</%1>").arg(QLatin1String(root));
}

// Makes count songs from catalogue index first on, with ids one above the index. songs("pesquisa",
// 4, 3) gives Tidewater, Little Window and A Song for the Long Road Home, with ids 5, 6 and 7.
QString songs(const char *root, int first, int count) {
  static const QList<QStringList> catalogue = {
      {"Mar Salgado", "Ondas do Norte", "12-01-2012", "ana"},
      {QString::fromUtf8("Canção de Maio"), "Rita Lume", "14-01-2012", "bruno"},
      {"Northern Lights", "The Lanterns", "02-02-2012", "carla"},
      {"Rock & Roll", "Velha Guarda", "03-02-2012", "diana"},
      {"Tidewater", "The Lanterns", "10-02-2012", "ana"},
      {"Little Window", "Cedar Row", "11-02-2012", "eduardo"},
      {"A Song for the Long Road Home", "Cedar Row", "20-02-2012", "bruno"},
      {"Fado da Madrugada", "Rita Lume", "01-03-2012", "carla"},
      {"Quiet Harbour", "Ondas do Norte", "04-03-2012", "diana"},
  };
  QList<QStringList> records;
  for (int i = 0; i < count; ++i) {
    // The index wraps after the nine entries but the id goes on: index 9 would be Mar Salgado
    // again, with id 10.
    const QStringList &s = catalogue[(first + i) % catalogue.size()];
    const QString id = QString::number(first + i + 1);
    // The order here must match the names passed to answer below, since nothing else links a value
    // to its element.
    records << QStringList{"http://music.example.org/" + id + ".mp3", s[0], s[1], s[2], s[3], id};
  }
  return answer(root, records, {"servidor", "titulo", "artista", "data", "adicionado", "id"});
}

// Unlike songs, this doesn't wrap: mid cuts the range at the end of the list. people(1, 4) gives
// bruno to eduardo and so leaves out ana, the user that logIn uses. Bruno's empty day gives a
// birth date with a part missing.
QString people(int first, int count) {
  static const QList<QStringList> persons = {
      {"ana", "Ana Martins", "F", "5", "3", "1977", "Portugal", "", "ana@example.org", "Publico"},
      {"bruno", "Bruno Costa", "M", "", "7", "1980", "Brasil", "", "bruno@example.org", "Privado"},
      {"carla", "Carla Sousa", "F", "12", "9", "1990", "Portugal", "", "carla@example.org",
       "Publico"},
      {"diana", "Diana Reis", "F", "28", "2", "1985", "Angola", "", "diana@example.org", "Publico"},
      {"eduardo", "Eduardo Lima", "M", "1", "11", "1972", "Brasil", "", "edu@example.org",
       "Publico"},
  };
  return answer(
      "pesquisa", persons.mid(first, count),
      {"utilizador", "nome", "genero", "dia", "mes", "ano", "pais", "foto", "email", "perfil"});
}

// The shared lists as their first visits leave them.
void fillSharedLists(Form_Principal &w) {
  // Grelha_Loja and Grelha_Minha_Musica stay empty here: searchResults fills the first and logIn
  // the second.
  for (FlexGrid *g :
       {w.Grelha_Loja, w.Grelha_Minha_Musica, w.Grelha_Recentes, w.Grelha_Favoritos}) {
    g->Clear();
    w.Formatar_Grelha(g);
  }
  w.Formatar_Grelha_Comunidade();
  Online::Carregar_Recentes(songs("pesquisa", 0, 9), *w.Grelha_Recentes);
  // Starts at index 3, so the recommended songs run from Rock & Roll to Fado da Madrugada, all of
  // them also among the nine recent ones.
  Online::Carregar_Musicas_Recomendadas(songs("pesquisa", 3, 5), *w.Grelha_Favoritos);
  Online::Carregar_Comunidade(people(0, 5), *w.Grelha_Comunidade);
}

// A user logged in as the log-in leaves the window: its captions, its five lists,
// two unread messages and an event of today to remember.
void logIn(Form_Principal &w) {
  // Stays set after the shot; openWindow puts it back to false.
  Module_Geral::Sessao_Iniciada = true;
  Form_Perfil::instance()->Label_Utilizador->setCaption(QStringLiteral("ana"));
  w.Label_Botao(6)->setCaption(Module_Geral::languageText("Main", "Button_Log_Off"));
  w.Label_Botao(3)->setCaption(Module_Geral::languageText("Main", "Button_My_Account"));
  w.Formatar_Grelha_Amigos();
  w.Formatar_Grelha_Mensagens();
  w.Formatar_Grelha_Contactos();
  w.Formatar_Grelha_Eventos();
  w.Formatar_Grelha_Ficheiros();
  // This list's answer has the root "minhamusica", where the other song lists use "pesquisa".
  Online::Preencher_Grelha_Minha_Musica(songs("minhamusica", 1, 4), *w.Grelha_Minha_Musica);
  Online::Preencher_Grelha_Amigos(people(1, 4), *w.Grelha_Amigos);
  // The last field, visualizada, is "0" for two messages and "1" for the third. The caption below
  // takes the count the reader returns, not a number written here.
  const Online::ListRead mensagens = Online::Preencher_Grelha_Mensagens(
      answer("pesquisa",
             {{"bruno", QString::fromUtf8("Olá!"),
               "O utilizador bruno enviou-lhe um convite de amizade.", "10-03-2012", "", "0"},
              {"carla", "Tudo bem?", "Ouviste a nova lista?", "11-03-2012", "", "0"},
              {"diana", "Concerto", "Vemo-nos no sábado.", "02-03-2012", "", "1"}},
             {"utilizador", "assunto", "mensagem", "data", "anexo", "visualizada"}),
      *w.Grelha_Mensagens);
  w.Label_Mensagens->setCaption(QString::number(mensagens.count));
  w.Botao_Mensagens->show();
  Online::Preencher_Grelha_Contactos(
      answer("pesquisa",
             {{"1", "Diana Reis", "Rua das Flores 3", "Angola", "F", "28-02-1985", "222 000 111",
               "912 000 111", "diana@example.org", "http://diana.example.org", "", ""},
              {"2", "Eduardo Lima", "Av. Central 10", "Brasil", "M", "01-11-1972", "",
               "913 555 000", "edu@example.org", "", "Colega", ""}},
             {"id_contacto", "nome", "morada", "pais", "genero", "data", "telefone", "telemovel",
              "email", "site", "observacoes", "foto"}),
      *w.Grelha_Contactos);
  // Read once, so the dates in the answer and the day given to the reader agree even when the run
  // passes midnight. The first event falls on this day with lembrar "1", the second three days
  // later with "0". The shot's dates therefore change from day to day.
  const QDate hoje = QDate::currentDate();
  const Online::ListRead eventos = Online::Preencher_Grelha_Eventos(
      answer("pesquisa",
             {{"1", "Concerto", "Ondas do Norte ao vivo", Online::reminderDate(hoje), "21:30", "1"},
              {"2", "Jantar", "Com a Carla", Online::reminderDate(hoje.addDays(3)), "20:00", "0"}},
             {"id_evento", "titulo", "descricao", "data", "hora", "lembrar"}),
      *w.Grelha_Eventos, hoje);
  // Follows the reader's count, so the reminder frame is hidden when it reports no event.
  w.Frame_Evento->setVisible(eventos.count > 0);
}

// Keeps the current size and only runs the layout again, after the clicks have changed what is on
// show.
void finish(Form_Principal &w) {
  layOut(w, w.width(), w.height());
}

// The Music link states follow this order: fill the lists, log in if needed, open the page, choose
// a tab where one is needed, lay out.
void recentSongs(Form_Principal &w) {
  fillSharedLists(w);
  w.Label_Topico_MusicLink_Click();
  w.Label_Barra_Drive_Click(7);
  w.Grelha_Recentes->setRow(3);
  finish(w);
}

void searchResults(Form_Principal &w) {
  fillSharedLists(w);
  w.Label_Topico_MusicLink_Click();
  // Fills the grid that fillSharedLists left formatted but empty, before tab 10 brings it up.
  Online::Carregar_Resultado_Pesquisa_Musica(songs("pesquisa", 4, 3), *w.Grelha_Loja);
  w.Label_Barra_Drive_Click(10);
  finish(w);
}

void community(Form_Principal &w) {
  fillSharedLists(w);
  w.Label_Topico_MusicLink_Click();
  w.Label_Barra_Drive_Click(11);
  finish(w);
}

void profile(Form_Principal &w) {
  fillSharedLists(w);
  w.Label_Topico_MusicLink_Click();
  w.Label_Barra_Drive_Click(11);
  // The click below passes only the button's number, so the person has to be chosen in the grid
  // first.
  w.Grelha_Comunidade->setRow(3);
  w.Label_Botao_Click(9);
  finish(w);
}

// logIn must come after fillSharedLists, which clears Grelha_Minha_Musica: the other way round the
// user's songs would be lost.
void myMusic(Form_Principal &w) {
  fillSharedLists(w);
  logIn(w);
  w.Label_Topico_MusicLink_Click();
  w.Label_Barra_Drive_Click(9);
  finish(w);
}

void friends(Form_Principal &w) {
  fillSharedLists(w);
  logIn(w);
  w.Label_Topico_MusicLink_Click();
  w.Label_Barra_Drive_Click(12);
  finish(w);
}

// Opens the list with the messages button's own handler, so no topic or tab click comes before it.
void messages(Form_Principal &w) {
  fillSharedLists(w);
  logIn(w);
  w.Label_Mensagens_Click();
  finish(w);
}

// Needs no shared lists: logIn formats and fills the contacts and events grids itself.
void contacts(Form_Principal &w) {
  logIn(w);
  w.Label_Topico_Drive_Click();
  w.Label_Barra_Drive_Click(3);
  finish(w);
}

void events(Form_Principal &w) {
  logIn(w);
  w.Label_Topico_Drive_Click();
  w.Label_Barra_Drive_Click(4);
  finish(w);
}

// The add-link window as action 5 opens it, a link half typed.
void addLinkWindow(Form_Principal &w) {
  fillSharedLists(w);
  logIn(w);
  w.Label_Topico_MusicLink_Click();
  // The main window is laid out before the add-link window opens; addLinkShot then hands over that
  // second window for the shot.
  finish(w);
  Form_Adicionar *janela = Form_Adicionar::instance();
  janela->Text_Servidor->setText(QStringLiteral("http://music.example.org/10.mp3"));
  janela->Text_Titulo->setText(QStringLiteral("Quiet Harbour"));
  janela->Text_Data->setText(Online::todayText());
  janela->Show();
}

QWidget *addLinkShot(Form_Principal &) {
  return Form_Adicionar::instance();
}

// The subtitles window with the results for a movie, the first one current.
void subtitlesWindow(Form_Principal &w) {
  w.Label_Topico_Filmes_Click();
  finish(w);
  Form_Legendas *janela = Form_Legendas::instance();
  // Leaves the header row alone, so no earlier results stay above or below the new ones.
  janela->Grelha_Legendas->setRows(1);
  janela->fillResults(
      answer("pesquisa",
             {{"http://subs.example.org/1.srt", "O Filme", "Português", "srt", "O Filme (2011)"},
              {"http://subs.example.org/2.srt", "O Filme", "English", "srt", "O Filme (2011)"},
              {"http://subs.example.org/3.sub", "O.Filme.DVDRip", "Español", "sub",
               "O Filme (2011) DVDRip"}},
             {"localizacao", "ficheiro", "idioma", "formato", "titulo"}),
      QStringLiteral("/movies/O Filme.avi"));
  janela->Show();
}

QWidget *subtitlesShot(Form_Principal &) {
  return Form_Legendas::instance();
}

} // namespace

// The last two states name a third function, which returns the window to picture; the others leave
// that field at its default.
std::vector<State> onlineStates() {
  return {
      {"online_recent_songs", recentSongs},
      {"online_search_results", searchResults},
      {"online_community", community},
      {"online_profile", profile},
      {"online_my_music_logged_in", myMusic},
      {"online_friends", friends},
      {"online_messages", messages},
      {"online_contacts", contacts},
      {"online_events_reminder", events},
      {"online_add_link_window", addLinkWindow, addLinkShot},
      {"online_subtitles_window", subtitlesWindow, subtitlesShot},
  };
}

} // namespace MainWindowShots
