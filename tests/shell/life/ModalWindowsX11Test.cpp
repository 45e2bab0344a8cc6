// Modal windows the desktop minimises or closes, on a real X server: openbox or icewm,
// real clicks (xdotool) and a task bar's requests to the window manager. Whatever the
// desktop does, the caller waits until the window has closed and then reads the answer
// given, and the main window takes the next click. Each case runs on a program run of its
// own on the outer case's desktop.
#include "MainWindowFixture.h"

#include "core/Form_Mensagem.h"
#include "library/Form_Actualizar_Biblioteca.h"
#include "support/UserSteps.h"
#include "support/X11Desktop.h"
#include "tags/Form_Atributos.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>
#include <ostream>
#include <vector>

namespace {

// How the user closes the modal window once it is back: Esc, a button of its own, or the
// desktop while it is still minimised.
enum class Close { Escape, Button, Desktop };

struct ModalCase {
  const char *name;
  int menu;                         // the menu of the main window that opens it
  Label *(*item)(Form_Principal *); // ... and its item
  Form *(*window)();                // the window while it is loaded
  Close close;
  QWidget *(*button)(Form *); // the button that closes it (Close::Button)
  int songsLeft;              // of the three in the music grid
};

void PrintTo(const ModalCase &c, std::ostream *os) {
  *os << c.name;
}

template <class T> Form *loaded() {
  return T::exists() ? T::instance() : nullptr;
}

const std::vector<ModalCase> &modalCases() {
  static const std::vector<ModalCase> cases = {
      {"Options", 4, [](Form_Principal *w) { return w->Menu_Ferramentas(4); },
       loaded<Form_Preferencias>, Close::Button,
       [](Form *f) -> QWidget * { return static_cast<Form_Preferencias *>(f)->Botao_Cancelar; }, 3},
      {"Properties", 4, [](Form_Principal *w) { return w->Menu_Ferramentas(0); },
       loaded<Form_Atributos>, Close::Button,
       [](Form *f) -> QWidget * { return static_cast<Form_Atributos *>(f)->Botao_Fechar; }, 3},
      {"NewLibrary", 0, [](Form_Principal *w) { return w->Menu_Ficheiro(0); },
       loaded<Form_Actualizar_Biblioteca>, Close::Escape, nullptr, 3},
      {"RemoveAnsweredYes", 1, [](Form_Principal *w) { return w->Menu_Editar(1); },
       loaded<Form_Mensagem>, Close::Button,
       [](Form *f) -> QWidget * { return static_cast<Form_Mensagem *>(f)->Botao_Sim; }, 2},
      {"RemoveClosedByTheDesktop", 1, [](Form_Principal *w) { return w->Menu_Editar(1); },
       loaded<Form_Mensagem>, Close::Desktop, nullptr, 3},
      {"OptionsClosedByTheDesktop", 4, [](Form_Principal *w) { return w->Menu_Ferramentas(4); },
       loaded<Form_Preferencias>, Close::Desktop, nullptr, 3},
  };
  return cases;
}

class ModalWindowsX11 : public ::testing::Test {
protected:
  void runCases(const QString &windowManager) {
    if (const QString why = X11Desktop::whyNot(windowManager); !why.isEmpty()) {
      GTEST_SKIP() << why.toStdString();
    }
    X11Desktop desktop;
    ASSERT_TRUE(desktop.start({}, windowManager));
    for (const ModalCase &c : modalCases()) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(desktop.runInner(QStringLiteral("Modal/ModalWindowsInner.MinimisedThenClosed/") +
                                   c.name));
    }
  }
};

TEST_F(ModalWindowsX11, MinimisedThenClosedOnOpenbox) {
  runCases("openbox");
}

TEST_F(ModalWindowsX11, MinimisedThenClosedOnIcewm) {
  runCases("icewm");
}

// --- Inside the desktop -------------------------------------------------------

