/*
 * Maps anonymous memory for large buffers and reads whole devices into it. Requests up to kLarge
 * are rounded to pages, larger ones to 2 MB units aligned on 2 MB. A BigBuffer owns one mapping:
 * size_ counts the usable bytes, while mapped_ keeps the rounded length that clear hands back.
 */
#include "platform/system/BigBuffer.h"

#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {

constexpr std::size_t kHuge = std::size_t(2) << 20;
constexpr std::size_t kPage = 4096;

// map and unmap both round through here, so unmap needs the byte count that map was given. 4097
// bytes become 8192, 1 MB plus one byte becomes 2 MB, and 0 becomes one page because mmap refuses
// an empty length.
std::size_t mappedSize(std::size_t bytes) {
  if (bytes > BigBuffer::kLarge) {
    return (bytes + kHuge - 1) / kHuge * kHuge;
  }
  return bytes == 0 ? kPage : (bytes + kPage - 1) / kPage * kPage;
}

} // namespace

void BigBuffer::unmap(void *p, std::size_t bytes) {
  munmap(p, mappedSize(bytes));
}

char *BigBuffer::map(std::size_t bytes, std::size_t &mapped, bool populate) {
  mapped = mappedSize(bytes);
  if (bytes <= kLarge) {
    void *p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0), -1, 0);
    if (p == MAP_FAILED) {
      throw std::bad_alloc();
    }
    return static_cast<char *>(p);
  }
  // Mapped with a huge page of slack, then trimmed to the 2 MB boundaries.
  const std::size_t over = mapped + kHuge;
  void *p = mmap(nullptr, over, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    throw std::bad_alloc();
  }
  const auto raw = reinterpret_cast<std::uintptr_t>(p);
  // Rounds up to a 2 MB boundary. For 2 MB mapped at address 3 MB, the 4 MB range ends at 7 MB:
  // start is 4 MB, and the parts from 3 to 4 and from 6 to 7 go back.
  const std::uintptr_t start = (raw + kHuge - 1) & ~std::uintptr_t(kHuge - 1);
  if (start > raw) {
    munmap(p, start - raw);
  }
  const std::uintptr_t end = start + mapped;
  if (raw + over > end) {
    munmap(reinterpret_cast<void *>(end), raw + over - end);
  }
  char *data = reinterpret_cast<char *>(start);
  madvise(data, mapped, MADV_HUGEPAGE); // a hint; without huge pages, plain pages
  // Comes after the huge page advice, so that these faults can already use huge pages.
  if (populate) {
    madvise(data, mapped, MADV_POPULATE_WRITE); // else faulted in as written
  }
  return data;
}

BigBuffer::BigBuffer(std::size_t size) : size_(size) {
  data_ = map(size, mapped_);
}

BigBuffer::BigBuffer(BigBuffer &&other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

BigBuffer &BigBuffer::operator=(BigBuffer &&other) noexcept {
  if (this != &other) {
    clear();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

BigBuffer::~BigBuffer() {
  clear();
}

void BigBuffer::truncate(std::size_t size) {
  if (size < size_) {
    // Only the count shrinks; the mapping keeps its length, and a larger size is ignored.
    size_ = size;
  }
}

void BigBuffer::clear() {
  if (data_) {
    munmap(data_, mapped_);
  }
  data_ = nullptr;
  size_ = 0;
  mapped_ = 0;
}

bool BigBuffer::readAll(QIODevice &device, BigBuffer &out) {
  const qint64 known = device.isSequential() ? 0 : device.size() - device.pos();
  // The extra byte leaves room for the read that finds the end: 100 known bytes fill 100 of 101,
  // and the next read returns 0 without doubling the buffer.
  BigBuffer bytes(std::size_t(std::max<qint64>(known, 0)) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      BigBuffer more(bytes.size() * 2);
      std::memcpy(more.data(), bytes.constData(), got);
      bytes = std::move(more);
    }
    const qint64 n = device.read(bytes.data() + got, qint64(bytes.size() - got));
    if (n < 0) {
      return false;
    }
    // On a sequential device 0 may only mean no data yet, so it blocks until more arrives or the
    // wait fails.
    if (n == 0 && (!device.isSequential() || !device.waitForReadyRead(-1))) {
      break;
    }
    got += std::size_t(n);
  }
  bytes.truncate(got);
  // out is replaced only here, so a read error leaves it as it was.
  out = std::move(bytes);
  return true;
}
