// The network copy against the loopback FTP server that the CTest fixture
// starts (ftp_server.py). The server's folder is reached directly through
// DOVARI_FTP_ROOT to set up and check remote files.
#include "dovari.h"
#include "support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace dovari_test;

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Every byte value, line ends included: a text-mode transfer would change it.
std::string BinaryContent()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes + "\r\n\n\r";
}

class Ftp : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = Env("DOVARI_FTP_ROOT");
        log_ = Env("DOVARI_FTP_LOG");
        ASSERT_FALSE(root_.empty()) << "run through CTest: the server fixture sets DOVARI_FTP_ROOT";
        ASSERT_TRUE(IsFolder(root_));
        // One remote folder per test.
        folder_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        RemoveTree(Remote(""));
        MakeFolder(Remote(""));
    }

    // The server-side file of this test's remote folder.
    std::string Remote(const std::string& name) const
    {
        return name.empty() ? root_ + "\\" + folder_ : root_ + "\\" + folder_ + "\\" + name;
    }

    std::string Location(const std::string& name, const std::string& credentials = "u:p@") const
    {
        return "ftp://" + credentials + "127.0.0.1/" + folder_ + "/" + name;
    }

    std::string Log() const { return ReadFile(log_); }

    TempFolder tmp;
    std::string root_;
    std::string log_;
    std::string folder_;
};

TEST_F(Ftp, UploadSendsTheNamedFileNotOneInTheCurrentFolder)
{
    MakeFolder(tmp.File("sub"));
    WriteFile(tmp.File("sub\\up.bin"), BinaryContent());
    WriteFile(tmp.File("up.bin"), "the same name in the current folder");
    CurrentFolder here(tmp.Path());
    std::string source = tmp.File("sub\\up.bin");
    std::string location = Location("up.bin");

    StdoutCapture out;
    EXPECT_EQ(CopyNetFile(source.c_str(), location.c_str(), 0), 1);
    EXPECT_EQ(out.Text(), "FtpPut(" + location + ", " + Slashed(source) + ", 0)\n");
    EXPECT_EQ(ReadFile(Remote("up.bin")), BinaryContent());
}

TEST_F(Ftp, UploadOfARelativeNameStartsFromTheCurrentFolder)
{
    WriteFile(tmp.File("rel.txt"), "relative");
    CurrentFolder here(tmp.Path());
    std::string location = Location("rel.txt");

    StdoutCapture out;
    EXPECT_EQ(CopyNetFile("rel.txt", location.c_str(), 0), 1);
    EXPECT_EQ(out.Text(), "FtpPut(" + location + ", " + Slashed(tmp.Path()) + "/rel.txt, 0)\n");
    EXPECT_EQ(ReadFile(Remote("rel.txt")), "relative");
}

TEST_F(Ftp, UploadWithTheFlagKeepsAnExistingRemoteFile)
{
    WriteFile(tmp.File("f.txt"), "new");
    WriteFile(Remote("f.txt"), "remote");
    std::string location = Location("f.txt");
    StdoutCapture out;
    EXPECT_EQ(CopyNetFile((tmp.File("f.txt")).c_str(), location.c_str(), 1), 1);
    EXPECT_EQ(out.Text(), "FtpPut(" + location + ", " + Slashed(tmp.File("f.txt")) + ", 1)\n");
    EXPECT_EQ(ReadFile(Remote("f.txt")), "remote");
}

TEST_F(Ftp, UploadWithTheFlagSendsWhenTheRemoteFileIsMissing)
{
    WriteFile(tmp.File("f.txt"), "new");
    std::string location = Location("f.txt");
    StdoutCapture out;
    EXPECT_EQ(CopyNetFile((tmp.File("f.txt")).c_str(), location.c_str(), 1), 1);
    EXPECT_EQ(out.Text(), "FtpPut(" + location + ", " + Slashed(tmp.File("f.txt")) +
                              ", 1)\n[ERROR]: FtpFindFirstFile search file 'f.txt' failed.\n");
    EXPECT_EQ(ReadFile(Remote("f.txt")), "new");
}

// The error numbers are the ones Wine's WinINet gives for these failures.
TEST_F(Ftp, FailedUploadsAnswerZeroAndSayWhy)
{
    WriteFile(tmp.File("f.txt"), "x");
    struct {
        std::string source;
        std::string location;
        std::string report; // what follows the FtpPut line
    } cases[] = {
        {tmp.File("f.txt"), "ftp://u:p@127.0.0.1/no-such-folder/f.txt", "12003\n"},
        {tmp.File("missing.txt"), Location("m.txt"), "[ERROR]: Cannot find file m.txt.\n"},
        {tmp.File("f.txt"), "ftp://u:wrong@127.0.0.1/" + folder_ + "/f.txt", "12015\n"},
        {tmp.File("f.txt"), Location("ro.txt", ""), "[ERROR]: FtpPutFile fail, 12003.\n"}, // anonymous reads only
        {tmp.File("f.txt"), "ftp://127.0.0.1", "[ERROR]: Invalid ftp file ftp://127.0.0.1.\n"},
    };
    for (const auto& c : cases) {
        StdoutCapture out;
        EXPECT_EQ(CopyNetFile(c.source.c_str(), c.location.c_str(), 0), 0) << c.location;
        EXPECT_EQ(out.Text(), "FtpPut(" + c.location + ", " + Slashed(c.source) + ", 0)\n" + c.report);
    }
    EXPECT_FALSE(IsFile(Remote("m.txt")));
    EXPECT_FALSE(IsFile(Remote("ro.txt")));
}

