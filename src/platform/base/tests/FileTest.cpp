#include "platform/base/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/FileException.h"
#include "platform/base/LastError.h"
#include "platform/base/Roots.h"
#include "platform/base/TempFile.h"

namespace platform {
namespace {

class FileTest : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    void Put(const std::string& name, const std::string& content) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << content;
    }

    std::string Contents(const std::string& name) const
    {
        std::ifstream stream(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    TempFolder folder_{WritableRoot().string(), "file-"};
};

TEST_F(FileTest, OpenFailuresCarryTheirCause)
{
    std::filesystem::create_directory(PathOf("folder"));
    struct Case {
        std::string path;
        UINT flags;
        FileException::Cause cause;
        DWORD osError;
    };
    const Case cases[] = {
        {PathOf("missing.dat"), File::modeRead, FileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {PathOf("nofolder/x.dat"), File::modeRead, FileException::badPath, ERROR_PATH_NOT_FOUND},
        {PathOf("nofolder/x.dat"), File::modeCreate | File::modeWrite, FileException::badPath, ERROR_PATH_NOT_FOUND},
        {PathOf("folder"), File::modeRead, FileException::accessDenied, ERROR_ACCESS_DENIED},
        {PathOf("folder"), File::modeReadWrite, FileException::accessDenied, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        File file;
        FileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.GetCause(), c.cause);
        EXPECT_EQ(error.GetOsError(), static_cast<LONG>(c.osError));
        EXPECT_EQ(error.GetFileName(), c.path);
    }
}

TEST_F(FileTest, NoPermissionIsAccessDenied)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    Put("locked.dat", "secret");
    ASSERT_EQ(chmod(PathOf("locked.dat").c_str(), 0), 0);
    File file;
    FileException error;
    EXPECT_FALSE(file.Open(PathOf("locked.dat"), File::modeRead, &error));
    EXPECT_EQ(error.GetCause(), FileException::accessDenied);
    EXPECT_EQ(error.GetOsError(), static_cast<LONG>(ERROR_ACCESS_DENIED));
}

TEST_F(FileTest, ThrowingConstructorTellsWhichFile)
{
    try {
        File file(PathOf("missing.dat"), File::modeRead);
        FAIL() << "opened a missing file";
    } catch (const FileException& error) {
        EXPECT_EQ(error.GetCause(), FileException::fileNotFound);
        EXPECT_EQ(error.GetErrorMessage(), PathOf("missing.dat") + " was not found.");
    }
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    Put("data.bin", "old contents");
    {
        File file(PathOf("data.bin"), File::modeCreate | File::modeNoTruncate | File::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 12u);
        file.SeekToEnd();
        file.Write("!", 1);
    }
    EXPECT_EQ(Contents("data.bin"), "old contents!");
    {
        File file(PathOf("data.bin"), File::modeCreate | File::modeWrite | File::shareDenyWrite);
        EXPECT_EQ(file.GetLength(), 0u);
    }
    EXPECT_EQ(Contents("data.bin"), "");
}

TEST_F(FileTest, ReadsWritesSeeksAndSetsLength)
{
    File file(PathOf("data.bin"), File::modeCreate | File::modeReadWrite | File::typeBinary);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.Seek(-4, FileBase::end), 6u);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file.Seek(2, FileBase::begin), 2u);
    EXPECT_EQ(file.Seek(1, FileBase::current), 3u);
    try {
        file.Seek(-20, FileBase::current);
        FAIL() << "seek before the start";
    } catch (const FileException& error) {
        EXPECT_EQ(error.GetCause(), FileException::badSeek);
    }
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    file.Flush();
    file.Close();
    file.Close();
    EXPECT_EQ(Contents("data.bin"), "01234");
}

