// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/ByteBuffer.h"
#include "storage/NotebookArticle.h"
#include "storage/NotebookTags.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NotebookDocument;
namespace pugi {
class xml_node;
} // namespace pugi

// The layout of a notebook, and of the settings file that shares its outer
// shape, as a view over a loaded NotebookDocument: element names, nesting,
// the whitespace between elements, and which title belongs to which body.
// It deals in the texts as they stand in the document (the cipher texts);
// deciphering them is the caller's business.
//
// Articles are the document element's child elements named by the article
// tag. Each pairs the one title and the one body among its own children, so a
// malformed article is reported by its position and never shifts another.
// Values (the password check, settings) are looked up by tag anywhere in the
// document, the first one in document order having index 0.
class NotebookFormat {
public:
    NotebookFormat(NotebookDocument& document, NotebookTags tags);

    // The text before its first zero byte: where a deciphered text ends.
    static std::string UpToFirstZero(std::string text);
    // Parses the deciphered text, which ends at its first zero byte, into
    // `document`. Empty text when it loaded, else the reason it is unusable:
    // not well-formed, nested too deeply, or its document element is not
    // named `rootName`.
    static std::string Load(NotebookDocument& document, ByteBuffer xmlText, const std::string& rootName);
    // As Load, but throws NotebookFormatError naming `path`.
    static void LoadOrThrow(NotebookDocument& document, ByteBuffer xmlText, const std::string& rootName,
                            const QString& path);
    // The document element holding one line feed, as a new file has it.
    static void CreateEmpty(NotebookDocument& document, const std::string& rootName);

    // ---- articles, by position ----
    std::vector<NotebookArticle> Articles() const;
    // Appends a live article after every other element; false when memory ran out.
    bool AppendArticle(std::string_view titleCipher, std::string_view bodyCipher);
    // These need an article that is not malformed.
    static void ReplaceBody(const NotebookArticle& article, std::string_view bodyCipher);
    static void ReplaceTitle(const NotebookArticle& article, std::string_view titleCipher);
    static void ReplaceTitleAndBody(const NotebookArticle& article, std::string_view titleCipher,
                                    std::string_view bodyCipher);
    // Empties title and body: the article stays in place, deleted.
    static void Blank(const NotebookArticle& article);

    // ---- the password check ----
    // Its text; none when there is no check element or it holds no text.
    std::optional<std::string> PasswordCheck() const;
    // The text of a check element that lies whole in `start`, the beginning
    // of a deciphered notebook, before any article; none when there is none
    // there (it may still come further on).
    static std::optional<std::string> PasswordCheckInStart(std::string_view start, const NotebookTags& tags);
    // Replaces the first check's text, or appends a check element; false when memory ran out.
    bool SetPasswordCheck(std::string_view cipherText);

    // ---- values by tag and index ----
    std::optional<std::string> Value(const std::string& tag, std::size_t index) const;
    bool AppendValue(const std::string& tag, std::string_view text);
    // False when there is no element at that index.
    bool ReplaceValue(const std::string& tag, std::size_t index, std::string_view text);

private:
    NotebookArticle ArticleOf(pugi::xml_node element, std::size_t position) const;

    NotebookDocument& m_document;
    NotebookTags m_tags;
};
