// The radio page: the station grid, a station played from the local service
// stand-in with its ICY stream information and cover, and the advert rule.
#include "PlaybackFixture.h"
#include "PlayerTestSupport.h"
#include "ServicePeer.h"

#include "core/Module_INI.h"
#include "playback/Module_Video.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace playbacktest;
using playertest::waitUntil;

namespace {

class Radio : public PlaybackWindowTest {
protected:
  static void SetUpTestSuite() {
    PlaybackWindowTest::SetUpTestSuite();
    service = new ServicePeer;
    icy = new playertest::Peer(QStringLiteral("icy_stream_server.py"),
                               {"--file", playertest::testMedia().stream, "--blocks-per-title", "2",
                                "--title", "Radio Artist - Radio Song"});
  }
  static void TearDownTestSuite() {
    delete icy;
    delete service;
  }
  void SetUp() override {
    PlaybackWindowTest::SetUp();
    ASSERT_TRUE(service->running());
    ASSERT_TRUE(icy->started());
    service->reset(true);
    Module_INI::Escrever_INI("Online", "Radio_Host", service->host(), folder.settings());
    w->Idioma_Grid_Radio_Col_1 = QStringLiteral("Genre");
    w->Carregar_Estacoes_Radio();
  }
  void TearDown() override {
    if (w) {
      w->Parar_o_Player();
    }
    PlaybackWindowTest::TearDown();
  }
  // The entries the service gives a station: each an address and its values.
  static void station(const QString &id, const QList<QPair<QString, QJsonObject>> &entries) {
    QJsonArray list;
    for (const auto &e : entries) {
      list.append(QJsonObject{{"href", e.first}, {"params", e.second}});
    }
    ASSERT_TRUE(service->replaceList("radio", QJsonObject{{id, list}}));
  }
  QString launch(const QString &id) const {
    return service->host() + "/player/launch.asp?refer=web&id=" + id;
  }

  static ServicePeer *service;
  static playertest::Peer *icy;
};

ServicePeer *Radio::service = nullptr;
playertest::Peer *Radio::icy = nullptr;

} // namespace

TEST_F(Radio, StationsFillTheGridAndEachRowKeepsItsStation) {
  FlexGrid *g = w->Grelha_Radio;
  EXPECT_EQ(g->Rows(), 47);
  EXPECT_EQ(g->Cols(), 3);
  EXPECT_EQ(g->TextMatrix(0, 1), "Genre");
  EXPECT_EQ(g->RowHeight(0), 270);
  EXPECT_EQ(g->ColWidth(0), 0);
  EXPECT_EQ(g->ColWidth(1), 22000);
  EXPECT_EQ(g->ColWidth(2), 0);
  EXPECT_EQ(g->TextMatrix(1, 0), "12");
  EXPECT_EQ(g->TextMatrix(1, 1), "Adult Alternative");
  EXPECT_EQ(g->TextMatrix(3, 0), "12");
  EXPECT_EQ(g->TextMatrix(3, 1), "Alternative Rock");
  EXPECT_EQ(g->TextMatrix(35, 1), "Rockin 80's");
  EXPECT_EQ(g->TextMatrix(46, 0), "44");
  EXPECT_EQ(g->TextMatrix(46, 1), "World");
  for (int r = 1; r < g->Rows(); ++r) {
    EXPECT_TRUE(g->TextMatrix(r, 2).isEmpty()) << r;
  }

  // "Alternative Rock" plays station 12 through the web player, connecting first.
  const QString address = launch("12");
  playRow(g, 3);
  EXPECT_EQ(w->Wmp->URL(), address);
  EXPECT_EQ(surface->mirror.URL(), address);
  EXPECT_EQ(w->Label_Faixa->Caption(), "Alternative Rock (Connecting...)");

  // Sorted by genre the other way round, the playing row is found again and
  // each row plays its own station.
  g->setRow(1);
  g->setCol(1);
  ASSERT_TRUE(g->setSort(FlexGrid::flexSortStringNoCaseDescending));
  w->relocatePlayingRow();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 44);
  EXPECT_EQ(g->TextMatrix(44, 1), "Alternative Rock");
  w->Botao_Seguinte_Click();
  EXPECT_EQ(w->Musica_Linha_Pressionada, 45);
  EXPECT_EQ(g->TextMatrix(45, 1), "Adult Contemporary");
  EXPECT_EQ(w->Wmp->URL(), launch("14"));

  // Stop takes the selected row as the playing row; Play then starts its station.
  g->setRow(1);
  w->Parar_o_Player();
  w->Botao_Play_Click();
  EXPECT_EQ(w->Wmp->URL(), launch("44"));
  EXPECT_EQ(surface->mirror.URL(), launch("44"));
  EXPECT_EQ(w->Label_Faixa->Caption(), "World (Playing)");
}

