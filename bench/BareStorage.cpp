// SPDX-License-Identifier: GPL-3.0-or-later
#include "BareStorage.h"

#include "crypto/TextConversion.h"

#include <algorithm>
#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Decryption = CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption;
using Encryption = CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption;

// The AES block size in bytes, which is also the IV length and the largest padding.
constexpr std::size_t kBlock = 16;
// Small enough that the hex text is still in the cache when write() copies it.
constexpr std::size_t kHexChunkBytes = 1 << 16;
// Whitespace between elements is kept as nodes of its own, so that the raw serialisation in Write
// gives it back and the text keeps the length it was read with.
constexpr unsigned kParseOptions = pugi::parse_ws_pcdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_cdata;

CryptoPP::byte* Bytes(char* data) { return reinterpret_cast<CryptoPP::byte*>(data); }

// Copies no more than the block holds and leaves the rest of it untouched: for a 32-byte key, a
// 40-byte text gives its first 32 bytes, while a 10-byte text sets only the first 10. The caller
// therefore has to clear the block beforehand.
void CopyLeading(const QString& text, CryptoPP::SecByteBlock& block)
{
    const std::string bytes = WideToAnsi(text);
    std::memcpy(block.data(), bytes.data(), std::min(block.size(), bytes.size()));
}

// Deciphers whole blocks in place; the size without the padding.
std::size_t DecipherBlocks(Decryption& mode, const BareKey& key, char* data, std::size_t size)
{
    // Rejecting zero here also keeps the read of the last byte below inside the buffer.
    if (size == 0 || size % kBlock != 0)
        throw std::runtime_error("cipher text of a wrong length");
    // One mode object serves many texts, and each was enciphered from the IV on its own. Without
    // this the chain would run on from the previous text and spoil the first block.
    mode.Resynchronize(key.iv, kBlock);
    mode.ProcessData(Bytes(data), Bytes(data), size);
    const auto padding = static_cast<std::uint8_t>(data[size - 1]);
    // Only the last byte is looked at, not the whole run of padding. Its range is 1 to 16, because
    // a text that fills its last block is followed by a full block of padding.
    if (padding == 0 || padding > kBlock)
        throw std::runtime_error("bad padding");
    return size - padding;
}

// Collects the pieces pugixml hands over one after another into a buffer the caller owns. It never
// grows the buffer; a piece that does not fit ends the save with an exception.
class PresizedWriter : public pugi::xml_writer {
public:
    PresizedWriter(char* out, std::size_t capacity) : m_out(out), m_capacity(capacity) {}
    void write(const void* data, size_t size) override
    {
        if (m_used + size > m_capacity)
            throw std::runtime_error("serialised text outgrew its buffer");
        std::memcpy(m_out + m_used, data, size);
        m_used += size;
    }
    std::size_t used() const { return m_used; }

private:
    char* m_out;
    std::size_t m_capacity;
    std::size_t m_used = 0;
};

// Owns one descriptor and closes it on every way out of a scope. The mode 0600 matters only when
// the flags create the file, which is then readable by its owner alone.
class File {
public:
    File(const std::string& path, int flags) : m_fd(::open(path.c_str(), flags | O_CLOEXEC, 0600))
    {
        if (m_fd < 0)
            throw std::runtime_error("cannot open " + path);
    }
    ~File()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd() const { return m_fd; }
    // Lets Write stop before the rename when close() reports an error, which the destructor would
    // drop.
    void Close()
    {
        if (::close(m_fd) != 0)
            throw std::runtime_error("close failed");
        // Tells the destructor that nothing is left to close.
        m_fd = -1;
    }

private:
    int m_fd;
};

// write() may take only part of the data, so the loop carries on from where it stopped until
// nothing is left.
void WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done <= 0)
            throw std::runtime_error("write failed");
        data += done;
        size -= static_cast<std::size_t>(done);
    }
}

// Each byte becomes two digits, so a chunk of 65536 bytes needs 131072 characters. One digit
// buffer is reused for all chunks, which keeps the memory needed independent of the file size.
void WriteHex(HexInstructions hex, int fd, const char* bytes, std::size_t size)
{
    const auto digits = std::unique_ptr<char[]>(new char[2 * kHexChunkBytes]);
    for (std::size_t done = 0; done < size; done += kHexChunkBytes) {
        const std::size_t chunk = std::min(kHexChunkBytes, size - done);
        HexEncodeTo(hex, reinterpret_cast<const std::uint8_t*>(bytes + done), chunk, digits.get());
        WriteAll(fd, digits.get(), 2 * chunk);
    }
}

