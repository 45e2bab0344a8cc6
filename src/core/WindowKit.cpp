/*
 * Places the named parts of a skinned window from the picture sizes of the skin, paints text-box
 * frames and handles title dragging, button keys and file dates. The layout in desenhar() works
 * from the outside in: parts are placed from others placed before them, so the order of its steps
 * matters. A drag runs as start, move and end, which share the last cursor position and the
 * Arrastar_Janela flag. The frame painters leave a callback that reads the skin picture and the
 * frame size each time it runs.
 */
#include "core/WindowKit.h"

#include "platform/forms/Keys.h"

#include "core/Form_Skin.h"
#include "core/Module_Geral.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/EventGuard.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"

#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <stdexcept>

namespace {

Form_Skin *skin() {
  return Form_Skin::instance();
}

// A part of the window by its name; a missing part is a design error of the window.
QWidget *parte(Form *Janela, const char *Nome) {
  // findChild searches all descendants, so a part that lies inside a frame is found from the
  // window itself.
  QWidget *w = Janela->findChild<QWidget *>(QLatin1String(Nome));
  if (!w) {
    throw std::logic_error(QStringLiteral("window %1 has no part named %2")
                               .arg(Janela->objectName(), QLatin1String(Nome))
                               .toStdString());
  }
  return w;
}

// A stretchable picture: an image control shows its picture at the control's size.
void esticar(QWidget *w) {
  // The cast gives null for any other kind of widget, which is then left as it is.
  if (auto *img = qobject_cast<Image *>(w)) {
    img->setStretch(true);
  }
}

void desenhar(Form *W, bool Com_Icone, bool Com_Max_Min, bool Com_Centro, bool Com_Botoes,
              bool Com_Menu) {
  // The parts of a minimised window keep the places of the last layout rather than being fitted to
  // its reduced client area.
  if (W->WindowState() == Form::Minimized) {
    return;
  }
  const int SW = W->ScaleWidth();
  const int SH = W->ScaleHeight();

  parte(W, "Shape_Contorno")->setGeometry(0, 0, SW, SH);

  QWidget *barra = parte(W, "Barra_ControlBox");
  barra->setGeometry(0, 0, SW, skin()->pictureSize("Fundo_Barra_ControlBox").height());

  QWidget *fundo = parte(W, "Fundo_Barra_ControlBox");
  esticar(fundo);
  // The picture takes the bar's new width and keeps its own height, so the bar must be sized
  // first.
  fundo->setGeometry(0, 0, barra->width(), fundo->height());

  QWidget *titulo = parte(W, "Label_Titulo");
  // The title starts at 26 to leave room for the icon. In a bar 30 high, a title 14 high gets the
  // top (30 - 14) / 2 = 8.
  titulo->move(Com_Icone ? 26 : 10, (barra->height() - titulo->height()) / 2);

  QWidget *fechar = parte(W, "Botao_Fechar");
  const QSize tf = skin()->pictureSize("Botao_Fechar");
  // Six pixels stay free at the right: a button 20 wide in a bar 400 wide starts at 374.
  fechar->setGeometry(barra->width() - tf.width() - 6, (barra->height() - tf.height()) / 2,
                      tf.width(), tf.height());

  // The row is built leftwards from the close button with gaps of 8, so each button needs the
  // place of the one to its right.
  if (Com_Max_Min) {
    QWidget *maximizar = parte(W, "Botao_Maximizar");
    maximizar->move(fechar->x() - maximizar->width() - 8, fechar->y());
    QWidget *restaurar = parte(W, "Botao_Restaurar");
    // Maximise and restore share one spot; which of them shows is not decided here.
    restaurar->move(maximizar->x(), fechar->y());
    QWidget *minimizar = parte(W, "Botao_Minimizar");
    minimizar->move(maximizar->x() - minimizar->width() - 8, fechar->y());
    if (Com_Menu) {
      QWidget *tray = parte(W, "Botao_Tray");
      tray->move(minimizar->x() - tray->width() - 8, fechar->y());
    }
  }

  if (Com_Botoes) {
    QWidget *botoes = parte(W, "Frame_Botoes");
    const int h = skin()->pictureSize("Fundo_Frame_Botoes").height();
    // One pixel stays free at the left, right and bottom, where the window's outline runs. With SH
    // 300 and h 40 the bar goes from 259 to 299.
    botoes->setGeometry(1, SH - h - 1, SW - 2, h);
    QWidget *fundoBotoes = parte(W, "Fundo_Frame_Botoes");
    esticar(fundoBotoes);
    fundoBotoes->setGeometry(0, 0, botoes->width(), fundoBotoes->height());
  }

  if (Com_Centro) {
    // The current height of the button bar counts even without the Com_Botoes layout.
    const int hBotoes = parte(W, "Frame_Botoes")->height();
    QWidget *centro = parte(W, "Frame_Centro");
    const int menu = Com_Menu ? skin()->pictureSize("Bar_Menu").height() : 0;
    // The panel fills what is left between the title bar with its menu strip and the button bar.
    // With SH 300, a title bar of 30, buttons of 40 and a menu of 20, it starts at 50 and is 300 -
    // 30 - 40 - 2 - 20 = 208 high.
    centro->setGeometry(10, barra->y() + barra->height() + menu, SW - 20,
                        SH - barra->height() - hBotoes - 2 - menu);
    QWidget *forma = parte(W, "Shape_Centro");
    forma->setGeometry(0, 0, centro->width(), centro->height());
    forma->setVisible(!Com_Menu);
  }
}

// Sizes the frame from the skin picture named Molde and then the text box from the frame, so the
// order matters. A frame of 200 by 26 gives a text box at (8, 8) of 184 by 10.
void caixa(PictureBox *Moldura, TextBox *Texto, Shape *Contorno, const char *Molde) {
  Moldura->resize(skin()->pictureSize(QLatin1String(Molde)));
  const int h = Moldura->height() - 8 - 8;
  Texto->setGeometry(8, (Moldura->height() - h) / 2, Moldura->width() - 8 - 8, h);
  Contorno->setGeometry(0, 0, Moldura->width(), Moldura->height());
}

} // namespace

