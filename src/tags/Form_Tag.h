#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/TextBox.h"
#include "tags/MainWindowGrids.h"

#include <QImage>
#include <QPointer>

#include <memory>

class Classe_Tag_Editor;
class FlexGrid;
class QComboBox;

// The tag editor: six tags and the covers of one file, the removal of all its tags,
// and the previous and next rows of the main window's grid on show. The opener puts
// the path into Text_Ficheiro, calls Ler_Tags and shows the window modeless.
class Form_Tag : public SkinnedForm<Form_Tag> {
  Q_OBJECT
public:
  Form_Tag();
  ~Form_Tag() override;

  void Carregar_Skin();
  void Carregar_Idioma();
  void Desenhar_Formulario();
  // Fills the six boxes and the cover from the file in Text_Ficheiro.
  void Ler_Tags();
  // Writes the six boxes into the file, then into the row it was loaded from and the
  // library row or the playlist file of that row's grid. False when the file or the
  // library row was not written (an error box told it).
  bool Actualizar_Tags();
  // Shows the first cover of the file.
  void Ver_Capa_Album();
  // Writes the boxes as the update does when a file is loaded and any box differs from
  // what Ler_Tags put there, before the window leaves its row. False when the write
  // was refused (an error box told it).
  bool saveEdits();

  // Row bar.
  PictureBox *Barra_Menu;
  Image *Fundo_Menu;
  Image *Pagina_Anterior;
  Image *Pagina_Seguinte;

  // Fields.
  TextBox *Text_Ficheiro;
  TextBox *Text_Ficheiro_Capa;
  Label *Label_Musica, *Label_Artista, *Label_Album, *Label_Ano, *Label_Genero, *Label_Comentario;
  PictureBox *Barra_Text_Titulo, *Barra_Text_Artista, *Barra_Text_Album, *Barra_Text_Ano,
      *Barra_Text_Genero, *Barra_Text_Comentario;
  TextBox *Text_Titulo, *Text_Artista, *Text_Album, *Text_Ano, *Text_Genero, *Text_Comentario;
  Shape *Contorno_Titulo, *Contorno_Artista, *Contorno_Album, *Contorno_Ano, *Contorno_Genero,
      *Contorno_Comentario;
  Label *Label_Remover;

  // Cover.
  QComboBox *cmbPictureType;
  PictureBox *Image_Moldura;
  PictureBox *Pic_Capa_Album;
  PictureBox *Image_Sem_Capa;
  PictureBox *Frame_Opcoes;
  Label *Botao_Adicionar;
  Label *Botao_Eliminar;

  // Buttons.
  PictureBox *Botao_Actualizar;
  Label *Label_Actualizar;
  Shape *Contorno_Actualizar;
  PictureBox *Botao_Ok;
  Label *Label_Ok;
  Shape *Contorno_Ok;
  PictureBox *Botao_Cancelar;
  Label *Label_Cancelar;
  Shape *Contorno_Cancelar;

  // Cover state.
  QString Ficheiro_Actual;
  QImage Imagem_Capa;
  int Capa_Actual = 0;
  int Total_Capas = 0;

  // Event handlers, public so that other code can press the window's buttons.
  void Botao_Actualizar_Click();
  // Saves the edits (saveEdits), then closes; a refused write keeps the window open.
  void Botao_Ok_Click();
  // Save the edits (saveEdits), then load the previous or next row; a refused write
  // keeps the row and the edits.
  void Pagina_Anterior_Click();
  void Pagina_Seguinte_Click();
  void Botao_Adicionar_Click();
  void Botao_Eliminar_Click();
  void Label_Remover_Click();

protected:
  void Form_Load() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;
  void mouseMoveEvent(QMouseEvent *e) override;

private:
  void connectEvents();
  void Desenhar_Capa(const QImage &Imagem);
  // The six texts into the loaded row, then into its library row or playlist file.
  // False when the library row was refused (an error box told it).
  bool updateLoadedRow(const QStringList &seis);
  // Previous (-1) or next (+1) row of the grid on show.
  void moveRow(int step);
  // The loaded row's place in its grid now, or -1 when it is gone.
  int loadedRowNow() const;
  void closeWindow();
  QStringList boxTexts() const;

  std::unique_ptr<Classe_Tag_Editor> Editor_de_Tags;

  // The row Ler_Tags loaded: its grid, the kind of that grid, where it stood, its
  // path and library id.
  struct LoadedRow {
    QPointer<FlexGrid> grid;
    MainWindowGrids::Kind kind = MainWindowGrids::Kind::Other;
    int row = -1;
    QString path;
    QString id;
  };
  LoadedRow loaded_;
  // The six texts as read or last written, to tell whether the user changed any.
  QStringList unchanged_;

  QList<std::tuple<TextBox *, Shape *>> boxes_;
  PushButton actualizar_, ok_, cancelar_;
};
