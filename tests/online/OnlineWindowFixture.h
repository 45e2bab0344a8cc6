#pragma once

#include "ServiceFixture.h"
#include "platform/forms/Form.h"
#include "startup/Form_Preferencias.h"
#include "support/WindowTestHelpers.h"

#include <QTimer>

#include <functional>

// The online windows against the local service, with English chosen in the
// preferences; the windows they open are closed after each test.
class OnlineWindowTest : public ServiceFixture {
protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Form_Preferencias::instance()->Text_Lingua->setText("English");
    Module_Geral::updateLanguageFile();
  }
  void TearDown() override {
    ServiceFixture::TearDown();
    for (Form *f : Form::loadedForms()) {
      if (f->objectName() == QLatin1String("Form_Adicionar") ||
          f->objectName() == QLatin1String("Form_Legendas")) {
        f->Unload();
      }
    }
    WindowTest::settle();
  }

  // Runs the action once the window shows (from inside a modal show), then makes
  // sure the window does not stay open if the action left it so.
  template <class W> static void whenShown(std::function<void(W *)> action, int tries = 400) {
    QTimer::singleShot(5, [action, tries] {
      if ((!W::exists() || !W::instance()->isVisible()) && tries > 0) {
        whenShown<W>(action, tries - 1);
        return;
      }
      ASSERT_TRUE(W::exists()) << "the window did not open";
      action(W::instance());
    });
  }

  // Runs the event loop until ready() holds or the time runs out.
  static bool waitUntil(const std::function<bool()> &ready, int ms = 15000) {
    return WindowTest::waitUntil(ready, ms);
  }
};
