// The sidebar topics that switch the central page, the library header's reset, the
// tab strip's pictures and the rename of a playlist in place.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "core/clsFlexSettings.h"
#include "library/LibraryGrids.h"
#include "platform/forms/Keys.h"
#include "platform/system/ProgramFolder.h"
#include "startup/Form_Preferencias.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

bool hasDataRow(const FlexGrid *g) {
  return g != nullptr && g->Rows() >= 2 && g->Row() >= 1 && g->Row() < g->Rows();
}

// The rating of the current row into the hidden rating box, then the stars.
void showRating(Form_Principal &w, FlexGrid *g, int coluna) {
  if (hasDataRow(g)) {
    w.Text_Classificacao->setText(g->TextMatrix(g->Row(), coluna));
  }
  w.Verificar_Classificacao();
}

void showStars(Form_Principal &w, bool on) {
  for (int k = 0; k < 5; ++k) {
    w.Estrela(k)->setVisible(on);
  }
}

void showActions(Form_Principal &w, std::initializer_list<int> labels) {
  for (int k : labels) {
    w.Label_Botao(k)->show();
  }
}

// The tab strip with its home button and the tabs first to last.
void showTabs(Form_Principal &w, int first, int last) {
  w.Barra_Drive->show();
  w.Botao_Barra_Drive(2)->show();
  for (int i = first; i <= last; ++i) {
    w.Botao_Barra_Drive(i)->show();
    w.Label_Barra_Drive(i)->show();
  }
}

// The highlight of a fixed topic row.
void highlight(Form_Principal &w, int r, Label *legenda, const char *icone) {
  w.Shape_Topico(r)->show();
  legenda->setForeColor(skin()->color(QStringLiteral("Cor_Letra_Topico_Over")));
  w.Icon_Topico(r)->setPicture(skin()->picture(QLatin1String(icone) + "_Over"));
}

bool playlistPanelOn() {
  return Form_Preferencias::instance()->Check_Ver_Playlist->Value() == 1;
}

// The start shared by the fixed topics after their early stop.
void clearCentre(Form_Principal &w) {
  w.Ocultar_Objectos();
  w.Repor_Cores_Labels_Separadores();
}

// The end shared by the fixed topics.
void showBars(Form_Principal &w) {
  w.Barra_Botoes_Musica->show();
  w.Barra_Lateral->show();
}

// The view icons, only where the player bar's fit test left room for them; the
// search box, which no page hides, holds that test's verdict.
void showViewIcons(Form_Principal &w) {
  const bool fit = !w.Barra_Caixa_Pesquisar_Musica->isHidden();
  for (int k = 0; k < 3; ++k) {
    w.Icon_Visao(k)->setVisible(fit);
  }
}

// A playlist name the rename accepts: one plain file name that is not hidden.
bool acceptableName(const QString &name) {
  if (name.trimmed().isEmpty() || name.startsWith(u'.')) {
    return false;
  }
  for (const QChar c : name) {
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) {
      return false;
    }
  }
  return true;
}

} // namespace

void Form_Principal::Label_Topico_Musica_Click() {
  Ocultar_menus();
  if (Grelha_Musica->Rows() <= 1) {
    Grelha_Visivel = Grelha_Musica;
    Menu_Ficheiro_Click(1);
  }
  Repor_a_Cor_Dos_Topicos();
  highlight(*this, 0, Label_Topico_Musica, "Icon_Topico_Musica");
  if (!Grelha_Musica->isHidden()) {
    return;
  }
  clearCentre(*this);
  Grelha_Visivel = Grelha_Musica;
  Grelha_Musica->show();
  Barra_Playlist->setVisible(playlistPanelOn());
  showStars(*this, true);
  showRating(*this, Grelha_Musica, 8);
  Verificar_Contador();
  showActions(*this, {0, 4});
  // The album frame belongs to the browse and album views only.
  Frame_Album->setVisible(Visualizacao_Actual == QLatin1String("1") ||
                          Visualizacao_Actual == QLatin1String("2"));
  Text_Pesquisar_Musica->setText(QString());
  showBars(*this);
  Ajustar_Objectos_Na_Horizontal();
  showViewIcons(*this);
}

void Form_Principal::Label_Topico_Filmes_Click() {
  Ocultar_menus();
  clearCentre(*this);
  if (Grelha_Filmes->Rows() <= 1) {
    Grelha_Visivel = Grelha_Filmes;
    Menu_Ficheiro_Click(1);
  }
  Repor_a_Cor_Dos_Topicos();
  highlight(*this, 1, Label_Topico_Filmes, "Icon_Topico_Filmes");
  Grelha_Visivel = Grelha_Filmes;
  Grelha_Filmes->show();
  Barra_Playlist->setVisible(playlistPanelOn());
  showStars(*this, true);
  showRating(*this, Grelha_Filmes, 6);
  Verificar_Contador();
  showActions(*this, {0, 4});
  Botao_Legendas->show();
  Text_Pesquisar_Musica->setText(QString());
  showBars(*this);
  Ajustar_Objectos_Na_Horizontal();
  Ajustar_Objectos_Na_Vertical();
}

