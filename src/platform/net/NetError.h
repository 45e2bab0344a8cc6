#pragma once

#include <QString>

#include <stdexcept>

namespace Net {

// The error number of a request whose address cannot be reached (no route, no
// answer to the connection, a host that does not resolve, a time-out).
constexpr long CannotConnect = -2146697211; // &H800C0005

// A request that failed before its answer was complete. The description never
// holds the request address, which may carry user data.
class NetError : public std::runtime_error {
public:
  NetError(long number, const QString &description)
      : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
  long number() const { return number_; }
  const QString &description() const { return description_; }

private:
  long number_;
  QString description_;
};

// Seconds a request may wait for the service before it counts as unreachable;
// applies to every request made after the call.
void setTimeoutSeconds(int seconds);
int timeoutSeconds();

} // namespace Net
