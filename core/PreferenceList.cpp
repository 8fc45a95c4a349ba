#include "core/PreferenceList.h"

#include "core/NotebookSizeLimit.h"

namespace PreferenceList {

const PreferenceSpec kIdleLockMinutes{"privacy/idleLockMinutes", "Lock after minutes without input (0: never)",
                                      PreferenceSpec::Kind::Integer, 10, 0, 24 * 60};
const PreferenceSpec kSecretClipboardSeconds{"privacy/secretClipboardSeconds",
                                             "Clear text copied as secret after seconds",
                                             PreferenceSpec::Kind::Integer, 30, 1, 3600};
const PreferenceSpec kConcealWhenInactive{"privacy/concealWhenInactive", "Hide the text when the window loses focus",
                                          PreferenceSpec::Kind::Flag, false};

const std::vector<const PreferenceSpec*>& All()
{
    static const std::vector<const PreferenceSpec*> all = {&kNotebookSizeLimitPreference, &kIdleLockMinutes,
                                                           &kSecretClipboardSeconds, &kConcealWhenInactive};
    return all;
}

} // namespace PreferenceList
