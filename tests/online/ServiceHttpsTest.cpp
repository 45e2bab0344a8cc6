/*
 * Sends the same log-in request twice to a local https peer, first with the peer's certificate
 * among the trusted ones and then without it. The first must bring the record and no message; the
 * second must fail with one message and without a request reaching the peer. Settings and language
 * file lie in a temporary folder and have to be set before the first request.
 */
#include "ServicePeer.h"
#include "core/Module_Geral.h"
#include "core/Module_INI.h"
#include "online/Module_Online.h"
#include "platform/net/TrustedCertificates.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// The service over https: its certificate is checked, never waved through.
TEST(ServiceHttps, AnswersOnlyWhenTheCertificateIsTrusted) {
  ServicePeer peer(ServicePeer::Scheme::Https);
  ASSERT_TRUE(peer.running());
  TempProgramFolder folder(true);
  Module_Geral::Ficheiro_Propriedades = folder.settings();
  Module_Geral::Ficheiro_Idioma = folder.file("Languages/English.lng");
  Module_INI::Escrever_INI("Online", "Service_Host", peer.host(), folder.settings());
  ASSERT_TRUE(peer.host().startsWith("https://"));
  QStringList mensagens;
  Module_Geral::replaceMessageBox(
      [&](const QString &tipo, const QString &texto) { mensagens << tipo + ": " + texto; });
  const Module_Online::Pedido contas{"contas.asp", {{"utilizador", "Ana"}, {"senha", "segredo1"}}};

  ASSERT_TRUE(Net::setExtraTrustedCertificate(peer.certificate()));
  const Module_Online::Resultado aceite = Module_Online::Pedir(contas);
  EXPECT_TRUE(aceite.Aceite());
  EXPECT_TRUE(aceite.Texto().contains("<utilizador>Ana</utilizador>"));
  EXPECT_TRUE(mensagens.isEmpty());
  EXPECT_TRUE(peer.lastPath().endsWith("contas.asp?utilizador=Ana&senha=segredo1"));

  ASSERT_TRUE(Net::setExtraTrustedCertificate(QString()));
  peer.reset();
  const Module_Online::Resultado recusado = Module_Online::Pedir(contas);
  EXPECT_TRUE(recusado.Falhou);
  EXPECT_EQ(mensagens.size(), 1);
  EXPECT_EQ(peer.requestCount(), 0);
  // The handler refers to the local list, so it must be gone before the test returns.
  Module_Geral::replaceMessageBox({});
}

} // namespace
