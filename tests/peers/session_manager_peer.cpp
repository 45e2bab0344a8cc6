// A session manager for tests: speaks the X session management protocol (libSM and
// libICE, as the desktops' session managers do) to the clients that connect, driven
// by lines on standard input, telling what happened by lines on standard output.
//
//   out: "listening <address>"  the SESSION_MANAGER value for the clients
//        "registered"            a client registered
//        "sent <command>"        the command is on its way to the client
//        "interaction done <0|1>" the client ended its interaction (1: the shutdown called off)
//        "done <0|1>"            the client's answer to a save (success)
//        "closed"                the client closed its connection
//   in:  "save"                 save yourself: global and local, for a shutdown, errors
//                               may interact
//        "save-no-interaction"  the same, with no interaction allowed
//        "cancel"               the shutdown is cancelled
//        "die"                  the client is to end
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

SmsConn client = nullptr;
std::vector<IceConn> connections;

void say(const std::string &line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Clients of this machine's local sockets only, without an authority file.
Bool localHost(char *host) {
  const bool local = host != nullptr &&
                     (std::strncmp(host, "local/", 6) == 0 || std::strncmp(host, "unix/", 5) == 0);
  return local ? True : False;
}

Status registerClient(SmsConn conn, SmPointer, char *previousId) {
  std::free(previousId);
  char *id = SmsGenerateClientID(conn);
  SmsRegisterClientReply(conn, id);
  std::free(id);
  client = conn;
  say("registered");
  return 1;
}

void interactRequest(SmsConn conn, SmPointer, int) {
  SmsInteract(conn);
}

void interactDone(SmsConn, SmPointer, Bool cancelShutdown) {
  say(std::string("interaction done ") + (cancelShutdown ? "1" : "0"));
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void phase2Request(SmsConn conn, SmPointer) {
  SmsSaveYourselfPhase2(conn);
}

void saveYourselfDone(SmsConn, SmPointer, Bool success) {
  say(std::string("done ") + (success ? "1" : "0"));
}

void closeConnection(SmsConn conn, SmPointer, int count, char **reasons) {
  SmFreeReasons(count, reasons);
  IceConn ice = SmsGetIceConnection(conn);
  SmsCleanUp(conn);
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  std::erase(connections, ice);
  if (conn == client) {
    client = nullptr;
  }
  say("closed");
}

void setProperties(SmsConn, SmPointer, int count, SmProp **props) {
  for (int i = 0; i < count; ++i) {
    SmFreeProperty(props[i]);
  }
  std::free(props);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names) {
  for (int i = 0; i < count; ++i) {
    std::free(names[i]);
  }
  std::free(names);
}

void getProperties(SmsConn conn, SmPointer) {
  SmsReturnProperties(conn, 0, nullptr);
}

Status newClient(SmsConn, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **failure) {
  *failure = nullptr;
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  callbacks->register_client.callback = registerClient;
  callbacks->interact_request.callback = interactRequest;
  callbacks->interact_done.callback = interactDone;
  callbacks->save_yourself_request.callback = saveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = phase2Request;
  callbacks->save_yourself_done.callback = saveYourselfDone;
  callbacks->close_connection.callback = closeConnection;
  callbacks->set_properties.callback = setProperties;
  callbacks->delete_properties.callback = deleteProperties;
  callbacks->get_properties.callback = getProperties;
  return 1;
}

void command(const std::string &line) {
  if (client == nullptr) {
    say("no client");
    return;
  }
  if (line == "save") {
    SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleErrors, False);
  } else if (line == "save-no-interaction") {
    SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleNone, False);
  } else if (line == "cancel") {
    SmsShutdownCancelled(client);
  } else if (line == "die") {
    SmsDie(client);
  }
  IceFlush(SmsGetIceConnection(client));
  say("sent " + line);
}

} // namespace

int main() {
  char error[256] = {};
  if (!SmsInitialize("corvidane-tests", "1.0", newClient, nullptr, localHost, sizeof error,
                     error)) {
    std::fprintf(stderr, "SmsInitialize: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj *listeners = nullptr;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
    std::fprintf(stderr, "IceListenForConnections: %s\n", error);
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    IceSetHostBasedAuthProc(listeners[i], localHost);
  }
  char *address = IceComposeNetworkIdList(count, listeners);
  say(std::string("listening ") + address);
  std::free(address);

  std::string input;
  for (;;) {
    std::vector<pollfd> fds;
    fds.push_back({STDIN_FILENO, POLLIN, 0});
    for (int i = 0; i < count; ++i) {
      fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    }
    for (IceConn c : connections) {
      fds.push_back({IceConnectionNumber(c), POLLIN, 0});
    }
    if (poll(fds.data(), fds.size(), -1) < 0) {
      continue;
    }
    if (fds[0].revents != 0) {
      char buffer[256];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) {
        return 0; // the test has gone
      }
      input.append(buffer, size_t(n));
      for (size_t end; (end = input.find('\n')) != std::string::npos;) {
        command(input.substr(0, end));
        input.erase(0, end + 1);
      }
    }
    for (int i = 0; i < count; ++i) {
      if (fds[1 + i].revents != 0) {
        IceAcceptStatus status;
        IceConn c = IceAcceptConnection(listeners[i], &status);
        if (c != nullptr && status == IceAcceptSuccess) {
          connections.push_back(c);
        }
      }
    }
    const std::vector<IceConn> open = connections;
    for (size_t k = 0; k < open.size(); ++k) {
      if (fds[1 + count + k].revents == 0) {
        continue;
      }
      if (IceProcessMessages(open[k], nullptr, nullptr) == IceProcessMessagesIOError) {
        IceSetShutdownNegotiation(open[k], False);
        IceCloseConnection(open[k]);
        std::erase(connections, open[k]);
      }
    }
  }
}
