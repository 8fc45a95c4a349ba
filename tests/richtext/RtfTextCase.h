// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <string>

// One RTF text and the plain text it must read as. The reader's snippet
// tests and its malformed-input tests are two tables of these.
struct RtfTextCase {
    const char* name;
    std::string rtf;
    QString plainText;
};

class ReadsRtfAsText : public ::testing::TestWithParam<RtfTextCase> {};

// Names the tests of a table after its cases.
inline std::string CaseName(const auto& info) { return std::string(info.param.name); }
