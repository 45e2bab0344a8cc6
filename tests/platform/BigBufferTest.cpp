/*
 * Checks BigBuffer's raw mapping, a vector that lives on BigAllocator, and readAll on files and a
 * pipe. The sizes lie on both sides of 1 MiB, above which room is expected on 2 MiB bounds. The
 * reading test compares whole contents with a generated pattern, so lost, repeated or shifted
 * bytes show.
 */
#include "platform/system/BigBuffer.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

QByteArray pattern(std::size_t n) {
  QByteArray bytes(qsizetype(n), Qt::Uninitialized);
  for (std::size_t i = 0; i < n; ++i) {
    // The first bytes are a, h, o. The i / 4093 term shifts the sequence at each block; without it
    // the pattern would repeat every 26 bytes and hide a displacement by a multiple of 26.
    bytes[qsizetype(i)] = char('a' + (i * 7 + i / 4093) % 26);
  }
  return bytes;
}

QByteArray contents(const BigBuffer &b) {
  return QByteArray(b.constData(), qsizetype(b.size()));
}

} // namespace

TEST(BigBuffer, RoomOfEverySizeIsWritableAndLargeRoomLiesOnHugePageBounds) {
  const std::size_t mb = std::size_t(1) << 20;
  for (const std::size_t size :
       {std::size_t(0), std::size_t(1), std::size_t(4096), mb, mb + 1, 5 * mb + 3}) {
    SCOPED_TRACE(size);
    std::size_t mapped = 0;
    char *p = BigBuffer::map(size, mapped);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(mapped, size);
    // Exactly 1 MiB is not held to this; 1 MiB + 1 is the first size that is, and needs at least 2
    // MiB of room.
    if (size > mb) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (2 * mb), 0u);
      EXPECT_EQ(mapped % (2 * mb), 0u);
    }
    // Writes the whole room, beyond the size asked for. The next line needs at least one byte, for
    // size 0 as well.
    std::memset(p, 0x5A, mapped);
    EXPECT_EQ(p[mapped - 1], 0x5A);
    // unmap takes the size that was asked for, not the mapped one.
    BigBuffer::unmap(p, size);
  }
}

TEST(BigBuffer, AContainerKeepsItsItemsAsItGrowsPastTheLargeSize) {
  std::vector<std::uint32_t, BigAllocator<std::uint32_t>> items;
  for (std::uint32_t i = 0; i < 700000; ++i) { // 2.8 MB: heap room, then mapped room
    // The product wraps at 32 bits, and as the factor is odd each index gets a value of its own.
    items.push_back(i * 2654435761u);
  }
  for (std::uint32_t i = 0; i < 700000; ++i) {
    ASSERT_EQ(items[i], i * 2654435761u) << i;
  }
  items.resize(10);
  items.shrink_to_fit(); // back to heap room
  EXPECT_EQ(items[9], 9u * 2654435761u);
}

TEST(BigBuffer, ReadAllTakesAFileOrAPipeWholeFromWhereItStands) {
  QTemporaryDir dir;
  const QByteArray data = pattern((std::size_t(3) << 20) + 5);
  const QString path = dir.filePath(QStringLiteral("data.bin"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    BigBuffer b;
    ASSERT_TRUE(BigBuffer::readAll(f, b));
    EXPECT_EQ(contents(b), data);
    ASSERT_TRUE(f.seek(1000));
    // The same buffer is used again, so the shorter result has to replace the first one, not add
    // to it.
    ASSERT_TRUE(BigBuffer::readAll(f, b));
    EXPECT_EQ(contents(b), data.mid(1000));
  }
  {
    QFile f(dir.filePath(QStringLiteral("empty.bin")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    BigBuffer b;
    ASSERT_TRUE(BigBuffer::readAll(f, b));
    EXPECT_TRUE(b.isEmpty());
  }
  // A pipe has no size: the room grows as the bytes come.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // A pipe holds far less than these 3 MiB, so writing has to run beside the reading or it would
  // block for good.
  std::thread writer([&] {
    qsizetype at = 0;
    while (at < data.size()) {
      const ssize_t n = write(fds[1], data.constData() + at, std::size_t(data.size() - at));
      if (n <= 0) {
        break;
      }
      at += n;
    }
    // Closing the write end is what gives the reader its end of file.
    close(fds[1]);
  });
  QFile f;
  ASSERT_TRUE(
      f.open(fds[0], QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle));
  BigBuffer b;
  const bool read = BigBuffer::readAll(f, b);
  // Joined before the result is asserted: a failed ASSERT returns, and destroying a thread not yet
  // joined ends the program.
  writer.join();
  ASSERT_TRUE(read);
  EXPECT_EQ(contents(b), data);
}
