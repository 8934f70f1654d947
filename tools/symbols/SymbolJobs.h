#pragma once
// Runs ctags for the symbol pane on worker threads, one for each request,
// so that the window thread never waits for a child process. A worker has
// only the request's values: it parses into a record list of its own and
// posts the request's id to a window, whose thread then takes the result
// here. The results stay owned here until taken, so one whose message never
// arrives (the window went first) is freed all the same. Only a few run at
// once, the newest request first: a start on hundreds of files asks for as
// many runs, each a process of its own.
#include <windows.h>

#include <atomic>
#include <memory>
#include <vector>

#include "FillSymbols.h"
#include "Outcome.h"
#include "RecordingTagSink.h"

struct SymbolResult {
    RecordingTagSink tags;
    bool parsed = false;  // false: ctags could not run, failed or was stopped
    CtagsRunReport report;
};

class CSymbolJobs {
public:
    // Each worker posts message, its request's id in wParam, when it ends.
    explicit CSymbolJobs(UINT message);
    // Stops and waits for every worker.
    ~CSymbolJobs();
    CSymbolJobs(const CSymbolJobs&) = delete;
    CSymbolJobs& operator=(const CSymbolJobs&) = delete;

    // The request's id (never 0), or why no thread could be started. A
    // request that must wait for a free worker gets its id; when its thread
    // cannot start then, its message comes with the reason in its report.
    Expected<unsigned> Start(const SymbolRequest& request, HWND notify);
    // Asks a request's ctags to end early; its message still comes.
    void Stop(unsigned id);
    // Stops a request whose window goes away without taking its result:
    // the job is freed by a later Start once its worker has ended.
    void Abandon(unsigned id);
    UINT Message() const { return m_message; }
    // For the message: the request's result once its worker has ended, or
    // null for a request stopped or already taken.
    std::unique_ptr<SymbolResult> Take(unsigned id);
    // Stops every worker and waits for each; their messages find nothing.
    void StopAll();
    // The workers not yet taken, less the abandoned ones that have ended.
    size_t RunningCount() const;
    // How many ctags run at once at the most.
    size_t MostRunning() const { return m_mostRunning; }

private:
    struct Job;
    static void RunCtagsJob(Job* job);
    // Waits for the job's thread, which has nothing left to do but end.
    std::unique_ptr<Job> Reap(unsigned id);
    // Frees the abandoned jobs whose workers have ended.
    void ReapAbandoned();
    // Starts waiting requests, the newest first, while fewer than the most
    // run; fails when the thread of `first` (a request starting now) could not.
    Status StartWaiting(const Job* first = nullptr);
    // Ends a request without running it: its message comes at once.
    static void Skip(Job& job);

    UINT m_message;
    std::vector<std::unique_ptr<Job>> m_jobs;
    std::vector<Job*> m_waiting;  // not started yet, oldest first
    std::vector<Job*> m_running;  // started, and not seen to have ended
    size_t m_mostRunning;
    unsigned m_lastId = 0;
};
