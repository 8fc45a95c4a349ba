// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cryptopp/secblock.h>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The floor beneath the notebook operations: the same bytes through the
// fastest bare steps (whole-file read, table-driven hex, AES-256-CBC through
// the block cipher without filters, pugixml in place, raw serialisation into
// a buffer of known size, write, fsync, rename and fsync of the folder). It knows the layout of a
// notebook and checks nothing beyond the padding the cipher needs.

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
    BareNotebook(const std::string& path, const BareKey& fileKey);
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
    // Serialises, enciphers and writes the whole document over path.
    void Write(const std::string& path, const BareKey& fileKey) const;

private:
    std::unique_ptr<char[]> m_text; // the parsed text lives here while the document does
    std::size_t m_plainSize = 0;
    pugi::xml_document m_document;
};
