// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/NotebookWriter.h"

#include <chrono>

namespace {

// How long one look of the waiting window's thread waits for the writer.
constexpr std::chrono::milliseconds kWaitStep{20};

// The tests' hold on the writes (see the test hooks).
class WriteGate {
public:
    void Pass()
    {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [this] { return !m_held; });
    }
    void Hold()
    {
        const std::lock_guard lock(m_mutex);
        m_held = true;
        m_releaseWhenWaited = false;
        m_waited = false;
    }
    void Release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_opened.notify_all();
    }
    void ReleaseWhenWaited()
    {
        const std::lock_guard lock(m_mutex);
        m_releaseWhenWaited = true;
    }
    void NoteWaited()
    {
        bool release = false;
        {
            const std::lock_guard lock(m_mutex);
            m_waited = true;
            release = m_releaseWhenWaited;
        }
        if (release)
            Release();
    }
    bool Waited()
    {
        const std::lock_guard lock(m_mutex);
        return m_waited;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_held = false;
    bool m_releaseWhenWaited = false;
    bool m_waited = false;
};

WriteGate& Gate()
{
    static WriteGate gate;
    return gate;
}

bool& AwaitEveryWrite()
{
    static bool await = false;
    return await;
}

} // namespace

NotebookWriter::NotebookWriter()
    : m_waiting([](const std::function<bool()>& finished) {
          while (!finished()) {}
      }),
      m_thread([this] { RunJobs(); })
{
}

NotebookWriter::~NotebookWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

NotebookWriter::Setup NotebookWriter::SetupOf(const NOTEBOOK_CORE& core)
{
    const QString& password = core.m_currentPassword;
    return {core.m_chosenPath, QString(password.constData(), password.size()), core.m_textEncoding,
            core.m_forcedTextEncoding};
}

void NotebookWriter::Enqueue(Setup setup, Work work, Done done)
{
    ++m_undelivered;
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(Job{std::move(setup), std::move(work), std::move(done), nullptr});
    }
    m_changed.notify_all();
    if (AwaitEveryWrite())
        Finish();
}

// A Done may ask for the next write (a merge writes once its count was
// told): that one is waited for too.
void NotebookWriter::Finish()
{
    if (!Busy())
        return;
    {
        // Called from a Done, the window's thread waits for the writes after
        // it: the file may change under that Done from here on.
        const std::lock_guard lock(m_mutex);
        m_telling = false;
    }
    m_changed.notify_all();
    while (Busy()) {
        Gate().NoteWaited();
        if (!WaitForIdle())
            m_waiting([this] { return WaitForIdle(); });
        TellEnded();
    }
}

// Idle: nothing runs, and nothing will until the window's thread told what ended.
bool NotebookWriter::WaitForIdle()
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, kWaitStep, [this] { return !m_running && (m_queue.empty() || !m_ended.empty()); });
}

void NotebookWriter::RunJobs()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // The next write starts once the window took the outcome of the one
        // before: what it reads then is the file that write left.
        m_changed.wait(lock, [this] { return m_stopping || (!m_queue.empty() && m_ended.empty() && !m_telling); });
        if (m_queue.empty())
            return; // stopping, and every write asked for ended
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        lock.unlock();
        Gate().Pass();
        RunJob(job);
        lock.lock();
        m_running = false;
        m_ended.push_back(std::move(job));
        m_changed.notify_all();
        QMetaObject::invokeMethod(
            &m_deliveries, [this] { TellEnded(); }, Qt::QueuedConnection);
    }
}

void NotebookWriter::RunJob(Job& job)
{
    m_core.m_chosenPath = job.setup.path;
    m_core.m_currentNotebookPath = job.setup.path;
    m_core.m_currentPassword = std::move(job.setup.password);
    m_core.m_textEncoding = job.setup.encoding;
    m_core.m_forcedTextEncoding = job.setup.forcedEncoding;
    try {
        job.work(m_core, job.setup.path);
    } catch (...) {
        job.failure = std::current_exception();
    }
    m_core.ForgetPasswords();
    job.work = nullptr; // what it holds (an article's text) goes here, not on the window's thread
}

// One at a time: a Done may wait for the writer itself.
void NotebookWriter::TellEnded()
{
    for (;;) {
        Job job;
        {
            const std::lock_guard lock(m_mutex);
            if (m_ended.empty())
                return;
            job = std::move(m_ended.front());
            m_ended.pop_front();
            m_telling = true;
        }
        --m_undelivered;
        job.done(job.failure);
        {
            const std::lock_guard lock(m_mutex);
            m_telling = false;
        }
        m_changed.notify_all(); // the next write may start
    }
}

void NotebookWriter::holdWrites() { Gate().Hold(); }

void NotebookWriter::releaseWrites() { Gate().Release(); }

void NotebookWriter::releaseWritesWhenWaitedFor() { Gate().ReleaseWhenWaited(); }

bool NotebookWriter::waitedFor() { return Gate().Waited(); }

void NotebookWriter::setAwaitEveryWrite(bool await) { AwaitEveryWrite() = await; }
