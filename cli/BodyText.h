#pragma once

#include <string>

// The text a reader sees in a stored body (RTF), as UTF-8.
std::string PlainTextOfBody(const std::string& rtf);
// A body (RTF) holding the given UTF-8 plain text.
std::string BodyOfPlainText(const std::string& text);
