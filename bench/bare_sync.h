// What a sync costs in the minutes a bench measures: the median of 50
// writes of one 4 KB page to a file of the folder given, each followed by
// fdatasync, in microseconds (-1 where the file cannot be written).

#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double bareSyncUs(const QString& folder) {
    const QByteArray path = (folder + "/sync.bin").toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return -1;
    char page[4096] = {};
    std::vector<double> us;
    for (int i = 0; i < 50; ++i) {
        page[0] = char(i);
        const auto t0 = std::chrono::steady_clock::now();
        if (::pwrite(fd, page, sizeof page, 0) != ssize_t(sizeof page) || ::fdatasync(fd) != 0) break;
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    ::close(fd);
    ::unlink(path.constData());
    if (us.empty()) return -1;
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

}  // namespace bench