// Counts the window's changes to the minimised state; the first one also sends the action,
// before the window takes any other event.
class MinimiseWatch : public QObject {
public:
  MinimiseWatch(QWidget *window, std::function<void()> action)
      : window_(window), action_(std::move(action)) {
    window->installEventFilter(this);
  }
  ~MinimiseWatch() override {
    if (window_) {
      window_->removeEventFilter(this);
    }
  }
  int count() const { return count_; }

protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    if (watched == window_ && e->type() == QEvent::WindowStateChange && window_->isMinimized() &&
        count_++ == 0 && action_) {
      action_();
    }
    return false;
  }

private:
  QPointer<QWidget> window_;
  std::function<void()> action_;
  int count_ = 0;
};

class ModalWindowsInner : public MainWindowTest, public ::testing::WithParamInterface<ModalCase> {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside ModalWindowsX11";
    }
    MainWindowTest::SetUp();
    // The real message box, which the user answers.
    Module_Geral::replaceMessageBox({});
  }
  void TearDown() override {
    for (Form *f : Form::loadedForms()) {
      f->Unload();
    }
    MainWindowTest::TearDown();
  }
};

// Opened from the menu, minimised by the desktop: the window comes back by itself, on top
// of the main window and active, and is closed (or the desktop closes it while it is still
// minimised). Then a click on the menu opens it, and the music grid shows whether the
// caller acted on the answer.
TEST_P(ModalWindowsInner, MinimisedThenClosed) {
  const ModalCase &c = GetParam();
  Form_Principal *w = start();
  setPlaying(w, 1);
  w->Grelha_Visivel = w->Grelha_Musica;
  w->Grelha_Musica->setRow(1);
  ASSERT_TRUE(waitUntil([w] { return X11Tools::viewable(w); }));
  const QString mainWindow = X11Tools::hexId(w->winId());
  Label *item = c.item(w);

  // The window as the window manager has it, then each time it comes back.
  auto up = [&c, &mainWindow] {
    const Form *f = c.window();
    return f == nullptr ? ::testing::AssertionFailure() << "not loaded"
                        : X11Tools::up(f, mainWindow);
  };
  std::unique_ptr<MinimiseWatch> minimised;
  constexpr int AgainMs = 2000;
  QDeadlineTimer again;
  UserSteps user;
  std::vector<UserSteps::Step> steps = {
      {"the main window", UserSteps::when([] { return true; }),
       [&] { user.click(w->Label_Menu(c.menu)); }},
      {"the menu", UserSteps::when([item] { return item->isVisible(); }),
       [&] { user.click(item); }},
      {"the window up", up,
       [&] {
         Form *f = c.window();
         // The desktop closes it while the program has it minimised still.
         minimised = std::make_unique<MinimiseWatch>(f, [f, &c] {
           if (c.close == Close::Desktop) {
             X11Tools::closeByDesktop(f);
           }
         });
         X11Tools::minimise(f);
         again.setRemainingTime(AgainMs);
       }},
      // A request that an activation of the window still on its way undoes, before the
      // program sees the window minimised, is sent again.
      {"the window minimised",
       [&] {
         if (minimised->count() > 0) {
           return ::testing::AssertionSuccess();
         }
         if (Form *f = c.window(); f != nullptr && again.hasExpired()) {
           X11Tools::minimise(f);
           again.setRemainingTime(AgainMs);
         }
         return ::testing::AssertionFailure() << up().message();
       },
       [] {}}};
  if (c.close != Close::Desktop) {
    steps.push_back({"the window back up by itself", up, [&] {
                       if (c.close == Close::Escape) {
                         user.key("Escape");
                       } else {
                         user.click(c.button(c.window()));
                       }
                     }});
  }
  steps.push_back({"the window closed", UserSteps::when([&c] {
                     return c.window() == nullptr || !c.window()->isVisible();
                   }),
                   [&] { user.click(w->Label_Menu(c.menu)); }});
  steps.push_back(
      {"the menu at the next click", UserSteps::when([item] { return item->isVisible(); }), [] {}});

  EXPECT_TRUE(user.take(std::move(steps)));
  EXPECT_EQ(w->Grelha_Musica->Rows() - 1, c.songsLeft);
}

INSTANTIATE_TEST_SUITE_P(Modal, ModalWindowsInner, ::testing::ValuesIn(modalCases()),
                         [](const ::testing::TestParamInfo<ModalCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
