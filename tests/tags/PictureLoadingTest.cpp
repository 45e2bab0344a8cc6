/*
 * Loads cover pictures from local paths, from a plain HTTP server and from an HTTPS peer, and
 * checks that a failure gives a null image. The first test writes pictures to a folder, reads them
 * directly, then starts a Python server on that folder and fetches them again by address. The
 * second changes the network layer's settings for certificates and time-out, so it has to put them
 * back before it ends.
 */
#include "ServicePeer.h"
#include "platform/net/NetError.h"
#include "platform/net/TrustedCertificates.h"
#include "tags/Auxiliares.h"
#include "tags/Module_Capa_Online.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

namespace {

// The HTTP peer, serving a folder of its own, for the life of the test.
class ServidorHttp {
public:
  // The script's first output line is the port it listens on. If it does not start or prints
  // nothing within 10 seconds a step, porta_ stays 0, which the test asserts against before using
  // an address.
  explicit ServidorHttp(const QString &pasta) {
    processo_.start("/usr/bin/python3",
                    {QStringLiteral(CORVIDANE_SOURCE_DIR "/tests/tags/http_peer.py"), pasta});
    if (processo_.waitForStarted(10000) && processo_.waitForReadyRead(10000)) {
      porta_ = processo_.readLine().trimmed().toInt();
    }
  }
  // Waits after the kill so that the process has normally ended before its QProcess is destroyed.
  ~ServidorHttp() {
    processo_.kill();
    processo_.waitForFinished(5000);
  }
  QString url(const QString &caminho) const {
    return QString("http://127.0.0.1:%1/%2").arg(porta_).arg(caminho);
  }
  int porta() const { return porta_; }

private:
  QProcess processo_;
  int porta_ = 0;
};

} // namespace

TEST(PictureLoading, FromPathsAndAddresses) {
  const QString pasta = Aux::caminho("www");
  QDir().mkpath(pasta);
  // Unequal sides make a swapped width and height show up in the size checks.
  QImage original(30, 10, QImage::Format_RGB32);
  original.fill(Qt::magenta);
  ASSERT_TRUE(original.save(pasta + "/cover.png"));
  ASSERT_TRUE(original.save(pasta + "/cover.jpg"));
  ASSERT_TRUE(original.save(pasta + "/cover.bmp"));
  // Qt reads GIF but does not write it, so ffmpeg converts the PNG.
  Aux::executar("ffmpeg", {"-v", "error", "-i", pasta + "/cover.png", "-y", pasta + "/cover.gif"});
  Aux::escrever(pasta + "/garbage.jpg", "this is not a picture at all");

  // Local files.
  for (const char *nome : {"cover.png", "cover.jpg", "cover.bmp", "cover.gif"}) {
    const QImage i = Module_Capa_Online::Carregar_Imagem(pasta + '/' + nome);
    EXPECT_EQ(i.size(), QSize(30, 10)) << nome;
  }
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem("").isNull());
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(pasta + "/missing.png").isNull());
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(pasta + "/garbage.jpg").isNull());
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem("file://" + pasta + "/cover.png").isNull());

  ServidorHttp servidor(pasta);
  ASSERT_GT(servidor.porta(), 0);
  const QImage i = Module_Capa_Online::Carregar_Imagem(servidor.url("cover.png"));
  EXPECT_EQ(i.size(), QSize(30, 10));
  // PNG is lossless, so the exact colour can be checked; for the JPEG only the size is.
  EXPECT_EQ(QColor(i.pixel(3, 3)), QColor(Qt::magenta));
  EXPECT_EQ(Module_Capa_Online::Carregar_Imagem(servidor.url("cover.jpg")).size(), QSize(30, 10));
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(servidor.url("missing.png")).isNull());
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(servidor.url("garbage.jpg")).isNull());
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(servidor.url("to-file")).isNull());
  // Nothing listens on the port once the server is gone.
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem("http://127.0.0.1:1/cover.png").isNull());
}

// Addresses go through the one HTTP layer: its trusted certificates, its time-out
// for the whole download however slowly the bytes come, its answer size cap.
TEST(PictureLoading, AddressesTakeTheHttpLayersTrustTimeOutAndCap) {
  ServicePeer https(ServicePeer::Scheme::Https);
  ASSERT_TRUE(https.running());
  const QString picture = https.host() + "/lumavox/applibrary/imagens/capa.png";
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(picture).isNull()); // not trusted
  // The same address failed just above, so the added certificate alone accounts for the change.
  ASSERT_TRUE(Net::setExtraTrustedCertificate(https.certificate()));
  EXPECT_EQ(Module_Capa_Online::Carregar_Imagem(picture).size(), QSize(16, 16));

  const int timeout = 2;
  // From here on only EXPECT is used, so a failed check still reaches the two resets at the end.
  Net::setTimeoutSeconds(timeout);
  https.trickle("/lumavox/applibrary/imagens/trickle.png");
  https.setPicture("huge.png", "oversize"); // a picture, were it taken whole
  QElapsedTimer relogio;
  relogio.start();
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(https.host() + "/lumavox/applibrary/imagens/"
                                                                 "trickle.png")
                  .isNull());
  // The limit is (2 + 5) * 1000 = 7000 ms, which leaves five seconds of slack for a busy machine.
  // The huge picture is fetched after this and is not timed.
  EXPECT_LT(relogio.elapsed(), (timeout + 5) * 1000);
  EXPECT_TRUE(
      Module_Capa_Online::Carregar_Imagem(https.host() + "/lumavox/applibrary/imagens/huge.png")
          .isNull());
  // These settings outlive the test, so later ones in the same process would otherwise inherit the
  // two-second limit and the extra certificate.
  Net::setTimeoutSeconds(60);
  Net::setExtraTrustedCertificate(QString());
}
