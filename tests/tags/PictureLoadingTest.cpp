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
  explicit ServidorHttp(const QString &pasta) {
    processo_.start("/usr/bin/python3",
                    {QStringLiteral(CORVIDANE_SOURCE_DIR "/tests/tags/http_peer.py"), pasta});
    if (processo_.waitForStarted(10000) && processo_.waitForReadyRead(10000)) {
      porta_ = processo_.readLine().trimmed().toInt();
    }
  }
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
  QImage original(30, 10, QImage::Format_RGB32);
  original.fill(Qt::magenta);
  ASSERT_TRUE(original.save(pasta + "/cover.png"));
  ASSERT_TRUE(original.save(pasta + "/cover.jpg"));
  ASSERT_TRUE(original.save(pasta + "/cover.bmp"));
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
  EXPECT_EQ(QColor(i.pixel(3, 3)), QColor(Qt::magenta));
  EXPECT_EQ(Module_Capa_Online::Carregar_Imagem(servidor.url("cover.jpg")).size(), QSize(30, 10));
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(servidor.url("missing.png")).isNull());
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(servidor.url("garbage.jpg")).isNull());
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(servidor.url("to-file")).isNull());
  // Nothing listens on the port once the server is gone.
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem("http://127.0.0.1:1/cover.png").isNull());

  // Limits: an answer that does not end, and one that does not come in time.
  const Module_Capa_Online::Limites antes = Module_Capa_Online::Limites_Download();
  Module_Capa_Online::Definir_Limites_Download({1500, 256 * 1024});
  QElapsedTimer relogio;
  relogio.start();
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(servidor.url("big")).isNull());
  EXPECT_TRUE(Module_Capa_Online::Carregar_Imagem(servidor.url("slow")).isNull());
  EXPECT_LT(relogio.elapsed(), 4500);
  Module_Capa_Online::Definir_Limites_Download(antes);
}