void Form_Principal::Label_Topico_Radio_Click() {
  Ocultar_menus();
  clearCentre(*this);
  Repor_a_Cor_Dos_Topicos();
  highlight(*this, 2, Label_Topico_Radio, "Icon_Topico_radio");
  Grelha_Visivel = Grelha_Radio;
  Grelha_Radio->show();
  Barra_Playlist->hide();
  showStars(*this, false);
  Verificar_Contador();
  Text_Pesquisar_Musica->setText(QString());
  showBars(*this);
  Ajustar_Objectos_Na_Horizontal();
  Ajustar_Objectos_Na_Vertical();
}

void Form_Principal::Label_Topico_MusicLink_Click() {
  Ocultar_menus();
  if (!Frame_Music_Link->isHidden()) {
    return;
  }
  clearCentre(*this);
  Repor_a_Cor_Dos_Topicos();
  highlight(*this, 3, Label_Topico_MusicLink, "Icon_Topico_MusicLink");
  Servico_Actual = QStringLiteral("Music link");
  Frame_Music_Link->show();
  Barra_Playlist->hide();
  showStars(*this, false);
  Label_Contador->setCaption(QString());
  showActions(*this, {5, 6, 3});
  showTabs(*this, 7, 13);
  Text_Pesquisar->setText(Text_Search_Music);
  Text_Pesquisar_Musica->setText(QString());
  showBars(*this);
  Ajustar_Objectos_Na_Horizontal();
  Ajustar_Objectos_Na_Vertical();
}

void Form_Principal::Label_Topico_Drive_Click() {
  Ocultar_menus();
  if (!Frame_My_Drive->isHidden()) {
    return;
  }
  clearCentre(*this);
  Repor_a_Cor_Dos_Topicos();
  highlight(*this, 4, Label_Topico_Drive, "Icon_Topico_Drive");
  Servico_Actual = QStringLiteral("My other drive");
  Frame_My_Drive->show();
  Barra_Playlist->hide();
  showStars(*this, false);
  Label_Contador->setCaption(QString());
  showActions(*this, {3, 6});
  showTabs(*this, 3, 5);
  Text_Pesquisar_Musica->setText(QString());
  showBars(*this);
  Ajustar_Objectos_Na_Horizontal();
  Ajustar_Objectos_Na_Vertical();
}

void Form_Principal::Label_Topico_Programas_Click() {
  Ocultar_menus();
  if (!Frame_Programas->isHidden()) {
    return;
  }
  clearCentre(*this);
  Repor_a_Cor_Dos_Topicos();
  highlight(*this, 5, Label_Topico_Programas, "Icon_Topico_Programas");
  Servico_Actual = QStringLiteral("App library");
  Frame_Programas->show();
  Barra_Playlist->hide();
  showStars(*this, false);
  Label_Contador->setCaption(QString());
  Text_Pesquisar_Musica->setText(QString());
  showBars(*this);
  Ajustar_Objectos_Na_Horizontal();
  Ajustar_Objectos_Na_Vertical();
}

void Form_Principal::Label_Topico_Lista_Click(int Index) {
  Label *legenda = Label_Topico_Lista(Index);
  if (legenda == nullptr) {
    return;
  }
  Ocultar_menus();
  Lista_Actual = Index;
  Repor_a_Cor_Dos_Topicos();
  if (Image *realce = Shape_Topico_Lista(Index)) {
    realce->show();
  }
  legenda->setForeColor(skin()->color(QStringLiteral("Cor_Letra_Topico_Over")));
  if (Image *icone = Icon_Topico_Lista(Index)) {
    icone->setPicture(skin()->picture(QStringLiteral("Icon_Topico_Lista_Over")));
  }
  Ocultar_Objectos();
  Repor_Cores_Labels_Separadores();
  Grelha_Visivel = Grelha_Listas;
  Grelha_Listas->show();
  showStars(*this, true);
  Text_Classificacao->setText(QString());
  Verificar_Classificacao();
  showActions(*this, {4, 7, 8});

  // The playlist's file, through the one caption-to-file rule.
  Grelha_Listas->Clear();
  Grelha_Listas->setRows(1);
  Formatar_Grelha_Musica(Grelha_Listas);
  clsFlexSettings ficheiro;
  ficheiro.setFlexGrid(Grelha_Listas);
  ficheiro.setKeepDamaged(true);
  ficheiro.LoadSettings(LibraryGrids::playlistPath(legenda->Caption()), true, true, true, true);
  Personalizar_Grid(Grelha_Listas);
  Formatar_Grelha_Musica(Grelha_Listas);
  // The current row selected whole, when the load left a data row current.
  if (hasDataRow(Grelha_Listas)) {
    Grelha_Listas->setCol(0);
    Grelha_Listas->setColSel(Grelha_Listas->Cols() - 1);
  }
  Verificar_Contador();
  showBars(*this);
  Ajustar_Objectos_Na_Horizontal();
  Ajustar_Objectos_Na_Vertical();
  showViewIcons(*this);
  if (hasDataRow(Grelha_Listas)) {
    Text_Classificacao->setText(Grelha_Listas->TextMatrix(Grelha_Listas->Row(), 8));
  }
  Verificar_Classificacao();
}

