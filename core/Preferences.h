#pragma once

#include "core/PreferenceList.h"

#include <QString>

// The user's preferences, none of them secret: one INI file,
// $XDG_CONFIG_HOME/quillsafe/preferences.conf, or the file that
// QUILLSAFE_PREFERENCES names. A missing or out-of-range value reads as the
// default.
class Preferences {
public:
    static int Integer(const PreferenceSpec& spec);
    static bool Flag(const PreferenceSpec& spec);
    static QString Text(const PreferenceSpec& spec);
    static void Set(const PreferenceSpec& spec, const QVariant& value);
    static QString FilePath();
};
