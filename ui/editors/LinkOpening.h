// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

// Whether a clicked link opens at once: web pages (http, https) and mail
// addresses (mailto). Any other kind (file:, ftp:, ...) may start a local
// program or open a local file, so it opens only after a question.
bool OpensWithoutQuestion(const QString& address);

// Opens a link clicked in an article with NOTEBOOK_CORE::OpenUrl, after
// asking (the whole address shown, No by default) when it is not a web page
// or mail address.
void OpenClickedLink(QWidget* parent, const QString& address);
