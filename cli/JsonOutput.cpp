// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonOutput.h"

#include <QJsonDocument>
#include <iostream>

namespace {

constexpr int kJsonFormatVersion = 1;

} // namespace

void PrintJson(QJsonObject object)
{
    // `object` is this function's own copy; a "version" key the command had set itself is replaced
    // here.
    object.insert("version", kJsonFormatVersion);
    std::cout << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() << "\n";
}
