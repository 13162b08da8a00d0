/*
 * Maps a small shared record from the turn file into memory and uses the robust mutex inside it to
 * let one writer at a time through, across processes. The constructor opens or creates the file
 * and maps it. take waits until a monotonic deadline and records the wait in a process-wide
 * maximum, and give releases the mutex. When the file cannot be opened, mapped or initialised,
 * shared_ stays null and take reports success without locking.
 */
#include "erp/engine/write_turn.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace korva::erp {

struct WriteTurn::Shared {
    std::uint64_t magic;
    pthread_mutex_t mutex;
};

namespace {

// Marks a record whose mutex has already been initialised; a newly created or zero-extended file
// does not carry it.
constexpr std::uint64_t kMagic = 0x4b4f525641545552ull;  // "KORVATUR"

std::atomic<long long> longestWaitMs{0};

void noteWait(std::chrono::steady_clock::duration waited) {
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
    // Keeps the maximum: on failure compare_exchange_weak reloads seen, and the loop ends once ms
    // is no longer larger. With 40 stored, a 25 ms wait changes nothing and a 60 ms wait stores
    // 60.
    long long seen = longestWaitMs.load();
    while (ms > seen && !longestWaitMs.compare_exchange_weak(seen, ms)) {
    }
}

// The file's mutex, made once by whoever finds the file new; the file lock keeps two
// first sessions from making it together.
WriteTurn::Shared* mapShared(int fd) {
    if (flock(fd, LOCK_EX) != 0) return nullptr;
    struct stat st {};
    void* map = MAP_FAILED;
    // A file shorter than the record is extended with ftruncate, which fills it with zeros, so its
    // magic does not match and the mutex is made below.
    if (fstat(fd, &st) == 0 && (st.st_size >= static_cast<off_t>(sizeof(WriteTurn::Shared)) ||
                                ftruncate(fd, sizeof(WriteTurn::Shared)) == 0)) {
        map = mmap(nullptr, sizeof(WriteTurn::Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    auto* shared = map == MAP_FAILED ? nullptr : static_cast<WriteTurn::Shared*>(map);
    if (shared && shared->magic != kMagic) {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
        // With the error-checking type, a relock by the thread that already owns the mutex fails
        // instead of deadlocking, and take then reports false.
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
        const bool made = pthread_mutex_init(&shared->mutex, &attributes) == 0;
        pthread_mutexattr_destroy(&attributes);
        if (made) {
            shared->magic = kMagic;
        } else {
            munmap(shared, sizeof(WriteTurn::Shared));
            shared = nullptr;
        }
    }
    flock(fd, LOCK_UN);
    return shared;
}

}  // namespace

WriteTurn::WriteTurn(const std::string& databasePath) {
    struct stat database {};
    // Without an existing database there is no turn; the file beside it is made only for a
    // database that exists, taking that database's read and write permission bits.
    if (databasePath.empty() || stat(databasePath.c_str(), &database) != 0) return;
    const std::string path = databasePath + "-escrita";
    // Whoever may write the database may take the turn.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, database.st_mode & 0666);
    if (fd < 0) return;
    shared_ = mapShared(fd);
    // Closing the descriptor does not end the mapping, which stays valid until munmap.
    close(fd);  // the mapping stays
}

WriteTurn::~WriteTurn() {
    give();
    if (shared_) munmap(shared_, sizeof(Shared));
}

bool WriteTurn::take(std::chrono::milliseconds limit) {
    if (held_ || !shared_) return true;
    const auto start = std::chrono::steady_clock::now();
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    // Adds the limit to the monotonic time with a carry. With tv_nsec at 800000000 and a limit of
    // 2500 ms, nanoseconds is 1300000000, tv_sec grows by 3 and tv_nsec becomes 300000000.
    const auto nanoseconds = until.tv_nsec + (limit.count() % 1000) * 1000000L;
    until.tv_sec += limit.count() / 1000 + nanoseconds / 1000000000L;
    until.tv_nsec = nanoseconds % 1000000000L;
    int rc = pthread_mutex_clocklock(&shared_->mutex, CLOCK_MONOTONIC, &until);
    if (rc == EOWNERDEAD) {
        // Its holder died; SQLite rolled back whatever it left half written.
        pthread_mutex_consistent(&shared_->mutex);
        // After pthread_mutex_consistent this thread owns the mutex, so the turn counts as taken.
        rc = 0;
    }
    // Every wait is recorded, including one that ended by timeout.
    noteWait(std::chrono::steady_clock::now() - start);
    held_ = rc == 0;
    return held_;
}

void WriteTurn::give() {
    if (!held_) return;
    // Cleared before unlocking, so a second give, or the destructor's call, does nothing.
    held_ = false;
    pthread_mutex_unlock(&shared_->mutex);
}

std::chrono::milliseconds longestWriteWait() {
    return std::chrono::milliseconds(longestWaitMs.load());
}

}  // namespace korva::erp
