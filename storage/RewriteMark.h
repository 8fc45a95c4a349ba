// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <string>

// The mark of an in-place rewrite under way (see InPlaceRewrite): a small file
// in the working folder, "<NotebookKeyName>.rewriting", holding the file name
// of the safety copy beside it (written whole under a temporary name before
// it takes its own). It is made once the copy is whole and goes once the
// rewritten notebook has read back right, so a mark found later means the
// rewrite was cut off (a kill, a crash) and the notebook may be torn.
class RewriteMark {
public:
    // Marks the notebook's rewrite unless an earlier, interrupted one is still
    // marked: that mark, and the copy it names, stay until the user restores it.
    RewriteMark(const std::string& copyFolder, const std::string& notebookPath, const std::string& copyName);
    RewriteMark(const RewriteMark&) = delete;
    RewriteMark& operator=(const RewriteMark&) = delete;

    // Whether the rewrite is marked (by this mark or an earlier one); empty text, or why not.
    const std::string& Problem() const { return m_problem; }
    // Takes away the mark this object made, flushed before the copy goes.
    void Remove();

    // An interrupted rewrite of the notebook: the mark and the safety copy it names.
    struct Interrupted {
        QString mark;
        QString safetyCopy;
    };
    static std::optional<Interrupted> Find(const QString& copyFolder, const QString& notebookPath);
    // Takes away a mark found earlier (once its safety copy was put back).
    static void Clear(const Interrupted& interrupted);

private:
    std::string m_path;
    bool m_ours = false;
    std::string m_problem;
};
