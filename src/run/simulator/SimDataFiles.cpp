#include "run/simulator/SimDataFiles.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kDyeFields = 32;
constexpr std::size_t kCurrentFields = 10;
constexpr std::size_t kDyeWindow = 2560;
constexpr std::size_t kCurrentWindow = 640;
constexpr std::uint8_t kDefaultTemperature = 40;

std::string DyeFiller()
{
    std::string line;
    for (std::size_t i = 0; i < kDyeFields; ++i) {
        line += "0\t";
    }
    return line + "\r\n";
}

SimScanRecord DefaultRecord(std::size_t capillary)
{
    SimScanRecord record{};
    record.capillary = static_cast<std::uint8_t>(capillary);
    record.temperature = kDefaultTemperature;
    return record;
}

} // namespace

std::vector<long> ParsePlaybackLine(std::string_view line, std::size_t fields)
{
    std::vector<long> values;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t end = line.find('\t', at);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        const std::string_view field = line.substr(at, end - at);
        if (field.empty() || field.size() > 10 ||
            !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return {};
        }
        long value = 0;
        for (char c : field) {
            value = value * 10 + (c - '0');
        }
        values.push_back(value);
        at = end + 1;
    }
    return values.size() == fields ? values : std::vector<long>{};
}

CSimDataFiles::CSimDataFiles(const std::filesystem::path& folder)
{
    if (!Open(dye_, folder / kDyeFileName, kDyeWindow, 512, DyeFiller()) ||
        !Open(current_, folder / kCurrentFileName, kCurrentWindow, 256, "0\t0\t0\t0\t0\t0\t0\t0\t0\t40\t\r\n")) {
        error_ = 2;
        return;
    }
    SkipHeader(dye_);
    SkipHeader(current_);
}

bool CSimDataFiles::Open(Source& source, const std::filesystem::path& path, std::size_t windowSize,
                         std::size_t headerBytes, std::string filler)
{
    source.file.open(path, std::ios::binary);
    if (!source.file) {
        return false;
    }
    source.file.seekg(0, std::ios::end);
    source.length = static_cast<std::uint64_t>(source.file.tellg());
    source.windowSize = windowSize;
    source.headerBytes = headerBytes;
    source.filler = std::move(filler);
    return true;
}

void CSimDataFiles::SkipHeader(Source& source)
{
    std::string head(source.headerBytes, '\0');
    source.file.clear();
    source.file.seekg(0);
    source.file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(source.file.gcount()));
    const std::size_t end = head.find("\r\n");
    source.position = end == std::string::npos ? 0 : end + 2;
    source.ended = false;
}

std::vector<std::vector<long>> CSimDataFiles::TakeLines(Source& source, std::size_t fields, bool& windowFailed)
{
    std::vector<std::vector<long>> lines;
    windowFailed = false;
    std::string window(source.windowSize, '\0');
    const std::uint64_t remaining = source.length - std::min(source.position, source.length);
    std::size_t got = 0;
    if (remaining > 0) {
        source.file.clear();
        source.file.seekg(static_cast<std::streamoff>(source.position));
        source.file.read(window.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(remaining, window.size())));
        got = static_cast<std::size_t>(source.file.gcount());
        if (got == 0) {
            windowFailed = true;
            return lines;
        }
    }
    for (std::size_t filled = got; filled < window.size();) {
        const std::size_t take = std::min(source.filler.size(), window.size() - filled);
        window.replace(filled, take, source.filler, 0, take);
        filled += take;
    }

    std::size_t at = 0;
    for (std::size_t scan = 0; scan < kScansPerPacket; ++scan) {
        std::string line;
        bool ended = false;
        bool usedUp = false;
        while (!ended) {
            if (at >= window.size()) {
                usedUp = true;
                break;
            }
            const char c = window[at++];
            if (c == '\r') {
                if (at >= window.size()) {
                    usedUp = true;
                    break;
                }
                if (window[at++] == '\n') {
                    ended = true;
                    break;
                }
                line.push_back('\r');
                continue;
            }
            if (line.size() >= kMaxLine) {
                break;
            }
            line.push_back(c);
        }
        std::vector<long> values = ended || usedUp ? ParsePlaybackLine(line, fields) : std::vector<long>{};
        if (values.empty()) {
            lineError_ = true;
        }
        lines.push_back(std::move(values));
        if (usedUp) {
            break;
        }
    }
    source.position += std::min<std::uint64_t>(at, got);
    if (source.position >= source.length) {
        source.position = source.length;
        source.ended = true;
    }
    return lines;
}

