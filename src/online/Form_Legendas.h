#pragma once

#include "core/SkinnedForm.h"
#include "platform/forms/FlexGrid.h"

class SubtitlePlayback;

// The subtitles window: the subtitle files the service found for a movie; the one
// chosen is downloaded beside the movie and the media in the player starts again
// with it, where it was.
class Form_Legendas : public SkinnedForm<Form_Legendas> {
  Q_OBJECT
public:
  Form_Legendas();

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();
  void Formatar_Grelha_Legendas();

  // The main window's subtitle search (Pesquisar_Legendas): nothing without a movie
  // row; an accepted answer goes to showResults.
  static void searchFor(const FlexGrid &Grelha_Filmes);
  // Fills the grid from the answer (Carregar_Resultado_Legendas) for the movie at the
  // path and shows the window modally; returns when it has closed.
  void showResults(const QString &Texto, const QString &Caminho_Filme);
  // showResults without the showing: the grid, its first row current and the
  // download button as the answer leaves them.
  void fillResults(const QString &Texto, const QString &Caminho_Filme);

  void Label_Download_Click();
  // Downloads the subtitle to the path; on success the media starts again. The
  // window closes in both cases. True when the download succeeded.
  bool Transferir_Legenda(const QString &Endereco, const QString &Destino);

  // The main window's playback, which a saved subtitle restarts (none: nothing restarts).
  static void setPlayback(SubtitlePlayback *Reproducao);

  FlexGrid *Grelha_Legendas;
  PictureBox *Botao_Download;
  Label *Label_Download;
  Shape *Contorno_Download;

protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  void connectEvents();
  void setDownloadEnabled(bool on);
  void Botao_Fechar_Click();

  PushButton download_;
  // The movie whose folder takes the subtitle file.
  QString movie_;
};
