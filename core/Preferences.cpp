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

QVariant Preferences::Value(const PreferenceSpec& spec)
{
    switch (spec.kind) {
    case PreferenceSpec::Kind::Integer: return Integer(spec);
    case PreferenceSpec::Kind::Flag: return Flag(spec);
    case PreferenceSpec::Kind::Text: return Text(spec);
    }
    return spec.defaultValue;
}

qint64 Preferences::Integer(const PreferenceSpec& spec)
{
    bool ok = false;
    const qint64 value = OpenFile().value(spec.key).toLongLong(&ok);
    if (!ok)
        return spec.defaultValue.toLongLong();
    return std::clamp(value, spec.minimum, spec.maximum);
}

bool Preferences::Flag(const PreferenceSpec& spec)
{
    const QString text = OpenFile().value(spec.key).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return spec.defaultValue.toBool();
}

QString Preferences::Text(const PreferenceSpec& spec)
{
    const QVariant value = OpenFile().value(spec.key);
    return value.isValid() && !value.toString().isEmpty() ? value.toString() : spec.defaultValue.toString();
}

bool Preferences::Set(const PreferenceSpec& spec, const QVariant& value)
{
    QSettings settings = OpenFile();
    settings.setValue(spec.key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
