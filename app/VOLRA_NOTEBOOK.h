// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"

#include <QApplication>

// The application: starts Qt, shows the main window until it is closed, and
// answers the two commands that open the maker's web pages.
class VOLRA_NOTEBOOK : public QApplication {
    Q_OBJECT

public:
    // Throws ConfigurationError when the shipped configuration is unusable.
    VOLRA_NOTEBOOK(int& argc, char** argv);

    // Runs the whole program; the result is the process's exit status.
    int InitInstance();

public slots:
    void OnAbout();
    void OnDonation();

private:
    QString NotebookNamedOnCommandLine();

    NOTEBOOK_CORE m_core;
};
