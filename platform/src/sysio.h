// Internal: a descriptor read to its end or written whole, going on after
// an interrupted or short call.
#pragma once

#include <QByteArray>
#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace plat::detail {

// Writes all size bytes: 0, or the errno of the call that failed.
inline int writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t w = ::write(fd, data, size);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return errno;
        if (w == 0) return EIO;
        data += w;
        size -= size_t(w);
    }
    return 0;
}

// Appends what the descriptor holds from its offset to its end: 0, or the
// errno of the call that failed (bytes then holds what came before it).
inline int readAll(int fd, QByteArray& bytes) {
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        bytes.append(buf, n);
    }
}

}  // namespace plat::detail
