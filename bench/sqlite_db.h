// The SQLite baseline of the benchmarks: one connection, in WAL or rollback
// journal mode, synchronous OFF (only the work of storing compared) or FULL
// (every transaction on the disk before it commits, as power-cut safe as the
// suite's registrations).

#pragma once

#include <QString>
#include <sqlite3.h>

struct Db {
    sqlite3* db = nullptr;
    explicit Db(const QString& path, bool wal = true, bool full = false) {
        sqlite3_open(path.toUtf8().constData(), &db);
        exec(wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
        exec(full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
    }
    ~Db() { sqlite3_close(db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    }
};
