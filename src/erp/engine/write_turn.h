#pragma once

// The writers' turn on one database file. SQLite lets one writer in at a time and makes the
// others sleep and poll: a session that begins its next write soon after its commit keeps
// winning, and the other gives up after its busy timeout although the database was free
// many times in between. The engine's writers wait for their turn instead on a robust,
// process-shared mutex kept in a file beside the database ("<database>-escrita"): the
// kernel wakes a waiter as soon as the holder lets go, and a holder that dies frees it.
// Without that file (a folder that cannot hold it) the turn is not taken and SQLite's own
// waiting is all there is.

#include <chrono>
#include <string>

namespace korva::erp {

class WriteTurn {
  public:
    explicit WriteTurn(const std::string& databasePath);
    ~WriteTurn();
    WriteTurn(const WriteTurn&) = delete;
    WriteTurn& operator=(const WriteTurn&) = delete;

    // Waits at most `limit` for the turn; false when the limit passed first. A turn another
    // connection of this same thread holds is never freed while it waits: false at once.
    bool take(std::chrono::milliseconds limit);
    void give();
    bool held() const { return held_; }

    struct Shared;  // what the file holds

  private:
    Shared* shared_ = nullptr;
    bool held_ = false;
};

// The longest time a write waited for its turn in this process (what the concurrent-save
// test reports).
std::chrono::milliseconds longestWriteWait();

}  // namespace korva::erp
