/*
 * Adds each match to the record: a variable-length step in m_steps and, only when the match's text
 * is not the pattern, its length and bytes in m_originals. The last end, the growth and the undo
 * caret are updated alongside. ForEach reads this same layout back, so the order of writes here
 * must match it.
 */
#include "ReplaceAllRecord.h"

#include <cstring>

namespace {

template <class Bytes>
void AppendNumber(Bytes& out, uint64_t value) {
    // Seven bits a byte, low bits first, with the high bit set while more follow: 300 is written
    // as 0xAC, 0x02.
    while (value >= 0x80) {
        out.push_back(static_cast<typename Bytes::value_type>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<typename Bytes::value_type>(value));
}

}  // namespace

void CReplaceAllRecord::Add(int64_t start, int64_t length, const char* text) {
    // When the lengths differ, the || stops before memcmp.
    const bool differs = static_cast<size_t>(length) != m_pattern.size() ||
                         std::memcmp(text, m_pattern.data(), m_pattern.size()) != 0;
    // Start at 12 after a last end of 10, with differing text, gives (2 << 1) | 1 = 5, one byte.
    // start must not be before m_end.
    AppendNumber(m_steps, (static_cast<uint64_t>(start - m_end) << 1) | (differs ? 1 : 0));
    if (differs) {
        AppendNumber(m_originals, static_cast<uint64_t>(length));
        m_originals.append(text, static_cast<size_t>(length));
    }
    if (m_count == 0) {
        m_undoCaret = start + length;
    } else if (m_firstRun && m_replacement.empty() && start == m_end) {
        m_undoCaret = start + length;
    } else {
        m_firstRun = false;
    }
    m_end = start + length;
    // A 3-byte replacement over a 5-byte match adds -2.
    m_growth += static_cast<int64_t>(m_replacement.size()) - length;
    ++m_count;
}

void CReplaceAllRecord::Trim() {
    m_steps.shrink_to_fit();
    m_originals.shrink_to_fit();
}

// Counts the capacity, not the size, of each buffer, so it falls after Trim.
size_t CReplaceAllRecord::Size() const {
    return sizeof(*this) + m_steps.capacity() + m_originals.capacity() + m_pattern.capacity() +
           m_replacement.capacity();
}
