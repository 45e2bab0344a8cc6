#pragma once

#include <QString>

#include <optional>

class FlexGrid;

// What the action bar's actions need apart from the main window's controls: the
// invitation, the profile of a person row, today's date, the names of new and
// saved playlists.
namespace Online {

// Today's date as text in the system's short date form.
QString todayText();

// Sends the friend invitation to the person of the current row of the grid on show
// (Utilizador: column 1; Assunto "Olá!"; Mensagem naming the sender; Data; Anexo "";
// Visualizada "0") under the hourglass, and on "sucesso" shows the invitation
// message. Nothing when the grid holds only its header row. True on "sucesso".
bool sendInvitation(const FlexGrid &Grelha, const QString &Remetente, const QString &Data);

// The profile of the current row of a community or friends grid.
struct PersonProfile {
  QString nickname;  // column 1
  QString name;      // 2
  QString email;     // 7
  QString gender;    // 3
  QString birthDate; // 4
  QString country;   // 5
  bool isPrivate;    // column 8 (perfil) reads "Privado"
};
// Nothing when the grid holds only its header row.
std::optional<PersonProfile> profileOfCurrentRow(const FlexGrid &Grelha);
// The message shown instead of a private profile: Info_Profile_Private1, a line
// break, Info_Profile_Private2.
QString privateProfileText();

// The file name of a playlist from its topic caption: the caption without the
// leading Prefixo_Topico, and ".ini".
QString playlistFileName(const QString &Legenda, const QString &Prefixo_Topico);
// The playlist folder of the program folder.
QString playlistFolder();

// The name the next new playlist takes in the folder: Nome_Nova_Lista while no file
// has it, else the base text, a blank, the counter grown by one, and ".ini", until a
// name is free. Nome_Nova_Lista and Contador_Listas keep what was tried last.
QString newPlaylistName(const QString &Pasta, const QString &Name_Of_New_Playlist,
                        QString &Nome_Nova_Lista, int &Contador_Listas);

} // namespace Online
