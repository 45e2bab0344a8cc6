#include "platform/system/Components.h"

#include "platform/system/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace Components {

QString systemFolder() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
    base = ProgramFolder::join(QDir::homePath(), ".local/share");
  }
  return ProgramFolder::join(base, "corvidane/components");
}

QStringList patterns() {
  return {"*.ocx", "*.dll", "*.tlb", "*.so"};
}

bool list(const QString &folder, QStringList &names) {
  names.clear();
  const QFileInfo info(folder);
  if (!info.isDir() || !info.isReadable()) {
    return false;
  }
  names = QDir(folder).entryList(patterns(), QDir::Files, QDir::Name | QDir::IgnoreCase);
  return true;
}

namespace {

// What the waiting thread and the worker share.
struct Registration {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  bool abandoned = false; // the waiter gave up: the worker releases the library
  void *library = nullptr;
};

using Entry = int (*)();

} // namespace

int registerLibrary(const QString &path, int mode, int waitMs) {
  if (path.isEmpty()) {
    return NothingDone;
  }
  void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    return NotLoaded;
  }
  const char *name = mode == 1 ? "DllRegisterServer" : "DllUnregisterServer";
  auto entry = reinterpret_cast<Entry>(dlsym(library, name));
  if (!entry) {
    dlclose(library);
    return NoEntry;
  }

  auto shared = std::make_shared<Registration>();
  shared->library = library;
  try {
    std::thread([shared, entry] {
      entry();
      std::lock_guard lock(shared->mutex);
      shared->done = true;
      if (shared->abandoned) {
        // Nobody waits any more and the entry has returned: the library can go.
        dlclose(shared->library);
      }
      shared->ended.notify_all();
    }).detach();
  } catch (const std::system_error &) {
    dlclose(library);
    return NothingDone;
  }

  std::unique_lock lock(shared->mutex);
  if (!shared->ended.wait_for(lock, std::chrono::milliseconds(waitMs),
                              [&] { return shared->done; })) {
    shared->abandoned = true;
    return TimedOut;
  }
  // The entry has returned; what still runs on the worker is our own code.
  dlclose(library);
  return mode == 1 ? Registered : Unregistered;
}

} // namespace Components