namespace Module_Geral {

void Desenhar_Janela(Form *Janela, bool Com_Icone, bool Com_Max_Min, bool Com_Centro,
                     bool Com_Botoes) {
  desenhar(Janela, Com_Icone, Com_Max_Min, Com_Centro, Com_Botoes, false);
}

void Desenhar_Janela_Com_Menu(Form *Janela, bool Com_Icone, bool Com_Max_Min, bool Com_Centro,
                              bool Com_Botoes) {
  desenhar(Janela, Com_Icone, Com_Max_Min, Com_Centro, Com_Botoes, true);
}

void Desenhar_Botao(Form *Janela, PictureBox *Botao, Label *Legenda, bool Centrar,
                    Shape *Contorno) {
  Botao->resize(skin()->pictureSize("Botao_Form"));
  if (Centrar) {
    // Only the vertical place changes. A window without Frame_Botoes throws here, when the button
    // already has its new size.
    Botao->move(Botao->x(), (parte(Janela, "Frame_Botoes")->height() - Botao->height()) / 2);
  }
  // Auto-size goes off first, so that the label can take the full width of the button, in which
  // its alignment centres the caption.
  Legenda->setAutoSize(false);
  Legenda->setAlignment(2);
  Legenda->setGeometry(0, (Botao->height() - Legenda->height()) / 2, Botao->width(),
                       Legenda->height());
  Contorno->setGeometry(0, 0, Botao->width(), Botao->height());
}

void Desenhar_Caixa_de_Texto(PictureBox *Moldura, TextBox *Texto, Shape *Contorno,
                             bool Multilinha) {
  caixa(Moldura, Texto, Contorno, Multilinha ? "Caixa_de_Observacoes" : "Caixa_de_Texto");
}

void Desenhar_Caixa_de_Texto_Mini(PictureBox *Moldura, TextBox *Texto, Shape *Contorno) {
  caixa(Moldura, Texto, Contorno, "Caixa_de_Texto_Mini");
}

void Desenhar_Caixa_de_Texto_Intermedia(PictureBox *Moldura, TextBox *Texto, Shape *Contorno) {
  caixa(Moldura, Texto, Contorno, "TextBox_Intermediate");
}

void Ajustar_Imagem_Check(PictureBox *Imagem, CheckBox *Caixa) {
  Imagem->resize(Caixa->height(), Caixa->height());
}

void Ajustar_Imagem_Opcao(PictureBox *Imagem) {
  Imagem->resize(skin()->pictureSize("Opcao_Normal"));
}

void centreOnScreen(QWidget *Janela) {
  // Without a primary screen the window stays where it is. The work area need not start at 0: one
  // of 1920 by 1040 at (0, 40) puts a window of 800 by 600 at (560, 260).
  if (const QScreen *ecra = QGuiApplication::primaryScreen()) {
    const QRect area = ecra->availableGeometry();
    Janela->move(area.x() + (area.width() - Janela->width()) / 2,
                 area.y() + (area.height() - Janela->height()) / 2);
  }
}

void Iniciar_Mover_Janela(Form *) {
  const QPoint c = QCursor::pos();
  Cursor_X = c.x();
  Cursor_Y = c.y();
  Arrastar_Janela = true;
}

void Mover_Janela(Form *Janela) {
  // Mouse moves outside a drag end here, and so does any attempt to drag a maximised window.
  if (Janela->WindowState() != Form::Normal || !Arrastar_Janela) {
    return;
  }
  const QPoint c = QCursor::pos();
  // The cursor moves in pixels and the window is placed in twips: 4 pixels at 15 twips each shift
  // it by 60.
  const int dx = (c.x() - Cursor_X) * Twips_Por_Pixel_X;
  const int dy = (c.y() - Cursor_Y) * Twips_Por_Pixel_Y;
  // The base follows the cursor, so the next call measures only the distance since this one.
  Cursor_X = c.x();
  Cursor_Y = c.y();
  Janela->Move(Janela->Left() + dx, Janela->Top() + dy);
}

void Terminar_Mover_Janela(Form *) {
  Arrastar_Janela = false;
}

bool Existe_Caminho(const QString &Caminho, bool Pasta) {
  if (Caminho.isEmpty()) {
    return false;
  }
  const QFileInfo f(Caminho);
  return Pasta ? f.isDir() : f.exists();
}

QString Data_do_Ficheiro(const QString &Caminho) {
  const QFileInfo f(Caminho);
  // Only ordinary files count: not folders, not hidden ones.
  if (Caminho.isEmpty() || !f.exists() || !f.isFile() || f.isHidden()) {
    return QStringLiteral("ERRO");
  }
  return generalDateText(f.lastModified());
}

QString generalDateText(const QDateTime &Quando) {
  // Converted first, so that the date and the midnight test both refer to local time.
  const QDateTime quando = Quando.toLocalTime();
  const QLocale local;
  QString texto = local.toString(quando.date(), QLocale::ShortFormat);
  if (quando.time() != QTime(0, 0)) {
    // The long time format without the time zone.
    QString formato = local.timeFormat(QLocale::LongFormat);
    // In Qt's time formats t is the time zone. Taking it out can leave double or trailing blanks,
    // which are reduced here and trimmed below: "HH:mm:ss t" ends as "HH:mm:ss".
    formato.remove(QLatin1Char('t')).replace(QLatin1String("  "), QLatin1String(" "));
    texto += ' ' + local.toString(quando.time(), formato.trimmed());
  }
  return texto;
}

void paintTextBoxFrame(PictureBox *Moldura) {
  Moldura->setBackColor(skin()->color("Cor_Fundo_Textbox"));
  Moldura->setPainting([](PictureBox &f) {
    const QPixmap pic = skin()->picture("Pic_TextBox");
    const int W = f.width();
    f.Cls();
    f.PaintPicture(pic, 0, 0, 10, 26, 0, 0, 10, 26);
    // This slice is W wide from x 10 and so runs under the right one, which has to be drawn after
    // it.
    f.PaintPicture(pic, 10, 0, W, 26, 10, 0, 40, 26);
    f.PaintPicture(pic, W - 10, 0, 10, 26, 51, 0, 10, 26);
  });
}

void paintFramePieces(PictureBox *Moldura, TopEdge Topo) {
  Moldura->setPainting([Topo](PictureBox &f) {
    const QPixmap p = skin()->picture("Pic_TextBox");
    const int W = f.width();
    const int H = f.height();
    // With W 100 the top edge runs from 10 up to the frame's end under the corner, or from 10 to
    // 90. The corner follows it in the table and is painted over it.
    const int topo = Topo == TopEdge::UnderCorner ? W : W - 20;
    f.Cls();
    // Destination x, y, width, height; source x, y, width, height.
    const int pieces[][8] = {
        {0, 0, 10, 10, 0, 0, 10, 10},
        {10, 0, topo, 10, 10, 0, 40, 10},
        {W - 10, 0, 10, 10, 51, 0, 10, 10},
        {0, 10, 10, H - 20, 0, 10, 10, 10},
        {W - 10, 10, 10, H - 20, 51, 10, 10, 10},
        {0, H - 10, 10, 10, 0, 17, 10, 10},
        {10, H - 10, W - 20, 10, 10, 17, 40, 10},
        {W - 10, H - 10, 10, 10, 51, 17, 10, 10},
    };
    for (const auto &q : pieces) {
      f.PaintPicture(p, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
    }
  });
}

void pushButtonKeys(int &KeyCode, const std::function<void()> &Premir, int Seta, QWidget *Par,
                    Shape *Contorno, Shape *Contorno_Par) {
  if (KeyCode == Keys::Return) {
    // Cleared before the press, so that the key counts as used even if Premir throws.
    KeyCode = 0;
    Premir();
  } else if (Seta != 0 && KeyCode == Seta && Par != nullptr && Par->isEnabled()) {
    // With no neighbour or a disabled one this point is not reached, and KeyCode stays as it was
    // for the caller.
    KeyCode = 0;
    if (Contorno != nullptr) {
      Contorno->hide();
    }
    if (Contorno_Par != nullptr) {
      Contorno_Par->show();
    }
    Par->setFocus(Qt::OtherFocusReason);
  }
}

void connectTitleDrag(Form *Janela, Control *Parte) {
  connectGuarded(Parte, &Control::MouseDown, Janela, [Janela] { Iniciar_Mover_Janela(Janela); });
  connectGuarded(Parte, &Control::MouseMove, Janela, [Janela] { Mover_Janela(Janela); });
  connectGuarded(Parte, &Control::MouseUp, Janela, [Janela] { Terminar_Mover_Janela(Janela); });
}

} // namespace Module_Geral
