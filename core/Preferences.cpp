// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Preferences.h"

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace {

QSettings OpenFile() { return QSettings(Preferences::FilePath(), QSettings::IniFormat); }

} // namespace

QString Preferences::FilePath()
{
    const QString named = qEnvironmentVariable("QUILLSAFE_PREFERENCES");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/quillsafe/preferences.conf");
}

QVariant Preferences::Value(const PreferenceDefinition& definition)
{
    switch (definition.kind) {
    case PreferenceDefinition::Kind::Integer: return Integer(definition);
    case PreferenceDefinition::Kind::Flag: return Flag(definition);
    case PreferenceDefinition::Kind::Text: return Text(definition);
    }
    return definition.defaultValue;
}

qint64 Preferences::Integer(const PreferenceDefinition& definition)
{
    bool ok = false;
    const qint64 value = OpenFile().value(definition.key).toLongLong(&ok);
    if (!ok)
        return definition.defaultValue.toLongLong();
    return std::clamp(value, definition.minimum, definition.maximum);
}

bool Preferences::Flag(const PreferenceDefinition& definition)
{
    const QString text = OpenFile().value(definition.key).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return definition.defaultValue.toBool();
}

QString Preferences::Text(const PreferenceDefinition& definition)
{
    const QVariant value = OpenFile().value(definition.key);
    return value.isValid() && !value.toString().isEmpty() ? value.toString() : definition.defaultValue.toString();
}

bool Preferences::Set(const PreferenceDefinition& definition, const QVariant& value)
{
    QSettings settings = OpenFile();
    settings.setValue(definition.key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
