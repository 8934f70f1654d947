// Searches a folder tree for a word with the find-in-files engine and
// prints its median time beside the floor: the least a search with the
// engine's own threads must do over the same tree, timed in the same run.
// Usage: findinfiles_bench FOLDER WORD [RUNS [READERS...]];
// scripts/bench/findinfiles_bench.sh makes the trees, prints grep's time
// over each beside this one and the rows of the bench's table. Each READERS
// count (the engine's own choice when none is given) is timed as a figure
// of its own, so that reader counts compare within one run. RUNS 0 searches
// once with the first count, untimed: what
// scripts/bench/findinfiles-requests.sh counts the Wine server requests of.
//
// The floor has the engine's threads: one walks the tree with the engine's
// own folder walk and lists exactly the files the engine reads (names not
// beginning with '.', 1 byte to 1 MiB), and as many as the engine reads on
// each take the next listed file, open it with one CreateFile (the engine's
// flags), read it with one ReadFile, scan it with the engine's scan and
// close it. The engine does that too, and beyond it hands each file's lines
// on in the walk's order and bounds what it holds: the ratio is what that
// costs. The floor's parts are timed apart over the same files: the walk
// alone, the opens and closes alone (over the walk's list), the reads alone
// (over handles opened before the clock starts), and the engine's scan
// alone (over the files' contents read before the clock starts), each on
// one thread; and the opens, reads and closes over the walk's list on the
// engine's threads, with no walk and no scan. The engine is timed with its
// own readers and with one thread. The runs are interleaved (each figure
// once, then again) after one warm-up pass of each, so that the tree is in
// the page cache and a change in the machine's load falls on every figure
// alike; each timed run starts after the same pause (kSettleMs).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include <dovari.h>

#include "FindInFilesSearch.h"
#include "Threads.h"

