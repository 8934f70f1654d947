#pragma once
// Writes the component's UTF-8 text in encodings 0-3, chunk by chunk. A
// character split between two chunks is kept whole; a byte that starts no
// valid sequence is written as a unit of its own value.
#include <cstddef>
#include <vector>

#include "ByteStreams.h"
#include "EncodingCodes.h"

class CUnicodeFileWriter {
public:
    void SetEncoding(EncodingCode encoding) { m_encoding = encoding; }  // 0-3
    void SetWriteBom(bool writeBom) { m_writeBom = writeBom; }
    void Open(IByteSink* sink);
    // Fails when no sink is open or the sink failed, now or before (with
    // the sink's first failure).
    Status Write(const char* data, size_t length);
    // Writes what is still held: the mark of an empty text, a cut sequence.
    Status Close();

private:
    Status WriteMarkIfPending();
    Status WriteUtf16(const unsigned char* data, size_t length);
    void PutUnit(unsigned unit);
    void PutCodePoint(unsigned codePoint);
    Status Emit(const void* data, size_t length);
    // No sink is open.
    static Status NoSink() { return Failure{ERROR_INVALID_HANDLE}; }

    IByteSink* m_sink = nullptr;
    EncodingCode m_encoding = kEncodingAnsi;
    bool m_writeBom = true;
    bool m_markPending = false;
    Status m_written;  // the sink's first failure
    std::vector<unsigned char> m_units;
    unsigned char m_tail[4] = {};
    size_t m_tailLength = 0;
};
