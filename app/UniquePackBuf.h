#pragma once
// The owner of a dovari pack buffer in the handles' style: the buffer is
// freed with PackBufFree when its owner goes.
#include <dovari.h>

#include "UniqueHandle.h"

struct PackBufTraits {
    using Value = PackBuf*;
    static Value invalid() { return nullptr; }
    static bool valid(Value buffer) { return buffer != nullptr; }
    static bool close(Value buffer) { return ::PackBufFree(buffer) != 0; }
};
using UniquePackBuf = Unique<PackBufTraits>;
