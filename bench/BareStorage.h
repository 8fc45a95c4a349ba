// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/HexCodec.h"
#include "storage/ByteBuffer.h"

#include <QString>
#include <cryptopp/secblock.h>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The floor beneath the notebook operations: the same bytes through the
// fastest bare steps of their kind (whole-file read, table-driven hex,
// AES-256-CBC through the block cipher without filters on one core, pugixml
// in place, raw serialisation into a buffer of known size, write, fsync,
// the file read back and compared with the bytes written, rename and fsync
// of the folder). It knows the layout of a notebook and checks nothing beyond the
// padding the cipher needs and the bytes read back.
//
// The limit is the same with the fastest steps this machine has: the file
// read into memory mapped in huge pages, hexadecimal decoded in vector
// instructions and the cipher text deciphered on two cores.
enum class BareSteps { Floor, Limit };

struct BareKey {
    CryptoPP::SecByteBlock key{32};
    CryptoPP::SecByteBlock iv{16};
};

// From the derived key and IV texts, as the cipher takes them: zeros, then
// as many leading bytes of each text as fit.
BareKey MakeBareKey(const QString& keyText, const QString& ivText);

// The element names a notebook uses.
struct NotebookTags {
    std::string article;
    std::string title;
    std::string body;
    std::string passwordCheck;
};

class BareNotebook {
public:
    // Reads, decodes, deciphers and parses the whole file; throws on failure.
    BareNotebook(const std::string& path, const BareKey& fileKey, BareSteps steps = BareSteps::Floor);
    BareNotebook(const BareNotebook&) = delete;
    BareNotebook& operator=(const BareNotebook&) = delete;

    // The plain bytes of every live title, in document order.
    std::vector<std::string> DecipherTitles(const NotebookTags& tags, const BareKey& key) const;
    // Every live title and the last article's body deciphered, as showing the
    // last article needs: its title is found among all of them.
    std::string DecipherLastBody(const NotebookTags& tags, const BareKey& key) const;
    // Every live title and body deciphered, as a search needs; the plain bytes in all.
    std::size_t DecipherAll(const NotebookTags& tags, const BareKey& key) const;
    // Every live title and body, and the password check, deciphered under
    // oldKey and enciphered under newKey.
    void Reencipher(const NotebookTags& tags, const BareKey& oldKey, const BareKey& newKey);
    // Serialises, enciphers and writes the whole document over path, reading
    // the new file back to compare it with the bytes written.
    void Write(const std::string& path, const BareKey& fileKey) const;

private:
    HexInstructions m_hex;
    // The parsed text lives in one of these while the document does: the
    // floor's memory as new[] gives it, the limit's in huge pages.
    std::unique_ptr<char[]> m_allocated;
    ByteBuffer m_mapped;
    std::size_t m_plainSize = 0;
    pugi::xml_document m_document;
};
