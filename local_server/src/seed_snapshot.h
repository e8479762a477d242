#pragma once

#include <filesystem>
#include <optional>

namespace zavo::server {

class Database;
struct ServerOptions;

// Replaying the demo data through the business rules takes most of a start.
// A temporary database, or a new folder file, seeded from the same demo
// files by the same program on the same day is copied instead from the
// snapshot the first such start left in the user's own temporary folder; a
// snapshot older than an hour is taken again. Demo steps must therefore keep their effects in the database (what
// they write elsewhere belongs to the domain's start step, which always runs).
// ZAVO_SEED_SNAPSHOT=off seeds every time; ZAVO_SEED_SNAPSHOT_DIR names another folder
// (the test runs share one across their separate temporary folders).
class SeedSnapshot
{
public:
    // What the caller's own domains (tests add some) do to the seeded data.
    enum class ExtraDomains {
        None,
        // Collections the demo has no file for and no demo step: the built-in
        // seed is copied as it is, and their tables are made after it.
        OutsideTheSeed,
        // A demo step, a demo file or a built-in collection of their own: not
        // in the key, so seeded every time.
        InTheSeed,
    };

    // No snapshot for a folder on disk that already holds a row (seeded
    // once, or a folder of another seed), another seed, or domains added by
    // the caller that change the seed: a new folder file is a copy of it, as
    // a temporary database is. Only a start without such domains leaves one,
    // so that a snapshot holds no table of theirs.
    SeedSnapshot(const ServerOptions &options, Database &database, ExtraDomains extra);
    ~SeedSnapshot();
    SeedSnapshot(const SeedSnapshot &) = delete;
    SeedSnapshot &operator=(const SeedSnapshot &) = delete;

    // True when the database now holds the seeded data. When there is no
    // snapshot yet, waits for a start that is making one.
    bool restoreInto(Database &database) const;
    // Leaves a copy of the freshly seeded database for the next starts.
    void keep(Database &database) const;

private:
    std::optional<std::filesystem::path> file_;
    bool keeps_ = false;
    // The seeding lock, held from a missing snapshot until it is kept.
    mutable int lock_ = -1;
    void unlock() const;
};

} // namespace zavo::server
