/*
 * Encodes the component's UTF-8 text into a sink in codes 0-3. Open resets the per-file state;
 * each Write sends the mark once, then passes bytes through for codes 0 and 3 or decodes them into
 * UTF-16 units; Close sends a still pending mark and any held bytes and drops the sink. m_written
 * keeps the sink's first failure, and every later Emit returns it without writing.
 */
#include "UnicodeFileWriter.h"

#include <algorithm>
#include <cstring>

#include "EncodingCodes.h"
#include "Utf8.h"

void CUnicodeFileWriter::Open(IByteSink* sink) {
    m_sink = sink;
    m_markPending = true;
    m_written = Status::Done();
    m_tailLength = 0;
}

// After a failure the sink is not called again, and an empty length never reaches it.
Status CUnicodeFileWriter::Emit(const void* data, size_t length) {
    if (!m_sink) return NoSink();
    if (m_written && length > 0) m_written = m_sink->Write(data, length);
    return m_written;
}

Status CUnicodeFileWriter::WriteMarkIfPending() {
    if (!m_markPending) return m_written;
    m_markPending = false;
    if (!m_writeBom) return m_written;
    static const unsigned char utf8[] = {0xEF, 0xBB, 0xBF};
    static const unsigned char be[] = {0xFE, 0xFF};
    static const unsigned char le[] = {0xFF, 0xFE};
    switch (m_encoding) {
    case kEncodingUtf16Be: return Emit(be, sizeof(be));
    case kEncodingUtf16Le: return Emit(le, sizeof(le));
    case kEncodingUtf8: return Emit(utf8, sizeof(utf8));
    default: return m_written;
    }
}

Status CUnicodeFileWriter::Write(const char* data, size_t length) {
    if (!m_sink) return NoSink();
    if (Status marked = WriteMarkIfPending(); !marked) return marked;
    if (m_encoding == kEncodingUtf16Be || m_encoding == kEncodingUtf16Le)
        return WriteUtf16(reinterpret_cast<const unsigned char*>(data), length);
    return Emit(data, length);
}

void CUnicodeFileWriter::PutUnit(unsigned unit) {
    if (m_encoding == kEncodingUtf16Be) {
        m_units.push_back(static_cast<unsigned char>(unit >> 8));
        m_units.push_back(static_cast<unsigned char>(unit));
    } else {
        m_units.push_back(static_cast<unsigned char>(unit));
        m_units.push_back(static_cast<unsigned char>(unit >> 8));
    }
}

void CUnicodeFileWriter::PutCodePoint(unsigned codePoint) {
    if (codePoint < 0x10000) {
        PutUnit(codePoint);
        return;
    }
    // Example: U+1F600 leaves 0xF600, giving units D83D and DE00.
    codePoint -= 0x10000;
    PutUnit(0xD800 + (codePoint >> 10));
    PutUnit(0xDC00 + (codePoint & 0x3FF));
}

Status CUnicodeFileWriter::WriteUtf16(const unsigned char* data, size_t length) {
    m_units.clear();
    // At most two output bytes per input byte: an invalid byte or a one-byte sequence gives one
    // unit, a four-byte sequence two.
    m_units.reserve(2 * (length + m_tailLength));
    size_t pos = 0;
    if (m_tailLength > 0) {
        // Finish the sequence cut at the end of the last chunk.
        unsigned char joined[8];
        // The tail holds at most three bytes and a sequence needs at most four, so it stays
        // incomplete only when all of data was taken.
        const size_t take = std::min<size_t>(length, 4);
        std::memcpy(joined, m_tail, m_tailLength);
        std::memcpy(joined + m_tailLength, data, take);
        const size_t available = m_tailLength + take;
        size_t i = 0;
        while (i < m_tailLength) {
            const Utf8Sequence s = DecodeUtf8(joined + i, available - i);
            if (s.incomplete && take == length) {
                std::memmove(m_tail, joined + i, available - i);
                m_tailLength = available - i;
                return Emit(m_units.data(), m_units.size());
            }
            PutCodePoint(s.codePoint);
            i += s.length;
        }
        // With tail E4 B8 and data AD 41, i ends at 3 and pos at 1.
        pos = i - m_tailLength;
        m_tailLength = 0;
    }
    while (pos < length) {
        const Utf8Sequence s = DecodeUtf8(data + pos, length - pos);
        if (s.incomplete) {
            m_tailLength = length - pos;
            std::memcpy(m_tail, data + pos, m_tailLength);
            break;
        }
        PutCodePoint(s.codePoint);
        pos += s.length;
    }
    return Emit(m_units.data(), m_units.size());
}

Status CUnicodeFileWriter::Close() {
    if (!m_sink) return NoSink();
    Status closed = WriteMarkIfPending();
    if (closed && m_tailLength > 0) {
        m_units.clear();
        // The tail is set only for UTF-16; a sequence never finished is written byte by byte, each
        // as a unit of its own value.
        for (size_t i = 0; i < m_tailLength; ++i) PutUnit(m_tail[i]);
        m_tailLength = 0;
        closed = Emit(m_units.data(), m_units.size());
    }
    m_sink = nullptr;
    return closed;
}