TEST_F(Ftp, DownloadWithoutDestinationLandsInTheCurrentFolder)
{
    WriteFile(Remote("remote.bin"), BinaryContent());
    CurrentFolder here(tmp.Path());
    std::string location = Location("remote.bin", "");
    StdoutCapture out;
    EXPECT_EQ(CopyNetFile(location.c_str(), nullptr, 0), 1);
    EXPECT_EQ(out.Text(), "FtpGet(" + location + ", " + Slashed(tmp.Path()) + "/remote.bin, 0)\n");
    EXPECT_EQ(ReadFile(tmp.File("remote.bin")), BinaryContent());
}

TEST_F(Ftp, DownloadToARelativeNameAndOverAnExistingFile)
{
    WriteFile(Remote("r.txt"), "fresh");
    WriteFile(tmp.File("dest.txt"), "stale");
    CurrentFolder here(tmp.Path());
    std::string location = Location("r.txt");
    StdoutCapture out;
    EXPECT_EQ(CopyNetFile(location.c_str(), "dest.txt", 0), 1);
    EXPECT_EQ(out.Text(), "FtpGet(" + location + ", " + Slashed(tmp.Path()) + "/dest.txt, 0)\n");
    EXPECT_EQ(ReadFile(tmp.File("dest.txt")), "fresh");
}

TEST_F(Ftp, DownloadWithTheFlagAndALocalFileDoesNothing)
{
    WriteFile(Remote("r.txt"), "fresh");
    WriteFile(tmp.File("r.txt"), "local");
    CurrentFolder here(tmp.Path());
    std::string location = Location("r.txt");
    StdoutCapture out;
    EXPECT_EQ(CopyNetFile(location.c_str(), nullptr, 1), 1);
    EXPECT_EQ(out.Text(), "");
    EXPECT_EQ(ReadFile(tmp.File("r.txt")), "local");
}

TEST_F(Ftp, FailedDownloadLeavesTheLocalFileAlone)
{
    WriteFile(tmp.File("kept.txt"), "precious");
    std::string location = Location("missing.txt");
    std::string destination = tmp.File("kept.txt");
    StdoutCapture out;
    EXPECT_EQ(CopyNetFile(location.c_str(), destination.c_str(), 0), 0);
    EXPECT_EQ(out.Text(), "FtpGet(" + location + ", " + Slashed(destination) + ", 0)\n" +
                              "[ERROR]: FtpGetFile fail, 12003.\n");
    EXPECT_EQ(ReadFile(destination), "precious");
    // Nothing of the attempt stays beside it.
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((tmp.File("*")).c_str(), &data);
    int entries = 0;
    do
        entries += data.cFileName[0] != '.';
    while (FindNextFileA(find, &data));
    FindClose(find);
    EXPECT_EQ(entries, 1);
}

TEST_F(Ftp, EachCredentialFormLogsInAsItsUser)
{
    WriteFile(Remote("r.txt"), "x");
    struct {
        const char* credentials;
        const char* logged;
    } cases[] = {
        {"u:p@", "USER 'u' logged in."},
        {"nopw@", "USER 'nopw' logged in."},
        {"", "USER 'anonymous' logged in."},
    };
    for (const auto& c : cases) {
        size_t before = Log().size();
        std::string location = Location("r.txt", c.credentials);
        std::string destination = tmp.File("r.txt");
        StdoutCapture out;
        EXPECT_EQ(CopyNetFile(location.c_str(), destination.c_str(), 0), 1) << location;
        EXPECT_NE(Log().find(c.logged, before), std::string::npos) << location;
        EXPECT_EQ(ReadFile(destination), "x");
    }
}

TEST_F(Ftp, LocationWithoutFolderUsesTheLoginFolder)
{
    std::string name = folder_ + ".txt";
    WriteFile(root_ + "\\" + name, "top");
    StdoutCapture out;
    EXPECT_EQ(CopyNetFile(("ftp://127.0.0.1/" + name).c_str(), (tmp.File("top.txt")).c_str(), 0), 1);
    EXPECT_EQ(ReadFile(tmp.File("top.txt")), "top");
    DeleteFileA((root_ + "\\" + name).c_str());
}

TEST_F(Ftp, DeleteNetFileRemovesARemoteFile)
{
    WriteFile(Remote("gone.txt"), "x");
    StdoutCapture out;
    EXPECT_EQ(DeleteNetFile(Location("gone.txt").c_str()), 1);
    EXPECT_FALSE(IsFile(Remote("gone.txt")));
    EXPECT_EQ(out.Text(), "");
}

TEST_F(Ftp, DeleteNetFileOfAMissingRemoteFileAnswersZero)
{
    StdoutCapture out;
    EXPECT_EQ(DeleteNetFile(Location("missing.txt").c_str()), 0);
    EXPECT_EQ(out.Text(), "[ERROR]: FtpDeleteFile fail, 12003.\n");
}

} // namespace
