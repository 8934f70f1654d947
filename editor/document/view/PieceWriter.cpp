#include "PieceWriter.h"

namespace {

// Memory of the undo history: each action costs a record of about 40 bytes
// (with the slack of its growing array, about 60) and a heap block, about
// 90 bytes, and a replacement is two actions; a gap merged into a piece is
// kept twice (removed and inserted). Gaps up to this length are merged.
constexpr sptr_t kShortGap = 80;
// The text of one piece is built apart: this bounds that buffer.
constexpr size_t kPieceSize = 1 << 20;

}  // namespace

sptr_t CPieceWriter::Replace(sptr_t start, sptr_t end, std::string_view text) {
    sptr_t delta = 0;
    if (Pending() && (start - m_copied > kShortGap || m_piece.size() >= kPieceSize)) {
        delta = Flush();
        start += delta;
        end += delta;
    }
    if (Pending() && start > m_copied) {
        const auto* gap = reinterpret_cast<const char*>(
            m_view.Send(SCI_GETRANGEPOINTER, static_cast<uptr_t>(m_copied), start - m_copied));
        m_piece.append(gap, static_cast<size_t>(start - m_copied));
    }
    if (!Pending()) m_start = start;
    m_piece.append(text);
    m_copied = end;
    return delta;
}

sptr_t CPieceWriter::Flush() {
    if (!Pending()) return 0;
    m_view.Send(SCI_SETTARGETRANGE, static_cast<uptr_t>(m_start), m_copied);
    m_view.Send(SCI_REPLACETARGET, m_piece.size(), reinterpret_cast<sptr_t>(m_piece.data()));
    const sptr_t delta = static_cast<sptr_t>(m_piece.size()) - (m_copied - m_start);
    m_shift += delta;
    m_lastEnd = m_start + static_cast<sptr_t>(m_piece.size());
    m_start = -1;
    m_piece.clear();
    return delta;
}
