// Join lines (select all, then 214) on a real view: 2 MB of 36,000 short
// lines and 48 MB of lines, the time of the join and of its undo. The join
// was quadratic in the lines: 145 s for the first document.
#include <windows.h>

#include <cstdio>
#include <string>

#include "BenchClock.h"
#include "ViewFixture.h"
#include "resource.h"

namespace {

std::string Document(size_t size) {
    std::string text;
    text.reserve(size + 64);
    for (int i = 0; text.size() < size; ++i)
        text += "    value_" + std::to_string(i) + " = compute(" + std::to_string(i % 97) + ");\r\n";
    return text;
}

}  // namespace

int main() {
    std::printf("Join lines of the whole document, on a real view:\n");
    for (const size_t size : {size_t{2} * 1000 * 1000, size_t{48} * 1000 * 1000}) {
        const std::string text = Document(size);
        ViewWindow w;
        w.SetText(text);
        w.Send(SCI_EMPTYUNDOBUFFER);
        const sptr_t lines = w.Send(SCI_GETLINECOUNT);
        w.Command(ID_EDIT_SELECT_ALL);
        double start = Now();
        w.Command(ID_EDIT_LINES_JOIN);
        const double join = Now() - start;
        if (w.Send(SCI_GETLINECOUNT) != 1) {
            std::printf("the lines were not joined\n");
            return 1;
        }
        start = Now();
        w.Command(ID_EDIT_UNDO);
        const double undo = Now() - start;
        std::printf("  %5.1f MB, %8ld lines: join %7.3f s, undo %7.3f s\n", static_cast<double>(text.size()) / 1e6,
                    static_cast<long>(lines), join, undo);
    }
    return 0;
}