// As a checked save does: the flushed file read back from the disk, each
// chunk compared with the cipher bytes still in memory encoded anew.
void CheckReadBack(HexInstructions hex, int fd, const char* bytes, std::size_t size)
{
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    const auto read = std::unique_ptr<char[]>(new char[2 * kHexChunkBytes]);
    const auto expected = std::unique_ptr<char[]>(new char[2 * kHexChunkBytes]);
    for (std::size_t done = 0; done < size; done += kHexChunkBytes) {
        const std::size_t chunk = std::min(kHexChunkBytes, size - done);
        const auto digits = static_cast<ssize_t>(2 * chunk);
        HexEncodeTo(hex, reinterpret_cast<const std::uint8_t*>(bytes + done), chunk, expected.get());
        // The offset is doubled because the file holds two digits per byte: the chunk at byte
        // 65536 starts at 131072 in the file. pread() ignores the file position, which stands at
        // the end after writing. A short read counts as a difference.
        if (::pread(fd, read.get(), 2 * chunk, static_cast<off_t>(2 * done)) != digits
            || std::memcmp(read.get(), expected.get(), 2 * chunk) != 0)
            throw std::runtime_error("the file did not read back as written");
    }
}

// Calls visit with the text nodes of the title and body of each article directly under root, in
// document order. An article whose title is missing or empty is passed over. The body node may be
// null, and its value then reads as an empty string.
template <typename Visit>
void ForEachLiveArticle(pugi::xml_node root, const NotebookTags& tags, Visit visit)
{
    for (pugi::xml_node article = root.child(tags.article.c_str()); article;
         article = article.next_sibling(tags.article.c_str())) {
        const pugi::xml_node title = article.child(tags.title.c_str()).first_child();
        if (title && *title.value())
            visit(title, article.child(tags.body.c_str()).first_child());
    }
}

// Hexadecimal text -> plain bytes, in place.
void DecipherHexText(HexInstructions hex, Decryption& mode, const BareKey& key, std::string& text)
{
    // Decoding over its own input works because two digits shrink to one byte. The first resize
    // cuts the text to the cipher bytes, the second removes the padding.
    text.resize(HexDecodeTo(hex, text.data(), text.size(), text.data()));
    text.resize(DecipherBlocks(mode, key, text.data(), text.size()));
}

// PKCS #7 padding after size bytes (the buffer has a block of room); the padded size.
std::size_t PadBlocks(char* data, std::size_t size)
{
    // The result is 1 to 16, never 0: 20 bytes get 12 more and become 32, while 32 bytes get a
    // whole block and become 48. Deciphering relies on a padding byte being there.
    const std::size_t padding = kBlock - size % kBlock;
    std::memset(data + size, static_cast<int>(padding), padding);
    return size + padding;
}

// Plain bytes -> hexadecimal cipher text in hex.
void EncipherToHex(HexInstructions instructions, Encryption& mode, const BareKey& key, std::string& bytes,
                   std::string& hex)
{
    const std::size_t size = bytes.size();
    // Makes the room PadBlocks writes into. The text is enciphered in place, so bytes holds cipher
    // text afterwards and no longer the plain text.
    bytes.resize(size + kBlock);
    const std::size_t padded = PadBlocks(bytes.data(), size);
    mode.Resynchronize(key.iv, kBlock);
    mode.ProcessData(Bytes(bytes.data()), Bytes(bytes.data()), padded);
    hex.resize(2 * padded);
    HexEncodeTo(instructions, reinterpret_cast<const std::uint8_t*>(bytes.data()), padded, hex.data());
}

// Repeats read() until size bytes are there, since one call may deliver fewer. A file that ends
// early counts as a failure.
void ReadAll(const File& file, char* text, std::size_t size)
{
    for (std::size_t have = 0; have < size;) {
        const ssize_t got = ::read(file.fd(), text + have, size - have);
        if (got <= 0)
            throw std::runtime_error("read failed");
        have += static_cast<std::size_t>(got);
    }
}