void CSimDataFiles::Preload()
{
    if (!Usable() || preloaded_) {
        return;
    }
    while (preload_.size() < kPreloadScans * kSimCapillaries) {
        Packet packet = ReadScans();
        if (!packet.good) {
            break;
        }
        preload_.insert(preload_.end(), packet.records.begin(), packet.records.end());
    }
    preload_.resize(std::min(preload_.size(), kPreloadScans * kSimCapillaries));
    dye_.file.close();
    current_.file.close();
    preloaded_ = true;
    fillerSequence_ = 0;
    playPosition_ = 0;
}

CSimDataFiles::Packet CSimDataFiles::ReadScans()
{
    Packet packet;
    if (preloaded_) {
        const std::size_t packetRecords = kScansPerPacket * kSimCapillaries;
        if (preload_.size() - playPosition_ >= packetRecords) {
            packet.records.assign(preload_.begin() + static_cast<std::ptrdiff_t>(playPosition_),
                                  preload_.begin() + static_cast<std::ptrdiff_t>(playPosition_ + packetRecords));
            playPosition_ += packetRecords;
        } else {
            for (std::size_t i = 0; i < packetRecords; ++i) {
                SimScanRecord record = DefaultRecord(i % kSimCapillaries);
                record.dataKind = 1;
                record.sequence = fillerSequence_++;
                packet.records.push_back(record);
            }
        }
        packet.good = true;
        return packet;
    }
    packet.records.reserve(kScansPerPacket * kSimCapillaries);
    for (std::size_t i = 0; i < kScansPerPacket * kSimCapillaries; ++i) {
        packet.records.push_back(DefaultRecord(i % kSimCapillaries));
    }
    std::size_t currentScans = kScansPerPacket;
    std::size_t dyeScans = kScansPerPacket;
    long voltageSum = 0;
    long currentSum = 0;

    if (!current_.ended) {
        bool failed = false;
        const auto lines = TakeLines(current_, kCurrentFields, failed);
        currentScans = failed ? kScansPerPacket : lines.size();
        for (std::size_t scan = 0; scan < lines.size(); ++scan) {
            if (lines[scan].empty()) {
                continue;
            }
            long total = 0;
            for (std::size_t k = 0; k < kSimCapillaries; ++k) {
                total += lines[scan][k];
            }
            for (std::size_t k = 0; k < kSimCapillaries; ++k) {
                SimScanRecord& record = packet.records[scan * kSimCapillaries + k];
                record.capillaryCurrent = static_cast<std::uint8_t>(lines[scan][k] * 8);
                record.voltage = static_cast<std::uint8_t>(lines[scan][8]);
                record.temperature = static_cast<std::uint8_t>(lines[scan][9]);
                record.totalCurrent = static_cast<std::uint8_t>(total);
            }
        }
    }
    for (const SimScanRecord& record : packet.records) {
        voltageSum += record.voltage;
        currentSum += record.totalCurrent;
    }
    packet.averageVoltage = voltageSum / static_cast<long>(packet.records.size());
    packet.averageTotalCurrent = currentSum / static_cast<long>(packet.records.size());

    if (!dye_.ended) {
        bool failed = false;
        const auto lines = TakeLines(dye_, kDyeFields, failed);
        dyeScans = failed ? kScansPerPacket : lines.size();
        for (std::size_t scan = 0; scan < lines.size(); ++scan) {
            if (lines[scan].empty()) {
                continue;
            }
            for (std::size_t k = 0; k < kSimCapillaries; ++k) {
                for (std::size_t dye = 0; dye < 4; ++dye) {
                    packet.records[scan * kSimCapillaries + k].dye[dye] =
                        static_cast<std::uint16_t>(lines[scan][k * 4 + dye] >> 1);
                }
            }
        }
    }
    for (std::size_t i = 0; i < packet.records.size(); ++i) {
        packet.records[i].capillary = static_cast<std::uint8_t>(i % kSimCapillaries);
        packet.records[i].dataKind = 1;
        packet.records[i].sequence = fillerSequence_++;
    }
    packet.good = currentScans > 0 && dyeScans == currentScans;
    return packet;
}

void CSimDataFiles::Rewind()
{
    fillerSequence_ = 0;
    lineError_ = false;
    playPosition_ = 0;
    if (preloaded_) {
        return;
    }
    SkipHeader(dye_);
    SkipHeader(current_);
}
