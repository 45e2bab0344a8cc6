#pragma once

#include "SmtpPeer.h"
#include "platform/net/TrustedCertificates.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

// A service fixture with the local mail server too: one per suite, its certificate
// trusted for the run, and the [Mail] settings naming it and its login.
template <class Base> class WithMailPeer : public Base {
protected:
  static void SetUpTestSuite() {
    Base::SetUpTestSuite();
    smtp = std::make_unique<SmtpPeer>(mailAccount, mailPassword);
  }
  static void TearDownTestSuite() {
    smtp.reset();
    Base::TearDownTestSuite();
  }
  void SetUp() override {
    Base::SetUp();
    ASSERT_TRUE(smtp->running());
    ASSERT_TRUE(Net::setExtraTrustedCertificate(smtp->certificate()));
    this->setSetting("Mail", "Server", "127.0.0.1");
    this->setSetting("Mail", "Port", QString::number(smtp->port()));
    this->setSetting("Mail", "Account", mailAccount);
    this->setSetting("Mail", "Password", mailPassword);
  }
  void TearDown() override {
    Net::setExtraTrustedCertificate(QString());
    Base::TearDown();
  }

  static inline const QString mailAccount = QStringLiteral("mailer@example.org");
  static inline const QString mailPassword = QStringLiteral("correio-secreto");
  static inline std::unique_ptr<SmtpPeer> smtp;
};
