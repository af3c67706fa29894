// Cost of the lock emulation per record: reads and writes of 256-byte
// records through the file facility, with no lock, one lock or 200 locks held
// by another process on other records, against plain pread/pwrite on the same
// file. Layer and plain operations are timed in alternate batches of 64, so
// that the ratio holds however busy the machine is; the counters give one
// operation of each and their ratio ("Time" is a pair of batches).
#include "platform/files.h"
#include "platform/testing/ChildProcess.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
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
    int16_t fileNo = 0;
    int plainFd = -1;

    explicit Fixture(int locksElsewhere) {
        path = dir.filePath("DHEAD.KMB");
        int16_t n = plat::files::freeFile(true);
        plat::files::open(path, n, plat::files::Mode::Random, 3, 4, kLen);
        char rec[kLen] = {};
        for (int32_t r = 1; r <= kRecords; ++r) plat::files::put(n, r, rec, kLen);
        plat::files::close(n);
        if (locksElsewhere > 0) holdLocksElsewhere(locksElsewhere);
        fileNo = plat::files::freeFile(true);
        plat::files::open(path, fileNo, plat::files::Mode::Random, 3, 4, kLen);
        plainFd = ::open(path.toLocal8Bit().constData(), O_RDWR);
    }
    ~Fixture() {
        ::close(plainFd);
        plat::files::close(fileNo);
    }
    // Another process locks `count` records past the records in use, every
    // other one so that the kernel keeps them as separate locks.
    void holdLocksElsewhere(int count) {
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

// layer(r) and plain(r) each handle record r (from 1); layer returns false on
// a failure.
template <class Layer, class Plain>
void compare(benchmark::State& state, Layer layer, Plain plain) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 64;
    double layerNs = 0, plainNs = 0;
    int32_t r = 0;
    for (auto _ : state) {
        const int32_t first = r;
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            if (!layer(1 + (r++ % kRecords))) state.SkipWithError("layer operation failed");
        const auto t1 = Clock::now();
        r = first;
        for (int i = 0; i < kBatch; ++i) plain(1 + (r++ % kRecords));
        const auto t2 = Clock::now();
        layerNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double ops = double(state.iterations()) * kBatch;
    state.counters["layer_ns"] = ops > 0 ? layerNs / ops : 0;
    state.counters["plain_ns"] = ops > 0 ? plainNs / ops : 0;
    state.counters["ratio"] = plainNs > 0 ? layerNs / plainNs : 0;
}

void recordRead(benchmark::State& state) {
    Fixture fx(int(state.range(0)));
    char rec[kLen];
    compare(
        state,
        [&](int32_t r) {
            const bool ok = plat::files::get(fx.fileNo, r, rec, kLen) == 0;
            benchmark::DoNotOptimize(rec);
            return ok;
        },
        [&](int32_t r) { benchmark::DoNotOptimize(::pread(fx.plainFd, rec, kLen, off_t(r - 1) * kLen)); });
}

void recordWrite(benchmark::State& state) {
    Fixture fx(int(state.range(0)));
    char rec[kLen] = {1};
    compare(
        state, [&](int32_t r) { return plat::files::put(fx.fileNo, r, rec, kLen) == 0; },
        [&](int32_t r) { benchmark::DoNotOptimize(::pwrite(fx.plainFd, rec, kLen, off_t(r - 1) * kLen)); });
}

// A locked write as the single-record writers make it: lock, write, unlock.
void lockedWrite(benchmark::State& state) {
    Fixture fx(0);
    char rec[kLen] = {1};
    compare(
        state,
        [&](int32_t r) {
            bool ok = plat::files::lock(fx.fileNo, r) == 0;
            ok = plat::files::put(fx.fileNo, r, rec, kLen) == 0 && ok;
            return plat::files::unlock(fx.fileNo, r) == 0 && ok;
        },
        [&](int32_t r) { benchmark::DoNotOptimize(::pwrite(fx.plainFd, rec, kLen, off_t(r - 1) * kLen)); });
}

// Argument: the number of locks another process holds on the file.
BENCHMARK(recordRead)->Arg(0)->Arg(1)->Arg(200);
BENCHMARK(recordWrite)->Arg(0)->Arg(1)->Arg(200);
BENCHMARK(lockedWrite);

}  // namespace

BENCHMARK_MAIN();