TEST_F(Radio, AStationFromTheLocalServiceWithItsStreamTitleAndCover) {
  const QString cover = service->host() + "/lumavox/applibrary/imagens/cover.png";
  // As every ICY stream: no advert type at all.
  station("12", {{icy->url("live"), {{"ALBUMID", "7"}, {"ALBUM", "The Album"}, {"LCOVER", cover}}},
                 {icy->url("second"), {}}});
  playRow(w->Grelha_Radio, 3);
  ASSERT_TRUE(waitUntil([&] { return w->Informacao_Stream.TITLE == "Radio Song"; }, 20000));
  EXPECT_TRUE(service->requestPaths().contains("/player/launch.asp?refer=web&id=12"));
  EXPECT_EQ(w->Informacao_Stream.Artist, "Radio Artist");
  EXPECT_EQ(w->Informacao_Stream.ALBUMID, 7);
  EXPECT_EQ(w->Informacao_Stream.ALBUM, "The Album");
  EXPECT_EQ(w->Informacao_Stream.LCOVER, cover);
  ASSERT_TRUE(waitUntil([&] { return !w->Imagem_Capa.isNull(); }));
  EXPECT_EQ(w->Imagem_Capa.size(), QSize(16, 16));
  EXPECT_EQ(w->Pic_Capa_Album->Picture().size(), QSize(16, 16));
  ASSERT_TRUE(waitUntil([&] { return w->Label_Faixa->Caption() == "Alternative Rock (Playing)"; }));
  // Never skipped, never moved on: the first entry plays, the knobs stay at the start.
  EXPECT_EQ(w->Wmp->currentMedia()->sourceURL(), icy->url("live"));
  w->Timer_Slider_Video_Timer();
  EXPECT_EQ(w->Duracao_Actual, 0);
  EXPECT_EQ(w->Slide->x(), w->Image_Barra_Slide->x() + 3);
  EXPECT_EQ(w->Musica_Linha_Pressionada, 3);
  EXPECT_TRUE(messages.isEmpty());
}

// A station has no length: a click on the seek bar leaves it playing on, its
// counter counting on from where it was.
TEST_F(Radio, AClickOnTheSeekBarLeavesAStationPlayingOn) {
  station("12", {{icy->url("live"), {}}});
  playRow(w->Grelha_Radio, 3);
  const auto position = [&] { return w->Wmp->controls()->currentPosition(); };
  ASSERT_TRUE(waitUntil(
      [&] { return w->Wmp->playState() == PlayState::Playing && position() > 1.5; }, 20000));
  EXPECT_EQ(w->Wmp->currentMedia()->duration(), 0.0);
  const double before = position();
  w->SliderBar_MouseDown(1, 0, float(w->Image_Barra_Slide->x() + 100), 3);
  EXPECT_GE(position(), before);
  w->Timer_Slider_Video_Timer();
  const QString counted = w->Tempo_Estimado->Caption();
  EXPECT_EQ(counted, Module_Video::Formatar_Tempo(position()));
  waitUntil([] { return false; }, 1500);
  EXPECT_GE(position(), before + 1.2);
  EXPECT_EQ(w->Wmp->playState(), PlayState::Playing);
  w->Timer_Slider_Video_Timer();
  EXPECT_NE(w->Tempo_Estimado->Caption(), counted);
  EXPECT_EQ(w->Slide->x(), w->Image_Barra_Slide->x() + 3);
}

// A station that cannot be reached: the error box, and the title line no longer
// says it is connecting, on the main window and on the compact player's mirror.
TEST_F(Radio, AStationThatFailsLeavesTheTitleWithoutTheConnectingWord) {
  station("12", {{QStringLiteral("http://127.0.0.1:%1/live").arg(playertest::closedPort()), {}}});
  playRow(w->Grelha_Radio, 3);
  EXPECT_EQ(w->Label_Faixa->Caption(), "Alternative Rock (Connecting...)");
  ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty(); }, 20000));
  EXPECT_EQ(messages, QStringList{"Error: Cannot play the file\r\nAlternative Rock"});
  EXPECT_EQ(w->Label_Faixa->Caption(), "Alternative Rock");
  EXPECT_EQ(surface->title, "Alternative Rock");
}

