// Cost of the lock emulation per record: reads and writes of 256-byte
// records through the file facility, with no lock, one lock or 200 locks held
// by another process on other records, against plain pread/pwrite.
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int32_t kLen = 256;
constexpr int32_t kRecords = 10000;

struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<plat::testing::ChildProcess> holder;

    Fixture() {
        path = dir.filePath("DHEAD.KMB");
        int16_t n = plat::files::freeFile(true);
        plat::files::open(path, n, plat::files::Mode::Random, 3, 4, kLen);
        char rec[kLen] = {};
        for (int32_t r = 1; r <= kRecords; ++r) plat::files::put(n, r, rec, kLen);
        plat::files::close(n);
    }
    // Another process locks `count` records past the records in use, every
    // other one so that the kernel keeps them as separate locks.
    void holdLocksElsewhere(int count) {
        if (count == 0) return;
        QString p = path;
        holder = std::make_unique<plat::testing::ChildProcess>([p, count](plat::testing::Channel& ch) {
            int16_t n = plat::files::freeFile(true);
            if (plat::files::open(p, n, plat::files::Mode::Random, 3, 4, kLen) != 0) return 1;
            for (int i = 0; i < count; ++i)
                if (plat::files::lock(n, kRecords + 1 + 2 * i) != 0) return 2;
            ch.send('L');
            ch.recv(600000);
            return 0;
        });
        holder->channel().recv();
    }
};

void layerRead(benchmark::State& state, int locksElsewhere) {
    Fixture fx;
    fx.holdLocksElsewhere(locksElsewhere);
    int16_t n = plat::files::freeFile(true);
    plat::files::open(fx.path, n, plat::files::Mode::Random, 3, 4, kLen);
    char rec[kLen];
    int32_t r = 0;
    for (auto _ : state) {
        if (plat::files::get(n, 1 + (r++ % kRecords), rec, kLen) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(rec);
    }
    plat::files::close(n);
    state.SetItemsProcessed(state.iterations());
}

void layerWrite(benchmark::State& state, int locksElsewhere) {
    Fixture fx;
    fx.holdLocksElsewhere(locksElsewhere);
    int16_t n = plat::files::freeFile(true);
    plat::files::open(fx.path, n, plat::files::Mode::Random, 3, 4, kLen);
    char rec[kLen] = {1};
    int32_t r = 0;
    for (auto _ : state) {
        if (plat::files::put(n, 1 + (r++ % kRecords), rec, kLen) != 0) state.SkipWithError("write failed");
    }
    plat::files::close(n);
    state.SetItemsProcessed(state.iterations());
}

// A locked write as the single-record writers make it: lock, write, unlock.
void layerLockedWrite(benchmark::State& state) {
    Fixture fx;
    int16_t n = plat::files::freeFile(true);
    plat::files::open(fx.path, n, plat::files::Mode::Random, 3, 4, kLen);
    char rec[kLen] = {1};
    int32_t r = 0;
    for (auto _ : state) {
        int32_t rec_no = 1 + (r++ % kRecords);
        plat::files::lock(n, rec_no);
        plat::files::put(n, rec_no, rec, kLen);
        plat::files::unlock(n, rec_no);
    }
    plat::files::close(n);
    state.SetItemsProcessed(state.iterations());
}

void plainRead(benchmark::State& state) {
    Fixture fx;
    int fd = ::open(fx.path.toLocal8Bit().constData(), O_RDWR);
    char rec[kLen];
    int32_t r = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pread(fd, rec, kLen, off_t(r++ % kRecords) * kLen));
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations());
}

void plainWrite(benchmark::State& state) {
    Fixture fx;
    int fd = ::open(fx.path.toLocal8Bit().constData(), O_RDWR);
    char rec[kLen] = {1};
    int32_t r = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pwrite(fd, rec, kLen, off_t(r++ % kRecords) * kLen));
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(layerRead, no_lock_elsewhere, 0);
BENCHMARK_CAPTURE(layerRead, lock_held_elsewhere, 1);
BENCHMARK_CAPTURE(layerRead, locks_200_held_elsewhere, 200);
BENCHMARK(plainRead);
BENCHMARK_CAPTURE(layerWrite, no_lock_elsewhere, 0);
BENCHMARK_CAPTURE(layerWrite, lock_held_elsewhere, 1);
BENCHMARK_CAPTURE(layerWrite, locks_200_held_elsewhere, 200);
BENCHMARK(plainWrite);
BENCHMARK(layerLockedWrite);

}  // namespace

BENCHMARK_MAIN();
