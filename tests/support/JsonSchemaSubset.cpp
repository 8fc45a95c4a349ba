// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/JsonSchemaSubset.h"

#include <QJsonArray>
#include <cmath>

namespace {

// Walks a JSON value and its schema side by side and gathers every mismatch as a line of text
// instead of stopping at the first. Problems starts the walk at "$", and Check calls itself for
// members and array elements, lengthening the path as it goes. The helpers here settle the type
// question, which Check asks before the other rules about the value. All levels append to the one
// list that Problems returns.
bool HasType(const QJsonValue& value, const QString& type)
{
    // JSON has only one kind of number, so the value decides: 3.0 is an integer, 3.5 is not.
    if (type == "integer")
        return value.isDouble() && std::floor(value.toDouble()) == value.toDouble();
    return (type == "object" && value.isObject()) || (type == "array" && value.isArray())
        || (type == "string" && value.isString()) || (type == "boolean" && value.isBool())
        || (type == "null" && value.isNull()) || (type == "number" && value.isDouble());
}

bool HasAnyType(const QJsonValue& value, const QJsonValue& types)
{
    if (types.isString())
        return HasType(value, types.toString());
    // A list such as ["string", "null"] holds when one entry fits. An empty list fits nothing.
    for (const QJsonValue& type : types.toArray()) {
        if (HasType(value, type.toString()))
            return true;
    }
    return false;
}

// "$schema" and "title" are accepted but have no effect. Another keyword belongs here only
// together with its check in Check, or schemas could use it without being enforced.
const QStringList kKnownKeywords = {
    "$schema", "title", "type", "const", "enum", "minimum", "properties", "required", "additionalProperties", "items"};

} // namespace

QStringList JsonSchemaSubset::Problems(const QJsonValue& value) const
{
    QStringList problems;
    Check(m_schema, value, "$", problems);
    return problems;
}

void JsonSchemaSubset::Check(const QJsonObject& schema, const QJsonValue& value, const QString& path,
                             QStringList& problems)
{
    // Each schema object is examined when the walk reaches it, so an unknown keyword deeper down
    // is reported only if the value has the member or element it describes.
    for (const QString& keyword : schema.keys()) {
        if (!kKnownKeywords.contains(keyword))
            problems << path + ": the schema uses \"" + keyword + "\", which is not checked";
    }
    if (schema.contains("type") && !HasAnyType(value, schema["type"])) {
        problems << path + ": not of the type the schema gives";
        // With the wrong type the remaining rules would only report the same mistake again.
        return;
    }
    if (schema.contains("const") && value != schema["const"])
        problems << path + ": not the constant the schema gives";
    if (schema.contains("enum") && !schema["enum"].toArray().contains(value))
        problems << path + ": not one of the values the schema gives";
    // The bound itself is allowed, and values that are not numbers are left to "type".
    if (schema.contains("minimum") && value.isDouble() && value.toDouble() < schema["minimum"].toDouble())
        problems << path + ": below the minimum";
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QJsonObject properties = schema["properties"].toObject();
        // Without "required" the lookup gives an empty array, and nothing is demanded.
        for (const QJsonValue& required : schema["required"].toArray()) {
            if (!object.contains(required.toString()))
                problems << path + ": \"" + required.toString() + "\" is missing";
        }
        // Goes through the members the value has, so a declared but absent property is no problem
        // unless it is required. An undeclared one is a problem only where additionalProperties is
        // exactly false; when it is absent or true, the member passes unchecked.
        for (auto member = object.begin(); member != object.end(); ++member) {
            if (properties.contains(member.key()))
                Check(properties[member.key()].toObject(), member.value(), path + "." + member.key(), problems);
            else if (schema["additionalProperties"] == QJsonValue(false))
                problems << path + ": \"" + member.key() + "\" is not in the schema";
        }
    }
    if (value.isArray() && schema.contains("items")) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            Check(schema["items"].toObject(), array[i], path + "[" + QString::number(i) + "]", problems);
    }
}
