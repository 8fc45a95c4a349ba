// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

// Checks a JSON value against a JSON Schema written in the subset that
// docs/schemas uses: type (one or a list), const, enum, minimum, properties,
// required, additionalProperties: false, items. Any other keyword is an error
// of the schema, so that a schema never says more than is checked.
class JsonSchemaSubset {
public:
    explicit JsonSchemaSubset(QJsonObject schema) : m_schema(std::move(schema)) {}
    // Every way `value` breaks the schema, each with its path ("$.titles[2]"); empty when it holds.
    QStringList Problems(const QJsonValue& value) const;

private:
    static void Check(const QJsonObject& schema, const QJsonValue& value, const QString& path, QStringList& problems);
    QJsonObject m_schema;
};
