#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Values shared by every window for the whole run, and the helpers around the
// settings file and the language files.
namespace Module_Geral {

// Full path of the settings file, set once at start.
inline QString Ficheiro_Propriedades;
// Full path of the current language file, rebuilt by every window's Carregar_Idioma.
inline QString Ficheiro_Idioma;
inline int Twips_Por_Pixel_X = 0;
inline int Twips_Por_Pixel_Y = 0;
// The message box's answer: "Sim", "Nao" or empty.
inline QString Resposta_Mensagem;
// The message box's remove-from-library choice at the answer.
inline bool Remover_Ficheiro = false;
inline bool Sessao_Iniciada = false;
// Build the album tiles from the music folder when the main window starts.
inline bool Importar_Media = false;
// Title-bar drag state.
inline bool Arrastar_Janela = false;
inline int Cursor_X = 0;
inline int Cursor_Y = 0;

// The platform's code for a request that cannot connect.
constexpr long CannotConnectNumber = -2146697211; // &H800C0005

// The program folder, without a trailing separator.
QString programFolder();
// The settings file of the program folder.
QString settingsFile();
// The shipped settings file, compiled into the program (read only).
QString shippedSettingsFile();
// The Language of the shipped settings file.
QString shippedLanguage();

// The language a name speaks: the name when Languages holds its file, else the name of
// the one file of Languages it names without regard to case, else the shipped language.
QString spokenLanguage(const QString &Lingua);
// The language file of a language name: program folder, Languages, the spoken
// language, ".lng".
QString languageFile(const QString &Lingua);
// Sets Ficheiro_Idioma from the current language (the preferences window's
// Text_Lingua, through WindowHooks); without windows it stays as it is.
void updateLanguageFile();
// The language names offered: each ".lng" file of Languages without its ".lng".
QStringList availableLanguages();
// The language name of a file name: the name without its ".lng" ending.
QString languageName(const QString &Nome_Ficheiro);

// One text of the current language file.
QString languageText(const QString &Seccao, const QString &Chave);

// Stores the screen's twips per pixel.
void storeTwipsPerPixel();

// The text of the standard error message, or of the no-connection message when
// the number is the cannot-connect code.
QString errorText(long Numero, const QString &Descricao);

// Shows the skinned message box modally and returns when it has closed; kinds
// "Information", "Error", "Question", "Invitation", "Hyperlink". Empties
// Resposta_Mensagem first; after a question it holds "Sim", "Nao" or empty. The box
// is the window library's (WindowHooks); a program without windows logs the text.
void Mostrar_Mensagem(const QString &Tipo, const QString &Texto);
// The fixed error box of the INI document and grid-file classes: title "Erro",
// the error icon and only the Ok button; its text does not come from a language file.
void showFixedError(const QString &Texto);

// While an object lives nobody is there to answer a box (an end from outside: a signal, the
// session's end, the display's loss): Mostrar_Mensagem and showFixedError write their text on
// the error output and return at once, with no answer.
class NobodyToAsk {
public:
  NobodyToAsk();
  ~NobodyToAsk();
  NobodyToAsk(const NobodyToAsk &) = delete;
  NobodyToAsk &operator=(const NobodyToAsk &) = delete;
};

// Tests put an observer in place of the message box (it may set Resposta_Mensagem);
// an empty function brings the box back. Fixed error boxes come as kind "Erro".
using MessageObserver = std::function<void(const QString &Tipo, const QString &Texto)>;
void replaceMessageBox(MessageObserver Observador);

} // namespace Module_Geral
