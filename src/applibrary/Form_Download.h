#pragma once

#include "applibrary/dl.h"
#include "core/LvProgressBar.h"
#include "core/SkinnedForm.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Line.h"
#include "platform/forms/TextBox.h"

// The download window: fetches the file behind one address into the program's
// Downloads folder or a folder the user picks, through its own download control.
// The action bar opens a new window for every download (open); instance() is the
// window the language refresh reaches, never one of those.
class Form_Download : public SkinnedForm<Form_Download> {
  Q_OBJECT
public:
  Form_Download();

  // A new window, loaded, with the address in its address box, shown without
  // being modal.
  static Form_Download *open(const QString &address);

  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();

  Image *Icon_do_Programa;
  Label *Label_Servidor;
  PictureBox *Barra_Text_Servidor;
  TextBox *Text_Servidor;
  Shape *Contorno_Servidor;
  Label *Label_Pasta;
  PictureBox *Barra_Text_Pasta_Destino;
  TextBox *Text_Pasta_Destino;
  PictureBox *Botao_Pesquisar;
  Shape *Contorno_Pasta_Destino;
  CheckBox *Check_Fechar;
  PictureBox *Pic_Fechar;
  Label *Label_Estado_Transferencia;
  Line *Line1;
  LvProgressBar *ProgressBar1;
  ::dl *dl;
  PictureBox *Botao_Ok;
  Label *Label_Ok;
  Shape *Contorno_Ok;
  PictureBox *Botao_Cancelar;
  Label *Label_Cancelar;
  Shape *Contorno_Cancelar;

  // Event handlers, public so that other code can press the window's buttons.
  void Label_Ok_Click();
  void Label_Cancelar_Click();
  void Botao_Fechar_Click();
  void Botao_Minimizar_Click();
  void Botao_Pesquisar_Click();
  void Pic_Fechar_Click();
  void Check_Fechar_Click();
  void dl_DownloadEvents(const QString &strEvent);
  void dl_DownloadProgress(const QString &intPercent);
  void dl_DownloadErrors(const QString &strError);
  void dl_DowloadComplete();

  // A transfer is running (DownloadFile has not returned yet).
  bool transferring() const { return transferring_; }

protected:
  void Form_Load() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;

private:
  void connectEvents();
  // Makes the program's Downloads folder when it is missing.
  void ensureDownloadsFolder();
  // Stops a running transfer and closes the window; while the transfer has not
  // returned the window only hides, and unloads as soon as it has.
  void closeWindow();
  void hideTransfer();

  PushButton ok_, cancelar_;
  // The error box's text, read once with the window's texts.
  QString Erro_Transferencia;
  bool transferring_ = false;
  bool closeWhenReturned_ = false;
};
