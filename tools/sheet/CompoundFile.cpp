/*
 * Finds a named stream in an OLE2 compound file held in memory. readHeader checks the header, then
 * loads in order the FAT (from the header and any DIFAT chain), the directory and the mini FAT
 * with its mini stream. Each step relies on the tables built before it. stream looks the name up
 * in the directory and follows its chain through either the regular sectors or the mini stream.
 * chainOf does every chain walk, bounding its hops and checking that each sector lies in its
 * storage.
 */
#include "CompoundFile.h"

#include "LittleEndian.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr uint32_t LastRegularSector = 0xFFFFFFFA;
constexpr size_t HeaderSize = 512;
constexpr size_t DirectoryEntrySize = 128;
constexpr int StreamEntry = 2;

using LittleEndian::u16;
using LittleEndian::u32;

class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}

    bool readHeader() {
        static const char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (file_.size() < HeaderSize || std::memcmp(file_.data(), Signature, 8) != 0)
            return false;
        const uint16_t shift = u16(file_, 0x1E);
        const uint16_t miniShift = u16(file_, 0x20);
        // Only 512- or 4096-byte sectors and 64-byte mini sectors are read.
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return false;
        sectorSize_ = size_t{1} << shift;
        miniSectorSize_ = size_t{1} << miniShift;
        // Counts sectors after the header, rounding up: a 1512-byte file with 512-byte sectors
        // gives (1000+511)/512 = 2.
        sectorCount_ = (file_.size() - HeaderSize + sectorSize_ - 1) / sectorSize_;
        miniCutoff_ = u32(file_, 0x38);
        return readFat() && readDirectory() && readMiniStream();
    }

    std::optional<std::string> stream(std::string_view name) const {
        for (size_t at = 0; at + DirectoryEntrySize <= directory_.size();
             at += DirectoryEntrySize) {
            const std::string_view entry(directory_.data() + at, DirectoryEntrySize);
            if (entry[0x42] != StreamEntry || !nameIs(entry, name))
                continue;
            const uint32_t start = u32(entry, 0x74);
            const uint64_t size = u32(entry, 0x78); // the high half is unused below 4 GB
            // With a cutoff of 4096, a 3000-byte stream is read from the mini stream and a
            // 5000-byte one from regular sectors. Without a mini FAT, a small stream fails on the
            // empty table, unless its size is 0 and its chain starts at EndOfChain.
            if (size < miniCutoff_)
                return chainOf(miniStream_, miniFat_, miniSectorSize_, 0, start, size);
            return chainOf(file_, fat_, sectorSize_, HeaderSize, start, size);
        }
        return std::nullopt;
    }

