#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

#include <QString>

// The About window: the product's name, logo, version, rights and developer lines
// and a link to its web site on the skin's About background. Borderless with
// rounded corners; it closes with its close button or Esc and is dragged by any
// free point of its surface.
class Form_Sobre : public FormOf<Form_Sobre> {
  Q_OBJECT
public:
  Form_Sobre();

  // The product name of the program's version information.
  static inline const QString Nome_Produto = QStringLiteral("Lumavox");
  // The program's version.
  static constexpr int Versao_Maior = 0;
  static constexpr int Versao_Menor = 0;
  static constexpr int Versao_Revisao = 3;
  // Fixed texts of the build: the maker's rights notice and the developer's name.
  static inline const QString Aviso_Direitos = QString::fromUtf8("© 2026 Lumavox");
  static inline const QString Nome_Programador = QStringLiteral("Lumavox Studio");
  // The product's web site: the link shows and opens exactly this address.
  static inline const QString Endereco_Site = QStringLiteral("https://lumavox.example.org/");

  // Rebuilds every text from the current language; on a loaded window it also
  // lays the window out again, since the rights line decides its width.
  void Carregar_Idioma();
  void Carregar_Skin();
  void Desenhar_Formulario();
  // Gives the window a rounded region over its inner rectangle, with corner
  // ellipses Tamanho pixels wide and high.
  void Retangulo(QWidget *Janela, quint8 Tamanho);

  Image *Image1;
  Label *Label_Programa;
  Label *Label_Versao;
  Label *Label_Autor;
  Label *Label_Direitos;
  Label *Label_Web;
  Label *Label_Site;
  PictureBox *Botao_Fechar;

protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int &KeyCode, int Shift) override;
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

private:
  void Botao_Fechar_Click();
  void Label_Site_Click();
  void Form_MouseDown();
  void Form_MouseMove();
  void Form_MouseUp();

  QPixmap fundo_;
  bool a_carregar_ = false;
};
