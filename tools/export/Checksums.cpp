/*
 * Computes a file's size, CRC-32, MD5 and SHA-1 in a single read pass. ComputeFileChecksums reads
 * the file in 8 KB blocks and hands each block to a table-driven CRC and to the MD5 and SHA-1
 * digest objects. Each of these must be initialised before Update. CCryptoHash releases its
 * CryptoAPI handles in Final, so it needs Init again before reuse. When any stage fails, the
 * result is false and the output structure is left unwritten; HexDigits and FileSizeText turn the
 * results into display text.
 */
#include "Checksums.h"

#include <cstdio>
#include <memory>

#include "UniqueHandle.h"

void CCrc32::Init() {
    // Builds the lookup table for the reflected CRC-32 polynomial 0xEDB88320 by shifting each byte
    // value eight times; for example, entry 0 stays 0 because no bit is ever set.
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        m_table[n] = c;
    }
    // The register starts at all ones, so Init must run before the first Update and again before
    // each new computation.
    m_crc = 0xFFFFFFFF;
}

void CCrc32::Update(const void* data, size_t length) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t crc = m_crc;
    // One table lookup per byte, indexed by the low byte of register XOR input; a zero length
    // leaves the register unchanged.
    for (size_t i = 0; i < length; ++i) crc = m_table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    m_crc = crc;
}

void CCryptoHash::Release() {
    if (m_hash) ::CryptDestroyHash(m_hash);
    if (m_provider) ::CryptReleaseContext(m_provider, 0);
    // Zeroing the handles after destroying them lets Init and Final both call Release without
    // destroying the same handle twice.
    m_hash = 0;
    m_provider = 0;
}

bool CCryptoHash::Init() {
    Release();
    // The verify-context flag asks for a provider without a key container, which hashing alone
    // does not need; short-circuiting skips creating the hash when acquiring the provider fails,
    // and either failure is kept in m_failed.
    m_failed = !::CryptAcquireContextA(&m_provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) ||
               !::CryptCreateHash(m_provider, m_algorithm, 0, 0, &m_hash);
    return !m_failed;
}

void CCryptoHash::Update(const void* data, size_t length) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    // Once a call has failed, later Updates do nothing and Final reports the failure.
    while (!m_failed && length > 0) {
        // CryptHashData takes a DWORD length, so larger buffers go in slices of at most 0x40000000
        // bytes; for example, 3 GiB becomes three calls.
        const DWORD step = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
        if (!::CryptHashData(m_hash, bytes, step, 0)) m_failed = true;
        bytes += step;
        length -= step;
    }
}

bool CCryptoHash::Final(unsigned char* digest) {
    DWORD size = static_cast<DWORD>(m_size);
    // size is in/out: it starts as the buffer's capacity and must come back exactly m_size; the
    // handles are released whether or not this succeeds.
    const bool ok = !m_failed && ::CryptGetHashParam(m_hash, HP_HASHVAL, digest, &size, 0) && size == m_size;
    Release();
    return ok;
}

std::string HexDigits(const unsigned char* bytes, size_t count) {
    std::string text;
    // Three chars hold two hex digits plus snprintf's terminator.
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        // Uppercase, two digits per byte: {0x0A, 0xFF} gives "0AFF", and a zero count gives an
        // empty string.
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

// The output is written only after every read and digest has succeeded; progress receives the
// running byte total, and returning false from it cancels with a false result.
bool ComputeFileChecksums(const std::string& path, FileChecksums& checksums, const ChecksumProgress& progress) {
    UniqueFile file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    constexpr size_t kBlock = 8192;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kBlock]);
    if (!buffer) return false;
    CCrc32 crc;
    CMd5Digest md5;
    CSha1Digest sha1;
    crc.Init();
    if (!md5.Init() || !sha1.Init()) return false;
    uint64_t size = 0;
    for (;;) {
        const size_t got = std::fread(buffer.get(), 1, kBlock, file.get());
        // fread returns 0 both at end of file and on a read error; the ferror check after the loop
        // tells the two apart.
        if (got == 0) break;
        size += got;
        crc.Update(buffer.get(), got);
        md5.Update(buffer.get(), got);
        sha1.Update(buffer.get(), got);
        // An empty progress function is skipped, so callers may pass none.
        if (progress && !progress(size)) return false;
    }
    if (std::ferror(file.get())) return false;
    unsigned char sha1Digest[CSha1Digest::kSize];
    if (!md5.Final() || !sha1.Final(sha1Digest)) return false;
    checksums.size = size;
    checksums.crc32 = crc.Final();
    checksums.md5 = HexDigits(md5.digest, CMd5Digest::kSize);
    checksums.sha1 = HexDigits(sha1Digest, CSha1Digest::kSize);
    return true;
}

std::string FileSizeText(uint64_t bytes) {
    char text[96];
    // All three figures are truncated divisions separated by tabs: 1536 bytes gives "1536 B\t1
    // KB\t0 MB".
    std::snprintf(text, sizeof text, "%llu B\t%llu KB\t%llu MB", static_cast<unsigned long long>(bytes),
                  static_cast<unsigned long long>(bytes / 1024), static_cast<unsigned long long>(bytes / 1048576));
    return text;
}
