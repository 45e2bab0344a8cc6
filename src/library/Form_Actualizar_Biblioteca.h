#pragma once

#include "core/LvProgressBar.h"
#include "core/SkinnedForm.h"
#include "library/LibraryScan.h"
#include "library/ScanWindowRun.h"
#include "platform/forms/TextBox.h"
#include "platform/system/Class_Dialog.h"

#include <memory>

// The new-library window: rebuilds the music or the movie table from a folder the
// user picks. The start button walks the folder and its subfolders, reads the tags
// of the files found and replaces the table in one transaction (the old rows and
// their grid stay as they are until then); the main window is refreshed and the
// window closes. A second press during the walk, Esc and closing cancel: the
// library stays as it was.
class Form_Actualizar_Biblioteca : public SkinnedForm<Form_Actualizar_Biblioteca> {
  Q_OBJECT
public:
  Form_Actualizar_Biblioteca();

  // The opener's steps after the pause of playback: the library (music or movies),
  // the file pattern, the emptied lines; then the window shown modally. Returns when
  // it has closed.
  static void open(bool music);
  // The same steps without showing the window.
  static Form_Actualizar_Biblioteca *prepare(bool music);

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();

  // Start, or stop while the walk runs.
  void Label_Iniciar_Pesquisa_Click();
  void Botao_Pesquisar_Click();
  void Botao_Fechar_Click();

  // "Musica" or "Filmes", and the extension the walk keeps ("mp3", "avi").
  QString Biblioteca_Selecionada;
  QString Pesquisar_pela_Extensao;
  // The file list's pattern ("*.mp3", "*.avi").
  QString Padrao_Ficheiros;

  Label *Label_Pesquisar_Em;
  PictureBox *Barra_Text_Pesquisar_Musica;
  TextBox *Text_Pesquisar_Musica;
  PictureBox *Botao_Pesquisar;
  Shape *Contorno_Pesquisar_Musica;
  Label *Label_Contador;
  Label *Label_Ficheiro;
  Label *Label_Adicionando;
  LvProgressBar *ProgressBar1;
  PictureBox *Botao_Iniciar_Pesquisa;
  Label *Label_Iniciar_Pesquisa;
  Shape *Contorno_Iniciar_Pesquisa;

  // The walk runs; the tags are read or the rows stored.
  bool Pesquisando() const { return pesquisando_; }
  bool storing() const { return storing_; }
  // The step the store of a running scan is at.
  LibraryScan::StoreStep storeStep() const;

protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;
  void Form_Unload(int &Cancel) override;

private:
  void connectEvents();
  void Pesquisar_Pastas();
  void Parar_Pesquisa();
  // Back to idle after a cancel or a failure; the counter line shows counter.
  void backToIdle(const QString &counter);

  PushButton iniciar_;
  ScanLines lines_;
  bool pesquisando_ = false;
  bool storing_ = false;
  bool cancel_ = false;
  bool desenhando_ = false;
  QString texto_Button_Search_1_, texto_Button_Search_2_, texto_Operation_Canceled_;
  std::unique_ptr<Class_Dialog> dialogo_;
  const LibraryScan *scan_ = nullptr;
};
