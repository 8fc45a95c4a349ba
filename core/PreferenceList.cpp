#include "core/PreferenceList.h"

#include "core/NotebookSizeLimit.h"

namespace PreferenceList {

const std::vector<const PreferenceSpec*>& All()
{
    static const std::vector<const PreferenceSpec*> all = {&kNotebookSizeLimitPreference};
    return all;
}

} // namespace PreferenceList
