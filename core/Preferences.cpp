// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Preferences.h"

#include "storage/FileAccess.h"
#include "storage/SetAside.h"
#include "storage/StorageError.h"

#include <QDateTime>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace {

// A dozen short lines; far more is not a preferences file of ours.
constexpr std::uint64_t kLargestFile = 1 << 20;

QString& Problem()
{
    static QString problem;
    return problem;
}

// QSettings would wait for ever on a named pipe and read a device without
// end: a file that is not a regular one of a sensible size is renamed aside
// before QSettings sees it, and the defaults stand in for it.
void SetAsideUnusable(const QString& path)
{
    if (!FileExists(path))
        return; // no file yet: the defaults, and the first change makes one
    std::string reason;
    try {
        ReadExistingFile(path, kLargestFile);
        return;
    } catch (const FileReadError& error) {
        reason = error.what();
    }
    const QString aside = SetAside(path, ".unusable-" + QDateTime::currentDateTime().toString("yyyyMMddHHmmss"));
    Problem() = "The preferences file " + path + " cannot be used (" + QString::fromStdString(reason) + "); "
        + (aside.isEmpty() ? QStringLiteral("it could not be set aside") : "it was renamed to " + aside)
        + ", and the defaults are used.";
}

QSettings OpenFile()
{
    const QString path = Preferences::FilePath();
    SetAsideUnusable(path);
    return QSettings(path, QSettings::IniFormat);
}

} // namespace

QString Preferences::TakeProblem() { return std::exchange(Problem(), {}); }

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

QStringList Preferences::Texts(const PreferenceDefinition& definition)
{
    return OpenFile().value(definition.key).toStringList();
}

bool Preferences::Set(const PreferenceDefinition& definition, const QVariant& value)
{
    QSettings settings = OpenFile();
    settings.setValue(definition.key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
