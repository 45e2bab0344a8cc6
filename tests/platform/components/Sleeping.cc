// A component whose registration outlives the wait: it sleeps for
// CORVIDANE_COMPONENT_SLEEP_MS (default 15000) milliseconds, then notes its end
// in the log named by CORVIDANE_COMPONENT_LOG.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern "C" int DllRegisterServer(void) {
  const char *ms = std::getenv("CORVIDANE_COMPONENT_SLEEP_MS");
  std::this_thread::sleep_for(std::chrono::milliseconds(ms ? std::atol(ms) : 15000));
  if (const char *log = std::getenv("CORVIDANE_COMPONENT_LOG")) {
    if (std::FILE *f = std::fopen(log, "a")) {
      std::fprintf(f, "slept\n");
      std::fclose(f);
    }
  }
  return 0;
}