void Form_Principal::Label_Topico_Lista_DblClick(int Index) {
  Label *legenda = Label_Topico_Lista(Index);
  if (legenda == nullptr) {
    return;
  }
  Lista_A_Renomear = Index;
  Text_Nome_Lista->hide();
  // A new entry counts in the sections' height before the box is placed on it.
  Ajustar_Separadores_Barra_Lateral();
  // Over the caption, in the same container.
  QWidget *corpo = Frame_Separador_Barra_Lateral(2);
  const QPoint topo = legenda->parentWidget() == corpo
                          ? legenda->pos()
                          : corpo->mapFromGlobal(legenda->mapToGlobal(QPoint(0, 0)));
  // Where the name starts after the prefix's blanks (37 pixels in the designed
  // font), the blanks measured in the caption's own font.
  const int blanks = QFontMetrics(legenda->font()).horizontalAdvance(Prefixo_Topico);
  Text_Nome_Lista->setGeometry(topo.x() + blanks, topo.y(), 100, legenda->height());
  QString nome = legenda->Caption();
  Text_Nome_Lista->setText(nome.remove(Prefixo_Topico));
  Text_Nome_Lista->show();
  Text_Nome_Lista->raise();
  // The box scrolls into view with its entry.
  const QPoint noQuadro = Text_Nome_Lista->mapTo(Frame_Separadores, QPoint(0, 0));
  scrollSectionsToShow(noQuadro.y(), noQuadro.y() + Text_Nome_Lista->height());
  Text_Nome_Lista->SetFocus();
  Text_Nome_Lista->setSelStart(0);
  Text_Nome_Lista->setSelLength(Text_Nome_Lista->Text().size());
}

void Form_Principal::Text_Nome_Lista_KeyDown(int &KeyCode, int) {
  const QString nome = Text_Nome_Lista->Text();
  if (nome.trimmed().isEmpty() || KeyCode != Keys::Return) {
    return;
  }
  Label *legenda = Label_Topico_Lista(Lista_A_Renomear);
  if (legenda == nullptr || !acceptableName(nome)) {
    return;
  }
  // Both files in the playlist folder, the new one never replacing another.
  const QString pasta = QDir::cleanPath(ProgramFolder::file(QStringLiteral("Library/Playlist")));
  const QString legendaNova = LibraryGrids::topicPrefix() + nome;
  const QString antigo = LibraryGrids::playlistPath(legenda->Caption());
  const QString novo = LibraryGrids::playlistPath(legendaNova);
  if (QDir::cleanPath(QFileInfo(novo).absolutePath()) != pasta) {
    return;
  }
  if (!QFile::rename(antigo, novo)) {
    return;
  }
  legenda->setCaption(legendaNova);
  Text_Nome_Lista->hide();
}

void Form_Principal::Label_Topico_Barra_Lateral_Click(int Index) {
  Ocultar_menus();
  if (Index != 0) {
    return;
  }
  Menu_Ficheiro_Click(1);
  if (Lista_Pastas->ListCount() > 1) {
    Label_Album->setCaption(Label_Topico_Barra_Lateral(0)->Caption());
  }
  Botao_Pausa_Click();
  const qsizetype linha = Grelha_Musica->Rows() >= 2 ? 1 : 0;
  Musica_Linha_Pressionada = linha;
  Musica_Linha_Selecionada = linha;
}

void Form_Principal::Botao_Barra_Drive_Click(int Index) {
  Repor_Objectos();
  Ocultar_menus();
  Barra_Botoes_Musica->show();
  Barra_Lateral->show();
  if (Index == 2) {
    PictureBox *pagina = Servico_Actual == QLatin1String("My other drive") ? Frame_My_Drive
                         : Servico_Actual == QLatin1String("Music link")   ? Frame_Music_Link
                                                                           : nullptr;
    if (pagina == nullptr || !pagina->isHidden()) {
      return;
    }
    Ocultar_Frame_Central();
    for (PictureBox *p : {Frame_My_Drive, Frame_Music_Link, Frame_Programas}) {
      p->setVisible(p == pagina);
    }
    showActions(*this, {3, 5, 6});
    Repor_Cores_Labels_Separadores();
  } else if (Index >= 3 && Index <= 14) {
    Label_Barra_Drive_Click(Index);
  }
}
