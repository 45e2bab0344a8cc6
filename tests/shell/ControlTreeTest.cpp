// The main window's control tree: every control under its container, of its kind,
// arrays with their designed elements, and nothing else.
#include "shell/Form_Principal.h"

#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>

namespace {

// One row of the expected tree: a single control, or a run of array elements that share a
// container pattern. An array whose elements live in different containers takes one row per
// container with ranges that don't overlap, as Separador_Barra_Lateral does with 0..2 in
// Frame_Separadores and 3..3 in Frame_Capa.
struct Entry {
  // The object name without an index. expectedTree adds the "(i)" for array rows, so the text here
  // must match the stem of the objectName set on the control.
  const char *name;
  // A container that is itself an array element is written with its index, as in "Frame_Menu(0)";
  // without "%1", every element of the row sits in that one container.
  const char *container; // "%1" stands for the element's own index
  // Compared with the class name in Qt's meta-object, so it has to be spelled exactly like the C++
  // class, and a subclass does not pass for its base.
  const char *kind;
  // Rows that give only three values keep -1 and stand for a plain control. An array with a single
  // element still needs 0, 0: that makes the key "Menu_Ficheiro(0)", where leaving the range out
  // would make it "Menu_Ficheiro".
  int first = -1; // an array's design indexes, first..last
  // Inclusive, so 0, 5 describes six elements.
  int last = -1;
};

// The window as a container. It is compared with the objectName of the parent, so the window
// object itself must carry this name for its direct controls to match.
const char *const W = "Form_Principal";

// The containment of the window definition.
const Entry Tree[] = {
    // Title bar.
    {"Barra_ControlBox", W, "PictureBox"},
    {"pichook", "Barra_ControlBox", "PictureBox"},
    {"Icon_do_Programa", "Barra_ControlBox", "Image"},
    {"Label_Titulo", "Barra_ControlBox", "Label"},
    {"Botao_Fechar", "Barra_ControlBox", "Image"},
    {"Botao_Maximizar", "Barra_ControlBox", "Image"},
    {"Botao_Restaurar", "Barra_ControlBox", "Image"},
    {"Botao_Minimizar", "Barra_ControlBox", "Image"},
    {"Label_Menu", "Barra_ControlBox", "Label", 0, 5},
    {"Shape_Menu", "Barra_ControlBox", "Label", 0, 5},
    {"Fundo_Barra_ControlBox", "Barra_ControlBox", "Image"},
    // Drop-down menus.
    {"Frame_Menu", W, "PictureBox", 0, 5},
    {"List_Menu", "Frame_Menu(%1)", "ListBox", 0, 5},
    {"Shape_Vertical", "Frame_Menu(%1)", "Shape", 0, 5},
    {"Menu_Ficheiro", "Frame_Menu(0)", "Label", 0, 0},
    {"Sombra_Ficheiro", "Frame_Menu(0)", "Label", 0, 0},
    {"Linha_Ficheiro", "Frame_Menu(0)", "Label", 0, 0},
    {"Menu_Editar", "Frame_Menu(1)", "Label", 0, 0},
    {"Sombra_Editar", "Frame_Menu(1)", "Label", 0, 0},
    {"Linha_Editar", "Frame_Menu(1)", "Label", 0, 0},
    {"Menu_Ver", "Frame_Menu(2)", "Label", 0, 0},
    {"Sombra_Ver", "Frame_Menu(2)", "Label", 0, 0},
    {"Linha_Ver", "Frame_Menu(2)", "Label", 0, 0},
    {"Menu_Check", "Frame_Menu(2)", "Image", 0, 4},
    {"Menu_Controlos", "Frame_Menu(3)", "Label", 0, 0},
    {"Sombra_Controlos", "Frame_Menu(3)", "Label", 0, 0},
    {"Linha_Controlos", "Frame_Menu(3)", "Label", 0, 0},
    {"Menu_Ferramentas", "Frame_Menu(4)", "Label", 0, 0},
    {"Sombra_Ferramentas", "Frame_Menu(4)", "Label", 0, 0},
    {"Linha_Ferramentas", "Frame_Menu(4)", "Label", 0, 0},
    {"Menu_Ajuda", "Frame_Menu(5)", "Label", 0, 0},
    {"Sombra_Ajuda", "Frame_Menu(5)", "Label", 0, 0},
    {"Linha_Ajuda", "Frame_Menu(5)", "Label", 0, 0},
    // Player bar.
    {"Barra_Player", W, "PictureBox"},
    {"Barra_Botoes", "Barra_Player", "PictureBox"},
    {"Botao_Antes", "Barra_Botoes", "Image"},
    {"Botao_Play", "Barra_Botoes", "Image"},
    {"Botao_Pausa", "Barra_Botoes", "Image"},
    {"Botao_Seguinte", "Barra_Botoes", "Image"},
    {"Botao_Mudo", "Barra_Botoes", "Image"},
    {"Picture_Slide_Som", "Barra_Botoes", "PictureBox"},
    {"Slide_Som", "Picture_Slide_Som", "Image"},
    {"Text_Slide_Som", "Barra_Botoes", "TextBox"},
    {"Fundo_Barra_Botoes", "Barra_Botoes", "Image"},
    {"Barra_Faixa", "Barra_Player", "PictureBox"},
    {"Label_Faixa", "Barra_Faixa", "Label"},
    {"Tempo_Estimado", "Barra_Faixa", "Label"},
    {"Label_Duracao", "Barra_Faixa", "Label"},
    {"Estrela", "Barra_Faixa", "Image", 0, 4},
    {"SliderBar", "Barra_Faixa", "PictureBox"},
    {"Image_Barra_Slide", "SliderBar", "Image"},
    {"Image_Progresso", "SliderBar", "PictureBox"},
    {"Slide", "SliderBar", "Image"},
    {"Text_Classificacao", "Barra_Faixa", "TextBox"},
    {"Timer_Slider_Video", "Barra_Faixa", "Timer"},
    {"Barra_Caixa_Pesquisar_Musica", "Barra_Player", "PictureBox"},
    {"Text_Pesquisar_Musica", "Barra_Caixa_Pesquisar_Musica", "TextBox"},
    {"Image_Lupa", "Barra_Caixa_Pesquisar_Musica", "Image"},
    {"Icon_Visao", "Barra_Player", "Image", 0, 2},
    {"Text_Visualizacao", "Barra_Player", "TextBox"},
    {"Fundo_Barra_Player", "Barra_Player", "Image"},
    // Sidebar.
    {"Barra_Lateral", W, "PictureBox"},
    {"Frame_Separadores", "Barra_Lateral", "PictureBox"},
    {"Separador_Barra_Lateral", "Frame_Separadores", "PictureBox", 0, 2},
    {"Label_Topico_Barra_Lateral", "Separador_Barra_Lateral(%1)", "Label", 0, 3},
    {"Frame_Separador_Barra_Lateral", "Frame_Separadores", "PictureBox", 0, 2},
    {"Label_Topico_Musica", "Frame_Separador_Barra_Lateral(0)", "Label"},
    {"Label_Topico_Filmes", "Frame_Separador_Barra_Lateral(0)", "Label"},
    {"Icon_Topico", "Frame_Separador_Barra_Lateral(0)", "Image", 0, 1},
    {"Shape_Topico", "Frame_Separador_Barra_Lateral(0)", "Image", 0, 1},
    {"Label_Topico_Radio", "Frame_Separador_Barra_Lateral(1)", "Label"},
    {"Label_Topico_MusicLink", "Frame_Separador_Barra_Lateral(1)", "Label"},
    {"Label_Topico_Drive", "Frame_Separador_Barra_Lateral(1)", "Label"},
    {"Label_Topico_Programas", "Frame_Separador_Barra_Lateral(1)", "Label"},
    {"Icon_Topico", "Frame_Separador_Barra_Lateral(1)", "Image", 2, 5},
    {"Shape_Topico", "Frame_Separador_Barra_Lateral(1)", "Image", 2, 5},
    {"Label_Topico_Lista", "Frame_Separador_Barra_Lateral(2)", "Label", 0, 0},
    {"Icon_Topico_Lista", "Frame_Separador_Barra_Lateral(2)", "Image", 0, 0},
    {"Shape_Topico_Lista", "Frame_Separador_Barra_Lateral(2)", "Image", 0, 0},
    {"Text_Nome_Lista", "Frame_Separador_Barra_Lateral(2)", "TextBox"},
    {"Dir_Lista", "Frame_Separador_Barra_Lateral(2)", "DirListBox"},
    {"File_Lista", "Frame_Separador_Barra_Lateral(2)", "FileListBox"},
    {"Frame_Capa", "Barra_Lateral", "PictureBox"},
    {"Separador_Barra_Lateral", "Frame_Capa", "PictureBox", 3, 3},
    {"Pic_Capa_Album", "Frame_Capa", "PictureBox"},
    {"Barra_Conexao", "Barra_Lateral", "PictureBox"},
    {"Linha_Barra_Conexao", "Barra_Conexao", "Label"},
    {"Linha_Vertical", W, "Label"},
    // Status bar.
    {"Barra_Informacoes", W, "PictureBox"},
    {"Icon_Barra_Informacoes", "Barra_Informacoes", "Image", 0, 5},
    {"Label_Contador", "Barra_Informacoes", "Label"},
    {"Botao_Mensagens", "Barra_Informacoes", "PictureBox"},
    {"Icon_Mensagens", "Botao_Mensagens", "Image"},
    {"Label_Mensagens", "Botao_Mensagens", "Label"},
    {"Botao_Legendas", "Barra_Informacoes", "PictureBox"},
    {"Icon_Legendas", "Botao_Legendas", "Image"},
    {"Label_Legendas", "Botao_Legendas", "Label"},
    {"Botao_Redimensionar", "Barra_Informacoes", "Image"},
    {"Fundo_Barra_Informacoes", "Barra_Informacoes", "Image"},
    // Action bar.
    {"Barra_Botoes_Musica", W, "PictureBox"},
    {"Label_Botao", "Barra_Botoes_Musica", "Label", 0, 20},
    {"Imagem_Votar", "Barra_Botoes_Musica", "Image"},
    {"Linha_Barra_Botoes_Musica", "Barra_Botoes_Musica", "Label"},
    // Update bar.
    {"Barra_Actualizar", W, "PictureBox"},
    {"Label_Nova_Versao", "Barra_Actualizar", "Label"},
    {"Botao_Actualizar_Programa", "Barra_Actualizar", "PictureBox"},
    {"Label_Actualizar_Programa", "Botao_Actualizar_Programa", "Label"},
    {"Close_Barra_Actualizar", "Barra_Actualizar", "Image"},
    {"Linha_Barra_Actualizar", "Barra_Actualizar", "Label"},
    // Album frame.
    {"Frame_Album", W, "PictureBox"},
    {"Frame_Slide_Album", "Frame_Album", "PictureBox"},
    {"Frame_Slide", "Frame_Slide_Album", "PictureBox"},
    {"Image_Album", "Frame_Slide", "LightPicture", 0, 0},
    {"Label_Nome_Album", "Frame_Slide", "LightText", 0, 0},
    {"Label_Directorio_Album", "Frame_Slide", "LightText", 0, 0},
    {"Timer_Mover", "Frame_Slide", "Timer"},
    {"Timer_Album", "Frame_Slide", "Timer"},
    {"Lista_Pastas", "Frame_Slide_Album", "ListBox"},
    {"File_Ficheiros", "Frame_Slide_Album", "FileListBox"},
    {"Text_Caminho", "Frame_Slide_Album", "TextBox"},
    {"Frame_Grelhas_Pesquisa", "Frame_Album", "PictureBox"},
    {"Grelha_Artista", "Frame_Grelhas_Pesquisa", "FlexGrid"},
    {"Grelha_Album", "Frame_Grelhas_Pesquisa", "FlexGrid"},
    {"Grelha_Genero", "Frame_Grelhas_Pesquisa", "FlexGrid"},
    {"Barra_Slider_Album", "Frame_Album", "PictureBox"},
    {"Fundo_Barra_Slider_Album_Esq", "Barra_Slider_Album", "Image"},
    {"Fundo_Barra_Slider_Album_Dir", "Barra_Slider_Album", "Image"},
    {"Barra_Slider_Album_Center", "Barra_Slider_Album", "PictureBox"},
    {"Fundo_Barra_Slider_Album_Center", "Barra_Slider_Album_Center", "Image"},
    {"Slide_Album", "Barra_Slider_Album_Center", "Image"},
    {"Label_Album", "Frame_Album", "Label"},
    {"Linha_Frame_Album", "Frame_Album", "Label"},
    {"Label_Nenhum_Album", "Frame_Album", "Label"},
    // Playing-list panel, video pane, mini bar.
    {"Barra_Playlist", W, "PictureBox"},
    {"Grelha_Lista_Em_Reproducao", "Barra_Playlist", "FlexGrid"},
    {"Label_Carregar_Favoritos", "Barra_Playlist", "Label"},
    {"Linha_Barra_Playlist", "Barra_Playlist", "Label"},
    {"Text_Lista_Actual", "Barra_Playlist", "TextBox"},
    {"Frame_Wmp", W, "PictureBox"},
    {"Wmp", "Frame_Wmp", "MediaPlayer"},
    {"Close_Wmp", W, "PictureBox"},
    {"Barra_Mini_Player", W, "PictureBox"},
    {"Botao_Player_Mini", "Barra_Mini_Player", "Image", 0, 4},
    {"Botao_Mudo_Mini", "Barra_Mini_Player", "Image"},
    {"SliderBar_Mini", "Barra_Mini_Player", "PictureBox"},
    {"Slide_Mini", "SliderBar_Mini", "Image"},
    {"Image_Barra_Slide_Mini", "SliderBar_Mini", "Image"},
    {"Picture_Slide_Som_Mini", "Barra_Mini_Player", "PictureBox"},
    {"Slide_Som_Mini", "Picture_Slide_Som_Mini", "Image"},
    // The fourteen central grids.
    {"Grelha_Musica", W, "FlexGrid"},
    {"Grelha_Filmes", W, "FlexGrid"},
    {"Grelha_Radio", W, "FlexGrid"},
    {"Grelha_Listas", W, "FlexGrid"},
    {"Grelha_Loja", W, "FlexGrid"},
    {"Grelha_Minha_Musica", W, "FlexGrid"},
    {"Grelha_Recentes", W, "FlexGrid"},
    {"Grelha_Favoritos", W, "FlexGrid"},
    {"Grelha_Contactos", W, "FlexGrid"},
    {"Grelha_Comunidade", W, "FlexGrid"},
    {"Grelha_Amigos", W, "FlexGrid"},
    {"Grelha_Mensagens", W, "FlexGrid"},
    {"Grelha_Eventos", W, "FlexGrid"},
    {"Grelha_Ficheiros", W, "FlexGrid"},
    // Online tab strip.
    {"Barra_Drive", W, "Image"},
    {"Botao_Barra_Drive", W, "Image", 0, 14},
    {"Label_Barra_Drive", W, "Label", 3, 14},
    // My other drive.
    {"Frame_My_Drive", W, "PictureBox"},
    {"Frame_Home", "Frame_My_Drive", "PictureBox"},
    {"Picture_Tabela", "Frame_Home", "PictureBox", 0, 2},
    {"Label_Plano", "Picture_Tabela(%1)", "Label", 0, 2},
    {"Label_Preco", "Picture_Tabela(%1)", "Label", 0, 2},
    {"Label_Mensalidade", "Picture_Tabela(%1)", "Label", 0, 2},
    {"Label_Funcionalidades", "Picture_Tabela(%1)", "Label", 0, 2},
    {"Label_Dados", "Picture_Tabela(%1)", "Label", 0, 2},
    {"Label_Ficheiros", "Picture_Tabela(%1)", "Label", 0, 2},
    {"Shape_Popular", "Picture_Tabela(1)", "Shape"},
    {"Label_Popular", "Picture_Tabela(1)", "Label"},
    {"Label_Texto", "Frame_Home", "Label", 0, 3},
    {"Label_Aderir_Agora", "Frame_Home", "Label"},
    {"Botao_Aderir_Agora", "Frame_Home", "Image"},
    {"Imagem_Nuvens", "Frame_Home", "Image"},
    {"Shape_Sky", "Frame_Home", "Shape", 1, 1},
    {"Shape_Sky", "Frame_My_Drive", "Shape", 0, 0},
    {"Label4", "Frame_My_Drive", "Label", 0, 0},
    // Profile pane.
    {"Frame_Perfil", W, "PictureBox"},
    {"Label_Nickname", "Frame_Perfil", "Label"},
    {"Imagem_Foto", "Frame_Perfil", "Image"},
    {"Label_Frame_Perfil", "Frame_Perfil", "Label", 0, 4},
    {"Label_Perfil", "Frame_Perfil", "Label", 0, 4},
    {"Linha_Frame_Perfil", "Frame_Perfil", "Line", 0, 1},
    // Music link page.
    {"Frame_Music_Link", W, "PictureBox"},
    {"Frame_Caixa_Pesquisa", "Frame_Music_Link", "PictureBox"},
    {"Text_Pesquisar", "Frame_Caixa_Pesquisa", "TextBox"},
    {"Botao_Pesquisar", "Frame_Caixa_Pesquisa", "Image"},
    {"Label_Texto", "Frame_Music_Link", "Label", 4, 5},
    {"Fundo_Frame_Music_Link", "Frame_Music_Link", "Image"},
    // Event box.
    {"Frame_Evento", W, "PictureBox"},
    {"Label_Evento", "Frame_Evento", "Label", 0, 3},
    {"Shape_Evento", "Frame_Evento", "Shape"},
    {"Image1", "Frame_Evento", "Image"},
    // App library.
    {"Frame_Programas", W, "PictureBox"},
    {"Barra_Top_Frame_Programas", "Frame_Programas", "Image"},
    {"Separador_Frame_Programas", "Frame_Programas", "Image", 0, 3},
    {"Label_Frame_Programas", "Frame_Programas", "Label", 1, 3},
    {"Frame_Programas_Home", "Frame_Programas", "PictureBox"},
    {"Icon_Pasta_Categoria", "Frame_Programas_Home", "Image", 0, 4},
    {"Label_Titulo_Frame_Programas", "Frame_Programas_Home", "Label", 0, 2},
    {"Frame_Lista", "Frame_Programas", "PictureBox"},
    {"Pic_Linha", "Frame_Lista", "PictureBox", 0, 20},
    {"Label_Nenum_Resultado", "Frame_Lista", "Label"},
    {"Progresso", "Pic_Linha(%1)", "LvProgressBar", 0, 20},
    {"Botao_Mais_Informacoes", "Pic_Linha(%1)", "PictureBox", 0, 20},
    {"Label_Mais_Informacoes", "Botao_Mais_Informacoes(%1)", "Label", 0, 20},
    {"Botao_Remover_Transferencia", "Pic_Linha(%1)", "PictureBox", 0, 20},
    {"Label_Remover_Transferencia", "Botao_Remover_Transferencia(%1)", "Label", 0, 20},
    {"Botao_Executar_Programa", "Pic_Linha(%1)", "PictureBox", 0, 20},
    {"Label_Executar_Programa", "Botao_Executar_Programa(%1)", "Label", 0, 20},
    {"Icon_Programa", "Pic_Linha(%1)", "Image", 0, 20},
    {"Logotipo_Programa", "Pic_Linha(%1)", "Image", 0, 20},
    {"Tela_Programa", "Pic_Linha(%1)", "Image", 0, 20},
    {"Label_Nome", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Descricao", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Downloads", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Programa", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Avaliacao", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Id", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Site", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Icon", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Logotipo", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Tela", "Pic_Linha(%1)", "Label", 0, 20},
    {"Label_Observacoes", "Pic_Linha(%1)", "Label", 0, 20},
    {"Download_Programa", "Pic_Linha(0)", "dl"},
    {"Frame_Informacoes", "Frame_Programas", "PictureBox"},
    {"Botao_Frame_Informacoes", "Frame_Informacoes", "PictureBox", 0, 2},
    {"Label_Botao_Frame_Informacoes", "Botao_Frame_Informacoes(%1)", "Label", 0, 2},
    {"Frame_Avaliacao", "Frame_Informacoes", "PictureBox"},
    {"Label_Votos", "Frame_Avaliacao", "Label"},
    {"Label_Frame_Informacoes", "Frame_Avaliacao", "Label", 2, 2},
    {"Label_Frame_Informacoes", "Frame_Informacoes", "Label", 0, 1},
    {"Label_Frame_Informacoes", "Frame_Informacoes", "Label", 3, 6},
    {"Image_Logo", "Frame_Informacoes", "Image"},
    {"Image_Tela", "Frame_Informacoes", "Image"},
    {"Image_Download", "Frame_Informacoes", "Image"},
    {"Shape_Foto", "Frame_Informacoes", "Shape"},
    {"Shape_Transferir", "Frame_Informacoes", "Shape"},
    {"Shape_Estado", "Frame_Informacoes", "Shape"},
    {"Text_Informacao", "Frame_Informacoes", "TextBox"},
    {"Text_Servidor", "Frame_Informacoes", "TextBox"},
    {"txtZip", "Frame_Informacoes", "TextBox"},
    {"Label_Id_Programa", "Frame_Informacoes", "Label"},
    {"Label_Transferencias", "Frame_Informacoes", "Label"},
    {"Label_Site_Programa", "Frame_Informacoes", "Label"},
    {"ProgressBar1", "Frame_Informacoes", "LvProgressBar"},
    {"dl", "Frame_Informacoes", "dl"},
    // The border.
    {"Shape_Contorno", W, "Shape"},
};

// What the tree demands of one control; the control's full name is the key in the hash and so is
// not repeated here.
struct Expected {
  QString container;
  QString kind;
};

// Expands Tree into one entry per actual control, keyed by the name the control carries at run
// time. The row {"List_Menu", "Frame_Menu(%1)", "ListBox", 0, 5} gives six entries, from
// "List_Menu(0)" in "Frame_Menu(0)" to "List_Menu(5)" in "Frame_Menu(5)". A key made by two rows
// keeps only the later one, because insert replaces the value without a word, so ranges for the
// same name must stay apart.
QHash<QString, Expected> expectedTree() {
  QHash<QString, Expected> h;
  for (const Entry &e : Tree) {
    // A negative first index marks a control outside any array: its name and container go in
    // unchanged.
    if (e.first < 0) {
      h.insert(QLatin1String(e.name), {QLatin1String(e.container), QLatin1String(e.kind)});
      continue;
    }
    // Both ends count: for Label_Barra_Drive the range 3, 14 makes twelve elements, and no element
    // 0 to 2 is expected.
    for (int i = e.first; i <= e.last; ++i) {
      // Done with replace rather than arg because many array rows name a fixed container; replace
      // leaves such text alone, while arg would warn about a missing place marker.
      const QString container = QString::fromLatin1(e.container).replace("%1", QString::number(i));
      // Builds the indexed name, so Icon_Topico with i = 2 becomes "Icon_Topico(2)". The controls'
      // objectNames must follow this form, with no spaces.
      h.insert(QStringLiteral("%1(%2)").arg(QLatin1String(e.name)).arg(i),
               {container, QLatin1String(e.kind)});
    }
  }
  return h;
}

// Each test gets its own folder and its own freshly constructed window. The tests call neither
// Show nor any start-up method, so they see the state that the constructor leaves.
class ControlTree : public ::testing::Test {
protected:
  // Declared before the window so that it is constructed first and destroyed last; the folder
  // therefore exists for the window's whole life.
  TempProgramFolder folder;
  // A plain member, not the shared Form_Principal::instance(), so no state passes from one test to
  // the next through the window.
  Form_Principal w;
};

// Containers are picture boxes and the window; what a control holds inside itself
// (a text box's editor, a progress bar's parts) is not part of the tree.
bool isContainer(const QObject *o) {
  // The two checks differ in reach. inherits follows the base classes, so a window derived from
  // Form counts; the class name comparison accepts PictureBox itself and not a class derived from
  // it. walk records a control that fails both checks but does not look inside it, so a named
  // control placed there would be reported as missing.
  return o->inherits("Form") || qstrcmp(o->metaObject()->className(), "PictureBox") == 0;
}

// Goes depth first through everything below o and adds to the three collections, which the
// recursive calls share; the caller passes them in empty. The object o is not recorded, so the
// window is absent from found. Names are treated as unique over the whole window, not per
// container: a repeated name goes into twice, and found keeps the object met last.
void walk(const QObject *o, QHash<QString, const QObject *> &found, QStringList &unnamed,
          QStringList &twice) {
  // Direct children only, which includes objects that are not widgets; deeper levels come from the
  // recursion, so that isContainer can decide where to stop.
  for (const QObject *c : o->children()) {
    const QString name = c->objectName();
    if (name.isEmpty()) {
      // Helper objects without a name, such as layouts, may exist, but an unnamed widget is a
      // control that the tree cannot account for. Its children are not visited in either case.
      if (c->isWidgetType()) {
        unnamed << QStringLiteral("%1 in %2").arg(c->metaObject()->className(), o->objectName());
      }
      continue;
    }
    // Checked before the insert, which would otherwise overwrite the first object and lose the
    // duplicate.
    if (found.contains(name)) {
      twice << name;
    }
    found.insert(name, c);
    // The control is recorded first and entered second, so a container is itself part of the tree.
    if (isContainer(c)) {
      walk(c, found, unnamed, twice);
    }
  }
  // A picture box's lightweight controls are its own without being its children.
  if (const auto *box = qobject_cast<const PictureBox *>(o)) {
    // These are leaves and need no recursion. They share the same name space as the children,
    // hence the same duplicate check. An empty name is not filtered here: it would land in found
    // under an empty key and come out as an extra control.
    for (const LightControl *c : box->lightControls()) {
      if (found.contains(c->objectName())) {
        twice << c->objectName();
      }
      found.insert(c->objectName(), c);
    }
  }
}

// The container of a control: a lightweight control's is the box that holds it.
const QObject *containerOf(const QObject *c) {
  // The cast gives null for ordinary controls, which then answer with their QObject parent.
  // Without this split, a lightweight control such as Image_Album(0) could not be matched to
  // Frame_Slide.
  const auto *light = qobject_cast<const LightControl *>(c);
  return light ? light->parentWidget() : c->parent();
}

// Compares the definition and the live window in both directions: the first loop finds controls
// that are absent or misplaced, the second finds controls that nobody declared. Names are gathered
// in lists so that one run shows all differences, not just the first.
TEST_F(ControlTree, EveryControlSitsInItsContainerWithItsKind) {
  const QHash<QString, Expected> expected = expectedTree();
  QHash<QString, const QObject *> found;
  QStringList unnamed, twice;
  walk(&w, found, unnamed, twice);

  // EXPECT rather than ASSERT, so the comparison below still runs when names are missing or
  // repeated.
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
  EXPECT_TRUE(twice.isEmpty()) << twice.join(", ").toStdString();
  QStringList missing, wrong, extra;
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    // value returns a null pointer for a name that walk did not find, which is why the result is
    // tested before use.
    const QObject *c = found.value(it.key());
    if (!c) {
      missing << it.key();
      continue;
    }
    // className gives the most derived class that has its own meta-object, so the exact kind is
    // tested and not just a common base.
    const QString kind = QLatin1String(c->metaObject()->className());
    // The result can be used without a null test because everything in found was reached from the
    // window and so has a container.
    const QString container = containerOf(c)->objectName();
    if (kind != it->kind || container != it->container) {
      // The message shows what the window really has, not what was expected: "Slide: Label in
      // Barra_Faixa" would mean that the kind and the container both differ from the row in Tree.
      wrong << QStringLiteral("%1: %2 in %3").arg(it.key(), kind, container);
    }
  }
  for (auto it = found.cbegin(); it != found.cend(); ++it) {
    // Catches a control added to the window without a row in Tree, including an array element
    // beyond the last index given there.
    if (!expected.contains(it.key())) {
      extra << it.key();
    }
  }
  EXPECT_TRUE(missing.isEmpty()) << "missing: " << missing.join(", ").toStdString();
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join("; ").toStdString();
  EXPECT_TRUE(extra.isEmpty()) << "not in the definition: " << extra.join(", ").toStdString();
}

// findChildren searches all levels, also inside controls that walk does not enter, and accepts
// derived classes. It therefore notices surplus objects of these kinds that the tree comparison
// passes over, such as unnamed ones that are not widgets.
TEST_F(ControlTree, KindsAreCountedAsTheDefinitionHasThem) {
  // The three search grids, the playing list and the fourteen central grids: 3 + 1 + 14 = 18.
  EXPECT_EQ(w.findChildren<FlexGrid *>().size(), 18);
  // Progresso has elements 0 to 20, which is 21, and ProgressBar1 makes 22.
  EXPECT_EQ(w.findChildren<LvProgressBar *>().size(), 22);
  // Download_Programa in Pic_Linha(0) and the control named dl in Frame_Informacoes.
  EXPECT_EQ(w.findChildren<dl *>().size(), 2);
  EXPECT_EQ(w.findChildren<MediaPlayer *>().size(), 1);
  EXPECT_EQ(w.findChildren<Timer *>().size(), 3);
}

TEST_F(ControlTree, TheWindowAsDefined) {
  EXPECT_EQ(w.Caption(), "Lumavox");
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  // 20550 x 11190 twips at 0, 0.
  EXPECT_EQ(w.geometry(), QRect(0, 0, 1370, 746));
  // Read as a real number, since pointSize is an integer and could not show the quarter point.
  EXPECT_DOUBLE_EQ(w.font().pointSizeF(), 8.25);
  EXPECT_TRUE(w.font().families().contains("Verdana"));
  // Controls take the window's font.
  EXPECT_EQ(w.Label_Botao(0)->font(), w.font());
}

// Describes the window between construction and start-up. The arrays sampled here are those that
// begin with a single designed element, so code that adds elements can count on finding index 0
// and starting from 1.
TEST_F(ControlTree, BeforeStartUpTimersAreOffAndRunTimeArraysHoldElementZero) {
  const struct {
    Timer *timer;
    int interval;
  } timers[] = {{w.Timer_Slider_Video, 100}, {w.Timer_Mover, 15}, {w.Timer_Album, 15}};
  for (const auto &t : timers) {
    // The interval is tested along with the off state because it is set in advance: whoever
    // enables the timer gets this period without setting it.
    EXPECT_FALSE(t.timer->Enabled()) << t.timer->objectName().toStdString();
    EXPECT_EQ(t.timer->Interval(), t.interval) << t.timer->objectName().toStdString();
  }
  const std::pair<int, int> counts[] = {
      {w.Menu_Ficheiro.Count(), w.Menu_Ficheiro.UBound()},
      {w.Sombra_Ajuda.Count(), w.Sombra_Ajuda.UBound()},
      {w.Linha_Ver.Count(), w.Linha_Ver.UBound()},
      {w.Label_Topico_Lista.Count(), w.Label_Topico_Lista.UBound()},
      {w.Icon_Topico_Lista.Count(), w.Icon_Topico_Lista.UBound()},
      {w.Shape_Topico_Lista.Count(), w.Shape_Topico_Lista.UBound()},
      {w.Image_Album.Count(), w.Image_Album.UBound()},
      {w.Label_Nome_Album.Count(), w.Label_Nome_Album.UBound()},
      {w.Label_Directorio_Album.Count(), w.Label_Directorio_Album.UBound()},
  };
  for (const auto &[count, ubound] : counts) {
    // Count and upper bound are both needed: a lone element at index 1, as in the row Shape_Sky 1,
    // 1, would also give a count of one.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ubound, 0);
  }
  // The data holders show nothing.
  for (QWidget *holder :
       std::initializer_list<QWidget *>{w.List_Menu(0), w.Text_Slide_Som, w.Text_Visualizacao,
                                        w.Text_Classificacao, w.Text_Caminho, w.Lista_Pastas,
                                        w.File_Ficheiros, w.Dir_Lista, w.File_Lista, w.pichook}) {
    // isHidden reads the control's own flag. Testing isVisible instead would prove nothing, as it
    // is also false for any control whose window or container is not on show.
    EXPECT_TRUE(holder->isHidden()) << holder->objectName().toStdString();
  }
}

TEST_F(ControlTree, ControlsHiddenInTheDefinition) {
  // The list type is spelled out because the pointers have different classes, from which no common
  // element type could be deduced. Pic_Linha is sampled at both ends of its range, 0 and 20.
  for (QWidget *c : std::initializer_list<QWidget *>{
           w.Frame_Wmp, w.Barra_Drive, w.Frame_Programas, w.Frame_Evento,
           w.Label_Carregar_Favoritos, w.Label_Nenum_Resultado, w.Separador_Frame_Programas(2),
           w.Separador_Frame_Programas(3), w.Label_Frame_Programas(2), w.Label_Frame_Programas(3),
           w.Botao_Player_Mini(2), w.Image_Barra_Slide_Mini, w.Barra_Actualizar, w.Pic_Linha(0),
           w.Pic_Linha(20), w.Botao_Mensagens}) {
    // Holds for each control by itself: Separador_Frame_Programas(2) must be hidden in its own
    // right, so showing its container Frame_Programas does not bring it up.
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  }
  // Being disabled is separate from being hidden; showing the strip does not enable it.
  EXPECT_FALSE(w.Barra_Drive->isEnabled());
  // Covers all fifteen elements, 0 to 14, of the array in Tree; the index is printed when one
  // fails.
  for (int i = 0; i <= 14; ++i) {
    EXPECT_TRUE(w.Botao_Barra_Drive(i)->isHidden()) << i;
  }
  // The counterpart to element 2 in the list above: of these two buttons, just this one starts out
  // showing.
  EXPECT_FALSE(w.Botao_Player_Mini(1)->isHidden());
  EXPECT_EQ(w.Botao_Player_Mini(4)->ToolTipText(), "Tela cheia");
}

TEST_F(ControlTree, NoAlbumTextLiesUnderTheBrowsePane) {
  // The browse view shows the pane and leaves the text as it is: the pane covers it.
  const QObjectList order = w.Frame_Album->children();
  // Among sibling widgets Qt keeps children() in stacking order, so a later index lies on top, and
  // raise or lower changes the order. The label must come first for the pane to cover it. indexOf
  // gives -1 for an object that is not a child, so the comparison has meaning only while both sit
  // directly in Frame_Album, as Tree lists them.
  EXPECT_LT(order.indexOf(w.Label_Nenhum_Album), order.indexOf(w.Frame_Grelhas_Pesquisa));
}

} // namespace
