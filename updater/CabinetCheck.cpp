/*
 * Checks a cabinet held wholly in memory before anything is unpacked from it. It walks the file in
 * a fixed order: header, optional reserve sizes, folder records, every data block of every folder,
 * then the file entries. That order matters because the block checks need the block reserve size,
 * and the entry checks need each folder's unpacked total summed from its blocks. Reader supplies
 * the bounds-checked little-endian reads the walk relies on. The result is either the list of
 * entries read or a fault, and with a fault the entry list is empty.
 */
#include "CabinetCheck.h"

#include "CabinetLayout.h"

namespace vantrel {

using namespace cabinet;

namespace {

constexpr uint32_t kBlockLimit = 32768;  // uncompressed bytes of one data block

// Bounds-checked little-endian reads over the file.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    // Tests count against size - at only after at <= size is known, so the sum at + count can
    // never wrap. With size 100, at 98 and count 4, the test is 4 <= 2, which is false. Has(size,
    // 0) is true.
    bool Has(size_t at, size_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }
    uint8_t U8(size_t at) const { return static_cast<uint8_t>(m_bytes[at]); }
    // Low byte first. U8 indexes the view without a check, so every read must follow a Has that
    // covers it.
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(U8(at) | (U8(at + 1) << 8)); }
    uint32_t U32(size_t at) const { return U16(at) | (static_cast<uint32_t>(U16(at + 2)) << 16); }
    const uint8_t* At(size_t at) const { return reinterpret_cast<const uint8_t*>(m_bytes.data()) + at; }
    // A NUL-ended text starting at at; false when it has no NUL in the file.
    bool Text(size_t at, std::string& out, size_t& end) const {
        // When at equals the size, find returns npos and the call fails below.
        if (at > m_bytes.size()) return false;
        const size_t nul = m_bytes.find('\0', at);
        if (nul == std::string_view::npos) return false;
        out.assign(m_bytes.substr(at, nul - at));
        // end is set past the NUL, so the caller's position moves on to the next record.
        end = nul + 1;
        return true;
    }

private:
    std::string_view m_bytes;
};

// firstBlock and blocks come from the folder record; uncompressed is summed from the blocks'
// unpacked counts and bounds every entry in that folder.
struct Folder {
    uint32_t firstBlock;
    uint16_t blocks;
    uint64_t uncompressed = 0;
};

}  // namespace

// XORs the data as little-endian 32-bit words into seed. A nonzero seed lets one sum carry on over
// a second span. A tail of 0x11 0x22 0x33 becomes 0x112233.
uint32_t CabinetChecksum(const uint8_t* bytes, size_t count, uint32_t seed) {
    uint32_t sum = seed;
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        sum ^= bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (static_cast<uint32_t>(bytes[i + 3]) << 24);
    // The last one to three bytes go in with the first of them highest.
    uint32_t tail = 0;
    for (; i < count; ++i) tail = (tail << 8) | bytes[i];
    return sum ^ tail;
}

