#pragma once
// Asking the update server whether a newer package exists: the machine
// texts sent with the question, the HTTP request (on a worker, bounded, with
// a window and Cancel when the user asked), and the decision that opens the
// update dialog.
#include <string>

#include "UpdaterContext.h"

namespace vantrel {

// The hardware address text of the machine's first qualifying adapter.
std::string ReadAdapterAddress();
// The processor identification text (leaf 0).
std::string ReadProcessorId();

// The whole check may take this many time-outs, redirects included; then
// it ends as timed out.
inline constexpr DWORD kCheckBoundInTimeouts = 3;

// The whole query against the context's server: shows the boxes of its
// failures and, for a newer package, the update dialog.
void QueryLatestVersion(UpdaterContext& context);

}  // namespace vantrel