// Decodes the hexadecimal text in vector instructions, then deciphers the
// two halves of the cipher text on two cores (a CBC block needs only the
// cipher block before it); the size of the plain bytes. Decoding piece by
// piece with the deciphering right behind it on the second core measured no
// faster here.
std::size_t DecodeAndDecipherOnTwoCores(HexInstructions hex, const BareKey& key, char* text, std::size_t size)
{
    const std::size_t cipherSize = HexDecodeTo(hex, text, size, text);
    if (cipherSize == 0 || cipherSize % kBlock != 0)
        throw std::runtime_error("cipher text of a wrong length");
    // Rounds half the size down to whole blocks: 80 bytes split into 32 for this thread and 48 for
    // the other. A single block gives a front of 0, and the second thread does everything with the
    // file's own IV.
    const std::size_t front = cipherSize / 2 / kBlock * kBlock;
    CryptoPP::SecByteBlock backIv(key.iv);
    // The back half chains from the last cipher block of the front half. That block has to be
    // copied before deciphering starts, because the front is overwritten in place.
    if (front > 0)
        std::memcpy(backIv.data(), text + front - kBlock, kBlock);
    std::thread back([&] {
        Decryption mode(key.key, key.key.size(), backIv);
        mode.ProcessData(Bytes(text + front), Bytes(text + front), cipherSize - front);
    });
    Decryption mode(key.key, key.key.size(), key.iv);
    mode.ProcessData(Bytes(text), Bytes(text), front);
    // The padding sits at the end of the back half, so it can be read only once that thread has
    // finished.
    back.join();
    const auto padding = static_cast<std::uint8_t>(text[cipherSize - 1]);
    if (padding == 0 || padding > kBlock)
        throw std::runtime_error("bad padding");
    return cipherSize - padding;
}

} // namespace

BareKey MakeBareKey(const QString& keyText, const QString& ivText)
{
    BareKey key;
    // SecByteBlock does not clear the memory it allocates, and CopyLeading may fill only part of
    // it. Without the zeros a short text would give a different key each time.
    std::memset(key.key.data(), 0, key.key.size());
    std::memset(key.iv.data(), 0, key.iv.size());
    CopyLeading(keyText, key.key);
    CopyLeading(ivText, key.iv);
    return key;
}

// Both kinds of steps end with the plain document text in a buffer this object owns and its size
// in m_plainSize. The kind chosen here also fixes the hexadecimal routines for all later calls.
BareNotebook::BareNotebook(const std::string& path, const BareKey& fileKey, BareSteps steps)
    : m_hex(steps == BareSteps::Limit ? BestHexInstructions() : HexInstructions::Tables)
{
    File file(path, O_RDONLY);
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0)
        throw std::runtime_error("cannot stat " + path);
    const auto size = static_cast<std::size_t>(info.st_size);
    char* text = nullptr;
    if (steps == BareSteps::Limit) {
        m_mapped = ByteBuffer::WithCapacity(size);
        text = m_mapped.data();
        ReadAll(file, text, size);
        m_plainSize = DecodeAndDecipherOnTwoCores(m_hex, fileKey, text, size);
    } else {
        m_allocated.reset(new char[size]); // not value-initialised: the read fills it
        text = m_allocated.get();
        ReadAll(file, text, size);
        const std::size_t cipherSize = HexDecodeTo(m_hex, text, size, text);
        Decryption mode(fileKey.key, fileKey.key.size(), fileKey.iv);
        m_plainSize = DecipherBlocks(mode, fileKey, text, cipherSize);
    }
    // The parser works inside the buffer and the nodes point into it, so the buffer must stay
    // unchanged in place while the document lives. The document is the last member and hence the
    // first destroyed.
    if (!m_document.load_buffer_inplace(text, m_plainSize, kParseOptions, pugi::encoding_utf8))
        throw std::runtime_error("not well-formed");
}

std::vector<std::string> BareNotebook::DecipherTitles(const NotebookTags& tags, const BareKey& key) const
{
    Decryption mode(key.key, key.key.size(), key.iv);
    std::vector<std::string> titles;
    ForEachLiveArticle(m_document.document_element(), tags, [&](pugi::xml_node title, pugi::xml_node) {
        // Works on a copy, so the document keeps its cipher text and can be read again.
        std::string bytes = title.value();
        DecipherHexText(m_hex, mode, key, bytes);
        titles.push_back(std::move(bytes));
    });
    return titles;
}

