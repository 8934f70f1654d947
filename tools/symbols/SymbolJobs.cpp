#include "SymbolJobs.h"

#include <algorithm>

#include "Threads.h"

struct CSymbolJobs::Job {
    SymbolRequest request;
    SymbolResult result;  // written by the worker, read once it has ended
    std::atomic<bool> stop{false};
    bool abandoned = false;
    HWND notify = nullptr;
    UINT message = 0;
    unsigned id = 0;
    CThread thread;  // last, so that it has ended before the rest goes
};

CSymbolJobs::CSymbolJobs(UINT message) : m_message(message) {}

CSymbolJobs::~CSymbolJobs() { StopAll(); }

unsigned CSymbolJobs::Start(const SymbolRequest& request, HWND notify) {
    ReapAbandoned();
    auto job = std::make_unique<Job>();
    job->request = request;
    job->notify = notify;
    job->message = m_message;
    // Wraps past the largest id without giving 0, which means none.
    job->id = ++m_lastId ? m_lastId : ++m_lastId;
    if (!job->thread.Start([run = job.get()] { RunCtagsJob(run); })) {
        const DWORD error = ::GetLastError();
        job.reset();
        ::SetLastError(error);
        return 0;
    }
    m_jobs.push_back(std::move(job));
    return m_lastId;
}

void CSymbolJobs::RunCtagsJob(Job* job) {
    const SymbolRequest& request = job->request;
    job->result.parsed = RunCtags(job->result.tags, request.path, request.mask, request.lexer, request.program,
                                  nullptr, &job->stop, &job->result.report);
    ::PostMessageA(job->notify, job->message, job->id, 0);
}

void CSymbolJobs::Stop(unsigned id) {
    for (const auto& job : m_jobs)
        if (job->id == id) job->stop = true;
}

void CSymbolJobs::Abandon(unsigned id) {
    for (const auto& job : m_jobs) {
        if (job->id != id) continue;
        job->stop = true;
        job->abandoned = true;
    }
}

size_t CSymbolJobs::RunningCount() const {
    return static_cast<size_t>(std::count_if(m_jobs.begin(), m_jobs.end(), [](const auto& job) {
        return !job->abandoned || !job->thread.Ended();
    }));
}

void CSymbolJobs::ReapAbandoned() {
    std::vector<unsigned> ended;
    for (const auto& job : m_jobs)
        if (job->abandoned && job->thread.Ended()) ended.push_back(job->id);
    for (unsigned id : ended) Reap(id);
}

std::unique_ptr<CSymbolJobs::Job> CSymbolJobs::Reap(unsigned id) {
    const auto found = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const auto& j) { return j->id == id; });
    if (found == m_jobs.end()) return nullptr;
    std::unique_ptr<Job> job = std::move(*found);
    m_jobs.erase(found);
    job->thread.Join();
    return job;
}

std::unique_ptr<SymbolResult> CSymbolJobs::Take(unsigned id) {
    std::unique_ptr<Job> job = Reap(id);
    if (!job || job->stop) return nullptr;
    return std::make_unique<SymbolResult>(std::move(job->result));
}

void CSymbolJobs::StopAll() {
    for (const auto& job : m_jobs) job->stop = true;
    // A worker only posts, never sends, so a plain wait cannot deadlock.
    while (!m_jobs.empty()) Reap(m_jobs.back()->id);
}
