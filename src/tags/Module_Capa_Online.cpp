#include "tags/Module_Capa_Online.h"

#include <QByteArray>

#include <curl/curl.h>

#include <mutex>

namespace Module_Capa_Online {

namespace {

Limites limitesAtuais;

struct Recebido {
  QByteArray dados;
  qint64 maximo = 0;
};

size_t receber(char *ptr, size_t size, size_t nmemb, void *userdata) {
  auto *r = static_cast<Recebido *>(userdata);
  const size_t n = size * nmemb;
  if (r->dados.size() + qint64(n) > r->maximo) {
    return 0; // too large: the transfer stops
  }
  r->dados.append(ptr, qsizetype(n));
  return n;
}

QByteArray descarregar(const QString &endereco) {
  static std::once_flag iniciado;
  std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL *curl = curl_easy_init();
  if (!curl) {
    return {};
  }
  const QByteArray url = endereco.toUtf8();
  Recebido r;
  r.maximo = limitesAtuais.bytes;
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limitesAtuais.tempoMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, qMin(limitesAtuais.tempoMs, 10000L));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limitesAtuais.bytes));
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receber);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r);
  const CURLcode resultado = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return resultado == CURLE_OK ? r.dados : QByteArray();
}

} // namespace

Limites Limites_Download() {
  return limitesAtuais;
}
void Definir_Limites_Download(const Limites &limites) {
  limitesAtuais = limites;
}

QImage Carregar_Imagem(const QString &Caminho) {
  if (Caminho.trimmed().isEmpty()) {
    return {};
  }
  const QString minusculas = Caminho.trimmed().toLower();
  if (minusculas.startsWith(QLatin1String("http://")) ||
      minusculas.startsWith(QLatin1String("https://"))) {
    const QByteArray dados = descarregar(Caminho.trimmed());
    return dados.isEmpty() ? QImage() : QImage::fromData(dados);
  }
  if (minusculas.contains(QLatin1String("://"))) {
    return {}; // other kinds of address are not fetched
  }
  QImage imagem;
  imagem.load(Caminho);
  return imagem;
}

} // namespace Module_Capa_Online
