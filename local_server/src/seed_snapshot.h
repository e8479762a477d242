#pragma once

#include <filesystem>
#include <optional>

namespace zavo::server {

class Database;
struct ServerOptions;

// Replaying the demo data through the business rules takes most of a start.
// A temporary database seeded from the same demo files by the same program on
// the same day is copied instead from the snapshot the first such start left
// in the user's own temporary folder; a snapshot older than an hour is taken
// again. Demo steps must therefore keep their effects in the database (what
// they write elsewhere belongs to the domain's start step, which always runs).
// ZAVO_SEED_SNAPSHOT=off seeds every time; ZAVO_SEED_SNAPSHOT_DIR names another folder
// (the test runs share one across their separate temporary folders).
class SeedSnapshot
{
public:
    // No snapshot for a folder on disk (seeded once anyway), another seed, or
    // domains added by the caller (their demo steps are not in the key).
    SeedSnapshot(const ServerOptions &options, const Database &database, bool extraDomains);

    // True when the database now holds the seeded data.
    bool restoreInto(Database &database) const;
    // Leaves a copy of the freshly seeded database for the next starts.
    void keep(Database &database) const;

private:
    std::optional<std::filesystem::path> file_;
};

} // namespace zavo::server
