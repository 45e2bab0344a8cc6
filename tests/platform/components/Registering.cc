// A component that registers: its entries note their name and this library's
// file in the log named by CORVIDANE_COMPONENT_LOG.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {
void note(const char *what) {
  const char *log = std::getenv("CORVIDANE_COMPONENT_LOG");
  Dl_info info{};
  if (!log || !dladdr(reinterpret_cast<void *>(&note), &info)) {
    return;
  }
  if (std::FILE *f = std::fopen(log, "a")) {
    std::fprintf(f, "%s %s\n", what, info.dli_fname);
    std::fclose(f);
  }
}
} // namespace

extern "C" int DllRegisterServer(void) {
  note("register");
  return 0;
}

extern "C" int DllUnregisterServer(void) {
  note("unregister");
  return 0;
}
