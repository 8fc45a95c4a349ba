#pragma once

#include <optional>
#include <string>

#include <QString>

// The text a reader sees in a stored body (RTF).
QString PlainTextOfBody(const std::string& rtf);
// A body (RTF) holding the given UTF-8 plain text.
std::string BodyOfPlainText(const std::string& text);
// The bytes of a body file as they can be stored (\binN data as hexadecimal),
// or nothing and the reason in refusal when it holds a zero byte elsewhere.
std::optional<std::string> StorableBodyOfFile(const std::string& bytes, std::string& refusal);