TEST_F(FileTest, WrongDirectionAndClosedFileAreRefused)
{
    Put("data.bin", "abc");
    File reading(PathOf("data.bin"), File::modeRead);
    try {
        reading.Write("x", 1);
        FAIL() << "wrote to a file opened for reading";
    } catch (const FileException& error) {
        EXPECT_EQ(error.GetCause(), FileException::accessDenied);
    }
    File closed;
    try {
        char byte = 0;
        closed.Read(&byte, 1);
        FAIL() << "read from a closed file";
    } catch (const FileException& error) {
        EXPECT_EQ(error.GetCause(), FileException::invalidFile);
    }
}

TEST_F(FileTest, BackslashIsASeparator)
{
    std::filesystem::create_directory(PathOf("sub"));
    const std::string windowsStyle = folder_.Path() + "\\sub\\note.txt";
    {
        File file(windowsStyle, File::modeCreate | File::modeWrite);
        file.Write("x", 1);
        EXPECT_EQ(file.GetFilePath(), PathOf("sub/note.txt"));
        EXPECT_EQ(file.GetFileName(), "note.txt");
    }
    EXPECT_EQ(Contents("sub/note.txt"), "x");
}

TEST_F(FileTest, RemoveAndRenameRaiseFileExceptions)
{
    Put("a.dat", "A");
    Put("b.dat", "B");
    std::filesystem::create_directory(PathOf("folder"));

    const auto causeOf = [](auto action) {
        try {
            action();
        } catch (const FileException& error) {
            return error.GetCause();
        }
        return FileException::none;
    };
    EXPECT_EQ(causeOf([&] { File::Remove(PathOf("missing.dat")); }), FileException::fileNotFound);
    EXPECT_EQ(causeOf([&] { File::Remove(PathOf("folder")); }), FileException::accessDenied);
    EXPECT_EQ(causeOf([&] { File::Rename(PathOf("missing.dat"), PathOf("c.dat")); }), FileException::fileNotFound);
    // An existing target is never replaced.
    EXPECT_EQ(causeOf([&] { File::Rename(PathOf("a.dat"), PathOf("b.dat")); }), FileException::accessDenied);
    EXPECT_EQ(Contents("b.dat"), "B");

    File::Rename(PathOf("a.dat"), PathOf("c.dat"));
    EXPECT_EQ(Contents("c.dat"), "A");
    File::Remove(PathOf("c.dat"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("c.dat")));
}

TEST(FileException, MessagesNameTheFile)
{
    struct Case {
        FileException::Cause cause;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {FileException::fileNotFound, "run.fsa", "run.fsa was not found."},
        {FileException::accessDenied, "run.fsa", "Access to run.fsa was denied."},
        {FileException::diskFull, "run.fsa", "Disk full while accessing run.fsa."},
        {FileException::endOfFile, "", "An attempt was made to access an unnamed file past its end."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileException(c.cause, -1, c.name).GetErrorMessage(), c.text);
    }
}

TEST(FileException, ErrnoMapsToCause)
{
    struct Case {
        int errnoValue;
        FileException::Cause cause;
    };
    const Case cases[] = {
        {ENOENT, FileException::fileNotFound},   {ENOTDIR, FileException::badPath},
        {EMFILE, FileException::tooManyOpenFiles}, {EACCES, FileException::accessDenied},
        {EISDIR, FileException::accessDenied},   {EBADF, FileException::invalidFile},
        {ENOSPC, FileException::diskFull},       {EIO, FileException::hardIO},
        {ESPIPE, FileException::badSeek},        {ENOMEM, FileException::genericException},
        {EFBIG, FileException::diskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errnoValue);
        EXPECT_EQ(FileException::ErrnoToCause(c.errnoValue), c.cause);
        const FileException error = FileException::FromErrno(c.errnoValue, "x");
        EXPECT_EQ(error.GetCause(), c.cause);
        EXPECT_EQ(error.GetOsError(), static_cast<LONG>(Win32ErrorFromErrno(c.errnoValue)));
    }
    // A write past the file-size limit reads as a full disk also from its Win32 number.
    EXPECT_EQ(FileException::OsErrorToCause(Win32ErrorFromErrno(EFBIG)), FileException::diskFull);
}

} // namespace
} // namespace platform
