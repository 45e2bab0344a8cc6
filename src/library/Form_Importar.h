#pragma once

#include "core/LvProgressBar.h"
#include "core/SkinnedForm.h"
#include "library/LibraryScan.h"
#include "library/ScanWindowRun.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/system/Class_Dialog.h"

#include <memory>

// The media-import window of a first run: import the music of a folder now, or not.
// With the import option and a folder, the start button walks the folder, reads the
// tags and fills the music table in one transaction, then opens the main window and
// closes. The other option, and Esc, go on to the main window; Cancel and the close
// button end the program. A press of the start button during the walk or the store
// (with the import option) cancels it and the window is back to choosing; until the
// commit, every way out leaves the library as it was. Once the store has committed
// rows the import is done: Cancel and the close button then end the first run as
// the main window's first start does, so the next start opens the main window.
class Form_Importar : public SkinnedForm<Form_Importar> {
  Q_OBJECT
public:
  Form_Importar();

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();

  // The start action (also the start button's click and Enter on it).
  void Label_Iniciar_Pesquisa_Click();
  void Label_Cancelar_Click();
  void Botao_Pesquisar_Click();
  void Botao_Fechar_Click();
  void Opcao_Sim_Click();
  void Opcao_Nao_Click();
  void Pic_Sim_Click();
  void Pic_Nao_Click();

  // The library the scan fills ("Musica") and the extension it keeps ("mp3").
  QString Biblioteca_Selecionada;
  QString Pesquisar_pela_Extensao;

  OptionButton *Opcao_Sim;
  PictureBox *Pic_Sim;
  Label *Label_Informacao;
  PictureBox *Barra_Text_Pesquisar_Musica;
  TextBox *Text_Pesquisar_Musica;
  PictureBox *Botao_Pesquisar;
  Shape *Contorno_Pesquisar_Musica;
  OptionButton *Opcao_Nao;
  PictureBox *Pic_Nao;
  Label *Label_Contador;
  Label *Label_Ficheiro;
  Label *Label_Adicionando;
  LvProgressBar *ProgressBar1;
  PictureBox *Botao_Iniciar_Pesquisa;
  Label *Label_Iniciar_Pesquisa;
  Shape *Contorno_Iniciar_Pesquisa;
  PictureBox *Botao_Cancelar;
  Label *Label_Cancelar;
  Shape *Contorno_Cancelar;

  // The walk runs; the tags are read or the rows stored.
  bool Pesquisa_em_Curso() const { return pesquisaEmCurso_; }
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
  void startScan();
  void Parar_Pesquisa();
  // Back to choosing with the folder kept (after a stop or a failure).
  void backToChoosing();
  // Enables or disables the start button and its caption together.
  void enableStart(bool on);
  void enableFolder(bool on);
  // Opens the main window and closes this one.
  void goToMainWindow();
  // The store has committed the rows found (during the log's copy or after it).
  bool importCommitted() const;
  // Marks the program installed, as the main window's first start does.
  static void markFirstRunDone();

  PushButton iniciar_, cancelar_;
  ScanLines lines_;
  bool pesquisaEmCurso_ = false;
  bool storing_ = false;
  bool cancel_ = false;
  bool committed_ = false;
  // Esc or the other option left for the main window while a scan ran.
  bool leaveForMain_ = false;
  bool desenhando_ = false;
  QString texto_Button_Search_1_, texto_Button_Search_2_, texto_Button_Search_3_;
  std::unique_ptr<Class_Dialog> dialogo_;
  const LibraryScan *scan_ = nullptr;
};