namespace {

struct CountingSink : IFindResultSink {
    int lines = 0;
    void AddResultLine(const char*, int, const char*) override { ++lines; }
    void AddText(const char*) override { ++lines; }
};

// Every timed run starts from the same state: the machine idle for this
// long, as when a user starts a search. Without it, the run that followed a
// figure on one thread paid for waking the machine's other processors: with
// the CPU latency holder on, over 10,000 files, the first of the engine and
// the floor in each round took 1.4 to 1.8 times the second, whichever went
// first (engine first: 0.387 s against the floor's 0.284 s; floor first:
// 0.525 s against the engine's 0.333 s). With the pause, both orders read
// 1.02, and the opens, reads and closes on the engine's threads, which do
// less than the floor, time below it again.
constexpr DWORD kSettleMs = 100;

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool Searched(const WIN32_FIND_DATAA* data) {
    return data->nFileSizeHigh == 0 && data->nFileSizeLow > 0 && data->nFileSizeLow <= kLargestSearchedFile;
}


// The engine's own open flags, so that the two differ only in what the
// engine does beyond reading.
HANDLE OpenAsTheEngineDoes(const char* path) {
    return ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// The walk alone: it counts the files searched.
int WalkCallback(const WIN32_FIND_DATAA* data, const char*, void* state, void*) {
    if (Searched(data)) ++*static_cast<int*>(state);
    return 1;
}

int ListCallback(const WIN32_FIND_DATAA* data, const char* path, void* state, void*) {
    if (Searched(data)) static_cast<std::vector<std::string>*>(state)->push_back(path);
    return 1;
}

// The floor on the engine's threads: the walk lists, the readers take the
// listed files in turn. The waits are the engine's kind, condition
// variables on a slim lock (under Wine they wait in the process).
class ThreadedFloor {
public:
    // The scan's options are the request's: neither whole words nor case.
    ThreadedFloor(const char* folder, const std::string& word, int readers) : m_folder(folder), m_readers(readers) {
        m_scan.pattern = word;
    }

    // The bytes read in all.
    size_t Run() {
        m_paths.clear();
        m_taken = 0;
        m_walkDone = false;
        std::atomic<size_t> bytes{0};
        // The engine's threads: one walks, the readers read.
        std::vector<CThread> threads(1 + m_readers);
        threads[0].Start([this] {
            ::EnumFiles(m_folder, nullptr, 1, Listed, this, nullptr);
            SlimLock hold(m_lock);
            m_walkDone = true;
            hold.Unlock();
            ::WakeAllConditionVariable(&m_listed);
        });
        for (int t = 1; t <= m_readers; ++t) threads[t].Start([this, &bytes] { bytes += Read(); });
        for (CThread& thread : threads) thread.Join();
        return bytes;
    }

private:
    static int Listed(const WIN32_FIND_DATAA* data, const char* path, void* state, void*) {
        if (!Searched(data)) return 1;
        auto& floor = *static_cast<ThreadedFloor*>(state);
        SlimLock hold(floor.m_lock);
        floor.m_paths.emplace_back(path);
        hold.Unlock();
        ::WakeConditionVariable(&floor.m_listed);
        return 1;
    }

    size_t Read() {
        std::vector<char> buffer(kLargestSearchedFile);
        CountingSink sink;
        BufferSearch scan = m_scan;
        scan.sink = &sink;
        size_t bytes = 0;
        for (;;) {
            SlimLock hold(m_lock);
            while (m_taken == m_paths.size() && !m_walkDone) hold.Wait(m_listed);
            if (m_taken == m_paths.size()) return bytes;
            // The list grows while others read: the path is copied out under the lock.
            const std::string path = m_paths[m_taken++];
            hold.Unlock();
            const HANDLE file = OpenAsTheEngineDoes(path.c_str());
            if (file == INVALID_HANDLE_VALUE) continue;
            DWORD got = 0;
            if (::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
                bytes += got;
                SearchBuffer(scan, buffer.data(), path.c_str(), got);
            }
            ::CloseHandle(file);
        }
    }

    const char* m_folder;
    const int m_readers;
    BufferSearch m_scan;
    SlimMutex m_lock;
    CONDITION_VARIABLE m_listed = CONDITION_VARIABLE_INIT;
    std::vector<std::string> m_paths;
    size_t m_taken = 0;
    bool m_walkDone = false;
};

struct Timed {
    const char* name;
    std::function<void()> run;
    // Around each run, outside its time.
    std::function<void()> prepare = [] {};
    std::function<void()> finish = [] {};
    std::vector<double> times;
    double Median() {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        printf("usage: findinfiles_bench FOLDER WORD [RUNS [READERS...]]\n");
        return 1;
    }
    const int runs = argc > 3 ? std::max(0, atoi(argv[3])) : 5;
    std::vector<int> readerCounts;
    for (int i = 4; i < argc; ++i) readerCounts.push_back(std::max(1, atoi(argv[i])));
    if (readerCounts.empty()) readerCounts.push_back(DefaultReaderCount());
    FindInFilesRequest request;
    request.findText = argv[2];
    request.folder = argv[1];
    request.subfolders = true;
    request.readers = readerCounts[0];
    const std::atomic<bool> stop{false};
    FindInFilesCounts counts;
    if (runs == 0) {
        CountingSink sink;
        counts = RunFindInFiles(request, sink, stop);
        printf("find in files with %d readers: %d hits in %d files\n", request.readers, counts.hits, counts.files);
        return counts.hits > 0 ? 0 : 1;
    }
    std::vector<char> buffer(kLargestSearchedFile);
    ThreadedFloor floor(argv[1], request.findText, request.readers);
    size_t floorBytes = 0;
    int walkedFiles = 0;
    std::vector<std::string> paths;
    ::EnumFiles(argv[1], nullptr, 1, ListCallback, &paths, nullptr);
    std::vector<HANDLE> handles;
    FindInFilesRequest oneThread = request;
    oneThread.readers = 1;
    std::vector<Timed> timed;
    timed.push_back({"engine", [&] {
                         CountingSink sink;
                         counts = RunFindInFiles(request, sink, stop);
                     }});
    timed.push_back({"floor", [&] { floorBytes = floor.Run(); }});
    timed.push_back({"walk alone", [&] {
                         walkedFiles = 0;
                         ::EnumFiles(argv[1], nullptr, 1, WalkCallback, &walkedFiles, nullptr);
                     }});
    timed.push_back({"open and close alone", [&] {
                         for (const std::string& path : paths) {
                             const HANDLE file = OpenAsTheEngineDoes(path.c_str());
                             if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
                         }
                     }});
    Timed reads{"read alone", [&] {
                    for (HANDLE file : handles) {
                        OVERLAPPED at{};  // from the start, on a handle opened for plain reads
                        DWORD got = 0;
                        ::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, &at);
                    }
                }};
    reads.prepare = [&] {
        for (const std::string& path : paths) {
            const HANDLE file = OpenAsTheEngineDoes(path.c_str());
            if (file != INVALID_HANDLE_VALUE) handles.push_back(file);
        }
    };
    reads.finish = [&] {
        for (HANDLE file : handles) ::CloseHandle(file);
        handles.clear();
    };
    timed.push_back(reads);
    timed.push_back({"read on threads", [&] {
                         std::atomic<size_t> next{0};
                         std::vector<CThread> threads(request.readers);
                         for (CThread& thread : threads)
                             thread.Start([&] {
                                 std::vector<char> own(kLargestSearchedFile);
                                 for (size_t i; (i = next++) < paths.size();) {
                                     const HANDLE file = OpenAsTheEngineDoes(paths[i].c_str());
                                     if (file == INVALID_HANDLE_VALUE) continue;
                                     DWORD got = 0;
                                     ::ReadFile(file, own.data(), static_cast<DWORD>(own.size()), &got, nullptr);
                                     ::CloseHandle(file);
                                 }
                             });
                         for (CThread& thread : threads) thread.Join();
                     }});
    // Every file's contents, read once before the first scan's clock and
    // kept: 525 MB, so that the scan is timed over the same bytes the
    // engine scans, with no read inside its time.
    std::vector<std::string> contents;
    Timed scanning{"scan alone", [&] {
                       CountingSink sink;
                       BufferSearch scan;
                       scan.pattern = request.findText;
                       scan.wholeWord = request.wholeWord;
                       scan.matchCase = request.matchCase;
                       scan.sink = &sink;
                       for (size_t i = 0; i < contents.size(); ++i)
                           SearchBuffer(scan, contents[i].data(), paths[i].c_str(), contents[i].size());
                   }};
    scanning.prepare = [&] {
        if (!contents.empty()) return;
        CSearchFileReader reader;
        for (const std::string& path : paths) {
            reader.Read(path.c_str(), kLargestSearchedFile);
            contents.emplace_back(reader.Bytes(), reader.Size());
        }
    };
    timed.push_back(scanning);
    timed.push_back({"engine on one thread", [&] {
                         CountingSink sink;
                         RunFindInFiles(oneThread, sink, stop);
                     }});
    std::vector<FindInFilesRequest> others;
    for (size_t i = 1; i < readerCounts.size(); ++i) {
        others.push_back(request);
        others.back().readers = readerCounts[i];
    }
    for (const FindInFilesRequest& other : others)
        timed.push_back({"engine with other readers", [&] {
                             CountingSink sink;
                             RunFindInFiles(other, sink, stop);
                         }});

    for (Timed& t : timed) t.prepare(), t.run(), t.finish();  // warm-up: the tree into the page cache
    for (int i = 0; i < runs; ++i) {
        for (Timed& t : timed) {
            t.prepare();
            ::Sleep(kSettleMs);
            LARGE_INTEGER start, end;
            ::QueryPerformanceCounter(&start);
            t.run();
            ::QueryPerformanceCounter(&end);
            t.finish();
            t.times.push_back(Seconds(start, end));
        }
    }
    const double engine = timed[0].Median();
    const double floorTime = timed[1].Median();
    printf("find in files with %d readers: median %.3f s of %d runs, %d hits in %d files\n", request.readers, engine,
           runs, counts.hits, counts.files);
    // The line findinfiles_bench.sh makes the table's row of.
    printf("floor on the engine's threads (a walk and %d readers: open, read, scan, close each of the %d files "
           "searched, %.0f MB): median %.3f s; engine / floor %.2f\n",
           request.readers, walkedFiles, floorBytes / 1e6, floorTime, engine / floorTime);
    printf("  of the floor, each on one thread: walk alone %.3f s, open and close alone %.3f s, read alone %.3f s\n",
           timed[2].Median(), timed[3].Median(), timed[4].Median());
    printf("  the same opens, reads and closes over the walk's list on %d threads: median %.3f s\n", request.readers,
           timed[5].Median());
    printf("engine's scan alone, on one thread: median %.3f s\n", timed[6].Median());
    printf("engine on one thread: median %.3f s; with %d readers / on one thread %.2f\n", timed[7].Median(),
           request.readers, engine / timed[7].Median());
    for (size_t i = 0; i < others.size(); ++i)
        printf("engine with %d readers: median %.3f s\n", others[i].readers, timed[8 + i].Median());
    return counts.hits > 0 ? 0 : 1;
}
