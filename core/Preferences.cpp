#include "core/Preferences.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QVariant Stored(const PreferenceSpec& spec)
{
    const QSettings settings(Preferences::FilePath(), QSettings::IniFormat);
    return settings.value(QString::fromLatin1(spec.key), spec.defaultValue);
}

} // namespace

QString Preferences::FilePath()
{
    const QString named = qEnvironmentVariable("QUILLSAFE_PREFERENCES");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quillsafe/preferences.conf");
}

int Preferences::Integer(const PreferenceSpec& spec)
{
    bool ok = false;
    const int value = Stored(spec).toInt(&ok);
    return ok && value >= spec.minimum && value <= spec.maximum ? value : spec.defaultValue.toInt();
}

bool Preferences::Flag(const PreferenceSpec& spec) { return Stored(spec).toBool(); }

QString Preferences::Text(const PreferenceSpec& spec) { return Stored(spec).toString(); }

void Preferences::Set(const PreferenceSpec& spec, const QVariant& value)
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(spec.key), value);
}
