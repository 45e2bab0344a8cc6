/*
 * Keeps the callbacks of the windows in one shared store; setters replace an entry, readers return
 * it or run it. An empty language callback is passed over or answered with nullopt, whereas
 * messageBox() hands out its functions as they are, empty ones included.
 */
#include "core/WindowHooks.h"

namespace WindowHooks {

namespace {
struct Hooks {
  MessageBox messageBox;
  QList<LanguageWindow> languageWindows;
  std::function<void()> languageRefreshEnd;
  std::function<QString()> currentLanguage;
};
// Made at the first call, so a setter may run even during static initialisation.
Hooks &hooks() {
  static Hooks h;
  return h;
}
} // namespace

void setMessageBox(MessageBox box) {
  hooks().messageBox = std::move(box);
}
const MessageBox &messageBox() {
  return hooks().messageBox;
}

void setLanguageWindows(QList<LanguageWindow> windows) {
  hooks().languageWindows = std::move(windows);
}
const QList<LanguageWindow> &languageWindows() {
  return hooks().languageWindows;
}

void setLanguageRefreshEnd(std::function<void()> end) {
  hooks().languageRefreshEnd = std::move(end);
}
void languageRefreshEnd() {
  if (hooks().languageRefreshEnd) {
    hooks().languageRefreshEnd();
  }
}

void setCurrentLanguage(std::function<QString()> language) {
  hooks().currentLanguage = std::move(language);
}
std::optional<QString> currentLanguage() {
  if (!hooks().currentLanguage) {
    return std::nullopt;
  }
  return hooks().currentLanguage();
}

} // namespace WindowHooks