CabinetCheck CheckCabinet(std::string_view file) {
    CabinetCheck check;
    const Reader in(file);
    // Every refusal goes through here, so a fault never comes back with part of the entry list.
    auto refuse = [&check](CabinetFault fault) {
        check.fault = fault;
        check.entries.clear();
        return check;
    };
    // Passing this test makes every fixed header field readable.
    if (!in.Has(0, header::kLength) || file.substr(header::kSignature, 4) != "MSCF") return refuse(kNotACabinet);
    // The size must match exactly: extra bytes at the end are refused as well as missing ones.
    if (in.U32(header::kCabinetSize) != file.size()) return refuse(kCabinetSizeDiffers);
    const uint32_t entriesAt = in.U32(header::kFirstEntry);
    const uint16_t folderCount = in.U16(header::kFolderCount), entryCount = in.U16(header::kEntryCount);
    const uint16_t flags = in.U16(header::kFlags);
    if (flags & (kPreviousCabinet | kNextCabinet)) return refuse(kCabinetSpans);
    size_t at = header::kLength;
    size_t folderReserve = 0, blockReserve = 0;
    if (flags & kReservePresent) {
        if (!in.Has(at, reserve::kLength)) return refuse(kCabinetCutShort);
        const size_t headerReserve = in.U16(at + reserve::kHeaderBytes);
        folderReserve = in.U8(at + reserve::kFolderBytes);
        blockReserve = in.U8(at + reserve::kBlockBytes);
        // The header's own reserve is skipped without a check here; the first folder's Has catches
        // a reserve that runs past the end.
        at += reserve::kLength + headerReserve;
    }

    std::vector<Folder> folders;
    // Each folder record is followed by folderReserve bytes, so the step is kLength plus that
    // reserve.
    for (uint16_t i = 0; i < folderCount; ++i, at += folder::kLength + folderReserve) {
        if (!in.Has(at, folder::kLength + folderReserve)) return refuse(kCabinetCutShort);
        folders.push_back(Folder{in.U32(at + folder::kFirstBlock), in.U16(at + folder::kBlockCount)});
    }
    // Every data block of every folder, each within the file and, where it
    // carries a checksum, matching it: the whole package is read here, before
    // a single file is written.
    for (Folder& f : folders) {
        // A folder's blocks are read as lying back to back from firstBlock; each one's end (data +
        // packed) is where the next begins.
        size_t blockAt = f.firstBlock;
        for (uint16_t b = 0; b < f.blocks; ++b) {
            if (!in.Has(blockAt, block::kLength + blockReserve)) return refuse(kCabinetCutShort);
            const uint32_t sum = in.U32(blockAt + block::kChecksum);
            const uint16_t packed = in.U16(blockAt + block::kPackedBytes);
            const uint16_t unpacked = in.U16(blockAt + block::kUnpackedBytes);
            const size_t data = blockAt + block::kLength + blockReserve;
            // Both the packed data and a sane unpacked count (at most kBlockLimit) are required;
            // either failure is reported as cut short.
            if (!in.Has(data, packed) || unpacked > kBlockLimit) return refuse(kCabinetCutShort);
            // The sum runs over the data, then on over the rest of the
            // block's header (the byte counts and the reserve).
            if (sum != 0) {
                // From here to the data is 4 + blockReserve bytes, the two counts plus the
                // reserve; with no reserve that is 4 bytes.
                const size_t counts = blockAt + block::kPackedBytes;
                const uint32_t overData = CabinetChecksum(in.At(data), packed, 0);
                // The data's sum is the seed, so the stored value is compared against one sum
                // running over data then counts.
                if (CabinetChecksum(in.At(counts), data - counts, overData) != sum) return refuse(kCabinetBadChecksum);
            }
            f.uncompressed += unpacked;
            blockAt = data + packed;
        }
    }

    // Entries are found from the header's offset, not from where the blocks ended.
    at = entriesAt;
    for (uint16_t e = 0; e < entryCount; ++e) {
        if (!in.Has(at, entry::kName)) return refuse(kCabinetCutShort);
        CabinetEntry read;
        read.size = in.U32(at + entry::kSize);
        // Widened to 64 bits so offset + size, each up to 2^32-1, cannot wrap in the check below.
        const uint64_t offset = in.U32(at + entry::kOffset);
        const uint16_t folderIndex = in.U16(at + entry::kFolder);
        read.attributes = in.U16(at + entry::kAttributes);
        // A spanning entry is named as such before the plainer folder-range test could call it cut
        // short.
        if (folderIndex >= kContinuedEntry) return refuse(kCabinetSpans);
        if (folderIndex >= folders.size() || offset + read.size > folders[folderIndex].uncompressed)
            return refuse(kCabinetCutShort);
        // at moves past the name's NUL to the next entry record.
        if (!in.Text(at + entry::kName, read.name, at)) return refuse(kCabinetCutShort);
        check.entries.push_back(std::move(read));
    }
    return check;
}

}  // namespace vantrel