TEST_F(Radio, AdvertisementsAreSkippedAndNothingElse) {
  const QString advert = icy->url("advert");
  const QString song = icy->url("song");
  station("14", {{advert, {{"TITLE", "Buy now"}, {"ADTYPE", "Ad"}}}, {song, {{"ADTYPE", "NONE"}}}});
  playRow(w->Grelha_Radio, 2);
  ASSERT_TRUE(waitUntil(
      [&] {
        return w->Wmp->currentMedia()->sourceURL() == song &&
               w->Wmp->playState() == PlayState::Playing;
      },
      20000));
  ASSERT_TRUE(waitUntil([&] { return w->Informacao_Stream.ADTYPE == "NONE"; }, 20000));

  // The same stream from another grid is neither read nor skipped.
  w->Parar_o_Player();
  w->Informacao_Stream = {};
  fill(w->Grelha_Loja, {{launch("14"), "Linked station", "X", "1"}});
  playRow(w->Grelha_Loja, 1);
  ASSERT_TRUE(waitUntil(
      [&] {
        return w->Wmp->playState() == PlayState::Playing &&
               w->Wmp->currentMedia()->getItemInfo("TITLE") == "Radio Song";
      },
      20000));
  EXPECT_EQ(w->Wmp->currentMedia()->sourceURL(), advert);
  EXPECT_TRUE(w->Informacao_Stream.TITLE.isEmpty());
}

TEST_F(Radio, TheWholeStationTableInGenreOrder) {
  const QList<QPair<QString, QString>> stations = {
      {"12", "Adult Alternative"},
      {"14", "Adult Contemporary"},
      {"12", "Alternative Rock"},
      {"54", "Big Band and Swing"},
      {"15", "Bluegrass"},
      {"16", "Blues"},
      {"46", "Celtic"},
      {"17", "Christian Contemporary"},
      {"61", "Christmas Celebration"},
      {"71", "Classic 60s"},
      {"70", "Classic Country"},
      {"19", "Classic Hits"},
      {"22", "Classic Rock"},
      {"21", "Classical"},
      {"23", "Country"},
      {"24", "Dance"},
      {"25", "Disco"},
      {"26", "Electronica"},
      {"27", "Folk"},
      {"53", "Forever Fifties"},
      {"59", "Halloween Rock"},
      {"28", "Hip Hop"},
      {"73", "Hot Hits"},
      {"30", "Indie Rock"},
      {"31", "Jazz"},
      {"63", "Mash-Ups"},
      {"34", "Metal Rock"},
      {"55", "Musical Magic"},
      {"36", "Native American"},
      {"35", "New Age"},
      {"37", "R&B Classics"},
      {"38", "Reggae"},
      {"29", "Retro Radio"},
      {"39", "Rock"},
      {"40", "Rockin 80's"},
      {"41", "Smooth Jazz"},
      {"64", "Soundtracks"},
      {"20", "Top 40"},
      {"52", "Top Alternative 2003"},
      {"51", "Top Hits 2003"},
      {"62", "Top Hits 2004"},
      {"72", "Top Hits 2005"},
      {"42", "Urban"},
      {"57", "Vintage Vault"},
      {"43", "Women's Alternative"},
      {"44", "World"},
  };
  const FlexGrid *g = w->Grelha_Radio;
  QList<QPair<QString, QString>> shown;
  for (int r = 1; r < g->Rows(); ++r) {
    shown.append({g->TextMatrix(r, 0), g->TextMatrix(r, 1)});
  }
  EXPECT_EQ(shown, stations);
}

// An item with a title but no album id (0, or none at all) shows no cover: the box
// stays empty and the cover address is never asked for.
TEST_F(Radio, AnItemWithoutAnAlbumIdLoadsNoCover) {
  const QString coverPath = QStringLiteral("/lumavox/applibrary/imagens/cover.png");
  for (const char *albumId : {"0", ""}) {
    SCOPED_TRACE(albumId);
    w->Parar_o_Player();
    w->Informacao_Stream = {};
    w->Imagem_Capa = QImage();
    service->reset(true);
    QJsonObject params{{"ALBUM", "The Album"}, {"LCOVER", service->host() + coverPath}};
    if (*albumId != '\0') {
      params.insert("ALBUMID", albumId);
    }
    station("12", {{icy->url("live"), params}});
    playRow(w->Grelha_Radio, 3);
    ASSERT_TRUE(waitUntil([&] { return w->Informacao_Stream.TITLE == "Radio Song"; }, 20000));
    EXPECT_FALSE(waitUntil([&] { return service->requestPaths().contains(coverPath); }, 1500));
    EXPECT_EQ(w->Informacao_Stream.ALBUMID, 0);
    EXPECT_EQ(w->Informacao_Stream.ALBUM, "");
    EXPECT_EQ(w->Informacao_Stream.LCOVER, "");
    EXPECT_TRUE(w->Imagem_Capa.isNull());
    EXPECT_TRUE(w->Pic_Capa_Album->Picture().isNull());
  }
  EXPECT_TRUE(messages.isEmpty());
}
