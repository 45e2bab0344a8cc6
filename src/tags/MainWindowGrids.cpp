/*
 * Keeps one provider for the whole program and asks it again on each current() call.
 */
#include "tags/MainWindowGrids.h"

namespace {

MainWindowGrids::Provider &provider() {
  static MainWindowGrids::Provider p;
  return p;
}

} // namespace

void MainWindowGrids::setProvider(Provider p) {
  provider() = std::move(p);
}

MainWindowGrids *MainWindowGrids::current() {
  return provider() ? provider()() : nullptr;
}
