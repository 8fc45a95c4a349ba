// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MainWindowFixture.h"
#include "core/NOTEBOOK_CORE.h"

#include <QStringList>

// A window whose links open nowhere: the addresses it would open are
// recorded in m_opened.
class AddressRecordingWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        NOTEBOOK_CORE::SetUrlOpener([this](const QString& address) { m_opened << address; });
    }
    void TearDown() override
    {
        NOTEBOOK_CORE::SetUrlOpener({});
        MainWindowTest::TearDown();
    }

    QStringList m_opened;
};
