// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"

#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// The session's one writer in the background: the writes of the window's
// notebook run on a thread of their own, one at a time and in the order they
// were asked for, so that the window's thread never waits on reading,
// enciphering and writing a whole notebook. A write works on a core of its
// own, never on the window's one that the reading commands keep using
// meanwhile; it gets the notebook's path, text encoding and an unshared copy
// of the password, which is wiped with every key derived from it when the
// write ends. What a write did, or its failure, comes back on the window's
// thread, in order; the next write starts only once the window's thread was
// told, so that what it reads then is the file as the last write left it.
class NotebookWriter {
public:
    // What a write works under, taken from the window's core when it is asked for.
    struct Setup {
        QString path;
        QString password; // unshared: wiped when the write ends
        TextEncoding encoding;
        std::optional<TextEncoding> forcedEncoding;
    };
    // Runs on the writer's thread; throws what the core's operations throw.
    using Work = std::function<void(NOTEBOOK_CORE& core, const QString& path)>;
    // Runs on the window's thread; `failure` is null when the work ran through.
    using Done = std::function<void(std::exception_ptr failure)>;
    // How the window's thread waits: calls `finished` (which waits a few
    // milliseconds for the writer) until it says every write ended.
    using Waiting = std::function<void(const std::function<bool()>& finished)>;

    NotebookWriter();
    // Lets the writes asked for end, never cutting one, without telling
    // anyone: whoever was to be told is going.
    ~NotebookWriter();
    NotebookWriter(const NotebookWriter&) = delete;
    NotebookWriter& operator=(const NotebookWriter&) = delete;

    static Setup SetupOf(const NOTEBOOK_CORE& core);
    // Queues the work behind every write asked for before.
    void Enqueue(Setup setup, Work work, Done done);
    // Whether a write was asked for and its Done has not run yet.
    bool Busy() const { return m_undelivered > 0; }
    // Waits for every write asked for and runs their Done, in order.
    void Finish();
    // Runs the Done of the writes ended by now, in order, without waiting.
    void TellEnded();
    void SetWaiting(Waiting waiting) { m_waiting = std::move(waiting); }

    // ---- test hooks ----
    // While held, every write waits before it starts: the test acts "while
    // a save runs", then releases them.
    static void holdWrites();
    static void releaseWrites();
    // The writes go on once the window's thread waits for them (exit, lock,
    // close); waitedFor() says whether it did.
    static void releaseWritesWhenWaitedFor();
    static bool waitedFor();
    // Every write is waited for as soon as it is asked for (most tests look
    // at the file at once).
    static void setAwaitEveryWrite(bool await);

private:
    struct Job {
        Setup setup;
        Work work;
        Done done;
        std::exception_ptr failure;
    };

    void RunJobs();
    void RunJob(Job& job);
    bool WaitForIdle();

    NOTEBOOK_CORE m_core; // the writer thread's alone once it runs
    Waiting m_waiting;
    int m_undelivered = 0; // the window's thread's alone
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue; // asked for, not started
    std::deque<Job> m_ended; // ended, Done not run yet
    bool m_running = false;
    bool m_telling = false; // a Done runs: the next write waits for it
    bool m_stopping = false;
    QObject m_deliveries; // on the window's thread: receives "a write ended"
    std::thread m_thread;
};