private:
    // The sector numbers of the FAT: 109 in the header, more in a chain of
    // DIFAT sectors.
    bool readFat() {
        std::vector<uint32_t> fatSectors;
        const uint32_t fatCount = u32(file_, 0x2C);
        for (size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(u32(file_, 0x4C + 4 * i));
        uint32_t difat = u32(file_, 0x44);
        // Each DIFAT sector holds sectorSize_/4 - 1 FAT sector numbers (127 for 512-byte sectors),
        // and its last slot names the next DIFAT sector. hops stops a looping chain.
        for (size_t hops = 0; fatSectors.size() < fatCount; ++hops) {
            if (difat > LastRegularSector || difat >= sectorCount_ || hops > sectorCount_)
                return false;
            const size_t base = HeaderSize + difat * sectorSize_;
            if (base + sectorSize_ > file_.size())
                return false;
            const size_t perSector = sectorSize_ / 4 - 1;
            for (size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(u32(file_, base + 4 * i));
            difat = u32(file_, base + 4 * perSector);
        }
        fat_.reserve(fatSectors.size() * sectorSize_ / 4);
        for (const uint32_t sector : fatSectors) {
            // Every FAT sector must lie wholly in the file; each one adds sectorSize_/4 entries.
            if (sector >= sectorCount_ || HeaderSize + (sector + 1) * sectorSize_ > file_.size())
                return false;
            for (size_t i = 0; i < sectorSize_ / 4; ++i)
                fat_.push_back(u32(file_, HeaderSize + sector * sectorSize_ + 4 * i));
        }
        return true;
    }

    bool readDirectory() {
        // Its size is not recorded: every sector of its chain.
        const auto bytes =
            chainOf(file_, fat_, sectorSize_, HeaderSize, u32(file_, 0x30), std::nullopt);
        // At least the root entry must be present, since readMiniStream reads it.
        if (!bytes || bytes->size() < DirectoryEntrySize)
            return false;
        directory_ = *bytes;
        return true;
    }

    // The small streams live in 64-byte sectors inside the root entry's
    // stream, chained by the mini FAT.
    bool readMiniStream() {
        const uint32_t miniFatStart = u32(file_, 0x3C);
        // With no mini FAT the file still opens, but no small stream can be read.
        if (miniFatStart == EndOfChain)
            return true;
        const auto table =
            chainOf(file_, fat_, sectorSize_, HeaderSize, miniFatStart, std::nullopt);
        if (!table)
            return false;
        for (size_t i = 0; i + 4 <= table->size(); i += 4)
            miniFat_.push_back(u32(*table, i));
        // The first directory entry, the root, gives where the mini stream starts in regular
        // sectors and how long it is.
        const std::string_view root(directory_.data(), DirectoryEntrySize);
        const auto mini =
            chainOf(file_, fat_, sectorSize_, HeaderSize, u32(root, 0x74), u32(root, 0x78));
        if (!mini)
            return false;
        miniStream_ = *mini;
        return true;
    }

    // The bytes of the chain from `start` in `storage` (sectors of `size`
    // bytes after `offset`); all of its sectors when `length` is not given.
    static std::optional<std::string> chainOf(std::string_view storage,
                                              const std::vector<uint32_t>& table, size_t size,
                                              size_t offset, uint32_t start,
                                              std::optional<uint64_t> length) {
        std::string bytes;
        if (length)
            bytes.reserve(*length);
        uint32_t sector = start;
        for (size_t hops = 0; sector != EndOfChain; ++hops) {
            // Once the known length is reached the walk stops, so a chain need not end at
            // EndOfChain.
            if (length && bytes.size() >= *length)
                break;
            if (sector > LastRegularSector || sector >= table.size() || hops > table.size())
                return std::nullopt;
            const size_t at = offset + size_t{sector} * size;
            // For a length of 700 in 512-byte sectors, a second sector with only 300 bytes left in
            // the file still gives 812 bytes, which is then cut to 700.
            if (at + size > storage.size()) {
                // The last sector of the file may be cut short.
                if (at >= storage.size() || !length ||
                    bytes.size() + (storage.size() - at) < *length)
                    return std::nullopt;
                bytes.append(storage.substr(at));
            } else {
                bytes.append(storage.substr(at, size));
            }
            sector = table[sector];
        }
        if (length) {
            if (bytes.size() < *length)
                return std::nullopt;
            bytes.resize(*length);
        }
        return bytes;
    }

    static bool nameIs(std::string_view entry, std::string_view name) {
        const size_t length = u16(entry, 0x40); // bytes, with the closing zero
        // A name of 3 characters must record 8 here. Each UTF-16 unit is then matched against the
        // ASCII byte, so case matters.
        if (length != 2 * (name.size() + 1))
            return false;
        for (size_t i = 0; i < name.size(); ++i) {
            if (u16(entry, 2 * i) != static_cast<unsigned char>(name[i]))
                return false;
        }
        return true;
    }

    std::string_view file_;
    size_t sectorSize_ = 512;
    size_t miniSectorSize_ = 64;
    size_t sectorCount_ = 0;
    uint32_t miniCutoff_ = 4096;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> miniFat_;
    std::string directory_;
    std::string miniStream_;
};

} // namespace

// A new Reader per call, so the header, FAT and directory are parsed again for every stream asked
// for.
std::optional<std::string> CompoundFile::stream(std::string_view file, std::string_view name) {
    Reader reader(file);
    if (!reader.readHeader())
        return std::nullopt;
    return reader.stream(name);
}
