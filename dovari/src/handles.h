// Owning wrappers for the handle kinds only the DLL uses.
#pragma once

#include "UniqueHandle.h"

#include <winsvc.h>

namespace dovari {

struct ServiceHandleTraits {
    using Value = SC_HANDLE;
    static Value invalid() { return nullptr; }
    static bool valid(Value h) { return h != nullptr; }
    static bool close(Value h) { return CloseServiceHandle(h) != FALSE; }
};

using UniqueService = Unique<ServiceHandleTraits>;

} // namespace dovari
