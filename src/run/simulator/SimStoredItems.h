#pragma once
// The instrument's remembered items (consumables, dates, counters) and their file
// "wynvstg.log": 31 records of 38 bytes at 38 x row in a 2048-byte file. The file lives in the
// simulator's folder and is replaced atomically, so a process killed while writing leaves the
// previous file whole. In multi-instrument mode no file is used and the four date items read as
// the time the simulator was built.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class CSimStoredItems {
public:
    static constexpr std::size_t kRows = 31;
    static constexpr std::size_t kRecordSize = 38;
    static constexpr std::size_t kFileSize = 2048;
    static constexpr std::size_t kValueLength = 32;
    static constexpr const char* kFileName = "wynvstg.log";

    // `constructionTime` is the text the date items answer in multi-instrument mode.
    CSimStoredItems(std::filesystem::path folder, bool largeModel, bool multiInstrument,
                    std::string constructionTime);

    // Reads the file: true when it is fresh (missing, empty or unreadable, or opened again by this
    // load because a save had closed it), false when the file opened at construction held
    // records, false in multi-instrument mode. Records whose number does not match their row are
    // skipped.
    bool Load();
    // Takes the rows from the file's bytes; false when `bytes` is empty.
    bool LoadFrom(std::string_view bytes);
    // Writes the 2048-byte file and closes it; nothing in multi-instrument mode. False when the
    // write failed.
    bool Save();
    // The file's bytes as Save writes them.
    std::string Image() const;

    bool Has(int item) const;
    std::string Get(int item) const;
    void Set(int item, std::string_view text);

    std::uint32_t Error() const { return error_; }
    std::filesystem::path FilePath() const { return folder_ / kFileName; }

private:
    struct Row {
        int item;
        std::string value;
    };

    Row* Find(int item);
    const Row* Find(int item) const;
    void ApplyModelFixUps();
    // Opens the file for update (created empty when missing); false and error 2 when it cannot.
    bool OpenFile();

    std::filesystem::path folder_;
    bool largeModel_;
    bool multiInstrument_;
    std::string constructionTime_;
    std::array<Row, kRows> rows_;
    std::uint32_t error_ = 0;
    bool open_ = false;
};
