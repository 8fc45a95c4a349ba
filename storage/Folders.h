// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The user's XDG data folder followed by "/<productTitle>/", made private if
// missing (see MakePrivateFolder); empty text when the platform names no data
// folder or the folder is refused, with `problem` then saying why.
QString WorkingFolderPath(const QString& productTitle, QString* problem = nullptr);
// The user's desktop folder (the home folder where there is none), with "/".
QString DesktopFolderPath();
// Everything after the last "/"; the whole path when there is none.
QString FileNameOfPath(const QString& path);
