// The user's lists after log-in, the messages button and the event reminder.
#include "shell/Form_Principal.h"

#include "core/Form_Skin.h"
#include "online/Form_Principal_Online.h"
#include "online/OnlineGrids.h"
#include "online/UserLists.h"

#include <QDate>
#include <QPainter>

namespace {

// The reminder's picture: a calendar leaf with a red top band.
QPixmap calendarLeaf() {
  QPixmap folha(48, 44);
  // A new QPixmap has undefined contents; the transparent fill also keeps the area outside the
  // rounded corners clear.
  folha.fill(Qt::transparent);
  QPainter p(&folha);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel offset centres the one-pixel outline on whole pixels, from 0.5 to 47.5 across,
  // so antialiasing does not blur it.
  const QRectF papel(0.5, 0.5, 47, 43);
  p.setPen(QColor(0xC0, 0xC0, 0xC0));
  p.setBrush(Qt::white);
  p.drawRoundedRect(papel, 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xD0, 0x33, 0x2E));
  p.drawRoundedRect(QRectF(0.5, 0.5, 47, 13), 3, 3);
  // The band's own lower corners are rounded at y 13.5; this square strip from y 8 to 14 covers
  // them and gives a straight lower edge.
  p.drawRect(QRectF(0.5, 8, 47, 6));
  p.setBrush(Qt::white);
  // The two holes span 12 to 15 and 33 to 36, which leaves 12 pixels on either side of the 48.
  for (qreal x : {12.0, 33.0}) {
    p.drawEllipse(QRectF(x, 4, 3, 3));
  }
  return folha;
}

QFont verdana(qreal points) {
  QFont f(QStringLiteral("Verdana"));
  // The floating-point setter keeps sizes such as 9.75, which a whole-number size would lose.
  f.setPointSizeF(points);
  return f;
}

} // namespace

void Form_Principal::Formatar_Grelha_Contactos() {
  Online::Formatar_Grelha_Contactos(*Grelha_Contactos);
}

void Form_Principal::Formatar_Grelha_Amigos() {
  Online::Formatar_Grelha_Amigos(*Grelha_Amigos, OnlinePage::communityHeaders(*this));
}

void Form_Principal::Formatar_Grelha_Mensagens() {
  Online::Formatar_Grelha_Mensagens(*Grelha_Mensagens);
}

void Form_Principal::Formatar_Grelha_Eventos() {
  Online::Formatar_Grelha_Eventos(*Grelha_Eventos);
}

void Form_Principal::Formatar_Grelha_Ficheiros() {
  Online::Formatar_Grelha_Ficheiros(*Grelha_Ficheiros);
}

// Reloads the user's music grid. The method returns nothing, so throwIfFailed is how a failure
// reaches the caller; the other list loaders below work the same way.
void Form_Principal::Carregar_Minha_Musica() {
  Online::Carregar_Minha_Musica(OnlinePage::loggedInUser(), *Grelha_Minha_Musica,
                                OnlinePage::shopHeaders(*this))
      .throwIfFailed();
}

void Form_Principal::Carregar_Meus_Amigos() {
  Online::Carregar_Meus_Amigos(OnlinePage::loggedInUser(), *Grelha_Amigos,
                               OnlinePage::communityHeaders(*this))
      .throwIfFailed();
}

void Form_Principal::Carregar_Minhas_Mensagens() {
  const Online::ListLoad Carga =
      Online::Carregar_Minhas_Mensagens(OnlinePage::loggedInUser(), *Grelha_Mensagens);
  // The check comes before the count is read, so a failed load cannot change the button or its
  // number.
  Carga.throwIfFailed();
  // The unread count: shown above 0; at 0 the button stays as it was.
  if (Carga.read.count > 0) {
    Label_Mensagens->setCaption(QString::number(Carga.read.count));
    Botao_Mensagens->setVisible(true);
  }
}

void Form_Principal::Carregar_Meus_Contactos() {
  Online::Carregar_Meus_Contactos(OnlinePage::loggedInUser(), *Grelha_Contactos).throwIfFailed();
}

void Form_Principal::Carregar_Meus_eventos() {
  // The current date is passed in, and the count that comes back decides about the reminder.
  const Online::ListLoad Carga = Online::Carregar_Meus_eventos(
      OnlinePage::loggedInUser(), *Grelha_Eventos, QDate::currentDate());
  Carga.throwIfFailed();
  // Today's reminder: shown when an event of today is to be remembered; it stays
  // until its close label is clicked.
  if (Carga.read.count > 0) {
    Frame_Evento->setVisible(true);
  }
}

// Goes through the same handlers as the user's own clicks, topic first and then tab 13, so the
// page opens with all their side effects.
void Form_Principal::Label_Mensagens_Click() {
  Label_Topico_MusicLink_Click();
  Label_Barra_Drive_Click(13);
}

void Form_Principal::Label_Mensagens_MouseDown() {
  Botao_Mensagens->setPicture(Form_Skin::instance()->picture("Button_Menu_Standard_Down"));
  Icon_Mensagens->setPicture(Form_Skin::instance()->picture("Icon_Mensagem_Down"));
}

// Undoes both pictures set by Label_Mensagens_MouseDown; a picture added to one of the two needs
// its counterpart in the other.
void Form_Principal::Label_Mensagens_MouseUp() {
  Botao_Mensagens->setPicture(Form_Skin::instance()->picture("Button_Menu_Standard_Normal"));
  Icon_Mensagens->setPicture(Form_Skin::instance()->picture("Icon_Mensagem_Normal"));
}

void Form_Principal::Label_Evento_Click(int Index) {
  // Every label of the box is connected to this handler, but only index 3 closes it.
  if (Index == 3) {
    Frame_Evento->setVisible(false);
  }
}

// Sets the fixed look of the reminder box, independent of the skin. It changes no visibility;
// Carregar_Meus_eventos shows the box when there is something to remember.
void Form_Principal::dressEventBox() {
  Frame_Evento->setBackColor(Qt::white);
  Shape_Evento->setBorderColor(QColor(0xC0, 0xC0, 0xC0));
  Image1->setPicture(calendarLeaf());
  struct Look {
    int index;
    qreal points; // 0: the window's font
    QColor colour;
  };
  // One row per label: index, font size and colour. A label without a row here keeps the look it
  // already has.
  const Look looks[] = {{0, 9.75, QColor(0x21, 0x21, 0x21)},
                        {1, 0, QColor(0x80, 0x80, 0x80)},
                        {2, 12, QColor(0x40, 0x40, 0x40)},
                        {3, 9.75, QColor(0x80, 0x80, 0x80)}};
  for (const Look &l : looks) {
    Label *Rotulo = Label_Evento(l.index);
    Rotulo->setBackStyle(0);
    // Label 1 has size 0 and so skips the font change, while its colour is still set.
    if (l.points > 0) {
      Rotulo->setFont(verdana(l.points));
    }
    Rotulo->setForeColor(l.colour);
  }
  // The caption has accented letters, so the literal is read as UTF-8; a Latin-1 reading would
  // garble them.
  Label_Evento(1)->setCaption(QString::fromUtf8("Descrição do evento"));
}
