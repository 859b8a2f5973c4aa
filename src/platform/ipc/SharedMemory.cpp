#include "platform/ipc/SharedMemory.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/LastError.h"
#include "platform/ipc/NamedObjectPath.h"

namespace platform {

namespace {

// Who holds a block is kept with open-file-description locks on two bytes of its own file; the
// kernel drops them when the last descriptor closes, also when the process is killed.
// - the gate byte: held exclusively by one opener at a time, so that "is anybody holding this
//   block?" and "then I reset it" happen as one step, and the creator's initialisation ends
//   before anybody else can look;
// - the holder byte: every holder keeps a shared lock on it for as long as it has the block.
// The locks lie on the file, not in its bytes, so they never touch the data.
constexpr off_t GateByte = 0;
constexpr off_t HolderByte = 1;

int SetLock(int descriptor, off_t byte, short type, bool wait)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    int result;
    do {
        result = fcntl(descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

std::optional<SharedMemory> Fail(DWORD error)
{
    SetLastError(error);
    return std::nullopt;
}

// Sizes the file for a new block; truncating to 0 first zeroes whatever an earlier one left.
int Recreate(int descriptor, std::size_t size)
{
    if (ftruncate(descriptor, 0) != 0 || ftruncate(descriptor, static_cast<off_t>(size)) != 0) {
        return errno;
    }
    return 0;
}

} // namespace

std::optional<SharedMemory> SharedMemory::Open(std::string_view name, std::size_t size,
                                               const Initialiser& initialise, Lifetime lifetime)
{
    const auto file = NamedObjectPath(name, "shm");
    if (!file) {
        return std::nullopt;
    }
    return OpenFile(*file, size, initialise, lifetime);
}

std::optional<SharedMemory> SharedMemory::OpenFile(const std::filesystem::path& file, std::size_t size,
                                                   const Initialiser& initialise, Lifetime lifetime)
{
    if (size == 0) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        return Fail(Win32ErrorFromErrno(errno));
    }
    auto failAndClose = [descriptor](DWORD error) {
        close(descriptor);
        return Fail(error);
    };
    // The runtime folder is private, but a file planted there by somebody else is still refused.
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return failAndClose(Win32ErrorFromErrno(errno));
    }
    if (!S_ISREG(status.st_mode) || status.st_uid != geteuid() || (status.st_mode & 0077) != 0) {
        return failAndClose(ERROR_ACCESS_DENIED);
    }

    if (int error = SetLock(descriptor, GateByte, F_WRLCK, true); error != 0) {
        return failAndClose(Win32ErrorFromErrno(error));
    }
    // From here on the gate is held; closing the descriptor releases it with everything else.
    // The size is read again: another opener may have re-created the block meanwhile.
    if (fstat(descriptor, &status) != 0) {
        return failAndClose(Win32ErrorFromErrno(errno));
    }
    bool created = false;
    const int probe = SetLock(descriptor, HolderByte, F_WRLCK, false);
    if (probe == 0) {
        // Nobody alive holds the block.
        if (lifetime == Lifetime::WhileHeld || status.st_size == 0) {
            if (int error = Recreate(descriptor, size); error != 0) {
                return failAndClose(Win32ErrorFromErrno(error));
            }
            created = true;
        }
    } else if (probe != EAGAIN && probe != EACCES) {
        return failAndClose(Win32ErrorFromErrno(probe));
    }
    if (!created && static_cast<std::size_t>(status.st_size) < size) {
        return failAndClose(ERROR_INVALID_PARAMETER);
    }
    // Converting our exclusive holder lock to a shared one, or joining the other holders; no
    // exclusive holder lock can exist while we have the gate, so this never waits long.
    if (int error = SetLock(descriptor, HolderByte, F_RDLCK, true); error != 0) {
        return failAndClose(Win32ErrorFromErrno(error));
    }
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (data == MAP_FAILED) {
        return failAndClose(Win32ErrorFromErrno(errno));
    }
    SharedMemory block(descriptor, data, size, created);
    if (created && initialise) {
        initialise(data, size);
    }
    SetLock(descriptor, GateByte, F_UNLCK, false);
    return block;
}

SharedMemory::SharedMemory(int descriptor, void* data, std::size_t size, bool created)
    : descriptor_(descriptor), data_(data), size_(size), created_(created)
{
}

SharedMemory::SharedMemory(SharedMemory&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)), created_(std::exchange(other.created_, false))
{
}

SharedMemory& SharedMemory::operator=(SharedMemory&& other) noexcept
{
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        created_ = std::exchange(other.created_, false);
    }
    return *this;
}

SharedMemory::~SharedMemory()
{
    Close();
}

void SharedMemory::Close()
{
    if (data_ != nullptr) {
        munmap(data_, size_);
        data_ = nullptr;
    }
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
}

} // namespace platform
