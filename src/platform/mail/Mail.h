#pragma once

#include <QList>
#include <QString>

#include <functional>

// Sends one plain-text mail to an SMTP server over TLS from the first byte
// (smtps), with authentication, in the manner of a CDO message.
namespace Mail {

// A display name and a bare address ("Corvidane", "account@example.org").
struct Mailbox {
  QString name;
  QString address;
};

struct Message {
  Mailbox from;
  QList<Mailbox> to;
  QList<Mailbox> cc;
  QList<Mailbox> bcc; // receives the mail; named in no header
  QString subject;
  // Lines joined by CR LF (a lone CR or LF also breaks a line).
  QString body;
};

// The SMTP server and its account. The account is both the user name of the
// log-in and, for the caller, the sender address.
struct Server {
  QString host;
  int port = 465;
  QString account;
  QString password;
  int connectTimeoutSeconds = 40;
  // Bounds each answer of the server and the whole send, the closing of the
  // connection included; 0 takes the requests' time-out (Net::timeoutSeconds).
  int timeoutSeconds = 0;

  // Whether the installation named a server and an account.
  bool isSetUp() const { return !host.isEmpty() && !account.isEmpty(); }
};

struct SendResult {
  bool sent = false;
  // Why the mail did not go out; never holds the password.
  QString error;
};

// Connects, checks the server's certificate and host name against the trusted
// authorities, logs in with the account and password, and sends the message; no
// retry. The send runs on a worker thread, at most about the server's time-out
// and a second, while the caller waits; on the user-interface thread the windows
// answer meanwhile (EventPump). When stop() answers true, or the program is
// ending, the send is abandoned: it ends within a second or two, as a failure
// unless the server had already taken the message.
SendResult send(const Message &message, const Server &server,
                const std::function<bool()> &stop = {});

} // namespace Mail
