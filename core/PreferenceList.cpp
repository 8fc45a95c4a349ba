#include "core/PreferenceList.h"

namespace PreferenceList {

const std::vector<const PreferenceSpec*>& All()
{
    static const std::vector<const PreferenceSpec*> all = {};
    return all;
}

} // namespace PreferenceList
