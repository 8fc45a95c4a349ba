// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QFile>
#include <memory>
#include <string>

// A private home for each test and a core object living in it.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override { core = std::make_unique<NOTEBOOK_CORE>(); }

    QString Path(const QString& name) const { return folders.path(name); }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void PutBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A new notebook at `name`, protected by `password` when it is given.
    QString NewNotebook(const QString& name, const std::optional<QString>& password = std::nullopt)
    {
        const QString path = Path(name);
        core->CreateNotebook(path);
        if (password) {
            EXPECT_EQ(core->SetPassword(path, *password), 1);
        }
        core->m_currentPassword = password.value_or(QString());
        return path;
    }

    TestFolders folders;
    std::unique_ptr<NOTEBOOK_CORE> core;
};
