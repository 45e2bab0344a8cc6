#pragma once

class QIODevice;

#include <cstddef>
#include <memory>

// Room for a large amount of data, straight from the system. Room of more than 1 MB lies
// on 2 MB boundaries and is offered huge pages, so that filling it takes a few page
// faults rather than one per 4 KB page; smaller room is plain pages, only those
// written becoming resident. The room goes back to the system whole.
class BigBuffer {
public:
  BigBuffer() = default;
  // Room for size bytes (their content unset); throws std::bad_alloc.
  explicit BigBuffer(std::size_t size);
  BigBuffer(BigBuffer &&other) noexcept;
  BigBuffer &operator=(BigBuffer &&other) noexcept;
  BigBuffer(const BigBuffer &) = delete;
  BigBuffer &operator=(const BigBuffer &) = delete;
  ~BigBuffer();

  char *data() { return data_; }
  const char *constData() const { return data_; }
  std::size_t size() const { return size_; }
  bool isEmpty() const { return size_ == 0; }
  // Counts only the first size bytes from now on (size no more than the current one).
  void truncate(std::size_t size);
  void clear();

  static constexpr std::size_t kLarge = std::size_t(1) << 20;
  // The mapping of at least bytes, aligned as above; its length goes to mapped. With
  // populate its pages are all mapped at once. Throws std::bad_alloc. Give it back with
  // unmap(p, bytes) or munmap(p, mapped), whole or in parts.
  static char *map(std::size_t bytes, std::size_t &mapped, bool populate = false);
  static void unmap(void *p, std::size_t bytes);
  // Reads the device from where it stands to its end (on past the size it had, should
  // it grow meanwhile) into out; false on a read error.
  static bool readAll(QIODevice &device, BigBuffer &out);

private:
  char *data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;
};

// An allocator for containers that can grow large: room of more than 1 MB comes from
// BigBuffer::map, the rest from the heap.
template <class T> struct BigAllocator {
  using value_type = T;
  BigAllocator() = default;
  template <class U> BigAllocator(const BigAllocator<U> &) {}
  T *allocate(std::size_t n) {
    if (n * sizeof(T) > BigBuffer::kLarge) {
      std::size_t mapped = 0;
      return reinterpret_cast<T *>(BigBuffer::map(n * sizeof(T), mapped));
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T *p, std::size_t n) {
    if (n * sizeof(T) > BigBuffer::kLarge) {
      BigBuffer::unmap(p, n * sizeof(T));
    } else {
      std::allocator<T>().deallocate(p, n);
    }
  }
  friend bool operator==(const BigAllocator &, const BigAllocator &) { return true; }
};
