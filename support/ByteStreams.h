#pragma once
// Where file bytes come from and go to, so that loading and saving can be
// run over memory and over failing streams as well as over files. A read or
// write that fails says why, so the reason reaches whoever tells the user.
#include <cstddef>

#include "Outcome.h"

class IByteSource {
public:
    virtual ~IByteSource() = default;
    // Reads up to size bytes: the count read, 0 at the end.
    virtual Expected<size_t> Read(char* buffer, size_t size) = 0;
};

class IByteSink {
public:
    virtual ~IByteSink() = default;
    // Done only when every byte was written.
    virtual Status Write(const void* data, size_t length) = 0;
};
