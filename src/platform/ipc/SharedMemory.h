#pragma once
// A named block of memory shared by the processes of this suite instance, in place of a
// page-file-backed file mapping.
//
// The first process to open a block creates it, sees Created() == true and initialises it;
// later processes open it as it is. A block lives while any process of the suite holds it:
// once every holder has closed it or died (SIGKILL included), the next opener creates it again,
// zeroed. A block may instead be given the lifetime of the runtime folder (the user's session),
// for tables that must outlive the processes that fill them.
//
// Byte layouts: a block is raw bytes shared by programs built separately, so a caller keeps its
// layout as a plain struct of fixed-width integers and fixed arrays, with static_assert on its
// size and on the offset of every field the format fixes, and never places C++ objects with
// pointers, virtual functions or owned memory in it.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace platform {

class SharedMemory {
public:
    enum class Lifetime {
        WhileHeld, // reset when no process of the suite holds it any more
        Session,   // kept until the runtime folder goes
    };

    // Runs in the creating process before any other process can open the block; the block is
    // zeroed when it runs.
    using Initialiser = std::function<void(void* data, std::size_t size)>;

    // Creates or opens block `name` of `size` bytes. Fails, with the last error set, for a bad
    // name, a size of 0, an existing block smaller than `size`, or a system failure.
    static std::optional<SharedMemory> Open(std::string_view name, std::size_t size,
                                            const Initialiser& initialise = {},
                                            Lifetime lifetime = Lifetime::WhileHeld);

    // The same for a block in a given file of the runtime folder; the other named objects are
    // built on it.
    static std::optional<SharedMemory> OpenFile(const std::filesystem::path& file, std::size_t size,
                                                const Initialiser& initialise, Lifetime lifetime);

    SharedMemory(SharedMemory&& other) noexcept;
    SharedMemory& operator=(SharedMemory&& other) noexcept;
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;
    ~SharedMemory();

    // True in the process whose Open created (or re-created) the block, for the life of this
    // object.
    bool Created() const { return created_; }
    void* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    SharedMemory(int descriptor, void* data, std::size_t size, bool created);
    void Close();

    int descriptor_ = -1;
    void* data_ = nullptr;
    std::size_t size_ = 0;
    bool created_ = false;
};

} // namespace platform
