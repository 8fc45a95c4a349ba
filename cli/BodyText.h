#pragma once

#include <string>

#include <QString>

// The text a reader sees in a stored body (RTF).
QString PlainTextOfBody(const std::string& rtf);
// A body (RTF) holding the given UTF-8 plain text.
std::string BodyOfPlainText(const std::string& text);
