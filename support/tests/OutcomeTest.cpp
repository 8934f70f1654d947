// A result carries its value or the reason there is none, and the reason is
// the error of the call that failed, not of whatever ran after it.
#include <gtest/gtest.h>
#include <windows.h>
#include <wininet.h>

#include <memory>
#include <string>

#include "Outcome.h"

namespace {

Expected<std::unique_ptr<int>> OpenMissing(const char* path) {
    HANDLE file = ::CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Failure failure = LastFailure(path);
        // Later calls may set the thread's error again; the failure keeps the first.
        ::SetLastError(ERROR_SUCCESS);
        return failure;
    }
    ::CloseHandle(file);
    return std::make_unique<int>(1);
}

}  // namespace

TEST(Outcome, AFailureKeepsTheErrorOfTheCallThatFailed) {
    const Expected<std::unique_ptr<int>> opened = OpenMissing("C:\\no such folder\\no such file.txt");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.Error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(opened.Reason().what, "C:\\no such folder\\no such file.txt");
    const Status status = opened.AsStatus();
    EXPECT_TRUE(status.Failed());
    EXPECT_EQ(status.Error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(SystemText(status.Error()).empty());
    EXPECT_NE(SystemText(status.Error()).back(), '\n');
}

TEST(Outcome, AValueMovesOutWhole) {
    Expected<std::unique_ptr<int>> made = std::make_unique<int>(7);
    ASSERT_TRUE(made);
    EXPECT_EQ(made.Error(), 0u);
    std::unique_ptr<int> taken = std::move(made).Value();
    EXPECT_EQ(*taken, 7);

    const Expected<int> none = Failure{0, "no value"};
    EXPECT_EQ(none.ValueOr(3), 3);
    EXPECT_EQ(none.Error(), 0u) << "a failure that is not the system's has no code";
    EXPECT_TRUE(Status());
    EXPECT_EQ(Status::Done().Error(), 0u);
}

TEST(Outcome, ALibrarysOwnTextsComeBeforeTheSystems) {
    const HMODULE network = ::LoadLibraryA("wininet.dll");
    ASSERT_TRUE(network);
    const std::string timeout = SystemText(ERROR_INTERNET_TIMEOUT, network);
    EXPECT_FALSE(timeout.empty());
    EXPECT_NE(timeout.back(), '\n');
    EXPECT_EQ(SystemText(ERROR_FILE_NOT_FOUND, network), SystemText(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(SystemText(ERROR_FILE_NOT_FOUND, nullptr), SystemText(ERROR_FILE_NOT_FOUND));
    ::FreeLibrary(network);
}
