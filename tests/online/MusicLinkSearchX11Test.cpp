// The Music link page's search box on a real X server (openbox), against the local
// service: the user clicks into the box, types, and then clicks the magnifier, presses
// Enter or clicks into another box. Every click and key is a real one (xdotool), so the
// focus moves as it does for a person. Each case runs on a program run of its own.
#include "OnlinePageFixture.h"

#include "support/X11Desktop.h"

#include <ostream>

namespace {

using X11Tools::click;

enum class Then { Magnifier, Enter, OtherBox };

struct SearchCase {
  const char *name;
  const char *typed;
  Then then;
  const char *sent; // the request's target; none when nothing goes
};

void PrintTo(const SearchCase &c, std::ostream *os) {
  *os << c.name;
}

const SearchCase kCases[] = {
    {"Magnifier", "Rock", Then::Magnifier, "/lumavox/pesquisarmusica.asp?Recebe_Pesquisa=Rock"},
    {"Enter", "Ondas", Then::Enter, "/lumavox/pesquisarmusica.asp?Recebe_Pesquisa=Ondas"},
    {"ClickIntoAnotherBox", "Rock", Then::OtherBox, nullptr},
};

TEST(MusicLinkSearchX11, TypedThenSearchedOrLeft) {
  if (const QString why = X11Desktop::whyNot(); !why.isEmpty()) {
    GTEST_SKIP() << why.toStdString();
  }
  X11Desktop desktop;
  ASSERT_TRUE(desktop.start({}));
  for (const SearchCase &c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(
        desktop.runInner(QStringLiteral("Search/MusicLinkSearchInner.TypedThen/") + c.name));
  }
}

// --- Inside the desktop -------------------------------------------------------

class MusicLinkSearchInner : public OnlinePage, public ::testing::WithParamInterface<SearchCase> {
protected:
  void SetUp() override {
    if (!X11Desktop::inner()) {
      GTEST_SKIP() << "runs inside MusicLinkSearchX11";
    }
    OnlinePage::SetUp();
  }
};

TEST_P(MusicLinkSearchInner, TypedThen) {
  const SearchCase &c = GetParam();
  w->resize(1200, 800); // room for the player bar's search box
  w->Show();
  ASSERT_TRUE(waitUntil(
      [this] { return X11Tools::viewable(w) && w->isActiveWindow() && X11Tools::placed(w); }));
  ASSERT_NO_FATAL_FAILURE(click(w->Label_Topico_MusicLink));
  ASSERT_TRUE(waitUntil([this] { return w->Frame_Music_Link->isVisible(); }));
  ASSERT_EQ(w->Text_Pesquisar->Text(), w->Text_Search_Music);
  ASSERT_NO_FATAL_FAILURE(click(w->Text_Pesquisar->editor()));
  ASSERT_TRUE(waitUntil([this] { return w->Text_Pesquisar->Text().isEmpty(); }))
      << "the placeholder stayed";
  ASSERT_TRUE(X11Tools::xdotool({"type", "--delay", "40", c.typed}));
  ASSERT_TRUE(waitUntil([this, &c] { return w->Text_Pesquisar->Text() == c.typed; }));
  const int before = peer->requestCount();

  switch (c.then) {
  case Then::Magnifier:
    ASSERT_NO_FATAL_FAILURE(click(w->Botao_Pesquisar));
    break;
  case Then::Enter:
    ASSERT_TRUE(X11Tools::xdotool({"key", "Return"}));
    break;
  case Then::OtherBox:
    ASSERT_TRUE(w->Text_Pesquisar_Musica->isVisible());
    ASSERT_NO_FATAL_FAILURE(click(w->Text_Pesquisar_Musica->editor()));
    ASSERT_TRUE(waitUntil([this] { return w->Text_Pesquisar_Musica->editor()->hasFocus(); }));
    break;
  }

  if (c.sent != nullptr) {
    ASSERT_TRUE(waitUntil([this] { return w->Grelha_Visivel == w->Grelha_Loja; }))
        << "no results tab; requests: " << peer->requestPaths().join(' ').toStdString();
    EXPECT_EQ(peer->requestPaths().mid(before), QStringList({c.sent}));
    EXPECT_TRUE(w->Grelha_Loja->isVisible());
    EXPECT_GE(w->Grelha_Loja->Rows(), 2) << "the results";
  } else {
    WindowTest::settle();
    EXPECT_EQ(peer->requestCount(), before);
    EXPECT_NE(w->Grelha_Visivel, w->Grelha_Loja);
  }
  // After a search, and when the box has lost the focus, it shows the placeholder.
  EXPECT_EQ(w->Text_Pesquisar->Text(), w->Text_Search_Music);
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Search, MusicLinkSearchInner, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SearchCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
