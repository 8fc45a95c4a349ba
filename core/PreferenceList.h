#pragma once

#include "core/Preferences.h"

// Every preference of the program, in the order the Preferences dialog shows
// them. A feature declares its preference here and reads it through
// Preferences; the dialog needs no change.
namespace PreferenceList {

extern const PreferenceSpec kIdleLockMinutes;        // 0: never
extern const PreferenceSpec kSecretClipboardSeconds;
extern const PreferenceSpec kConcealWhenInactive;

const std::vector<const PreferenceSpec*>& All();

} // namespace PreferenceList
