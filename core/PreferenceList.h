#pragma once

#include <QString>
#include <QVariant>
#include <span>

// One preference the user can set: its key in the preferences file, the
// label the Preferences dialog shows, its kind, default and bounds.
struct PreferenceSpec {
    enum class Kind { Integer, Flag, Text };
    const char* key;
    const char* label;
    Kind kind;
    QVariant defaultValue;
    int minimum = 0;
    int maximum = 0;
};

// Every preference of the program, in the order the dialog shows them.
namespace PreferenceList {
extern const PreferenceSpec kIdleLockMinutes;
extern const PreferenceSpec kSecretClipboardSeconds;
extern const PreferenceSpec kConcealWhenInactive;

std::span<const PreferenceSpec* const> All();
} // namespace PreferenceList
