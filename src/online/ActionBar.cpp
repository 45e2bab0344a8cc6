/*
 * Does the action bar's data work without touching the main window: it reads the current person
 * row of a grid, sends an invitation through Module_Online::Pedir and builds playlist file names.
 * sendInvitation and profileOfCurrentRow share one row rule: row 0 is the header, so the current
 * row must lie between 1 and Rows() - 1. No state is kept here; newPlaylistName records its
 * progress in the caller's variables.
 */
#include "online/ActionBar.h"

#include "core/Module_Geral.h"
#include "online/Outcome.h"
#include "platform/forms/FlexGrid.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace Online {

QString todayText() {
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

bool sendInvitation(const FlexGrid &Grelha, const QString &Remetente, const QString &Data) {
  const int Linha = Grelha.Row();
  if (Grelha.Rows() <= 1 || Linha < 1 || Linha >= Grelha.Rows()) {
    return false;
  }
  bool Enviado = false;
  {
    // Ampulheta lives only in this block, so it is gone before the message is shown.
    Module_Online::Ampulheta Ampulheta;
    const auto R = Module_Online::Pedir(
        request("enviarmensagem.asp",
                {{"Utilizador", Grelha.TextMatrix(Linha, 1)},
                 {"Assunto", QStringLiteral("Olá!")},
                 {"Mensagem", QStringLiteral("O utilizador ") + Remetente +
                                  QStringLiteral(" enviou-lhe um convite de amizade.")},
                 {"Data", Data},
                 {"Anexo", QString()},
                 {"Visualizada", QStringLiteral("0")}}));
    Enviado = R.Aceite();
  }
  if (Enviado) {
    Module_Geral::Mostrar_Mensagem(
        "Invitation", Module_Geral::languageText("Message", "Info_Invitation_Sent_Successfully"));
  }
  return Enviado;
}

std::optional<PersonProfile> profileOfCurrentRow(const FlexGrid &Grelha) {
  const int Linha = Grelha.Row();
  if (Grelha.Rows() <= 1 || Linha < 1 || Linha >= Grelha.Rows()) {
    return std::nullopt;
  }
  // The values follow the field order of PersonProfile, not the column order, so column 7 comes
  // third. Reordering the string fields there would still compile and put values in the wrong
  // places.
  return PersonProfile{Grelha.TextMatrix(Linha, 1),
                       Grelha.TextMatrix(Linha, 2),
                       Grelha.TextMatrix(Linha, 7),
                       Grelha.TextMatrix(Linha, 3),
                       Grelha.TextMatrix(Linha, 4),
                       Grelha.TextMatrix(Linha, 5),
                       Grelha.TextMatrix(Linha, 8) == QLatin1String("Privado")};
}

QString privateProfileText() {
  return Module_Geral::languageText("Message", "Info_Profile_Private1") + QStringLiteral("\r\n") +
         Module_Geral::languageText("Message", "Info_Profile_Private2");
}

QString playlistFileName(const QString &Legenda, const QString &Prefixo_Topico) {
  QString Nome = Legenda;
  // Only one leading prefix is cut. With a prefix of three blanks, "   Rock" gives "Rock.ini", and
  // a caption without the prefix is kept whole.
  if (!Prefixo_Topico.isEmpty() && Nome.startsWith(Prefixo_Topico)) {
    Nome.remove(0, Prefixo_Topico.size());
  }
  return Nome + QStringLiteral(".ini");
}

QString playlistFolder() {
  return Module_Geral::programFolder() + QStringLiteral("/Library/Playlist");
}

QString newPlaylistName(const QString &Pasta, const QString &Name_Of_New_Playlist,
                        QString &Nome_Nova_Lista, int &Contador_Listas) {
  const QDir Dir(Pasta);
  // With "New.ini" taken, the base "New" and the counter at 0, the loop tries "New 1.ini", then
  // "New 2.ini", and stops at the first free name. The counter is not reset, so a later call goes
  // on from the last number tried.
  while (QFileInfo::exists(Dir.filePath(Nome_Nova_Lista))) {
    ++Contador_Listas;
    Nome_Nova_Lista =
        Name_Of_New_Playlist + ' ' + QString::number(Contador_Listas) + QStringLiteral(".ini");
  }
  return Nome_Nova_Lista;
}

} // namespace Online
