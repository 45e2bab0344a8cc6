/*
 * Holds one program-wide set of callbacks, which set replaces whole and get reads.
 */
#include "account/MainWindowHooks.h"

namespace MainWindowHooks {

namespace {
Hooks &current() {
  static Hooks hooks;
  return hooks;
}
} // namespace

void set(Hooks hooks) {
  current() = std::move(hooks);
}

const Hooks &get() {
  return current();
}

} // namespace MainWindowHooks
