#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the engines and the core reach of the windows without naming one. The
// window library fills these once at start (installWindows, called by main and by
// the window tests); a program without windows leaves them empty.
namespace WindowHooks {

// The skinned message box: show runs it modally for a kind and a text and returns
// when it has closed; showFixedError is the fixed error box of the document
// classes; discard destroys a box a caller prepared when an observer answered in
// its place.
struct MessageBox {
  std::function<void(const QString &Tipo, const QString &Texto)> show;
  std::function<void(const QString &Texto)> showFixedError;
  std::function<void()> discard;
};
void setMessageBox(MessageBox box);
const MessageBox &messageBox();

// A window the language refresh reaches, with its Carregar_Idioma.
struct LanguageWindow {
  QString name;
  std::function<void()> Carregar_Idioma;
};
// The windows of the language refresh, in its order.
void setLanguageWindows(QList<LanguageWindow> windows);
const QList<LanguageWindow> &languageWindows();

// What the refresh does once every window has its texts (the main window's menus,
// grid headers and counter).
void setLanguageRefreshEnd(std::function<void()> end);
void languageRefreshEnd();

// The name of the current language, as the live settings hold it.
void setCurrentLanguage(std::function<QString()> language);
// The current language; none when no window holds the live settings.
std::optional<QString> currentLanguage();

} // namespace WindowHooks
