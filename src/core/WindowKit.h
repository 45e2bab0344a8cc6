#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class CheckBox;
class Control;
class Form;
class Label;
class PictureBox;
class Shape;
class TextBox;
class QWidget;

// The window kit: the standard chrome of a skinned window (its parts found by
// name), push buttons, text-box frames, check and option pictures, the title-bar
// drag and two small file queries.
namespace Module_Geral {

// Lays out border, title bar, close (and maximise/restore/minimise) buttons, the
// centre panel and the button bar. A part the flags ask for and the window lacks
// throws std::logic_error; the parts placed before it stay placed.
void Desenhar_Janela(Form *Janela, bool Com_Icone, bool Com_Max_Min, bool Com_Centro,
                     bool Com_Botoes);
// The same with a tray button and room for a menu bar above the centre panel.
void Desenhar_Janela_Com_Menu(Form *Janela, bool Com_Icone, bool Com_Max_Min, bool Com_Centro,
                              bool Com_Botoes);
// Sizes a push button from the skin and centres its caption and outline in it;
// with Centrar it is also centred vertically in the window's Frame_Botoes.
void Desenhar_Botao(Form *Janela, PictureBox *Botao, Label *Legenda, bool Centrar, Shape *Contorno);
// Sizes a text-box frame (single or multi-line) and insets its text box 8 pixels.
void Desenhar_Caixa_de_Texto(PictureBox *Moldura, TextBox *Texto, Shape *Contorno, bool Multilinha);
void Desenhar_Caixa_de_Texto_Mini(PictureBox *Moldura, TextBox *Texto, Shape *Contorno);
void Desenhar_Caixa_de_Texto_Intermedia(PictureBox *Moldura, TextBox *Texto, Shape *Contorno);
// A square as high as the check box, to lie over its box part.
void Ajustar_Imagem_Check(PictureBox *Imagem, CheckBox *Caixa);
// The size of the skin's option picture.
void Ajustar_Imagem_Opcao(PictureBox *Imagem);

// Lets a part of the window (its title bar, its title) drag the window: mouse-down,
// -move and -up on the part run the three drag operations. The skinned-window base
// does this for the title bar and the title.
void connectTitleDrag(Form *Janela, Control *Parte);
// Puts the window, at its present size, in the middle of the screen's work area.
void centreOnScreen(QWidget *Janela);
void Iniciar_Mover_Janela(Form *Janela);
void Mover_Janela(Form *Janela);
void Terminar_Mover_Janela(Form *Janela);

// Whether the path names an existing folder (Pasta) or an existing file or folder.
bool Existe_Caminho(const QString &Caminho, bool Pasta);
// The last-write date and time of an ordinary file (not a folder, not hidden) in
// the user's general date format, or "ERRO".
QString Data_do_Ficheiro(const QString &Caminho);
// A date and time in the user's general date format: the short date, a blank and
// the long time; the date alone at exactly midnight.
QString generalDateText(const QDateTime &Quando);

// Paints a text-box frame Barra_Text_<X> from Pic_TextBox in three slices on
// Cor_Fundo_Textbox, at its size now and again at every new size it is given.
void paintTextBoxFrame(PictureBox *Moldura);

// Where the top edge of an eight-piece frame ends: under the top-right corner, at the frame's
// right edge, or at that corner.
enum class TopEdge { UnderCorner, ToCorner };
// Paints a framed box (a multi-line text box, a list or picture frame) from Pic_TextBox in
// eight pieces 10 thick, corners copied and edges stretched, its centre left clear, at its
// size now and again at every new size it is given.
void paintFramePieces(PictureBox *Moldura, TopEdge Topo);

// Keys on a focused push button: Enter presses it; the arrow key Seta (Keys::Left
// or Keys::Right) moves the focus and the outline to its pair. KeyCode is cleared
// when the key was used.
void pushButtonKeys(int &KeyCode, const std::function<void()> &Premir, int Seta = 0,
                    QWidget *Par = nullptr, Shape *Contorno = nullptr,
                    Shape *Contorno_Par = nullptr);

} // namespace Module_Geral