std::string BareNotebook::DecipherLastBody(const NotebookTags& tags, const BareKey& key) const
{
    // The titles are thrown away; the call is there for the work it does.
    DecipherTitles(tags, key);
    Decryption mode(key.key, key.key.size(), key.iv);
    std::string body;
    // Each live article overwrites body, so the last one remains. With no live article body stays
    // empty, and the deciphering below throws.
    ForEachLiveArticle(m_document.document_element(), tags,
                       [&](pugi::xml_node, pugi::xml_node last) { body = last.value(); });
    DecipherHexText(m_hex, mode, key, body);
    return body;
}

std::size_t BareNotebook::DecipherAll(const NotebookTags& tags, const BareKey& key) const
{
    Decryption mode(key.key, key.key.size(), key.iv);
    std::size_t plainBytes = 0;
    // Shared by all texts, so that its memory is reused instead of being allocated for each one.
    std::string bytes;
    ForEachLiveArticle(m_document.document_element(), tags, [&](pugi::xml_node title, pugi::xml_node body) {
        for (const pugi::xml_node text : {title, body}) {
            bytes = text.value();
            DecipherHexText(m_hex, mode, key, bytes);
            plainBytes += bytes.size();
        }
    });
    return plainBytes;
}

// Replaces the texts in the parsed document only; nothing reaches the disk until Write. The plain
// texts keep their length, so the new cipher texts are as long as the old ones, which the buffer
// size in Write depends on. An exception half-way leaves some texts under the new key and the rest
// under the old one.
void BareNotebook::Reencipher(const NotebookTags& tags, const BareKey& oldKey, const BareKey& newKey)
{
    Decryption decryption(oldKey.key, oldKey.key.size(), oldKey.iv);
    Encryption encryption(newKey.key, newKey.key.size(), newKey.iv);
    std::string bytes;
    std::string hex;
    const auto reencipher = [&](pugi::xml_node text) {
        bytes = text.value();
        DecipherHexText(m_hex, decryption, oldKey, bytes);
        EncipherToHex(m_hex, encryption, newKey, bytes, hex);
        // pugixml keeps its own copy of the value, so hex can be reused for the next text.
        text.set_value(hex.data(), hex.size());
    };
    ForEachLiveArticle(m_document.document_element(), tags, [&](pugi::xml_node title, pugi::xml_node body) {
        reencipher(title);
        reencipher(body);
    });
    // A notebook without a password check has no such node and skips this step.
    if (const pugi::xml_node check = m_document.document_element().child(tags.passwordCheck.c_str()).first_child())
        reencipher(check);
}

void BareNotebook::Write(const std::string& path, const BareKey& fileKey) const
{
    // Equal plain texts encipher to equal lengths, so the text read is the
    // size the serialisation needs, plus a block of padding.
    const std::size_t capacity = m_plainSize + kBlock;
    const auto buffer = std::unique_ptr<char[]>(new char[capacity]);
    // The writer is told of one block less than there is, which keeps room for the padding.
    PresizedWriter writer(buffer.get(), capacity - kBlock);
    // Raw output adds no indentation, and the flag stops pugixml from putting a declaration in
    // front; either would make the text longer than the one read.
    m_document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::size_t padded = PadBlocks(buffer.get(), writer.used());
    Encryption mode(fileKey.key, fileKey.key.size(), fileKey.iv);
    mode.ProcessData(Bytes(buffer.get()), Bytes(buffer.get()), padded);

    const std::string temporary = path + ".bare";
    // Lies beside the notebook, so the rename stays within one file system and replaces the old
    // file in one step. Up to then a failure leaves the notebook at path as it was. Opened for
    // reading too, for the check below.
    File file(temporary, O_RDWR | O_CREAT | O_TRUNC);
    WriteHex(m_hex, file.fd(), buffer.get(), padded);
    // The data must be on the disk before the name points to it; otherwise a crash could leave the
    // notebook's name on an incomplete file.
    if (::fsync(file.fd()) != 0)
        throw std::runtime_error("fsync failed");
    CheckReadBack(m_hex, file.fd(), buffer.get(), padded);
    file.Close();
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("rename failed");
    const auto slash = path.rfind('/');
    // The rename is an entry in the folder, which needs its own flush to outlast a crash. For
    // "/data/a.SP" this opens "/data"; a bare file name means the current folder.
    const File folder(slash == std::string::npos ? "." : path.substr(0, slash), O_RDONLY | O_DIRECTORY);
    ::fsync(folder.fd());
}
