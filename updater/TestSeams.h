#pragma once
// The seams of the tests' build of the updater (vantrel_loopback), which the
// shipped program is built without: the variables it reads and the event it
// signals where it holds an install. Shared with the tests that set them.

namespace vantrel {

// A network time-out in milliseconds, in place of the shipped one.
inline constexpr char kTestTimeoutVariable[] = "VANTREL_TEST_TIMEOUT_MS";
// The point where an install or a settle stops for good (InstallProbe's points).
inline constexpr char kTestHoldVariable[] = "VANTREL_TEST_HOLD";
// Signalled, when a test made it, once the install holds there.
inline constexpr char kTestHeldEvent[] = "VantrelTestHeld";

}  // namespace vantrel
