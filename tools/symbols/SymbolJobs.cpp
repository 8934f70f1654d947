#include "SymbolJobs.h"

#include <algorithm>

#include "Threads.h"

namespace {

// Runs at once, at most: each is a process of its own, whose start alone
// takes a CPU for a while under Wine, and a start on 300 files asked for
// 300 together (some 80 ctags processes alive at a time, the window's own
// thread starved meanwhile). A quarter of the processors (two of eight
// ran the ctags of a start on 300 source files at about 30 ms each) leaves
// the rest to the window, the Wine server and whatever else the user runs.
size_t RunsAtOnce() {
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    return std::max<size_t>(1, system.dwNumberOfProcessors / 4);
}

}  // namespace

struct CSymbolJobs::Job {
    SymbolRequest request;
    SymbolResult result;  // written by the worker, read once it has ended
    std::atomic<bool> stop{false};
    bool abandoned = false;
    bool skipped = false;  // ended without a thread: its message is posted
    HWND notify = nullptr;
    UINT message = 0;
    unsigned id = 0;
    CThread thread;  // last, so that it has ended before the rest goes

    bool Ended() const { return skipped || (thread.Started() && thread.Ended()); }
};

CSymbolJobs::CSymbolJobs(UINT message) : m_message(message), m_mostRunning(RunsAtOnce()) {}

CSymbolJobs::~CSymbolJobs() { StopAll(); }

Expected<unsigned> CSymbolJobs::Start(const SymbolRequest& request, HWND notify) {
    ReapAbandoned();
    auto job = std::make_unique<Job>();
    job->request = request;
    job->notify = notify;
    job->message = m_message;
    // Wraps past the largest id without giving 0, which means none.
    job->id = ++m_lastId ? m_lastId : ++m_lastId;
    Job* const added = job.get();
    m_jobs.push_back(std::move(job));
    m_waiting.push_back(added);
    if (Status started = StartWaiting(added); !started) {
        Reap(added->id);
        return started.Reason();
    }
    return added->id;
}

Status CSymbolJobs::StartWaiting(const Job* first) {
    std::erase_if(m_running, [](const Job* job) { return job->thread.Ended(); });
    Status started;
    while (!m_waiting.empty() && m_running.size() < m_mostRunning) {
        Job* job = m_waiting.back();
        m_waiting.pop_back();
        if (job->stop) {
            Skip(*job);
            continue;
        }
        const DWORD error = job->thread.Start([job] { RunCtagsJob(job); });
        if (error == ERROR_SUCCESS) {
            m_running.push_back(job);
            continue;
        }
        if (job == first) {
            started = Failure{error};
            continue;
        }
        job->result.report.started = Failure{error};
        Skip(*job);
    }
    return started;
}

void CSymbolJobs::Skip(Job& job) {
    job.skipped = true;
    ::PostMessageA(job.notify, job.message, job.id, 0);
}

void CSymbolJobs::RunCtagsJob(Job* job) {
    const SymbolRequest& request = job->request;
    job->result.parsed = RunCtags(job->result.tags, request.path, request.mask, request.lexer, request.program,
                                  nullptr, &job->stop, &job->result.report);
    ::PostMessageA(job->notify, job->message, job->id, 0);
}

void CSymbolJobs::Stop(unsigned id) {
    for (const auto& job : m_jobs) {
        if (job->id != id) continue;
        job->stop = true;
        // One still waiting ends now: its message comes as a run's would.
        if (const auto waiting = std::find(m_waiting.begin(), m_waiting.end(), job.get()); waiting != m_waiting.end()) {
            m_waiting.erase(waiting);
            Skip(*job);
        }
    }
}

void CSymbolJobs::Abandon(unsigned id) {
    for (const auto& job : m_jobs) {
        if (job->id != id) continue;
        job->stop = true;
        job->abandoned = true;
        if (const auto waiting = std::find(m_waiting.begin(), m_waiting.end(), job.get()); waiting != m_waiting.end()) {
            m_waiting.erase(waiting);
            job->skipped = true;
        }
    }
}

size_t CSymbolJobs::RunningCount() const {
    return static_cast<size_t>(std::count_if(m_jobs.begin(), m_jobs.end(), [](const auto& job) {
        return !job->abandoned || !job->Ended();
    }));
}

void CSymbolJobs::ReapAbandoned() {
    std::vector<unsigned> ended;
    for (const auto& job : m_jobs)
        if (job->abandoned && job->Ended()) ended.push_back(job->id);
    for (unsigned id : ended) Reap(id);
}

std::unique_ptr<CSymbolJobs::Job> CSymbolJobs::Reap(unsigned id) {
    const auto found = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const auto& j) { return j->id == id; });
    if (found == m_jobs.end()) return nullptr;
    std::unique_ptr<Job> job = std::move(*found);
    m_jobs.erase(found);
    std::erase(m_waiting, job.get());
    std::erase(m_running, job.get());
    job->thread.Join();
    // Its worker's place goes to the next request. Without a first request
    // nothing fails here: one whose thread cannot start hears it in its report.
    IgnoreFailure(StartWaiting());
    return job;
}

std::unique_ptr<SymbolResult> CSymbolJobs::Take(unsigned id) {
    std::unique_ptr<Job> job = Reap(id);
    if (!job || job->stop) return nullptr;
    return std::make_unique<SymbolResult>(std::move(job->result));
}

void CSymbolJobs::StopAll() {
    // None waiting starts now; their messages, like the workers', find nothing.
    m_waiting.clear();
    for (const auto& job : m_jobs) job->stop = true;
    // A worker only posts, never sends, so a plain wait cannot deadlock.
    while (!m_jobs.empty()) Reap(m_jobs.back()->id);
}
