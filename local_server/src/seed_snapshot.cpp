#include "seed_snapshot.h"

#include "credential.h"
#include "database.h"
#include "server_options.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zavo::server {

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kSnapshotLifetime = std::chrono::hours(1);
constexpr std::chrono::seconds kLockLifetime = std::chrono::hours(24);

bool snapshotsDisabled()
{
    const char *setting = std::getenv("ZAVO_SEED_SNAPSHOT");
    return setting && std::string(setting) == "off";
}

// The folder is the user's own: another account must not be able to plant a
// database this server would load.
std::optional<fs::path> privateFolder()
{
    std::error_code error;
    const char *chosen = std::getenv("ZAVO_SEED_SNAPSHOT_DIR");
    const fs::path folder = chosen && *chosen
                                ? fs::path(chosen)
                                : fs::temp_directory_path(error)
                                      / ("zavo-seed-snapshots-" + std::to_string(::geteuid()));
    if (error)
        return std::nullopt;
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return std::nullopt;
    return folder;
}

std::string fileText(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the seeded data depends on: the program, the demo files, the test
// administrator and the day the dates are taken from.
std::optional<std::string> seedKey(const ServerOptions &options)
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    const auto programSize = fs::file_size(program, error);
    const auto programTime = fs::last_write_time(program, error);
    const fs::path folder = fs::path(options.seedDir) / "demo";
    if (error || !fs::is_directory(folder, error))
        return std::nullopt;
    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    if (error)
        return std::nullopt;
    std::sort(files.begin(), files.end());
    // The demo's dates are local days of the moment the server starts at.
    const auto start = options.startAt.value_or(std::chrono::system_clock::now());
    const std::time_t now = std::chrono::system_clock::to_time_t(start);
    std::tm day {};
    ::localtime_r(&now, &day);
    std::ostringstream key;
    key << program.string() << '\n'
        << programSize << '\n'
        << programTime.time_since_epoch().count() << '\n'
        << options.testAdmin << '\n'
        << day.tm_year << '-' << day.tm_yday << ' ' << day.tm_gmtoff << '\n'
        << options.demoDay.value_or("") << '\n';
    for (const auto &file : files)
        key << fs::relative(file, folder).string() << '\n' << sha256Hex(fileText(file)) << '\n';
    return sha256Hex(key.str());
}

bool isFresh(const fs::path &file, std::chrono::seconds lifetime = kSnapshotLifetime)
{
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    return !error && fs::is_regular_file(file, error)
           && fs::file_time_type::clock::now() - written < lifetime;
}

void removeStaleSnapshots(const fs::path &folder)
{
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error)) {
        // A seeding lock is removed only long after anyone could wait on it.
        const bool lock = entry.path().extension() == ".lock";
        if (!isFresh(entry.path(), lock ? kLockLifetime : kSnapshotLifetime))
            fs::remove(entry.path(), error);
    }
}

// Held while a snapshot is being made: starts that come meanwhile wait for it
// instead of each seeding the same demo on its own.
int lockSeeding(const fs::path &snapshot)
{
    const fs::path lock = snapshot.string() + ".lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

} // namespace

SeedSnapshot::SeedSnapshot(const ServerOptions &options, Database &database, ExtraDomains extra)
    : keeps_(extra == ExtraDomains::None)
{
    // A folder file that holds anything is never replaced: it may be a
    // company's own data, seeded long ago or not at all.
    if (options.seed != "demo" || extra == ExtraDomains::InTheSeed || snapshotsDisabled()
        || (!database.isTemporary() && !database.holdsNoRow()))
        return;
    const auto folder = privateFolder();
    const auto key = folder ? seedKey(options) : std::nullopt;
    if (key)
        file_ = *folder / (*key + ".db");
}

SeedSnapshot::~SeedSnapshot()
{
    unlock();
}

void SeedSnapshot::unlock() const
{
    if (lock_ >= 0)
        ::close(lock_);
    lock_ = -1;
}

bool SeedSnapshot::restoreInto(Database &database) const
{
    if (!file_)
        return false;
    if (!isFresh(*file_)) {
        lock_ = lockSeeding(*file_);
        // Made by the start that held the lock before; the lock is kept only
        // by a start that will leave a snapshot.
        if (isFresh(*file_) || !keeps_)
            unlock();
        if (!isFresh(*file_))
            return false;
    }
    try {
        database.replaceWith(file_->string());
        return true;
    } catch (const std::exception &) {
        // A snapshot being replaced or cut short: seed as if there were none.
        return false;
    }
}

void SeedSnapshot::keep(Database &database) const
{
    if (!file_ || !keeps_)
        return;
    std::error_code error;
    removeStaleSnapshots(file_->parent_path());
    const fs::path partial = file_->string() + "." + std::to_string(::getpid()) + "."
                             + randomHex(4);
    try {
        database.copyTo(partial.string());
        // Other starts read only whole snapshots.
        fs::rename(partial, *file_, error);
    } catch (const std::exception &) {
    }
    fs::remove(partial, error);
    unlock();
}

} // namespace zavo::server
